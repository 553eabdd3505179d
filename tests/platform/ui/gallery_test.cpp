// Grabs every control of the toolkit, on one window over a small table, to PNG files under the
// build folder (ui-gallery/), so that they can be looked at; checks what can be read off them.

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLabel.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/Form.h"
#include "platform/ui/ProgressGauge.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QLabel>

#include <gtest/gtest.h>

using namespace ui;

// One query feeds all the bound controls, so a single opening fills the whole window from the
// first slab. The test sets up the tables, lays out the controls, binds them while the query is
// closed, opens it, saves one picture per control, and then reads pixels of fresh grabs to check
// the focus and row colours.
TEST(Gallery, EachControlIsGrabbedToAPicture) {
    testsupport::ScriptedUi scripted;
    testsupport::TestDatabase t;
    t.exec(QStringLiteral("CREATE TABLE UI_CHAPAS (CODIGO INTEGER NOT NULL PRIMARY KEY, MATERIAL VARCHAR(30), "
                          "STATUS CHAR(1), M2 NUMERIC(15,3), ENTRADA DATE, OBS BLOB SUB_TYPE 1, BX CHAR(1), GRUPO INTEGER)"));
    t.exec(QStringLiteral("CREATE TABLE UI_GRUPOS (CODIGO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(30))"));
    t.exec(QStringLiteral("INSERT INTO UI_GRUPOS VALUES (1, 'Granitos')"));
    t.exec(QStringLiteral("INSERT INTO UI_GRUPOS VALUES (2, 'Mármores')"));
    // The first row has a value in every column, so the bound controls have something to show when
    // the query opens on it. The NULLs further down leave some grid cells empty. The second row
    // holds status R, which the yellow check at the end counts on.
    const char* rows[] = {"(1, 'Branco Itaúnas', 'L', 5.12, '03.02.2025', 'Polido', 'X', 1)",
                          "(2, 'Preto São Gabriel', 'R', 4.8, '10.02.2025', NULL, NULL, 1)",
                          "(3, 'Carrara', 'V', 3.95, '11.02.2025', 'Lote 7', 'X', 2)",
                          "(4, 'Verde Ubatuba', 'L', 6.01, NULL, NULL, NULL, 1)"};
    // The literals hold accented names, so they are read as UTF-8; Latin-1 would garble them.
    for (const char* r : rows)
        t.exec(QStringLiteral("INSERT INTO UI_CHAPAS VALUES ") + QString::fromUtf8(r));
    db::Transaction tr(t.db());
    db::Query q(tr, QStringLiteral("SELECT * FROM UI_CHAPAS ORDER BY CODIGO"));
    db::Query groups(tr, QStringLiteral("SELECT * FROM UI_GRUPOS ORDER BY DESCRICAO"));
    groups.open();

    // Declared after the transaction and the queries, so it is destroyed before them: the controls
    // hold pointers to the queries and must go first.
    Form window;
    window.setWindowTitle(QStringLiteral("Chapas"));
    // The controls are created without a parent; adding them to this layout hands them to the
    // window, which deletes them.
    auto* form = new QFormLayout(&window);
    auto* codigo = new DbEdit;
    auto* material = new DbEdit;
    auto* entrada = new DbDateEdit;
    auto* cpf = new MaskEdit;
    // The doubled backslashes are C++ escaping; the mask itself has one before each dot and the
    // dash. This box is bound to no field.
    cpf->setEditMask(QStringLiteral("000\\.000\\.000\\-00;1;_"));
    auto* bx = new DbCheckBox(QStringLiteral("Baixada"));
    bx->setValues(QStringLiteral("X"), QString());
    auto* status = new DbRadioGroup(QStringLiteral("Situação"));
    // Captions and stored values pair up by position, so both lists must keep the same order: the
    // first slab's L selects Livre.
    status->setItems({QStringLiteral("Livre"), QStringLiteral("Reservada"), QStringLiteral("Vendida")},
                     {QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("V")});
    status->setColumns(3);
    auto* grupo = new DbLookupComboBox;
    auto* acabamento = new DbComboBox;
    acabamento->addItems({QStringLiteral("Polido"), QStringLiteral("Levigado"), QStringLiteral("Flameado")});
    auto* obs = new DbMemo;
    obs->setFixedHeight(50);
    auto* m2 = new DbLabel;
    auto* navigator = new DbNavigator;
    navigator->setVisibleButtons(DbNavigator::First | DbNavigator::Prior | DbNavigator::Next | DbNavigator::Last |
                                 DbNavigator::Delete | DbNavigator::Edit | DbNavigator::Post | DbNavigator::Cancel);
    auto* grid = new DbGrid;
    grid->setMinimumHeight(150);
    auto* gauge = new ProgressGauge;
    gauge->setValue(40);
    form->addRow(QStringLiteral("Código:"), codigo);
    form->addRow(QStringLiteral("Material:"), material);
    form->addRow(QStringLiteral("Entrada:"), entrada);
    form->addRow(QStringLiteral("CPF:"), cpf);
    form->addRow(QString(), bx);
    form->addRow(status);
    form->addRow(QStringLiteral("Grupo:"), grupo);
    form->addRow(QStringLiteral("Acabamento:"), acabamento);
    form->addRow(QStringLiteral("Obs.:"), obs);
    form->addRow(QStringLiteral("M²:"), m2);
    form->addRow(navigator);
    form->addRow(grid);
    form->addRow(QStringLiteral("Processando:"), gauge);

    codigo->setField(&q, QStringLiteral("CODIGO"));
    material->setField(&q, QStringLiteral("MATERIAL"));
    entrada->setField(&q, QStringLiteral("ENTRADA"));
    bx->setField(&q, QStringLiteral("BX"));
    status->setField(&q, QStringLiteral("STATUS"));
    // The combo stores CODIGO and shows DESCRICAO: the first slab's GRUPO 1 appears as Granitos.
    grupo->setListSource(&groups, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    grupo->setField(&q, QStringLiteral("GRUPO"));
    // The table has no column for the finish, so this combo shares OBS with the memo; the first
    // slab's Polido is also one of its items.
    acabamento->setField(&q, QStringLiteral("OBS"));
    obs->setField(&q, QStringLiteral("OBS"));
    m2->setField(&q, QStringLiteral("M2"));
    navigator->setQuery(&q);
    GridColumn mark;
    mark.field = QStringLiteral("BX");
    mark.title = QStringLiteral("Bx");
    mark.checkMark = true;
    mark.width = 30;
    // No title is set, so the header falls back on the field. The format gives three decimals:
    // 5.12 is shown as 5,120.
    GridColumn area;
    area.field = QStringLiteral("M2");
    area.displayFormat = QStringLiteral("#,##0.000");
    auto column = [](const char* field, const char* title, int width) {
        GridColumn c;
        c.field = QString::fromLatin1(field);
        c.title = QString::fromUtf8(title);
        c.width = width;
        return c;
    };
    grid->setColumns({column("CODIGO", "Cód.", 45), column("MATERIAL", "Material", 160), column("STATUS", "St", 30),
                      area, mark});
    // The column is ignored, so a whole row takes one colour. STATUS is read from the model by
    // name, whatever columns the grid shows; L leaves the style as it was.
    grid->setCellStyler([grid](int row, int, CellStyle& s) {
        const QString st = grid->queryModel()->value(row, QStringLiteral("STATUS")).toString();
        if (st == QLatin1String("R"))
            s.background = QColor(Qt::yellow);
        else if (st == QLatin1String("V"))
            s.background = QColor(Qt::red);
    });
    grid->setQuery(&q);
    // The fields are there to be set up once the query is open. The display format stays with the
    // field when the query closes, and the second opening lets the controls, the M² label among
    // them, take it up.
    q.open();
    q.fieldByName(QStringLiteral("M2")).setDisplayFormat(QStringLiteral("#,##0.000"));
    q.close();
    q.open();
    window.resize(480, 720);
    testsupport::activate(&window);
    // The focus must be on this box before the pictures are taken: both its own picture and the
    // pixel check below rely on it.
    testsupport::focus(material);
    testsupport::settle();

    // Beside the test program, so that a run from any folder leaves nothing in the sources.
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ui-gallery"));
    // Saving does not create folders, so this one must exist first; mkpath also succeeds when it
    // is already there.
    QDir().mkpath(folder);
    const QList<QPair<QString, QWidget*>> shots{{"window", &window},   {"db_edit_focused", material},
                                                {"date_edit", entrada}, {"mask_edit_cpf", cpf},
                                                {"check_box", bx},      {"radio_group", status},
                                                {"lookup_combo", grupo}, {"combo", acabamento},
                                                {"memo", obs},          {"label", m2},
                                                {"navigator", navigator}, {"grid", grid},
                                                {"gauge", gauge}};
    // A picture that cannot be saved fails with its name, and the loop goes on to the others.
    for (const auto& [name, widget] : shots)
        EXPECT_TRUE(widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();

    // The focused box is painted with the focus colours; the one beside it is not.
    const QImage focused = material->grab().toImage();
    // Six pixels in from the right edge at mid height lies inside the frame and beyond the short
    // text, so the pixel is plain background.
    EXPECT_EQ(QColor(focused.pixel(focused.width() - 6, focused.height() / 2)), FocusColour::background());
    const QImage plain = codigo->grab().toImage();
    EXPECT_NE(QColor(plain.pixel(plain.width() - 6, plain.height() / 2)), FocusColour::background());
    // The reserved slab's row is yellow.
    const QImage rowsShot = grid->viewport()->grab().toImage();
    // Row 1 is the slab with code 2, counting from zero. visualRect answers in viewport
    // coordinates, which is why the viewport was grabbed and not the whole grid.
    const QRect reserved = grid->visualRect(grid->model()->index(1, 1));
    // The sample is taken near the cell's right edge, clear of the text. The dataset stands on row
    // 0, so the selection colour does not cover this row.
    EXPECT_EQ(QColor(rowsShot.pixel(reserved.right() - 3, reserved.center().y())), QColor(Qt::yellow));
}

TEST(LongTask, MovesTheGaugeUnderTheWaitCursorAndGivesTheCursorBack) {
    ProgressGauge gauge;
    {
        // The inner block ends the task's life before the last check, since it is the destructor
        // that gives the cursor back.
        LongTask task(&gauge, 200);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        for (int i = 0; i < 150; ++i)
            task.step();
        EXPECT_EQ(gauge.maximum(), 200);
        EXPECT_EQ(gauge.value(), 150);
        // 150 steps of 200 make 75%.
        EXPECT_EQ(gauge.text(), QStringLiteral("75%"));
    }
    // Null means no override cursor is left on the application's stack.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
