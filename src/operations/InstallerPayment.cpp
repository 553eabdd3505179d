/*
 * Records payments and hand credits to installers. A payment posts the cash side and a ledger
 * debit in one transaction; a credit writes the ledger row alone. The forms that take a database
 * also hand over a look-up text, for telling the user where to check when the answer to a commit
 * was lost.
 */
#include "operations/InstallerPayment.h"

#include "accounts_payables/CashPosting.h"
#include "operations/OperationRefusal.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"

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

// Holds the installer's row, so that two payments to him are made one after the other, and refuses
// the payment when his balance is not the one the window showed.
void requireShownBalance(db::Transaction& tr, const InstallerPaymentEntry& e) {
    db::Statement hold(tr, QStringLiteral("select CODIGO from TERCERIZADO where CODIGO = :C with lock"));
    hold.bind(QStringLiteral("C"), e.installer.codigo);
    hold.openCursor();
    // Firebird locks a row of a "with lock" select as it is fetched, so the cursor is read to its
    // end although its values are not used.
    while (hold.fetch()) {
    }
    hold.closeCursor();
    const double balance = installerBalance(tr, e.installer.codigo);
    // Both sides have been through roundMoney, which is what lets two doubles be compared exactly.
    // If the window showed 350.00 and 100.00 was paid meanwhile, 250.00 is found and the payment
    // refused.
    if (balance != text::roundMoney(e.shownBalance))
        throw OperationRefusal(kInstallerBalanceChanged.arg(text::formatFloat(QStringLiteral("#,0.00"), e.shownBalance),
                                                             text::formatFloat(QStringLiteral("#,0.00"), balance)));
}

QString payInstaller(db::Database& database, const InstallerPaymentEntry& e) {
    return accounts_payables::postTellingLoss(
        database, [&](db::Transaction& tr) { return payInstaller(tr, e); }, kInstallerPaymentName,
        installerLedgerLookUp(e));
}

accounts_payables::CashPostingResult payInstaller(db::Transaction& tr, const InstallerPaymentEntry& e) {
    // The money first: a refused account or date leaves the ledger untouched as well; a balance
    // changed meanwhile undoes the posting with the rest of the transaction.
    const accounts_payables::CashPostingResult written = accounts_payables::CashPosting(tr).installerPayment(
        {e.conta, e.date, e.amount, e.plcon, {}, e.history, e.document, {}});
    // Has to come before appendLedgerRow: the new debit would count in the balance read here, so
    // paying 200.00 on a shown 500.00 would meet 300.00 and be refused.
    requireShownBalance(tr, e);
    LedgerRow row = paymentRow(e);
    row.debit = e.amount;
    appendLedgerRow(tr, row);
    return written;
}

QString creditInstallerOffCashBook(db::Database& database, const InstallerPaymentEntry& e) {
    accounts_payables::moneyAmount(e.amount);
    std::optional<int> drawn;
    return shell::commitTellingLoss(
        [&] {
            accounts_payables::postInOwnTransaction(database, [&](db::Transaction& tr) {
                // Should this body run again, a key drawn by the earlier run must not be the one
                // looked for.
                drawn.reset();
                LedgerRow row = paymentRow(e);
                row.credi = e.amount;
                drawn = appendLedgerRow(tr, row);
            });
        },
        database, kInstallerCreditName,
        [&]() -> std::optional<shell::DrawnRow> {
            // No key means the insert did not complete, so there is no row to look for.
            if (!drawn)
                return std::nullopt;
            return shell::DrawnRow{QStringLiteral("COMICOLO"), QStringLiteral("CODIGO"), *drawn,
                                   QStringLiteral("lançamento %1 da conta do colocador").arg(*drawn)};
        },
        installerLedgerLookUp(e));
}

QString installerLedgerLookUp(const InstallerPaymentEntry& e) {
    return QStringLiteral("a conta do colocador %1 em Pagamento de Mão de Obra (seu saldo e os lançamentos do dia %2)")
        .arg(e.installer.nome.trimmed(), text::dateToStr(e.date));
}

} // namespace operations
