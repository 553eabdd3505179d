/*
 * Keeps the agenda of measurement visits, the rows of ORDMED, in a grid with a set of boxes below
 * it. The boxes are not bound to the data: fillFromRow() copies the current row into them and
 * save() copies them back. A mode of browsing, new or change says which direction holds; outside
 * browsing the grid is locked and scrolling no longer refills the boxes. The query is not put into
 * insert or edit until save() has checked the input, so cancelling needs only to show the row
 * again. The visits, the staff lists and the option lookup share one transaction owned by the
 * window.
 */
#include "operations/U_Medicao.h"

#include "operations/MeasurementPrintForms.h"
#include "operations/MeasurementVisits.h"
#include "operations/OrderLookupWindow.h"
#include "operations/U_Perfil.h"
#include "operations/U_Pesqclim.h"
#include "operations/U_Pesqmed.h"
#include "order_printing/PeriodFields.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "registers/ProductPicture.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Position of PARAM.CONTROLE that lets the customer search bring the mobile phone and reference.
constexpr int kCustomerPhonesOption = 33;


// Tells whether the letter at a position of PARAM.CONTROLE is "V". Positions count from 1, so
// option 33 reads index 32. A missing row, or a text shorter than the position, gives an empty
// piece and so counts as off.
bool controleOn(db::Transaction& transaction, int position) {
    db::Statement st(transaction, QStringLiteral("SELECT FIRST 1 CONTROLE FROM PARAM"));
    st.openCursor();
    const QString controle = st.fetch() ? st.value(0).toString() : QString();
    st.closeCursor();
    return controle.mid(position - 1, 1) == QLatin1String("V");
}

// The null test comes first so that a visit without a date shows an empty box.
QString dateText(const db::Field& f) { return f.isNull() ? QString() : text::dateToStr(f.asDate()); }

} // namespace

