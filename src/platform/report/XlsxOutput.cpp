/*
 * Writes the texts of a paged document to a workbook with one sheet. The lines of all pages are
 * gathered with their positions in one running height, their tops and left edges are grouped into
 * rows and columns, and lines that land in the same cell are joined. Each cell then goes out as a
 * date, a number or a plain string, tried in that order. The library writes the file when the
 * workbook is closed, so a failed write shows only there.
 */
#include "platform/report/Output.h"

#include "platform/text/Format.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <optional>

namespace report {

namespace {

// Positions closer than this are one row or one column.
constexpr double kRowTolerance = 1.0;
constexpr double kColumnTolerance = 1.5;
// Roughly one character of the spreadsheet's default font, in millimetres.
constexpr double kMmPerCharacter = 2.0;

struct Cell {
    double y;   // top of the line, mm down the whole document
    double x;
    QString text;
};

// Groups are measured from their first value, not from the previous one, so small steps cannot
// chain into one wide group: with a tolerance of 1, the values 10.0, 10.8 and 11.2 give the starts
// 10.0 and 11.2. The result is ascending, as clusterOf needs.
std::vector<double> clusters(std::vector<double> values, double tolerance) {
    std::sort(values.begin(), values.end());
    std::vector<double> starts;
    for (double v : values)
        if (starts.empty() || v - starts.back() > tolerance)
            starts.push_back(v);
    return starts;
}

size_t clusterOf(const std::vector<double>& starts, double value) {
    auto it = std::upper_bound(starts.begin(), starts.end(), value + 1e-9);
    return it == starts.begin() ? 0 : static_cast<size_t>(it - starts.begin() - 1);
}

QString sheetName(const QString& title) {
    QString name = title;
    for (QChar c : QStringLiteral("[]:*?/\\"))
        name.remove(c);
    // A sheet's name may neither start nor end with an apostrophe, and "History" is the
    // spreadsheet's own.
    for (;;) {
        // Taking off an apostrophe can bare a blank, and the blank another apostrophe, so both are
        // stripped until neither is left.
        name = name.trimmed();
        if (name.startsWith(QLatin1Char('\'')))
            name.remove(0, 1);
        else if (name.endsWith(QLatin1Char('\'')))
            name.chop(1);
        else
            break;
    }
    if (name.size() > 31) {
        // A sheet's name holds 31 characters at most. One less is kept when the cut would split a
        // surrogate pair, and the cut may bare a new blank or apostrophe at the end.
        name.truncate(name.at(30).isHighSurrogate() ? 30 : 31);
        while (name.endsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char(' ')))
            name.chop(1);
    }
    if (name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        name += QStringLiteral(" 1");
    return name.isEmpty() ? QStringLiteral("Relatório") : name;
}

// A cell printed as a number ("2.430,00", "-0,10", "12") goes to the spreadsheet as that number,
// with as many decimals as it showed, so that the sheet can sum it. Codes with leading zeros, texts
// with letters, dates, times and long digit strings (registry numbers) stay texts.
struct NumberCell {
    double value;
    int decimals;
    bool grouped;
};

std::optional<NumberCell> numberCell(const QString& text) {
    // Without a comma at most nine digits count as a number: "123456789" does, "1234567890" stays
    // text, yet "1234567890,50" passes because the comma marks an amount. Points are taken only
    // between full groups of three. Group 4 holds the decimals alone, two for "2.430,00".
    static const QRegularExpression pattern(QStringLiteral(
        "^-?(0|[1-9][0-9]{0,2}(\\.[0-9]{3})+|[1-9][0-9]{0,8}|[1-9][0-9]{0,12}(?=,))(,([0-9]{1,6}))?$"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch m = pattern.match(trimmed);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text::parseFloat(trimmed, &ok);
    if (!ok)
        return std::nullopt;
    return NumberCell{value, static_cast<int>(m.captured(4).size()), trimmed.contains(QLatin1Char('.'))};
}

// The spreadsheet's number format for a number shown with that many decimals: "#,##0.00".
QString numberFormat(const NumberCell& n) {
    // Format codes use a comma for groups and a point for decimals, whatever the printed text
    // used. Any number with decimals is grouped, so "12,5" gets "#,##0.0" while "12" gets "0".
    QString format = n.grouped || n.decimals > 0 ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (n.decimals > 0)
        format += QLatin1Char('.') + QString(n.decimals, QLatin1Char('0'));
    return format;
}

// A cell printed as a whole date ("31/01/2024"), for the reports that write dates as dates.
std::optional<QDate> dateCell(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    // The pattern checks only the shape; a day such as 31/02/2024 fails here and stays text.
    const QDate date = QDate::fromString(trimmed, QStringLiteral("dd/MM/yyyy"));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

bool writeXlsx(const Document& document, const QString& path, QString* error) {
    std::vector<Cell> cells;
    double pageTop = 0;
    for (const Page& page : document.pages) {
        for (const Element& e : page.elements) {
            if (e.kind != ElementKind::Text && e.kind != ElementKind::RichText)
                continue;
            // The step between the lines of an element comes from its first two baselines; a
            // single line needs none.
            double lineHeight = e.lines.size() > 1 ? (e.lines[1].origin.y() - e.lines[0].origin.y()) : 0;
            if (e.kind == ElementKind::RichText)
                lineHeight = e.rect.height() / static_cast<double>(e.lines.size());
            for (size_t i = 0; i < e.lines.size(); ++i) {
                const TextLine& line = e.lines[i];
                if (line.text.trimmed().isEmpty())
                    continue;
                // The element's left edge is used, not the line's own origin, so that
                // right-aligned or centred values of differing widths share a column.
                cells.push_back({pageTop + e.rect.top() + i * lineHeight, e.rect.left(), line.text});
            }
        }
        pageTop += page.size.height();
    }

    std::vector<double> ys, xs;
    for (const Cell& c : cells) {
        ys.push_back(c.y);
        xs.push_back(c.x);
    }
    const std::vector<double> rows = clusters(ys, kRowTolerance);
    const std::vector<double> columns = clusters(xs, kColumnTolerance);

    std::map<std::pair<size_t, size_t>, QString> grid;
    for (const Cell& c : cells) {
        // Joined in document order with a blank between: "Total" and "12" become "Total 12", which
        // is then written as text.
        QString& text = grid[{clusterOf(rows, c.y), clusterOf(columns, c.x)}];
        text = text.isEmpty() ? c.text : text + QLatin1Char(' ') + c.text;
    }

    lxw_workbook* workbook = workbook_new(path.toUtf8().constData());
    if (!workbook) {
        if (error)
            *error = QStringLiteral("Não foi possível criar o arquivo %1.").arg(path);
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName(document.title).toUtf8().constData());
    if (!sheet)   // a name the library refuses: the plain one instead
        sheet = workbook_add_worksheet(workbook, "Planilha1");
    if (!sheet) {
        // Closing also frees the workbook, and may leave a file at the path, hence the removal
        // after it.
        workbook_close(workbook);
        QFile::remove(path);
        if (error)
            *error = QStringLiteral("Não foi possível criar a planilha no arquivo %1.").arg(path);
        return false;
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        // A column reaches to the start of the next. The last has no neighbour and takes 25 mm, or
        // 12.5 characters; a gap of 6 mm would give 3 and is raised to 4.
        const double next = i + 1 < columns.size() ? columns[i + 1] : columns[i] + 25.0;
        worksheet_set_column(sheet, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i),
                             std::max(4.0, (next - columns[i]) / kMmPerCharacter), nullptr);
    }
    std::map<QString, lxw_format*> numberFormats;
    lxw_format* dateFormat = nullptr;
    for (const auto& [position, text] : grid) {
        const auto row = static_cast<lxw_row_t>(position.first);
        const auto column = static_cast<lxw_col_t>(position.second);
        const std::optional<QDate> date = document.spreadsheetDates ? dateCell(text) : std::nullopt;
        if (date) {
            if (!dateFormat) {
                dateFormat = workbook_add_format(workbook);
                // Here "mm" is the month, where Qt's pattern in dateCell writes "MM".
                format_set_num_format(dateFormat, "dd/mm/yyyy");
            }
            lxw_datetime when{date->year(), date->month(), date->day(), 0, 0, 0.0};
            worksheet_write_datetime(sheet, row, column, &when, dateFormat);
        } else if (const std::optional<NumberCell> n = numberCell(text)) {
            // Cells with the same number format share one format object, which the workbook owns;
            // a new key starts as null and is filled below.
            lxw_format*& format = numberFormats[numberFormat(*n)];
            if (!format) {
                format = workbook_add_format(workbook);
                format_set_num_format(format, numberFormat(*n).toUtf8().constData());
            }
            worksheet_write_number(sheet, row, column, n->value, format);
        } else {
            worksheet_write_string(sheet, row, column, text.toUtf8().constData(), nullptr);
        }
    }
    // This frees the workbook with its sheet and formats even when it fails, so none of them may
    // be used afterwards.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo %1 (%2).")
                         .arg(path, QString::fromUtf8(lxw_strerror(result)));
        return false;
    }
    return true;
}

} // namespace report
