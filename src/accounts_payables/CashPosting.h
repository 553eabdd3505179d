#pragma once

#include "shell/KeyCounters.h"
#include "shell/UnansweredCommit.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace db {
class Database;
class Transaction;
}

namespace accounts_payables {

// Every movement of money in or out of an account of the shop is written here and nowhere else:
// its CAIXA row, its journal row (LANCRE for a credit from a revenue, LANDEB for a debit that
// pays something) and the account's balance, CONTAS.SALDO, moved by the amount in SQL. One call
// is one operation of a window; it writes inside the caller's transaction and never commits, so
// that the operation's other writes (the instalment, the bill, the cheques) land with it or not
// at all. docs/cash-postings.md tells each kind, its rows and how a window calls it.

// Input the posting refuses before it writes anything; the text is for the user.
class CashPostingRefusal : public std::runtime_error {
public:
    explicit CashPostingRefusal(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

namespace refusal {
inline const QString noAccount = QStringLiteral("É necessario informar a conta...");
inline const QString unknownAccount = QStringLiteral("Conta Inexistente...");
inline const QString invalidDate = QStringLiteral("Data Inválida...");
inline const QString invalidAmount = QStringLiteral("Valor Inválido...");
inline const QString dateLocked =
    QStringLiteral("Usuário Não Autorizado a lançar com data diferente de hoje, Acesso Negado...");
inline const QString noBills = QStringLiteral("Nenhum título marcado para a baixa.");
inline const QString noOpenCashRegister = QStringLiteral("Não possui Caixa Aberto para esta Data");
inline const QString nothingToPay = QStringLiteral("O Valor a ser baixado não pode ser 0.00");
} // namespace refusal

// An amount as a money column keeps it to the cent: a number with no more than 13 digits before the
// decimal point (what a double holds with its cents). Not a number, an infinity or a larger amount
// is refused, before anything is written, with the given text (refusal::invalidAmount unless the
// field has a message of its own); otherwise the amount comes back rounded to the cent.
inline constexpr int kMoneyIntegerDigits = 13;
bool isMoneyAmount(double amount);
double moneyAmount(double amount, const QString& refusalText = refusal::invalidAmount);

// An account number as a posting takes it: none is refusal::noAccount; one longer than an account
// number can be is refusal::unknownAccount, as any number no account has.
inline constexpr int kAccountNumberWidth = 10;   // CONTAS.CONTA
void checkAccountNumber(const QString& conta);

// A posting's date: refusal::invalidDate when it is none, refusal::dateLocked when the user's
// postings are held to today and it is another day. Every kind checks it before it writes; a
// service that writes rows of its own first checks it before them.
void checkPostingDate(const QDate& date);

// Whether the logged user's postings are held to today's date (right 134 without being an
// administrator): the windows disable their date box, the service refuses another day.
bool postingDateFixed();

// Chart codes of the postings that take no item of a chart.
inline const QString kReceiptPlcon = QStringLiteral("1010");    // order instalments received and reversed
inline const QString kTransferPlcon = QStringLiteral("0000");   // between the shop's own accounts

// What an operation wrote: the keys of its rows, in the order written, and the balance of each
// account it moved as it stands after the operation (inside the caller's transaction).
struct CashPostingResult {
    QList<int> caixa;                // CAIXA.CODIGO
    QList<int> journal;              // LANCRE.CODIGO or LANDEB.CODIGO
    QMap<QString, double> balances;  // CONTAS.CONTA -> SALDO
    std::optional<int> bill;         // CONTASP.CODIGO of the paid bill a manual debit records
    std::optional<int> ownCheque;    // PRED.CODIGO of the own cheque a bill payment issued
    QList<int> cancelledOwnCheques;  // PRED.CODIGO of the own cheques a reversal cancelled
};

// Every operation names the account by its number (CONTAS.CONTA); the posting reads the
// account's own BANCO, TITUL and RECUR. `log` is the operation's activity-log entry
// (shell::logEntry); it is appended to the user's row of the day in the same transaction. Empty:
// the operation logs nothing.

// "Crédito": money in from an item of the revenue chart.
struct ManualCredit {
    QString conta;
    QDate date;
    double amount = 0;
    QString plcon;      // the revenue item's TABREC.PLCON
    QString history;    // HIST and HIST1
    QString document;   // NUMD
    QString log;
};

// "Débito": money out for an item of the expense chart, recorded as a bill already paid too.
struct ManualDebit {
    QString conta;
    QDate date;
    double amount = 0;
    QString plcon;                 // the expense item's TABDES.PLCON
    QString expenseDescription;    // its DESCRI, the paid bill's HIST
    QString history;               // HIST and HIST1; the paid bill's HIST1
    QString document;              // NUMD and N_CHEQUE
    QString log;
};

// Who a receipt of an order instalment comes from, written into its LANCRE row.
struct ReceiptParty {
    int customerCode = 0;             // CONTASR.C_CLIENTE
    QString customerName;             // CONTASR.CLIENTE
    std::optional<int> pedido;        // MOVIMENTO.CODIGO; empty: left null
    std::optional<int> sellerCode;    // FUNCIONARIOS.CODIGO of the order's seller; empty: null
    QString sellerName;
};

// An order instalment received into an account, or such a receipt reversed.
struct InstalmentReceipt {
    QString conta;
    QDate date;
    double amount = 0;     // "Vl. Baixa:", positive; negative only for a customer's credit
    int order = 0;         // the order number named in the history
    ReceiptParty party;
    QString log;
    // The receivable is a customer's credit (a negative amount owed): its receipt pays the money
    // out, a negative credit of the cash book.
    bool customerCredit = false;
};

// The bill a payment pays (a CONTASP row as the window read it).
struct PaidBill {
    QString codfor;   // text in CONTASP; the journal takes it as a number (0 when it is none)
    QString nomfor;
    QString hist;
    QString hist1;
    QString plcon;
    QString numd;
    QString parc;
    double debit = 0;   // the bill's amount: what a payment of several bills pays of it
    // A bill of a negative amount is a supplier's credit: its payment brings money in (a negative
    // debit), and its reversal takes it out again.
    bool supplierCredit() const;
};

// How the CAIXA row of a bill payment is told. The LANDEB row always carries the supplier's name
// in both histories, or the bill's own histories when it names no supplier.
enum class PaymentHistory {
    SupplierWithBillNote,   // HIST the supplier; HIST1 the bill's HIST1 when set and not its HIST
    SupplierOrBill,         // as the LANDEB row
};

// A post-dated cheque of the shop's own, drawn on the paying account and handed to the supplier
// with a payment (a PRED row; docs/own-cheques.md).
struct OwnCheque {
    QString number;   // DOCUMENTO
    QDate dueDate;    // DTVEN: when it may be cashed
    double value = 0; // VALOR
};

// One bill paid from an account, or such a payment reversed.
struct BillPayment {
    QString conta;
    QDate date;
    double amount = 0;
    QString chequeNumber;   // "N. Ch." (N_CHEQUE); empty when none
    PaidBill bill;
    PaymentHistory history = PaymentHistory::SupplierWithBillNote;
    bool recordInstalment = true;   // CAIXA.PARC and LANDEB.RECUR take the bill's PARC
    QString log;
    // CONTASP.CODIGO of the bill: a payment's own cheque names it, and a reversal cancels the
    // bill's own cheques still outstanding that its amount covers. Empty: no cheque either way.
    std::optional<int> billCode{};
    std::optional<OwnCheque> ownCheque{};   // a payment that hands the supplier an own cheque
};

// Several bills paid in one step: one LANDEB row per bill for its whole amount, one CAIXA row for
// the total. A supplier's credit among them is netted: its row is negative, and the total is what
// the bills come to together, which may not be nothing (refusal::nothingToPay).
struct SeveralBillsPayment {
    QString conta;
    QDate date;
    QString chequeNumber;   // NUMD and N_CHEQUE of every row
    QList<PaidBill> bills;  // the bills paid, the first one classifying the total
    bool recordInstalment = true;   // CAIXA.PARC "999", LANDEB.RECUR the bill's PARC
    QString log;
};

// Money moved from one of the shop's accounts to another; a cheque deposited from the account
// that holds it into another is one transfer per cheque with the cheque's number as document.
struct Transfer {
    QString from;
    QString to;
    QDate date;
    double amount = 0;
    QString history;
    QString document;
    QString log;
};

// A seller's or architect's commission or an installer's labour paid from an account.
struct PersonPayment {
    QString conta;
    QDate date;
    double amount = 0;      // a commission may be negative (a hand correction)
    QString plcon;          // the expense item's TABDES.PLCON
    QString payee;          // the seller's or architect's name; the order number of labour
    QString history;        // HIST1
    QString document;       // NUMD and N_CHEQUE
    QString log;
};

// An own post-dated cheque issued without a cash posting and now paid by the bank: the debit its
// payment never wrote, on the account it is drawn on; or that debit given back when the clearing
// is reversed (docs/own-cheques.md).
struct OwnChequeClearing {
    QString conta;
    QDate date;
    double amount = 0;   // the cheque's VALOR; a reversal gives back what the clearing debited
    QString number;      // DOCUMENTO: NUMD and N_CHEQUE
    QString payee;       // EMITENTE
    QString plcon;       // PLCON of the bill the cheque paid; empty when it names none
    int supplier = 0;    // that bill's CODFOR as a number (0 when none)
    QString log;
};

// An account's stored balance made what its cash book says, Σ CREDI − Σ DEBIT of its CAIXA rows
// (an empty value counts zero; no rows, zero), to the cent. Writes no row of its own.
struct BalanceCorrection {
    QString conta;
    double before = 0;   // what CONTAS.SALDO held (none counts zero)
    double after = 0;    // the cash book's balance, now stored
    int cashRows = 0;    // the account's CAIXA rows added up
    bool changed() const;
};

// The posting service of one operation, on the caller's transaction.
class CashPosting {
public:
    explicit CashPosting(db::Transaction& transaction);

    CashPostingResult manualCredit(const ManualCredit& credit);
    CashPostingResult manualDebit(const ManualDebit& debit);
    CashPostingResult instalmentReceipt(const InstalmentReceipt& receipt);
    CashPostingResult receiptReversal(const InstalmentReceipt& receipt);
    CashPostingResult billPayment(const BillPayment& payment);
    CashPostingResult severalBillsPayment(const SeveralBillsPayment& payment);
    CashPostingResult billPaymentReversal(const BillPayment& payment);
    CashPostingResult transfer(const Transfer& transfer);
    CashPostingResult sellerCommissionPayment(const PersonPayment& payment);
    CashPostingResult architectCommissionPayment(const PersonPayment& payment);
    CashPostingResult installerPayment(const PersonPayment& payment);
    CashPostingResult ownChequeClearing(const OwnChequeClearing& clearing);
    CashPostingResult ownChequeClearingReversal(const OwnChequeClearing& clearing);
    // The account row is held before its rows are added up, so a posting of another workstation
    // to it lands wholly before the sum or after the correction, never between. None when the
    // account does not exist (deleted meanwhile).
    std::optional<BalanceCorrection> correctBalance(const QString& conta);

private:
    db::Transaction& tr_;
};

// The history texts the postings write, for the windows that show them first.
QString receiptHistory(int order, const QString& customerName);
QString receiptReversalHistory(int order);
QString ownChequeClearingHistory(const QString& number);
QString ownChequeClearingReversalHistory(const QString& number);
inline const QString kPaymentReversalHistory = QStringLiteral("ESTORNO DE LANÇAMENTO");
inline const QString kSeveralBillsHistory = QStringLiteral("Referente liquidação de vários titulos");

// Position of PARAM.CONTROLE1 ('V' on), as the windows read it when they act.
bool controle1Option(db::Transaction& transaction, int position);
inline constexpr int kCashRegisterOption = 44;   // bill payments need the day's open cash register
// A cash-register opening of the day not yet closed (CA_CAIXA).
bool cashRegisterOpen(db::Transaction& transaction, const QDate& day);

// With option 44 of PARAM.CONTROLE1 on, refuses (refusal::noOpenCashRegister) a date whose cash
// register is not open: no CA_CAIXA row with that DTABE and an empty DTFEC. Every bill payment
// and reversal runs it; a window that wants to refuse before it asks anything may run it too.
void requireOpenCashRegister(db::Transaction& transaction, const QDate& date);

// Runs one operation in a posting transaction of its own on the database (db::TransactionParams::
// posting(): what it reads to decide its writes cannot miss a row) and commits it once. When an
// account row (or another row the operation writes) is held by another workstation's posting, the
// whole operation is rolled back and started again after a short pause, so that two postings
// never wait on each other; when the tries run out the failure is a lock conflict whose text says
// that nothing was written. Refusals and other failures roll everything back and reach the caller.
void postInOwnTransaction(db::Database& database, const std::function<void(db::Transaction&)>& operation,
                          const shell::LockRetry& retry = {});
// What runs in every such transaction after its operation, just before its commit: nothing in the
// program; a test cuts the connection there, as a network falling at that moment does. Empty
// clears it. Other postings that commit on their own run it the same way (runBeforeOwnCommit).
void setBeforeOwnCommit(std::function<void()> hook);
void runBeforeOwnCommit();

// The row an operation drew first that tells whether it was stored: its first cash-book row, or for
// a payment recorded by an own cheque alone, that cheque. None when it wrote neither.
std::optional<shell::DrawnRow> firstDrawnRow(const CashPostingResult& result);

// Where a user finds an account's movements of a day, as a posting whose answer was lost names it.
QString accountStatement(const QString& conta, const QDate& date);

// postInOwnTransaction for an operation whose user is told what became of it; the operation
// returns what it wrote. When the connection falls while the commit is on its way, the posting
// attaches again and looks for the first row it drew (shell::tellUnansweredCommit): found, it
// returns what the user is told of it; not found, or where it cannot tell, the failure says so (a
// lost connection), naming lookUp where it cannot tell. Empty when the commit was answered.
QString postTellingLoss(db::Database& database, const std::function<CashPostingResult(db::Transaction&)>& operation,
                        const shell::PostingName& name, const QString& lookUp, const shell::LockRetry& retry = {});

} // namespace accounts_payables
