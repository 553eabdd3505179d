// The revenue and expense charts and the expense groups, driven as a user drives them: codes the
// program gives, deletes refused while a code is used, marks, groups and their log entries.

#include "CashFixture.h"

#include "accounts_payables/CashPosting.h"
#include "accounts_payables/ChartCodes.h"
#include "accounts_payables/U_Conta.h"
#include "accounts_payables/U_PlconD.h"
#include "accounts_payables/U_PlconDG.h"
#include "accounts_payables/U_PlconR.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "registers/FieldEdits.h"
#include "support/ReportTexts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>
#include <memory>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace cashtest {
namespace {

// Drives the chart and group windows with clicks and typed text, then checks the outcome in
// committed rows, in the day's log and in what the window shows. Rows a case needs beforehand go
// straight into the tables through the add helpers, so the numbering under test plays no part in
// them. Each question, message or preview a click will raise is scripted before that click,
// because it is answered while the click is still running. The cases follow one pattern: fill the
// tables, activate a window, act on it, read back.
class Charts : public CashFixture {
protected:
    // The caller picks both numbers, so a test can set the order of CODIGO against the order of
    // the chart codes. PLCON is passed as text, which is why ordering by value needs checking at
    // all.
    void addRevenue(int codigo, const QString& plcon, const QString& descri = QStringLiteral("RECEITA")) {
        addRow(QStringLiteral("TABREC"), {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("DESCRI"), descri},
                                          {QStringLiteral("PLCON"), plcon}});
    }
    void addExpense(int codigo, const QString& plcon, const QString& descri, const QVariantMap& more = {}) {
        QVariantMap row{{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("DESCRI"), descri}, {QStringLiteral("PLCON"), plcon}};
        // Inserting a whole map replaces the keys both maps hold, so an entry in `more` wins over
        // the three columns set above it.
        row.insert(more);
        addRow(QStringLiteral("TABDES"), row);
    }
    // "&Incluir", a description, "&Grava" answered Yes, in any of the three registers.
    template <class Window>
    void include(Window& w, const QString& column, const QString& description) {
        // The new row has to be started first: the description typed next belongs to that row, and
        // saving acts on it.
        click(w.bt_inclui());
        typeText(w.box(column), description);
        // Scripted ahead of the save click, since the question comes up inside it. A test
        // expecting a refusal after the Yes can't use this helper and writes the steps out with
        // its own expectation.
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(w.bt_grava());
    }
    // Builds the part of a log entry from the separator before the event to the date. The leading
    // " - " makes the event match from its first word, not as the tail of a longer event name.
    QString logLine(const QString& event) {
        return QStringLiteral(" - ") + event + QStringLiteral(" - DATA = ") + text::dateToStr(QDate::currentDate());
    }
};

