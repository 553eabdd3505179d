/*
 * Works out a period's income statement, stores it as the user's rows of X_DEMORESUL, and shows,
 * prints and exports it from there. One query, lines_, feeds the grid, the printed form and the
 * spreadsheet, so printing and exporting need a run that ended with that query open. A run closes
 * the query, computes the lines, replaces the old rows in a single commit and opens the query
 * again. The colours are not stored: screen and paper each derive them from the CD1 and CD2 of the
 * row.
 */
#include "reports/U_Result_dre.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/export/ExportOptions.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Messages.h"
#include "reports/PeriodPrint.h"
#include "reports/ResultStatement.h"
#include "reports/WorkRows.h"
#include "shell/CommitOrUndo.h"
#include "shell/SpreadsheetFile.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using reports::Period;

namespace {

const QString kStatementAmount = QStringLiteral("##########,0.00");

} // namespace

TF_Result_dre::TF_Result_dre(QWidget* owner)
    : reports::PeriodReportWindow(reports::statementLayout("F_Result_dre", QStringLiteral("Demonstrativo de Resultado")), owner),
      lines_(std::make_unique<db::Query>(transaction())) {
    // The query only reads; process writes the rows through a statement of its own. It orders by
    // CODIGO, which process does not bind, so the lines keep their sequence only while CODIGO
    // rises in the order of insertion.
    lines_->setReadOnly(true);
    lines_->setSql(QStringLiteral("SELECT CODIGO, DESCRICAO, VL2, VL3, VL1, CD1, CD2 FROM X_DEMORESUL "
                                  "WHERE USUARIO = :USUARIO ORDER BY CODIGO"));

    auto* boxes = new QHBoxLayout;
    // Each entry holds the address of the member that keeps its box, so the loop below fills the
    // four fields. They must be filled before the connection further down, whose lambda reads
    // three of them.
    const struct { QCheckBox** box; const char* name; const char* caption; } checks[] = {
        {&costOfGoods_, "CheckBox1", "Cons. C.M.V."}, {&commissions_, "CheckBox2", "Comissões/Vendas"},
        {&rt_, "CheckBox3", "R. T. /Vendas"}, {&taxes_, "CheckBox4", "Impostos S/Vendas"}};
    for (const auto& c : checks) {
        *c.box = new QCheckBox(QString::fromUtf8(c.caption), this);
        (*c.box)->setObjectName(QString::fromLatin1(c.name));
        boxes->addWidget(*c.box);
    }
    boxes->addStretch(1);
    body()->addLayout(boxes);
    // Ticking the cost of goods takes in the other deductions too; unticking it leaves them.
    connect(costOfGoods_, &QCheckBox::toggled, this, [this](bool on) {
        // Only the change to ticked acts on the others, so each of them can still be unticked
        // afterwards while the cost of goods stays on.
        if (on)
            for (QCheckBox* box : {commissions_, rt_, taxes_})
                box->setChecked(true);
    });

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(lines_.get());
    auto amount = [](const char* field, const char* title) {
        ui::GridColumn c = ui::gridColumn(QString::fromLatin1(field), QString::fromLatin1(title));
        c.displayFormat = kStatementAmount;
        c.width = 110;
        return c;
    };
    ui::GridColumn description = ui::gridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"));
    description.width = 460;
    grid_->setColumns({description, amount("VL2", "VL. VENDA"), amount("VL3", "DESC."), amount("VL1", "VALOR")});
    // The column number is ignored, so a whole row takes one pair of colours. CD1 and CD2 are read
    // from the query although the grid has no column for them; they must stay in the SELECT.
    grid_->setCellStyler([this](int row, int, ui::CellStyle& style) {
        const reports::LineColours colours =
            reports::lineColours(grid_->queryModel()->value(row, QStringLiteral("CD1")).toString(),
                                 grid_->queryModel()->value(row, QStringLiteral("CD2")).toString());
        style.background = colours.screenBackground;
        style.foreground = colours.screenText;
    });
    body()->addWidget(grid_, 1);

    export_ = ui::commandButton(this, "BitBtn4", QStringLiteral("Salvar em Exel"));
    addCommand(export_);
    connectGuarded(export_, &QPushButton::clicked, [this] { BitBtn4Click(); });
    resize(820, 600);
}

TF_Result_dre::~TF_Result_dre() = default;

// One step for each pass of the calculation and one for writing the rows; process must report the
// same number for the gauge to end full.
int TF_Result_dre::runSteps() const { return reports::kResultStatementPasses + 1; }

