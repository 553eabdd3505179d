/*
 * Checks whether the current chart item's code appears in CAIXA or CONTASP, and tells the user
 * when it does. With no current row or a null code it answers true without a query.
 */
#include "accounts_payables/ChartUse.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Messages.h"

namespace accounts_payables {

bool chartItemFree(db::Query& chart, db::Transaction& tr) {
    if (!chart.isActive() || chart.isEmpty())
        return true;
    const QVariant code = chart.value(QStringLiteral("PLCON"));
    if (code.isNull())
        return true;
    // RDB$DATABASE holds exactly one row, so the statement returns one row when either table uses
    // the code and none otherwise; the fetch result is the answer.
    db::Statement st(tr, QStringLiteral("select 1 from RDB$DATABASE where exists (select 1 from CAIXA where PLCON = :P) "
                                        "or exists (select 1 from CONTASP where PLCON = :P)"));
    st.bind(QStringLiteral("P"), code);
    st.openCursor();
    const bool used = st.fetch();
    st.closeCursor();
    if (used)
        ui::Messages::showMessage(QStringLiteral("Este Código Foi Utilizado Em Outras Tabelas, Não Pode Ser Excluido"));
    return !used;
}

} // namespace accounts_payables
