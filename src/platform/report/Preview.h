#pragma once

#include "platform/report/PageModel.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace report {

class Report;

// The modal print preview: pages at a chosen zoom, paging, printing with a printer choice and
// export to PDF and to a spreadsheet. Printing and exporting run the report again from the start,
// as the preview's pages were made.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(Report& report, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    const Document& document() const { return document_; }
    int currentPage() const { return page_; }
    void showPage(int number);
    int zoomPercent() const { return zoom_; }
    void setZoomPercent(int percent);

    // Each returns true when the pages went out.
    bool printReport();
    // The pages went to a printer at least once while the preview was open.
    bool printed() const { return printed_; }
    bool exportPdf();
    bool exportXlsx();

    static const QList<int>& zoomSteps();

private:
    void runReport();
    void refresh();
    void showWholeWidth();

    Report& report_;
    Document document_;
    int page_ = 1;
    int zoom_ = 100;
    bool printed_ = false;

    QScrollArea* area_ = nullptr;
    QLabel* pageView_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* prior_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
};

// Runs the report and shows it in the modal preview; returns when the preview closes.
int preview(Report& report, QWidget* parent = nullptr);
// The same; true when the user sent its pages to a printer before closing it.
bool previewPrinted(Report& report, QWidget* parent = nullptr);

} // namespace report
