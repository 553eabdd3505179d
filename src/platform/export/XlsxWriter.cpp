/*
 * Builds a workbook with libxlsxwriter under a temporary name and renames it over the target as
 * the last step. begin() must come first: it sets up one width and one number format per column,
 * which addRow() then looks up by position. All rows go through the shared cursor row_, and the
 * widths gathered on the way are applied in finish(), just before the workbook is closed. A failed
 * library call becomes an ExportError through check(), and the destructor clears away whatever an
 * unfinished export left.
 */
#include "platform/export/XlsxWriter.h"

#include "platform/export/ExcelFormats.h"
#include "platform/export/ExportError.h"
#include "platform/export/TextFileSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <filesystem>
#include <system_error>

namespace exporting {

namespace {

// The most characters a spreadsheet cell holds.
constexpr int kMaxCellText = 32767;
constexpr double kMinFittedWidth = 6;
constexpr double kMaxFittedWidth = 60;

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

} // namespace

XlsxWriter::XlsxWriter(const QString& path, const ExportOptions& options) : path_(path), options_(options) {
    // The spreadsheet library writes its file only when closed; it writes it under a fresh name
    // in the target's folder, so a failure leaves an earlier file of the same name as it was.
    const QFileInfo target(path);
    {
        // Lies in the target's own folder so that finish() can rename within one file system;
        // "vendas.xlsx" gives a name such as ".vendas.xlsx.a1B2c3".
        QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                               QStringLiteral(".XXXXXX"));
        if (!reserve.open())
            throw ExportError(cannotWriteMessage(path, reserve.errorString()));
        partialPath_ = reserve.fileName();
    }   // removed again: the library creates the file itself, with the usual permissions

    workbook_ = workbook_new(nativePath(partialPath_).constData());
    if (!workbook_)
        throw ExportError(cannotWriteMessage(path, QStringLiteral("a planilha não pôde ser criada.")));
    sheet_ = workbook_add_worksheet(workbook_, "Planilha1");

    // The workbook owns its formats and frees them with itself, so these pointers are not released
    // separately and must not be used once it is closed.
    bold_ = workbook_add_format(workbook_);
    format_set_bold(bold_);
    date_ = workbook_add_format(workbook_);
    format_set_num_format(date_, excelDateFormat(options.dateFormat).toUtf8().constData());
    dateTime_ = workbook_add_format(workbook_);
    format_set_num_format(dateTime_,
                          excelDateFormat(options.dateFormat + QLatin1Char(' ') + options.timeFormat).toUtf8().constData());
    time_ = workbook_add_format(workbook_);
    format_set_num_format(time_, excelDateFormat(options.timeFormat).toUtf8().constData());
}

// After a successful finish() both members are cleared and nothing happens here. When closing or
// renaming failed, workbook_ is already null but partialPath_ is still set, so the partial file is
// removed.
XlsxWriter::~XlsxWriter() {
    if (workbook_)
        lxw_workbook_free(workbook_);   // abandoned before closing: nothing was written
    if (!partialPath_.isEmpty())
        QFile::remove(partialPath_);
}

// Takes an int because the header only forward-declares the library's structs and does not know
// lxw_error.
void XlsxWriter::check(int error) {
    if (error != LXW_NO_ERROR)
        throw ExportError(cannotWriteMessage(path_, QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(error)))));
}

// Called after a row is written, so the zero-based row_ names the next free row; reaching
// LXW_ROW_MAX throws before anything is written there.
void XlsxWriter::nextRow() {
    if (++row_ >= static_cast<int>(LXW_ROW_MAX))
        throw ExportError(QStringLiteral("A planilha comporta no máximo %1 linhas; a exportação não cabe nela.")
                              .arg(LXW_ROW_MAX));
}

// Columns with the same format text share one format object; an empty text gives nullptr, the
// library's default format.
lxw_format* XlsxWriter::numberFormat(const QString& excelFormat) {
    if (excelFormat.isEmpty())
        return nullptr;
    auto it = numberFormats_.find(excelFormat);
    if (it != numberFormats_.end())
        return *it;
    lxw_format* format = workbook_add_format(workbook_);
    format_set_num_format(format, excelFormat.toUtf8().constData());
    numberFormats_.insert(excelFormat, format);
    return format;
}

void XlsxWriter::writeText(int row, int col, const QString& text, lxw_format* format) {
    // The library rejects a longer string with an error, which check() would turn into a failed
    // export; a text of 40000 is cut to its first 32767 instead.
    const QString cut = text.size() > kMaxCellText ? text.left(kMaxCellText) : text;
    check(worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                 cut.toUtf8().constData(), format));
}