TEST_F(Charts, RevenueItemsAreNumberedByTheValueOfTheHighestCode) {
    // Each new code is the highest existing value plus 10, or 1010 in an empty table: 1090 gives
    // 1100 and 9990 gives 10000. In the last case text order would rank "9990" above "10010" and
    // give 10000 again, which is taken; by value the highest is 10010, so the result is 10020. The
    // expected CODIGO is one more than the number of existing rows.
    const struct {
        const char* name;
        QStringList existing;
        int codigo;
        const char* plcon;
    } cases[] = {
        {"the first item", {}, 1, "1010"},
        {"after a full run", {"1010", "1020", "1030", "1040", "1050", "1060", "1070", "1080", "1090"}, 10, "1100"},
        {"past four digits", {"1010", "9990"}, 3, "10000"},
        {"past 10000, where text order would stop", {"9990", "10000", "10010"}, 4, "10020"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All four cases run on the same table. Rows left by an earlier case would raise the
        // highest code and shift both expected numbers.
        t.exec(QStringLiteral("delete from TABREC"));
        int codigo = 0;
        // CODIGO runs 1, 2, 3 and so on beside the listed codes, so nine existing rows make the
        // included one number 10.
        for (const QString& plcon : c.existing)
            addRevenue(++codigo, plcon);
        TF_PlconR w;
        activate(&w);
        include(w, QStringLiteral("DESCRI"), QStringLiteral("VENDA DE SOBRAS"));
        // Fetching the row by the expected CODIGO checks that number along with the two columns
        // compared below.
        const QVariantMap row = committedRow(QStringLiteral("TABREC"), QStringLiteral("CODIGO"), c.codigo);
        EXPECT_EQ(row[QStringLiteral("PLCON")].toString(), QString::fromLatin1(c.plcon));
        EXPECT_EQ(row[QStringLiteral("DESCRI")].toString(), QStringLiteral("VENDA DE SOBRAS"));
        EXPECT_EQ(w.box(QStringLiteral("PLCON"))->text(), QString::fromLatin1(c.plcon));   // shown as saved
    }
}

TEST_F(Charts, AChartWithNoCodeLeftRefusesTheNewItemAndKeepsWhatWasTyped) {
    // A step of 10 from 99990 would give 100000, a sixth digit, so this single row is enough to
    // exhaust the chart.
    addRevenue(1, QStringLiteral("99990"));
    TF_PlconR w;
    activate(&w);
    click(w.bt_inclui());
    typeText(w.box(QStringLiteral("DESCRI")), QStringLiteral("OUTRA"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
    // The error follows the Yes: the code is looked for during the save, not when the new row is
    // started, so both expectations are needed for the one click.
    scripted.messages().expectError();
    click(w.bt_grava());
    EXPECT_EQ(committedCount(QStringLiteral("TABREC")), 1);
    // The refused save leaves the row in edition with its text, so the user can go on from there
    // without typing it again.
    EXPECT_TRUE(w.Query1().isEditing());
    EXPECT_EQ(w.box(QStringLiteral("DESCRI"))->text(), QStringLiteral("OUTRA"));
}

// Plays two workstations with two connections to one database. The first takes a code and holds it
// uncommitted, the second must fail instead of taking the same one, and a third transaction, begun
// after the commit, must count past it.
TEST_F(Charts, TwoWorkstationsNumberingAtOnceGetTwoCodes) {
    addRevenue(1, QStringLiteral("1010"));
    // A second attachment is needed because the conflict has to arise between two connections, as
    // it would between two machines.
    auto first = t.attachAnother();
    db::Transaction saving(*first);
    const QString code = accounts_payables::nextChartCode(saving, QStringLiteral("TABREC"), 1010);
    EXPECT_EQ(code, QStringLiteral("1020"));
    // Until the commit further down, this row isn't visible to other transactions. A second caller
    // that merely read the table would still find 1010 as the highest code and take 1020 too.
    db::Statement insert(saving, QStringLiteral("insert into TABREC (CODIGO, DESCRI, PLCON) values (2, 'A', :P)"));
    insert.bind(QStringLiteral("P"), code);
    insert.execute();

    // The second waits for the first item; it gives up when the first takes too long.
    db::Transaction second(dm->IBDatabase1());
    try {
        // Returning at all is the failure here, hence the ADD_FAILURE after the call. The handler
        // then accepts only a lock conflict, so a different database error also fails the test.
        accounts_payables::nextChartCode(second, QStringLiteral("TABREC"), 1010, {3, 10});
        ADD_FAILURE() << "numbered beside an item still being saved";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isLockConflict());
    }
    // The failed attempt is ended before the first item is committed, and the next numbering
    // starts in a new transaction that can see the committed 1020. That is what makes 1030 the
    // right answer.
    second.rollback();
    saving.commit();
    db::Transaction third(dm->IBDatabase1());
    EXPECT_EQ(accounts_payables::nextChartCode(third, QStringLiteral("TABREC"), 1010), QStringLiteral("1030"));
    // Only the returned code mattered. Nothing was inserted with it, so there is nothing to
    // commit.
    third.rollback();
}

TEST_F(Charts, ExpenseItemsStartAt5010AndFillTheNextCodeWithTheirLogEntry) {
    {
        TF_PlconD w;
        activate(&w);
        include(w, QStringLiteral("DESCRI"), QStringLiteral("ENERGIA"));
    }
    // value(0) gives an empty map when no row was saved, so a failed inclusion shows as a mismatch
    // instead of an index out of range.
    EXPECT_EQ(allRows(QStringLiteral("TABDES")).value(0)[QStringLiteral("PLCON")].toString(), QStringLiteral("5010"));
    // Moves the saved item up to 5030, then puts 5010 under the higher CODIGO 1000. The next code
    // must be 5040: counting from the row with the highest CODIGO would give 5020, and so would
    // filling the gap.
    t.exec(QStringLiteral("update TABDES set PLCON = '5030'"));
    addExpense(1000, QStringLiteral("5010"), QStringLiteral("AGUA"));
    TF_PlconD w;
    activate(&w);
    include(w, QStringLiteral("DESCRI"), QStringLiteral("TELEFONE"));
    // Read from the window's own current row, which shows that the window stands on the new item
    // after saving.
    EXPECT_EQ(w.Query1().value(QStringLiteral("PLCON")).toString(), QStringLiteral("5040"));
    const QString log = todaysLog();
    // Two inclusions give two entries. The direct update and insert in between must not add to the
    // count.
    EXPECT_EQ(log.count(logLine(QStringLiteral("INCLUSÃO/ALTERAÇÃO NO CADASTRO DE PLANO DE CONTAS DE DESPESA"))), 2);
    EXPECT_TRUE(log.contains(QStringLiteral("-FINANCEIRO - CADASTRO DE PLANO DE CONTAS - DESPESA")));
}

// With no row under the grid "&Alterar" starts a new row, as "&Incluir" does: the row gets what
// an inclusion gives it (the chart code, the account's number typed), never saved without it.
TEST_F(Charts, AlterOnAnEmptyListIncludesInEveryListRegister) {
    struct Case {
        const char* name;
        // A function instead of a ready window, so that each window is built inside its own pass
        // of the loop, after the one before it is gone.
        std::function<std::unique_ptr<registers::RegisterFrame>()> open;
        const char* typedColumn;
        const char* table;
        // In the first three cases this is a column the program fills by itself, so the check
        // proves that the inclusion's defaults were applied. For accounts it is the typed column,
        // as there the number comes from the user.
        const char* checkedColumn;
        const char* stored;
    };
    const Case cases[] = {
        {"expense chart", [] { return std::make_unique<TF_PlconD>(); }, "DESCRI", "TABDES", "PLCON", "5010"},
        {"revenue chart", [] { return std::make_unique<TF_PlconR>(); }, "DESCRI", "TABREC", "PLCON", "1010"},
        {"expense groups", [] { return std::make_unique<TF_PlconDG>(); }, "DESCRICAO", "TABDES_GRU", "DA", "0"},
        {"accounts", [] { return std::make_unique<TF_Conta>(); }, "CONTA", "CONTAS", "CONTA", "101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<registers::RegisterFrame> w = c.open();
        activate(w.get());
        // The case only means something on an empty list; with a row present, the same button
        // would alter that row.
        ASSERT_TRUE(w->Query1().isEmpty());
        click(w->bt_alterar());
        EXPECT_EQ(w->ModoEdicao(), QStringLiteral("1"));
        QWidget* box = w->fieldBox(QString::fromLatin1(c.typedColumn));
        EXPECT_TRUE(box->isEnabled());
        // The same text serves all four windows: a description in three of them, the account
        // number in the last.
        typeText(box, QStringLiteral("101"));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(w->bt_grava());
        // Checked within the loop, so an expectation left unanswered is reported under the name of
        // its own case.
        scripted.verify();
        const QList<QVariantMap> rows = allRows(QString::fromLatin1(c.table), QString::fromLatin1(c.checkedColumn));
        // Stops the test before rows[0] is read from a list that may be empty.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value(QString::fromLatin1(c.checkedColumn)).toString(), QString::fromLatin1(c.stored));
    }
}

TEST_F(Charts, ACodeInUseIsNotDeletedAndAFreeOneIsWithItsLogEntry) {
    addAccount(QStringLiteral("101"), 0.0);
    addExpense(1, QStringLiteral("5010"), QStringLiteral("ENERGIA"));
    addExpense(2, QStringLiteral("5020"), QStringLiteral("AGUA"));
    addRevenue(1, QStringLiteral("1010"), QStringLiteral("ALUGUEL"));
    freeDates();
    // These two postings are what puts 5010 and 1010 in use. 5020 appears in neither, which leaves
    // it free to delete.
    accounts_payables::postInOwnTransaction(dm->IBDatabase1(), [](db::Transaction& tr) {
        accounts_payables::CashPosting cash(tr);
        cash.manualDebit({QStringLiteral("101"), QDate::currentDate(), 10, QStringLiteral("5010"), QStringLiteral("ENERGIA"),
                          {}, {}, {}});
        cash.manualCredit({QStringLiteral("101"), QDate::currentDate(), 10, QStringLiteral("1010"), {}, {}, {}});
    });
    const QString used = QStringLiteral("Este Código Foi Utilizado Em Outras Tabelas, Não Pode Ser Excluido");
    {
        TF_PlconD w;
        activate(&w);
        w.Query1().locate(QStringLiteral("PLCON"), QStringLiteral("5010"));
        // Only a message is scripted, no question: a code in use is refused before the user is
        // asked to confirm. The free code below gets the question instead.
        scripted.messages().expectMessage(used);
        click(w.bt_excluir());
        w.Query1().locate(QStringLiteral("PLCON"), QStringLiteral("5020"));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
        click(w.bt_excluir());
    }
    EXPECT_EQ(committedCount(QStringLiteral("TABDES")), 1);
    EXPECT_TRUE(todaysLog().contains(logLine(QStringLiteral("EXCLUSÃO NO CADASTRO DE PLANO DE CONTAS DE DESPESA"))));
    TF_PlconR r;
    activate(&r);
    // No row is looked up first, because the table holds a single item and the window opens on it.
    scripted.messages().expectMessage(used);
    click(r.bt_excluir());
    EXPECT_EQ(committedCount(QStringLiteral("TABREC")), 1);
}

TEST_F(Charts, TheExpenseListSelectsSearchesAndPrintsWhatItShows) {
    // Codes, descriptions and CODIGO each give a different order, so every expected list below
    // tells which order is in force. Two of the four items carry the CL mark that the radio
    // buttons select by.
    addExpense(1, QStringLiteral("5030"), QStringLiteral("ENERGIA ELÉTRICA"), {{QStringLiteral("CL"), QStringLiteral("X")}});
    addExpense(2, QStringLiteral("5010"), QStringLiteral("ÁGUA"));
    addExpense(3, QStringLiteral("5020"), QStringLiteral("ALUGUEL"), {{QStringLiteral("CL"), QStringLiteral("X")}});
    addExpense(4, QStringLiteral("10000"), QStringLiteral("PEDRAS"));   // the code after 9990: last by code
    TF_PlconD w;
    activate(&w);
    // Walks the window's live query from the first row, so it returns the rows in the order and
    // selection in force at the call. It leaves the query past its last row.
    auto listed = [&] {
        QStringList out;
        for (w.Query1().first(); !w.Query1().eof(); w.Query1().next())
            out << w.Query1().value(QStringLiteral("PLCON")).toString();
        return out;
    };
    // The opening order is by description: ALUGUEL, ENERGIA ELÉTRICA, PEDRAS, ÁGUA. The accented Á
    // sorts after the plain letters, which puts 5010 last.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("5020"), QStringLiteral("5030"), QStringLiteral("10000"),
                                     QStringLiteral("5010")}));
    click(w.RadioButton2());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("5020"), QStringLiteral("5030")}));
    // Switches the order from description to code. The two marked items stand the same way in both
    // orders, so the change first shows in the next selection: 5010 before 10000, where by
    // description PEDRAS would precede ÁGUA.
    click(w.CheckBox1());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("5020"), QStringLiteral("5030")}));
    click(w.RadioButton3());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("5010"), QStringLiteral("10000")}));
    click(w.RadioButton1());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("5010"), QStringLiteral("5020"), QStringLiteral("5030"),
                                     QStringLiteral("10000")}));

    report::Document doc;
    // The document is copied out while the preview is open, since the dialog belongs to the click
    // and the checks come after it.
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    click(w.printButton());
    EXPECT_EQ(textsOf(doc, QStringLiteral("PLCON")), (QStringList{QStringLiteral("5010"), QStringLiteral("5020"),
                                                                  QStringLiteral("5030"), QStringLiteral("10000")}));
    // Four rows are printed but only two texts come back, for 5020 and 5030: an item without the
    // mark adds none.
    EXPECT_EQ(textsOf(doc, QStringLiteral("CL")), (QStringList{QStringLiteral("X"), QStringLiteral("X")}));

    // Lower case finds "ENERGIA ELÉTRICA", so the search ignores case for accented letters too and
    // matches inside the description, not just at its start.
    typeText(w.Edit1(), QStringLiteral("elé"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("5030")});
    EXPECT_FALSE(saysNothingFound(&w));
}

