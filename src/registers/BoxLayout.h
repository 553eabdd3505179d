#pragma once

#include <QGridLayout>
#include <QLabel>

namespace registers {

// A label and its box in a grid: the label at column col, the box over the next span columns.
inline void place(QGridLayout* grid, int row, int col, QLabel* label, QWidget* box, int span = 1) {
    label->setBuddy(box);
    grid->addWidget(label, row, col, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(box, row, col + 1, 1, span);
}

inline QLabel* caption(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

} // namespace registers