bool TF_Result_dre::process(const Period& period, reports::RunProgress& progress) {
    // Closed first, so that the grid does not stay on rows about to be replaced, and so that a run
    // that fails leaves nothing to print or export.
    lines_->close();
    const reports::ResultOptions options{costOfGoods_->isChecked(), commissions_->isChecked(), rt_->isChecked(),
                                         taxes_->isChecked()};
    // The whole statement is computed in memory before the first delete: an error raised here
    // leaves the user's former rows untouched.
    const std::vector<reports::StatementLine> lines =
        reports::resultStatement(transaction(), period, options, [&] { progress.step(); });
    // The delete and the inserts share one commit. If any insert fails, the rollback brings back
    // the rows of the former run instead of leaving half a statement.
    const bool written = shell::runAndCommit(transaction(), [&] {
        reports::deleteUserRows(transaction(), "X_DEMORESUL");
        // One statement serves all the lines. Every parameter is bound again on each turn, nulls
        // included, so no value of one line carries over to the next.
        db::Statement insert(transaction(), reports::kStatementLineInsert);
        const int user = reports::userCode();
        for (const reports::StatementLine& line : lines) {
            insert.bind(QStringLiteral("T"), reports::textOrNull(line.text));
            insert.bind(QStringLiteral("V1"), reports::valueOrNull(line.value));
            insert.bind(QStringLiteral("V2"), reports::valueOrNull(line.sale));
            insert.bind(QStringLiteral("V3"), reports::valueOrNull(line.discount));
            insert.bind(QStringLiteral("C1"), reports::textOrNull(line.kind));
            insert.bind(QStringLiteral("C2"), reports::textOrNull(line.stripe));
            insert.bind(QStringLiteral("U"), user);
            insert.execute();
        }
    });
    // Counted whether or not the rows were written, since the step stands for the attempt.
    progress.step();
    if (!written)
        return false;
    lines_->setParam(QStringLiteral("USUARIO"), reports::userCode());
    lines_->open();
    return true;
}

// Without an open query there is nothing to print and no form is made. The form reads the same
// query as the grid, so the cursor is put back on the first row.
std::unique_ptr<report::PrintForm> TF_Result_dre::makePrintForm() {
    if (!lines_->isActive())
        return nullptr;
    lines_->first();
    return std::make_unique<TF_Result_DRE1>(*this);
}

void TF_Result_dre::BitBtn4Click() {
    // An open query can still be empty, when the statement gave no lines, so both conditions lead
    // to the message.
    if (!lines_->isActive() || lines_->isEmpty()) {
        ui::Messages::showMessage(kNothingToExport);
        return;
    }
    exporting::ExportOptions options;
    options.exportDate = true;
    options.columns = {{QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), {}},
                       {QStringLiteral("VL2"), QStringLiteral("VL. VENDA"), kStatementAmount},
                       {QStringLiteral("VL3"), QStringLiteral("DESC."), kStatementAmount},
                       {QStringLiteral("VL1"), QStringLiteral("VALOR"), kStatementAmount}};
    lastExport_ = shell::openAsSpreadsheet(*lines_, options);
}

void TF_Result_dre::closeData() { lines_->close(); }

// The form keeps a pointer to the window's query and its callbacks read it while printing, so the
// window must outlive the form.
TF_Result_DRE1::TF_Result_DRE1(TF_Result_dre& window) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Demonstrativo de Resultado"));
    reports::previewWithoutResizing(r);
    db::Query* q = &window.Qy_Demoresul();
    // The first two numbers are a column's left edge and its width, with one unit left free
    // between columns: the description covers 0 to 118 and the sale starts at 119, runs 23 to 142,
    // and the discount starts at 143. Widening one means moving those after it.
    const QList<reports::PrintColumn> columns = {
        {0, 118, QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), reports::fieldText(q, "DESCRICAO"), false},
        {119, 23, QStringLiteral("Venda"), QStringLiteral("VL2"), reports::fieldAmount(q, "VL2")},
        {143, 23, QStringLiteral("Desc."), QStringLiteral("VL3"), reports::fieldAmount(q, "VL3")},
        {167, 23, QStringLiteral("Valor"), QStringLiteral("VL1"), reports::fieldAmount(q, "VL1")}};
    auto& header = reports::addPeriodHeader(r, *q->transaction(), QStringLiteral("DEMONSTRATIVO DE RESULTADO DO PERÍODO DE "),
                                            window.printFrom(), window.printTo(), QStringLiteral("  ATÉ  "));
    reports::addCaptions(header, columns);

    auto& rows = r.addDetail(q, 5);
    rows.setName(QStringLiteral("DetailBand1"));
    const std::vector<report::TextItem*> cells = reports::addCells(rows, columns);
    // Runs for each line. The colours live in the form's fields, not in locals, because a line may
    // need those of an earlier one.
    rows.beforePrint = [this, q, cells](report::Band& band, bool&) {
        const reports::LineColours colours = reports::lineColours(q->fieldByName(QStringLiteral("CD1")).asString(),
                                                                  q->fieldByName(QStringLiteral("CD2")).asString());
        // A line of no kind keeps the colours of the line printed before it.
        if (colours.printBackground.isValid()) {
            // Background and text change together, on the validity of the background alone, so a
            // line never mixes the colours of two kinds.
            background_ = colours.printBackground;
            text_ = colours.printText;
        }
        band.setColor(background_);
        for (report::TextItem* cell : cells)
            cell->setColor(text_);
    };
    // Starts each printing from black on white. Otherwise a second printing of the same form whose
    // first line has no kind would begin with the colours that ended the one before.
    r.beforePrint = [this](report::Report&) {
        background_ = QColor(Qt::white);
        text_ = QColor(Qt::black);
    };
}
