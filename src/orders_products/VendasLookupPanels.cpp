// The order window's two panels over its lookups: replacing a material on the items of the document
// being edited (the product search "Pesquisa de Produtos") and the customer billed for the stored
// document ("Dados p/ Cobrança", the customer search of the billing panel).

#include "orders_products/U_Vendas.h"

#include "orders_products/BillingCustomer.h"
#include "orders_products/MaterialReplacement.h"
#include "orders_products/OrderRefusal.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "shell/CommitOrUndo.h"
#include "shell/StandInWindows.h"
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

template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit* shownOnly(QWidget* parent, const char* name, int width) {
    auto* e = named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setMaxLength(width);
    return e;
}

QPushButton* panelButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

void TF_Vendas::buildLookupPanels() {
    TrocarMaterial1_ = addPopupEntry(QStringLiteral("Trocar Material"), "TrocarMaterial1", &TF_Vendas::TrocarMaterial1Click);
    GerarEndereodeCobrana1_ = addPopupEntry(QStringLiteral("Gerar/Consultar Endereço de Cobrança"), "GerarEndereodeCobrana1",
                                            &TF_Vendas::GerarEndereodeCobrana1Click);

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

    Panel16_ = named(new QGroupBox(QStringLiteral("Dados p/ Cobrança"), this), "Panel16");
    auto* cobranca = new QGridLayout(Panel16_);
    int row = 0;
    for (auto [label, name, caption] : {std::tuple{&Label78_, "Label78", "Cod. Cliente:"}, {&Label82_, "Label82", "Nome:"},
                                        {&Label79_, "Label79", "Endereço:"}, {&Label80_, "Label80", "CEP:"},
                                        {&Label81_, "Label81", "Telefone:"}, {&Label84_, "Label84", "CNPJ/CPF"}}) {
        *label = named(new QLabel(Panel16_), name);
        cobranca->addWidget(new QLabel(QString::fromUtf8(caption), Panel16_), row, 0);
        cobranca->addWidget(*label, row++, 1);
    }
    SpeedButton7_ = named(new QToolButton(Panel16_), "SpeedButton7");
    SpeedButton7_->setText(QStringLiteral("?"));
    SpeedButton7_->setToolTip(QStringLiteral("Pesquisa de Clientes"));
    cobranca->addWidget(SpeedButton7_, 0, 2);
    BitBtn27_ = panelButton(Panel16_, "BitBtn27", QStringLiteral("Con&firma"));
    BitBtn26_ = panelButton(Panel16_, "BitBtn26", QStringLiteral("&Fechar"));
    cobranca->addWidget(BitBtn27_, row, 1, Qt::AlignRight);
    cobranca->addWidget(BitBtn26_, row, 2);

    for (QGroupBox* p : {PanelTroca_, Panel16_}) {
        p->setVisible(false);
        static_cast<QVBoxLayout*>(layout())->addWidget(p);
    }
    connectGuarded(SpeedButtonTroca_, &QToolButton::clicked, [this] { SpeedButtonTrocaClick(); });
    connectGuarded(BitBtnTroca_, &QPushButton::clicked, [this] { BitBtnTrocaClick(); });
    connectGuarded(BitBtnTrocaFechar_, &QPushButton::clicked, [this] { PanelTroca_->setVisible(false); });
    connectGuarded(SpeedButton7_, &QToolButton::clicked, [this] { SpeedButton7Click(); });
    connectGuarded(BitBtn27_, &QPushButton::clicked, [this] { BitBtn27Click(); });
    connectGuarded(BitBtn26_, &QPushButton::clicked, [this] { BitBtn26Click(); });
}

// ---- replacing a material ---------------------------------------------------------------------------

void TF_Vendas::TrocarMaterial1Click() {
    // The items change in the work rows; only a document being edited is saved with them.
    const QString mode = orders_products::vendasVariables().ModoDocumento;
    if (mode != QLatin1String("1") && mode != QLatin1String("2")) {
        ui::Messages::showMessage(kNotEdited);
        return;
    }
    if (!hasItems()) {
        ui::Messages::showMessage(QStringLiteral("Não ha Dados à Serem Alterados..."));
        return;
    }
    db::Query& item = tMovitemp();
    EditTrocaCodigo_->setText(item.fieldByName(QStringLiteral("COD_PRODUTO")).asString());
    EditTrocaDescricao_->setText(item.fieldByName(QStringLiteral("DESCRICAO")).asString());
    Edit27_->clear();
    Edit25_->clear();
    PanelTroca_->setVisible(true);
}

void TF_Vendas::SpeedButtonTrocaClick() {
    std::unique_ptr<QDialog> search(shell::createWindow(QStringLiteral("TF_Pestroca"), this));
    ui::execModal(*search);
}

void TF_Vendas::BitBtnTrocaClick() {
    const int owner = shell::workrows::owner();
    tMovitemp().checkBrowseMode();
    try {
        // Every item of that material or none.
        shell::runAndCommit(Transtemp(), [&] {
            orders_products::replaceMaterial(Transtemp(), owner, EditTrocaCodigo_->text(), Edit27_->text(), Edit25_->text());
        });
    } catch (const orders_products::OrderRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
        return;
    }
    reopenItems();
    PanelTroca_->setVisible(false);
}

// ---- the billing customer ---------------------------------------------------------------------------

void TF_Vendas::GerarEndereodeCobrana1Click() {
    // The billed customer belongs to the stored document.
    if (!QY_MOVIMENTO().isActive() || QY_MOVIMENTO().isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Consulte o orçamento ou pedido antes de informar o endereço de cobrança."));
        return;
    }
    for (QLabel* l : {Label78_, Label82_, Label79_, Label80_, Label81_, Label84_})
        l->clear();
    db::Field& billed = QY_MOVIMENTO().fieldByName(QStringLiteral("COD_COLO"));
    if (!billed.isNull()) {
        db::Transaction tr(DM()->IBDatabase1(), db::TransactionParams::readCommitted(), db::EndAction::Rollback);
        if (const auto c = orders_products::billingCustomer(tr, billed.asInteger())) {
            Label78_->setText(c->code);
            Label82_->setText(c->name);
            Label79_->setText(c->address);
            Label80_->setText(c->cep);
            Label81_->setText(c->phone);
            Label84_->setText(c->registry);
        }
    }
    Panel16_->setVisible(true);
}

void TF_Vendas::SpeedButton7Click() {
    std::unique_ptr<QDialog> search(shell::createWindow(QStringLiteral("TF_Pescliven1"), this));
    ui::execModal(*search);
}

void TF_Vendas::BitBtn27Click() {
    if (!ui::Messages::confirm(QStringLiteral("Confirma gravar este endereço de cobrança?")))
        return;
    bool number = false;
    const int customer = Label78_->text().trimmed().toInt(&number);
    // An empty search hands back "0", which is nobody.
    if (!number || customer == 0) {
        ui::Messages::showMessage(QStringLiteral("Escolha na pesquisa o cliente de cobrança."));
        return;
    }
    const int document = QY_MOVIMENTO().fieldByName(QStringLiteral("CODIGO")).asInteger();
    if (!orders_products::storeBillingCustomer(DM()->IBDatabase1(), document, customer)) {
        ui::Messages::showMessage(QStringLiteral("O documento %1 não existe mais: foi excluído em outra estação.").arg(document));
        return;
    }
    openStoredDocument(document);   // the header as stored, the billed customer included
}

void TF_Vendas::BitBtn26Click() { Panel16_->setVisible(false); }
