/*
 * Drives the parameters window through its own widgets and checks what each save leaves in PARAM
 * and TAB_FINANCA. The usual path is to seed the tables with SQL, open the window, press the alter
 * button, change boxes, confirm the save, then read the row back over a second connection and
 * compare it with a snapshot taken earlier. The order matters: the window must be opened after the
 * seeding, boxes accept typing after the alter button, and a scripted answer has to be queued
 * before the click that raises its message. The last tests cover the page layout, the print texts
 * dialog and the refusal of a user without the right.
 */
#include "MainWindowFixture.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Edit.h"
#include "shell/ParameterOptions.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"
#include "shell/U_Parametro.h"
#include "shell/U_Textoorc.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>

using namespace shelltest;
using Button = ui::Button;

namespace {

using Row = QMap<QString, QVariant>;

// The CONTROLE value the tests start from. Position 1 holds a letter that selects a mode and the
// later positions hold V or F, so this string has no option box ticked.
const QString kBaselineControle = QStringLiteral("VFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");

// Each right is one character of libera, with S granting it. 140 of them cover index 76, which the
// last test turns to N to be refused.
void logInWithAllRights() {
    shell::LoggedUser u;
    u.codigo = QStringLiteral("00001");
    u.nome = QStringLiteral("ANA");
    u.libera = QString(140, QLatin1Char('S'));
    u.master = QStringLiteral("N");
    shell::setCurrentUser(u);
}

// The columns that differ between two rows, with their new values.
Row changes(const Row& before, const Row& after) {
    Row diff;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value() || before.value(it.key()).isNull() != it.value().isNull())
            diff.insert(it.key(), it.value());
    return diff;
}

// Gives the differences as text, so that a comparison with "" both passes on no change and prints
// the offending columns and values when it fails.
std::string describe(const Row& row) {
    QStringList parts;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        parts << it.key() + QLatin1Char('=') + it.value().toString();
    return parts.join(QStringLiteral(", ")).toStdString();
}

} // namespace

class Parameters : public MainWindowFixture {
protected:
    // The test framework builds a new fixture for each test, so the full rights are back in place
    // even after a test that lowered them.
    Parameters() { logInWithAllRights(); }

    // Every column of the first row of a table, as another workstation reads it.
    Row row(const char* table) {
        // A separate connection with its own transaction sees committed data only, so a save that
        // updated the window's dataset without committing would fail the checks. The locals are
        // released in reverse order: statement, transaction, then connection.
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, QStringLiteral("select * from %1 order by CODIGO").arg(QLatin1String(table)));
        return st.firstRow();
    }

    // The caller owns the window. It comes back with its boxes still locked, so alter() has to
    // come before any edit.
    std::unique_ptr<TF_Parametro> open() {
        auto w = std::make_unique<TF_Parametro>();
        testsupport::activate(w.get());
        testsupport::settle();
        return w;
    }

    void alter(TF_Parametro& w) { testsupport::click(w.BtAlterar()); }
    // A shown box is turned to and clicked as a user does; no user reaches one the window keeps
    // hidden (the positions no option shows), so it is set as the stored flags would set it.
    static void toggle(QCheckBox* box) {
        // isHidden() is true for a box hidden explicitly, not for one that merely sits on a tab
        // not yet chosen; the latter goes on to the click below, after its tab is brought up.
        if (box->isHidden()) {
            box->setChecked(!box->isChecked());
            return;
        }
        testsupport::bringIntoView(box);
        testsupport::click(box);
    }
    // The window must already be in edit, since the save button is disabled otherwise. The answer
    // is queued first because the question comes up during the click, and verify() then fails the
    // test if it was never asked.
    void saveYes(TF_Parametro& w) {
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        testsupport::click(w.BtGrava());
        scripted.verify();
    }
};

