/*
 * Changes the prices, cost or supplier of slabs already received, keeping the batch rows
 * (CONCHAPA) and the slab rows (CHAPA) in step. Each change runs as one callback of
 * inOneTransaction, which updates the rows, counts them and ends with one log line; a refusal
 * thrown inside leaves before that line is written. The column ENTRADA means two things here: in
 * CHAPA it holds the batch's CODIGO, in CONCHAPA the document's. That is why slabs of a document
 * are reached through a subquery on its batches.
 */
#include "purchasing_stock/SlabValueChanges.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "purchasing_stock/SlabReceipt.h"
#include "shell/ActivityLog.h"

#include <QVariant>

#include <cmath>

namespace purchasing_stock {

namespace {

// Used for the amounts in the log texts; the tables receive the values unrounded.
const QString kMoney = QStringLiteral("#,0.00");

QString money(double value) { return text::formatFloat(kMoney, value); }

// Runs a statement with the values its parameters name; returns the rows it changed.
int run(db::Transaction& tr, const QString& sql, const QVariantMap& values) {
    db::Statement st(tr, sql);
    // Binding goes by the names found in the statement, so one map can serve several statements:
    // without a cost, :VC is not in the text and its entry is passed over. A name missing from the
    // map would be bound as an empty QVariant, so the keys must match the SQL.
    for (const QString& name : st.paramNames())
        st.bind(name, values.value(name));
    st.execute();
    return static_cast<int>(st.affectedRows());
}

// The batch's material, or nothing when the batch is gone.
std::optional<int> batchMaterial(db::Transaction& tr, int batch) {
    db::Statement st(tr, QStringLiteral("SELECT CODPRO FROM CONCHAPA WHERE CODIGO = :B"));
    st.bind(QStringLiteral("B"), batch);
    st.openCursor();
    std::optional<int> material;
    if (st.fetch())
        material = st.value(0).toInt();
    st.closeCursor();
    return material;
}

const QString kBatchGone = QStringLiteral("A entrada de chapas selecionada não existe mais: ela pode ter sido excluída em "
                                          "outra estação. Nada foi alterado.");

// Writes through the caller's transaction, so the line is kept or undone together with the change
// it describes.
void log(db::Transaction& tr, const QString& event) {
    shell::appendToActivityLog(tr, shell::logEntry(kSlabChangesLogModule, event));
}

} // namespace

// The order of the checks shows outside: a sale price that is not above zero returns before the
// currency is looked at, so a wrong currency is refused just when there is something to write.
std::optional<SlabChangeCount> changeSlabPrices(db::Database& database, const SlabPriceChange& c) {
    // Written as a negation so that NaN, for which every comparison is false, returns here too;
    // testing for <= 0 would let it through.
    if (!(c.vlVenda > 0))
        return std::nullopt;
    const QString moeda = c.moeda.isEmpty() ? QStringLiteral("Real") : c.moeda;
    if (!isSlabCurrency(moeda))
        throw PurchaseRefusal(kWrongCurrency, PurchaseRefusal::Box::Currency);
    // An infinite sale price passes the test above, and the cost has not been tested at all yet,
    // so both are checked before they can reach a statement.
    if (!std::isfinite(c.vlVenda) || !std::isfinite(c.vlCusto))
        throw PurchaseRefusal(QStringLiteral("Valores de custo e venda devem ser números."));
    // A cost of zero or less means "leave the cost as it is": VL_CUSTO is then absent from both
    // updates and from the log line.
    const bool withCost = c.vlCusto > 0;

    SlabChangeCount count;
    inOneTransaction(database, [&](db::Transaction& tr) {
        // Read in the same transaction as the updates. It serves twice: it shows that the batch
        // still exists, and it gives the product code for the change to all free slabs.
        const std::optional<int> material = batchMaterial(tr, c.batch);
        if (!material)
            throw PurchaseRefusal(kBatchGone);
        // The piece carries its own comma, so the statement reads "SET VL_CUSTO = :VC, VL_VENDA =
        // ..." with a cost and "SET VL_VENDA = ..." without one.
        const QString costSet = withCost ? QStringLiteral("VL_CUSTO = :VC, ") : QString();
        const QVariantMap values{{QStringLiteral("VV"), c.vlVenda}, {QStringLiteral("MO"), moeda},
                                 {QStringLiteral("VC"), c.vlCusto}, {QStringLiteral("B"), c.batch},
                                 {QStringLiteral("P"), *material}};
        // The selected batch takes the new prices in both modes. With allFreeOfMaterial the other
        // batches of the material keep theirs, although their free slabs change.
        count.batches = run(tr, QStringLiteral("UPDATE CONCHAPA SET %1VL_VENDA = :VV, MOEDA = :MO WHERE CODIGO = :B").arg(costSet),
                            values);
        if (c.allFreeOfMaterial) {
            // Free slabs only, of every batch and document: reserved and sold slabs keep the
            // prices their quotes and orders were made with.
            count.slabs = run(tr, QStringLiteral("UPDATE CHAPA SET %1VL_VENDA = :VV, MOEDA = :MO "
                                                 "WHERE CODPRO = :P AND STATUS = '0'").arg(costSet), values);
        } else {
            count.slabs = run(tr, QStringLiteral("UPDATE CHAPA SET %1VL_VENDA = :VV, MOEDA = :MO WHERE ENTRADA = :B").arg(costSet),
                              values);
        }
        QString event = QStringLiteral("ALTERAÇÃO DE VALORES DE CHAPAS - ENTRADA DE CHAPAS = %1 - VL. VENDA = %2")
                            .arg(QString::number(c.batch), money(c.vlVenda));
        if (withCost)
            event += QStringLiteral(" - VL. CUSTO = ") + money(c.vlCusto);
        event += QStringLiteral(" - MOEDA = %1 - %2 = %3 CHAPA(S).")
                     .arg(moeda,
                          c.allFreeOfMaterial ? QStringLiteral("TODAS AS CHAPAS DISPONÍVEIS DO MATERIAL %1").arg(*material)
                                              : QStringLiteral("CHAPAS DA ENTRADA"),
                          QString::number(count.slabs));
        log(tr, event);
    });
    return count;
}

// The meaning of key follows the scope: a document's CODIGO or a batch's. Unlike in
// changeSlabPrices, zero is a cost to be written, and sale price and currency stay untouched.
SlabChangeCount changeSlabCost(db::Database& database, CostScope scope, int key, double vlCusto) {
    // The sign test alone is not enough: NaN < 0 is false, and positive infinity is not negative.
    if (!std::isfinite(vlCusto) || vlCusto < 0)
        throw PurchaseRefusal(QStringLiteral("O valor de custo não pode ser negativo."));
    SlabChangeCount count;
    inOneTransaction(database, [&](db::Transaction& tr) {
        const QVariantMap values{{QStringLiteral("VC"), vlCusto}, {QStringLiteral("K"), key}};
        QString event;
        if (scope == CostScope::Document) {
            // A document without batches is not refused: both counts are 0 and the log line is
            // still written with them.
            count.batches = run(tr, QStringLiteral("UPDATE CONCHAPA SET VL_CUSTO = :VC WHERE ENTRADA = :K"), values);
            count.slabs = run(tr, QStringLiteral("UPDATE CHAPA SET VL_CUSTO = :VC "
                                                 "WHERE ENTRADA IN (SELECT CODIGO FROM CONCHAPA WHERE ENTRADA = :K)"),
                              values);
            event = QStringLiteral("ALTERAÇÃO DO CUSTO DE TODAS AS ENTRADAS DE CHAPAS - DOCUMENTO = %1").arg(key);
        } else {
            count.batches = run(tr, QStringLiteral("UPDATE CONCHAPA SET VL_CUSTO = :VC WHERE CODIGO = :K"), values);
            // The update itself shows whether the batch exists, so no separate read is needed; the
            // throw comes before the slabs are touched.
            if (count.batches != 1)
                throw PurchaseRefusal(kBatchGone);
            count.slabs = run(tr, QStringLiteral("UPDATE CHAPA SET VL_CUSTO = :VC WHERE ENTRADA = :K"), values);
            event = QStringLiteral("ALTERAÇÃO DO CUSTO DAS CHAPAS - ENTRADA DE CHAPAS = %1").arg(key);
        }
        event += QStringLiteral(" - VL. CUSTO = %1 - %2 ENTRADA(S), %3 CHAPA(S).")
                     .arg(money(vlCusto), QString::number(count.batches), QString::number(count.slabs));
        log(tr, event);
    });
    return count;
}

// Both reads come before the first update: the register supplies the name to copy, and the
// document's former supplier has to be read while it is still there, because the log line tells
// from whom and to whom it moved.
SlabChangeCount moveToSupplier(db::Database& database, int document, int supplier) {
    SlabChangeCount count;
    inOneTransaction(database, [&](db::Transaction& tr) {
        // The trailing underscore is needed because register is a reserved word in C++.
        db::Statement register_(tr, QStringLiteral("SELECT RAZAO FROM FORNECEDORES WHERE CODIGO = :F"));
        register_.bind(QStringLiteral("F"), supplier);
        register_.openCursor();
        const bool found = register_.fetch();
        const QString razao = found ? register_.value(0).toString() : QString();
        register_.closeCursor();
        if (!found)
            throw PurchaseRefusal(QStringLiteral("Fornecedor não encontrado: ele pode ter sido excluído em outra estação."));

        // The kind condition limits the search to slab documents, so a code belonging to another
        // kind of purchase ends in the refusal below.
        db::Statement before(tr, QStringLiteral("SELECT COD_FOR, FORNECEDOR FROM ENTRADA WHERE CODIGO = :D AND ") +
                                     kindCondition(PurchaseKind::Slab));
        before.bind(QStringLiteral("D"), document);
        before.openCursor();
        const bool exists = before.fetch();
        const QString previous = exists ? QStringLiteral("%1-%2").arg(before.value(0).toString(), before.value(1).toString())
                                        : QString();
        before.closeCursor();
        if (!exists)
            throw PurchaseRefusal(QStringLiteral("Documento não encontrado: ele pode ter sido excluído em outra estação."));

        // The document and its items keep 40 characters of the name, the batches 60.
        const QVariantMap values{{QStringLiteral("F"), supplier}, {QStringLiteral("N40"), razao.left(40)},
                                 {QStringLiteral("N60"), razao.left(60)}, {QStringLiteral("D"), document}};
        run(tr, QStringLiteral("UPDATE ENTRADA SET COD_FOR = :F, FORNECEDOR = :N40 WHERE CODIGO = :D"), values);
        run(tr, QStringLiteral("UPDATE ENTRADA1 SET COD_FOR = :F, FORNECEDOR = :N40 WHERE N_ENTRADA = :D"), values);
        count.batches = run(tr, QStringLiteral("UPDATE CONCHAPA SET CODFOR = :F, FORNECEDOR = :N60 WHERE ENTRADA = :D"), values);
        count.slabs = run(tr, QStringLiteral("UPDATE CHAPA SET CODFOR = :F "
                                             "WHERE ENTRADA IN (SELECT CODIGO FROM CONCHAPA WHERE ENTRADA = :D)"),
                          values);
        // All the values go into one arg() call, which fills the markers in a single pass. With
        // chained calls, a supplier name containing "%5" would have a later value written into it.
        log(tr, QStringLiteral("ALTERAÇÃO DE FORNECEDOR - DOCUMENTO = %1 - DE %2 PARA %3-%4 - %5 ENTRADA(S), %6 CHAPA(S).")
                    .arg(QString::number(document), previous, QString::number(supplier), razao,
                         QString::number(count.batches), QString::number(count.slabs)));
    });
    return count;
}

} // namespace purchasing_stock
