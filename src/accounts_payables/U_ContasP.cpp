/*
 * Runs the window in which bills are entered, altered, deleted, searched and corrected. The
 * current row of list_ fills the boxes through showBill, and mode_ ("1" for a new bill, "2" for an
 * altered one, empty while browsing) tells bt_gravaClick whether to call enterBill or alterBill.
 * Saves and deletions run in a transaction of their own, after which reopenList repeats the last
 * query so that the list shows what was stored. The correction grid writes by another route: ctp_
 * has its own transaction, where beforePost checks each row and afterPost commits it. Both
 * settlement windows open through openSettlement, which also rereads the list afterwards.
 */
#include "accounts_payables/U_ContasP.h"

#include "accounts_payables/BillEntry.h"
#include "accounts_payables/BillPaid.h"
#include "accounts_payables/CashPosting.h"
#include "accounts_payables/SettlementWindow.h"
#include "accounts_payables/U_Pespag.h"
#include "accounts_payables/U_Pesplan.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "platform/ui/SearchNote.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Handed to shell::requirePosition by openSettlement; when that answers false, neither settlement
// window opens.
constexpr int kSettlementPosition = 3;
// Shared by date_ and due_. A mask only shapes the digits and cannot tell that 31/02 is no day, so
// bt_gravaClick still parses both boxes and refuses an invalid date.
const QString kEntryMask = QStringLiteral("!99/99/0000;1;_");

// The button is a child of parent, which deletes it. The name is read as Latin-1 and so has to
// stay plain ASCII, while the caption arrives as a QString and may carry accents.
QToolButton* tool(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    return b;
}

} // namespace

