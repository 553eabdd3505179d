#pragma once

#include <QString>

namespace db { class Transaction; }

namespace accounts_payables {

// The activity-log entry of a change to a chart ("-FINANCEIRO - " module, the user and time,
// the event followed by today's date), appended in the transaction that makes the change, so
// that the log tells of changes that were kept and of no other.
void logChartChange(db::Transaction& transaction, const QString& module, const QString& event);

namespace chartlog {
inline const QString expenses = QStringLiteral("FINANCEIRO - CADASTRO DE PLANO DE CONTAS - DESPESA");
inline const QString marks = QStringLiteral("FINANCEIRO - CADASTRO DE PLANO DE CONTAS");
inline const QString groups = QStringLiteral("FINANCEIRO - CADASTRO NO GRUPO DO PLANO DE CONTAS - DESPESA");
inline const QString expenseSaved = QStringLiteral("INCLUSÃO/ALTERAÇÃO NO CADASTRO DE PLANO DE CONTAS DE DESPESA");
inline const QString expenseDeleted = QStringLiteral("EXCLUSÃO NO CADASTRO DE PLANO DE CONTAS DE DESPESA");
inline const QString markToggled = QStringLiteral("MARCAR/DESMARCAR OPÇÃO PARA CUSTOS");
inline const QString groupSaved = QStringLiteral("INCLUSÃO/ALTERAÇÃO NO GRUPO DO PLANO DE CONTAS DE DESPESA");
inline const QString groupDeleted = QStringLiteral("EXCLUSÃO NO GRUPO DO PLANO DE CONTAS DE DESPESA");
} // namespace chartlog

} // namespace accounts_payables
