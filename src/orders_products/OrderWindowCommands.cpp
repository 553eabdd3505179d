// The smaller commands both order windows offer beside the document: the message watch and the
// internal messages, the calculator, the e-mail to the customer, the customer register, the rules
// sheet, and the customer billed for the stored document ("Dados p/ Cobrança").

#include "orders_products/OrderWindowBase.h"

#include "orders_products/BillingCustomer.h"
#include "orders_products/CustomerMail.h"
#include "orders_products/VendasControls.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "shell/CallerFlags.h"
#include "shell/ExternalProgram.h"
#include "shell/MessagePoll.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"
#include "shell/U_DM.h"
#include "shell/WorkstationSettings.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orders_products {

using controls::button;
using controls::named;

namespace {

// Shared by the e-mail and the rules commands, which both stop here while customerLocated() finds
// no customer.
const QString kNoCustomer = QStringLiteral("Nenhum cliente localizado para este documento: escolha o cliente primeiro.");

} // namespace

// Reorders the popup menu in two passes: first the entries named in entryNames, in that order,
// then the remaining ones in the order they were built. With A, B, C built and the names C, A
// given, the menu becomes C, A, B. A name without an entry is skipped and a repeated name counts
// once, so no entry is lost or doubled.
void OrderWindowBase::arrangePopupMenu(const QStringList& entryNames) {
    const QList<QAction*> built = PopupMenu1_->actions();
    QList<QAction*> arranged;
    for (const QString& name : entryNames)
        for (QAction* a : built)
            if (a->objectName() == name && !arranged.contains(a))
                arranged << a;
    for (QAction* a : built)
        if (!arranged.contains(a))
            arranged << a;
    // Removing an action only detaches it from the menu and does not delete it, so the same
    // objects, with their connections, can be added back in the new order.
    for (QAction* a : built)
        PopupMenu1_->removeAction(a);
    PopupMenu1_->addActions(arranged);
}

