/*
 * Sets up the state the receivables tests share, reads back what was written and drives the
 * receiving window through its own controls. The constructor seeds the parties, the account, the
 * interest and one order, but opens no window: openWindow has to come before any helper that
 * clicks or types. The typing helpers end by moving the focus and settling, because leaving a box
 * is what makes the window act on its text. The results are then checked in the database, where
 * some helpers use a second connection so that uncommitted work does not count.
 */
#include "ReceivablesFixture.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "receivables/U_Recebimento.h"
#include "shell/CallerFlags.h"
#include "shell/TREdit.h"
#include "support/FirstValue.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace testsupport;

namespace receivablestest {

// parties_ has to be set before the first postOrder, which takes its customer, seller and
// architect from it.
ReceivablesFixture::ReceivablesFixture() {
    const OrderParties parties = addOrderParties(t.db());
    customer = parties.customer;
    seller = parties.seller;
    architect = parties.architect;
    boleto = parties.boleto;
    duplicata = parties.duplicata;
    parties_ = parties;
    addAccount(conta);
    setInterest(0.5, true);
    // The order is dated forty days back, so the first instalment falls due thirty days after it
    // (-40 + 30 = -10) and the others follow at steps of thirty days. One is overdue and three are
    // still to come.
    const QDate today = QDate::currentDate();
    order = postOrder({{today.addDays(-10), 500}, {today.addDays(20), 500}, {today.addDays(50), 500},
                       {today.addDays(80), 500}});
}

// Defined here because deleting the window needs the complete TF_Recebimento, which the header
// only declares. The window goes before the base fixture does.
ReceivablesFixture::~ReceivablesFixture() { window_.reset(); }

ReceivablesFixture::Order ReceivablesFixture::postOrder(const QList<QPair<QDate, double>>& instalments,
                                                        double downPayment) {
    return postOrderWithInstalments(t.db(), parties_, instalments, QDate::currentDate().addDays(-40), downPayment);
}

ReceivablesFixture::Order ReceivablesFixture::postCashSale(double total) {
    return postCashOrder(t.db(), parties_, total, QDate::currentDate().addDays(-40));
}

QVariantMap ReceivablesFixture::instalment(int codigo) {
    return committedRow(QStringLiteral("CONTASR"), QStringLiteral("CODIGO"), codigo);
}

// Matches by order and due date, not by instalment code. If two rows share both, the first one
// read is returned; with no match the map is empty.
QVariantMap ReceivablesFixture::commission(const QString& table, int orderCode, const QDate& due) {
    for (const QVariantMap& row : allRows(table))
        if (row.value(QStringLiteral("C_VENDA")).toInt() == orderCode && row.value(QStringLiteral("DATA_VENCIMENTO")).toDate() == due)
            return row;
    return {};
}

// A null CODCONTASR would convert to 0, so the null test keeps rows that name no instalment from
// matching a code of 0.
QList<QVariantMap> ReceivablesFixture::commissionsOf(const QString& table, int codigo) {
    QList<QVariantMap> rows;
    for (const QVariantMap& row : allRows(table))
        if (!row.value(QStringLiteral("CODCONTASR")).isNull() && row.value(QStringLiteral("CODCONTASR")).toInt() == codigo)
            rows << row;
    return rows;
}

// One select from RDB$DATABASE, which has a single row, returns a cell per table or group of
// figures, and the cells are joined with spaces. The coalesce calls matter: list skips nulls, and
// a null operand makes a whole concatenation null.
QString ReceivablesFixture::everythingWritten() {
    QStringList cells;
    for (const QVariant& cell : testsupport::rowsOf(t.db(), QStringLiteral(
        "select (select count(*) from CAIXA), (select count(*) from LANCRE), (select count(*) from LANDEB), "
        "(select count(*) || '/' || sum(coalesce(CREDI, 0)) || '/' || list(coalesce(CONTA, '-')) from CONTASP), "
        "(select list(CONTA || '=' || coalesce(SALDO, 0)) from CONTAS), "
        "(select count(*) || '/' || sum(VALOR_PA) || '/' || sum(coalesce(VALOR_PG, 0)) || '/' || "
        " sum(coalesce(JUROS, 0) + coalesce(MULTA, 0) + coalesce(TARIFA, 0) + coalesce(CARTORIO, 0)) from CONTASR), "
        "(select count(*) from RECIBO), (select count(*) || '/' || sum(coalesce(VALOR_PGTO, 0)) from COMISSOES), "
        "(select count(*) from COMICOLO), (select count(*) from PRED), (select count(*) from X_CHEQUES), "
        "(select count(*) || '/' || count(BX) from CHEQUES), "
        "(select count(*) || '/' || coalesce(sum(char_length(TEXTO)), 0) from ARQLOG) "
        "from RDB$DATABASE")).value(0))
        cells << cell.toString();
    return cells.join(QLatin1Char(' '));
}

// Adds up both commission tables over all orders, through a second connection that sees committed
// rows alone.
int ReceivablesFixture::releasedCommissions() {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("select (select count(*) from COMISSOES where HIST_PGTO = '1') + "
                                        "(select count(*) from COMIARQ where HIST_PGTO = '1') from RDB$DATABASE"));
    st.openCursor();
    st.fetch();
    return st.value(0).toInt();
}

