#include "platform/ui/DbGrid.h"

#include "platform/db/Query.h"
#include "platform/ui/GridCellPainter.h"
#include "platform/ui/Guarded.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

namespace ui {

namespace {

// Paints text cells through the grid's own painter and a check-mark column with the mark in the
// middle of the cell.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (const auto* model = qobject_cast<const QueryModel*>(index.model())) {
            const std::optional<CellView> cell = model->textCell(index.row(), index.column());
            if (cell && paintTextCell(painter, option, *cell))
                return;
        }
        const QVariant state = index.data(Qt::CheckStateRole);
        if (!state.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        cell.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

        QStyleOptionViewItem mark = option;
        mark.state = (mark.state & ~QStyle::State_HasFocus) |
                     (state.value<Qt::CheckState>() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, widget),
                         style->pixelMetric(QStyle::PM_IndicatorHeight, &option, widget));
        mark.rect = QRect(option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &mark, painter, widget);
    }
};

} // namespace

DbGrid::DbGrid(QWidget* parent) : QTableView(parent), model_(new QueryModel(this)) {
    model_->setKeepsColumns(true);
    setModel(model_);
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    connect(model_, &QueryModel::columnsChanged, this, [this] {
        applyWidths();
        followQuery(false);
    });
    // Rows come and go before the dataset says where it stands (a row appended is told only once
    // it is posted): the grid follows them at once, and tells the row when the dataset moves.
    // The row told keeps its place among rows read before it (older rows of a list read backwards).
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (announcedRow_ >= first)
            announcedRow_ += last - first + 1;
        followQuery(false);
    });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        if (announcedRow_ > last)
            announcedRow_ -= last - first + 1;
        else if (announcedRow_ >= first)
            announcedRow_ = -1;
        followQuery(false);
    });
    // Rows read again are told again, also when the grid stands on the same place.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { announcedRow_ = -1; });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && !(model_->flags(index) & Qt::ItemIsEditable && editTriggers() & DoubleClicked))
            emit rowDoubleClicked(index.row());
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit cellClicked(index.row(), index.column());
    });
}

void DbGrid::setQuery(db::Query* query) {
    if (model_->query())
        disconnect(model_->query(), nullptr, this, nullptr);
    announcedRow_ = -1;
    // Before the model's own handlers, which bring the rows read again.
    if (query)
        connect(query, &db::Query::reset, this, [this] { announcedRow_ = -1; });
    model_->setQuery(query);
    if (query) {
        connect(query, &db::Query::scrolled, this, [this] { followQuery(); });
        connect(query, &db::Query::stateChanged, this, &DbGrid::announceRow);
    }
    followQuery();
}

void DbGrid::setCellStyler(QueryModel::CellStyler styler) {
    model_->setCellStyler(std::move(styler));
    viewport()->update();
}

void DbGrid::setEditable(bool editable) {
    model_->setEditable(editable);
    setEditTriggers(editable ? (DoubleClicked | EditKeyPressed | AnyKeyPressed) : NoEditTriggers);
}

void DbGrid::applyWidths() {
    const auto& columns = model_->columns();
    // Never narrower than its title, which would be cut ("VENCIM...").
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, qMax(columns[i].width > 0 ? columns[i].width : columnWidth(i), titleWidth(i)));
}

int DbGrid::titleWidth(int column) const {
    const QHeaderView* header = horizontalHeader();
    const QString title = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = column;
    option.text = title;
    const QFontMetrics metrics(header->font());
    const QSize text(metrics.horizontalAdvance(title), metrics.height());
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, text, header).width();
}

void DbGrid::followQuery(bool announce) {
    db::Query* q = query();
    if (following_ || !q || !q->isActive())
        return;
    const int row = q->currentRow();
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    following_ = true;
    const int column = qMax(0, currentIndex().column());
    const QModelIndex target = model_->index(row, qMin(column, model_->columnCount() - 1));
    if (target.isValid() && currentIndex() != target) {
        setCurrentIndex(target);
        scrollTo(target);
    }
    following_ = false;
    if (announce)
        announceRow();
}

