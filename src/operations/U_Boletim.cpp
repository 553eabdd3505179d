/*
 * Enters, changes, deletes, looks up and prints occurrence bulletins of sale orders. Two values
 * steer the window: mode_ decides whether saving inserts or updates, and shown_ holds the number
 * of the stored bulletin that changing and deleting act on. A new bulletin takes its order from a
 * lookup window and its address from the customer's row, while a stored one is read from BOLETIM
 * by its number. Buttons depend on shown_ as well as on the editing state, so setButtons has to
 * run after either changes.
 */
#include "operations/U_Boletim.h"

#include "operations/OccurrenceBulletin.h"
#include "operations/U_Consbol.h"
#include "operations/U_Consvenda.h"
#include "operations/U_Rboletim.h"
#include "order_printing/PeriodFields.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Runs a query whose single parameter is named K and returns its first row. Callers read an empty
// map as no row found.
QVariantMap bulletinRow(db::Transaction& transaction, const QString& sql, const QVariant& key) {
    db::Statement st(transaction, sql);
    st.bind(QStringLiteral("K"), key);
    return st.firstRow();
}

ui::Edit* bulletinBox(QWidget* parent, const char* name, int length) {
    auto* e = new ui::Edit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(length);
    return e;
}

} // namespace

// Both lookup queries are built on the transaction, so transaction_ has to be declared ahead of
// them in the class: members are initialised in the order of their declaration, not of this list.
TF_Boletim::TF_Boletim(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      tercerizado_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from TERCERIZADO Order By NOME"))),
      funcionarios_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from FUNCIONARIOS Order By NOME"))) {
    setObjectName(QStringLiteral("F_Boletim"));
    setWindowTitle(QStringLiteral("Boletim de Ocorrências"));
    setEnterKeys(ui::EnterKeys::Full);
    tercerizado_->setReadOnly(true);
    funcionarios_->setReadOnly(true);

    pedido_ = bulletinBox(this, "EdPedido", 10);
    data_ = new ui::MaskEdit(this);
    data_->setObjectName(QStringLiteral("MkData"));
    order_printing::makeDateBox(*data_);
    codcli_ = bulletinBox(this, "EdCodcli", 10);
    cliente_ = bulletinBox(this, "EdCliente", 60);
    endereco_ = bulletinBox(this, "EdEndereco", 70);
    vendedor_ = bulletinBox(this, "EdVendedor", 30);
    ocorrencia_ = new QPlainTextEdit(this);
    ocorrencia_->setObjectName(QStringLiteral("MmOcorrencia"));
    profissional_ = new ui::DbLookupComboBox(this);
    profissional_->setObjectName(QStringLiteral("DblProfissional"));
    // NOME serves as both the key and the text of the list, so the box is set by name, and
    // GravarClick has to find the matching CODIGO itself.
    profissional_->setListSource(tercerizado_.get(), QStringLiteral("NOME"), QStringLiteral("NOME"));
    vistoriador_ = new ui::DbLookupComboBox(this);
    vistoriador_->setObjectName(QStringLiteral("DblVistoriador"));
    vistoriador_->setListSource(funcionarios_.get(), QStringLiteral("NOME"), QStringLiteral("NOME"));
    numero_ = new QLineEdit(this);
    numero_->setObjectName(QStringLiteral("EdNumero"));
    numero_->setReadOnly(true);

    include_ = ui::commandButton(this, "BtIncluir", QStringLiteral("Incluir"));
    alter_ = ui::commandButton(this, "BtAlterar", QStringLiteral("Alterar"));
    delete_ = ui::commandButton(this, "BtExcluir", QStringLiteral("Excluir"));
    cancel_ = ui::commandButton(this, "BtCancelar", QStringLiteral("Cancelar"));
    save_ = ui::commandButton(this, "BtGravar", QStringLiteral("Gravar"));
    search_ = ui::commandButton(this, "BtConsulta", QStringLiteral("Consulta"));
    print_ = ui::commandButton(this, "BtImprimir", QStringLiteral("Imprimir"));
    leave_ = ui::commandButton(this, "BtSair", QStringLiteral("Sair"));

    auto* grid = new QGridLayout;
    // Puts the caption in the given column and its box in the next one; span counts the columns of
    // the box alone. Column 0 with span 3 gives a caption in 0 and a box over 1 to 3.
    auto add = [this, grid](const QString& caption, QWidget* w, int row, int column, int span = 1) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(w);
        grid->addWidget(l, row, column);
        grid->addWidget(w, row, column + 1, 1, span);
    };
    add(QStringLiteral("Nº do Pedido:"), pedido_, 0, 0);
    add(QStringLiteral("Numero"), numero_, 0, 2);
    add(QStringLiteral("Data............:"), data_, 1, 0);
    add(QStringLiteral("Cliente.........:"), codcli_, 2, 0);
    grid->addWidget(cliente_, 2, 2, 1, 2);
    add(QStringLiteral("Endereço:"), endereco_, 3, 0, 3);
    add(QStringLiteral("Vendedor......:"), vendedor_, 4, 0, 3);
    add(QStringLiteral("Ocorrência na Obra:"), ocorrencia_, 5, 0, 3);
    add(QStringLiteral("Profissional:"), profissional_, 6, 0, 3);
    add(QStringLiteral("Vistoriador:"), vistoriador_, 7, 0, 3);
    grid->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {include_, alter_, delete_, cancel_, save_, search_, print_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(leave_);
    auto* page = new QVBoxLayout(this);
    page->addLayout(grid, 1);
    page->addLayout(buttons);
    resize(760, 560);

    // The boxes start locked; IncluirClick and AlterarClick unlock what each kind of entry may
    // change.
    for (QWidget* w : std::initializer_list<QWidget*>{pedido_, data_, codcli_, cliente_, endereco_, vendedor_, ocorrencia_,
                                                       profissional_, vistoriador_})
        w->setEnabled(false);
    setButtons(true);
    alter_->setEnabled(false);
    delete_->setEnabled(false);
    print_->setEnabled(false);

    connectGuarded(include_, &QPushButton::clicked, [this] { IncluirClick(); });
    connectGuarded(alter_, &QPushButton::clicked, [this] { AlterarClick(); });
    connectGuarded(delete_, &QPushButton::clicked, [this] { ExcluirClick(); });
    connectGuarded(cancel_, &QPushButton::clicked, [this] { CancelarClick(); });
    connectGuarded(save_, &QPushButton::clicked, [this] { GravarClick(); });
    connectGuarded(search_, &QPushButton::clicked, [this] { ConsultaClick(); });
    connectGuarded(print_, &QPushButton::clicked, [this] { ImprimirClick(); });
    connectGuarded(leave_, &QPushButton::clicked, [this] { close(); });
}