void ReceivablesFixture::setInterest(double perDay, bool charge) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("update PARAM set JUROS = :J, C_JUROS = :C"));
    st.bind(QStringLiteral("J"), perDay);
    st.bind(QStringLiteral("C"), charge ? QStringLiteral("1") : QStringLiteral("0"));
    st.execute();
    tr.commit();
}

// The flags are set before the window is built, so its constructor already finds them. A second
// call builds the new window before the old one is deleted.
TF_Recebimento& ReceivablesFixture::openWindow() {
    shell::callerFlags().OrigemPesclirec = QStringLiteral("1");
    shell::callerFlags().OrigemRecibos = QStringLiteral("1");
    window_ = std::make_unique<TF_Recebimento>();
    activate(window_.get());
    return *window_;
}

void ReceivablesFixture::closeWindow() { window_.reset(); }

void ReceivablesFixture::clickInstalment(int codigo) {
    auto rowOf = [&]() -> int {
        ui::QueryModel* model = w().EvDBGrid3D2()->queryModel();
        // rowCount covers only the rows loaded so far, so the rest is fetched first; otherwise a
        // listed instalment further down would look absent.
        while (model->canFetchMore({}))
            model->fetchMore({});
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->value(row, QStringLiteral("CODIGO")).toInt() == codigo)
                return row;
        return -1;
    };
    // The search by order replaces the list, so the row has to be looked up again after it.
    int row = rowOf();
    if (row < 0) {
        searchOrder(instalment(codigo).value(QStringLiteral("C_VENDA")).toInt());
        row = rowOf();
    }
    ASSERT_GE(row, 0) << "instalment " << codigo << " not listed";
    ui::DbGrid* grid = w().EvDBGrid3D2();
    const QModelIndex index = grid->queryModel()->index(row, 0);
    // Scrolling comes before visualRect is read, since the click needs a point inside the
    // viewport.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(index).center());
    settle();
}

void ReceivablesFixture::searchOrder(int orderCode) {
    replaceText(w().Edit2(), QString::number(orderCode));
    focus(w().Memo2());
    settle();
}

// Leaves for Edit2, the order number's box, and not for the comment as the other typing helpers
// do.
void ReceivablesFixture::searchCustomerName(const QString& text) {
    replaceText(w().Edit1(), text);
    focus(w().Edit2());
    settle();
}

// setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so the
// signal is emitted by hand.
void ReceivablesFixture::chooseAccount(const QString& account) {
    ui::DbLookupComboBox* box = w().DBLookupComboBox1();
    box->showPopup();   // the list as the user opens it
    box->hidePopup();
    const int row = box->findText(account);
    ASSERT_GE(row, 0) << account.toStdString();
    box->setCurrentIndex(row);
    emit box->activated(row);
}

// Types digits without separators: 5 March 2025 goes in as 05032025.
void ReceivablesFixture::typeDate(const QDate& date) {
    replaceText(w().MaskEdit1(), date.toString(QStringLiteral("ddMMyyyy")));
    focus(w().Memo2());
    settle();
}

void ReceivablesFixture::typeAmount(QWidget* box, const QString& value) {
    replaceText(box, value);
    focus(w().Memo2());   // leaving it for a box that proposes nothing
    settle();
}

// The answer is registered before the click because the question comes up while the click is being
// handled.
void ReceivablesFixture::baixar(const QString& question) {
    if (!question.isEmpty())
        scripted.messages().expectConfirmation(question, ui::Button::Yes);
    click(w().BitBtn1());
}

void chooseItem(QComboBox* box, const QString& text) {
    const int row = box->findText(text);
    ASSERT_GE(row, 0) << text.toStdString();
    box->setCurrentIndex(row);
    emit box->activated(row);
}

} // namespace receivablestest
