/*
 * Edits or shows one supplier, the current record of the shared dataset, through boxes bound to
 * its columns. The caller has already started the insert or edit, or left the dataset alone for
 * viewing; this window never starts one. The CEP and CNPJ lookups write into the dataset's fields
 * rather than into the boxes. Saving checks the entry, posts and closes, while closing without
 * saving reaches done, which cancels a pending edit, so the list does not get the dataset back
 * with a half-finished record.
 */
#include "registers/untFornecedorDados.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/net/HttpGet.h"
#include "platform/text/ConversionError.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Messages.h"
#include "registers/FieldEdits.h"
#include "registers/RegistryNumber.h"
#include "registers/SupplierRules.h"
#include "registers/untFornecedorConsultaCNPJ.h"
#include "shell/U_DM.h"
#include "shell/U_DM_Routines.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCepFormat = QStringLiteral("O CEP deve ser digitado corretamente, usando ou não o hífen");

// Eight characters without a hyphen, or nine with the hyphen in the sixth place.
bool postalCodeShape(const QString& cep) {
    // Only the length and the hyphen are tested, not whether the rest are digits: "12345678" and
    // "12345-678" pass, while "1234-5678" fails because its hyphen has index 4 instead of 5.
    if (cep.size() == 8)
        return !cep.contains(QLatin1Char('-'));
    return cep.size() == 9 && cep.indexOf(QLatin1Char('-')) == 5 && cep.count(QLatin1Char('-')) == 1;
}

} // namespace

