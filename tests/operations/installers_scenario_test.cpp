// An installation from its scheduling to the installer's statement, each step through its window as
// a user takes it, the items, ledger, cash rows and balances read back committed after each one.

#include "InstallersFixture.h"

#include "operations/InstallerList.h"
#include "operations/U_Agencol.h"
#include "operations/U_Lancol.h"
#include "operations/U_Pginstal.h"
#include "operations/U_Relcolo.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "shell/TREdit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "support/QStringPrinter.h"
#include "support/ReportTexts.h"

using namespace testsupport;
using ui::Button;

namespace {

// One order with two items and an installer who is already owed 40 from earlier work. That 40 runs
// through the balances checked below and comes back as the opening line of the statement.
class Installation : public installerstest::InstallersFixture {
protected:
    void SetUp() override {
        addAccount(QStringLiteral("205"));
        addExpense(QStringLiteral("MAO DE OBRA"), QStringLiteral("3030"));
        addInstaller(QStringLiteral("ANTONIO"));
        zeca = addInstaller(QStringLiteral("ZECA"));
        // Work of an earlier order, before today.
        addLedgerRow(zeca, QStringLiteral("ZECA"), QDate::currentDate().addDays(-20), 40, 0, 480, 2);
        addInstallationOrder(500);
        // 10 units at 12.50, so the sink is worth 125 when fully recorded and 62.50 for half.
        pia = addItem(500, QStringLiteral("COLOCAÇÃO DE PIA"), 10, 12.5, QStringLiteral("COZINHA"));
        // Scheduled with the sink but not recorded, so its 4 units at 20 must not reach the
        // ledger.
        soleira = addItem(500, QStringLiteral("COLOCAÇÃO DE SOLEIRA"), 4, 20, QStringLiteral("SALA"));
    }
    // A null or absent column reads as 0 here, so compare with a figure other than zero when the
    // value must be known to exist.
    double itemValue(int key, const char* column) { return item(key).value(QString::fromLatin1(column)).toDouble(); }

    int zeca = 0, pia = 0, soleira = 0;
};

} // namespace

