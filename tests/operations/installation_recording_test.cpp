// Installation recording as a user records: the order loaded, an item clicked, the installer
// chosen, a quantity typed or a share chosen, "&Confirma" or "&Extorno"; the item and the ledger
// read back committed after each step.

#include "InstallersFixture.h"

#include "operations/InstallationRecording.h"
#include "operations/InstallerList.h"
#include "operations/U_Lancol.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "shell/AmountBox.h"
#include "shell/TREdit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "support/PressTwice.h"
#include "support/QStringPrinter.h"
#include "support/ReportTexts.h"

using namespace testsupport;
using ui::Button;
using operations::kReversalBeyondRecorded;

namespace {

class Recording : public installerstest::InstallersFixture {
protected:
    void SetUp() override {
        zeca = addInstaller(QStringLiteral("ZECA"));
        antonio = addInstaller(QStringLiteral("ANTONIO"));
        addInstallationOrder(500);
        addItem(500, QStringLiteral("GRANITO PRETO"), 3, 400, QStringLiteral("COZINHA"), QStringLiteral("1"));
        pia = addItem(500, QStringLiteral("COLOCAÇÃO DE PIA"), 10, 12.5, QStringLiteral("COZINHA"));
        soleira = addItem(500, QStringLiteral("COLOCAÇÃO DE SOLEIRA"), 8, 20, QStringLiteral("SALA"));
        w = std::make_unique<TF_Lancol>();
        activate(w.get());
    }
    void TearDown() override { w.reset(); }

    void loadOrder(const QString& number) {
        typeText(w->EdPedido(), number);
        focus(w->DBGrid1());
        settle();
    }
    void chooseInstaller(const QString& name) { typeKeyByKey(w->installers()->filterEdit(), name); }
    void clickItem(int row) { clickRow(w->DBGrid1(), row); }
    void typeQuantity(const QString& quantity) { replaceText(w->EdMetragem(), quantity); }
    void confirm(Button answer = Button::Yes) {
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), answer);
        click(w->BtConfirma());
    }
    // Confirmed, and refused with the message after the question.
    void confirmRefused(const QString& message) {
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        scripted.messages().expectMessage(message);
        click(w->BtConfirma());
    }
    void reverse(Button answer = Button::Yes) {
        scripted.messages().expectConfirmation(QStringLiteral("Confirma o extorno?"), answer);
        click(w->BtExtorno());
    }
    // 4 recorded on the first item of order 500 for ZECA, then a reversal of 1 answered No.
    void recordedThenReversalAnsweredNo() {
        loadOrder(QStringLiteral("500"));
        chooseInstaller(QStringLiteral("ZECA"));
        clickItem(0);
        typeQuantity(QStringLiteral("4"));
        confirm();
        clickItem(0);
        typeQuantity(QStringLiteral("1"));
        reverse(Button::No);
    }
    // Refused with the message before the question.
    void reverseRefused(const QString& message) {
        scripted.messages().expectMessage(message);
        click(w->BtExtorno());
    }
    double field(int key, const char* column) { return item(key).value(QString::fromLatin1(column)).toDouble(); }

    int zeca = 0, antonio = 0, pia = 0, soleira = 0;
    std::unique_ptr<TF_Lancol> w;
};

} // namespace