// Runs once the popup menu, the "Panel2" group box and the window's main layout exist, because all
// three are used here without being created. The menu entries are appended in the order of the
// calls below; arrangePopupMenu can reorder them afterwards.
void OrderWindowBase::buildSmallCommands(const QString& rulesCaption, const char* rulesName) {
    // Each entry gets an object name because arrangePopupMenu finds entries by that name, not by
    // caption. The handler is a member pointer, so one lambda serves all four commands.
    auto entry = [this](const QString& caption, const char* name, void (OrderWindowBase::*handler)()) {
        QAction* a = PopupMenu1_->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, ui::guarded([this, handler] { (this->*handler)(); }));
        return a;
    };
    MensagemInterna1_ = entry(QStringLiteral("Mensagem Interna"), "MensagemInterna1", &OrderWindowBase::SpeedButton2Click);
    CadastrodeClientes1_ = entry(QStringLiteral("Cadastro de Clientes"), "CadastrodeClientes1", &OrderWindowBase::CadastrodeClientes1Click);
    rules_ = entry(rulesCaption, rulesName, &OrderWindowBase::rulesClick);
    GerarEndereodeCobrana1_ = entry(QStringLiteral("Gerar/Consultar Endereço de Cobrança"), "GerarEndereodeCobrana1",
                                    &OrderWindowBase::GerarEndereodeCobrana1Click);

    // The header's small buttons: the calculator in "Tipo de Documento", the message button shown
    // while messages wait, the e-mail to the customer.
    SpeedButton4_ = named(new QToolButton(this), "SpeedButton4");
    SpeedButton4_->setText(QStringLiteral("🖩"));
    SpeedButton4_->setToolTip(QStringLiteral("Calculadora"));
    // Looked up by object name, so renaming that group box or building it without a layout breaks
    // this line.
    findChild<QGroupBox*>(QStringLiteral("Panel2"))->layout()->addWidget(SpeedButton4_);
    SpeedButton2_ = named(new QToolButton(this), "SpeedButton2");
    SpeedButton2_->setText(QStringLiteral("Mensagem"));
    // Hidden from the start; Timer1Timer passes it to the message poll, which decides when it
    // shows.
    SpeedButton2_->setVisible(false);
    BitBtn18_ = button(this, "BitBtn18", QStringLiteral("@"));
    BitBtn18_->setToolTip(QStringLiteral("Enviar E-Mail"));
    // The casts are unchecked: the window's layout must be a QVBoxLayout whose first item is the
    // header's QGridLayout. Anything inserted above the header would make this point at the wrong
    // item.
    auto* header = static_cast<QGridLayout*>(static_cast<QVBoxLayout*>(layout())->itemAt(0)->layout());
    auto* small = new QHBoxLayout;
    small->addWidget(SpeedButton2_);
    small->addWidget(BitBtn18_);
    header->addLayout(small, 1, 5);
    connectGuarded(SpeedButton4_, &QToolButton::clicked, [this] { SpeedButton4Click(); });
    connectGuarded(SpeedButton2_, &QToolButton::clicked, [this] { SpeedButton2Click(); });
    connectGuarded(BitBtn18_, &QPushButton::clicked, [this] { BitBtn18Click(); });
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    // One tick per second. The timer is only set up here, not started.
    Timer1_->setInterval(1000);
    connectGuarded(Timer1_, &QTimer::timeout, [this] { Timer1Timer(); });

    Panel16_ = named(new QGroupBox(QStringLiteral("Dados p/ Cobrança"), this), "Panel16");
    auto* cobranca = new QGridLayout(Panel16_);
    int row = 0;
    // Each tuple holds the address of a label member, its object name and its caption. The first
    // one is spelled out as std::tuple so that the type of the whole list can be deduced.
    for (auto [label, name, caption] : {std::tuple{&Label78_, "Label78", "Cod. Cliente:"}, {&Label82_, "Label82", "Nome:"},
                                        {&Label79_, "Label79", "Endereço:"}, {&Label80_, "Label80", "CEP:"},
                                        {&Label81_, "Label81", "Telefone:"}, {&Label84_, "Label84", "CNPJ/CPF"}}) {
        *label = named(new QLabel(Panel16_), name);
        // The captions are narrow literals with accented letters, hence the decoding from UTF-8.
        // The row advances only on the next line, so caption and value share it.
        cobranca->addWidget(new QLabel(QString::fromUtf8(caption), Panel16_), row, 0);
        cobranca->addWidget(*label, row++, 1);
    }
    SpeedButton7_ = named(new QToolButton(Panel16_), "SpeedButton7");
    SpeedButton7_->setText(QStringLiteral("?"));
    SpeedButton7_->setToolTip(QStringLiteral("Pesquisa de Clientes"));
    cobranca->addWidget(SpeedButton7_, 0, 2);
    BitBtn27_ = button(Panel16_, "BitBtn27", QStringLiteral("Con&firma"));
    BitBtn26_ = button(Panel16_, "BitBtn26", QStringLiteral("&Fechar"));
    // The six labels took rows 0 to 5, so row is 6 here and the buttons land below them.
    cobranca->addWidget(BitBtn27_, row, 1, Qt::AlignRight);
    cobranca->addWidget(BitBtn26_, row, 2);
    // Stays hidden until GerarEndereodeCobrana1Click has filled it.
    Panel16_->setVisible(false);
    static_cast<QVBoxLayout*>(layout())->addWidget(Panel16_);
    connectGuarded(SpeedButton7_, &QToolButton::clicked, [this] { SpeedButton7Click(); });
    connectGuarded(BitBtn27_, &QPushButton::clicked, [this] { BitBtn27Click(); });
    connectGuarded(BitBtn26_, &QPushButton::clicked, [this] { BitBtn26Click(); });
}

// ---- messages, calculator, e-mail, customers, rules --------------------------------------------------

void OrderWindowBase::Timer1Timer() { shell::showWhileMessagesWait(*SpeedButton2_, *trans_); }

void OrderWindowBase::SpeedButton2Click() { shell::openMessagesWindow(this, *Timer1_); }

void OrderWindowBase::SpeedButton4Click() {
    shell::startConfiguredProgram(QStringLiteral("programa da calculadora"), shell::settings::calculatorProgram(),
                                  shell::settings::calculatorArguments());
}

// The checks run in the order the data depends on: a located customer, then a non-blank address,
// then a valid mail URL. Each failure has its own message and ends the command.
void OrderWindowBase::BitBtn18Click() {
    if (!customerLocated()) {
        ui::Messages::showMessage(kNoCustomer);
        return;
    }
    // Trimmed so that an address of spaces alone counts as missing.
    const QString address = Qy_Cliente_->fieldByName(QStringLiteral("CLI_EMAIL")).asString().trimmed();
    if (address.isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("O cliente não possui e-mail cadastrado."));
        return;
    }
    const std::optional<QUrl> url = customerMailUrl(address);
    if (!url) {
        ui::Messages::showMessage(QStringLiteral("O e-mail do cliente não é um endereço válido: %1").arg(address));
        return;
    }
    if (!ui::openUrl(*url))
        ui::Messages::showMessage(QStringLiteral("Não foi possível abrir o programa de e-mail deste computador."));
}

