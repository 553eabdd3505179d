/*
 * Builds four registers from data: described fills the settings they share, one function per table
 * changes what differs, and DescriptionRegister lays out the two boxes and the grid from the
 * resulting profile. The overridden hooks then run after a start, save, cancel, delete or search;
 * they blank the boxes' texts, mostly as the profile says, and may hand the focus to the toolbar.
 * Each window class adds only its profile and its matching search window.
 */
#include "registers/DescriptionRegisters.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldLink.h"
#include "registers/BoxLayout.h"
#include "registers/DescriptionSearches.h"
#include "registers/FieldEdits.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace registers {

// The base class is initialised before the members, so it reads profile.frame while profile is
// still whole. After the move only description_profile_ may be read, which is why the body works
// through p.
DescriptionRegister::DescriptionRegister(DescriptionProfile profile, QWidget* owner)
    : RegisterFrame(profile.frame, owner), description_profile_(std::move(profile)) {
    const DescriptionProfile& p = description_profile_;
    Query1().fieldByName(QStringLiteral("DESCRICAO")).setDisplayLabel(p.descriptionLabel);
    if (p.navigator)
        addNavigator();

    QWidget* b = body();
    auto* layout = new QVBoxLayout(b);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* boxes = new QGridLayout;
    layout->addLayout(boxes);
    code_ = fieldEdit(b, QStringLiteral("CODIGO"), QStringLiteral("DBEdit1"));
    code_->setMaximumWidth(90);
    setKeyControl(code_);
    place(boxes, 0, 0, caption(b, p.codeLabel), code_);
    description_ = fieldEdit(b, QStringLiteral("DESCRICAO"), QStringLiteral("DBEdit2"), !p.descriptionAlwaysEnabled);
    place(boxes, 0, 2, caption(b, p.descriptionLabel), description_);
    // A register without key navigation leaves Enter in its description box.
    if (p.frame.keys == ui::EnterKeys::None)
        description_->setKeys(registers::FieldKeys::None);
    // Column 3 is the description box: place puts a box one column right of its label, and that
    // label is at 2. It takes the spare width while the code box stays within 90 pixels.
    boxes->setColumnStretch(3, 1);
    grid_ = addGrid(b, p.gridColumns);
    layout->addWidget(grid_, 1);
    resize(560, 440);
}

QWidget* DescriptionRegister::firstField() const { return description_; }

// Both Code and Both clear the code, but only Both clears the description; None leaves the two
// texts as they are.
void DescriptionRegister::blank(Blank which) {
    if (which == Blank::None)
        return;
    code_->setText(QString());
    if (which == Blank::Both)
        description_->setText(QString());
}

// The profile has no setting for this step: both boxes start empty in each of these registers.
void DescriptionRegister::started() {
    blank(Blank::Both);
    focusToolbar();
}

void DescriptionRegister::saved() {
    blank(description_profile_.afterSave);
    focusToolbar();
}

void DescriptionRegister::cancelled() {
    blank(description_profile_.afterCancel);
    focusToolbar();
}

// Unlike a save or a cancel, a delete moves the focus only when the profile asks for it; product
// groups keep the default and do not.
void DescriptionRegister::deleted() {
    blank(description_profile_.afterDelete);
    if (description_profile_.focusToolbarAfterDelete)
        focusToolbar();
}

// The refresh has to come before the blanking, or it would write the texts back. With the default
// Blank::Both the two boxes end up empty; brands clear only the code, so the description found
// stays in view.
void DescriptionRegister::searched() {
    // The boxes show the record found (the search may stay on the row they showed before it).
    for (FieldEdit* box : {code_, description_})
        if (box->link().onShow)
            box->link().onShow();
    blank(description_profile_.afterSearch);
}

} // namespace registers

