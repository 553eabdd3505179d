#pragma once

#include "accounts_payables/CashPosting.h"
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
// second form runs in the caller's posting transaction. A commit whose answer was lost is looked for
// by the cash row the payment drew: found, the first form returns what the user is told of it;
// not found, the failure says so (accounts_payables::postTellingLoss). Empty when answered.
QString payInstaller(db::Database& database, const InstallerPaymentEntry& entry);
accounts_payables::CashPostingResult payInstaller(db::Transaction& transaction, const InstallerPaymentEntry& entry);

// %1 the balance the window showed, %2 the balance now.
inline const QString kInstallerBalanceChanged = QStringLiteral(
    "O saldo deste colocador foi alterado em outra estação (era %1, agora é %2). Nada foi gravado: escolha o "
    "colocador de novo para ver o saldo.");
// What the user calls them when the answer of their commit was lost, and what such a posting names
// to look up where it cannot tell: the installer's account in the payment window, on its day.
inline const shell::PostingName kInstallerPaymentName{QStringLiteral("pagamento do colocador")};
inline const shell::PostingName kInstallerCreditName{QStringLiteral("crédito do colocador")};
QString installerLedgerLookUp(const InstallerPaymentEntry& entry);

// "Extra Caixa": a credit in the ledger alone, without any money entry. A commit whose answer was
// lost is looked for by the ledger row it drew, as a payment is.
QString creditInstallerOffCashBook(db::Database& database, const InstallerPaymentEntry& entry);

} // namespace operations
