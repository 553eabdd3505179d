/*
 * Gives the stock windows their common pieces: dates read from and written to text boxes, progress
 * reporting, the closing of data, named controls, grid columns and row colours. The gauge, grid
 * and quantity box helpers only install or return callbacks that run later, so the objects those
 * callbacks capture must still exist whenever they are called.
 */
#include "purchasing_stock/StockWindowParts.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgressGauge.h"
#include "shell/TREdit.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>

namespace purchasing_stock {

std::optional<QDate> typedDate(const ui::MaskEdit& box) {
    bool ok = false;
    const QDate date = text::parseDate(box.text().trimmed(), &ok);
    if (!ok) {
        ui::Messages::showMessage(QStringLiteral("Informe uma data válida (dd/mm/aaaa)."));
        return std::nullopt;
    }
    return date;
}

// An invalid date gives an empty text, as QDate::toString does.
QString dateText(QDate date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

std::function<void(int, int)> gaugeProgress(ui::LongTask& task, QProgressBar* gauge) {
    // The task is held by reference and the gauge by pointer, so the returned function must not be
    // called after either is gone.
    return [&task, gauge](int done, int total) {
        // A maximum of 0 would turn the bar into Qt's busy indicator, so an empty job counts as 1.
        // QProgressBar ignores a value beyond its maximum, hence the cap: 12 done of 10 shows as
        // 10.
        gauge->setMaximum(qMax(1, total));
        gauge->setValue(qMin(done, gauge->maximum()));
        task.step(0);
    };
}

void closeWindowData(db::Transaction& transaction, std::initializer_list<db::Query*> datasets) {
    // The datasets close before the commit ends the transaction. If closing one throws, the rest
    // of this block, commit included, is skipped.
    ui::runGuarded([&] {
        for (db::Query* q : datasets)
            q->close();
        if (transaction.isActive())
            transaction.commit();
    });
}

QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption) {
    // A parent that is given owns the button and deletes it; with a null parent the caller does.
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QCheckBox* tickedBox(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setChecked(true);
    return b;
}

ui::GridColumn gridColumn(const QString& field, const QString& title, int width, const QString& format) {
    ui::GridColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    c.displayFormat = format;
    return c;
}

QList<ui::GridColumn> movementProductColumns() {
    return {gridColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), 60),
            gridColumn(QStringLiteral("C_FABRICANTE"), QStringLiteral("CÓD. FAB."), 90),
            gridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), 260),
            gridColumn(QStringLiteral("UN"), QStringLiteral("UN"), 40),
            gridColumn(QStringLiteral("SALDO_M2"), QStringLiteral("EST. DISP."), 90, QStringLiteral("#########,0.00"))};
}

void colourMovementGrid(ui::DbGrid& grid, const QString& balanceField) {
    ui::QueryModel* model = grid.queryModel();
    // The field name is captured by copy, because the caller's string may be gone by the time the
    // grid asks for a style.
    grid.setCellStyler([model, balanceField](int row, int column, ui::CellStyle& style) {
        const QString kind = model->value(row, QStringLiteral("CV1")).toString();
        const bool balance = model->columns().value(column).field == balanceField;
        // Set before the kind is looked at, so the balance cell is blue with white text even on a
        // row of another kind, which returns below.
        if (balance) {
            style.background = QColor(0, 0, 255);
            style.foreground = Qt::white;
        }
        QColor background;
        if (kind == QLatin1String("0"))
            background = QColor(133, 133, 133);
        else if (kind == QLatin1String("1"))
            background = QColor(194, 224, 224);
        else if (kind == QLatin1String("4"))
            background = QColor(247, 247, 238);
        else
            return;
        style.bold = true;
        // On a row of a known kind the balance cell keeps its blue but turns to bold black text;
        // the row's own background goes to the other cells.
        if (balance) {
            style.foreground = Qt::black;
            return;
        }
        style.background = background;
        style.foreground = kind == QLatin1String("0") ? QColor(Qt::white) : QColor(Qt::black);
    });
}

void emptiedByWrites(TRealEdit* box) {
    box->OnExit = [box] {
        // A box holding only spaces counts as empty and is not reformatted.
        if (!box->text().trimmed().isEmpty())
            box->Reformat();
    };
}

} // namespace purchasing_stock
