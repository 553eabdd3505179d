// The architect register driven as a user drives it: the person type and its masks, the registry
// number's punctuation and check, Esc in the number, rights, search and delete.

#include "RegisterFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "registers/FieldEdits.h"
#include "registers/RegistryNumber.h"
#include "registers/U_Arquiteto.h"

#include <QApplication>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace {

// Each helper runs one user gesture from end to end. Dialogs open while a click or key press is
// still being handled, so the expected message or modal is scripted before the gesture that raises
// it.
class ArchitectRegister : public registerstest::RegisterWindowFixture<TF_Arquiteto> {
protected:
    QWidget* focused() const { return QApplication::focusWidget(); }
    // Reads the key from the window's own dataset, whereas row() asks the database, so comparing
    // the two shows that what is on screen was stored.
    int code() const { return static_cast<int>(q().fieldByName(QStringLiteral("CODIGO")).asInteger()); }
    QVariantMap row(int code) { return committedRow(QStringLiteral("ARQUITETO"), QStringLiteral("CODIGO"), code); }

    // Return moves the focus out of the type box, and leaving it is what checks the type and picks
    // the mask of the number box.
    void startInclude(const QString& type) {
        click(w->bt_inclui());
        EXPECT_EQ(focused(), w->typeBox());
        typeText(w->typeBox(), type);
        pressKey(w->typeBox(), Qt::Key_Return);
    }
    // A caller expecting an error must script it first, because Return leaves the box and the
    // check runs before this helper ends.
    void typeNumber(const QString& digits) {
        replaceText(w->numberBox(), digits);
        pressKey(w->numberBox(), Qt::Key_Return);
        settle();
    }
    void save() {
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(w->bt_grava());
    }
    // The text is captured by value, as the step is stored and runs later, inside the click. The
    // step only types. Callers then rely on the row found being loaded in q().
    void searchAndChoose(const QString& typed) {
        scripted.modal().expect(QStringLiteral("F_Pesqarq"), [typed](QDialog& d) {
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), typed);
        });
        // The search dialog has taken the activation, so the register is made active again, or
        // later focus checks would not refer to it.
        click(w->bt_pesquisa());
        activate(w.get());
    }
};

} // namespace

