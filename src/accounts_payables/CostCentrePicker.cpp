/*
 * Lets the user move cost centres between an available list, read from the database, and a chosen
 * list supplied by the owner through Source. Adding or removing calls the owner's function and
 * then refresh, which asks the owner for the chosen list again, so the picker does not alter that
 * list itself. The levels of the chosen list and the last search text decide what the available
 * list offers. The owner calls setSource before the first refresh; the dialog at the end wraps the
 * picker and does that refresh when first shown.
 */
#include "accounts_payables/CostCentrePicker.h"

#include "accounts_payables/NewerWindowParts.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/KeyRules.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace accounts_payables {

CostCentrePicker::CostCentrePicker(const QString& chosenTitle, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CostCentrePicker"));
    available_ = new db::Query(DM()->BcoDadosTransaction(), {}, this);
    available_->setObjectName(QStringLiteral("qrDisponiveis"));
    available_->setReadOnly(true);

    auto* searchLabel = new QLabel(QStringLiteral("Descrição"), this);
    edtDescricao = new ui::Edit(this);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(100);
    searchLabel->setBuddy(edtDescricao);
    ui::keys::setEnterJob(edtDescricao, ui::keys::EnterJob::Searches);
    btnPesquisar = ui::commandButton(this, "btnPesquisar", QStringLiteral("&Pesquisar"));
    btnAdicionar = ui::commandButton(this, "btnAdicionar", QStringLiteral(">"));
    btnAdicionar->setToolTip(QStringLiteral("Adicionar o Centro de Custo"));
    btnRemover = ui::commandButton(this, "btnRemover", QStringLiteral("<"));
    btnRemover->setToolTip(QStringLiteral("Retirar o Centro de Custo"));

    gridDisponiveis = new ui::DbGrid(this);
    gridDisponiveis->setObjectName(QStringLiteral("gridDisponiveis"));
    // Only level and description are shown, but btnAdicionarClick also reads CCUCODIGO from the
    // row, so the selection has to return all three.
    ui::GridColumn level = ui::gridColumn(QStringLiteral("CCUNIVEL"), QStringLiteral("Nível"));
    level.width = 50;
    ui::GridColumn description = ui::gridColumn(QStringLiteral("CCUDESCRICAO"), QStringLiteral("Descrição"));
    description.width = 240;
    gridDisponiveis->setColumns({level, description});
    gridDisponiveis->setEditTriggers(QAbstractItemView::NoEditTriggers);

    gridDefinidos = costCentreTable(this, "gridDefinidos");

    auto* search = new QHBoxLayout;
    search->addWidget(searchLabel);
    search->addWidget(edtDescricao, 1);
    search->addWidget(btnPesquisar);
    auto* left = new QVBoxLayout;
    left->addLayout(search);
    left->addWidget(gridDisponiveis, 1);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(btnAdicionar);
    middle->addWidget(btnRemover);
    middle->addStretch(1);
    auto* right = new QVBoxLayout;
    auto* chosenLabel = new QLabel(chosenTitle, this);
    chosenLabel->setObjectName(QStringLiteral("lblDefinidos"));
    right->addWidget(chosenLabel);
    right->addWidget(gridDefinidos, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left, 1);
    layout->addLayout(middle);
    layout->addLayout(right, 1);

    connect(btnPesquisar, &QPushButton::clicked, this, ui::guarded([this] { btnPesquisarClick(); }));
    connect(edtDescricao, &ui::Edit::returnPressed, this, ui::guarded([this] { btnPesquisarClick(); }));
    connect(btnAdicionar, &QPushButton::clicked, this, ui::guarded([this] { btnAdicionarClick(); }));
    connect(gridDisponiveis, &ui::DbGrid::rowDoubleClicked, this, ui::guarded([this] { btnAdicionarClick(); }));
    connect(btnRemover, &QPushButton::clicked, this, ui::guarded([this] { btnRemoverClick(); }));
    connect(gridDefinidos, &QTableWidget::cellDoubleClicked, this, ui::guarded([this] { btnRemoverClick(); }));
}

