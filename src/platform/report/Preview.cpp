/*
 * Shows a report's pages in a modal window and sends them to a printer, a PDF or a spreadsheet.
 * The constructor builds the widgets, runs the report and then fits the window to the paper; after
 * that, paging and zooming only change page_ or zoom_ and call refresh, which redraws the label,
 * the buttons and the page image from document_. Printing and exporting first ask the user for a
 * target, then replace document_ with a new run and hand it to the output functions.
 */
#include "platform/report/Preview.h"

#include "platform/report/Output.h"
#include "platform/report/Painter.h"
#include "platform/report/Report.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace report {

namespace {

QPushButton* button(QWidget* parent, const QString& objectName, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    // Push buttons in a QDialog are auto-default, so without this Enter would press one of them.
    b->setAutoDefault(false);
    return b;
}

// The page is drawn into an image kept from one preview to the next: a page at 100 % is some 3.5 MB,
// and a new one for every preview cost more in its memory's first touch than the drawing. The
// pixmap shown shares it; the next preview, the first having closed, draws over it again.
QImage& keptPageImage() {
    static QImage image;
    return image;
}

QString withSuffix(QString path, const QString& suffix) {
    // "Lista" becomes "Lista.pdf", while "Lista.PDF" stays as typed.
    if (!path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    return path;
}

} // namespace

// Must stay in ascending order: showWholeWidth walks the list backwards and stops at the first
// step that fits.
const QList<int>& PreviewDialog::zoomSteps() {
    static const QList<int> steps{50, 75, 100, 125, 150, 200};
    return steps;
}

PreviewDialog::PreviewDialog(Report& report, QWidget* parent) : QDialog(parent), report_(report) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(report.title());
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (report.previewOptions().minimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (report.previewOptions().maximizeButton)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);

    first_ = button(this, QStringLiteral("btnFirst"), QStringLiteral("|<"));
    prior_ = button(this, QStringLiteral("btnPrior"), QStringLiteral("<"));
    next_ = button(this, QStringLiteral("btnNext"), QStringLiteral(">"));
    last_ = button(this, QStringLiteral("btnLast"), QStringLiteral(">|"));
    first_->setToolTip(QStringLiteral("Primeira página"));
    prior_->setToolTip(QStringLiteral("Página anterior"));
    next_->setToolTip(QStringLiteral("Próxima página"));
    last_->setToolTip(QStringLiteral("Última página"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cbZoom"));
    // The percentage travels as item data, which the activated handler reads back and refresh
    // searches with findData.
    for (int step : zoomSteps())
        zoomBox_->addItem(QStringLiteral("%1%").arg(step), step);
    auto* print = button(this, QStringLiteral("btnPrint"), QStringLiteral("Imprimir"));
    auto* pdf = button(this, QStringLiteral("btnPdf"), QStringLiteral("Documento PDF"));
    auto* xlsx = button(this, QStringLiteral("btnXlsx"), QStringLiteral("Planilha Excel"));
    auto* close = button(this, QStringLiteral("btnClose"), QStringLiteral("Fechar"));

    auto* bar = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(first_), static_cast<QWidget*>(prior_), static_cast<QWidget*>(pageLabel_),
                       static_cast<QWidget*>(next_), static_cast<QWidget*>(last_), static_cast<QWidget*>(zoomBox_)})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(print);
    bar->addWidget(pdf);
    bar->addWidget(xlsx);
    bar->addWidget(close);

