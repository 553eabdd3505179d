// The four description registers (product groups, service groups, marketing modalities, brands)
// driven as a user drives them, each with its own departures from the list-style frame.

#include "RegisterFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "registers/DescriptionRegisters.h"
#include "registers/FieldEdits.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QToolButton>

#include <functional>

#include "support/QStringPrinter.h"

using namespace testsupport;
using registers::Blank;
using ui::Button;

namespace {

// Puts four registers that share one base class through the same steps, with their differences
// kept as data: each entry of windows names a register's factory, table, search dialog and rights,
// and what is expected of its buttons and boxes. The fixture holds one register at a time in reg;
// rows are stored first, then open() builds the window, which lists them as it opens. The looping
// tests end each pass with reg.reset(), so the next window starts alone. Since each register has
// its own table, rows left by one pass do not disturb the next.
struct Window {
    const char* name;
    // Returns a new window that the caller must own; open() hands it to reg. Each lambda returns
    // its own class and std::function converts the pointer to the base.
    std::function<registers::DescriptionRegister*()> make;
    const char* table;
    const char* search;
    // The numbers of the rights to include, alter and delete, as denyPositions() takes them.
    int include, alter, remove;
    // Whether alter and delete are enabled without a search. The same value is expected again
    // after a save and after a deletion, when the window returns to its opening state.
    bool alterAtOpen;
    // Whether Return in the description box takes the focus away from it.
    bool enterMovesOn;
    // What is emptied after each action: Both clears code and description, Code clears the code
    // and leaves the description, None leaves the boxes filled.
    Blank afterSave, afterCancel, afterSearch;
};

// The order matters: some tests pick their register by index, 0 for product groups, 1 for service
// groups and 3 for brands. A new entry belongs at the end.
const Window windows[] = {
    {"TF_Grupos", [] { return new TF_Grupos; }, "GRUPOS", "F_Pesqgru", 8, 14, 20, false, false, Blank::Both, Blank::Both,
     Blank::Both},
    {"TF_Servico", [] { return new TF_Servico; }, "SERVICO", "F_Pesqserv", 9, 15, 21, true, true, Blank::Code,
     Blank::Code, Blank::Both},
    {"TF_Ambientes", [] { return new TF_Ambientes; }, "AMBIENTES", "F_Pesqamb", 29, 30, 31, false, false, Blank::Both,
     Blank::None, Blank::Both},
    {"TF_Marcas", [] { return new TF_Marcas; }, "MARCAS", "F_Pesqmarc", 33, 34, 35, false, true, Blank::Both,
     Blank::None, Blank::Code},
};

class DescriptionRegisters : public registerstest::RegisterFixture {
protected:
    void open(const Window& w) {
        // make() runs before reset() lets go of the old window, so without an earlier reg.reset()
        // two registers would exist for a moment.
        reg.reset(w.make());
        activate(reg.get());
    }
    // Call it before open(). The tests count on the codes: 1 is MARMORE, the row they alter, and 2
    // is GRANITO, the row they delete.
    void addDescriptions(const Window& w) {
        // Stored out of description order: the brand grid keeps storage order.
        addRow(QString::fromLatin1(w.table), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRICAO"), QStringLiteral("MARMORE")}});
        addRow(QString::fromLatin1(w.table), {{QStringLiteral("CODIGO"), 2}, {QStringLiteral("DESCRICAO"), QStringLiteral("GRANITO")}});
    }
    QString gridText(int row, int column) const {
        auto* m = reg->DBGrid1()->model();
        return m->data(m->index(row, column)).toString();
    }
    // The code box has to be empty in either case, so Blank::None must not be passed; callers that
    // may meet it test for it first. The description given matters for Blank::Code alone, where
    // the box must still show it.
    void expectBlanked(Blank which, const QString& description) {
        EXPECT_TRUE(reg->codeBox()->text().isEmpty());
        if (which == Blank::Both)
            EXPECT_TRUE(reg->descriptionBox()->text().isEmpty());
        else
            EXPECT_EQ(reg->descriptionBox()->text(), description);
    }
    // Chooses the row the dialog stands on when it closes with the text typed. The register is
    // activated again afterwards because the steps that follow need its focus.
    void search(const Window& w, const QString& typed) {
        scripted.modal().expect(QString::fromLatin1(w.search), [typed](QDialog& d) {
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), typed);
        });
        click(reg->bt_pesquisa());
        activate(reg.get());
    }
    QString current(const char* column) const { return reg->Query1().fieldByName(QString::fromLatin1(column)).asString(); }

