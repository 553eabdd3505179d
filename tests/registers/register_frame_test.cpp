// The register frame's extension points as a register uses them: hooks after save, cancel and
// delete, its own dataset handlers chained after the frame's commit, a register without a search,
// rights that admit an administrator and refuse in the register's own words, exit and Esc from
// every kind of data-entry control, and a search that hands back the whole chosen row.

#include "RegisterFixture.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Edit.h"
#include "registers/FieldEdits.h"
#include "registers/RegisterFrame.h"
#include "registers/SearchWindow.h"
#include "shell/Session.h"

#include <QApplication>
#include <QRadioButton>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace {

const QString standardRefusal = QStringLiteral("Usuário Não Autorizado..., Acesso Negado...");

// The list and its filtered form sort by the same column, so filtering does not reorder the rows.
// The filter upper-cases only the column; the test that types "oni" and gets ONIX relies on the
// typed text being upper-cased as well.
registers::SearchProfile brandSearch() {
    registers::SearchProfile p;
    p.objectName = QStringLiteral("F_PesqTeste");
    p.caption = QStringLiteral("Pesquisa de Marcas");
    p.listSql = QStringLiteral("select * from MARCAS order by DESCRICAO");
    p.filterSql = {QStringLiteral("select * from MARCAS "), QStringLiteral("where upper(DESCRICAO) like :N"),
                   QStringLiteral("order by DESCRICAO")};
    p.keyField = QStringLiteral("CODIGO");
    ui::GridColumn code;
    code.field = QStringLiteral("CODIGO");
    ui::GridColumn name;
    name.field = QStringLiteral("DESCRICAO");
    p.columns = {code, name};
    return p;
}

// Each button gets its own position, so denying one leaves the others as they were. The search
// position is 0 when the register has no search; the caller must then also tell TestRegister not
// to create a window.
registers::RegisterProfile brandProfile(bool withSearch) {
    registers::RegisterProfile p;
    p.objectName = QStringLiteral("F_Teste");
    p.caption = QStringLiteral("Marcas");
    p.table = QStringLiteral("MARCAS");
    p.keyField = QStringLiteral("CODIGO");
    p.generator = QStringLiteral("GEN_MARCAS_ID");
    p.includePosition = 33;
    p.alterPosition = 34;
    p.deletePosition = 35;
    p.searchPosition = withSearch ? 36 : 0;
    return p;
}

// A small register on the brands table that records what the frame calls.
class TestRegister : public registers::RegisterFrame {
public:
    // The base is built first because the controls go into its body(). Until this constructor
    // ends, name is not set and firstField() has nothing to return.
    explicit TestRegister(registers::RegisterProfile profile, bool withSearch = true)
        : RegisterFrame(std::move(profile), nullptr), withSearch_(withSearch) {
        auto* layout = new QVBoxLayout(body());
        name = new registers::FieldEdit(body());
        // Only this control is tied to a column. The radio group, the combo box and the memo have
        // no field and are there for the exit and Esc checks.
        name->setField(&Query1(), QStringLiteral("DESCRICAO"));
        addRecordControl(name);
        radio = new ui::DbRadioGroup(QStringLiteral("Tipo"), body());
        radio->setItems({QStringLiteral("A"), QStringLiteral("B")});
        addRecordControl(radio);
        combo = new ui::DbComboBox(body());
        combo->addItems({QStringLiteral("UM"), QStringLiteral("DOIS")});
        addRecordControl(combo);
        memo = new ui::DbMemo(body());
        addRecordControl(memo);
        // The casts give the braced list a single element type; four different pointer types would
        // not deduce one.
        for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(radio), static_cast<QWidget*>(combo),
                           static_cast<QWidget*>(memo)})
            layout->addWidget(w);
    }

    using RegisterFrame::chain;
    using RegisterFrame::chosenRow;
    using RegisterFrame::lastWriteKept;

    // Plain pointers: the controls are children of body(), and Qt destroys them with it.
    registers::FieldEdit* name;
    ui::DbRadioGroup* radio;
    ui::DbComboBox* combo;
    ui::DbMemo* memo;
    // One entry for each hook, in the order the frame ran them. The save and delete entries end in
    // 1 or 0, as lastWriteKept() answers at that moment.
    QStringList calls;

protected:
    QWidget* firstField() const override { return name; }
    void saved() override { calls << QStringLiteral("saved:%1").arg(lastWriteKept()); }
    void cancelled() override { calls << QStringLiteral("cancelled"); }
    void deleted() override { calls << QStringLiteral("deleted:%1").arg(lastWriteKept()); }
    void altered() override { calls << QStringLiteral("altered"); }
    void searched() override { calls << QStringLiteral("searched"); }
    // A null result stands for a register without a search. Otherwise the caller owns the window,
    // and this register is its parent.
    std::unique_ptr<registers::SearchWindow> createSearchWindow() override {
        if (!withSearch_)
            return nullptr;
        return std::make_unique<registers::SearchWindow>(brandSearch(), this);
    }

