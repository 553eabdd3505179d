#include "receivables/ReceiptPosting.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "receivables/CommissionRows.h"
#include "shell/ActivityLog.h"
#include "shell/Session.h"

#include <cmath>

namespace receivables {

namespace {

// Position of the rights string that keeps a user from receiving, at the cashier, an instalment
// whose boleto or duplicata was issued.
constexpr int kIssuedDocumentPosition = 123;



// A date that is one, and today's for a user whose dates are held to today.
void checkDate(const QDate& date) {
    if (!date.isValid())
        throw accounts_payables::CashPostingRefusal(accounts_payables::refusal::invalidDate);
    if (accounts_payables::postingDateFixed() && date != QDate::currentDate())
        throw accounts_payables::CashPostingRefusal(accounts_payables::refusal::dateLocked);
}

// Every amount of the entry is one a money column keeps, or nothing is written ("Valor Inválido...").
void checkAmountsAreMoney(const ReceiptEntry& e) {
    for (const double amount : {e.amount, e.interest, e.fine, e.fee, e.discount})
        accounts_payables::moneyAmount(amount);
}

// A receipt moves money in, but a customer's credit is settled by money paid out: a negative
// amount only for such a receivable, and never a negative discount.
void checkAmountsNotNegative(const Instalment& i, const ReceiptEntry& e) {
    if ((e.amount < 0 && !i.customerCredit()) || e.discount < 0)
        throw ReceiptRefusal(message::inconsistentAmount, ReceiptRefusal::Focus::Amount);
}

// The order the instalment belongs to and its seller, for the credit row; a lookup that finds
// nothing leaves its columns empty. The seller is the employee the order's name is, whatever the
// case of its letters and the blanks around it (as orders_products::SellerByName compares names),
// the one spelt exactly so first.
accounts_payables::ReceiptParty party(db::Transaction& tr, const Instalment& i, bool withOrder) {
    accounts_payables::ReceiptParty p;
    p.customerCode = i.cCliente;
    p.customerName = i.cliente;
    if (!withOrder)
        return p;
    db::Statement st(tr, QStringLiteral("select first 1 m.CODIGO, f.CODIGO, f.NOME from MOVIMENTO m "
                                        "left join FUNCIONARIOS f on upper(trim(f.NOME)) = upper(trim(m.VENDEDOR)) "
                                        "where m.CODIGO = :V order by case when f.NOME = m.VENDEDOR then 0 else 1 end, "
                                        "f.CODIGO"));
    st.bind(QStringLiteral("V"), i.cVenda);
    st.openCursor();
    if (st.fetch()) {
        p.pedido = st.value(0).toInt();
        if (!st.value(1).isNull()) {
            p.sellerCode = st.value(1).toInt();
            p.sellerName = st.value(2).toString();
        }
    }
    st.closeCursor();
    return p;
}

// Settled by its discount alone (the "Desconto" of the receipt that settled it, nothing received),
// which a reversal of no amount takes back. One settled by money and a discount has money to take
// back, and a reversal of it names the amount.
bool writtenOff(const Instalment& i) { return i.settled() && inCents(i.cartorio) > 0 && inCents(i.valorPg) == 0; }

QString logTail(const Instalment& i, const ReceiptEntry& e) {
    return QStringLiteral(" - DATA = %1 - CLIENTE = %2-%3 - VENCIMENTO %4 PEDIDO = %5 - VALOR RECEBIDO R$ %6.")
        .arg(e.dateText)
        .arg(i.cCliente)
        .arg(i.cliente, text::dateToStr(i.dtven))
        .arg(i.cVenda)
        .arg(e.amountText);
}

} // namespace

BaixarStep checkBaixar(const Instalment& i, const ReceiptEntry& e) {
    checkAmountsAreMoney(e);
    // Never more than is owed with its interest, up to a cent; and for a customer's credit, never
    // more paid out than the credit: it is received whole.
    const qint64 owed = inCents(e.interest + i.balance());
    if (!i.settled() && (owed < inCents(e.amount) - 1 || (i.customerCredit() && inCents(e.amount) < owed - 1)))
        throw ReceiptRefusal(message::inconsistentAmount, ReceiptRefusal::Focus::Amount);
    if (shell::userHasPosition(kIssuedDocumentPosition) && i.printed())
        throw ReceiptRefusal(message::documentIssued);
    if (e.dateText.trimmed().isEmpty())
        throw ReceiptRefusal(message::noReceiptDate, ReceiptRefusal::Focus::Date);
    return i.settled() ? BaixarStep::Reversal : BaixarStep::Receipt;
}

namespace {

// The instalment as stored, its row locked until the transaction ends: the columns a receipt or a
// reversal decides on and writes from (what Instalment::sameAs compares, its kind and its customer);
// the rest as the window showed it, which neither reads. Refused as lockInstalment refuses.
Instalment lockForPosting(db::Transaction& tr, const Instalment& shown) {
    db::Statement st(tr, QStringLiteral("select C_VENDA, C_CLIENTE, CLIENTE, DTVEN, VALOR_PA, VALOR_PG, TIPO, HIST_PGTO, "
                                        "CARTORIO, IE_B, IE_D from CONTASR where CODIGO = :C with lock"));
    st.bind(QStringLiteral("C"), shown.codigo);
    st.openCursor();
    if (!st.fetch())
        throw ReceiptRefusal(message::instalmentGone);
    Instalment stored = shown;
    stored.cVenda = st.value(0).toInt();
    stored.cCliente = st.value(1).toInt();
    stored.cliente = st.value(2).toString();
    stored.dtven = st.value(3).toDate();
    stored.valorPa = st.value(4).toDouble();
    stored.valorPg = st.value(5).toDouble();
    stored.tipo = st.value(6).toString();
    stored.histPgto = st.value(7).toString();
    stored.cartorio = st.value(8).toDouble();
    stored.ieB = st.value(9).toString();
    stored.ieD = st.value(10).toString();
    st.closeCursor();
    if (!stored.sameAs(shown))
        throw ReceiptRefusal(message::changedElsewhere);
    return stored;
}

} // namespace

Instalment lockInstalment(db::Transaction& tr, const Instalment& shown) {
    db::Statement st(tr, QStringLiteral("select %1 from CONTASR where CODIGO = :C with lock").arg(instalmentColumns()));
    st.bind(QStringLiteral("C"), shown.codigo);
    st.openCursor();
    if (!st.fetch())
        throw ReceiptRefusal(message::instalmentGone);
    const Instalment stored = instalmentFrom(st);
    st.closeCursor();
    if (!stored.sameAs(shown))
        throw ReceiptRefusal(message::changedElsewhere);
    return stored;
}

QString receiptLogEvent(const Instalment& i, const ReceiptEntry& e) {
    const QString head = inCents(e.amount) != 0 ? QStringLiteral("RECEBIMENTO DE CONTAS, SISTEMA PADRÃO ")
                                             : QStringLiteral("SIMPLESMENTE ZERANDO O SALDO A RECEBER COM DESCONTO ");
    return head + logTail(i, e);
}

QString reversalLogEvent(const Instalment& i, const ReceiptEntry& e) {
    return QStringLiteral("ESTORNO DE RECEBIMENTO ") + logTail(i, e);
}

ReceiptPosting::ReceiptPosting(db::Database& database, shell::LockRetry retry) : database_(database), retry_(retry) {}

void ReceiptPosting::post(const std::function<void(db::Transaction&)>& operation, ReceiptResult& result,
                          const Instalment& shown, const QString& what) {
    // A commit whose answer was lost is looked for by the cash-book row it drew; a balance written
    // off by its discount draws none, so its user is told which instalment to look at.
    const QString storedDespiteLoss = accounts_payables::postTellingLoss(
        database_,
        [&](db::Transaction& tr) {
            result = {};
            // A receiving window receives and reverses one instalment after another with the same
            // statements, most of whose cost is preparing them.
            tr.keepStatementsPrepared();
            operation(tr);
            if (beforeCommit_)
                beforeCommit_();
            return result.cash.value_or(accounts_payables::CashPostingResult{});
        },
        {what},
        QStringLiteral("a parcela %1 do pedido %2 (vencimento %3)")
            .arg(shown.sequ)
            .arg(shown.cVenda)
            .arg(text::dateToStr(shown.dtven)),
        retry_);
    result.storedDespiteLoss = storedDespiteLoss;
}

ReceiptResult ReceiptPosting::receive(const Instalment& shown, const ReceiptEntry& entry) {
    if (checkBaixar(shown, entry) != BaixarStep::Receipt)
        throw ReceiptRefusal(message::changedElsewhere);
    if (entry.conta.trimmed().isEmpty() || inCents(entry.amount + entry.discount) == 0)
        throw ReceiptRefusal(message::requiredField);
    checkAmountsNotNegative(shown, entry);
    accounts_payables::checkAccountNumber(entry.conta);
    checkDate(entry.date);

    const double amount = text::roundMoney(entry.amount);
    ReceiptResult result;
    post(
        [&](db::Transaction& tr) {
            const Instalment i = lockForPosting(tr, shown);
            checkBaixar(i, entry);
            result.settled = settles(i, amount, entry.discount);

            db::Statement st(tr, QStringLiteral(
                "update CONTASR set DTPGTO = :DATA, VALOR_PG = round(coalesce(VALOR_PG, 0) + :VALOR, 2), "
                "HIST_PGTO = :HIST, TIPO = :TIPO, JUROS = :JUROS, MULTA = :MULTA, TARIFA = :TARIFA, "
                "CARTORIO = :CARTORIO, DATAD = :HOJE, COMENTARIO = :COMENTARIO, "
                "VALOR_BAIXA = coalesce(cast(:BAIXA as double precision), VALOR_BAIXA) where CODIGO = :C"));
            st.bind(QStringLiteral("DATA"), entry.date);
            st.bind(QStringLiteral("VALOR"), amount);
            st.bind(QStringLiteral("HIST"), result.settled ? QVariant(kSettled) : nullWhenEmpty(i.histPgto));
            st.bind(QStringLiteral("TIPO"), i.tipo == kind::downPayment ? kind::downPayment : kind::received);
            st.bind(QStringLiteral("JUROS"), text::roundMoney(entry.interest));
            st.bind(QStringLiteral("MULTA"), text::roundMoney(entry.fine));
            st.bind(QStringLiteral("TARIFA"), text::roundMoney(entry.fee));
            st.bind(QStringLiteral("CARTORIO"), text::roundMoney(entry.discount));
            st.bind(QStringLiteral("HOJE"), QDate::currentDate());
            st.bind(QStringLiteral("COMENTARIO"), nullWhenEmpty(entry.comment));
            // The amount of the receipt that settles it, whose money its commission rows are released
            // with; kept by a reversal, which tells that a receipt settled it once.
            st.bind(QStringLiteral("BAIXA"), result.settled ? QVariant(amount) : QVariant());
            st.bind(QStringLiteral("C"), i.codigo);
            st.execute();

            // The commissions become payable only once the instalment's money is in.
            result.commissionRows = decideCommissionRows(tr, commissionDaysOf(tr, i.codigo));

            const QString log = shell::logEntry(kLogModule, receiptLogEvent(i, entry));
            if (inCents(amount) == 0) {
                // A balance written off by its discount moves no money.
                shell::appendToActivityLog(tr, log);
                return;
            }
            result.cash = accounts_payables::CashPosting(tr).instalmentReceipt(
                {entry.conta, entry.date, amount, i.cVenda, party(tr, i, true), log, i.customerCredit()});
        },
        result, shown, QStringLiteral("recebimento"));
    return result;
}

ReceiptResult ReceiptPosting::reverse(const Instalment& shown, const ReceiptEntry& entry, ReversalKind kind) {
    if (entry.conta.trimmed().isEmpty())
        throw ReceiptRefusal(message::reversalWithoutAccount, ReceiptRefusal::Focus::Account);
    checkAmountsAreMoney(entry);
    accounts_payables::checkAccountNumber(entry.conta);
    // Nothing to take back reopens a balance written off by its discount, and only that.
    const bool writeOffOnly = inCents(entry.amount) == 0 && kind == ReversalKind::Settled && writtenOff(shown);
    if (inCents(entry.amount) <= 0 && !writeOffOnly)
        throw ReceiptRefusal(message::reversalOfNothing, ReceiptRefusal::Focus::Amount);
    checkDate(entry.date);

    const double amount = text::roundMoney(entry.amount);
    ReceiptResult result;
    post(
        [&](db::Transaction& tr) {
            const Instalment i = lockForPosting(tr, shown);
            if (kind == ReversalKind::Settled ? !i.settled() : inCents(i.valorPg) <= 0)
                throw ReceiptRefusal(message::changedElsewhere);
            if (writeOffOnly && !writtenOff(i))
                throw ReceiptRefusal(message::changedElsewhere);
            // Money that never came in cannot go out again.
            if (inCents(amount) > inCents(i.valorPg))
                throw ReceiptRefusal(message::reversalAboveReceived, ReceiptRefusal::Focus::Amount);

            db::Statement st(tr, QStringLiteral(
                "update CONTASR set DTPGTO = case when :CLEAR = 1 then null else DTPGTO end, VALOR_PG = round(coalesce(VALOR_PG, 0) - :VALOR, 2), "
                "TIPO = '0', HIST_PGTO = '0', JUROS = 0, MULTA = 0, TARIFA = 0, CARTORIO = 0, DATAD = null "
                "where CODIGO = :C"));
            // Taking back all that was received leaves no date of payment.
            st.bind(QStringLiteral("CLEAR"), inCents(amount) >= inCents(i.valorPg) ? 1 : 0);
            st.bind(QStringLiteral("VALOR"), amount);
            st.bind(QStringLiteral("C"), i.codigo);
            st.execute();

            // The money taken back is no longer in: its commission rows wait again.
            result.commissionRows = decideCommissionRows(tr, commissionDaysOf(tr, i.codigo));

            const bool logged = kind == ReversalKind::Settled;
            const QString log = logged ? shell::logEntry(kLogModule, reversalLogEvent(i, entry)) : QString();
            if (writeOffOnly) {
                // The discount moved no money when it settled the balance, and its undoing moves none.
                shell::appendToActivityLog(tr, log);
                return;
            }
            result.cash = accounts_payables::CashPosting(tr).receiptReversal(
                {entry.conta, entry.date, amount, i.cVenda, party(tr, i, logged), log});
        },
        result, shown, QStringLiteral("estorno"));
    return result;
}

} // namespace receivables
