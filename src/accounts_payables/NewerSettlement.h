#pragma once

#include "accounts_payables/BillSettlement.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace db { class Transaction; }

namespace accounts_payables {

// The writes of the newer model's settlement and reversal dialogs: one bill paid in all or in part,
// from an account, with a post-dated cheque of the shop's own or with received cheques handed to
// the supplier; or all or part of what it paid taken back. Each is one operation in the caller's
// transaction (postInOwnTransaction): the bill as the dialog showed it, the cheques, the cash
// posting and the log line land together or not at all.

// The shop's own post-dated cheque: the payment is recorded by the cheque alone (naming the bill,
// with no cash posting), whose money leaves the account when the bank pays it; a reversal tears
// up the bill's cheques still outstanding and credits none of them (docs/own-cheques.md).
struct NewerOwnCheque {
    QString number;   // "Número Cheque"
    QDate dueDate;    // "Vencimento Cheque"
};

struct NewerPayment {
    int bill = 0;                 // CONTASP.CODIGO
    double shownDebit = 0;        // "Valor Original" as the dialog showed it
    double shownCredi = 0;        // "Valor Parcial Pago" as the dialog showed it
    QString conta;                // "Conta"
    QDate date;                   // "Data desse Pagamento"
    double amount = 0;            // "Valor desse Pagamento"
    std::optional<NewerOwnCheque> ownCheque{};
    QList<ChosenCheque> receivedCheques{};   // marked in the dialog, handed on by their keys
};

// Pays the bill: CREDI grows by the amount and PC becomes '1' when it reaches DEBIT; DTPAG and
// CONTA are the payment's. Refused when the bill is gone, paid or changed since the dialog showed
// it, when the amount is not above 0 or above what is due, or when a cheque went elsewhere.
CashPostingResult payNewerBill(db::Transaction& transaction, const NewerPayment& payment);

struct NewerReversal {
    int bill = 0;
    QString conta;    // "Conta": the account the money comes back to
    QDate date;       // "Data do Estorno"
    double amount = 0;
};

// Takes back part or all of what the bill paid: CREDI falls by the amount, DTPAG and CONTA are
// cleared and PC becomes '0'. Refused when the amount is not above 0 or above what was paid.
CashPostingResult reverseNewerBill(db::Transaction& transaction, const NewerReversal& reversal);

namespace newer {
inline const QString noAccount = QStringLiteral("Uma Conta deve ser selecionada para a Baixa");
inline const QString paymentNotPositive = QStringLiteral("O Valor dessa Baixa deve ser Maior do que 0 (Zero)");
inline const QString paymentAboveDue = QStringLiteral("O Valor dessa Baixa deve ser Menor ou Igual ao Valor Devido");
inline const QString reversalNotPositive = QStringLiteral("O Valor do Estorno deve ser Maior do que 0 (Zero)");
inline const QString reversalAbovePaid = QStringLiteral("O Valor do Estorno NÃO pode ser Superior ao Valor Baixado");
inline const QString billChanged =
    QStringLiteral("Esta conta foi alterada ou baixada em outra estação. Nada foi gravado; abra a baixa de novo.");
inline const QString ownAndReceived =
    QStringLiteral("Informe o cheque próprio ou marque cheques de terceiros: os dois juntos pagariam a conta duas vezes.");
inline const QString logModule = QStringLiteral("FINANCEIRO - PAGAMENTOS");
} // namespace newer

} // namespace accounts_payables