private:
    bool withSearch_;
};

class RegisterFrameTest : public registerstest::RegisterFixture {
protected:
    // Takes the profile by value, so a test can pass a changed copy. The reset or the end of the
    // test destroys the window.
    void make(registers::RegisterProfile profile, bool withSearch = true) {
        w = std::make_unique<TestRegister>(std::move(profile), withSearch);
        activate(w.get());
    }
    // Carries one inclusion through to the commit. The confirmation belongs to the save button, so
    // it is queued just before that click.
    void include(const QString& name) {
        click(w->bt_inclui());
        typeText(w->name, name);
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(w->bt_grava());
    }
    // Writes through a second attachment and commits, as another workstation would. The code comes
    // from the generator named in the profile, so it cannot clash with a code the frame draws
    // later.
    int addBrand(const QString& name) {
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        const int code = static_cast<int>(tr.genId(QStringLiteral("GEN_MARCAS_ID")));
        db::Statement st(tr, QStringLiteral("insert into MARCAS (CODIGO, DESCRICAO) values (:C, :D)"));
        st.bind(QStringLiteral("C"), code);
        st.bind(QStringLiteral("D"), name);
        st.execute();
        tr.commit();
        return code;
    }
    // A separate attachment sees only what has been committed, so a write still pending in the
    // window's transaction is missing from this list. The sort makes the result independent of the
    // order of insertion.
    QStringList committedBrands() {
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, QStringLiteral("select DESCRICAO from MARCAS order by DESCRICAO"));
        st.openCursor();
        QStringList names;
        while (st.fetch())
            names << st.value(0).toString();
        st.closeCursor();
        return names;
    }
    // Typing filters the list, and closing the dialog hands back the row it stands on. No button
    // or grid row has to be pressed.
    void searchAndChoose(const QString& typed) {
        scripted.modal().expect(QStringLiteral("F_PesqTeste"), [typed](QDialog& d) {
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), typed);
            d.close();
        });
        click(w->bt_pesquisa());
        activate(w.get());
    }

    std::unique_ptr<TestRegister> w;
};

} // namespace

TEST_F(RegisterFrameTest, HooksFollowSaveCancelAndDeleteAndTellWhetherTheWriteWasKept) {
    make(brandProfile(true));
    include(QStringLiteral("MARMORE"));
    click(w->bt_inclui());
    scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
    click(w->bt_cancela());
    // Including a record runs no hook of its own: only the save and the cancel appear. The altered
    // hook belongs to the alter button.
    EXPECT_EQ(w->calls, (QStringList{QStringLiteral("saved:1"), QStringLiteral("cancelled")}));

    // A No keeps the record in editing and runs no hook.
    w->calls.clear();
    click(w->bt_inclui());
    scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::No);
    click(w->bt_cancela());
    EXPECT_TRUE(w->calls.isEmpty());
    // The No above left the insertion open, so a second cancel has to end it before the next part.
    scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
    click(w->bt_cancela());

    // Also discards the entry left by the cancel just above, so that the list compared below
    // begins with the search.
    w->calls.clear();
    searchAndChoose(QStringLiteral("MARM"));
    click(w->bt_alterar());
    scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
    click(w->bt_cancela());
    searchAndChoose(QStringLiteral("MARM"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(w->bt_excluir());
    // The cancel ended only the editing. The record was still in the table for the second search
    // to find and the delete to remove.
    EXPECT_EQ(w->calls, (QStringList{QStringLiteral("searched"), QStringLiteral("altered"), QStringLiteral("cancelled"),
                                     QStringLiteral("searched"), QStringLiteral("deleted:1")}));
    EXPECT_TRUE(committedBrands().isEmpty());
}

// The handlers take their evidence from outside the window: each reads the brands through another
// attachment while it runs, and the text it stores shows whether the frame had already committed.
TEST_F(RegisterFrameTest, ARegistersOwnHandlersRunAfterTheFramesCommit) {
    make(brandProfile(true));
    QStringList seen;
    // What the register's handler reads from another attachment shows whether the commit ran first.
    TestRegister::chain(w->Query1().afterPost, [&](db::Query&) { seen << QStringLiteral("post:") + committedBrands().join(u','); });
    // If this ran before the commit, the other attachment would still see the brand and the entry
    // would be "delete:GRANITO". The post handler would fail the other way round, with "post:" and
    // no name.
    TestRegister::chain(w->Query1().afterDelete, [&](db::Query&) { seen << QStringLiteral("delete:") + committedBrands().join(u','); });
    // A cancel writes nothing, so only the fact that the handler ran is recorded.
    TestRegister::chain(w->Query1().afterCancel, [&](db::Query&) { seen << QStringLiteral("cancel"); });

    include(QStringLiteral("GRANITO"));
    click(w->bt_inclui());
    scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
    click(w->bt_cancela());
    searchAndChoose(QStringLiteral("GRAN"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(w->bt_excluir());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("post:GRANITO"), QStringLiteral("cancel"), QStringLiteral("delete:")}));
}