TF_Boletim::~TF_Boletim() = default;

// The lookup lists are opened when the window is first shown and not in the constructor. The keys
// are emptied after the opening, so that no name is preselected.
void TF_Boletim::firstShow() {
    tercerizado_->open();
    funcionarios_->open();
    profissional_->setKeyValue({});
    vistoriador_->setKeyValue({});
}

void TF_Boletim::setButtons(bool browsing) {
    // Browsing: a bulletin shown can be altered, deleted and printed; editing: saved or cancelled.
    const bool shown = shown_.has_value();
    // With no bulletin shown, browsing leaves only including and searching enabled; once bulletin
    // 15 is saved or found, altering, deleting and printing join them.
    include_->setEnabled(browsing);
    search_->setEnabled(browsing);
    alter_->setEnabled(browsing && shown);
    delete_->setEnabled(browsing && shown);
    print_->setEnabled(browsing && shown);
    cancel_->setEnabled(!browsing);
    save_->setEnabled(!browsing);
}

// Leaves the number and the two lookup boxes as they are; a caller that wants those blank clears
// them itself.
void TF_Boletim::emptyFields() {
    for (QLineEdit* e : {static_cast<QLineEdit*>(pedido_), static_cast<QLineEdit*>(codcli_), static_cast<QLineEdit*>(cliente_),
                         static_cast<QLineEdit*>(endereco_), static_cast<QLineEdit*>(vendedor_)})
        e->clear();
    data_->setText(QString());
    ocorrencia_->clear();
}

// Starts a new bulletin: blanks the window, switches to editing and asks for the sale order in a
// modal lookup. When the lookup closes without a choice, the order's boxes stay blank and the
// window stays in editing, where CancelarClick leads back.
void TF_Boletim::IncluirClick() {
    mode_ = Mode::New;
    emptyFields();
    numero_->clear();
    profissional_->setKeyValue({});
    vistoriador_->setKeyValue({});
    for (QWidget* w : std::initializer_list<QWidget*>{pedido_, data_, codcli_, cliente_, endereco_, vendedor_, ocorrencia_})
        w->setEnabled(true);
    setButtons(false);

    TF_Consvenda lookup(this);
    ui::execModal(lookup);
    if (lookup.chosen())
        takeOrder(*lookup.chosen());
    // These boxes come from the order chosen, so they are locked again. The date is not among
    // them: it can still be typed over in a new bulletin.
    for (QWidget* w : std::initializer_list<QWidget*>{pedido_, codcli_, cliente_, endereco_, vendedor_})
        w->setEnabled(false);
    profissional_->setEnabled(true);
    vistoriador_->setEnabled(true);
    ocorrencia_->setFocus();
}

