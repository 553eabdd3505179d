/*
 * Holds what the receipt windows share: the grids for the order and its items, the wiring from
 * grid signals to window actions, the filling of the entry boxes and the guarded run of a write.
 * The grids read from queries that the caller passes in and keeps. A window builds its grids
 * first, then connects its own functions to them, and sends its writes through runReceiptWrite,
 * which turns failures into messages and a false result.
 */
#include "purchasing_stock/ReceiptGrids.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "purchasing_stock/PurchaseDocument.h"
#include "registers/SearchWindow.h"
#include "shell/CommitOrUndo.h"

namespace purchasing_stock {

namespace {

// A search column with two decimals and grouped thousands, used for quantities as well as values.
ui::GridColumn amount(const char* field, const QString& title, int width) {
    return registers::withFormat(registers::searchColumn(field, title, width), QStringLiteral("##########,0.00"));
}

ui::DbGrid* grid(QWidget* parent, const char* name, db::Query* query, const QList<ui::GridColumn>& columns) {
    auto* g = new ui::DbGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setColumns(columns);
    g->setQuery(query);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

} // namespace

ui::DbGrid* receiptDocumentGrid(QWidget* parent, db::Query* document) {
    const auto column = registers::searchColumn;
    ui::DbGrid* g = grid(parent, "EvDBGrid3D1", document,
                         {column("N_ENTRADA", QStringLiteral("DOCUMENTO"), 90), column("COD_FOR", QStringLiteral("COD. FORN."), 80),
                          column("FORNECEDOR", QStringLiteral("FORNECEDOR"), 240),
                          column("DATA_ENTRADA", QStringLiteral("DATA ENTRADA"), 100),
                          column("DATA_MOVIMENTO", QStringLiteral("DATA MOVIMENTO"), 110), amount("VALOR", QStringLiteral("VALOR"), 90),
                          column("CODIGO", QStringLiteral("CÓDIGO"), 70)});
    g->setMaximumHeight(70);
    return g;
}

ui::DbGrid* receiptItemsGrid(QWidget* parent, db::Query* items) {
    const auto column = registers::searchColumn;
    // The receipt mark stands out: centred, red and bold.
    ui::GridColumn mark = column("ENTRADA", QStringLiteral("ETA"), 40);
    mark.alignment = Qt::AlignCenter;
    ui::DbGrid* g = grid(parent, "DBGrid2", items,
                {mark, column("COD_PRO", QStringLiteral("COD. PROD."), 80),
                 column("PRODUTO", QStringLiteral("PRODUTO"), 260), amount("QTDE", QStringLiteral("QTDE_OR."), 80),
                 amount("VALOR", QStringLiteral("VLR. ORÇ."), 90), amount("QTDE_ENTRADA", QStringLiteral("QTDE_ETDA"), 90),
                 amount("VLR_ENTRADA", QStringLiteral("VLR. ETDA"), 90)});
    // The styler goes by position, not by field name: column 0 is the receipt mark only because it
    // comes first in the list above. Moving it there without changing this test would paint
    // another column red.
    g->setCellStyler([](int, int col, ui::CellStyle& style) {
        if (col == 0) {
            style.foreground = Qt::red;
            style.bold = true;
        }
    });
    return g;
}

// One action can raise two of these signals, as a click on another row both changes the row and
// clicks a cell, so `choose` must bear being run twice in a row. The lambdas hold their own copy
// of it, but whatever it captured by reference has to live as long as the connections.
void onItemChosen(ui::Form* window, ui::DbGrid* items, const std::function<void()>& choose) {
    window->connectGuarded(items, &ui::DbGrid::currentRowChanged, [choose] { choose(); });
    window->connectGuarded(items, &ui::DbGrid::cellClicked, [choose] { choose(); });
    window->connectGuarded(items, &ui::DbGrid::keyLetGo, [choose] { choose(); });
}

void onDocumentTakenUp(ui::Form* window, ui::DbGrid* document, const std::function<void()>& show) {
    window->connectGuarded(document, &ui::DbGrid::cellClicked, [show] { show(); });
    window->connectGuarded(document, &ui::DbGrid::columnEntered, [show] { show(); });
    window->connectGuarded(document, &ui::DbGrid::keyLetGo, [show] { show(); });
}

void showReceiptOf(db::Query& document, ui::MaskEdit* entryDate, ui::Edit* invoice) {
    // With no order at hand the boxes keep what they showed before; they are not cleared.
    if (!document.isActive() || document.isEmpty())
        return;
    const db::Field& moved = document.fieldByName(QStringLiteral("DATA_MOVIMENTO"));
    entryDate->setText(text::dateToStr(moved.isNull() ? QDate::currentDate() : moved.asDate()));
    invoice->setText(document.fieldByName(QStringLiteral("N_NOTA")).asString());
}

// Only refusals and database errors are turned into messages here; any other exception goes on to
// the caller. A false result means the caller should not go on as if the receipt were stored.
bool runReceiptWrite(const std::function<void()>& write, const RefusalBoxes& boxes) {
    try {
        write();
    } catch (const PurchaseRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
        // A box the window did not list comes out of the map as a null pointer, and with the
        // default empty map that is so for every refusal.
        ui::focusNamedBox(boxes.value(refusal.box()));
        return false;
    } catch (const db::Error& e) {
        // A lost connection in the program's words (whether anything was stored).
        if (e.isConnectionLost())
            ui::Messages::showMessage(e.message());
        else
            ui::Messages::error(shell::kWriteFailed, {}, e.message());
        return false;
    }
    return true;
}

} // namespace purchasing_stock
