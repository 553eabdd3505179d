// Pictures of the slab stock window and of two stock printouts, to look at. Written only when
// TARVO_SCREENSHOT_DIR names a folder.

#include "StockFixture.h"

#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "platform/report/Painter.h"
#include "platform/report/Preview.h"
#include "platform/ui/MaskEdit.h"
#include "purchasing_stock/U_Movestoque.h"
#include "purchasing_stock/U_Relestoqued.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace testsupport;

namespace {

// Draws the slab stock window, the slab movement window and one printout from each, saving them as
// PNG files for a person to look at. The fixture seeds two products, seven slabs and two orders,
// then the single test walks the first window, prints from it, closes it and does the same with
// the second. The checks cover only whether each image was saved, so a wrong picture passes unless
// someone opens it.
class StockScreenshots : public stocktest::StockFixture {
protected:
    // Empty both when the variable is unset and when it is set to nothing, and the test skips in
    // either case.
    QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");

    void seed() {
        setCompanyName(QStringLiteral("MARMORARIA PEDRA FORTE"));
        addProduct(50, QStringLiteral("GRANITO AZUL BAHIA"), QStringLiteral("1"));
        addProduct(51, QStringLiteral("MARMORE CARRARA"), QStringLiteral("1"));
        addQuote(QStringLiteral("DOLAR"), QDate(2026, 12, 1), 5.4);
        addQuote(QStringLiteral("EURO"), QDate(2026, 12, 1), 6.1);
        // Five slabs belong to product 50 and two to product 51. Slabs 1004, 2001 and 2002 are
        // priced in Dolar or Euro, the currencies of the two quotes above.
        const struct { const char* number; int product; const char* status; const char* currency; double comp, alt, sale; } slabs[] = {
            {"1001", 50, "0", "Real", 3.10, 1.85, 480}, {"1002", 50, "1", "Real", 3.05, 1.90, 480},
            {"1003", 50, "2", "Real", 2.95, 1.80, 480}, {"1004", 50, "0", "Dolar", 3.20, 1.95, 95},
            {"1005", 50, "0", "Real", 3.00, 1.70, 480}, {"2001", 51, "0", "Euro", 2.80, 1.60, 120},
            {"2002", 51, "1", "Euro", 2.75, 1.65, 120}};
        // The cost is 60% of the sale price, so 480 gives 288. The description falls back to the
        // marble for any product other than 50, so a third product needs its own name here.
        for (const auto& s : slabs)
            addSlab(s.product, QString::fromLatin1(s.number), QDate(2026, 11, 20), s.comp, s.alt,
                    {{QStringLiteral("STATUS"), QString::fromLatin1(s.status)}, {QStringLiteral("MOEDA"), QString::fromLatin1(s.currency)},
                     {QStringLiteral("VL_VENDA"), s.sale}, {QStringLiteral("VL_CUSTO"), s.sale * 0.6}, {QStringLiteral("NLOTE"), 31},
                     {QStringLiteral("DESCRICAO"), s.product == 50 ? QStringLiteral("GRANITO AZUL BAHIA") : QStringLiteral("MARMORE CARRARA")}});
        const int customer = addCustomer({{QStringLiteral("CLI_NOME"), QStringLiteral("CONSTRUTORA HORIZONTE")},
                                          {QStringLiteral("CLI_TIPO"), 2}, {QStringLiteral("CLI_CPF"), QStringLiteral("11.222.333/0001-81")}});
        // Both order dates lie in November 2026, inside the period the test types into the
        // movement window.
        addOrderItem(7001, QDate(2026, 11, 25), 50, QString::number(customer), 5.31);
        addOrderItem(7002, QDate(2026, 11, 28), 50, QString::number(customer), 2.40);
    }
};

} // namespace

TEST_F(StockScreenshots, SlabStockWindowAndPrintouts) {
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    // Creates missing parent folders too, because saving an image does not create its folder.
    QDir().mkpath(dir);
    seed();
    becomeAdministrator();
    {
        TF_Relestoqued w;
        activate(&w);
        w.Qy_Produtos().locate(QStringLiteral("CODIGO"), 50);
        settle();
        EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/slab-stock-window.png")));
        click(w.RadioButton10());
        click(w.BitBtn3());
        settle();
        EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/slab-stock-grid.png")));
        click(w.SpeedButton1());
        click(w.CheckBox3());
        // Only the first page is drawn, so the printout must have at least one page.
        const report::Document summary = printed(w.BitBtn1());
        EXPECT_TRUE(report::renderPage(summary.pages.at(0), 96).save(dir + QStringLiteral("/slab-stock-summary-page.png")));
    }
    TF_Movestoque m;
    activate(&m);
    m.Qy_Produtos().locate(QStringLiteral("CODIGO"), 50);
    // The dates are typed as text, day first.
    m.MaskEdit1()->setText(QStringLiteral("01/11/2026"));
    m.MaskEdit2()->setText(QStringLiteral("30/11/2026"));
    click(m.executar());
    settle();
    EXPECT_TRUE(m.grab().save(dir + QStringLiteral("/slab-movement-window.png")));
    const report::Document movement = printed(m.imprimir());
    EXPECT_TRUE(report::renderPage(movement.pages.at(0), 96).save(dir + QStringLiteral("/slab-movement-page.png")));
}
