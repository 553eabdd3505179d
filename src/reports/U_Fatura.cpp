/*
 * Sums three money flows month by month for a chosen span, stores the sums in the user's work
 * tables and draws five charts from them. A run checks the span, replaces the work rows in one
 * transaction, then fills the totals and redraws. The charts are read back from the tables, and
 * their definitions are kept so that the print can reuse them. A non-empty printFrom_ marks that a
 * run has succeeded; until then the charts stay empty and no work table is read. The three flows
 * keep one order (billing, receipts, payments) in the tables, the totals and the first three
 * charts.
 */
#include "reports/U_Fatura.h"

#include "platform/chart/ChartWidget.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Picture.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"
#include "reports/BillingMonths.h"
#include "reports/PeriodPrint.h"
#include "reports/PeriodReport.h"
#include "reports/WorkRows.h"
#include "shell/CommitOrUndo.h"
#include "shell/U_DM.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kBillingTotal = QStringLiteral("##########,0.00");

// The three flows of the chart: the work table of each and the sum of a month.
struct Flow {
    // Table and generator names go into the SQL text, since they can't be bound as parameters; the
    // sum takes its month through :D1 and :D2, both days included.
    const char* table;
    const char* generator;
    const char* monthSum;
};
const Flow kFlows[] = {
    {"X_MESFAT", "GEN_X_MESFAT_ID",
     "SELECT SUM(VALOR) FROM MOVIMENTO WHERE DATA >= :D1 AND DATA <= :D2 AND TIPO = '2'"},
    {"X_MESREC", "GEN_X_MESREC_ID", "SELECT SUM(CREDI) FROM LANCRE WHERE DTLAN >= :D1 AND DTLAN <= :D2"},
    {"X_MESDEP", "GEN_X_MESDEP_ID", "SELECT SUM(DEBIT) FROM LANDEB WHERE DTLAN >= :D1 AND DTLAN <= :D2"}};
// Labels of the result chart, in the order of kFlows: the total with index f is stored under the
// text with index f.
const char* kBillingTotalsText[] = {"Fatura", "Rcto", "Pgto"};

QVector<chart::ChartPoint> rowsOf(db::Transaction& transaction, const char* table, const char* label) {
    // CODIGO comes from a generator as the rows are inserted, so ordering by it gives the months
    // in the order of the run. The label column is MES for the flows and HIST for the result.
    db::Statement st(transaction, QStringLiteral("SELECT %1, VALOR FROM %2 WHERE USUARIO = :USUARIO ORDER BY CODIGO")
                                      .arg(QLatin1String(label), QLatin1String(table)));
    st.bind(QStringLiteral("USUARIO"), reports::userCode());
    st.openCursor();
    QVector<chart::ChartPoint> points;
    while (st.fetch())
        points.push_back({st.value(0).toString(), st.value(1).toDouble()});
    st.closeCursor();
    return points;
}

chart::Series line(const QString& name, const QVector<chart::ChartPoint>& points, const QColor& color) {
    chart::Series s;
    s.kind = chart::SeriesKind::Line;
    s.name = name;
    s.points = points;
    s.color = color;
    s.lineWidth = 4;
    return s;
}

// A month typed or chosen: its number, 0 when the text is none of the names.
int monthNumber(const QComboBox* box) { return reports::billingMonthNames().indexOf(box->currentText().trimmed()) + 1; }

// Accepts 1 to 9999: "2024" gives 2024, while an empty box, "abc", "0" and "10000" give no year.
std::optional<int> yearNumber(const QComboBox* box) {
    bool ok = false;
    const int year = box->currentText().trimmed().toInt(&ok);
    return ok && year > 0 && year < 10000 ? std::optional<int>(year) : std::nullopt;
}

} // namespace

