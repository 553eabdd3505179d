// The statements of the commission ledgers, the architects' payable list, the production by
// measurer and the seller name correction.

#include "CommissionFixture.h"

#include "platform/db/Query.h"
#include "platform/report/Preview.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MaskEdit.h"
#include "reports/CommissionLedger.h"
#include "reports/PeriodReport.h"
#include "reports/U_Corfun.h"
#include "reports/U_Relexarqu.h"
#include "reports/U_Relextraven.h"
#include "reports/U_Relmed.h"
#include "registers/SearchWindow.h"
#include "shell/CallerFlags.h"
#include "shell/TREdit.h"
#include "support/FirstValue.h"
#include "support/ReportLayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// Drives the commission report windows as a user would and compares the printed document with
// ledger rows seeded in a test database. Tests add rows to COMISSOES, COMIARQ or MOVIPRO, fill the
// dates, leave the code box with Enter so the person is looked up, then print and read the
// document's named fields. Expected messages and dialogs are registered before the action that
// raises them, because that action opens them while it runs. The person search also reads
// shell::callerFlags(), state shared between windows, so tests that depend on it set it first. The
// name correction is checked through its message and the stored rows instead of a document.
QDate d(int year, int month, int day) { return QDate(year, month, day); }

class Statements : public commissionstest::CommissionFixture {
protected:
    // A ledger row as the order posting, a receipt or a payment left it.
    struct Row {
        // "0" is money paid out and is subtracted from the balance; "1" and "2" are credits and
        // are added. In these tests the "2" rows stand for commissions and the "1" rows for
        // credits entered by hand.
        QString kind;
        double amount;
        QDate date;
        // An invalid date, the default, means not released: the column is then left out of the
        // insert, as are an empty hist, an invalid due date and an order of 0.
        QDate released = {};
        QString hist = {};
        QDate due = {};
        int order = 0;
        QString text = QStringLiteral("CLIENTE");
    };
    // Stores one ledger row for a person in either ledger table. VENDEDOR is filled with an
    // outdated name on purpose, so that the name correction tests can tell a rewritten row from an
    // untouched one.
    void add(const QString& table, const QString& person, const Row& r) {
        QVariantMap row{{QStringLiteral("TIPO"), r.kind},         {QStringLiteral("CODVEN"), person},
                        {QStringLiteral("COMISSAO_ARQ"), r.amount}, {QStringLiteral("DATA"), r.date},
                        {QStringLiteral("NOMCLI"), r.text},         {QStringLiteral("VENDEDOR"), QStringLiteral("NOME ANTIGO")}};
        // Optional columns are inserted only when they hold something, so a missing release date
        // is an absent value and not some early date that would count as released.
        if (r.released.isValid())
            row.insert(QStringLiteral("DATA_PGTO"), r.released);
        if (!r.hist.isEmpty())
            row.insert(QStringLiteral("HIST_PGTO"), r.hist);
        if (r.due.isValid())
            row.insert(QStringLiteral("DATA_VENCIMENTO"), r.due);
        if (r.order)
            row.insert(QStringLiteral("C_VENDA"), r.order);
        // The generator's name is built from the table's, so COMISSOES takes its keys from
        // GEN_COMISSOES_ID. A table passed here needs a generator named that way.
        addRowWithKey(table, row, QStringLiteral("CODIGO"), QStringLiteral("GEN_%1_ID").arg(table));
    }
    // A template because it relies only on the control accessors the windows have in common, so it
    // serves the seller, architect and measurer windows alike.
    template <class Window>
    void accept(Window& w, const QString& code, const char* from, const char* to) {
        // The dates are set as text and not typed, which lets a test put in an impossible date
        // such as 31/02/2024. The code comes last, since leaving its box is what accepts the
        // person.
        activate(&w);
        w.MaskEdit1()->setText(QString::fromLatin1(from));
        w.MaskEdit2()->setText(QString::fromLatin1(to));
        replaceText(w.Edit1(), code);
        leaveCode(w);
    }
    // Enter leaves the code box for the next control, and the code is looked up.
    template <class Window>
    void leaveCode(Window& w) {
        pressKey(w.Edit1(), Qt::Key_Return);
        settle();
    }
    // The seller's rows of the ledger, whatever the date basis reads of them:
    //   01/01/1900 credit 999 (no day of any balance), 10/02 credit 100 and 28/02 payment 30
    //   (before March), 01/03 credit 50 released 05/04, 31/03 credit 20 released 31/03,
    //   01/04 credit 7 (after), one commission still pending (due 15/05), an order row of 0.
    void seedSeller() {
        // By row date the balance runs 100 - 30 = 70 before March, then 50, 40 and 20 bring it to
        // 120, 160 and 180. By release date the 50 and the 40 drop out of March, which leaves 70 +
        // 20 = 90.
        const QString s = QString::number(seller);
        add(QStringLiteral("COMISSOES"), s, {QStringLiteral("2"), 999, d(1900, 1, 1), d(1900, 1, 1), QStringLiteral("1")});
        add(QStringLiteral("COMISSOES"), s, {QStringLiteral("2"), 100, d(2024, 2, 10), d(2024, 2, 12), QStringLiteral("1"), d(2024, 2, 10), 70});
        add(QStringLiteral("COMISSOES"), s, {QStringLiteral("0"), 30, d(2024, 2, 28), d(2024, 2, 28), {}, {}, 0, QStringLiteral("ADIANTAMENTO")});
        // This row tells the two date bases apart: it is dated inside March but released in April,
        // so it belongs to the period by one basis and to the later releases by the other.
        add(QStringLiteral("COMISSOES"), s, {QStringLiteral("2"), 50, d(2024, 3, 1), d(2024, 4, 5), QStringLiteral("1"), d(2024, 3, 30), 71});
        add(QStringLiteral("COMISSOES"), s, {QStringLiteral("1"), 20, d(2024, 3, 31), d(2024, 3, 31), {}, {}, 0, QStringLiteral("DIFERENCA")});
        add(QStringLiteral("COMISSOES"), s, {QStringLiteral("2"), 7, d(2024, 4, 1), d(2024, 4, 1), QStringLiteral("1"), d(2024, 4, 1), 72});
        // With no release date and HIST_PGTO "0" this commission is pending. By row date it still
        // counts on 10/03; by release date it is listed under its due date, 15/05.
        add(QStringLiteral("COMISSOES"), s, {QStringLiteral("2"), 40, d(2024, 3, 10), {}, QStringLiteral("0"), d(2024, 5, 15), 73});
        // Another seller's row is nobody's business here.
        add(QStringLiteral("COMISSOES"), QStringLiteral("77"), {QStringLiteral("2"), 500, d(2024, 3, 5), d(2024, 3, 5)});
    }
};

} // namespace