    std::unique_ptr<registers::DescriptionRegister> reg;
};

} // namespace

TEST_F(DescriptionRegisters, OpenOnTheWholeListWithBlankBoxes) {
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        addDescriptions(w);
        open(w);
        EXPECT_TRUE(reg->Query1().isActive());
        EXPECT_EQ(reg->DBGrid1()->model()->rowCount(), 2);
        // GRANITO comes first by description but was stored second, so row 0 tells the two orders
        // apart: MARMORE for brands, GRANITO for the other three.
        const bool storageOrder = QString::fromLatin1(w.table) == QLatin1String("MARCAS");
        EXPECT_EQ(gridText(0, 1), storageOrder ? QStringLiteral("MARMORE") : QStringLiteral("GRANITO"));
        // The query is open on a row, yet the boxes show nothing of it until the user acts.
        expectBlanked(Blank::Both, {});
        EXPECT_EQ(reg->bt_alterar()->isEnabled(), w.alterAtOpen);
        EXPECT_EQ(reg->bt_excluir()->isEnabled(), w.alterAtOpen);
        // Brands is the one register whose description box is enabled before any inclusion or
        // alteration.
        EXPECT_EQ(reg->descriptionBox()->isEnabled(), QString::fromLatin1(w.table) == QLatin1String("MARCAS"));
        EXPECT_FALSE(reg->codeBox()->isEnabled());
        reg.reset();
    }
}

TEST_F(DescriptionRegisters, IncludeSaveAndCancelBlankTheBoxesEachTheirOwnWay) {
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        // No rows are stored beforehand, so the single row counted at the end can only be the one
        // saved here.
        open(w);
        click(reg->bt_inclui());
        EXPECT_EQ(QApplication::focusWidget(), reg->descriptionBox());
        typeText(reg->descriptionBox(), QStringLiteral("QUARTZITO"));
        pressKey(reg->descriptionBox(), Qt::Key_Return);
        // Compares two truth values: the focus must still be in the box exactly when the register
        // does not move on. TF_Grupos stays there, TF_Servico leaves.
        EXPECT_EQ(QApplication::focusWidget() == reg->descriptionBox(), !w.enterMovesOn);
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(reg->bt_grava());
        EXPECT_EQ(reg->Query1().state(), db::DatasetState::Browse);
        // Taken from the query because the code box is blank after a save.
        const int code = static_cast<int>(reg->Query1().fieldByName(QStringLiteral("CODIGO")).asInteger());
        EXPECT_GT(code, 0);
        EXPECT_EQ(committedRow(QString::fromLatin1(w.table), QStringLiteral("CODIGO"), code)[QStringLiteral("DESCRICAO")]
                      .toString(),
                  QStringLiteral("QUARTZITO"));
        expectBlanked(w.afterSave, QStringLiteral("QUARTZITO"));
        EXPECT_EQ(reg->bt_alterar()->isEnabled(), w.alterAtOpen);

        click(reg->bt_inclui());
        typeText(reg->descriptionBox(), QStringLiteral("DESISTIDO"));
        // The inclusion is cancelled twice, first answering No, which must leave it untouched,
        // then Yes.
        scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::No);
        click(reg->bt_cancela());
        EXPECT_EQ(reg->descriptionBox()->text(), QStringLiteral("DESISTIDO"));   // No keeps what was typed
        scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
        click(reg->bt_cancela());
        EXPECT_TRUE(reg->Query1().isActive());   // the list stays open
        // With None the boxes go back to the list's current row, so the code box must not be
        // empty.
        if (w.afterCancel != Blank::None)
            expectBlanked(w.afterCancel, reg->descriptionBox()->text());
        else
            EXPECT_FALSE(reg->codeBox()->text().isEmpty());
        // The row saved first is the only one; the cancelled inclusion stored nothing.
        EXPECT_EQ(committedCount(QString::fromLatin1(w.table)), 1);
        reg.reset();
    }
}