// A search that finds nothing while the user types says so in the window, without a message box
// that would take the keys still being typed.
TEST_F(Charts, AnExpenseSearchThatFindsNothingSaysSoAndTakesEveryKeyTyped) {
    addExpense(1, QStringLiteral("5010"), QStringLiteral("ÁGUA"));
    addRow(QStringLiteral("TABDES_GRU"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRICAO"), QStringLiteral("ADMINISTRATIVAS")},
                                          {QStringLiteral("DA"), QStringLiteral("0")}});
    // Both lambdas must return the base pointer. The braced list needs elements of one type, and
    // std::function takes its type from what the lambda returns.
    for (const std::function<std::unique_ptr<registers::RegisterFrame>()>& open :
         {std::function([] { return std::unique_ptr<registers::RegisterFrame>(new TF_PlconD); }),
          std::function([] { return std::unique_ptr<registers::RegisterFrame>(new TF_PlconDG); })}) {
        const std::unique_ptr<registers::RegisterFrame> w = open();
        SCOPED_TRACE(w->objectName().toStdString());
        activate(w.get());
        // The two windows are handled through their common base, so the search box is found by its
        // object name.
        auto* search = w->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        typeKeyByKey(search, QStringLiteral("xyz"));   // nothing matches from the first key on
        EXPECT_EQ(search->text(), QStringLiteral("xyz"));
        EXPECT_TRUE(w->Query1().isEmpty());
        EXPECT_TRUE(saysNothingFound(w.get()));
        // Three presses for the three letters, which leaves the box empty and the whole list back.
        for (int key = 0; key < 3; ++key)   // back to a text everything holds
            pressKey(search, Qt::Key_Backspace);
        EXPECT_FALSE(w->Query1().isEmpty());
        EXPECT_FALSE(saysNothingFound(w.get()));
    }
}

