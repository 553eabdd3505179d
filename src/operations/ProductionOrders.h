#pragma once

#include <QDate>
#include <QString>

namespace db {
class Database;
}

namespace operations {

// The words of the production rules, shared by the window and the checks of the writes.
namespace production {
inline const QString kAlreadyReleased = QStringLiteral("Opção já marcada");
inline const QString kHasProductionOrders =
    QStringLiteral("Possui ordem de Produção Geradas em Andamento, estes itens não pode ser zerados ");
inline const QString kNothingToGenerate = QStringLiteral("Não possui intens para gerar a Ordem de Serviço");
inline const QString kNoForecast = QStringLiteral("Não foi informada a data de previsão de entrega...");
inline const QString kNotInProduction = QStringLiteral("Não foi enviada para produção");
inline const QString kNoProductionDate = QStringLiteral("Não foi informado a data de envio para produção");
inline const QString kSentToDelivery = QStringLiteral("Foi enviado para entrega com sucesso");
inline const QString kRemovalRefused = QStringLiteral("Usuario não autorizado à excluir esta ordem de serviço");
inline const QString kOrderGone =
    QStringLiteral("Esta ordem de produção não existe mais: foi excluída em outra estação. Nada foi gravado.");
inline const QString kLineChanged =
    QStringLiteral("Este item do pedido foi alterado ou excluído em outra estação. Consulte o pedido de novo; "
                   "nada foi gravado.");
// Right that removes production items and production orders.
inline constexpr int kRemovalRight = 124;
} // namespace production

// The figures of a sale order line that decide what a release may take.
struct LineBalance {
    double qtde = 0;    // QTDE
    double area = 0;    // QTDE_M2
    double saldo = 0;   // M2_SALDO
    // What a release takes from: the balance while some of it is left to the thousandth, otherwise
    // the whole line again (its area, or its quantity when it has none); never more than the whole,
    // which a balance an earlier version gave back past its line is read as.
    double base() const;
};
// The refusal of a release that would take more of its line than the balance it takes from (a
// message naming that balance), or an empty text when it fits: a release never carries more than
// its line.
QString beyondBalance(const LineBalance& line, double q, double c, double l);

// The share of the order's discount in its gross value, in per cent; an order whose value and
// discount add up to nothing has no share.
double discountShare(double valor, double desconto);
// What a release takes of its line, in the unit of the line's balance (M2_SALDO: its area, or its
// quantity when it has none). A line sold by area released as pieces with their measures ("Qtde.:"
// pieces of "Comp.:" × "Larg.:") takes the area of those pieces; any other release takes the
// quantity typed, read in the line's unit. The line keeps it as its working value of the balance
// (QTDE_SAIDA) while the release waits, and its production item as its M2_SAIDA: what a reversal or
// a removal gives back. A release of an earlier version took its quantity, which its QTDE_SAIDA
// holds (its item's M2_SAIDA is 0: the item's quantity is given back).
double releasedAmount(double lineArea, double q, double c, double l);
// What a release of a line is worth: the line's cash total (TOTAL_VISTA) in the proportion of what
// the release took (taken, releasedAmount) to the whole line (QTDE_M2, or QTDE when it has no area),
// so that a line released in parts adds its value once over its production orders. A line of no
// quantity is released whole. The one rule of a release's value: the generation, the removals and
// the figures of the shop's data all take it from here.
double releaseShare(double totalVista, double lineQuantity, double lineArea, double taken);
// What a release adds to its production order's value: its share of the line's cash total less the
// order's discount share.
double netOfDiscount(double totalVista, double sharePercent);

// A release of a sale order's line, as its production item keeps it, with the line's figures its
// value is worked out from.
struct Release {
    double totalVista = 0;   // the line's cash total (MOVIMENTO1.TOTAL_VISTA)
    double lineQtde = 0;     // the line's quantity (QTDE)
    double lineArea = 0;     // its area (QTDE_M2)
    double taken = 0;        // what the release took of the line (QTDE_SAIDA; the production item's M2_SAIDA)
};
// What the release adds to its production order's value, the order's discount share given: the one
// rule generation writes by, and what checks of the production orders' values work out again.
double releaseValue(const Release& release, double discountSharePercent);

struct GeneratedOrder {
    int codigo = 0;      // MOVIPRO.CODIGO
    int sequencia = 0;   // its number within the sale order
    int items = 0;
    double valor = 0;
    // A commit whose answer was lost, found stored: what the user is told of it. Empty otherwise.
    QString storedDespiteLoss;
};

// The production state of the lines of a sale order (MOVIMENTO1) and its production orders
// (MOVIPRO, MOVIPRO1). Each operation is one transaction of its own, committed before it returns;
// the figures of a line move in SQL from what the row holds at that moment, and each write is
// conditional on the state it expects, so that two workstations never release, generate or give
// back the same quantity twice. A rule that refuses throws OperationRefusal before anything is
// kept; a database failure reaches the caller as db::Error with everything rolled back.
class ProductionOrders {
public:
    explicit ProductionOrders(db::Database& database);

    // Whether the sale order has any production order.
    bool hasProductionOrders(int order);

    // Releases q (with length c and width l) of a line waiting for release, or, with q 0, zeroes
    // its production figures while the sale order has no production order.
    void release(int order, int line, double q, double c, double l);
    // Undoes a release still waiting for generation: the balance gets back what it took, up to the
    // whole line.
    void reverseRelease(int line);
    // One production order of the lines released and waiting, numbered within the sale order. When
    // the connection falls while its commit is on its way, it attaches again and looks for the
    // production order it drew: found, it returns it with storedDespiteLoss; not found, or where it
    // cannot tell, the failure (a lost connection) says so.
    GeneratedOrder generate(int order, const QDate& date);

    void setForecast(int productionOrder, const QDate& date);
    void sendToProduction(int productionOrder, const QDate& date);
    void sendToDelivery(int productionOrder);
    // The first print's date, kept when the order was printed before.
    void markPrinted(int productionOrder, const QDate& today);
    void setMeasurer(int order, int productionOrder, const QString& name);
    void setObservation(int line, const QString& text);

    // Removes a production item: what its release took goes back to its line's balance where the
    // release is of the line's last round (its releases since the last restart; a line with nothing
    // of that round out is whole again), the released totals lose it (never below 0), and what it
    // added to the production order's value at generation (kept with it) leaves that value; a
    // production order left with no item is worth nothing.
    void removeItem(int item);
    // Removes a production order with every item, each given back as removeItem does.
    void removeOrder(int productionOrder);

private:
    // The generation in one transaction; `drawn` holds what it wrote before the commit.
    GeneratedOrder generateInOneTransaction(int order, const QDate& date, GeneratedOrder& drawn);

    db::Database& database_;
};

} // namespace operations
