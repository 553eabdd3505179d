#include "operations/InstallerPayment.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Transaction.h"

namespace operations {

namespace {

LedgerRow paymentRow(const InstallerPaymentEntry& e) {
    LedgerRow row;
    row.venda = 0;
    row.cliente = kLedgerPaymentText;
    row.historico = e.history;
    row.data = e.date;
    row.installer = e.installer;
    return row;
}

} // namespace

void payInstaller(db::Database& database, const InstallerPaymentEntry& e) {
    accounts_payables::postInOwnTransaction(database, [&](db::Transaction& tr) {
        // The money first: a refused account or date leaves the ledger untouched as well.
        accounts_payables::CashPosting(tr).installerPayment({e.conta, e.date, e.amount, e.plcon, {}, e.history, e.document, {}});
        LedgerRow row = paymentRow(e);
        row.debit = e.amount;
        appendLedgerRow(tr, row);
    });
}

void creditInstallerOffCashBook(db::Database& database, const InstallerPaymentEntry& e) {
    accounts_payables::moneyAmount(e.amount);
    accounts_payables::postInOwnTransaction(database, [&](db::Transaction& tr) {
        LedgerRow row = paymentRow(e);
        row.credi = e.amount;
        appendLedgerRow(tr, row);
    });
}

} // namespace operations
