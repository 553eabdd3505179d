#include "accounts_payables/BillSettlement.h"

#include "accounts_payables/BillPaid.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "shell/ActivityLog.h"


namespace accounts_payables {

namespace {

const QString kLogModule = QStringLiteral("FINANCEIRO - PAGAMENTOS");

// The columns of a bill that a payment, its cash posting and its log line read, as an UPDATE
// returns them: the row as this transaction has just written it.
const QString kBillColumns =
    QStringLiteral("CODFOR, NOMFOR, HIST, HIST1, PLCON, NUMD, PARC, DEBIT, PRED, CREDI, CONTA");

struct Bill {
    PaidBill paid;
    QDate pred;
    double credi = 0;
    QString conta;
};

Bill billFrom(const db::Statement& st) {
    Bill b;
    b.paid = {st.value(0).toString(), st.value(1).toString(), st.value(2).toString(), st.value(3).toString(),
              st.value(4).toString(), st.value(5).toString(), st.value(6).toString(), st.value(7).toDouble()};
    b.pred = st.value(8).toDate();
    b.credi = st.value(9).toDouble();
    b.conta = st.value(10).toString();
    return b;
}

// Why an update of a bill found no row: it is gone, or no longer in the state the update expects.
[[noreturn]] void refuseMissedBill(db::Transaction& tr, int code, const QString& whenPresent) {
    db::Statement st(tr, QStringLiteral("select PC from CONTASP where CODIGO = :K"));
    st.bind(QStringLiteral("K"), code);
    st.openCursor();
    const bool present = st.fetch();
    st.closeCursor();
    throw CashPostingRefusal(present ? whenPresent : settlement::billGone);
}

// The event line of the payables log: what was done, the payment date, and the bill as it stands.
QString logEvent(const QString& kind, const QDate& date, const Bill& b) {
    return kind + text::dateToStr(date) + QStringLiteral(" - FORNECEDOR = ") + b.paid.codfor + QLatin1Char('-')
        + b.paid.nomfor + QStringLiteral(" - VENCIMENTO ") + text::dateToStr(b.pred) + QStringLiteral(" DOCUMENTO = ")
        + b.paid.numd + QStringLiteral(" - HISTORICO = ") + b.paid.hist + QStringLiteral(" - ") + b.paid.hist1
        + QStringLiteral(" - VALOR R$ ") + text::formatFloat(QStringLiteral("##########,0.00"), b.paid.debit)
        + QLatin1Char('.');
}

void log(db::Transaction& tr, const SettlementStyle& style, const QString& kind, const QDate& date, const Bill& b) {
    if (style.logged)
        shell::appendToActivityLog(tr, shell::logEntry(kLogModule, logEvent(kind, date, b)));
}

} // namespace

void handOnCheques(db::Transaction& tr, const QList<ChosenCheque>& cheques, const QString& destination, int bill) {
    db::Statement st(tr, QStringLiteral("update CHEQUES set BX = '1', DESTINO = :DESTINO, CODCONTASP = :BILL "
                                        "where CODIGO = :CODIGO and ") + kChequeInHand);
    for (const ChosenCheque& c : cheques) {
        st.bind(QStringLiteral("DESTINO"), destination.left(50));
        st.bind(QStringLiteral("BILL"), bill);
        st.bind(QStringLiteral("CODIGO"), c.codigo);
        st.execute();
        if (st.affectedRows() != 1)
            throw CashPostingRefusal(settlement::chequeTaken.arg(c.documento));
    }
}

void releaseChequesOfUnpaidBill(db::Transaction& tr, int bill) {
    db::Statement st(tr, QStringLiteral("update CHEQUES set CODCONTASP = null where CODCONTASP = :K and not exists "
                                        "(select 1 from CONTASP where CODIGO = :K and round(coalesce(CREDI, 0), 2) > 0)"));
    st.bind(QStringLiteral("K"), bill);
    st.execute();
}

CashPostingResult payBill(db::Transaction& tr, const OneBillPayment& p, const SettlementStyle& style) {
    const double amount = moneyAmount(p.amount);
    checkAccountNumber(p.conta);
    checkPostingDate(p.date);
    // The bill takes the payment only as the window showed it: still open, with the value and the
    // amount paid it showed, so that two workstations shown the same open amount never both pay it.
    // It is paid in full once what was paid reaches its amount; a supplier's credit (a negative
    // amount) once what came in reaches it.
    db::Statement update(tr, QStringLiteral("update CONTASP set "
                                            "PC = case when DEBIT >= 0 and DEBIT > round(coalesce(CREDI, 0) + :V, 2) "
                                            "or DEBIT < 0 and DEBIT < round(coalesce(CREDI, 0) + :V, 2) then '0' else '1' end, "
                                            "DTPAG = :D, CONTA = :C, CREDI = round(coalesce(CREDI, 0) + :V, 2) "
                                            "where CODIGO = :K and PC is distinct from '1' and round(DEBIT, 2) = :SHOWN_DEBIT "
                                            "and round(coalesce(CREDI, 0), 2) = :SHOWN_CREDI returning ")
                                 + kBillColumns);
    update.bind(QStringLiteral("V"), amount);
    update.bind(QStringLiteral("D"), p.date);
    update.bind(QStringLiteral("C"), p.conta);
    update.bind(QStringLiteral("K"), p.bill);
    update.bind(QStringLiteral("SHOWN_DEBIT"), text::roundMoney(p.shownDebit));
    update.bind(QStringLiteral("SHOWN_CREDI"), text::roundMoney(p.shownCredi));
    update.execute();
    if (update.affectedRows() != 1)
        refuseMissedBill(tr, p.bill, settlement::billChanged.arg(p.bill));
    const Bill b = billFrom(update);

    handOnCheques(tr, p.receivedCheques, style.handedOnPrefix + b.paid.nomfor, p.bill);
    const BillPayment posting{p.conta,   p.date, amount, p.chequeNumber, b.paid, style.history, style.recordInstalment,
                              {},        p.bill, p.ownCheque};
    CashPostingResult result = CashPosting(tr).billPayment(posting);
    log(tr, style, QStringLiteral("PAGAMENTO DE CONTAS, SISTEMA PADRÃO  - DATA = "), p.date, b);
    return result;
}

CashPostingResult payBills(db::Transaction& tr, const SeveralBillsSettlement& p, const SettlementStyle& style) {
    if (p.bills.isEmpty())
        throw CashPostingRefusal(refusal::noBills);
    checkAccountNumber(p.conta);
    checkPostingDate(p.date);
    // A marked bill is paid in full, keeping its document number and histories, and only while
    // nothing has been paid of it (nor brought in of a supplier's credit, whose CREDI goes below
    // zero) and its amount is the one the window showed: the whole amount is posted.
    db::Statement update(tr, QStringLiteral("update CONTASP set DTPAG = :D, PC = '1', CONTA = :C, CREDI = DEBIT "
                                            "where CODIGO = :K and PC is distinct from '1' and round(DEBIT, 2) = :SHOWN and ")
                                 + kNothingPaid + QStringLiteral(" returning ") + kBillColumns);
    SeveralBillsPayment posting{p.conta, p.date, p.chequeNumber, {}, style.recordInstalment, {}};
    QList<Bill> paid;
    for (const MarkedBill& m : p.bills) {
        const double shown = moneyAmount(m.debit);
        update.bind(QStringLiteral("D"), p.date);
        update.bind(QStringLiteral("C"), p.conta);
        update.bind(QStringLiteral("K"), m.bill);
        update.bind(QStringLiteral("SHOWN"), shown);
        update.execute();
        if (update.affectedRows() != 1)
            refuseMissedBill(tr, m.bill, settlement::billChanged.arg(m.bill));
        paid << billFrom(update);
        posting.bills << paid.last().paid;
    }
    CashPostingResult result = CashPosting(tr).severalBillsPayment(posting);
    for (const Bill& b : paid)
        log(tr, style, QStringLiteral("PAGAMENTO DE CONTAS, SISTEMA VÁRIOS TITULOS  - DATA = "), p.date, b);
    return result;
}

CashPostingResult reverseBillPayment(db::Transaction& tr, const BillReversal& r, const SettlementStyle& style) {
    const double amount = moneyAmount(r.amount);
    if (amount == 0)
        throw CashPostingRefusal(settlement::reversalZero);
    // Never more than the bill has paid, and back into the account it was paid from. What a
    // supplier's credit brought in is taken out by a negative amount, and only from such a bill.
    db::Statement update(tr, QStringLiteral("update CONTASP set DTPAG = null, PC = '0', "
                                            "CREDI = round(coalesce(CREDI, 0) - :R, 2) "
                                            "where CODIGO = :K and (cast(:R as double precision) > 0 and round(coalesce(CREDI, 0), 2) >= :R "
                                            "or cast(:R as double precision) < 0 and round(DEBIT, 2) < 0 "
                                            "and round(coalesce(CREDI, 0), 2) <= :R) "
                                            "and trim(coalesce(CONTA, '')) <> '' returning ")
                                 + kBillColumns);
    update.bind(QStringLiteral("R"), amount);
    update.bind(QStringLiteral("K"), r.bill);
    update.execute();
    if (update.affectedRows() != 1) {
        db::Statement st(tr, QStringLiteral("select coalesce(CREDI, 0), trim(coalesce(CONTA, '')), coalesce(DEBIT, 0) "
                                            "from CONTASP where CODIGO = :K"));
        st.bind(QStringLiteral("K"), r.bill);
        st.openCursor();
        if (!st.fetch())
            throw CashPostingRefusal(settlement::billGone);
        const double paid = st.value(0).toDouble();
        const bool noAccount = st.value(1).toString().isEmpty();
        const bool credit = text::roundMoney(st.value(2).toDouble()) < 0;
        st.closeCursor();
        if (amount < 0 && !credit)
            throw CashPostingRefusal(refusal::invalidAmount);
        if (noAccount && (amount > 0 ? paid >= amount : paid <= amount))
            throw CashPostingRefusal(settlement::noPaymentAccount);
        throw CashPostingRefusal(
            settlement::reversalAbovePaid.arg(text::formatFloat(QStringLiteral("#,0.00"), paid)));
    }
    const Bill b = billFrom(update);
    releaseChequesOfUnpaidBill(tr, r.bill);
    const BillPayment posting{b.conta, r.date, amount, r.chequeNumber, b.paid, style.history, style.recordInstalment,
                              {},      r.bill, std::nullopt};
    CashPostingResult result = CashPosting(tr).billPaymentReversal(posting);
    log(tr, style, QStringLiteral("ESTORNO DE CONTAS  - DATA = "), r.date, b);
    return result;
}

} // namespace accounts_payables
