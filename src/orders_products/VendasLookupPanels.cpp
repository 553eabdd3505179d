// The order window's panel over the product search: replacing a material on the items of the
// document being edited ("Pesquisa de Produtos").

#include "orders_products/U_Vendas.h"

#include "orders_products/MaterialReplacement.h"
#include "orders_products/OrderRefusal.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "shell/CommitOrUndo.h"
#include "shell/WindowRegistry.h"
#include "shell/U_DM.h"
#include "shell/WorkRows.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kNotEdited = QStringLiteral("Este orçamento não esta em edição");

// Returns the pointer with its own type, so a widget can be created, named and assigned to its
// member in one expression.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Read-only stops typing but not setText(), so the handlers can still fill the box. The maximum
// length applies to them too: a longer text is cut at width characters.
QLineEdit* shownOnly(QWidget* parent, const char* name, int width) {
    auto* e = named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setMaxLength(width);
    return e;
}

// Without autoDefault off, Enter pressed in one of the dialog's boxes could trigger this button.
QPushButton* panelButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the panel once and leaves it hidden; TrocarMaterial1Click() fills and shows it. The first
// row holds the material to be replaced, the second the one that takes its place.
void TF_Vendas::buildLookupPanels() {
    TrocarMaterial1_ = addPopupEntry(QStringLiteral("Trocar Material"), "TrocarMaterial1", &TF_Vendas::TrocarMaterial1Click);

    PanelTroca_ = named(new QGroupBox(QStringLiteral("Trocar Material"), this), "PanelTroca");
    auto* troca = new QGridLayout(PanelTroca_);
    EditTrocaCodigo_ = shownOnly(PanelTroca_, "EditTrocaCodigo", 10);
    EditTrocaDescricao_ = shownOnly(PanelTroca_, "EditTrocaDescricao", 60);
    Edit27_ = shownOnly(PanelTroca_, "Edit27", 10);
    Edit25_ = shownOnly(PanelTroca_, "Edit25", 60);
    SpeedButtonTroca_ = named(new QToolButton(PanelTroca_), "SpeedButtonTroca");
    SpeedButtonTroca_->setText(QStringLiteral("?"));
    SpeedButtonTroca_->setToolTip(QStringLiteral("Pesquisa de Produtos"));
    BitBtnTroca_ = panelButton(PanelTroca_, "BitBtnTroca", QStringLiteral("Con&firma"));
    BitBtnTrocaFechar_ = panelButton(PanelTroca_, "BitBtnTrocaFechar", QStringLiteral("&Fechar"));
    troca->addWidget(new QLabel(QStringLiteral("Trocar do Material:"), PanelTroca_), 0, 0);
    troca->addWidget(EditTrocaCodigo_, 0, 1);
    troca->addWidget(EditTrocaDescricao_, 0, 2);
    troca->addWidget(new QLabel(QStringLiteral("Para o Material:"), PanelTroca_), 1, 0);
    troca->addWidget(Edit27_, 1, 1);
    troca->addWidget(Edit25_, 1, 2);
    troca->addWidget(SpeedButtonTroca_, 1, 3);
    troca->addWidget(BitBtnTroca_, 2, 2, Qt::AlignRight);
    troca->addWidget(BitBtnTrocaFechar_, 2, 3);

    for (QGroupBox* p : {PanelTroca_}) {
        p->setVisible(false);
        // The window's own layout must already exist and be a QVBoxLayout, since static_cast does
        // not check it.
        static_cast<QVBoxLayout*>(layout())->addWidget(p);
    }
    connectGuarded(SpeedButtonTroca_, &QToolButton::clicked, [this] { SpeedButtonTrocaClick(); });
    connectGuarded(BitBtnTroca_, &QPushButton::clicked, [this] { BitBtnTrocaClick(); });
    // Closing only hides the panel. The work rows are changed by the confirm button alone, so
    // there is nothing to roll back.
    connectGuarded(BitBtnTrocaFechar_, &QPushButton::clicked, [this] { PanelTroca_->setVisible(false); });
}

// ---- replacing a material ---------------------------------------------------------------------------

void TF_Vendas::TrocarMaterial1Click() {
    // The items change in the work rows; only a document being edited is saved with them.
    const QString mode = orders_products::vendasVariables().ModoDocumento;
    // A new document ("1") or a quote being altered ("2") goes on; redoing the payment ("3") and
    // no document at all ("") both get the message.
    if (mode != QLatin1String("1") && mode != QLatin1String("2")) {
        ui::Messages::showMessage(kNotEdited);
        return;
    }
    if (!hasItems()) {
        ui::Messages::showMessage(QStringLiteral("Não ha Dados à Serem Alterados..."));
        return;
    }
    // The item on the cursor's row decides which material is to be replaced, so the user selects a
    // row before calling the command.
    db::Query& item = tMovitemp();
    EditTrocaCodigo_->setText(item.fieldByName(QStringLiteral("COD_PRODUTO")).asString());
    EditTrocaDescricao_->setText(item.fieldByName(QStringLiteral("DESCRICAO")).asString());
    // Emptied on each opening, so a material chosen for an earlier replacement cannot be confirmed
    // by mistake for this one.
    Edit27_->clear();
    Edit25_->clear();
    PanelTroca_->setVisible(true);
}

void TF_Vendas::SpeedButtonTrocaClick() {
    // The search gets this window as its argument, and the unique_ptr destroys it once the modal
    // run is over. Both target boxes are read-only, so the new material can reach them only from
    // code.
    std::unique_ptr<QDialog> search(shell::createWindow(QStringLiteral("TF_Pestroca"), this));
    ui::execModal(*search);
}

// Replaces the material in one committed step, then reloads the items. Only an OrderRefusal is
// handled here; another exception leaves through the guarded connection.
void TF_Vendas::BitBtnTrocaClick() {
    const int owner = shell::workrows::owner();
    tMovitemp().checkBrowseMode();
    try {
        // Every item of that material or none.
        shell::runAndCommit(Transtemp(), [&] {
            orders_products::replaceMaterial(Transtemp(), owner, EditTrocaCodigo_->text(), Edit27_->text(), Edit25_->text());
        });
    } catch (const orders_products::OrderRefusal& refusal) {
        // The panel stays open with both materials in place, so the user can choose another one
        // and confirm again.
        ui::Messages::showMessage(refusal.text());
        return;
    }
    // The item set was opened before the change, so it is read again to show the replaced rows.
    reopenItems();
    PanelTroca_->setVisible(false);
}
