#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <vector>

namespace db {
class Statement;
class Transaction;
}

namespace accounts_payables {

// The days a statement, cash flow or financial situation covers, both included.
struct Period {
    QDate from;
    QDate to;
};

// The values of a statement that gives one row, amounts rounded to the cent (a null sum is zero).
std::vector<double> sumsOf(db::Transaction& transaction, const QString& sql, const QVariantMap& values);
// The same on a statement prepared before.
std::vector<double> sumsOf(db::Statement& st, const QVariantMap& values);

// The open amount of an instalment (CONTASR) and of a bill (CONTASP); a missing amount counts as zero.
inline const QString kOpenInstalment = QStringLiteral("COALESCE(VALOR_PA, 0) - COALESCE(VALOR_PG, 0)");
inline const QString kOpenBill = QStringLiteral("COALESCE(DEBIT, 0) - COALESCE(CREDI, 0)");

// What the shop stands to receive and to pay around the first day of a period, and what it sold
// on that day. An open instalment counts for VALOR_PA - VALOR_PG, an open bill for DEBIT - CREDI.
struct Position {
    double salesOfTheDay = 0;        // orders dated on the day
    double receivablesToCome = 0;    // open instalments due on or after the day
    double overdueReceivables = 0;   // open instalments due before it
    double payablesToCome = 0;       // open bills due on or after the day
    double overduePayables = 0;      // open bills due before it
};
Position positionOn(db::Transaction& transaction, const QDate& day);
// Its statement (:D1 the day), in the order of the figures above.
QString positionSql();

// The cash book over a period, of one account or of every account together: the balance of the
// rows dated before the period, and the credits and debits of the period's rows.
struct CashBookTotals {
    double opening = 0;
    double credits = 0;
    double debits = 0;
    double closing() const;
};
// conta: the account's number; empty for every account (the general cash). totals is prepared on
// cashBookTotalsSql(!conta.isEmpty()).
CashBookTotals cashBookTotals(db::Statement& totals, const Period& period, const QString& conta);
// Its statement (:D1, :D2 and, for one account, :CONTA).
QString cashBookTotalsSql(bool oneAccount);

// The cash book's rows of a period in the order a statement prints them (:D1, :D2 and, for one
// account, :CONTA).
QString statementRowsSql(bool oneAccount);
// The post-dated cheques the shop issued that the bank has not cleared yet, by the day they may
// be cashed (:CONTA for one account).
QString openChequesSql(bool oneAccount);

// The general cash's account lines, as the logged user's X_RECTEMP rows (HIST1 the account's
// number, VALOR_PA its balance), replacing the user's earlier rows. With balancesOfThePeriod the
// lines are the accounts that have cash-book rows up to the last day, each with its balance on
// that day and its debits and credits of the period; otherwise every account with its stored
// balance. Returns the sum of the lines' balances.
double writeAccountLines(db::Transaction& transaction, const Period& period, bool balancesOfThePeriod);
// The account lines in the order they print.
QString accountLinesSql();

// The stored balances of every account added up.
double accountsBalance(db::Transaction& transaction);

// The cash flow's lines, as the logged user's X_FLUXOCAIXA rows replacing the earlier ones: per
// due date of the period, the open receivables ("Contas a Receber", N_VENDAS 1) and the open
// payables ("Contas a Pagar", N_VENDAS 2) due that day.
void writeCashFlowLines(db::Transaction& transaction, const Period& period);
// The cash flow's lines by date, receivables before payables.
QString cashFlowLinesSql();

inline const QString kCashFlowTable = QStringLiteral("X_FLUXOCAIXA");
inline const QString kReceivablesLine = QStringLiteral("Contas a Receber");
inline const QString kPayablesLine = QStringLiteral("Contas a Pagar");

} // namespace accounts_payables