    // Made without a parent because setWidget hands the label over to the scroll area.
    pageView_ = new QLabel;
    pageView_->setObjectName(QStringLiteral("pageView"));
    area_ = new QScrollArea(this);
    area_->setBackgroundRole(QPalette::Dark);
    area_->setAlignment(Qt::AlignHCenter);
    area_->setWidget(pageView_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(area_, 1);

    connect(first_, &QPushButton::clicked, this, [this] { showPage(1); });
    // The paging handlers need no range check of their own, since showPage bounds the number.
    connect(prior_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { showPage(document_.pageCount()); });
    // The activated signal comes only from the user's choice, so setCurrentIndex in refresh does
    // not lead back here.
    connect(zoomBox_, &QComboBox::activated, this,
            [this](int index) { setZoomPercent(zoomBox_->itemData(index).toInt()); });
    connect(print, &QPushButton::clicked, this, [this] { printReport(); });
    connect(pdf, &QPushButton::clicked, this, [this] { exportPdf(); });
    connect(xlsx, &QPushButton::clicked, this, [this] { exportXlsx(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    resize(900, 700);
    // The order matters: runReport draws at zoom_, and showWholeWidth needs the paper size of the
    // document that the run produced.
    zoom_ = report.previewOptions().zoomPercent > 0 ? report.previewOptions().zoomPercent : 100;
    runReport();
    showWholeWidth();
}

void PreviewDialog::showWholeWidth() {
    // The page's whole width in view, also where the report gives the window no maximize button:
    // the window as wide as the page at its zoom, as far as the screen allows, and failing that the
    // largest smaller zoom that fits.
    constexpr int kFrame = 60;   // the scroll area's frame and scroll bar, the window's margins
    // Paper 210 mm wide at 100 % takes 794 pixels plus the frame, 854 in all, which fits the
    // initial 900 and leaves the window alone.
    const double inches = document_.paperSize.width() / 25.4;
    auto needed = [inches](int zoom) { return qRound(inches * 96.0 * zoom / 100.0) + kFrame; };
    if (document_.pages.empty() || needed(zoom_) <= width())
        return;
    const int available = screen() ? screen()->availableGeometry().width() : width();
    int zoom = zoom_;
    // The same paper at 200 % needs 1647 pixels. On a screen 1280 wide the loop skips 200, takes
    // 150, which needs 1251, and stops there. If no step fits, the smallest one below the starting
    // zoom remains.
    for (int i = static_cast<int>(zoomSteps().size()) - 1; i >= 0 && needed(zoom) > available; --i)
        if (zoomSteps()[i] < zoom)
            zoom = zoomSteps()[i];
    resize(qMin(available, needed(zoom)), height());
    if (zoom != zoom_) {
        zoom_ = zoom;
        refresh();
    }
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::runReport() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The assignment happens only once the run has returned, so a run that throws leaves the
        // earlier pages in place. Override cursors stack, hence the restore on either way out.
        document_ = report_.run();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // A new run may give fewer pages: page 7 becomes page 4 when only 4 are left. With no pages at
    // all page_ stays 1, which refresh has to allow for.
    page_ = qBound(1, page_, qMax(1, document_.pageCount()));
    refresh();
}

void PreviewDialog::showPage(int number) {
    const int bounded = qBound(1, number, qMax(1, document_.pageCount()));
    if (bounded == page_)
        return;
    page_ = bounded;
    refresh();
}

void PreviewDialog::setZoomPercent(int percent) {
    if (percent <= 0 || percent == zoom_)
        return;
    zoom_ = percent;
    refresh();
}

void PreviewDialog::refresh() {
    const int count = document_.pageCount();
    // An empty document reads "0 de 0", and since page_ is 1 and count is 0, the four paging
    // buttons are disabled by the same comparisons.
    pageLabel_->setText(QStringLiteral("Página %1 de %2").arg(count == 0 ? 0 : page_).arg(count));
    first_->setEnabled(page_ > 1);
    prior_->setEnabled(page_ > 1);
    next_->setEnabled(page_ < count);
    last_->setEnabled(page_ < count);
    // A zoom outside zoomSteps, as the report's options may ask for, is not found, and the box
    // keeps the entry it had.
    const int index = zoomBox_->findData(zoom_);
    if (index >= 0)
        zoomBox_->setCurrentIndex(index);
    if (count == 0) {
        pageView_->clear();
        return;
    }
    // If the label still shares this image through its pixmap, renderPage replaces it instead of
    // drawing over the page on show.
    QImage& image = keptPageImage();
    // The screen counts as 96 dots to the inch, so a zoom of 150 % renders at 144.
    renderPage(document_.pages[static_cast<size_t>(page_ - 1)], 96.0 * zoom_ / 100.0, image);
    pageView_->setPixmap(QPixmap::fromImage(image));
    pageView_->resize(image.size());
}

bool PreviewDialog::printReport() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report_.title());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // Cancelling returns before the report is run again, so the pages on show stay as they were.
    if (ui::execModal(dialog) != QDialog::Accepted)
        return false;
    runReport();
    QString error;
    // printDocument sets the printer's layout from the document's first page, which overrides the
    // paper picked in the dialog. The page range picked there is kept.
    if (!printDocument(document_, printer, &error)) {
        ui::Messages::error(error);
        return false;
    }
    printed_ = true;
    return true;
}

bool PreviewDialog::exportPdf() {
    QString path = ui::Messages::saveFileName(QStringLiteral("Documento PDF"), QStringLiteral("Documento PDF (*.pdf)"),
                                              report_.exportFileName() + QStringLiteral(".pdf"));
    if (path.isEmpty())
        return false;
    path = withSuffix(path, QStringLiteral(".pdf"));
    runReport();
    QString error;
    if (!writePdf(document_, path, &error)) {
        ui::Messages::error(error);
        return false;
    }
    return true;
}

bool PreviewDialog::exportXlsx() {
    // The spreadsheet is written in the .xlsx format, and named for what it is.
    QString path = ui::Messages::saveFileName(QStringLiteral("Planilha Excel"), QStringLiteral("Planilha Excel (*.xlsx)"),
                                              report_.spreadsheetFileName() + QStringLiteral(".xlsx"));
    if (path.isEmpty())
        return false;
    path = withSuffix(path, QStringLiteral(".xlsx"));
    runReport();
    QString error;
    if (!writeXlsx(document_, path, &error)) {
        ui::Messages::error(error);
        return false;
    }
    return true;
}

int preview(Report& report, QWidget* parent) {
    PreviewDialog dialog(report, parent);
    return ui::execModal(dialog);
}

bool previewPrinted(Report& report, QWidget* parent) {
    PreviewDialog dialog(report, parent);
    ui::execModal(dialog);
    // The flag lives in the dialog, which therefore has to outlast execModal. It stays true even
    // if a later print is cancelled or fails.
    return dialog.printed();
}

} // namespace report
