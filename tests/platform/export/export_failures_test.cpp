/*
 * Exercises the exports that must fail or must replace something, all over the fixture's dataset
 * q: a destination that cannot be written, a file already there, an unknown column, a closed
 * dataset and temporary files. Failures are expected as ExportError and their Portuguese messages
 * are compared, so rewording one breaks a test here. The first two tests loop over
 * exportFormats(), so a format added to that list is covered without a change.
 */
#include "ExportFixture.h"

#include "platform/export/DatasetExport.h"
#include "platform/export/ExportFormats.h"
#include "platform/export/TemporaryExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace exporting;

using ExportFailures = ExportFixture;

TEST_F(ExportFailures, AFileThatCannotBeWrittenIsReportedInPortuguese) {
    for (const FormatInfo& info : exportFormats()) {
        ExportOptions o;
        o.format = info.format;
        // The folder does not exist, so the file cannot be created whatever the format.
        const QString path = file(QStringLiteral("nao-existe/vendas.") + info.extension);
        try {
            exportDataset(q, path, o);
            // ADD_FAILURE does not leave the test, so the remaining formats are still tried.
            ADD_FAILURE() << "no error for " << qPrintable(info.name);
        } catch (const ExportError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo \"") +
                                               QDir::toNativeSeparators(path) + QStringLiteral("\": ")))
                << qPrintable(e.message());
        }
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

TEST_F(ExportFailures, AnEarlierFileIsReplacedWholeAndNothingIsLeftBeside) {
    for (const FormatInfo& info : exportFormats()) {
        const QString path = file(QStringLiteral("antigo.") + info.extension);
        {
            // The block closes the file, so its 200000 bytes are on disk before the export
            // replaces it.
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(200000, 'x'));   // longer than any export here
        }
        // Taken from a plainly created file, so a replacement that came with other permissions
        // would show up below.
        const QFile::Permissions usual = QFileInfo(path).permissions();
        ExportOptions o;
        o.format = info.format;
        exportDataset(q, path, o);
        const QByteArray written = readAll(path);
        EXPECT_FALSE(written.contains("xxxx")) << qPrintable(info.name);
        EXPECT_LT(written.size(), 200000) << qPrintable(info.name);
        EXPECT_EQ(QFileInfo(path).permissions(), usual) << qPrintable(info.name);
        // Hidden files are listed too, or a leftover working file with a dot name would go
        // unnoticed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
        // The next format expects its own file to be the only one in the folder.
        QFile::remove(path);
    }
}

TEST_F(ExportFailures, AClosedDatasetOrAnUnknownColumnIsRefused) {
    ExportOptions o;
    o.format = Format::Csv;
    o.columns = {{QStringLiteral("NAO_HA"), {}, {}}};
    try {
        exportDataset(q, file(QStringLiteral("a.csv")), o);
        ADD_FAILURE();
    } catch (const ExportError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O campo \"NAO_HA\" não existe na consulta exportada."));
    }
    q.close();
    // Without this the unknown column would still be in the options, and the closed dataset would
    // not be the only reason to refuse.
    o.columns.clear();
    try {
        exportDataset(q, file(QStringLiteral("a.csv")), o);
        ADD_FAILURE();
    } catch (const ExportError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não há dados para exportar: a consulta está fechada."));
    }
    // Both refusals used this path, and neither may leave a file there.
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("a.csv"))));
}

TEST_F(ExportFailures, ATemporaryExportGetsAFreshNameWithTheFormatsExtension) {
    ExportOptions o;
    o.format = Format::Xlsx;
    const QString first = exportToTemporaryFile(q, o);
    const QString second = exportToTemporaryFile(q, o);
    EXPECT_NE(first, second);
    for (const QString& path : {first, second}) {
        const QFileInfo info(path);
        EXPECT_EQ(info.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        EXPECT_EQ(info.suffix(), QStringLiteral("xlsx"));
        // Reading the sheet out of the package shows that the file is a complete workbook and not
        // just a reserved name.
        EXPECT_FALSE(unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml")).isEmpty());
        QFile::remove(path);
    }
}
