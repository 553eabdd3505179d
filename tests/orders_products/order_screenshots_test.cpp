// Pictures of the order window and its lookups, to look at. Written only when
// TARVO_SCREENSHOT_DIR names a folder.

#include "OrderFixture.h"

#include "order_printing/U_Pespro.h"
#include "order_printing/U_Sitfin.h"
#include "orders_products/U_Vendas.h"
#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Edit.h"
#include "shell/CallerFlags.h"

#include <QDir>
#include <QPushButton>

using namespace testsupport;

namespace {

// Fills the test database with rates, products and instalments, then walks the order window
// through its states and saves each one as a PNG. The rows are written before the window is first
// asked for, and the two dialogs are opened over it once a customer has been chosen. No picture is
// compared with another: beyond the fixture's own checks, a picture fails only when it cannot be
// saved.
class OrderScreenshots : public orderstest::OrderFixture {
protected:
    QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    // The format follows from the name's suffix. A failed save is reported without ending the
    // test, so the later pictures are still taken.
    void save(QWidget& w, const char* name) {
        settle();
        EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name)));
    }
};

} // namespace

TEST_F(OrderScreenshots, OrderWindowAndLookups) {
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    addRowWithKey(QStringLiteral("DOLAR"), {{QStringLiteral("DATA"), QDate(2026, 12, 1)}, {QStringLiteral("VALOR"), 5.42}}, QStringLiteral("CODIGO"),
                  QStringLiteral("GEN_DOLAR_ID"));
    addRowWithKey(QStringLiteral("EURO"), {{QStringLiteral("DATA"), QDate(2026, 12, 1)}, {QStringLiteral("VALOR"), 6.18}}, QStringLiteral("CODIGO"),
                  QStringLiteral("GEN_EURO_ID"));
    exec(QStringLiteral("UPDATE PARAM SET VERRT = '1', VERCOMISSAO = '1', IPI = 5"));
    exec(QStringLiteral("UPDATE CODIFICADOR SET VENDAS = 1287"));
    // Only the first entry spells out std::tuple; the others take its type. The stocks include a
    // positive, a zero and a negative one (42.5, 0.0, -2.0).
    for (const auto& [name, line, price, stock] :
         {std::tuple{"GRANITO PRETO SÃO GABRIEL", "1", 380.0, 42.5}, {"GRANITO BRANCO ITAÚNAS", "1", 420.0, 0.0},
          {"MÁRMORE CARRARA", "1", 890.0, 12.0}, {"CUBA INOX 40X34", "2", 259.9, 8.0}, {"TORNEIRA GOURMET", "2", 489.0, -2.0},
          {"VÁLVULA CLICK", "2", 39.9, 25.0}})
        addProduct(QString::fromUtf8(name), QString::fromLatin1(line), price, stock);
    // Counted back from the day of the run, so this date is twelve days past whenever the pictures
    // are taken.
    addInstalment(1201, customer, 2, QDate::currentDate().addDays(-12), 1450.00);
    addInstalment(1201, customer, 1, QDate(2026, 10, 5), 1450.00, 1450.00, QStringLiteral("1"));
    addInstalment(1188, customer, 1, QDate(2026, 9, 5), 820.50, 820.50, QStringLiteral("1"));

    denyPositions({131});   // the shop's own products, not the separate set
    TF_Vendas& v = window();
    v.resize(1100, 760);
    save(v, "order-window-empty.png");

    startNewDocument(QStringLiteral("cliente bom"));
    v.DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
    save(v, "order-window-customer.png");

    shell::callerFlags().OrigemPespro = QStringLiteral("1");
    // A local with the window as its parent: it is destroyed when the test body ends and leaves
    // the parent's child list then, so the window does not delete it a second time.
    TF_Pespro search(&v);
    activate(&search);
    search.RadioButton4()->click();
    save(search, "product-search.png");
    search.done(0);

    TF_Sitfin situation(&v);
    activate(&situation);
    save(situation, "financial-situation.png");
    situation.done(0);
}
