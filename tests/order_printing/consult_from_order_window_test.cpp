// The order window's "&Consultar" with the real search: closing the search on a document shows it
// in the order window with its items in the user's work rows.

#include "../orders_products/OrderFixture.h"

#include "order_printing/U_Consped.h"
#include "orders_products/U_Vendas.h"
#include "platform/db/Query.h"
#include "platform/ui/Edit.h"
#include "shell/StandInWindows.h"

#include <QPushButton>
#include <QRadioButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

class ConsultFromOrderWindow : public orderstest::OrderFixture {
protected:
    ConsultFromOrderWindow() { shell::registerWindow(QStringLiteral("TF_Consped"), [](QWidget* owner) { return new TF_Consped(owner); }); }
    ~ConsultFromOrderWindow() override { shell::registerWindow(QStringLiteral("TF_Consped"), {}); }

    void item(int document, const QString& description) {
        addRowWithKey(QStringLiteral("MOVIMENTO1"), {{QStringLiteral("N_VENDAS"), document}, {QStringLiteral("DESCRICAO"), description},
                                                     {QStringLiteral("TOTAL_VISTA"), 100}, {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")}},
                      QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
    }
};

} // namespace

TEST_F(ConsultFromOrderWindow, TheChosenDocumentIsShownWithItsItems) {
    const int mine = addDocument(QStringLiteral("1"), customer, QStringLiteral("OPERADOR"), 200);
    item(mine, QStringLiteral("PIA"));
    item(mine, QStringLiteral("SOLEIRA"));
    TF_Vendas& v = window();
    scripted.modal().expect(QStringLiteral("F_Consped"), [&](QDialog& d) {
        auto& search = dynamic_cast<TF_Consped&>(d);
        EXPECT_EQ(search.Qy_Movimento().fieldByName(QStringLiteral("CODIGO")).asInteger(), mine);
        click(search.BitBtn(1));
    });
    click(v.BitBtn5());
    EXPECT_EQ(v.QY_MOVIMENTO().fieldByName(QStringLiteral("CODIGO")).asInteger(), mine);
    EXPECT_EQ(workItemCount(), 2);
    v.tMovitemp().fetchAll();
    EXPECT_EQ(v.tMovitemp().recordCount(), 2);
}
