/*
 * Runs the customer register: a page of personal data and five contact pages over the current row
 * of Query1(), with RegisterFrame calling the overrides at each step of including, saving,
 * deleting and searching. Most boxes are tied to a column, but the registration date and the
 * seller are not: included() and searched() fill them and beforePost() writes them back. The
 * person type decides the number's mask, several captions and whether the birth boxes may be
 * edited; presentType() applies all of that, both when the type box is left and when another row
 * is shown.
 */
#include "registers/U_Clientes.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "registers/BoxLayout.h"
#include "registers/CustomerRules.h"
#include "registers/FieldEdits.h"
#include "registers/RegistryNumber.h"
#include "registers/RegistryNumberBox.h"
#include "registers/U_Pesqcli.h"
#include "registers/U_Pesqfun.h"
#include "registers/U_Printcli.h"
#include "shell/CallerFlags.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using registers::FieldDateEdit;
using registers::FieldEdit;
using registers::FieldKeys;
using registers::caption;
using registers::place;

namespace {

// What sets this register apart for the frame. Because the window stays open after a deletion,
// deleted() has to bring the boxes without a column up to date.
registers::RegisterProfile customerProfile() {
    registers::RegisterProfile p;
    p.objectName = QStringLiteral("F_Clientes");
    p.caption = QStringLiteral("Manutenção do Cadastro de Clientes");
    p.table = QStringLiteral("CLIENTES");
    p.keyField = QStringLiteral("CLI_NUMERO");
    p.generator = QStringLiteral("GEN_CLIENTES_ID");
    p.includePosition = 5;
    p.alterPosition = 11;
    p.deletePosition = 17;
    p.searchPosition = 23;
    p.style = registers::RegisterStyle::Record;
    p.closeAfterDelete = false;   // stays open on the next row
    p.keys = ui::EnterKeys::Full;
    return p;
}

} // namespace

TF_Clientes::TF_Clientes(QWidget* owner) : registers::RegisterFrame(customerProfile(), owner) {
    addPrintButton(QStringLiteral("SpeedButton3"), QStringLiteral("&Imprimir"));
    // Moving to another row refreshes the column boxes but not the date, the seller, the mask or
    // the captions, so these are set again after each click.
    connectGuarded(addNavigator(), &ui::DbNavigator::clicked, [this] { showRecordExtras(); });

    db::Query& q = Query1();
    q.fieldByName(QStringLiteral("CLI_NUMERO")).setDisplayLabel(QStringLiteral("Número"));
    q.fieldByName(QStringLiteral("CLI_TIPO")).setDisplayLabel(QStringLiteral("Pessoa"));
    q.fieldByName(QStringLiteral("CLI_DATA_CADASTRO")).setDisplayLabel(QStringLiteral("Data"));
    q.fieldByName(QStringLiteral("CLI_NOME")).setDisplayLabel(QStringLiteral("Nome"));
    q.fieldByName(QStringLiteral("CLI_CPF")).setDisplayLabel(QStringLiteral("CPF/CNPJ"));

    pages_ = new QTabWidget(body());
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // The tab bar takes no focus, so moving between boxes by keyboard does not stop on it.
    pages_->tabBar()->setFocusPolicy(Qt::NoFocus);
    auto* personal = new QWidget(pages_);
    pages_->addTab(personal, QStringLiteral("Dados Pessoais"));
    buildPersonalPage(personal);
    // The page number is also part of the column names, so raising the limit needs matching
    // columns in CLIENTES.
    for (int n = 1; n <= 5; ++n) {
        auto* page = new QWidget(pages_);
        pages_->addTab(page, QStringLiteral("Contato-%1").arg(n));
        buildContactPage(page, n);
    }
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    resize(860, 600);
}

TF_Clientes::~TF_Clientes() = default;

