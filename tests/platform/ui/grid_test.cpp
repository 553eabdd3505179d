#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridCellPainter.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

#include "support/QStringPrinter.h"

using namespace ui;

namespace {

// A list window over a table of 250 products.
class Grid : public ::testing::Test {
protected:
    static constexpr int rows = 250;

    void SetUp() override {
        t.exec(QStringLiteral("CREATE TABLE UI_PROD (CODIGO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(30) NOT NULL, "
                              "PRECO NUMERIC(15,2), STATUS CHAR(1), BX CHAR(1))"));
        {
            db::Transaction fill(t.db());
            db::Statement st(fill, QStringLiteral("INSERT INTO UI_PROD VALUES (:C, :D, :P, :S, :B)"));
            for (int i = 1; i <= rows; ++i) {
                st.bind(QStringLiteral("C"), i);
                st.bind(QStringLiteral("D"), QStringLiteral("Produto %1").arg(i, 3, 10, QLatin1Char('0')));
                st.bind(QStringLiteral("P"), i * 10.5);
                st.bind(QStringLiteral("S"), QString(QLatin1Char("LRV"[i % 3])));
                st.bind(QStringLiteral("B"), i % 2 ? QStringLiteral("X") : QString());
                st.execute();
            }
            fill.commit();
        }
        auto* layout = new QVBoxLayout(&window);
        grid = new DbGrid(&window);
        navigator = new DbNavigator(&window);
        layout->addWidget(navigator);
        layout->addWidget(grid);
        window.resize(500, 300);
        q.setSql(QStringLiteral("SELECT * FROM UI_PROD ORDER BY CODIGO"));
        grid->setQuery(&q);
        navigator->setQuery(&q);
    }

    void openAndShow() {
        q.open();
        testsupport::activate(&window);
        testsupport::settle();
    }

    void clickCell(int row, int column) {
        grid->scrollTo(grid->model()->index(row, column));
        const QRect r = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        testsupport::settle();
    }

    int selectedRow() const {
        const auto rows = grid->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows[0].row() : -1;
    }

    QVariant stored(const QString& sql) {
        db::Statement st(tr, sql);
        st.openCursor();
        return st.fetch() ? st.value(0) : QVariant();
    }

    testsupport::ScriptedUi scripted;
    testsupport::TestDatabase t;
    db::Transaction tr{t.db()};
    db::Query q{tr};
    Form window;
    DbGrid* grid;
    DbNavigator* navigator;
};

} // namespace