// The list and the lookups share transaction_, while ctp_ works in ctpTransaction_, so that
// committing or undoing a corrected row leaves the list's transaction alone. Read committed lets a
// reopened query see what other workstations have committed since. build() comes last because it
// hands list_ and ctp_ to the grids.
TF_ContasP::TF_ContasP(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      ctpTransaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      list_(std::make_unique<db::Query>(*transaction_, QStringLiteral("select * from CONTASP order by CODIGO"))),
      plcon_(std::make_unique<db::Query>(*transaction_, QStringLiteral("select * from TABDES order by DESCRI"))),
      fornecedor_(std::make_unique<db::Query>(*transaction_)),
      contas_(std::make_unique<db::Query>(*transaction_, QStringLiteral("select first 1 RECUR from CONTAS"))),
      ctp_(std::make_unique<db::Query>(*ctpTransaction_)) {
    setObjectName(QStringLiteral("F_ContasP"));
    setWindowTitle(QStringLiteral("Lançamentos de Contas a Pagar"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    // The list only shows bills. Changes go through enterBill, alterBill and deleteBill, or
    // through ctp_ in the correction grid.
    list_->setReadOnly(true);
    list_->setUpdateTable(QStringLiteral("CONTASP"), {QStringLiteral("CODIGO")});
    ctp_->setUpdateTable(QStringLiteral("CONTASP"), {QStringLiteral("CODIGO")});
    // A corrected row is written only while nothing of it is paid, held from that look to the
    // commit; one paid meanwhile at another workstation goes back to what it holds.
    ctp_->beforePost = [this](db::Query& q) {
        // The old value of CODIGO is the key the row was read under, so the check looks at the
        // very bill that the post is about to write.
        try {
            accounts_payables::holdUnpaidBill(*ctpTransaction_, q.fieldByName(QStringLiteral("CODIGO")).oldValue().toInt());
        } catch (const accounts_payables::CashPostingRefusal& r) {
            // The rollback comes before the message box, so that nothing stays held while the
            // clerk reads it. cancel() then drops the typed values, and the exception keeps the
            // post from going on to write the row.
            ctpTransaction_->rollbackRetaining();
            q.cancel();
            ui::Messages::showMessage(r.text());
            throw db::Abort();
        } catch (const db::Error&) {
            ctpTransaction_->rollbackRetaining();   // refused (another workstation writing it): nothing stays held
            throw;
        }
    };
    // Each corrected row is a unit of its own: the transaction in which beforePost held the bill
    // ends here, before the next row is touched, so rows already posted do not depend on how a
    // later one fares.
    ctp_->afterPost = [this](db::Query&) { shell::commitOrUndo(*ctpTransaction_); };
    build();
}

TF_ContasP::~TF_ContasP() {
    // A code box that holds the focus as the window goes is no exit: its lookup's dataset is closed.
    for (QLineEdit* code : {planCode_, supplierCode_})
        code->blockSignals(true);
    // Closed while both transactions still exist. The queries are freed with the members, after
    // this body, and the child grids that show them go later still, with the QWidget base.
    for (db::Query* q : {list_.get(), plcon_.get(), fornecedor_.get(), contas_.get(), ctp_.get()})
        q->close();
}

// Makes the widgets, lays them out and connects them, in that order, so that filling the boxes and
// setting their limits here sets off none of the handlers. Each widget has this window or panel_
// as its parent, and Qt deletes it with that parent.
void TF_ContasP::build() {
    planCode_ = new QLineEdit(this);
    planCode_->setObjectName(QStringLiteral("Edit4"));
    planCode_->setMaxLength(5);
    // The range agrees with the five characters allowed. Qt holds back editingFinished while a
    // validator does not accept the text, so leaving this box empty does not run Edit4Exit.
    planCode_->setValidator(new QIntValidator(0, 99999, planCode_));
    planName_ = new QLabel(this);
    planName_->setObjectName(QStringLiteral("Label2"));
    planSearch_ = tool(this, "SpeedButton4", QStringLiteral("..."));
    supplierCode_ = new QLineEdit(this);
    supplierCode_->setObjectName(QStringLiteral("Edit1"));
    supplierCode_->setMaxLength(5);
    // The code is a number; pasted text that is not one never reaches a statement.
    supplierCode_->setValidator(new QIntValidator(0, 99999, supplierCode_));
    supplierName_ = new QLabel(this);
    supplierName_->setObjectName(QStringLiteral("Label3"));
    supplierSearch_ = tool(this, "SpeedButton1", QStringLiteral("..."));
    pedido_ = new QLineEdit(this);
    pedido_->setObjectName(QStringLiteral("Edit8"));
    // The upper limit is the largest 32-bit int, so the toInt() in bt_gravaClick cannot overflow
    // on an accepted number.
    pedido_->setValidator(new QIntValidator(0, 2147483647, pedido_));
    date_ = new ui::MaskEdit(this);
    date_->setObjectName(QStringLiteral("MaskEdit1"));
    due_ = new ui::MaskEdit(this);
    due_->setObjectName(QStringLiteral("MaskEdit2"));
    for (ui::MaskEdit* box : {date_, due_})
        box->setEditMask(kEntryMask);
    forma_ = new QComboBox(this);
    forma_->setObjectName(QStringLiteral("ComboBox1"));
    forma_->addItems({QStringLiteral("NORMAL"), QStringLiteral("ESPECIAL")});
    document_ = new QLineEdit(this);
    document_->setObjectName(QStringLiteral("Edit6"));
    document_->setMaxLength(10);
    value_ = new TRealEdit(this);
    value_->setObjectName(QStringLiteral("RealEdit2"));
    value_->SetFormatSize(QStringLiteral("10.2"));
    history_ = new QLineEdit(this);
    history_->setObjectName(QStringLiteral("Edit7"));
    history_->setMaxLength(50);
    instalments_ = new TRealEdit(this);
    instalments_->setObjectName(QStringLiteral("RealEdit1"));
    instalments_->SetFormatSize(QStringLiteral("10.0"));
    total_ = new TRealEdit(this);
    total_->setObjectName(QStringLiteral("RealEdit3"));
    total_->SetFormatSize(QStringLiteral("10.2"));
    // Filled by recomputeTotal for the clerk to read. The save does not use it: enterBill receives
    // the value and the number of instalments instead.
    total_->setReadOnly(true);
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("Memo2"));
    // Closed while browsing; startEntry and startAlteration open it.
    comments_->setEnabled(false);
    comments_->setMaximumHeight(60);

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(list_.get());
    // Titles are read as UTF-8 because some carry accents, such as "CÓD. FORN."; field names are
    // plain ASCII.
    auto col = [](const char* field, const char* title) {
        return ui::gridColumn(QString::fromLatin1(field), QString::fromUtf8(title));
    };
    // Used by both grids, so an amount looks the same in each. It does not pass through fixed()
    // below, which leaves the value open to correction in ctpGrid_.
    ui::GridColumn debit = col("DEBIT", "VALOR");
    debit.displayFormat = QStringLiteral("########,0.00");
    grid_->setColumns({col("DTLAN", "DATA"), debit, col("PRED", "VCTO"), col("NOMFOR", "FORNCEDOR"), col("NUMD", "DOC."),
                       col("DTPAG", "DT_PGTO"), col("HIST1", "HISTORICO")});
    navigator_ = new ui::DbNavigator(this);
    navigator_->setObjectName(QStringLiteral("DBNavigator2"));
    // Movement buttons only: the navigator chooses the bill shown and offers no way to insert,
    // post or delete on the read-only list.
    navigator_->setVisibleButtons(ui::DbNavigator::First | ui::DbNavigator::Prior | ui::DbNavigator::Next
                                  | ui::DbNavigator::Last);
    navigator_->setQuery(list_.get());
    byHistory_ = tool(this, "SpeedButton2", QStringLiteral("Histórico"));
    byDocument_ = tool(this, "SpeedButton3", QStringLiteral("Documento"));
    bySupplier_ = tool(this, "SpeedButton5", QStringLiteral("Fornecedor"));
    historySearch_ = new QLineEdit(this);
    historySearch_->setObjectName(QStringLiteral("Edit2"));
    documentSearch_ = new QLineEdit(this);
    documentSearch_->setObjectName(QStringLiteral("Edit3"));
    supplierSearch2_ = new QLineEdit(this);
    supplierSearch2_->setObjectName(QStringLiteral("Edit5"));
    // A search box opens only through its own button and closes again when the clerk leaves it.
    for (QLineEdit* e : {historySearch_, documentSearch_, supplierSearch2_})
        e->setEnabled(false);
    correct_ = tool(this, "SpeedButton6", QStringLiteral("&Alterar Itens Lançados"));

    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    ctpGrid_ = new ui::DbGrid(panel_);
    ctpGrid_->setQuery(ctp_.get());
    ctpGrid_->setEditable(true);
    // Marks a column the correction grid shows but does not let the clerk change. Value, due date,
    // instalment number and document stay open; supplier, entry date, resource and plan do not.
    auto fixed = [&](const char* field, const char* title) {
        ui::GridColumn c = col(field, title);
        c.readOnly = true;
        return c;
    };
    ctpGrid_->setColumns({fixed("DTLAN", "DATA"), fixed("CODFOR", "CÓD. FORN."), fixed("NOMFOR", "FORNECEDOR"), debit,
                          col("PRED", "VENCIMENTO"), col("PARC", "N.PARC."), col("NUMD", "DOCUMENTO"), fixed("RECUR", "RECURSO"),
                          fixed("HIST", "PLANO CONTAS")});
    leavePanel_ = tool(panel_, "SpeedButton7", QStringLiteral("Sair"));
    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->addWidget(ctpGrid_, 1);
    panelLayout->addWidget(leavePanel_, 0, Qt::AlignRight);
    // panel_ takes the place of grid_ in the layout: openCorrection shows one and hides the other,
    // and closeCorrection swaps them back.
    panel_->hide();

    include_ = ui::commandButton(this, "bt_inclui", QStringLiteral("&Incluir"));
    alter_ = ui::commandButton(this, "bt_alterar", QStringLiteral("&Alterar"));
    delete_ = ui::commandButton(this, "bt_excluir", QStringLiteral("&Excluir"));
    save_ = ui::commandButton(this, "bt_grava", QStringLiteral("&Grava"));
    cancel_ = ui::commandButton(this, "bt_cancela", QStringLiteral("&Cancela"));
    leave_ = ui::commandButton(this, "Bt_Sair", QStringLiteral("&Sair"));
    // Opened by startEntry and startAlteration, which close include_, alter_ and delete_ at the
    // same time; browseMode turns both groups round again.
    save_->setEnabled(false);
    cancel_->setEnabled(false);

    auto* toolbar = new QHBoxLayout;
    for (QPushButton* b : {include_, alter_, delete_, save_, cancel_})
        toolbar->addWidget(b);
    toolbar->addWidget(navigator_);
    toolbar->addStretch(1);
    toolbar->addWidget(leave_);
    auto* fields = new QGridLayout;
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    fields->addWidget(label("PLANO DE CONTAS"), 0, 0);
    fields->addWidget(planCode_, 0, 1);
    fields->addWidget(planSearch_, 0, 2);
    fields->addWidget(planName_, 0, 3, 1, 3);
    fields->addWidget(label("FORNECEDOR"), 1, 0);
    fields->addWidget(supplierCode_, 1, 1);
    fields->addWidget(supplierSearch_, 1, 2);
    fields->addWidget(supplierName_, 1, 3, 1, 3);
    fields->addWidget(label("PEDIDO"), 2, 0);
    fields->addWidget(pedido_, 2, 1);
    fields->addWidget(label("DATA"), 2, 2);
    fields->addWidget(date_, 2, 3);
    fields->addWidget(label("VENCIMENTO"), 2, 4);
    fields->addWidget(due_, 2, 5);
    fields->addWidget(label("FORMA"), 3, 0);
    fields->addWidget(forma_, 3, 1);
    fields->addWidget(label("DOCUMENTO"), 3, 2);
    fields->addWidget(document_, 3, 3);
    fields->addWidget(label("VALOR"), 3, 4);
    fields->addWidget(value_, 3, 5);
    fields->addWidget(label("HISTÓRICOS"), 4, 0);
    fields->addWidget(history_, 4, 1, 1, 3);
    fields->addWidget(label("N.PARC."), 4, 4);
    fields->addWidget(instalments_, 4, 5);
    fields->addWidget(label("TOTAL"), 5, 4);
    fields->addWidget(total_, 5, 5);
    fields->addWidget(label("Comentários:"), 5, 0);
    fields->addWidget(comments_, 6, 0, 1, 6);
    auto* searches = new QGridLayout;
    int c = 0;
    for (auto [button, box] : {std::pair{byHistory_, historySearch_}, std::pair{byDocument_, documentSearch_},
                               std::pair{bySupplier_, supplierSearch2_}}) {
        searches->addWidget(button, 0, c);
        searches->addWidget(box, 1, c++);
    }
    // After the three pairs c is 3, so this button stands in the fourth column, level with the
    // search boxes in row 1.
    searches->addWidget(correct_, 1, c);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addLayout(fields);
    layout->addLayout(searches);
    layout->addWidget(grid_, 1);
    layout->addWidget(panel_, 1);
    resize(860, 620);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Baixa de Contas a Pagar"), this, ui::guarded([this] { BaixadeContasaPagar1Click(); }));
        menu.addSeparator();
        menu.addAction(QStringLiteral("Substituir Plano de Contas"));
        menu.exec(mapToGlobal(at));
    });

    connectGuarded(include_, &QPushButton::clicked, [this] { startEntry(); });
    connectGuarded(alter_, &QPushButton::clicked, [this] { startAlteration(); });
    connectGuarded(delete_, &QPushButton::clicked, [this] { deleteShown(); });
    connectGuarded(save_, &QPushButton::clicked, [this] { bt_gravaClick(); });
    connectGuarded(cancel_, &QPushButton::clicked, [this] { cancelEdit(); });
    connectGuarded(leave_, &QPushButton::clicked, [this] { close(); });
    connectGuarded(grid_, &ui::DbGrid::cellClicked, [this] { showBill(true); });
    // A key let go in the list shows the bill as a click does; the navigator and the searches show
    // it without the form of payment, as they do themselves.
    connectGuarded(grid_, &ui::DbGrid::keyLetGo, [this] { showBill(true); });
    connectGuarded(grid_, &ui::DbGrid::rowDoubleClicked, [this] { DBGrid1DblClick(); });
    connectGuarded(navigator_, &ui::DbNavigator::clicked, [this] {
        if (!list_->isEmpty())
            showBill(false);
    });
    connectGuarded(planSearch_, &QToolButton::clicked, [this] { lookUpPlan(); });
    connectGuarded(supplierSearch_, &QToolButton::clicked, [this] { lookUpSupplier(); });
    connectGuarded(planCode_, &QLineEdit::editingFinished, [this] { Edit4Exit(); });
    connectGuarded(supplierCode_, &QLineEdit::editingFinished, [this] { Edit1Exit(); });
    // A change to either factor renews the total. Values set from code do not raise
    // editingFinished, which is why startEntry calls recomputeTotal itself.
    connectGuarded(instalments_, &QLineEdit::editingFinished, [this] { recomputeTotal(); });
    connectGuarded(value_, &QLineEdit::editingFinished, [this] { recomputeTotal(); });
    for (auto [button, box, column] :
         {std::tuple{byHistory_, historySearch_, "HIST1"}, std::tuple{byDocument_, documentSearch_, "NUMD"},
          std::tuple{bySupplier_, supplierSearch2_, "NOMFOR"}}) {
        // Plain copies for the lambdas to capture, since structured bindings cannot be captured
        // before C++20. They are taken by value because the loop variables are gone by the time a
        // signal arrives.
        QLineEdit* edit = box;
        const QString field = QString::fromLatin1(column);
        connectGuarded(button, &QToolButton::clicked, [edit] {
            edit->setEnabled(true);
            edit->setFocus();
        });
        // textEdited is raised by the clerk's typing and not by setText() or clear(), so searchBy
        // can empty the box without starting another search.
        connectGuarded(edit, &QLineEdit::textEdited, [this, field, edit] { searchBy(field, edit); });
        connectGuarded(edit, &QLineEdit::editingFinished, [edit] { edit->setEnabled(false); });
    }
    // One note serves all three searches. It has to be set before the clerk can type, as searchBy
    // uses it without a test.
    note_ = ui::SearchNote::below(historySearch_);
    connectGuarded(correct_, &QToolButton::clicked, [this] { openCorrection(); });
    connectGuarded(leavePanel_, &QToolButton::clicked, [this] { closeCorrection(); });
}

