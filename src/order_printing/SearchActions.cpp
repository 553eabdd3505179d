/*
 * Carries out what the order searches do to their current document. The writes hand a lambda to
 * inTransaction, which commits only when the lambda has set its commit flag, so an early return
 * leaves the rows as they were. An exchange takes two steps: exchangeFigures works out the stock
 * moves from a plain read, and exchangeProduct works them out again with the item locked and
 * compares the two before it writes. Log lines go through the same transaction as the change they
 * tell of. The follow-up log is apart from this, in its own BOLETIM row, which reader and writer
 * pick by the same rule.
 */
#include "order_printing/SearchActions.h"

#include "orders_products/OrderStock.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "shell/ActivityLog.h"

#include <QDateTime>

#include <functional>

namespace order_printing {

namespace {

// Runs the work in one transaction; commits when it says so, rolls back otherwise and on any
// failure (which goes on to the caller).
template <class Result>
Result inTransaction(db::Database& database, const std::function<Result(db::Transaction&, bool& commit)>& work,
                     const db::TransactionParams& params = db::TransactionParams::readCommitted()) {
    db::Transaction tr(database, params, db::EndAction::Rollback);
    try {
        // Starts false, so work that returns early, even after an UPDATE has run, has its changes
        // undone.
        bool commit = false;
        Result r = work(tr, commit);
        if (commit)
            tr.commit();
        else if (tr.isActive())
            tr.rollback();
        return r;
    } catch (...) {
        // The failure may have come after the transaction ended, so only one still active is
        // rolled back.
        if (tr.isActive())
            tr.rollback();
        throw;
    }
}

// The document of the item rewritten gets a new version: a window that consulted it before saves
// nothing over the change.
void raiseVersionOfItemsDocument(db::Transaction& tr, int item) {
    // In SQL NULL + 1 is NULL, so COALESCE is what takes a document without a version to 1. The
    // document is found through its item, as callers hold only the item's number.
    db::Statement st(tr, QStringLiteral("UPDATE MOVIMENTO SET VERSAO = COALESCE(VERSAO, 0) + 1 "
                                        "WHERE CODIGO = (SELECT N_VENDAS FROM MOVIMENTO1 WHERE I_VENDAS = :I)"));
    st.bind(QStringLiteral("I"), item);
    st.execute();
}

constexpr int kDescriptionWidth = 60;   // MOVIMENTO1.DESCRICAO
// Longer comments are cut to this width before they are bound, as the column would not take them.
constexpr int kCommentWidth = 250;      // MOVIMENTO.COMENTARIO

// An order's item as an exchange of its product sees it, with its document's type, kind and stock
// setting.
struct ExchangedItem {
    orders_products::StockItem stock;
    QString type;          // MOVIMENTO.TIPO
    bool slab = false;     // a slab document
    QString setting;       // MOVIMENTO.ESTOQUE_NFE
};

// The item, locked (the exchange) or only read (the panel); nothing when it is gone.
std::optional<ExchangedItem> exchangedItem(db::Transaction& tr, int item, bool lock) {
    const QString document = QStringLiteral(
        "(SELECT TIPO FROM MOVIMENTO WHERE CODIGO = I.N_VENDAS), (SELECT ID FROM MOVIMENTO WHERE CODIGO = I.N_VENDAS), "
        "(SELECT ESTOQUE_NFE FROM MOVIMENTO WHERE CODIGO = I.N_VENDAS)");
    // Setting I_VENDAS to itself changes no value but takes the row's write lock until the
    // transaction ends, and RETURNING reads the row in the same statement. No other workstation
    // can then change the item between this read and the exchange's own write.
    db::Statement st(tr, lock ? QStringLiteral("UPDATE MOVIMENTO1 I SET I_VENDAS = I_VENDAS WHERE I_VENDAS = :I RETURNING %1, %2")
                                    .arg(orders_products::kStockItemColumns, document)
                              : QStringLiteral("SELECT %1, %2 FROM MOVIMENTO1 I WHERE I_VENDAS = :I")
                                    .arg(orders_products::kStockItemColumns, document));
    st.bind(QStringLiteral("I"), item);
    if (lock) {
        st.execute();
        if (st.affectedRows() != 1)
            return std::nullopt;
    } else {
        st.openCursor();
        if (!st.fetch())
            return std::nullopt;
    }
    // The columns of kStockItemColumns come first, so the three subqueries are read from index 7
    // on: type at 7, ID at 8, stock setting at 9. If that column list grows or shrinks, these
    // indexes must move with it.
    return ExchangedItem{orders_products::storedStockItem(st), st.value(7).toString(),
                         st.value(8).toString().trimmed() == QLatin1String("1"), st.value(9).toString()};
}

// What a movement moves in the balance, as the panel shows it: nothing where nothing moves. What an
// item owes a product that left the register is shown all the same: the exchange then names the item
// whose stock had nowhere to go back to.
double shownMove(const orders_products::OrderStock::Movement& m) {
    using Outcome = orders_products::OrderStock::Outcome;
    // Only saldo enters the figures; salprev, which the exchange also records with the item, is
    // not compared.
    return m.outcome == Outcome::Moved || m.outcome == Outcome::ProductGone ? m.move.saldo : 0.0;
}

bool productExists(db::Transaction& tr, int product) {
    db::Statement st(tr, QStringLiteral("SELECT CODIGO FROM PRODUTOS WHERE CODIGO = :P"));
    st.bind(QStringLiteral("P"), product);
    return !st.firstRow().isEmpty();
}

} // namespace

SearchActions::LostMark SearchActions::toggleLost(int document) {
    return inTransaction<LostMark>(database_, [&](db::Transaction& tr, bool& commit) {
        // The database flips the mark from its current value, so nothing read earlier can be
        // stale. A NULL mark fails the test OP = 'X' and falls to ELSE: NULL becomes 'X', and the
        // next call makes it NULL again.
        db::Statement st(tr, QStringLiteral(
            "UPDATE MOVIMENTO SET OP = CASE WHEN OP = 'X' THEN NULL ELSE 'X' END "
            "WHERE CODIGO = :N AND %1 RETURNING TIPO, OP").arg(documentCondition(kind_)));
        st.bind(QStringLiteral("N"), document);
        st.execute();
        if (st.affectedRows() != 1)
            return LostMark::Gone;
        // The UPDATE has already run by now; returning with commit still false is what undoes it
        // for an order.
        if (kind_ == DocumentKind::Product && st.value(0).toString() != QLatin1String("1"))
            return LostMark::NotAQuote;
        commit = true;
        // RETURNING gives the new OP, so 'X' here means this call set the mark.
        return st.value(1).toString() == QLatin1String("X") ? LostMark::Marked : LostMark::Cleared;
    });
}

bool SearchActions::saveComment(int document, const QString& comment) {
    return inTransaction<bool>(database_, [&](db::Transaction& tr, bool& commit) {
        db::Statement st(tr, QStringLiteral("UPDATE MOVIMENTO SET COMENTARIO = :C WHERE CODIGO = :N AND %1").arg(documentCondition(kind_)));
        st.bind(QStringLiteral("C"), comment.left(kCommentWidth));
        st.bind(QStringLiteral("N"), document);
        st.execute();
        // No row matches when the document is gone or belongs to another order window; the caller
        // then gets false.
        commit = st.affectedRows() == 1;
        return commit;
    });
}

bool SearchActions::changeDate(int document, const QDate& date) {
    // OLD.DATA is the date before this UPDATE; the log entry needs it, and no separate read could
    // let another change slip in between.
    return inTransaction<bool>(database_, [&](db::Transaction& tr, bool& commit) {
        // A new version: a window that consulted the document before saves nothing over its new date.
        db::Statement header(tr, QStringLiteral("UPDATE MOVIMENTO SET DATA = :D, VERSAO = COALESCE(VERSAO, 0) + 1 "
                                                "WHERE CODIGO = :N AND %1 RETURNING OLD.DATA")
                                     .arg(documentCondition(kind_)));
        header.bind(QStringLiteral("D"), date);
        header.bind(QStringLiteral("N"), document);
        header.execute();
        if (header.affectedRows() != 1)
            return false;
        const QDate before = header.value(0).toDate();
        // Items carry their own copy of the date, so both tables change in this one transaction or
        // neither does.
        db::Statement items(tr, QStringLiteral("UPDATE MOVIMENTO1 SET DATA = :D WHERE N_VENDAS = :N"));
        items.bind(QStringLiteral("D"), date);
        items.bind(QStringLiteral("N"), document);
        items.execute();
        shell::appendToActivityLog(
            tr, shell::logEntry(QStringLiteral("VENDAS - PESQUISA DE ORÇAMENTOS E PEDIDOS"),
                                QStringLiteral("ALTERAÇÃO DE DATA DO DOCUMENTO %1 DE %2 PARA %3")
                                    .arg(document)
                                    .arg(text::dateToStr(before), text::dateToStr(date))));
        commit = true;
        return true;
    });
}

// Takes no lock and writes nothing, so the figures may be out of date by the time the user
// confirms; exchangeProduct checks them again when they are handed to it.
std::optional<SearchActions::ExchangeFigures> SearchActions::exchangeFigures(int item, const QString& newCode) {
    db::Transaction tr(database_, db::TransactionParams::readCommitted(), db::EndAction::Rollback);
    const std::optional<ExchangedItem> it = exchangedItem(tr, item, false);
    if (!it || it->type != QLatin1String("2"))
        return std::nullopt;
    orders_products::OrderStock stock(tr, it->slab, it->setting);
    ExchangeFigures figures;
    figures.givenBack = shownMove(stock.givingBack(it->stock));
    if (const auto key = orders_products::stockProductKey(newCode)) {
        // Only the product differs from the stored item, so the new product is charged for what
        // the item already holds.
        orders_products::StockItem replacing = it->stock;
        replacing.product = QString::number(*key);
        figures.taken = shownMove(stock.taking(replacing));
    }
    return figures;
}

SearchActions::Exchange SearchActions::exchangeProduct(int item, const QString& newCode, const QString& newDescription,
                                                       const std::optional<ExchangeFigures>& shown) {
    // Cleared before anything can fail, so a refused exchange does not leave the item of an
    // earlier one in the list.
    unreturned_.clear();
    QString unreturned;
    // What the item holds decides both stocks' moves: read where they are written.
    const Exchange outcome = inTransaction<Exchange>(database_, [&](db::Transaction& tr, bool& commit) {
        // Checked before the item is read, so a code that names no product takes no lock.
        const auto newKey = orders_products::stockProductKey(newCode);
        if (!newKey)
            return Exchange::UnknownProduct;
        const std::optional<ExchangedItem> it = exchangedItem(tr, item, true);
        if (!it)
            return Exchange::Gone;
        if (it->type != QLatin1String("2"))
            return Exchange::NotAnOrder;
        if (!productExists(tr, *newKey))
            return Exchange::UnknownProduct;
        const orders_products::StockItem& old = it->stock;
        orders_products::StockItem replacing = old;
        replacing.product = QString::number(*newKey);
        replacing.description = newDescription.left(kDescriptionWidth);
        // The old product gets back what the posting took from it; the new one gives what the
        // posting would have taken, had the item named it, and the item records that.
        orders_products::OrderStock stock(tr, it->slab, it->setting);
        // Both moves are worked out before either is applied, in the same order as in
        // exchangeFigures, so the comparison below sees the stock before the exchange touches it.
        const orders_products::OrderStock::Movement back = stock.givingBack(old);
        const orders_products::OrderStock::Movement taken = stock.taking(replacing);
        // The comparison is exact, with no tolerance: shown must hold the figures as
        // exchangeFigures returned them, not values rounded for display.
        if (shown && !(*shown == ExchangeFigures{shownMove(back), shownMove(taken)}))
            return Exchange::Changed;
        // The sign gives the direction: +1 puts the old product's stock back, -1 below takes from
        // the new one. A product gone from the register does not stop the exchange here, only gets
        // the item named.
        if (stock.apply(old, back, +1).outcome == orders_products::OrderStock::Outcome::ProductGone)
            unreturned = orders_products::namedItem(old);
        const orders_products::OrderStock::Movement took = stock.apply(replacing, taken, -1);
        // Leaving without commit also undoes the stock just given back to the old product.
        if (took.outcome == orders_products::OrderStock::Outcome::ProductGone)
            return Exchange::UnknownProduct;   // removed from the register meanwhile
        // Unless stock really moved, the item records an empty move, so it does not claim to have
        // taken what it did not.
        const orders_products::StockMove recorded =
            took.outcome == orders_products::OrderStock::Outcome::Moved ? took.move : orders_products::StockMove{};
        db::Statement change(tr, QStringLiteral("UPDATE MOVIMENTO1 SET COD_PRODUTO = :C, DESCRICAO = :D, "
                                                "BAIXA_SALDO = :S, BAIXA_PREV = :F WHERE I_VENDAS = :I"));
        change.bind(QStringLiteral("C"), replacing.product);
        change.bind(QStringLiteral("D"), replacing.description);
        change.bind(QStringLiteral("S"), recorded.saldo);
        change.bind(QStringLiteral("F"), recorded.salprev);
        change.bind(QStringLiteral("I"), item);
        change.execute();
        raiseVersionOfItemsDocument(tr, item);
        if (!unreturned.isEmpty())
            shell::appendToActivityLog(
                tr, shell::logEntry(QStringLiteral("VENDAS - PESQUISA DE ORÇAMENTOS E PEDIDOS"),
                                    QStringLiteral("TROCA DE PRODUTO DO ITEM %1 SEM DEVOLVER AO ESTOQUE (PRODUTO FORA DO "
                                                   "CADASTRO): %2")
                                        .arg(item)
                                        .arg(unreturned)));
        commit = true;
        return Exchange::Done;
    }, db::TransactionParams::posting());
    // Reached only after inTransaction has returned, so the member names an item only once its
    // exchange is committed; if the commit throws, the list stays empty.
    if (outcome == Exchange::Done && !unreturned.isEmpty())
        unreturned_ << unreturned;
    return outcome;
}

QString SearchActions::followUp(int document) {
    db::Transaction tr(database_, db::TransactionParams::readCommitted(), db::EndAction::Rollback);
    // The lowest CODIGO wins if a document has several such rows. appendFollowUp chooses its row
    // the same way, and the two must stay alike or the text read would not be the text written.
    db::Statement st(tr, QStringLiteral("SELECT FIRST 1 TEXTO FROM BOLETIM WHERE PEDIDO = :N AND CPD = 9 ORDER BY CODIGO"));
    st.bind(QStringLiteral("N"), document);
    st.openCursor();
    return st.fetch() ? st.value(0).toString() : QString();
}

QString SearchActions::appendFollowUp(int document, const QString& userName, const QString& typed) {
    const QDateTime now = QDateTime::currentDateTime();
    // One arg call with all four texts replaces the markers in a single pass, so a "%1" typed by
    // the user stays as typed; chained calls would substitute it.
    const QString line = QStringLiteral(" - %1 - %2 hr: %3 - %4.")
                             .arg(userName, text::dateToStr(now.date()), text::formatDateTime(QStringLiteral("hh:nn"), now), typed);
    return inTransaction<QString>(database_, [&](db::Transaction& tr, bool& commit) {
        // The log grows in the database, so two workstations writing at once both keep their line.
        db::Statement add(tr, QStringLiteral(
            "UPDATE BOLETIM SET TEXTO = COALESCE(TEXTO, '') || :T WHERE CODIGO = "
            "(SELECT FIRST 1 CODIGO FROM BOLETIM WHERE PEDIDO = :N AND CPD = 9 ORDER BY CODIGO) RETURNING TEXTO"));
        add.bind(QStringLiteral("T"), line);
        add.bind(QStringLiteral("N"), document);
        add.execute();
        QString whole;
        // No row updated means the document has no log yet; the row is then created, and the new
        // line is the whole log.
        if (add.affectedRows() == 1) {
            whole = add.value(0).toString();
        } else {
            db::Statement create(tr, QStringLiteral(
                "INSERT INTO BOLETIM (CODIGO, PEDIDO, CPD, TEXTO) VALUES (GEN_ID(GEN_BOLETIM_ID, 1), :N, 9, :T)"));
            create.bind(QStringLiteral("N"), document);
            create.bind(QStringLiteral("T"), line);
            create.execute();
            whole = line;
        }
        commit = true;
        return whole;
    });
}

} // namespace order_printing