TEST_F(Parameters, OpeningAndSavingWithNothingChangedLeavesBothRowsAsTheyWere) {
    // A row as a shop's would stand: options on and off, hidden values, and columns the window
    // never reads (the support password, the payables model, the second option string, the SQL history).
    exec(QStringLiteral(
        "update PARAM set LIMITE_C1 = 5, LIMITE_C2 = 10.5, REDUTOR_1 = 1.25, LIMIRT = 3, N_DIAS_LIM = 3, "
        "DESC_VISTA = 7.777, VENDAS_A = 1500.5, IND_VEN = 0.3333, COMISSAO_SERRADOR = 2.5, COMISSAO_AUXILIARSE = 0.125, "
        "DIAS_ENTREGA = 15, INDICE_COLOCACAO = 12.34, PESO = 55.1234, PAR1 = 8, PAR2 = 30, IND_MED = 2.5, IPI = 10, "
        "JUROS = 0.033, HIST_COB1 = 'Não receber após o vencimento', TITULO_COB = 'Boleto', FRASE = 'Obrigado pela preferência', "
        "NVIAS = 2, ANOI = 2019, ANOF = 2026, OSI = '1', C_JUROS = '0', VERCOMISSAO = '1', RT = 'X', CL = '1', "
        "PESQUISA = '1', IND_SER = '1', ENTREGA = '2', COLOCA = '0', PEDIDO = '1', RESUMO = '1', CHECK_L = '1', "
        "TAB_FINANCA = '1', ETIQMOD06 = 'F', ETIQMOD07 = 'V', ETIQMOD08 = 'F', "
        "CONTROLE = 'CVFVFFVVFVFFVFFFFVVFFFFVFFVFFFFFFVFFFFVVFF', CONTROLE1 = :P1, SENHAMASTER = 'segredo', "
        "CFGVERSAOCONTASPAGAR = 2, TEXTO_SQL = 'select 1 from rdb$database'"),
         {QString(100, QLatin1Char('V'))});
    // I1 has four decimals on purpose. A typed 1,0345 is stored as 1.03, so writing an untouched
    // box back from its text could lose digits, and the comparison below would show it.
    exec(QStringLiteral("update TAB_FINANCA set I1 = 1.0123, I2 = 1.05, I7 = 1.5, TAC = 25, C1 = 3, M12 = 4"));
    const Row param = row("PARAM");
    const Row financa = row("TAB_FINANCA");

    auto w = open();
    alter(*w);
    saveYes(*w);
    EXPECT_FALSE(w->Qy_Param().isEditing());
    EXPECT_EQ(describe(changes(param, row("PARAM"))), "");
    EXPECT_EQ(describe(changes(financa, row("TAB_FINANCA"))), "");
}

TEST_F(Parameters, EachOptionBoxWritesItsOwnPositionOrColumnAndNothingElse) {
    // The box is fetched through a function because the cases are built before the window exists.
    // The expected change holds exactly one column.
    struct Case {
        QString label;
        std::function<QCheckBox*(TF_Parametro&)> box;
        Row written;   // what ticking it writes; unticking it again brings the row back
    };
    QList<Case> cases;
    // Positions count from 1 and string indexes from 0, so position 36 is changed at index 35. The
    // rest of the baseline stays, which makes the comparison also prove that no neighbouring
    // position moved.
    auto controle = [](int position, QChar value) {
        QString s = kBaselineControle;
        s[position - 1] = value;
        return s;
    };
    for (const shell::OptionPosition& p : shell::controlePositions())
        cases.append({QStringLiteral("position %1").arg(p.position),
                      [n = p.position](TF_Parametro& w) { return w.controleBox(n); },
                      {{QStringLiteral("CONTROLE"), controle(p.position, QLatin1Char('V'))}}});
    // Position 1 is shared by two boxes: one writes C, the other F, and with neither ticked it
    // returns to V.
    cases.append({QStringLiteral("position 1 cadastro"), [](TF_Parametro& w) { return w.productCodeBox(false); },
                  {{QStringLiteral("CONTROLE"), controle(1, QLatin1Char('C'))}}});
    cases.append({QStringLiteral("position 1 fabricante"), [](TF_Parametro& w) { return w.productCodeBox(true); },
                  {{QStringLiteral("CONTROLE"), controle(1, QLatin1Char('F'))}}});
    for (const shell::FlagBox& f : shell::parameterFlags()) {
        if (f.kind == shell::FlagKind::LoadsOnly)
            continue;   // COLOCA: every save writes "0"
        // The letter for a ticked box depends on the kind of column: X, V or 1.
        const QString ticked = f.kind == shell::FlagKind::XZero ? QStringLiteral("X")
                               : f.kind == shell::FlagKind::VF  ? QStringLiteral("V")
                                                                : QStringLiteral("1");
        const QString column = QString::fromUtf8(f.column);
        cases.append({column, [column](TF_Parametro& w) { return w.flagBox(column); }, {{column, ticked}}});
    }
    // ENTREGA_B and ENTREGA_C are names of boxes, not columns. Both write to ENTREGA, as 1 and 2.
    cases.append({QStringLiteral("Mod. B"), [](TF_Parametro& w) { return w.flagBox(QStringLiteral("ENTREGA_B")); },
                  {{QStringLiteral("ENTREGA"), QStringLiteral("1")}}});
    cases.append({QStringLiteral("Mod. C"), [](TF_Parametro& w) { return w.flagBox(QStringLiteral("ENTREGA_C")); },
                  {{QStringLiteral("ENTREGA"), QStringLiteral("2")}}});
    // The six print model boxes share N_DIAS_LIM, which stores the number of the ticked one;
    // ticking model 4 writes 4.
    for (int model = 1; model <= 6; ++model)
        cases.append({QStringLiteral("Imp. Orç. Mod. %1").arg(model),
                      [model](TF_Parametro& w) { return w.printModelBox(model); },
                      {{QStringLiteral("N_DIAS_LIM"), model}}});

    const Row baseline = row("PARAM");
    // The expected strings are built from the constant, so the stored row has to start out equal
    // to it.
    ASSERT_EQ(baseline.value(QStringLiteral("CONTROLE")).toString(), kBaselineControle);
    auto w = open();
    // One window serves all the cases, so each must end with the row back at the baseline;
    // otherwise its change would show up in the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        QCheckBox* box = c.box(*w);
        ASSERT_TRUE(box);
        EXPECT_FALSE(box->isChecked());
        alter(*w);
        toggle(box);
        saveYes(*w);
        const Row diff = changes(baseline, row("PARAM"));
        // Stops the test unless exactly one column changed, because firstKey() and first() below
        // must not be called on an empty map.
        ASSERT_EQ(diff.size(), 1) << describe(diff);
        EXPECT_EQ(diff.firstKey(), c.written.firstKey());
        EXPECT_EQ(diff.first().toString(), c.written.first().toString());

        // The second pass unticks the same box and expects the whole row back, which also proves
        // that the unticked value equals the one stored at the start.
        alter(*w);
        toggle(box);
        saveYes(*w);
        EXPECT_EQ(describe(changes(baseline, row("PARAM"))), "");
    }
}

