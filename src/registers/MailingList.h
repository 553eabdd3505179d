#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Query;
class Transaction;
}

namespace registers {

// The registers a mailing list draws its addressees from.
enum class MailSource { Customers, Architects, Suppliers, Contacts };

// The columns of a register that make an addressee, and the fixed values where the register
// has no such column. An empty column name means "not written" unless a fixed text is given.
struct MailSourceColumns {
    QString table;
    QString code, name, street, district, state, city, phone;
    QString postalCode;      // empty: always the blank postal code
    QString email, fixedEmail;
    QString mobile, fixedMobile;
    QString birthDate;       // empty: not written; a missing date is written as the zero date
    QString registryNumber;  // the birthday run skips rows whose number is empty
};

const MailSourceColumns& mailSourceColumns(MailSource source);

// The postal code written when the addressee has none.
inline const QString kBlankPostalCode = QStringLiteral("00000-000");
// The date a missing birth date is written and printed as.
inline const QDate kZeroDate{1899, 12, 30};

// The columns of the register the mailing list reads, for the source grid and for filling rows.
QStringList mailSourceSelectList(MailSource source);

// Appends to the mailing list (a query on the user's X_CARTA rows) the addressee the source
// query stands on; the caller posts.
void appendAddressee(db::Query& list, db::Query& row, MailSource source);

// The birthdays a run selects: the days of the month typed in the edits. Days and month are
// compared as the two-digit texts of a birth date, so "5" as the first day selects nobody and an
// empty first day accepts every day; nullopt when nobody can match.
struct BirthdayRange {
    int fromDay = 1;
    int toDay = 31;
    int month = 1;
};
std::optional<BirthdayRange> birthdayRange(const QString& fromDay, const QString& toDay, const QString& month);

// Whether a customer's registry number counts as filled for the birthday run: its first three
// characters sort after "0".
bool hasRegistryNumber(const QString& number);

// Opens the query on the rows of the register born in the range, the columns of
// mailSourceSelectList, the figures bound as parameters. A register without birth dates leaves
// the query closed.
void openBirthdays(db::Query& query, MailSource source, const BirthdayRange& range);

} // namespace registers
