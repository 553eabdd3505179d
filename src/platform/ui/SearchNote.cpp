#include "platform/ui/SearchNote.h"

#include "platform/db/Query.h"

#include <QBoxLayout>
#include <QLayout>

namespace ui {

namespace {

// Whether a layout item holds the box: the box itself, a widget around it, or a layout that holds
// it at any depth.
bool holds(QLayoutItem* item, QWidget* box) {
    if (QWidget* w = item->widget())
        return w == box || w->isAncestorOf(box);
    if (QLayout* l = item->layout()) {
        for (int i = 0; i < l->count(); ++i)
            if (holds(l->itemAt(i), box))
                return true;
    }
    return false;
}

// Inserts the note into the innermost column (a vertical box layout) of this layout that holds the
// box, on the line after the item holding it; false when no column holds it.
bool insertBelow(QLayout* layout, QWidget* box, QWidget* note) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (!holds(item, box))
            continue;
        if (item->layout() && insertBelow(item->layout(), box, note))
            return true;
        auto* column = qobject_cast<QBoxLayout*>(layout);
        if (!column || (column->direction() != QBoxLayout::TopToBottom && column->direction() != QBoxLayout::BottomToTop))
            return false;
        column->insertWidget(i + 1, note);
        return true;
    }
    return false;
}

} // namespace

QString nothingFound() { return QStringLiteral("Nenhum registro encontrado!"); }

SearchNote::SearchNote(QWidget* parent) : QLabel(nothingFound(), parent) {
    setObjectName(QStringLiteral("NadaEncontrado"));
    setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    hide();
}

SearchNote* SearchNote::below(QWidget* searchBox) {
    QWidget* window = searchBox->window();
    // The innermost widget with a layout that holds the box, outwards to the window.
    for (QWidget* w = searchBox->parentWidget(); w; w = w == window ? nullptr : w->parentWidget()) {
        if (!w->layout())
            continue;
        auto* note = new SearchNote(w);
        if (insertBelow(w->layout(), searchBox, note))
            return note;
        delete note;
    }
    // No column to join: the note stands right under the box, over whatever is there.
    auto* note = new SearchNote(searchBox->parentWidget());
    note->move(searchBox->geometry().bottomLeft());
    return note;
}

void SearchNote::follow(db::Query& list) {
    if (!watched_.contains(&list)) {
        watched_ << &list;
        connect(&list, &db::Query::reset, this, [this, &list] {
            if (isVisible() && list.isActive() && !list.isEmpty())
                hide();
        });
        connect(&list, &QObject::destroyed, this, [this, &list] { watched_.removeAll(&list); });
    }
    follow(list.isEmpty());
}

void SearchNote::follow(bool empty) {
    setVisible(empty);
    if (empty)
        raise();
}

} // namespace ui