TEST_F(Parameters, StoredValuesOutsideTheRulesAreSetRightAtTheNextSave) {
    // Two label models stored as ticked: the later one wins. The string is cut to 42 positions.
    // A stored "1" in COLOCA loads ticked and is saved as "0". A stored hidden print model gives way
    // to the visible one ticked.
    QString controle = kBaselineControle + QStringLiteral("VVVVVVVV");
    // Indexes 35 and 40 are positions 36 and 41, both label models. With the eight extra V the
    // string is 50 long, and the save is expected to keep position 41 alone and drop the tail.
    controle[35] = QLatin1Char('V');
    controle[40] = QLatin1Char('V');
    exec(QStringLiteral("update PARAM set CONTROLE = :P1, COLOCA = '1', N_DIAS_LIM = 5"), {controle});
    auto w = open();
    EXPECT_FALSE(w->controleBox(36)->isChecked());
    EXPECT_TRUE(w->controleBox(41)->isChecked());
    EXPECT_TRUE(w->flagBox(QStringLiteral("COLOCA"))->isChecked());
    EXPECT_TRUE(w->printModelBox(5)->isChecked());

    alter(*w);
    toggle(w->printModelBox(3));
    EXPECT_FALSE(w->printModelBox(5)->isChecked());
    saveYes(*w);
    const Row saved = row("PARAM");
    QString expected = kBaselineControle;
    expected[40] = QLatin1Char('V');
    EXPECT_EQ(saved.value(QStringLiteral("CONTROLE")).toString(), expected);
    EXPECT_EQ(saved.value(QStringLiteral("COLOCA")).toString(), QStringLiteral("0"));
    EXPECT_EQ(saved.value(QStringLiteral("N_DIAS_LIM")).toInt(), 3);

    // Ticking another label model unticks the others, ETIQMOD included.
    alter(*w);
    // The exclusion crosses storage places: ticking a box kept in its own column clears position
    // 41 inside CONTROLE, so that string is back at the baseline.
    toggle(w->flagBox(QStringLiteral("ETIQMOD07")));
    EXPECT_FALSE(w->controleBox(41)->isChecked());
    saveYes(*w);
    EXPECT_EQ(row("PARAM").value(QStringLiteral("CONTROLE")).toString(), kBaselineControle);
    EXPECT_EQ(row("PARAM").value(QStringLiteral("ETIQMOD07")).toString(), QStringLiteral("V"));
}

