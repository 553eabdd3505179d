// The installer's statement as a user prints it: the period and the installer typed or searched,
// optionally one order; the opening balance, the lines with their running balance and the total
// read off the printed pages.

#include "InstallersFixture.h"

#include "operations/U_Relcolo.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Edit.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "support/QStringPrinter.h"
#include "support/ReportTexts.h"

using namespace testsupport;

namespace {

// Each test starts from the same ledger for ZECA, with rows before, inside and after February
// 2026, and the window opens once the rows exist. Worked through for February: 100 - 30 = 70
// brought forward, then 200 - 50 - 120 + 80 inside the period, closing at 180. The 999 in March
// must stay out of that sum.
class Statement : public installerstest::InstallersFixture {
protected:
    void SetUp() override {
        zeca = addInstaller(QStringLiteral("ZECA"));
        const QString name = QStringLiteral("ZECA");
        addLedgerRow(zeca, name, QDate(2026, 1, 1), 0, 0);                   // nothing, on the year's first day
        addLedgerRow(zeca, name, QDate(2026, 1, 10), 100, 0, 7, 5);          // before the period
        // With the 100 above, this payment makes the opening balance 100 - 30 = 70.
        addLedgerRow(zeca, name, QDate(2026, 1, 20), 0, 30);
        addLedgerRow(zeca, name, QDate(2026, 2, 1), 200, 0, 8, 10);          // on the first day
        // A reversal is a negative credit with a negative quantity, not a debit. Its quotient, -50
        // / -2.5, is 20 like that of the two work lines, so the number of unit values printed
        // shows whether it was left out.
        addLedgerRow(zeca, name, QDate(2026, 2, 5), -50, 0, 8, -2.5);        // a reversal
        addLedgerRow(zeca, name, QDate(2026, 2, 10), 0, 120);                // a payment
        addLedgerRow(zeca, name, QDate(2026, 2, 28), 80, 0, 7, 4);           // on the last day
        addLedgerRow(zeca, name, QDate(2026, 3, 5), 999, 0, 7, 1);           // after the period
        other = addInstaller(QStringLiteral("ANTONIO"));
        // Falls inside the period and carries order 8, so a statement that forgot to filter by
        // installer would be 500 too high, with or without the order filter.
        addLedgerRow(other, QStringLiteral("ANTONIO"), QDate(2026, 2, 2), 500, 0, 8, 1);
        w = std::make_unique<TF_Relcolo>();
        activate(w.get());
    }
    void TearDown() override { w.reset(); }

    // Typing the code is not enough: the installer is looked up when the box is left, which Return
    // brings about. Settling lets the pending events run before the caller checks the name, the
    // button or the focus.
    void acceptInstaller(int code) {
        replaceText(w->EdColocador(), QString::number(code));
        pressKey(w->EdColocador(), Qt::Key_Return);   // leaves the code for the next box
        settle();
    }
    // Dates are passed as bare digits, day, month and year, such as 01022026. An installer must
    // have been accepted beforehand, because the print button is disabled until then.
    report::Document print(const QString& from, const QString& to) {
        replaceText(w->EdInicio(), from);
        replaceText(w->EdFim(), to);
        report::Document doc;
        scripted.modal().expect(QStringLiteral("ReportPreview"),
                                [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
        click(w->BtImprimir());
        return doc;
    }
    // value(0) gives an empty string when the element was not printed, so a missing label fails
    // the comparison instead of ending the run.
    static QString first(const report::Document& doc, const char* name) {
        return textsOf(doc, QString::fromLatin1(name)).value(0);
    }

    int zeca = 0, other = 0;
    std::unique_ptr<TF_Relcolo> w;
};

} // namespace

TEST_F(Statement, TheBalanceOpensWithWhatCameBeforeAndRunsThroughThePeriod) {
    // Nobody is chosen yet, so there is nothing to print.
    EXPECT_FALSE(w->BtImprimir()->isEnabled());
    EXPECT_EQ(w->EdFim()->date(), QDate::currentDate());
    acceptInstaller(zeca);
    EXPECT_EQ(w->LbNome()->text(), QStringLiteral("ZECA"));
    EXPECT_TRUE(w->BtImprimir()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->BtImprimir());
    w->Memo1()->setPlainText(QStringLiteral("Conferido."));
    const report::Document doc = print(QStringLiteral("01022026"), QStringLiteral("28022026"));
    // Printing disables the button again, which is why the second print further down has to accept
    // the installer anew.
    EXPECT_FALSE(w->BtImprimir()->isEnabled());
    EXPECT_EQ(first(doc, "QRLabelTitulo"), QStringLiteral("Extrato de Movimento do Período de:  01/02/2026    Até   28/02/2026"));
    EXPECT_EQ(first(doc, "QRLabelColocador"), QStringLiteral("Colocador:  ZECA"));
    // 100 credited on 10 January less 30 paid on 20 January.
    EXPECT_EQ(first(doc, "QRLabelSaldoAnterior"), QStringLiteral("70,00"));
    // Both end days belong to the period: the rows of the 1st and the 28th are listed, those of 20
    // January and 5 March are not.
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRData")),
              (QStringList{QStringLiteral("01/02/2026"), QStringLiteral("05/02/2026"), QStringLiteral("10/02/2026"),
                           QStringLiteral("28/02/2026")}));
    // A payment prints no order, and only recorded work has a unit value.
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRVenda")), (QStringList{QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("7")}));
    // Two values for four lines: 200 / 10 and 80 / 4. The reversal and the payment print none.
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRUnitario")), (QStringList{QStringLiteral("20,00"), QStringLiteral("20,00")}));
    // Index 2 is the third line, the payment of 10 February.
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRHistorico")).value(2), QStringLiteral("ACERTO - Pagamento"));
    // 70 + 200 = 270, 270 - 50 = 220, 220 - 120 = 100, 100 + 80 = 180.
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRSaldo")),
              (QStringList{QStringLiteral("270,00"), QStringLiteral("220,00"), QStringLiteral("100,00"), QStringLiteral("180,00")}));
    EXPECT_EQ(first(doc, "QRSaldoTotal"), QStringLiteral("180,00"));
    EXPECT_TRUE(textsOf(doc, QStringLiteral("QRMemo")).join(QString()).contains(QStringLiteral("Conferido.")));

