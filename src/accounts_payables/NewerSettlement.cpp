#include "accounts_payables/NewerSettlement.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "shell/ActivityLog.h"

namespace accounts_payables {

namespace {

// The columns of a bill that the posting and the log line read, as the update returns them.
const QString kBillColumns = QStringLiteral(" returning CODFOR, NOMFOR, HIST, HIST1, PLCON, NUMD, PARC, DEBIT, DTLAN, PRED");

struct WrittenBill {
    PaidBill paid;
    QDate dtlan, pred;
};

WrittenBill billFrom(const db::Statement& st) {
    return {{st.value(0).toString(), st.value(1).toString(), st.value(2).toString(), st.value(3).toString(),
             st.value(4).toString(), st.value(5).toString(), st.value(6).toString(), st.value(7).toDouble()},
            st.value(8).toDate(),
            st.value(9).toDate()};
}

double positive(double amount, const QString& refusalText) {
    const double rounded = moneyAmount(amount);
    if (!(rounded > 0))
        throw CashPostingRefusal(refusalText);
    return rounded;
}

bool billExists(db::Transaction& tr, int code) {
    db::Statement st(tr, QStringLiteral("select 1 from CONTASP where CODIGO = :K"));
    st.bind(QStringLiteral("K"), code);
    st.openCursor();
    const bool present = st.fetch();
    st.closeCursor();
    return present;
}

// "-FINANCEIRO - PAGAMENTOS" and the event line of the bill as it stands after the write.
void logSettlement(db::Transaction& tr, const QString& kind, const WrittenBill& b, double amount) {
    const QString event = QStringLiteral(" - ") + kind + QStringLiteral(" - DATA = ") + text::dateToStr(b.dtlan)
        + QStringLiteral(" - FORNECEDOR = ") + b.paid.nomfor + QStringLiteral(" - VENCIMENTO ") + text::dateToStr(b.pred)
        + QStringLiteral(" - PARCELA = ") + b.paid.parc + QStringLiteral(" - DOCUMENTO = ") + b.paid.numd
        + QStringLiteral(" - HISTORICO = ") + b.paid.hist + QStringLiteral(" - ") + b.paid.hist1
        + QStringLiteral(" - VALOR R$ ") + text::formatFloat(QStringLiteral("##########,0.00"), amount) + QLatin1Char('.');
    shell::appendToActivityLog(tr, shell::logEntry(newer::logModule, event));
}

// The own cheque's PRED row, drawn on the paying account and naming the bill; no cash posting goes
// with it, so no CAIXA row is named as its debit (the clearing writes that). Returns its key.
int issueOwnCheque(db::Transaction& tr, const NewerPayment& p, const WrittenBill& b, double amount) {
    if (!p.ownCheque->dueDate.isValid())
        throw CashPostingRefusal(refusal::invalidDate);
    db::Statement account(tr, QStringLiteral("select BANCO, DESCRI, AGENCIA, CONTA from CONTAS where CONTA = :C"));
    account.bind(QStringLiteral("C"), p.conta);
    account.openCursor();
    if (!account.fetch())
        throw CashPostingRefusal(refusal::unknownAccount);
    const QVariantList a{account.value(0), account.value(1), account.value(2), account.value(3)};
    account.closeCursor();
    db::Statement st(tr, QStringLiteral("insert into PRED (CODIGO, BANCO, N_BANCO, AGENCIA, CONTA, EMITENTE, DATA, DTVEN, "
                                        "VALOR, DOCUMENTO, BAIXA, CODCONTASP) values (gen_id(GEN_PRED_ID, 1), :BANCO, "
                                        ":N_BANCO, :AGENCIA, :CONTA, :EMITENTE, :DATA, :DTVEN, :VALOR, :DOCUMENTO, '0', "
                                        ":BILL) returning CODIGO"));
    st.bind(QStringLiteral("BANCO"), a[0].toString().left(5));
    st.bind(QStringLiteral("N_BANCO"), a[1].toString().left(30));
    st.bind(QStringLiteral("AGENCIA"), a[2].toString().left(5));
    st.bind(QStringLiteral("CONTA"), a[3]);
    st.bind(QStringLiteral("EMITENTE"), b.paid.nomfor.left(40));
    st.bind(QStringLiteral("DATA"), p.date);
    st.bind(QStringLiteral("DTVEN"), p.ownCheque->dueDate);
    st.bind(QStringLiteral("VALOR"), amount);
    st.bind(QStringLiteral("DOCUMENTO"), p.ownCheque->number.left(10));
    st.bind(QStringLiteral("BILL"), p.bill);
    st.execute();
    return st.value(0).toInt();
}

} // namespace

CashPostingResult payNewerBill(db::Transaction& tr, const NewerPayment& p) {
    const double amount = positive(p.amount, newer::paymentNotPositive);
    if (p.conta.trimmed().isEmpty())
        throw CashPostingRefusal(newer::noAccount);
    checkAccountNumber(p.conta);
    if (!p.date.isValid())
        throw CashPostingRefusal(refusal::invalidDate);
    if (p.ownCheque && !p.receivedCheques.isEmpty())
        throw CashPostingRefusal(newer::ownAndReceived);
    const double due = text::roundMoney(p.shownDebit - p.shownCredi);
    if (amount > due)
        throw CashPostingRefusal(newer::paymentAboveDue);
    // The bill takes the payment only as the dialog showed it: still open, with the value and the
    // amount paid it showed, so that what is due is what the user saw.
    db::Statement update(tr, QStringLiteral("update CONTASP set "
                                            "PC = case when round(coalesce(CREDI, 0) + :V, 2) >= round(DEBIT, 2) "
                                            "then '1' else '0' end, "
                                            "CREDI = round(coalesce(CREDI, 0) + :V, 2), DTPAG = :D, CONTA = :C "
                                            "where CODIGO = :K and PC is distinct from '1' "
                                            "and round(DEBIT, 2) = :SHOWN_DEBIT and round(coalesce(CREDI, 0), 2) = :SHOWN_CREDI")
                                 + kBillColumns);
    update.bind(QStringLiteral("V"), amount);
    update.bind(QStringLiteral("D"), p.date);
    update.bind(QStringLiteral("C"), p.conta);
    update.bind(QStringLiteral("K"), p.bill);
    update.bind(QStringLiteral("SHOWN_DEBIT"), text::roundMoney(p.shownDebit));
    update.bind(QStringLiteral("SHOWN_CREDI"), text::roundMoney(p.shownCredi));
    update.execute();
    if (update.affectedRows() != 1)
        throw CashPostingRefusal(billExists(tr, p.bill) ? newer::billChanged : settlement::billGone);
    const WrittenBill b = billFrom(update);

    CashPostingResult result;
    handOnCheques(tr, p.receivedCheques, b.paid.nomfor, p.bill);
    if (p.ownCheque) {
        requireOpenCashRegister(tr, p.date);   // as the service does for every other bill payment
        result.ownCheque = issueOwnCheque(tr, p, b, amount);
    } else
        result = CashPosting(tr).billPayment({p.conta, p.date, amount, QString(), b.paid,
                                              PaymentHistory::SupplierWithBillNote, true, QString()});
    logSettlement(tr, QStringLiteral("PAGAMENTO DE CONTAS, SISTEMA PADRÃO "), b, amount);
    return result;
}

CashPostingResult reverseNewerBill(db::Transaction& tr, const NewerReversal& r) {
    const double amount = positive(r.amount, newer::reversalNotPositive);
    checkAccountNumber(r.conta);
    // Never more than the bill has paid, as it stands now.
    db::Statement update(tr, QStringLiteral("update CONTASP set DTPAG = null, CONTA = null, PC = '0', "
                                            "CREDI = round(coalesce(CREDI, 0) - :R, 2) "
                                            "where CODIGO = :K and round(coalesce(CREDI, 0), 2) >= :R")
                                 + kBillColumns);
    update.bind(QStringLiteral("R"), amount);
    update.bind(QStringLiteral("K"), r.bill);
    update.execute();
    if (update.affectedRows() != 1)
        throw CashPostingRefusal(billExists(tr, r.bill) ? newer::reversalAbovePaid : settlement::billGone);
    const WrittenBill b = billFrom(update);
    releaseChequesOfUnpaidBill(tr, r.bill);
    // The bill's own cheques still outstanding are torn up first and come back without a credit.
    CashPostingResult result = CashPosting(tr).billPaymentReversal(
        {r.conta, r.date, amount, QString(), b.paid, PaymentHistory::SupplierWithBillNote, true, QString(), r.bill});
    logSettlement(tr, QStringLiteral("ESTORNO DE CONTAS "), b, amount);
    return result;
}

} // namespace accounts_payables