TEST_F(Parameters, TheInterestRateIsWrittenOnlyWhileInterestIsCharged) {
    exec(QStringLiteral("update PARAM set C_JUROS = '1', JUROS = 0.5"));
    auto w = open();
    EXPECT_TRUE(w->flagBox(QStringLiteral("C_JUROS"))->isChecked());
    alter(*w);
    testsupport::replaceText(w->numberBox(QStringLiteral("JUROS")), QStringLiteral("0,75"));
    saveYes(*w);
    EXPECT_DOUBLE_EQ(row("PARAM").value(QStringLiteral("JUROS")).toDouble(), 0.75);

    alter(*w);
    toggle(w->flagBox(QStringLiteral("C_JUROS")));
    // With interest switched off the typed 9 is ignored and the rate keeps the 0.75 of the
    // previous save, while C_JUROS itself is still written as 0.
    testsupport::replaceText(w->numberBox(QStringLiteral("JUROS")), QStringLiteral("9"));
    saveYes(*w);
    EXPECT_EQ(row("PARAM").value(QStringLiteral("C_JUROS")).toString(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(row("PARAM").value(QStringLiteral("JUROS")).toDouble(), 0.75);
    w->close();
    auto again = open();
    EXPECT_FALSE(again->flagBox(QStringLiteral("C_JUROS"))->isChecked());
}

TEST_F(Parameters, NumbersYearsAndIndexesAreSavedAndTheMainWindowSeesThemAtOnce) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), QStringLiteral("ANA1"));
    TF_Abertura& main = openWindow();
    logIn(QStringLiteral("ANA1"));
    // With no row left in TAB_FINANCA the save has to create one, which is checked further down by
    // its CODIGO of 1.
    exec(QStringLiteral("delete from TAB_FINANCA"));

    auto w = open();
    EXPECT_TRUE(w->numberBox(QStringLiteral("IPI"))->isReadOnly());
    EXPECT_FALSE(w->BtGrava()->isEnabled());
    alter(*w);
    EXPECT_FALSE(w->numberBox(QStringLiteral("IPI"))->isReadOnly());
    EXPECT_FALSE(w->BtAlterar()->isEnabled());
    EXPECT_FALSE(w->BtSair()->isEnabled());
    testsupport::replaceText(w->numberBox(QStringLiteral("IPI")), QStringLiteral("12,5"));
    testsupport::replaceText(w->numberBox(QStringLiteral("DIAS_ENTREGA")), QStringLiteral("7,5"));
    testsupport::replaceText(w->numberBox(QStringLiteral("I1")), QStringLiteral("1,0345"));
    testsupport::replaceText(w->EditAnoI(), QStringLiteral("2020"));
    testsupport::replaceText(w->EditAnoF(), QStringLiteral("2025"));
    testsupport::replaceText(w->fieldBox(QStringLiteral("FRASE")), QStringLiteral("Orçamento válido"));

    // No: the boxes lock while the row stays in edit; a later Yes saves what was typed.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::No);
    testsupport::click(w->BtGrava());
    EXPECT_TRUE(w->numberBox(QStringLiteral("IPI"))->isReadOnly());
    EXPECT_TRUE(w->Qy_Param().isEditing());
    EXPECT_TRUE(w->BtGrava()->isEnabled());
    // No alter() is needed here: the refused save left the row in edit and the save button
    // enabled, although the boxes are locked.
    saveYes(*w);

    const Row saved = row("PARAM");
    EXPECT_DOUBLE_EQ(saved.value(QStringLiteral("IPI")).toDouble(), 12.5);
    EXPECT_EQ(saved.value(QStringLiteral("DIAS_ENTREGA")).toInt(), 8);   // the nearest whole number
    EXPECT_EQ(saved.value(QStringLiteral("ANOI")).toInt(), 2020);
    EXPECT_EQ(saved.value(QStringLiteral("ANOF")).toInt(), 2025);
    EXPECT_EQ(saved.value(QStringLiteral("FRASE")).toString(), QStringLiteral("Orçamento válido"));
    const Row financa = row("TAB_FINANCA");
    EXPECT_EQ(financa.value(QStringLiteral("CODIGO")).toInt(), 1);
    // The typed 1,0345 is stored with two decimals.
    EXPECT_DOUBLE_EQ(financa.value(QStringLiteral("I1")).toDouble(), 1.03);
    // The main window's own dataset must already hold the new value, without being reopened by the
    // test.
    EXPECT_DOUBLE_EQ(main.Qy_Param().fieldByName(QStringLiteral("IPI")).asFloat(), 12.5);
    EXPECT_TRUE(w->BtSair()->isEnabled());
}

