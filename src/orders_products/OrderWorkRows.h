#pragma once

#include <QDate>
#include <QString>

namespace db {
class Query;
class Transaction;
}

namespace orders_products {

// The work rows of the product order being edited, one set per logged user: its items
// (X_MOVITEMP), its instalments (X_PARCETEMP) and the rooms its printouts list (X_AMBIENTE).
// Every statement is restricted to the logged user's code, bound as a parameter, so that two
// workstations editing at the same time never see or touch each other's rows. The order window,
// its posting and the windows that load a stored document into it all go through here.
class OrderWorkRows {
public:
    static const QString kItems;          // X_MOVITEMP
    static const QString kInstalments;    // X_PARCETEMP
    static const QString kRooms;          // X_AMBIENTE
    static const QString kItemOrder;      // rooms, then the grouping key, then the order typed
    static const QString kInstalmentOrder;

    // The statements run in the given transaction; the caller commits.
    explicit OrderWorkRows(db::Transaction& transaction) : transaction_(transaction) {}

    void clearItems();
    void clearInstalments();
    void clearRooms();
    // The items' delivery marks (TIPO_ITEM: delivered, chosen for a manifest) taken off.
    void clearDeliveredMarks();

    // Opens the dataset on the user's rows in their usual order, writable by key, a new row drawing
    // its key from the table's generator when it is posted.
    void openItems(db::Query& items);
    void openInstalments(db::Query& instalments);
    void openRooms(db::Query& rooms);

    // Appends a row to a dataset opened above, owned by the user; the caller fills it and posts.
    static void append(db::Query& dataset);

    // One instalment written at once with its key (reloading a stored document, generating the
    // instalments).
    void addInstalment(const QString& parcela, const QDate& vencimento, double valor);

    // Sums over the user's items, as the database holds them now.
    struct ItemSums {
        int count = 0;
        double totalVista = 0;     // TOTAL_VISTA
        double ipi = 0;            // ICMS, the IPI amount while an item is entered
        double keptTotalVista = 0; // TOTAL_VISTA of the items the document keeps (not marked "EX")
        double slabsTotalVista = 0; // TOTAL_VISTA of the slabs and raw material (line "1"): the IPI's base
    };
    ItemSums itemSums();
    int instalmentCount();
    double instalmentSum();

    // The instalments of a stored document made the user's rows again (reloading it): the row of
    // sequence 0 is the down payment, every other row but the cash balance (99) an instalment.
    struct ReloadedInstalments {
        double downPayment = 0;
        int count = 0;
        QDate firstDue;   // invalid when there is no instalment
    };
    ReloadedInstalments reloadInstalments(int document);

private:
    db::Transaction& transaction_;
};

} // namespace orders_products
