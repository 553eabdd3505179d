#pragma once

#include "accounts_payables/CashPosting.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace db { class Transaction; }

// The received cheques (CHEQUES) and the two flags that carry each one through its life:
//   BX   null in hand; 'X' picked in an open payables settlement; '1' written off (by "Baixa", by a
//        payment that handed it to a supplier, or by its transfer into an account), with DTBX;
//   PRED null not compensated; 'X' picked; '1' compensated or passed on.
// Every change of a flag is made from the value the window showed: a cheque that another
// workstation wrote off, handed on or transferred meanwhile is refused (CashPostingRefusal with
// chequeChanged) and nothing is written. Each change runs in the caller's transaction with its
// activity-log line.
namespace receivables::cheques {

// The issuer code of a cheque from someone who is not a registered customer ("Cheque de
// Terceiro"): seven nines, the width of the register's code box.
inline constexpr int kNonCustomer = 9999999;
inline const QString kNonCustomerText = QStringLiteral("9999999");

inline const QString chequeChanged = QStringLiteral(
    "O cheque Nº %1 foi alterado em outra estação (baixado, transferido ou usado em um pagamento). "
    "Nada foi gravado; a lista foi atualizada.");
inline const QString chequeGone = QStringLiteral("Este cheque foi excluído em outra estação. Nada foi gravado.");

// A cheque as a window shows it, with the flags it read.
struct ShownCheque {
    int codigo = 0;
    QString documento;
    QString emitente;
    double valor = 0;
    QVariant bx;        // null, "X" or "1"
    QVariant pred;
    QVariant destino;
    bool handedOnUnrecorded = false;   // REPASSE_SEM_CONTA 'S': handed on by an earlier version, bill unknown
};

// The columns the register writes.
struct ChequeData {
    int cliente = 0;
    std::optional<int> pedido;   // written only when given
    QString emitente, banco, nBanco, agencia, conta, documento;
    double valor = 0;
    QDate data;    // the day of the save
    QDate dtven;   // "Para:"
};

// The value as the log lines write it ("##########,0.00").
QString valueText(double valor);

// ---- the register
// A new cheque, with its "INCLUSÃO" log line; returns its key.
int insertCheque(db::Transaction& transaction, const ChequeData& cheque, const QString& dueText, const QString& valueShown);
// The altered cheque, with its "ALTERAÇÃO" line; refused with chequeGone when it was deleted.
void updateCheque(db::Transaction& transaction, int codigo, const ChequeData& cheque, const QString& dueText,
                  const QString& valueShown);
// The cheque deleted, with its "EXCLUSÃO" line describing it as it was.
void deleteCheque(db::Transaction& transaction, int codigo);

// ---- destination, write-off and compensation
void recordDestination(db::Transaction& transaction, const ShownCheque& cheque, const QString& destino);
// BX '1' and DTBX the day, for a cheque shown in hand.
void writeOff(db::Transaction& transaction, const ShownCheque& cheque, const QDate& day);
// BX and DTBX cleared, for a cheque shown written off or picked; DESTINO stays. A cheque that went
// into an account by a transfer comes back from it: the transfer is undone on `day` by a transfer
// of its value back into the account it left (two new cash rows, both balances moved back), and
// the cheque is no longer compensated by it, so that it is in hand again and counted once. A cheque
// transferred with no record of its cash rows (before they were kept) is refused
// (transferNotRecorded): its money is in another account, and undoing only the mark would book it
// twice. A cheque handed to a supplier is refused (chequePaysBill) while the bill it paid keeps
// anything paid: its payment is reversed in the payables first. A cheque an earlier version handed
// to a supplier without keeping the bill (REPASSE_SEM_CONTA 'S') is reversed only when the user
// said that payment was reversed (`earlierPaymentReversed`, the answer to earlierHandOverQuestion);
// otherwise it is refused with earlierHandOverUnconfirmed. Returns the transfer back's cash rows,
// none when it moved no money.
accounts_payables::CashPostingResult reverseWriteOff(db::Transaction& transaction, const ShownCheque& cheque, const QDate& day,
                     bool earlierPaymentReversed = false);

// The supplier a cheque was handed to, from its destination ("Pgto de " and the name, or the name).
QString supplierHandedTo(const QVariant& destino);
// %1 the cheque's number, %2 the supplier.
inline const QString earlierHandOverQuestion = QStringLiteral(
    "O cheque Nº %1 foi repassado a %2 por uma versão anterior do sistema, que não guardou a conta paga com ele. "
    "Esse pagamento a %2 foi estornado em Contas a Pagar? Se não foi, o cheque continua com %2 e a baixa fica "
    "como está.");
inline const QString earlierHandOverUnconfirmed = QStringLiteral(
    "O cheque Nº %1 foi repassado a %2 por uma versão anterior do sistema. Nada foi gravado: confirme antes se esse "
    "pagamento foi estornado em Contas a Pagar.");

inline const QString chequePaysBill = QStringLiteral(
    "O cheque Nº %1 pagou a conta %2 (%3), que continua paga. Nada foi gravado: estorne primeiro o pagamento "
    "dessa conta em Contas a Pagar; depois a baixa do cheque pode ser estornada.");
inline const QString transferNotRecorded = QStringLiteral(
    "O cheque Nº %1 foi transferido para outra conta e os lançamentos da transferência não estão registrados nele. "
    "Nada foi gravado: lance a transferência de volta entre as contas antes de estornar a baixa.");
QString transferReversalHistory(const QString& documento);
// PRED '1' for a cheque shown not compensated (null or 'X'); null again when `compensated` is false.
void setCompensated(db::Transaction& transaction, const ShownCheque& cheque, bool compensated);

} // namespace receivables::cheques
