/*
 * Fills the user's rows of X_MOVDIA with the financial movement of a period, then shows and prints
 * them through one query. process() closes that query, replaces the rows in a single transaction
 * and opens it again only if the write succeeded. Whether the query is open therefore tells
 * makePrintForm() if there is anything to print. Grid and print share the query's position as well
 * as its rows.
 */
#include "reports/U_Movdia.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/report/PageSetup.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "reports/FinancialMovement.h"
#include "reports/PeriodPrint.h"
#include "reports/WorkRows.h"
#include "shell/CommitOrUndo.h"

#include <QCheckBox>
#include <QVBoxLayout>

using reports::Period;

namespace {

const QString kMovementAmount = QStringLiteral("#########,0.00");

} // namespace

// The base window is built first, so its transaction() is already there for the query to be built
// on.
TF_Movdia::TF_Movdia(QWidget* owner)
    : reports::PeriodReportWindow(reports::statementLayout("F_Movdia", QStringLiteral("Movimento Financeiro por Período")), owner),
      lines_(std::make_unique<db::Query>(transaction())) {
    lines_->setReadOnly(true);
    // The order of CODIGO is the order in which the lines were inserted, and a line's balance
    // makes sense only in that order. A sort by date would also misplace the lines that carry
    // none.
    lines_->setSql(QStringLiteral("SELECT CODIGO, DATA, PLCON, HISTORICO, CREDITO, DEBITO, SALDO FROM X_MOVDIA "
                                  "WHERE USUARIO = :USUARIO ORDER BY CODIGO"));
    leaveAccounts_ = new QCheckBox(QStringLiteral("Não Listar as Contas"), this);
    leaveAccounts_->setObjectName(QStringLiteral("CheckBox1"));
    periodRow()->addWidget(leaveAccounts_, 0, 6);

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(lines_.get());
    // Titled as the printed movement heads its columns.
    auto column = [](const char* field, const char* title, int width, bool amount = false) {
        // Only the amount columns get a number format; the others keep what gridColumn() gives
        // them.
        ui::GridColumn c = ui::gridColumn(QString::fromLatin1(field), QString::fromUtf8(title));
        c.width = width;
        if (amount)
            c.displayFormat = kMovementAmount;
        return c;
    };
    grid_->setColumns({column("DATA", "Data", 80), column("PLCON", "PL.CTA", 60), column("HISTORICO", "Histórico", 520),
                       column("CREDITO", "Crédito", 100, true), column("DEBITO", "Débito", 100, true),
                       column("SALDO", "Saldo", 100, true)});
    body()->addWidget(grid_, 1);
    resize(1000, 600);
}

TF_Movdia::~TF_Movdia() = default;

// One step for clearing the old rows, which process() counts itself, and the rest for the sections
// of the movement. The sum has to follow any change to the progress.step() calls there.
int TF_Movdia::runSteps() const { return reports::kFinancialMovementSections + 1; }

bool TF_Movdia::process(const Period& period, reports::RunProgress& progress) {
    // Closed before its rows are replaced. If the run then fails it stays closed, so lines of an
    // earlier period are neither shown nor printed under the new one.
    lines_->close();
    const bool written = shell::runAndCommit(transaction(), [&] {
        reports::deleteUserRows(transaction(), "X_MOVDIA");
        db::Statement insert(transaction(),
                             QStringLiteral("INSERT INTO X_MOVDIA (CODIGO, DATA, PLCON, HISTORICO, CREDITO, DEBITO, SALDO, "
                                            "USUARIO) VALUES (GEN_ID(GEN_X_MOVDIA_ID, 1), :DATA, :PLCON, :HISTORICO, "
                                            ":CREDITO, :DEBITO, :SALDO, :USUARIO)"));
        const int user = reports::userCode();
        progress.step();
        // The box says "Não Listar as Contas", so its state is passed on negated: unticked means
        // that the accounts are listed.
        reports::financialMovement(
            transaction(), period, !leaveAccounts_->isChecked(),
            [&](const reports::MovementLine& line) {
                // A line without a valid date is stored with a null one; empty texts and values go
                // through the null helpers in the same way.
                insert.bind(QStringLiteral("DATA"), line.date.isValid() ? QVariant(line.date) : QVariant());
                insert.bind(QStringLiteral("PLCON"), reports::textOrNull(line.account));
                insert.bind(QStringLiteral("HISTORICO"), reports::textOrNull(line.text));
                insert.bind(QStringLiteral("CREDITO"), reports::valueOrNull(line.credit));
                insert.bind(QStringLiteral("DEBITO"), reports::valueOrNull(line.debit));
                insert.bind(QStringLiteral("SALDO"), reports::valueOrNull(line.balance));
                insert.bind(QStringLiteral("USUARIO"), user);
                // Each line is written as it is handed over, so the generator numbers the lines in
                // the order of the statement.
                insert.execute();
            },
            [&] { progress.step(); });
    });
    if (!written)
        return false;
    // The rows were stored under the same user code, so the query finds this user's lines only.
    lines_->setParam(QStringLiteral("USUARIO"), reports::userCode());
    lines_->open();
    return true;
}

std::unique_ptr<report::PrintForm> TF_Movdia::makePrintForm() {
    // Without an open query there has been no successful run, and no form is made.
    if (!lines_->isActive())
        return nullptr;
    // The user may have scrolled the grid; the print has to start at the first line, not at the
    // selected one.
    lines_->first();
    return std::make_unique<TF_Movdia1>(*this);
}

void TF_Movdia::closeData() { lines_->close(); }

TF_Movdia1::TF_Movdia1(TF_Movdia& window) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Movimento Financeiro por Período"));
    r.setPage(report::PageSetup::a4(report::Orientation::Landscape));
    reports::previewWithoutResizing(r);
    // The window's own query, not a copy: it must stay open, and the window alive, for as long as
    // the form reads from it.
    db::Query* q = &window.Qy_Movdia();
    // The page leaves 277 mm between its margins: the balance's column ends there, and the history
    // (with its rules of '=') takes what the figures leave.
    const QList<reports::PrintColumn> columns = {
        {0, 18, QStringLiteral("Data"), QStringLiteral("DATA"), reports::fieldDate(q, "DATA"), false},
        {19, 14, QStringLiteral("PL.CTA"), QStringLiteral("PLCON"), reports::fieldText(q, "PLCON"), false},
        {34, 168, QStringLiteral("Histórico"), QStringLiteral("HISTORICO"), reports::fieldText(q, "HISTORICO"), false},
        {203, 24, QStringLiteral("Crédito"), QStringLiteral("CREDITO"), reports::fieldAmount(q, "CREDITO")},
        {228, 24, QStringLiteral("Débito"), QStringLiteral("DEBITO"), reports::fieldAmount(q, "DEBITO")},
        {253, 24, QStringLiteral("Saldo"), QStringLiteral("SALDO"), reports::fieldAmount(q, "SALDO")}};
    auto& header = reports::addPeriodHeader(r, *q->transaction(), QStringLiteral("Movimento Financeiro por Período de "),
                                            window.printFrom(), window.printTo());
    // Captions and cells are laid out from the same column list, so a changed position or width
    // moves both together.
    reports::addCaptions(header, columns);
    auto& rows = r.addDetail(q, 4.5);
    rows.setName(QStringLiteral("DetailBand1"));
    reports::addCells(rows, columns, 0.2);
}