TEST_F(Recording, AnOrderShowsItsInstallationItemsWithWhatIsLeftOfTheFirst) {
    addInstallationOrder(501, 0, QStringLiteral("1"));   // a quote
    addItem(501, QStringLiteral("COLOCAÇÃO"), 1, 10);
    for (const QString& number : {QStringLiteral("501"), QStringLiteral("999")}) {
        scripted.messages().expectMessage(QStringLiteral("Não existe coloção para ser lançada..."));
        w->EdPedido()->clear();
        loadOrder(number);
        EXPECT_FALSE(w->BtConfirma()->isEnabled());
    }
    t.exec(QStringLiteral("UPDATE MOVIMENTO1 SET METRAGEM = 4, MAODEOBRA = 50 WHERE I_VENDAS = %1").arg(pia));
    w->EdPedido()->clear();
    loadOrder(QStringLiteral("500"));
    EXPECT_EQ(w->Qy_Movimento1().recordCount(), 2);   // the granite is no installation
    EXPECT_EQ(w->LbCliente()->text(), QStringLiteral("MARIA DAS PEDRAS"));
    EXPECT_TRUE(w->BtConfirma()->isEnabled());
    EXPECT_TRUE(w->BtExtorno()->isEnabled());
    EXPECT_TRUE(w->BtAlterar()->isEnabled());
    EXPECT_DOUBLE_EQ(w->EdValor()->Value(), 75);     // 10 × 12,50 − 50
    EXPECT_DOUBLE_EQ(w->EdMetragem()->Value(), 6);   // 10 − 4
    EXPECT_DOUBLE_EQ(w->EdVlr()->Value(), 12.5);
    EXPECT_DOUBLE_EQ(w->EdQtde()->Value(), 10);
}

TEST_F(Recording, AnEntryMayPassTheQuantitySoldByLessThanHalfAHundredth) {
    t.exec(QStringLiteral("UPDATE MOVIMENTO1 SET METRAGEM = 9, MAODEOBRA = 112.5 WHERE I_VENDAS = %1").arg(pia));
    loadOrder(QStringLiteral("500"));
    chooseInstaller(QStringLiteral("ZECA"));
    clickItem(0);
    typeQuantity(QStringLiteral("1,006"));
    confirmRefused(QStringLiteral("Não tem saldo para este lançamento..."));
    EXPECT_TRUE(ledger().isEmpty());
    EXPECT_DOUBLE_EQ(field(pia, "METRAGEM"), 9);
    clickItem(0);
    typeQuantity(QStringLiteral("1,004"));
    EXPECT_DOUBLE_EQ(w->EdValor()->Value(), 12.55);   // the value follows the quantity typed
    confirm();
    ASSERT_EQ(ledger().size(), 1);
    EXPECT_DOUBLE_EQ(ledger()[0].value(QStringLiteral("METRAGEM")).toDouble(), 1.004);
    EXPECT_DOUBLE_EQ(ledger()[0].value(QStringLiteral("CREDI")).toDouble(), 12.55);
    EXPECT_NEAR(field(pia, "METRAGEM"), 10.004, 1e-9);
    EXPECT_DOUBLE_EQ(field(pia, "MAODEOBRA"), 125.05);
}

TEST_F(Recording, AShareProposesItsPartOfWhatIsLeftAndTheLastItemStaysCurrent) {
    t.exec(QStringLiteral("UPDATE MOVIMENTO1 SET METRAGEM = 2, MAODEOBRA = 40 WHERE I_VENDAS = %1").arg(soleira));
    loadOrder(QStringLiteral("500"));
    chooseInstaller(QStringLiteral("ANT"));
    clickItem(1);
    click(w->shares()[0]);   // 25 %
    EXPECT_DOUBLE_EQ(w->EdMetragem()->Value(), 1.5);
    EXPECT_DOUBLE_EQ(w->EdValor()->Value(), 30);
    confirm();
    EXPECT_EQ(w->Qy_Movimento1().fieldByName(QStringLiteral("I_VENDAS")).asInteger(), soleira);   // no next item
    EXPECT_DOUBLE_EQ(w->EdMetragem()->Value(), 4.5);
    EXPECT_DOUBLE_EQ(w->EdValor()->Value(), 90);
    EXPECT_FALSE(w->shares()[0]->isChecked());
    const QVariantMap row = ledger().value(0);
    EXPECT_EQ(row.value(QStringLiteral("VENDA")).toInt(), 500);
    EXPECT_EQ(row.value(QStringLiteral("CLIENTE")).toString(), QStringLiteral("SALA"));
    EXPECT_EQ(row.value(QStringLiteral("HISTORICO")).toString(), QStringLiteral("COLOCAÇÃO DE SOLEIRA"));
    EXPECT_EQ(row.value(QStringLiteral("CODCOL")).toInt(), antonio);
    EXPECT_EQ(row.value(QStringLiteral("COLOCADOR")).toString(), QStringLiteral("ANTONIO"));
    EXPECT_EQ(row.value(QStringLiteral("DATA")).toDate(), QDate::currentDate());
    EXPECT_EQ(item(soleira).value(QStringLiteral("NOMCOL")).toString(), QStringLiteral("ANTONIO"));
    EXPECT_EQ(item(soleira).value(QStringLiteral("DTCOL")).toDate(), QDate::currentDate());
}

