#pragma once

#include <QDate>
#include <QString>

namespace db {
class Transaction;
}

namespace receivables {

// A receivable entered by hand, as "Lançamento no Contas a Receber" writes it into CONTASR: an
// open instalment (TIPO '0', SEQU 0, nothing received) that the receiving window then receives
// like any other.
struct ManualReceivable {
    QString customerCode;   // "CLIENTE:" as typed
    QDate entryDate;        // "DATA LANÇAMENTO"
    QDate dueDate;          // "VENCIMENTO"
    QString order;          // "N. PEDIDO": a whole number, or empty for none
    double value = 0;       // "VALOR"
    QString history;        // "HISTÓRICO"; empty leaves CONTABIL as it was
};

namespace lanrec {
inline const QString noCustomer = QStringLiteral("Cliente Não Informado");
inline const QString customerNotFound = QStringLiteral("Cliente Não Encontrado");
inline const QString invalidValue = QStringLiteral("Valor Invalido");
inline const QString invalidDate = QStringLiteral("Data Inválida...");
inline const QString invalidOrder = QStringLiteral("O número do pedido deve ser um número inteiro.");
inline const QString ofAnOrder = QStringLiteral("Possui outros lançamentos relacionados a este, não pode ser excluido");
inline const QString receivedCannotAlter =
    QStringLiteral("Já Consta Recebimento Para Este Lançamento, Não Pode Ser Alterado");
inline const QString receivedCannotDelete =
    QStringLiteral("Já Consta Recebimento Para Este Lançamento, Não Pode Ser Excluido");
inline const QString gone =
    QStringLiteral("Este lançamento foi excluído em outra estação depois de aparecer na tela. Nada foi gravado.");
inline const QString writeFailed = QStringLiteral("Houve erro na Gravação!");
inline const QString deleteFailed = QStringLiteral("Houve erro na exclusão!");
inline const QString busy =
    QStringLiteral("Outra estação está gravando este lançamento. Nada foi gravado; tente de novo em instantes.");
} // namespace lanrec

// A receivable refused before anything was written; the text is for the user, the box is where
// the window puts the focus after it (None: where it was).
struct ManualReceivableRefusal {
    enum class Box { None, Customer, EntryDate, DueDate, Order, Value };
    QString text;
    Box box = Box::None;
};

// Whether the order number names an order (MOVIMENTO.CODIGO): its receivables belong to the order.
bool isOrderCode(db::Transaction& transaction, int order);

// A new receivable; returns its CODIGO. Throws ManualReceivableRefusal for an empty or unknown
// customer, a date or order number that is no such thing, or a value of zero.
int addManualReceivable(db::Transaction& transaction, const ManualReceivable& receivable);

// The receivable `codigo` rewritten, only while nothing has been received on it nor written off as
// stored: a receipt taken at another workstation meanwhile refuses the change
// (lanrec::receivedCannotAlter), a write-off by its discount too (message::writtenOffCannotAlter),
// a deletion too (lanrec::gone). The commission rows that name it stay with it, whatever order it
// names from then on, and those that showed its due date take the new one; then the rows of the
// orders and days it left and reached are decided again (receivables::decideCommissionRows).
void alterManualReceivable(db::Transaction& transaction, int codigo, const ManualReceivable& receivable);

// The receivable deleted on the same condition (lanrec::receivedCannotDelete, lanrec::gone), and the
// commission rows of the orders and days it reached decided again (receivables::decideCommissionRows).
void deleteManualReceivable(db::Transaction& transaction, int codigo);

} // namespace receivables