TEST_F(Grid, ColumnsComeFromTheVisibleFieldsWithTheirLabelsAndFormats) {
    q.open();
    q.fieldByName(QStringLiteral("BX")).setVisible(false);
    q.fieldByName(QStringLiteral("DESCRICAO")).setDisplayLabel(QStringLiteral("Descrição"));
    q.fieldByName(QStringLiteral("PRECO")).setDisplayFormat(QStringLiteral("#,##0.00"));
    q.close();
    openAndShow();
    QAbstractItemModel* m = grid->model();
    ASSERT_EQ(m->columnCount(), 4);
    const QStringList titles{"CODIGO", "Descrição", "PRECO", "STATUS"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), titles[c]);
    EXPECT_EQ(m->index(99, 2).data().toString(), QStringLiteral("1.050,00"));   // rows fetched to reach it
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Produto 001"));
    EXPECT_EQ(m->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(m->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(Grid, ChosenColumnsHaveTheirTitlesWidthsFormatsAndCheckMarks) {
    GridColumn code;
    code.field = QStringLiteral("CODIGO");
    code.title = QStringLiteral("Cód.");
    code.width = 57;
    GridColumn mark;
    mark.field = QStringLiteral("BX");
    mark.checkMark = true;
    GridColumn price;
    price.field = QStringLiteral("PRECO");
    price.displayFormat = QStringLiteral("0.0");
    GridColumn missing;
    missing.field = QStringLiteral("NAO_EXISTE");
    grid->setColumns({code, mark, price, missing});
    openAndShow();
    QAbstractItemModel* m = grid->model();

    ASSERT_EQ(m->columnCount(), 4);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cód."));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("BX"));
    EXPECT_EQ(grid->columnWidth(0), 57);
    EXPECT_EQ(m->index(0, 1).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_EQ(m->index(1, 1).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    EXPECT_FALSE(m->index(0, 1).data().isValid());   // no text under the mark
    EXPECT_EQ(m->index(1, 2).data().toString(), QStringLiteral("21,0"));
    EXPECT_EQ(m->index(0, 3).data().toString(), QString());
}

TEST_F(Grid, RowsAreFetchedAsTheGridScrollsToThem) {
    openAndShow();
    testsupport::settle();
    const int first = grid->model()->rowCount();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, rows);
    EXPECT_FALSE(q.fetchedAll());
    for (int i = 0; i < 20 && grid->model()->rowCount() < rows; ++i) {
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        testsupport::settle();
    }
    EXPECT_EQ(grid->model()->rowCount(), rows);
    EXPECT_EQ(grid->model()->index(rows - 1, 0).data().toString(), QStringLiteral("250"));
}

// A search typed again closes and opens its dataset with the same columns: the grid keeps its
// header and the widths the user gave it, and takes the new rows, the first batch with the opening
// (fetched afterwards, they would hide and show the scroll bar again). Other fields rebuild it.
TEST_F(Grid, OpenedAgainWithTheSameColumnsTheGridKeepsItsHeaderAndTakesTheFirstRowsAtOnce) {
    grid->setColumns({gridColumn(QStringLiteral("CODIGO"), QStringLiteral("Cód.")), gridColumn(QStringLiteral("DESCRICAO"))});
    openAndShow();
    QAbstractItemModel* m = grid->model();
    grid->setColumnWidth(1, 222);
    int resets = 0;
    QObject::connect(m, &QAbstractItemModel::modelReset, grid, [&] { ++resets; });

    q.close();
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(m->columnCount(), 2);
    q.setSql(QStringLiteral("SELECT * FROM UI_PROD WHERE CODIGO > 120 ORDER BY CODIGO"));
    q.open();
    EXPECT_EQ(m->rowCount(), 100);   // before the grid had a turn of the event loop
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("121"));
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cód."));
    testsupport::settle();
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(grid->columnWidth(1), 222);
    EXPECT_EQ(resets, 0);

    q.close();
    q.setSql(QStringLiteral("SELECT DESCRICAO, CODIGO FROM UI_PROD ORDER BY CODIGO"));
    q.open();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Produto 001"));

    // Another dataset, closed, of one field: the grid finds its fields again.
    db::Query other{tr};
    other.setSql(QStringLiteral("SELECT DESCRICAO FROM UI_PROD"));
    grid->setQuery(&other);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("DESCRICAO"));
    EXPECT_EQ(m->rowCount(), 0);
    grid->setQuery(&q);
}

TEST_F(Grid, TheSelectedRowAndTheCurrentRowFollowEachOther) {
    openAndShow();
    EXPECT_EQ(selectedRow(), 0);
    clickCell(4, 1);
    EXPECT_EQ(q.currentRow(), 4);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).asInteger(), 5);
    q.moveTo(7);
    EXPECT_EQ(selectedRow(), 7);
    ASSERT_TRUE(q.locate(QStringLiteral("CODIGO"), 180));
    EXPECT_EQ(selectedRow(), 179);
    q.last();
    EXPECT_EQ(selectedRow(), rows - 1);
    q.close();
    q.open();
    EXPECT_EQ(selectedRow(), 0);
}

TEST_F(Grid, InsertedRemovedAndPostedRowsAreFollowed) {
    openAndShow();
    q.append();
    // The new row is the grid's last, selected; the grid fetches as it scrolls to it.
    const int added = grid->model()->rowCount() - 1;
    EXPECT_EQ(selectedRow(), added);
    EXPECT_EQ(q.recNo(), added + 1);
    q.fieldByName(QStringLiteral("CODIGO")).setAsInteger(999);
    q.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("Novo"));
    EXPECT_EQ(grid->model()->index(added, 1).data().toString(), QStringLiteral("Novo"));
    q.post();
    // The rows fetched after the append come before the new row, in the grid too.
    q.fetchAll();
    EXPECT_EQ(grid->model()->rowCount(), rows + 1);
    EXPECT_EQ(grid->model()->index(rows, 1).data().toString(), QStringLiteral("Novo"));
    EXPECT_EQ(selectedRow(), rows);
    q.first();
    q.edit();
    q.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("Primeiro"));
    q.post();
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("Primeiro"));

    clickCell(2, 0);
    scripted.messages().expectConfirmation(QStringLiteral("Excluir registro?"), Button::No);
    navigator->click(DbNavigator::Delete);
    EXPECT_EQ(grid->model()->rowCount(), rows + 1);
    scripted.messages().expectConfirmation(QStringLiteral("Excluir registro?"), Button::Yes);
    navigator->click(DbNavigator::Delete);
    EXPECT_EQ(grid->model()->rowCount(), rows);
    EXPECT_EQ(grid->model()->index(2, 0).data().toString(), QStringLiteral("4"));
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM UI_PROD WHERE CODIGO = 3")).toInt(), 0);
}

