#pragma once

#include "receivables/Instalment.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace db { class Database; }

namespace upgradetest {

// The instalment as stored.
receivables::Instalment storedInstalment(db::Database& database, int key);
// The instalment received whole today into the account, as "&Baixar" posts it.
void receiveWhole(db::Database& database, int key, const QString& account);
// All that was received on the settled instalment taken back through "&Baixar".
void reverseWhole(db::Database& database, int key, const QString& account);

// This version's schema brought up on an earlier version's database with the fills given (their
// files), as the owner's start of the version that carried them ran them: the schema scripts of
// `schemaFolder` and those fills alone.
void upgradeWithFills(db::Database& database, const QString& schemaFolder, const QStringList& fills);

// One commission row as it stands.
struct CommissionRowState {
    QString state;   // '0', '1', or empty
    int names = 0;   // CODCONTASR, 0 for none
    int order = 0;
    QDate due;
};
// The commission rows of both ledgers by ledger and key ("S12" the seller's row 12, "A12" the
// architect's): all of them (order 0), or those of an order and those that name a receivable. An
// earlier version's database has no CODCONTASR: `named` false reads none.
QMap<QString, CommissionRowState> commissionRows(db::Database& database, int order = 0, int receivable = 0,
                                                 bool named = true);
// The receivables rows name that will never bring their money: gone, or settled.
QSet<int> receivablesBringingNothing(db::Database& database);
// The rows the receipt (state '0') or the reversal (state '1') of the instalment acts on, as the rule
// names them from the rows as they stand: those that name it in that state; where no row of either
// ledger names it, in each ledger its order's first row (by key) of its due date naming none in that
// state, or, pending, naming a receivable of `bringingNothing` (docs/commissions.md). Sorted.
QStringList rowsTheRuleNames(const QMap<QString, CommissionRowState>& rows, const receivables::Instalment& instalment,
                             const QString& state, const QSet<int>& bringingNothing = {});

} // namespace upgradetest
