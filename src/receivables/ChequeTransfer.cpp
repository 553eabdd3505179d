/*
 * Moves received cheques between accounts in two stages, with X_CHEQUES holding the state between
 * them, by user. Choosing stores a cheque with both its accounts; transferring reads those rows
 * back, marks each cheque written off, books it through the cash posting, notes the two cash rows
 * on it and at last deletes the work rows. Functions that take a transaction never commit it, and
 * a refusal leaves them as an exception, so their caller must roll back. The overload that takes a
 * database leaves the transaction to postTellingLoss.
 */
#include "receivables/ChequeTransfer.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"

#include <QList>

namespace receivables::cheques {

namespace {

using accounts_payables::CashPostingRefusal;

// A row of X_CHEQUES as the transfer needs it: from is the account debited (CONTA), to the one
// credited (CONTA1). toDescription comes from N_BANCO1, which holds the credited account's DESCRI.
struct WorkRow {
    int cheque = 0;
    QString documento;
    double valor = 0;
    QString from, to, toDescription;
};

// Reads the whole list before the caller writes anything, ordered by the generated key, so the
// cheques are booked in the order of their work rows.
QList<WorkRow> chosenRows(db::Transaction& tr, int user) {
    db::Statement st(tr, QStringLiteral("select PEDIDO, DOCUMENTO, VALOR, CONTA, CONTA1, N_BANCO1 from X_CHEQUES "
                                        "where USUARIO = :U order by CODIGO"));
    st.bind(QStringLiteral("U"), user);
    st.openCursor();
    QList<WorkRow> rows;
    while (st.fetch())
        rows.append({st.value(0).toInt(), st.value(1).toString(), st.value(2).toDouble(), st.value(3).toString(),
                     st.value(4).toString(), st.value(5).toString()});
    st.closeCursor();
    return rows;
}

// BANCO, DESCRI of an account, as the work row keeps them.
QPair<QString, QString> accountOf(db::Transaction& tr, const QString& conta) {
    // A number too long for an account gets the same refusal as an unknown one, before it is bound
    // to the statement.
    if (conta.size() > accounts_payables::kAccountNumberWidth)
        throw CashPostingRefusal(accounts_payables::refusal::unknownAccount);
    db::Statement st(tr, QStringLiteral("select BANCO, DESCRI from CONTAS where CONTA = :C"));
    st.bind(QStringLiteral("C"), conta);
    st.openCursor();
    QPair<QString, QString> a;
    if (st.fetch())
        a = {st.value(0).toString(), st.value(1).toString()};
    else
        throw CashPostingRefusal(accounts_payables::refusal::unknownAccount);
    st.closeCursor();
    return a;
}

} // namespace

QString transferDestination(const QString& creditAccount, const QString& creditDescription) {
    // The whole text is cut at 50 characters. The prefix takes 27 and the separator 3, so an
    // account number of 5 leaves 15 for the description.
    return (kTransferDestinationPrefix + creditAccount + QStringLiteral(" - ") + creditDescription).left(50);
}

void chooseForTransfer(db::Transaction& tr, int user, const TransferChoice& c) {
    // Looks at this user's rows only. The same cheque may stand in another user's list; the
    // condition on BX in transferChosen then decides whose transfer gets it.
    db::Statement twice(tr, QStringLiteral("select count(*) from X_CHEQUES where USUARIO = :U and PEDIDO = :P"));
    twice.bind(QStringLiteral("U"), user);
    twice.bind(QStringLiteral("P"), c.cheque);
    twice.openCursor();
    const bool chosen = twice.fetch() && twice.value(0).toInt() > 0;
    twice.closeCursor();
    if (chosen)
        throw CashPostingRefusal(alreadyChosen);
    // Both accounts are looked up before the insert, so an unknown one is refused with no work row
    // written.
    const auto from = accountOf(tr, c.debitAccount);
    const auto to = accountOf(tr, c.creditAccount);
    db::Statement st(tr, QStringLiteral("insert into X_CHEQUES (CODIGO, USUARIO, PEDIDO, DOCUMENTO, EMITENTE, DTVEN, VALOR, "
                                        "DATA, BANCO, N_BANCO, CONTA, BANCO1, N_BANCO1, CONTA1) values "
                                        "(gen_id(GEN_X_CHEQUES_ID, 1), :U, :P, :DOC, :EMI, :DTVEN, :VALOR, :DATA, :B, :NB, "
                                        ":C, :B1, :NB1, :C1)"));
    st.bind(QStringLiteral("U"), user);
    st.bind(QStringLiteral("P"), c.cheque);
    // The descriptive texts are cut to fixed lengths. The account numbers further down go in
    // whole, because the transfer later posts to them as stored here.
    st.bind(QStringLiteral("DOC"), c.documento.left(10));
    st.bind(QStringLiteral("EMI"), c.emitente.left(40));
    // A cheque without a valid due date is stored with a null one.
    st.bind(QStringLiteral("DTVEN"), c.dtven.isValid() ? QVariant(c.dtven) : QVariant());
    st.bind(QStringLiteral("VALOR"), c.valor);
    st.bind(QStringLiteral("DATA"), c.data);
    st.bind(QStringLiteral("B"), from.first.left(5));
    st.bind(QStringLiteral("NB"), from.second.left(30));
    st.bind(QStringLiteral("C"), c.debitAccount);
    st.bind(QStringLiteral("B1"), to.first.left(5));
    st.bind(QStringLiteral("NB1"), to.second.left(30));
    st.bind(QStringLiteral("C1"), c.creditAccount);
    st.execute();
}

void unchoose(db::Transaction& tr, int user, int workRow) {
    // The user's code is part of the condition, so a key from another user's list deletes nothing.
    db::Statement st(tr, QStringLiteral("delete from X_CHEQUES where USUARIO = :U and CODIGO = :K"));
    st.bind(QStringLiteral("U"), user);
    st.bind(QStringLiteral("K"), workRow);
    st.execute();
}

double chosenTotal(db::Transaction& tr, int user) {
    db::Statement st(tr, QStringLiteral("select sum(VALOR) from X_CHEQUES where USUARIO = :U"));
    st.bind(QStringLiteral("U"), user);
    st.openCursor();
    // A sum over no rows still returns one row, holding null, which reads as 0.
    const double total = st.fetch() ? st.value(0).toDouble() : 0;
    st.closeCursor();
    return text::roundMoney(total);
}

ChosenTransfer transferChosen(db::Transaction& tr, int user, const QDate& date, const QString& history) {
    const QList<WorkRow> rows = chosenRows(tr, user);
    if (rows.isEmpty())
        throw CashPostingRefusal(nothingToTransfer);
    // Only a cheque still in hand is taken: one that went elsewhere meanwhile stops everything.
    db::Statement take(tr, QStringLiteral("update CHEQUES set PRED = '1', BX = '1', DTBX = :D, DESTINO = :DEST "
                                          "where CODIGO = :K and BX is null"));
    // A second update is needed because the keys of the cash rows exist only after the posting,
    // while the cheque must be taken before it.
    db::Statement keep(tr, QStringLiteral("update CHEQUES set CODCAIXA_SAIDA = :SAIDA, CODCAIXA_ENTRADA = :ENTRADA "
                                          "where CODIGO = :K"));
    accounts_payables::CashPosting posting(tr);
    ChosenTransfer out;
    for (const WorkRow& r : rows) {
        take.bind(QStringLiteral("D"), date);
        take.bind(QStringLiteral("DEST"), transferDestination(r.to, r.toDescription));
        take.bind(QStringLiteral("K"), r.cheque);
        take.execute();
        // The count is 0 where BX is already set or the cheque is gone. With three cheques chosen
        // and the second one taken, the first is already booked in this transaction, and the
        // rollback has to undo it.
        if (take.affectedRows() != 1)
            throw CashPostingRefusal(chequeNoLongerInHand.arg(r.documento));
        // The cash rows and both balances follow the accounts the cheque was chosen with; the
        // cheque keeps its two rows, by which reversing its write-off undoes the transfer.
        const accounts_payables::CashPostingResult booked =
            posting.transfer({r.from, r.to, date, r.valor, history.left(50), r.documento, {}});
        // The order of the keys matters: the first is kept as the outgoing row, the second as the
        // incoming one.
        keep.bind(QStringLiteral("SAIDA"), booked.caixa.value(0));
        keep.bind(QStringLiteral("ENTRADA"), booked.caixa.value(1));
        keep.bind(QStringLiteral("K"), r.cheque);
        keep.execute();
        out.booked.caixa << booked.caixa;
        // Rounded at every step, so that the small binary errors of doubles do not pile up over a
        // long list.
        out.total = text::roundMoney(out.total + r.valor);
    }
    // Deleted in the same transaction as the bookings, so a rollback brings the chosen list back
    // too.
    clearChosen(tr, user);
    return out;
}

QString transferChosen(db::Database& database, int user, const QDate& date, const QString& history) {
    return accounts_payables::postTellingLoss(
        database, [&](db::Transaction& tr) { return transferChosen(tr, user, date, history).booked; },
        {QStringLiteral("transferência dos cheques"), true}, chosenChequesLookUp);
}

void clearChosen(db::Transaction& tr, int user) {
    db::Statement st(tr, QStringLiteral("delete from X_CHEQUES where USUARIO = :U"));
    st.bind(QStringLiteral("U"), user);
    st.execute();
}

} // namespace receivables::cheques