// Header and footer lines go into the first column without being measured, so a long line does not
// widen that column.
void XlsxWriter::writeLine(const QString& text) {
    writeText(row_, 0, text, nullptr);
    nextRow();
}

void XlsxWriter::begin(const QVector<ColumnInfo>& columns, const QStringList& headerLines) {
    columns_ = columns;
    for (const QString& line : headerLines)
        writeLine(line);
    for (int c = 0; c < columns.size(); ++c) {
        writeText(row_, c, columns[c].title, options_.boldTitles ? bold_ : nullptr);
        // The fitted width starts from the title, so a column of short values still has room for
        // it.
        widths_.append(static_cast<int>(columns[c].title.size()));
        columnFormats_.append(numberFormat(excelNumberFormat(columns[c].displayFormat)));
    }
    nextRow();
}

// Expects no more cells than begin() had columns, because widths_ and columnFormats_ are indexed
// by the cell's position.
void XlsxWriter::addRow(const QVector<Cell>& cells) {
    const auto row = static_cast<lxw_row_t>(row_);
    for (int i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        const auto col = static_cast<lxw_col_t>(i);
        // Numbers and dates are measured by their text too, since that is the only width known
        // here.
        widths_[i] = qMax(widths_[i], static_cast<int>(cell.text.size()));
        switch (cell.kind) {
        case CellKind::Empty:
            // Nothing is written, but the later cells keep their places because the column comes
            // from the index.
            break;
        case CellKind::Number:
            check(worksheet_write_number(sheet_, row, col, cell.number, columnFormats_[i]));
            break;
        case CellKind::Date:
        case CellKind::DateTime: {
            const QDate d = cell.dateTime.date();
            // A null date has year 0 and so also ends up as text.
            if (d.year() < 1900 || d.year() > 9999) {   // outside the spreadsheet's calendar
                writeText(row_, i, cell.text, nullptr);
                break;
            }
            const QTime t = cell.dateTime.time();
            // Milliseconds become a fraction of the seconds: 5 s and 250 ms give 5.25.
            lxw_datetime dt{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
            check(worksheet_write_datetime(sheet_, row, col, &dt, cell.kind == CellKind::Date ? date_ : dateTime_));
            break;
        }
        case CellKind::Time:
            // A time of day is stored as a fraction of a day: 18:00 is 64800000 / 86400000 = 0.75.
            check(worksheet_write_number(sheet_, row, col,
                                         cell.dateTime.time().msecsSinceStartOfDay() / 86400000.0, time_));
            break;
        case CellKind::Text:
            writeText(row_, i, cell.text, nullptr);
            break;
        }
    }
    nextRow();
}

// Widths, footer and margins have to be set before workbook_close(), which is what writes the
// file.
void XlsxWriter::finish(const QStringList& footerLines) {
    for (const QString& line : footerLines)
        writeLine(line);

    for (int c = 0; c < widths_.size(); ++c) {
        // A fixed width wins over fitting. Otherwise a widest text of 3 characters gives 5, raised
        // to 6; one of 20 gives 22; one of 100 gives 102, cut to 60.
        const double width = options_.columnWidth > 0
                                 ? options_.columnWidth
                                 : qBound(kMinFittedWidth, widths_[c] + 2.0, kMaxFittedWidth);
        check(worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr));
    }
    if (options_.pageNumberFooter)
        check(worksheet_set_footer(sheet_, QStringLiteral("&CPágina &P").toUtf8().constData()));
    // Negative margins leave the library's defaults in place.
    if (options_.margins >= 0)
        worksheet_set_margins(sheet_, options_.margins, options_.margins, options_.margins, options_.margins);

    lxw_workbook* workbook = workbook_;
    workbook_ = nullptr;   // closing frees it, whatever the result
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR)
        throw ExportError(cannotWriteMessage(path_, QString::fromUtf8(lxw_strerror(closed))));

    std::error_code ec;
    // Replaces an earlier file of that name. On failure partialPath_ stays set, so the destructor
    // deletes the finished but unmoved file.
    std::filesystem::rename(std::filesystem::path(nativePath(partialPath_).toStdString()),
                            std::filesystem::path(nativePath(path_).toStdString()), ec);
    if (ec)
        throw ExportError(cannotWriteMessage(path_, QString::fromLocal8Bit(ec.message().c_str())));
    partialPath_.clear();   // it is the target now
}

} // namespace exporting
