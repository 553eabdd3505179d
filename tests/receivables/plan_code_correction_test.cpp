// The cost-centre correction: cash movements and payables listed by period, history or whole
// table, re-coded one by one from the expense chart, and the payables' histories rewritten from
// the chart by the database, read back from another attachment.

#include "../accounts_payables/CashFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/ProgressGauge.h"
#include "platform/ui/QueryModel.h"
#include "receivables/U_Corcentro.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace receivablestest {
namespace {

// Each test adds its movements first, then calls open() and drives the window through its
// controls. What the window shows is read with listed(), and what was stored is read with
// column(), so a list and a table can be checked apart.
class PlanCodeCorrection : public cashtest::CashFixture {
protected:
    // The three entries are keyed in an order that is neither numeric nor textual by PLCON.
    // Sorting them by number gives 6, 5100, 5200, by text 5100, 5200, 6, and by key 5100, 6, 5200,
    // so a chart in the wrong order shows up.
    void SetUp() override {
        for (const auto& [codigo, plcon, descri] : {std::tuple{1, "5100", "ENERGIA ELETRICA"}, std::tuple{2, "6", "IMPOSTOS"},
                                                    std::tuple{3, "5200", "FRETES"}})
            addRow(QStringLiteral("TABDES"), {{QStringLiteral("CODIGO"), codigo},
                                              {QStringLiteral("PLCON"), QString::fromLatin1(plcon)},
                                              {QStringLiteral("DESCRI"), QString::fromLatin1(descri)}});
    }
    // gtest runs this before the fixture's destructor, so the window is gone while the rest of the
    // fixture still exists.
    void TearDown() override { w.reset(); }

    // Returns the key the new row got, which column() needs to find it again. Both tables take the
    // same columns here, and the generator's name follows the table's: CAIXA uses GEN_CAIXA_ID.
    int addMovement(const QString& table, const QString& plcon, const QDate& day, const QString& hist) {
        return addRowWithKey(table,
                             {{QStringLiteral("CONTA"), QStringLiteral("101")},
                              {QStringLiteral("PLCON"), plcon},
                              {QStringLiteral("DTLAN"), day},
                              {QStringLiteral("HIST"), hist},
                              {QStringLiteral("HIST1"), hist + QStringLiteral(" 1")},
                              {QStringLiteral("DEBIT"), 10.0},
                              {QStringLiteral("PC"), QStringLiteral("0")}},
                             QStringLiteral("CODIGO"), QStringLiteral("GEN_%1_ID").arg(table));
    }
    void open() {
        w = std::make_unique<TF_Corcentro>();
        activate(w.get());
    }
    // The model loads its rows in portions and rowCount() covers just those loaded, so everything
    // is fetched before the rows are read. Values come back in the order of the grid.
    QStringList listed(const char* field) {
        QStringList values;
        ui::QueryModel* model = w->DBGrid2()->queryModel();
        while (model->canFetchMore({}))
            model->fetchMore({});
        for (int row = 0; row < model->rowCount(); ++row)
            values << model->value(row, QString::fromLatin1(field)).toString();
        return values;
    }
    // Dates are typed as bare digits, day first: "31012026" is 31 January 2026. No button follows:
    // moving the focus to Edit1 takes it out of the date boxes, and callers read the new list
    // straight afterwards.
    void typePeriod(const QString& from, const QString& to) {
        replaceText(w->MaskEdit1(), from);
        replaceText(w->MaskEdit2(), to);
        focus(w->Edit1());
        settle();
    }
    QString column(const QString& table, int codigo, const char* name) {
        return committedRow(table, QStringLiteral("CODIGO"), codigo).value(QString::fromLatin1(name)).toString();
    }

