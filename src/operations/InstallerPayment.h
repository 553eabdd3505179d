#pragma once

#include "operations/InstallerLedger.h"

#include <QDate>
#include <QString>

namespace db {
class Database;
}

namespace operations {

// What the payment window confirms for an installer.
struct InstallerPaymentEntry {
    Installer installer;
    QString conta;      // the account paid from (a normal payment)
    QString plcon;      // the expense item's TABDES.PLCON (a normal payment)
    QDate date;
    double amount = 0;
    QString document;   // "Doc.:"
    QString history;    // "Histórico"
};

// A payment out of an account: the ledger's debit and the cash posting of an installer payment
// (CAIXA, LANDEB, the account's balance), in one transaction committed once.
void payInstaller(db::Database& database, const InstallerPaymentEntry& entry);
// "Extra Caixa": a credit in the ledger alone, without any money entry.
void creditInstallerOffCashBook(db::Database& database, const InstallerPaymentEntry& entry);

} // namespace operations