TEST_F(Grid, TheStylerPaintsRowsAndCells) {
    grid->setCellStyler([this](int row, int column, CellStyle& s) {
        const QString status = grid->queryModel()->value(row, QStringLiteral("STATUS")).toString();
        if (status == QLatin1String("R"))
            s.background = QColor(Qt::yellow);
        else if (status == QLatin1String("V"))
            s.background = QColor(Qt::red);
        if (column == 2) {
            s.foreground = QColor(Qt::blue);
            s.bold = true;
        }
    });
    openAndShow();
    QAbstractItemModel* m = grid->model();
    // STATUS cycles L, R, V from row 0 (code 1 -> 'R').
    EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(m->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(m->index(2, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(m->index(2, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_TRUE(m->index(2, 2).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m->index(2, 1).data(Qt::FontRole).isValid());

    // An unselected yellow row is painted yellow on the screen.
    clickCell(2, 0);
    const QImage shot = grid->viewport()->grab().toImage();
    const QRect cell = grid->visualRect(m->index(0, 1));
    EXPECT_EQ(QColor(shot.pixel(cell.center() + QPoint(cell.width() / 3, 0))), QColor(Qt::yellow));
}

// The pixels of one cell painted by a delegate on white.
QImage paintedCell(const QAbstractItemDelegate& delegate, const DbGrid& grid, const QModelIndex& index, QSize size,
                   QStyle::State state) {
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.state = state | QStyle::State_Enabled | QStyle::State_Active;
    option.rect = QRect(QPoint(0, 0), size);
    option.widget = &grid;
    option.font = grid.font();
    option.textElideMode = Qt::ElideRight;
    option.showDecorationSelected = true;   // as a table view paints its cells
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    return image;
}

// Where a cell's text is: the box around the pixels that differ from its background, and how many.
struct Ink {
    QRect box;
    int pixels = 0;
};
Ink inkOf(const QImage& image) {
    const QRgb background = image.pixel(0, 0);
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                ink.box |= QRect(x, y, 1, 1);
                ++ink.pixels;
            }
    return ink;
}

// The grid paints its text cells itself; they must look as the style paints them: same
// background, the text at the same place (alignment, margins, elision), about the same ink.
TEST_F(Grid, TextCellsArePaintedAsTheStylePaintsThem) {
    grid->setCellStyler([](int row, int column, CellStyle& s) {
        if (row == 4 && column == 1) {
            s.background = QColor(Qt::yellow);
            s.foreground = QColor(Qt::blue);
            s.bold = true;
        }
    });
    openAndShow();
    const QStyledItemDelegate styled;
    const QAbstractItemDelegate& own = *grid->itemDelegate();
    const QAbstractItemModel* m = grid->model();
    struct Case {
        const char* what;
        int row, column, width;
        QStyle::State state;
    };
    const Case cases[] = {
        {"text on the left", 0, 1, 120, QStyle::State_None},
        {"a number on the right", 0, 2, 120, QStyle::State_None},
        {"a selected row", 1, 1, 120, QStyle::State_Selected},
        {"the styler's colours and bold", 4, 1, 120, QStyle::State_None},
        {"a text elided at the right", 2, 1, 45, QStyle::State_None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QModelIndex index = m->index(c.row, c.column);
        const QSize size(c.width, grid->verticalHeader()->defaultSectionSize());
        const QImage mine = paintedCell(own, *grid, index, size, c.state);
        const QImage theirs = paintedCell(styled, *grid, index, size, c.state);
        EXPECT_EQ(QColor(mine.pixel(0, 0)), QColor(theirs.pixel(0, 0)));
        const Ink a = inkOf(mine), b = inkOf(theirs);
        ASSERT_GT(b.pixels, 0);
        EXPECT_LE(std::abs(a.box.left() - b.box.left()), 1) << a.box.left() << " " << b.box.left();
        EXPECT_LE(std::abs(a.box.right() - b.box.right()), 1) << a.box.right() << " " << b.box.right();
        EXPECT_EQ(a.box.top(), b.box.top());
        EXPECT_EQ(a.box.bottom(), b.box.bottom());
        EXPECT_NEAR(a.pixels, b.pixels, b.pixels / 5.0);
    }
}

// Notes of thousands of characters are cut to the cell as the style cuts them, however long,
// and drawn whole (clipped to the cell) where the grid elides nothing.
TEST(GridCellPainter, LongTextsAreElidedAsTheStyleElidesThem) {
    DbGrid grid;
    QStandardItemModel texts;
    const QSize size(160, 20);
    const std::pair<qsizetype, Qt::TextElideMode> cases[] = {
        {300, Qt::ElideRight}, {5000, Qt::ElideRight}, {100000, Qt::ElideRight}, {100000, Qt::ElideNone}};
    for (const auto& [length, elide] : cases) {
        SCOPED_TRACE(length);
        QString text;
        while (text.size() < length)
            text += QStringLiteral("Granito preto polido, ");
        text.truncate(length);
        texts.clear();
        texts.appendRow(new QStandardItem(text));
        CellView cell{text, Qt::AlignLeft | Qt::AlignVCenter, {}};

        QStyleOptionViewItem option;
        option.initFrom(&grid);
        option.state = QStyle::State_Enabled | QStyle::State_Active;
        option.rect = QRect(QPoint(0, 0), size);
        option.widget = &grid;
        option.font = grid.font();
        option.textElideMode = elide;
        option.showDecorationSelected = true;
        QImage mine(size, QImage::Format_ARGB32), theirs(size, QImage::Format_ARGB32);
        mine.fill(Qt::white);
        theirs.fill(Qt::white);
        {
            QPainter p(&mine);
            ASSERT_TRUE(paintTextCell(&p, option, cell));
            QPainter q(&theirs);
            QStyledItemDelegate().paint(&q, option, texts.index(0, 0));
        }
        const Ink a = inkOf(mine), b = inkOf(theirs);
        ASSERT_GT(b.pixels, 0);
        EXPECT_LE(std::abs(a.box.left() - b.box.left()), 1);
        EXPECT_LE(std::abs(a.box.right() - b.box.right()), 1);
        EXPECT_NEAR(a.pixels, b.pixels, b.pixels / 5.0);
    }
}

TEST_F(Grid, DoubleClickAndCellClickTellTheRow) {
    openAndShow();
    QList<int> doubled;
    QList<QPair<int, int>> clicked;
    QObject::connect(grid, &DbGrid::rowDoubleClicked, grid, [&](int r) { doubled << r; });
    QObject::connect(grid, &DbGrid::cellClicked, grid, [&](int r, int c) { clicked << qMakePair(r, c); });
    clickCell(3, 2);
    const QRect r = grid->visualRect(grid->model()->index(5, 1));
    testsupport::doubleClick(grid->viewport(), r.center());
    EXPECT_EQ(clicked.value(0), qMakePair(3, 2));
    EXPECT_EQ(doubled, QList<int>{5});
    EXPECT_EQ(q.currentRow(), 5);
}

// A window fills its boxes from the row the grid stands on: it is told of each row reached,
// whatever moved the grid there, with the dataset already on that row.
TEST_F(Grid, EveryWayToAnotherRowTellsTheRow) {
    QList<QPair<int, qint64>> told;   // the row and the dataset's key on it
    QObject::connect(grid, &DbGrid::currentRowChanged, grid,
                     [&](int row) { told << qMakePair(row, q.fieldByName(QStringLiteral("CODIGO")).asInteger()); });
    auto take = [&] {
        const QList<QPair<int, qint64>> got = told;
        told.clear();
        return got;
    };
    using Told = QList<QPair<int, qint64>>;
    openAndShow();
    EXPECT_EQ(take(), (Told{{0, 1}}));   // opened on the first row
    clickCell(4, 1);
    EXPECT_EQ(take(), (Told{{4, 5}}));
    clickCell(4, 2);   // another column of the same row
    EXPECT_EQ(take(), Told{});
    testsupport::focus(grid);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(take(), (Told{{5, 6}}));
    QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_GT(take().value(0).first, 5);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(take(), (Told{{0, 1}}));
    ASSERT_TRUE(q.locate(QStringLiteral("CODIGO"), 180));   // a search's choice
    EXPECT_EQ(take(), (Told{{179, 180}}));
    testsupport::click(navigator->button(DbNavigator::Next));
    EXPECT_EQ(take(), (Told{{180, 181}}));
    q.reopen();   // the rows read again (from the first), the grid back on the same row
    EXPECT_EQ(take().constLast(), qMakePair(180, qint64(181)));
    q.close();
    q.open();
    EXPECT_EQ(take(), (Told{{0, 1}}));

    // A row being written is not told while it is; posted, it is the row the grid stands on.
    q.append();
    q.fieldByName(QStringLiteral("CODIGO")).setAsInteger(999);
    q.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("Novo"));
    EXPECT_EQ(take(), Told{});
    q.post();
    ASSERT_EQ(take().value(0).second, 999);
    q.edit();
    q.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("Outro"));
    q.post();
    EXPECT_EQ(take(), Told{});
}

TEST_F(Grid, AnEditableGridPostsTheRowWhenItLeavesIt) {
    grid->setEditable(true);
    openAndShow();
    clickCell(1, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();

    ASSERT_NE(editor, grid);
    testsupport::replaceText(editor, QStringLiteral("Descrição nova"));
    testsupport::pressKey(editor, Qt::Key_Return);
    EXPECT_EQ(q.state(), db::DatasetState::Edit);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Descrição nova"));
    clickCell(3, 1);
    EXPECT_EQ(q.state(), db::DatasetState::Browse);
    EXPECT_EQ(q.currentRow(), 3);
    EXPECT_EQ(stored(QStringLiteral("SELECT DESCRICAO FROM UI_PROD WHERE CODIGO = 2")).toString(),
              QStringLiteral("Descrição nova"));

    // A row the database refuses keeps the grid on it, with the error shown.
    ASSERT_TRUE(grid->model()->setData(grid->model()->index(3, 1), QString()));
    scripted.messages().expectError(QStringLiteral("O campo 'DESCRICAO' deve ter um valor."));
    clickCell(6, 1);
    EXPECT_EQ(q.currentRow(), 3);
    EXPECT_EQ(selectedRow(), 3);
    EXPECT_EQ(q.state(), db::DatasetState::Edit);
}

TEST_F(Grid, TheNavigatorMovesAndEditsTheDatasetAndTellsItsClicks) {
    navigator->setVisibleButtons(DbNavigator::First | DbNavigator::Prior | DbNavigator::Next | DbNavigator::Last |
                                 DbNavigator::Edit | DbNavigator::Post | DbNavigator::Cancel);
    EXPECT_FALSE(navigator->button(DbNavigator::Next)->isEnabled());   // closed
    openAndShow();
    QList<DbNavigator::Button> clicks;
    QObject::connect(navigator, &DbNavigator::clicked, navigator, [&](DbNavigator::Button b) { clicks << b; });
    auto enabled = [&] {
        QString s;
        for (auto b : {DbNavigator::First, DbNavigator::Prior, DbNavigator::Next, DbNavigator::Last,
                       DbNavigator::Edit, DbNavigator::Post, DbNavigator::Cancel})
            s += navigator->button(b)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    EXPECT_EQ(enabled(), QStringLiteral("0011100"));
    testsupport::click(navigator->button(DbNavigator::Next));
    EXPECT_EQ(q.currentRow(), 1);
    EXPECT_EQ(selectedRow(), 1);
    testsupport::click(navigator->button(DbNavigator::Last));
    EXPECT_EQ(q.currentRow(), rows - 1);
    EXPECT_EQ(enabled(), QStringLiteral("1100100"));
    testsupport::click(navigator->button(DbNavigator::Edit));
    EXPECT_EQ(enabled(), QStringLiteral("1100011"));
    q.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("Último"));
    testsupport::click(navigator->button(DbNavigator::Post));
    testsupport::click(navigator->button(DbNavigator::First));
    EXPECT_EQ(q.currentRow(), 0);
    EXPECT_EQ(clicks, (QList<DbNavigator::Button>{DbNavigator::Next, DbNavigator::Last, DbNavigator::Edit,
                                                  DbNavigator::Post, DbNavigator::First}));
    EXPECT_EQ(stored(QStringLiteral("SELECT DESCRICAO FROM UI_PROD WHERE CODIGO = 250")).toString(), QStringLiteral("Último"));
}

// Over a dataset read backwards the grid opens on the last row with a batch of the rows before it,
// reads more of them when it reaches its top (scrolled up, Ctrl+Home), keeping the rows shown where
// they were, and the navigator's first button goes to the first row of all.
TEST_F(Grid, OverADatasetReadBackwardsTheGridReadsTheRowsBeforeAtItsTop) {
    q.setSql(QStringLiteral("SELECT * FROM UI_PROD ORDER BY CODIGO DESC"));
    q.setReadBackwards(true);
    openAndShow();
    q.last();
    testsupport::settle();
    QAbstractItemModel* m = grid->model();
    auto code = [&](int row) { return m->index(row, 0).data().toInt(); };
    ASSERT_EQ(m->rowCount(), 100);
    EXPECT_EQ(code(0), 151);
    EXPECT_EQ(code(99), 250);
    EXPECT_EQ(selectedRow(), 99);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(m->index(99, 0))));   // in view
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).asInteger(), 250);
    EXPECT_FALSE(q.fetchedAll());
    EXPECT_TRUE(navigator->findChild<QToolButton*>(QStringLiteral("first"))->isEnabled());

    // Scrolled to the top: the rows before come above, the rows shown stay.
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    testsupport::settle();
    EXPECT_EQ(m->rowCount(), 200);
    EXPECT_EQ(code(0), 51);
    EXPECT_EQ(code(grid->rowAt(0)), 151);
    EXPECT_EQ(selectedRow(), 199);
    EXPECT_EQ(q.currentRow(), 199);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).asInteger(), 250);

    // Ctrl+Home goes to the first row of all at once, reading what is before the rows held.
    testsupport::pressKey(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(m->rowCount(), 250);
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);
    EXPECT_EQ(code(grid->rowAt(0)), 1);
    for (int row = 0; row < rows; ++row)
        ASSERT_EQ(code(row), row + 1);
    EXPECT_FALSE(navigator->button(DbNavigator::Prior)->isEnabled());

    // Opened again it holds the last rows; the navigator's first button reads the rest.
    q.close();
    q.open();
    q.last();
    testsupport::settle();
    EXPECT_EQ(m->rowCount(), 100);
    testsupport::click(navigator->findChild<QToolButton*>(QStringLiteral("first")));
    EXPECT_EQ(m->rowCount(), rows);
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(code(0), 1);
    EXPECT_FALSE(navigator->findChild<QToolButton*>(QStringLiteral("prior"))->isEnabled());
}