TEST_F(Recording, EachEntryCreditsTheInstallerChosenAndTheItemNamesTheLastOne) {
    loadOrder(QStringLiteral("500"));
    chooseInstaller(QStringLiteral("ZECA"));
    clickItem(0);
    typeQuantity(QStringLiteral("4"));
    confirm();
    w->installers()->filterEdit()->clear();
    chooseInstaller(QStringLiteral("ANTONIO"));
    clickItem(0);
    typeQuantity(QStringLiteral("6"));
    confirm();
    EXPECT_DOUBLE_EQ(ledgerBalance(zeca), 50);
    EXPECT_DOUBLE_EQ(ledgerBalance(antonio), 75);
    EXPECT_DOUBLE_EQ(field(pia, "METRAGEM"), 10);
    EXPECT_DOUBLE_EQ(field(pia, "MAODEOBRA"), 125);
    EXPECT_EQ(item(pia).value(QStringLiteral("NOMCOL")).toString(), QStringLiteral("ANTONIO"));
}

TEST_F(Recording, AReversalAnsweredNoWritesNothingAndWaitsForAClick) {
    recordedThenReversalAnsweredNo();
    EXPECT_EQ(ledger().size(), 1);
    EXPECT_DOUBLE_EQ(field(pia, "METRAGEM"), 4);
    EXPECT_FALSE(w->BtConfirma()->isEnabled());
    EXPECT_FALSE(w->BtExtorno()->isEnabled());
    EXPECT_DOUBLE_EQ(w->EdValor()->Value(), 0);
    clickItem(0);
    EXPECT_TRUE(w->BtConfirma()->isEnabled());
    EXPECT_EQ(w->EdData()->date(), QDate::currentDate());
}

// The same by keys: a key let go on the item the list stands on (Up on the first, which moves
// nothing) takes it up as a click does, and "&Confirma" and "&Extorno" are enabled again.
TEST_F(Recording, AKeyLetGoOnTheItemAfterAReversalEnablesItsButtonsAgain) {
    recordedThenReversalAnsweredNo();
    ASSERT_FALSE(w->BtConfirma()->isEnabled());
    ASSERT_FALSE(w->BtExtorno()->isEnabled());
    focus(w->DBGrid1());
    pressKey(w->DBGrid1(), Qt::Key_Up);
    EXPECT_EQ(w->Qy_Movimento1().fieldByName(QStringLiteral("I_VENDAS")).asInteger(), pia);
    EXPECT_TRUE(w->BtConfirma()->isEnabled());
    EXPECT_TRUE(w->BtExtorno()->isEnabled());
    EXPECT_EQ(w->EdData()->date(), QDate::currentDate());
    EXPECT_EQ(ledger().size(), 1);   // the entry alone: the reversal answered No wrote nothing
}