// Builds the boxes, links their tab order and connects the buttons. The dataset is held by
// reference and belongs to the data module, so it must outlive this window.
TfrmFornecedorDados::TfrmFornecedorDados(bool dataEnabled, QWidget* owner)
    : ui::Form(owner), qrFornecedor(*DM()->qrFornecedor), dataEnabled_(dataEnabled) {
    setObjectName(QStringLiteral("frmFornecedorDados"));
    setWindowTitle(QStringLiteral("Dados do Fornecedor"));
    setEnterKeys(ui::EnterKeys::EnterOnly);

    grpDados = new QGroupBox(this);
    grpDados->setObjectName(QStringLiteral("grpDados"));
    auto* g = new QGridLayout(grpDados);
    auto label = [&](const QString& text, int row, int col, QWidget* buddy) {
        auto* l = new QLabel(text, grpDados);
        l->setBuddy(buddy);
        g->addWidget(l, row, col, Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };

    auto* codigo = new ui::DbEdit(grpDados);
    codigo->setObjectName(QStringLiteral("edtCodigo"));
    codigo->setField(&qrFornecedor, QStringLiteral("CODIGO"));
    // The code is never typed: a new supplier gets it when the record is posted. Without focus the
    // box also stays out of the Enter and Tab order.
    codigo->setReadOnly(true);
    codigo->setFocusPolicy(Qt::NoFocus);
    codigo->setMaximumWidth(80);
    lblCodigo = label(QStringLiteral("Código"), 0, 0, codigo);
    g->addWidget(codigo, 0, 1);

    edtTipo = new ui::DbRadioGroup(QStringLiteral("  Tipo  "), grpDados);
    edtTipo->setObjectName(QStringLiteral("edtTipo"));
    // Captions and stored values pair up by place: index 0 is "Jurídica" and stores "2", index 1
    // is "Física" and stores "1". The code below tests the index, not the stored value, so the
    // order must stay.
    edtTipo->setItems({QStringLiteral("Jurídica"), QStringLiteral("Física")}, {QStringLiteral("2"), QStringLiteral("1")});
    edtTipo->setColumns(2);
    edtTipo->setField(&qrFornecedor, QStringLiteral("TIPO"));
    g->addWidget(edtTipo, 0, 2, 1, 2);

    auto* cadastro = new ui::DbDateEdit(grpDados);
    cadastro->setObjectName(QStringLiteral("edtDataCadastro"));
    cadastro->setField(&qrFornecedor, QStringLiteral("DTCAD"));
    cadastro->calendar()->setWindowTitle(QStringLiteral("Selecione uma Data"));
    cadastro->setMaximumWidth(120);
    // boxes_ finds a box by its column name. Boxes that edit() does not make have to be entered by
    // hand, as here.
    boxes_.insert(QStringLiteral("DTCAD"), cadastro);
    label(QStringLiteral("Data Cadastro"), 1, 0, cadastro);
    g->addWidget(cadastro, 1, 1);

    // A FieldEdit instead of a plain DbEdit, for its exited signal: that is what starts the check
    // for a number already registered.
    auto* cnpj = new registers::FieldEdit(grpDados);
    cnpj->setObjectName(QStringLiteral("edtCNPJ"));
    cnpj->setField(&qrFornecedor, QStringLiteral("CGC"));
    boxes_.insert(QStringLiteral("CGC"), cnpj);
    edtCNPJ = cnpj;
    lblCNPJ = label(QStringLiteral("CNPJ"), 2, 0, edtCNPJ);
    g->addWidget(edtCNPJ, 2, 1);
    btnPesquisarCNPJ = new QPushButton(QStringLiteral("Pesquisar CNPJ"), grpDados);
    btnPesquisarCNPJ->setObjectName(QStringLiteral("btnPesquisarCNPJ"));
    btnPesquisarCNPJ->setAutoDefault(false);
    g->addWidget(btnPesquisarCNPJ, 2, 2);

    auto* inscricao = edit(QStringLiteral("INSCRICAO"), QStringLiteral("edtInscrEst"));
    lblInscrEst = label(QStringLiteral("Insc. Estadual"), 3, 0, inscricao);
    g->addWidget(inscricao, 3, 1);
    auto* nascimento = new ui::DbDateEdit(grpDados);
    nascimento->setObjectName(QStringLiteral("edtDataNascimento"));
    nascimento->setField(&qrFornecedor, QStringLiteral("FORNASCIMENTO"));
    nascimento->calendar()->setWindowTitle(QStringLiteral("Selecione uma Data"));
    nascimento->setMaximumWidth(120);
    boxes_.insert(QStringLiteral("FORNASCIMENTO"), nascimento);
    label(QStringLiteral("Data Nascimento"), 3, 2, nascimento);
    g->addWidget(nascimento, 3, 3);

    edtRazao = edit(QStringLiteral("RAZAO"), QStringLiteral("edtRazao"));
    lblRazao = label(QStringLiteral("Razão Social"), 4, 0, edtRazao);
    g->addWidget(edtRazao, 4, 1, 1, 3);
    auto* fantasia = edit(QStringLiteral("FANTAZIA"), QStringLiteral("edtFantasia"));
    lblFantasia = label(QStringLiteral("Nome de Fantasia"), 5, 0, fantasia);
    g->addWidget(fantasia, 5, 1, 1, 3);

    edtCEP = edit(QStringLiteral("CEP"), QStringLiteral("edtCEP"));
    edtCEP->setMaximumWidth(100);
    label(QStringLiteral("CEP"), 6, 0, edtCEP);
    g->addWidget(edtCEP, 6, 1);
    btnPesquisarCEP = new QPushButton(QStringLiteral("Pesquisar CEP"), grpDados);
    btnPesquisarCEP->setObjectName(QStringLiteral("btnPesquisarCEP"));
    btnPesquisarCEP->setAutoDefault(false);
    g->addWidget(btnPesquisarCEP, 6, 2);

    struct Row {
        const char* column;
        const char* name;
        const char* caption;
    };
    // The order of this table is both the order on the screen and the order in which Enter visits
    // the boxes. Captions contain accents and are read as UTF-8; column and object names are plain
    // ASCII.
    static const Row rows[] = {
        {"ENDERECO", "edtEndereco", "Endereço"}, {"BAIRRO", "edtBairro", "Bairro"},
        {"CIDADE", "edtCidade", "Cidade"},       {"UF", "edtUF", "UF"},
        {"TELEFONE", "edtTelefone", "Telefone"}, {"FAX", "edtFax", "Fax"},
        {"CONTATO", "edtContato", "Contato"},    {"EMAIL", "edtMail", "E-Mail"},
        {"FORPIX", "edtPix", "PIX"},             {"BANCO", "edtBanco", "Banco"},
        {"AGENCIA", "edtAgencia", "Agência"},    {"CONTA", "edtConta", "Conta"},
        {"FAVORECIDO", "edtFavorecido", "Favorecido"}, {"SITE", "edtSite", "Site"},
        {"OBS", "edtObs", "Obs"},
    };
    // Rows 0 to 6 hold the boxes placed above, so the fifteen entries of the table fill rows 7 to
    // 21.
    int row = 7;
    for (const Row& r : rows) {
        ui::DbEdit* box = edit(QString::fromLatin1(r.column), QString::fromLatin1(r.name));
        label(QString::fromUtf8(r.caption), row, 0, box);
        g->addWidget(box, row, 1, 1, 3);
        ++row;
    }
    // UF, EMAIL, SITE and OBS must stay in the table: for a missing column the lookup gives a null
    // pointer, which these calls or the event filter setup would then use.
    qobject_cast<ui::DbEdit*>(boxes_.value(QStringLiteral("UF")))->setMaximumWidth(40);
    for (const char* lower : {"EMAIL", "SITE"})
        qobject_cast<ui::DbEdit*>(boxes_.value(QString::fromLatin1(lower)))->setCharCase(ui::CharCase::Lower);
    edtObs = qobject_cast<ui::DbEdit*>(boxes_.value(QStringLiteral("OBS")));
    g->setColumnStretch(3, 1);

    btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar->setAutoDefault(false);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSalvar);
    buttons->addWidget(btnCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grpDados, 1);
    layout->addLayout(buttons);

    // Enter goes through the boxes in the order of the columns and from "Obs" to "&Salvar".
    QList<QWidget*> order = {cadastro, edtCNPJ, btnPesquisarCNPJ, inscricao, nascimento, edtRazao, fantasia, edtCEP,
                             btnPesquisarCEP};
    // OBS is the last entry and so comes right before the save button. A box added after it would
    // be passed over by Enter, because eventFilter jumps from "Obs" straight to saving.
    for (const Row& r : rows)
        order << boxes_.value(QString::fromLatin1(r.column));
    order << btnSalvar << btnCancelar << edtTipo;
    // setTabOrder puts the second widget right behind the first, so the pairs have to be linked
    // from front to back for the whole chain to hold.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    edtObs->installEventFilter(this);

    // The boxes and both lookup buttons are children of the group, so this one call disables them
    // all for viewing. "Cancelar" lies outside it and still closes the window.
    grpDados->setEnabled(dataEnabled_);
    btnSalvar->setEnabled(dataEnabled_);
    resize(620, 720);

    connectGuarded(edtTipo, &ui::DbRadioGroup::itemIndexChanged, [this] { presentType(); });
    connectGuarded(cnpj, &registers::FieldEdit::exited, [this] { numberLeft(); });
    connectGuarded(btnSalvar, &QPushButton::clicked, [this] { btnSalvarClick(); });
    connectGuarded(btnCancelar, &QPushButton::clicked, [this] { btnCancelarClick(); });
    connectGuarded(btnPesquisarCEP, &QPushButton::clicked, [this] { btnPesquisarCEPClick(); });
    connectGuarded(btnPesquisarCNPJ, &QPushButton::clicked, [this] { btnPesquisarCNPJClick(); });
    // The signal tells only of changes, so the labels for the type already loaded are set by a
    // direct call.
    presentType();
}

