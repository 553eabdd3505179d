#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QVector>

#include <functional>
#include <optional>

namespace db { class Query; }

namespace ui {

// One column of a grid over a dataset.
struct GridColumn {
    bool operator==(const GridColumn&) const = default;

    QString field;
    QString title;            // empty: the field's display label
    int width = 0;            // pixels; 0: the grid's default
    QString displayFormat;    // empty: the field's display format
    Qt::Alignment alignment;  // empty: numbers to the right, the rest to the left
    bool checkMark = false;   // shown as a check mark, ticked when the value is checkedValue
    QString checkedValue = QStringLiteral("X");
    bool readOnly = false;    // in a grid that edits
};

// A column of the field, under the given title (the field's display label when empty).
inline GridColumn gridColumn(const QString& field, const QString& title = {}) {
    GridColumn column;
    column.field = field;
    column.title = title;
    return column;
}

// How one cell is painted; a styler callback fills it per row and column.
struct CellStyle {
    QColor background;        // invalid: the grid's own
    QColor foreground;
    std::optional<bool> bold;
};

// What a text cell shows, read at once for painting.
struct CellView {
    QString text;
    Qt::Alignment alignment;
    CellStyle style;
};

// The rows of a dataset as a table: columns from the dataset's visible fields or a chosen list,
// rows fetched as the view scrolls to them, and every change of the dataset followed (reopening,
// rows inserted, removed or posted, values typed).
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using CellStyler = std::function<void(int row, int column, CellStyle& style)>;

    explicit QueryModel(QObject* parent = nullptr);

    void setQuery(db::Query* query);
    db::Query* query() const;

    // An empty list shows the dataset's visible fields with their labels and formats.
    void setColumns(const QList<GridColumn>& columns);
    // The columns shown now.
    const QList<GridColumn>& columns() const { return columns_; }
    // The dataset's field index of a column, -1 when the field is not in the dataset.
    int fieldIndex(int column) const { return fieldIndexes_.value(column, -1); }

    void setCellStyler(CellStyler styler) { styler_ = std::move(styler); }
    // Check-mark columns ticked by the caller's own test instead of the field's value (a choice
    // the window keeps in memory); empty: by the value. After the answer changes, repaintRows().
    using CheckTest = std::function<bool(int row, int column)>;
    void setCheckTest(CheckTest test) { checkTest_ = std::move(test); }
    void repaintRows();
    // Cells may be typed into; the typed value goes into the row, which is edited.
    void setEditable(bool editable) { editable_ = editable; }
    bool isEditable() const { return editable_; }
    // Rows fetched each time the view asks for more.
    void setFetchBatch(int rows) { fetchBatch_ = qMax(1, rows); }
    // A dataset closed, or opened again with the same columns, replaces the rows without
    // resetting the model: a grid keeps its header, widths and scroll bars as they were. An
    // opening brings the first batch of rows with it.
    void setKeepsColumns(bool keeps) { keepsColumns_ = keeps; }

    // A value of a row by field name, without moving the dataset.
    QVariant value(int row, const QString& field) const;
    // The text a cell shows.
    QString text(int row, int column) const;
    // A cell's text, alignment and look in one call (what the roles of data() give one by one);
    // nullopt for a check-mark column.
    std::optional<CellView> textCell(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // A dataset that reads backwards holds its last rows: the rows before them are read in
    // batches, as the view reaches its top, and come above the rows shown.
    bool canFetchOlder() const;
    void fetchOlder();

signals:
    // The columns were rebuilt (the dataset opened again or a new list was set).
    void columnsChanged();

private:
    void rebuild();
    bool replaceRowsOnly();
    void fetchFirstRows();
    void resolveColumns();
    QVector<int> resolvedFieldIndexes() const;
    void rowsFetched(int first, int last);
    void olderRowsFetched(int count);
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    QVariant rawValue(int row, int column) const;
    CellStyle style(int row, int column) const;
    Qt::Alignment alignment(int column) const;

    QPointer<db::Query> query_;
    QList<QMetaObject::Connection> connections_;
    QList<GridColumn> chosen_;
    QList<GridColumn> columns_;
    QVector<int> fieldIndexes_;
    CellStyler styler_;
    CheckTest checkTest_;
    int rows_ = 0;
    int fetchBatch_ = 100;
    bool editable_ = false;
    bool keepsColumns_ = false;
    bool fetchingFirstRows_ = false;
};

} // namespace ui