// "&Confirma" pressed twice in a row each way: the entry is recorded once. The window goes on to
// the next item and shows what is left of it, but records it only once the user chooses it.
TEST_F(Recording, AnEntryPressedTwiceIsRecordedOnce) {
    chooseInstaller(QStringLiteral("ZECA"));
    int order = 600;
    for (const TwoPresses way : kTwoPresses) {
        SCOPED_TRACE(describe(way));
        addInstallationOrder(order);
        const int first = addItem(order, QStringLiteral("COLOCAÇÃO DE PIA"), 10, 12.5, QStringLiteral("COZINHA"));
        const int second = addItem(order, QStringLiteral("COLOCAÇÃO DE SOLEIRA"), 8, 20, QStringLiteral("SALA"));
        w->EdPedido()->clear();
        loadOrder(QString::number(order));
        clickItem(0);
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);

        pressTwice(w->BtConfirma(), way);
        scripted.verify();

        EXPECT_DOUBLE_EQ(field(first, "METRAGEM"), 10);
        EXPECT_DOUBLE_EQ(field(second, "METRAGEM"), 0);
        int rows = 0;
        for (const QVariantMap& row : ledger())
            rows += row.value(QStringLiteral("VENDA")).toInt() == order;
        EXPECT_EQ(rows, 1);
        EXPECT_EQ(w->Qy_Movimento1().fieldByName(QStringLiteral("I_VENDAS")).asInteger(), second);
        EXPECT_DOUBLE_EQ(w->EdMetragem()->Value(), 8);
        EXPECT_FALSE(w->BtConfirma()->isEnabled());
        clickItem(1);
        EXPECT_TRUE(w->BtConfirma()->isEnabled());
        ++order;
    }
}

// "&Extorno" pressed twice in a row each way: one metre of the item is taken back each time.
TEST_F(Recording, AReversalPressedTwiceIsRecordedOnce) {
    loadOrder(QStringLiteral("500"));
    chooseInstaller(QStringLiteral("ZECA"));
    clickItem(0);
    typeQuantity(QStringLiteral("10"));
    confirm();   // what is taken back is what this installer recorded
    double installed = 10;
    for (const TwoPresses way : kTwoPresses) {
        SCOPED_TRACE(describe(way));
        clickItem(0);
        typeQuantity(QStringLiteral("1"));
        focus(w->DBGrid1());   // the letters from the list: a box would take a letter no button answers
        scripted.messages().expectConfirmation(QStringLiteral("Confirma o extorno?"), Button::Yes);

        pressTwice(w->BtExtorno(), way);
        scripted.verify();

        installed -= 1;
        EXPECT_DOUBLE_EQ(field(pia, "METRAGEM"), installed);
        EXPECT_DOUBLE_EQ(ledgerBalance(zeca), installed * 12.5);
    }
    EXPECT_EQ(ledger().size(), 1 + 4);
}

TEST_F(Recording, AnEntryNeedsADateAValueAndAnInstaller) {
    loadOrder(QStringLiteral("500"));
    chooseInstaller(QStringLiteral("ZECA"));
    // Right after loading no item was clicked: there is no date yet.
    scripted.messages().expectMessage(QStringLiteral("Data Invalida"));
    click(w->BtConfirma());
    clickItem(0);
    typeQuantity(QStringLiteral("0"));
    scripted.messages().expectMessage(QStringLiteral("O valor não pode ser 0.00"));
    click(w->BtConfirma());
    typeQuantity(QStringLiteral("1"));
    w->installers()->filterEdit()->clear();
    chooseInstaller(QStringLiteral("Q"));
    EXPECT_TRUE(saysNothingFound(w.get()));
    scripted.messages().expectMessage(QStringLiteral("Escolha o colocador na lista..."));
    click(w->BtConfirma());
    EXPECT_TRUE(ledger().isEmpty());
    EXPECT_DOUBLE_EQ(field(pia, "METRAGEM"), 0);
}

TEST_F(Recording, ThePriceAndQuantityAreCorrectedOnlyWithTheRight) {
    loadOrder(QStringLiteral("500"));
    clickItem(0);
    denyPositions({137});
    replaceText(w->EdVlr(), QStringLiteral("15"));
    replaceText(w->EdQtde(), QStringLiteral("12"));
    scripted.messages().expectMessage(QStringLiteral("Usuario não autorizado"));
    click(w->BtAlterar());
    EXPECT_DOUBLE_EQ(field(pia, "PR_CUSTO"), 12.5);
    grantAll();
    click(w->BtAlterar());
    EXPECT_DOUBLE_EQ(field(pia, "PR_CUSTO"), 15);
    EXPECT_DOUBLE_EQ(field(pia, "QTDE"), 12);
    EXPECT_DOUBLE_EQ(w->EdValor()->Value(), 180);
    EXPECT_DOUBLE_EQ(w->EdMetragem()->Value(), 12);
}