namespace {

using registers::Blank;
using registers::DescriptionProfile;
using registers::searchColumn;

// The rights must come as three positions in the order include, alter, delete. They are read by
// index without a check, so {8, 14, 20} gives 8 to include, 14 to alter and 20 to delete, and a
// shorter list would be read past its end.
DescriptionProfile described(const char* objectName, const QString& caption, const char* table, const char* generator,
                             const QString& orderBy, std::initializer_list<int> rights) {
    DescriptionProfile p;
    p.frame.objectName = QString::fromLatin1(objectName);
    p.frame.caption = caption;
    p.frame.table = QString::fromLatin1(table);
    p.frame.orderBy = orderBy;
    p.frame.keyField = QStringLiteral("CODIGO");
    p.frame.generator = QString::fromLatin1(generator);
    const auto r = rights.begin();
    p.frame.includePosition = r[0];
    p.frame.alterPosition = r[1];
    p.frame.deletePosition = r[2];
    p.frame.style = registers::RegisterStyle::List;
    p.codeLabel = QStringLiteral("CÓDIGO");
    p.descriptionLabel = QStringLiteral("DESCRIÇÃO");
    // The default grid; a register that shows more columns replaces the whole list, as service
    // groups do.
    p.gridColumns = {searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 70),
                     searchColumn("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 320)};
    return p;
}

DescriptionProfile productGroups() {
    DescriptionProfile p = described("F_Grupos", QStringLiteral("Manutenção do Cadastro de Grupos de Produtos"),
                                     "GRUPOS", "GEN_GRUPOS_ID", QStringLiteral("Descricao"), {8, 14, 20});
    // This reaches beyond the frame: the constructor also turns off the key handling of the
    // description box when it finds None here.
    p.frame.keys = ui::EnterKeys::None;
    return p;
}

DescriptionProfile serviceGroups() {
    DescriptionProfile p = described("F_Servico", QStringLiteral("Manutenção do Cadastro de Grupos de Serviços"),
                                     "SERVICO", "GEN_SERVICO_ID", QStringLiteral("DESCRICAO"), {9, 15, 21});
    p.frame.keys = ui::EnterKeys::EnterOnly;
    p.frame.recordButtonsFollowState = true;
    // The unit, the index and the operation have boxes that are never shown: the grid lists them.
    // The unit, index and "ES" columns under the captions of their (hidden) boxes.
    p.gridColumns = {searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 70),
                     searchColumn("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 260),
                     searchColumn("UM", QStringLiteral("UN"), 50), searchColumn("INDICE", QStringLiteral("INDICE (%)"), 70),
                     searchColumn("OP", QStringLiteral("ES"), 40)};
    p.focusToolbarAfterDelete = true;
    // After a delete, a save or a cancel the description text stays and only the code goes; a
    // search still clears both.
    p.afterDelete = Blank::Code;
    p.afterSave = Blank::Code;
    p.afterCancel = Blank::Code;
    return p;
}

DescriptionProfile modalities() {
    DescriptionProfile p = described("F_Ambientes", QStringLiteral("Manutenção de Modalidades de Marketing"),
                                     "AMBIENTES", "GEN_AMBIENTES_ID", QStringLiteral("DESCRICAO"), {29, 30, 31});
    p.frame.keys = ui::EnterKeys::None;
    p.focusToolbarAfterDelete = true;
    // Cancelling leaves both texts standing, while a delete or a save still clears them.
    p.afterCancel = Blank::None;
    return p;
}

DescriptionProfile brands() {
    // The empty order means this register asks for no sorting, unlike the other three, which sort
    // by description.
    DescriptionProfile p = described("F_Marcas", QStringLiteral("Manutenção do Cadastro de Marcas"), "MARCAS",
                                     "GEN_MARCAS_ID", {}, {33, 34, 35});
    p.frame.keys = ui::EnterKeys::EnterOnly;
    // These labels change the box captions and the description field's display label. The grid
    // keeps its capitals, because described has already filled its column titles.
    p.codeLabel = QStringLiteral("Código");
    p.descriptionLabel = QStringLiteral("Descrição");
    p.navigator = false;
    p.descriptionAlwaysEnabled = true;
    p.focusToolbarAfterDelete = true;
    p.afterCancel = Blank::None;
    p.afterSearch = Blank::Code;
    return p;
}

} // namespace

TF_Grupos::TF_Grupos(QWidget* owner) : registers::DescriptionRegister(productGroups(), owner) {}
// A new search window is built on each call, and the caller owns it through the returned pointer.
// The search must read the same table as the register, here GRUPOS.
std::unique_ptr<registers::SearchWindow> TF_Grupos::createSearchWindow() { return std::make_unique<TF_Pesqgru>(this); }

TF_Servico::TF_Servico(QWidget* owner) : registers::DescriptionRegister(serviceGroups(), owner) {}
std::unique_ptr<registers::SearchWindow> TF_Servico::createSearchWindow() { return std::make_unique<TF_Pesqserv>(this); }

TF_Ambientes::TF_Ambientes(QWidget* owner) : registers::DescriptionRegister(modalities(), owner) {}
std::unique_ptr<registers::SearchWindow> TF_Ambientes::createSearchWindow() { return std::make_unique<TF_Pesqamb>(this); }

TF_Marcas::TF_Marcas(QWidget* owner) : registers::DescriptionRegister(brands(), owner) {}
std::unique_ptr<registers::SearchWindow> TF_Marcas::createSearchWindow() { return std::make_unique<TF_Pesqmarc>(this); }

#include "moc_DescriptionRegisters.cpp"
