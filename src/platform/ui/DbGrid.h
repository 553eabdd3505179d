#pragma once

#include "platform/ui/QueryModel.h"

#include <QTableView>

namespace db { class Query; }

namespace ui {

// A grid over a dataset: whole rows selected, the selected row and the dataset's current row
// kept the same both ways, rows fetched as it scrolls, cell colours from a styler, check-mark
// columns. A grid that edits writes typed cells into the row and posts it when it leaves the row.
// Over a dataset that reads backwards, the grid reads the rows before those it holds when it
// reaches its top (scrolled up, Ctrl+Home, the first row chosen) and keeps showing the same rows.
class DbGrid : public QTableView {
    Q_OBJECT
public:
    explicit DbGrid(QWidget* parent = nullptr);

    void setQuery(db::Query* query);
    db::Query* query() const { return model_->query(); }
    QueryModel* queryModel() const { return model_; }

    void setColumns(const QList<GridColumn>& columns) { model_->setColumns(columns); }
    void setCellStyler(QueryModel::CellStyler styler);
    void setEditable(bool editable);

signals:
    void rowDoubleClicked(int row);
    void cellClicked(int row, int column);
    // The grid stands on another row of its dataset, however it got there: a click, a key, the
    // window's own move (a search that locates a row, a navigator) or its rows read again. The
    // dataset stands on the row when it comes. Not for a row being inserted or edited.
    void currentRowChanged(int row);
    // A key pressed in the grid was let go there: the row it stands on is taken up, as a click takes
    // it up (docs/keyboard.md). A key pressed elsewhere (a shortcut's letter, the Tab or Enter that
    // brought the focus here) and a modifier key alone take up nothing; nor does a row being
    // inserted or edited.
    void keyLetGo(int row);
    // The user moved the current cell to another column (a click, Tab or an arrow).
    void columnEntered(int column);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Over a dataset read backwards, Ctrl+Home and Page Up first read the rows they go past.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void verticalScrollbarValueChanged(int value) override;

private:
    // Puts the grid on the dataset's row; announce: and tells the row when it is another one.
    void followQuery(bool announce = true);
    // Tells currentRowChanged when the grid's row is not the one last told.
    void announceRow();
    // Reads the rows before those held, when the grid stands at its top and there are any.
    void fetchOlderAtTop();
    void fetchOlderLater();
    void applyWidths();
    // The width a column needs to show its whole title.
    int titleWidth(int column) const;

    QueryModel* model_;
    bool following_ = false;
    bool fetchingOlder_ = false;
    int announcedRow_ = -1;   // -1: none since the rows were last read
    bool announcing_ = false;
    QList<int> keysPressed_;   // the keys pressed in the grid and not let go yet
};

} // namespace ui