void TF_ContasP::firstShow() {
    date_->setText(text::dateToStr(QDate::currentDate()));
    due_->setText(text::dateToStr(QDate::currentDate()));
    instalments_->SetValue(1);
    // With no condition every bill is listed, and reopenList ends on the last row, so the window
    // opens on the bill with the highest CODIGO.
    reopenList({}, {}, QStringLiteral("CODIGO"));
    contas_->open();
    plcon_->open();
    // The lookups have to be open before showBill below, because locatePlan and locateSupplier
    // search them for the names of the bill shown.
    fornecedor_->sql() = {QStringLiteral("select * from FORNECEDORES")};
    fornecedor_->open();
    if (!list_->isEmpty()) {
        comments_->setPlainText(list_->value(QStringLiteral("HISTORICO")).toString());
        showBill(false);
    }
    // The window opens browsing, as a save or a cancel leaves it: the codes of the bill shown are
    // typed only once "&Incluir" or "&Alterar" opens them, so that a clerk tabbing through the bill
    // shown never runs their entry's exit (which closes each code it finds).
    planCode_->setEnabled(false);
    supplierCode_->setEnabled(false);
}

// Runs the list with a new condition and order, and remembers both so that a save, a deletion or a
// settlement can repeat the same view. Of the three arguments, only the values in params are
// bound; where and orderBy become part of the statement and must come from this code, not from
// typed text.
void TF_ContasP::reopenList(const QString& where, const QVariantMap& params, const QString& orderBy) {
    // Callers pass the remembered members back in as arguments; assigning each to itself leaves it
    // unchanged.
    lastWhere_ = where;
    lastParams_ = params;
    lastOrder_ = orderBy;
    list_->close();
    list_->sql() = {QStringLiteral("select * from CONTASP"), where, QStringLiteral("order by ") + orderBy};
    // The previous statement may have used another name, such as :N of a search before :F of a
    // supplier, so old parameters are dropped before the new ones are set.
    list_->clearParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        list_->setParam(it.key(), it.value());
    list_->open();
    // The cursor goes to the end of the chosen order, not back to the bill selected before: the
    // highest CODIGO in the opening view, or the last by due date after a search.
    list_->last();
}