TEST_F(RegisterFrameTest, SearchButtonWithoutASearchWindowDoesNothing) {
    make(brandProfile(false), false);
    // With a brand in the table, the disabled buttons below cannot be put down to an empty
    // register.
    addBrand(QStringLiteral("QUARTZO"));
    click(w->bt_pesquisa());   // no modal window expected, no message, no crash
    EXPECT_FALSE(w->bt_alterar()->isEnabled());
    EXPECT_FALSE(w->bt_excluir()->isEnabled());
    EXPECT_TRUE(w->calls.isEmpty());
}

TEST_F(RegisterFrameTest, SearchHandsBackTheWholeChosenRow) {
    make(brandProfile(true));
    const int code = addBrand(QStringLiteral("ONIX"));
    // ARDOSIA sorts before ONIX, so a search that ignored the typed text would hand back the wrong
    // row.
    addBrand(QStringLiteral("ARDOSIA"));
    searchAndChoose(QStringLiteral("oni"));
    EXPECT_EQ(w->chosenRow().value(QStringLiteral("CODIGO")).toInt(), code);
    EXPECT_EQ(w->chosenRow().value(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("ONIX"));
    // The chosen row is not only reported: the register's own query must stand on the same record.
    EXPECT_EQ(w->Query1().fieldByName(QStringLiteral("CODIGO")).asInteger(), code);

    // An empty list hands back nothing.
    scripted.modal().expect(QStringLiteral("F_PesqTeste"), [](QDialog& d) {
        // Neither brand begins with or contains a Z, so the list is empty when the dialog closes.
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("Z"));
        EXPECT_TRUE(saysNothingFound(&d));
        d.close();
    });
    click(w->bt_pesquisa());
    // The ONIX row of the first search must not linger here, or a register would go on to work
    // with a choice nobody made.
    EXPECT_TRUE(w->chosenRow().isEmpty());
}

