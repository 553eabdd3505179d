#pragma once

#include "receivables/Instalment.h"
#include "shell/KeyCounters.h"

#include <QDate>
#include <QString>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace receivables {

namespace message {
inline const QString wrongValue = QStringLiteral("Valor errado");
inline const QString noPaymentForm = QStringLiteral("Informar a Forma de Pagamento");
inline const QString noBalanceToProgram = QStringLiteral("Valor da Parcela a ser gerado não possui saldo");
inline const QString programQuestion = QStringLiteral("Confirma gerar a parcela programada...?");
inline const QString paymentFormNotAllowed = QStringLiteral("Modificação não autorizada");
inline const QString alterDataNotAllowed = QStringLiteral("Usuario não autorizado...");
inline const QString somethingReceived = QStringLiteral("Possui recebimento neste lançamento, não pode ser alterado");
inline const QString writtenOffCannotAlter =
    QStringLiteral("Este lançamento está baixado e não pode ser alterado. Para alterá-lo, estorne a baixa no "
                   "Recebimento de Contas.");
inline const QString notThatDocument = QStringLiteral("Não se trata de Duplicata");
inline const QString boletoAgain = QStringLiteral("Este boleto já foi emitido, vai emitir novamente?");
inline const QString duplicataAgain = QStringLiteral("Esta duplicata já foi emitida, vai emitir novamente?");
inline const QString dueDateRequired = QStringLiteral("Informe a data de vencimento.");
} // namespace message

// An instalment's commission rows (COMISSOES, COMIARQ) name it (CODCONTASR): its receipt releases
// them. A new due date of the instalment is carried to its own rows, which show it, and to no
// other row of its order.
void carryCommissionRows(db::Transaction& transaction, int instalment, const QDate& to);

// The rows an earlier version wrote name no instalment where the upgrade could not tell which was
// theirs (schema/fills/COMISSOES.CODCONTASR_2.sql), and so do the rows of an instalment taken off
// its order. For them the earlier rule holds, for the receivables the order's posting may have
// written alone: such an instalment, when no row of a ledger names it, takes in that ledger its
// order's first row (by key) of an order's kind ('2') that names no instalment, due on the
// instalment's due date, in the given state ('0' pending, an empty state counting as pending; '1'
// released), and the row names it from then on, pending rows with the state '0'. So a receipt, its
// reversal or a new due date of its own acts on that very row afterwards. A charge the data shows
// the order's posting did not write (a freight entered by hand with the order's number: its own
// entry date, no payment form, a key outside the posting's) and a programmed instalment take none,
// whatever is done to them. Returns how many rows were taken.
int adoptUnnamedCommissionRows(db::Transaction& transaction, int instalment, int order, const QDate& due,
                               const QString& state);
// The read an adoption starts with: whether the order has a row of either ledger that names no
// instalment, due on the day (:V, :DV) in the state (:STATE). A shop's rows since the upgrade name
// theirs (but those of an instalment taken off its order), so a receipt mostly stops here, before
// the statements that pair a row.
QString unnamedCommissionRowsOfDaySql();
// An instalment taken off its order leaves its commission rows, pending or released, with the
// order: they name no instalment from then on and wait, by the earlier rule, for a receivable of
// their order and day that the order's posting wrote.
void leaveCommissionRowsWithOrder(db::Transaction& transaction, int instalment);
// The pending commission rows of one receivable handed to another: a programmed instalment that
// takes its source's whole remaining balance carries the source's rows.
void handOverCommissionRows(db::Transaction& transaction, int from, int to);

// The printed documents of an instalment, each marked once printed.
enum class PrintedDocument { Boleto, Duplicata };

// The changes of the receiving window that move no money: a programmed instalment split off the
// current one, its payment form, bank account, due date and amount, comment, the fine, fee and
// discount, and the marks of its printed boleto and duplicata. Each is one transaction of its own,
// committed once; refusals come as ReceiptRefusal before anything is written. The ones that
// change what is owed (the programmed instalment, "Alterar Dados", the fine, fee and discount)
// read the instalment again under lock and refuse when another workstation changed it.
class InstalmentChanges {
public:
    explicit InstalmentChanges(db::Database& database, shell::LockRetry retry = {});

    // The checks of a programmed instalment before its question: an amount, a payment form, and
    // enough left to split off.
    static void checkProgrammed(const Instalment& instalment, double value, const QString& paymentForm);
    // A new instalment of that value, due then, split off the current one, which counts the value
    // as received (and is settled when nothing is left of it, handing its pending commission rows
    // to the new one). Returns the new row's key.
    int program(const Instalment& shown, double value, const QDate& due, const QString& paymentForm);

    // An administrator, or position 163: the payment form may be changed.
    static bool mayChangePaymentForm();
    // The instalment's payment form, and its order's.
    void changePaymentForm(const Instalment& shown, const QString& paymentForm);
    // The bank account assigned to the instalment.
    void assignAccount(const Instalment& shown, const QString& conta);

    // An administrator, or position 165: due date, amount and payment form may be changed.
    static bool mayAlterData();
    // Refused once something was received on the instalment, or once it was settled (written off
    // by its discount): a new amount or date would not reopen it and its released commissions.
    static void checkAlterData(const Instalment& instalment);
    // Due date, amount and payment form while nothing was received. The instalment's own commission
    // rows take its new due date, which they show.
    void alterData(const Instalment& shown, const QDate& due, double value, const QString& paymentForm);

    // The comment, with its line in the activity log.
    void saveComment(const Instalment& shown, const QString& comment);
    // The fine, fee and discount confirmed by hand.
    void saveFineFeeDiscount(const Instalment& shown, double fine, double fee, double discount);
    // The boleto or duplicata marked as printed.
    void markPrinted(const Instalment& shown, PrintedDocument document);

private:
    db::Database& database_;
    shell::LockRetry retry_;
};

} // namespace receivables