TF_Fatura::TF_Fatura(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())) {
    setObjectName(QStringLiteral("F_Fatura"));
    setWindowTitle(QStringLiteral("Gráfico de Faturamento, Recebimento e Despesa"));
    setEnterKeys(ui::EnterKeys::Full);

    auto combo = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        // Editable, so a month or year can be typed as well as picked; NoInsert keeps typed text
        // out of the list. The text therefore has to be checked when a run starts.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        return box;
    };
    fromMonth_ = combo("ComboBox1");
    fromYear_ = combo("ComboBox2");
    toMonth_ = combo("ComboBox3");
    toYear_ = combo("ComboBox4");
    for (QComboBox* box : {fromMonth_, toMonth_})
        box->addItems(reports::billingMonthNames());
    // Qt selects the first entry when items are added to an empty box; -1 leaves the boxes blank
    // until the user chooses.
    for (QComboBox* box : {fromMonth_, fromYear_, toMonth_, toYear_})
        box->setCurrentIndex(-1);
    process_ = ui::commandButton(this, "BitBtn1", QStringLiteral("&Processar"));
    print_ = ui::commandButton(this, "BitBtn2", QStringLiteral("Imprimir"));
    leave_ = ui::commandButton(this, "BitBtn3", QStringLiteral("&Sair"));

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Período de:"), this));
    period->addWidget(fromMonth_);
    period->addWidget(fromYear_);
    period->addWidget(new QLabel(QStringLiteral("Até"), this));
    period->addWidget(toMonth_);
    period->addWidget(toYear_);
    period->addStretch(1);
    period->addWidget(process_);
    period->addWidget(print_);
    period->addWidget(leave_);

    auto* totals = new QHBoxLayout;
    const char* captions[] = {"Total do Faturamento no Período", "Total dos Recebimentos no Período",
                              "Total dos Pagamentos no Período"};
    for (int i = 0; i < 3; ++i) {
        totals_[i] = new QLineEdit(text::formatFloat(kBillingTotal, 0), this);
        totals_[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        totals_[i]->setReadOnly(true);
        totals_[i]->setAlignment(Qt::AlignRight);
        totals->addWidget(new QLabel(QString::fromUtf8(captions[i]), this));
        totals->addWidget(totals_[i]);
    }

    auto* charts = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        charts_[i] = new chart::ChartWidget(this);
        charts_[i]->setObjectName(QStringLiteral("DBChart%1").arg(i + 1));
        charts_[i]->setMinimumSize(300, 200);
        // Three charts to a row: indices 0 to 2 fill the first, 3 and 4 the second, so index 4
        // lands in row 1, column 1.
        charts->addWidget(charts_[i], i / 3, i % 3);
    }
    // No run has taken place yet, so this only gives the charts their titles and empty series,
    // without touching the database.
    drawCharts();

    auto* box = new QVBoxLayout(this);
    box->addLayout(period);
    box->addLayout(totals);
    box->addLayout(charts, 1);
    resize(1100, 680);

    connectGuarded(process_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(print_, &QPushButton::clicked, [this] { BitBtn2Click(); });
    connectGuarded(leave_, &QPushButton::clicked, [this] { close(); });
    connectGuarded(fromYear_->lineEdit(), &QLineEdit::editingFinished, [this] { ComboBox2Exit(); });
}

TF_Fatura::~TF_Fatura() = default;

void TF_Fatura::firstShow() {
    const int first = reports::selectValue(*transaction_, QStringLiteral("SELECT FIRST 1 ANOI FROM PARAM")).toInt();
    const int last = reports::selectValue(*transaction_, QStringLiteral("SELECT FIRST 1 ANOF FROM PARAM")).toInt();
    for (QComboBox* box : {fromYear_, toYear_}) {
        // The test on first keeps a missing or zero start year from filling the box with every
        // year from 0 on. If the last year lies before the first, nothing is added, and years can
        // still be typed.
        for (int year = first; year <= last && first > 0; ++year)
            box->addItem(QString::number(year));
        box->setCurrentIndex(-1);
    }
}

QString TF_Fatura::printFrom() const {
    // Before a run the text comes from the boxes as they stand; afterwards it stays that of the
    // run, even if the boxes are changed, so the print's heading agrees with its charts.
    return printFrom_.isEmpty() ? fromMonth_->currentText() + QLatin1Char('/') + fromYear_->currentText() : printFrom_;
}

QString TF_Fatura::printTo() const {
    return printTo_.isEmpty() ? toMonth_->currentText() + QLatin1Char('/') + toYear_->currentText() : printTo_;
}

void TF_Fatura::ComboBox2Exit() {
    // Leaving the start year sets the end to the same month and year, replacing what stood there.
    // A longer span is thus entered by changing the end afterwards.
    toMonth_->setCurrentText(fromMonth_->currentText());
    toYear_->setCurrentText(fromYear_->currentText());
}

