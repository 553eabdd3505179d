#pragma once

#include <QString>

namespace accounts_payables {

// The shop's accounts as the lookups that list an account's number with its name show them: one
// column "number - name" (CONTA_DESCRI) beside the key CONTA, in the order of the numbers.
inline const QString kAccountListSql = QStringLiteral(
    "SELECT CONTA, DESCRI, CONTA || ' - ' || COALESCE(DESCRI, '') AS CONTA_DESCRI FROM CONTAS ORDER BY CONTA");
inline const QString kAccountListField = QStringLiteral("CONTA_DESCRI");

} // namespace accounts_payables
