/*
 * Hands the shell's window registry one factory per order search, lookup and printout window,
 * keyed by a fixed name. Each lambda takes the opening widget as owner and works out from it what
 * the new window acts on: the owner itself cast to the product order window, or single boxes and
 * labels found among its children by object name. Those names are a contract with the opening
 * windows, so renaming a control there means changing the string here. The printout forms add
 * themselves through the two calls at the end.
 */
#include "order_printing/OrderPrintingWindows.h"

#include "order_printing/U_Consped.h"
#include "order_printing/U_Conspedd.h"
#include "order_printing/U_Excluped.h"
#include "order_printing/U_Pescliven.h"
#include "order_printing/U_Pescliven1.h"
#include "order_printing/U_Pestroca.h"
#include "order_printing/U_Pespro.h"
#include "order_printing/U_Pesclivend.h"
#include "order_printing/U_Sitfin.h"
#include "order_printing/U_Sitfind.h"
#include "order_printing/VendasPrintForms.h"
#include "order_printing/VendasdPrintForms.h"
#include "orders_products/U_Vendas.h"
#include "shell/WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>

namespace order_printing {

void registerWindows() {
    // Opened from the product order window they write into it; the product search opened from
    // the main window writes nothing.
    shell::registerWindow(QStringLiteral("TF_Pespro"), [](QWidget* owner) { return new TF_Pespro(qobject_cast<TF_Vendas*>(owner), owner); });
    // The cast gives null for any opener other than a TF_Vendas, and that pointer is all this
    // window and TF_Sitfin receive.
    shell::registerWindow(QStringLiteral("TF_Pescliven"), [](QWidget* owner) { return new TF_Pescliven(qobject_cast<TF_Vendas*>(owner)); });
    shell::registerWindow(QStringLiteral("TF_Sitfin"), [](QWidget* owner) { return new TF_Sitfin(qobject_cast<TF_Vendas*>(owner)); });
    shell::registerWindow(QStringLiteral("TF_Consped"), [](QWidget* owner) { return new TF_Consped(owner); });
    shell::registerWindow(QStringLiteral("TF_Conspedd"), [](QWidget* owner) { return new TF_Conspedd(owner); });
    shell::registerWindow(QStringLiteral("TF_Excluped"), [](QWidget* owner) { return new TF_Excluped(owner); });
    // The slab order window's customer search and financial situation work on its customer boxes.
    shell::registerWindow(QStringLiteral("TF_Pesclivend"), [](QWidget* owner) {
        // The search goes through the owner's whole child tree, so the owner must exist; a name
        // that is not there yields null.
        return new TF_Pesclivend(owner->findChild<QLineEdit*>(QStringLiteral("Edit5")), owner->findChild<QLineEdit*>(QStringLiteral("Edit2")),
                                 owner);
    });
    shell::registerWindow(QStringLiteral("TF_Sitfind"), [](QWidget* owner) {
        return new TF_Sitfind(owner->findChild<QLineEdit*>(QStringLiteral("Edit5")), owner);
    });
    // The lookups of the order windows' panels write into the opener's panel, found by name.
    shell::registerWindow(QStringLiteral("TF_Pestroca"), [](QWidget* owner) {
        return new TF_Pestroca(owner->findChild<QLineEdit*>(QStringLiteral("Edit27")),
                               owner->findChild<QLineEdit*>(QStringLiteral("Edit25")), owner);
    });
    shell::registerWindow(QStringLiteral("TF_Pescliven1"), [](QWidget* owner) {
        auto label = [owner](const char* name) { return owner->findChild<QLabel*>(QString::fromLatin1(name)); };
        // The window takes these by position, and the order is not numeric: Label82 comes second,
        // before Label79.
        return new TF_Pescliven1({label("Label78"), label("Label82"), label("Label79"), label("Label80"), label("Label81"),
                                  label("Label84")},
                                 owner);
    });
    registerVendasPrintForms();
    registerVendasdPrintForms();
}

} // namespace order_printing