void TF_Fatura::BitBtn1Click() {
    // The whole span is checked before anything of an earlier run is touched.
    const int firstMonth = monthNumber(fromMonth_), lastMonth = monthNumber(toMonth_);
    const std::optional<int> firstYear = yearNumber(fromYear_), lastYear = yearNumber(toYear_);
    // The years are dereferenced only when both are present. An unknown month goes in as 0, and a
    // span that is refused comes back as no list at all.
    const auto months = firstYear && lastYear ? reports::billingMonths(firstMonth, *firstYear, lastMonth, *lastYear)
                                              : std::nullopt;
    if (!months) {
        ui::Messages::showMessage(kInvalidSpan);
        return;
    }
    double totals[3] = {0, 0, 0};
    // The old rows are deleted in the same transaction that inserts the new ones, and the window's
    // totals and charts are changed only after it has been written.
    const bool written = shell::runAndCommit(*transaction_, [&] {
        for (const Flow& flow : kFlows)
            reports::deleteUserRows(*transaction_, flow.table);
        reports::deleteUserRows(*transaction_, "X_MESRES");
        const int user = reports::userCode();
        for (int f = 0; f < 3; ++f) {
            // Both statements are prepared once per flow and bound anew for each month.
            db::Statement sum(*transaction_, QString::fromLatin1(kFlows[f].monthSum));
            db::Statement insert(*transaction_, QStringLiteral("INSERT INTO %1 (CODIGO, MES, VALOR, USUARIO) "
                                                               "VALUES (GEN_ID(%2, 1), :MES, :VALOR, :USUARIO)")
                                                    .arg(QLatin1String(kFlows[f].table), QLatin1String(kFlows[f].generator)));
            for (const reports::BillingMonth& month : *months) {
                sum.bind(QStringLiteral("D1"), month.first);
                sum.bind(QStringLiteral("D2"), month.last);
                sum.openCursor();
                // A SUM without grouping returns a row even when no entry matches, and the insert
                // below runs in either case, so a month without entries still gets its place on
                // the chart.
                const double value = sum.fetch() ? text::roundMoney(sum.value(0).toDouble()) : 0;
                // The cursor is closed before the next month binds new dates to the same
                // statement.
                sum.closeCursor();
                insert.bind(QStringLiteral("MES"), month.abbreviation);
                insert.bind(QStringLiteral("VALOR"), value);
                insert.bind(QStringLiteral("USUARIO"), user);
                insert.execute();
                // The total adds the rounded month values, the same ones that are stored, and is
                // rounded after each addition so that binary remainders don't build up over the
                // span.
                totals[f] = text::roundMoney(totals[f] + value);
            }
        }
        db::Statement result(*transaction_, QStringLiteral("INSERT INTO X_MESRES (CODIGO, HIST, VALOR, USUARIO) "
                                                           "VALUES (GEN_ID(GEN_X_MESRES_ID, 1), :HIST, :VALOR, :USUARIO)"));
        for (int f = 0; f < 3; ++f) {
            result.bind(QStringLiteral("HIST"), QString::fromLatin1(kBillingTotalsText[f]));
            result.bind(QStringLiteral("VALOR"), totals[f]);
            result.bind(QStringLiteral("USUARIO"), user);
            result.execute();
        }
    });
    // After a failed write the button stays enabled and the earlier totals stand, so the run can
    // be started again.
    if (!written)
        return;
    for (int f = 0; f < 3; ++f)
        totals_[f]->setText(text::formatFloat(kBillingTotal, totals[f]));
    // Built from the trimmed month and the parsed year, so stray blanks don't reach the print. It
    // must be set before drawCharts(), which reads the work tables only when printFrom_ is filled.
    printFrom_ = fromMonth_->currentText().trimmed() + QLatin1Char('/') + QString::number(*firstYear);
    printTo_ = toMonth_->currentText().trimmed() + QLatin1Char('/') + QString::number(*lastYear);
    drawCharts();
    // One span per opening of the window.
    process_->setEnabled(false);
}