TEST_F(Charts, MarksAndGroupsOfExpenseItems) {
    addExpense(1, QStringLiteral("5010"), QStringLiteral("AGUA"));
    addExpense(2, QStringLiteral("5020"), QStringLiteral("BANCO"));
    addRow(QStringLiteral("TABDES_GRU"), {{QStringLiteral("CODIGO"), 7}, {QStringLiteral("DESCRICAO"), QStringLiteral("ADMINISTRATIVAS")},
                                          {QStringLiteral("DA"), QStringLiteral("0")}});
    TF_PlconD w;
    activate(&w);
    click(w.BtMarcar());
    EXPECT_FALSE(w.PanelMarcas()->isHidden());
    EXPECT_EQ(w.BtMarcar()->text(), QStringLiteral("Fechar Custos - Impostos"));
    click(w.RadioButton5());   // taxes
    // The marks panel has its own query. The mark goes to the item this one stands on, whatever
    // row the main list is at.
    w.Qy_Marcas().locate(QStringLiteral("CODIGO"), 2);
    w.toggleMark();
    EXPECT_EQ(committedRow(QStringLiteral("TABDES"), QStringLiteral("CODIGO"), 2)[QStringLiteral("RT")].toString(), QStringLiteral("X"));
    w.toggleMark();
    // Unmarking stores null, not an empty text.
    EXPECT_TRUE(committedRow(QStringLiteral("TABDES"), QStringLiteral("CODIGO"), 2)[QStringLiteral("RT")].isNull());
    // Setting and clearing write the same event, so one of each gives two entries.
    EXPECT_EQ(todaysLog().count(logLine(QStringLiteral("MARCAR/DESMARCAR OPÇÃO PARA CUSTOS"))), 2);
    click(w.BtMarcar());
    EXPECT_TRUE(w.PanelMarcas()->isHidden());
    EXPECT_EQ(w.BtMarcar()->text(), QStringLiteral("Marcar p/ Custos - Impostos"));

    // Successive double clicks on a group relate successive items.
    click(w.BtGrupo());
    ASSERT_FALSE(w.PanelGrupo()->isHidden());
    // Each call below relates the current item and moves to the next. Starting from the first, two
    // calls cover items 1 and 2, both with group 7, the only one there is.
    w.Query1().first();
    w.relateToGroup();
    w.relateToGroup();
    for (int codigo : {1, 2}) {
        const QVariantMap row = committedRow(QStringLiteral("TABDES"), QStringLiteral("CODIGO"), codigo);
        EXPECT_EQ(row[QStringLiteral("COD_GRU")].toInt(), 7);
        // The item keeps a copy of the group's description beside its code, so both columns have
        // to be filled.
        EXPECT_EQ(row[QStringLiteral("DES_GRU")].toString(), QStringLiteral("ADMINISTRATIVAS"));
    }
    // Relating has moved the list on, so it must return to item 1 before that item is taken out of
    // its group.
    w.Query1().first();
    click(w.BtTiraGrupo());
    EXPECT_TRUE(committedRow(QStringLiteral("TABDES"), QStringLiteral("CODIGO"), 1)[QStringLiteral("COD_GRU")].isNull());
    click(w.BtFechaGrupo());
    EXPECT_TRUE(w.PanelGrupo()->isHidden());
}

