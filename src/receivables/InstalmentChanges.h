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
    // as received (and is settled when nothing is left of it: its commission rows are then released
    // by the new one's money, receivables::decideCommissionRows). Returns the new row's key.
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
    // Due date, amount and payment form while nothing was received. The rows that name the
    // instalment stay with it, and those that showed its due date show the new one.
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