// Moves plcon_ to the plan with this code, and callers then read DESCRI from that row. The code is
// compared as text, and an empty one counts as not found without a search.
bool TF_ContasP::locatePlan(const QString& code) {
    return !code.isEmpty() && plcon_->locate(QStringLiteral("PLCON"), code);
}

// Same use as locatePlan, but the code is matched as a number, so "00012" finds supplier 12. Text
// that is no number, such as the empty string of a null CODFOR, returns false and leaves the
// cursor where it was.
bool TF_ContasP::locateSupplier(const QString& code) {
    bool ok = false;
    const int number = code.toInt(&ok);
    return ok && fornecedor_->locate(QStringLiteral("CODIGO"), number);
}

// Copies the current row of list_ into the boxes and takes the plan and supplier names from the
// lookups. withForma also sets the form of payment, which is kept in PLCONH. N.PARC. and the total
// are left as they are.
void TF_ContasP::showBill(bool withForma) {
    if (!list_->isActive() || list_->isEmpty())
        return;
    locatePlan(list_->value(QStringLiteral("PLCON")).toString());
    planCode_->setText(plcon_->isEmpty() ? QString() : plcon_->value(QStringLiteral("PLCON")).toString());
    planName_->setText(plcon_->isEmpty() ? QString() : plcon_->value(QStringLiteral("DESCRI")).toString());
    locateSupplier(list_->value(QStringLiteral("CODFOR")).toString());
    supplierCode_->setText(fornecedor_->isEmpty() ? QString() : fornecedor_->value(QStringLiteral("CODIGO")).toString());
    supplierName_->setText(fornecedor_->isEmpty() ? QString() : fornecedor_->value(QStringLiteral("RAZAO")).toString());
    date_->setText(text::dateToStr(list_->value(QStringLiteral("DTLAN")).toDate()));
    due_->setText(text::dateToStr(list_->value(QStringLiteral("PRED")).toDate()));
    document_->setText(list_->value(QStringLiteral("NUMD")).toString());
    history_->setText(list_->value(QStringLiteral("HIST1")).toString());
    // A bill without an order shows an empty box, not 0, and bt_gravaClick in turn sets no order
    // when the box is empty.
    pedido_->setText(list_->value(QStringLiteral("PEDIDO")).isNull() ? QString()
                                                                     : list_->value(QStringLiteral("PEDIDO")).toString());
    value_->SetValue(list_->value(QStringLiteral("DEBIT")).toDouble());
    if (withForma)
        forma_->setCurrentText(list_->value(QStringLiteral("PLCONH")).toString());
    comments_->setPlainText(list_->value(QStringLiteral("HISTORICO")).toString());
}

