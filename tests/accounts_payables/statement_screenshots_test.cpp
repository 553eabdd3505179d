// Pictures of the statement window, its printouts and the financial situation, to look at.
// Written only when TARVO_SCREENSHOT_DIR names a folder.

#include "LedgerFixture.h"

#include "accounts_payables/U_Extcon.h"
#include "accounts_payables/U_Situacao.h"
#include "platform/report/Painter.h"
#include "platform/ui/DateEdit.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>

using namespace testsupport;

namespace cashtest {
namespace {

using StatementScreenshots = LedgerFixture;

// Takes one statement window through its two printouts and on to the financial situation, saving
// five pictures on the way. Each step starts from the dates and boxes the step before left set, so
// their order matters. Without a folder the test ends before the ledger is seeded.
TEST_F(StatementScreenshots, StatementCashFlowAndSituation) {
    const QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    // Saving a picture does not create its folder, so a missing one would make each save below
    // fail.
    QDir().mkpath(dir);
    seedLedger();
    t.exec(QStringLiteral("UPDATE EMPRESA SET NOME = 'MARMORARIA PEDRA FORTE'"));
    TF_Extcon w;
    activate(&w);
    replaceText(w.MaskEdit1(), text(day(0)));
    replaceText(w.MaskEdit2(), text(today()));
    w.ChequePre()->setChecked(true);
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/statement-window.png")));
    const report::Document statement = printed(w.Imprimir());
    EXPECT_TRUE(report::renderPage(statement.pages.at(0), 96).save(dir + QStringLiteral("/statement-page.png")));
    // The same print button now gives the cash flow instead of the statement, for the same period.
    w.FluxoCaixa()->setChecked(true);
    const report::Document flow = printed(w.Imprimir());
    EXPECT_TRUE(report::renderPage(flow.pages.at(0), 96).save(dir + QStringLiteral("/cash-flow-page.png")));

    // The situation takes its period from these two fields, so they are typed before it is opened.
    replaceText(w.MaskEdit1(), text(today().addDays(-30)));
    replaceText(w.MaskEdit2(), text(today().addDays(10)));
    scripted.modal().expect(QStringLiteral("F_Situacao"), [&](QDialog& d) {
        auto& s = dynamic_cast<TF_Situacao&>(d);
        click(s.Processar());
        EXPECT_TRUE(s.grab().save(dir + QStringLiteral("/financial-situation-window.png")));
        const report::Document page = printed(s.Imprimir());
        EXPECT_TRUE(report::renderPage(page.pages.at(0), 96).save(dir + QStringLiteral("/financial-situation-page.png")));
    });
    click(w.Situacao());
}

} // namespace
} // namespace cashtest
