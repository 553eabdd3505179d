// The modal preview, driven through the scripted modal host and message host (with their
// watchdog): paging, zoom, its window buttons, and printing and exporting by running the report
// again.

#include "platform/report/Painter.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/ScriptedModal.h"
#include "support/ScriptedUi.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace report;

namespace {

// Sets up a three-page report whose hooks count its runs and add up a total, and puts scripted
// hosts in place of real dialogs and messages. A test first says which dialogs it expects and what
// to do in each, then opens the preview.
class Preview : public ::testing::Test {
protected:
    void SetUp() override {
        // Whatever the hosts report as a failure becomes a failure of the running test.
        modal.setFailureHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        messages.setFailureHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        ui::setModalHost(&modal);
        ui::Messages::setHost(&messages);

        report.setTitle(QStringLiteral("Recibo de Contas a Pagar"));
        // Starts each run from zero. Without this, an export made from the preview would add to
        // the total already reached and print 20 in place of 10.
        report.beforePrint = [this](Report&) {
            ++runs;
            total = 0;
        };
        auto& detail = report.addDetail(nullptr, 100);
        detail.setCopies(5);   // two rows of 100 mm to an A4 page: three pages
        // Runs once for the band, not for each of its five copies, so the total is 10 and not 50.
        detail.beforePrint = [this](Band&, bool&) { total += 10; };
        // Worked out when the summary is printed, after the detail band's hook has added to the
        // total.
        report.addSummary(10).add<Expression>(QRectF(0, 0, 80, 5), [this] { return QStringLiteral("Total: %1").arg(total); });
    }
    void TearDown() override {
        // Dialogs and messages that were expected and never came would otherwise pass unnoticed.
        EXPECT_TRUE(modal.pending().isEmpty()) << modal.pending().join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(messages.pending().isEmpty()) << messages.pending().join(QLatin1Char(',')).toStdString();
        // The hosts are set for the whole program but belong to this fixture, so they must be
        // taken out before it is destroyed.
        ui::setModalHost(nullptr);
        ui::Messages::setHost(nullptr);
    }

    // The cast to a reference throws if the dialog is of another type, so a wrong dialog cannot go
    // on unnoticed.
    static PreviewDialog& previewOf(QDialog& d) { return dynamic_cast<PreviewDialog&>(d); }
    static void click(QDialog& d, const char* name) { testsupport::click(d.findChild<QPushButton*>(QString::fromLatin1(name))); }
    static QString pageText(QDialog& d) { return d.findChild<QLabel*>(QStringLiteral("lblPage"))->text(); }

    // Reads a PDF's text back with the pdftotext program, where "-" sends it to standard output.
    // If the program is missing or prints nothing the result is empty, and the checks for a text
    // in it fail. The wait has a limit, so a stuck process does not block the tests for good.
    static QString pdfText(const QString& file) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        p.waitForFinished(ui::ScriptedModal::kHangMs);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    ui::ScriptedModal modal;
    ui::ScriptedMessages messages;
    Report report;
    int runs = 0;
    int total = 0;
    // Removed with all its files when the fixture is destroyed.
    QTemporaryDir dir;
};

} // namespace

// A letter page on its side is 279.4 mm wide, 1056 pixels at 96 dots to the inch. The picture must
// be no wider than the visible area and the sideways scroll bar must stay hidden.
TEST_F(Preview, AWidePageIsSeenWholeWithoutScrollingSideways) {
    Report landscape;
    landscape.setPage(PageSetup::letter(Orientation::Landscape));
    landscape.previewOptions().maximizeButton = false;
    landscape.addDetail(nullptr, 10).add<Label>(QRectF(0, 0, 250, 5), QStringLiteral("Contas a Receber"));
    modal.expect(QStringLiteral("ReportPreview"), [](QDialog& d) {
        auto* area = d.findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        const QLabel* view = d.findChild<QLabel*>(QStringLiteral("pageView"));
        EXPECT_LE(view->pixmap().width(), area->viewport()->width());
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    });
    preview(landscape);
}

TEST_F(Preview, PagesThroughTheReportAtTheChosenZoom) {
    // The script is registered first and runs while preview() below is waiting in its modal
    // dialog.
    modal.expect(QStringLiteral("ReportPreview"), [](QDialog& d) {
        PreviewDialog& p = previewOf(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Recibo de Contas a Pagar"));
        EXPECT_EQ(pageText(d), QStringLiteral("Página 1 de 3"));
        EXPECT_EQ(p.zoomPercent(), 100);
        const QLabel* view = d.findChild<QLabel*>(QStringLiteral("pageView"));
        EXPECT_EQ(view->pixmap().size(), QSize(794, 1123));   // A4 at 96 dots to the inch
        // There is nothing before page 1, just as btnNext is disabled on page 3 below.
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("btnPrior"))->isEnabled());
        click(d, "btnNext");
        EXPECT_EQ(pageText(d), QStringLiteral("Página 2 de 3"));
        click(d, "btnLast");
        EXPECT_EQ(pageText(d), QStringLiteral("Página 3 de 3"));
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("btnNext"))->isEnabled());
        click(d, "btnFirst");
        EXPECT_EQ(p.currentPage(), 1);
        auto* zoom = d.findChild<QComboBox*>(QStringLiteral("cbZoom"));
        zoom->setCurrentIndex(zoom->findData(50));
        // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the signal
        // is sent by hand.
        emit zoom->activated(zoom->currentIndex());
        EXPECT_EQ(p.zoomPercent(), 50);
        // The size is worked out anew from the paper at 48 dots to the inch: 297 mm give 561.3 and
        // so 561, whereas half of 1123 would round to 562.
        EXPECT_EQ(view->pixmap().size(), QSize(397, 561));
        click(d, "btnClose");
    });
    EXPECT_EQ(preview(report), QDialog::Rejected);
    // Paging and zooming work on the finished document and do not run the report again.
    EXPECT_EQ(runs, 1);
}

