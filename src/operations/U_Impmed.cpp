/*
 * Lists measurement visits by period, person and print mark, prints the list in one of two report
 * forms and keeps the mark in the IE field of ORDMED. Processar turns the controls into a
 * statement and opens agmed_ with it; printing and double clicks then work on that same open
 * query, so they act on the visits last listed and not on filters changed since. All queries share
 * one read-committed transaction, through which the marks are committed. When that fails the list
 * is read again, so that it shows what the database holds.
 */
#include "operations/U_Impmed.h"

#include "operations/MeasurementPrintForms.h"
#include "operations/MeasurementVisits.h"
#include "operations/OrderLookupWindow.h"
#include "order_printing/ListPosition.h"
#include "order_printing/PeriodFields.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "shell/U_DM.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {


// The button goes into the layout for its place and into the group for its exclusivity. The print
// state and the kind of print use separate groups, so a choice in one never clears the other.
QRadioButton* radio(QWidget* parent, QLayout* layout, QButtonGroup* group, const char* name, const QString& caption) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    layout->addWidget(r);
    group->addButton(r);
    return r;
}

} // namespace

// The queries are built on *transaction_, which is declared before them in the class: it is
// constructed first and destroyed last. Reordering those members would leave the queries with a
// transaction that does not exist yet or is already gone.
TF_Impmed::TF_Impmed(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      agmed_(std::make_unique<db::Query>(*transaction_)),
      med_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from FUNCIONARIOS Where SETOR = '6' Order By NOME"))),
      ven_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from FUNCIONARIOS Where SETOR = '1' Order By NOME"))) {
    setObjectName(QStringLiteral("F_Impmed"));
    setWindowTitle(QStringLiteral("Relação da Ordem de Medição"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    // Edits of the list are written to ORDMED by its key CODIGO. Only this query is edited; the
    // two lists of people are read-only.
    agmed_->setUpdateTable(QStringLiteral("ORDMED"), {QStringLiteral("CODIGO")});
    med_->setReadOnly(true);
    ven_->setReadOnly(true);

    from_ = new ui::MaskEdit(this);
    from_->setObjectName(QStringLiteral("MaskEdit1"));
    to_ = new ui::MaskEdit(this);
    to_->setObjectName(QStringLiteral("MaskEdit2"));
    order_printing::makeDateBox(*from_);
    order_printing::makeDateBox(*to_);

    auto* stateBox = new QGroupBox(this);
    auto* stateLayout = new QHBoxLayout(stateBox);
    auto* states = new QButtonGroup(this);
    notPrinted_ = radio(stateBox, stateLayout, states, "RbNaoImpresso", QStringLiteral("Não Impresso"));
    printed_ = radio(stateBox, stateLayout, states, "RbImpresso", QStringLiteral("Impresso"));
    all_ = radio(stateBox, stateLayout, states, "RbTodos", QStringLiteral("Todos"));
    // One button of an exclusive group is checked from the start, so ProcessarClick can take
    // "neither of the first two" to mean all visits.
    notPrinted_->setChecked(true);

    byMeasurer_ = new QCheckBox(QStringLiteral("Medidor"), this);
    byMeasurer_->setObjectName(QStringLiteral("CkMedidor"));
    bySeller_ = new QCheckBox(QStringLiteral("Vendedor"), this);
    bySeller_->setObjectName(QStringLiteral("CkVendedor"));
    measurers_ = new ui::DbGrid(this);
    measurers_->setObjectName(QStringLiteral("GridMedidor"));
    // The grid moves the query's own position, which is why ProcessarClick reads the chosen person
    // from med_ and ven_ and not from the grids.
    measurers_->setQuery(med_.get());
    measurers_->setColumns({operations::lookupColumn("NOME", QStringLiteral("MEDIDOR"))});
    sellers_ = new ui::DbGrid(this);
    sellers_->setObjectName(QStringLiteral("GridVendedor"));
    sellers_->setQuery(ven_.get());
    sellers_->setColumns({operations::lookupColumn("NOME", QStringLiteral("VENDEDOR"))});

    process_ = ui::commandButton(this, "BtProcessar", QStringLiteral("Processar"));
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(agmed_.get());
    grid_->setColumns({operations::lookupColumn("IE", QStringLiteral("IMPRESSO")), operations::lookupColumn("DTMARC", QStringLiteral("PREVISÃO")),
                       operations::lookupColumn("NOMCLI", QStringLiteral("CLIENTE")), operations::lookupColumn("NOMEDI", QStringLiteral("MEDIDOR")),
                       operations::lookupColumn("OBS", QStringLiteral("OBS."))});

    auto* kindBox = new QGroupBox(this);
    auto* kindLayout = new QHBoxLayout(kindBox);
    auto* kinds = new QButtonGroup(this);
    sheets_ = radio(kindBox, kindLayout, kinds, "RbFolhas", QStringLiteral("Impresso em folhas separadas"));
    continuous_ = radio(kindBox, kindLayout, kinds, "RbContinuo", QStringLiteral("Impresso em relatório contínuo"));
    sheets_->setChecked(true);
    print_ = ui::commandButton(this, "BtImprimir", QStringLiteral("Imprimir"));
    leave_ = ui::commandButton(this, "BtSair", QStringLiteral("Sair"));

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Previsão:"), this));
    period->addWidget(from_);
    period->addWidget(new QLabel(QStringLiteral("Até"), this));
    period->addWidget(to_);
    period->addWidget(stateBox);
    period->addStretch(1);
    auto* people = new QGridLayout;
    people->addWidget(byMeasurer_, 0, 0);
    people->addWidget(bySeller_, 0, 1);
    people->addWidget(measurers_, 1, 0);
    people->addWidget(sellers_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(kindBox);
    buttons->addStretch(1);
    buttons->addWidget(print_);
    buttons->addWidget(leave_);
    auto* page = new QVBoxLayout(this);
    page->addLayout(period);
    page->addLayout(people, 1);
    page->addWidget(process_, 0, Qt::AlignLeft);
    page->addWidget(grid_, 2);
    page->addLayout(buttons);
    resize(820, 640);

    connectGuarded(process_, &QPushButton::clicked, [this] { ProcessarClick(); });
    connectGuarded(print_, &QPushButton::clicked, [this] { ImprimirClick(); });
    connectGuarded(grid_, &ui::DbGrid::rowDoubleClicked, [this] { DBGrid1DblClick(); });
    connectGuarded(leave_, &QPushButton::clicked, [this] { close(); });
}

TF_Impmed::~TF_Impmed() = default;

// Only the lists of people are opened here. agmed_ stays closed until the first Processar, hence
// the isActive checks in the print and double-click handlers.
void TF_Impmed::firstShow() {
    med_->open();
    ven_->open();
    from_->setFocus();
}

void TF_Impmed::ProcessarClick() {
    const std::optional<order_printing::Period> period = order_printing::typedPeriod(*from_, *to_);
    // An invalid period stops before the query is touched, so the previous list stays on screen
    // and can still be printed.
    if (!period) {
        ui::Messages::showMessage(order_printing::kInvalidPeriod);
        from_->setFocus();
        return;
    }
    operations::VisitSelection selection;
    selection.period = *period;
    // The measurer and seller the grids stand on, the first ones when the user never moved them.
    if (byMeasurer_->isChecked() && med_->isActive() && !med_->isEmpty())
        selection.measurer = static_cast<int>(med_->fieldByName(QStringLiteral("CODIGO")).asInteger());
    // When the box is not ticked or the list is empty, the selection keeps its default for that
    // person. The position in the grid alone does not filter anything.
    if (bySeller_->isChecked() && ven_->isActive() && !ven_->isEmpty())
        selection.seller = static_cast<int>(ven_->fieldByName(QStringLiteral("CODIGO")).asInteger());
    selection.state = notPrinted_->isChecked() ? operations::VisitPrintState::NotPrinted
                      : printed_->isChecked()  ? operations::VisitPrintState::Printed
                                               : operations::VisitPrintState::All;
    const operations::ListStatement s = selection.statement();
    // The order matters: the old result is closed, the statement replaced, its parameters set by
    // name, and only then is the query opened. The conditions vary with the selection, so the
    // parameters are taken from the statement's own map instead of a fixed list.
    agmed_->close();
    agmed_->sql() = s.lines(QStringLiteral("SELECT * FROM ORDMED"));
    for (auto it = s.params.cbegin(); it != s.params.cend(); ++it)
        agmed_->setParam(it.key(), it.value());
    agmed_->open();
    // The selection, not this window, decides whether the list opens on its last row.
    if (s.atLast)
        agmed_->last();
}

// Both report forms receive agmed_ itself, not a copy of its rows, so what is printed and what is
// marked afterwards are the same list.
void TF_Impmed::ImprimirClick() {
    if (!agmed_->isActive() || agmed_->isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Não possui dados a serem impressos..."));
        return;
    }
    bool wentOut = false;
    // Each form lives only inside its branch; the answer whether it was printed is all that is
    // carried out of it.
    if (sheets_->isChecked()) {
        TF_Impmed1 form(*agmed_, from_->text(), to_->text(), *transaction_);
        wentOut = form.previewPrinted(this);
    } else {
        TF_Impmed2 form(*agmed_, from_->text(), to_->text(), *transaction_);
        wentOut = form.previewPrinted(this);
    }
    // Only what went to the printer counts as printed, so that "Não Impresso" still finds the
    // visits of a preview closed without printing.
    if (!wentOut)
        return;
    markCurrentSelection(QStringLiteral("X"));
}

void TF_Impmed::DBGrid1DblClick() {
    if (!agmed_->isActive() || agmed_->isEmpty())
        return;
    // A null takes the mark away, so the visit counts as not printed again.
    mark(QVariant());
}

void TF_Impmed::markCurrentSelection(const QVariant& mark) {
    // Every visit listed, from the first to the last, in one commit: all marked or none.
    const bool kept = shell::runAndCommit(*transaction_, [this, &mark] {
        // Starts from the first row explicitly, because the list may stand anywhere after a print.
        // The loop leaves it past the last visit.
        agmed_->first();
        while (!agmed_->eof()) {
            agmed_->edit();
            agmed_->fieldByName(QStringLiteral("IE")).setValue(mark);
            agmed_->post();
            agmed_->next();
        }
    });
    // The rows in memory may already carry the new mark although nothing was committed; reading
    // them again brings back the stored values.
    if (!kept)
        order_printing::reopenAtSamePosition(*agmed_);
}

void TF_Impmed::mark(const QVariant& mark) {
    agmed_->edit();
    agmed_->fieldByName(QStringLiteral("IE")).setValue(mark);
    // A failure can come from the post or from the commit. After a failed post the row is still
    // being edited and has to be cancelled before the query is opened again; after a failed commit
    // there is no edit left to cancel, hence the check.
    if (!shell::postAndCommit(*agmed_, *transaction_)) {
        if (agmed_->isEditing())
            agmed_->cancel();
        order_printing::reopenAtSamePosition(*agmed_);
    }
}

#include "moc_U_Impmed.cpp"