TEST_F(Parameters, ANumberBoxThatHoldsNoNumberStopsTheSaveWithNothingWritten) {
    const Row before = row("PARAM");
    auto w = open();
    alter(*w);
    // A valid change typed ahead of the bad year. It must not reach the table when the save stops,
    // and must still be in its box for the save that follows the correction.
    testsupport::replaceText(w->numberBox(QStringLiteral("IPI")), QStringLiteral("3"));
    testsupport::replaceText(w->EditAnoI(), QStringLiteral("20x0"));
    testsupport::replaceText(w->EditAnoF(), QStringLiteral("2025"));
    // Two messages come from the single click: the question is answered first, and the conversion
    // error follows it.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
    scripted.messages().expectError(QStringLiteral("'20x0' não é um valor inteiro válido"));
    testsupport::click(w->BtGrava());
    scripted.verify();
    EXPECT_EQ(describe(changes(before, row("PARAM"))), "");
    EXPECT_TRUE(w->Qy_Param().isEditing());
    EXPECT_FALSE(w->EditAnoI()->isReadOnly());   // open again for the correction

    testsupport::replaceText(w->EditAnoI(), QStringLiteral("2020"));
    saveYes(*w);
    EXPECT_EQ(row("PARAM").value(QStringLiteral("ANOI")).toInt(), 2020);
    EXPECT_DOUBLE_EQ(row("PARAM").value(QStringLiteral("IPI")).toDouble(), 3.0);
}

TEST_F(Parameters, ShowsItsPagesAndOpensThePrintTexts) {
    auto w = open();
    QStringList titles;
    for (int i = 0; i < w->pages()->count(); ++i)
        titles << w->pages()->tabText(i);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Comissões de Vendas"), QStringLiteral("Contr. Orç/Ped."),
                                   QStringLiteral("Relatórios do Pedido"), QStringLiteral("Tabela Financeira"),
                                   QStringLiteral("Imp. Orç/Ped"), QStringLiteral("Imp. Logo"), QStringLiteral("Outros")}));
    EXPECT_EQ(w->pages()->currentIndex(), 0);
    shell::registerWindow(QStringLiteral("TF_Textoorc"), [](QWidget* owner) { return new TF_Textoorc(owner); });
    // The check runs while the dialog is open, inside the click below, and confirms that the
    // parameters window was handed to the factory as owner.
    scripted.modal().expect(QStringLiteral("F_Textoorc"), [&w](QDialog& d) { EXPECT_EQ(d.parentWidget(), w.get()); });
    testsupport::click(w->BtTextos());
    scripted.verify();
    // Clears the factory again, since the registration is not tied to this window and would
    // otherwise carry over to later tests.
    shell::registerWindow(QStringLiteral("TF_Textoorc"), {});
}

// "Tabela Financeira" shows its month boxes in the group "Indices para composição de valor das
// parcelas", as a user sees it once the tab is chosen.
TEST_F(Parameters, TheFinancialTableShowsItsBoxesInTheirGroup) {
    auto w = open();
    QGroupBox* group = nullptr;
    for (QGroupBox* g : w->findChildren<QGroupBox*>())
        if (g->title() == QStringLiteral("Indices para composição de valor das parcelas"))
            group = g;
    ASSERT_NE(group, nullptr);
    // isVisible() needs every ancestor to be shown, so the group and its labels would count as
    // invisible until their tab is chosen.
    testsupport::bringIntoView(group);   // its tab clicked
    EXPECT_EQ(w->pages()->tabText(w->pages()->currentIndex()), QStringLiteral("Tabela Financeira"));
    EXPECT_TRUE(group->isVisible());
    QStringList shown;
    for (QLabel* label : group->findChildren<QLabel*>())
        if (label->isVisible())
            shown << label->text();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("01 Mes:"), QStringLiteral("02 Mes:"), QStringLiteral("03 Mes:"),
                                  QStringLiteral("04 Mes:"), QStringLiteral("05 Mes:"), QStringLiteral("06 Mes:")}));
}

TEST_F(Parameters, OnlyAUserWithTheRightOpensIt) {
    shell::LoggedUser u = shell::currentUser();
    // Index 76 is the 77th right. The others stay at S, so the refusal can be due to this one
    // alone.
    u.libera[76] = QLatin1Char('N');
    shell::setCurrentUser(u);
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
    TF_Parametro w;
    w.show();
    testsupport::settle();
    scripted.verify();
    EXPECT_FALSE(w.isVisible());
    // The refusal has to come before the parameters are read, so the dataset must still be closed.
    EXPECT_FALSE(w.Qy_Param().isActive());
}