CostCentrePicker::~CostCentrePicker() {
    // The grid lets go of the query before it is closed; both are children of this widget and are
    // destroyed only after this body has run.
    gridDisponiveis->setQuery(nullptr);
    // An exception leaving a destructor would end the program, hence the guard around the close.
    ui::runGuarded([this] { available_->close(); });
}

// Only stores the functions; the lists change at the next refresh.
void CostCentrePicker::setSource(Source source) {
    source_ = std::move(source);
}

void CostCentrePicker::refresh() {
    // An unset function counts as nothing chosen, so a picker without a source still opens with
    // its right list empty.
    chosen_ = source_.chosen ? source_.chosen() : QList<CostCentre>{};
    showChosen();
    // Chosen centres of levels 1 and 3 give the list 1, 3, which the opening of the available
    // query receives together with the search text.
    QList<int> levels;
    for (const CostCentre& c : chosen_)
        levels << c.level;
    // The grid is detached while the query is opened on its new selection and attached again
    // afterwards.
    gridDisponiveis->setQuery(nullptr);
    openAvailableCostCentres(*available_, search_, levels);
    gridDisponiveis->setQuery(available_);
}

void CostCentrePicker::showChosen() {
    showCostCentres(gridDefinidos, chosen_);
    // Selecting the first row gives the remove button a current row at once. It also means that
    // after a removal further down the selection goes back to the top.
    if (!chosen_.isEmpty())
        gridDefinidos->selectRow(0);
}

void CostCentrePicker::btnPesquisarClick() {
    // The text is kept apart from the field, so the refresh after an add or a remove repeats the
    // last search and ignores text typed since.
    search_ = edtDescricao->text();
    refresh();
}

void CostCentrePicker::btnAdicionarClick() {
    if (!available_->isActive() || available_->isEmpty() || !source_.add)
        return;
    // The braces fill a CostCentre in the order code, description, level. The refresh that follows
    // moves the query, so the values are taken first.
    source_.add({static_cast<int>(available_->fieldByName(QStringLiteral("CCUCODIGO")).asInteger()),
                 available_->fieldByName(QStringLiteral("CCUDESCRICAO")).asString(),
                 static_cast<int>(available_->fieldByName(QStringLiteral("CCUNIVEL")).asInteger())});
    refresh();
}

void CostCentrePicker::btnRemoverClick() {
    // The row number is used as an index into chosen_, so the table must show the items in that
    // list's order, one row each. It is -1 when no row is current.
    const int row = gridDefinidos->currentRow();
    if (row < 0 || row >= chosen_.size() || !source_.remove)
        return;
    // The callback gets a reference into chosen_, which refresh replaces, so it must not keep that
    // reference.
    source_.remove(chosen_[row]);
    refresh();
}

// The constructor is protected: a derived dialog supplies the object name and must give the picker
// its source before the first show.
CostCentreChoiceDialog::CostCentreChoiceDialog(const QString& objectName, QWidget* owner) : ui::Form(owner) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Escolha do Centro de Custo"));
    picker = new CostCentrePicker(QStringLiteral("Centro de Custos Definidos"), this);
    btnFechar = ui::commandButton(this, "btnFechar", QStringLiteral("&Fechar"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picker, 1);
    layout->addLayout(buttonRow({btnFechar}));
    resize(720, 400);
    connectGuarded(btnFechar, &QPushButton::clicked, [this] { close(); });
}

CostCentreChoiceDialog::~CostCentreChoiceDialog() = default;

// The lists are filled here and not in the constructor, because the derived class can set the
// source only after the base constructor has run.
void CostCentreChoiceDialog::firstShow() {
    picker->refresh();
    picker->edtDescricao->setFocus();
}

} // namespace accounts_payables

#include "moc_CostCentrePicker.cpp"
