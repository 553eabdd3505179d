/*
 * Presents a dataset to a Qt view by turning the dataset's signals into model notifications. A
 * reset goes to rebuild(), which either swaps the rows alone or resets the whole model; fetched
 * batches and single rows become insertions, removals and dataChanged. rows_ is the model's own
 * count and changes between the matching begin and end calls, as Qt requires. fieldIndexes_ runs
 * parallel to columns_, and the cell readers go through it to the dataset. Typed values and
 * requests for more rows are handed to the dataset, and its signals bring the outcome back here.
 */
#include "platform/ui/QueryModel.h"

#include "platform/db/Column.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/Guarded.h"

#include <QFont>

namespace ui {

db::Query* QueryModel::query() const { return query_.data(); }

QueryModel::QueryModel(QObject* parent) : QAbstractTableModel(parent) {}

// The old connections are dropped first, so that a dataset given up, or the same one set twice,
// does not report its changes here as well.
void QueryModel::setQuery(db::Query* query) {
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    query_ = query;
    if (query) {
        connections_ << connect(query, &db::Query::reset, this, &QueryModel::rebuild);
        connections_ << connect(query, &db::Query::rowsFetched, this, &QueryModel::rowsFetched);
        connections_ << connect(query, &db::Query::olderRowsFetched, this, &QueryModel::olderRowsFetched);
        connections_ << connect(query, &db::Query::rowInserted, this, &QueryModel::rowInserted);
        connections_ << connect(query, &db::Query::rowRemoved, this, &QueryModel::rowRemoved);
        connections_ << connect(query, &db::Query::rowChanged, this, &QueryModel::rowChanged);
        // This signal brings no row with it, so the current row is the one announced as changed.
        connections_ << connect(query, &db::Query::stateChanged, this, [this] {
            if (query_)
                rowChanged(query_->currentRow());
        });
        connections_ << connect(query, &db::Query::fieldChanged, this, [this](int) {
            if (query_)
                rowChanged(query_->currentRow());
        });
        // Qt clears a QPointer before destroyed is emitted, so rebuild() finds query_ null here
        // and empties the model.
        connections_ << connect(query, &QObject::destroyed, this, &QueryModel::rebuild);
    }
    // With columns_ empty, a chosen list no longer equals it, so replaceRowsOnly() refuses and the
    // model is fully reset.
    columns_.clear();   // another dataset: its fields are found again
    rebuild();
}

void QueryModel::setColumns(const QList<GridColumn>& columns) {
    chosen_ = columns;
    rebuild();
}

// The first batch is fetched before the rows are counted, so that one notification covers them
// all. columnsChanged is emitted after a full reset alone, not when only the rows were replaced.
void QueryModel::rebuild() {
    fetchFirstRows();
    if (replaceRowsOnly())
        return;
    beginResetModel();
    resolveColumns();
    rows_ = query_ && query_->isActive() ? query_->rowCount() : 0;
    endResetModel();
    emit columnsChanged();
}

// Fetched after the opening, the first rows would change the grid twice: its scroll bars hidden
// for the one row read with the opening and shown again for the rest.
void QueryModel::fetchFirstRows() {
    if (!keepsColumns_ || fetchingFirstRows_ || !query_ || !query_->isActive() || query_->fetchedAll() ||
        query_->rowCount() >= fetchBatch_)
        return;
    // While this is set, rowsFetched() and olderRowsFetched() ignore the batch; rebuild() counts
    // its rows afterwards, and inserting them here too would count them twice.
    fetchingFirstRows_ = true;
    // Only the shortfall is asked for: with a batch of 100 and 1 row read by the opening, 99 more.
    runGuarded([&] { query_->fetchMore(fetchBatch_ - query_->rowCount()); });
    fetchingFirstRows_ = false;
}

// Tries to change the rows without a model reset; false means nothing was touched and rebuild()
// must do the reset. It needs a chosen list, already in use, since columns taken from the dataset
// may differ at each opening.
bool QueryModel::replaceRowsOnly() {
    if (!keepsColumns_ || !query_ || chosen_.isEmpty() || columns_ != chosen_)
        return false;
    // Closed, the grid keeps the columns of its last opening; opened, they must be the same fields.
    const bool open = query_->isActive();
    // The same names may stand at other positions after reopening. A field that moved from 2 to 3
    // would leave fieldIndexes_ reading the wrong values, so this takes the full reset.
    if (open && resolvedFieldIndexes() != fieldIndexes_)
        return false;
    // Old rows go out and new ones come in as two steps: 40 rows replaced by 25 are a removal of 0
    // to 39, then an insertion of 0 to 24. An empty side is skipped, as its range would end at -1.
    if (rows_ > 0) {
        beginRemoveRows({}, 0, rows_ - 1);
        rows_ = 0;
        endRemoveRows();
    }
    const int rows = open ? query_->rowCount() : 0;
    if (rows > 0) {
        beginInsertRows({}, 0, rows - 1);
        rows_ = rows;
        endInsertRows();
    }
    return true;
}

// Gives one entry per column, in the order of columns_: -1 where the dataset is closed, the field
// is missing or it is not bound.
QVector<int> QueryModel::resolvedFieldIndexes() const {
    QVector<int> indexes;
    const bool open = query_ && query_->isActive();
    for (const GridColumn& c : columns_) {
        const db::Field* f = open ? query_->findField(c.field) : nullptr;
        indexes.append(f && f->isBound() ? f->index() : -1);
    }
    return indexes;
}

// Called within a model reset. A chosen list is taken whole, even for fields the dataset lacks;
// without one, a closed dataset gives no columns.
void QueryModel::resolveColumns() {
    columns_.clear();
    fieldIndexes_.clear();
    const bool open = query_ && query_->isActive();
    if (!chosen_.isEmpty()) {
        columns_ = chosen_;
    } else if (open) {
        for (int i = 0; i < query_->fieldCount(); ++i) {
            const db::Field& f = query_->field(i);
            if (!f.isVisible())
                continue;
            GridColumn c;
            c.field = f.name();
            c.width = f.displayWidth();
            columns_.append(c);
        }
    }
    // Computed last, since it walks the columns_ just filled.
    fieldIndexes_ = resolvedFieldIndexes();
}

void QueryModel::rowsFetched(int first, int last) {
    if (fetchingFirstRows_)   // announced with the opening
        return;
    // The first rows of a new opening come before its reset: take the new columns with them.
    if (first == 0 || first > rows_) {
        // A first row beyond rows_ would leave a gap: with 100 rows held, a batch starting at 150
        // cannot be inserted, so the rows are counted afresh.
        rebuild();
        return;
    }
    // Fetched rows come at the end, or before the rows appended while the end was not reached.
    beginInsertRows({}, first, last);
    // Both ends are included: rows 100 to 199 add 100.
    rows_ += last - first + 1;
    endInsertRows();
}

void QueryModel::olderRowsFetched(int count) {
    if (fetchingFirstRows_)   // announced with the opening
        return;
    // Older rows go in at the top, so the rows already shown move down by count.
    beginInsertRows({}, 0, count - 1);
    rows_ += count;
    endInsertRows();
}

// A row equal to rows_ is an append and is valid; anything outside 0 to rows_ means the counts
// have parted, and rebuild() brings them together again.
void QueryModel::rowInserted(int row) {
    if (row < 0 || row > rows_) {
        rebuild();
        return;
    }
    beginInsertRows({}, row, row);
    ++rows_;
    endInsertRows();
}

// Unlike an insertion, the row must exist here, so one equal to rows_ already leads to a rebuild.
void QueryModel::rowRemoved(int row) {
    if (row < 0 || row >= rows_) {
        rebuild();
        return;
    }
    beginRemoveRows({}, row, row);
    --rows_;
    endRemoveRows();
}

// Announces the whole row, from first to last column. A row outside the model, such as a current
// row of -1, is ignored.
void QueryModel::rowChanged(int row) {
    if (row < 0 || row >= rows_ || columns_.isEmpty())
        return;
    emit dataChanged(index(row, 0), index(row, static_cast<int>(columns_.size()) - 1));
}

int QueryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int QueryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

void QueryModel::repaintRows() {
    if (rows_ > 0 && !columns_.isEmpty())
        emit dataChanged(index(0, 0), index(rows_ - 1, static_cast<int>(columns_.size()) - 1));
}

// Gives an invalid QVariant when the dataset is closed, the column has no field or the row is out
// of range.
QVariant QueryModel::rawValue(int row, int column) const {
    const int fi = fieldIndex(column);
    if (!query_ || !query_->isActive() || fi < 0 || fi >= query_->fieldCount() || row < 0 || row >= rows_)
        return {};
    return query_->valueAt(row, fi);
}

// Looks the field up by name instead of through fieldIndexes_, so it also reads fields that no
// column shows.
QVariant QueryModel::value(int row, const QString& field) const {
    if (!query_ || !query_->isActive() || row < 0 || row >= rows_)
        return {};
    const db::Field* f = query_->findField(field);
    if (!f || !f->isBound())
        return {};
    return query_->valueAt(row, f->index());
}

// The column's own format comes first, then the field's; with neither, the value is written as
// plain field text.
QString QueryModel::text(int row, int column) const {
    const QVariant v = rawValue(row, column);
    QString format = columns_.value(column).displayFormat;
    if (format.isEmpty() && fieldIndex(column) >= 0)
        format = query_->field(fieldIndex(column)).displayFormat();
    if (format.isEmpty())
        return db::variantToFieldText(v);
    return text::displayText(v, format);
}

CellStyle QueryModel::style(int row, int column) const {
    CellStyle s;
    if (styler_)
        styler_(row, column, s);
    return s;
}

// The column must be in range, which textCell() and data() check before they call. An alignment
// set on the column wins over the centred check mark, and that over the numeric rule.
Qt::Alignment QueryModel::alignment(int column) const {
    const GridColumn& c = columns_[column];
    if (c.alignment)
        return c.alignment;
    if (c.checkMark)
        return Qt::AlignCenter;
    const int fi = fieldIndex(column);
    const bool number = fi >= 0 && query_->field(fi).isNumeric();
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

std::optional<CellView> QueryModel::textCell(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_.size() || columns_[column].checkMark)
        return std::nullopt;
    return CellView{text(row, column), alignment(column), style(row, column)};
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_.size())
        return {};
    const GridColumn& c = columns_[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        // A check-mark column gives no text, so that the value is not written beside its tick.
        return c.checkMark ? QVariant() : QVariant(text(index.row(), index.column()));
    case Qt::EditRole:
        // Editing starts from the plain field text, without the display format.
        return db::variantToFieldText(rawValue(index.row(), index.column()));
    case Qt::CheckStateRole:
        if (!c.checkMark)
            return {};
        if (checkTest_)
            return checkTest_(index.row(), index.column()) ? Qt::Checked : Qt::Unchecked;
        // Spaces around the value do not count but case does: with checkedValue "X", " X " is
        // ticked and "x" is not.
        return db::variantToFieldText(rawValue(index.row(), index.column())).trimmed() == c.checkedValue
                   ? Qt::Checked
                   : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignment(index.column()));
    case Qt::BackgroundRole: {
        const CellStyle s = style(index.row(), index.column());
        return s.background.isValid() ? QVariant(s.background) : QVariant();
    }
    case Qt::ForegroundRole: {
        const CellStyle s = style(index.row(), index.column());
        return s.foreground.isValid() ? QVariant(s.foreground) : QVariant();
    }
    case Qt::FontRole: {
        const CellStyle s = style(index.row(), index.column());
        // Unset leaves the font to the view, while false asks for a font that is not bold.
        if (!s.bold)
            return {};
        QFont f;
        f.setBold(*s.bold);
        return f;
    }
    default:
        return {};
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return {};
    const GridColumn& c = columns_[section];
    if (role == Qt::DisplayRole) {
        // Only a null title falls back to the field's label; one that is empty but not null is
        // shown as a blank header.
        if (!c.title.isNull())
            return c.title;
        const int fi = fieldIndex(section);
        return fi >= 0 ? query_->field(fi).displayLabel() : c.field;
    }
    return {};
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn& c = columns_.value(index.column());
    const int fi = fieldIndex(index.column());
    // The test for fi comes before query_ is used: without a dataset every index is -1, so the
    // condition stops there.
    if (editable_ && !c.readOnly && !c.checkMark && fi >= 0 && !query_->isReadOnly() &&
        !query_->field(fi).isReadOnly())
        f |= Qt::ItemIsEditable;
    return f;
}

