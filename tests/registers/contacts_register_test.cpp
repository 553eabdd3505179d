// The contacts register driven as a user drives it: include with the e-mail in lower case, a
// cancel that leaves the window empty, the search by name or by notes, and a delete that only an
// administrator may make.

#include "RegisterFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "registers/U_Contatos.h"
#include "shell/Session.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QRadioButton>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace {

// Rows are seeded through another attachment, then found through the search dialog or made by an
// include. Checks on q() tell what the window holds, those on row() and committedCount() what was
// stored.
class ContactsRegister : public registerstest::RegisterWindowFixture<TF_Contatos> {
protected:
    int code() const { return static_cast<int>(q().fieldByName(QStringLiteral("CODIGO")).asInteger()); }
    QVariantMap row(int code) { return committedRow(QStringLiteral("CONTATOS"), QStringLiteral("CODIGO"), code); }
    // Returns the generated key, so a test can tell which contact the window ended up on. The city
    // is the same for all, so it cannot tell them apart.
    int contact(const QString& name, const QString& notes) {
        return addRowWithKey(QStringLiteral("CONTATOS"),
                             {{QStringLiteral("NOME"), name}, {QStringLiteral("CONTATO"), notes},
                              {QStringLiteral("CIDADE"), QStringLiteral("CAMPINAS")}},
                             QStringLiteral("CODIGO"), QStringLiteral("GEN_CONTATOS_ID"));
    }
    static QStringList listedNames(QDialog& d) {
        QStringList names;
        auto* g = d.findChild<ui::DbGrid*>(QStringLiteral("DBGrid1"));
        // Goes through the grid's model, so rows scrolled out of view are counted too. The name is
        // expected in column 1.
        for (int r = 0; r < g->model()->rowCount(); ++r)
            names << g->model()->index(r, 1).data().toString();
        return names;
    }
    // The scripted step only types the filter, so the text should single out the contact wanted.
    // The register is activated again once the dialog has closed.
    void searchAndChoose(const QString& typed) {
        scripted.modal().expect(QStringLiteral("F_Pesqconta"), [typed](QDialog& d) {
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), typed);
        });
        click(w->bt_pesquisa());
        activate(w.get());
    }
    // Hides the base class's version without arguments. It changes a copy of the logged user and
    // sets it back, so only the administrator mark differs and the rights string is kept.
    void becomeAdministrator(bool administrator) {
        shell::LoggedUser u = shell::currentUser();
        u.master = administrator ? QStringLiteral("S") : QStringLiteral("N");
        shell::setCurrentUser(u);
    }
};

} // namespace

