#pragma once

#include "order_printing/OrderSearchRules.h"

#include <QDate>
#include <QString>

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

    enum class Exchange { Done, UnknownProduct, NotAnOrder, Gone, OldProductGone };
    // Exchanges the product of an order's item: the old product gets the quantity back, the new
    // one gives it, and the item takes the new code and description, all in one posting
    // transaction. The new product must exist; so must the old one when the item's code names a
    // product (OldProductGone otherwise: removed from the register at another workstation, it
    // could not take its quantity back). A code that is no number names no product and moves no
    // stock.
    Exchange exchangeProduct(int item, const QString& newCode, const QString& newDescription);

    // Appends a line to the document's follow-up log (the BOLETIM row of kind 9, made when there is
    // none): " - <user> - <date> hr: <time> - <text>."; returns the whole log.
    QString appendFollowUp(int document, const QString& userName, const QString& typed);
    // The document's follow-up log; empty when there is none.
    QString followUp(int document);

private:
    db::Database& database_;
    DocumentKind kind_;
};

} // namespace order_printing
