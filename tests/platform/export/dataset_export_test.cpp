/*
 * Exports the fixture's three rows in a range of formats and compares the results with expected
 * cells, bytes or fragments. All but the last test take their options from optionsFor, which gives
 * seven lines: a header, the export date, the titles, three data rows and a footer. That is why
 * spreadsheet titles are looked for in row 3 and data in rows 4 to 6. The last two tests turn to
 * the dataset itself: its current row, progress, filter, chosen columns and an edit still pending.
 */
#include "ExportFixture.h"
#include "XlsxReadBack.h"

#include "platform/db/Statement.h"
#include "platform/export/DatasetExport.h"

#include <QClipboard>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>

using namespace exporting;

namespace {

ExportOptions optionsFor(Format format) {
    ExportOptions o;
    o.format = format;
    o.headerLines = {QStringLiteral("Relatório de vendas")};
    o.footerLines = {QStringLiteral("Fim")};
    o.exportDate = true;
    // A fixed moment keeps the date line the same on every run: "Exportado em 01/03/2025 09:05".
    o.exportedAt = QDateTime(QDate(2025, 3, 1), QTime(9, 5));
    return o;
}

QString utf8(const QByteArray& bytes) { return QString::fromUtf8(bytes); }

// Spreadsheet dates are days counted from 30/12/1899, with the time as a fraction of a day. For
// 29/02/2024 14:30 that is 45351 days plus 52200000 / 86400000, about 45351.604.
double excelSerial(const QDateTime& dt) {
    return QDate(1899, 12, 30).daysTo(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

using DatasetExport = ExportFixture;

// Reads the workbook back through readXlsx, so values, types and formats are checked as resolved
// cells; only the layout settings are looked up in the raw sheet XML.
TEST_F(DatasetExport, SpreadsheetHoldsTypedCellsInTheGridsFormats) {
    ExportOptions o = optionsFor(Format::Xlsx);
    o.columnWidth = 20;
    o.pageNumberFooter = true;
    o.margins = 0.3;
    const QString path = file(QStringLiteral("vendas.xlsx"));
    exportDataset(q, path, o);

    const XlsxSheet s = readXlsx(path);
    EXPECT_EQ(s.at(QStringLiteral("A1")).value, QStringLiteral("Relatório de vendas"));
    EXPECT_EQ(s.at(QStringLiteral("A2")).value, QStringLiteral("Exportado em 01/03/2025 09:05"));

    const QStringList titles{QStringLiteral("Cliente"), QStringLiteral("Valor"), QStringLiteral("Data"),
                             QStringLiteral("Qtde"), QStringLiteral("Observação")};
    for (int c = 0; c < titles.size(); ++c) {
        // Columns run from A to E as c goes from 0 to 4, so the third title is at C3.
        const XlsxCell title = s.at(QChar('A' + c) + QStringLiteral("3"));
        EXPECT_EQ(title.value, titles[c]);
        EXPECT_TRUE(title.bold) << c;
    }
    EXPECT_FALSE(s.has(QStringLiteral("F3")));   // the hidden key is left out

    // Row 4: text, money, a date without time, an integer.
    EXPECT_EQ(s.at(QStringLiteral("A4")).value, QStringLiteral("São João"));
    EXPECT_EQ(s.at(QStringLiteral("B4")).type, QStringLiteral("n"));
    EXPECT_DOUBLE_EQ(s.at(QStringLiteral("B4")).value.toDouble(), 1234.5);
    // The field's own format, "##########,0.00", has to arrive in the spreadsheet's notation for
    // thousands grouping.
    EXPECT_EQ(s.at(QStringLiteral("B4")).format, QStringLiteral("#,##0.00"));
    EXPECT_DOUBLE_EQ(s.at(QStringLiteral("C4")).value.toDouble(),
                     excelSerial(QDateTime(QDate(2026, 12, 13), QTime(0, 0))));
    // A midnight value gets the format without a time; C6, at 14:30, gets the one with hours and
    // minutes.
    EXPECT_EQ(s.at(QStringLiteral("C4")).format, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(s.at(QStringLiteral("D4")).value, QStringLiteral("3"));
    EXPECT_EQ(s.at(QStringLiteral("E4")).value, QStringLiteral("pedra \"especial\", polida"));

    // Row 5: empty values leave empty cells; text that looks like a formula stays text.
    for (const char* ref : {"A5", "B5", "C5", "D5"})
        EXPECT_FALSE(s.has(QString::fromLatin1(ref))) << ref;
    // The text is stored exactly as it is, without the leading apostrophe that the CSV, TSV, DIF,
    // SYLK, clipboard and HTML exports put before it.
    EXPECT_EQ(s.at(QStringLiteral("E5")).value, QStringLiteral("=SOMA(A1)"));
    EXPECT_FALSE(s.at(QStringLiteral("E5")).formula);

    // Row 6: markup and symbols as plain text, a negative amount, a date with its time.
    EXPECT_EQ(s.at(QStringLiteral("A6")).value, QStringLiteral("Mármore <b>&</b> {1} € ação"));
    EXPECT_DOUBLE_EQ(s.at(QStringLiteral("B6")).value.toDouble(), -0.1);
    // The time makes the serial a fraction, so it is compared with a tolerance: 1e-9 of a day is
    // under a tenth of a millisecond.
    EXPECT_NEAR(s.at(QStringLiteral("C6")).value.toDouble(),
                excelSerial(QDateTime(QDate(2024, 2, 29), QTime(14, 30))), 1e-9);
    EXPECT_EQ(s.at(QStringLiteral("C6")).format, QStringLiteral("dd/mm/yyyy hh:mm"));
    EXPECT_EQ(s.at(QStringLiteral("E6")).value, QStringLiteral("linha 1\nlinha 2"));
    EXPECT_EQ(s.at(QStringLiteral("A7")).value, QStringLiteral("Fim"));

    const QString xml = utf8(s.sheetXml);
    // Equal widths may be written as one range over columns 1 to 5 or as five separate entries,
    // and both are accepted. Matching stops after the first decimal because a width of 20 is
    // stored with a small fraction added.
    EXPECT_TRUE(xml.contains(QStringLiteral("<col min=\"1\" max=\"5\" width=\"20.7")) ||
                xml.count(QStringLiteral("width=\"20.7")) == 5)
        << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<pageMargins left=\"0.3\" right=\"0.3\" top=\"0.3\" bottom=\"0.3\"")));
    // The ampersands appear escaped because this is raw XML. Unescaped, the footer reads &CPágina
    // &P: centred text followed by the page number.
    EXPECT_TRUE(xml.contains(QStringLiteral("<oddFooter>&amp;CPágina &amp;P</oddFooter>")));
}

// The expected 29.7 is the 27 characters plus 2, with the same fraction that turns a requested 20
// into 20.7.
TEST_F(DatasetExport, SpreadsheetColumnsFitTheirTextsWhenNoWidthIsGiven) {
    const QString path = file(QStringLiteral("ajustado.xlsx"));
    exportDataset(q, path, optionsFor(Format::Xlsx));
    const QString xml = utf8(readXlsx(path).sheetXml);
    // "Mármore <b>&</b> {1} € ação" is 27 characters: the first column is wider than the
    // spreadsheet's default; no footer or margins were asked for.
    EXPECT_TRUE(xml.contains(QStringLiteral("<col min=\"1\" max=\"1\" width=\"29.7"))) << qPrintable(xml);
    EXPECT_FALSE(xml.contains(QStringLiteral("oddFooter")));
}

// Compares whole files byte for byte, so the UTF-8 mark, the CRLF line ends and the quoting all
// count. An amount such as 1.234,50 is quoted only in the comma file, where its decimal comma
// would split the cell; text holding a quote or a line break is quoted in both. The break inside
// "linha 1\nlinha 2" stays a bare LF.
TEST_F(DatasetExport, CommaAndTabSeparatedFilesQuoteWhatNeedsIt) {
    const struct {
        Format format;
        const char* expected;
    } cases[] = {
        {Format::Csv,
         "\xEF\xBB\xBF"
         "Relatório de vendas\r\n"
         "Exportado em 01/03/2025 09:05\r\n"
         "Cliente,Valor,Data,Qtde,Observação\r\n"
         "São João,\"1.234,50\",13/12/2026,3,\"pedra \"\"especial\"\", polida\"\r\n"
         ",,,,'=SOMA(A1)\r\n"
         "Mármore <b>&</b> {1} € ação,\"-0,10\",29/02/2024 14:30,7,\"linha 1\nlinha 2\"\r\n"
         "Fim\r\n"},
        {Format::Tsv,
         "\xEF\xBB\xBF"
         "Relatório de vendas\r\n"
         "Exportado em 01/03/2025 09:05\r\n"
         "Cliente\tValor\tData\tQtde\tObservação\r\n"
         "São João\t1.234,50\t13/12/2026\t3\t\"pedra \"\"especial\"\", polida\"\r\n"
         "\t\t\t\t'=SOMA(A1)\r\n"
         "Mármore <b>&</b> {1} € ação\t-0,10\t29/02/2024 14:30\t7\t\"linha 1\nlinha 2\"\r\n"
         "Fim\r\n"},
    };
    for (const auto& c : cases) {
        // Both cases write to the same name, so the second export must replace the first file
        // completely for the comparison to hold.
        const QString path = file(QStringLiteral("vendas.sep"));
        exportDataset(q, path, optionsFor(c.format));
        EXPECT_EQ(readAll(path), QByteArray(c.expected)) << static_cast<int>(c.format);
    }
}

// Numbers are written with a decimal point and without grouping, 1234.5 and not 1.234,50, while in
// DIF a date goes out as text. A line break inside a text becomes a space in DIF, where each value
// takes a line of its own.
TEST_F(DatasetExport, DifAndSylkCarryNumbersAsNumbersInTheWorkstationsCodePage) {
    const QString dif = file(QStringLiteral("vendas.dif"));
    exportDataset(q, dif, optionsFor(Format::Dif));
    const QByteArray difText = readAll(dif);
    // The counts in the heading describe the whole output: 5 columns, and 7 rows once header,
    // date, titles and footer are added to the three records.
    EXPECT_TRUE(difText.startsWith("TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,5\r\n\"\"\r\nTUPLES\r\n0,7\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n"))
        << difText.left(120).toStdString();
    // Each row opens with -1,0 and BOT. A number is 0,value followed by V; a text is 1,0 followed
    // by the quoted string, with inner quotes doubled.
    for (const QByteArray& part :
         {QByteArray("-1,0\r\nBOT\r\n1,0\r\n\"Relat\xF3rio de vendas\"\r\n"),
          QByteArray("1,0\r\n\"S\xE3o Jo\xE3o\"\r\n0,1234.5\r\nV\r\n1,0\r\n\"13/12/2026\"\r\n0,3\r\nV\r\n"
                     "1,0\r\n\"pedra \"\"especial\"\", polida\"\r\n"),
          QByteArray("1,0\r\n\"'=SOMA(A1)\"\r\n"), QByteArray("0,-0.1\r\nV\r\n"),
          QByteArray("\x80 a\xE7\xE3o\""),   // the euro sign and accents in WIN1252
          QByteArray("1,0\r\n\"linha 1 linha 2\"\r\n"), QByteArray("\"Fim\"\r\n-1,0\r\nEOD\r\n")})
        EXPECT_TRUE(difText.contains(part)) << part.toStdString();

    const QString slk = file(QStringLiteral("vendas.slk"));
    exportDataset(q, slk, optionsFor(Format::Sylk));
    const QByteArray slkText = readAll(slk);
    // The B record gives the same size as the DIF heading, 7 rows by 5 columns. Each C record then
    // places one value by row (Y) and column (X).
    EXPECT_TRUE(slkText.startsWith("ID;PTARVO;N;E\r\nB;Y7;X5\r\nC;Y1;X1;K\"Relat\xF3rio de vendas\"\r\n"))
        << slkText.left(80).toStdString();
    // Unlike DIF, inner quotes are not doubled here: "pedra "especial", polida" keeps them single.
    for (const QByteArray& part :
         {QByteArray("C;Y3;X1;K\"Cliente\"\r\nC;Y3;X2;K\"Valor\"\r\n"), QByteArray("C;Y4;X2;K1234.5\r\n"),
          QByteArray("C;Y4;X4;K3\r\n"), QByteArray("C;Y4;X5;K\"pedra \"especial\", polida\"\r\n"),
          QByteArray("C;Y5;X5;K\"'=SOMA(A1)\"\r\n"), QByteArray("C;Y6;X2;K-0.1\r\n"),
          QByteArray("C;Y7;X1;K\"Fim\"\r\nE\r\n")})
        EXPECT_TRUE(slkText.contains(part)) << part.toStdString();
    // Row 5 is the second record, whose CLIENTE is null.
    EXPECT_FALSE(slkText.contains("C;Y5;X1;"));   // an empty cell writes no record
}

// Here nothing is quoted as in the TSV file: quotes stay single and a line break inside a cell
// becomes a space, so that each record keeps to one line.
TEST_F(DatasetExport, TheClipboardTakesTabSeparatedLinesAndNoFile) {
    exportDataset(q, QString(), optionsFor(Format::Clipboard));
    const QStringList expected{
        QStringLiteral("Relatório de vendas"),
        QStringLiteral("Exportado em 01/03/2025 09:05"),
        QStringLiteral("Cliente\tValor\tData\tQtde\tObservação"),
        QStringLiteral("São João\t1.234,50\t13/12/2026\t3\tpedra \"especial\", polida"),
        QStringLiteral("\t\t\t\t'=SOMA(A1)"),
        QStringLiteral("Mármore <b>&</b> {1} € ação\t-0,10\t29/02/2024 14:30\t7\tlinha 1 linha 2"),
        QStringLiteral("Fim"),
        QString(),
    };
    // The last expected entry is empty because the text ends with a line feed; a carriage return
    // before any line feed would also fail the comparison.
    EXPECT_EQ(QGuiApplication::clipboard()->text().split(QLatin1Char('\n')), expected);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Each column is as wide as its longest text, counted in characters and not in UTF-8 bytes, with
// one space between columns. CLIENTE takes 27 and VALOR 8, so amounts end at position 27 + 1 + 8 =
// 36. The last column is not padded, and =SOMA(A1) has no apostrophe here.
TEST_F(DatasetExport, PlainTextPadsColumnsAndAlignsNumbersRight) {
    const QString path = file(QStringLiteral("vendas.txt"));
    exportDataset(q, path, optionsFor(Format::Text));
    const QStringList expected{
        QStringLiteral("Relatório de vendas"),
        QStringLiteral("Exportado em 01/03/2025 09:05"),
        QStringLiteral("Cliente                        Valor Data             Qtde Observação"),
        QStringLiteral("São João                    1.234,50 13/12/2026          3 pedra \"especial\", polida"),
        QStringLiteral("                                                           =SOMA(A1)"),
        QStringLiteral("Mármore <b>&</b> {1} € ação    -0,10 29/02/2024 14:30    7 linha 1 linha 2"),
        QStringLiteral("Fim"),
        QString(),
    };
    EXPECT_EQ(utf8(readAll(path)).split(QLatin1Char('\n')), expected);
}

// Looks for fragments rather than the whole page, so the surrounding markup may change freely.
// Number columns keep their class even when the cell is empty, and a line break inside a text
// turns into a break element.
TEST_F(DatasetExport, HtmlIsUtf8WithEveryTextEscaped) {
    const QString path = file(QStringLiteral("vendas.html"));
    exportDataset(q, path, optionsFor(Format::Html));
    const QString html = utf8(readAll(path));
    for (const char* part : {
             "<meta charset=\"utf-8\">",
             "<p>Relatório de vendas</p>",
             "<p>Exportado em 01/03/2025 09:05</p>",
             "<tr><th>Cliente</th><th>Valor</th><th>Data</th><th>Qtde</th><th>Observação</th></tr>",
             "<tr><td>São João</td><td class=\"n\">1.234,50</td><td>13/12/2026</td><td class=\"n\">3</td>"
             "<td>pedra &quot;especial&quot;, polida</td></tr>",
             // A spreadsheet opening the page keeps the text a text.
             "<tr><td></td><td class=\"n\"></td><td></td><td class=\"n\"></td><td>'=SOMA(A1)</td></tr>",
             "<td>Mármore &lt;b&gt;&amp;&lt;/b&gt; {1} € ação</td>",
             "<td>linha 1<br>linha 2</td>",
             "<p>Fim</p>",
         })
        EXPECT_TRUE(html.contains(QString::fromUtf8(part))) << part;
    // A second check from the other side: the customer's name must not appear anywhere with its
    // markup intact.
    EXPECT_FALSE(html.contains(QStringLiteral("<b>&")));
}

// Accented letters become hexadecimal escapes in code page 1252, as ó becomes \'f3. The euro sign
// is written as a Unicode escape with a question mark for readers that do not know it. Braces in
// the data need a backslash, or they would open and close RTF groups.
TEST_F(DatasetExport, RtfIsASCIIWithEscapedTextInATable) {
    const QString path = file(QStringLiteral("vendas.rtf"));
    exportDataset(q, path, optionsFor(Format::Rtf));
    const QByteArray rtf = readAll(path);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
    // The cast is needed because char may be signed, in which case a byte of 0x80 or more would be
    // negative and pass the test.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    for (const char* part : {
             "Relat\\'f3rio de vendas\\par",
             "{\\b Observa\\'e7\\'e3o}\\cell",
             "\\ql S\\'e3o Jo\\'e3o\\cell",
             "\\qr 1.234,50\\cell",
             "M\\'e1rmore <b>&</b> \\{1\\} \\u8364? a\\'e7\\'e3o\\cell",
             "linha 1\\line linha 2\\cell",
             "Fim\\par",
         })
        EXPECT_TRUE(rtf.contains(part)) << part;
    // The backslash is part of the search, so the \trowd that opens a row definition is not
    // counted.
    EXPECT_EQ(rtf.count("\\row"), 4);   // titles and three rows
}

