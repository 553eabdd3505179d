/*
 * Builds the SELECT on MOVIMENTO behind each list of the order search. A list function collects
 * AND conditions, an optional order and bound values in a SearchStatement, then calls finish,
 * which adds the limits that must hold for every list: the documents of one order window and, for
 * a restricted user, only that user's own. The statement's lines function turns the result into
 * SQL text. The type, the loss option and the searcher are fixed at construction, so a changed
 * choice in the window needs a new rules object.
 */
#include "order_printing/OrderSearchRules.h"

#include "orders_products/SellerByName.h"

#include "platform/text/Format.h"

namespace order_printing {

const QString kSearchColumns = QStringLiteral(
    "SELECT OP, CODIGO, ORC_ORIGEM, NOMCLI, VALOR, VENDEDOR, DATA, CONTRATO, OBRA, OBS, ARQUITETO, TIPO_ATEND, "
    "ENTREGA, DESCONTO, MAODEOBRA, COMISSAO_ARQ, COMISSAO_VEN, DATA_PGTO, TIPO, ROMANEIO, FINAL, CODCLI, COLOCADOR, "
    "COMENTARIO FROM MOVIMENTO");

namespace {

// These pieces are joined by AND, so one that contains an OR must bring its own parentheses, as
// kToDeliver does. It also tests NULL separately, because comparing a NULL ROMANEIO with '1' is
// not true in SQL.
const QString kQuote = QStringLiteral("TIPO = '1'");
const QString kOrder = QStringLiteral("TIPO = '2'");
// Delivered in full: the delivery of the order's last delivery order was confirmed (ROMANEIO '1').
const QString kToDeliver = QStringLiteral("(ROMANEIO IS NULL OR ROMANEIO <> '1')");
const QString kDelivered = QStringLiteral("ROMANEIO = '1'");

// Typing ana gives %ANA%; an empty text gives %%, which matches whatever is not NULL.
QString contains(const QString& typed) { return QStringLiteral("%%1%").arg(text::upperAsDatabase(typed)); }

// Both days are included. A period whose first date is after its last matches no document.
void addPeriod(SearchStatement& s, const Period& period) {
    s.conditions << QStringLiteral("DATA >= :D1") << QStringLiteral("DATA <= :D2");
    s.params.insert(QStringLiteral("D1"), period.from);
    s.params.insert(QStringLiteral("D2"), period.to);
}

} // namespace

QString documentCondition(DocumentKind kind) {
    return kind == DocumentKind::Slab ? QStringLiteral("ID = '1'") : QStringLiteral("ID IS NULL");
}

QStringList SearchStatement::lines() const {
    QStringList l{kSearchColumns};
    if (!conditions.isEmpty())
        l << QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (!orderBy.isEmpty())
        l << QStringLiteral("ORDER BY ") + orderBy;
    return l;
}

// The user's name is bound as USUARIO rather than VENDEDOR because bySeller already binds
// VENDEDOR; a restricted user's seller filter must then satisfy both conditions at once.
void OrderSearchRules::finish(SearchStatement& s) const {
    s.conditions << documentCondition(kind_);
    if (who_.restricted) {
        s.conditions << orders_products::sameSellerName(QStringLiteral("VENDEDOR"), QStringLiteral("USUARIO"));
        s.params.insert(QStringLiteral("USUARIO"), orders_products::sellerNameKey(who_.name));
    }
}

SearchStatement OrderSearchRules::typeList() const {
    SearchStatement s;
    switch (type_) {
    case DocType::Orcamento: s.conditions << kQuote; break;
    case DocType::Pedidos: s.conditions << kOrder; break;
    case DocType::Todos: break;
    case DocType::AEntregar: s.conditions << kOrder << kToDeliver; break;
    case DocType::Entregues: s.conditions << kOrder << kDelivered; break;
    }
    // A restricted user's lists test the value only to show the losses.
    if (!who_.restricted)
        s.conditions << value();
    else if (loss_)
        s.conditions << QStringLiteral("VALOR <= 0");
    // Unlike the shared search conditions, this list applies the value test to the delivery types
    // as well when the user is not restricted.
    s.orderBy = QStringLiteral("CODIGO");
    finish(s);
    return s;
}

// Leaves the chosen type and the loss option out, so the window opens on the same list whatever
// they are.
SearchStatement OrderSearchRules::openingList() const {
    SearchStatement s;
    s.conditions << kQuote;
    s.orderBy = QStringLiteral("CODIGO");
    finish(s);
    return s;
}

// The delivery types carry no value test here, so the loss option does not change their text,
// number and period searches.
QStringList OrderSearchRules::searchConditions() const {
    switch (type_) {
    case DocType::Orcamento: return {kQuote, value()};
    case DocType::Pedidos: return {kOrder, value()};
    case DocType::Todos: return {value()};
    case DocType::AEntregar: return {kOrder, kToDeliver};
    case DocType::Entregues: return {kOrder, kDelivered};
    }
    return {};
}

// Only the typed text is bound; the column name becomes part of the SQL and must be one the
// program supplies.
SearchStatement OrderSearchRules::byText(const QString& column, const QString& typed) const {
    SearchStatement s;
    s.conditions = searchConditions();
    s.conditions << QStringLiteral("UPPER(%1) LIKE :N").arg(column);   // one of the search's fixed columns
    s.params.insert(QStringLiteral("N"), contains(typed));
    finish(s);
    return s;
}

// Numbers are matched as text, so 12 finds 12, 120 and 312.
SearchStatement OrderSearchRules::byNumber(const QString& column, const QString& typed) const {
    return byText(column, typed);
}

SearchStatement OrderSearchRules::byPeriod(const Period& period) const {
    SearchStatement s;
    addPeriod(s, period);
    s.conditions << searchConditions();
    s.orderBy = QStringLiteral("DATA");
    finish(s);
    return s;
}

// ROMANEIO is not tested here: both delivery types either keep to orders or, with likeAll, add no
// type condition.
QStringList OrderSearchRules::filterType(bool likeAll) const {
    switch (type_) {
    case DocType::Orcamento: return {kQuote};
    case DocType::Pedidos: return {kOrder};
    case DocType::Todos: return {};
    case DocType::AEntregar:
    case DocType::Entregues: return likeAll ? QStringList{} : QStringList{kOrder};
    }
    return {};
}

SearchStatement OrderSearchRules::bySeller(const QString& seller, const std::optional<Period>& period, bool byKey) const {
    SearchStatement s;
    if (period)
        addPeriod(s, *period);
    // With "Prejuízo" ticked the delivery types list every type: on a click without a period, on a
    // key with one.
    s.conditions << filterType(loss_ && byKey == period.has_value());
    // Both sides are compared in the form sellerNameKey gives, so the bound value must be the key
    // and not the name as chosen.
    s.conditions << value() << orders_products::sameSellerName(QStringLiteral("VENDEDOR"), QStringLiteral("VENDEDOR"));
    s.params.insert(QStringLiteral("VENDEDOR"), orders_products::sellerNameKey(seller));
    s.orderBy = QStringLiteral("DATA");
    finish(s);
    return s;
}

SearchStatement OrderSearchRules::byArchitect(const QString& architect, const std::optional<Period>& period) const {
    SearchStatement s;
    if (period)
        addPeriod(s, *period);
    s.conditions << filterType(false);
    const bool delivery = type_ == DocType::AEntregar || type_ == DocType::Entregues;
    // Without a period the delivery types keep to positive values even with the loss option on;
    // with a period they follow the option like the other types.
    s.conditions << (delivery && !period ? QStringLiteral("VALOR > 0") : value());
    s.conditions << QStringLiteral("ARQUITETO = :ARQUITETO");
    s.params.insert(QStringLiteral("ARQUITETO"), architect);
    s.orderBy = QStringLiteral("DATA");
    finish(s);
    return s;
}

// The type is not considered, so quotes and orders come together. Without the loss option any mark
// in OP excludes a document; with it only the mark X does, and the value must be zero or less.
SearchStatement OrderSearchRules::forPrint(const Period& period) const {
    SearchStatement s;
    addPeriod(s, period);
    if (loss_)
        s.conditions << QStringLiteral("VALOR <= 0") << QStringLiteral("(OP IS NULL OR OP <> 'X')");
    else
        s.conditions << QStringLiteral("OP IS NULL");
    s.orderBy = QStringLiteral("CODIGO");
    finish(s);
    return s;
}

} // namespace order_printing
