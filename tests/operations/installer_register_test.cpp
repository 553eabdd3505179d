// The installers register, its search and its printed list, as a user keeps them.

#include "InstallersFixture.h"

#include "operations/U_Terceiros.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "support/QStringPrinter.h"
#include "support/ReportTexts.h"

using namespace testsupport;
using ui::Button;

namespace {

// The window is rebuilt for each test and opened before the test adds its own installers, so rows
// written later reach it through a search or a save, not through its opening.
class InstallerRegister : public installerstest::InstallersFixture {
protected:
    void SetUp() override {
        w = std::make_unique<TF_Terceiros>();
        activate(w.get());
    }
    void TearDown() override { w.reset(); }
    // Looks a box up by the database column it edits. The cast gives null when that column's box
    // is not a MaskEdit, and the callers use the result unchecked, so pass the name of a column
    // edited in one.
    ui::MaskEdit* box(const char* column) const {
        return qobject_cast<ui::MaskEdit*>(w->fieldBox(QString::fromLatin1(column)));
    }
    // The answer to the confirmation is queued before the click, because the question comes up
    // while the click is still being handled.
    void save() {
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(w->bt_grava());
    }
    std::unique_ptr<TF_Terceiros> w;
};

} // namespace

TEST_F(InstallerRegister, ANewInstallerTakesHisCodeOnlyWhenSaved) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Manutenção do Cadastro de Colocadores"));
    click(w->bt_inclui());
    EXPECT_EQ(QApplication::focusWidget(), box("NOME"));
    // Blanks count as empty here; the point is that no number is shown before the save.
    EXPECT_TRUE(box("CODIGO")->text().trimmed().isEmpty());
    typeText(box("NOME"), QStringLiteral("JOÃO COLOCADOR"));
    replaceText(box("CELULAR"), QStringLiteral("(19) 99999-0000"));
    replaceText(box("EMAIL"), QStringLiteral("Joao@Pedra.COM"));
    save();
    // toInt gives 0 for an empty or non-numeric box, so the check below catches a code that was
    // not assigned. It stops the test there, since the row is then looked up by that code.
    const int code = box("CODIGO")->text().toInt();
    ASSERT_GT(code, 0);
    const QVariantMap row = committedRow(QStringLiteral("TERCERIZADO"), QStringLiteral("CODIGO"), code);
    EXPECT_EQ(row.value(QStringLiteral("NOME")).toString(), QStringLiteral("JOÃO COLOCADOR"));
    EXPECT_EQ(row.value(QStringLiteral("CELULAR")).toString(), QStringLiteral("(19) 99999-0000"));
    EXPECT_EQ(row.value(QStringLiteral("EMAIL")).toString(), QStringLiteral("joao@pedra.com"));
}

// ZECA is inserted before ANTONIO, so a list in order of entry would come out the other way round
// from the list by name expected here.
TEST_F(InstallerRegister, AnEmptySearchListsEveryoneByNameAndADeleteKeepsTheLedger) {
    const int zeca = addInstaller(QStringLiteral("ZECA"));
    addInstaller(QStringLiteral("ANTONIO"));
    addLedgerRow(zeca, QStringLiteral("ZECA"), QDate(2026, 1, 5), 300, 0, 7, 10);
    QStringList listed;
    // The handler runs while the search dialog is open: it first reads the unfiltered list, then
    // types. It presses no button, so the row the filter leaves is what the register takes over.
    scripted.modal().expect(QStringLiteral("F_Pesqterc"), [&](QDialog& d) {
        auto& search = dynamic_cast<TF_Pesqterc&>(d);
        for (int r = 0; r < search.Query1().recordCount(); ++r) {
            // Record numbers start at 1 while the loop counts from 0.
            search.Query1().setRecNo(r + 1);
            listed << search.Query1().fieldByName(QStringLiteral("NOME")).asString();
        }
        typeKeyByKey(search.Edit1(), QStringLiteral("zec"));
    });
    click(w->bt_pesquisa());
    EXPECT_EQ(listed, (QStringList{QStringLiteral("ANTONIO"), QStringLiteral("ZECA")}));
    // Typing "zec" left ZECA, and the delete that follows acts on the installer now shown in the
    // register.
    EXPECT_EQ(box("CODIGO")->text().toInt(), zeca);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(w->bt_excluir());
    EXPECT_TRUE(committedRow(QStringLiteral("TERCERIZADO"), QStringLiteral("CODIGO"), zeca).isEmpty());
    // The ledger row must outlive the installer. The size is asserted first because the next lines
    // index the list.
    ASSERT_EQ(ledger().size(), 1);
    EXPECT_EQ(ledger()[0].value(QStringLiteral("CODCOL")).toInt(), zeca);
    // The ledger carries the name itself, so the row still tells whose work it was once the
    // register row is gone.
    EXPECT_EQ(ledger()[0].value(QStringLiteral("COLOCADOR")).toString(), QStringLiteral("ZECA"));
}

