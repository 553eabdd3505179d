// Installation scheduling as a user schedules: the order loaded, items marked for the installer
// chosen, the planned date tested, the installation order printed for the marked items.

#include "InstallersFixture.h"

#include "operations/InstallerList.h"
#include "operations/U_Agencol.h"
#include "operations/U_Impordcol.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "support/QStringPrinter.h"
#include "support/ReportTexts.h"

using namespace testsupport;

namespace {

// Drives the scheduling window through its own boxes, grid and buttons, then checks the result in
// the items' rows, the window's state and the printed document. Setup stores two installers and
// order 500 with three items before it opens the window, so a test has only to load the order. A
// mark, the installer's code and the installer's name are separate columns, OC, CODCOL and NOMCOL,
// and the tests follow how each action changes them. The last part checks, without a window, how
// one printed item line is built.
class Scheduling : public installerstest::InstallersFixture {
protected:
    void SetUp() override {
        zeca = addInstaller(QStringLiteral("ZECA"));
        antonio = addInstaller(QStringLiteral("ANTONIO"));
        customer = addCustomer(registerstest::person(QStringLiteral("MARIA DAS PEDRAS"), QStringLiteral("529.982.247-25")));
        addInstallationOrder(500, customer);
        pia = addItem(500, QStringLiteral("COLOCAÇÃO DE PIA"), 10, 12.5, QStringLiteral("COZINHA"));
        soleira = addItem(500, QStringLiteral(" - .,SOLEIRA DA PORTA"), 8, 20, QStringLiteral("SALA"));
        // The extra "1" sets this item apart: it is the one the window leaves out, so loading
        // order 500 lists two rows, pia at row 0 and soleira at row 1.
        addItem(500, QStringLiteral("GRANITO"), 3, 400, QStringLiteral("COZINHA"), QStringLiteral("1"));
        w = std::make_unique<TF_Agencol>();
        activate(w.get());
    }
    void TearDown() override { w.reset(); }

    void loadOrder(const QString& number) {
        replaceText(w->EdPedido(), number);
        pressKey(w->EdPedido(), Qt::Key_Return);   // leaves the number for the next box
        settle();
    }
    // A null OC becomes an empty string here, so isEmpty() accepts null and blank alike; the two
    // readers below keep the QVariant because their tests must tell null from a value.
    QString mark(int key) { return item(key).value(QStringLiteral("OC")).toString(); }
    QVariant installerOf(int key) { return item(key).value(QStringLiteral("CODCOL")); }
    QVariant nameOf(int key) { return item(key).value(QStringLiteral("NOMCOL")); }

    int zeca = 0, antonio = 0, customer = 0, pia = 0, soleira = 0;
    std::unique_ptr<TF_Agencol> w;
};

} // namespace

TEST_F(Scheduling, AnOrderIsLoadedWithItsInstallationItemsOnly) {
    // The message appears while the number is being entered, so it has to be expected before
    // loadOrder runs.
    scripted.messages().expectMessage(QStringLiteral("Não foi localizado nenhum pedido com este numero..."));
    loadOrder(QStringLiteral("999"));
    EXPECT_FALSE(w->BtMarcarTodos()->isEnabled());
    EXPECT_FALSE(w->Qy_Movimento1().isActive());
    // Same window, second number: the failed search must not stop a valid order from loading.
    loadOrder(QStringLiteral("500"));
    EXPECT_EQ(w->LbCliente()->text(), QStringLiteral("MARIA DAS PEDRAS"));
    EXPECT_EQ(w->Qy_Movimento1().recordCount(), 2);
    EXPECT_TRUE(w->BtConfirma()->isEnabled());
    EXPECT_TRUE(w->BtMarcarTodos()->isEnabled());
    EXPECT_EQ(w->EdPrevista()->date(), QDate::currentDate());
}