// The queries are built on the transaction, so it has to exist before them and outlive them.
// Nothing is opened here; firstShow() does that. The visits are ordered by CODIGO, which
// firstShow() relies on to land on the highest code.
TF_Medicao::TF_Medicao(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      agmed_(std::make_unique<db::Query>(*transaction_, QStringLiteral("select * from ORDMED Order By CODIGO"))),
      med_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from FUNCIONARIOS Where SETOR = '6' Order By NOME"))),
      ven_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from FUNCIONARIOS Where SETOR = '1' Order By NOME"))),
      produtos_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select CODIGO, DESCRICAO from produtos where linha = '3'"))) {
    setObjectName(QStringLiteral("F_Medicao"));
    setWindowTitle(QStringLiteral("Agenda de Medição"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    // Changes and deletions are addressed by CODIGO, and a new visit gets its CODIGO from the
    // generator, which is why save() never sets that column.
    agmed_->setUpdateTable(QStringLiteral("ORDMED"), {QStringLiteral("CODIGO")});
    agmed_->setGeneratorField(QStringLiteral("CODIGO"), QStringLiteral("GEN_ORDMED_ID"));
    med_->setReadOnly(true);
    ven_->setReadOnly(true);
    produtos_->setReadOnly(true);

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("EvDBGrid3D1"));
    grid_->setQuery(agmed_.get());
    grid_->setColumns({operations::lookupColumn("CODIGO", QStringLiteral("CÓDIGO")), operations::lookupColumn("NOMCLI", QStringLiteral("CLIENTE")), operations::lookupColumn("DTMARC", QStringLiteral("DT. AGENDADA")),
                       operations::lookupColumn("NOMVEN", QStringLiteral("VENDEDOR")), operations::lookupColumn("NOMEDI", QStringLiteral("MEDIDOR")),
                       operations::lookupColumn("ENDERECO", QStringLiteral("ENDEREÇO")), operations::lookupColumn("BAIRRO"), operations::lookupColumn("CIDADE"), operations::lookupColumn("FONE"),
                       operations::lookupColumn("ORCPED", QStringLiteral("ORÇ./PEDIDO")), operations::lookupColumn("DTANOT", QStringLiteral("DT. ANOTAÇÃO")),
                       operations::lookupColumn("DTMEDI", QStringLiteral("DT. MEDIÇÃO")), operations::lookupColumn("OBS", QStringLiteral("OBS.")),
                       operations::lookupColumn("MOTMED", QStringLiteral("MOTIVO MEDIÇÃO")), operations::lookupColumn("IE", QStringLiteral("IMPRESSO")),
                       operations::lookupColumn("CODUSU", QStringLiteral("CÓD. USUÁRIO")), operations::lookupColumn("USUARIO", QStringLiteral("USUÁRIO")),
                       operations::lookupColumn("CODMED", QStringLiteral("CÓD. MEDIDOR")), operations::lookupColumn("CODVEN", QStringLiteral("CÓD. VENDEDOR"))});

    // The boxes, each no longer than its column takes.
    const int lengths[] = {60, 60, 30, 30, 20, 60, 110, 9, 60, 40, 20, 60};
    // The position in this loop fixes what Edit(n) returns and which length it gets: lengths[7],
    // nine characters, belongs to Edit8, the profile code. Inserting a box in the middle would
    // shift the numbers used in fillFromRow(), save() and the searches.
    for (int i = 0; i < 12; ++i) {
        auto* e = new ui::Edit(this);
        e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        e->setMaxLength(lengths[i]);
        edits_ << e;
    }
    measurer_ = new ui::DbLookupComboBox(this);
    measurer_->setObjectName(QStringLiteral("Dbl1"));
    // The name serves as both key and shown text, because a visit stores the name in NOMEDI; the
    // measurer's code is looked up from the name when saving. The seller's list works the same way
    // with NOMVEN.
    measurer_->setListSource(med_.get(), QStringLiteral("NOME"), QStringLiteral("NOME"));
    measurer_->setEscapeClears(true);
    seller_ = new ui::DbLookupComboBox(this);
    seller_->setObjectName(QStringLiteral("Dbl2"));
    seller_->setListSource(ven_.get(), QStringLiteral("NOME"), QStringLiteral("NOME"));
    seller_->setEscapeClears(true);
    noted_ = new ui::MaskEdit(this);
    noted_->setObjectName(QStringLiteral("MaskEdit1"));
    scheduled_ = new ui::MaskEdit(this);
    scheduled_->setObjectName(QStringLiteral("MaskEdit2"));
    measured_ = new ui::MaskEdit(this);
    measured_->setObjectName(QStringLiteral("MaskEdit3"));
    for (ui::MaskEdit* m : {noted_, scheduled_, measured_})
        order_printing::makeDateBox(*m);
    measured_->setVisible(false);
    picture_ = new registers::PictureBox(this);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setFixedSize(160, 120);
    profileSearch_ = new QToolButton(this);
    profileSearch_->setObjectName(QStringLiteral("SpeedButton1"));
    profileSearch_->setText(QStringLiteral("..."));

    include_ = ui::commandButton(this, "BtIncluir", QStringLiteral("Incluir"));
    delete_ = ui::commandButton(this, "BtExcluir", QStringLiteral("Excluir"));
    alter_ = ui::commandButton(this, "BtAlterar", QStringLiteral("Alterar"));
    cancel_ = ui::commandButton(this, "BtCancelar", QStringLiteral("Cancelar"));
    save_ = ui::commandButton(this, "BtGravar", QStringLiteral("Gravar"));
    leave_ = ui::commandButton(this, "BtSair", QStringLiteral("Sair"));
    print_ = ui::commandButton(this, "BtImprimir", QStringLiteral("Imprimir"));
    workSite_ = ui::commandButton(this, "BtObra", QStringLiteral("&Pesquisar Endereço da Obra"));
    customer_ = ui::commandButton(this, "BtCliente", QStringLiteral("&Pesquisar Endereço do Cliente"));

    auto* fields = new QGridLayout;
    int row = 0;
    // Puts a caption in column c and its box in c + 1, so captions stand in columns 0, 2 and 4 and
    // boxes in 1, 3 and 5. A span of 3, as for "Cliente:", covers columns 1 to 3 and leaves 4 and
    // 5 for the phone. The row goes up in the last call of a line.
    auto add = [this, fields](const QString& caption, QWidget* box, int r, int c, int span = 1) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(box);
        fields->addWidget(l, r, c);
        fields->addWidget(box, r, c + 1, 1, span);
    };
    add(QStringLiteral("Cliente:"), Edit(1), row, 0, 3);
    add(QStringLiteral("Telefone:"), Edit(5), row++, 4);
    add(QStringLiteral("Endereço:"), Edit(2), row, 0, 3);
    add(QStringLiteral("Celular:"), Edit(11), row++, 4);
    add(QStringLiteral("Compl."), Edit(10), row, 0);
    add(QStringLiteral("Bairro:"), Edit(3), row, 2);
    add(QStringLiteral("Cidade:"), Edit(4), row++, 4);
    add(QStringLiteral("P. Ref.:"), Edit(12), row++, 0, 5);
    add(QStringLiteral("Medidor:"), measurer_, row, 0);
    add(QStringLiteral("Vendedor:"), seller_, row, 2);
    add(QStringLiteral("Data  Anotação:"), noted_, row++, 4);
    add(QStringLiteral("Data Marcada:"), scheduled_, row, 0);
    add(QStringLiteral("Data Medição"), measured_, row++, 2);
    add(QStringLiteral("Obs.:"), Edit(6), row++, 0, 5);
    add(QStringLiteral("Motivo Medição"), Edit(7), row++, 0, 5);
    auto* profileRow = new QHBoxLayout;
    profileRow->addWidget(Edit(8));
    profileRow->addWidget(Edit(9), 1);
    profileRow->addWidget(profileSearch_);
    profileRow->addWidget(picture_);
    fields->addWidget(new QLabel(QStringLiteral("Perfil de Acabamento:"), this), row, 0);
    fields->addLayout(profileRow, row++, 1, 1, 5);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    fields->setColumnStretch(5, 1);

    auto* searches = new QHBoxLayout;
    searches->addWidget(workSite_);
    searches->addWidget(customer_);
    searches->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {include_, delete_, alter_, cancel_, save_, print_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(leave_);
    auto* page = new QVBoxLayout(this);
    page->addWidget(grid_, 1);
    page->addLayout(searches);
    page->addLayout(fields);
    page->addLayout(buttons);
    resize(980, 700);

    // Opens in the browsing state: boxes locked, the row commands on, cancel and save off.
    setFieldsEnabled(false, true);
    browseButtons();

    connectGuarded(include_, &QPushButton::clicked, [this] { IncluirClick(); });
    connectGuarded(alter_, &QPushButton::clicked, [this] { AlterarClick(); });
    connectGuarded(cancel_, &QPushButton::clicked, [this] { CancelarClick(); });
    connectGuarded(save_, &QPushButton::clicked, [this] { GravarClick(); });
    connectGuarded(delete_, &QPushButton::clicked, [this] { ExcluirClick(); });
    connectGuarded(print_, &QPushButton::clicked, [this] { ImprimirClick(); });
    connectGuarded(profileSearch_, &QToolButton::clicked, [this] { PerfilClick(); });
    connectGuarded(workSite_, &QPushButton::clicked, [this] { ObraClick(); });
    connectGuarded(customer_, &QPushButton::clicked, [this] { ClienteClick(); });
    connectGuarded(leave_, &QPushButton::clicked, [this] { close(); });
    // Follows the grid while browsing. During a new visit or a change the boxes hold what the user
    // typed, and the append in save() moves the query too, so without the mode test that typing
    // would be overwritten before it was stored.
    connect(agmed_.get(), &db::Query::scrolled, this, [this] {
        if (mode_ == Mode::Browse && !agmed_->isEditing())
            ui::runGuarded([this] { fillFromRow(); });
    });
}

TF_Medicao::~TF_Medicao() = default;

// Counts from 1, like the object names Edit1 to Edit12; a number outside that range gives a null
// pointer.
ui::Edit* TF_Medicao::Edit(int n) const { return edits_.value(n - 1); }

// The staff lists are opened before the visits, so that the measurer and seller boxes have rows to
// show when the first visit is filled in. The last row is the one with the highest CODIGO. The
// explicit fill also covers an empty table, which leaves the boxes blank.
void TF_Medicao::firstShow() {
    med_->open();
    ven_->open();
    produtos_->open();
    agmed_->open();
    agmed_->last();
    fillFromRow();
}

// Copies the current visit into the boxes, or blanks them when the query is closed or has no rows.
// Reading fields is skipped in that case, since there is no row to read from.
void TF_Medicao::fillFromRow() {
    db::Query& q = *agmed_;
    const bool any = q.isActive() && !q.isEmpty();
    auto text = [&q, any](const char* column) { return any ? q.fieldByName(QString::fromLatin1(column)).asString() : QString(); };
    const struct { int edit; const char* column; } boxes[] = {
        {1, "NOMCLI"}, {2, "ENDERECO"}, {3, "BAIRRO"}, {4, "CIDADE"}, {5, "FONE"}, {6, "OBS"}, {7, "MOTMED"},
        {8, "CODPER"}, {9, "PERFIL"}, {10, "COMPLEMENTO"}, {11, "CELULAR"}, {12, "REFERENCIA"}};
    for (const auto& b : boxes)
        Edit(b.edit)->setText(text(b.column));
    noted_->setText(any ? dateText(q.fieldByName(QStringLiteral("DTANOT"))) : QString());
    scheduled_->setText(any ? dateText(q.fieldByName(QStringLiteral("DTMARC"))) : QString());
    measured_->setText(any ? dateText(q.fieldByName(QStringLiteral("DTMEDI"))) : QString());
    // A visit without a measurer gets an invalid key, meaning no choice, rather than an empty name
    // to be looked for in the list.
    measurer_->setKeyValue(any && !q.fieldByName(QStringLiteral("NOMEDI")).isNull() ? QVariant(text("NOMEDI")) : QVariant());
    seller_->setKeyValue(any && !q.fieldByName(QStringLiteral("NOMVEN")).isNull() ? QVariant(text("NOMVEN")) : QVariant());
    // Has to come after the boxes are filled, because the picture is looked up by the code in
    // Edit8 and not by the query's field.
    showProfilePicture();
}

void TF_Medicao::showProfilePicture() {
    picture_->showPicture(operations::profilePicture(*transaction_, Edit(8)->text()));
}

// The second argument matters only when the first is true: it says whether the profile's code and
// description, Edit8 and Edit9, are opened too. A new visit keeps them locked, so its profile
// comes from the search; a change lets them be typed.
void TF_Medicao::setFieldsEnabled(bool on, bool profileToo) {
    for (int n = 1; n <= 12; ++n)
        Edit(n)->setEnabled(on && ((n != 8 && n != 9) || profileToo));
    for (QWidget* w : std::initializer_list<QWidget*>{measurer_, seller_, noted_, scheduled_, measured_})
        w->setEnabled(on);
}

// Counterpart of editButtons(): the two set the same six buttons to opposite states, so a command
// added to one belongs in the other as well. "Sair" stays enabled in both.
void TF_Medicao::browseButtons() {
    for (QPushButton* b : {include_, delete_, alter_, print_})
        b->setEnabled(true);
    cancel_->setEnabled(false);
    save_->setEnabled(false);
}

void TF_Medicao::editButtons() {
    for (QPushButton* b : {include_, delete_, alter_, print_})
        b->setEnabled(false);
    cancel_->setEnabled(true);
    save_->setEnabled(true);
}

// Prepares the boxes without touching the query; the row is appended in save(). The visit the
// query stands on is therefore still there to return to if the user cancels.
void TF_Medicao::IncluirClick() {
    grid_->setEnabled(false);
    mode_ = Mode::New;
    for (ui::Edit* e : edits_)
        e->clear();
    picture_->clearPicture();
    // A new visit is noted today unless the user changes it, while the scheduled date is left for
    // him to fill in.
    noted_->setText(text::dateToStr(QDate::currentDate()));
    scheduled_->setText(QString());
    measured_->setText(QString());
    measurer_->setKeyValue({});
    seller_->setKeyValue({});
    setFieldsEnabled(true, false);
    editButtons();
    // Comes after the boxes are enabled, because a disabled widget cannot take the focus.
    Edit(1)->setFocus();
}

void TF_Medicao::AlterarClick() {
    // A change needs a visit to change.
    if (!agmed_->isActive() || agmed_->isEmpty())
        return;
    grid_->setEnabled(false);
    mode_ = Mode::Change;
    setFieldsEnabled(true, true);
    editButtons();
    Edit(1)->setFocus();
}

// The query was never put into edit, so there is nothing to undo: its current row is shown again
// over what was typed.
void TF_Medicao::CancelarClick() {
    grid_->setEnabled(true);
    mode_ = Mode::Browse;
    fillFromRow();
    setFieldsEnabled(false, true);
    browseButtons();
}

// When saving fails, the mode, the boxes and the buttons stay as they are, so the user can correct
// the entry and press again. The mode returns to browsing only after the write, which keeps the
// query's movements during save() from refilling the boxes.
void TF_Medicao::GravarClick() {
    if (!save())
        return;
    grid_->setEnabled(true);
    setFieldsEnabled(false, true);
    browseButtons();
    mode_ = Mode::Browse;
    fillFromRow();
}

// Checks, fills the row and commits, in that order. Returns false with a message when a date or
// the code is refused; the write's own failures are reported through the texts given to
// postAndCommit.
bool TF_Medicao::save() {
    // Dates and the profile code are checked first: a visit is written whole or not at all, and
    // what was typed stays in the boxes to be corrected.
    struct DateBox { ui::MaskEdit* box; const char* caption; };
    QDate dates[2];
    // Only these two dates are written. DTMEDI is not among them, so changing a visit leaves its
    // stored measurement date as it was.
    const DateBox boxes[] = {{noted_, "Data  Anotação"}, {scheduled_, "Data Marcada"}};
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        dates[i] = text::parseDate(boxes[i].box->text(), &ok);
        if (!ok || !dates[i].isValid()) {
            ui::Messages::showMessage(QStringLiteral("%1: data inválida, informe-a como dd/mm/aaaa.").arg(QString::fromUtf8(boxes[i].caption)));
            boxes[i].box->setFocus();
            return false;
        }
    }
    const QString profileCode = Edit(8)->text().trimmed();
    // Starts as true because an empty code is allowed and skips the conversion. "12a" fails to
    // convert and is refused; an empty box gives 0 here but is stored as null further down, so no
    // visit points to a profile 0.
    bool codeOk = true;
    const qint64 codper = profileCode.isEmpty() ? 0 : profileCode.toLongLong(&codeOk);
    if (!codeOk) {
        ui::Messages::showMessage(QStringLiteral("Perfil de Acabamento: o código deve ser um número."));
        Edit(8)->setFocus();
        return false;
    }

    db::Query& q = *agmed_;
    // From here on the query is in insert or edit, so the way out has to be a post or a cancel;
    // that is why the input checks stand above.
    if (mode_ == Mode::New)
        q.append();
    else
        q.edit();
    auto set = [&q](const char* column, const QVariant& value) { q.fieldByName(QString::fromLatin1(column)).setValue(value); };
    // Pairs columns with box numbers for the plain texts; the same pairs appear in fillFromRow(),
    // and a new column has to be added to both. CODPER is missing here because it is written as a
    // number or null.
    const struct { const char* column; int edit; } texts[] = {
        {"NOMCLI", 1}, {"ENDERECO", 2}, {"BAIRRO", 3}, {"CIDADE", 4}, {"FONE", 5}, {"COMPLEMENTO", 10}, {"CELULAR", 11},
        {"REFERENCIA", 12}, {"OBS", 6}, {"MOTMED", 7}, {"PERFIL", 9}};
    for (const auto& t : texts)
        set(t.column, Edit(t.edit)->text());
    // A measurer or seller shown in the list gives his code; one cleared keeps the code stored.
    if (!measurer_->displayText().isEmpty() && med_->locate(QStringLiteral("NOME"), measurer_->displayText()))
        set("CODMED", med_->fieldByName(QStringLiteral("CODIGO")).value());
    set("NOMEDI", measurer_->displayText());
    // The code is replaced only when the name is found in the list; the name itself is written
    // below in either case, even when empty.
    if (!seller_->displayText().isEmpty() && ven_->locate(QStringLiteral("NOME"), seller_->displayText()))
        set("CODVEN", ven_->fieldByName(QStringLiteral("CODIGO")).value());
    set("NOMVEN", seller_->displayText());
    set("DTANOT", dates[0]);
    set("DTMARC", dates[1]);
    set("CODUSU", shell::currentUser().codigo.toInt());
    set("USUARIO", shell::currentUser().nome);
    set("CODPER", profileCode.isEmpty() ? QVariant() : QVariant(codper));
    if (!shell::postAndCommit(q, *transaction_, shell::kWriteFailed,
                              QStringLiteral("Esta visita foi alterada ou excluída em outra estação; cancele e consulte-a de novo."))) {
        // Takes the query out of insert or edit after a failed write, so the next attempt can
        // start again with append or edit. What was typed survives, because it lives in the boxes
        // and the mode is still not browsing.
        if (q.isEditing())
            q.cancel();
        return false;
    }
    return true;
}

