/*
 * A maintenance window for payment forms: a code, a description and two yes/no flags, with the
 * list of records below. The general work of the register is left to the base class, and the
 * methods here fit it to this table. The flags are not bound to fields: the radio pairs are loaded
 * from the row when it is altered and written back just before the post. Fields hold "X" for yes
 * and null for no.
 */
#include "accounts_payables/U_fpgto.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "registers/BoxLayout.h"
#include "registers/FieldEdits.h"
#include "registers/SearchWindow.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QToolButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

registers::RegisterProfile paymentForms() {
    registers::RegisterProfile p = accounts_payables::listProfile(
        QStringLiteral("F_Fpgto"), QStringLiteral("Manutenção do Cadastro de Formas de Pagamentos"), QStringLiteral("TABDESH"),
        QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), QStringLiteral("GEN_TABDESH_ID"));
    // A delete or a cancel leaves alter and delete off until the list is moved or a form saved.
    p.recordButtonsFollowState = false;
    p.includePosition = 29;
    p.alterPosition = 30;
    p.deletePosition = 31;
    return p;
}

// A "Sim"/"Não" pair in a box of its own, "Não" chosen.
QGroupBox* yesNo(QWidget* parent, const QString& title, QRadioButton*& yes, QRadioButton*& no) {
    auto* box = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(box);
    // `yes` and `no` are references to the caller's pointers, so this fills the window's members,
    // which the later methods use without checking.
    yes = new QRadioButton(QStringLiteral("Sim"), box);
    no = new QRadioButton(QStringLiteral("Não"), box);
    no->setChecked(true);
    // A group for each pair, so that a choice in one box leaves the other alone. The box owns it.
    auto* group = new QButtonGroup(box);
    group->addButton(yes);
    group->addButton(no);
    row->addWidget(yes);
    row->addWidget(no);
    return box;
}

// Compared exactly when a row is read; any other content, null included, shows as "Não".
const QString kFlag = QStringLiteral("X");

} // namespace

TF_Fpgto::TF_Fpgto(QWidget* owner) : accounts_payables::ListRegister(paymentForms(), owner) {
    addChartBoxes(QStringLiteral("DESCRI"), false);
    // Both pointers are taken after addChartBoxes has run, and blankBoxes uses them without a
    // check.
    code_ = box(QStringLiteral("CODIGO"));
    description_ = box(QStringLiteral("DESCRI"));
    QWidget* b = body();
    QVBoxLayout* layout = bodyLayout();
    auto* flags = new QHBoxLayout;
    // The first pair stands for PLCON and the second for PLCONC, in reading, in saving and in the
    // list's columns.
    flags->addWidget(yesNo(b, QStringLiteral("A Vista:"), cashYes_, cashNo_));
    flags->addWidget(yesNo(b, QStringLiteral("Cad.Ch."), chequesYes_, chequesNo_));
    flags->addStretch(1);
    layout->addLayout(flags);
    auto* grid = addGrid(b, {registers::searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 70),
                             registers::searchColumn("DESCRI", QStringLiteral("DESCRIÇÃO"), 300),
                             registers::searchColumn("PLCON", QStringLiteral("A VISTA"), 70),
                             registers::searchColumn("PLCONC", QStringLiteral("CAD.CH."), 70)});
    layout->addWidget(grid, 1);
    resize(620, 460);

    // Moving through the list offers the row shown to Alterar and Excluir again.
    chain(Query1().afterScroll, [this](db::Query& q) {
        // During an edit the buttons are left as they are. Otherwise they follow the list: on when
        // it has a row, off when it is empty.
        if (!q.isEditing())
            setRecordButtonsEnabled(!q.isEmpty());
    });
}

QWidget* TF_Fpgto::firstField() const { return description_; }

void TF_Fpgto::blankBoxes() {
    code_->setText(QString());
    description_->setText(QString());
}

// The radio pairs show the flags of the row being altered, so that an edit of the description
// keeps them as they were.
void TF_Fpgto::showFlagsOfRow() {
    (Query1().value(QStringLiteral("PLCON")).toString() == kFlag ? cashYes_ : cashNo_)->setChecked(true);
    (Query1().value(QStringLiteral("PLCONC")).toString() == kFlag ? chequesYes_ : chequesNo_)->setChecked(true);
}

// The boxes start blank even when the list stands on a row, yet that row can be altered or deleted
// at once.
void TF_Fpgto::started() {
    blankBoxes();
    setRecordButtonsEnabled(!Query1().isEmpty());
    focusToolbar();
}

// Needed before any save of an altered row, since beforePost writes both flags from the radio
// pairs whatever they show.
void TF_Fpgto::altered() { showFlagsOfRow(); }

// Both fields are written at each post. "Sim" for the first pair and "Não" for the second store
// "X" in PLCON and null in PLCONC, which also clears an "X" that was there.
void TF_Fpgto::beforePost() {
    Query1().fieldByName(QStringLiteral("PLCON")).setValue(cashYes_->isChecked() ? QVariant(kFlag) : QVariant());
    Query1().fieldByName(QStringLiteral("PLCONC")).setValue(chequesYes_->isChecked() ? QVariant(kFlag) : QVariant());
}

void TF_Fpgto::saved() {
    blankBoxes();
    // The buttons are turned on only if the write was kept; if not, they stay in the state they
    // had.
    if (lastWriteKept())
        setRecordButtonsEnabled(true);
    focusToolbar();
}

void TF_Fpgto::cancelled() { focusToolbar(); }

// Blanks the boxes so that they no longer show the record just deleted, and unlike saved() leaves
// the record buttons alone.
void TF_Fpgto::deleted() {
    blankBoxes();
    focusToolbar();
}

#include "moc_U_fpgto.cpp"
