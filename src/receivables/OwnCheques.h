#pragma once

#include <QDate>

namespace db {
class Transaction;
}

namespace receivables {

// What became of a change to one of the shop's own post-dated cheques (PRED).
enum class OwnChequeChange {
    Done,
    ChangedElsewhere,   // cleared, reversed or deleted at another workstation meanwhile: nothing written
    IssuedByPayment,    // a deletion of a cheque a bill payment issued: nothing written
    PaymentReversed,    // a clearing whose cheque's payment was reversed after it: nothing written
};

// "Baixar" on an outstanding cheque, in the caller's transaction: the cheque is marked paid by the
// bank on `day` only while it is still outstanding, and when its payment did not debit the account
// (no CODCAIXA_EMISSAO) the debit is posted here, on the cheque's account, and named on the cheque
// (CODCAIXA_BAIXA). So the money of a cheque leaves the account once (docs/own-cheques.md).
OwnChequeChange clearOwnCheque(db::Transaction& transaction, int codigo, const QDate& day);

// The reversal of a clearing: the cheque goes back to outstanding only while it is not outstanding
// already, and the clearing's debit, when it wrote one, is given back on `day`. A cheque whose
// bill's payment was reversed after the clearing (CODCAIXA_ESTORNO) stays cleared: that reversal
// gave its money back into the account, and giving it back again would credit it twice.
OwnChequeChange reverseOwnChequeClearing(db::Transaction& transaction, int codigo, const QDate& day);

// A cheque deleted by hand. A cheque that a bill payment issued is cancelled by reversing the
// payment, which gives its money back with it, and is not deleted here.
OwnChequeChange deleteOwnCheque(db::Transaction& transaction, int codigo);

} // namespace receivables
