/*
 * Reprices the slabs of one currency in a single transaction. The matching products are first read
 * into memory, then each price is computed by recalculatedSlabPrice and written back by its code.
 * Products that give no price are collected for the caller, while a failure undoes the whole run
 * and is thrown on.
 */
#include "registers/PriceRecalculation.h"

#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "registers/PriceComposition.h"

#include <QVector>

namespace registers {

namespace {

// The code stays a QVariant so that the update binds the value just as it was read.
struct StoredSlab {
    QVariant code;
    QString description;
    PriceEntries entries;
};

} // namespace

RecalculationOutcome recalculateImportedSlabs(db::Database& database, const QString& origem, double quote) {
    db::Transaction tr(database);
    RecalculationOutcome outcome;
    try {
        // The rows are gathered first so that the cursor is closed before the same table is
        // updated.
        QVector<StoredSlab> slabs;
        {
            db::Statement select(tr, QStringLiteral(
                "SELECT CODIGO, DESCRICAO, CUSTO, FRETE, PERDA, ICMS_D, GANHO, COMISSAO1, AD_DESCONTO "
                "FROM PRODUTOS WHERE LINHA = '1' AND ORIGEM = :ORIGEM"));
            select.bind(QStringLiteral("ORIGEM"), origem);
            select.openCursor();
            while (select.fetch()) {
                // A null counts as 0.
                auto number = [&select](int column) { return select.value(column).toDouble(); };
                // Kind, currency and quotes keep their defaults: the query has already chosen the
                // slabs, and the price is computed from the quote argument.
                StoredSlab s;
                s.code = select.value(0);
                s.description = select.value(1).toString();
                s.entries.cost = number(2);
                s.entries.freight = number(3);
                s.entries.loss = number(4);
                s.entries.tax = number(5);
                s.entries.margin = number(6);
                s.entries.commission = number(7);
                s.entries.discount = number(8);
                slabs.append(s);
            }
            select.closeCursor();
        }
        // One statement serves the whole loop; both parameters are bound again for each product.
        db::Statement update(tr, QStringLiteral("UPDATE PRODUTOS SET VL_VENDA = :VL_VENDA WHERE CODIGO = :CODIGO"));
        for (const StoredSlab& s : slabs) {
            const std::optional<double> price = recalculatedSlabPrice(s.entries, quote);
            // No price is not a failure: the product keeps its stored price and the loop goes on.
            if (!price) {
                outcome.skipped << QStringLiteral("%1 - %2").arg(s.code.toString(), s.description);
                continue;
            }
            update.bind(QStringLiteral("VL_VENDA"), *price);
            update.bind(QStringLiteral("CODIGO"), s.code);
            update.execute();
            // No row touched means the product vanished after it was read. Throwing inside the try
            // block also undoes the prices already written.
            if (update.affectedRows() != 1)
                throw db::Error(QStringLiteral("O produto %1 foi excluído em outra estação.").arg(s.code.toString()));
            ++outcome.updated;
        }
        tr.commit();
    } catch (...) {
        // Rolls back only a transaction that is still active, then passes on the original error,
        // so the caller never receives a partial count.
        if (tr.isActive())
            tr.rollback();
        throw;
    }
    return outcome;
}

} // namespace registers