// The steps depend on each other and their order matters. What ZECA is owed goes 40, 102.50, 165,
// back to 102.50 and then to 0. Each window lives in its own block, so it is gone before the next
// one opens and the steps meet only in the database.
TEST_F(Installation, ScheduledRecordedInTwoPartsOneReversedPaidAndStated) {
    {   // Scheduled for ZECA.
        TF_Agencol w;
        activate(&w);
        replaceText(w.EdPedido(), QStringLiteral("500"));
        pressKey(w.EdPedido(), Qt::Key_Return);
        // The filter leaves ZECA as the installer to whom the marked items are given.
        typeKeyByKey(w.installers()->filterEdit(), QStringLiteral("ZECA"));
        click(w.BtMarcarTodos());
        click(w.BtConfirma());
    }
    // Marking everything must reach both items, with the installer's code stored on each.
    for (int key : {pia, soleira}) {
        EXPECT_EQ(item(key).value(QStringLiteral("OC")).toString(), QStringLiteral("X"));
        EXPECT_EQ(item(key).value(QStringLiteral("CODCOL")).toInt(), zeca);
    }
    EXPECT_EQ(item(pia).value(QStringLiteral("NOMCOL")).toString(), QStringLiteral("ZECA"));

    {   // Half of the sink one day, the other half the next visit; then the second half reversed.
        TF_Lancol w;
        activate(&w);
        typeText(w.EdPedido(), QStringLiteral("500"));
        focus(w.DBGrid1());
        typeKeyByKey(w.installers()->filterEdit(), QStringLiteral("ZECA"));
        // Row 0 is the sink, as the checks on its committed figures confirm.
        clickRow(w.DBGrid1(), 0);
        click(w.shares()[1]);   // 50 %
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(w.BtConfirma());
        // Half of 10 units is 5, and 5 x 12.50 = 62.50.
        EXPECT_DOUBLE_EQ(itemValue(pia, "METRAGEM"), 5);
        EXPECT_DOUBLE_EQ(itemValue(pia, "MAODEOBRA"), 62.5);
        // The earlier work and the half just recorded; the balance is 40 + 62.50.
        EXPECT_EQ(ledger().size(), 2);
        EXPECT_DOUBLE_EQ(ledgerBalance(zeca), 102.5);

        // The row is clicked again so that the quantity box is filled with what remains of the
        // item.
        clickRow(w.DBGrid1(), 0);
        EXPECT_DOUBLE_EQ(w.EdMetragem()->Value(), 5);   // what is left
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(w.BtConfirma());
        // The item keeps the sum of both visits, 5 + 5, while the ledger gets a row for each.
        EXPECT_DOUBLE_EQ(itemValue(pia, "METRAGEM"), 10);
        EXPECT_DOUBLE_EQ(itemValue(pia, "MAODEOBRA"), 125);
        EXPECT_DOUBLE_EQ(ledgerBalance(zeca), 165);

        clickRow(w.DBGrid1(), 0);
        // The item is now complete, so the quantity to take back is typed: 5 of the 10 recorded.
        replaceText(w.EdMetragem(), QStringLiteral("5"));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma o extorno?"), Button::Yes);
        click(w.BtExtorno());
        EXPECT_DOUBLE_EQ(itemValue(pia, "METRAGEM"), 5);
        EXPECT_DOUBLE_EQ(itemValue(pia, "MAODEOBRA"), 62.5);
        // A reversal adds a row with negative figures and leaves the two earlier ones alone, so
        // the ledger now holds four rows.
        const QVariantMap reversal = ledger().last();
        EXPECT_DOUBLE_EQ(reversal.value(QStringLiteral("CREDI")).toDouble(), -62.5);
        EXPECT_DOUBLE_EQ(reversal.value(QStringLiteral("METRAGEM")).toDouble(), -5);
        EXPECT_DOUBLE_EQ(ledgerBalance(zeca), 102.5);
    }
    // Recording and reversing work changes what is owed but moves no money.
    EXPECT_TRUE(allRows(QStringLiteral("CAIXA")).isEmpty());

    {   // Paid what he is owed; a first try that fails midway leaves nothing.
        // Makes the insert into LANDEB fail for this document number alone. The first payment uses
        // it and breaks; the second uses another number and goes through with the same window.
        failInsertsWhere(QStringLiteral("LANDEB"), QStringLiteral("N_CHEQUE"), QStringLiteral("FALHA"));
        TF_Pginstal w;
        activate(&w);
        choose(w.CbColocador(), QStringLiteral("ZECA"));
        // Choosing the installer brings up the balance owed, 40 + 62.50, as the amount.
        EXPECT_DOUBLE_EQ(w.EdValor()->Value(), 102.5);
        // Fills in everything but the installer and the amount, so the second call relies on the
        // window having kept those two after the failed save.
        auto pay = [&](const QString& document) {
            choose(w.CbConta(), QStringLiteral("205"));
            choose(w.CbDespesa(), QStringLiteral("MAO DE OBRA"));
            replaceText(w.EdDoc(), document);
            replaceText(w.EdHistorico(), QStringLiteral("PEDIDO 500"));
            click(w.BtConfirma());
        };
        scripted.messages().expectError(QStringLiteral("Houve erro na gravação!"));
        pay(QStringLiteral("FALHA"));
        // Still the four rows from before the payment: ledger, cash and account balance are undone
        // together with the insert that failed.
        EXPECT_EQ(ledger().size(), 4);
        EXPECT_TRUE(allRows(QStringLiteral("CAIXA")).isEmpty());
        EXPECT_TRUE(balance(QStringLiteral("205")).isNull());
        pay(QStringLiteral("CH 9"));
    }
    EXPECT_DOUBLE_EQ(ledgerBalance(zeca), 0);
    // One row in each table after two tries, so nothing of the first was kept or written twice.
    EXPECT_EQ(allRows(QStringLiteral("CAIXA")).size(), 1);
    EXPECT_EQ(allRows(QStringLiteral("LANDEB")).size(), 1);
    // The account had no balance before, so paying 102.50 leaves it at -102.50, and the cash book
    // must come to the same figure.
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("205")).toDouble(), -102.5);
    EXPECT_DOUBLE_EQ(cashBookBalance(QStringLiteral("205")), -102.5);

    {   // Stated from today: the earlier work opens it, the payment closes it at nothing owed.
        TF_Relcolo w;
        activate(&w);
        replaceText(w.EdColocador(), QString::number(zeca));
        pressKey(w.EdColocador(), Qt::Key_Return);
        replaceText(w.EdInicio(), QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
        // Start and end are both today, which takes in the work, the reversal and the payment and
        // leaves the row of 20 days ago for the opening balance.
        replaceText(w.EdFim(), QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
        report::Document doc;
        scripted.modal().expect(QStringLiteral("ReportPreview"),
                                [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
        click(w.BtImprimir());
        EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelSaldoAnterior")).value(0), QStringLiteral("40,00"));
        // From 40: + 62.50 = 102.50, + 62.50 = 165, - 62.50 = 102.50, - 102.50 = 0. The rows share
        // one date, so these figures also require them in the order they were recorded.
        EXPECT_EQ(textsOf(doc, QStringLiteral("QRSaldo")),
                  (QStringList{QStringLiteral("102,50"), QStringLiteral("165,00"), QStringLiteral("102,50"),
                               QStringLiteral("0,00")}));
        EXPECT_EQ(textsOf(doc, QStringLiteral("QRSaldoTotal")).value(0), QStringLiteral("0,00"));
    }
}
