/*
 * Turns a typed filter into a tree of conditions and tests rows against it. compile runs the
 * Parser, which holds one token of lookahead and descends from "or" through "and" and "not" to
 * single comparisons; syntax errors and unknown columns throw there. Column names become indexes
 * at that point, so the ValueOf callback given to accepts must number the columns as compile saw
 * them. evaluate walks the tree for a row and leaves the ordering of values to compareValues.
 */
#include "platform/db/FilterExpression.h"

#include "platform/db/Error.h"
#include "platform/text/WallClock.h"

#include <QDateTime>

namespace db {

// The kind decides which members count. And and Or use both children, Not uses left alone, Compare
// uses column, op and literal, and IsNull uses column and negate. Column stays -1 in nodes that
// join or negate others.
struct FilterExpression::Node {
    enum Kind { And, Or, Not, Compare, IsNull } kind;
    std::unique_ptr<Node> left, right;
    int column = -1;
    QString op;
    QVariant literal;
    bool negate = false;
};

namespace {

bool isNumberType(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Long: case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

bool isDateType(const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}

// Dates compare as the clock reads them, whatever zone a value carries: a stored value has none.
QDateTime toDateTime(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return text::wallClock(v.toDate());
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        return text::wallClock(dt.date(), dt.time());
    }
    // Read apart: a date read with its time as a local moment moves off a midnight the clock skipped.
    const QString s = v.toString().trimmed();
    struct Reading {
        const char* date;
        const char* time;
    };
    // The first form that fits wins. "05/03/2024 14:30" fails hh:mm:ss and fits the second form;
    // "05/03/2024" has no time part, so it fails the first two and is read by the third as
    // midnight.
    for (const Reading r : {Reading{"dd/MM/yyyy", "hh:mm:ss"}, Reading{"dd/MM/yyyy", "hh:mm"}, Reading{"dd/MM/yyyy", nullptr},
                            Reading{"dd.MM.yyyy", nullptr}, Reading{"yyyy-MM-dd", nullptr}}) {
        const QDate date = QDate::fromString(r.time ? s.section(QLatin1Char(' '), 0, 0) : s, QString::fromLatin1(r.date));
        const QTime time = r.time ? QTime::fromString(s.section(QLatin1Char(' '), 1), QString::fromLatin1(r.time)) : QTime(0, 0);
        if (date.isValid() && time.isValid())
            return text::wallClock(date, time);
    }
    // An invalid result tells compareValues that the text is no date, and it then compares as
    // text.
    return {};
}

bool toNumber(const QVariant& v, double& out) {
    if (isNumberType(v)) {
        out = v.toDouble();
        return true;
    }
    QString s = v.toString().trimmed();
    // "12,5" is read as 12.5. A thousands point is not removed, so "1.234,56" becomes "1.234.56"
    // and is reported as no number.
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    out = s.toDouble(&ok);
    return ok;
}

// Text holds the content without its quotes and Name the name without its brackets. The default
// End marks the end of the input.
struct Token {
    enum Type { End, Name, Text, Number, Op, Open, Close } type = End;
    QString text;
};

class Parser {
public:
    // Loads the first token, since the parse methods expect tok_ to hold the next unread one. An
    // unreadable first token therefore throws from the constructor.
    Parser(const QString& text, const QVector<Column>& columns) : s_(text), columns_(columns) { advance(); }

    std::unique_ptr<FilterExpression::Node> parse() {
        auto node = parseOr();
        // A complete expression may be followed by leftovers, as in "A = 1 B"; they are refused
        // rather than ignored. Empty text fails earlier, in parseComparison, for want of a name.
        if (tok_.type != Token::End)
            fail();
        return node;
    }

private:
    using NodePtr = std::unique_ptr<FilterExpression::Node>;

    [[noreturn]] void fail() const {
        throw Error(QStringLiteral("Expressão de filtro inválida: %1").arg(s_));
    }

    // Parsing and evaluating recurse once per level of parentheses or "not", and once per
    // condition of a chain of "and" and "or": past these limits a typed filter is refused
    // before it can exhaust the stack.
    static constexpr int kMaxNesting = 64;
    // A chain leans left: in "a and b and c" the first And is the left child of the second, so
    // depth grows with the number of conditions. Freeing the tree through its unique_ptr links
    // recurses the same way.
    static constexpr int kMaxConditions = 2000;

    void enterLevel() {
        // Counts the levels open at this moment; parseNot gives a level back when it closes. The
        // 65th open level is refused.
        if (++nesting_ > kMaxNesting)
            throw Error(QStringLiteral("Expressão de filtro com parênteses ou \"not\" aninhados demais (máximo %1 níveis).")
                            .arg(kMaxNesting));
    }
    void countCondition() {
        // This counter is not lowered again, so it covers the whole text: 2000 conditions pass and
        // the next one is refused.
        if (++conditions_ > kMaxConditions)
            throw Error(QStringLiteral("Expressão de filtro com condições demais (máximo %1).").arg(kMaxConditions));
    }