TEST_F(DescriptionRegisters, SearchAlterAndDeleteWithTheirRights) {
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        addDescriptions(w);
        open(w);
        // Denied after the window has opened, and granted again further down with the same window,
        // so the rights must be looked up at the click and not once at opening.
        denyPositions({w.include, w.alter, w.remove});
        const QString refusal = QStringLiteral("Usuário Não Autorizado..., Acesso Negado...");
        scripted.messages().expectMessage(refusal);
        click(reg->bt_inclui());
        EXPECT_EQ(reg->Query1().state(), db::DatasetState::Browse);

        // "mar" is found in MARMORE and not in GRANITO.
        search(w, QStringLiteral("mar"));
        EXPECT_EQ(current("DESCRICAO"), QStringLiteral("MARMORE"));
        expectBlanked(w.afterSearch, QStringLiteral("MARMORE"));
        EXPECT_TRUE(reg->bt_alterar()->isEnabled());
        // Both buttons are enabled although the rights are missing; the refusal comes as a message
        // when they are clicked.
        for (QToolButton* b : {reg->bt_alterar(), reg->bt_excluir()}) {
            scripted.messages().expectMessage(refusal);
            click(b);
        }
        grantAll();
        // Alters MARMORE, found before the refusals: a refused click must leave the register on
        // the same record.
        click(reg->bt_alterar());
        replaceText(reg->descriptionBox(), QStringLiteral("MARMORE NACIONAL"));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(reg->bt_grava());
        const QString table = QString::fromLatin1(w.table);
        EXPECT_EQ(committedRow(table, QStringLiteral("CODIGO"), 1)[QStringLiteral("DESCRICAO")].toString(),
                  QStringLiteral("MARMORE NACIONAL"));

        search(w, QStringLiteral("granito"));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
        click(reg->bt_excluir());
        // An empty map means that no row with this code is left.
        EXPECT_TRUE(committedRow(table, QStringLiteral("CODIGO"), 2).isEmpty());
        EXPECT_EQ(reg->bt_alterar()->isEnabled(), w.alterAtOpen);
        reg.reset();
    }
}

TEST_F(DescriptionRegisters, ANameMatchingNothingLeavesTheRegisterWhereItWas) {
    const Window& w = windows[0];
    addDescriptions(w);
    open(w);
    // Moves off the first row. Sorted by description the last one is MARMORE, so a register that
    // jumped back to the top would show GRANITO and fail.
    reg->Query1().last();
    const QString before = current("DESCRICAO");
    // The search says in its window that nothing matches, each key searched before the next comes.
    scripted.modal().expect(QString::fromLatin1(w.search), [](QDialog& d) {
        auto* edit = d.findChild<ui::Edit*>(QStringLiteral("Edit1"));
        // Neither description holds an "x", so the first key already finds nothing, and the other
        // two must still reach the box.
        typeKeyByKey(edit, QStringLiteral("xyz"));
        EXPECT_EQ(edit->text(), QStringLiteral("xyz"));
        EXPECT_TRUE(saysNothingFound(&d));
    });
    click(reg->bt_pesquisa());
    activate(reg.get());
    EXPECT_EQ(current("DESCRICAO"), before);
}

