#pragma once

#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "support/ScriptedUi.h"

#include <QTest>

#include <gtest/gtest.h>

namespace receivablestest {

// The middle of a grid's row, scrolled into view.
inline QPoint cellOf(ui::DbGrid* grid, int row) {
    grid->scrollTo(grid->model()->index(row, 1));
    return grid->visualRect(grid->model()->index(row, 1)).center();
}

// A click (or a double click) on the grid's row whose key column holds the key.
inline void clickRow(ui::DbGrid* grid, db::Query& rows, const QString& keyColumn, int key, bool twice = false) {
    rows.fetchAll();
    for (int row = 0; row < rows.recordCount(); ++row)
        if (grid->queryModel()->value(row, keyColumn).toInt() == key) {
            if (twice)
                return testsupport::doubleClick(grid->viewport(), cellOf(grid, row));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellOf(grid, row));
            return;
        }
    ADD_FAILURE() << keyColumn.toStdString() << " " << key << " not listed";
}

// The keys of the rows a grid lists, in its order.
inline QList<int> listedKeys(ui::DbGrid* grid, db::Query& rows, const QString& keyColumn = QStringLiteral("CODIGO")) {
    QList<int> keys;
    rows.fetchAll();
    for (int row = 0; row < rows.recordCount(); ++row)
        keys << grid->queryModel()->value(row, keyColumn).toInt();
    return keys;
}

// A row of a lookup list chosen as the user picks it.
inline void chooseAccount(ui::DbLookupComboBox* box, const QString& conta) {
    box->showPopup();
    box->hidePopup();
    const int row = box->findText(conta);
    ASSERT_GE(row, 0) << conta.toStdString();
    box->setCurrentIndex(row);
    emit box->activated(row);
}

} // namespace receivablestest
