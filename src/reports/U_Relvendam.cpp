/*
 * Counts a period's documents per value of MOVIMENTO.COLOCADOR and shows the result as a total, a
 * bar chart and a one-page print. A run writes the counts to the current user's rows of
 * X_MOVITEMP; the total and the bars are then read back from that table rather than kept in
 * memory. The print form takes the chart and the total's text from the window, so it repeats the
 * run's figures without counting again. The grid of AMBIENTES is a separate list that takes no
 * part in the count.
 */
#include "reports/U_Relvendam.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/report/PageSetup.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "reports/PeriodPrint.h"
#include "reports/WorkRows.h"
#include "shell/CommitOrUndo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using reports::Period;

namespace {

// Whole numbers with grouped thousands; the final 0 keeps a digit on show when the count is zero.
const QString kCount = QStringLiteral("#######,0");

// One row per modality of the period's quotes and orders, in the modalities' order: the count and
// its share of all the documents counted.
const QString kModalityRows = QStringLiteral(
    "INSERT INTO X_MOVITEMP (COD1, VENDEDOR, DESCRICAO, N_VENDAS, TOTAL_VISTA, USUARIO) "
    "SELECT GEN_ID(GEN_X_MOVITEMP_ID, 1), SUBSTRING(D.COLOCADOR FROM 1 FOR 30), D.COLOCADOR, D.N, "
    "D.N * 100.0 / (SELECT COUNT(*) FROM MOVIMENTO T WHERE T.DATA >= :D1 AND T.DATA <= :D2 AND T.COLOCADOR IS NOT NULL), "
    ":USUARIO FROM (SELECT M.COLOCADOR, COUNT(*) AS N FROM MOVIMENTO M "
    "WHERE M.DATA >= :D1 AND M.DATA <= :D2 AND M.COLOCADOR IS NOT NULL GROUP BY M.COLOCADOR ORDER BY M.COLOCADOR) D");

const QString kTotalSql = QStringLiteral("SELECT SUM(N_VENDAS) FROM X_MOVITEMP WHERE USUARIO = :USUARIO");

} // namespace

// The total starts as a formatted zero, so the label has a valid figure before the first run. The
// print form copies this label's text.
TF_Relvendam::TF_Relvendam(QWidget* owner)
    : reports::PeriodReportWindow({.objectName = "F_Relvendam",
                                   .caption = QStringLiteral("Estatísticas de Marketing"),
                                   .printCaption = QStringLiteral("Impressão"),
                                   .gaugeName = "Gauge1"},
                                  owner),
      ambientes_(std::make_unique<db::Query>(transaction())) {
    ambientes_->setReadOnly(true);
    ambientes_->setSql(QStringLiteral("SELECT CODIGO, DESCRICAO FROM AMBIENTES ORDER BY CODIGO"));
    modalities_ = new ui::DbGrid(this);
    modalities_->setObjectName(QStringLiteral("DBGrid1"));
    modalities_->setQuery(ambientes_.get());
    modalities_->setColumns({ui::gridColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO")),
                             ui::gridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"))});
    modalities_->setMaximumHeight(160);
    total_ = new QLabel(text::formatFloat(kCount, 0), this);
    total_->setObjectName(QStringLiteral("Label3"));
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(new QLabel(QStringLiteral("Vendas..:"), this));
    totalRow->addStretch(1);
    totalRow->addWidget(new QLabel(QStringLiteral("Total de Informações:"), this));
    totalRow->addWidget(total_);
    body()->addWidget(modalities_);
    body()->addLayout(totalRow);
}

// Defined here because the header only declares db::Query, and destroying a unique_ptr needs the
// complete type.
TF_Relvendam::~TF_Relvendam() = default;

void TF_Relvendam::firstShow() {
    reports::PeriodReportWindow::firstShow();
    ambientes_->open();
}

// The delete and the insert go through one runAndCommit, so the user's old rows are replaced as a
// unit. On failure the label and ran_ keep what the last good run left.
bool TF_Relvendam::process(const Period& period, reports::RunProgress& progress) {
    const QVariantMap values = reports::periodValues(period);
    const bool written = shell::runAndCommit(transaction(), [&] {
        reports::deleteUserRows(transaction(), "X_MOVITEMP");
        // With 12 documents in the period that have a COLOCADOR, 3 of them alike, the row gets
        // N_VENDAS 3 and TOTAL_VISTA 3 * 100.0 / 12 = 25. Documents with a null COLOCADOR are left
        // out of both the count and the divisor.
        reports::execute(transaction(), kModalityRows, values);
    });
    progress.step();
    if (!written)
        return false;
    ran_ = true;
    total_->setText(text::formatFloat(kCount, reports::selectValue(transaction(), kTotalSql, values).toDouble()));
    return true;
}

// Until a run has succeeded the chart has no series, because the user's rows in X_MOVITEMP could
// come from earlier work and not from this window.
chart::ChartDefinition TF_Relvendam::makeChart() {
    chart::ChartDefinition definition;
    definition.valueFormat = QStringLiteral("#,##0.####");
    if (!ran_)
        return definition;
    chart::Series bars;
    bars.kind = chart::SeriesKind::Bar;
    bars.name = QStringLiteral("Modalidades");
    bars.colorEachPoint = true;
    // The bars are labelled with VENDEDOR, the name cut to 30 characters, but sorted by the full
    // name in DESCRICAO; COD1 settles ties.
    db::Statement st(transaction(), QStringLiteral("SELECT VENDEDOR, N_VENDAS FROM X_MOVITEMP WHERE USUARIO = :USUARIO "
                                                   "ORDER BY DESCRICAO, COD1"));
    st.bind(QStringLiteral("USUARIO"), reports::userCode());
    st.openCursor();
    while (st.fetch())
        bars.points.push_back({st.value(0).toString(), st.value(1).toDouble()});
    st.closeCursor();
    // A run that counted nothing leaves the definition without a series instead of adding an empty
    // one.
    if (!bars.points.isEmpty())
        definition.series = {bars};
    return definition;
}

std::unique_ptr<report::PrintForm> TF_Relvendam::makePrintForm() {
    return std::make_unique<TF_relvendam1>(*this, transaction());
}

void TF_Relvendam::closeData() { ambientes_->close(); }

// The title, chart and total are fixed when the form is built, so a later run needs a new form.
// The page is set first because the chart's width is taken from it.
TF_relvendam1::TF_relvendam1(TF_Relvendam& window, db::Transaction& transaction) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Estatística de Marketing"));
    r.setPage(report::PageSetup::letter());
    reports::previewWithoutResizing(r);
    reports::addPeriodHeader(r, transaction, QStringLiteral("Estatística de Marketing no Período de:  "), window.printFrom(),
                             window.printTo());
    auto& title = r.addTitle(150);
    title.setName(QStringLiteral("TitleBand1"));
    reports::addChart(title, QRectF(0, 2, r.page().contentWidth(), 145), window.chartDefinition());
    auto& summary = r.addSummary(8);
    summary.setName(QStringLiteral("SummaryBand1"));
    // The total of the documents counted, as the window shows it.
    summary.addNamed<report::Label>(QStringLiteral("QRLabelTotal"), QRectF(0, 1, 100, 5),
                                    QStringLiteral("TOTAL....: ") + window.Label3()->text())
        .setFont(reports::printFont(10, true));
}
