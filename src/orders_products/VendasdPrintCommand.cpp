// The slab order window's printouts: "&Imprimir" (the slab quote or confirmation the parameters
// choose, then the summary and the check list, each in its modal preview; the grid and the button
// come back however the run ends), the two summaries and the delivery manifest of its pop-up menu.

#include "orders_products/U_Vendasd.h"

#include "orders_products/OrderPrintForms.h"
#include "orders_products/PrintDispatch.h"
#include "orders_products/PrintWorkTables.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"

#include <QAction>
#include <QMenu>
#include <QRadioButton>

namespace {

const QString kNothingToSummarise = QStringLiteral("Não possui orçamento ou pedido para impressão do resumo...");

} // namespace

void TF_Vendasd::buildPrintMenu() {
    QMenu* menu = PopupMenu1();
    auto add = [this, menu](const char* name, const QString& caption, void (TF_Vendasd::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, handler] { ui::runGuarded([this, handler] { (this->*handler)(); }); });
        return action;
    };
    ImpressodoResumo1_ = add("ImpressodoResumo1", QStringLiteral("Impressão do Resumo Completo"), &TF_Vendasd::ImpressodoResumo1Click);
    ImpressodoResumoSimples1_ =
        add("ImpressodoResumoSimples1", QStringLiteral("Impressão do Resumo Simples"), &TF_Vendasd::ImpressodoResumoSimples1Click);
    ImpressodeRomaneiosemordemdeproduo1_ = add("ImpressodeRomaneiosemordemdeproduo1", QStringLiteral("Impressão do Romaneio de Entrega"),
                                               &TF_Vendasd::ImpressodeRomaneiosemordemdeproduo1Click);
    // The manifest is offered while the parameters switch it on.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        ImpressodeRomaneiosemordemdeproduo1_->setVisible(param("ROMANEIO").toString() == QLatin1String("1"));
    });
}

void TF_Vendasd::BitBtn6Click() {
    runPrint([this] {
        orders_products::PrintSettings s = printSettings();
        s.romaneio = param("ROMANEIO").toString();
        printPlanned(s, orders_products::slabPrintPlan(s),
                     {.buildRooms = [](orders_products::PrintWorkTables& tables) {
                          tables.roomsOfItems();
                          tables.MontaLinhas();
                      },
                      .locateCustomer = [this] { customerLocated(); },
                      .show = [this](const QString& form) { orders_products::showWindowPrintForm(form, *this); }});
    });
}

// The summary of the items the window holds, saved or not: the kind is remembered for the print
// runs that follow, also when the full one is refused.
void TF_Vendasd::summary(const QString& kind) {
    if (tMovitemp_->isEmpty()) {
        ui::Messages::showMessage(kNothingToSummarise);
        return;
    }
    vars().TipoResumo = kind;
    orders_products::PrintWorkTables(*Transtemp_).MontaResumo();
    if (!shell::commitOrUndo(*Transtemp_))
        return;
    reopenItems();
    customerLocated();
    if (kind == QLatin1String("1") && !shell::userHasPosition(107)) {
        ui::Messages::showMessage(QStringLiteral("Usuário não atuorizado..."));
        return;
    }
    orders_products::showWindowPrintForm(QStringLiteral("TF_Resumod"), *this);
}

void TF_Vendasd::ImpressodoResumo1Click() { summary(QStringLiteral("1")); }

void TF_Vendasd::ImpressodoResumoSimples1Click() { summary(QStringLiteral("2")); }

void TF_Vendasd::ImpressodeRomaneiosemordemdeproduo1Click() {
    if (!RadioButton2_->isChecked()) {
        ui::Messages::showMessage(QStringLiteral("Não se trada de pedido, romaneio cancelado"));
        return;
    }
    orders_products::PrintWorkTables tables(*Transtemp_);
    tables.roomsOfItems();
    tables.MontaLinhas();
    if (!shell::commitOrUndo(*Transtemp_))
        return;
    reopenItems();
    // A manifest goes out only with the order's own customer, never with whatever row is current.
    if (!customerLocated()) {
        ui::Messages::showMessage(orders_products::kManifestCustomerNotFound);
        return;
    }
    if (param("ROMANEIO").toString() == QLatin1String("1"))
        orders_products::showWindowPrintForm(QStringLiteral("TF_Romaneiod"), *this);
}