TEST_F(Preview, EveryPageShownIsDrawnAfreshAlsoWhenAPreviewDrawsOverTheLastOnesPicture) {
    // Each preview draws its page over the picture the last one showed: what it shows must be its
    // own page alone, on any page and in the next preview.
    auto reportWith = [](const QString& text, double y) {
        // The two reports differ in the text and in its height within the page header, so ink left
        // over from one would show in the other's picture.
        auto r = std::make_unique<Report>();
        r->addPageHeader(50).add<Label>(QRectF(20, y, 120, 8), text);
        // Below the 50 mm header two rows of 100 mm fit, so three make two pages, and the last
        // page is another than the first.
        r->addDetail(nullptr, 100).setCopies(3);
        return r;
    };
    auto shownIsItsPage = [](QDialog& d) {
        const QImage shown = d.findChild<QLabel*>(QStringLiteral("pageView"))->pixmap().toImage();
        const Document& doc = dynamic_cast<PreviewDialog&>(d).document();
        // The page number counts from 1 and the list from 0. The expected picture is rendered
        // apart from the preview, at the 96 dots that go with 100 % zoom.
        EXPECT_EQ(shown, renderPage(doc.pages.at(static_cast<size_t>(previewOf(d).currentPage() - 1)), 96))
            << "page " << previewOf(d).currentPage();
    };
    const auto first = reportWith(QStringLiteral("PRIMEIRO RELATÓRIO"), 0);
    const auto second = reportWith(QStringLiteral("SEGUNDO"), 40);
    // The first report comes back after the second, so the change is tried in both directions.
    for (Report* r : {first.get(), second.get(), first.get()}) {
        modal.expect(QStringLiteral("ReportPreview"), [&](QDialog& d) {
            shownIsItsPage(d);
            click(d, "btnLast");
            shownIsItsPage(d);
            click(d, "btnFirst");
            shownIsItsPage(d);
        });
        preview(*r);
    }
}

// The options are read when the dialog is built, so the first dialog shows the default and the
// second, built after the change, has the buttons removed. Neither dialog is opened, so the modal
// host expects nothing.
TEST_F(Preview, MinimiseAndMaximiseButtonsCanBeRemoved) {
    {
        PreviewDialog plain(report);
        EXPECT_TRUE(plain.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(plain.windowFlags() & Qt::WindowMaximizeButtonHint);
    }
    report.previewOptions().minimizeButton = false;
    report.previewOptions().maximizeButton = false;
    PreviewDialog bare(report);
    EXPECT_FALSE(bare.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(bare.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(bare.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(Preview, ExportsRunTheReportAgainWithTheSameTotals) {
    // Given without an extension on purpose: the export has to add ".pdf" itself, as the check for
    // the file shows.
    const QString pdf = dir.filePath(QStringLiteral("Recibo"));
    const QString xlsx = dir.filePath(QStringLiteral("Recibo.xlsx"));
    // The answers are used up in this order, one for each export button clicked in the script
    // below.
    messages.expectSaveFile(pdf).expectSaveFile(xlsx).expectSaveFile(QString());
    modal.expect(QStringLiteral("ReportPreview"), [](QDialog& d) {
        click(d, "btnPdf");
        click(d, "btnXlsx");
        click(d, "btnXlsx");   // cancelled: nothing runs
        click(d, "btnClose");
    });
    // Exported pages are no printed pages.
    EXPECT_FALSE(previewPrinted(report));
    // One run for the preview and one for each of the two files written.
    EXPECT_EQ(runs, 3);
    // The name proposed to the user is made from the report's title.
    EXPECT_EQ(messages.requests().front().value, QStringLiteral("Recibo de Contas a Pagar.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf + QStringLiteral(".pdf")));
    EXPECT_TRUE(pdfText(pdf + QStringLiteral(".pdf")).contains(QStringLiteral("Total: 10")));
    EXPECT_TRUE(QFileInfo(xlsx).size() > 0);
}

TEST_F(Preview, PrintsOnThePrinterTheUserChooses) {
    const QString out = dir.filePath(QStringLiteral("impressora.pdf"));
    modal.expect(QStringLiteral("ReportPreview"), [](QDialog& d) {
        // The print dialog opens inside this click, so its own script runs while the preview's is
        // still under way.
        click(d, "btnPrint");
        click(d, "btnPrint");   // the second time the choice is cancelled
        click(d, "btnClose");
    });
    // The two scripts for this dialog are used in the order given: the first accepts, the second
    // cancels.
    modal.expect(QStringLiteral("PrintDialog"), [out](QDialog& d) {
        auto& dialog = dynamic_cast<QPrintDialog&>(d);
        // Sends the pages to a PDF file, so no real printer is needed and the text can be read
        // back.
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(out);
        // Closed as accepted without the dialog reading its own widgets back into the printer.
        dialog.done(QDialog::Accepted);
    });
    modal.expect(QStringLiteral("PrintDialog"), [](QDialog& d) { d.reject(); });
    // Having printed once is enough; cancelling the second time does not take it back.
    EXPECT_TRUE(previewPrinted(report));
    // The preview and the accepted printing make two runs; the cancelled one adds none.
    EXPECT_EQ(runs, 2);
    const QString text = pdfText(out);
    EXPECT_TRUE(text.contains(QStringLiteral("Total: 10"))) << text.toStdString();
}