// Page Up near the top of the rows a list read backwards holds goes a whole page up, reading the
// rows it passes, and lands where it lands over the same list read whole.
TEST_F(Grid, PageUpOverADatasetReadBackwardsGoesAWholePageUp) {
    auto landing = [&](bool backwards) {
        q.close();
        q.setReadBackwards(backwards);
        q.setSql(backwards ? QStringLiteral("SELECT * FROM UI_PROD ORDER BY CODIGO DESC")
                           : QStringLiteral("SELECT * FROM UI_PROD ORDER BY CODIGO"));
        openAndShow();
        q.last();
        testsupport::settle();
        testsupport::focus(grid);
        // Code 153, the third row a backwards list holds, and the key pressed before the grid has
        // read the rows above it, as a fast hand does.
        q.moveTo(q.rowCount() - 98);
        EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).asInteger(), 153);
        QTest::keyClick(grid, Qt::Key_PageUp);
        testsupport::settle();
        return q.fieldByName(QStringLiteral("CODIGO")).asInteger();
    };
    const qint64 whole = landing(false);
    ASSERT_LT(whole, 150);
    EXPECT_EQ(landing(true), whole);
    EXPECT_EQ(grid->currentIndex().row(), q.currentRow());
}

// The navigator's buttons tell the ends of the row the dataset stands on after every move: the
// window's own opening move, a click on the grid, keys in it, a search, and its own buttons. Only
// keys pressed in the grid count as the user's keys: a navigator pressed while the grid has the
// focus moves the row without them.
TEST_F(Grid, TheNavigatorFollowsEveryMoveAndItsPressesAreNoKeys) {
    QList<int> byKeys;
    QObject::connect(grid, &DbGrid::keyLetGo, grid, [&](int row) { byKeys << row; });
    auto ends = [&] {
        QString s;
        for (auto b : {DbNavigator::First, DbNavigator::Prior, DbNavigator::Next, DbNavigator::Last})
            s += navigator->button(b)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    openAndShow();
    const struct {
        const char* move;
        std::function<void()> act;
        const char* ends;
        int row;
        bool byKeys;
    } moves[] = {
        {"opened on the last row", [&] { q.last(); }, "1100", rows - 1, false},
        {"click on the third row", [&] { clickCell(2, 1); }, "1111", 2, false},
        {"click on the first row", [&] { clickCell(0, 1); }, "0011", 0, false},
        {"Down", [&] { testsupport::pressKey(grid, Qt::Key_Down); }, "1111", 1, true},
        {"Ctrl+Home", [&] { testsupport::pressKey(grid, Qt::Key_Home, Qt::ControlModifier); }, "0011", 0, true},
        {"a search", [&] { q.locate(QStringLiteral("CODIGO"), 180); }, "1111", 179, false},
        {"next, the grid focused", [&] { testsupport::click(navigator->button(DbNavigator::Next)); }, "1111", 180, false},
        {"last, the grid focused", [&] { testsupport::click(navigator->button(DbNavigator::Last)); }, "1100", rows - 1, false},
        {"first", [&] { testsupport::click(navigator->button(DbNavigator::First)); }, "0011", 0, false},
        // An end found without a move: the window's next on the last row.
        {"a search for the last row", [&] { q.locate(QStringLiteral("CODIGO"), rows); }, "1111", rows - 1, false},
        {"the window's next past it", [&] { q.next(); }, "1100", rows - 1, false},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.move);
        if (QString::fromLatin1(m.move).contains(QStringLiteral("focused")))
            testsupport::focus(grid);
        byKeys.clear();
        m.act();
        testsupport::settle();
        EXPECT_EQ(q.currentRow(), m.row);
        EXPECT_EQ(ends(), QString::fromLatin1(m.ends));
        EXPECT_EQ(byKeys, m.byKeys ? QList<int>{m.row} : QList<int>{});
    }
}