// After a price correction what is left of an item is not its quantity at the new price: the value
// shown is credited, so the item can be recorded whole. A reversal of what is left, which no
// installer recorded, takes nothing.
TEST_F(Recording, TheValueShownIsWhatIsCreditedOrReversedAfterAPriceCorrection) {
    t.exec(QStringLiteral("UPDATE MOVIMENTO1 SET METRAGEM = 2, MAODEOBRA = 25 WHERE I_VENDAS = %1").arg(pia));
    t.exec(QStringLiteral("UPDATE MOVIMENTO1 SET METRAGEM = 2, MAODEOBRA = 40 WHERE I_VENDAS = %1").arg(soleira));
    loadOrder(QStringLiteral("500"));
    chooseInstaller(QStringLiteral("ZECA"));
    clickItem(0);
    // The quantity takes every digit typed and, left, shows the two decimals its column keeps, as
    // its pattern rounds them: what is stored is what it shows.
    replaceText(w->EdVlr(), QStringLiteral("15"));
    replaceText(w->EdQtde(), QStringLiteral("9,996"));
    EXPECT_EQ(w->EdQtde()->text(), QStringLiteral("9,996"));
    click(w->BtAlterar());
    EXPECT_EQ(w->EdQtde()->text().trimmed(), QStringLiteral("10,00"));
    EXPECT_DOUBLE_EQ(field(pia, "QTDE"), 10);
    EXPECT_DOUBLE_EQ(w->EdValor()->Value(), 125);   // 10 x 15 less the 25 recorded
    EXPECT_DOUBLE_EQ(w->EdMetragem()->Value(), 8);  // 8 x 15 would be 120
    confirm();
    EXPECT_DOUBLE_EQ(ledgerBalance(zeca), 125);
    EXPECT_DOUBLE_EQ(field(pia, "MAODEOBRA"), 150);
    EXPECT_DOUBLE_EQ(field(pia, "METRAGEM"), 10);

    clickItem(1);
    replaceText(w->EdVlr(), QStringLiteral("25"));
    click(w->BtAlterar());
    EXPECT_DOUBLE_EQ(w->EdValor()->Value(), 160);   // 8 x 25 less the 40 recorded
    reverseRefused(kReversalBeyondRecorded.arg(QStringLiteral("ZECA"), QStringLiteral("0,00"), QStringLiteral("0,00")));
    EXPECT_DOUBLE_EQ(ledgerBalance(zeca), 125);
    EXPECT_DOUBLE_EQ(field(soleira, "MAODEOBRA"), 40);
    EXPECT_DOUBLE_EQ(field(soleira, "METRAGEM"), 2);
}

// "&Extorno" takes back what the installer chosen recorded for the item, and no more: not what is
// left of the item right after it is clicked, not another installer's work, not the same entry twice.
TEST_F(Recording, AReversalTakesBackAtMostWhatTheInstallerRecordedForTheItem) {
    loadOrder(QStringLiteral("500"));
    chooseInstaller(QStringLiteral("ZECA"));
    clickItem(0);
    typeQuantity(QStringLiteral("4"));
    confirm();   // 4 of the sink, 50,00
    struct Case {
        const char* installer;
        const char* quantity;   // empty: the boxes as a click leaves them (what is left of the item)
        bool taken;
        const char* recordedValue;
        const char* recordedQuantity;
    };
    const Case cases[] = {
        {"ZECA", "", false, "50,00", "4,00"},         // 6 left, never recorded
        {"ANTONIO", "1", false, "0,00", "0,00"},      // recorded by another installer
        {"ZECA", "3", true, "", ""},
        {"ZECA", "3", false, "12,50", "1,00"},        // the same entry again: only 1 is left of it
        {"ZECA", "1", true, "", ""},
    };
    double balance = 50, metragem = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.installer) + " " + c.quantity);
        w->installers()->filterEdit()->clear();
        chooseInstaller(QString::fromLatin1(c.installer));
        clickItem(0);
        if (*c.quantity)
            typeQuantity(QString::fromLatin1(c.quantity));
        const double quantity = w->EdMetragem()->Value();
        if (c.taken)
            reverse();
        else
            reverseRefused(kReversalBeyondRecorded.arg(QString::fromLatin1(c.installer), QString::fromLatin1(c.recordedValue),
                                                       QString::fromLatin1(c.recordedQuantity)));
        scripted.verify();
        if (c.taken) {
            balance -= quantity * 12.5;
            metragem -= quantity;
        }
        EXPECT_DOUBLE_EQ(ledgerBalance(zeca), balance);
        EXPECT_DOUBLE_EQ(ledgerBalance(antonio), 0);
        EXPECT_DOUBLE_EQ(field(pia, "METRAGEM"), metragem);
        EXPECT_DOUBLE_EQ(field(pia, "MAODEOBRA"), balance);
    }
    EXPECT_DOUBLE_EQ(balance, 0);
}