void TF_Medicao::ExcluirClick() {
    if (!agmed_->isActive() || agmed_->isEmpty())
        return;
    if (!ui::Messages::confirm(QStringLiteral("Confirma a exclusão?")))
        return;
    shell::removeAndCommit(*agmed_, *transaction_);
    // Shows the visit the query stands on after the deletion, or blank boxes when none is left.
    fillFromRow();
}

void TF_Medicao::ImprimirClick() {
    if (!agmed_->isActive() || agmed_->isEmpty())
        return;
    // The print form gets a copy of the row by column name, taken from the query and not from the
    // boxes. Printing is disabled during a new visit or a change, so the two do not differ by
    // unsaved typing.
    QVariantMap visit;
    for (int i = 0; i < agmed_->fieldCount(); ++i)
        visit.insert(agmed_->field(i).name(), agmed_->field(i).value());
    TF_Medicao1 form(visit, *transaction_);
    form.preview(this);
}

// Takes the code, the description and the picture from the search window, so no second lookup of
// the picture is needed. An empty row means nothing was chosen and leaves the boxes untouched. The
// choice is stored only with "Gravar".
void TF_Medicao::PerfilClick() {
    TF_Perfil search(this);
    ui::execModal(search);
    const QVariantMap& row = search.chosenRow();
    if (row.isEmpty())
        return;
    Edit(8)->setText(row.value(QStringLiteral("CODIGO")).toString());
    Edit(9)->setText(row.value(QStringLiteral("DESCRICAO")).toString());
    picture_->showPicture(search.chosenPicture());
}