TfrmFornecedorDados::~TfrmFornecedorDados() = default;

// Makes a box, binds it to its column and enters it in boxes_. Placing it in the grid is left to
// the caller.
ui::DbEdit* TfrmFornecedorDados::edit(const QString& column, const QString& objectName) {
    auto* box = new ui::DbEdit(grpDados);
    box->setObjectName(objectName);
    box->setField(&qrFornecedor, column);
    boxes_.insert(column, box);
    return box;
}

// At the first show the labels are matched once more to the type now in the group, and an editable
// window starts on the number box.
void TfrmFornecedorDados::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    if (started_)
        return;
    started_ = true;
    presentType();
    if (dataEnabled_)
        edtCNPJ->setFocus(Qt::TabFocusReason);
}

// Index 1 means a person; every other index is treated as a company. The captions are more than
// decoration: btnSalvarClick passes those of the number and the name to the save check.
void TfrmFornecedorDados::presentType() {
    const bool person = edtTipo->itemIndex() == 1;
    lblCNPJ->setText(person ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
    lblInscrEst->setText(person ? QStringLiteral("Identidade (RG)") : QStringLiteral("Insc. Estadual"));
    lblRazao->setText(person ? QStringLiteral("Nome Completo") : QStringLiteral("Razão Social"));
    lblFantasia->setText(person ? QStringLiteral("Apelido") : QStringLiteral("Nome de Fantasia"));
    // When the window only shows data the button stays disabled even so, since Qt does not enable
    // a child of a disabled group.
    btnPesquisarCNPJ->setEnabled(!person);
}

// Enter in "Obs", from the main keys or the keypad, moves to the save button without pressing it.
// Returning true consumes the key, so neither the box nor the form handles it a second time.
bool TfrmFornecedorDados::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtObs && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnSalvar->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// A plain Escape does the same as "Cancelar"; with a modifier held the key goes to the base class.
void TfrmFornecedorDados::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ui::runGuarded([this] { btnCancelarClick(); });
        return;
    }
    ui::Form::keyPressEvent(event);
}