    // Printed again, the same figures.
    acceptInstaller(zeca);
    // A total left over from the first print would show here as a figure other than 180.
    EXPECT_EQ(first(print(QStringLiteral("01022026"), QStringLiteral("28022026")), "QRSaldoTotal"), QStringLiteral("180,00"));
}

// The filter on order 8 keeps the lines of 200 and -50 and drops the payment, which has no order,
// and the 80 of order 7.
TEST_F(Statement, OneOrderNarrowsTheLinesButNotTheOpeningBalance) {
    acceptInstaller(zeca);
    replaceText(w->EdPedido(), QStringLiteral("8"));
    const report::Document doc = print(QStringLiteral("01022026"), QStringLiteral("28022026"));
    // The 70 comes from order 7 and a payment, so an opening balance narrowed to order 8 would be
    // 0.
    EXPECT_EQ(first(doc, "QRLabelSaldoAnterior"), QStringLiteral("70,00"));
    // 70 + 200 = 270 and 270 - 50 = 220, so the last balance is also the total.
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRSaldo")), (QStringList{QStringLiteral("270,00"), QStringLiteral("220,00")}));
    EXPECT_EQ(first(doc, "QRSaldoTotal"), QStringLiteral("220,00"));
}

TEST_F(Statement, APeriodWithoutRowsClosesAtTheOpeningBalance) {
    acceptInstaller(zeca);
    const report::Document doc = print(QStringLiteral("01042026"), QStringLiteral("30042026"));
    EXPECT_TRUE(textsOf(doc, QStringLiteral("QRData")).isEmpty());
    // By April the whole ledger lies before the period: 180 at the end of February plus the 999 of
    // March. With no lines, the closing balance equals it.
    EXPECT_EQ(first(doc, "QRLabelSaldoAnterior"), QStringLiteral("1.179,00"));
    EXPECT_EQ(first(doc, "QRSaldoTotal"), QStringLiteral("1.179,00"));
}

TEST_F(Statement, AnUnknownCodeIsToldAndTheSearchFillsCodeAndName) {
    scripted.messages().expectMessage(QStringLiteral("Colocador 77 Não Localizado..."));
    acceptInstaller(77);
    EXPECT_FALSE(w->BtImprimir()->isEnabled());
    // The focus returns to the code, so the user can type another one at once.
    EXPECT_EQ(QApplication::focusWidget(), w->EdColocador());
    scripted.modal().expect(QStringLiteral("F_Pescolo"), [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Extrato de Movimentação de Colocadores(Mão de Obra)."));
        // Filters down to ANTONIO; the window takes code and name from the row left when the
        // dialog closes.
        typeKeyByKey(dynamic_cast<TF_Pescolo&>(d).Edit1(), QStringLiteral("ant"));
    });
    click(w->BtPesquisa());
    EXPECT_EQ(w->EdColocador()->text(), QString::number(other));
    EXPECT_EQ(w->LbNome()->text(), QStringLiteral("ANTONIO"));
    // The search only fills the boxes. The code still has to be left, as if typed, before printing
    // is allowed.
    pressKey(w->EdColocador(), Qt::Key_Return);   // leaving the code accepts it
    settle();
    EXPECT_TRUE(w->BtImprimir()->isEnabled());

    // An unknown code after an accepted one: nobody is chosen, nothing can be printed under it.
    scripted.messages().expectMessage(QStringLiteral("Colocador 77 Não Localizado..."));
    acceptInstaller(77);
    // The refused code must also undo ANTONIO's acceptance. Were his name or the enabled button to
    // stay, a statement could be printed while the box shows 77.
    EXPECT_TRUE(w->LbNome()->text().isEmpty());
    EXPECT_FALSE(w->BtImprimir()->isEnabled());
}

TEST_F(Statement, AnImpossibleDateIsRefusedBeforeAnythingRuns) {
    acceptInstaller(zeca);
    // 31 February has the right number of digits but is no day, so the refusal depends on the
    // calendar and not on the length.
    replaceText(w->EdInicio(), QStringLiteral("31022026"));
    scripted.messages().expectMessage(QStringLiteral("Data Inválida..."));
    click(w->BtImprimir());
    // A print that ran would have left the button disabled. No preview is scripted either, so the
    // message is all that is expected.
    EXPECT_TRUE(w->BtImprimir()->isEnabled());
}
