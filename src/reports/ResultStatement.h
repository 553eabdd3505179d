#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace db { class Transaction; }

namespace reports {

struct Period;

// What the user ticked on the result statement.
struct ResultOptions {
    bool costOfGoods = false;   // "Cons. C.M.V."
    bool commissions = false;   // "Comissões/Vendas"
    bool rt = false;            // "R. T. /Vendas"
    bool taxes = false;         // "Impostos S/Vendas"
};

// One line of the statement as X_DEMORESUL keeps it: its text with the blanks that indent it, its
// value, the sale and discount of a revenue line, its kind (CD1) and its stripe (CD2).
struct StatementLine {
    QString text;
    std::optional<double> value;
    std::optional<double> sale;
    std::optional<double> discount;
    QString kind;
    QString stripe;
};

// The income statement of a period: the revenue of the period's orders by kind of item with its
// deductions, the taxes on sales, the costs of sales and administrative expenses from the cash book
// by account group, and the indicators. Every sum is kept rounded to cents after each addition.
// step is called after each pass (orders, accounts, items, groups), for the progress.
std::vector<StatementLine> resultStatement(db::Transaction& transaction, const Period& period,
                                           const ResultOptions& options, const std::function<void()>& step = {});
inline constexpr int kResultStatementPasses = 4;
// A line written as a row of the user's statement.
inline const QString kStatementLineInsert = QStringLiteral(
    "INSERT INTO X_DEMORESUL (CODIGO, DESCRICAO, VL1, VL2, VL3, CD1, CD2, USUARIO) "
    "VALUES (GEN_ID(GEN_X_DEMORESUL_ID, 1), :T, :V1, :V2, :V3, :C1, :C2, :U)");
// The selects a run reads with, in the order it runs them (the benchmarks run them alone).
QStringList resultStatementSelects();

// How a line looks: its background and text colours on screen and in print; invalid colours keep
// the grid's own (screen) or those of the line printed before (print).
struct LineColours {
    QColor screenBackground, screenText, printBackground, printText;
};
LineColours lineColours(const QString& kind, const QString& stripe);

} // namespace reports