// Fills the visit from an order's work site. The order's phone column is TELEFONE, where a visit
// has FONE, so the column names differ from those in fillFromRow(). Mobile phone, reference and
// the dates keep what they had.
void TF_Medicao::ObraClick() {
    TF_Pesqmed search(this);
    ui::execModal(search);
    if (!search.chosen())
        return;
    const QVariantMap& order = *search.chosen();
    const struct { int edit; const char* column; } boxes[] = {
        {1, "NOMCLI"}, {2, "ENDERECO"}, {10, "COMPLEMENTO"}, {3, "BAIRRO"}, {4, "CIDADE"}, {5, "TELEFONE"}};
    for (const auto& b : boxes)
        Edit(b.edit)->setText(order.value(QString::fromLatin1(b.column)).toString());
    // An order without a seller clears the seller box, so the one chosen before does not stay with
    // an order that is not his.
    const QString vendedor = order.value(QStringLiteral("VENDEDOR")).toString();
    seller_->setKeyValue(vendedor.isEmpty() ? QVariant() : QVariant(vendedor));
}

// Fills the visit from a customer's own address. The street comes from visitStreet(), which gets
// the whole row, while the other boxes take one column each. The seller is not touched, unlike in
// ObraClick().
void TF_Medicao::ClienteClick() {
    TF_Pesqclim search(this);
    ui::execModal(search);
    const QVariantMap& c = search.chosenRow();
    if (c.isEmpty())
        return;
    auto value = [&c](const char* column) { return c.value(QString::fromLatin1(column)).toString(); };
    Edit(1)->setText(value("CLI_NOME"));
    Edit(2)->setText(operations::visitStreet(c));
    Edit(3)->setText(value("CLI_BAIRRO"));
    Edit(10)->setText(value("CLI_COMPLEMENTO"));
    Edit(4)->setText(value("CLI_CIDADE"));
    Edit(5)->setText(value("CLI_TELEFONE"));
    // The option is read on each choice of a customer. When it is off, the mobile phone and
    // reference boxes are left as they were, not cleared, so values typed there before the search
    // stay.
    if (controleOn(*transaction_, kCustomerPhonesOption)) {
        Edit(11)->setText(value("CLI_CELULAR"));
        Edit(12)->setText(value("CLI_REFERENCIA"));
    }
}

#include "moc_U_Medicao.cpp"