void TF_Fatura::drawCharts() {
    // Without a run of this window, rows of the user left by an earlier one may still be in the
    // tables; they are not drawn.
    const bool ran = !printFrom_.isEmpty();
    auto rows = [&](const char* table, const char* label = "MES") {
        return ran ? rowsOf(*transaction_, table, label) : QVector<chart::ChartPoint>();
    };
    const QVector<chart::ChartPoint> billing = rows("X_MESFAT"), receipts = rows("X_MESREC"),
                                     payments = rows("X_MESDEP"), result = rows("X_MESRES", "HIST");
    chart::Series bars;
    bars.kind = chart::SeriesKind::Bar;
    bars.name = QStringLiteral("Faturamento");
    bars.points = billing;
    bars.colorEachPoint = true;
    bars.marksVisible = true;
    // The index is a contract with chartDefinition() and the print, which pick the charts by
    // number: 0 billing, 1 receipts, 2 payments, 3 both lines together, 4 the result.
    definitions_[0] = {QStringLiteral("FATURAMENTO"), {bars}, chart::LegendPosition::Bottom};
    definitions_[1] = {QStringLiteral("RECEBIMENTO"), {line(QStringLiteral("Recebimento"), receipts, Qt::blue)},
                       chart::LegendPosition::None};
    definitions_[2] = {QStringLiteral("PAGAMENTOS"), {line(QStringLiteral("Pagamentos"), payments, Qt::red)},
                       chart::LegendPosition::None};
    // Receipts and payments keep the blue and red of their own charts, which matters here because
    // this one has no legend.
    definitions_[3] = {QStringLiteral("RECEITA/DESPESA"),
                       {line(QStringLiteral("Recebimento"), receipts, Qt::blue),
                        line(QStringLiteral("Pagamentos"), payments, Qt::red)},
                       chart::LegendPosition::None};
    chart::Series points;
    points.kind = chart::SeriesKind::Point;
    points.name = QStringLiteral("Resultado");
    points.points = result;
    points.colorEachPoint = true;
    points.pointSize = 10;
    definitions_[4] = {QStringLiteral("RESULTADO"), {points}, chart::LegendPosition::Bottom};
    for (int i = 0; i < 5; ++i)
        charts_[i]->setDefinition(definitions_[i]);
}

void TF_Fatura::BitBtn2Click() {
    // The print form is built anew at each press, so it takes the charts and totals as they are at
    // that moment.
    TF_Fatura1 form(*this);
    form.preview(this);
}

void TF_Fatura::done(int result) {
    // Drawing the charts reads through this transaction after the run's commit, so it may be
    // active again when the window closes.
    if (transaction_->isActive())
        transaction_->commit();
    ui::Form::done(result);
}

TF_Fatura1::TF_Fatura1(TF_Fatura& window) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Gráfico de Faturamento, Recebimento e Despesa"));
    reports::previewWithoutResizing(r);
    reports::addPeriodHeader(r, window.transaction(), QStringLiteral("GRÁFICO REFERENTE AO PERÍODO DE: "),
                             window.printFrom(), window.printTo(), QStringLiteral("   ATÉ   "));
    auto& title = r.addTitle(250);
    title.setName(QStringLiteral("TitleBand1"));
    // The printed charts in their order on the page; the fourth is titled for print.
    const struct { int chart; const char* title; } charts[] = {
        {2, "PAGAMENTOS"}, {0, "FATURAMENTO"}, {1, "RECEBIMENTO"}, {3, "RECEBIMENTOS/PAGAMENTOS"}, {4, "RESULTADO"}};
    for (int i = 0; i < 5; ++i) {
        // A copy, so the print titles set on it leave the window's own charts alone.
        chart::ChartDefinition definition = window.chartDefinition(charts[i].chart);
        definition.title = QString::fromLatin1(charts[i].title);
        // Two charts to a row, 94 wide and 72 high with a gap of 2: the fifth (i = 4) starts at 0,
        // 148 and ends at 220, above the totals that begin at 226.
        auto& picture = reports::addChart(title, QRectF(i % 2 * 96, i / 2 * 74, 94, 72), definition);
        // Numbered by place on the page, not by the window's index: the printed DBChart1 is the
        // payments chart, which is index 2 in the window.
        picture.setName(QStringLiteral("DBChart%1").arg(i + 1));
    }
    const char* totals[] = {"Total do Faturamento no Período:  ", "Total de Recebimentos no Período:  ",
                            "Total de Pagamentos no Período:  "};
    // The totals are taken as the window shows them, so print and screen can't differ in rounding
    // or format. The last line ends at 226 + 12 + 5 = 243, within the band's 250.
    QLineEdit* const edits[] = {window.Edit1(), window.Edit2(), window.Edit3()};
    for (int i = 0; i < 3; ++i)
        title.addNamed<report::Label>(QStringLiteral("QRLabelTotal%1").arg(i + 1), QRectF(0, 226 + 6 * i, 190, 5),
                                      QString::fromUtf8(totals[i]) + edits[i]->text())
            .setFont(reports::printFont(10, true));
}
