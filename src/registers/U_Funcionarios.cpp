/*
 * Edits one FUNCIONARIOS row through boxes that the build methods create and, for the most part,
 * bind to columns. The two radio groups and the two combos are not bound: searched() fills them
 * from the row found, included() gives them starting values and beforePost() copies them back into
 * the fields just before the row is written. The pay type also governs the salary, so a change of
 * that group goes through payTypeChanged(), which rewrites the field and the box. The salary it
 * replaces is kept in salaryBeforeCommission_ for the length of one edit, and included(), saved()
 * and cancelled() clear it.
 */
#include "registers/U_Funcionarios.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Messages.h"
#include "registers/BoxLayout.h"
#include "registers/FieldEdits.h"
#include "registers/RegistryNumber.h"
#include "registers/RegistryNumberBox.h"
#include "registers/U_Pesqfun.h"
#include "registers/U_Printfun.h"
#include "registers/U_Rexame.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using registers::caption;
using registers::FieldDateEdit;
using registers::FieldEdit;
using registers::place;

namespace {

// For payTypeChanged(), which writes the salary box as text itself instead of leaving it to the
// display format the constructor gives the field.
const QString kSalaryFormat = QStringLiteral("##########,0.00");

// A free function, because the base class is constructed from this profile before any member of
// the form exists.
registers::RegisterProfile employeeProfile() {
    registers::RegisterProfile p;
    p.objectName = QStringLiteral("F_Funcionarios");
    p.caption = QStringLiteral("Manutenção do Cadastro de Funcionários");
    p.table = QStringLiteral("FUNCIONARIOS");
    p.keyField = QStringLiteral("CODIGO");
    p.counter = QStringLiteral("FUNCIONARIOS");
    p.includePosition = 6;
    p.alterPosition = 12;
    p.deletePosition = 18;
    p.style = registers::RegisterStyle::Record;
    p.closeAfterDelete = true;
    p.keys = ui::EnterKeys::Full;
    return p;
}

// The items are suggestions only: any other text may be typed, and beforePost() stores the text,
// not the index.
QComboBox* freeTextCombo(QWidget* parent, const QString& objectName, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(true);
    box->addItems(items);
    // Qt selects the first item when a list is filled into an empty combo, so without this a form
    // with no record would already show "SOLTEIRO" or "ANALFABETO".
    box->setCurrentIndex(-1);
    // By default Enter in an editable combo adds the typed text to its list; here a typed value
    // stays with the one record.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// A combo left blank is stored as null, not as an empty string.
QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

} // namespace

TF_Funcionarios::TF_Funcionarios(QWidget* owner) : registers::RegisterFrame(employeeProfile(), owner) {
    db::Query& q = Query1();
    q.fieldByName(QStringLiteral("SALARIO")).setDisplayFormat(QStringLiteral("#########,0.00"));
    q.fieldByName(QStringLiteral("COMISSAO")).setDisplayFormat(QStringLiteral("#########,0.00"));
    q.fieldByName(QStringLiteral("DTADM")).setDisplayLabel(QStringLiteral("Data de Admissão"));
    q.fieldByName(QStringLiteral("NOME")).setDisplayLabel(QStringLiteral("Nome"));

    // The order of building matters. buildTop() creates payType_ and connects it to
    // payTypeChanged(), which uses salary_ without a null check, and salary_ exists only once
    // buildPersonalPage() has run. Nothing may select a pay type before then.
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(body());
    buildTop(top);
    layout->addWidget(top);

    pages_ = new QTabWidget(body());
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // Keeps Tab from stopping on the page titles on its way from the upper boxes to those of the
    // page.
    pages_->tabBar()->setFocusPolicy(Qt::NoFocus);
    auto addPage = [this](const QString& title) {
        auto* page = new QWidget(pages_);
        pages_->addTab(page, title);
        return page;
    };
    // Each page is created just before its own boxes, so in Qt's focus chain a page is followed
    // directly by its children. The walk from the job title in buildTop() relies on this: were all
    // four pages created first, the widget after this page would be the next page, and the walk
    // would stop at once.
    buildPersonalPage(addPage(QStringLiteral("Dados Pessoais")));
    buildComplementPage(addPage(QStringLiteral("Complemento")));
    buildExamPage(addPage(QStringLiteral("Exames Médicos Períodicos")));
    buildCompanyPage(addPage(QStringLiteral("Empresa")));
    layout->addWidget(pages_, 1);

    examList_ = new QPushButton(QStringLiteral("Rel. Exames"), body());
    examList_->setObjectName(QStringLiteral("btRelExames"));
    // Stays disabled until a search has ended; searched() enables it together with print_.
    examList_->setEnabled(false);
    // Without a focus policy a click does not pull the focus out of the box being edited, so that
    // box's exit handling does not run because of it.
    examList_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(examList_, 0, Qt::AlignRight);
    connectGuarded(examList_, &QPushButton::clicked, [this] { printExamList(); });
    resize(820, 600);
}

TF_Funcionarios::~TF_Funcionarios() = default;

void TF_Funcionarios::buildTop(QWidget* parent) {
    auto* g = new QGridLayout(parent);
    g->setContentsMargins(0, 0, 0, 0);
    placeCodeKey(parent, g, QStringLiteral("Código:"), QStringLiteral("DBEdit1"));
    place(g, 0, 2, caption(parent, QStringLiteral("Admissão:")), fieldDateEdit(parent, QStringLiteral("DTADM")));
    place(g, 0, 4, caption(parent, QStringLiteral("Demissão:")), fieldDateEdit(parent, QStringLiteral("DTDEM")));
    place(g, 1, 0, caption(parent, QStringLiteral("Nome:")), fieldEdit(parent, QStringLiteral("NOME")), 3);
    auto* job = fieldEdit(parent, QStringLiteral("FUNCAO"));
    place(g, 1, 4, caption(parent, QStringLiteral("Função:")), job, 2);
    // Leaving the job title goes on in the pages, past the radio groups.
    connectGuarded(job, &FieldEdit::exited, [this] {
        // While only browsing, the focus goes wherever Tab or the mouse sent it.
        if (!Query1().isEditing())
            return;
        // Read when the signal arrives, not when it is connected: pages_ is still null while
        // buildTop() runs. The walk starts from the page now in front, so the focus never goes to
        // a hidden one.
        QWidget* page = pages_->currentWidget();
        for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
            // The first widget outside the page ends the walk. If the page has no enabled box that
            // takes Tab, the focus is left where it was going.
            if (!page->isAncestorOf(w))
                break;
            // Captions and the print button have no Tab policy and disabled boxes cannot take
            // typing, so the walk passes over them.
            if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    });

    sector_ = new ui::DbRadioGroup(QStringLiteral("Setor de Atuação"), parent);
    sector_->setObjectName(QStringLiteral("RadioGroupSetor"));
    // The stored code is the position plus one, and searched() counts on it when it subtracts 1
    // from SETOR. An item inserted in the middle or a code out of sequence would make it select
    // the wrong sector.
    sector_->setItems({QStringLiteral("Vendas"), QStringLiteral("Produção"), QStringLiteral("Financeiro"),
                       QStringLiteral("Gerência"), QStringLiteral("Colocação"), QStringLiteral("Medição"),
                       QStringLiteral("Inativo")},
                      {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                       QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    sector_->setColumns(4);
    addRecordControl(sector_);
    g->addWidget(sector_, 2, 0, 1, 5);
    payType_ = new ui::DbRadioGroup(QStringLiteral("Tipo"), parent);
    payType_->setObjectName(QStringLiteral("RadioGroupTipo"));
    // The positions are used as numbers elsewhere: commissioned() tests for 1, included() selects
    // 1, and searched() maps "1" to 0 and "2" to 1. A change of order here has to be made there
    // too.
    payType_->setItems({QStringLiteral("Mensalista"), QStringLiteral("Comissionado")},
                       {QStringLiteral("1"), QStringLiteral("2")});
    addRecordControl(payType_);
    g->addWidget(payType_, 2, 5);
    // Checked by a click or by the program (include, search): the salary follows.
    connectGuarded(payType_, &ui::DbRadioGroup::itemIndexChanged, [this] { payTypeChanged(); });
}

void TF_Funcionarios::buildPersonalPage(QWidget* page) {
    auto* g = new QGridLayout(page);
    place(g, 0, 0, caption(page, QStringLiteral("Endereço:")), fieldEdit(page, QStringLiteral("ENDERECO")), 3);
    place(g, 0, 4, caption(page, QStringLiteral("Bairro:")), fieldEdit(page, QStringLiteral("BAIRRO")));
    place(g, 1, 0, caption(page, QStringLiteral("Cidade:")), fieldEdit(page, QStringLiteral("CIDADE")));
    place(g, 1, 2, caption(page, QStringLiteral("CEP:")), fieldEdit(page, QStringLiteral("CEP")));
    auto* uf = fieldEdit(page, QStringLiteral("UF"));
    uf->setMaximumWidth(40);
    place(g, 1, 4, caption(page, QStringLiteral("UF:")), uf);
    place(g, 2, 0, caption(page, QStringLiteral("Dt. Nasc.:")), fieldDateEdit(page, QStringLiteral("DTNASC")));
    place(g, 2, 2, caption(page, QStringLiteral("Telefone:")), fieldEdit(page, QStringLiteral("TELEFONE")));
    maritalStatus_ = freeTextCombo(page, QStringLiteral("ComboBox1"),
                                   {QStringLiteral("SOLTEIRO"), QStringLiteral("CASADO"), QStringLiteral("DIVORCIADO"),
                                    QStringLiteral("VIUVO"), QStringLiteral("SEPARADO"), QStringLiteral("AMASIADO"),
                                    QStringLiteral("OUTROS")});
    addRecordControl(maritalStatus_);
    place(g, 2, 4, caption(page, QStringLiteral("Estado Civil:")), maritalStatus_);
    place(g, 3, 0, caption(page, QStringLiteral("Cônjuge:")), fieldEdit(page, QStringLiteral("CONJUGE")), 3);
    place(g, 3, 4, caption(page, QStringLiteral("Nº Dependentes:")), fieldEdit(page, QStringLiteral("N_DEPEND")));
    // The memo is bound to its column by setField, so unlike the combos it needs no copying in
    // searched() or beforePost().
    auto* children = new ui::DbMemo(page);
    children->setObjectName(QStringLiteral("FILHOS"));
    children->setField(&Query1(), QStringLiteral("FILHOS"));
    children->setMaximumHeight(60);
    addRecordControl(children);
    place(g, 4, 0, caption(page, QStringLiteral("Filhos:")), children, 5);
    place(g, 5, 0, caption(page, QStringLiteral("Pai:")), fieldEdit(page, QStringLiteral("PAI")), 3);
    place(g, 6, 0, caption(page, QStringLiteral("Mãe:")), fieldEdit(page, QStringLiteral("MAE")), 3);
    // Created after the parents' boxes although it sits beside the father's name: Qt tabs in order
    // of creation, not of place in the grid, so Tab goes from PAI to MAE and only then here.
    schooling_ = freeTextCombo(page, QStringLiteral("ComboBox2"),
                               {QStringLiteral("ANALFABETO"), QStringLiteral("1º GRAU COMPLETO"),
                                QStringLiteral("1º GRAU INCOMPLETO"), QStringLiteral("2º GRAU COMPLETO"),
                                QStringLiteral("2º GRAU INCOMPLETO"), QStringLiteral("CURSO SUPERIOR"),
                                QStringLiteral("CURSO SUPERIOR INCOMPLETO")});
    addRecordControl(schooling_);
    place(g, 5, 4, caption(page, QStringLiteral("Escolaridade:")), schooling_);
    auto* cpf = fieldEdit(page, QStringLiteral("CPF"));
    cpf->setEditMask(registers::cpfMask);
    place(g, 7, 0, caption(page, QStringLiteral("CPF:")), cpf);
    place(g, 7, 2, caption(page, QStringLiteral("RG:")), fieldEdit(page, QStringLiteral("RG")));
    // The false keeps this box enabled outside editing, as with the documents on the second page.
    place(g, 7, 4, caption(page, QStringLiteral("Dt. Emissão:")), fieldDateEdit(page, QStringLiteral("DT_RG"), false));
    place(g, 8, 0, caption(page, QStringLiteral("Cart. Trabalho:")), fieldEdit(page, QStringLiteral("CART_TRAB")));
    place(g, 8, 2, caption(page, QStringLiteral("Tít. Eleitor:")), fieldEdit(page, QStringLiteral("TIT_ELEITOR")));
    // Kept in a member because the pay type decides both its text and whether it can be edited.
    salary_ = fieldEdit(page, QStringLiteral("SALARIO"));
    place(g, 9, 0, caption(page, QStringLiteral("Salário:")), salary_);
    print_ = new QPushButton(QStringLiteral("&Imprimir"), page);
    print_->setObjectName(QStringLiteral("btImprimir"));
    print_->setEnabled(false);
    print_->setFocusPolicy(Qt::NoFocus);
    g->addWidget(print_, 9, 5);
    g->setRowStretch(10, 1);
    connectGuarded(print_, &QPushButton::clicked, [this] { printSheet(); });
    connectGuarded(cpf, &FieldEdit::exited, [this] { cpfExit(); });
}

void TF_Funcionarios::buildComplementPage(QWidget* page) {
    auto* g = new QGridLayout(page);
    place(g, 0, 0, caption(page, QStringLiteral("Celular:")), fieldEdit(page, QStringLiteral("CELULAR")));
    auto* email = fieldEdit(page, QStringLiteral("EMAIL"));
    email->setCharCase(ui::CharCase::Lower);
    place(g, 0, 2, caption(page, QStringLiteral("E-Mail:")), email, 3);
    place(g, 1, 0, caption(page, QStringLiteral("Última Empresa:")), fieldEdit(page, QStringLiteral("EMPRESA_ULT_EMPREGO")), 3);
    place(g, 1, 4, caption(page, QStringLiteral("Telefone:")), fieldEdit(page, QStringLiteral("TELEFONE_ULT_EMPREGO")));
    place(g, 2, 0, caption(page, QStringLiteral("Proprietário:")), fieldEdit(page, QStringLiteral("PROPRIETARIO")), 3);
    place(g, 3, 0, caption(page, QStringLiteral("Admissão:")), fieldDateEdit(page, QStringLiteral("DATA_ADM_ULT_EMPREGO")));
    place(g, 3, 2, caption(page, QStringLiteral("Demissão:")), fieldDateEdit(page, QStringLiteral("DATA_DEM_ULT_EMPREGO")));
    // Leave, allowance, bank and documents stay enabled; they take typing only while editing.
    place(g, 4, 0, caption(page, QStringLiteral("Afastamento:")), fieldDateEdit(page, QStringLiteral("DT_AFASTAMENTO"), false));
    place(g, 4, 2, caption(page, QStringLiteral("Prev. Retorno:")), fieldDateEdit(page, QStringLiteral("DT_PREVRETORNO"), false));
    place(g, 5, 0, caption(page, QStringLiteral("Motivo:")), fieldEdit(page, QStringLiteral("MOTIVO"), {}, false), 5);
    place(g, 6, 0, caption(page, QStringLiteral("Vale Transp.:")), fieldEdit(page, QStringLiteral("VALE_TRANSP"), {}, false), 3);
    place(g, 7, 0, caption(page, QStringLiteral("Banco:")), fieldEdit(page, QStringLiteral("BANCO"), {}, false));
    place(g, 7, 2, caption(page, QStringLiteral("Agência:")), fieldEdit(page, QStringLiteral("AGENCIA"), {}, false));
    place(g, 7, 4, caption(page, QStringLiteral("Conta:")), fieldEdit(page, QStringLiteral("CONTA"), {}, false));
    place(g, 8, 0, caption(page, QStringLiteral("PIS:")), fieldEdit(page, QStringLiteral("PIS"), {}, false));
    place(g, 8, 2, caption(page, QStringLiteral("Reservista:")), fieldEdit(page, QStringLiteral("RESERVISTA"), {}, false));
    g->setRowStretch(9, 1);
}

void TF_Funcionarios::buildExamPage(QWidget* page) {
    auto* g = new QGridLayout(page);
    place(g, 0, 0, caption(page, QStringLiteral("Último Exame:")), fieldDateEdit(page, QStringLiteral("ULTIMO_EXAME")));
    auto* next = fieldDateEdit(page, QStringLiteral("PROXIMO_EXAME"));
    place(g, 1, 0, caption(page, QStringLiteral("Próximo Exame:")), next);
    calendar_ = new QCalendarWidget(page);
    calendar_->setObjectName(QStringLiteral("MonthCalendar1"));
    g->addWidget(calendar_, 0, 2, 3, 1);
    g->setRowStretch(2, 1);
    // Qt emits clicked for the user's click only, so the date that started() selects by program
    // does not end up in the next exam.
    connectGuarded(calendar_, &QCalendarWidget::clicked, [this, next](const QDate& date) {
        next->setText(text::dateToStr(date));
        if (Query1().isEditing())
            Query1().fieldByName(QStringLiteral("PROXIMO_EXAME")).setValue(date);
    });
}

// All the boxes of this page pass false, so they stay enabled while a record is only being viewed.
void TF_Funcionarios::buildCompanyPage(QWidget* page) {
    auto* g = new QGridLayout(page);
    place(g, 0, 0, caption(page, QStringLiteral("Endereço:")), fieldEdit(page, QStringLiteral("END_EMP"), {}, false), 3);
    place(g, 1, 0, caption(page, QStringLiteral("Bairro:")), fieldEdit(page, QStringLiteral("BAIRRO_EMP"), {}, false));
    place(g, 1, 2, caption(page, QStringLiteral("Cidade:")), fieldEdit(page, QStringLiteral("CIDADE_EMP"), {}, false));
    place(g, 2, 0, caption(page, QStringLiteral("CEP:")), fieldEdit(page, QStringLiteral("CEP_EMP"), {}, false));
    place(g, 2, 2, caption(page, QStringLiteral("Telefone:")), fieldEdit(page, QStringLiteral("TELE_EMP"), {}, false));
    g->setRowStretch(3, 1);
}

QWidget* TF_Funcionarios::firstField() const { return fieldBox(QStringLiteral("DTADM")); }

// With no button selected the index is -1, which counts as not commissioned and leaves the salary
// open to editing.
bool TF_Funcionarios::commissioned() const { return payType_->itemIndex() == 1; }

// Only the salary box is ever refused. The answer changes with the pay type, which is why
// payTypeChanged() ends with applyStateRule().
bool TF_Funcionarios::allowsEditing(QWidget* control) const { return control != salary_ || !commissioned(); }

void TF_Funcionarios::started() { calendar_->setSelectedDate(QDate::currentDate()); }

void TF_Funcionarios::included() {
    // Cleared before the pay type is set, since that may run payTypeChanged(): a salary remembered
    // from another employee must not reach the new one.
    salaryBeforeCommission_ = QVariant();
    sector_->setItemIndex(0);    // "Vendas"
    payType_->setItemIndex(1);   // "Comissionado"
    // searched() fills the combos by text, so the index alone does not tell whether something is
    // shown; clearEditText() empties the box whatever the index.
    maritalStatus_->setCurrentIndex(-1);
    maritalStatus_->clearEditText();
    schooling_->setCurrentIndex(-1);
    schooling_->clearEditText();
}

// Runs on the group's signal and directly from searched(). In an edit, an employee with 1500 who
// is switched to "Comissionado" has 1500 remembered and 0 stored; switched back, the stored 0 is
// replaced by 1500 again. Outside an edit only the text of the box changes and the row is left
// alone.
void TF_Funcionarios::payTypeChanged() {
    auto* salary = qobject_cast<FieldEdit*>(salary_);
    db::Field& stored = Query1().fieldByName(QStringLiteral("SALARIO"));
    const bool editing = Query1().isEditing();
    if (commissioned()) {
        // A commissioned employee earns no salary.
        if (editing) {
            // A second pass with 0 already stored must not overwrite the remembered salary with
            // that 0.
            if (stored.asFloat() != 0.0)
                salaryBeforeCommission_ = stored.value();
            // A null becomes 0 too, while a field that already holds 0 is not written again.
            if (stored.isNull() || stored.asFloat() != 0.0)
                stored.setValue(0.0);
        }
        salary->setText(QStringLiteral("0,00"));
    } else {
        // Restores only over a 0, so a salary already standing in the field is kept.
        if (editing && salaryBeforeCommission_.isValid() && stored.asFloat() == 0.0)
            stored.setValue(salaryBeforeCommission_);
        // With no record the box is blank, where formatting the field would show a zero.
        const bool shown = Query1().isActive() && !Query1().isEmpty();
        salary->setText(shown ? text::formatFloat(kSalaryFormat, stored.asFloat()) : QString());
    }
    applyStateRule();
}

void TF_Funcionarios::cpfExit() {
    auto* cpf = qobject_cast<FieldEdit*>(fieldBox(QStringLiteral("CPF")));
    // Outside an edit the box only shows the stored number, so leaving it checks nothing.
    if (!Query1().isEditing() || cpf->text().isEmpty())
        return;
    // The mask makes an untouched box non-empty: its blanks fail the check, and the box keeps the
    // focus until a right number is typed.
    registers::acceptRegistryNumber(cpf, Query1().fieldByName(QStringLiteral("CPF")), true);
}

// Carries the unbound controls into the row; without this step what was chosen in them would not
// be saved.
void TF_Funcionarios::beforePost() {
    db::Query& q = Query1();
    q.fieldByName(QStringLiteral("EST_CIVIL")).setValue(textOrNull(maritalStatus_->currentText()));
    q.fieldByName(QStringLiteral("GR_ESC")).setValue(textOrNull(schooling_->currentText()));
    // With no button selected the column keeps its value. A row whose TIPO is neither "1" nor "2"
    // is shown with none selected, and saving it does not alter that value.
    if (sector_->itemIndex() >= 0)
        q.fieldByName(QStringLiteral("SETOR")).setValue(sector_->value(sector_->itemIndex()));
    if (payType_->itemIndex() >= 0)
        q.fieldByName(QStringLiteral("TIPO")).setValue(payType_->value(payType_->itemIndex()));
}

void TF_Funcionarios::saved() {
    setModoEdicao({});
    // The remembered salary belongs to the edit just ended. Kept, it could be given to the next
    // employee switched to "Mensalista" with a stored 0.
    salaryBeforeCommission_ = QVariant();
}

void TF_Funcionarios::cancelled() {
    salaryBeforeCommission_ = QVariant();
    // No field stands behind the combos, so undoing the edit does not reach them and they are
    // emptied by hand.
    maritalStatus_->setCurrentIndex(-1);
    maritalStatus_->clearEditText();
    schooling_->setCurrentIndex(-1);
    schooling_->clearEditText();
}

std::unique_ptr<registers::SearchWindow> TF_Funcionarios::createSearchWindow() {
    return std::make_unique<TF_Pesqfun>(this);
}

void TF_Funcionarios::searched() {
    // Enabled even if the search found nothing: printSheet() and printExamList() each check what
    // they need and show a message otherwise.
    print_->setEnabled(true);
    examList_->setEnabled(true);
    if (!recordShown())
        return;
    db::Query& q = Query1();
    // Set as text, so a value missing from the list is shown as stored, and beforePost() writes it
    // back unchanged.
    maritalStatus_->setEditText(q.fieldByName(QStringLiteral("EST_CIVIL")).asString());
    schooling_->setEditText(q.fieldByName(QStringLiteral("GR_ESC")).asString());
    // "3" gives index 2, "Financeiro". An empty or non-numeric SETOR converts to 0 and gives -1,
    // no selection.
    sector_->setItemIndex(q.fieldByName(QStringLiteral("SETOR")).asString().toInt() - 1);
    const QString type = q.fieldByName(QStringLiteral("TIPO")).asString();
    payType_->setItemIndex(type == QLatin1String("1") ? 0 : type == QLatin1String("2") ? 1 : -1);
    // Called directly as well, because two employees in a row can have the same pay type: the
    // index then stays as it was, but the salary box still has to show the new row.
    payTypeChanged();
}

bool TF_Funcionarios::recordShown() { return Query1().isActive() && !Query1().isEmpty(); }

void TF_Funcionarios::printSheet() {
    // The sheet prints the current row of Query1, so an open query without rows is not enough.
    if (!recordShown()) {
        ui::Messages::showMessage(QStringLiteral("Pesquise um funcionário antes de imprimir."));
        return;
    }
    TF_Printfun sheet(Query1());
    sheet.preview(this);
}

void TF_Funcionarios::printExamList() {
    // An open query is enough here, even an empty one: the list is built on the transaction, not
    // on the employee shown.
    if (!Query1().isActive()) {
        ui::Messages::showMessage(QStringLiteral("Pesquise um funcionário antes de imprimir."));
        return;
    }
    TF_Rexame list(IBTransaction1());
    list.preview(this);
}

#include "moc_U_Funcionarios.cpp"