TEST_F(ArchitectRegister, ACompanyNumberTypedAsDigitsIsPunctuatedAndChecked) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Manutenção do Cadastro de Arquitetos"));
    EXPECT_EQ(w->numberBox()->editMask(), registers::cpfMask);   // a person's mask on show
    startInclude(QStringLiteral("2"));
    EXPECT_EQ(w->numberBox()->editMask(), registers::cnpjMask);
    EXPECT_EQ(focused(), w->numberBox());
    // The check digits of 112223330001 come out as 81: the first weighted sum is 102, remainder 3
    // by 11, giving 8; the second is 120, remainder 10, giving 1. A final 82 therefore fails on
    // its last digit only.
    scripted.messages().expectError(QStringLiteral("CGC Inválido !"));
    typeNumber(QStringLiteral("11222333000182"));
    // A refused number keeps the focus in its box, so the next typeNumber replaces the text there.
    EXPECT_EQ(focused(), w->numberBox());
    typeNumber(QStringLiteral("11222333000181"));
    EXPECT_EQ(focused(), box("DESCRICAO"));
    typeText(box("DESCRICAO"), QStringLiteral("Studio Pedra Arquitetura"));
    replaceText(box("EMAIL"), QStringLiteral("Contato@Studio.COM"));
    save();
    // The key is read after the save, and the row comes from another attachment, so these checks
    // would fail if the window had posted without committing.
    const QVariantMap r = row(code());
    EXPECT_GT(code(), 0);
    EXPECT_EQ(r[QStringLiteral("TIPO")].toString(), QStringLiteral("2"));
    EXPECT_EQ(r[QStringLiteral("CPF")].toString(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(r[QStringLiteral("DESCRICAO")].toString(), QStringLiteral("Studio Pedra Arquitetura"));
    EXPECT_EQ(r[QStringLiteral("EMAIL")].toString(), QStringLiteral("contato@studio.com"));
}

// The type left empty lets the focus go; the save asks for it before its question, the focus on
// the box, and stores nothing.
TEST_F(ArchitectRegister, AnEmptyTypeIsPassedButRefusedAtTheSave) {
    click(w->bt_inclui());
    pressKey(w->typeBox(), Qt::Key_Tab);
    settle();
    EXPECT_NE(focused(), w->typeBox());
    // Verified before the next message is scripted, so that a message raised by leaving the empty
    // box cannot pass for the one the save must give.
    scripted.verify();
    scripted.messages().expectMessage(QStringLiteral("Codificação Errada..."));
    click(w->bt_grava());
    EXPECT_EQ(focused(), w->typeBox());
    // The refused save leaves the record open in Insert, so the user can fill in the type and save
    // again.
    EXPECT_EQ(q().state(), db::DatasetState::Insert);
    EXPECT_EQ(committedCount(QStringLiteral("ARQUITETO")), 0);
}

TEST_F(ArchitectRegister, PersonNumbersAndTypesAreCheckedWhenLeft) {
    click(w->bt_inclui());
    scripted.messages().expectMessage(QStringLiteral("Codificação Errada..."));
    // Only "1" (person) and "2" (company) are used as types here. "3" is refused on leaving the
    // box, unlike an empty type, which is let through until the save.
    typeText(w->typeBox(), QStringLiteral("3"));
    pressKey(w->typeBox(), Qt::Key_Return);
    settle();
    EXPECT_EQ(focused(), w->typeBox());
    replaceText(w->typeBox(), QStringLiteral("1"));
    pressKey(w->typeBox(), Qt::Key_Return);
    EXPECT_EQ(w->numberBox()->editMask(), registers::cpfMask);
    scripted.messages().expectError(QStringLiteral("CPF Inválido !"));
    // The digits for 123456789 would be 09: the sums 210 and 255 leave remainders 1 and 2, giving
    // 0 and 9. Ending in 00, the number fails on the second digit.
    typeNumber(QStringLiteral("12345678900"));
    // Looks at the latest request, so it must stay ahead of any step that raises another message.
    EXPECT_EQ(scripted.messages().requests().last().caption, QStringLiteral("Atenção!"));
    EXPECT_EQ(focused(), w->numberBox());
    typeNumber(QStringLiteral("52998224725"));
    // Eleven bare digits were typed, yet the dataset already holds the punctuated form. Nothing
    // has been saved at this point.
    EXPECT_EQ(q().fieldByName(QStringLiteral("CPF")).asString(), QStringLiteral("529.982.247-25"));
}

TEST_F(ArchitectRegister, EscClearsTheStoredNumberOnlyWhileAltering) {
    addRow(QStringLiteral("ARQUITETO"), {{QStringLiteral("CODIGO"), 10}, {QStringLiteral("DESCRICAO"), QStringLiteral("ROSA")},
                                         {QStringLiteral("TIPO"), QStringLiteral("1")},
                                         {QStringLiteral("CPF"), QStringLiteral("529.982.247-25")}});
    // Lower case "ros" finds "ROSA", so this also relies on the search ignoring case and accepting
    // part of a name.
    searchAndChoose(QStringLiteral("ros"));
    EXPECT_EQ(code(), 10);
    click(w->bt_alterar());
    EXPECT_EQ(w->ModoEdicao(), QStringLiteral("2"));
    focus(w->numberBox());
    pressKey(w->numberBox(), Qt::Key_Escape);
    EXPECT_TRUE(w->numberBox()->isBlank());
    replaceText(box("DESCRICAO"), QStringLiteral("ROSA MARIA"));
    save();
    // The column must be NULL in the database. An empty string or a leftover of the mask's
    // punctuation would not pass.
    EXPECT_TRUE(row(10)[QStringLiteral("CPF")].isNull());
    EXPECT_EQ(row(10)[QStringLiteral("DESCRICAO")].toString(), QStringLiteral("ROSA MARIA"));
}

TEST_F(ArchitectRegister, RightsGuardEachActionAndADeleteLeavesTheWindowEmpty) {
    addRow(QStringLiteral("ARQUITETO"), {{QStringLiteral("CODIGO"), 4}, {QStringLiteral("DESCRICAO"), QStringLiteral("OTAVIO")}});
    const QString refusal = QStringLiteral("Usuário Não Autorizado..., Acesso Negado...");
    // Together these three positions cover include, alter and delete. The search further down
    // still works without them.
    denyPositions({45, 46, 47});
    scripted.messages().expectMessage(refusal);
    click(w->bt_inclui());
    EXPECT_FALSE(q().isActive());
    searchAndChoose(QStringLiteral("otavio"));
    // One refusal is scripted for each click, so both buttons must raise their own message.
    for (QToolButton* b : {w->bt_alterar(), w->bt_excluir()}) {
        scripted.messages().expectMessage(refusal);
        click(b);
    }
    EXPECT_EQ(q().state(), db::DatasetState::Browse);
    // The window stays open while the rights change, so they have to be looked up at the click and
    // not kept from when the window was made.
    grantAll();
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(w->bt_excluir());
    EXPECT_TRUE(row(4).isEmpty());
    // After the delete the dataset is closed instead of moving on to a neighbouring row.
    EXPECT_FALSE(q().isActive());
}

TEST_F(ArchitectRegister, ANamelessArchitectIsRefusedAndStaysInEditing) {
    startInclude(QStringLiteral("1"));
    scripted.messages().expectMessage(QStringLiteral("O campo 'Nome' deve ter um valor."));
    // No confirmation is scripted, so the name has to be checked before the save asks its
    // question. The registry number is empty too and raises no message.
    click(w->bt_grava());
    EXPECT_EQ(focused(), box("DESCRICAO"));
    EXPECT_EQ(q().state(), db::DatasetState::Insert);
    EXPECT_EQ(committedCount(QStringLiteral("ARQUITETO")), 0);
}