// Empties the boxes for a new bill and lets only save and cancel follow. The due date starts blank
// while the entry date starts at today, so each bill asks for a due date of its own.
void TF_ContasP::startEntry() {
    navigator_->setEnabled(false);
    mode_ = QStringLiteral("1");
    planCode_->clear();
    planName_->clear();
    supplierCode_->clear();
    supplierName_->clear();
    for (QWidget* w : {static_cast<QWidget*>(planSearch_), static_cast<QWidget*>(supplierSearch_),
                       static_cast<QWidget*>(planCode_), static_cast<QWidget*>(supplierCode_)})
        w->setEnabled(true);
    // Moving to another bill would run showBill and overwrite what is being typed, so the grid and
    // the searches are closed, as the navigator is above.
    for (QWidget* w : {static_cast<QWidget*>(byHistory_), static_cast<QWidget*>(byDocument_),
                       static_cast<QWidget*>(bySupplier_), static_cast<QWidget*>(grid_)})
        w->setEnabled(false);
    comments_->setEnabled(true);
    date_->setText(text::dateToStr(QDate::currentDate()));
    due_->clear();
    forma_->setCurrentText(QStringLiteral("NORMAL"));
    document_->clear();
    history_->clear();
    pedido_->clear();
    value_->SetValue(0);
    instalments_->SetValue(1);
    // Needed because setting the two values above raises no exit; the total becomes 1 x 0 = 0 in
    // place of the last bill's.
    recomputeTotal();
    for (QPushButton* b : {include_, alter_, delete_})
        b->setEnabled(false);
    save_->setEnabled(true);
    cancel_->setEnabled(true);
    // What is typed next lands in the bill's first box, not on the button the focus would pass to.
    planCode_->setFocus(Qt::TabFocusReason);
}

