/*
 * Turns the text of the schema scripts into lists of tables, generators, indexes and first rows,
 * by matching each statement against a few patterns. Tables are taken apart further into columns
 * and constraints, and a column's type is reduced to the engine's own codes, so that it compares
 * equal to the same type read from the catalogue. Files are read in the order given and their
 * lists joined in that order. A statement that fits none of the patterns is skipped without an
 * error.
 */
#include "platform/db/SchemaScripts.h"

#include "platform/db/Error.h"
#include "platform/db/Script.h"

#include <QFile>
#include <QRegularExpression>

namespace db {

namespace {

// These are the engine's codes from RDB$FIELDS, which fromCatalogue receives as they stand, so
// they cannot be renumbered.
constexpr int kChar = 14;
constexpr int kVarchar = 37;
constexpr int kSmallint = 7;
constexpr int kInteger = 8;
constexpr int kFloat = 10;
constexpr int kBigint = 16;
constexpr int kDouble = 27;
constexpr int kDate = 12;
constexpr int kTime = 13;
constexpr int kTimestamp = 35;
constexpr int kBlob = 261;

// A statement runs over several lines, so the dot has to match line breaks too.
const QRegularExpression::PatternOptions kOptions =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

// The pieces of a list separated by commas outside parentheses and quotes.
QStringList splitTopLevel(const QString& text) {
    // "A NUMERIC(15,2), B CHAR(1) DEFAULT ','" gives two pieces: the first comma is at depth 1 and
    // the last inside quotes. A doubled quote closes and reopens the text, which comes to the
    // same.
    QStringList out;
    int depth = 0;
    QChar quote;
    QString current;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            out << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // A trailing comma or blank end adds no empty piece.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

QString simplified(const QString& statement) { return statement.simplified(); }

ScriptTable parseTable(const QString& name, const QString& body, const QString& statement) {
    // Tried before columnLead, which would take "PRIMARY KEY (A)" for a column named PRIMARY. The
    // second group is the constraint's name and stays empty when there is none.
    static const QRegularExpression constraintLead(
        QStringLiteral("^(CONSTRAINT\\s+(\\w+)\\s+.*|PRIMARY\\s+KEY.*|UNIQUE\\s*\\(.*|FOREIGN\\s+KEY.*|CHECK\\s*\\(.*)$"),
        kOptions);
    static const QRegularExpression columnLead(QStringLiteral("^(\\w+)\\s+(.*)$"), kOptions);
    ScriptTable table{name.toUpper(), statement, {}, {}};
    // An element that fits neither pattern is left out of the table's lists, though it remains in
    // the statement.
    for (const QString& element : splitTopLevel(body)) {
        if (const auto m = constraintLead.match(element); m.hasMatch()) {
            table.constraints.append({m.captured(2).toUpper(), simplified(element)});
        } else if (const auto c = columnLead.match(element); c.hasMatch()) {
            const QString definition = simplified(c.captured(2));
            table.columns.append({c.captured(1).toUpper(), definition, ColumnType::fromDefinition(definition)});
        }
    }
    return table;
}

} // namespace

ColumnType ColumnType::fromDefinition(const QString& definition) {
    // The word must be followed by a size, a space or the end, so a domain called CHARGE is not
    // read as CHAR.
    static const QRegularExpression sized(
        QStringLiteral("^(VARCHAR|CHARACTER\\s+VARYING|CHAR\\s+VARYING|CHARACTER|CHAR|NUMERIC|DECIMAL)\\s*"
                       "(?:\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?(?:\\s|$)"),
        kOptions);
    static const QRegularExpression plain(
        QStringLiteral("^(DOUBLE\\s+PRECISION|INTEGER|INT|SMALLINT|BIGINT|FLOAT|DATE|TIMESTAMP|TIME|BLOB)"
                       "(?:\\s+SUB_TYPE\\s+(\\w+))?(?:\\s|$)"),
        kOptions);
    ColumnType t;
    // Tested first: a computed column has no type of its own to compare and stays Other.
    if (definition.contains(QRegularExpression(QStringLiteral("\\bCOMPUTED\\b"), kOptions)))
        return t;
    if (const auto m = sized.match(definition); m.hasMatch()) {
        const QString word = m.captured(1).toUpper().simplified();
        // -1 means no size was written: a text then has 1 character and a number 9 digits.
        const int first = m.captured(2).isEmpty() ? -1 : m.captured(2).toInt();
        if (word == QLatin1String("NUMERIC") || word == QLatin1String("DECIMAL")) {
            const int precision = first < 0 ? 9 : first;
            const int scale = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
            // Dialect 1 keeps a wide exact number as a double.
            t.kind = Kind::Number;
            // NUMERIC(4,2) is a smallint, NUMERIC(9,2) an integer and NUMERIC(15,2) a double, each
            // with scale -2, the sign the catalogue uses.
            t.fieldType = precision <= 4 ? kSmallint : precision <= 9 ? kInteger : kDouble;
            t.scale = -scale;
        } else {
            t.kind = Kind::Text;
            t.fieldType = word.contains(QLatin1String("VARYING")) || word == QLatin1String("VARCHAR") ? kVarchar : kChar;
            t.length = first < 0 ? 1 : first;
        }
        return t;
    }
    if (const auto m = plain.match(definition); m.hasMatch()) {
        const QString word = m.captured(1).toUpper().simplified();
        if (word == QLatin1String("BLOB")) {
            const QString sub = m.captured(2).toUpper();
            t.kind = Kind::Blob;
            t.fieldType = kBlob;
            // A numeric subtype is taken as it is; a missing one, or a word other than TEXT, gives
            // 0.
            t.subType = sub == QLatin1String("TEXT") ? 1 : sub.toInt();
        } else if (word == QLatin1String("DATE") || word == QLatin1String("TIMESTAMP")) {
            t.kind = Kind::Moment;
            t.fieldType = kTimestamp;   // DATE is a timestamp in dialect 1
        } else if (word == QLatin1String("TIME")) {
            t.kind = Kind::Moment;
            t.fieldType = kTime;
        } else {
            t.kind = Kind::Number;
            t.fieldType = word == QLatin1String("DOUBLE PRECISION") ? kDouble
                        : word == QLatin1String("FLOAT")            ? kFloat
                        : word == QLatin1String("SMALLINT")         ? kSmallint
                        : word == QLatin1String("BIGINT")           ? kBigint
                                                                    : kInteger;
        }
    }
    // A word in neither pattern, such as a domain, arrives here as Other, which the upgrade leaves
    // alone.
    return t;
}

// Sets just the members that matter for the kind and leaves the rest at zero, because equality
// compares them all. The catalogue gives a NUMERIC column a subtype, for instance, which
// fromDefinition does not set; copying it would make equal types differ.
ColumnType ColumnType::fromCatalogue(int fieldType, int subType, int characterLength, int scale) {
    ColumnType t;
    t.fieldType = fieldType;
    switch (fieldType) {
    case kChar:
    case kVarchar:
        t.kind = Kind::Text;
        t.length = characterLength;
        break;
    case kSmallint:
    case kInteger:
    case kBigint:
    case kDouble:
    case kFloat:
        t.kind = Kind::Number;
        t.scale = scale;
        break;
    case kDate:
    case kTime:
    case kTimestamp:
        t.kind = Kind::Moment;
        break;
    case kBlob:
        t.kind = Kind::Blob;
        t.subType = subType;
        break;
    default:
        t.kind = Kind::Other;
    }
    return t;
}

SchemaScripts SchemaScripts::parse(const QString& text) {
    // The body runs to the last parenthesis, which must end the statement.
    static const QRegularExpression createTable(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)\\s*\\((.*)\\)$"), kOptions);
    static const QRegularExpression createGenerator(
        QStringLiteral("^CREATE\\s+(?:GENERATOR|SEQUENCE)\\s+(\\w+)$"), kOptions);
    static const QRegularExpression createIndex(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?(?:(?:ASC|ASCENDING|DESC|DESCENDING)\\s+)?INDEX\\s+(\\w+)\\s+ON\\s+(\\w+)\\b.*$"),
        kOptions);
    static const QRegularExpression insert(QStringLiteral("^INSERT\\s+INTO\\s+(\\w+)\\b.*$"), kOptions);
    SchemaScripts out;
    // Names are put in capitals, as the engine stores unquoted ones, since they are looked up in
    // the catalogue by exact comparison. The statement itself is kept as written, because it is
    // run later.
    for (const QString& raw : splitScript(text)) {
        const QString statement = raw.trimmed();
        if (const auto m = createTable.match(statement); m.hasMatch())
            out.tables.append(parseTable(m.captured(1), m.captured(2), statement));
        else if (const auto g = createGenerator.match(statement); g.hasMatch())
            out.generators.append({g.captured(1).toUpper(), {}, statement});
        else if (const auto i = createIndex.match(statement); i.hasMatch())
            out.indexes.append({i.captured(1).toUpper(), i.captured(2).toUpper(), statement});
        else if (const auto r = insert.match(statement); r.hasMatch())
            out.rows.append({{}, r.captured(1).toUpper(), statement});
    }
    return out;
}

// The order matters: missing objects are created in the order of these lists, so a table must come
// before one whose foreign key refers to it.
void SchemaScripts::append(const SchemaScripts& other) {
    tables += other.tables;
    generators += other.generators;
    indexes += other.indexes;
    rows += other.rows;
}

// The first file that cannot be opened throws, so a caller never gets part of a schema.
SchemaScripts SchemaScripts::read(const QStringList& files) {
    SchemaScripts out;
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Não foi possível ler %1.").arg(path));
        out.append(parse(QString::fromUtf8(f.readAll())));
    }
    return out;
}

} // namespace db
