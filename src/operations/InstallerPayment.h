#pragma once

#include "operations/InstallerLedger.h"

#include <QDate>
#include <QString>

namespace db {
class Database;
class Transaction;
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
    double shownBalance = 0;   // the installer's balance as the window last knew it
};

// A payment out of an account: the ledger's debit and the cash posting of an installer payment
// (CAIXA, LANDEB, the account's balance), in one transaction committed once. The installer is held
// and his balance read in that transaction: when it is no longer the balance the window showed (a
// payment, an entry or a reversal made meanwhile at another workstation, or the same payment made
// there already) the payment is refused with kInstallerBalanceChanged and nothing is written. The
// second form runs in the caller's posting transaction.
void payInstaller(db::Database& database, const InstallerPaymentEntry& entry);
void payInstaller(db::Transaction& transaction, const InstallerPaymentEntry& entry);

// %1 the balance the window showed, %2 the balance now.
inline const QString kInstallerBalanceChanged = QStringLiteral(
    "O saldo deste colocador foi alterado em outra estação (era %1, agora é %2). Nada foi gravado: escolha o "
    "colocador de novo para ver o saldo.");
// "Extra Caixa": a credit in the ledger alone, without any money entry.
void creditInstallerOffCashBook(db::Database& database, const InstallerPaymentEntry& entry);

} // namespace operations
