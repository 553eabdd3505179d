/*
 * Shows a grid of financial figures and fills them on demand from the period typed in the window
 * that opened this one. The constructor builds one label for each entry of situationLines(), with
 * a gauge where the entry counts rows, and files both under the entry's name. Processing clears
 * the labels, computes the figures in one call and writes them back by the same names. The
 * printout reads those labels, not the figures, so what is on screen is what gets printed. One
 * transaction, owned by the window, serves both and is rolled back on closing.
 */
#include "accounts_payables/U_Situacao.h"

#include "accounts_payables/SituationLines.h"
#include "accounts_payables/U_Extcon.h"
#include "accounts_payables/U_Situacao1.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ProgressGauge.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace accounts_payables;

namespace {

// Shown before the first processing and again while a new one is under way.
const QString kClearedFigure = QStringLiteral("0.00");

struct SituationBox {
    SituationGroup group;
    const char* title;
    int row, column;
};
// Receivables on the left, payables in the middle, results on the right; each with the period
// above and all time below.
const SituationBox kSituationBoxes[] = {{SituationGroup::ReceivablesOfPeriod, "Por Período", 0, 0},
                            {SituationGroup::Receivables, "Geral", 1, 0},
                            {SituationGroup::PayablesOfPeriod, "Por Período", 0, 1},
                            {SituationGroup::Payables, "Geral", 1, 1},
                            {SituationGroup::ResultOfPeriod, "Resultado Por Período:", 0, 2},
                            {SituationGroup::Result, "Resultado Geral", 1, 2}};

// Changes only the text colour in a copy of the label's palette; colour() reads the same role back
// for the printout.
void setColour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

// An unknown name gives an invalid colour instead of failing.
QColor TF_Situacao::colour(const QString& name) const {
    const QLabel* l = figure(name);
    return l ? l->palette().color(QPalette::WindowText) : QColor();
}

// The window has a transaction of its own. Being read committed, it lets a later processing see
// what others have committed in the meantime.
TF_Situacao::TF_Situacao(TF_Extcon* opener)
    : ui::Form(opener), opener_(opener),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())) {
    setObjectName(QStringLiteral("F_Situacao"));
    setWindowTitle(QStringLiteral("Situação Financeira"));

    auto* receive = new QGroupBox(QStringLiteral("A Recerber"), this);
    auto* pay = new QGroupBox(QStringLiteral("A Pagar"), this);
    auto* receiveLayout = new QVBoxLayout(receive);
    auto* payLayout = new QVBoxLayout(pay);
    auto* results = new QVBoxLayout;
    QHash<int, QGridLayout*> grids;
    // Each box goes to the end of its column, so the order of the table decides which one stands
    // on top.
    for (const SituationBox& g : kSituationBoxes) {
        auto* box = new QGroupBox(QString::fromUtf8(g.title), this);
        grids.insert(static_cast<int>(g.group), new QGridLayout(box));
        (g.column == 0 ? receiveLayout : g.column == 1 ? payLayout : results)->addWidget(box);
    }
    for (const SituationLine& l : situationLines()) {
        // The group must have a box in kSituationBoxes: for a missing one the lookup gives null,
        // and the next line would use it.
        QGridLayout* grid = grids.value(static_cast<int>(l.group));
        // rowCount() is the next free row. Qt counts one row even in an empty grid, so the first
        // figure lands on row 1, the second on row 2.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(l.caption, this), row, 0);
        auto* value = new QLabel(kClearedFigure, this);
        value->setObjectName(l.name);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(100);
        grid->addWidget(value, row, 1);
        figures_.insert(l.name, value);
        // Only a line that can tell how many rows it read gets a gauge. The gauge's object name
        // swaps the first two letters of the figure's for "gg", but gauges_ is keyed by the
        // figure's full name.
        if (l.rows) {
            auto* gauge = new ui::ProgressGauge(this);
            gauge->setObjectName(QStringLiteral("gg") + l.name.mid(2));
            gauge->setMaximumWidth(90);
            grid->addWidget(gauge, row, 2);
            gauges_.insert(l.name, gauge);
        }
    }

    process_ = ui::commandButton(this, "BitBtn1", QStringLiteral("Processar"));
    print_ = ui::commandButton(this, "BitBtn2", QStringLiteral("Imprimir"));
    auto* leave = ui::commandButton(this, "BitBtn3", QStringLiteral("Sair"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(process_);
    buttons->addWidget(print_);
    buttons->addStretch(1);
    buttons->addWidget(leave);

    // The stretch goes in after the boxes and takes up the spare height, which keeps the boxes at
    // the top.
    for (QVBoxLayout* column : {receiveLayout, payLayout, results})
        column->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(receive);
    columns->addWidget(pay);
    columns->addLayout(results);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    connectGuarded(process_, &QPushButton::clicked, [this] { processarClick(); });
    connectGuarded(print_, &QPushButton::clicked, [this] { imprimirClick(); });
    connect(leave, &QPushButton::clicked, this, &QDialog::close);
}

TF_Situacao::~TF_Situacao() = default;

// The printout takes its period line from this title, so a change of wording here shows on paper
// too.
void TF_Situacao::firstShow() {
    setWindowTitle(QStringLiteral("Situação Financeira  de: ") + opener_->MaskEdit1()->text() + QStringLiteral(" Até ") +
                   opener_->MaskEdit2()->text());
}

// Closing the window also comes through here, since QDialog turns a close into a reject. The
// transaction is ended before the base class finishes the dialog.
void TF_Situacao::done(int result) {
    if (transaction_->isActive())
        transaction_->rollback();
    ui::Form::done(result);
}

void TF_Situacao::processarClick() {
    const auto period = opener_->typedPeriod();
    // Without a usable period nothing is touched, and the figures of the last processing stay on
    // screen.
    if (!period)
        return;
    // Cleared before the slow part, so that old figures don't stand there as if they were new
    // should the calculation fail. The colour goes back to the window's own, undoing the blue or
    // red of a result.
    for (QLabel* l : std::as_const(figures_)) {
        l->setText(kClearedFigure);
        setColour(l, palette().color(QPalette::WindowText));
    }
    for (QProgressBar* g : std::as_const(gauges_))
        g->setValue(g->minimum());
    SituationFigures figures;
    {
        // The block ends the long task as soon as the figures are in, before the labels are
        // filled; `figures` is declared outside it to outlast it.
        ui::LongTask task;
        figures = situationFigures(*transaction_, *period, QDate::currentDate(), dailyInterestPercent(*transaction_));
    }
    for (const SituationLine& l : situationLines()) {
        const double value = l.value(figures);
        QLabel* label = figures_.value(l.name);
        label->setText(text::formatFloat(l.accountsMask ? kSituationAccountsMask : kSituationMask, value));
        // Only results are coloured. Zero counts as good: 0 is blue, -0.01 is red.
        if (l.isResult)
            setColour(label, value >= 0 ? QColor(Qt::blue) : QColor(Qt::red));
        // Null for a line without a gauge. Gauges exist only for lines that have `rows`, so the
        // call below is possible whenever this test passes.
        if (QProgressBar* g = gauges_.value(l.name)) {
            // Filled: by the rows read, or wholly when there were none.
            const int rows = l.rows(figures);
            // A range of 0 to 0 would make Qt show a busy bar, so no rows gives 0 to 1 and a full
            // gauge; 250 rows give 250 of 250.
            g->setRange(0, rows > 0 ? rows : 1);
            g->setValue(g->maximum());
        }
    }
}

void TF_Situacao::imprimirClick() {
    // The printout reads this window's labels while it prints, so it is made afresh for each call
    // and lives only until the preview returns.
    TF_Situacao1 printout(*this, *transaction_);
    printout.preview(this);
}

#include "moc_U_Situacao.cpp"