// Enter from "Data Prevista:" goes on to "&Marcar Todos", and past it and "&Confirma": no item is
// marked or given an installer until a button is clicked (or given Space or its letter).
TEST_F(Scheduling, EnterFromThePlannedDatePassesTheButtonsMarkingNothing) {
    loadOrder(QStringLiteral("500"));
    focus(w->EdPrevista());
    QList<QWidget*> passed;
    // Each widget noted is also sent Return, so finding both buttons in the list proves that they
    // received the key, not merely the focus.
    for (int press = 0; press < 4; ++press) {
        passed << QApplication::focusWidget();
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_TRUE(passed.contains(w->BtMarcarTodos()));
    EXPECT_TRUE(passed.contains(w->BtConfirma()));
    for (int key : {pia, soleira}) {
        EXPECT_TRUE(mark(key).isEmpty()) << key;
        EXPECT_TRUE(installerOf(key).isNull()) << key;
    }
}

TEST_F(Scheduling, MarksAreToggledAndOnlyTheConfirmNamesTheInstaller) {
    loadOrder(QStringLiteral("500"));
    // The list is in name order: ANTONIO stands first.
    click(w->BtMarcarTodos());
    EXPECT_EQ(mark(pia), QStringLiteral("X"));
    EXPECT_EQ(mark(soleira), QStringLiteral("X"));
    EXPECT_EQ(installerOf(soleira).toInt(), antonio);
    // Marking all fills OC and CODCOL but leaves NOMCOL null; only the confirm writes the name.
    EXPECT_TRUE(nameOf(pia).isNull());
    // The query must still stand on the first item, because the confirm works on the current row.
    EXPECT_EQ(w->Qy_Movimento1().fieldByName(QStringLiteral("I_VENDAS")).asInteger(), pia);

    typeKeyByKey(w->installers()->filterEdit(), QStringLiteral("ZE"));
    // Rows count from 0, so this makes soleira current; the confirm then changes ANTONIO to ZECA
    // there and leaves pia without a name.
    clickRow(w->DBGrid1(), 1);
    click(w->BtConfirma());
    EXPECT_EQ(installerOf(soleira).toInt(), zeca);
    EXPECT_EQ(nameOf(soleira).toString(), QStringLiteral("ZECA"));
    EXPECT_TRUE(nameOf(pia).isNull());

    doubleClickRow(w->DBGrid1(), 1);   // unmarked: the name stays
    EXPECT_TRUE(mark(soleira).isEmpty());
    EXPECT_TRUE(installerOf(soleira).isNull());
    EXPECT_EQ(nameOf(soleira).toString(), QStringLiteral("ZECA"));
    // Marking again takes the installer now chosen in the list, ZECA, since unmarking had cleared
    // CODCOL.
    doubleClickRow(w->DBGrid1(), 1);
    EXPECT_EQ(mark(soleira), QStringLiteral("X"));
    EXPECT_EQ(installerOf(soleira).toInt(), zeca);
}

TEST_F(Scheduling, APlannedDateBeforeTodayIsRefused) {
    loadOrder(QStringLiteral("500"));
    replaceText(w->EdPrevista(), QDate::currentDate().addDays(-1).toString(QStringLiteral("ddMMyyyy")));
    scripted.messages().expectMessage(QStringLiteral("Data Invalida"));
    click(w->BtConfirma());
    // The refusal comes before anything is written, so the item stays unmarked.
    EXPECT_TRUE(mark(pia).isEmpty());
    // Today is the earliest date accepted, one day after the one just refused.
    replaceText(w->EdPrevista(), QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
    click(w->BtConfirma());
    EXPECT_EQ(mark(pia), QStringLiteral("X"));
    EXPECT_EQ(nameOf(pia).toString(), QStringLiteral("ANTONIO"));
}

TEST_F(Scheduling, TheInstallationOrderPrintsTheMarkedItemsAndTheShopsText) {
    t.exec(QStringLiteral("UPDATE TEXTOS SET COLOCACAO = '<p><b>Conferir</b> o nível antes de colar.</p>'"));
    // Firebird reads a dotted date as day.month.year, so this is 10 March; it must still print as
    // 10/03/2026 after the confirm below.
    t.exec(QStringLiteral("UPDATE MOVIMENTO1 SET DTCOL = '10.03.2026' WHERE I_VENDAS = %1").arg(soleira));
    loadOrder(QStringLiteral("500"));
    clickRow(w->DBGrid1(), 1);
    click(w->BtConfirma());
    report::Document doc;
    // The handler runs while the preview is open, inside the click on BtImprimir, and keeps the
    // document for the checks that follow; the reference cast throws if another kind of dialog
    // appears.
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    click(w->BtImprimir());
    // value(0) gives an empty string when the label printed nothing, so a missing text fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRPedido")).value(0), QStringLiteral("Pedido: 500"));
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRVendedor")).value(0), QStringLiteral("Vendedor: CARLOS"));
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRObra")).value(0), QStringLiteral("Nome do Cliente: RESIDENCIA MARIA"));
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRTelefone")).value(0), QStringLiteral("Telefone............: (11) 3333-4444"));
    EXPECT_EQ(textsOf(doc, QStringLiteral("QREntrega")).value(0), QStringLiteral("Data da Entrega: 10/03/2026"));
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRColocador")).value(0),
              QStringLiteral("Colocador: %1 - ANTONIO").arg(antonio));
    // Only the marked item, its description cut after " - .," and indented.
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRDescricao")), QStringList{QStringLiteral("        SOLEIRA DA PORTA")});
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRQtde")), QStringList{QStringLiteral("8,000")});
    EXPECT_TRUE(textsOf(doc, QStringLiteral("QRColocacao")).join(QString()).contains(QStringLiteral("antes de colar")));
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRDataAssinatura")).size(), 1);
    // Afterwards the window lists every installation item again.
    EXPECT_EQ(w->Qy_Movimento1().recordCount(), 2);
}

TEST(InstallationOrderLine, ADescriptionOpeningWithTheMarkPrintsIndentedAndSmaller) {
    // The mark is the five characters " - .,": with it the room is dropped, the rest follows eight
    // spaces and the size is 7, so " - ., " leaves nine spaces. Without the comma it is no mark,
    // and " - ." is joined to the room like any description, giving "SALA -  - ." at size 8.
    const struct {
        const char* room;
        const char* description;
        const char* text;
        double points;
    } cases[] = {{"SALA", "PISO", "SALA - PISO", 8},
                 {"SALA", " - .,RODAPÉ", "        RODAPÉ", 7},
                 {"SALA", " - ., ", "         ", 7},
                 {"SALA", " - .", "SALA -  - .", 8}};
    for (const auto& c : cases) {
        const ItemDescriptionLine line =
            installationItemLine(QString::fromUtf8(c.room), QString::fromUtf8(c.description));
        EXPECT_EQ(line.text, QString::fromUtf8(c.text));
        EXPECT_EQ(line.points, c.points);
    }
}

// The installer filter searches the name anywhere: it takes the name's column less the two "%".
TEST_F(Scheduling, TheInstallerFilterTakesTheLongestNameItsSearchCanHold) { typeTheLongestName(*w->installers()); }
