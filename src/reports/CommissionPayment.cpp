#include "reports/CommissionPayment.h"

#include "platform/db/Transaction.h"

namespace reports {

namespace {

void checkInput(const CommissionPaymentEntry& e) {
    // An amount no money column keeps is told as such, not as a missing field.
    accounts_payables::moneyAmount(e.amount);
    const bool amountTaken = e.extraCaixa ? e.amount > 0 : e.amount != 0;
    // A confirm without a person accepted on the screen writes nothing: the rows would carry a
    // code nobody checked.
    if (e.person.isEmpty() || !e.expenseChosen || !amountTaken || !e.date ||
        (!e.extraCaixa && e.conta.isEmpty()))
        throw CommissionRefusal(kRequiredFields);
    if (!e.date->isValid())
        throw CommissionRefusal(accounts_payables::refusal::invalidDate);
}

} // namespace

CommissionPaymentResult postCommissionPayment(db::Database& database, const CommissionPaymentEntry& entry,
                                              const shell::LockRetry& retry) {
    checkInput(entry);
    const LedgerEntry row{entry.person, entry.personName, *entry.date, entry.amount, entry.history,
                          entry.extraCaixa && entry.credit};
    CommissionPaymentResult result;
    accounts_payables::postInOwnTransaction(database, [&](db::Transaction& tr) {
        result = {};
        if (!entry.extraCaixa) {
            const accounts_payables::PersonPayment payment{entry.conta,  *entry.date,    entry.amount,   entry.plcon,
                                                           entry.personName, entry.history, entry.document, {}};
            accounts_payables::CashPosting posting(tr);
            result.cash = entry.ledger == Ledger::Sellers ? posting.sellerCommissionPayment(payment)
                                                          : posting.architectCommissionPayment(payment);
        }
        result.ledgerRow = appendEntry(tr, entry.ledger, row);
    }, retry);
    return result;
}

} // namespace reports
