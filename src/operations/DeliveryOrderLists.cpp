#include "operations/DeliveryOrderLists.h"

#include "platform/text/Format.h"

namespace operations {

QStringList ListStatement::lines(const QString& select) const {
    QStringList l{select};
    if (!conditions.isEmpty())
        l << QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (!orderBy.isEmpty())
        l << QStringLiteral("ORDER BY ") + orderBy;
    return l;
}

QStringList DeliveryOrderLists::stateConditions(bool allMeansSaved) const {
    switch (state_) {
    case DeliveryState::ToDeliver: return {QStringLiteral("TIPO = '1'")};
    case DeliveryState::Delivered: return {QStringLiteral("TIPO = '2'")};
    case DeliveryState::All: break;
    }
    return allMeansSaved ? QStringList{QStringLiteral("VALOR > 0")} : QStringList{};
}

ListStatement DeliveryOrderLists::byState() const {
    ListStatement s;
    s.conditions = stateConditions(false);
    s.orderBy = QStringLiteral("CODIGO");
    s.atLast = true;
    // Only the lists by state are a seller's own: the searches by name, number and period find
    // every delivery order, so that whoever records deliveries finds the one in hand.
    if (profile_.seller) {
        s.conditions << QStringLiteral("VENDEDOR = :VENDEDOR");
        s.params.insert(QStringLiteral("VENDEDOR"), *profile_.seller);
    }
    return s;
}

ListStatement DeliveryOrderLists::containing(const QString& column, const QString& typed) const {
    ListStatement s;
    s.conditions = stateConditions(profile_.allMeansSaved);
    // A number column is compared as its text, so "12" finds 12, 112 and 120.
    s.conditions << QStringLiteral("UPPER(%1) LIKE :N").arg(column);
    s.params.insert(QStringLiteral("N"), QStringLiteral("%%1%").arg(text::upperAsDatabase(typed)));
    return s;
}

ListStatement DeliveryOrderLists::byName(const QString& typed) const { return containing(QStringLiteral("NOMCLI"), typed); }

ListStatement DeliveryOrderLists::byNumber(const QString& typed) const {
    // Only the two columns a profile may name reach the statement's text.
    const QString column = profile_.numberColumn == QLatin1String("CODIGO") ? QStringLiteral("CODIGO") : QStringLiteral("ORC_ORIGEM");
    return containing(column, typed);
}

ListStatement DeliveryOrderLists::byPeriod(const order_printing::Period& period) const {
    ListStatement s;
    s.conditions << QStringLiteral("DATA >= :D1") << QStringLiteral("DATA <= :D2") << stateConditions(false);
    s.params.insert(QStringLiteral("D1"), period.from);
    s.params.insert(QStringLiteral("D2"), period.to);
    s.orderBy = QStringLiteral("CODIGO");
    s.atLast = profile_.periodAtLast;
    return s;
}

} // namespace operations
