// Pictures of the sales movement and the sales breakdown, on screen and printed, to look at.
// Written only when TARVO_SCREENSHOT_DIR names a folder.

#include "SalesFixture.h"

#include "platform/report/PageModel.h"
#include "platform/report/Painter.h"
#include "reports/U_Relven.h"
#include "reports/U_Relvenp.h"

#include <QDir>
#include <QPushButton>

using namespace testsupport;
using reportstest::march;

namespace {

class ReportScreenshots : public reportstest::SalesFixture {
protected:
    // Empty when the variable is not set, and the test then skips itself before it seeds or draws
    // anything.
    QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");

    // A month of orders on most working days, besides the fixture's.
    void seedMonth() {
        seedSales();
        const char* const customers[] = {"CONSTRUTORA HORIZONTE", "ANA PAULA SOUZA", "RESIDENCIAL DAS FLORES",
                                         "CARLOS EDUARDO LIMA", "CLINICA BEM ESTAR"};
        int code = 200;
        // March 2024 has four Sundays up to the 29th, so 25 orders are made, numbered 201 to 225.
        // The code grows only after the Sunday check and leaves no gaps.
        for (int day = 1; day <= 29; ++day) {
            if (march(day).dayOfWeek() == Qt::Sunday)
                continue;
            // Spreads the values between 900 and 3500 without chance, so the pictures show the
            // same figures on each run. Day 1 gives 7 % 11 = 7 and 900 + 7 * 260 = 2720; day 11
            // gives 0 and 900.
            const double value = 900 + (day * 7 % 11) * 260;
            ++code;
            addOrder(code, march(day), {{QStringLiteral("NOMCLI"), QString::fromLatin1(customers[day % 5])},
                                        {QStringLiteral("VENDEDOR"), QStringLiteral("ANA")},
                                        {QStringLiteral("VALOR"), value},
                                        {QStringLiteral("DESCONTO"), day % 6 == 0 ? value * 0.12 : value * 0.03},
                                        {QStringLiteral("COMISSAO_VEN"), value * 0.03},
                                        {QStringLiteral("CONTRATO"), code}});
            // One item carries the whole value of its order. The product code goes from 10 to 50
            // with the day: day 5 gives 10, day 4 gives 50.
            addItem(code, march(day), QString::number(10 + (day % 5) * 10),
                    {{QStringLiteral("TOTAL_VISTA"), value}, {QStringLiteral("UM"), QStringLiteral("M2")},
                     {QStringLiteral("QTDE"), 1}, {QStringLiteral("QTDE_M2"), value / 400},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("PECA")}});
        }
    }
    // A template because the two report windows are separate classes that share only the names of
    // these accessors.
    template <class Window>
    void run(Window& w) {
        w.MaskEdit1()->setText(QStringLiteral("01/03/2024"));
        w.MaskEdit2()->setText(QStringLiteral("31/03/2024"));
        click(w.BitBtn2());
        w.resize(900, 640);
        // Lets the new size and the listed rows take effect before the window is grabbed.
        settle();
    }
};

} // namespace

TEST_F(ReportScreenshots, SalesMovementAndSalesBreakdown) {
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    seedMonth();
    {
        // The inner block destroys this window before the second report opens.
        TF_Relven w;
        activate(&w);
        run(w);
        EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/sales-movement-window.png")));
        const report::Document doc = printed(w.BitBtn3());
        EXPECT_TRUE(report::renderPage(doc.pages.at(0), 96).save(dir + QStringLiteral("/sales-movement-page.png")));
    }
    TF_Relvenp w;
    activate(&w);
    run(w);
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/sales-breakdown-window.png")));
    const report::Document doc = printed(w.BitBtn3());
    EXPECT_TRUE(report::renderPage(doc.pages.at(0), 96).save(dir + QStringLiteral("/sales-breakdown-page.png")));
}
