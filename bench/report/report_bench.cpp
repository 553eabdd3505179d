// A 10,000-row report laid out and painted to PDF, beside the same strings drawn straight with
// QPainter onto a PDF writer. Prints the ratio (target <= 2x) and pages per second at the end.

#include "Figures.h"

#include "report/ListReport.h"

#include "platform/db/Query.h"
#include "platform/report/Output.h"
#include "platform/report/Painter.h"
#include "platform/report/Report.h"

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

// One benchmark's result: the mean seconds of one iteration and the pages of one document.
struct Run {
    double seconds = 0;
    int pages = 0;
};
// Filled by record() and read by main() once the benchmarks are over, under the short names both
// use.
std::map<std::string, Run> runs;

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

using Fixture = benchreport::ListReport;
constexpr int kRows = Fixture::kRows;

// Built on first use, so the database is created and the fonts are made only after main() has its
// QApplication.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void record(benchmark::State& state, const char* name, double seconds, int pages) {
    // The library may call a benchmark several times with growing iteration counts; each call
    // overwrites the entry, so the last one stays. A total of 12 s over 4 iterations is kept as 3
    // s.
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
        // The clock stops before the document is destroyed, so freeing it is not in this figure.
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
        // Closed before the clock starts, which drops the rows already read and leaves the run to
        // fetch them again.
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
    // Opened again here because the benchmark before may have closed the query, or a filter may
    // have skipped it.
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
    // Laid out once, outside the timed loop, so that only the drawing is measured.
    const report::Document doc = f.report.run();
    std::vector<std::vector<PlacedString>> pages;
    for (const report::Page& page : doc.pages) {
        // Added even for a page without text, so the page count stays that of the report.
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
        // Without margins the origin is the corner of the paper, which the places in mm are used
        // from.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        // Dots per mm at the resolution set above: 1200 / 25.4 is about 47.24, so 20 mm becomes
        // about 945 dots. Change both figures together.
        const double k = 1200 / 25.4;
        for (size_t p = 0; p < pages.size(); ++p) {
            // The writer starts on its first page, so a new one is asked for only from the second
            // on.
            if (p > 0)
                writer.newPage();
            for (const PlacedString& s : pages[p]) {
                // Strings in a row often share a font; setting it only on a change keeps needless
                // work out of the baseline.
                if (painter.font() != s.font)
                    painter.setFont(s.font);
                painter.drawText(QPointF(s.origin.x() * k, s.origin.y() * k), s.text);
            }
        }
        // Ending the painter finishes the PDF, so it has to come before the clock is read.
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
    // Qt picks its platform when the application is constructed, so this must come first. A value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    auto ratio = [](const char* a, const char* b) {
        // Gives 0 when a filter left out either benchmark. The count checks come first because
        // operator[] would add an empty entry, and its 0 seconds would be divided by.
        return runs.count(a) && runs.count(b) ? runs[a].seconds / runs[b].seconds : 0.0;
    };
    // 200 pages in 2 s give 100; a benchmark that did not run gives 0.
    auto pagesPerSecond = [](const char* a) { return runs.count(a) ? runs[a].pages / runs[a].seconds : 0.0; };
    std::printf("\n%d rows, %d pages\n", kRows, runs.count("report") ? runs["report"].pages : 0);
    std::printf("report to PDF / strings straight to PDF = %.2fx (target <= 2x)\n", ratio("report", "direct"));
    std::printf("with the rows fetched from the database  = %.2fx\n", ratio("report_fetch", "direct"));
    std::printf("pages per second: report %.0f, fetching rows %.0f, layout alone %.0f, strings alone %.0f\n",
                pagesPerSecond("report"), pagesPerSecond("report_fetch"), pagesPerSecond("layout"),
                pagesPerSecond("direct"));
    // Recorded only when both sides ran, so a filtered run leaves no false 0 among the figures.
    if (ratio("report", "direct") > 0)
        benchfigures::ratio("report to PDF / strings straight to PDF", ratio("report", "direct"), 2.0);
    if (pagesPerSecond("layout") > 0)
        benchfigures::figure("layout alone, pages per second", pagesPerSecond("layout"), "pages/s");
    benchmark::Shutdown();
    return 0;
}