    // Null until open() is called; listed() and typePeriod() dereference it unchecked, so open()
    // has to come first.
    std::unique_ptr<TF_Corcentro> w;
};

// Expense codes go on past 9990 to 10000: codes compare as the numbers they are, so "10000" is an
// expense and "6" is not.
TEST_F(PlanCodeCorrection, APeriodListsTheExpensesAboveFiveThousandComparedAsNumbersInEitherTable) {
    // For January just 10000 and 5100 of the 20th qualify. "6" falls on the last day of the
    // period, so its code alone excludes it; 4999 is just below the limit, and the second 5100 is
    // one day late. Compared as text, "6" would come in and "10000" would drop out.
    for (const QString& table : {QStringLiteral("CAIXA"), QStringLiteral("CONTASP")}) {
        addMovement(table, QStringLiteral("5100"), QDate(2026, 1, 20), QStringLiteral("LUZ"));
        addMovement(table, QStringLiteral("6"), QDate(2026, 1, 31), QStringLiteral("DARF"));
        addMovement(table, QStringLiteral("4999"), QDate(2026, 1, 5), QStringLiteral("VENDA"));
        addMovement(table, QStringLiteral("10000"), QDate(2026, 1, 6), QStringLiteral("OUTRO"));
        addMovement(table, QStringLiteral("5100"), QDate(2026, 2, 1), QStringLiteral("LUZ FEV"));
    }
    open();
    EXPECT_EQ(listed("PLCON").size(), 5) << "the whole cash book as the window opens";
    click(w->Button2());
    click(w->Button1());   // the chart by code
    QStringList chart;
    for (w->Qy_Tabdes().first(); !w->Qy_Tabdes().eof(); w->Qy_Tabdes().next())
        chart << w->Qy_Tabdes().value(QStringLiteral("PLCON")).toString();
    EXPECT_EQ(chart, (QStringList{QStringLiteral("6"), QStringLiteral("5100"), QStringLiteral("5200")}));
    EXPECT_FALSE(w->Button3()->isEnabled());
    typePeriod(QStringLiteral("01012026"), QStringLiteral("31012026"));
    // OUTRO was added after LUZ but has the earlier date, 6 January against 20 January. Neither
    // key, code nor history order would put it first.
    EXPECT_EQ(listed("HIST"), (QStringList{QStringLiteral("OUTRO"), QStringLiteral("LUZ")}));

    // The box switches the window to the payables, and Button3, which rewrites their histories, is
    // enabled with it.
    click(w->CheckBox1());
    EXPECT_TRUE(w->Button3()->isEnabled());
    EXPECT_EQ(&w->movements(), &w->Qy_Contasp());
    typePeriod(QStringLiteral("01012026"), QStringLiteral("31012026"));
    EXPECT_EQ(listed("HIST"), (QStringList{QStringLiteral("OUTRO"), QStringLiteral("LUZ")}));

    // A history search reads the table the box names.
    typeKeyByKey(w->Edit1(), QStringLiteral("fev"));
    EXPECT_EQ(listed("HIST"), QStringList{QStringLiteral("LUZ FEV")});
    EXPECT_EQ(&w->movements(), &w->Qy_Contasp());
    typeKeyByKey(w->Edit1(), QStringLiteral("x"));
    EXPECT_TRUE(saysNothingFound(w.get()));

    click(w->CheckBox1());
    click(w->Button6());   // "Ordem Historico": the cash book whole, by history
    EXPECT_EQ(&w->movements(), &w->Qy_Caixa());
    EXPECT_EQ(listed("HIST"), (QStringList{QStringLiteral("DARF"), QStringLiteral("LUZ"), QStringLiteral("LUZ FEV"),
                                           QStringLiteral("OUTRO"), QStringLiteral("VENDA")}));

    click(w->Button5());   // "Ordem Código": by the codes' numbers
    // Text order would start with "10000" and end with "6".
    EXPECT_EQ(listed("PLCON"), (QStringList{QStringLiteral("6"), QStringLiteral("4999"), QStringLiteral("5100"),
                                            QStringLiteral("5100"), QStringLiteral("10000")}));

    // The message is announced beforehand because it appears while typePeriod() is still running;
    // 32 January is what makes the period invalid.
    scripted.messages().expectMessage(QStringLiteral("Data Inválida..."));
    typePeriod(QStringLiteral("01012026"), QStringLiteral("32012026"));
    scripted.verify();
}

TEST_F(PlanCodeCorrection, EachPressOfXRecodesTheNextMovementAndAPayableTakesTheChartsName) {
    QList<int> cash;
    // 5999 is not in the chart, so a row still holding it has not been re-coded. The ascending
    // days make the list order match the order of the keys in cash.
    for (int day = 1; day <= 4; ++day)
        cash << addMovement(QStringLiteral("CAIXA"), QStringLiteral("5999"), QDate(2026, 1, day),
                            QStringLiteral("MOV %1").arg(day));
    const int bill = addMovement(QStringLiteral("CONTASP"), QStringLiteral("5999"), QDate(2026, 1, 1),
                                 QStringLiteral("CONTA DE LUZ"));
    open();
    typePeriod(QStringLiteral("01012026"), QStringLiteral("31012026"));
    // The code applied is that of the chart's current row, so the chart is positioned before
    // Button4 is pressed.
    w->Qy_Tabdes().locate(QStringLiteral("PLCON"), QStringLiteral("5200"));
    // Nothing selects a row between presses: each one must re-code the current movement and step
    // to the next. Three presses change MOV 1 to MOV 3 and leave the list on MOV 4, still 5999.
    for (int i = 0; i < 3; ++i)
        click(w->Button4());
    EXPECT_EQ(column(QStringLiteral("CAIXA"), cash[0], "PLCON"), QStringLiteral("5200"));
    EXPECT_EQ(column(QStringLiteral("CAIXA"), cash[1], "PLCON"), QStringLiteral("5200"));
    EXPECT_EQ(column(QStringLiteral("CAIXA"), cash[2], "PLCON"), QStringLiteral("5200"));
    EXPECT_EQ(column(QStringLiteral("CAIXA"), cash[3], "PLCON"), QStringLiteral("5999"));
    EXPECT_EQ(column(QStringLiteral("CAIXA"), cash[0], "HIST"), QStringLiteral("MOV 1")) << "a cash row keeps its history";
    EXPECT_EQ(w->Qy_Caixa().value(QStringLiteral("HIST")).toString(), QStringLiteral("MOV 4"));

    click(w->CheckBox1());
    w->Qy_Tabdes().locate(QStringLiteral("PLCON"), QStringLiteral("5100"));
    click(w->Button4());
    EXPECT_EQ(column(QStringLiteral("CONTASP"), bill, "PLCON"), QStringLiteral("5100"));
    // The history becomes the DESCRI of the chart row chosen, 5100, whereas the cash rows above
    // changed their code alone.
    EXPECT_EQ(column(QStringLiteral("CONTASP"), bill, "HIST"), QStringLiteral("ENERGIA ELETRICA"));
}

TEST_F(PlanCodeCorrection, TheTitlesOfTheListedPayablesAreRewrittenFromTheChartInOneRun) {
    // Each other row differs from this one in a single respect that should protect it: a code
    // below the expenses, a code missing from the chart, a date outside the period, or the other
    // table. The tax row does have a chart entry, so it would turn into IMPOSTOS if it were
    // wrongly included.
    const int light = addMovement(QStringLiteral("CONTASP"), QStringLiteral("5100"), QDate(2026, 1, 10), QStringLiteral("LUZ"));
    const int tax = addMovement(QStringLiteral("CONTASP"), QStringLiteral("6"), QDate(2026, 1, 11), QStringLiteral("DARF"));
    const int unknown = addMovement(QStringLiteral("CONTASP"), QStringLiteral("5888"), QDate(2026, 1, 12), QStringLiteral("SEM PLANO"));
    const int outside = addMovement(QStringLiteral("CONTASP"), QStringLiteral("5100"), QDate(2026, 2, 10), QStringLiteral("LUZ FEV"));
    const int cash = addMovement(QStringLiteral("CAIXA"), QStringLiteral("5100"), QDate(2026, 1, 10), QStringLiteral("LUZ"));
    open();
    click(w->CheckBox1());
    typePeriod(QStringLiteral("01012026"), QStringLiteral("31012026"));
    click(w->Button3());
    EXPECT_EQ(column(QStringLiteral("CONTASP"), light, "HIST"), QStringLiteral("ENERGIA ELETRICA"));
    EXPECT_EQ(column(QStringLiteral("CONTASP"), tax, "HIST"), QStringLiteral("DARF")) << "6 is no expense code: not listed";
    EXPECT_EQ(column(QStringLiteral("CONTASP"), unknown, "HIST"), QStringLiteral("SEM PLANO")) << "no chart entry";
    EXPECT_EQ(column(QStringLiteral("CONTASP"), outside, "HIST"), QStringLiteral("LUZ FEV")) << "not listed";
    EXPECT_EQ(column(QStringLiteral("CAIXA"), cash, "HIST"), QStringLiteral("LUZ")) << "payables only";
    EXPECT_EQ(w->Gauge1()->value(), w->Gauge1()->maximum());
    // This reads the window's own model, not the table, so the list must have been refreshed after
    // the database rewrote the rows.
    EXPECT_TRUE(listed("HIST").contains(QStringLiteral("ENERGIA ELETRICA"))) << "the list shows the result";
}

} // namespace
} // namespace receivablestest
