#pragma once

#include "order_printing/OrderSearchRules.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace db { class Database; }

namespace order_printing {

// The writes the order searches make on their current document, each in one short transaction
// that changes exactly the rows it names or nothing. Each search reaches only the documents of its
// own order window.
class SearchActions {
public:
    explicit SearchActions(db::Database& database, DocumentKind kind = DocumentKind::Product)
        : database_(database), kind_(kind) {}

    enum class LostMark { Marked, Cleared, NotAQuote, Gone };
    // Turns the lost mark (OP 'X') on or off. The products search marks quotes only; the slab
    // search marks a quote or an order alike.
    LostMark toggleLost(int document);

    // Re-dates the document and every one of its items together, with a line in the user's
    // activity log; false when the document is no longer there.
    bool changeDate(int document, const QDate& date);

    // Writes the document's comment; false when the document is no longer there.
    bool saveComment(int document, const QString& comment);

    // What exchanging an order's item for another product moves in the products' stock: given back
    // to the item's product and taken from the new one, each in the products' balance
    // (SALDO_M2), 0 where nothing moves. The exchange panel shows these, and the exchange moves them.
    struct ExchangeFigures {
        double givenBack = 0;
        double taken = 0;
        friend bool operator==(const ExchangeFigures&, const ExchangeFigures&) = default;
    };
    // The figures of exchanging the item for the product of newCode (taken 0 while the code names
    // no product); nothing when the item is not an order's item any more.
    std::optional<ExchangeFigures> exchangeFigures(int item, const QString& newCode);

    enum class Exchange { Done, UnknownProduct, NotAnOrder, Gone, Changed };
    // Exchanges the product of an order's item: the old product gets back what the order's posting
    // took from it (recorded with the item; for an item of an earlier version, by the rule of
    // today), the new one gives what the posting would have taken for the item under the stock
    // setting the order was posted with (OrderStock: nothing when the company kept its stock by
    // invoice or for a slab document, by the unit or by the area as the new product's line says),
    // and the item takes the new code and description and records what it took, all in one posting
    // transaction. The new product must exist. When shown is given, the exchange moves only those
    // figures: a change at another workstation since they were shown (the item, a product's line)
    // is Changed, with nothing written. An old code that names no product ("0", empty, any text)
    // moves no stock; one that names a product no longer in the register has nowhere to take its
    // stock back: the exchange goes on, the item (when it took stock) is named in unreturned() and
    // a line of the activity log keeps it.
    Exchange exchangeProduct(int item, const QString& newCode, const QString& newDescription,
                             const std::optional<ExchangeFigures>& shown = std::nullopt);
    // The item of the last exchange whose stock had nowhere to go back to (namedItem), if any.
    const QStringList& unreturned() const { return unreturned_; }

    // Appends a line to the document's follow-up log (the BOLETIM row of kind 9, made when there is
    // none): " - <user> - <date> hr: <time> - <text>."; returns the whole log.
    QString appendFollowUp(int document, const QString& userName, const QString& typed);
    // The document's follow-up log; empty when there is none.
    QString followUp(int document);

private:
    db::Database& database_;
    DocumentKind kind_;
    QStringList unreturned_;
};

} // namespace order_printing