    bool keyword(const char* word) const {
        // A quoted 'and' is a Text token and so is not taken for the keyword.
        return tok_.type == Token::Name && tok_.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    // Replaces tok_ with the next token and leaves pos_ just behind it. Characters that start no
    // known token end in fail().
    void advance() {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
        tok_ = Token{};
        if (pos_ >= s_.size())
            return;
        const QChar c = s_[pos_];
        if (c == QLatin1Char('\'')) {
            QString text;
            ++pos_;
            for (;;) {
                if (pos_ >= s_.size())
                    fail();
                // Two quotes in a row stand for one inside the text: 'D''Oeste' yields D'Oeste. A
                // text without its closing quote runs to the end of the input and is refused.
                if (s_[pos_] == QLatin1Char('\'')) {
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                text += s_[pos_++];
            }
            tok_ = {Token::Text, text};
        } else if (c == QLatin1Char('[')) {
            // Brackets allow names with spaces, such as [Data Venda]. The name ends at the first
            // closing bracket.
            const int end = s_.indexOf(QLatin1Char(']'), pos_);
            if (end < 0)
                fail();
            tok_ = {Token::Name, s_.mid(pos_ + 1, end - pos_ - 1)};
            pos_ = end + 1;
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && pos_ + 1 < s_.size() && s_[pos_ + 1].isDigit())) {
            // A minus sign belongs to the number when a digit follows it directly. The decimal
            // mark is the point: in "A = 1,5" the token ends after 1, and the comma is then
            // refused.
            const int start = pos_++;
            while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == QLatin1Char('.')))
                ++pos_;
            tok_ = {Token::Number, s_.mid(start, pos_ - start)};
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            const int start = pos_;
            while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == QLatin1Char('_') || s_[pos_] == QLatin1Char('$')))
                ++pos_;
            tok_ = {Token::Name, s_.mid(start, pos_ - start)};
        } else if (c == QLatin1Char('(')) {
            ++pos_;
            tok_ = {Token::Open, QStringLiteral("(")};
        } else if (c == QLatin1Char(')')) {
            ++pos_;
            tok_ = {Token::Close, QStringLiteral(")")};
        } else {
            // Two-character operators must come before their first character alone, or "<=" would
            // be read as "<" followed by a stray "=". "!=" is turned into "<>", so later code
            // knows one spelling for it.
            static const QStringList ops = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                            QStringLiteral("!="), QStringLiteral("="), QStringLiteral("<"),
                                            QStringLiteral(">")};
            for (const QString& op : ops) {
                if (s_.mid(pos_, op.size()) == op) {
                    pos_ += static_cast<int>(op.size());
                    tok_ = {Token::Op, op == QStringLiteral("!=") ? QStringLiteral("<>") : op};
                    return;
                }
            }
            fail();
        }
    }

    NodePtr binary(FilterExpression::Node::Kind kind, NodePtr l, NodePtr r) {
        auto n = std::make_unique<FilterExpression::Node>();
        n->kind = kind;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    // "and" binds tighter because parseAnd collects its whole run before an "or" is looked for: "A
    // = 1 or B = 2 and C = 3" becomes A = 1 or (B = 2 and C = 3).
    NodePtr parseOr() {
        NodePtr left = parseAnd();
        while (keyword("or")) {
            advance();
            left = binary(FilterExpression::Node::Or, std::move(left), parseAnd());
        }
        return left;
    }

    NodePtr parseAnd() {
        NodePtr left = parseNot();
        while (keyword("and")) {
            advance();
            left = binary(FilterExpression::Node::And, std::move(left), parseNot());
        }
        return left;
    }

    NodePtr parseNot() {
        if (keyword("not")) {
            advance();
            enterLevel();
            auto n = std::make_unique<FilterExpression::Node>();
            n->kind = FilterExpression::Node::Not;
            // "not" takes the next condition or parenthesis and nothing beyond: "not A = 1 and B =
            // 2" becomes (not A = 1) and B = 2.
            n->left = parseNot();
            --nesting_;
            return n;
        }
        if (tok_.type == Token::Open) {
            advance();
            enterLevel();
            NodePtr inner = parseOr();
            if (tok_.type != Token::Close)
                fail();
            advance();
            // Giving the level back lets any number of groups stand side by side; what is limited
            // is their depth.
            --nesting_;
            return inner;
        }
        countCondition();
        return parseComparison();
    }

    int columnOf(const QString& name) const {
        // Case is ignored, and when two columns share a name the first one is used.
        for (int i = 0; i < columns_.size(); ++i)
            if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        throw Error(QStringLiteral("Campo '%1' não encontrado.").arg(name));
    }

    NodePtr parseComparison() {
        if (tok_.type != Token::Name)
            fail();
        auto n = std::make_unique<FilterExpression::Node>();
        n->column = columnOf(tok_.text);
        advance();
        if (keyword("is")) {
            advance();
            n->kind = FilterExpression::Node::IsNull;
            if (keyword("not")) {
                n->negate = true;
                advance();
            }
            if (!keyword("null"))
                fail();
            advance();
            return n;
        }
        if (tok_.type != Token::Op)
            fail();
        n->op = tok_.text;
        advance();
        // "= null" and "<> null" are read as "is null" and "is not null". An ordering operator has
        // no meaning against null and is refused.
        if (keyword("null")) {
            if (n->op != QStringLiteral("=") && n->op != QStringLiteral("<>"))
                fail();
            n->kind = FilterExpression::Node::IsNull;
            n->negate = n->op == QStringLiteral("<>");
            advance();
            return n;
        }
        n->kind = FilterExpression::Node::Compare;
        if (tok_.type == Token::Text)
            n->literal = tok_.text;
        else if (tok_.type == Token::Number)
            n->literal = tok_.text.toDouble();
        else
            fail();
        advance();
        return n;
    }

    QString s_;
    const QVector<Column>& columns_;
    int pos_ = 0;
    Token tok_;
    int nesting_ = 0;
    int conditions_ = 0;
};