// Lays out the first page in four blocks: identity, customer address, billing address and contact.
// The place() calls put a caption in the given column and its box in the next one; a last argument
// of 3 lets the box cover three columns. Boxes that other methods need are kept as members, the
// rest are found through their column name.
void TF_Clientes::buildPersonalPage(QWidget* page) {
    auto* pageLayout = new QVBoxLayout(page);

    // Identity
    auto* identity = new QGridLayout;
    pageLayout->addLayout(identity);
    auto* numero = edit(page, QStringLiteral("CLI_NUMERO"), QStringLiteral("DBEdit1"));
    numero->setMaximumWidth(90);
    setKeyControl(numero);
    place(identity, 0, 0, caption(page, QStringLiteral("Número:")), numero);
    // This box has no column behind it. included() puts today's date in it, searched() the stored
    // one, and beforePost() reads it back, so its text must stay a date that strToDate() can read.
    MaskEdit1_ = new ui::MaskEdit(page);
    MaskEdit1_->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1_->setEditMask(QString::fromLatin1(ui::DateEdit::dateMask));
    MaskEdit1_->setEnabled(false);   // the registration date is the day of the inclusion
    MaskEdit1_->setMaximumWidth(110);
    place(identity, 0, 2, caption(page, QStringLiteral("Data:")), MaskEdit1_);
    auto* typeLabels = new QWidget(page);
    auto* typeLabelsLayout = new QVBoxLayout(typeLabels);
    typeLabelsLayout->setContentsMargins(0, 0, 0, 0);
    typeLabelsLayout->setSpacing(0);
    typeLabelsLayout->addWidget(caption(typeLabels, QStringLiteral("1=Física:")));
    typeLabelsLayout->addWidget(caption(typeLabels, QStringLiteral("2=Jurídica:")));
    identity->addWidget(typeLabels, 0, 4, Qt::AlignRight);
    DBEdit2_ = edit(page, QStringLiteral("CLI_TIPO"), QStringLiteral("DBEdit2"));
    DBEdit2_->setEditMask(QStringLiteral("9;0; "));   // one digit, as the integer column takes
    DBEdit2_->setMaximumWidth(40);
    identity->addWidget(DBEdit2_, 0, 5);
    // The seller's box is a plain edit without a column too; beforePost() carries its text into
    // CLI_VENDEDOR.
    Edit1_ = new ui::Edit(page);
    Edit1_->setObjectName(QStringLiteral("Edit1"));
    SpeedButton1_ = new QToolButton(page);
    SpeedButton1_->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1_->setText(QStringLiteral("?"));
    auto* sellerLabel = caption(page, QStringLiteral("Vendedor:"));
    place(identity, 0, 6, sellerLabel, Edit1_);
    identity->addWidget(SpeedButton1_, 0, 8);
    connectGuarded(SpeedButton1_, &QToolButton::clicked, [this] { chooseSeller(); });
    // The seller's box, label and search button are kept but never shown.
    for (QWidget* w : {static_cast<QWidget*>(sellerLabel), static_cast<QWidget*>(Edit1_), static_cast<QWidget*>(SpeedButton1_)})
        w->setVisible(false);

    // This caption and those of the registry number and the identity document are members because
    // presentType() rewords them for a person or a company.
    nameLabel_ = caption(page, QStringLiteral("Nome:"));
    nameLabel_->setObjectName(QStringLiteral("lblNome"));
    DBEdit6_ = edit(page, QStringLiteral("CLI_NOME"), QStringLiteral("DBEdit6"));
    place(identity, 1, 0, nameLabel_, DBEdit6_, 5);
    place(identity, 1, 6, caption(page, QStringLiteral("Situação:")), edit(page, QStringLiteral("CLI_SITUACAO")));

    numberLabel_ = caption(page, QStringLiteral("CPF/CNPJ:"));
    numberLabel_->setObjectName(QStringLiteral("lblCPF"));
    DBEdit7_ = edit(page, QStringLiteral("CLI_CPF"), QStringLiteral("DBEdit7"));
    // The number box and the two date boxes below are set to EnterOnly, and the same three have
    // their Escape key connected to blankOnEscape() at the end of this method.
    DBEdit7_->setKeys(FieldKeys::EnterOnly);
    place(identity, 2, 0, numberLabel_, DBEdit7_);
    identityLabel_ = caption(page, QStringLiteral("Insc/RG:"));
    identityLabel_->setObjectName(QStringLiteral("lblRG"));
    place(identity, 2, 2, identityLabel_, edit(page, QStringLiteral("CLI_RG")));
    auto* issued = dateEdit(page, QStringLiteral("CLI_DATA_EXP"));
    issued->setKeys(FieldKeys::EnterOnly);
    place(identity, 2, 4, caption(page, QStringLiteral("Dt. Exp.:")), issued);
    place(identity, 2, 6, caption(page, QStringLiteral("Comp.:")), edit(page, QStringLiteral("CLI_COMPLEMENTO")), 3);

    auto* birth = dateEdit(page, QStringLiteral("CLI_DATA_NASC"));
    birth->setKeys(FieldKeys::EnterOnly);
    auto* birthLabel = caption(page, QStringLiteral("Data Nasc.:"));
    place(identity, 3, 0, birthLabel, birth);
    auto* birthplace = edit(page, QStringLiteral("CLI_LOCAL_NASC"));
    auto* birthplaceLabel = caption(page, QStringLiteral("Cidade Nasc.:"));
    place(identity, 3, 2, birthplaceLabel, birthplace);
    auto* nationality = edit(page, QStringLiteral("CLI_NACIONALIDADE"));
    auto* nationalityLabel = caption(page, QStringLiteral("Nacionalidade:"));
    place(identity, 3, 4, nationalityLabel, nationality, 3);
    // The boxes and their captions are kept in separate lists because they are switched
    // differently: allowsEditing() answers for the boxes, while presentType() enables or greys the
    // captions itself.
    birthControls_ = {birth, birthplace, nationality};
    birthLabels_ = {birthLabel, birthplaceLabel, nationalityLabel};

    // Customer address
    auto* address = new QGroupBox(QStringLiteral("Endereço do Cliente"), page);
    pageLayout->addWidget(address);
    auto* a = new QGridLayout(address);
    place(a, 0, 0, caption(address, QStringLiteral("Endereço:")), edit(address, QStringLiteral("CLI_ENDERECO")), 3);
    auto* number = edit(address, QStringLiteral("CLI_NUM"));
    number->setMaximumWidth(90);
    place(a, 0, 4, caption(address, QStringLiteral("Nº:")), number);
    // The second box of the complement edits the same column and keeps every key to itself.
    auto* complement = edit(address, QStringLiteral("CLI_COMPLEMENTO"), QStringLiteral("CLI_COMPLEMENTO2"));
    complement->setKeys(FieldKeys::None);
    ui::keys::setEnterJob(complement, ui::keys::EnterJob::Stays);
    place(a, 0, 6, caption(address, QStringLiteral("Compl.:")), complement, 3);
    place(a, 1, 0, caption(address, QStringLiteral("Bairro:")), edit(address, QStringLiteral("CLI_BAIRRO")));
    place(a, 1, 2, caption(address, QStringLiteral("Cidade:")), edit(address, QStringLiteral("CLI_CIDADE")));
    auto* uf = edit(address, QStringLiteral("CLI_UF"));
    uf->setMaximumWidth(40);
    place(a, 1, 4, caption(address, QStringLiteral("UF:")), uf);
    auto* cep = edit(address, QStringLiteral("CLI_CEP"));
    cep->setMaximumWidth(100);
    place(a, 1, 6, caption(address, QStringLiteral("CEP:")), cep);
    auto* codmun = edit(address, QStringLiteral("CLI_CODMUN"));
    codmun->setMaximumWidth(100);
    place(a, 1, 8, caption(address, QStringLiteral("Cód. Mun.:")), codmun);

    // Billing address
    auto* billing = new QGroupBox(QStringLiteral("Endereço de Cobrança"), page);
    pageLayout->addWidget(billing);
    auto* b = new QGridLayout(billing);
    place(b, 0, 0, caption(billing, QStringLiteral("Endereço:")), edit(billing, QStringLiteral("CLI_END_COB")), 5);
    SpeedButton2_ = new QToolButton(billing);
    SpeedButton2_->setObjectName(QStringLiteral("SpeedButton2"));
    // Reached by Tab after the billing address and pressed by Alt+=; a click takes the focus, so the
    // box left writes what it shows before the copy.
    SpeedButton2_->setText(QStringLiteral("&="));
    SpeedButton2_->setToolTip(QStringLiteral("O Endereço de Cobrança é o Mesmo do Cliente"));
    SpeedButton2_->setFocusPolicy(Qt::StrongFocus);
    addRecordControl(SpeedButton2_);
    connectGuarded(SpeedButton2_, &QToolButton::clicked, [this] { copyBillingAddress(); });
    b->addWidget(SpeedButton2_, 0, 6);
    place(b, 1, 0, caption(billing, QStringLiteral("Bairro:")), edit(billing, QStringLiteral("CLI_BAIRRO_COB")));
    place(b, 1, 2, caption(billing, QStringLiteral("Cidade:")), edit(billing, QStringLiteral("CLI_CIDADE_COB")));
    auto* ufCob = edit(billing, QStringLiteral("CLI_UF_COB"));
    ufCob->setMaximumWidth(40);
    place(b, 1, 4, caption(billing, QStringLiteral("UF:")), ufCob);
    auto* cepCob = edit(billing, QStringLiteral("CLI_CEP_COB"));
    cepCob->setMaximumWidth(100);
    place(b, 1, 6, caption(billing, QStringLiteral("CEP:")), cepCob);

    // Contact
    auto* contact = new QGroupBox(QStringLiteral("Contato"), page);
    pageLayout->addWidget(contact);
    auto* c = new QGridLayout(contact);
    place(c, 0, 0, caption(contact, QStringLiteral("Telefone:")), edit(contact, QStringLiteral("CLI_TELEFONE")));
    place(c, 0, 2, caption(contact, QStringLiteral("Fax:")), edit(contact, QStringLiteral("CLI_FAX")));
    place(c, 0, 4, caption(contact, QStringLiteral("Celular:")), edit(contact, QStringLiteral("CLI_CELULAR")));
    place(c, 1, 0, caption(contact, QStringLiteral("Contato:")), edit(contact, QStringLiteral("CLI_CONTATO")));
    auto* email = edit(contact, QStringLiteral("CLI_EMAIL"));
    // Addresses typed here are turned to lower case, as is the site below.
    email->setCharCase(ui::CharCase::Lower);
    place(c, 1, 2, caption(contact, QStringLiteral("E-mail:")), email);
    auto* site = edit(contact, QStringLiteral("CLI_SITE"));
    site->setCharCase(ui::CharCase::Lower);
    place(c, 1, 4, caption(contact, QStringLiteral("Site:")), site);
    place(c, 2, 0, caption(contact, QStringLiteral("Referência:")), edit(contact, QStringLiteral("CLI_REFERENCIA")), 5);
    pageLayout->addStretch(1);

    // Connected after all the boxes exist, since leaving one box can change others. The two date
    // boxes are local variables, so their pointers are captured by value.
    connectGuarded(DBEdit2_, &FieldEdit::exited, [this] { typeExit(); });
    connectGuarded(DBEdit7_, &FieldEdit::exited, [this] { numberExit(); });
    connectGuarded(DBEdit7_, &FieldEdit::escapePressed, [this] { registers::blankOnEscape(DBEdit7_, Query1(), QStringLiteral("CLI_CPF")); });
    connectGuarded(issued, &FieldDateEdit::escapePressed, [this, issued] { registers::blankOnEscape(issued, Query1(), QStringLiteral("CLI_DATA_EXP")); });
    connectGuarded(birth, &FieldDateEdit::escapePressed, [this, birth] { registers::blankOnEscape(birth, Query1(), QStringLiteral("CLI_DATA_NASC")); });
}

