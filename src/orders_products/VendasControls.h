#pragma once

// Small helpers the order window's source files share to build their controls.

#include <QPushButton>
#include <QString>

namespace orders_products::controls {

// The widget with the name the handlers and tests know it by.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A button that Enter in a box does not press.
inline QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    return b;
}

} // namespace orders_products::controls