TEST_F(InstallerRegister, TheListPrintsEachInstallerInNameOrderOrCodeOrder) {
    // ZECA goes in first and ANTONIO second, so name order and code order give opposite lists and
    // neither can pass for the other.
    addInstallerRow({{QStringLiteral("NOME"), QStringLiteral("ZECA")}, {QStringLiteral("ENDERECO"), QStringLiteral("Rua A, 1")},
                     {QStringLiteral("BAIRRO"), QStringLiteral("Centro")}, {QStringLiteral("CEP"), QStringLiteral("13000-000")},
                     {QStringLiteral("CIDADE"), QStringLiteral("Campinas")}, {QStringLiteral("UF"), QStringLiteral("SP")},
                     {QStringLiteral("TELEFONE"), QStringLiteral("3232-0000")}, {QStringLiteral("EMAIL"), QStringLiteral("Zeca@X.COM")}});
    addInstaller(QStringLiteral("ANTONIO"));
    TF_Relter list;
    activate(&list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Relação de Tercerizados"));
    // Prints with whichever order is selected at the moment of the call. The preview handler
    // copies the document out while the dialog exists, so the result can be examined after it has
    // closed.
    auto print = [&] {
        report::Document doc;
        scripted.modal().expect(QStringLiteral("ReportPreview"),
                                [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
        click(list.printButton());
        return doc;
    };
    EXPECT_TRUE(list.nameOrder()->isChecked());
    report::Document byName = print();
    const QStringList names = textsOf(byName, QStringLiteral("QRNome"));
    ASSERT_EQ(names.size(), 2);
    // The text before the dash is left out of the comparison, since it goes with a code generated
    // during the run.
    EXPECT_TRUE(names[0].endsWith(QStringLiteral(" - ANTONIO")));
    EXPECT_TRUE(names[1].endsWith(QStringLiteral(" - ZECA")));
    // Index 1 is ZECA, second by name. The line joins street, district, postcode, city and state
    // from five columns.
    EXPECT_EQ(textsOf(byName, QStringLiteral("QREndereco")).value(1),
              QStringLiteral("Rua A, 1-Centro  CEP: 13000-000 - Campinas-SP"));
    EXPECT_TRUE(textsOf(byName, QStringLiteral("EMAIL")).contains(QStringLiteral("zeca@x.com")));
    EXPECT_EQ(textsOf(byName, QStringLiteral("QRLabelTitulo")).value(0), QStringLiteral("Relação de Tercerizados"));
    click(list.codeOrder());
    const QStringList byCode = textsOf(print(), QStringLiteral("QRNome"));
    ASSERT_EQ(byCode.size(), 2);
    // The first line is now ZECA, the installer entered first, which shows that the second print
    // followed the changed choice.
    EXPECT_TRUE(byCode[0].endsWith(QStringLiteral(" - ZECA")));
}
