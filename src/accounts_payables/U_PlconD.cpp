/*
 * Maintains the expense chart in TABDES: the item list with its filter, order and search, plus two
 * panels that open on demand, one for marks and one for groups. The item list works on the
 * register's own Query1, while the marks panel edits the same table through a second query and the
 * group panel only reads TABDES_GRU. All three queries share the register's transaction, so a
 * change and its log entry can be committed or rolled back together. New items get their code in
 * beforePost, just before they are saved.
 */
#include "accounts_payables/U_PlconD.h"

#include "accounts_payables/ChartCodes.h"
#include "accounts_payables/ChartLog.h"
#include "accounts_payables/ChartSearch.h"
#include "accounts_payables/ChartUse.h"
#include "accounts_payables/U_Relplano.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/SearchNote.h"
#include "registers/BoxLayout.h"
#include "registers/FieldEdits.h"
#include "registers/SearchWindow.h"
#include "shell/ChartCodeSql.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QToolButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kMarksClosed = QStringLiteral("Marcar p/ Custos - Impostos - EADRE");
const QString kMarksOpen = QStringLiteral("Fechar Custos - Impostos");

// Builds a grid for a panel that has its own query. The parent widget owns the grid, while the
// query stays with the caller, here the window's unique_ptr members.
ui::DbGrid* listGrid(QWidget* parent, const char* name, db::Query* query, const QList<ui::GridColumn>& columns) {
    auto* grid = new ui::DbGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setColumns(columns);
    grid->setQuery(query);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

} // namespace

