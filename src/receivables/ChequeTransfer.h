#pragma once

#include "accounts_payables/CashPosting.h"

#include <QDate>
#include <QString>

namespace db {
class Database;
class Transaction;
}

// Received cheques deposited from the account that holds them into another: the user's chosen
// cheques are rows of X_CHEQUES (USUARIO = the user's code, PEDIDO = the cheque's key), each with
// the account debited and the account credited when it was chosen. The transfer books every
// chosen cheque in the caller's one transaction: two cash rows through the cash posting, each
// account's balance moved by exactly the cheques booked to it, the cheque compensated and written
// off with its destination, and the work rows deleted. A cheque that is no longer in hand (written
// off, handed to a supplier or transferred at another workstation meanwhile) refuses the whole
// transfer, so that no cheque is ever booked twice.
namespace receivables::cheques {

inline const QString debitAccountMissing = QStringLiteral("Conta Debitada Inválida");
inline const QString creditAccountMissing = QStringLiteral("Conta Creditada Inválida");
inline const QString alreadyChosen = QStringLiteral("Cheque já Lançado");
inline const QString nothingToTransfer = QStringLiteral("Não possui cheques para serem transferidos");
inline const QString transferDone = QStringLiteral("Transferência Realizada");
// What a transfer whose answer was lost, and that cannot be looked for, names to look up.
inline const QString chosenChequesLookUp = QStringLiteral(
    "os cheques escolhidos em Transferência e Baixa de Cheques (os transferidos saem da lista)");
inline const QString chequeNoLongerInHand = QStringLiteral(
    "O cheque Nº %1 já foi baixado, transferido ou usado em um pagamento em outra estação. "
    "Nada foi gravado; retire-o dos cheques escolhidos.");

// A cheque chosen, as the available list showed it, with the two accounts (CONTAS.CONTA).
struct TransferChoice {
    int cheque = 0;          // CHEQUES.CODIGO
    QString documento;
    QString emitente;
    QDate dtven;
    double valor = 0;
    QDate data;              // "Data do Lançamento" when it was chosen
    QString debitAccount;
    QString creditAccount;
};

// The destination a transferred cheque takes: the prefix, the account and its description.
inline const QString kTransferDestinationPrefix = QStringLiteral("Transferencia para conta = ");
QString transferDestination(const QString& creditAccount, const QString& creditDescription);

// Adds the choice to the user's work rows; refuses (CashPostingRefusal) a cheque the user has
// chosen already, by its key.
void chooseForTransfer(db::Transaction& transaction, int user, const TransferChoice& choice);
// Removes one of the user's work rows.
void unchoose(db::Transaction& transaction, int user, int workRow);
// The sum of the user's chosen cheques.
double chosenTotal(db::Transaction& transaction, int user);
// What a transfer booked: the total moved and the cash rows it drew, the first of which tells,
// after a commit whose answer was lost, whether it was stored.
struct ChosenTransfer {
    double total = 0;
    accounts_payables::CashPostingResult booked;
};
// Every chosen cheque booked on `date` with the history typed.
ChosenTransfer transferChosen(db::Transaction& transaction, int user, const QDate& date, const QString& history);
// The same in a posting transaction of its own, committed once. When the connection falls while
// the commit is on its way, it attaches again and looks for the first cash row it drew: found, it
// returns what the user is told of it; not found, or where it cannot tell, the failure (a lost
// connection) says so, naming the chosen cheques to look up. Empty when the commit was answered.
QString transferChosen(db::Database& database, int user, const QDate& date, const QString& history);
// The user's work rows deleted.
void clearChosen(db::Transaction& transaction, int user);

} // namespace receivables::cheques
