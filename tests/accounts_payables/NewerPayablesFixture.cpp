/*
 * Prepares the data for tests of the newer payables window and drives that window. The constructor
 * commits the accounts, supplier, expense item and payment form that the bills of addBill() refer
 * to. Helpers that write through a second connection commit before they return, so the window can
 * find their rows. A test usually adds its rows first, then calls openPayables(), which searches
 * at once, and then select(), which needs that list to be open.
 */
#include "NewerPayablesFixture.h"

#include "accounts_payables/untPagar.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "shell/U_DM.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace testsupport;

namespace newerpayablestest {

NewerPayablesFixture::NewerPayablesFixture() {
    // One saldo feeds both the account and its opening CAIXA row, so expectBalanceIsCashBook()
    // holds before a test posts anything.
    for (const auto& [conta, saldo] : {std::pair{QStringLiteral("101"), 1000.0}, std::pair{QStringLiteral("205"), 200.0}}) {
        addAccount(conta, saldo);
        addRowWithKey(QStringLiteral("CAIXA"),
                      {{QStringLiteral("CONTA"), conta}, {QStringLiteral("BANCO"), QStringLiteral("341")},
                       {QStringLiteral("CREDI"), saldo}, {QStringLiteral("DTLAN"), QDate(2020, 1, 2)},
                       {QStringLiteral("HIST"), QStringLiteral("SALDO INICIAL")}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_CAIXA_ID"));
    }
    addRow(QStringLiteral("FORNECEDORES"), {{QStringLiteral("CODIGO"), 42}, {QStringLiteral("RAZAO"), QStringLiteral("PEDREIRA SUL")},
                                            {QStringLiteral("TIPO"), QStringLiteral("2")}});
    addRowWithKey(QStringLiteral("TABDES"), {{QStringLiteral("DESCRI"), QStringLiteral("CHAPAS")}, {QStringLiteral("PLCON"), QStringLiteral("5030")}},
                  QStringLiteral("CODIGO"), QStringLiteral("GEN_TABDES_ID"));
    addRowWithKey(QStringLiteral("TABDESH"), {{QStringLiteral("DESCRI"), QStringLiteral("BOLETO")}}, QStringLiteral("CODIGO"),
                  QStringLiteral("GEN_TABDESH_ID"));
}

NewerPayablesFixture::~NewerPayablesFixture() {
    // The window is destroyed here, before the base fixture it runs on. The destructor also has to
    // stay in this file, since the header only declares TfrmPagar and unique_ptr needs the full
    // type to delete it.
    w.reset();
}

int NewerPayablesFixture::addCostCentre(const QString& description, int level, int code) {
    // 0 means "take the next code": the highest plus one, or 1 in an empty table. The block ends
    // the read transaction before addRow() writes.
    if (code == 0) {
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, QStringLiteral("select coalesce(max(CCUCODIGO), 0) + 1 from CENTROCUSTO"));
        st.openCursor();
        st.fetch();
        code = st.value(0).toInt();
        st.closeCursor();
    }
    addRow(QStringLiteral("CENTROCUSTO"), {{QStringLiteral("CCUCODIGO"), code},
                                           {QStringLiteral("CCUDESCRICAO"), description},
                                           {QStringLiteral("CCUNIVEL"), level}});
    return code;
}

int NewerPayablesFixture::addBill(double debit, const QDate& due, const QVariantMap& more) {
    QVariantMap row{{QStringLiteral("DTLAN"), QDate::currentDate()},
                    {QStringLiteral("NUMD"), QStringLiteral("NF 881")},
                    {QStringLiteral("PLCONH"), QStringLiteral("NORMAL")},
                    {QStringLiteral("PLCON"), QStringLiteral("5030")},
                    {QStringLiteral("HIST"), QStringLiteral("CHAPAS")},
                    {QStringLiteral("CODFOR"), QStringLiteral("42")},
                    {QStringLiteral("NOMFOR"), QStringLiteral("PEDREIRA SUL")},
                    {QStringLiteral("TITUL"), QStringLiteral("PEDREIRA SUL")},
                    {QStringLiteral("HIST1"), QStringLiteral("CHAPAS DE GRANITO")},
                    {QStringLiteral("NSEQ"), 1},
                    {QStringLiteral("NPAR"), 1},
                    {QStringLiteral("PARC"), QStringLiteral("1/1")},
                    {QStringLiteral("PRED"), due},
                    {QStringLiteral("DEBIT"), debit},
                    {QStringLiteral("PC"), QStringLiteral("0")}};
    // insert() replaces an existing key, so more can override a default or supply a column left
    // out above, such as CREDI for a part-paid bill.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        row.insert(it.key(), it.value());
    return addRowWithKey(QStringLiteral("CONTASP"), row, QStringLiteral("CODIGO"), QStringLiteral("GEN_CONTASP_ID"));
}

void NewerPayablesFixture::link(int bill, int centre) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    // The aggregate yields one row even when the table is empty, so the first link is still
    // inserted, with PCCCODIGO 1.
    db::Statement st(tr, QStringLiteral("insert into PAGARCENTROCUSTO (PCCCODIGO, PAGCODIGO, CCUCODIGO) "
                                        "select coalesce(max(PCCCODIGO), 0) + 1, :B, :C from PAGARCENTROCUSTO"));
    st.bind(QStringLiteral("B"), bill);
    st.bind(QStringLiteral("C"), centre);
    st.execute();
    tr.commit();
}

int NewerPayablesFixture::addReceivedCheque(double valor, const QDate& due, const QString& documento) {
    return addRowWithKey(QStringLiteral("CHEQUES"),
                         {{QStringLiteral("VALOR"), valor}, {QStringLiteral("DTVEN"), due},
                          {QStringLiteral("DOCUMENTO"), documento}, {QStringLiteral("EMITENTE"), QStringLiteral("CLIENTE ") + documento},
                          {QStringLiteral("DATA"), due.addDays(-30)}, {QStringLiteral("BANCO"), QStringLiteral("001")}},
                         QStringLiteral("CODIGO"), QStringLiteral("GEN_CHEQUES_ID"));
}

void NewerPayablesFixture::setOption1(int position, bool on) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement read(tr, QStringLiteral("select first 1 CONTROLE1 from PARAM"));
    read.openCursor();
    QString flags = read.fetch() ? read.value(0).toString() : QString();
    read.closeCursor();
    // Padding keeps the options already set and makes the position exist before it is written.
    // With "VF" stored, switching on position 5 pads to "VFFFF" and then gives "VFFFV". Positions
    // count from 1.
    if (flags.size() < position)
        flags = flags.leftJustified(position, QLatin1Char('F'));
    flags[position - 1] = on ? QLatin1Char('V') : QLatin1Char('F');
    db::Statement write(tr, QStringLiteral("update PARAM set CONTROLE1 = :F"));
    write.bind(QStringLiteral("F"), flags);
    write.execute();
    tr.commit();
}

