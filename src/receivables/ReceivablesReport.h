#pragma once

#include "reports/PeriodReport.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace db {
class Query;
class Transaction;
}

namespace receivables {

// The receivables report: which instalments of a period it lists, the figures of the position
// with interest, and the user's work rows its printouts and spreadsheet read. Every value the user
// chose is bound; the statements are built from fixed pieces only.

// "Definição do Período Por Data De:": the instalment date the period applies to.
enum class PeriodDate { Due, Entry, Payment };   // DTVEN, DTLAN, DTPGTO
// "Condição".
enum class Condition { Open, Settled, All, Received };   // "A Receber (Total/Parcial)", "Liquidadas", "Todas", "Recebidas"
// "Ordenar Por:".
enum class SortDate { Due, Entry };

struct ReceivablesFilter {
    reports::Period period;
    PeriodDate date = PeriodDate::Due;
    Condition condition = Condition::Open;
    SortDate sort = SortDate::Due;
    // "Por Cliente" with the customer the list stands on (CLI_NUMERO; null when the list is empty),
    // or else "Por Forma de Pagamento" with the payment form (TABDESH.CODIGO).
    bool byCustomer = false;
    QVariant customer;
    bool byPaymentForm = false;
    QVariant paymentForm;
    // The name typed into the customer search: the customer list holds the customers whose name
    // contains it; nothing typed since the window opened, every customer.
    std::optional<QString> customerName;
};

struct BoundSql {
    QString sql;
    QVariantMap values;
};

// The instalments a run lists, in their order, with what the printouts look up beside each one:
// the order (MOV_CODIGO, MOV_VENDEDOR, MOV_TIPO_PGTO), the customer's registered name (CLI_NOME),
// the name the customer list holds (NOME_LISTA, null for a customer not in the list) and the
// payment form (FORMA_CODIGO and its description FORMA, null when FPGTO names none). Instalments
// marked special are never listed. With a seller, only those of the seller's orders (not
// quotes), by due or entry date as the sort asks.
BoundSql selectionOf(const ReceivablesFilter& filter, const std::optional<QString>& seller = {});

// Marks T_ESP 'X' on the period's instalments of the special customers the customer list holds;
// returns how many it marked. Rows already marked are not written again.
quint64 markSpecialCustomers(db::Transaction& transaction, const ReceivablesFilter& filter);

// The title the instalment printouts carry for the choices, with the dates as typed.
QString reportTitle(PeriodDate date, Condition condition, const QString& from, const QString& to);

// ---- the figures of "Processar"

struct Figure {
    double value = 0;
    int rows = 0;   // instalments read for it
};

struct ReceivablesFigures {
    Figure dueInPeriod;        // "A Vencer no Período:"
    Figure overdueInPeriod;    // "Vencidas no Período:"
    Figure receivedInPeriod;   // "Recebidas no Período"
    Figure totalInPeriod;      // "Total A Receber"
    Figure dueAll;             // "Total a Vencer"
    Figure overdueAll;         // "Total Vencidas"
    Figure receivedAll;        // "Total Recebidas"
    Figure totalAll;           // "Total Geral"
};

// The position of the instalments due in the period and of all of them, with simple interest of
// dailyRate percent a day on what is open past its due date. Special customers count too.
ReceivablesFigures receivablesFigures(db::Transaction& transaction, const reports::Period& period, const QDate& today,
                                      double dailyRate);

// ---- the work rows (X_RELCTAR, X_MOVDESP1) of the logged user

// Removes the user's rows of both work tables.
void clearWorkRows(db::Transaction& transaction, int user);

enum class RunKind { Main, Seller };

// From the selection, from its first row: one X_RELCTAR row per instalment in the selection's
// order (the seller run takes the customer's name from the customer list and writes no payment
// form), and the open amount per payment form into X_MOVDESP1, the instalments whose form is none
// summed into the row "9999" "MANUAL". step runs once per instalment.
void writeInstalmentRows(db::Transaction& transaction, db::Query& selection, RunKind kind, int user,
                         const std::function<void()>& step = {});

// The per-customer totals of the period: one X_RELCTAR row per customer of the customer list
// whose open instalments due in the period (HIST_PGTO '0') leave more than 0 open, to the cent.
// Returns the rows written.
int writeCustomerTotals(db::Transaction& transaction, const reports::Period& period,
                        const std::optional<QString>& customerName, int user);

// The payment forms a printout lists: the user's X_MOVDESP1 rows with a positive amount, by code
// as text.
inline const QString kPaymentFormTotalsSelect = QStringLiteral(
    "SELECT * FROM X_MOVDESP1 WHERE USUARIO = :USUARIO AND PRECO_VISTA > 0 ORDER BY COD_PRODUTO");

// The user's X_RELCTAR rows, the dates as dates for the spreadsheet; after a per-customer run by
// name, otherwise in the order they were written.
QString spreadsheetSelect(bool byCustomerName);

} // namespace receivables
