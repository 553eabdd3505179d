// The mason register: codes from the PEDREIRO counter drawn when the row is saved, the entry date
// of the inclusion, its own refusal text, search and delete.

#include "RegisterFixture.h"

#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "registers/U_Pedreiro.h"

#include <QApplication>
#include <QDate>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace {

// Drives the register window through its own buttons and boxes, then checks the outcome in the
// dataset, in the committed row and in the counter. The helpers lean on one another: include opens
// an inclusion and types the name, save answers the confirmation, and code reads the key that row
// then looks up. Each expected message or dialog is scripted before the click that raises it.
class MasonRegister : public registerstest::RegisterWindowFixture<TF_Pedreiro> {
protected:
    int code() const { return static_cast<int>(q().fieldByName(QStringLiteral("CODIGO")).asInteger()); }
    QVariantMap row(int code) { return committedRow(QStringLiteral("PEDREIRO"), QStringLiteral("CODIGO"), code); }
    void include(const QString& name) {
        click(w->bt_inclui());
        EXPECT_EQ(QApplication::focusWidget(), box("NOME"));
        typeText(box("NOME"), name);
    }
    void save(Button answer = Button::Yes) {
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), answer);
        click(w->bt_grava());
    }
};

} // namespace

TEST_F(MasonRegister, InclusionsTakeTheNextCountersAndTheDayOfTheInclusion) {
    // The counter holds the last code used, so 9 makes the next inclusion 10 and the one after it
    // 11.
    t.exec(QStringLiteral("UPDATE CODIFICADOR SET PEDREIRO = 9"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Manutenção do Cadastro de Mestres de Obras e Pedreiros"));
    include(QStringLiteral("JOAO PEDREIRO"));
    EXPECT_EQ(box("DTLAN")->text(), text::dateToStr(QDate::currentDate()));
    EXPECT_FALSE(box("DTLAN")->isEnabled());
    save(Button::No);   // No draws no code
    EXPECT_EQ(counter(QStringLiteral("PEDREIRO")), 9);
    // The save answered with No leaves the inclusion open, so these boxes still belong to the same
    // row and the name typed earlier is stored with them.
    replaceText(box("FUNCAO"), QStringLiteral("MESTRE DE OBRAS"));
    replaceText(box("DTNAS"), QStringLiteral("02021970"));
    save();
    EXPECT_EQ(code(), 10);
    const QVariantMap first = row(10);
    EXPECT_EQ(first[QStringLiteral("NOME")].toString(), QStringLiteral("JOAO PEDREIRO"));
    EXPECT_EQ(first[QStringLiteral("FUNCAO")].toString(), QStringLiteral("MESTRE DE OBRAS"));
    EXPECT_EQ(first[QStringLiteral("DTLAN")].toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(first[QStringLiteral("DTNAS")].toDateTime().date(), QDate(1970, 2, 2));

    include(QStringLiteral("MANUEL"));
    save();
    EXPECT_EQ(code(), 11);
    EXPECT_EQ(counter(QStringLiteral("PEDREIRO")), 11);
}

TEST_F(MasonRegister, AlteringKeepsTheCodeAndTheEntryDate) {
    // Written straight to the table, so the counter is not touched. The past date would give way
    // to today's if altering stamped the row again.
    addRow(QStringLiteral("PEDREIRO"), {{QStringLiteral("CODIGO"), 3}, {QStringLiteral("NOME"), QStringLiteral("ZECA")},
                                        {QStringLiteral("DTLAN"), QDate(2020, 1, 2)}});
    scripted.modal().expect(QStringLiteral("F_Pesqped"), [](QDialog& d) {
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), QStringLiteral("zec"));   // lower case finds capitals
    });
    click(w->bt_pesquisa());
    EXPECT_EQ(code(), 3);
    EXPECT_TRUE(w->bt_alterar()->isEnabled());
    click(w->bt_alterar());
    replaceText(box("NOME"), QStringLiteral("ZECA PAGODINHO"));
    save();
    const QVariantMap r = row(3);
    EXPECT_EQ(r[QStringLiteral("NOME")].toString(), QStringLiteral("ZECA PAGODINHO"));
    EXPECT_EQ(r[QStringLiteral("DTLAN")].toDateTime().date(), QDate(2020, 1, 2));
    // An altered row keeps its code 3 and draws nothing from the counter.
    EXPECT_EQ(counter(QStringLiteral("PEDREIRO")), 0);
}

TEST_F(MasonRegister, TheRefusalReadsAsThisWindowWritesIt) {
    addRow(QStringLiteral("PEDREIRO"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("NOME"), QStringLiteral("ZE")}});
    denyPositions({91, 92, 93});
    const QString refusal = QStringLiteral("Usuário Não Atuorizado..., Acesso Negado...");
    scripted.messages().expectMessage(refusal);
    click(w->bt_inclui());
    // The refusal comes before the dataset is opened for the inclusion.
    EXPECT_FALSE(q().isActive());
    // The search still works with these positions denied, and it puts the register on the only
    // row, so the two buttons below have one to act on.
    scripted.modal().expect(QStringLiteral("F_Pesqped"), [](QDialog&) {});
    click(w->bt_pesquisa());
    for (QToolButton* b : {w->bt_alterar(), w->bt_excluir()}) {
        scripted.messages().expectMessage(refusal);
        click(b);
    }
    // The same open window that has just refused now goes on to ask for confirmation, so a change
    // of rights needs no reopening.
    grantAll();
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(w->bt_excluir());
    EXPECT_TRUE(row(1).isEmpty());
    EXPECT_FALSE(q().isActive());
}