TEST_F(RegisterFrameTest, RightsAdmitAnAdministratorWhereTheProfileSaysAndRefuseInTheRegistersWords) {
    // A case holds the rule set in the profile, the user who clicks and the expected outcome. An
    // empty refusal means the standard text, and an empty caption means a plain message where a
    // filled one means a warning box.
    struct Case {
        const char* name;
        bool administratorPasses;
        QString refusal;
        QString caption;
        bool administrator;
        int position;   // include position; above 140 no string reaches it
        bool granted;
    };
    // This text differs from standardRefusal, so a frame that showed the standard words by mistake
    // would be caught.
    const QString own = QStringLiteral("Usuário Não Atuorizado..., Acesso Negado...");
    const Case cases[] = {
        {"plain position, denied", false, {}, {}, false, 33, false},
        {"plain position, administrator still denied", false, {}, {}, true, 33, false},
        {"administrator or position, administrator", true, own, {}, true, 33, true},
        {"administrator or position, ordinary user", true, own, {}, false, 33, false},
        {"above 140, administrator", true, {}, {}, true, 163, true},
        {"above 140, ordinary user with every box", true, {}, {}, false, 163, false},
        {"own refusal in a warning box", false, own, QStringLiteral("Atenção"), false, 33, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registers::RegisterProfile p = brandProfile(true);
        p.includePosition = c.position;
        p.administratorPasses = c.administratorPasses;
        p.refusal = c.refusal;
        p.refusalCaption = c.caption;
        make(p);
        // Everything is granted and then the tested position alone is taken away, so a refusal can
        // come from nothing else. For 163 there is nothing to deny: the ordinary user is refused
        // even with every box granted, and only the administrator rule opens it.
        grantAll();
        if (c.position <= 140)
            denyPositions({c.position});
        // Only the master mark is changed on a copy of the logged user, so the rest of that user
        // stays as it was.
        shell::LoggedUser u = shell::currentUser();
        u.master = c.administrator ? QStringLiteral("S") : QStringLiteral("N");
        shell::setCurrentUser(u);

        // Requests of earlier cases are dropped, so last() further down can only be a box shown in
        // this one.
        scripted.messages().clear();
        if (!c.granted) {
            const QString text = c.refusal.isEmpty() ? standardRefusal : c.refusal;
            if (c.caption.isEmpty())
                scripted.messages().expectMessage(text);
            else
                scripted.messages().expectWarning(text);
        }
        click(w->bt_inclui());
        // The right is judged by its effect: a granted click opens the insertion, a refused one
        // leaves the dataset out of editing.
        EXPECT_EQ(w->Query1().isEditing(), c.granted);
        if (!c.granted && !c.caption.isEmpty()) {
            EXPECT_EQ(scripted.messages().requests().last().caption, c.caption);
        }
        // Checked inside the loop, so a message that never appeared is reported under the name of
        // its own case.
        scripted.verify();
        // The old window goes before the rights change for the next case, along with any insertion
        // it still had open.
        w.reset();
    }
}

TEST_F(RegisterFrameTest, ButtonsGuardedTheirOwnWayOverrideTheProfile) {
    registers::RegisterProfile p = brandProfile(true);
    registers::RegisterRight deleteRight;
    // Position 900 lies beyond the 140 that a user's rights can reach, so no grant opens it and
    // only administratorPasses can.
    deleteRight.position = 900;   // administrators alone
    deleteRight.administratorPasses = true;
    deleteRight.refusal = QStringLiteral("Exclusão somente pelo administrador.");
    // An entry in rights replaces the whole rule for that one button: position, administrator rule
    // and refusal text.
    p.rights.insert(registers::RegisterFrame::Excluir, deleteRight);
    make(p);
    addBrand(QStringLiteral("BASALTO"));
    searchAndChoose(QStringLiteral("BAS"));
    scripted.messages().expectMessage(QStringLiteral("Exclusão somente pelo administrador."));
    click(w->bt_excluir());
    EXPECT_EQ(committedBrands(), QStringList{QStringLiteral("BASALTO")});
    // The other buttons keep the plain positions.
    EXPECT_EQ(w->rightOf(registers::RegisterFrame::Alterar).position, 34);
    // A button without an entry falls back to the profile: 34 is its alterPosition, and the
    // administrator rule stays off.
    EXPECT_FALSE(w->rightOf(registers::RegisterFrame::Alterar).administratorPasses);
}

TEST_F(RegisterFrameTest, EveryKindOfDataEntryControlReportsExitAndEsc) {
    make(brandProfile(true));
    click(w->bt_inclui());
    // The group itself does not take the keys; the focus sits on one of its buttons. So the events
    // are watched on the group while the typing goes to the button.
    QWidget* radioButton = w->radio->button(1);
    struct Case {
        const char* name;
        QWidget* control;   // the control watched
        QWidget* typedIn;   // where the focus sits inside it
    };
    const Case cases[] = {
        {"radio group", w->radio, radioButton},
        {"combo box", w->combo, w->combo},
        {"memo", w->memo, w->memo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int exits = 0;
        int escapes = 0;
        // The same object comes back on each call, so several listeners can share one control
        // without its events being reported twice.
        auto* events = registers::FieldEvents::of(c.control);
        EXPECT_EQ(events, registers::FieldEvents::of(c.control));   // one per control
        QObject::connect(events, &registers::FieldEvents::exited, [&] { ++exits; });
        QObject::connect(events, &registers::FieldEvents::escapePressed, [&] { ++escapes; });
        focus(c.typedIn);
        pressKey(c.typedIn, Qt::Key_Escape);
        EXPECT_EQ(escapes, 1);
        // Esc is reported on its own and must not count as leaving, since the focus has not moved.
        EXPECT_EQ(exits, 0);
        focus(w->name);
        EXPECT_EQ(exits, 1);
        // The lambdas hold references to counters that end with this turn of the loop. Left
        // connected, the next exit of the same control would write to variables that no longer
        // exist.
        QObject::disconnect(events, nullptr, nullptr, nullptr);
    }
    // Moving between the buttons of one group is not leaving it.
    int exits = 0;
    QObject::connect(registers::FieldEvents::of(w->radio), &registers::FieldEvents::exited, [&] { ++exits; });
    // The focus comes from the name field, so this enters the group. Only the next step, from
    // button 0 to button 1, tests the move within it.
    focus(w->radio->button(0));
    focus(w->radio->button(1));
    EXPECT_EQ(exits, 0);
    // The memo lies outside the group, so the single exit is counted here and not at the change of
    // button.
    focus(w->memo);
    EXPECT_EQ(exits, 1);
    // Ends the insertion opened at the start of the test, so the window is not destroyed in the
    // middle of editing.
    scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
    click(w->bt_cancela());
}