TEST_F(ContactsRegister, AContactIsIncludedWithItsEmailInLowerCase) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Manutenção do Cadastro Contatos"));
    EXPECT_FALSE(q().isActive());   // opens empty
    EXPECT_FALSE(w->bt_alterar()->isEnabled());
    EXPECT_FALSE(w->bt_excluir()->isEnabled());
    click(w->bt_inclui());
    EXPECT_EQ(QApplication::focusWidget(), box("NOME"));
    typeText(box("NOME"), QStringLiteral("Marmoraria Vizinha"));
    replaceText(box("CIDADE"), QStringLiteral("SOROCABA"));
    typeText(box("EMAIL"), QStringLiteral("Vendas@Vizinha.COM.br"));
    // The box shows lower case before any save, so the change is made while typing and not on
    // storing.
    EXPECT_EQ(box("EMAIL")->text(), QStringLiteral("vendas@vizinha.com.br"));
    replaceText(box("CONTATO"), QStringLiteral("Fornece granito - falar com Ana"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
    click(w->bt_grava());
    // The key is taken from the dataset after the save, and the row is then read back through
    // another attachment.
    const int kept = code();
    EXPECT_GT(kept, 0);
    const QVariantMap r = row(kept);
    EXPECT_EQ(r[QStringLiteral("NOME")].toString(), QStringLiteral("Marmoraria Vizinha"));
    EXPECT_EQ(r[QStringLiteral("EMAIL")].toString(), QStringLiteral("vendas@vizinha.com.br"));
    EXPECT_EQ(r[QStringLiteral("CONTATO")].toString(), QStringLiteral("Fornece granito - falar com Ana"));
}

TEST_F(ContactsRegister, ACancelLeavesTheWindowEmptyAndTheNextIncludeAppends) {
    click(w->bt_inclui());
    typeText(box("NOME"), QStringLiteral("Descartado"));
    scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
    click(w->bt_cancela());
    // A cancelled include closes the dataset, so the second include below starts from the same
    // empty window as the first.
    EXPECT_FALSE(q().isActive());
    EXPECT_EQ(committedCount(QStringLiteral("CONTATOS")), 0);
    click(w->bt_inclui());
    EXPECT_EQ(q().state(), db::DatasetState::Insert);
    typeText(box("NOME"), QStringLiteral("Guardado"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
    click(w->bt_grava());
    // Exactly one row: the discarded contact must not be stored along with the one that was kept.
    EXPECT_EQ(committedCount(QStringLiteral("CONTATOS")), 1);
}

TEST_F(ContactsRegister, SearchesByNameOrByNotesAnywhereAlwaysListedByName) {
    contact(QStringLiteral("ZULMIRA COSTA"), QStringLiteral("ramo: vidraçaria"));
    contact(QStringLiteral("ANTONIO REIS"), QStringLiteral("Vidros e espelhos"));
    const int bruno = contact(QStringLiteral("BRUNO LIMA"), QStringLiteral("pedreiro autônomo"));
    scripted.modal().expect(QStringLiteral("F_Pesqconta"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Pesquisa de Contatos"));
        // The dialog opens with every contact listed. They were added as ZULMIRA, ANTONIO, BRUNO,
        // so this order can only come from sorting by name.
        EXPECT_EQ(listedNames(d), (QStringList{QStringLiteral("ANTONIO REIS"), QStringLiteral("BRUNO LIMA"),
                                               QStringLiteral("ZULMIRA COSTA")}));
        auto* edit = d.findChild<ui::Edit*>(QStringLiteral("Edit1"));
        struct Case { bool byNotes; QString typed; QStringList names; };
        // "li" matches inside "BRUNO LIMA", so case is ignored and the text may stand anywhere.
        // "vidr" finds nothing among the names but two contacts by their notes, and "AUTÔN" shows
        // that accented letters match across case too. The last case must leave one row, as that
        // row is the one chosen when the dialog ends.
        const Case cases[] = {
            {false, QStringLiteral("li"), {QStringLiteral("BRUNO LIMA")}},
            {false, QStringLiteral("vidr"), {}},
            {true, QStringLiteral("vidr"), {QStringLiteral("ANTONIO REIS"), QStringLiteral("ZULMIRA COSTA")}},
            {true, QStringLiteral("'"), {}},   // a value, never part of the statement
            {true, QStringLiteral("AUTÔN"), {QStringLiteral("BRUNO LIMA")}},
        };
        for (const Case& c : cases) {
            // The field is chosen before typing, so each key filters by the right column.
            d.findChild<QRadioButton*>(c.byNotes ? QStringLiteral("RadioButton2") : QStringLiteral("RadioButton1"))
                ->setChecked(true);
            focus(edit);
            // Ctrl+A selects the previous case's text, so the first key typed replaces it.
            pressKey(edit, Qt::Key_A, Qt::ControlModifier);
            typeKeyByKey(edit, c.typed);
            EXPECT_EQ(listedNames(d), c.names) << c.typed.toStdString();
            // An empty list is told in the window, every key typed kept.
            EXPECT_EQ(saysNothingFound(&d), c.names.isEmpty()) << c.typed.toStdString();
            EXPECT_EQ(edit->text(), c.typed);
        }
    });
    click(w->bt_pesquisa());
    activate(w.get());
    // The choice follows from the last case, whose filter left only BRUNO in the list.
    EXPECT_EQ(code(), bruno);
    EXPECT_TRUE(w->bt_alterar()->isEnabled());
    EXPECT_TRUE(w->bt_excluir()->isEnabled());
    EXPECT_EQ(box("NOME")->text(), QStringLiteral("BRUNO LIMA"));
}

TEST_F(ContactsRegister, OnlyAnAdministratorDeletesAContact) {
    const int ana = contact(QStringLiteral("ANA"), QStringLiteral("arquiteta parceira"));
    becomeAdministrator(false);   // holds every position of the rights string, yet is no administrator
    searchAndChoose(QStringLiteral("ana"));
    // Stops here if the search loaded another contact, since the deletes below would then act on
    // the wrong row.
    ASSERT_EQ(code(), ana);
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
    click(w->bt_excluir());
    // The refusal must leave the row in the database and the dataset in plain browsing, ready for
    // the second attempt.
    EXPECT_FALSE(row(ana).isEmpty());
    EXPECT_EQ(q().state(), db::DatasetState::Browse);

    // The same window and contact are used again, so the administrator mark has to be read at the
    // time of the click.
    becomeAdministrator(true);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(w->bt_excluir());
    EXPECT_TRUE(row(ana).isEmpty());
    EXPECT_FALSE(q().isActive());   // empty again
}
