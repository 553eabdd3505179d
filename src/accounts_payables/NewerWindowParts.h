#pragma once

#include "accounts_payables/CashPosting.h"
#include "accounts_payables/CostCentres.h"
#include "shell/CommitOrUndo.h"

#include <QList>

#include <functional>

class QHBoxLayout;
class QPushButton;
class QTableWidget;
class QWidget;

namespace db {
class Transaction;
}

// What the windows of the newer payables model share besides their data.
namespace accounts_payables {

// The buttons at the foot of a dialog, on the right.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);

// A read-only table of cost centres (level, description), and the centres shown in it.
QTableWidget* costCentreTable(QWidget* parent, const char* objectName);
void showCostCentres(QTableWidget* table, const QList<CostCentre>& centres);

// Runs one write of a window in a transaction of its own on the shared attachment and commits it.
// A refusal shows its text; a failure of the database shows the failure text (never the engine's);
// either way nothing was written and false is returned.
bool runWrite(const std::function<void(db::Transaction&)>& write, const QString& failure = shell::kWriteFailed);
// The same for a payment or its reversal, whose user is told what became of it when the connection
// falls while its commit is on its way (postFromWindow): found stored, it is told so and returns
// true; otherwise lookUp names where to look when it cannot be told.
bool runPosting(const shell::PostingName& name, const QString& lookUp,
                const std::function<CashPostingResult(db::Transaction&)>& posting);

} // namespace accounts_payables
