/*
 * Checks printed documents in two stages: in memory, by their names, texts and layout, and then as
 * PDF files read by outside programs. The second stage runs qpdf and pdftotext, so both must be
 * installed where the tests run.
 */
#include "PrintedDocuments.h"

#include "platform/report/Output.h"
#include "platform/report/Painter.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"
#include "support/ReportLayout.h"
#include "support/ReportPreviews.h"
#include "support/ScriptedUi.h"

namespace orderstest {

std::vector<report::Document> previews(testsupport::ScriptedUi& scripted, int count, const std::function<void()>& command) {
    return testsupport::previews(scripted, count, command);
}

QStringList documentNames(const std::vector<report::Document>& docs) {
    QStringList out;
    for (const report::Document& d : docs)
        out << d.name;
    return out;
}

void expectPrinted(const report::Document& doc, const QStringList& texts) {
    SCOPED_TRACE(doc.name.toStdString());
    // Lines a text was wrapped into read as the one text they are.
    const QString all = doc.texts().join(QLatin1Char('\n')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (const QString& t : texts)
        EXPECT_TRUE(all.contains(t)) << "missing: " << t.toStdString();
    // Compared with an empty list, not just tested for emptiness, so a failure prints the faults
    // themselves.
    EXPECT_EQ(testsupport::layoutFaults(doc), QStringList());
}

// Each name becomes a file name, so names must differ or a later PDF overwrites an earlier one. A
// failed ASSERT leaves the function, and the remaining documents go unchecked.
void expectSoundPdfs(const std::vector<std::pair<QString, report::Document>>& pdfs, const QStringList& texts) {
    QTemporaryDir dir;
    const QString screenshots = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    for (const auto& [name, doc] : pdfs) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name + QStringLiteral(".pdf"));
        QString error;
        ASSERT_TRUE(report::writePdf(doc, path, &error)) << error.toStdString();
        QProcess check;
        check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
        // This is also false when the program could not be started, so a missing qpdf fails here.
        ASSERT_TRUE(check.waitForFinished(ui::ScriptedModal::kHangMs));
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(ui::ScriptedModal::kHangMs));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        // Line breaks are kept here, unlike in expectPrinted, so a text that wraps in the PDF is
        // not found.
        for (const QString& t : texts)
            EXPECT_TRUE(out.contains(t)) << "missing: " << t.toStdString();
        if (!screenshots.isEmpty()) {
            QDir().mkpath(screenshots);
            EXPECT_TRUE(report::renderPage(doc.pages.at(0), 96).save(screenshots + QLatin1Char('/') + name + QStringLiteral("-page.png")));
        }
    }
}

} // namespace orderstest
