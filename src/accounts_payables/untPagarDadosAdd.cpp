/*
 * Lays out the entry window for a new bill and turns its boxes into one NewBill, which enterBill
 * writes. The supplier and plan lookups hand their choice back through fields of the shared data
 * module, and the cost centres picked wait in centres_ until saving. btnSalvarClick checks the
 * boxes one after another and stops at the first refusal. The window closes by itself only after a
 * successful write, and the keys of the new instalments are then in saved_ for the caller.
 */
#include "accounts_payables/untPagarDadosAdd.h"

#include "accounts_payables/CashPosting.h"
#include "accounts_payables/NewerBills.h"
#include "accounts_payables/NewerWindowParts.h"
#include "accounts_payables/untCentroCustoSelecao.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/text/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace accounts_payables;

namespace {

// Shown when competenceValid refuses the text. The pattern is seven characters long, which is also
// the most that edtCompetencia accepts.
const QString kCompetenceFormat = QStringLiteral("A competência deve ser mês e ano (mm/aaaa)");

} // namespace

TfrmPagarDadosAdd::TfrmPagarDadosAdd(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("frmPagarDadosAdd"));
    setWindowTitle(QStringLiteral("Adicionar Contas a Pagar"));
    setEnterKeys(ui::EnterKeys::EnterOnly);

    auto* data = new QGroupBox(this);
    auto* g = new QGridLayout(data);
    int row = 0;
    // Adds one captioned line to the grid. The row number advances at the end of each call, so the
    // order of the calls is the order on screen. A box alone takes the whole width. With an extra
    // widget the box gets no stretch, and the last widget takes the space left: for the supplier,
    // a narrow code box, the button, then the name.
    auto add = [&](const QString& caption, QWidget* box, QWidget* extra = nullptr, QWidget* more = nullptr) {
        auto* label = new QLabel(caption, data);
        label->setBuddy(box);
        g->addWidget(label, row, 0);
        auto* line = new QHBoxLayout;
        line->addWidget(box, extra ? 0 : 1);
        if (extra)
            line->addWidget(extra);
        if (more)
            line->addWidget(more, 1);
        g->addLayout(line, row++, 1);
    };

    edtDocumento = new ui::Edit(data);
    edtDocumento->setObjectName(QStringLiteral("edtDocumento"));
    edtDocumento->setMaxLength(10);
    add(QStringLiteral("Documento"), edtDocumento);

    edtCodFornecedor = new QLineEdit(data);
    edtCodFornecedor->setObjectName(QStringLiteral("edtCodFornecedor"));
    // Read-only, so that a code gets in only through the lookup, together with its name. Saving
    // relies on this: the text is either empty or a number written by btnFornecedorClick.
    edtCodFornecedor->setReadOnly(true);
    edtCodFornecedor->setMaximumWidth(70);
    btnFornecedor = ui::commandButton(data, "btnFornecedor", QStringLiteral("..."));
    lblFornecedor = new QLabel(QStringLiteral("---"), data);
    lblFornecedor->setObjectName(QStringLiteral("lblFornecedor"));
    add(QStringLiteral("Fornecedor"), edtCodFornecedor, btnFornecedor, lblFornecedor);

    edtPlanoContas = new QLineEdit(data);
    edtPlanoContas->setObjectName(QStringLiteral("edtPlanoContas"));
    edtPlanoContas->setReadOnly(true);
    edtPlanoContas->setMaximumWidth(70);
    btnPlanoContas = ui::commandButton(data, "btnPlanoContas", QStringLiteral("..."));
    lblPlanoContas = new QLabel(QStringLiteral("---"), data);
    lblPlanoContas->setObjectName(QStringLiteral("lblPlanoContas"));
    add(QStringLiteral("Plano Contas"), edtPlanoContas, btnPlanoContas, lblPlanoContas);

    cmbClassificacao = new QComboBox(data);
    cmbClassificacao->setObjectName(QStringLiteral("cmbClassificacao"));
    cmbClassificacao->addItems({QStringLiteral("NORMAL"), QStringLiteral("ESPECIAL")});
    add(QStringLiteral("Classificação"), cmbClassificacao);

    edtVencimento = new ui::DateEdit(data);
    edtVencimento->setObjectName(QStringLiteral("edtVencimento"));
    add(QStringLiteral("1o Vencimento"), edtVencimento);

    edtValor = new TRealEdit(data);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->SetFormatReal(fMoney);
    edtValor->SetFormatSize(QStringLiteral("10.2"));
    // Zero is refused when saving, so a bill can't be entered with the value left untouched.
    edtValor->SetValue(0);
    add(QStringLiteral("Valor"), edtValor);

    edtParcelas = new QSpinBox(data);
    edtParcelas->setObjectName(QStringLiteral("edtParcelas"));
    // The spin box keeps its number within these limits, whether typed or stepped, so enterBill
    // never gets more than kMaxInstalments from here.
    edtParcelas->setRange(1, kMaxInstalments);
    edtParcelas->setValue(1);
    add(QStringLiteral("Qtde. Parcelas"), edtParcelas);

    cmbFormaPgto = new ui::DbLookupComboBox(data);
    cmbFormaPgto->setObjectName(QStringLiteral("cmbFormaPgto"));
    // CODIGO is the key that saving stores as formCode, and DESCRI is the text stored as formName.
    cmbFormaPgto->setListSource(DM()->qrFormaPgto, QStringLiteral("CODIGO"), QStringLiteral("DESCRI"));
    add(QStringLiteral("Forma Pagto."), cmbFormaPgto);

    edtCompetencia = new ui::Edit(data);
    edtCompetencia->setObjectName(QStringLiteral("edtCompetencia"));
    edtCompetencia->setMaxLength(7);
    add(QStringLiteral("Competência"), edtCompetencia);

    edtHistorico = new ui::Edit(data);
    edtHistorico->setObjectName(QStringLiteral("edtHistorico"));
    edtHistorico->setMaxLength(50);
    add(QStringLiteral("Observação"), edtHistorico);

    memComentarios = new QPlainTextEdit(data);
    memComentarios->setObjectName(QStringLiteral("memComentarios"));
    memComentarios->setMaximumHeight(60);
    add(QStringLiteral("Comentários"), memComentarios);

    edtPedido = new ui::Edit(data);
    edtPedido->setObjectName(QStringLiteral("edtPedido"));
    edtPedido->setMaxLength(9);   // a whole number the column holds
    // Digits only, and none at all is accepted, since the order is optional. With at most nine of
    // them the largest number is 999999999, which fits an int, so the toInt in btnSalvarClick
    // can't overflow.
    edtPedido->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtPedido));
    // Without the filter, eventFilter would not see the keys pressed in this box.
    edtPedido->installEventFilter(this);
    add(QStringLiteral("Pedido"), edtPedido);

    edtEmissao = new ui::DateEdit(data);
    edtEmissao->setObjectName(QStringLiteral("edtEmissao"));
    add(QStringLiteral("Emissão"), edtEmissao);

    auto* centres = new QGroupBox(QStringLiteral("Centro de Custo"), this);
    auto* c = new QHBoxLayout(centres);
    gridCentroCusto = costCentreTable(centres, "gridCentroCusto");
    // The table only displays centres_. Choosing is done with the button beside it, so the Tab key
    // passes the table by.
    gridCentroCusto->setFocusPolicy(Qt::NoFocus);
    btnCentroCusto = ui::commandButton(centres, "btnCentroCusto", QStringLiteral("..."));
    c->addWidget(gridCentroCusto, 1);
    c->addWidget(btnCentroCusto, 0, Qt::AlignTop);

    btnSalvar = ui::commandButton(this, "btnSalvar", QStringLiteral("&Salvar"));
    btnCancelar = ui::commandButton(this, "btnCancelar", QStringLiteral("&Cancelar"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(data);
    layout->addWidget(centres, 1);
    layout->addLayout(buttonRow({btnSalvar, btnCancelar}));
    resize(620, 640);

    connectGuarded(btnFornecedor, &QPushButton::clicked, [this] { btnFornecedorClick(); });
    connectGuarded(btnPlanoContas, &QPushButton::clicked, [this] { btnPlanoContasClick(); });
    connectGuarded(btnCentroCusto, &QPushButton::clicked, [this] { btnCentroCustoClick(); });
    connectGuarded(btnSalvar, &QPushButton::clicked, [this] { btnSalvarClick(); });
    // Leaving this way writes nothing and returns no keys: saved_ is filled only by a save, and
    // emptied again when that save fails.
    connectGuarded(btnCancelar, &QPushButton::clicked, [this] { close(); });
}

TfrmPagarDadosAdd::~TfrmPagarDadosAdd() = default;

void TfrmPagarDadosAdd::firstShow() {
    // The first due date must be valid for the bill to be saved, so it starts at today.
    edtVencimento->setDate(QDate::currentDate());
    edtDocumento->setFocus();
}

bool TfrmPagarDadosAdd::eventFilter(QObject* watched, QEvent* event) {
    // Enter in "Pedido" goes on to the number of instalments.
    if (watched == edtPedido && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the numeric keypad; both must be
        // tested for them to act alike.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            edtParcelas->setFocus(Qt::TabFocusReason);
            // The number is selected so that typing replaces it: with 1 in the box, typing 3 gives
            // 3 and not 13.
            edtParcelas->selectAll();
            // The key ends here. Passed on, it would also get the form's own handling of Enter,
            // which could move the focus away again.
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void TfrmPagarDadosAdd::btnFornecedorClick() {
    // The lookup keeps its last choice; a lookup closed without one leaves the boxes as they were.
    DM()->CodigoFornecedor = 0;
    DM()->NomeFornecedor.clear();
    // Both signs must agree before it counts as no choice. A result of 0 that comes with a name
    // still fills the boxes, so a supplier whose code is 0 can be chosen.
    if (DM()->PesquisaFornecedor() == 0 && DM()->NomeFornecedor.isEmpty())
        return;
    edtCodFornecedor->setText(QString::number(DM()->CodigoFornecedor));
    lblFornecedor->setText(DM()->NomeFornecedor);
}

void TfrmPagarDadosAdd::btnPlanoContasClick() {
    // The fields are shared and may hold an earlier choice. Emptied first, a code found in them
    // afterwards can only come from this lookup; if there is none, the boxes keep what they had.
    DM()->CodigoPlanoContas.clear();
    DM()->DescricaoPlanoContas.clear();
    DM()->PesquisaPlanoContas();
    if (DM()->CodigoPlanoContas.isEmpty())
        return;
    edtPlanoContas->setText(DM()->CodigoPlanoContas);
    lblPlanoContas->setText(DM()->DescricaoPlanoContas);
}

void TfrmPagarDadosAdd::btnCentroCustoClick() {
    TfrmCentroCustoSelecao selection(this);
    selection.showModal();
    // The selection window is not given the earlier centres, and what it holds on closing replaces
    // them as a whole. Choosing a second time therefore doesn't add to the first choice.
    centres_ = selection.choice().centres();
    // Redrawn from centres_ at once, because saving takes the list and not the table: the two must
    // show the same.
    showCostCentres(gridCentroCusto, centres_);
}

// Every check stands before the write, so a refusal leaves the database untouched and everything
// typed still in the boxes.
void TfrmPagarDadosAdd::btnSalvarClick() {
    if (edtCodFornecedor->text().isEmpty()) {
        ui::Messages::warning(QStringLiteral("O Campo Fornecedor é obrigatório"));
        ui::focusNamedBox(edtCodFornecedor);
        return;
    }
    if (edtPlanoContas->text().isEmpty()) {
        ui::Messages::warning(QStringLiteral("O Campo Plano de Contas é obrigatório"));
        ui::focusNamedBox(edtPlanoContas);
        return;
    }
    double value = 0;
    try {
        // Text that can't be read as a number leaves value at 0, and so ends in the same warning
        // as a zero.
        value = edtValor->GetValue();
    } catch (const text::ConversionError&) {
    }
    // Written as a negation so that a value that is not a number is refused too; comparing it with
    // <= 0 would let it through.
    if (!(value > 0)) {
        ui::Messages::warning(QStringLiteral("O Valor deve ser maior do que 0 (Zero)"));
        edtValor->setFocus();
        return;
    }
    if (edtParcelas->value() <= 0) {
        ui::Messages::warning(QStringLiteral("A quantidade de parcelas deve ser igual ou superior a 1 (Um)"));
        edtParcelas->setFocus();
        return;
    }
    if (!competenceValid(edtCompetencia->text())) {
        ui::Messages::warning(kCompetenceFormat);
        edtCompetencia->setFocus();
        return;
    }
    if (!edtVencimento->date().isValid()) {
        ui::Messages::warning(refusal::invalidDate);
        edtVencimento->setFocus();
        return;
    }
    // The emission date is optional: a blank box passes, and only something typed that is no real
    // date is refused.
    if (!edtEmissao->isBlank() && !edtEmissao->date().isValid()) {
        ui::Messages::warning(refusal::invalidDate);
        edtEmissao->setFocus();
        return;
    }
    NewBill bill;
    bill.numd = edtDocumento->text();
    bill.supplierCode = edtCodFornecedor->text().toInt();
    // Never the "---" the label starts with: the lookup sets code and name together, and the code
    // was found filled above.
    bill.supplierName = lblFornecedor->text();
    bill.plcon = edtPlanoContas->text();
    bill.planName = lblPlanoContas->text();
    bill.classification = cmbClassificacao->currentText();
    bill.firstDue = edtVencimento->date();
    bill.value = value;
    bill.instalments = edtParcelas->value();
    // The payment form is optional. It is taken only when the box has both a text and a key;
    // otherwise formCode and formName keep the defaults of NewBill.
    if (!cmbFormaPgto->displayText().trimmed().isEmpty() && cmbFormaPgto->keyValue().isValid()) {
        bill.formCode = cmbFormaPgto->keyValue().toInt();
        bill.formName = cmbFormaPgto->displayText();
    }
    bill.competence = edtCompetencia->text();
    bill.observation = edtHistorico->text();
    bill.comments = memComentarios->toPlainText();
    // An empty text would convert to 0, an order number nobody typed, so a blank box leaves the
    // default in place.
    if (!edtPedido->text().trimmed().isEmpty())
        bill.pedido = edtPedido->text().trimmed().toInt();
    bill.emission = edtEmissao->date();
    if (!runWrite([&](db::Transaction& tr) { saved_ = enterBill(tr, bill, centres_); })) {
        // saved_ is set inside the transaction, so it may already hold keys when a later step
        // fails. Those instalments were not kept, and the caller must not see their keys. The
        // window stays open for another try.
        saved_.clear();
        return;
    }
    close();
}

#include "moc_untPagarDadosAdd.cpp"
