/*
 * Changes the prices of an owner's work rows by one percentage. The rows are read and filtered
 * into memory, the new amounts are computed without touching the database, and the results are
 * written back under the same transaction, which is left uncommitted. The refusal test is separate
 * and is not repeated by the update, so the caller has to ask it first.
 */
#include "orders_products/ItemPercentage.h"

#include "orders_products/ItemEntryRules.h"
#include "platform/db/Statement.h"
#include "platform/text/Format.h"

#include <QVariant>

#include <vector>

namespace orders_products::allitems {

bool changes(LineFilter filter, const QString& linha, bool marked) {
    switch (filter) {
    case LineFilter::Marked:
        return marked;
    case LineFilter::All:
        // This is a text comparison, so a blank line code also sorts below "5" and is taken.
        return linha.trimmed().compare(QLatin1String("5")) < 0;
    case LineFilter::RawMaterial:
        return linha.trimmed() == QLatin1String("1");
    case LineFilter::Resale:
        return linha.trimmed() == QLatin1String("2");
    case LineFilter::Service:
        return linha.trimmed() == QLatin1String("3");
    case LineFilter::Labour:
        return linha.trimmed() == QLatin1String("4");
    }
    return false;
}

// Price 123.00 and total 246.00 less 5 per cent: the reduction of 6.15 gives 116.85, or 117.00 on
// a marked item where it becomes 6. The total is 233.70 either way, since the totals take the
// plain percentage.
ItemAmounts applyPercent(const ItemAmounts& a, double p, bool markedItem) {
    double reduction = p * a.precoUnit / 100;
    if (markedItem)
        reduction = text::roundHalfEven(reduction, 0);
    return {itementry::cents(a.precoUnit - reduction), itementry::cents(a.totalVista - p * a.totalVista / 100),
            itementry::cents(a.totalPrazo - p * a.totalPrazo / 100)};
}

std::optional<QString> percentRefusal(double p, bool onlySurcharges) {
    // Zero is refused as well, since it is no surcharge.
    if (onlySurcharges && p >= 0)
        return kOnlySurcharges;
    return std::nullopt;
}

int applyToWorkRows(db::Transaction& tr, int owner, double p, LineFilter filter) {
    struct Row {
        int cod1 = 0;
        ItemAmounts amounts;
    };
    std::vector<Row> rows;
    db::Statement read(tr, QStringLiteral(
        "SELECT COD1, LINHA, MARCADO, PRECO_UNIT, TOTAL_VISTA, TOTAL_PRAZO FROM X_MOVITEMP "
        "WHERE USUARIO = :USUARIO ORDER BY AMBIENTE, JUNTA, COD1"));
    read.bind(QStringLiteral("USUARIO"), owner);
    read.openCursor();
    while (read.fetch()) {
        const bool marked = read.value(2).toString().trimmed() == QLatin1String("X");
        if (!changes(filter, read.value(1).toString(), marked))
            continue;
        rows.push_back({read.value(0).toInt(), {read.value(3).toDouble(), read.value(4).toDouble(), read.value(5).toDouble()}});
    }
    // The cursor is finished before the same table is updated, so the writes cannot disturb the
    // reading.
    read.closeCursor();

    db::Statement write(tr, QStringLiteral(
        "UPDATE X_MOVITEMP SET PRECO_UNIT = :PRECO, TOTAL_VISTA = :VISTA, TOTAL_PRAZO = :PRAZO, MARCADO = NULL "
        "WHERE COD1 = :COD1 AND USUARIO = :USUARIO"));
    // Bound once for the whole loop; the other parameters change with the row.
    write.bind(QStringLiteral("USUARIO"), owner);
    for (const Row& r : rows) {
        const ItemAmounts changed = applyPercent(r.amounts, p, filter == LineFilter::Marked);
        write.bind(QStringLiteral("PRECO"), changed.precoUnit);
        write.bind(QStringLiteral("VISTA"), changed.totalVista);
        write.bind(QStringLiteral("PRAZO"), changed.totalPrazo);
        write.bind(QStringLiteral("COD1"), r.cod1);
        write.execute();
    }
    return static_cast<int>(rows.size());
}

} // namespace orders_products::allitems
