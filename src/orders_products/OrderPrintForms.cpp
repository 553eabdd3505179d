/*
 * Keeps two separate tables from a class name to the callable that shows that print form, one
 * taking a TF_Vendas and one taking an OrderWindowBase. Registering under a name already present
 * replaces the earlier callable, and a lookup that misses returns false without touching the
 * window.
 */
#include "orders_products/OrderPrintForms.h"

#include <QHash>

namespace orders_products {

namespace {

// Built on the first call, so registration does not depend on the initialization order of other
// statics.
QHash<QString, PrintForm>& forms() {
    static QHash<QString, PrintForm> registered;
    return registered;
}

QHash<QString, WindowPrintForm>& windowForms() {
    static QHash<QString, WindowPrintForm> registered;
    return registered;
}

} // namespace

void registerWindowPrintForm(const QString& className, WindowPrintForm form) {
    if (form)
        windowForms().insert(className, std::move(form));
    else
        windowForms().remove(className);
}

bool showWindowPrintForm(const QString& className, OrderWindowBase& window) {
    const auto it = windowForms().constFind(className);
    if (it == windowForms().constEnd())
        return false;
    const WindowPrintForm form = it.value();
    form(window);
    return true;
}

void registerPrintForm(const QString& className, PrintForm form) {
    if (form)
        forms().insert(className, std::move(form));
    else
        forms().remove(className);
}

bool showPrintForm(const QString& className, TF_Vendas& window) {
    const auto it = forms().constFind(className);
    if (it == forms().constEnd())
        return false;
    const PrintForm form = it.value();   // a copy: the form may register others while it runs
    form(window);
    return true;
}

} // namespace orders_products
