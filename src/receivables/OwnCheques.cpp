/*
 * Clears, reverses and deletes the cheques held in PRED, and posts the matching cash movements
 * through CashPosting. Clearing and reversal first change the cheque with a conditional update,
 * and post money only if that update hit its row, so a repeated call does not post twice.
 * CODCAIXA_BAIXA ties the two together: clearing stores the key of the debit it posted, and
 * reversal follows that key to learn what to give back. The mark and the posting share the
 * caller's transaction and must be committed together.
 */
#include "receivables/OwnCheques.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QVariant>

namespace receivables {

namespace {

// The bill a cheque paid, as its debit is classified: its chart code and supplier.
void classifyByBill(db::Transaction& tr, const QVariant& bill, accounts_payables::OwnChequeClearing& c) {
    // Without a bill the clearing keeps its default classification.
    if (bill.isNull())
        return;
    db::Statement st(tr, QStringLiteral("select PLCON, CODFOR from CONTASP where CODIGO = :K"));
    st.bind(QStringLiteral("K"), bill);
    st.openCursor();
    if (st.fetch()) {
        c.plcon = st.value(0).toString().trimmed();
        bool ok = false;
        const int supplier = st.value(1).toString().trimmed().toInt(&ok);
        // CODFOR is read as text; a blank or non-numeric one becomes supplier 0.
        c.supplier = ok ? supplier : 0;
    }
    st.closeCursor();
}

} // namespace

OwnChequeChange clearOwnCheque(db::Transaction& tr, int codigo, const QDate& day) {
    // "is distinct from" also matches a null BAIXA, which a plain <> would pass over, so such a
    // cheque counts as outstanding.
    db::Statement mark(tr, QStringLiteral("update PRED set BAIXA = '1', DTBAIXA = :DAY "
                                          "where CODIGO = :K and BAIXA is distinct from '1' "
                                          "returning CONTA, VALOR, DOCUMENTO, EMITENTE, CODCONTASP, CODCAIXA_EMISSAO"));
    mark.bind(QStringLiteral("DAY"), day);
    mark.bind(QStringLiteral("K"), codigo);
    mark.execute();
    if (mark.affectedRows() != 1)
        return OwnChequeChange::ChangedElsewhere;
    // No CODCAIXA_BAIXA is written on this path, which is how a later reversal knows there is no
    // clearing debit to give back.
    if (!mark.value(5).isNull())
        return OwnChequeChange::Done;   // the payment that issued it debited the account
    accounts_payables::OwnChequeClearing c;
    c.conta = mark.value(0).toString();
    c.date = day;
    c.amount = mark.value(1).toDouble();
    c.number = mark.value(2).toString();
    c.payee = mark.value(3).toString();
    classifyByBill(tr, mark.value(4), c);
    const accounts_payables::CashPostingResult posted = accounts_payables::CashPosting(tr).ownChequeClearing(c);
    // A second update is needed because the key of the cash row exists only after the posting. It
    // relies on the posting having returned at least one key.
    db::Statement name(tr, QStringLiteral("update PRED set CODCAIXA_BAIXA = :CAIXA where CODIGO = :K"));
    name.bind(QStringLiteral("CAIXA"), posted.caixa.first());
    name.bind(QStringLiteral("K"), codigo);
    name.execute();
    return OwnChequeChange::Done;
}

OwnChequeChange reverseOwnChequeClearing(db::Transaction& tr, int codigo, const QDate& day) {
    // The statement empties CODCAIXA_BAIXA itself, so the key of the debit has to be returned
    // through OLD; without the prefix it would come back null.
    db::Statement mark(tr, QStringLiteral("update PRED set BAIXA = '0', DTBAIXA = null, CODCAIXA_BAIXA = null "
                                          "where CODIGO = :K and BAIXA is distinct from '0' and CODCAIXA_ESTORNO is null "
                                          "returning DOCUMENTO, EMITENTE, CODCONTASP, OLD.CODCAIXA_BAIXA"));
    mark.bind(QStringLiteral("K"), codigo);
    mark.execute();
    if (mark.affectedRows() != 1) {
        // The payment reversed after the clearing gave the cheque's money back already.
        db::Statement given(tr, QStringLiteral("select 1 from PRED where CODIGO = :K and BAIXA is distinct from '0' "
                                               "and CODCAIXA_ESTORNO is not null"));
        given.bind(QStringLiteral("K"), codigo);
        // No row here means the cheque is gone or already outstanding.
        return given.firstRow().isEmpty() ? OwnChequeChange::ChangedElsewhere : OwnChequeChange::PaymentReversed;
    }
    if (mark.value(3).isNull())
        return OwnChequeChange::Done;   // debited at issue, or never debited: no money moves
    // Account and amount are not taken from PRED but from the cash row below: if that row debited
    // 250, then 250 goes back, whatever VALOR the cheque holds now.
    accounts_payables::OwnChequeClearing c;
    c.date = day;
    c.number = mark.value(0).toString();
    c.payee = mark.value(1).toString();
    classifyByBill(tr, mark.value(2), c);
    // What the clearing took out, from the account it took it from.
    db::Statement debit(tr, QStringLiteral("select CONTA, DEBIT from CAIXA where CODIGO = :K"));
    debit.bind(QStringLiteral("K"), mark.value(3));
    debit.openCursor();
    if (debit.fetch()) {
        c.conta = debit.value(0).toString();
        c.amount = debit.value(1).toDouble();
    }
    debit.closeCursor();
    if (c.conta.isEmpty())
        return OwnChequeChange::Done;   // the debit row is gone from the cash book: nothing to give back
    accounts_payables::CashPosting(tr).ownChequeClearingReversal(c);
    return OwnChequeChange::Done;
}

OwnChequeChange deleteOwnCheque(db::Transaction& tr, int codigo) {
    // The lock holds the row until the transaction ends, so CODCONTASP cannot change between this
    // test and the delete.
    db::Statement read(tr, QStringLiteral("select CODCONTASP from PRED where CODIGO = :K with lock"));
    read.bind(QStringLiteral("K"), codigo);
    read.openCursor();
    const bool present = read.fetch();
    const bool ofPayment = present && !read.value(0).isNull();
    read.closeCursor();
    if (!present)
        return OwnChequeChange::ChangedElsewhere;
    if (ofPayment)
        return OwnChequeChange::IssuedByPayment;
    // The row was found and locked above, so the number of deleted rows needs no check.
    db::Statement remove(tr, QStringLiteral("delete from PRED where CODIGO = :K"));
    remove.bind(QStringLiteral("K"), codigo);
    remove.execute();
    return OwnChequeChange::Done;
}

} // namespace receivables