// Opens the bill shown for alteration, unless something of it is paid.
void TF_ContasP::startAlteration() {
    if (list_->isEmpty())
        return;
    // In mode "2" the save alters whichever bill list_ stands on, so the grid and the navigator
    // are closed to keep the cursor on that row until the alteration ends.
    mode_ = QStringLiteral("2");
    grid_->setEnabled(false);
    navigator_->setEnabled(false);
    supplierSearch_->setEnabled(false);
    for (QToolButton* b : {byHistory_, byDocument_, bySupplier_})
        b->setEnabled(false);
    planSearch_->setEnabled(true);
    // CREDI holds what has been paid of the bill. With anything there the alteration is refused
    // and mode_ is emptied again, since no edit has begun.
    if (accounts_payables::anythingPaid(list_->value(QStringLiteral("CREDI")).toDouble())) {
        ui::Messages::showMessage(accounts_payables::entry::paidCannotAlter);
        grid_->setEnabled(true);
        navigator_->setEnabled(true);
        mode_.clear();
        return;
    }
    planCode_->setEnabled(true);
    supplierCode_->setEnabled(false);   // the supplier of a bill does not change
    comments_->setEnabled(true);
    for (QPushButton* b : {include_, alter_, delete_})
        b->setEnabled(false);
    save_->setEnabled(true);
    cancel_->setEnabled(true);
    // What is typed next lands in the bill's first box, not on the button the focus would pass to.
    planCode_->setFocus(Qt::TabFocusReason);
}

void TF_ContasP::deleteShown() {
    if (list_->isEmpty())
        return;
    // Asked before the confirmation, so the clerk is not made to confirm a deletion that would
    // then be refused.
    if (accounts_payables::anythingPaid(list_->value(QStringLiteral("CREDI")).toDouble()))
        return ui::Messages::showMessage(accounts_payables::entry::paidCannotDelete);
    if (!ui::Messages::confirm(QStringLiteral("Confirma a exclusão?")))
        return;
    // The code is taken from the list once, before the transaction starts, and the deletion works
    // by that number alone.
    const int code = list_->value(QStringLiteral("CODIGO")).toInt();
    try {
        accounts_payables::postInOwnTransaction(DM()->IBDatabase1(), [&](db::Transaction& tr) {
            accounts_payables::deleteBill(tr, code);
        });
    } catch (const accounts_payables::CashPostingRefusal& r) {
        // A refusal brings its own text for the clerk, while a database error gets the general
        // message. In both cases the list and the boxes stay as they were.
        return ui::Messages::showMessage(r.text());
    } catch (const db::Error&) {
        return ui::Messages::showMessage(shell::kDeleteFailed);
    }
    // Repeats the view the clerk was in, search included. The plan and supplier boxes are then
    // emptied because the bill they named is gone.
    reopenList(lastWhere_, lastParams_, lastOrder_);
    planCode_->clear();
    planName_->clear();
    supplierCode_->clear();
    supplierName_->clear();
}

void TF_ContasP::cancelEdit() {
    mode_.clear();
    planCode_->clear();
    planName_->clear();
    supplierCode_->clear();
    supplierName_->clear();
    alter_->setEnabled(false);
    delete_->setEnabled(false);
    supplierSearch_->setEnabled(false);
    planSearch_->setEnabled(false);
    for (QToolButton* b : {byHistory_, byDocument_, bySupplier_})
        b->setEnabled(true);
    navigator_->setEnabled(true);
    instalments_->SetValue(1);
    comments_->setEnabled(false);
    if (!ui::Messages::confirm(QStringLiteral("Cancelar a edição?")))
        return;
    include_->setEnabled(true);
    alter_->setEnabled(true);
    delete_->setEnabled(true);
    grid_->setEnabled(true);
    cancel_->setEnabled(false);
    save_->setEnabled(false);
}

// Ends an edit, after a successful save or when the clerk declines the confirmation. The navigator
// is not touched here, because bt_gravaClick, the sole caller, has already opened it.
void TF_ContasP::browseMode() {
    instalments_->SetValue(1);
    for (QToolButton* b : {byHistory_, byDocument_, bySupplier_})
        b->setEnabled(true);
    mode_.clear();
    include_->setEnabled(true);
    alter_->setEnabled(true);
    delete_->setEnabled(true);
    cancel_->setEnabled(false);
    save_->setEnabled(false);
    forma_->setCurrentText(QStringLiteral("NORMAL"));
    grid_->setEnabled(true);
    planCode_->setEnabled(false);
    supplierCode_->setEnabled(false);
}