// Fills the entry from the order's row. The address is not taken from that row but read from
// CLIENTES by the customer's code.
void TF_Boletim::takeOrder(const QVariantMap& order) {
    pedido_->setText(order.value(QStringLiteral("CODIGO")).toString());
    // The bulletin is dated today, whatever the date of the order.
    data_->setText(text::dateToStr(QDate::currentDate()));
    const QString code = order.value(QStringLiteral("CODCLI")).toString().trimmed();
    codcli_->setText(code);
    cliente_->setText(order.value(QStringLiteral("NOMCLI")).toString());
    // Only a numeric code is looked up: "123" reads customer 123, while "12A" skips the query and
    // leaves the address blank, as does a customer not found.
    bool numeric = false;
    const qint64 number = code.toLongLong(&numeric);
    const QVariantMap customer =
        numeric ? bulletinRow(*transaction_,
                           QStringLiteral("SELECT CLI_ENDERECO, CLI_BAIRRO, CLI_CIDADE, CLI_UF FROM CLIENTES WHERE CLI_NUMERO = :K"), number)
                : QVariantMap();
    endereco_->setText(customer.isEmpty() ? QString() : operations::bulletinAddress(customer));
    vendedor_->setText(order.value(QStringLiteral("VENDEDOR")).toString());
}

// Opens only the occurrence text for changes. The other boxes stay locked, yet GravarClick
// collects them all again for the update.
void TF_Boletim::AlterarClick() {
    if (!shown_)
        return;
    mode_ = Mode::Altered;
    ocorrencia_->setEnabled(true);
    setButtons(false);
    ocorrencia_->setFocus();
}

// Checks the required fields, gathers the bulletin from the boxes and writes it as mode_ says.
// Each early return leaves mode_ and the boxes alone, so the user can correct the entry and save
// again.
void TF_Boletim::GravarClick() {
    if (ocorrencia_->toPlainText().isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("É Obrigatório, Informar a Ocorrência"));
        ui::focusNamedBox(ocorrencia_);
        return;
    }
    if (profissional_->displayText().isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("É Obrigatório, Informar o Profissional"));
        ui::focusNamedBox(profissional_);
        return;
    }
    if (vistoriador_->displayText().isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("É Obrigatório, Informar o Vistoriador"));
        ui::focusNamedBox(vistoriador_);
        return;
    }
    // Numbers and the date convert before anything is written: one that does not stops here, with
    // the conversion's message, and the entry stays open.
    operations::OccurrenceBulletin b;
    b.pedido = text::strToInt(pedido_->text());
    b.data = text::strToDate(data_->text());
    b.codcli = text::strToInt(codcli_->text());
    b.cliente = cliente_->text();
    b.endereco = endereco_->text();
    b.vendedor = vendedor_->text();
    b.ocorrencia = ocorrencia_->toPlainText();
    // The lookup query is moved to the row of the name shown before its CODIGO is read; without
    // this step the code would be that of whatever row the query stood on.
    tercerizado_->locate(QStringLiteral("NOME"), profissional_->displayText());
    b.colocador = profissional_->displayText();
    b.codcol = tercerizado_->fieldByName(QStringLiteral("CODIGO")).value();
    funcionarios_->locate(QStringLiteral("NOME"), vistoriador_->displayText());
    b.vistoriador = vistoriador_->displayText();
    b.codven = funcionarios_->fieldByName(QStringLiteral("CODIGO")).value();

    db::Database& database = DM()->IBDatabase1();
    // An insert gives back the number of the new bulletin, which becomes shown_; an update keeps
    // the number already there. Without a number, or with an update that reports false, the window
    // remains in editing.
    if (mode_ == Mode::New) {
        const std::optional<int> codigo = operations::insertBulletin(database, b);
        if (!codigo)
            return;
        shown_ = codigo;
    } else {
        if (!shown_ || !operations::updateBulletin(database, *shown_, b))
            return;
    }
    // Reached only after a successful write, and shown_ holds a number on both paths, which the
    // lines below rely on.
    mode_ = Mode::Idle;
    for (QWidget* w : std::initializer_list<QWidget*>{pedido_, data_, codcli_, cliente_, endereco_, vendedor_, ocorrencia_,
                                                       profissional_, vistoriador_})
        w->setEnabled(false);
    numero_->setText(QString::number(*shown_));
    setButtons(true);
}

