#pragma once

#include "platform/ui/QueryModel.h"

#include <QDate>
#include <QList>

#include <functional>
#include <initializer_list>
#include <optional>

class QCheckBox;
class QProgressBar;
class QPushButton;
class QWidget;
class TRealEdit;

namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbGrid;
class LongTask;
class MaskEdit;
}

namespace purchasing_stock {

// The date mask of the stock windows' period boxes.
inline const QString kDateMask = QStringLiteral("!99/99/0000;1;_");

// A period box's date; nothing, after telling the user, when the box holds no valid date.
std::optional<QDate> typedDate(const ui::MaskEdit& box);
// A date as the period boxes show it.
QString dateText(QDate date);

// Moves the gauge as a long piece of work reports its rows, keeping the window painted (the task,
// made without a gauge, holds the wait cursor).
std::function<void(int done, int total)> gaugeProgress(ui::LongTask& task, QProgressBar* gauge);

// What a window's closing does to its data: its datasets closed and its transaction ended.
void closeWindowData(db::Transaction& transaction, std::initializer_list<db::Query*> datasets);

// Controls named as the windows' handlers know them.
QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption);
QCheckBox* tickedBox(QWidget* parent, const char* name, const QString& caption);
// A grid column without a format of its own, or with one.
ui::GridColumn gridColumn(const QString& field, const QString& title, int width, const QString& format = {});

// A quantity box that a write empties, so that it offers nothing again: left empty, it stays empty
// (a box is otherwise shown again in its format when it is left, and an empty one is no number).
void emptiedByWrites(TRealEdit* box);

// The product list of the two movement windows.
QList<ui::GridColumn> movementProductColumns();

// Colours of the movement grid by row kind (CV1): the opening row grey, slabs received pale blue,
// orders cream, in bold; the available balance column always on its blue.
void colourMovementGrid(ui::DbGrid& grid, const QString& balanceField);

} // namespace purchasing_stock
