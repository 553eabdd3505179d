/*
 * Turns slab filters into queries on CHAPA, gathers stock figures into per-user work tables, and
 * frees or deletes single slabs. A filter becomes one SELECT in openSlabs, and buildSlabSummary
 * walks that open dataset to write its product rows. The grouping compares neighbouring slabs, so
 * it depends on the CODPRO order that openSlabs asks for. The builders work in the caller's
 * transaction and leave the commit to it, while releaseReservedSlab and deleteSlab open their own
 * and tell the user of a failure themselves.
 */
#include "purchasing_stock/SlabStock.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Messages.h"
#include "purchasing_stock/SlabMaterialStock.h"
#include "shell/CommitOrUndo.h"
#include "shell/KeyCounters.h"
#include "shell/WorkRows.h"

#include <QVariant>

#include <vector>

namespace purchasing_stock {

namespace {

// The table name is put into the text because a statement cannot take a name as a bound value, so
// it has to come from code, as the two literals in latestRates do. Of two quotes on one date the
// higher CODIGO wins; an empty table gives 0.
double latest(db::Transaction& transaction, const QString& table) {
    db::Statement st(transaction, QStringLiteral("SELECT FIRST 1 VALOR FROM %1 ORDER BY DATA DESC, CODIGO DESC").arg(table));
    st.openCursor();
    const double value = st.fetch() ? st.value(0).toDouble() : 0.0;
    st.closeCursor();
    return value;
}

// The delete belongs to the caller's transaction: a rollback brings the old rows back as well as
// undoing whatever was built after them.
void clearWithOrphans(db::Transaction& transaction, const QString& table) {
    // Rows nobody owns were left by an interrupted run; nobody will read them.
    db::Statement st(transaction, QStringLiteral("DELETE FROM %1 WHERE USUARIO = :U OR USUARIO IS NULL").arg(table));
    st.bind(QStringLiteral("U"), shell::workrows::owner());
    st.execute();
}

} // namespace

// The result says whether the text was acceptable, batch whether it held a number: blanks give
// true and no batch, "12" gives true and 12, "12a" or a number too large for int gives false and
// no batch. The reset comes first so that a number from an earlier call does not survive.
bool parseBatch(const QString& typed, std::optional<int>& batch) {
    const QString text = typed.trimmed();
    batch.reset();
    if (text.isEmpty())
        return true;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        return false;
    batch = value;
    return true;
}

// Conditions and values are added side by side, so a parameter is set just when its name is in the
// text. Closing and clearing first matters when the query is reused: a value of the previous
// filter, such as an old NLOTE, would otherwise remain.
void openSlabs(db::Query& query, const SlabFilter& f) {
    query.close();
    query.clearParams();
    QStringList where;
    if (f.product) {
        where << QStringLiteral("CODPRO = :CODPRO");
        query.setParam(QStringLiteral("CODPRO"), *f.product);
    }
    // All three cases add a condition, so the WHERE clause has at least one even when no other
    // filter is set. STATUS is compared as text: below '2' are '0' and '1'.
    switch (f.status) {
    case SlabFilter::Status::Free: where << QStringLiteral("STATUS = '0'"); break;
    case SlabFilter::Status::Reserved: where << QStringLiteral("STATUS = '1'"); break;
    case SlabFilter::Status::All: where << QStringLiteral("STATUS < '2'"); break;
    }
    if (f.batch) {
        where << QStringLiteral("NLOTE = :NLOTE");
        query.setParam(QStringLiteral("NLOTE"), *f.batch);
    }
    if (f.supplier) {
        where << QStringLiteral("CODFOR = :CODFOR");
        query.setParam(QStringLiteral("CODFOR"), *f.supplier);
    }
    if (!f.currency.isEmpty()) {
        where << QStringLiteral("MOEDA = :MOEDA");
        query.setParam(QStringLiteral("MOEDA"), f.currency);
    }
    query.sql() = {QStringLiteral("SELECT * FROM CHAPA WHERE ") + where.join(QStringLiteral(" AND ")),
                   f.product ? QStringLiteral("ORDER BY CODPRO, NUMERO") : QStringLiteral("ORDER BY CODPRO")};
    query.open();
}

// The match is exact, so "dolar" or an empty text gives nothing, which callers treat as an unknown
// currency. A missing quote is different: the rate is then 0 but present, and the slab's amounts
// come out as 0.
std::optional<double> Rates::of(const QString& currency) const {
    if (currency == QLatin1String("Real"))
        return 1.0;
    if (currency == QLatin1String("Dolar"))
        return dollar;
    if (currency == QLatin1String("Euro"))
        return euro;
    return std::nullopt;
}

Rates latestRates(db::Transaction& transaction) {
    Rates r;
    r.dollar = latest(transaction, QStringLiteral("DOLAR"));
    r.euro = latest(transaction, QStringLiteral("EURO"));
    return r;
}

// Works in two passes: the dataset is walked once to collect a Line for each run of equal CODPRO,
// then the lines are inserted. Slabs not sorted by product would give one product several rows.
int buildSlabSummary(db::Transaction& transaction, db::Query& slabs, const Rates& rates,
                     const std::function<void(int, int)>& progress) {
    clearWithOrphans(transaction, QStringLiteral("X_MOVITEMP"));
    struct Line {
        qint64 product = 0;
        QString description;
        double area = 0;
        int counted = 0;
        double sale = 0;
        double cost = 0;
        bool inReais = false;
    };
    std::vector<Line> lines;
    // The count is taken after moving to the last record and before the walk, because progress
    // reports it from the first slab on; first() then returns to the start.
    slabs.last();
    const int total = slabs.recordCount();
    int done = 0;
    for (slabs.first(); !slabs.eof(); slabs.next()) {
        const qint64 product = slabs.fieldByName(QStringLiteral("CODPRO")).asInteger();
        if (lines.empty() || lines.back().product != product) {
            lines.emplace_back();
            lines.back().product = product;
        }
        Line& l = lines.back();
        l.description = slabs.fieldByName(QStringLiteral("DESCRICAO")).asString();
        const double area = slabs.fieldByName(QStringLiteral("COMP")).asFloat() *
                            slabs.fieldByName(QStringLiteral("ALTURA")).asFloat();
        l.area += area;
        // Prices are per square metre, so price x rate x area is the slab's worth in reais: a slab
        // of 2 x 1.5 at 100 "Dolar" with a rate of 5 adds 3 to the area and 1500 to the sale
        // total.
        if (const auto rate = rates.of(slabs.fieldByName(QStringLiteral("MOEDA")).asString())) {
            l.sale += slabs.fieldByName(QStringLiteral("VL_VENDA")).asFloat() * *rate * area;
            l.cost += slabs.fieldByName(QStringLiteral("VL_CUSTO")).asFloat() * *rate * area;
            ++l.counted;
            l.inReais = true;
        }
        if (progress)
            progress(++done, total);
    }
    db::Statement insert(transaction,
                         QStringLiteral("INSERT INTO X_MOVITEMP (COD1, N_VENDAS, DESCRICAO, QTDE, QTDE_M2, TOTAL_VISTA, "
                                        "PR_CUSTO, UN, USUARIO) VALUES (GEN_ID(GEN_X_MOVITEMP_ID, 1), :N_VENDAS, "
                                        ":DESCRICAO, :QTDE, :QTDE_M2, :TOTAL_VISTA, :PR_CUSTO, :UN, :USUARIO)"));
    const int owner = shell::workrows::owner();
    for (const Line& l : lines) {
        insert.bind(QStringLiteral("N_VENDAS"), l.product);
        insert.bind(QStringLiteral("DESCRICAO"), l.description);
        insert.bind(QStringLiteral("QTDE"), l.area);
        insert.bind(QStringLiteral("QTDE_M2"), l.counted);
        // When no slab of the product had a known currency, both totals and the mark are stored as
        // NULL, which keeps "no value known" apart from a total of 0.
        insert.bind(QStringLiteral("TOTAL_VISTA"), l.inReais ? QVariant(l.sale) : QVariant());
        insert.bind(QStringLiteral("PR_CUSTO"), l.inReais ? QVariant(l.cost) : QVariant());
        insert.bind(QStringLiteral("UN"), l.inReais ? QVariant(QStringLiteral("R$")) : QVariant());
        insert.bind(QStringLiteral("USUARIO"), owner);
        insert.execute();
    }
    return total;
}

void clearCheckList(db::Transaction& transaction) { clearWithOrphans(transaction, QStringLiteral("X_CHAPATEMP")); }

// The copy runs in the database as one INSERT from a SELECT, so the affected rows are the slabs
// listed: 0 when no slab is free.
int buildCheckList(db::Transaction& transaction) {
    clearCheckList(transaction);
    db::Statement st(transaction,
                     QStringLiteral("INSERT INTO X_CHAPATEMP (COD1, NUMERO, DESCRICAO, COMP, ALTURA, QTDE_ME, NLOTE, USUARIO) "
                                    "SELECT GEN_ID(GEN_X_CHAPATEMP_ID, 1), NUMERO, DESCRICAO, COMP, ALTURA, QTDE_M2, "
                                    "NLOTE, :U FROM CHAPA WHERE STATUS = '0' ORDER BY DESCRICAO, NUMERO"));
    st.bind(QStringLiteral("U"), shell::workrows::owner());
    st.execute();
    return static_cast<int>(st.affectedRows());
}

// The status is tested in the UPDATE itself, so check and change are one step: a slab sold after
// the window was filled matches no row and stays as it is.
bool releaseReservedSlab(db::Database& database, int slab) {
    db::Transaction transaction(database);
    try {
        // Freed by hand, the slab is no longer held by the document that reserved it.
        db::Statement st(transaction, QStringLiteral(
            "UPDATE CHAPA SET STATUS = '0', C_VENDA = NULL WHERE CODIGO = :C AND STATUS = '1'"));
        st.bind(QStringLiteral("C"), slab);
        st.execute();
        if (st.affectedRows() == 1) {
            transaction.commit();
            return true;
        }
        transaction.rollback();
        ui::Messages::showMessage(QStringLiteral("Esta chapa não está mais reservada (foi vendida, liberada ou excluída "
                                                 "em outra estação). Nada foi alterado."));
        return false;
    } catch (const db::Error&) {
        // The error may come from the commit as well as from the update, so the transaction is
        // asked whether there is still something to roll back. This is done before the message, so
        // nothing is left open while the user is told.
        if (transaction.isActive())
            transaction.rollback();
        ui::Messages::showMessage(shell::kWriteFailed);
        return false;
    }
}

bool deleteSlab(db::Database& database, int slab) {
    bool deleted = false;
    try {
        // A receipt on the same product holds its stock row for a moment: wait for it rather than
        // refuse the deletion.
        shell::retryWhileLocked(shell::LockRetry{}, shell::kDeleteFailed, [&] {
            // Created inside the retried function, so another attempt starts with a new
            // transaction and carries nothing over from the one before.
            db::Transaction transaction(database);
            // A slab still in stock (free or reserved) takes its area off the product's stock with
            // it, as its receipt brought it in; a sold slab's area left with the order that sold it.
            // The status is the one deleted, whatever the grid showed.
            db::Statement st(transaction, QStringLiteral(
                "DELETE FROM CHAPA WHERE CODIGO = :C RETURNING CODPRO, COALESCE(QTDE_M2, 0), STATUS"));
            st.bind(QStringLiteral("C"), slab);
            st.execute();
            if (st.affectedRows() != 1)
                return;   // gone already: told below
            // These values come from RETURNING, as the row was when deleted: a free slab of 4.5 m2
            // takes 4.5 off its product's stock, and a NULL area counts 0.
            const QString status = st.value(2).toString();
            if (status == QLatin1String("0") || status == QLatin1String("1")) {
                SlabAreaMoves gone;
                gone.left(st.value(0).toInt(), st.value(1).toDouble());
                gone.apply(transaction);
            }
            transaction.commit();
            // Set after the commit, so a slab already gone and a refused write both leave it false
            // and end in the message below.
            deleted = true;
        });
    } catch (const db::Error&) {
        // Told below, as the failure the user can act on.
    }
    if (!deleted)
        ui::Messages::showMessage(shell::kDeleteFailed);
    return deleted;
}

} // namespace purchasing_stock
