#include "ReceivablesFixture.h"

#include "orders_products/OrderPosting.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "receivables/U_Recebimento.h"
#include "shell/CallerFlags.h"
#include "shell/TREdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace testsupport;

namespace receivablestest {

namespace {

constexpr int kOwner = 1;   // the logged user's work rows

} // namespace

ReceivablesFixture::ReceivablesFixture() {
    customer = addCustomer({{QStringLiteral("CLI_NOME"), QStringLiteral("JOÃO DA OBRA")},
                            {QStringLiteral("CLI_CPF"), QStringLiteral("529.982.247-25")},
                            {QStringLiteral("CLI_TIPO"), 1}});
    seller = addRowWithKey(QStringLiteral("FUNCIONARIOS"),
                           {{QStringLiteral("NOME"), QStringLiteral("MARIA VENDEDORA")}, {QStringLiteral("SETOR"), QStringLiteral("1")},
                            {QStringLiteral("DTADM"), QDate(2019, 3, 1)}},
                           QStringLiteral("CODIGO"), QStringLiteral("GEN_FUNCIONARIOS_ID"));
    architect = addRowWithKey(QStringLiteral("ARQUITETO"), {{QStringLiteral("DESCRICAO"), QStringLiteral("ANA ARQUITETA")}},
                              QStringLiteral("CODIGO"), QStringLiteral("GEN_ARQUITETO_ID"));
    boleto = addRowWithKey(QStringLiteral("TABDESH"), {{QStringLiteral("DESCRI"), QStringLiteral("Boleto")}},
                           QStringLiteral("CODIGO"), QStringLiteral("GEN_TABDESH_ID"));
    duplicata = addRowWithKey(QStringLiteral("TABDESH"), {{QStringLiteral("DESCRI"), QStringLiteral("Duplicata")}},
                              QStringLiteral("CODIGO"), QStringLiteral("GEN_TABDESH_ID"));
    addAccount(conta);
    setInterest(0.5, true);
    const QDate today = QDate::currentDate();
    order = postOrder({{today.addDays(-10), 500}, {today.addDays(20), 500}, {today.addDays(50), 500},
                       {today.addDays(80), 500}});
}

ReceivablesFixture::~ReceivablesFixture() { window_.reset(); }

ReceivablesFixture::Order ReceivablesFixture::postOrder(const QList<QPair<QDate, double>>& instalments) {
    double total = 0;
    for (const auto& [due, amount] : instalments)
        total += amount;
    const int product = addRowWithKey(QStringLiteral("PRODUTOS"),
                                      {{QStringLiteral("DESCRICAO"), QStringLiteral("BANCADA DE GRANITO")},
                                       {QStringLiteral("LINHA"), QStringLiteral("3")},
                                       {QStringLiteral("COMISSAO1"), 5.0}},
                                      QStringLiteral("CODIGO"), QStringLiteral("GEN_PRODUTOS_ID"));
    addRowWithKey(QStringLiteral("X_MOVITEMP"),
                  {{QStringLiteral("USUARIO"), kOwner},
                   {QStringLiteral("COD_PRODUTO"), QString::number(product)},
                   {QStringLiteral("DESCRICAO"), QStringLiteral("BANCADA DE GRANITO")},
                   {QStringLiteral("LINHA"), QStringLiteral("3")},
                   {QStringLiteral("QTDE"), 1.0},
                   {QStringLiteral("PRECO_UNIT"), total},
                   {QStringLiteral("TOTAL_VISTA"), total},
                   {QStringLiteral("UN"), QStringLiteral("PC")},
                   {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")}},
                  QStringLiteral("COD1"), QStringLiteral("GEN_X_MOVITEMP_ID"));
    int parcela = 0;
    for (const auto& [due, amount] : instalments)
        addRowWithKey(QStringLiteral("X_PARCETEMP"),
                      {{QStringLiteral("PARCELA"), QString::number(++parcela)}, {QStringLiteral("VENCIMENTO"), due},
                       {QStringLiteral("VALOR"), amount}, {QStringLiteral("USUARIO"), kOwner}},
                      QStringLiteral("COD1"), QStringLiteral("GEN_X_PARCETEMP_ID"));

    orders_products::PostingDocument d;
    d.mode = QStringLiteral("1");
    d.order = true;
    d.payment = orders_products::PaymentTerms::Instalments;
    d.customer = customer;
    d.customerName = QStringLiteral("JOÃO DA OBRA");
    d.date = QDate::currentDate().addDays(-40);
    d.sellerCode = QString::number(seller);
    d.sellerName = QStringLiteral("MARIA VENDEDORA");
    d.architectCode = QString::number(architect);
    d.architectName = QStringLiteral("ANA ARQUITETA");
    d.architectPercent = 5;
    d.address = {QStringLiteral("Casa"), QStringLiteral("Rua das Pedras, 10"), QString(), QStringLiteral("Centro"),
                 QStringLiteral("Cachoeiro"), QStringLiteral("ES"), QStringLiteral("(28) 3522-0000"),
                 QStringLiteral("29300-000"), QStringLiteral("João"), QString()};
    d.instalmentForm = QString::number(boleto);
    d.userName = QStringLiteral("OPERADOR");
    orders_products::OrderPosting posting(t.db(), kOwner);
    Order o;
    o.codigo = posting.post(d).codigo;

    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement rows(tr, QStringLiteral("select CODIGO, DTVEN from CONTASR where C_VENDA = :V order by DTVEN, CODIGO"));
    rows.bind(QStringLiteral("V"), o.codigo);
    rows.openCursor();
    while (rows.fetch()) {
        o.instalments << rows.value(0).toInt();
        o.dues << rows.value(1).toDate();
    }
    rows.closeCursor();
    // The work rows of the next order start empty, as the order window leaves them after a save.
    db::Statement clear(tr, QStringLiteral("delete from X_MOVITEMP where USUARIO = :U"));
    clear.bind(QStringLiteral("U"), kOwner);
    clear.execute();
    db::Statement clearDues(tr, QStringLiteral("delete from X_PARCETEMP where USUARIO = :U"));
    clearDues.bind(QStringLiteral("U"), kOwner);
    clearDues.execute();
    tr.commit();
    return o;
}

QVariantMap ReceivablesFixture::instalment(int codigo) {
    return committedRow(QStringLiteral("CONTASR"), QStringLiteral("CODIGO"), codigo);
}

QVariantMap ReceivablesFixture::commission(const QString& table, int orderCode, const QDate& due) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("select * from %1 where C_VENDA = :V and DATA_VENCIMENTO = :D").arg(table));
    st.bind(QStringLiteral("V"), orderCode);
    st.bind(QStringLiteral("D"), due);
    st.openCursor();
    QVariantMap row;
    if (st.fetch())
        for (int i = 0; i < st.columns().size(); ++i)
            row.insert(st.columns()[i].name, st.value(i));
    return row;
}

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
        while (model->canFetchMore({}))
            model->fetchMore({});
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->value(row, QStringLiteral("CODIGO")).toInt() == codigo)
                return row;
        return -1;
    };
    int row = rowOf();
    if (row < 0) {
        searchOrder(instalment(codigo).value(QStringLiteral("C_VENDA")).toInt());
        row = rowOf();
    }
    ASSERT_GE(row, 0) << "instalment " << codigo << " not listed";
    ui::DbGrid* grid = w().EvDBGrid3D2();
    const QModelIndex index = grid->queryModel()->index(row, 0);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(index).center());
    settle();
}

void ReceivablesFixture::searchOrder(int orderCode) {
    replaceText(w().Edit2(), QString::number(orderCode));
    focus(w().Memo2());
    settle();
}

void ReceivablesFixture::searchCustomerName(const QString& text) {
    replaceText(w().Edit1(), text);
    focus(w().Edit2());
    settle();
}

void ReceivablesFixture::chooseAccount(const QString& account) {
    ui::DbLookupComboBox* box = w().DBLookupComboBox1();
    box->showPopup();   // the list as the user opens it
    box->hidePopup();
    const int row = box->findText(account);
    ASSERT_GE(row, 0) << account.toStdString();
    box->setCurrentIndex(row);
    emit box->activated(row);
}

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
