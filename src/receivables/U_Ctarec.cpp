/*
 * Runs the receivables window: it works out eight position figures, and it turns the user's
 * choices into work rows that the printouts and the spreadsheet read. The queries share the form's
 * one transaction. A print run reads the choices into a filter, opens the selection of
 * instalments, rewrites the current user's work rows and then opens the totals and the report
 * rows, so the order of those steps matters. The totals per customer take a shorter path that
 * leaves the selection alone. The spreadsheet saves whatever report rows the last run left open.
 */
#include "receivables/U_Ctarec.h"

#include "accounts_payables/SituationFigures.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/export/ExportOptions.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgressGauge.h"
#include "platform/ui/SearchNote.h"
#include "receivables/U_Ctarec1.h"
#include "registers/SearchWindow.h"
#include "reports/WorkRows.h"
#include "shell/CommitOrUndo.h"
#include "shell/SpreadsheetFile.h"
#include "shell/U_DM.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using receivables::Condition;
using receivables::PeriodDate;
using reports::Period;

namespace {

const QString kFigureMask = QStringLiteral("###########,0.00");
const QString kDateMask = QStringLiteral("!99/99/0000;1;_");

// Captions may hold accents and are read as UTF-8, object names as Latin-1. The group makes the
// button exclude the others of its row.
QRadioButton* radio(QWidget* parent, const char* name, const char* caption, QLayout* layout, QButtonGroup* group) {
    auto* button = new QRadioButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    layout->addWidget(button);
    group->addButton(button);
    return button;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

ui::DbGrid* grid(QWidget* parent, const char* name, db::Query* rows, const char* field, const QString& title) {
    auto* g = new ui::DbGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setColumns({registers::searchColumn(field, title, 220)});
    g->setQuery(rows);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setMinimumHeight(90);
    return g;
}

} // namespace

// The queries are built on transaction_, which the class declares before them: it is constructed
// first and destroyed after the queries that refer to it. selection_ and reportRows_ have no text
// yet, because theirs depends on the choices of a run.
TF_Ctarec::TF_Ctarec(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1())),
      customers_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from Clientes"))),
      sellers_(std::make_unique<db::Query>(
          *transaction_, QStringLiteral("Select * from FUNCIONARIOS where SETOR = '1' order by NOME"))),
      forms_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from TABDESH Order By Codigo"))),
      selection_(std::make_unique<db::Query>(*transaction_)),
      formTotals_(std::make_unique<db::Query>(*transaction_, receivables::kPaymentFormTotalsSelect)),
      reportRows_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Ctarec"));
    setWindowTitle(QStringLiteral("Relatório de Contas a Receber e Recebidas"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setEnterKeys(ui::EnterKeys::Full);
    for (db::Query* q : {customers_.get(), sellers_.get(), forms_.get(), selection_.get(), formTotals_.get(),
                         reportRows_.get()})
        q->setReadOnly(true);

    // The period and the choices.
    auto* periodBox = new QGroupBox(QStringLiteral(" Período "), this);
    auto* periodRow = new QHBoxLayout(periodBox);
    from_ = new ui::MaskEdit(periodBox);
    from_->setObjectName(QStringLiteral("MaskEdit1"));
    to_ = new ui::MaskEdit(periodBox);
    to_->setObjectName(QStringLiteral("MaskEdit2"));
    periodRow->addWidget(new QLabel(QStringLiteral("De:"), periodBox));
    periodRow->addWidget(from_);
    periodRow->addWidget(new QLabel(QStringLiteral("Até"), periodBox));
    periodRow->addWidget(to_);
    for (ui::MaskEdit* box : {from_, to_}) {
        box->setEditMask(kDateMask);
        box->setFixedWidth(95);
    }

    auto* dateBox = new QGroupBox(QStringLiteral("Definição do Período Por Data De:"), this);
    auto* dateRow = new QHBoxLayout(dateBox);
    auto* dates = new QButtonGroup(this);
    byDue_ = radio(dateBox, "RadioButton1", "Vencimento", dateRow, dates);
    byEntry_ = radio(dateBox, "RadioButton2", "Lançamento", dateRow, dates);
    byPayment_ = radio(dateBox, "RadioButton3", "Pagamento", dateRow, dates);
    byDue_->setChecked(true);

    auto* conditionBox = new QGroupBox(QStringLiteral("Condição"), this);
    auto* conditionRow = new QHBoxLayout(conditionBox);
    auto* conditions = new QButtonGroup(this);
    open_ = radio(conditionBox, "RadioButton4", "A Receber (Total/Parcial)", conditionRow, conditions);
    settled_ = radio(conditionBox, "RadioButton5", "Liquidadas", conditionRow, conditions);
    all_ = radio(conditionBox, "RadioButton6", "Todas", conditionRow, conditions);
    received_ = radio(conditionBox, "RadioButton7", "Recebidas", conditionRow, conditions);
    open_->setChecked(true);

    auto* sortBox = new QGroupBox(QStringLiteral("Ordenar Por:"), this);
    auto* sortRow = new QHBoxLayout(sortBox);
    auto* sorts = new QButtonGroup(this);
    sortDue_ = radio(sortBox, "RadioButton8", "Data de Vencimento", sortRow, sorts);
    sortEntry_ = radio(sortBox, "RadioButton9", "Data de Lançamento", sortRow, sorts);
    sortDue_->setChecked(true);

    // The customer, payment form and seller lists.
    byCustomer_ = checkBox(this, "CheckBox1", "Por Cliente");
    customerName_ = new QLineEdit(this);
    customerName_->setObjectName(QStringLiteral("Edit1"));
    customerName_->setMaxLength(60);
    customerName_->setEnabled(false);
    customerGrid_ = grid(this, "DBGrid1", customers_.get(), "CLI_NOME", QStringLiteral("NOME"));
    byForm_ = checkBox(this, "CheckBox2", "Por Forma de Pagamento");
    // Stays empty until the box above it is ticked: firstShow() opens the customers and the
    // sellers, but not the forms.
    formGrid_ = grid(this, "DBGrid2", forms_.get(), "DESCRI", QStringLiteral("DESCRIÇÃO"));
    bySeller_ = checkBox(this, "CheckBox3", "Por Vendedor");
    sellerGrid_ = grid(this, "DBGrid3", sellers_.get(), "NOME", QStringLiteral("NOME"));
    perCustomer_ = checkBox(this, "CheckBox4", "Totalizado por Cliente (somente a receber)");
    compact_ = checkBox(this, "CheckBox5", "Compacto");

    auto* lists = new QGridLayout;
    auto* customerHead = new QHBoxLayout;
    customerHead->addWidget(byCustomer_);
    customerHead->addWidget(customerName_, 1);
    lists->addLayout(customerHead, 0, 0);
    lists->addWidget(customerGrid_, 1, 0);
    lists->addWidget(byForm_, 0, 1);
    lists->addWidget(formGrid_, 1, 1);
    lists->addWidget(bySeller_, 0, 2);
    lists->addWidget(sellerGrid_, 1, 2);
    lists->setColumnStretch(0, 2);
    lists->setColumnStretch(1, 1);
    lists->setColumnStretch(2, 1);

    // The figures: "Por Período" and "Geral", each with its gauge.
    auto* figuresBox = new QGroupBox(this);
    auto* figuresGrid = new QGridLayout(figuresBox);
    // The order must match that of shown[] in BitBtn1Click(): one index gives the caption, the
    // label, the gauge and the figure.
    const char* captions[] = {"A Vencer no Período:", "Vencidas no Período:", "Recebidas no Período", "Total A Receber",
                              "Total a Vencer",       "Total Vencidas",       "Total Recebidas",      "Total Geral"};
    figuresGrid->addWidget(new QLabel(QStringLiteral("<b>Por Período</b>"), figuresBox), 0, 0, 1, 3);
    figuresGrid->addWidget(new QLabel(QStringLiteral("<b>Geral</b>"), figuresBox), 0, 3, 1, 3);
    // The first four go in the left half, the last four in the right. For i = 5 the column is 3
    // and the row 1 + 5 % 4 = 2, so Total Vencidas stands beside Vencidas no Período. Objects are
    // numbered from 1, here Label6 and Gauge6.
    for (int i = 0; i < 8; ++i) {
        const int column = i < 4 ? 0 : 3, row = 1 + i % 4;
        figuresGrid->addWidget(new QLabel(QString::fromUtf8(captions[i]), figuresBox), row, column);
        auto* value = new QLabel(figuresBox);
        value->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(110);
        figuresGrid->addWidget(value, row, column + 1);
        auto* gauge = new ui::ProgressGauge(figuresBox);
        gauge->setObjectName(QStringLiteral("Gauge%1").arg(i + 1));
        gauge->setFixedWidth(60);
        figuresGrid->addWidget(gauge, row, column + 2);
        figures_[static_cast<size_t>(i)] = value;
        gauges_[static_cast<size_t>(i)] = gauge;
    }
    progress_ = new ui::ProgressGauge(figuresBox);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    figuresGrid->addWidget(progress_, 5, 0, 1, 6);
    // Has to follow the loop above, which fills the two arrays that resetFigures() walks; until
    // then their pointers are null.
    resetFigures();

    process_ = ui::commandButton(this, "BitBtn1", QStringLiteral("Processar"));
    print_ = ui::commandButton(this, "cmdImprimir", QStringLiteral("&Imprimir"));
    export_ = ui::commandButton(this, "BitBtn3", QStringLiteral("Gerar Arquivo Excel"));
    leave_ = ui::commandButton(this, "BitBtn2", QStringLiteral("&Sair"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {process_, print_, export_, leave_})
        buttons->addWidget(b);

    auto* choices = new QHBoxLayout;
    choices->addWidget(periodBox);
    choices->addWidget(dateBox);
    choices->addWidget(sortBox);
    auto* options = new QHBoxLayout;
    options->addWidget(conditionBox, 1);
    options->addWidget(perCustomer_);
    options->addWidget(compact_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(options);
    layout->addLayout(lists, 1);
    layout->addWidget(figuresBox);
    layout->addLayout(buttons);
    resize(980, 640);

    // clicked and textEdited answer to the user alone; setChecked() and clear() do not raise them.
    // A handler that changes another control therefore carries out the consequences itself, such
    // as closing a query.
    connectGuarded(byCustomer_, &QCheckBox::clicked, [this] { CheckBox1Click(); });
    connectGuarded(byForm_, &QCheckBox::clicked, [this] { CheckBox2Click(); });
    connectGuarded(bySeller_, &QCheckBox::clicked, [this] { CheckBox2Click(); });
    connectGuarded(byDue_, &QRadioButton::clicked, [this] { enablePeriodConditions(true); });
    connectGuarded(byEntry_, &QRadioButton::clicked, [this] { enablePeriodConditions(true); });
    connectGuarded(byPayment_, &QRadioButton::clicked, [this] { RadioButton3Click(); });
    connectGuarded(customerName_, &QLineEdit::textEdited, [this] { Edit1Change(); });
    // Edit1Change() uses the note without a test, so it has to exist before the user can type.
    note_ = ui::SearchNote::below(customerName_);
    connectGuarded(process_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(print_, &QPushButton::clicked, [this] { cmdImprimirClick(); });
    connectGuarded(export_, &QPushButton::clicked, [this] { BitBtn3Click(); });
    connect(leave_, &QPushButton::clicked, this, &QDialog::close);
    // Leaving "Até" forward goes to "Processar"; left by Shift+Tab, the focus goes back as the key
    // sends it, so that the options before it are reached that way too.
    ui::onExit(to_, [this] {
        if (!ui::leftBackward(to_))
            process_->setFocus();
    });
}

// Defined here, where db::Query and db::Transaction are complete types: unique_ptr needs the full
// type to delete, and the header merely declares them.
TF_Ctarec::~TF_Ctarec() = default;

void TF_Ctarec::firstShow() {
    // Has to be read before the first Processar, which works with it; until then dailyRate_ is 0.
    dailyRate_ = accounts_payables::dailyInterestPercent(*transaction_);
    customers_->open();
    sellers_->open();
}

// The six queries close before the base class ends the dialog, so they do not stay open on the
// transaction behind a closed window.
void TF_Ctarec::done(int result) {
    for (db::Query* q : {customers_.get(), selection_.get(), forms_.get(), formTotals_.get(), reportRows_.get(),
                         sellers_.get()})
        q->close();
    ui::Form::done(result);
}

QString TF_Ctarec::fromText() const { return from_->text(); }
QString TF_Ctarec::toText() const { return to_->text(); }

QString TF_Ctarec::printTitle() const {
    const receivables::ReceivablesFilter f = filter({});
    return receivables::reportTitle(f.date, f.condition, fromText(), toText());
}

// The user is told here about an invalid period, so the callers simply return on an empty result.
std::optional<Period> TF_Ctarec::period() const {
    const std::optional<Period> p = reports::periodOf(*from_, *to_);
    if (!p)
        ui::Messages::showMessage(reports::kInvalidPeriod);
    return p;
}

// Takes a snapshot of the controls for one run. The customer goes before the payment form: with
// both boxes ticked, byPaymentForm comes out false. The keys of both lists are taken whether or
// not their box is ticked, so a filled key alone does not mean that the user asked for it.
receivables::ReceivablesFilter TF_Ctarec::filter(const Period& period) const {
    receivables::ReceivablesFilter f;
    f.period = period;
    f.date = byPayment_->isChecked() ? PeriodDate::Payment : byEntry_->isChecked() ? PeriodDate::Entry : PeriodDate::Due;
    f.condition = settled_->isChecked()    ? Condition::Settled
                  : all_->isChecked()      ? Condition::All
                  : received_->isChecked() ? Condition::Received
                                           : Condition::Open;
    f.sort = sortEntry_->isChecked() ? receivables::SortDate::Entry : receivables::SortDate::Due;
    // The rows the lists stand on, taken before anything moves them.
    auto current = [](db::Query& rows, const char* field) {
        // A closed or empty list gives a null value. That is the case for the payment forms while
        // their box is unticked, since forms_ is then closed.
        return rows.isActive() && !rows.isEmpty() ? rows.fieldByName(QString::fromLatin1(field)).value() : QVariant();
    };
    f.byCustomer = byCustomer_->isChecked();
    f.customer = current(*customers_, "CLI_NUMERO");
    f.byPaymentForm = !f.byCustomer && byForm_->isChecked();
    f.paymentForm = current(*forms_, "CODIGO");
    // Unset until Edit1Change() first runs; from then on it holds the text, which may be empty.
    f.customerName = typedName_;
    return f;
}

void TF_Ctarec::resetFigures() {
    for (size_t i = 0; i < figures_.size(); ++i) {
        figures_[i]->setText(text::formatFloat(kFigureMask, 0));
        gauges_[i]->setRange(0, 1);
        gauges_[i]->setValue(0);
    }
}

// Works out the position from the period, today's date and the daily rate; the chosen date,
// condition, customer and form have no part in it. The figures are cleared first, so an invalid
// period leaves zeros rather than the results of an earlier one.
void TF_Ctarec::BitBtn1Click() {
    resetFigures();
    const std::optional<Period> p = period();
    if (!p)
        return;
    ui::LongTask task;
    const receivables::ReceivablesFigures f =
        receivables::receivablesFigures(*transaction_, *p, QDate::currentDate(), dailyRate_);
    const receivables::Figure shown[] = {f.dueInPeriod, f.overdueInPeriod, f.receivedInPeriod, f.totalInPeriod,
                                         f.dueAll,      f.overdueAll,      f.receivedAll,      f.totalAll};
    for (size_t i = 0; i < figures_.size(); ++i) {
        figures_[i]->setText(text::formatFloat(kFigureMask, shown[i].value));
        // A gauge is full as soon as its figure has a row: 12 rows give a range of 0 to 12 and the
        // value 12. No rows give 0 in a range of 0 to 1, hence the qMax.
        gauges_[i]->setRange(0, qMax(shown[i].rows, 1));
        gauges_[i]->setValue(shown[i].rows);
    }
}

// Recebidas is left out, as nothing in this form disables it.
void TF_Ctarec::enablePeriodConditions(bool enable) {
    for (QRadioButton* b : {open_, settled_, all_})
        b->setEnabled(enable);
}

// By payment date, Liquidadas and Recebidas are the conditions left to pick. Disabling a radio
// button does not uncheck it, and filter() reads the checked one, so Liquidadas is checked here;
// otherwise A Receber could stay in force while greyed out.
void TF_Ctarec::RadioButton3Click() {
    open_->setEnabled(false);
    all_->setEnabled(false);
    settled_->setEnabled(true);
    settled_->setChecked(true);
}

// Customer and payment form exclude each other. Unticking the form box from code raises no click,
// so its query is closed here, as CheckBox2Click() would have done.
void TF_Ctarec::CheckBox1Click() {
    if (byCustomer_->isChecked()) {
        customerName_->setEnabled(true);
        if (byForm_->isChecked()) {
            byForm_->setChecked(false);
            forms_->close();
        }
        return;
    }
    customerName_->clear();
    // clear() does not raise textEdited, so the search is run by hand. With the text empty the
    // pattern is %% and every customer with a name comes back.
    Edit1Change();
    customerName_->setEnabled(false);
}

// Opening the forms gives filter() a current row to take CODIGO from. A click on the seller box
// also ends here and just applies the state of the form box again.
void TF_Ctarec::CheckBox2Click() {
    if (byForm_->isChecked()) {
        forms_->open();
        byCustomer_->setChecked(false);
        customerName_->setEnabled(false);
    } else {
        forms_->close();
    }
}

// Finds the typed text anywhere in the name: sil becomes %SIL%. Reopening gives the list a new
// current row, and filter() takes the customer's number from that row; the text itself is kept for
// the totals per customer.
void TF_Ctarec::Edit1Change() {
    typedName_ = customerName_->text();
    customers_->close();
    customers_->setSql(QStringLiteral("SELECT * FROM CLIENTES WHERE UPPER(Cli_Nome) LIKE :N Order By CLI_NOME"));
    customers_->setParam(QStringLiteral("N"), QLatin1Char('%') + text::upperAsDatabase(*typedName_) + QLatin1Char('%'));
    customers_->open();
    note_->follow(*customers_);
}

// The steps depend on each other: close the old queries, mark the special customers and commit,
// open the selection, replace the user's work rows and commit, then open the totals and the report
// rows. After a failed commit those last two stay closed, so there is nothing old to export.
bool TF_Ctarec::runInstalments(const Period& p, const std::optional<QString>& seller) {
    const receivables::ReceivablesFilter f = filter(p);
    const receivables::RunKind kind = seller ? receivables::RunKind::Seller : receivables::RunKind::Main;
    const int user = reports::userCode();
    ui::LongTask task(progress_);
    progress_->setValue(0);
    formTotals_->close();
    reportRows_->close();
    selection_->close();
    // Special customers first, so that the selection leaves their instalments out.
    if (!shell::runAndCommit(*transaction_, [&] { receivables::markSpecialCustomers(*transaction_, f); }))
        return false;
    const receivables::BoundSql sql = receivables::selectionOf(f, seller);
    selection_->setSql(sql.sql);
    // The new text may name other parameters than the run before, so the old ones are dropped.
    selection_->clearParams();
    for (auto it = sql.values.cbegin(); it != sql.values.cend(); ++it)
        selection_->setParam(it.key(), it.value());
    selection_->open();
    // All rows are read now, so that recordCount() gives the full total for the gauge. The
    // selection is walked for the work rows and again for the printout.
    selection_->fetchAll();
    task.setTotal(selection_->recordCount());
    // The user's rows go in one piece: a run that stops leaves none of its own, nor stale ones.
    rowsByCustomer_ = false;
    // An empty selection still clears the user's old rows, so those of an earlier run cannot pass
    // for this one's.
    const bool written = shell::runAndCommit(*transaction_, [&] {
        receivables::clearWorkRows(*transaction_, user);
        if (!selection_->isEmpty())
            receivables::writeInstalmentRows(*transaction_, *selection_, kind, user, [&] { task.step(); });
    });
    if (!written)
        return false;
    formTotals_->setParam(QStringLiteral("USUARIO"), user);
    formTotals_->open();
    reportRows_->setSql(receivables::spreadsheetSelect(false));
    reportRows_->setParam(QStringLiteral("USUARIO"), user);
    reportRows_->open();
    // Tested last: an empty run has by now replaced the old rows and left reportRows_ open without
    // any, so BitBtn3Click() answers that there is nothing to export.
    if (selection_->isEmpty()) {
        ui::Messages::showMessage(receivables::kNothingToPrint);
        return false;
    }
    return true;
}

bool TF_Ctarec::runMain() {
    const std::optional<Period> p = period();
    return p && runInstalments(*p, std::nullopt);
}

// The report object is built after the run, because its constructor takes the title and the
// queries from the window as the run left them.
void TF_Ctarec::mainRun() {
    if (!runMain())
        return;
    if (compact_->isChecked())
        TF_Ctarec1a(*this).preview(this);
    else
        TF_Ctarec1(*this).preview(this);
}

// Prints the instalments of the seller the list stands on, in the model that mainRun() uses
// without Compacto, whether that box is ticked or not.
void TF_Ctarec::BitBtn4Click() {
    const std::optional<Period> p = period();
    if (!p)
        return;
    // With no seller in the list an empty name goes in. It is still a set value, so the run does
    // not turn into the main one.
    const QString seller = sellers_->isActive() && !sellers_->isEmpty()
                               ? sellers_->fieldByName(QStringLiteral("NOME")).asString()
                               : QString();
    if (!runInstalments(*p, seller))
        return;
    TF_Ctarec1(*this).preview(this);
}

// Uses the period and the typed name and none of the other choices; the rows come from
// writeCustomerTotals(), not from the selection. Deleting and writing share one commit, with a
// gauge step after each.
void TF_Ctarec::Button1Click() {
    const std::optional<Period> p = period();
    if (!p)
        return;
    const int user = reports::userCode();
    ui::LongTask task(progress_, 2);
    progress_->setValue(0);
    reportRows_->close();
    rowsByCustomer_ = true;
    const bool written = shell::runAndCommit(*transaction_, [&] {
        reports::deleteUserRows(*transaction_, "X_RELCTAR");
        task.step();
        receivables::writeCustomerTotals(*transaction_, *p, typedName_, user);
        task.step();
    });
    formTotals_->close();
    forms_->close();
    if (!written)
        return;
    reportRows_->setSql(receivables::spreadsheetSelect(true));
    reportRows_->setParam(QStringLiteral("USUARIO"), user);
    reportRows_->open();
    if (reportRows_->isEmpty()) {
        ui::Messages::showMessage(receivables::kNothingToPrint);
        return;
    }
    TF_Ctarec3(*this).preview(this);
}

// With both boxes ticked the seller's report comes first and the totals second. Each rewrites the
// user's rows, so an export afterwards takes the totals. Compacto counts when neither box is
// ticked.
void TF_Ctarec::cmdImprimirClick() {
    if (!bySeller_->isChecked() && !perCustomer_->isChecked()) {
        mainRun();
    } else {
        if (bySeller_->isChecked())
            BitBtn4Click();
        if (perCustomer_->isChecked())
            Button1Click();
    }
    // The payment form choice lasts for one print: the box is unticked and, as that raises no
    // click, its list is closed by hand.
    if (byForm_->isChecked()) {
        byForm_->setChecked(false);
        forms_->close();
    }
    // The printout may have walked this query, so it goes back to its first row. reportRows_ is
    // left open, since BitBtn3Click() exports from it after the print.
    if (selection_->isActive()) {
        selection_->last();
        selection_->first();
    }
    formTotals_->close();
}

// Saves the rows of the last print run, not the present choices: a control changed after printing
// does not change the spreadsheet. Before a first run reportRows_ is closed and the user gets the
// message.
void TF_Ctarec::BitBtn3Click() {
    if (!reportRows_->isActive() || reportRows_->isEmpty()) {
        ui::Messages::showMessage(receivables::kNothingToExportToExcel);
        return;
    }
    exporting::ExportOptions options;
    // Field in the report rows, heading in the sheet, number format: ABERTO goes out as VL_ABERTO
    // with two decimals. The dates have no format of their own here and rely on dateFormat below.
    const struct {
        const char* field;
        const char* title;
        QString format;
    } columns[] = {{"C_VENDA", "PEDIDO", {}},
                   {"CLIENTE", "CLIENTE", {}},
                   {"DT_VENDA", "DT_VENDA", {}},
                   {"DT_VENCIMENTO", "DT_VCTO", {}},
                   {"DT_PAGAMENTO", "DT_PGTO", {}},
                   {"VL_PARCELA", "VL_PARCELA", QStringLiteral("#,##0.00")},
                   {"VL_PAGO", "VL_PAGO", QStringLiteral("#,##0.00")},
                   {"ABERTO", "VL_ABERTO", QStringLiteral("#,##0.00")},
                   {"FPGTO", "FPGTO", {}}};
    for (const auto& c : columns)
        options.columns << exporting::ExportColumn{QString::fromLatin1(c.field), QString::fromLatin1(c.title), c.format};
    options.dateFormat = QStringLiteral("dd/MM/yyyy");
    options.columnWidth = 20;
    options.boldTitles = true;
    options.pageNumberFooter = true;
    options.margins = 0.3;
    lastExport_ = shell::openAsSpreadsheet(*reportRows_, options);
}

#include "moc_U_Ctarec.cpp"
