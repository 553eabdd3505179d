#pragma once

#include "order_printing/PeriodFields.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace operations {

// The states a delivery order list is narrowed to: "A Entregar" (TIPO '1'), "Entregue(s)" ('2'),
// "Todos".
enum class DeliveryState { ToDeliver, Delivered, All };

// The conditions, order and bound values of one list, and the row the list stands on after opening.
struct ListStatement {
    QStringList conditions;   // joined by AND
    QString orderBy;          // empty: none
    QVariantMap params;
    bool atLast = false;

    // The statement lines: the select given, the conditions, the order.
    QStringList lines(const QString& select) const;
};

// What tells the delivery order search and the deletion window's lists apart.
struct DeliveryListProfile {
    // A user held to his own delivery orders: the lists by state hold only those whose seller is
    // his name; the searches by name, number and period are not restricted.
    std::optional<QString> seller;
    // The column the number search matches: the number users see (ORC_ORIGEM) or the key (CODIGO).
    QString numberColumn = QStringLiteral("ORC_ORIGEM");
    // "Todos" in the name and number searches lists only delivery orders saved with a value.
    bool allMeansSaved = true;
    // The period list stands on its last row (otherwise on its first).
    bool periodAtLast = false;
};

// The lists of delivery orders, one function per filter. Texts and dates are bound values.
class DeliveryOrderLists {
public:
    DeliveryOrderLists(DeliveryListProfile profile, DeliveryState state) : profile_(std::move(profile)), state_(state) {}

    // By state alone: ordered by key, standing on the last one.
    ListStatement byState() const;
    // Customer name containing the text; no order, standing on the first.
    ListStatement byName(const QString& typed) const;
    // The number column containing the typed text; no order, standing on the first.
    ListStatement byNumber(const QString& typed) const;
    // Delivery orders generated in the period, ordered by key.
    ListStatement byPeriod(const order_printing::Period& period) const;

private:
    QStringList stateConditions(bool allMeansSaved) const;
    ListStatement containing(const QString& column, const QString& typed) const;

    DeliveryListProfile profile_;
    DeliveryState state_;
};

} // namespace operations
