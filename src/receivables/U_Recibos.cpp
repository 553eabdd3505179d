#include "receivables/U_Recibos.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Error.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Messages.h"
#include "receivables/Receipts.h"
#include "receivables/U_Pesqclir.h"
#include "receivables/U_Pesqrec.h"
#include "receivables/U_Recebimento.h"
#include "receivables/U_Recibos1.h"
#include "shell/AmountBox.h"
#include "shell/CallerFlags.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kReceiptIncludePosition = 109;
constexpr int kReceiptDeletePosition = 111;
constexpr int kReceiptSearchPosition = 112;

const QString kReceiptRequired = QStringLiteral("Possui Campo Obrigatório Não Informado");
const QString kNoReceiptToPrint = QStringLiteral("Não há recibo à imprimir");

QLineEdit* receiptBox(QWidget* parent, const char* name, int maxLength, bool readOnly = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    if (readOnly)
        e->setFocusPolicy(Qt::NoFocus);
    return e;
}

receivables::ReceiptBook receiptBook() { return receivables::ReceiptBook(DM()->IBDatabase1()); }

} // namespace

TF_Recibos::TF_Recibos(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_Recibos"));
    setWindowTitle(QStringLiteral("Emissão de Recibos"));
    setEnterKeys(ui::EnterKeys::Full);

    code_ = receiptBox(this, "Edit1", 9);
    code_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), code_));
    name_ = receiptBox(this, "Edit2", receivables::kClienteLength);
    customerSearch_ = new QToolButton(this);
    customerSearch_->setObjectName(QStringLiteral("SpeedButton1"));
    customerSearch_->setText(QStringLiteral("..."));
    customerSearch_->setFocusPolicy(Qt::NoFocus);
    address1_ = receiptBox(this, "Edit3", receivables::kAddressLength, true);
    address2_ = receiptBox(this, "Edit4", receivables::kAddressLength, true);
    amount_ = new TRealEdit(this);
    amount_->setObjectName(QStringLiteral("RealEdit1"));
    amount_->SetFormatSize(QStringLiteral("10.2"));
    words1_ = receiptBox(this, "Edit5", receivables::kWordsLineLength, true);
    words2_ = receiptBox(this, "Edit6", receivables::kWordsLineLength, true);
    date_ = new ui::DateEdit(this);
    date_->setObjectName(QStringLiteral("MaskEdit1"));
    history_ = new QPlainTextEdit(this);
    history_->setObjectName(QStringLiteral("Memo1"));
    history_->setTabChangesFocus(true);
    issuer_ = receiptBox(this, "Edit7", receivables::kEmitenteLength);
    registry_ = receiptBox(this, "Edit8", receivables::kCpfCnpjLength);

    include_ = ui::commandButton(this, "BtIncluir", QStringLiteral("Incluir"));
    remove_ = ui::commandButton(this, "BtExcluir", QStringLiteral("Excluir"));
    change_ = ui::commandButton(this, "BtAlterar", QStringLiteral("Alterar"));
    change_->hide();
    cancel_ = ui::commandButton(this, "BtCancelar", QStringLiteral("Cancelar"));
    save_ = ui::commandButton(this, "BtGravar", QStringLiteral("Gravar"));
    close_ = ui::commandButton(this, "BtSair", QStringLiteral("Sair"));
    search_ = ui::commandButton(this, "BtPesquisar", QStringLiteral("Pesquisar"));
    print_ = ui::commandButton(this, "BtImprimir", QStringLiteral("Imprimir"));

    auto* fields = new QGridLayout;
    auto caption = [this](const QString& text, QWidget* buddy) { return ui::buddyLabel(this, text, buddy); };
    auto* customer = new QHBoxLayout;
    customer->addWidget(code_);
    customer->addWidget(customerSearch_);
    customer->addWidget(name_, 1);
    fields->addWidget(caption(QStringLiteral("Cliente:"), code_), 0, 0);
    fields->addLayout(customer, 0, 1, 1, 3);
    fields->addWidget(address1_, 1, 1, 1, 3);
    fields->addWidget(address2_, 2, 1, 1, 3);
    fields->addWidget(caption(QStringLiteral("Valor:"), amount_), 3, 0);
    fields->addWidget(amount_, 3, 1);
    fields->addWidget(caption(QStringLiteral("Data:"), date_), 3, 2, Qt::AlignRight);
    fields->addWidget(date_, 3, 3);
    fields->addWidget(words1_, 4, 1, 1, 3);
    fields->addWidget(words2_, 5, 1, 1, 3);
    fields->addWidget(caption(QStringLiteral("Histórico:"), history_), 6, 0, Qt::AlignTop);
    fields->addWidget(history_, 6, 1, 1, 3);
    fields->addWidget(caption(QStringLiteral("Emitente:"), issuer_), 7, 0);
    fields->addWidget(issuer_, 7, 1);
    fields->addWidget(caption(QStringLiteral("CPF/CNPJ"), registry_), 7, 2, Qt::AlignRight);
    fields->addWidget(registry_, 7, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {include_, remove_, change_, cancel_, save_, search_, print_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(640, 420);

    amount_->OnExit = [this] { showWords(); };
    // The history takes no more than its column holds, typed or pasted.
    connect(history_, &QPlainTextEdit::textChanged, this, [this] {
        if (history_->toPlainText().size() <= receivables::kHistoricoLength)
            return;
        const QSignalBlocker quiet(history_);
        history_->setPlainText(history_->toPlainText().left(receivables::kHistoricoLength));
        history_->moveCursor(QTextCursor::End);
    });
    connectGuarded(include_, &QPushButton::clicked, [this] { BtIncluirClick(); });
    connectGuarded(remove_, &QPushButton::clicked, [this] { BtExcluirClick(); });
    connectGuarded(change_, &QPushButton::clicked, [this] { BtAlterarClick(); });
    connectGuarded(cancel_, &QPushButton::clicked, [this] { BtCancelarClick(); });
    connectGuarded(save_, &QPushButton::clicked, [this] { BtGravarClick(); });
    connectGuarded(search_, &QPushButton::clicked, [this] { BtPesquisarClick(); });
    connectGuarded(print_, &QPushButton::clicked, [this] { BtImprimirClick(); });
    connectGuarded(customerSearch_, &QToolButton::clicked, [this] { SpeedButton1Click(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::close);

    remove_->setEnabled(false);
    cancel_->setEnabled(false);
    save_->setEnabled(false);
    print_->setEnabled(false);
    customerSearch_->setEnabled(false);
}

TF_Recibos::~TF_Recibos() = default;

void TF_Recibos::firstShow() {
    if (shell::callerFlags().OrigemRecibos == QLatin1String("1"))
        if (auto* receiving = qobject_cast<TF_Recebimento*>(parentWidget())) {
            code_->setText(receiving->Edit1()->text());
            name_->setText(receiving->Label2()->text().left(receivables::kClienteLength));
            amount_->setFocus();
        }
    const TF_Recibos1::Heading company = TF_Recibos1::readHeading(DM()->IBDatabase1());
    issuer_->setText(company.nome.left(receivables::kEmitenteLength));
    registry_->setText(company.cnpj.left(receivables::kCpfCnpjLength));
    if (const auto first = receiptBook().first())
        current_ = first->numero;
    date_->setDate(QDate::currentDate());
    mode_ = QStringLiteral("1");
}

// The amount in words of the amount shown, on its two lines.
void TF_Recibos::showWords() {
    const double amount = amount_->text().trimmed().isEmpty() ? 0 : amount_->Value();
    amount_->SetValue(amount);
    const std::array<QString, 2> words = receivables::amountInWords(amount_->Value());
    words1_->setText(words[0]);
    words2_->setText(words[1]);
}

void TF_Recibos::clearReceipt() {
    code_->clear();
    name_->clear();
    amount_->SetValue(0);
    words1_->clear();
    words2_->clear();
    address1_->clear();
    address2_->clear();
    history_->clear();
}

void TF_Recibos::showReceipt(const receivables::Receipt& r) {
    date_->setDate(r.data);
    history_->setPlainText(r.historico);
    words1_->setText(r.valore.left(receivables::kWordsLineLength));
    words2_->setText(r.valore.mid(receivables::kWordsLineLength, receivables::kWordsLineLength));
    amount_->SetValue(r.valor);
    code_->setText(QString::number(r.codcli));
    name_->setText(r.cliente);
    address1_->setText(r.endereco1);
    address2_->setText(r.endereco2);
    issuer_->setText(r.emitente);
    registry_->setText(r.cpfCnpj);
}

// While a receipt is typed only "Cancelar", "Gravar" and the customer search are offered.
void TF_Recibos::setEditing(bool editing) {
    for (QWidget* b : std::initializer_list<QWidget*>{include_, remove_, change_, search_})
        b->setEnabled(!editing);
    cancel_->setEnabled(editing);
    save_->setEnabled(editing);
    customerSearch_->setEnabled(editing);
}

void TF_Recibos::BtIncluirClick() {
    if (!shell::userHasPosition(kReceiptIncludePosition)) {
        shell::refuse(QStringLiteral("Usuário Não Autorizado..."));
        return;
    }
    setEditing(true);
    print_->setEnabled(false);
    mode_ = QStringLiteral("1");
    clearReceipt();
    date_->setDate(QDate::currentDate());
    code_->setFocus();
}

void TF_Recibos::BtAlterarClick() {
    setEditing(true);
    print_->setEnabled(false);
    mode_ = QStringLiteral("2");
}

receivables::Receipt TF_Recibos::typedReceipt() const {
    receivables::Receipt r;
    r.numero = current_.value_or(0);
    r.data = date_->date();
    r.historico = history_->toPlainText();
    r.valore = words1_->text() + words2_->text();
    r.valor = amount_->Value();
    r.codcli = code_->text().toInt();
    r.cliente = name_->text();
    r.endereco1 = address1_->text();
    r.endereco2 = address2_->text();
    r.emitente = issuer_->text();
    r.cpfCnpj = registry_->text();
    r.usuario = shell::currentUser().nome;
    return r;
}

void TF_Recibos::BtGravarClick() {
    showWords();   // the words saved are those of the amount shown
    if (code_->text().trimmed().isEmpty() || name_->text().trimmed().isEmpty() || amount_->Value() == 0) {
        ui::Messages::showMessage(kReceiptRequired);
        return;
    }
    if (!shell::amountToWrite(amount_))
        return;
    if (!date_->date().isValid()) {
        ui::Messages::warning(QStringLiteral("Data Inválida..."));
        date_->setFocus();
        return;
    }
    const receivables::Receipt typed = typedReceipt();
    try {
        if (mode_ == QLatin1String("1")) {
            current_ = receiptBook().add(typed);
        } else if (!current_ || !receiptBook().change(typed)) {
            ui::Messages::showMessage(shell::kWriteFailed);
            return;
        }
    } catch (const accounts_payables::CashPostingRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
        return;
    } catch (const db::Error& e) {
        // Another workstation kept the numbers busy for too long: say so; any other refusal is
        // the usual failure. Nothing was written either way, and what was typed stays.
        ui::Messages::showMessage(e.isLockConflict() ? e.message() : shell::kWriteFailed);
        return;
    }
    setEditing(false);
    print_->setEnabled(true);
}

void TF_Recibos::BtCancelarClick() {
    mode_.clear();
    clearReceipt();
    date_->setDate(QDate());
    for (QWidget* b : std::initializer_list<QWidget*>{include_, remove_, change_, search_})
        b->setEnabled(true);
    cancel_->setEnabled(false);
    save_->setEnabled(false);
    customerSearch_->setEnabled(false);
}

void TF_Recibos::SpeedButton1Click() {
    TF_Pesqclir search(
        [this](const TF_Pesqclir::Chosen& c) {
            code_->setText(c.code);
            name_->setText(c.name.left(receivables::kClienteLength));
            address1_->setText(c.endereco1);
            address2_->setText(c.endereco2);
        },
        this);
    search.showModal();
}

void TF_Recibos::BtPesquisarClick() {
    if (!shell::userHasPosition(kReceiptSearchPosition)) {
        shell::refuse(QStringLiteral("Usuario Não Autorizado"));
        return;
    }
    print_->setEnabled(true);
    std::optional<int> chosen;
    TF_Pesqrec search([&chosen](int numero) { chosen = numero; }, this);
    search.showModal();
    if (chosen)
        if (const auto receipt = receiptBook().read(*chosen)) {
            current_ = receipt->numero;
            showReceipt(*receipt);
        }
    remove_->setEnabled(receiptBook().first().has_value());
}

void TF_Recibos::BtExcluirClick() {
    if (!shell::userHasPosition(kReceiptDeletePosition)) {
        shell::refuse(QStringLiteral("Usuario Não Autorizado..."));
        return;
    }
    if (!current_ || !ui::Messages::confirm(QStringLiteral("Confirma a exclusão?")))
        return;
    try {
        receiptBook().remove(*current_);
    } catch (const db::Error&) {
        ui::Messages::showMessage(shell::kDeleteFailed);
        return;
    }
    current_.reset();
    clearReceipt();
    if (const auto first = receiptBook().first()) {
        current_ = first->numero;
        showReceipt(*first);
    }
}

void TF_Recibos::BtImprimirClick() {
    const auto stored = current_ ? receiptBook().read(*current_) : std::nullopt;
    if (!stored) {
        ui::Messages::showMessage(kNoReceiptToPrint);
        return;
    }
    // The receipt as the window shows it; the user who saved it as stored.
    receivables::Receipt printed = typedReceipt();
    printed.usuario = stored->usuario;
    TF_Recibos1(printed, TF_Recibos1::readHeading(DM()->IBDatabase1())).preview(this);
}

#include "moc_U_Recibos.cpp"