void DbGrid::announceRow() {
    db::Query* q = query();
    if (!q || !q->isActive() || q->isEditing())
        return;
    const QModelIndex current = currentIndex();
    const int row = current.isValid() && current.row() == q->currentRow() ? current.row() : -1;
    if (row == announcedRow_ || announcing_)
        return;
    announcedRow_ = row;
    if (row < 0)
        return;
    // A handler that reads the rows again is not told of them again while it runs.
    announcing_ = true;
    emit currentRowChanged(row);
    announcing_ = false;
}

// After the event that brought the grid to its top: reading while the view moves its current row
// or its scroll bar would change its rows under it.
void DbGrid::fetchOlderLater() {
    if (isVisible() && model_->canFetchOlder())
        QMetaObject::invokeMethod(this, &DbGrid::fetchOlderAtTop, Qt::QueuedConnection);
}

void DbGrid::verticalScrollbarValueChanged(int value) {
    QTableView::verticalScrollbarValueChanged(value);
    if (value == verticalScrollBar()->minimum())
        fetchOlderLater();
}

void DbGrid::fetchOlderAtTop() {
    QScrollBar* bar = verticalScrollBar();
    if (fetchingOlder_ || !isVisible() || !model_->canFetchOlder() || bar->value() > bar->minimum())
        return;
    fetchingOlder_ = true;
    const int top = qMax(0, rowAt(0));
    const int before = model_->rowCount();
    model_->fetchOlder();
    const int added = model_->rowCount() - before;
    if (added > 0) {
        // The rows read come above: the rows shown stay where they were.
        updateGeometries();
        scrollTo(model_->index(top + added, qMax(0, currentIndex().column())), PositionAtTop);
    }
    fetchingOlder_ = false;
}

namespace {

bool isModifier(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

} // namespace

void DbGrid::keyPressEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat() && !isModifier(event->key()) && !keysPressed_.contains(event->key()))
        keysPressed_.append(event->key());
    QTableView::keyPressEvent(event);
}

void DbGrid::keyReleaseEvent(QKeyEvent* event) {
    QTableView::keyReleaseEvent(event);
    // Held down, a key repeats its press and release: the row is taken up once, when it is let go.
    if (event->isAutoRepeat() || !keysPressed_.removeOne(event->key()))
        return;
    db::Query* q = query();
    const QModelIndex current = currentIndex();
    if (!q || !q->isActive() || q->isEditing() || !current.isValid() || current.row() != q->currentRow())
        return;
    emit keyLetGo(current.row());
}

void DbGrid::focusOutEvent(QFocusEvent* event) {
    // A key let go in another control was pressed here, but is let go there.
    keysPressed_.clear();
    QTableView::focusOutEvent(event);
}

QModelIndex DbGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (model_->canFetchOlder()) {
        if (action == MoveHome && modifiers & Qt::ControlModifier) {
            runGuarded([this] { query()->fetchAll(); });
        } else if (action == MovePageUp && currentIndex().isValid()) {
            // A page up from where the grid stands, as over a list read whole.
            const int page = qMax(1, viewport()->height() / qMax(1, rowHeight(currentIndex().row())));
            const int missing = page - currentIndex().row();
            if (missing > 0)
                runGuarded([this, missing] { query()->fetchMore(missing); });
        }
    }
    return QTableView::moveCursor(action, modifiers);
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!following_ && current.isValid() && previous.isValid() && current.column() != previous.column())
        emit columnEntered(current.column());
    if (current.isValid() && current.row() == 0)
        fetchOlderLater();
    db::Query* q = query();
    if (following_ || !q || !q->isActive() || !current.isValid())
        return;
    // Leaving an edited row posts it; when the post fails the grid stays on that row.
    if (current.row() != q->currentRow() && !runGuarded([&] { q->moveTo(current.row()); })) {
        following_ = false;
        QMetaObject::invokeMethod(this, [this] { followQuery(); }, Qt::QueuedConnection);
        return;
    }
    announceRow();
}

} // namespace ui
