/*
 * Re-codes cash movements (CAIXA) or payables (CONTASP) against the expense chart in TABDES. The
 * chart and both movement tables have a query each, all in one read-committed transaction, and the
 * tick box decides which movement query the grid, filters and buttons work on. Filters and order
 * buttons build a MovementList, which list() remembers per table and runs. Button4Click changes
 * one row through the grid's query and commits it. Button3Click instead rewrites the histories of
 * the remembered payables list in a separate transaction and then re-reads the grid.
 */
#include "receivables/U_Corcentro.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "receivables/DateBoxes.h"
#include "platform/ui/ProgressGauge.h"
#include "platform/ui/SearchNote.h"
#include "shell/CommitOrUndo.h"
#include "shell/UnansweredCommit.h"
#include "shell/KeyCounters.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using receivables::dateBox;
using receivables::dateIn;

// Both names serve as SQL table names and as the mark of which table a MovementList belongs to:
// list() compares rows.table with kContasp to choose the query.
const QString kCaixa = QStringLiteral("CAIXA");
const QString kContasp = QStringLiteral("CONTASP");
// Passed to postAndCommit by Button4Click, for a row another workstation changed or deleted since
// it was read.
const QString kMovementChangedElsewhere =
    QStringLiteral("Este lançamento foi alterado ou excluído em outra estação. Nada foi gravado: confira a lista.");
const QString kCorrectionBusy =
    QStringLiteral("Outra estação está gravando estas contas. Nada foi gravado; tente de novo em instantes.");

// The movement grid's columns, as far as the table has them.
QList<ui::GridColumn> movementColumns(bool payables) {
    // Titles carry accents and are decoded as UTF-8; field names and formats are plain ASCII, for
    // which Latin-1 is enough.
    auto col = [](const char* field, const char* title, const char* format = "") {
        ui::GridColumn c = ui::gridColumn(QString::fromLatin1(field), QString::fromUtf8(title));
        c.displayFormat = QString::fromLatin1(format);
        return c;
    };
    QList<ui::GridColumn> columns{col("PLCON", "PLANO CONTAS"), col("HIST", "HISTÓRICO"), col("HIST1", "HISTÓRICO 2"),
                                  col("DEBIT", "DÉBITO", "#########,0.00"), col("CREDI", "CRÉDITO", "#########,0.00"),
                                  col("DTLAN", "DATA"), col("NUMD", "DOCUMENTO"), col("PRED", "VENCIMENTO"), col("PC", "PAGO")};
    // Cash gets these three on top of the nine shared columns, twelve in all; payables keep the
    // nine.
    if (!payables)
        columns << col("N_CHEQUE", "Nº CHEQUE") << col("N_CONTA", "Nº CONTA") << col("R_BANCO", "BANCO");
    return columns;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::commandButton(parent, name, caption);
}

} // namespace