// Builds one contact page from its number alone. For n = 2 the name comes from CONTATO2 and the
// other boxes from columns that start with C2_, such as C2_CARGO and C2_FONE.
void TF_Clientes::buildContactPage(QWidget* page, int n) {
    const QString c = QStringLiteral("C%1_").arg(n);
    auto* g = new QGridLayout(page);
    place(g, 0, 0, caption(page, QStringLiteral("Nome:")), edit(page, QStringLiteral("CONTATO%1").arg(n)), 3);
    place(g, 1, 0, caption(page, QStringLiteral("Cargo:")), edit(page, c + QStringLiteral("CARGO")));
    place(g, 1, 2, caption(page, QStringLiteral("Estado Civil:")), edit(page, c + QStringLiteral("CIVIL")));
    place(g, 2, 0, caption(page, QStringLiteral("Data Nasc.:")), dateEdit(page, c + QStringLiteral("NASC")));
    place(g, 3, 0, caption(page, QStringLiteral("Fone:")), edit(page, c + QStringLiteral("FONE")));
    place(g, 3, 2, caption(page, QStringLiteral("Celular:")), edit(page, c + QStringLiteral("CEL")));
    place(g, 4, 0, caption(page, QStringLiteral("Nextel:")), edit(page, c + QStringLiteral("NEXTEL")));
    auto* email = edit(page, c + QStringLiteral("EMAIL"));
    email->setCharCase(ui::CharCase::Lower);
    place(g, 5, 0, caption(page, QStringLiteral("E-mail:")), email, 3);
    place(g, 6, 0, caption(page, QStringLiteral("Hobbies/Obs.:")), edit(page, c + QStringLiteral("HOB")), 3);
    g->setRowStretch(7, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
}

// Entry starts at the person type, since the mask of the number and the birth boxes depend on it.
QWidget* TF_Clientes::firstField() const { return DBEdit2_; }

// Refuses only the three birth boxes, and only while the type shown is a company; any other
// control is allowed as far as this rule goes.
bool TF_Clientes::allowsEditing(QWidget* control) const {
    return birthAllowed_ || !birthControls_.contains(control);
}

// ---- the register's own steps

void TF_Clientes::included() {
    // A new customer is registered with today's date. The seller of the row shown before must be
    // cleared, or beforePost() would store it in the new one.
    MaskEdit1_->setText(text::dateToStr(QDate::currentDate()));
    Edit1_->clear();
}

// The person type is checked first and alone, then the number and both addresses go to
// customerSaveRefusal() together. The texts are taken from the boxes as the user sees them.
// Returning false stops the save.
bool TF_Clientes::checkBeforeSave() {
    if (registers::refuseEmptyPersonType(DBEdit2_))
        return false;
    registers::CustomerSaveEntry entry;
    entry.registryNumber = DBEdit7_->text();
    entry.street = boxText(QStringLiteral("CLI_ENDERECO"));
    entry.billingStreet = boxText(QStringLiteral("CLI_END_COB"));
    entry.postalCode = boxText(QStringLiteral("CLI_CEP"));
    entry.billingPostalCode = boxText(QStringLiteral("CLI_CEP_COB"));
    const registers::CustomerSaveRefusal refusal = registers::customerSaveRefusal(entry);
    // An empty text means no objection; otherwise the refusal also names the column whose box gets
    // the focus.
    if (refusal.text.isEmpty())
        return true;
    ui::Messages::showMessage(refusal.text);
    // The message comes first, so the focus is set in the box once the user has read it.
    ui::focusNamedBox(fieldBox(refusal.column));
    return false;
}

// Copies the two boxes without a column into the row just before it is posted. This happens only
// in edit mode 1; in other modes the stored registration date and seller are left alone.
void TF_Clientes::beforePost() {
    if (ModoEdicao() != QLatin1String("1"))
        return;
    db::Query& q = Query1();
    q.fieldByName(QStringLiteral("CLI_DATA_CADASTRO")).setValue(text::strToDate(MaskEdit1_->text()));
    const QString seller = Edit1_->text();
    // An empty box is stored as NULL and not as an empty text. included() clears the box, so the
    // seller stays NULL unless chooseSeller() has filled it.
    q.fieldByName(QStringLiteral("CLI_VENDEDOR")).setValue(seller.isEmpty() ? QVariant() : QVariant(seller));
}

// Refuses to delete a customer who appears in MOVIMENTO. With no current row there is nothing to
// look up, and the answer is true.
bool TF_Clientes::checkBeforeDelete() {
    db::Query& q = Query1();
    if (!q.isActive() || q.isEmpty())
        return true;
    // MOVIMENTO keeps the customer's number as text.
    db::Statement st(IBTransaction1(), QStringLiteral("SELECT FIRST 1 CODIGO FROM MOVIMENTO WHERE CODCLI = :CODCLI"));
    // The integer key is turned into its decimal text, so customer 57 is looked up as "57".
    st.bind(QStringLiteral("CODCLI"), QString::number(q.fieldByName(QStringLiteral("CLI_NUMERO")).asInteger()));
    st.openCursor();
    // One row is enough to prove use, so the answer is simply whether the first fetch finds one.
    const bool inUse = st.fetch();
    st.closeCursor();
    if (inUse)
        ui::Messages::showMessage(QStringLiteral("Este Cliente Possui Movimento, Não Pode Ser Excluido"));
    return !inUse;
}

// The flag lives outside this window and keeps its value after the search has closed, until other
// code sets it.
void TF_Clientes::beforeSearch() {
    // The employee search, opened from here, picks sellers.
    shell::callerFlags().OrigemPesqfun = QStringLiteral("2");
}

std::unique_ptr<registers::SearchWindow> TF_Clientes::createSearchWindow() {
    return std::make_unique<TF_Pesqcli>(this);
}

// Fills the date and seller boxes from the current row, or blanks them when there is none. It
// serves any change of row and not only a search: cancelled(), deleted() and showRecordExtras()
// call it too.
void TF_Clientes::searched() {
    db::Query& q = Query1();
    const bool shown = q.isActive() && !q.isEmpty();
    MaskEdit1_->setText(shown ? text::dateToStr(q.fieldByName(QStringLiteral("CLI_DATA_CADASTRO")).asDate()) : QString());
    Edit1_->setText(shown ? q.fieldByName(QStringLiteral("CLI_VENDEDOR")).asString() : QString());
}

void TF_Clientes::cancelled() {
    searched();   // the window is empty again: no date, no seller
}

void TF_Clientes::deleted() {
    // The row that is current now, or an empty window when none is left.
    if (Query1().isActive() && !Query1().isEmpty())
        showRecordExtras();
    else
        searched();
}

void TF_Clientes::chooseSeller() {
    // The customer register's openers have set the employee search to its seller mode.
    TF_Pesqfun search(this);
    search.showModal();
    // An empty name means that nothing was chosen; the seller already in the box then stays.
    if (!search.chosenName().isEmpty())
        Edit1_->setText(search.chosenName());
}

// The sheet prints from the register's own query, so it shows the row that is current here, and it
// is destroyed as soon as preview() returns.
void TF_Clientes::printRecord() {
    TF_Printcli sheet(Query1());
    sheet.preview(this);
}

// Brings everything that does not follow a column by itself into line with the current row: first
// the mask, captions and birth boxes, then the date and seller. Without a row it changes nothing,
// which is why deleted() calls searched() directly in that case.
void TF_Clientes::showRecordExtras() {
    db::Query& q = Query1();
    if (!q.isActive() || q.isEmpty())
        return;
    presentType(q.fieldByName(QStringLiteral("CLI_TIPO")).asString());
    searched();
}

// ---- single fields

void TF_Clientes::typeExit() {
    if (!Query1().isEditing())
        return;   // left because the editing ended
    // An empty result means that the type was not accepted, and the page keeps its present form.
    const QString type = registers::acceptPersonType(DBEdit2_);
    if (!type.isEmpty())
        presentType(type);
}

// Switches the page between person (1) and company (2). Any other type, such as the blank one of
// an incomplete row, leaves the mask, the captions and the birth boxes as they are.
void TF_Clientes::presentType(const QString& type) {
    const bool person = type == QLatin1String("1");
    if (!person && type != QLatin1String("2"))
        return;
    // The mask must be in place before the number is shown again, or the digits would be laid out
    // in the old form.
    DBEdit7_->setEditMask(person ? registers::cpfMask : registers::cnpjMask);
    // The number is shown again from the row through the new mask.
    if (DBEdit7_->link().onShow)
        DBEdit7_->link().onShow();
    nameLabel_->setText(person ? QStringLiteral("Nome") : QStringLiteral("Razão Soc."));
    numberLabel_->setText(person ? QStringLiteral("CPF:") : QStringLiteral("CNPJ:"));
    identityLabel_->setText(person ? QStringLiteral("RG:") : QStringLiteral("Insc.:"));
    // allowsEditing() reads this flag, so it has to be set before applyStateRule() below.
    birthAllowed_ = person;
    for (QLabel* l : birthLabels_)
        l->setEnabled(person);
    applyStateRule();
}

// Handles the number in two steps: first it warns when a customer already has it, then it has the
// number accepted as CPF or CNPJ. With a type other than 1 or 2 neither step runs.
void TF_Clientes::numberExit() {
    if (!Query1().isEditing())
        return;   // left because the editing ended
    const QString type = DBEdit2_->text().trimmed();
    const bool person = type == QLatin1String("1");
    const bool company = type == QLatin1String("2");
    const QString number = DBEdit7_->text();

    // A masked box with nothing typed still holds the mask's punctuation, so it is compared with
    // the empty form of its own type and not with an empty text.
    if ((person && number != registers::emptyCpf) || (company && number != registers::emptyCnpj)) {
        const QString holder = customerWithNumber(number);
        // Only a null text means that nobody has the number; an empty name would still raise the
        // warning.
        if (!holder.isNull()) {
            // A warning only: the save goes on.
            ui::Messages::showMessage(QStringLiteral("Cliente cadastrado com o nome de: ") + holder);
            // The user is brought back to the number, yet the method goes on, so a repeated number
            // is still checked below.
            registers::focusAgain(DBEdit7_);
        }
    }

    // A person's number with a blank in the first position counts as not typed and is left
    // unchecked. The last argument tells acceptRegistryNumber() which kind it has: true for CPF,
    // false for CNPJ.
    if (person && !number.startsWith(QLatin1Char(' ')))
        registers::acceptRegistryNumber(DBEdit7_, Query1().fieldByName(QStringLiteral("CLI_CPF")), true);
    else if (company && !number.isEmpty())
        registers::acceptRegistryNumber(DBEdit7_, Query1().fieldByName(QStringLiteral("CLI_CPF")), false);
}

// Returns the name held with this number in CLIENTES, or a null text when there is none;
// numberExit() relies on that difference. The lookup runs in the register's own transaction.
QString TF_Clientes::customerWithNumber(const QString& number) {
    return registers::holderOfNumber(IBTransaction1(), QStringLiteral("CLIENTES"), QStringLiteral("CLI_NOME"),
                                     QStringLiteral("CLI_CPF"), number);
}

// Copies street, district, city, state and postal code, the same five parts that the billing group
// has boxes for. They are read from the customer's boxes and written to the billing columns. A
// blank part is copied as well, so it clears what the billing address held there.
void TF_Clientes::copyBillingAddress() {
    setColumnText(QStringLiteral("CLI_END_COB"), boxText(QStringLiteral("CLI_ENDERECO")));
    setColumnText(QStringLiteral("CLI_BAIRRO_COB"), boxText(QStringLiteral("CLI_BAIRRO")));
    setColumnText(QStringLiteral("CLI_CIDADE_COB"), boxText(QStringLiteral("CLI_CIDADE")));
    setColumnText(QStringLiteral("CLI_UF_COB"), boxText(QStringLiteral("CLI_UF")));
    setColumnText(QStringLiteral("CLI_CEP_COB"), boxText(QStringLiteral("CLI_CEP")));
}

// Writes a text into a column of the current row, with an empty text stored as NULL, the same rule
// that beforePost() follows for the seller.
void TF_Clientes::setColumnText(const QString& column, const QString& text) {
    db::Field& f = Query1().fieldByName(column);
    const QVariant value = text.isEmpty() ? QVariant() : QVariant(text);
    // A column that already holds the value is not set again, so pressing the copy button twice
    // changes nothing the second time.
    if (f.value() != value)
        f.setValue(value);
}

#include "moc_U_Clientes.cpp"