bool evaluate(const FilterExpression::Node& n, const FilterExpression::ValueOf& valueOf) {
    using N = FilterExpression::Node;
    switch (n.kind) {
    case N::And:
        // The right side is skipped when the left one settles the result, so valueOf may not be
        // called for it. The same holds for Or.
        return evaluate(*n.left, valueOf) && evaluate(*n.right, valueOf);
    case N::Or:
        return evaluate(*n.left, valueOf) || evaluate(*n.right, valueOf);
    case N::Not:
        // A plain flip, without SQL's unknown: for a null A, "A = 1" is false and "not A = 1" is
        // therefore true.
        return !evaluate(*n.left, valueOf);
    case N::IsNull: {
        const QVariant v = valueOf(n.column);
        const bool isNull = !v.isValid() || v.isNull();
        return n.negate ? !isNull : isNull;
    }
    case N::Compare: {
        const QVariant v = valueOf(n.column);
        // A null value fails whatever the operator, so "A <> 1" does not accept a row where A is
        // null.
        if (!v.isValid() || v.isNull())
            return false;
        const int c = compareValues(v, n.literal);
        if (n.op == QLatin1String("=")) return c == 0;
        if (n.op == QLatin1String("<>")) return c != 0;
        if (n.op == QLatin1String("<")) return c < 0;
        if (n.op == QLatin1String(">")) return c > 0;
        if (n.op == QLatin1String("<=")) return c <= 0;
        // The operator left over is ">=", since the parser produces no other.
        return c >= 0;
    }
    }
    return false;
}

} // namespace

// Returns a negative number, zero or a positive number; callers should test the sign, as the text
// comparison is not bound to -1 and 1. Null sorts before other values, and two nulls are equal.
int compareValues(const QVariant& a, const QVariant& b, bool caseInsensitive) {
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    // One numeric side is enough: the number 10 against the text "9" compares as numbers and comes
    // out larger, where text order would put it first. If the other side is no number, the later
    // rules apply.
    if (isNumberType(a) || isNumberType(b)) {
        double x = 0, y = 0;
        if (toNumber(a, x) && toNumber(b, y))
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    // The time counts too: a value of 05/03/2024 14:30 is greater than the literal '05/03/2024',
    // which means midnight, and not equal to it.
    if (isDateType(a) || isDateType(b)) {
        const QDateTime x = toDateTime(a), y = toDateTime(b);
        if (x.isValid() && y.isValid())
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

FilterExpression::FilterExpression(std::unique_ptr<Node> root) : root_(std::move(root)) {}
// Defined here because destroying the unique_ptr needs the full Node type, which this source
// defines.
FilterExpression::~FilterExpression() = default;

std::unique_ptr<FilterExpression> FilterExpression::compile(const QString& text, const QVector<Column>& columns) {
    // The parser refers to the caller's columns without copying them. It ends with this call, and
    // the finished tree holds indexes alone.
    Parser parser(text, columns);
    return std::unique_ptr<FilterExpression>(new FilterExpression(parser.parse()));
}

bool FilterExpression::accepts(const ValueOf& valueOf) const { return evaluate(*root_, valueOf); }

} // namespace db
