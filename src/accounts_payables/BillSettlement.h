#pragma once

#include "accounts_payables/CashPosting.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace db { class Transaction; }

namespace accounts_payables {

// The writes of the older settlement windows: paying one bill, paying several, reversing a
// payment. Each is one operation in the caller's transaction (postInOwnTransaction): the bill as
// the window showed it, the received cheques it hands on, its own cheque, the cash posting and the
// log line land together or not at all. A bill, or a cheque, that another workstation changed
// meanwhile is refused (CashPostingRefusal) before the commit.

// A received cheque chosen for a payment; the window keeps its choice in memory, so that nothing
// is marked in the shared table until the payment hands the cheque on.
struct ChosenCheque {
    int codigo = 0;      // CHEQUES.CODIGO
    QString documento;   // for the message when it went elsewhere meanwhile
    double valor = 0;
};

// What tells the two older settlement windows apart in what they write.
struct SettlementStyle {
    PaymentHistory history = PaymentHistory::SupplierWithBillNote;
    bool recordInstalment = true;   // CAIXA.PARC, LANDEB.RECUR
    QString handedOnPrefix;         // CHEQUES.DESTINO = prefix + the supplier's name
    bool logged = true;             // the "-FINANCEIRO - PAGAMENTOS" lines
};

struct OneBillPayment {
    int bill = 0;               // CONTASP.CODIGO
    double shownDebit = 0;      // the bill's DEBIT as the window showed it
    double shownCredi = 0;      // its CREDI (paid so far) as the window showed it
    QString conta;              // the chosen account
    QDate date;                 // "Dt. Pgto:"
    double amount = 0;          // "Vlr. Pgto:"
    QString chequeNumber{};     // "N. Ch."
    QList<ChosenCheque> receivedCheques{};
    std::optional<OwnCheque> ownCheque{};
};

// One marked bill as the window showed it: the payment pays that amount or nothing.
struct MarkedBill {
    int bill = 0;
    double debit = 0;
};

struct SeveralBillsSettlement {
    QList<MarkedBill> bills;   // in the order of the list
    QString conta;
    QDate date;
    QString chequeNumber{};
};

struct BillReversal {
    int bill = 0;
    QDate date;          // "Dt. Pgto:"
    double amount = 0;   // "Vlr. Estorno:"
    QString chequeNumber{};
};

CashPostingResult payBill(db::Transaction& transaction, const OneBillPayment& payment, const SettlementStyle& style);
CashPostingResult payBills(db::Transaction& transaction, const SeveralBillsSettlement& payment,
                           const SettlementStyle& style);
// Into the account the bill was paid from (CONTASP.CONTA), never more than it has paid.
CashPostingResult reverseBillPayment(db::Transaction& transaction, const BillReversal& reversal,
                                     const SettlementStyle& style);

// A received cheque the shop still holds, which the settlements offer to pay a supplier with:
// neither written off, handed on or transferred (BX) nor compensated by the bank (PRED).
inline const QString kChequeInHand = QStringLiteral("BX is null and PRED is null");

// Hands each chosen cheque to the supplier (BX '1', DESTINO), by its key and only while it is in
// hand; a cheque handed on, transferred or compensated meanwhile refuses the whole payment. Each
// cheque keeps the bill it paid (CODCONTASP): its write-off is not reversed while the payment stands.
void handOnCheques(db::Transaction& transaction, const QList<ChosenCheque>& cheques, const QString& destination,
                   int bill);
// A bill whose payments were all reversed no longer holds the cheques it was paid with.
void releaseChequesOfUnpaidBill(db::Transaction& transaction, int bill);

namespace settlement {
inline const QString billPaid = QStringLiteral("PARCELA BAIXADA");
inline const QString billGone = QStringLiteral("Esta conta foi excluída em outra estação. Nada foi gravado.");
inline const QString billChanged =
    QStringLiteral("A conta %1 foi alterada ou baixada em outra estação. Nada foi gravado; liste as contas de novo.");
inline const QString chequeTaken =
    QStringLiteral("O cheque Nº %1 já foi usado em outro pagamento. Nada foi gravado; escolha os cheques de novo.");
inline const QString reversalZero = QStringLiteral("O Valor do Estorno não pode ser = 0.00");
inline const QString reversalAbovePaid =
    QStringLiteral("O Valor do Estorno não pode ser maior que o valor pago (%1).");
inline const QString noPaymentAccount = QStringLiteral("Esta conta não tem a conta de onde foi paga; não pode ser estornada.");
} // namespace settlement

} // namespace accounts_payables