void OrderWindowBase::CadastrodeClientes1Click() {
    shell::callerFlags().OrigemPesqfun = QStringLiteral("2");
    if (!shell::userHasPosition(23)) {
        shell::refuse(shell::refusal::misspelt);
        return;
    }
    // The window is both the dialog's parent and outlived by the unique_ptr; deleting the dialog
    // first detaches it from the parent, so it is not deleted twice.
    std::unique_ptr<QDialog> customers(shell::createWindow(QStringLiteral("TF_Clientes"), this));
    ui::execModal(*customers);
    // Destroys the dialog now instead of at the end of the method, so it is gone before the
    // customer is located again.
    customers.reset();
    // Customers added or changed there are seen from now on.
    customerLocated();
}

void OrderWindowBase::rulesClick() {
    // The printout reads the customer from the window's customer query.
    if (!customerLocated()) {
        ui::Messages::showMessage(kNoCustomer);
        return;
    }
    printRules();
}

// ---- the billing customer ---------------------------------------------------------------------------

void OrderWindowBase::GerarEndereodeCobrana1Click() {
    // The billed customer belongs to the stored document.
    if (!QY_MOVIMENTO_->isActive() || QY_MOVIMENTO_->isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Consulte o orçamento ou pedido antes de informar o endereço de cobrança."));
        return;
    }
    // Cleared first so that a document without a billed customer, or one whose customer is not
    // found, shows blanks and not the values of the previous document.
    for (QLabel* l : {Label78_, Label82_, Label79_, Label80_, Label81_, Label84_})
        l->clear();
    db::Field& billed = QY_MOVIMENTO_->fieldByName(QStringLiteral("COD_COLO"));
    if (!billed.isNull()) {
        // The lookup has nothing to keep, so the transaction ends in a rollback.
        db::Transaction tr(DM()->IBDatabase1(), db::TransactionParams::readCommitted(), db::EndAction::Rollback);
        if (const auto c = billingCustomer(tr, billed.asInteger())) {
            Label78_->setText(c->code);
            Label82_->setText(c->name);
            Label79_->setText(c->address);
            Label80_->setText(c->cep);
            Label81_->setText(c->phone);
            Label84_->setText(c->registry);
        }
    }
    // Shown even when no customer is billed yet, since this is also where one is chosen.
    Panel16_->setVisible(true);
}

// Stores nothing: the customer is saved only when BitBtn27Click reads the code from Label78_.
void OrderWindowBase::SpeedButton7Click() {
    std::unique_ptr<QDialog> search(shell::createWindow(QStringLiteral("TF_Pescliven1"), this));
    ui::execModal(*search);
}

void OrderWindowBase::BitBtn27Click() {
    if (!ui::Messages::confirm(QStringLiteral("Confirma gravar este endereço de cobrança?")))
        return;
    bool number = false;
    // Blank or non-numeric text leaves number false: "152" gives 152, while "" is refused by the
    // flag and "0" by the comparison below.
    const int customer = Label78_->text().trimmed().toInt(&number);
    // An empty search hands back "0", which is nobody.
    if (!number || customer == 0) {
        ui::Messages::showMessage(QStringLiteral("Escolha na pesquisa o cliente de cobrança."));
        return;
    }
    // Only the stored document the window stands on takes a billing customer.
    if (!QY_MOVIMENTO_->isActive() || QY_MOVIMENTO_->isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Consulte o orçamento ou pedido antes de informar o endereço de cobrança."));
        return;
    }
    const int document = QY_MOVIMENTO_->fieldByName(QStringLiteral("CODIGO")).asInteger();
    // A false result means the document is gone, so the window is not reloaded from it.
    if (!storeBillingCustomer(DM()->IBDatabase1(), document, customer)) {
        ui::Messages::showMessage(QStringLiteral("O documento %1 não existe mais: foi excluído em outra estação.").arg(document));
        return;
    }
    openStoredDocument(document);   // the header as stored, the billed customer included
}

// Only hides the panel. The labels keep their text until GerarEndereodeCobrana1Click clears them
// at the next opening.
void OrderWindowBase::BitBtn26Click() { Panel16_->setVisible(false); }

} // namespace orders_products