// Checks the seller's statement when DATA decides where a row belongs: rows before the first day
// make the opening balance, rows within the period are listed with a running balance, and later
// ones are ignored.
TEST_F(Statements, ByTheRowDateTheOpeningBalanceThePeriodAndTheAvailableBalanceAddUp) {
    seedSeller();
    shell::callerFlags().OrigemPesqven = QStringLiteral("1");
    TF_Relextraven w;
    accept(w, QString::number(seller), "01/03/2024", "31/03/2024");
    EXPECT_EQ(w.Label3()->text(), QStringLiteral("MARIA VENDEDORA"));
    const report::Document doc = printed(w.BitBtn1());
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Extrato de Movimento do Período de:  01/03/2024    Até   31/03/2024")));
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("MARMORARIA MODELO")));
    // 100 credited on 10/02 less 30 paid on 28/02. The row of 1900 must stay out, or this would
    // read 1.069,00.
    EXPECT_EQ(single(doc, "SaldoAnterior"), QStringLiteral("70,00"));
    // The start and end days count in the period; the order row of 10/03 too.
    EXPECT_EQ(column(doc, "DATA"), (QStringList{"01/03/2024", "10/03/2024", "31/03/2024"}));
    // Two values for three rows: the credit of 31/03 was stored without C_VENDA, so it adds
    // nothing to this column.
    EXPECT_EQ(column(doc, "C_VENDA"), (QStringList{"71", "73"}));   // a hand credit names no order
    EXPECT_EQ(column(doc, "NOMCLI"), (QStringList{"CLIENTE", "CLIENTE", "DIFERENCA"}));
    EXPECT_EQ(column(doc, "CREDITO"), (QStringList{"50,00", "40,00", "20,00"}));
    EXPECT_EQ(column(doc, "SALDO"), (QStringList{"120,00", "160,00", "180,00"}));
    EXPECT_EQ(single(doc, "SaldoDisponivel"), QStringLiteral("180,00"));
    // No pending sections by this basis: the total is what is available.
    EXPECT_TRUE(column(doc, "PEND_DATA").isEmpty());
    EXPECT_FALSE(doc.pages[0].containsText(QStringLiteral("Lançamentos Futuros, Não Liberados")));
    EXPECT_EQ(single(doc, "SaldoTotal"), QStringLiteral("180,00"));
    EXPECT_TRUE(layoutFaults(doc).isEmpty()) << layoutFaults(doc).join(u'\n').toStdString();
    // Printing uses up the accepted person and disables the button, so the code has to be entered
    // and left again before another print.
    EXPECT_FALSE(w.BitBtn1()->isEnabled());

    // A second print of the same figures prints the same.
    replaceText(w.Edit1(), QString::number(seller));
    leaveCode(w);
    const report::Document again = printed(w.BitBtn1());
    EXPECT_EQ(column(again, "SALDO"), column(doc, "SALDO"));
    EXPECT_EQ(single(again, "SaldoTotal"), QStringLiteral("180,00"));
}

