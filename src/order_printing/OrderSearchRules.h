#pragma once

#include "order_printing/PeriodFields.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace order_printing {

// The document types of the order search.
enum class DocType { Orcamento, Pedidos, Todos, AEntregar, Entregues };

// Which order window a document belongs to: the products window's documents have no ID, the slab
// window's carry ID '1'. A search, a load or an action of one window never reaches the other's.
enum class DocumentKind { Product, Slab };
// The condition on MOVIMENTO.ID that keeps to the documents of that window.
QString documentCondition(DocumentKind kind);

// The conditions, order and bound values of one list of the order search.
struct SearchStatement {
    QStringList conditions;   // joined by AND
    QString orderBy;          // empty: none
    QVariantMap params;

    // The list's statement lines: the select of the shown columns, the conditions, the order.
    QStringList lines() const;
};

// The columns of MOVIMENTO the order search shows or acts on; no list reads more.
extern const QString kSearchColumns;

// Who is searching: a user without the right to see every seller's documents (a restricted user)
// sees, in every list, only the documents whose seller is the user's name.
struct Searcher {
    bool restricted = false;
    QString name;
};

// The lists of the quote and order searches, one function per filter. Every list holds the
// documents of one order window only (DocumentKind) and, for a restricted user, only the user's own.
// "A Entregar" is an order not wholly delivered (ROMANEIO not '1'), "Entregues" one wholly delivered,
// in every list that tests delivery. Texts, names and dates are bound values.
class OrderSearchRules {
public:
    OrderSearchRules(Searcher searcher, DocType type, bool loss, DocumentKind kind = DocumentKind::Product)
        : who_(std::move(searcher)), type_(type), loss_(loss), kind_(kind) {}

    // The list a type button builds; ordered by number.
    SearchStatement typeList() const;
    // The list the window opens on: the quotes of any value (of the user's own when restricted),
    // ordered by number.
    SearchStatement openingList() const;
    // Customer name (NOMCLI) or site (OBRA) containing the text; no order.
    SearchStatement byText(const QString& column, const QString& typed) const;
    // Number (CODIGO), origin (ORC_ORIGEM) or contract (CONTRATO) containing the digits; no order.
    SearchStatement byNumber(const QString& column, const QString& typed) const;
    // Documents of the period, ordered by date.
    SearchStatement byPeriod(const Period& period) const;
    // Documents of a seller, of the period when one applies, ordered by date. byKey: built on a key
    // released in the box rather than a click, which decides how the delivery types select with
    // "Prejuízo" ticked.
    SearchStatement bySeller(const QString& seller, const std::optional<Period>& period, bool byKey) const;
    // Documents of an architect, of the period when one applies, ordered by date.
    SearchStatement byArchitect(const QString& architect, const std::optional<Period>& period) const;
    // The list the printout reads when marked documents are left out: the period's documents that
    // are not marked lost (of value zero or less with "Prejuízo" ticked), ordered by number.
    SearchStatement forPrint(const Period& period) const;

private:
    QString value() const { return loss_ ? QStringLiteral("VALOR <= 0") : QStringLiteral("VALOR > 0"); }
    // The type and value conditions the text, number and period searches share.
    QStringList searchConditions() const;
    // The type conditions of the seller and architect filters; likeAll: the delivery types select
    // like "Todos" instead of like "Pedidos".
    QStringList filterType(bool likeAll) const;
    void finish(SearchStatement& s) const;

    Searcher who_;
    DocType type_;
    bool loss_;
    DocumentKind kind_;
};

} // namespace order_printing
