/*
 * Runs the supplier register, where the person type decides whether the registry number is shown
 * and checked as a CPF or a CNPJ. Leaving the type box, searching or using the navigator leads to
 * presentType, which switches mask and label together. Leaving the number box looks for another
 * holder and then checks the number, while the save itself tests just that type and number are
 * present. A timer rereads the shown row every second; it is stopped while a record is included or
 * altered and started again after a kept save or a cancel.
 */
#include "registers/U_Fornecedores.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Messages.h"
#include "registers/FieldEdits.h"
#include "registers/RegistryNumber.h"
#include "registers/RegistryNumberBox.h"
#include "registers/U_Pesqfor.h"
#include "shell/KeyCounters.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using registers::FieldEdit;

namespace {

registers::RegisterProfile supplierProfile() {
    registers::RegisterProfile p;
    p.objectName = QStringLiteral("F_Fornecedores");
    p.caption = QStringLiteral("Manutenção do Cadastro de Fornecedores");
    p.table = QStringLiteral("FORNECEDORES");
    p.keyField = QStringLiteral("CODIGO");
    // The key comes from the suppliers' one numbering (below), not from the frame's generator.
    p.includePosition = 7;
    p.alterPosition = 13;
    p.deletePosition = 19;
    p.searchPosition = 25;
    p.style = registers::RegisterStyle::Record;
    p.closeAfterDelete = true;
    p.keys = ui::EnterKeys::Full;
    return p;
}

// Looks at the first character only: an untouched mask begins with a blank, so it counts as empty
// although its punctuation makes the text non-empty. A number typed from the second position on
// counts as empty too.
bool numberIsEmpty(const QString& text) {
    return text.isEmpty() || text.startsWith(QLatin1Char(' '));
}

} // namespace

