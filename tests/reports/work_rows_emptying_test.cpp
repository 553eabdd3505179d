// A run of a report empties the user's work rows before it writes them again. When another
// workstation holds one of those rows, the run stops, all of it undone, and says that the deletion
// failed, as the windows tell a failed delete.

#include "SalesFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MaskEdit.h"
#include "reports/U_Relarqui.h"
#include "reports/U_Relcomi.h"
#include "reports/U_Relexarqu.h"
#include "reports/U_Relprodu.h"
#include "reports/U_Relven.h"
#include "reports/U_Relvenda.h"
#include "reports/U_Relvenp.h"
#include "reports/U_Relvenpro.h"
#include "support/FirstValue.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

class WorkRowsEmptying : public reportstest::SalesFixture {};

// "&Processar" over March 2024.
void runPeriod(reports::PeriodReportWindow& w) {
    w.MaskEdit1()->setText(QStringLiteral("01/03/2024"));
    w.MaskEdit2()->setText(QStringLiteral("31/03/2024"));
    click(w.BitBtn2());
}

template <class Window>
std::unique_ptr<QWidget> make() {
    return std::make_unique<Window>();
}

TEST_F(WorkRowsEmptying, ARunWhoseWorkRowsAnotherWorkstationHoldsSaysTheirDeletionFailed) {
    seedSales();
    const auto period = [](QWidget& w) { runPeriod(static_cast<reports::PeriodReportWindow&>(w)); };
    const struct {
        const char* window;
        std::function<std::unique_ptr<QWidget>()> make;
        const char* table;
        const char* key;
        std::function<void(QWidget&)> run;
    } cases[] = {
        {"TF_Relven", make<TF_Relven>, "X_MOVITEMP3", "COD1", period},
        {"TF_Relcomi", make<TF_Relcomi>, "X_MOVITEMP1", "COD1", period},
        {"TF_Relarqui", make<TF_Relarqui>, "X_MOVPRAZO1", "COD1", period},
        {"TF_Relvenda", make<TF_Relvenda>, "X_MOVITEMP", "COD1", period},
        {"TF_Relvenp", make<TF_Relvenp>, "X_MOVITEMP", "COD1", period},
        {"TF_Relvenpro", make<TF_Relvenpro>, "X_MOVIPROD", "CODIGO", period},
        {"TF_Relprodu", make<TF_Relprodu>, "X_MOVITEMP2", "COD1", period},
        // The R.T. payable list of the architect statement.
        {"TF_Relexarqu", make<TF_Relexarqu>, "X_MOVITEMP", "COD1",
         [](QWidget& w) {
             auto& statement = static_cast<TF_Relexarqu&>(w);
             click(statement.CheckBox1());
             statement.MaskEdit2()->setText(QStringLiteral("31/03/2024"));
             click(statement.BitBtn1());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const std::unique_ptr<QWidget> w = c.make();
        activate(w.get());
        const QString table = QString::fromLatin1(c.table);
        t.exec(QStringLiteral("INSERT INTO %1 (%2, USUARIO) VALUES (GEN_ID(GEN_%1_ID, 1), 1)").arg(table, QLatin1String(c.key)));
        // Another workstation holds the row (the same login on two workstations).
        auto other = t.attachAnother();
        db::Transaction holding(*other);
        db::Statement(holding, QStringLiteral("UPDATE %1 SET USUARIO = USUARIO WHERE USUARIO = 1").arg(table)).execute();

        scripted.messages().expectMessage(QStringLiteral("Houve erro na exclusão!"));
        c.run(*w);
        scripted.verify();
        holding.rollback();
        EXPECT_EQ(firstValue(t.db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE USUARIO = 1").arg(table)).toInt(), 1);
        t.exec(QStringLiteral("DELETE FROM %1").arg(table));
    }
}

// The production analysis names its gauge.
TEST_F(WorkRowsEmptying, TheProductionAnalysisGaugeIsCaptionedProcessando) {
    TF_Relprodu w;
    activate(&w);
    QProgressBar* gauge = w.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
    ASSERT_NE(gauge, nullptr);
    const QList<QLabel*> labels = w.findChildren<QLabel*>();
    const auto caption = std::find_if(labels.begin(), labels.end(),
                                      [](QLabel* l) { return l->text() == QLatin1String("Processando"); });
    ASSERT_NE(caption, labels.end());
    EXPECT_TRUE((*caption)->isVisible());
    // Beside the gauge, on its row.
    EXPECT_LT(std::abs((*caption)->geometry().center().y() - gauge->geometry().center().y()), gauge->height());
}

} // namespace
