#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace db {
class Query;
class Transaction;
}

namespace reports {

// The running accounts of what the shop owes in commission: COMISSOES for the sellers, COMIARQ for
// the architects ("R.T."), with one row model. A row of kind '2' is the commission of one order
// instalment, pending (HIST_PGTO '0') until the receipt that settles the instalment releases it
// ('1'); kind '0' is a payment to the person and kind '1' a credit entered by hand. COMISSAO_ARQ
// is the row's amount in every kind, CODVEN the person's register code as text.
enum class Ledger { Sellers, Architects };

inline const QString kPaymentKind = QStringLiteral("0");
inline const QString kHandCreditKind = QStringLiteral("1");
inline const QString kOrderKind = QStringLiteral("2");

QString ledgerTable(Ledger ledger);

// A person's rows by the number of the code, stored as "7" or with leading zeros as "07" alike:
// the condition on CODVEN and the values of its parameters for the person's code.
QString personCondition();
QVariantMap personValues(const QString& person);
void setPersonParams(db::Query& query, const QString& person);

// Which date a row counts on, by PARAM.CM_VENDEDOR (sellers) or PARAM.CM_ARQUITETO (architects):
// '1' its release (DATA_PGTO), so an order's commission counts once its instalment is received;
// anything else the order's or payment's date (DATA).
enum class DateBasis { Release, RowDate };
DateBasis dateBasis(db::Transaction& transaction, Ledger ledger);
QString basisColumn(DateBasis basis);

// The day every balance of the ledgers starts after.
inline const QDate kLedgerStart(1900, 1, 1);

// What a person's rows add up to: credits (every kind but payments) less payments. A positive
// balance is what the shop still owes the person.
struct LedgerSums {
    double credits = 0;
    double payments = 0;
    double balance() const { return credits - payments; }
};

// The sums of one person's rows whose basis date lies after `after` (not on it) and before
// `before` (not on it). Only rows of a non-zero amount when asked (the architects' statement).
LedgerSums sumsBetween(db::Transaction& transaction, Ledger ledger, DateBasis basis, const QString& person,
                       const QDate& after, const QDate& before, bool nonZeroOnly = false);

// A payment made to the person or a credit entered by hand, as the payment window writes it.
struct LedgerEntry {
    QString person;     // CODVEN, the person's code (a number)
    QString name;       // VENDEDOR, the name the window shows
    QDate date;         // DATA and DATA_PGTO
    double amount = 0;  // COMISSAO_ARQ and VALOR_PGTO
    QString history;    // NOMCLI, "Histórico"
    bool credit = false;   // kind '1' rather than a payment
};
// Appends the row in the caller's transaction; returns its key.
int appendEntry(db::Transaction& transaction, Ledger ledger, const LedgerEntry& entry);

// The three selections of a person's statement over a period, on the caller's transaction:
// the period's rows by their basis date, the kind '2' rows still pending (by due date, whatever
// the period) and the credits released after the period (by release date). The architects'
// statement leaves rows of no amount out of every one, and keeps only positive released-later
// credits.
void selectPeriodRows(db::Query& query, Ledger ledger, DateBasis basis, const QString& person, const QDate& from,
                      const QDate& to);
void selectPendingRows(db::Query& query, Ledger ledger, const QString& person);
void selectReleasedLater(db::Query& query, Ledger ledger, const QString& person, const QDate& to);

} // namespace reports
