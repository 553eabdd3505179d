/*
 * Checks the text conversions behind the exports: display masks and date patterns turned into
 * spreadsheet formats, file names matched to an export format, and texts guarded against being
 * read as formulas. Apart from the date test, the tests walk tables of input and expected output
 * with EXPECT checks, so one wrong row is reported with its input and the rest still run. No
 * dataset is opened and no file is written.
 */
#include "platform/export/ExcelFormats.h"
#include "platform/export/DelimitedWriter.h"
#include "platform/export/ExportFormats.h"

#include <gtest/gtest.h>

using namespace exporting;

// The number of "#" before the comma carries no meaning, so "##########,0.00" becomes "#,##0.00",
// but zeros there are kept, as in "00,000". Literal text ends up in double quotes, whether the
// mask had it bare or in single quotes, and sections divided by ";" are converted one by one.
TEST(ExcelFormats, NumberMasksBecomeSpreadsheetFormats) {
    const struct {
        const char* mask;
        const char* excel;
    } cases[] = {
        {"", ""},
        {"##########,0.00", "#,##0.00"},
        {"#,##0.00", "#,##0.00"},
        {"#,##0.##", "#,##0.##"},
        {"#,##0.####", "#,##0.####"},
        {"#######,0", "#,##0"},
        {"#########,0.0000", "#,##0.0000"},
        {"0.000", "0.000"},
        {"#0.00", "0.00"},
        {"#.##", "#.##"},
        {"000", "000"},
        {"00,000", "00,000"},
        {"R$ #,##0.00", "\"R$ \"#,##0.00"},
        {"#,##0.00 'm2'", "#,##0.00\" m2\""},
        {"#,##0.00;(#,##0.00);'zero'", "#,##0.00;\"(\"#,##0.00\")\";\"zero\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(excelNumberFormat(QString::fromUtf8(c.mask)), QString::fromUtf8(c.excel)) << c.mask;
}

// Month and minutes both end up as "mm"; a spreadsheet tells them apart by the hour next to them.
TEST(ExcelFormats, DatePatternsKeepTheirMeaning) {
    EXPECT_EQ(excelDateFormat(QStringLiteral("dd/MM/yyyy")), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(excelDateFormat(QStringLiteral("dd/MM/yyyy hh:mm")), QStringLiteral("dd/mm/yyyy hh:mm"));
}

TEST(ExportFormats, FileNamesChooseTheFormat) {
    const struct {
        const char* name;
        bool known;
        Format format;
    } cases[] = {
        {"/tmp/a.xlsx", true, Format::Xlsx}, {"a.CSV", true, Format::Csv},  {"a.tsv", true, Format::Tsv},
        {"a.txt", true, Format::Text},       {"a.htm", true, Format::Html}, {"a.html", true, Format::Html},
        {"a.rtf", true, Format::Rtf},        {"a.xls", false, Format::Xlsx}, {"semextensao", false, Format::Xlsx},
    };
    for (const auto& c : cases) {
        Format f = Format::Xlsx;
        EXPECT_EQ(formatForFileName(QString::fromUtf8(c.name), &f), c.known) << c.name;
        // For a refused name only the return value counts; the format in those rows just fills the
        // field.
        if (c.known) {
            EXPECT_EQ(f, c.format) << c.name;
        }
    }
    EXPECT_EQ(exportFormats().front().format, Format::Xlsx);
    EXPECT_EQ(formatInfo(Format::Csv).filter(), QStringLiteral("Separado por vírgulas (*.csv)"));
}

// A leading sign alone does not decide: "-1.234,50" reads as a number with Brazilian separators
// and stays, while "-5 peças" is text and gets the apostrophe.
TEST(ExportFormulas, OnlyTextsAFormulaCouldStartAreNeutralisedNeverNumbers) {
    const std::pair<const char*, const char*> cases[] = {
        {"=1+1", "'=1+1"},
        {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
        {"+SOMA(A1)", "'+SOMA(A1)"},
        {"-A1", "'-A1"},
        {"@cmd", "'@cmd"},
        {"-5", "-5"},
        {"+3", "+3"},
        {"-1.234,50", "-1.234,50"},
        {"-0,10", "-0,10"},
        {"-5 peças", "'-5 peças"},
        {"Mármore", "Mármore"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(exporting::neutralizeFormula(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}
