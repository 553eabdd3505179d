#pragma once

#include "accounts_payables/CashPosting.h"
#include "reports/CommissionLedger.h"

#include <QDate>
#include <QString>

#include <optional>
#include <stdexcept>

namespace db { class Database; }

namespace reports {

inline const QString kRequiredFields = QStringLiteral("Ficaram campos obrigatório sem preenchimento...");

// A payment refused before anything is written; the text is for the user.
class CommissionRefusal : public std::runtime_error {
public:
    explicit CommissionRefusal(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// What "&Confirma" of a payment window sends: the person accepted on the screen, the account and
// expense item chosen, the date, amount, document and history typed.
struct CommissionPaymentEntry {
    Ledger ledger = Ledger::Sellers;
    QString person;          // the code accepted; empty when no person was found
    QString personName;
    QString conta;           // empty for an "Extra Caixa" entry
    bool expenseChosen = false;
    QString plcon;           // the expense item's TABDES.PLCON
    std::optional<QDate> date;   // nothing when the box was left blank; invalid when it holds no date
    double amount = 0;
    QString document;        // "Doc.:"
    QString history;         // "Histórico"
    bool extraCaixa = false; // released by an administrator: the ledger row alone, outside the cash book
    bool credit = false;     // with "Extra Caixa": a hand credit rather than a payment
};

struct CommissionPaymentResult {
    int ledgerRow = 0;
    std::optional<accounts_payables::CashPostingResult> cash;   // none for an "Extra Caixa" entry
    // A commit whose answer was lost, found stored: what the user is told of it. Empty otherwise.
    QString storedDespiteLoss;
};

// The payment as one operation: a normal payment leaves the chosen account through the cash
// posting (CAIXA, LANDEB, the account's balance) and appends the payment row of the ledger, all in
// one transaction committed once, so that a failure anywhere leaves nothing; an "Extra Caixa"
// entry appends the ledger row alone. A normal payment accepts any amount but zero (a negative one
// is a correction that raises the person's balance and the account's); an "Extra Caixa" entry
// only a positive one. Throws CommissionRefusal for missing input,
// accounts_payables::CashPostingRefusal for what the cash posting refuses and db::Error when the
// database fails. When the connection falls while the commit is on its way, the payment attaches
// again and looks for the first row it drew (its cash row, or the ledger row of an "Extra Caixa"
// entry): found, it is told in storedDespiteLoss; not found, or where it cannot tell, the failure
// (a lost connection) says so, naming the person's rows of the day to look up.
CommissionPaymentResult postCommissionPayment(db::Database& database, const CommissionPaymentEntry& entry,
                                              const shell::LockRetry& retry = {});

} // namespace reports