TF_Fornecedores::TF_Fornecedores(QWidget* owner) : registers::RegisterFrame(supplierProfile(), owner) {
    // Both supplier windows number from GEN_FORNECEDORES_ID, kept above every code already given.
    shell::useGeneratorAboveKey(Query1(), QStringLiteral("FORNECEDORES"), QStringLiteral("CODIGO"),
                                QStringLiteral("GEN_FORNECEDORES_ID"));
    bt_inclui()->setText(QStringLiteral("&Incluir     "));
    bt_alterar()->setText(QStringLiteral("&Alterar     "));
    bt_excluir()->setText(QStringLiteral("&Excluir      "));
    bt_grava()->setText(QStringLiteral("&Grava        "));
    bt_cancela()->setText(QStringLiteral("&Cancela     "));
    bt_pesquisa()->setText(QStringLiteral("Pesquisa"));
    bt_sair()->setText(QStringLiteral("Sair            "));
    // The mask and label depend on the row's type, so they have to follow each move to another
    // record.
    connectGuarded(addNavigator(), &ui::DbNavigator::clicked, [this] { showRecordType(); });

    auto* grid = new QGridLayout;
    int row = 0;
    // Puts a label and its box on the next grid row and returns the label, so that a caller can
    // rename it later. It advances row, which the code below relies on.
    auto place = [&](const QString& label, QWidget* box, int span = 3) {
        auto* l = new QLabel(label, body());
        l->setBuddy(box);
        grid->addWidget(l, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(box, row, 1, 1, span);
        ++row;
        return l;
    };

    auto* codigo = edit(body(), QStringLiteral("CODIGO"));
    codigo->setMaximumWidth(90);
    // The code box is registered as the key control in addition to being a record control.
    setKeyControl(codigo);
    place(QStringLiteral("Código"), codigo, 1);

    tipo_ = edit(body(), QStringLiteral("TIPO"));
    tipo_->setMaximumWidth(40);
    auto* hints = new QLabel(QStringLiteral("1=Física:  2=Jurídica:"), body());
    place(QStringLiteral("Tipo"), tipo_, 1);
    // place has already moved on: Tipo went to row 1 and row is now 2, so row - 1 sets the hint
    // beside it. Column 2 is free because the Tipo box spans one column.
    grid->addWidget(hints, row - 1, 2);

    // edit() builds plain field boxes, so the date box repeats its steps here: name, field, record
    // control and entry in boxes_.
    dtcad_ = new registers::FieldDateEdit(body());
    dtcad_->setObjectName(QStringLiteral("DTCAD"));
    dtcad_->setField(&Query1(), QStringLiteral("DTCAD"));
    dtcad_->setMaximumWidth(110);
    addRecordControl(dtcad_);
    boxes_.insert(QStringLiteral("DTCAD"), dtcad_);
    place(QStringLiteral("Dt. Cadastro"), dtcad_, 1);

    place(QStringLiteral("Insc. Estadual"), edit(body(), QStringLiteral("INSCRICAO")), 1);
    cgc_ = edit(body(), QStringLiteral("CGC"));
    // The window starts as for type 2, with mask and label both on CNPJ, until presentType meets a
    // type 1.
    cgc_->setEditMask(registers::cnpjMask);
    cgc_->setMaximumWidth(180);
    cgcLabel_ = place(QStringLiteral("CNPJ"), cgc_, 1);
    cgcLabel_->setObjectName(QStringLiteral("lblCGC"));
    place(QStringLiteral("Razão Social"), edit(body(), QStringLiteral("RAZAO")));
    place(QStringLiteral("Nome de Fantasia"), edit(body(), QStringLiteral("FANTAZIA")));
    place(QStringLiteral("Endereço"), edit(body(), QStringLiteral("ENDERECO")));
    place(QStringLiteral("Bairro"), edit(body(), QStringLiteral("BAIRRO")));
    place(QStringLiteral("Cidade"), edit(body(), QStringLiteral("CIDADE")));
    auto* uf = edit(body(), QStringLiteral("UF"));
    uf->setMaximumWidth(40);
    place(QStringLiteral("UF"), uf, 1);
    auto* cep = edit(body(), QStringLiteral("CEP"));
    cep->setMaximumWidth(100);
    place(QStringLiteral("CEP"), cep, 1);
    place(QStringLiteral("Telefone"), edit(body(), QStringLiteral("TELEFONE")));
    place(QStringLiteral("Fax"), edit(body(), QStringLiteral("FAX")), 1);
    place(QStringLiteral("Contato"), edit(body(), QStringLiteral("CONTATO")));
    auto* email = edit(body(), QStringLiteral("EMAIL"));
    email->setCharCase(ui::CharCase::Lower);
    place(QStringLiteral("E-Mail"), email);
    auto* site = edit(body(), QStringLiteral("SITE"));
    site->setCharCase(ui::CharCase::Lower);
    place(QStringLiteral("Site"), site);
    place(QStringLiteral("Obs"), edit(body(), QStringLiteral("OBS")));
    grid->setColumnStretch(3, 1);
    // row now stands one past the last box (18 after the eighteen placed), so this empty row takes
    // the spare height.
    grid->setRowStretch(row, 1);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);

    // Only prepared here; started() sets it running.
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] { refreshRecord(); });

    connectGuarded(tipo_, &FieldEdit::exited, [this] { typeExit(); });
    connectGuarded(cgc_, &FieldEdit::exited, [this] { numberExit(); });
    resize(640, 560);
}

TF_Fornecedores::~TF_Fornecedores() = default;

// Creates a box bound to the column and files it under the column name in boxes_. A second call
// for the same column would replace the first entry there.
FieldEdit* TF_Fornecedores::edit(QWidget* parent, const QString& column) {
    auto* box = new FieldEdit(parent);
    box->setObjectName(column);
    box->setField(&Query1(), column);
    addRecordControl(box);
    boxes_.insert(column, box);
    return box;
}

QWidget* TF_Fornecedores::firstField() const { return tipo_; }

// The registration date is not open to typing; included() fills it with the current date.
bool TF_Fornecedores::allowsEditing(QWidget* control) const { return control != dtcad_; }

void TF_Fornecedores::started() { timer_->start(); }

// Stops the timer before the new row is filled, so no tick falls into the editing.
void TF_Fornecedores::included() {
    timer_->stop();
    Query1().fieldByName(QStringLiteral("DTCAD")).setValue(QDate::currentDate());
}

void TF_Fornecedores::altered() { timer_->stop(); }

