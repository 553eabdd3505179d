// A 10,000-row report laid out and painted to PDF, beside the same strings drawn straight with
// QPainter onto a PDF writer. Prints the ratio (target <= 2x) and pages per second at the end.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Output.h"
#include "platform/report/Painter.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kRows = 10000;

struct Run {
    double seconds = 0;
    int pages = 0;
};
std::map<std::string, Run> runs;

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The rows, a report over them with header, headings, five fields per row and a total.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Transaction> transaction;
    std::unique_ptr<db::Query> rows;
    report::Report report;
    double total = 0;

    Fixture() {
        db::ConnectOptions o;
        o.forcedWrites = false;
        database = db::Database::create(dir.filePath(QStringLiteral("bench.fdb")), o);
        database->executeImmediate(QStringLiteral(
            "CREATE TABLE ITENS (CODIGO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(60), "
            "QTDE NUMERIC(15,2), VALOR NUMERIC(15,2), DATA DATE)"));
        database->executeImmediate(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO ITENS VALUES (:I, 'Granito São Gabriel polido ' || :I, MOD(:I, 17) + 0.5, "
            "MOD(:I, 997) * 3.7, CURRENT_TIMESTAMP); I = I + 1; END END").arg(kRows));
        transaction = std::make_unique<db::Transaction>(*database);
        rows = std::make_unique<db::Query>(*transaction, QStringLiteral("SELECT * FROM ITENS ORDER BY CODIGO"));
        build();
    }

    void build() {
        using namespace report;
        report.setTitle(QStringLiteral("Relação de Itens"));
        report.beforePrint = [this](Report&) { total = 0; };
        auto& header = report.addPageHeader(12);
        header.add<Label>(QRectF(0, 0, 120, 6), QStringLiteral("Marmoraria São João — Relação de Itens"))
            .setFont(font(QStringLiteral("Arial"), 12, Bold));
        header.add<SystemData>(QRectF(150, 0, 40, 5), SystemData::Kind::PageNumber, QStringLiteral("Pag.: "))
            .setAlignment(Qt::AlignRight);
        header.add<Line>(QRectF(0, 10, 190, 0));
        auto& headings = report.addColumnHeader(6);
        const QFont bold = font(QStringLiteral("Arial"), 8, Bold);
        const QStringList titles{QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qtde"),
                                 QStringLiteral("Valor"), QStringLiteral("Data")};
        const double lefts[] = {0, 20, 110, 135, 165};
        for (int i = 0; i < titles.size(); ++i)
            headings.add<Label>(QRectF(lefts[i], 0, 25, 5), titles[i]).setFont(bold);

        auto& detail = report.addDetail(rows.get(), 4.5);
        const QFont plain = font(QStringLiteral("Arial"), 8);
        detail.add<DbText>(QRectF(0, 0, 18, 4), rows.get(), QStringLiteral("CODIGO")).setFont(plain);
        detail.add<DbText>(QRectF(20, 0, 88, 4), rows.get(), QStringLiteral("DESCRICAO")).setFont(plain);
        auto& qty = detail.add<DbText>(QRectF(110, 0, 22, 4), rows.get(), QStringLiteral("QTDE"), QStringLiteral("#,##0.00"));
        auto& value = detail.add<DbText>(QRectF(135, 0, 27, 4), rows.get(), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"));
        for (DbText* t : {&qty, &value}) {
            t->setFont(plain);
            t->setAlignment(Qt::AlignRight);
        }
        detail.add<DbText>(QRectF(165, 0, 25, 4), rows.get(), QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy")).setFont(plain);
        detail.beforePrint = [this](Band&, bool&) { total += rows->fieldByName(QStringLiteral("VALOR")).asFloat(); };

        report.addSummary(8).add<Expression>(QRectF(100, 2, 90, 5), [this] { return QStringLiteral("Total: %1").arg(total, 0, 'f', 2); });
        report.addPageFooter(6).add<SystemData>(QRectF(0, 1, 60, 4), SystemData::Kind::DateTime);
    }

    QString pdf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void record(benchmark::State& state, const char* name, double seconds, int pages) {
    runs[name] = {seconds / static_cast<double>(state.iterations()), pages};
    state.counters["pages"] = pages;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

// Layout and painting, the rows already fetched (the dataset walks its rows again).
void BM_ReportToPdf(benchmark::State& state) {
    Fixture& f = fixture();
    f.rows->open();
    f.rows->fetchAll();
    double total = 0;
    int pages = 0;
    for (auto _ : state) {
        const double t0 = now();
        const report::Document doc = f.report.run();
        report::writePdf(doc, f.pdf("report.pdf"));
        total += now() - t0;
        pages = doc.pageCount();
    }
    record(state, "report", total, pages);
}

// The same with the 10,000 rows read from the database during the run.
void BM_ReportToPdfFetchingRows(benchmark::State& state) {
    Fixture& f = fixture();
    double total = 0;
    int pages = 0;
    for (auto _ : state) {
        f.rows->close();
        const double t0 = now();
        const report::Document doc = f.report.run();
        report::writePdf(doc, f.pdf("report-fetch.pdf"));
        total += now() - t0;
        pages = doc.pageCount();
    }
    record(state, "report_fetch", total, pages);
}

void BM_LayoutOnly(benchmark::State& state) {
    Fixture& f = fixture();
    f.rows->open();
    f.rows->fetchAll();
    int pages = 0;
    double total = 0;
    for (auto _ : state) {
        const double t0 = now();
        const report::Document doc = f.report.run();
        total += now() - t0;
        pages = doc.pageCount();
    }
    record(state, "layout", total, pages);
}

struct PlacedString {
    QPointF origin;   // mm
    QString text;
    QFont font;
};

// The strings of the report's pages, with their fonts and places, drawn with nothing else.
void BM_StringsStraightToPdf(benchmark::State& state) {
    Fixture& f = fixture();
    f.rows->open();
    const report::Document doc = f.report.run();
    std::vector<std::vector<PlacedString>> pages;
    for (const report::Page& page : doc.pages) {
        pages.emplace_back();
        for (const report::Element& e : page.elements)
            for (const report::TextLine& line : e.lines)
                pages.back().push_back({line.origin, line.text, e.font});
    }
    double total = 0;
    for (auto _ : state) {
        const double t0 = now();
        QPdfWriter writer(f.pdf("direct.pdf"));
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        const double k = 1200 / 25.4;
        for (size_t p = 0; p < pages.size(); ++p) {
            if (p > 0)
                writer.newPage();
            for (const PlacedString& s : pages[p]) {
                if (painter.font() != s.font)
                    painter.setFont(s.font);
                painter.drawText(QPointF(s.origin.x() * k, s.origin.y() * k), s.text);
            }
        }
        painter.end();
        total += now() - t0;
    }
    record(state, "direct", total, static_cast<int>(pages.size()));
}

BENCHMARK(BM_StringsStraightToPdf)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ReportToPdfFetchingRows)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    auto ratio = [](const char* a, const char* b) {
        return runs.count(a) && runs.count(b) ? runs[a].seconds / runs[b].seconds : 0.0;
    };
    auto pagesPerSecond = [](const char* a) { return runs.count(a) ? runs[a].pages / runs[a].seconds : 0.0; };
    std::printf("\n%d rows, %d pages\n", kRows, runs.count("report") ? runs["report"].pages : 0);
    std::printf("report to PDF / strings straight to PDF = %.2fx (target <= 2x)\n", ratio("report", "direct"));
    std::printf("with the rows fetched from the database  = %.2fx\n", ratio("report_fetch", "direct"));
    std::printf("pages per second: report %.0f, fetching rows %.0f, layout alone %.0f, strings alone %.0f\n",
                pagesPerSecond("report"), pagesPerSecond("report_fetch"), pagesPerSecond("layout"),
                pagesPerSecond("direct"));
    benchmark::Shutdown();
    return 0;
}