// Ten columns, all of the same field under different titles, are more than the page would hold at
// their natural width, so the table has to be scaled to fit.
TEST_F(DatasetExport, RtfTableFitsTheWidthOfThePageInEitherOrientationAndStatesBordersOncePerRow) {
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        ExportOptions options = optionsFor(Format::Rtf);
        options.landscape = landscape;
        for (int i = 1; i <= 10; ++i)
            options.columns.append({QStringLiteral("OBS"), QStringLiteral("Coluna %1").arg(i), {}});
        const QString path = file(QStringLiteral("largo.rtf"));
        exportDataset(q, path, options);
        const QString rtf = QString::fromLatin1(readAll(path));
        // Widths are in twips, 1440 to the inch; these are the long and short sides of an A4
        // sheet.
        const int paperWidth = landscape ? 16838 : 11906;
        EXPECT_TRUE(rtf.contains(QStringLiteral("\\paperw%1").arg(paperWidth)));
        EXPECT_EQ(rtf.contains(QStringLiteral("\\landscape")), landscape);
        // The rightmost cell ends within the page less its two margins.
        const QRegularExpression cellx(QStringLiteral("\\\\cellx(\\d+)"));
        // Each cellx gives the position of a cell's right edge, not its width, so the largest one
        // is the width of the table.
        int right = 0;
        int cells = 0;
        for (const QRegularExpressionMatch& m : cellx.globalMatch(rtf)) {
            right = qMax(right, m.captured(1).toInt());
            ++cells;
        }
        EXPECT_EQ(cells, 10 * 4);   // titles and three rows
        EXPECT_LE(right, paperWidth - 2 * 1134);
        // With margins of 1134 a side, portrait leaves 11906 - 2268 = 9638, so the right edge must
        // lie above 8674 and no further than 9638. In landscape the limits are 13113 and 14570.
        EXPECT_GT(right, (paperWidth - 2 * 1134) * 9 / 10);   // and uses the width it has
        // Six border words a row (outer and inner lines), whatever the number of columns.
        EXPECT_EQ(rtf.count(QStringLiteral("\\brdrs")), 6 * 4);
    }
}