// The type is tested first because it decides what kind of number is expected. Whether the number
// is valid is tested in numberExit, not here.
bool TF_Fornecedores::checkBeforeSave() {
    if (registers::refuseEmptyPersonType(tipo_))
        return false;
    if (numberIsEmpty(cgc_->text())) {
        ui::Messages::showMessage(QStringLiteral("É obrigatório informar o CNPJ"));
        ui::focusNamedBox(cgc_);
        return false;
    }
    return true;
}

// The mode is cleared and the timer restarted only when the write was kept; otherwise both stay as
// they are for the editing that goes on.
void TF_Fornecedores::saved() {
    if (!lastWriteKept())
        return;   // the failure was told; the record is still being edited
    setModoEdicao(QString());
    timer_->start();
}

void TF_Fornecedores::cancelled() { timer_->start(); }

void TF_Fornecedores::deleted() {
    if (lastWriteKept())
        setModoEdicao(QString());
}

std::unique_ptr<registers::SearchWindow> TF_Fornecedores::createSearchWindow() {
    return std::make_unique<TF_Pesqfor>(this);
}

void TF_Fornecedores::searched() { showRecordType(); }

void TF_Fornecedores::showRecordType() {
    db::Query& q = Query1();
    // With no row there is no type to read, and the last mask and label stay.
    if (q.isActive() && !q.isEmpty())
        presentType(q.fieldByName(QStringLiteral("TIPO")).asString());
}

// Type "1" gives the CPF mask and label, "2" those of the CNPJ; for another value both are left
// alone, so they cannot disagree.
void TF_Fornecedores::presentType(const QString& type) {
    const bool person = type == QLatin1String("1");
    if (!person && type != QLatin1String("2"))
        return;
    cgc_->setEditMask(person ? registers::cpfMask : registers::cnpjMask);
    // The number is shown again from the row through the new mask.
    if (cgc_->link().onShow)
        cgc_->link().onShow();
    cgcLabel_->setText(person ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
}

void TF_Fornecedores::typeExit() {
    if (!Query1().isEditing())
        return;   // left because the editing ended
    // An empty result means no type was accepted, and the present mask is kept.
    const QString type = registers::acceptPersonType(tipo_);
    if (!type.isEmpty())
        presentType(type);
}

// Warns of a number already held by another supplier, then goes on to the check of the number
// itself. A type other than "1", even an empty one, is treated as a company.
void TF_Fornecedores::numberExit() {
    if (!Query1().isEditing())
        return;   // left because the editing ended
    const QString type = tipo_->text().trimmed();
    const bool person = type == QLatin1String("1");
    const QString number = cgc_->text();

    // Nothing is looked up in mode "2" or for a box holding just the empty mask of its type.
    if (ModoEdicao() != QLatin1String("2") && number != (person ? registers::emptyCpf : registers::emptyCnpj)) {
        const QString holder = registers::holderOfNumber(IBTransaction1(), QStringLiteral("FORNECEDORES"), QStringLiteral("RAZAO"),
                                                         QStringLiteral("CGC"), number);
        // Null means that no holder was found; a holder whose RAZAO is an empty string still
        // brings the warning.
        if (!holder.isNull()) {
            // A warning only: the save goes on.
            ui::Messages::showMessage(QStringLiteral("Fornecedor cadastrado com o nome de: ") + holder);
            registers::focusAgain(cgc_);
        }
    }

    // A box holding only its mask (or nothing, the type not given yet) was left empty: no check,
    // the save asks for the number; the box keeps the focus only for a number the clerk typed.
    if (numberIsEmpty(number))
        return;
    registers::acceptRegistryNumber(cgc_, Query1().fieldByName(QStringLiteral("CGC")), person,
                                    QStringLiteral("CNPJ Inválido !"));
}

// Picks up changes to the shown row made elsewhere. The editing test backs up the stopped timer,
// so a tick does not reread a row being typed into.
void TF_Fornecedores::refreshRecord() {
    db::Query& q = Query1();
    if (!q.isActive() || q.isEditing() || q.isEmpty())
        return;
    try {
        q.refresh();
    } catch (const db::Error&) {
        // The database out of reach for a moment: the next tick tries again, without a message
        // every second.
    }
}

#include "moc_U_Fornecedores.cpp"