// Checks the boxes, asks for confirmation, looks both codes up again and parses the dates before
// anything is written. Apart from declining the confirmation, which returns to browsing, each
// early return keeps mode_, so the clerk can put the box right and save again.
void TF_ContasP::bt_gravaClick() {
    navigator_->setEnabled(true);
    // A refusal leaves the focus on the box it names, or on its search where the box is closed.
    auto refuseAt = [](const QString& text, QWidget* box, QWidget* search) {
        ui::Messages::showMessage(text);
        ui::focusNamedBox(box->isEnabled() ? box : search);
    };
    if (planCode_->text().trimmed().isEmpty())
        return refuseAt(QStringLiteral("É Obrigatório Informar a Conta do Plano de Contas"), planCode_, planSearch_);
    if (supplierCode_->text().trimmed().isEmpty())
        return refuseAt(QStringLiteral("É Obrigatório Informar o Fornecedor"), supplierCode_, supplierSearch_);
    // Alt+G can press the button while the cursor is still in a number box, so both boxes are
    // brought up to date before their values are read.
    value_->Reformat();
    instalments_->Reformat();
    if (value_->Value() == 0)
        return refuseAt(QStringLiteral("É necessario que o valor seje diferente de 0"), value_, value_);
    if (!ui::Messages::confirm(QStringLiteral("Confirma a gravação?")))
        return browseMode();
    // The codes are looked up again at the save itself: this puts plcon_ and fornecedor_ on the
    // rows read below, wherever showBill or a lookup left them.
    if (!locatePlan(planCode_->text().trimmed()))
        return ui::Messages::showMessage(QStringLiteral("Plano de contas não localizado..."));
    if (!locateSupplier(supplierCode_->text().trimmed()))
        return ui::Messages::showMessage(QStringLiteral("Fornecedor não localizado..."));
    // bill.supplierName is taken from this label, so the label is renewed from the supplier just
    // found.
    supplierName_->setText(fornecedor_->value(QStringLiteral("RAZAO")).toString());
    const QDate dtlan = text::parseDate(date_->text());
    const QDate due = text::parseDate(due_->text());
    if (!dtlan.isValid() || !due.isValid())
        return ui::Messages::showMessage(accounts_payables::refusal::invalidDate);   // the mode stays
    accounts_payables::BillFields bill;
    bill.plcon = plcon_->value(QStringLiteral("PLCON")).toString();
    bill.planDescription = plcon_->value(QStringLiteral("DESCRI")).toString();
    bill.supplierCode = supplierCode_->text().toInt();
    bill.supplierName = supplierName_->text();
    bill.dtlan = dtlan;
    bill.due = due;
    bill.forma = forma_->currentText();
    bill.numd = document_->text();
    bill.value = value_->Value();
    bill.hist1 = history_->text();
    if (!pedido_->text().trimmed().isEmpty())
        bill.pedido = pedido_->text().toInt();
    bill.historico = comments_->toPlainText();
    // Reopened at each save so that RECUR is the value stored now, not the one read when the
    // window opened. An empty table gives an empty text.
    contas_->reopen();
    bill.recur = contas_->isEmpty() ? QString() : contas_->value(QStringLiteral("RECUR")).toString();
    const bool entering = mode_ == QLatin1String("1");
    // The code of the bill to alter, read before the list is reopened. It is 0 when the list is
    // empty, as when the very first bill is entered, and enterBill does not receive it.
    const int shown = list_->isEmpty() ? 0 : list_->value(QStringLiteral("CODIGO")).toInt();
    try {
        accounts_payables::postInOwnTransaction(DM()->IBDatabase1(), [&](db::Transaction& tr) {
            // The number of instalments counts only for a new bill; an alteration works on the one
            // row named by shown.
            if (entering)
                accounts_payables::enterBill(tr, bill, instalments_->Value());
            else
                accounts_payables::alterBill(tr, shown, bill);
        });
    } catch (const accounts_payables::CashPostingRefusal& r) {
        ui::Messages::showMessage(r.text());
        return;
    } catch (const db::Error&) {
        // Nothing of the entry was written; what was typed stays for another try.
        ui::Messages::showMessage(shell::kWriteFailed);
        return;
    }
    // Read again after the commit, with the same condition and order as before, so that the stored
    // rows appear.
    reopenList(lastWhere_, lastParams_, lastOrder_);
    if (!entering) {
        comments_->setPlainText(list_->isEmpty() ? QString() : list_->value(QStringLiteral("HISTORICO")).toString());
        comments_->setEnabled(false);
    }
    browseMode();
}

// VALOR is the amount of one instalment, so 3 instalments of 150.25 show a total of 450.75.
// Rounding removes binary remainders: 3 x 0.1 comes out as 0.30000000000000004 in a double and is
// shown as 0.30.
void TF_ContasP::recomputeTotal() {
    value_->Reformat();
    instalments_->Reformat();
    total_->SetValue(text::roundMoney(instalments_->Value() * value_->Value()));
}

// Typing "luz" in the history search gives "where upper(HIST1) like :N" with N = "%LUZ%", ordered
// by due date. A column name cannot be a parameter, so it is put into the text and must stay one
// of the three literals given in build(); what the clerk types is bound. An emptied box gives
// "%%", which matches every bill whose column is not null.
void TF_ContasP::searchBy(const QString& column, QLineEdit* box) {
    reopenList(QStringLiteral("where upper(%1) like :N").arg(column),
               {{QStringLiteral("N"), QLatin1Char('%') + text::upperAscii(box->text()) + QLatin1Char('%')}},
               QStringLiteral("PRED"));
    note_->follow(*list_);
    // Nothing matched: the boxes are cleared so that they do not go on showing a bill that is not
    // in the list, and the search text is dropped so the clerk can start afresh.
    if (list_->isEmpty()) {
        planCode_->clear();
        supplierCode_->clear();
        planName_->clear();
        supplierName_->clear();
        box->clear();
        return;
    }
    showBill(false);
}

