/*
 * Checks one commission payment or hand credit, then writes it in a single transaction. checkInput
 * throws before the database is touched, so the later code can rely on a valid date and a person.
 * The posting block then runs inside shell::commitTellingLoss, and fills a result that the drawn
 * lambda reads to name a row if the commit's answer is lost.
 */
#include "reports/CommissionPayment.h"

#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "shell/UnansweredCommit.h"

namespace reports {

namespace {

void checkInput(const CommissionPaymentEntry& e) {
    // An amount no money column keeps is told as such, not as a missing field.
    accounts_payables::moneyAmount(e.amount);
    // An amount of -50 passes for a normal payment but is refused for an "Extra Caixa" entry, with
    // the same text as a missing field.
    const bool amountTaken = e.extraCaixa ? e.amount > 0 : e.amount != 0;
    // A confirm without a person accepted on the screen writes nothing: the rows would carry a
    // code nobody checked.
    if (e.person.isEmpty() || !e.expenseChosen || !amountTaken || !e.date ||
        (!e.extraCaixa && e.conta.isEmpty()))
        throw CommissionRefusal(kRequiredFields);
    // Comes after the test for an empty date, which makes the dereference valid and gives a blank
    // box the other message.
    if (!e.date->isValid())
        throw CommissionRefusal(accounts_payables::refusal::invalidDate);
}

} // namespace

CommissionPaymentResult postCommissionPayment(db::Database& database, const CommissionPaymentEntry& entry,
                                              const shell::LockRetry& retry) {
    checkInput(entry);
    // The credit flag counts only together with extraCaixa; ticked alone, the row is still a
    // payment.
    const LedgerEntry row{entry.person, entry.personName, *entry.date, entry.amount, entry.history,
                          entry.extraCaixa && entry.credit};
    CommissionPaymentResult result;
    const bool seller = entry.ledger == Ledger::Sellers;
    // Reads result when called, not here, so it sees the keys of the latest attempt. A ledgerRow
    // of 0 with no cash result means no row was drawn.
    const auto drawn = [&]() -> std::optional<shell::DrawnRow> {
        if (result.cash)
            return accounts_payables::firstDrawnRow(*result.cash);
        if (result.ledgerRow == 0)
            return std::nullopt;
        return shell::DrawnRow{ledgerTable(entry.ledger), QStringLiteral("CODIGO"), result.ledgerRow,
                               QStringLiteral("lançamento %1 da conta %2").arg(result.ledgerRow)
                                   .arg(seller ? QStringLiteral("do vendedor") : QStringLiteral("do arquiteto"))};
    };
    const QString lookUp =
        QStringLiteral("os lançamentos de %1 %2 do dia %3 em %4")
            .arg(seller ? QStringLiteral("do vendedor") : QStringLiteral("do arquiteto"), entry.personName.trimmed(),
                 text::dateToStr(*entry.date),
                 seller ? QStringLiteral("Lançar Pagamento de Vendedor") : QStringLiteral("Pagamento de Comissão de Arquiteto"));
    const QString storedDespiteLoss = shell::commitTellingLoss(
        [&] {
            accounts_payables::postInOwnTransaction(database, [&](db::Transaction& tr) {
                // Starts each attempt empty, so a repeated one carries no keys from the attempt
                // before it.
                result = {};
                if (!entry.extraCaixa) {
                    const accounts_payables::PersonPayment payment{entry.conta,      *entry.date,   entry.amount,
                                                                   entry.plcon,      entry.personName, entry.history,
                                                                   entry.document,   {}};
                    accounts_payables::CashPosting posting(tr);
                    result.cash = seller ? posting.sellerCommissionPayment(payment)
                                         : posting.architectCommissionPayment(payment);
                }
                result.ledgerRow = appendEntry(tr, entry.ledger, row);
            }, retry);
        },
        database, {row.credit ? QStringLiteral("crédito") : QStringLiteral("pagamento")}, drawn, lookUp, retry);
    // Set after the commit, because the block above resets the whole result.
    result.storedDespiteLoss = storedDespiteLoss;
    return result;
}

} // namespace reports
