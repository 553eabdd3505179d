#pragma once

#include "../orders_products/OrderFixture.h"

#include "platform/report/PageModel.h"

#include <QList>
#include <QVariantMap>

#include <memory>

class QAbstractButton;
class TF_Ordprod;

namespace productiontest {

// A line of a stored sale order, as the order window's posting left it.
struct SaleLine {
    QString descricao;
    QString linha;        // TIPO_ITEM: '1' by area, '2' resale, '3' service, '4' installation
    double qtde = 1;
    double m2 = 0;        // QTDE_M2
    double total = 100;   // TOTAL_VISTA
    QString descricao1 = {};
};

// A test of the production orders: the order fixture's database, scripted hosts and logged user
// (every right), the production order window registered, a stored sale order with its lines,
// and what another workstation reads back.
class ProductionFixture : public orderstest::OrderFixture {
protected:
    ProductionFixture();
    ~ProductionFixture() override;

    // A stored sale order (TIPO '2') with its value and discount and its lines; returns its number.
    // The lines' keys, in order, are in `lines`.
    int addSaleOrder(const QList<SaleLine>& list, double value = 1000, double discount = 0);
    // A production order as version 0.1 wrote it for the sale order (MOVIPRO), and an item of it
    // releasing a line (MOVIPRO1) with the quantity that version kept (two decimals); each returns
    // its key. An item's value is written only when given.
    int addEarlierProductionOrder(int order, int sequencia, double value);
    int addEarlierItem(int productionOrder, int sequencia, double kept, int line, int product, const QString& junta,
                       const QVariant& value = {});
    // A measurer (FUNCIONARIOS, sector '6').
    void addMeasurer(const QString& name);

    // The committed figures of a line and of a production order, as another workstation reads them.
    QVariantMap line(int index) {
        return committedRow(QStringLiteral("MOVIMENTO1"), QStringLiteral("I_VENDAS"), lines.value(index));
    }
    QVariantMap productionOrder(int codigo) {
        return committedRow(QStringLiteral("MOVIPRO"), QStringLiteral("CODIGO"), codigo);
    }
    // The production orders of a sale order, by their number within it.
    QList<int> productionOrdersOf(int order);
    // The items of a production order: their order lines (N_ITEM), by position.
    QList<int> itemLinesOf(int productionOrder);

    // The production order window, shown and active, its order list standing on the sale order.
    TF_Ordprod& window(int order);
    // Puts the window on the line, types the quantity (and measures) and clicks "Confirma",
    // answering Yes to "Confirma a gravação?".
    void release(int lineIndex, const QString& q, const QString& c = {}, const QString& l = {});
    // Clicks a button that opens a report's print preview and returns the pages it showed.
    report::Document printed(QAbstractButton* button);

    QList<int> lines;
    std::unique_ptr<TF_Ordprod> production;
};

} // namespace productiontest
