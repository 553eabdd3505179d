/*
 * Small helpers shared by windows: a row of buttons, a two-column table of cost centres, and two
 * ways to run a database write and report its failure. Both writers work on the BcoDados
 * attachment and answer with a bool, so a caller goes on to clear or close itself only after true.
 */
#include "accounts_payables/NewerWindowParts.h"

#include "accounts_payables/CashPosting.h"
#include "accounts_payables/WindowPosting.h"
#include "platform/db/Error.h"
#include "platform/ui/Messages.h"
#include "shell/U_DM.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace accounts_payables {

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
    // The layout has no parent yet; it and its buttons get one when the caller adds it to a
    // window's layout.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons)
        row->addWidget(b);
    return row;
}

QTableWidget* costCentreTable(QWidget* parent, const char* objectName) {
    auto* table = new QTableWidget(0, 2, parent);
    table->setObjectName(QString::fromLatin1(objectName));
    table->setHorizontalHeaderLabels({QStringLiteral("Nível"), QStringLiteral("Descrição")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->setColumnWidth(0, 50);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

void showCostCentres(QTableWidget* table, const QList<CostCentre>& centres) {
    // The rows must exist before setItem fills them. The table owns the items, so a shorter list
    // or an empty one also deletes the old rows.
    table->setRowCount(static_cast<int>(centres.size()));
    for (int row = 0; row < centres.size(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(QString::number(centres[row].level)));
        table->setItem(row, 1, new QTableWidgetItem(centres[row].description));
    }
}

bool runWrite(const std::function<void(db::Transaction&)>& write, const QString& failure) {
    try {
        postInOwnTransaction(DM()->BcoDados(), write);
    } catch (const CashPostingRefusal& r) {
        ui::Messages::warning(r.text());
        return false;
    } catch (const db::Error&) {
        // Just these two exception types are turned into false; anything else thrown by write
        // passes on to the caller.
        ui::Messages::warning(failure);
        return false;
    }
    return true;
}

bool runPosting(const shell::PostingName& name, const QString& lookUp,
                const std::function<CashPostingResult(db::Transaction&)>& posting) {
    return postFromWindow(DM()->BcoDados(), name, lookUp, posting, shell::kWriteFailed,
                          [](const QString& text) { ui::Messages::warning(text); });
}

} // namespace accounts_payables