// A key let go in the grid takes up the row it stands on, as a click does, whether or not the key
// moved the grid: only when its press came to the grid, and once for a key held down. A key pressed
// in another control (the Tab that brought the focus, a shortcut's letter) and a modifier alone
// take up nothing.
TEST_F(Grid, AKeyLetGoTakesUpTheRowOnlyWhenItWasPressedInTheGrid) {
    QList<int> takenUp;
    QObject::connect(grid, &DbGrid::keyLetGo, grid, [&](int row) { takenUp << row; });
    openAndShow();
    q.last();
    testsupport::settle();
    testsupport::focus(grid);
    const struct {
        const char* key;
        std::function<void()> act;
        QList<int> takenUp;
    } cases[] = {
        {"Down on the last row, which moves nothing", [&] { QTest::keyClick(grid, Qt::Key_Down); }, {rows - 1}},
        {"Up", [&] { QTest::keyClick(grid, Qt::Key_Up); }, {rows - 2}},
        {"Shift alone", [&] { QTest::keyClick(grid, Qt::Key_Shift); }, {}},
        {"Alt let go after a letter the window took", [&] {
             QTest::keyPress(grid, Qt::Key_Alt, Qt::AltModifier);
             QTest::keyRelease(grid, Qt::Key_G, Qt::AltModifier);
             QTest::keyRelease(grid, Qt::Key_Alt);
         }, {}},
        {"a key pressed in another control and let go here", [&] { QTest::keyRelease(grid, Qt::Key_Tab); }, {}},
        {"Down held down, repeating", [&] {
             QTest::keyPress(grid, Qt::Key_Down);
             for (int i = 0; i < 2; ++i) {
                 QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
                 QCoreApplication::sendEvent(grid, &release);
                 QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
                 QCoreApplication::sendEvent(grid, &press);
             }
             QTest::keyRelease(grid, Qt::Key_Down);
         }, {rows - 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        takenUp.clear();
        c.act();
        testsupport::settle();
        EXPECT_EQ(takenUp, c.takenUp);
    }
}