// A reversal takes back what the entries credited, at the price they were recorded at: a price
// corrected since (right 137) changes nothing of it, and the quantity recorded is its limit.
TEST_F(Recording, AReversalAfterAPriceCorrectionTakesBackWhatTheEntriesCredited) {
    loadOrder(QStringLiteral("500"));
    chooseInstaller(QStringLiteral("ZECA"));
    clickItem(0);
    typeQuantity(QStringLiteral("4"));
    confirm();   // 4 of the sink at 12,50: 50,00
    clickItem(0);
    replaceText(w->EdVlr(), QStringLiteral("15"));
    click(w->BtAlterar());
    ASSERT_DOUBLE_EQ(field(pia, "PR_CUSTO"), 15);
    const struct {
        const char* quantity;
        double takenBack;   // 0: refused
    } reversals[] = {{"1", 12.5}, {"4", 0}, {"3", 37.5}, {"1", 0}};
    double balance = 50, metragem = 4;
    for (const auto& r : reversals) {
        SCOPED_TRACE(r.quantity);
        clickItem(0);
        typeQuantity(QString::fromLatin1(r.quantity));
        EXPECT_DOUBLE_EQ(w->EdValor()->Value(), 15 * QString::fromLatin1(r.quantity).toDouble());   // a new entry's value
        if (r.takenBack > 0)
            reverse();
        else
            reverseRefused(kReversalBeyondRecorded.arg(QStringLiteral("ZECA"), text::formatFloat(QStringLiteral("#,0.00"), balance),
                                                       text::formatFloat(QStringLiteral("#,0.00"), metragem)));
        scripted.verify();
        balance -= r.takenBack;
        metragem -= r.takenBack / 12.5;
        EXPECT_DOUBLE_EQ(ledgerBalance(zeca), balance);
        EXPECT_DOUBLE_EQ(field(pia, "MAODEOBRA"), balance);
        EXPECT_DOUBLE_EQ(field(pia, "METRAGEM"), metragem);
    }
    EXPECT_DOUBLE_EQ(balance, 0);
    EXPECT_DOUBLE_EQ(ledger().last().value(QStringLiteral("CREDI")).toDouble(), -37.5);
    EXPECT_DOUBLE_EQ(ledger().last().value(QStringLiteral("METRAGEM")).toDouble(), -3);
}

// A quantity below zero is no entry: recorded it would take back work with no limit, which only
// "&Extorno" does, within what was recorded; a reversal of no quantity takes back nothing.
TEST_F(Recording, ANegativeQuantityIsNeitherRecordedNorReversed) {
    loadOrder(QStringLiteral("500"));
    chooseInstaller(QStringLiteral("ZECA"));
    clickItem(0);
    typeQuantity(QStringLiteral("2"));
    confirm();
    clickItem(0);
    typeQuantity(QStringLiteral("-1"));
    scripted.messages().expectMessage(shell::kNegativeAmount);
    click(w->BtConfirma());
    EXPECT_EQ(QApplication::focusWidget(), w->EdMetragem());
    scripted.messages().expectMessage(shell::kNegativeAmount);
    click(w->BtExtorno());
    typeQuantity(QStringLiteral("0"));
    scripted.messages().expectMessage(operations::kNothingToReverse);
    click(w->BtExtorno());
    EXPECT_EQ(ledger().size(), 1);
    EXPECT_DOUBLE_EQ(field(pia, "METRAGEM"), 2);
    EXPECT_DOUBLE_EQ(ledgerBalance(zeca), 25);
    // The same boxes with a quantity still take it.
    typeQuantity(QStringLiteral("1"));
    confirm();
    EXPECT_DOUBLE_EQ(field(pia, "METRAGEM"), 3);
}