// Lists the unpaid bills of the supplier in the FORNECEDOR box, which is read even while it is
// closed to typing, and puts the correction grid in place of the list.
void TF_ContasP::openCorrection() {
    if (supplierCode_->text().trimmed().isEmpty())
        return ui::Messages::showMessage(QStringLiteral("Não existe fornecedor informado"));
    ctp_->close();
    // The supplier's bills with nothing paid (a CREDI left null is not listed).
    ctp_->sql() = {QStringLiteral("select * from CONTASP where CODFOR = :F and round(CREDI, 2) = 0"),
                   QStringLiteral("order by PRED")};
    // Going through a number gives the code its plain form, so "00012" is sent as "12".
    ctp_->setParam(QStringLiteral("F"), QString::number(supplierCode_->text().toInt()));
    ctp_->open();
    panel_->show();
    grid_->hide();
}

// A row still being edited is posted first. If beforePost refuses it, the exception leaves this
// method at that point and the panel stays open. Only after the post is the list reopened, so it
// reads the corrected values; the supplier's bills then become the view that later saves repeat.
void TF_ContasP::closeCorrection() {
    if (ctp_->isActive() && ctp_->isEditing())
        ctp_->post();
    reopenList(QStringLiteral("where CODFOR = :F"), {{QStringLiteral("F"), QString::number(supplierCode_->text().toInt())}},
               QStringLiteral("CODIGO"));
    ctp_->close();
    panel_->hide();
    grid_->show();
}

// Runs when the clerk leaves the plan box or presses Enter in it. An empty code passes without a
// message here, because bt_gravaClick refuses it at the save.
void TF_ContasP::Edit4Exit() {
    const QString code = planCode_->text().trimmed();
    if (code.isEmpty())
        return;
    if (!locatePlan(code)) {
        ui::Messages::showMessage(QStringLiteral("Plano de contas não localizado..."));
        // Focus returns to the box so that the unknown code can be typed over.
        planCode_->setFocus();
        return;
    }
    planName_->setText(plcon_->value(QStringLiteral("DESCRI")).toString());
    // A code that was found is closed to typing, which keeps it in step with the name beside it.
    // To choose another, the clerk uses the search button, and lookUpPlan opens the box again.
    planCode_->setEnabled(false);
}

// Same course as Edit4Exit, for the supplier: an unknown code brings the focus back, a known one
// fills in the name and closes the box until lookUpSupplier opens it.
void TF_ContasP::Edit1Exit() {
    const QString code = supplierCode_->text().trimmed();
    if (code.isEmpty())
        return;
    if (!locateSupplier(code)) {
        ui::Messages::showMessage(QStringLiteral("Fornecedor não localizado..."));
        supplierCode_->setFocus();
        return;
    }
    supplierName_->setText(fornecedor_->value(QStringLiteral("RAZAO")).toString());
    supplierCode_->setEnabled(false);
}

void TF_ContasP::lookUpPlan() {
    TF_Pesplan lookup(this);
    ui::execModal(lookup);
    // A cancelled search leaves the code, the name and the box's state as they were.
    if (lookup.cancelled())
        return;
    const QVariantMap choice = lookup.choice();
    planCode_->setText(choice.value(QStringLiteral("PLCON")).toString());
    // The box may have been closed by Edit4Exit, and a disabled widget cannot take the focus, so
    // it is enabled first. Leaving it then runs Edit4Exit, which checks the chosen code and closes
    // the box.
    planCode_->setEnabled(true);
    planCode_->setFocus();
    if (locatePlan(planCode_->text()))
        planName_->setText(plcon_->value(QStringLiteral("DESCRI")).toString());
}

void TF_ContasP::lookUpSupplier() {
    TF_Pespag lookup(this);
    ui::execModal(lookup);
    if (lookup.cancelled())
        return;
    const QVariantMap choice = lookup.choice();
    supplierCode_->setText(QString::number(choice.value(QStringLiteral("CODIGO")).toInt()));
    // The name comes straight from the chosen row, so fornecedor_ is not moved here; Edit1Exit
    // does that when the clerk leaves the box.
    supplierName_->setText(choice.value(QStringLiteral("RAZAO")).toString());
    supplierCode_->setEnabled(true);
    supplierCode_->setFocus();
}

// Opens the settlement window registered under className, modally, once the session's position
// allows it.
void TF_ContasP::openSettlement(const QString& className) {
    if (!shell::requirePosition(kSettlementPosition))
        return;
    // The window may be deleted while its modal loop runs. The QPointer then turns null, and the
    // test after execModal avoids a second delete.
    QPointer<QDialog> window = shell::createWindow(className, this);
    // Opened from a search of the settlement, it starts on the bill this window shows.
    if (auto* settlement = qobject_cast<accounts_payables::SettlementWindow*>(window.data()); settlement && !list_->isEmpty())
        settlement->setEntryBill(list_->value(QStringLiteral("HIST1")).toString(), list_->value(QStringLiteral("NUMD")).toString());
    ui::execModal(*window);
    if (window)
        delete window;
    // A settlement can change what is paid, and startAlteration and deleteShown judge a bill by
    // the CREDI held in the list, so the list is read again.
    reopenList(lastWhere_, lastParams_, lastOrder_);
}

void TF_ContasP::DBGrid1DblClick() { openSettlement(QStringLiteral("TF_Bpagar01")); }

void TF_ContasP::BaixadeContasaPagar1Click() { openSettlement(QStringLiteral("TF_Bpagar")); }

#include "moc_U_ContasP.cpp"
