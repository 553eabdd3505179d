// The production staff register: the function box beside the bound fields, the rights that hold
// (the window's own opening, an administrator to delete), and the search handing back the function.

#include "RegisterFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "registers/U_Comprodu.h"
#include "shell/Session.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace {

// Two views of the register are compared here. code() takes the key from the record the window's
// own query stands on, while row() reads what was committed under that key. An expectation such as
// row(code()) therefore needs the window to be still on the saved record.
class ProductionStaff : public registerstest::RegisterWindowFixture<TF_Comprodu> {
protected:
    int code() const { return static_cast<int>(q().fieldByName(QStringLiteral("CODIGO")).asInteger()); }
    QVariantMap row(int code) { return committedRow(QStringLiteral("COMPRODU"), QStringLiteral("CODIGO"), code); }
    void save(Button answer = Button::Yes) {
        // The answer is queued first because the box opens during the click and takes its reply
        // from the script.
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), answer);
        click(w->bt_grava());
    }
    void searchFor(const QString& typed) {
        scripted.modal().expect(QStringLiteral("F_Pesqcompro"), [typed](QDialog& d) {
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), typed);
        });
        click(w->bt_pesquisa());
        // The search dialog had the activation. The register gets it back so that later typing and
        // focus checks reach its own controls.
        activate(w.get());
    }
};

} // namespace

TEST_F(ProductionStaff, TheFunctionIsChosenOrTypedAndWrittenWhenSaved) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Manutenção do Cadastro  -  Funcionários da Produção"));
    EXPECT_FALSE(w->ComboBox1()->isEnabled());
    EXPECT_TRUE(box("NOME")->isEnabled());   // enabled, inert while browsing
    denyPositions({113});   // no position guards include or alter here
    click(w->bt_inclui());
    EXPECT_TRUE(w->ComboBox1()->isEnabled());
    EXPECT_TRUE(w->ComboBox1()->currentText().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), box("NOME"));
    typeText(box("NOME"), QStringLiteral("SEBASTIAO"));
    w->ComboBox1()->setCurrentIndex(4);   // "POLIDOR"
    // A No leaves the dataset in Insert, so the same record can be saved again. The function box
    // is already disabled by then, and the second save must still take POLIDOR from it.
    save(Button::No);
    EXPECT_EQ(q().state(), db::DatasetState::Insert);
    EXPECT_FALSE(w->ComboBox1()->isEnabled());   // disabled whatever the answer
    save();
    EXPECT_EQ(row(code())[QStringLiteral("FUNCAO")].toString(), QStringLiteral("POLIDOR"));

    // A function typed by hand is stored as typed, cut to the column's 30 characters.
    searchFor(QStringLiteral("sebas"));
    click(w->bt_alterar());
    EXPECT_TRUE(w->ComboBox1()->isEnabled());
    EXPECT_EQ(w->ComboBox1()->currentText(), QStringLiteral("POLIDOR"));
    // Up to and including the space after MANUTENCAO the text takes 11+1+4+1+10+1 = 28 characters,
    // so DA fills places 29 and 30 and the S is lost.
    w->ComboBox1()->setEditText(QStringLiteral("RESPONSAVEL PELA MANUTENCAO DAS MAQUINAS"));
    save();
    EXPECT_EQ(row(code())[QStringLiteral("FUNCAO")].toString(), QStringLiteral("RESPONSAVEL PELA MANUTENCAO DA"));

    click(w->bt_inclui());
    typeText(box("NOME"), QStringLiteral("SEM FUNCAO"));
    save();
    // The record before this one had a function, so an empty column shows that a new record does
    // not inherit it. toString() makes null and empty text count alike.
    EXPECT_TRUE(row(code())[QStringLiteral("FUNCAO")].toString().isEmpty());
}

TEST_F(ProductionStaff, TheSearchShowsTheFunctionBeforeAlteringAndTheNavigatorFollows) {
    addRow(QStringLiteral("COMPRODU"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("NOME"), QStringLiteral("ANTONIO")},
                                        {QStringLiteral("FUNCAO"), QStringLiteral("SERRADOR")}});
    addRow(QStringLiteral("COMPRODU"), {{QStringLiteral("CODIGO"), 2}, {QStringLiteral("NOME"), QStringLiteral("BENEDITO")},
                                        {QStringLiteral("FUNCAO"), QStringLiteral("MOTORISTA")}});
    addRow(QStringLiteral("COMPRODU"), {{QStringLiteral("CODIGO"), 3}, {QStringLiteral("NOME"), QStringLiteral("CICERO")},
                                        {QStringLiteral("FUNCAO"), QStringLiteral("MEDIDOR")}});
    // The middle row leaves room for Next. Names and codes rise together, so CICERO follows
    // BENEDITO whether the list is ordered by one or the other.
    searchFor(QStringLiteral("bene"));
    EXPECT_EQ(code(), 2);
    EXPECT_EQ(w->ComboBox1()->currentText(), QStringLiteral("MOTORISTA"));
    EXPECT_FALSE(w->ComboBox1()->isEnabled());
    for (QToolButton* b : {w->bt_inclui(), w->bt_alterar(), w->bt_excluir()})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // The function box is not bound to the column, so its text has to be refreshed when the
    // navigator moves the record.
    w->DBNavigator1()->click(ui::DbNavigator::Next);
    EXPECT_EQ(w->ComboBox1()->currentText(), QStringLiteral("MEDIDOR"));
}

TEST_F(ProductionStaff, OnlyAnAdministratorDeletes) {
    addRow(QStringLiteral("COMPRODU"), {{QStringLiteral("CODIGO"), 5}, {QStringLiteral("NOME"), QStringLiteral("CARLOS")}});
    searchFor(QStringLiteral("carlos"));
    // Only the refusal is queued: the right is checked before the deletion question would be
    // asked.
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
    click(w->bt_excluir());   // every position granted, but no administrator
    EXPECT_FALSE(row(5).isEmpty());
    // The window stays open while the user changes, so the right has to be read at the click and
    // not when the window was opened.
    becomeAdministrator();
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(w->bt_excluir());
    EXPECT_TRUE(row(5).isEmpty());
    EXPECT_FALSE(q().isActive());
}
