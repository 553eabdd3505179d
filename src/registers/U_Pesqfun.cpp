/*
 * Sets up the employee search in the mode its caller has flagged. The flag picks the opening list
 * only: the filter for typed text has no sector condition, so it covers all employees in both
 * modes.
 */
#include "registers/U_Pesqfun.h"

#include "shell/CallerFlags.h"

namespace {

bool sellerModeAsked() { return shell::callerFlags().OrigemPesqfun == QLatin1String("2"); }

registers::SearchProfile employeeSearch(bool sellers) {
    registers::SearchProfile p;
    p.objectName = QStringLiteral("F_Pesqfun");
    p.caption = QStringLiteral("Pesquisa de Funcionários");
    p.listSql = sellers ? QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE SETOR = '1'")
                        : QStringLiteral("Select * from Funcionarios Order By Nome");
    p.filterSql = {QStringLiteral("SELECT * FROM FUNCIONARIOS "), QStringLiteral("WHERE UPPER(NOME) LIKE :N"),
                   QStringLiteral("Order By NOME")};
    p.keyField = QStringLiteral("CODIGO");
    p.columns = {registers::searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 70),
                 registers::searchColumn("NOME", QStringLiteral("NOME"), 300)};
    return p;
}

} // namespace

// OrigemPesqfun must be set before construction. The mode is read twice because the base class is
// built before sellerMode_ exists; later changes of the flag do not alter it.
TF_Pesqfun::TF_Pesqfun(QWidget* owner)
    : registers::SearchWindow(employeeSearch(sellerModeAsked()), owner), sellerMode_(sellerModeAsked()) {}

#include "moc_U_Pesqfun.cpp"