TEST_F(DescriptionRegisters, AGroupStillNamedByProductsIsDeletedAndTheProductsKeepTheText) {
    const Window& w = windows[0];
    addDescriptions(w);
    // The product refers to its group by the text GRANITO and not by the code 2, so deleting the
    // group leaves the product's column as it is.
    addRow(QStringLiteral("PRODUTOS"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRICAO"), QStringLiteral("PIA")},
                                        {QStringLiteral("GRUPO"), QStringLiteral("GRANITO")}});
    open(w);
    search(w, QStringLiteral("gran"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(reg->bt_excluir());
    EXPECT_TRUE(committedRow(QStringLiteral("GRUPOS"), QStringLiteral("CODIGO"), 2).isEmpty());
    EXPECT_EQ(committedRow(QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), 1)[QStringLiteral("GRUPO")].toString(),
              QStringLiteral("GRANITO"));
}

TEST_F(DescriptionRegisters, TheServiceGroupAltersTheFirstRowRightAfterOpeningAndKeepsItsHiddenColumns) {
    const Window& w = windows[1];
    addRow(QStringLiteral("SERVICO"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRICAO"), QStringLiteral("POLIMENTO")},
                                       {QStringLiteral("UM"), QStringLiteral("M2")}, {QStringLiteral("INDICE"), 12.5},
                                       {QStringLiteral("OP"), QStringLiteral("E")}});
    addRow(QStringLiteral("SERVICO"), {{QStringLiteral("CODIGO"), 2}, {QStringLiteral("DESCRICAO"), QStringLiteral("CORTE")}});
    open(w);
    // Sorted by description CORTE is row 0 although stored second; column 2 is the unit.
    EXPECT_EQ(gridText(0, 2), QString());    // CORTE has no unit
    EXPECT_EQ(gridText(1, 2), QStringLiteral("M2"));
    // No search has been made: this register alone allows altering at once, and it takes the row
    // the list stands on, CORTE.
    click(reg->bt_alterar());
    EXPECT_EQ(current("DESCRICAO"), QStringLiteral("CORTE"));
    EXPECT_FALSE(reg->bt_alterar()->isEnabled());
    // Cancels on the query itself, which asks nothing, and then moves to POLIMENTO, the row whose
    // other columns are filled.
    reg->Query1().cancel();
    reg->Query1().last();
    click(reg->bt_alterar());
    replaceText(reg->descriptionBox(), QStringLiteral("POLIMENTO FINO"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
    click(reg->bt_grava());
    // UM, INDICE and OP were not touched in the window, so saving a new description must leave
    // them as stored.
    const QVariantMap row = committedRow(QStringLiteral("SERVICO"), QStringLiteral("CODIGO"), 1);
    EXPECT_EQ(row[QStringLiteral("DESCRICAO")].toString(), QStringLiteral("POLIMENTO FINO"));
    EXPECT_EQ(row[QStringLiteral("UM")].toString(), QStringLiteral("M2"));
    EXPECT_DOUBLE_EQ(row[QStringLiteral("INDICE")].toDouble(), 12.5);
    EXPECT_EQ(row[QStringLiteral("OP")].toString(), QStringLiteral("E"));
}

TEST_F(DescriptionRegisters, AnEmptyDescriptionIsRefusedAndStaysInEditing) {
    const Window& w = windows[3];
    open(w);
    click(reg->bt_inclui());
    scripted.messages().expectMessage(QStringLiteral("O campo 'Descrição' deve ter um valor."));
    click(reg->bt_grava());
    // The refused save keeps the inclusion open, so the user can fill in the description and save
    // again.
    EXPECT_EQ(reg->Query1().state(), db::DatasetState::Insert);
    EXPECT_EQ(committedCount(QStringLiteral("MARCAS")), 0);
}

// A picture of a list-style register, to look at. Written only when TARVO_SCREENSHOT_DIR names a folder.
TEST_F(DescriptionRegisters, Screenshots) {
    // The folder has to exist already, because QPixmap::save does not create it.
    const QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    const Window& w = windows[0];
    addDescriptions(w);
    addRow(QStringLiteral("GRUPOS"), {{QStringLiteral("CODIGO"), 3}, {QStringLiteral("DESCRICAO"), QStringLiteral("QUARTZO")}});
    open(w);
    search(w, QStringLiteral("granito"));
    // Put into editing so that the picture shows the boxes filled and the buttons of that state.
    click(reg->bt_alterar());
    settle();
    EXPECT_TRUE(reg->grab().save(dir + QStringLiteral("/product-groups-register.png")));
}