TEST_F(Recording, ALedgerRowThatFailsLeavesTheItemAsItWas) {
    failInsertsWhere(QStringLiteral("COMICOLO"), QStringLiteral("HISTORICO"), QStringLiteral("COLOCAÇÃO DE PIA"));
    loadOrder(QStringLiteral("500"));
    chooseInstaller(QStringLiteral("ZECA"));
    clickItem(0);
    typeQuantity(QStringLiteral("4"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
    scripted.messages().expectError(QStringLiteral("Houve erro na gravação!"));
    click(w->BtConfirma());
    EXPECT_TRUE(ledger().isEmpty());
    EXPECT_DOUBLE_EQ(field(pia, "METRAGEM"), 0);
    EXPECT_DOUBLE_EQ(field(pia, "MAODEOBRA"), 0);
    EXPECT_TRUE(item(pia).value(QStringLiteral("NOMCOL")).isNull());
}

TEST_F(Recording, TheControlSheetPrintsWhatEachItemHasInstalledAndWhatIsLeft) {
    t.exec(QStringLiteral("UPDATE MOVIMENTO1 SET METRAGEM = 4, MAODEOBRA = 50, NOMCOL = 'ZECA', DTCOL = '05.03.2026' "
                          "WHERE I_VENDAS = %1").arg(pia));
    scripted.messages().expectMessage(QStringLiteral("Não possui dados para serem impressos..."));
    click(w->BtImprimir());
    loadOrder(QStringLiteral("500"));
    report::Document doc;
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    click(w->BtImprimir());
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelTitulo")).value(0),
              QStringLiteral("Controle de Colocaçao do Pedido:  500  -  RESIDENCIA MARIA"));
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRDescricao")),
              (QStringList{QStringLiteral("COLOCAÇÃO DE PIA - COZINHA"), QStringLiteral("COLOCAÇÃO DE SOLEIRA - SALA")}));
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRSaldo")), (QStringList{QStringLiteral("6,00"), QStringLiteral("8,00")}));
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRQtdeL")).value(0), QStringLiteral("4,00"));
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRDtcol")).value(0), QStringLiteral("05/03/2026"));
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRColocador")).value(0), QStringLiteral("ZECA"));
}

TEST_F(Recording, WorkAnotherWorkstationRecordedMeanwhileCountsAgainstTheQuantity) {
    loadOrder(QStringLiteral("500"));
    chooseInstaller(QStringLiteral("ZECA"));
    clickItem(0);
    EXPECT_DOUBLE_EQ(w->EdMetragem()->Value(), 10);   // as read when clicked
    // Another workstation records 6 of the 10 and commits.
    t.exec(QStringLiteral("UPDATE MOVIMENTO1 SET METRAGEM = 6, MAODEOBRA = 75 WHERE I_VENDAS = %1").arg(pia));
    typeQuantity(QStringLiteral("6"));
    confirmRefused(QStringLiteral("Não tem saldo para este lançamento..."));
    EXPECT_TRUE(ledger().isEmpty());
    EXPECT_DOUBLE_EQ(field(pia, "METRAGEM"), 6);
    typeQuantity(QStringLiteral("4"));
    confirm();
    EXPECT_DOUBLE_EQ(field(pia, "METRAGEM"), 10);
    EXPECT_DOUBLE_EQ(field(pia, "MAODEOBRA"), 125);
}

// The installer filter searches the name anywhere: it takes the name's column less the two "%".
TEST_F(Recording, TheInstallerFilterTakesTheLongestNameItsSearchCanHold) { typeTheLongestName(*w->installers()); }