// A clerk prints the statement by the keys alone: the window opens on "Período:", which takes the
// digits typed; Enter moves to "Até", whose date is typed over; Enter moves to the seller's code.
// Alt+I there does nothing while "&Imprimir" waits for a seller (the code is not left, so no seller
// is accepted); Enter accepts the seller and moves on to "&Imprimir", and Alt+I prints.
TEST_F(Statements, TheStatementIsPrintedByTheKeysAlone) {
    seedSeller();
    TF_Relextraven w;
    activate(&w);
    ASSERT_EQ(QApplication::focusWidget(), w.MaskEdit1());
    // Only digits are typed, without clearing the box first; the mask supplies the slashes, as the
    // texts compared further down show.
    QTest::keyClicks(w.MaskEdit1(), "01032024");
    pressKey(w.MaskEdit1(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.MaskEdit2());
    QTest::keyClicks(w.MaskEdit2(), "31032024");
    pressKey(w.MaskEdit2(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.Edit1());
    EXPECT_EQ(w.MaskEdit1()->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(w.MaskEdit2()->text(), QStringLiteral("31/03/2024"));
    typeText(w.Edit1(), QString::number(seller));
    // The code is typed but not yet accepted at this point, so the shortcut must neither print nor
    // move the focus, and the name label must still be empty.
    pressAltLetter(w.Edit1(), 'i');
    EXPECT_EQ(QApplication::focusWidget(), w.Edit1());
    EXPECT_EQ(w.Label3()->text(), QString());
    pressKey(w.Edit1(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.BitBtn1());

    report::Document doc;
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    pressAltLetter(w.BitBtn1(), 'i');
    scripted.verify();
    EXPECT_EQ(w.Edit1()->text(), QString::number(seller));
    EXPECT_EQ(w.Label3()->text(), QStringLiteral("MARIA VENDEDORA"));
    EXPECT_EQ(single(doc, "SaldoDisponivel"), QStringLiteral("180,00"));
}

// Checks the same rows when DATA_PGTO decides. March keeps only the 20 released on 31/03, and the
// other credits move to two extra sections, one for pending rows and one for those released after
// the period.
TEST_F(Statements, ByTheReleaseDateCommissionsWaitForTheirReceiptAndThoseReleasedLaterAreShown) {
    seedSeller();
    setDateBasis(QStringLiteral("1"), QStringLiteral("1"));
    TF_Relextraven w;
    accept(w, QString::number(seller), "01/03/2024", "31/03/2024");
    const report::Document doc = printed(w.BitBtn1());
    EXPECT_EQ(single(doc, "SaldoAnterior"), QStringLiteral("70,00"));   // released 12/02, paid 28/02
    EXPECT_EQ(column(doc, "DATA"), (QStringList{"31/03/2024"}));
    EXPECT_EQ(single(doc, "SaldoDisponivel"), QStringLiteral("90,00"));
    EXPECT_EQ(column(doc, "PEND_DATA"), (QStringList{"15/05/2024"}));
    EXPECT_EQ(column(doc, "PEND_C_VENDA"), (QStringList{"73"}));
    EXPECT_EQ(column(doc, "PEND_SALDO"), (QStringList{"40,00"}));
    EXPECT_EQ(column(doc, "LIB_DATA"), (QStringList{"01/04/2024", "05/04/2024"}));
    // The later releases have their own running balance that starts from zero: 7, then 7 + 50 =
    // 57. It does not continue from the available 90.
    EXPECT_EQ(column(doc, "LIB_SALDO"), (QStringList{"7,00", "57,00"}));
    // The available 90, the pending 40 and the later releases of 57 add up to 187.
    EXPECT_EQ(single(doc, "SaldoTotal"), QStringLiteral("187,00"));
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Lançamentos Futuros, Vinculados ao Recebimento")));
    EXPECT_TRUE(layoutFaults(doc).isEmpty()) << layoutFaults(doc).join(u'\n').toStdString();
}

TEST_F(Statements, ASellerWithoutRowsAnEmployeeOfAnotherSectorAndDatesThatAreNoDates) {
    // Sector 6 is the measurers' sector. The seller statement still accepts this employee when the
    // code is typed; the sector narrows the search list, not the lookup by code.
    const int measurer = addRegisterRow(QStringLiteral("FUNCIONARIOS"),
                                         {{QStringLiteral("NOME"), QStringLiteral("DIEGO MEDIDOR")}, {QStringLiteral("SETOR"), QStringLiteral("6")},
                                          {QStringLiteral("DTADM"), d(2020, 1, 2)}},
                                         QStringLiteral("CODIGO"));
    TF_Relextraven w;
    accept(w, QString::number(measurer), "01/03/2024", "31/03/2024");
    EXPECT_EQ(w.Label3()->text(), QStringLiteral("DIEGO MEDIDOR"));
    const report::Document doc = printed(w.BitBtn1());
    EXPECT_EQ(single(doc, "SaldoAnterior"), QStringLiteral("0,00"));
    EXPECT_TRUE(column(doc, "DATA").isEmpty());
    EXPECT_EQ(single(doc, "SaldoDisponivel"), QStringLiteral("0,00"));

    // An empty mask and a day that does not exist are both refused when printing, not when the
    // person is accepted.
    for (const char* from : {"  /  /    ", "31/02/2024"}) {
        accept(w, QString::number(seller), from, "31/03/2024");
        scripted.messages().expectMessage(reports::kInvalidPeriod);
        click(w.BitBtn1());
        scripted.verify();
        // A refused period keeps the accepted person, so the dates can be corrected and printed
        // without entering the code again.
        EXPECT_TRUE(w.BitBtn1()->isEnabled());
    }
    // An unknown code raises the message as soon as the box is left, so the expectation has to
    // stand before accept. The focus then stays in the box for another try.
    scripted.messages().expectMessage(QStringLiteral("Vendedor Não Localizado..."));
    accept(w, QStringLiteral("4242"), "01/03/2024", "31/03/2024");
    EXPECT_TRUE(w.Edit1()->hasFocus());
}

TEST_F(Statements, TheSellerSearchListsSellersAndTheMeasurersSearchMeasurers) {
    addRegisterRow(QStringLiteral("FUNCIONARIOS"),
                    {{QStringLiteral("NOME"), QStringLiteral("DIEGO MEDIDOR")}, {QStringLiteral("SETOR"), QStringLiteral("6")},
                     {QStringLiteral("DTADM"), d(2020, 1, 2)}},
                    QStringLiteral("CODIGO"));
    // The same search window serves both reports, and OrigemPesqven selects whom it lists: "1" the
    // sellers, "2" the measurers.
    const struct { const char* origin; const char* listed; } cases[] = {{"1", "MARIA VENDEDORA"}, {"2", "DIEGO MEDIDOR"}};
    for (const auto& c : cases) {
        shell::callerFlags().OrigemPesqven = QString::fromLatin1(c.origin);
        std::unique_ptr<reports::PersonPeriodWindow> w;
        if (*c.origin == '1')
            w = std::make_unique<TF_Relextraven>();
        else
            w = std::make_unique<TF_Relmed>();
        activate(w.get());
        scripted.modal().expect(QStringLiteral("F_Pesqven"), [&](QDialog& dialog) {
            auto& search = dynamic_cast<registers::SearchWindow&>(dialog);
            // Seller and measurer are both in FUNCIONARIOS here, so a count of one proves that the
            // list is filtered by the caller's flag.
            EXPECT_EQ(search.Query1().recordCount(), 1);
        });
        click(w->SpeedButton1());
        EXPECT_EQ(w->Label3()->text(), QString::fromUtf8(c.listed));
        // The search fills in the name, and Enter in the code box then has to accept the chosen
        // person, which enables printing.
        leaveCode(*w);
        EXPECT_TRUE(w->BitBtn1()->isEnabled());
    }
}

TEST_F(Statements, TheArchitectStatementLeavesRowsOfNoAmountOutAndPrintsItsNote) {
    const QString a = QString::number(architect);
    // The first value is "0" and the second "1", yet the architect's rows go by their release date
    // below, so the second value is the one that governs the architects' ledger.
    setDateBasis(QStringLiteral("0"), QStringLiteral("1"));
    add(QStringLiteral("COMIARQ"), a, {QStringLiteral("2"), 200, d(2024, 1, 5), d(2024, 2, 1), QStringLiteral("1"), d(2024, 2, 1), 80});
    // Released inside March but with amount 0, so it must not appear in the period; the pending
    // row of 0 due 01/06 must stay out of its section likewise.
    add(QStringLiteral("COMIARQ"), a, {QStringLiteral("2"), 0, d(2024, 1, 5), d(2024, 3, 2), QStringLiteral("1"), d(2024, 3, 2), 80});
    add(QStringLiteral("COMIARQ"), a, {QStringLiteral("0"), 50, d(2024, 3, 3), d(2024, 3, 3), {}, {}, 0, QStringLiteral("PIX")});
    add(QStringLiteral("COMIARQ"), a, {QStringLiteral("2"), 0, d(2024, 1, 5), {}, QStringLiteral("0"), d(2024, 6, 1), 80});
    add(QStringLiteral("COMIARQ"), a, {QStringLiteral("2"), 90, d(2024, 1, 5), {}, QStringLiteral("0"), d(2024, 5, 1), 80});
    TF_Relexarqu w;
    accept(w, a, "01/03/2024", "31/03/2024");
    w.Memo1()->setPlainText(QStringLiteral("Valores sujeitos a conferência."));
    const report::Document doc = printed(w.BitBtn1());
    // After printing, the window shows the same 200 that the document gives as the opening
    // balance.
    EXPECT_DOUBLE_EQ(w.RealEdit1()->Value(), 200.0);
    EXPECT_EQ(single(doc, "SaldoAnterior"), QStringLiteral("200,00"));
    EXPECT_EQ(column(doc, "NOMCLI"), QStringList{QStringLiteral("PIX")});
    EXPECT_EQ(column(doc, "DEBITO"), QStringList{QStringLiteral("50,00")});
    EXPECT_EQ(column(doc, "PEND_DATA"), QStringList{QStringLiteral("01/05/2024")});
    // Opening 200 less the 50 paid leaves 150 available, and the pending 90 brings the total to
    // 240.
    EXPECT_EQ(single(doc, "SaldoTotal"), QStringLiteral("240,00"));
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Arquiteto:  ANA ARQUITETA")));
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Saldo Disponivel")));
    EXPECT_EQ(single(doc, "Memo"), QStringLiteral("Valores sujeitos a conferência."));
    EXPECT_TRUE(layoutFaults(doc).isEmpty()) << layoutFaults(doc).join(u'\n').toStdString();
}

TEST_F(Statements, ThePayableListSumsEveryArchitectUpToTheDayInTheOrderOfTheirCodes) {
    add(QStringLiteral("COMIARQ"), QStringLiteral("2"), {QStringLiteral("2"), 300, d(2024, 3, 1)});
    add(QStringLiteral("COMIARQ"), QStringLiteral("2"), {QStringLiteral("0"), 120, d(2024, 3, 9)});
    add(QStringLiteral("COMIARQ"), QStringLiteral("2"), {QStringLiteral("2"), 55, d(2024, 4, 1)});   // after the day
    add(QStringLiteral("COMIARQ"), QStringLiteral("10"), {QStringLiteral("1"), 40, d(2024, 3, 31)});
    add(QStringLiteral("COMIARQ"), QStringLiteral("10"), {QStringLiteral("0"), 40, d(2024, 2, 1)});
    add(QStringLiteral("COMIARQ"), QStringLiteral("5"), {QStringLiteral("2"), 0, d(2024, 3, 1)});   // nothing to list
    // A working row that belongs to user 2. Printing the payable list must leave it alone, which
    // the count after the print confirms.
    addRowWithKey(QStringLiteral("X_MOVITEMP"), {{QStringLiteral("USUARIO"), 2}, {QStringLiteral("CODCLI"), QStringLiteral("OUTRO")}},
                  QStringLiteral("COD1"), QStringLiteral("GEN_X_MOVITEMP_ID"));
    TF_Relexarqu w;
    activate(&w);
    // Ticking the box switches to the list of all architects up to a day: the start date and the
    // code no longer apply, and printing is possible without an accepted person.
    click(w.CheckBox1());
    EXPECT_FALSE(w.MaskEdit1()->isEnabled());
    EXPECT_FALSE(w.Edit1()->isEnabled());
    ASSERT_TRUE(w.BitBtn1()->isEnabled());
    w.MaskEdit2()->setText(QStringLiteral("31/03/2024"));
    const report::Document doc = printed(w.BitBtn1());
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Relação de RT a pagar até a data de: 31/03/2024")));
    // The codes sort as text, so "10" comes before "2". Architect 5, whose only row is 0, is left
    // out.
    EXPECT_EQ(column(doc, "CODCLI"), (QStringList{"10", "2"}));
    // Architect 10 is listed although 40 - 40 leaves nothing, since there were amounts to sum.
    // Architect 2 gets 300 - 120 = 180, as the 55 of 01/04 falls after the day.
    EXPECT_EQ(column(doc, "TOTAL_VISTA"), (QStringList{"0,00", "180,00"}));
    EXPECT_EQ(single(doc, "ValorTotal"), QStringLiteral("180,00"));
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("select count(*) from X_MOVITEMP where USUARIO = 2")).toInt(), 1);
    EXPECT_TRUE(w.BitBtn1()->isEnabled());
    click(w.CheckBox1());
    // Back in statement mode a person is needed again, and none was accepted in this window.
    EXPECT_FALSE(w.BitBtn1()->isEnabled());
    EXPECT_TRUE(w.Edit1()->isEnabled());
}

TEST_F(Statements, ProductionByMeasurerMatchesTheNameTheOrdersCarryAndPaysItsPercentage) {
    const int measurer = addRegisterRow(QStringLiteral("FUNCIONARIOS"),
                                         {{QStringLiteral("NOME"), QStringLiteral("DIEGO MEDIDOR")}, {QStringLiteral("SETOR"), QStringLiteral("6")},
                                          {QStringLiteral("DTADM"), d(2020, 1, 2)}},
                                         QStringLiteral("CODIGO"));
    // Production rows carry the measurer's name as text and no code, so a row is found only when
    // its name equals the register's.
    auto order = [&](int n, int seq, const QDate& produced, double value, const char* who) {
        addRowWithKey(QStringLiteral("MOVIPRO"),
                      {{QStringLiteral("N_VENDA"), n}, {QStringLiteral("SEQUENCIA"), seq}, {QStringLiteral("DATA_PRODUCAO"), produced},
                       {QStringLiteral("VALOR"), value}, {QStringLiteral("MEDIDOR"), QString::fromLatin1(who)},
                       {QStringLiteral("DESCRICAO"), QStringLiteral("JOÃO DA OBRA")}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_MOVIPRO_ID"));
    };
    // Sequence 2 is stored before sequence 1 so that the expected 12/1, 12/2 shows a sorted report
    // and not the order of insertion. The two dates are the first and last day of the period, and
    // both count.
    order(12, 2, d(2024, 3, 31), 333.33, "DIEGO MEDIDOR");
    order(12, 1, d(2024, 3, 1), 1000, "DIEGO MEDIDOR");
    order(13, 1, d(2024, 3, 15), 500, "DIEGO M.");   // the name before the register changed
    order(14, 1, d(2024, 4, 1), 700, "DIEGO MEDIDOR");
    t.exec(QStringLiteral("UPDATE PARAM SET COMISSAO_MEDIDOR = 1.5"));
    shell::callerFlags().OrigemPesqven = QStringLiteral("2");
    TF_Relmed w;
    EXPECT_EQ(w.MaskEdit1()->text(), w.MaskEdit2()->text());   // both start with today
    accept(w, QString::number(measurer), "01/03/2024", "31/03/2024");
    const report::Document doc = printed(w.BitBtn1());
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Medidor:  DIEGO MEDIDOR")));
    EXPECT_EQ(column(doc, "PEDIDO"), (QStringList{"12/1", "12/2"}));
    EXPECT_EQ(column(doc, "VALOR"), (QStringList{"1.000,00", "333,33"}));
    // At 1.5 per cent, 1000 gives 15 and 333.33 gives 4.99995, printed as 5,00.
    EXPECT_EQ(column(doc, "COMISSAO"), (QStringList{"15,00", "5,00"}));
    EXPECT_EQ(single(doc, "TotalValor"), QStringLiteral("1.333,33"));
    // 15 + 4.99995, summed before rounding.
    EXPECT_EQ(single(doc, "TotalComissao"), QStringLiteral("20,00"));
    EXPECT_TRUE(layoutFaults(doc).isEmpty()) << layoutFaults(doc).join(u'\n').toStdString();

    // The percentage changes while the window stays open, so the second print proves that the
    // earlier rate is not kept. An absent percentage pays 0, while the rows and their values are
    // still printed.
    t.exec(QStringLiteral("UPDATE PARAM SET COMISSAO_MEDIDOR = NULL"));
    replaceText(w.Edit1(), QString::number(measurer));
    leaveCode(w);
    const report::Document none = printed(w.BitBtn1());
    EXPECT_EQ(column(none, "COMISSAO"), (QStringList{"0,00", "0,00"}));
    EXPECT_EQ(single(none, "TotalValor"), QStringLiteral("1.333,33"));
}

// A code is the person's number: the rows of a payment once written with the code typed as "07"
// are the seller's 7 in the statement, whichever way the code is typed there, and in the name
// correction.
TEST_F(Statements, RowsOfACodeStoredWithALeadingZeroAreTheSellersWhicheverWayTheCodeIsTyped) {
    const QString s = QString::number(seller);
    add(QStringLiteral("COMISSOES"), s, {QStringLiteral("1"), 100, d(2024, 3, 5), d(2024, 3, 5), {}, {}, 0, QStringLiteral("CREDITO")});
    // Stores the payment under the seller's code with a zero in front. A plain text comparison
    // would miss it and give 100 available instead of 70.
    add(QStringLiteral("COMISSOES"), QStringLiteral("0") + s,
        {QStringLiteral("0"), 30, d(2024, 3, 6), d(2024, 3, 6), {}, {}, 0, QStringLiteral("PAGAMENTO")});
    shell::callerFlags().OrigemPesqven = QStringLiteral("1");
    for (const QString& typed : {s, QStringLiteral("0") + s}) {
        SCOPED_TRACE(typed.toStdString());
        TF_Relextraven w;
        accept(w, typed, "01/03/2024", "31/03/2024");
        const report::Document doc = printed(w.BitBtn1());
        EXPECT_EQ(column(doc, "CREDITO"), QStringList{QStringLiteral("100,00")});
        EXPECT_EQ(column(doc, "DEBITO"), QStringList{QStringLiteral("30,00")});
        EXPECT_EQ(single(doc, "SaldoDisponivel"), QStringLiteral("70,00"));
    }
    TF_Corfun correction;
    activate(&correction);
    // No order items were stored, hence 0, while both ledger rows count, the one with the leading
    // zero included.
    scripted.messages().expectInformation(QStringLiteral("Vendedor atualizado em 0 itens de pedido e 2 lançamentos de comissão."));
    click(correction.BitBtn1());
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("select count(*) from COMISSOES where VENDEDOR = 'MARIA VENDEDORA'")).toInt(), 2);
}

TEST_F(Statements, TheNameCorrectionWritesTheRegistersNamesOnceAndSaysHowManyRowsChanged) {
    const QString s = QString::number(seller);
    // This row links order 90 to the seller. Items carry only a name, so the correction reaches
    // them through the commission row of their order.
    add(QStringLiteral("COMISSOES"), s, {QStringLiteral("2"), 10, d(2024, 3, 1), {}, QStringLiteral("0"), d(2024, 3, 1), 90});
    add(QStringLiteral("COMISSOES"), s, {QStringLiteral("0"), 5, d(2024, 3, 2)});
    add(QStringLiteral("COMISSOES"), QStringLiteral("888"), {QStringLiteral("2"), 10, d(2024, 3, 1), {}, QStringLiteral("0"), d(2024, 3, 1), 91});
    add(QStringLiteral("COMIARQ"), QString::number(architect), {QStringLiteral("2"), 10, d(2024, 3, 1)});
    auto item = [&](int order, const char* name) {
        addRowWithKey(QStringLiteral("MOVIMENTO1"),
                      {{QStringLiteral("N_VENDAS"), order}, {QStringLiteral("VENDEDOR"), QString::fromLatin1(name)},
                       {QStringLiteral("DESCRICAO"), QStringLiteral("PIA")}, {QStringLiteral("QTDE"), 2.0}},
                      QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
    };
    item(90, "MARIA");
    item(90, "MARIA V.");
    item(91, "JOSE");    // its seller's code is in no register
    item(92, "PEDRO");   // an order without commission rows
    TF_Corfun w;
    activate(&w);
    // The grid shows as many rows as there are order items stored above, including those the
    // correction will not touch.
    EXPECT_EQ(w.DBGrid1()->model()->rowCount(), 4);
    // Two items of order 90 and two ledger rows of the seller. The payment row names no order but
    // is corrected by its own code.
    scripted.messages().expectInformation(QStringLiteral("Vendedor atualizado em 2 itens de pedido e 2 lançamentos de comissão."));
    click(w.BitBtn1());
    // The inner select sorts by key, so the joined names come out in the order the items were
    // added and each position can be checked.
    const QString names = QStringLiteral("select list(VENDEDOR, '|') from (select VENDEDOR from MOVIMENTO1 order by I_VENDAS)");
    EXPECT_EQ(firstValue(t.db(), names).toString(), QStringLiteral("MARIA VENDEDORA|MARIA VENDEDORA|JOSE|PEDRO"));
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("select count(*) from COMISSOES where VENDEDOR = 'MARIA VENDEDORA'")).toInt(), 2);
    // Code 888 is in no register, so its row keeps the old name instead of being emptied.
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("select VENDEDOR from COMISSOES where CODVEN = '888'")).toString(),
              QStringLiteral("NOME ANTIGO"));
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("select VENDEDOR from COMIARQ")).toString(), QStringLiteral("NOME ANTIGO"));
    // Four items of 2 each: the correction must neither alter quantities nor add or drop items.
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("select sum(QTDE) from MOVIMENTO1")).toDouble(), 8.0);

    // Only rows whose name differs are written and counted, so a second run straight after the
    // first reports zero for both.
    scripted.messages().expectInformation(QStringLiteral("Vendedor atualizado em 0 itens de pedido e 0 lançamentos de comissão."));
    click(w.BitBtn1());
    EXPECT_EQ(firstValue(t.db(), names).toString(), QStringLiteral("MARIA VENDEDORA|MARIA VENDEDORA|JOSE|PEDRO"));
}