// Runs each time the number box is left, but only for a new supplier: one being altered already
// has its own row in the table that is searched.
void TfrmFornecedorDados::numberLeft() {
    if (qrFornecedor.state() != db::DatasetState::Insert)
        return;
    const QString number = edtCNPJ->text();
    // Told once for a number: leaving the box again (for the save button, say) goes on.
    if (number == warnedNumber_)
        return;
    const QString holder = registers::holderOfNumber(DM()->BcoDadosTransaction(), QStringLiteral("FORNECEDORES"),
                                                     QStringLiteral("RAZAO"), QStringLiteral("CGC"), number);
    // Tests for null, not for empty: a holder whose name is an empty text still brings the
    // warning.
    if (holder.isNull())
        return;
    // Remembered before the message opens, so that leaving the box again meanwhile finds the
    // number already told. A different number is checked anew.
    warnedNumber_ = number;
    // A warning only: the save goes on.
    ui::Messages::warning(QStringLiteral("Cadastro existente: %1.\nVerifique os dados...").arg(holder));
    registers::focusAgain(edtCNPJ);
}

// Checks the entry, posts it and closes. After a refusal or a database error the window stays
// open, so the user can correct the entry or cancel.
void TfrmFornecedorDados::btnSalvarClick() {
    if (!qrFornecedor.isEditing())
        return;
    registers::SupplierEntry entry;
    entry.tipo = qrFornecedor.fieldByName(QStringLiteral("TIPO")).asString();
    entry.number = edtCNPJ->text();
    // The label goes along with the number, so the check receives "CPF" for a person and "CNPJ"
    // for a company.
    entry.numberLabel = lblCNPJ->text();
    entry.name = edtRazao->text();
    entry.nameLabel = lblRazao->text();
    const registers::SupplierRefusal refusal = registers::supplierSaveRefusal(entry);
    // An empty message means that the entry is accepted. Otherwise refusal.box tells which box
    // gets the focus: the name for SupplierBox::Name, the number for the rest.
    if (!refusal.message.isEmpty()) {
        ui::Messages::warning(refusal.message);
        (refusal.box == registers::SupplierBox::Name ? edtRazao : edtCNPJ)->setFocus(Qt::TabFocusReason);
        return;
    }
    try {
        qrFornecedor.post();   // the data module gives a new supplier its code and date
    } catch (const db::Error&) {
        ui::Messages::warning(QStringLiteral("Houve erro na gravação!"));
        return;
    }
    close();
}