void NewerPayablesFixture::openCashRegister(const QDate& day) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    // DATA and DTABE both take the given day, and DTFEC is not set. The code is the highest plus
    // one.
    db::Statement st(tr, QStringLiteral("insert into CA_CAIXA (CODIGO, DATA, DTABE) "
                                        "select coalesce(max(CODIGO), 0) + 1, :D, :D from CA_CAIXA"));
    st.bind(QStringLiteral("D"), day);
    st.execute();
    tr.commit();
}

QList<int> NewerPayablesFixture::links(int bill) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("select CCUCODIGO from PAGARCENTROCUSTO where PAGCODIGO = :B order by CCUCODIGO"));
    st.bind(QStringLiteral("B"), bill);
    st.openCursor();
    QList<int> out;
    while (st.fetch())
        out << st.value(0).toInt();
    return out;
}

QList<int> NewerPayablesFixture::bills() {
    QList<int> out;
    for (const QVariantMap& row : allRows(QStringLiteral("CONTASP")))
        out << row.value(QStringLiteral("CODIGO")).toInt();
    return out;
}

int NewerPayablesFixture::moneyRows() {
    int n = 0;
    // The constructor's two opening rows in CAIXA are counted too, so compare the result with a
    // count taken before the operation, not with 0.
    for (const char* table : {"CAIXA", "LANDEB", "PRED", "ARQLOG"})
        n += committedCount(QString::fromLatin1(table));
    return n;
}

void NewerPayablesFixture::expectBalanceIsCashBook(const QString& conta) {
    // An account with no balance and no movements passes, since both sides become 0.0.
    EXPECT_DOUBLE_EQ(balance(conta).toDouble(), cashBookBalance(conta)) << conta.toStdString();
}

TfrmPagar& NewerPayablesFixture::openPayables(const QDate& from, const QDate& to) {
    // The fixture owns the window: the returned reference is valid until the next call or the end
    // of the fixture. The dates have to be set before the click, which starts the search.
    w = std::make_unique<TfrmPagar>();
    activate(w.get());
    w->edtDataIni->setDate(from);
    w->edtDataFim->setDate(to);
    click(w->btnPesquisar);
    return *w;
}

void NewerPayablesFixture::select(int bill) {
    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on with
    // the list where locate() left it.
    ASSERT_TRUE(DM()->qrPagar->locate(QStringLiteral("CODIGO"), bill)) << bill;
}

} // namespace newerpayablestest
