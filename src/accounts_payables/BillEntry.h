#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace db { class Transaction; }

namespace accounts_payables {

// The writes of the payables entry of the older model: a bill entered as N monthly instalments,
// altered or deleted while nothing of it is paid. Each is one operation in the caller's
// transaction, its activity-log lines with it, so the log tells only of what was kept.

// The due dates of N monthly instalments from the first: the day typed each month, the 28th in
// February and the 30th in the months of 30 days when the day typed is beyond them.
QList<QDate> instalmentDueDates(const QDate& first, int count);

// A bill as the entry window's boxes hold it.
struct BillFields {
    QString plcon;             // "PLANO DE CONTAS"
    QString planDescription;   // HIST
    int supplierCode = 0;      // "FORNECEDOR": CODFOR holds it as text
    QString supplierName;      // NOMFOR (and TITUL of a new bill)
    QDate dtlan;               // "DATA"
    QDate due;                 // "VENCIMENTO": the first instalment's, or the bill's
    QString forma;             // PLCONH
    QString numd;              // "DOCUMENTO"
    double value = 0;          // "VALOR": every instalment's DEBIT
    QString hist1;             // "HISTÓRICOS"
    std::optional<int> pedido; // "PEDIDO"; empty: null on a new bill, unchanged on an altered one
    QString historico;         // "Comentários:"
    QString recur;             // RECUR of the first account
};

// Writes the N instalments (N rounded to a whole number; none when it is below 1) and their log
// lines; returns their keys.
QList<int> enterBill(db::Transaction& transaction, const BillFields& bill, double instalments);
// Refused (CashPostingRefusal) when anything of the bill has been paid meanwhile (anythingPaid).
void alterBill(db::Transaction& transaction, int code, const BillFields& bill);
void deleteBill(db::Transaction& transaction, int code);
// Holds the bill's row in the transaction, for a correction written after it in that transaction,
// only while nothing of it is paid; refused as an alteration is otherwise.
void holdUnpaidBill(db::Transaction& transaction, int code);

namespace entry {
inline const QString paidCannotAlter = QStringLiteral("Consta baixa nesta conta, não pode ser alterada...");
inline const QString paidCannotDelete = QStringLiteral("Consta baixa nesta conta, não pode ser excluida...");
inline const QString logModule = QStringLiteral("FINANCEIRO - CONTAS A PAGAR");
} // namespace entry

} // namespace accounts_payables