// Both lists start as the table ordered by PLCON, but nothing is read until firstShow. CODIGO is
// given as the key by which an edited row is written back. build() comes last because it hands the
// queries to the grids.
TF_Corcentro::TF_Corcentro(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      tabdes_(std::make_unique<db::Query>(*transaction_)),
      caixa_(std::make_unique<db::Query>(*transaction_)),
      contasp_(std::make_unique<db::Query>(*transaction_)),
      caixaList_(receivables::wholeTable(kCaixa, QStringLiteral("PLCON"))),
      contaspList_(receivables::wholeTable(kContasp, QStringLiteral("PLCON"))) {
    tabdes_->setReadOnly(true);
    caixa_->setUpdateTable(kCaixa, {QStringLiteral("CODIGO")});
    contasp_->setUpdateTable(kContasp, {QStringLiteral("CODIGO")});
    setObjectName(QStringLiteral("F_Corcentro"));
    setWindowTitle(QStringLiteral("Correção do Centro de Custo"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    build();
}

// The queries are closed while their transaction still exists. It is declared before them in the
// class, so it is also destroyed after them.
TF_Corcentro::~TF_Corcentro() {
    caixa_->close();
    contasp_->close();
    tabdes_->close();
}

void TF_Corcentro::build() {
    chartGrid_ = new ui::DbGrid(this);
    chartGrid_->setObjectName(QStringLiteral("DBGrid1"));
    chartGrid_->setColumns({ui::gridColumn(QStringLiteral("PLCON"), QStringLiteral("PLANO CONTAS")),
                            ui::gridColumn(QStringLiteral("DESCRI"), QStringLiteral("DESCRIÇÃO"))});
    chartGrid_->setQuery(tabdes_.get());
    chartGrid_->horizontalHeader()->setStretchLastSection(true);
    byCode_ = button(this, "Button1", QStringLiteral("Ordenar Por Código"));
    byDescription_ = button(this, "Button2", QStringLiteral("Ordenar Por Descrição"));
    payables_ = new QCheckBox(QStringLiteral("TABELA CONTASP"), this);
    payables_->setObjectName(QStringLiteral("CheckBox1"));
    correctTitles_ = button(this, "Button3", QStringLiteral("Corrigir Titulos das Contas"));
    // Matches the unticked box: the correction exists for payables only, and tableChosen enables
    // the button when CONTASP is chosen.
    correctTitles_->setEnabled(false);
    from_ = dateBox(this, "MaskEdit1");
    to_ = dateBox(this, "MaskEdit2");
    history_ = new QLineEdit(this);
    history_->setObjectName(QStringLiteral("Edit1"));
    history_->setMaxLength(50);
    assign_ = button(this, "Button4", QStringLiteral("X"));
    orderCode_ = button(this, "Button5", QStringLiteral("Ordem Código"));
    orderHist_ = button(this, "Button6", QStringLiteral("Ordem Historico"));
    orderHist1_ = button(this, "Button7", QStringLiteral("Ordem Historico1"));
    movementGrid_ = new ui::DbGrid(this);
    movementGrid_->setObjectName(QStringLiteral("DBGrid2"));
    movementGrid_->setColumns(movementColumns(false));
    movementGrid_->setQuery(caixa_.get());
    gauge_ = new ui::ProgressGauge(this);
    gauge_->setObjectName(QStringLiteral("Gauge1"));

    auto* chartSide = new QVBoxLayout;
    chartSide->addWidget(chartGrid_, 1);
    auto* chartOrder = new QHBoxLayout;
    chartOrder->addWidget(byCode_);
    chartOrder->addWidget(byDescription_);
    chartSide->addLayout(chartOrder);
    chartSide->addWidget(payables_);
    chartSide->addWidget(correctTitles_);
    chartSide->addWidget(gauge_);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Período"), this));
    filters->addWidget(from_);
    filters->addWidget(to_);
    filters->addWidget(new QLabel(QStringLiteral("Historico"), this));
    filters->addWidget(history_, 1);
    filters->addWidget(assign_);
    auto* movementOrder = new QHBoxLayout;
    movementOrder->addWidget(orderCode_);
    movementOrder->addWidget(orderHist_);
    movementOrder->addWidget(orderHist1_);
    movementOrder->addStretch(1);
    auto* movementSide = new QVBoxLayout;
    movementSide->addLayout(filters);
    movementSide->addWidget(movementGrid_, 1);
    movementSide->addLayout(movementOrder);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(chartSide, 1);
    layout->addLayout(movementSide, 3);
    resize(1000, 560);

    connect(byCode_, &QPushButton::clicked, this, ui::guarded([this] { orderChart(QStringLiteral("PLCON")); }));
    connect(byDescription_, &QPushButton::clicked, this, ui::guarded([this] { orderChart(QStringLiteral("DESCRI")); }));
    // toggled also fires when code changes the tick, so the grid follows the box however it was
    // set.
    connect(payables_, &QCheckBox::toggled, this, ui::guarded([this](bool) { tableChosen(); }));
    connect(correctTitles_, &QPushButton::clicked, this, ui::guarded([this] { Button3Click(); }));
    connect(assign_, &QPushButton::clicked, this, ui::guarded([this] { Button4Click(); }));
    const struct { QPushButton* b; const char* column; } orders[] = {
        {orderCode_, "PLCON"}, {orderHist_, "HIST"}, {orderHist1_, "HIST1"}};
    for (const auto& o : orders) {
        // The column is copied into the handler, but table() is asked at the click, so the same
        // three buttons order whichever table is shown. The new list is built without the current
        // one, so a period or history filter is dropped.
        const QString column = QString::fromLatin1(o.column);
        connect(o.b, &QPushButton::clicked, this, ui::guarded([this, column] {
                    list(receivables::wholeTable(table(), column));
                }));
    }
    ui::onExit(to_, [this] { leavePeriod(); });
    // textEdited fires for the user's typing only; setting the text from code does not start a
    // search.
    connect(history_, &QLineEdit::textEdited, this, ui::guarded([this](const QString&) { historyTyped(); }));
    note_ = ui::SearchNote::below(history_);
}

// Both movement queries are opened at once, so ticking the box later only has to point the grid at
// the other one.
void TF_Corcentro::firstShow() {
    ui::runGuarded([this] {
        orderChart(QStringLiteral("PLCON"));
        // Both lists are read as the grid shows them, a screenful at a time.
        caixa_->sql() = caixaList_.sql();
        caixa_->open();
        contasp_->sql() = contaspList_.sql();
        contasp_->open();
    });
}

QString TF_Corcentro::table() const { return payables_->isChecked() ? kContasp : kCaixa; }

db::Query& TF_Corcentro::movements() const { return payables_->isChecked() ? *contasp_ : *caixa_; }

// The column name becomes part of the SQL text, so it must come from the program; the callers pass
// PLCON or DESCRI.
void TF_Corcentro::orderChart(const QString& column) {
    tabdes_->close();
    tabdes_->sql() = {QStringLiteral("Select * from TABDES Order By ") + receivables::orderTerm(column)};
    tabdes_->open();
}

// The target is chosen by rows.table, not by the tick box. The list is remembered as well as run,
// because Button3Click later corrects exactly what contaspList_ describes.
void TF_Corcentro::list(const receivables::MovementList& rows) {
    const bool payables = rows.table == kContasp;
    (payables ? contaspList_ : caixaList_) = rows;
    db::Query& q = payables ? *contasp_ : *caixa_;
    q.close();
    q.sql() = rows.sql();
    // Parameters of the previous statement go first: after a period list, its dates would
    // otherwise remain bound to a statement that may not have them.
    q.clearParams();
    for (auto it = rows.params.cbegin(); it != rows.params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
}

// Swaps columns and query without re-reading, so each table comes back with the list it last had.
void TF_Corcentro::tableChosen() {
    const bool payables = payables_->isChecked();
    movementGrid_->setColumns(movementColumns(payables));
    movementGrid_->setQuery(payables ? contasp_.get() : caixa_.get());
    correctTitles_->setEnabled(payables);
}

// Two blank boxes mean no period was wanted, so the list stays as it is without a message.
// Otherwise both dates must be valid, or the refusal is shown and the list is likewise kept.
void TF_Corcentro::leavePeriod() {
    if (from_->isBlank() && to_->isBlank())
        return;
    const QDate d1 = dateIn(from_);
    const QDate d2 = dateIn(to_);
    if (!d1.isValid() || !d2.isValid()) {
        ui::Messages::showMessage(accounts_payables::refusal::invalidDate);
        return;
    }
    list(receivables::expensesOfPeriod(table(), d1, d2));
}

void TF_Corcentro::historyTyped() {
    list(receivables::historyContaining(table(), history_->text()));
    note_->follow(movements());
}

// The chart entry under the chart's cursor given to the movement under the movement grid's
// cursor; the cursor then goes on, so that presses re-code consecutive movements.
void TF_Corcentro::Button4Click() {
    db::Query& q = movements();
    // Without a current row on both sides there is nothing to copy or nowhere to put it, so the
    // press is ignored.
    if (!tabdes_->isActive() || tabdes_->isEmpty() || !q.isActive() || q.isEmpty())
        return;
    q.edit();
    q.fieldByName(QStringLiteral("PLCON")).setValue(tabdes_->value(QStringLiteral("PLCON")));
    // Payables also take the chart's description as their history. With chart entry 410 "FRETES",
    // a CONTASP row gets PLCON 410 and HIST "FRETES", while a CAIXA row gets PLCON 410 and keeps
    // its HIST.
    if (&q == contasp_.get())
        q.fieldByName(QStringLiteral("HIST")).setValue(tabdes_->value(QStringLiteral("DESCRI")));
    // The cursor moves on only after a successful commit; on failure it stays on the same
    // movement.
    if (shell::postAndCommit(q, *transaction_, shell::kWriteFailed, kMovementChangedElsewhere))
        q.next();
}

void TF_Corcentro::Button3Click() {
    QList<QPair<QString, QString>> chart;
    {
        // A second query with the chart's own SQL reads every entry, so the grid's cursor, which
        // marks the entry for Button4Click, does not move. The block ends the query before the
        // long work starts.
        db::Query entries(*transaction_, tabdes_->sql().join(QLatin1Char(' ')));
        entries.open();
        for (; !entries.eof(); entries.next())
            chart << qMakePair(entries.value(QStringLiteral("PLCON")).toString(),
                               entries.value(QStringLiteral("DESCRI")).toString());
    }
    ui::LongTask task(gauge_);
    try {
        // It draws no key to look for: a commit whose answer was lost names what to look at.
        shell::commitTellingLoss(
            [&] {
                shell::retryWhileLocked({}, kCorrectionBusy, [&] {
                    // Created inside the retried function, so each attempt starts with a fresh
                    // transaction and none of the previous attempt's work.
                    db::Transaction tr(DM()->IBDatabase1(), db::TransactionParams::posting(), db::EndAction::Rollback);
                    // Works on the remembered payables list, so a period or history filter also
                    // narrows which bills are rewritten.
                    receivables::correctBillTitles(tr, contaspList_, chart, [&](int done, int of) {
                        if (done == 1)
                            task.setTotal(of);   // again when a busy row made the run start over
                        task.step();
                    });
                    tr.commit();
                });
            },
            DM()->IBDatabase1(), {QStringLiteral("correção dos títulos"), true}, [] { return std::nullopt; },
            QStringLiteral("os históricos das contas a pagar listadas em %1").arg(windowTitle()));
    } catch (const db::Error& e) {
        // Lock conflicts and a lost connection carry a message of their own; other database errors
        // get the general text. The return that follows leaves the grid as it was.
        ui::Messages::showMessage(e.isLockConflict() || e.isConnectionLost() ? e.message() : shell::kWriteFailed);
        return;
    }
    // The rows were changed by another transaction, so the grid must read again; being
    // read-committed, its own transaction sees the committed histories.
    contasp_->reopen();
}

#include "moc_U_Corcentro.cpp"
