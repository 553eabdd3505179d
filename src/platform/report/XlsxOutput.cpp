#include "platform/report/Output.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <map>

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
        name = name.trimmed();
        if (name.startsWith(QLatin1Char('\'')))
            name.remove(0, 1);
        else if (name.endsWith(QLatin1Char('\'')))
            name.chop(1);
        else
            break;
    }
    if (name.size() > 31) {
        name.truncate(name.at(30).isHighSurrogate() ? 30 : 31);
        while (name.endsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char(' ')))
            name.chop(1);
    }
    if (name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        name += QStringLiteral(" 1");
    return name.isEmpty() ? QStringLiteral("Relatório") : name;
}

} // namespace

bool writeXlsx(const Document& document, const QString& path, QString* error) {
    std::vector<Cell> cells;
    double pageTop = 0;
    for (const Page& page : document.pages) {
        for (const Element& e : page.elements) {
            if (e.kind != ElementKind::Text && e.kind != ElementKind::RichText)
                continue;
            double lineHeight = e.lines.size() > 1 ? (e.lines[1].origin.y() - e.lines[0].origin.y()) : 0;
            if (e.kind == ElementKind::RichText)
                lineHeight = e.rect.height() / static_cast<double>(e.lines.size());
            for (size_t i = 0; i < e.lines.size(); ++i) {
                const TextLine& line = e.lines[i];
                if (line.text.trimmed().isEmpty())
                    continue;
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
        workbook_close(workbook);
        QFile::remove(path);
        if (error)
            *error = QStringLiteral("Não foi possível criar a planilha no arquivo %1.").arg(path);
        return false;
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        const double next = i + 1 < columns.size() ? columns[i + 1] : columns[i] + 25.0;
        worksheet_set_column(sheet, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i),
                             std::max(4.0, (next - columns[i]) / kMmPerCharacter), nullptr);
    }
    for (const auto& [position, text] : grid)
        worksheet_write_string(sheet, static_cast<lxw_row_t>(position.first), static_cast<lxw_col_t>(position.second),
                               text.toUtf8().constData(), nullptr);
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