// Discards the pending insert or edit, then closes. A window opened for viewing leaves the
// dataset's state alone here.
void TfrmFornecedorDados::btnCancelarClick() {
    if (dataEnabled_ && qrFornecedor.isEditing())
        qrFornecedor.cancel();
    close();
}

// Stores an empty text as null, so a lookup result without a value clears the column.
void TfrmFornecedorDados::setColumn(const QString& column, const QString& value) {
    qrFornecedor.fieldByName(column).setValue(value.isEmpty() ? QVariant() : QVariant(value));
}

void TfrmFornecedorDados::btnPesquisarCEPClick() {
    const QString cep = edtCEP->text();
    // A code of the wrong shape is turned away before the service is asked.
    if (!postalCodeShape(cep)) {
        ui::Messages::warning(kCepFormat);
        return;
    }
    TResultCEP found;
    try {
        // Three outcomes end without touching the address: false for a code that was not found, a
        // conversion error, which gets the same message as a wrong shape, and a network error,
        // whose own text is added to the warning.
        if (!DM()->ConsultaCEP(cep, found)) {
            // What was typed stays: the user may know the address better than the service.
            ui::Messages::warning(QStringLiteral("CEP não localizado. O endereço digitado foi mantido."));
            return;
        }
    } catch (const text::ConversionError&) {
        ui::Messages::warning(kCepFormat);
        return;
    } catch (const net::NetworkError& e) {
        ui::Messages::warning(QStringLiteral("Não foi possível consultar o CEP. ") + e.message());
        return;
    }
    // The fields are written only while the record is being inserted or edited; otherwise the
    // answer is dropped.
    if (!qrFornecedor.isEditing())
        return;
    const bool capitals = registers::lookupCapitalsOption();
    // All four columns are replaced, typed text included. Each value first takes the letter case
    // set by the option read above.
    setColumn(QStringLiteral("ENDERECO"), registers::lookupCase(found.Logradouro, capitals));
    setColumn(QStringLiteral("BAIRRO"), registers::lookupCase(found.Bairro, capitals));
    setColumn(QStringLiteral("CIDADE"), registers::lookupCase(found.Localidade, capitals));
    setColumn(QStringLiteral("UF"), registers::lookupCase(found.Uf, capitals));
}

void TfrmFornecedorDados::btnPesquisarCNPJClick() {
    if (edtTipo->itemIndex() == 1) {
        ui::Messages::warning(QStringLiteral("A Consulta esta disponível somente para CNPJ."));
        return;
    }
    TfrmFornecedorConsultaCNPJ lookup(this);
    // Hands over the number typed so far. Nothing is read back after the window closes, because
    // the lookup writes its result straight into the shared dataset.
    lookup.EditCNPJ->setText(edtCNPJ->text());
    lookup.showModal();
}

// The last stop on every close that ends the dialog. After a save or "Cancelar" there is no edit
// left to cancel; for other ways out, the cancel here keeps the list from getting its dataset back
// in insert or edit state.
void TfrmFornecedorDados::done(int result) {
    ui::runGuarded([this] {
        if (qrFornecedor.isEditing())
            qrFornecedor.cancel();
    });
    ui::Form::done(result);
}

#include "moc_untFornecedorDados.cpp"