TEST_F(Charts, GroupsStartAtZeroAndTurnTheirMarkOnlyWhileAltered) {
    TF_PlconDG w;
    activate(&w);
    include(w, QStringLiteral("DESCRICAO"), QStringLiteral("CUSTOS DE VENDA"));
    // The program numbers the group, so its code is read from the saved row and used for every
    // later lookup.
    const int code = w.Query1().value(QStringLiteral("CODIGO")).toInt();
    // Reads the committed row anew at each call. The marks turned below therefore have to be
    // stored by the double click itself, as no save is clicked in between.
    auto mark = [&] { return committedRow(QStringLiteral("TABDES_GRU"), QStringLiteral("CODIGO"), code)[QStringLiteral("DA")].toString(); };
    EXPECT_EQ(mark(), QStringLiteral("0"));
    EXPECT_TRUE(todaysLog().contains(logLine(QStringLiteral("INCLUSÃO/ALTERAÇÃO NO GRUPO DO PLANO DE CONTAS DE DESPESA"))));

    // The double click before "&Alterar" must change nothing. Had it turned the mark, the first
    // one after it would bring back "0" instead of the expected "X".
    scripted.messages().expectMessage(QStringLiteral("Não esta em edição"));
    w.DBGrid1DblClick();
    click(w.bt_alterar());
    w.DBGrid1DblClick();
    EXPECT_EQ(mark(), QStringLiteral("X"));
    w.DBGrid1DblClick();
    EXPECT_EQ(mark(), QStringLiteral("0"));

    // An expense item that holds the group's code in COD_GRU is enough to block the deletion.
    addRow(QStringLiteral("TABDES"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRI"), QStringLiteral("FRETE")},
                                      {QStringLiteral("PLCON"), QStringLiteral("5010")}, {QStringLiteral("COD_GRU"), code}});
    scripted.messages().expectMessage(QStringLiteral("Este Código Foi Utilizado no Plano de Contas, Não Pode Ser Excluido"));
    click(w.bt_excluir());
    EXPECT_EQ(committedCount(QStringLiteral("TABDES_GRU")), 1);
}

} // namespace
} // namespace cashtest
