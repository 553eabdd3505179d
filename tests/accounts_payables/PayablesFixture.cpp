/*
 * Prepares accounts and bills for tests of the older payables window and can enter a bill through
 * that window as a user would. The constructor gives both accounts a balance and a matching cash
 * book row, which writtenRows() later subtracts. addChartAndSupplier() is separate, so a test that
 * needs the chart code or the supplier on file calls it before enterBillInWindow().
 */
#include "PayablesFixture.h"

#include "accounts_payables/U_ContasP.h"
#include "platform/text/Format.h"
#include "platform/ui/MaskEdit.h"
#include "shell/TREdit.h"

#include <QLineEdit>
#include <QPushButton>

namespace payablestest {

namespace {
constexpr int kOpeningRows = 2;   // the accounts' opening balances in the cash book
} // namespace

// kOpeningRows must equal the number of CAIXA rows added here, or writtenRows() is off by the
// difference.
PayablesFixture::PayablesFixture() {
    freeDates();
    addAccount(QStringLiteral("101"), 1000.0);
    addAccount(QStringLiteral("205"), 200.0, QStringLiteral("001"), {}, {});
    // The balances as the cash book tells them.
    for (const auto& [conta, amount] : {std::pair{"101", 1000.0}, std::pair{"205", 200.0}})
        addRowWithKey(QStringLiteral("CAIXA"),
                      {{QStringLiteral("CONTA"), QString::fromLatin1(conta)}, {QStringLiteral("CREDI"), amount},
                       {QStringLiteral("HIST"), QStringLiteral("SALDO INICIAL")}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_CAIXA_ID"));
}

int PayablesFixture::addBill(double debit, const QDate& due, const QString& nomfor, const QString& numd,
                             const QString& plcon) {
    // An open bill here has a single blank in CONTA and 0.0 in CREDI rather than nulls, and is
    // entered 30 days before it falls due.
    return addRowWithKey(QStringLiteral("CONTASP"),
                         {{QStringLiteral("CONTA"), QStringLiteral(" ")},
                          {QStringLiteral("CODFOR"), QStringLiteral("42")},
                          {QStringLiteral("NOMFOR"), nomfor},
                          {QStringLiteral("TITUL"), nomfor},
                          {QStringLiteral("DEBIT"), debit},
                          {QStringLiteral("CREDI"), 0.0},
                          {QStringLiteral("DTLAN"), due.addDays(-30)},
                          {QStringLiteral("PRED"), due},
                          {QStringLiteral("HIST"), QStringLiteral("COMPRA DE CHAPAS")},
                          {QStringLiteral("HIST1"), QStringLiteral("LOTE 9")},
                          {QStringLiteral("PLCON"), plcon},
                          {QStringLiteral("NUMD"), numd},
                          {QStringLiteral("PC"), QStringLiteral("0")},
                          {QStringLiteral("PARC"), QStringLiteral("1/1")},
                          {QStringLiteral("NSEQ"), 1},
                          {QStringLiteral("NPAR"), 1}},
                         QStringLiteral("CODIGO"), QStringLiteral("GEN_CONTASP_ID"));
}

void PayablesFixture::addChartAndSupplier() {
    addRow(QStringLiteral("TABDES"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRI"), QStringLiteral("CHAPAS")},
                                      {QStringLiteral("PLCON"), QStringLiteral("5030")}});
    addRow(QStringLiteral("FORNECEDORES"), {{QStringLiteral("CODIGO"), 42}, {QStringLiteral("RAZAO"), QStringLiteral("PEDREIRA SUL")}});
}

QList<int> PayablesFixture::enterBillInWindow(const QString& supplier, const QDate& firstDue, const QString& value,
                                              const QString& instalments) {
    // Taken before the window saves, this count marks where the new bills begin in the key-ordered
    // list read at the end.
    const int before = committedCount(QStringLiteral("CONTASP"));
    TF_ContasP w;
    testsupport::activate(&w);
    testsupport::click(w.bt_inclui());
    testsupport::replaceText(w.Edit4(), QStringLiteral("5030"));
    testsupport::replaceText(w.Edit1(), supplier);
    testsupport::replaceText(w.MaskEdit2(), text::dateToStr(firstDue));
    testsupport::replaceText(w.Edit6(), QStringLiteral("NF 881"));
    testsupport::replaceText(w.Edit7(), QStringLiteral("LOTE 9"));
    testsupport::replaceText(w.RealEdit2(), value);
    testsupport::replaceText(w.RealEdit1(), instalments);
    testsupport::focus(w.Edit8());   // leaving the boxes, as a user moves on
    // The confirmation is scripted before the click because saving asks for it during the click;
    // verify() then checks that the script was used up.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), ui::Button::Yes);
    testsupport::click(w.bt_grava());
    scripted.verify();
    QList<int> codes;
    const QList<QVariantMap> bills = allRows(QStringLiteral("CONTASP"));
    // New keys come after the old ones, so with 2 bills before and 3 instalments saved the codes
    // are read from indexes 2, 3 and 4. If nothing was saved the list is empty.
    for (int k = before; k < bills.size(); ++k)
        codes << bills[k].value(QStringLiteral("CODIGO")).toInt();
    return codes;
}

int PayablesFixture::addReceivedCheque(double valor, const QDate& due, const QString& documento) {
    return addRowWithKey(QStringLiteral("CHEQUES"),
                         {{QStringLiteral("CLIENTE"), 7},
                          {QStringLiteral("BANCO"), QStringLiteral("237")},
                          {QStringLiteral("EMITENTE"), QStringLiteral("CONSTRUTORA ALFA")},
                          {QStringLiteral("DATA"), due.addDays(-20)},
                          {QStringLiteral("DTVEN"), due},
                          {QStringLiteral("VALOR"), valor},
                          {QStringLiteral("DOCUMENTO"), documento}},
                         QStringLiteral("CODIGO"), QStringLiteral("GEN_CHEQUES_ID"));
}

void PayablesFixture::requireCashRegister(bool on) {
    // The flag is position 44 of 100, after 43 F and before 56 more. The whole string is replaced,
    // so other options set in CONTROLE1 are switched off.
    t.exec(QStringLiteral("update PARAM set CONTROLE1 = '%1'")
               .arg(QString(43, QLatin1Char('F')) + (on ? QStringLiteral("V") : QStringLiteral("F"))
                    + QString(56, QLatin1Char('F'))));
}

void PayablesFixture::openCashRegister(const QDate& day, bool closed) {
    // Counting rows gives a free code as long as the codes run from 1 without gaps: with two
    // openings stored, the next is 3.
    QVariantMap row{{QStringLiteral("CODIGO"), committedCount(QStringLiteral("CA_CAIXA")) + 1},
                    {QStringLiteral("DTABE"), day}};
    if (closed)
        row.insert(QStringLiteral("DTFEC"), day);
    addRow(QStringLiteral("CA_CAIXA"), row);
}

int PayablesFixture::writtenRows() {
    // The two opening rows are taken off, so a payment that adds one row each to CAIXA, LANDEB and
    // ARQLOG raises the result by 3.
    return committedCount(QStringLiteral("CAIXA")) - kOpeningRows + committedCount(QStringLiteral("LANDEB"))
        + committedCount(QStringLiteral("PRED")) + committedCount(QStringLiteral("ARQLOG"));
}

void PayablesFixture::expectBalanceIsCashBook(const QString& conta) {
    // The tolerance is a tenth of a cent: it absorbs binary rounding but still catches a
    // difference of 0.01.
    EXPECT_NEAR(balance(conta).toDouble(), cashBookBalance(conta), 0.001) << conta.toStdString();
}

} // namespace payablestest
