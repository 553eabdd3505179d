/*
 * Fills a mailing list with addressees from four registers and selects the people whose birthday
 * falls in a range. Each register is described by a set of column names, and the select list, the
 * copying of a row and the birthday query all work from that description, so most differences
 * between registers are an empty or fixed entry in it. The numbers birthdayRange makes of the
 * typed texts are what openBirthdays binds, and the rows it selects carry the columns
 * appendAddressee reads.
 */
#include "registers/MailingList.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "shell/WorkRows.h"

namespace registers {

namespace {

MailSourceColumns customers() {
    MailSourceColumns c;
    c.table = QStringLiteral("CLIENTES");
    c.code = QStringLiteral("CLI_NUMERO");
    c.name = QStringLiteral("CLI_NOME");
    c.street = QStringLiteral("CLI_ENDERECO");
    c.district = QStringLiteral("CLI_BAIRRO");
    c.state = QStringLiteral("CLI_UF");
    c.city = QStringLiteral("CLI_CIDADE");
    c.phone = QStringLiteral("CLI_TELEFONE");
    c.postalCode = QStringLiteral("CLI_CEP");
    c.email = QStringLiteral("CLI_EMAIL");
    c.mobile = QStringLiteral("CLI_CELULAR");
    c.birthDate = QStringLiteral("CLI_DATA_NASC");
    c.registryNumber = QStringLiteral("CLI_CPF");
    return c;
}

// The other three registers share their column names.
MailSourceColumns plain(const QString& table, const QString& name) {
    // Birth date and registry number stay empty here, so they are left out of the select list
    // unless the caller adds them, as architects() does with DTNAS.
    MailSourceColumns c;
    c.table = table;
    c.code = QStringLiteral("CODIGO");
    c.name = name;
    c.street = QStringLiteral("ENDERECO");
    c.district = QStringLiteral("BAIRRO");
    c.state = QStringLiteral("UF");
    c.city = QStringLiteral("CIDADE");
    c.phone = QStringLiteral("TELEFONE");
    c.postalCode = QStringLiteral("CEP");
    c.email = QStringLiteral("EMAIL");
    c.mobile = QStringLiteral("CELULAR");
    return c;
}

MailSourceColumns architects() {
    MailSourceColumns c = plain(QStringLiteral("ARQUITETO"), QStringLiteral("DESCRICAO"));
    c.postalCode.clear();   // the list never takes an architect's postal code
    c.birthDate = QStringLiteral("DTNAS");
    return c;
}

MailSourceColumns suppliers() {
    MailSourceColumns c = plain(QStringLiteral("FORNECEDORES"), QStringLiteral("RAZAO"));
    // The fixed spaces are written only because the column name is emptied: appendAddressee looks
    // at the name first, and with one present it would ignore the fixed text.
    c.email.clear();
    c.fixedEmail = QString(9, QLatin1Char(' '));
    c.mobile.clear();
    c.fixedMobile = QString(5, QLatin1Char(' '));
    return c;
}

MailSourceColumns contacts() {
    MailSourceColumns c = plain(QStringLiteral("CONTATOS"), QStringLiteral("NOME"));
    c.mobile.clear();   // a contact's mobile is not written
    return c;
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

// The array is indexed by the enumerator's value, so its order must stay that of MailSource. It is
// built on the first call and the reference returned stays valid afterwards.
const MailSourceColumns& mailSourceColumns(MailSource source) {
    static const MailSourceColumns all[] = {customers(), architects(), suppliers(), contacts()};
    return all[static_cast<int>(source)];
}

// Empty names are dropped, so the length varies: suppliers get eight of the twelve columns,
// without e-mail, mobile, birth date and registry number.
QStringList mailSourceSelectList(MailSource source) {
    const MailSourceColumns& c = mailSourceColumns(source);
    QStringList columns;
    for (const QString& column : {c.code, c.name, c.street, c.district, c.city, c.state, c.postalCode, c.phone,
                                  c.email, c.mobile, c.birthDate, c.registryNumber})
        if (!column.isEmpty())
            columns << column;
    return columns;
}

// Code, name, street, district, state, city and phone are read without a check, so every register
// must name those seven; the other columns are tested for an empty name first.
void appendAddressee(db::Query& list, db::Query& row, MailSource source) {
    const MailSourceColumns& c = mailSourceColumns(source);
    auto text = [&row](const QString& column) { return row.fieldByName(column).asString(); };
    auto put = [&list](const char* column, const QVariant& value) {
        list.fieldByName(QString::fromLatin1(column)).setValue(value);
    };
    // The new row has to exist before the first put, or the values would go to the row the list
    // stood on.
    shell::workrows::append(list);
    // Texts longer than the list's columns are cut to them as they are written.
    put("CODCLI", text(c.code));
    put("NOME", text(c.name));
    put("ENDER", text(c.street));
    put("BAIRRO", text(c.district));
    // Two cases end in the blank code: a register that names no such column, and a row whose own
    // postal code is empty.
    const QString postalCode = c.postalCode.isEmpty() ? QString() : text(c.postalCode);
    put("CEP", postalCode.isEmpty() ? kBlankPostalCode : postalCode);
    put("ESTADO", text(c.state));
    put("CIDADE", text(c.city));
    if (!c.email.isEmpty())
        put("EMAIL", text(c.email));
    else if (!c.fixedEmail.isEmpty())
        put("EMAIL", c.fixedEmail);
    put("FONE", text(c.phone));
    if (!c.mobile.isEmpty())
        put("CELULAR", text(c.mobile));
    else if (!c.fixedMobile.isEmpty())
        put("CELULAR", c.fixedMobile);
    // Suppliers and contacts name no birth date, so DTNAS is not set for them at all.
    if (!c.birthDate.isEmpty()) {
        const db::Field& born = row.fieldByName(c.birthDate);
        put("DTNAS", born.isNull() ? QDateTime(kZeroDate, QTime(0, 0)) : born.asDateTime());
    }
}

// "05" to "12" with month "03" gives days 5 to 12 of month 3. An unpadded text does not act as its
// number: "1" to "31" starts at day 10, because "01" to "09" sort before "1".
std::optional<BirthdayRange> birthdayRange(const QString& fromDay, const QString& toDay, const QString& month) {
    // The texts are compared character by character with the day and month of a date written
    // "dd/mm/yyyy", as the list has always selected; since two-digit texts sort as their
    // numbers, the days accepted run without a gap.
    BirthdayRange range{0, 0, 0};
    for (int day = 1; day <= 31; ++day) {
        const QString text = twoDigits(day);
        if (text >= fromDay && text <= toDay) {
            if (range.fromDay == 0)
                range.fromDay = day;
            range.toDay = day;
        }
    }
    for (int m = 1; m <= 12; ++m)
        if (twoDigits(m) == month)
            range.month = m;
    // Zero marks a figure that was never met: an empty last day accepts no day, and a month typed
    // as "3" equals none of "01" to "12".
    if (range.fromDay == 0 || range.month == 0)
        return std::nullopt;
    return range;
}

// An empty text and a lone "0" fail, while "000" passes, since it begins with "0" and is longer.
bool hasRegistryNumber(const QString& number) { return number.left(3) > QStringLiteral("0"); }

void openBirthdays(db::Query& query, MailSource source, const BirthdayRange& range) {
    const MailSourceColumns& c = mailSourceColumns(source);
    // Closed ahead of the test below, so that an earlier selection does not stay open for a
    // register without birth dates.
    query.close();
    if (c.birthDate.isEmpty())
        return;   // a register without birth dates has no birthdays to select
    // Table and column names cannot be bound as parameters, so they are put into the text from the
    // fixed descriptions above; the figures of the range are bound.
    QStringList sql{QStringLiteral("SELECT %1 FROM %2").arg(mailSourceSelectList(source).join(QStringLiteral(", ")), c.table),
                    QStringLiteral("WHERE EXTRACT(MONTH FROM %1) = :MES").arg(c.birthDate),
                    QStringLiteral("AND EXTRACT(DAY FROM %1) BETWEEN :DE AND :ATE").arg(c.birthDate)};
    // Customers without a real birth date never match; an architect's stored zero date may.
    if (source == MailSource::Customers)
        sql << QStringLiteral("AND %1 > :ZERO").arg(c.birthDate);
    sql << QStringLiteral("ORDER BY %1").arg(c.code);
    query.sql() = sql;
    query.setParam(QStringLiteral("MES"), range.month);
    query.setParam(QStringLiteral("DE"), range.fromDay);
    query.setParam(QStringLiteral("ATE"), range.toDay);
    // Bound under the same test that added the condition, since the statement has no :ZERO
    // otherwise. Without that condition, customers stored with the zero date would turn up in a
    // run that covers 30 December.
    if (source == MailSource::Customers)
        query.setParam(QStringLiteral("ZERO"), QDateTime(kZeroDate, QTime(0, 0)));
    query.open();
}

} // namespace registers