// The export has to visit all rows and then put the dataset back without anyone noticing: a window
// bound to it must not see its current record move.
TEST_F(DatasetExport, WalksEveryRowLeavingTheCurrentRowAndReportingProgress) {
    // moveTo counts from 0 and recNo from 1, so this is the record that recNo reports as 2 below.
    q.moveTo(1);
    int scrolls = 0;
    q.afterScroll = [&](db::Query&) { ++scrolls; };
    QVector<QPair<int, int>> progress;
    ExportOptions o = optionsFor(Format::Csv);
    o.progress = [&](int done, int total) { progress.append({done, total}); };

    exportDataset(q, file(QStringLiteral("p.csv")), o);
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_EQ(scrolls, 0);
    // Stops the test here if nothing was reported, since back() on an empty list is undefined.
    ASSERT_FALSE(progress.isEmpty());
    // The last report gives all rows as done; the loop below asks that the count rises strictly,
    // so no step is reported twice.
    EXPECT_EQ(progress.back(), qMakePair(3, 3));
    for (int i = 1; i < progress.size(); ++i)
        EXPECT_LT(progress[i - 1].first, progress[i].first);
}

TEST_F(DatasetExport, FilteredRowsChosenColumnsAndPendingEdits) {
    // The filter hides row 1, a pending edit of row 3 is posted first, the columns are chosen with
    // a title and a format of their own.
    q.setFilter(QStringLiteral("CODIGO > 1"));
    q.setFiltered(true);
    // With the filter on, the last row is CODIGO 3; the edit is left open on purpose for the
    // export to post.
    q.last();
    q.edit();
    q.fieldByName(QStringLiteral("CLIENTE")).setAsString(QStringLiteral("Granito Ltda"));

    // These options start from their defaults, so the expected file begins directly with the
    // titles and has no header, date or footer line.
    ExportOptions o;
    o.format = Format::Csv;
    // An empty title falls back to the field's display label, giving "Cliente". CODIGO is exported
    // although it is hidden, because it is named here. The format 0.0 replaces the field's two
    // decimals, so -0.1 becomes -0,1.
    o.columns = {{QStringLiteral("CLIENTE"), {}, {}},
                 {QStringLiteral("VALOR"), QStringLiteral("Preço"), QStringLiteral("0.0")},
                 {QStringLiteral("CODIGO"), QStringLiteral("Código"), {}}};
    const QString path = file(QStringLiteral("f.csv"));
    exportDataset(q, path, o);

    EXPECT_EQ(readAll(path), QByteArray("\xEF\xBB\xBF"
                                        "Cliente,Preço,Código\r\n"
                                        ",,2\r\n"
                                        "Granito Ltda,\"-0,1\",3\r\n"));
    EXPECT_EQ(q.state(), db::DatasetState::Browse);
    // Reads through tr, the dataset's own transaction, so the posted name is visible without a
    // commit. This shows that the edit reached the table and not just the exported file.
    db::Statement st(tr, QStringLiteral("SELECT CLIENTE FROM EXPORTACAO_TESTE WHERE CODIGO = 3"));
    st.openCursor();
    ASSERT_TRUE(st.fetch());
    EXPECT_EQ(st.value(0).toString(), QStringLiteral("Granito Ltda"));
}
