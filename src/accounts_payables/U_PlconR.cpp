/*
 * Maintains the revenue chart in TABREC, listed in PLCON order. The base register handles the
 * editing, and this window supplies the boxes, the grid and the hooks for saving and deleting. Its
 * profile names no generator, unlike the expense chart's, so a new item's key is filled in by
 * beforePost along with its code.
 */
#include "accounts_payables/U_PlconR.h"

#include "accounts_payables/ChartCodes.h"
#include "accounts_payables/ChartUse.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "registers/BoxLayout.h"
#include "registers/FieldEdits.h"
#include "registers/SearchWindow.h"
#include "shell/KeyCounters.h"

#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>

TF_PlconR::TF_PlconR(QWidget* owner)
    : accounts_payables::ListRegister(accounts_payables::listProfile(QStringLiteral("F_PlconR"),
                                                                     QStringLiteral("Manutenção do Plano de Contas da Receita"),
                                                                     QStringLiteral("TABREC"), QStringLiteral("PLCON"),
                                                                     QStringLiteral("CODIGO")),
                                      owner) {
    addChartBoxes(QStringLiteral("DESCRI"), true);
    bodyLayout()->addWidget(addGrid(body(), {registers::searchColumn("PLCON", QStringLiteral("CÓDIGO"), 80),
                                             registers::searchColumn("DESCRI", QStringLiteral("DESCRIÇÃO"), 320)}),
                            1);
    resize(560, 440);
}

QWidget* TF_PlconR::firstField() const { return fieldBox(QStringLiteral("DESCRI")); }

bool TF_PlconR::checkBeforeDelete() { return accounts_payables::chartItemFree(Query1(), IBTransaction1()); }

// Numbers an item only on its first save; in other modes or states it returns at once, so an
// existing item keeps its key and code.
void TF_PlconR::beforePost() {
    if (ModoEdicao() != QLatin1String("1") || Query1().state() != db::DatasetState::Insert)
        return;
    db::Transaction& tr = IBTransaction1();
    // Both numbers are set inside one try, so if drawing the second fails, the work done for the
    // first is rolled back too. The error is passed on, which keeps an item without numbers from
    // being saved.
    try {
        // Both numbers are drawn in the saving transaction, the chart held until the item is in.
        Query1().fieldByName(QStringLiteral("CODIGO")).setValue(shell::highestPlusOne(tr, QStringLiteral("TABREC"),
                                                                                     QStringLiteral("CODIGO")));
        Query1().fieldByName(QStringLiteral("PLCON"))
            .setValue(accounts_payables::nextChartCode(tr, QStringLiteral("TABREC"), accounts_payables::kFirstRevenueCode));
    } catch (...) {
        if (tr.isActive())
            tr.rollbackRetaining();
        throw;
    }
}

#include "moc_U_PlconR.cpp"