// The base class is built before the members, so IBTransaction1() can already be used to make the
// two extra queries. Neither is opened here: the panels open them when shown.
TF_PlconD::TF_PlconD(QWidget* owner)
    : accounts_payables::ListRegister(accounts_payables::listProfile(QStringLiteral("F_PlconD"),
                                                                     QStringLiteral("Manutenção do Plano de Contas da Despesa"),
                                                                     QStringLiteral("TABDES"), QStringLiteral("Descri"),
                                                                     QStringLiteral("CODIGO"), QStringLiteral("GEN_TABDES_ID")),
                                      owner),
      marksQuery_(std::make_unique<db::Query>(IBTransaction1())),
      groups_(std::make_unique<db::Query>(IBTransaction1(), QStringLiteral("Select * from TABDES_GRU"))) {
    addPrintCommand();
    // The marks query is separate from Query1, so its commit has to be arranged by itself.
    // toggleMark counts on this: it writes the log entry first and lets the post commit both.
    commitAfterPost(*marksQuery_);
    addChartBoxes(QStringLiteral("DESCRI"), true);
    QWidget* b = body();
    QVBoxLayout* layout = bodyLayout();

    auto* select = new QGroupBox(QStringLiteral("Selecionar:"), b);
    auto* selectRow = new QHBoxLayout(select);
    // The three choices share the group box as parent, which makes them exclusive among themselves
    // and independent of the mark choices in the other panel.
    all_ = new QRadioButton(QStringLiteral("Totas as Contas"), select);
    marked_ = new QRadioButton(QStringLiteral("Somente Marcadas  p/ Custo"), select);
    unmarked_ = new QRadioButton(QStringLiteral("Somente Não Marcadas p/ Custos"), select);
    all_->setChecked(true);
    byCode_ = new QCheckBox(QStringLiteral("Ordenar Por Código"), select);
    // The casts give the list one element type; radio buttons and a check box could not be deduced
    // together.
    for (QWidget* w : {static_cast<QWidget*>(all_), static_cast<QWidget*>(marked_), static_cast<QWidget*>(unmarked_),
                       static_cast<QWidget*>(byCode_)})
        selectRow->addWidget(w);
    layout->addWidget(select);

    auto* tools = new QHBoxLayout;
    search_ = new QLineEdit(b);
    search_->setObjectName(QStringLiteral("Edit1"));
    search_->setMaxLength(40);
    tools->addWidget(registers::caption(b, QStringLiteral("Pesquisa:")));
    tools->addWidget(search_, 1);
    marks_ = new QPushButton(kMarksClosed, b);
    relate_ = new QPushButton(QStringLiteral("Relacionar com Grupo"), b);
    unrelate_ = new QPushButton(QStringLiteral("- Grupo"), b);
    unrelate_->setToolTip(QStringLiteral("Retira Relacionamento com Grupo"));
    tools->addWidget(marks_);
    tools->addWidget(relate_);
    tools->addWidget(unrelate_);
    layout->addLayout(tools);
    note_ = new ui::SearchNote(b);
    layout->addWidget(note_);

    grid_ = addGrid(b, {registers::searchColumn("PLCON", QStringLiteral("CÓDIGO"), 70),
                        registers::searchColumn("DESCRI", QStringLiteral("DESCRIÇÃO"), 280),
                        registers::searchColumn("CL", QStringLiteral("C.OP."), 50),
                        registers::searchColumn("COD_GRU", QStringLiteral("CÓD. GRUPO"), 80),
                        registers::searchColumn("DES_GRU", QStringLiteral("GRUPO"), 200)});
    // The item grid and both panels have the same stretch. A hidden panel takes no room, so the
    // item grid has the height to itself until one is shown.
    layout->addWidget(grid_, 1);

    marksPanel_ = new QWidget(b);
    marksPanel_->setObjectName(QStringLiteral("PanelMarcas"));
    auto* marksLayout = new QVBoxLayout(marksPanel_);
    auto* markKinds = new QHBoxLayout;
    // With marksPanel_ as parent these form their own exclusive set. The checked one decides which
    // column a double click changes, starting with CL for fixed costs.
    markFixed_ = new QRadioButton(QStringLiteral("Marcar Custos Fixos"), marksPanel_);
    markTax_ = new QRadioButton(QStringLiteral("Marcar Como Impostos"), marksPanel_);
    markOut_ = new QRadioButton(QStringLiteral("Marcar para não usar na apuração do D.R.E."), marksPanel_);
    markFixed_->setChecked(true);
    for (QRadioButton* r : {markFixed_, markTax_, markOut_})
        markKinds->addWidget(r);
    marksLayout->addLayout(markKinds);
    marksGrid_ = listGrid(marksPanel_, "DBGrid2", marksQuery_.get(),
                          {registers::searchColumn("PLCON", QStringLiteral("CÓDIGO"), 70),
                           registers::searchColumn("DESCRI", QStringLiteral("DESCRIÇÃO"), 260),
                           registers::searchColumn("CL", QStringLiteral("C.OP."), 50),
                           registers::searchColumn("RT", QStringLiteral("IMP"), 50),
                           registers::searchColumn("EADRE", QStringLiteral("EADRE"), 50)});
    marksLayout->addWidget(marksGrid_, 1);
    marksPanel_->hide();
    layout->addWidget(marksPanel_, 1);

    groupPanel_ = new QWidget(b);
    groupPanel_->setObjectName(QStringLiteral("PanelGrupo"));
    auto* groupLayout = new QVBoxLayout(groupPanel_);
    closeGroups_ = new QPushButton(QStringLiteral("X"), groupPanel_);
    closeGroups_->setMaximumWidth(30);
    groupLayout->addWidget(closeGroups_, 0, Qt::AlignRight);
    groupGrid_ = listGrid(groupPanel_, "DBGrid3", groups_.get(),
                          {registers::searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 70),
                           registers::searchColumn("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 300)});
    groupLayout->addWidget(groupGrid_, 1);
    groupPanel_->hide();
    layout->addWidget(groupPanel_, 1);
    resize(760, 560);

    // clicked is sent once for the button the user presses. toggled would also be sent for the
    // button losing its check, and the list would be reopened twice.
    for (QRadioButton* r : {all_, marked_, unmarked_})
        connect(r, &QRadioButton::clicked, this, ui::guarded([this] { applySelection(); }));
    connect(byCode_, &QCheckBox::clicked, this, ui::guarded([this] { applySelection(); }));
    // textEdited reacts to typing only, so setting the box from code starts no search. The note
    // follows the query after the search, when the new result is there.
    connect(search_, &QLineEdit::textEdited, this, ui::guarded([this](const QString& typed) {
        accounts_payables::searchChart(Query1(), QStringLiteral("TABDES"), QStringLiteral("DESCRI"), typed);
        note_->follow(Query1());
    }));
    // isHidden tells whether the panel itself was hidden, so the button alternates correctly even
    // if the window is not on screen, where isVisible would be false in both cases.
    connect(marks_, &QPushButton::clicked, this, ui::guarded([this] { showMarks(marksPanel_->isHidden()); }));
    connect(marksGrid_, &ui::DbGrid::rowDoubleClicked, this, ui::guarded([this] { toggleMark(); }));
    // Closing before opening makes every press read the groups again, so changes made to them
    // since the last time can appear.
    connect(relate_, &QPushButton::clicked, this, ui::guarded([this] {
        groups_->close();
        groups_->open();
        groupPanel_->show();
    }));
    // Closing the query along with the panel also disables relateToGroup, which does nothing while
    // groups_ is inactive.
    connect(closeGroups_, &QPushButton::clicked, this, ui::guarded([this] {
        groups_->close();
        groupPanel_->hide();
    }));
    connect(groupGrid_, &ui::DbGrid::rowDoubleClicked, this, ui::guarded([this] { relateToGroup(); }));
    connect(unrelate_, &QPushButton::clicked, this, ui::guarded([this] { removeGroup(); }));
    // A deletion is logged with it, in the same transaction.
    Query1().beforeDelete = [this](db::Query&) {
        accounts_payables::logChartChange(IBTransaction1(), accounts_payables::chartlog::expenses,
                                          accounts_payables::chartlog::expenseDeleted);
    };
}

// Both queries are closed while the base part, which supplies their transaction, is still whole;
// the base is destroyed only after this body and the members.
TF_PlconD::~TF_PlconD() {
    marksQuery_->close();
    groups_->close();
}

QWidget* TF_PlconD::firstField() const { return fieldBox(QStringLiteral("DESCRI")); }

// An item still in use must not be deleted; the check runs in the register's transaction and the
// revenue chart uses the same one.
bool TF_PlconD::checkBeforeDelete() { return accounts_payables::chartItemFree(Query1(), IBTransaction1()); }

// Gives a new item its code and logs it. Both conditions are needed: mode "1" is the register's
// adding mode, and the Insert state shows that the row is really new. An altered item therefore
// keeps the code it already has, and other posts of Query1, such as those of relateToGroup, pass
// through untouched.
void TF_PlconD::beforePost() {
    if (ModoEdicao() != QLatin1String("1") || Query1().state() != db::DatasetState::Insert)
        return;
    db::Transaction& tr = IBTransaction1();
    try {
        // The code is drawn in the saving transaction, the chart held until the item is in; the
        // log entry lands with the item.
        Query1().fieldByName(QStringLiteral("PLCON"))
            .setValue(accounts_payables::nextChartCode(tr, QStringLiteral("TABDES"), accounts_payables::kFirstExpenseCode));
        accounts_payables::logChartChange(tr, accounts_payables::chartlog::expenses,
                                          accounts_payables::chartlog::expenseSaved);
    } catch (...) {
        // Undoes whatever was done for the failed save, then passes the error on so that the post
        // does not go ahead. The retaining form keeps the transaction usable for the open window.
        if (tr.isActive())
            tr.rollbackRetaining();
        throw;
    }
}

// The report reads the rows of Query1, so it lists the items as currently filtered and ordered. It
// lives on the stack and is gone once preview returns.
void TF_PlconD::printRecord() {
    TF_Relplano list(Query1());
    list.preview(this);
}

// Rebuilds the list from the filter and the order together, so changing one keeps the other. With
// "marked" and "by code" both checked, it reads the rows where CL = 'X' in the order
// chartCodeOrder gives for PLCON. A mark is either 'X' or null, which is why the unmarked filter
// tests for null.
void TF_PlconD::applySelection() {
    QString selection = QStringLiteral("select * from TABDES");
    if (marked_->isChecked())
        selection = QStringLiteral("select * from TABDES where CL = 'X'");
    else if (unmarked_->isChecked())
        selection = QStringLiteral("select * from TABDES where CL IS NULL");
    accounts_payables::reopenChart(Query1(), selection,
                                   byCode_->isChecked() ? QStringLiteral("Order By ") + shell::chartCodeOrder(QStringLiteral("PLCON"))
                                                         : QStringLiteral("Order By Descri"));
}

// Opens or closes the marks panel with its query. The order is taken from byCode_ at opening, so
// ticking the box later reorders the item list but not this grid until it is shown again. While
// hidden, the query is closed and toggleMark does nothing.
void TF_PlconD::showMarks(bool shown) {
    marksQuery_->close();
    if (shown) {
        marksQuery_->setSql(byCode_->isChecked() ? QStringLiteral("Select * from TABDES order by CODIGO")
                                                 : QStringLiteral("Select * from TABDES order by DESCRI"));
        marksQuery_->open();
    }
    marksPanel_->setVisible(shown);
    marks_->setText(shown ? kMarksOpen : QStringLiteral("Marcar p/ Custos - Impostos"));
}

// Turns one mark of the current row over: null becomes 'X' and anything else becomes null. With
// the tax choice checked, a first double click on an unmarked row sets RT to 'X' and a second
// clears it; CL and EADRE are left alone.
void TF_PlconD::toggleMark() {
    db::Query& q = *marksQuery_;
    if (!q.isActive() || q.isEmpty())
        return;
    const QString column = markTax_->isChecked() ? QStringLiteral("RT")
                         : markOut_->isChecked() ? QStringLiteral("EADRE")
                                                 : QStringLiteral("CL");
    db::Transaction& tr = IBTransaction1();
    try {
        q.edit();
        db::Field& mark = q.fieldByName(column);
        mark.setValue(mark.isNull() ? QVariant(QStringLiteral("X")) : QVariant());
        // The log entry must come before the post, because the post commits; written afterwards,
        // it would fall outside that commit.
        accounts_payables::logChartChange(tr, accounts_payables::chartlog::marks, accounts_payables::chartlog::markToggled);
        q.post();   // committed with its log entry
    } catch (...) {
        // The failure may come from edit() itself, so the edit is cancelled only if one is open.
        // Cancelling drops the row's pending change, and the rollback then removes a log entry
        // already written.
        if (q.isEditing())
            q.cancel();
        if (tr.isActive())
            tr.rollbackRetaining();
        throw;
    }
}

// Copies the chosen group into the current item. It does nothing without an item or an open,
// non-empty group list, and it also stays out of an edit in progress, which its own post would
// otherwise save half finished.
void TF_PlconD::relateToGroup() {
    db::Query& item = Query1();
    if (item.isEmpty() || !groups_->isActive() || groups_->isEmpty() || item.isEditing())
        return;
    item.edit();
    item.fieldByName(QStringLiteral("COD_GRU")).setValue(groups_->value(QStringLiteral("CODIGO")));
    // The group's name is stored beside its code, so the item list shows it without a join to
    // TABDES_GRU.
    item.fieldByName(QStringLiteral("DES_GRU")).setValue(groups_->value(QStringLiteral("DESCRICAO")));
    item.post();
    item.next();   // successive double clicks relate successive items
}

// Clears code and name together, since one without the other would leave the item half related. An
// item being edited is left alone, as in relateToGroup.
void TF_PlconD::removeGroup() {
    db::Query& item = Query1();
    if (item.isEmpty() || item.isEditing())
        return;
    item.edit();
    item.fieldByName(QStringLiteral("COD_GRU")).setValue(QVariant());
    item.fieldByName(QStringLiteral("DES_GRU")).setValue(QVariant());
    item.post();
}

#include "moc_U_PlconD.cpp"
