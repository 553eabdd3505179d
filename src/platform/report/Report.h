#pragma once

#include "platform/report/Band.h"
#include "platform/report/PageModel.h"
#include "platform/report/PageSetup.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace db {
class Query;
}

namespace report {

// How the preview window looks.
struct PreviewOptions {
    bool minimizeButton = true;
    bool maximizeButton = true;
    int zoomPercent = 100;
};

// A banded report defined in code. run() lays it out into pages; the preview, the printer and
// the PDF writer draw those pages. Each run starts from the beginning: the report-start hook runs
// again, so totals kept by the hooks come out the same every time.
class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    PageSetup& page() { return page_; }
    const PageSetup& page() const { return page_; }
    void setPage(const PageSetup& page) { page_ = page; }

    // The report's own name (its print form's), carried into the pages it makes.
    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    // The job title: the preview's caption, the PDF title and the printer's job name.
    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    const QString& pdfCreator() const { return pdfCreator_; }
    void setPdfCreator(const QString& creator) { pdfCreator_ = creator; }
    // The name offered when the user exports; the title when not set.
    QString exportFileName() const { return exportFileName_.isEmpty() ? title_ : exportFileName_; }
    void setExportFileName(const QString& name) { exportFileName_ = name; }
    // The name offered for the spreadsheet export; exportFileName() when not set.
    QString spreadsheetFileName() const { return spreadsheetFileName_.isEmpty() ? exportFileName() : spreadsheetFileName_; }
    void setSpreadsheetFileName(const QString& name) { spreadsheetFileName_ = name; }
    // The spreadsheet export writes texts printed as dates ("31/01/2024") as dates the sheet can
    // sort and compute with; off, they stay texts as printed.
    bool spreadsheetDates() const { return spreadsheetDates_; }
    void setSpreadsheetDates(bool on) { spreadsheetDates_ = on; }
    PreviewOptions& previewOptions() { return previewOptions_; }
    const PreviewOptions& previewOptions() const { return previewOptions_; }

    // The date and time system data print; the moment of each run when not set.
    void setPrintDateTime(const QDateTime& when) { fixedNow_ = when; }

    // ---- bands
    PageHeaderBand& addPageHeader(double heightMm);
    TitleBand& addTitle(double heightMm);
    ColumnHeaderBand& addColumnHeader(double heightMm);
    DetailBand& addDetail(db::Query* dataSet, double heightMm);
    SubDetailBand& addSubDetail(DataBand& master, db::Query* dataSet, double heightMm);
    // Groups nest in the order they are added, the first outermost.
    GroupHeaderBand& addGroupHeader(DataBand& owner, const QString& keyFields, double heightMm);
    GroupFooterBand& addGroupFooter(GroupHeaderBand& header, double heightMm);
    ChildBand& addChild(Band& parent, double heightMm);
    SummaryBand& addSummary(double heightMm);
    ColumnFooterBand& addColumnFooter(double heightMm);
    PageFooterBand& addPageFooter(double heightMm);
    // Items outside every band, printed on each page where they stand on the paper.
    SurfaceBand& surface() { return surface_; }

    PageHeaderBand* pageHeader() const { return pageHeader_; }
    TitleBand* titleBand() const { return titleBand_; }
    ColumnHeaderBand* columnHeader() const { return columnHeader_; }
    DetailBand* detail() const { return detail_; }
    SummaryBand* summary() const { return summary_; }
    ColumnFooterBand* columnFooter() const { return columnFooter_; }
    PageFooterBand* pageFooter() const { return pageFooter_; }
    // Any band by its name, or nullptr.
    Band* band(const QString& name) const;

    // ---- hooks
    std::function<void(Report&)> beforePrint;   // report start
    std::function<void(Report&)> afterPrint;

    // The page being filled, while a run is on.
    int pageNumber() const { return pageNumber_; }

    Document run();

private:
    friend class detail::ReportRun;
    template <class T>
    T& keep(std::unique_ptr<T> band);
    void requireNone(const Band* existing, const char* what) const;

    PageSetup page_ = PageSetup::a4();
    QString name_;
    QString title_;
    QString pdfCreator_;
    QString exportFileName_;
    QString spreadsheetFileName_;
    bool spreadsheetDates_ = false;
    PreviewOptions previewOptions_;
    QDateTime fixedNow_;

    std::vector<std::unique_ptr<Band>> bands_;
    PageHeaderBand* pageHeader_ = nullptr;
    TitleBand* titleBand_ = nullptr;
    ColumnHeaderBand* columnHeader_ = nullptr;
    DetailBand* detail_ = nullptr;
    SummaryBand* summary_ = nullptr;
    ColumnFooterBand* columnFooter_ = nullptr;
    PageFooterBand* pageFooter_ = nullptr;
    SurfaceBand surface_;
    int pageNumber_ = 0;
};

} // namespace report
