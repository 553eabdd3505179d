#pragma once

#include "accounts_payables/CashPosting.h"
#include "receivables/Instalment.h"
#include "shell/KeyCounters.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace db {
class Database;
class Transaction;
}

namespace receivables {

// A receipt or reversal refused before anything is written; the text is for the user.
class ReceiptRefusal : public std::runtime_error {
public:
    // The box the window puts the focus in after the message, when one is named.
    enum class Focus { None, Amount, Date, Account, DueDate, Value };
    explicit ReceiptRefusal(const QString& text, Focus focus = Focus::None)
        : std::runtime_error(text.toStdString()), text_(text), focus_(focus) {}
    const QString& text() const { return text_; }
    Focus focus() const { return focus_; }

private:
    QString text_;
    Focus focus_;
};

namespace message {
inline const QString inconsistentAmount = QStringLiteral("Valor da Baixa Inconsistente, verifique!");
inline const QString documentIssued = QStringLiteral("Já foi emitido o documento, não pode ser recebido pelo caixa");
inline const QString noReceiptDate = QStringLiteral("Data do Recebimento Não Informada");
inline const QString requiredField = QStringLiteral("Tem campo obrigatório em branco...");
inline const QString settledReversalQuestion = QStringLiteral("Parcela Baixada, Deseja Fazer o Estorno...?");
inline const QString reversalQuestion = QStringLiteral("Deseja Fazer o Estorno...?");
inline const QString reversalWithoutAccount = QStringLiteral("Não Possível Fazer o Estorno, Conta Não Informada...");
inline const QString reversalOfNothing = QStringLiteral("Valor do Estorno não pode ser = 0");
inline const QString reversalAboveReceived =
    QStringLiteral("O valor do estorno é maior que o valor recebido nesta parcela. Nada foi gravado.");
inline const QString instalmentGone = QStringLiteral("Lançamento não localizado");
inline const QString changedElsewhere =
    QStringLiteral("Esta parcela foi alterada em outra estação depois de aparecer na tela. Nada foi gravado: "
                   "confira os valores da parcela e repita a operação.");
} // namespace message

// What the receiving window shows when "&Baixar" or "Estorno" is pressed.
struct ReceiptEntry {
    QDate date;              // "Data:"; invalid when blank or not a date
    QString dateText;        // "Data:" as typed, for the activity log; empty when the box is blank
    double amount = 0;       // "Vl. Baixa:"
    QString amountText;      // "Vl. Baixa:" as the box shows it, for the activity log
    double interest = 0;     // "Juros"
    double fine = 0;         // "Multa:"
    double fee = 0;          // "Tarifa"
    double discount = 0;     // "Desconto"
    QString comment;
    QString conta;           // the account chosen in "Conta:"; empty when none
};

// What "&Baixar" does with the instalment shown.
enum class BaixarStep { Receipt, Reversal };

// The checks of "&Baixar" that come before the receipt or its reversal, in their order: amounts
// that are no money a column keeps (accounts_payables::moneyAmount), an amount above the balance
// and its interest (below it, for a customer's credit), the issued boleto or duplicata of a user
// who may not receive
// such an instalment (position 123), a receipt date. Throws ReceiptRefusal.
BaixarStep checkBaixar(const Instalment& instalment, const ReceiptEntry& entry);

// A reversal through "&Baixar" on a settled instalment, or through "Estorno".
enum class ReversalKind { Settled, Estorno };

struct ReceiptResult {
    bool settled = false;                                  // the instalment is settled (receipts) or open again
    std::optional<accounts_payables::CashPostingResult> cash;   // none for a balance written off by a discount
    int commissionRows = 0;                                // commission rows released or taken back
    // The connection fell while the commit's answer was on its way and the operation was found
    // stored after: what the user is told of it; empty for one answered as usual.
    QString storedDespiteLoss;
};

// The money operations of the receiving window on one instalment, each in one transaction of its
// own, committed once: the instalment, its seller's and architect's commission rows, the cash
// posting (CAIXA, LANCRE and the account's balance) and the activity-log line land together or
// not at all. The instalment is read again under lock inside the transaction: when another
// workstation changed it since the window read it (`shown`), nothing is written and the user is
// told (message::changedElsewhere); while another workstation is writing it, the operation waits
// its turn. Refusals come as ReceiptRefusal or accounts_payables::CashPostingRefusal, database
// failures as db::Error; either way nothing was written. When the connection falls while the
// commit is on its way, the operation attaches again and looks for the cash-book row it drew: found,
// it returns as done (storedDespiteLoss says so); not found, the failure says nothing was stored;
// where it cannot tell (the server still down, or nothing drawn: a balance written off by its
// discount), the failure says so and names the instalment to look up.
class ReceiptPosting {
public:
    explicit ReceiptPosting(db::Database& database, shell::LockRetry retry = {});

    // Runs inside the operation's transaction, after everything is written and before the commit.
    void setBeforeCommit(std::function<void()> beforeCommit) { beforeCommit_ = std::move(beforeCommit); }

    // A receipt: the amount (with its interest, fine, fee and discount) into the instalment, the
    // commission rows released when it settles the instalment, the money into the account.
    ReceiptResult receive(const Instalment& shown, const ReceiptEntry& entry);
    // A reversal of part or all of what was received: the instalment open again, the commission
    // rows its receipt released made pending again, the money out of the account. Through
    // "&Baixar" with no amount, an instalment settled by its discount alone is opened again and its
    // discount taken back, with no money moved (a write-off made by mistake).
    ReceiptResult reverse(const Instalment& shown, const ReceiptEntry& entry, ReversalKind kind);

private:
    // Runs one operation in its own transaction (accounts_payables::postInOwnTransaction); result
    // is what the operation leaves, the one whose commit lost its answer included.
    void post(const std::function<void(db::Transaction&)>& operation, ReceiptResult& result, const Instalment& shown,
              const QString& what);

    db::Database& database_;
    shell::LockRetry retry_;
    std::function<void()> beforeCommit_;
};

// The instalment as stored, its row locked in the transaction until it ends; refused when it is
// gone or no longer what the window showed.
Instalment lockInstalment(db::Transaction& transaction, const Instalment& shown);

// The activity-log lines of the receiving window.
inline const QString kLogModule = QStringLiteral("FINANCEIRO - RECEBIMENTO");
QString receiptLogEvent(const Instalment& instalment, const ReceiptEntry& entry);
QString reversalLogEvent(const Instalment& instalment, const ReceiptEntry& entry);

} // namespace receivables
