#pragma once

#include "accounts_payables/CostCentres.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace db {
class Query;
class Transaction;
}

namespace accounts_payables {

// The bills of the newer payables model (CONTASP rows, each instalment one row, with their
// cost-centre links): the search of the payables window, the entry of N instalments, their
// alteration and deletion while nothing of them is paid, and the settlement of support mode. Each
// write is one operation in the caller's transaction; the activity-log entry goes with it.

// What "Exibir" shows.
enum class PaymentState { All, Paid, Open };
// What "Pesquisa Organizada por" orders by.
enum class BillOrder { Entry, Due, Payment, Supplier };

struct BillSearch {
    BillDate dateKind = BillDate::Due;
    QDate from, to;
    QString supplier, document, observation, competence;   // matched anywhere, as typed
    PaymentState state = PaymentState::All;
    Classification classification = Classification::All;
    BillOrder order = BillOrder::Due;
};
// Rewrites the filter and order lines of the data module's qrPagar and opens it; every value bound.
void searchBills(db::Query& qrPagar, const BillSearch& search);
// Blanks the supplier and document lines of qrPagar and closes it (the window closing).
void resetBillSearch(db::Query& qrPagar);
// The field a listing of the result groups by: the ordering column.
QString orderField(BillOrder order);

// A competence is blank or a month and year: seven characters once blanks are trimmed, the first
// "/" the third character.
bool competenceValid(const QString& competence);

// The due dates of N monthly instalments from the first: the day of the first each month, the
// 28th in February and the 30th in the months of 30 days when that day is beyond them.
QList<QDate> monthlyDueDates(const QDate& first, int count);

inline constexpr int kMaxInstalments = 500;

// A bill as "Adicionar Contas a Pagar" holds it.
struct NewBill {
    QString numd;                  // "Documento"
    int supplierCode = 0;          // "Fornecedor": CODFOR holds it as text
    QString supplierName;          // NOMFOR and TITUL
    QString plcon;                 // "Plano Contas"
    QString planName;              // HIST
    QString classification;        // PLCONH: "NORMAL" or "ESPECIAL"
    QDate firstDue;                // "1o Vencimento"
    double value = 0;              // "Valor": every instalment's DEBIT
    int instalments = 1;           // "Qtde. Parcelas", 1 to 500
    std::optional<int> formCode;   // COD_FPGTO; empty: no payment form
    QString formName;              // FORPGTO
    QString competence;            // "Competência"
    QString observation;           // HIST1
    QString comments;              // HISTORICO
    std::optional<int> pedido;     // "Pedido"
    QDate emission;                // DATAD; invalid: null
};

// Writes the N instalments, each with its own copy of the cost-centre links, all at once; returns
// their keys in the order of their numbers.
QList<int> enterBill(db::Transaction& transaction, const NewBill& bill, const QList<CostCentre>& centres);

// The columns "Dados da Conta a Pagar" may change, as the dialog holds them.
struct BillChanges {
    QDate dtlan, pred, datad;   // datad invalid: null
    QString hist1, competencia, numd, historico;
    std::optional<int> formCode;
    QString formName;           // FORPGTO; empty: left as it is
    double debit = 0;
    std::optional<int> pedido;
};
// Refused (CashPostingRefusal) when the bill is gone or something of it was paid meanwhile.
void alterBill(db::Transaction& transaction, int code, const BillChanges& changes);

// Deletes the bill with its cost-centre links and logs the deletion; refused when it is gone or
// something of it was paid meanwhile.
void deleteNewerBill(db::Transaction& transaction, int code);

// "Quitar" of support mode: the bill is marked settled (PC '1') and nothing else is written but
// the log line; refused when it is gone.
void settleWithoutPayment(db::Transaction& transaction, int code);

namespace bills {
inline const QString logModule = QStringLiteral("FINANCEIRO - CONTAS A PAGAR");
inline const QString paidCannotAlter = QStringLiteral("Lançamento com Baixa, não é possível alterar...");
inline const QString paidCannotDelete = QStringLiteral("Lançamento com Baixa, não é possível Excluir...");
} // namespace bills

// Position of PARAM.CONTROLE1 (controle1Option) that lets the entry date of a bill be altered.
inline constexpr int kEntryDateOption = 80;

} // namespace accounts_payables