// Goes by flags(), so whatever blocks editing there blocks writing here. No dataChanged is
// emitted: the dataset's own signals lead to it through rowChanged().
bool QueryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int fi = fieldIndex(index.column());
    return runGuarded([&] {
        // A field's setValue() names no row, so the dataset must stand on the edited row, and be
        // in editing, before the value is set.
        if (query_->currentRow() != index.row())
            query_->moveTo(index.row());
        if (!query_->isEditing())
            query_->edit();
        query_->field(fi).setValue(value);
    });
}

bool QueryModel::canFetchMore(const QModelIndex& parent) const {
    // Read backwards, the rows after those held were read first.
    return !parent.isValid() && query_ && query_->isActive() && !query_->fetchedAll() && !query_->readsBackwards();
}

void QueryModel::fetchMore(const QModelIndex& parent) {
    // Checked again because a caller may come here without asking canFetchMore(). The new rows are
    // not counted here but in rowsFetched().
    if (canFetchMore(parent))
        runGuarded([&] { query_->fetchMore(fetchBatch_); });
}

// The counterpart of canFetchMore(): the reading direction decides between them, so at most one of
// the two is true.
bool QueryModel::canFetchOlder() const {
    return query_ && query_->isActive() && !query_->fetchedAll() && query_->readsBackwards();
}

void QueryModel::fetchOlder() {
    // The same dataset call as in fetchMore(); rows that olderRowsFetched() reports are put in
    // above those shown.
    if (canFetchOlder())
        runGuarded([&] { query_->fetchMore(fetchBatch_); });
}

} // namespace ui