// Also lets go of the bulletin that was being altered: after cancelling a change to bulletin 15
// the window is empty, and 15 has to be searched for again.
void TF_Boletim::CancelarClick() {
    mode_ = Mode::Idle;
    shown_.reset();
    emptyFields();
    numero_->clear();
    profissional_->setKeyValue({});
    vistoriador_->setKeyValue({});
    for (QWidget* w : std::initializer_list<QWidget*>{pedido_, data_, codcli_, cliente_, endereco_, vendedor_, ocorrencia_,
                                                       profissional_, vistoriador_})
        w->setEnabled(false);
    setButtons(true);
}

// Deletes the bulletin shown once the user confirms. The screen is emptied only when the deletion
// reports success; otherwise the bulletin stays displayed with its number.
void TF_Boletim::ExcluirClick() {
    if (!shown_)
        return;
    if (!ui::Messages::confirm(QStringLiteral("Confirma a exclusão?")))
        return;
    if (!operations::deleteBulletin(DM()->IBDatabase1(), *shown_))
        return;
    // Dropped before setButtons runs, so that altering, deleting and printing are disabled along
    // with the emptied window.
    shown_.reset();
    emptyFields();
    numero_->clear();
    setButtons(true);
}

// A key that is not a number converts to 0. With 0 and an empty row nothing is loaded, and a
// bulletin already on screen stays there.
void TF_Boletim::ConsultaClick() {
    TF_Consbol search(this);
    ui::execModal(search);
    const int codigo = search.chosenKey().toInt();
    if (codigo > 0 || !search.chosenRow().isEmpty())
        showBulletin(codigo);
    setButtons(true);
}

// Reads the bulletin again by its number instead of using the search's row. When none is found,
// the boxes and shown_ keep what they had.
void TF_Boletim::showBulletin(int codigo) {
    // Rows with CPD 9 are treated as not found; by SQL's rule for comparisons, so are rows where
    // CPD is null.
    const QVariantMap row = bulletinRow(*transaction_, QStringLiteral("SELECT * FROM BOLETIM WHERE CODIGO = :K AND CPD <> 9"), codigo);
    if (row.isEmpty())
        return;
    auto v = [&row](const char* column) { return row.value(QString::fromLatin1(column)); };
    pedido_->setText(v("PEDIDO").toString());
    // A null date leaves the box blank instead of being converted.
    data_->setText(v("DATA").isNull() ? QString() : text::dateToStr(v("DATA").toDate()));
    codcli_->setText(v("CODCLI").toString());
    cliente_->setText(v("CLIENTE").toString());
    endereco_->setText(v("ENDERECO").toString());
    vendedor_->setText(v("VENDEDOR").toString());
    ocorrencia_->setPlainText(v("OCORRENCIA").toString());
    profissional_->setKeyValue(v("COLOCADOR").isNull() ? QVariant() : v("COLOCADOR"));
    vistoriador_->setKeyValue(v("VISTORIADOR").isNull() ? QVariant() : v("VISTORIADOR"));
    numero_->setText(QString::number(codigo));
    // Set once all the boxes are filled; the caller then runs setButtons, which enables the
    // actions on this bulletin.
    shown_ = codigo;
}

// Prints what the boxes hold, not a fresh read of BOLETIM.
void TF_Boletim::ImprimirClick() {
    RboletimFields f;
    // An untouched date box still holds its separators: two blanks, a slash, two blanks, a slash
    // and trailing blanks trim to "/  /", which is printed as an empty date.
    f.data = data_->text().trimmed() == QLatin1String("/  /") ? QString() : data_->text();
    f.pedido = pedido_->text();
    f.codcli = codcli_->text();
    f.cliente = cliente_->text();
    f.endereco = endereco_->text();
    f.vendedor = vendedor_->text();
    f.ocorrencia = ocorrencia_->toPlainText();
    f.profissional = profissional_->displayText();
    f.vistoriador = vistoriador_->displayText();
    TF_Rboletim form(f, *transaction_);
    form.preview(this);
}

#include "moc_U_Boletim.cpp"
