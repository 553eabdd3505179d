/*
 * Builds an RTF document with the rows as a table. begin and addRow only collect texts and track
 * the longest one per column; finish turns those lengths into one row definition, writes page
 * setup, header lines, rows and footer lines into a string, and saves it. The first entry of rows_
 * holds the titles, put there by begin, and finish relies on that to tell them from data. All free
 * text must pass through escape, because a bare brace or backslash would break the document's
 * structure.
 */
#include "platform/export/RtfWriter.h"

#include "platform/export/TextFileSink.h"

namespace exporting {

namespace {

// About the width of one character of the 10-point font, in twips, and the limits of a column.
constexpr int kTwipsPerChar = 120;
// Matches the \trgaph70 in rowDefinition, a gap of 70 on either side of the text; change both
// together.
constexpr int kCellPadding = 2 * 70;
// Limits for the natural width, before any narrowing to the page: a three-character column asks
// for 3 * 120 + 140 = 500 and gets 600.
constexpr int kMinColumn = 600;
constexpr int kMaxColumn = 7200;
// A4 in twips, and margins of 2 cm.
constexpr int kA4Short = 11906;
constexpr int kA4Long = 16838;
constexpr int kMargin = 1134;
// Floor for columns once they are narrowed, hence lower than kMinColumn.
constexpr int kNarrowestColumn = 300;

} // namespace

QString RtfWriter::escape(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Folded first so that a CR LF pair gives one \line and not two.
    const QString flat = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QChar c : flat) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\n' || u == '\r') {
            // The blank ends the control word; without it, letters that follow would be read as
            // part of its name.
            out += QStringLiteral("\\line ");
        } else if (u == '\t') {
            out += QStringLiteral("\\tab ");
        } else if (u < 0x20) {
            // other control characters have no place in a document
        } else if (u < 0x80) {
            out += c;
        } else if (u >= 0xA0 && u <= 0xFF) {
            // Code page 1252 agrees with Latin-1 here.
            out += QStringLiteral("\\'%1").arg(static_cast<int>(u), 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u%1?").arg(static_cast<int>(static_cast<qint16>(u)));
        }
    }
    return out;
}

RtfWriter::RtfWriter(const QString& path, bool boldTitles, bool landscape)
    : path_(path), boldTitles_(boldTitles), landscape_(landscape) {}

void RtfWriter::begin(const QVector<ColumnInfo>& columns, const QStringList& headerLines) {
    columns_ = columns;
    headerLines_ = headerLines;
    QStringList titles;
    for (const ColumnInfo& c : columns) {
        titles.append(c.title);
        widths_.append(static_cast<int>(c.title.size()));
    }
    rows_.append(titles);
}

void RtfWriter::addRow(const QVector<Cell>& cells) {
    QStringList texts;
    for (int i = 0; i < cells.size(); ++i) {
        texts.append(cells[i].text);
        widths_[i] = qMax(widths_[i], static_cast<int>(cells[i].text.size()));
    }
    rows_.append(texts);
}

// Must run after the last addRow, since it reads the final widths_.
QString RtfWriter::rowDefinition() const {
    QVector<int> twips;
    qint64 total = 0;
    for (int w : widths_) {
        twips.append(qBound(kMinColumn, w * kTwipsPerChar + kCellPadding, kMaxColumn));
        total += twips.last();
    }
    // Too wide for the page: every column gives up the same share of its width.
    const int usable = (landscape_ ? kA4Long : kA4Short) - 2 * kMargin;
    // Upright, the usable width is 11906 - 2 * 1134 = 9638 twips. Two columns of 7200 total 14400,
    // so each shrinks to 7200 * 9638 / 14400 = 4819.
    if (total > usable) {
        // With many columns even 300 each would overrun the page, so the floor drops to an equal
        // share: 40 columns upright give 240.
        const int narrowest = qMin(kNarrowestColumn, usable / qMax(1, static_cast<int>(twips.size())));
        for (int& t : twips)
            t = qMax(narrowest, static_cast<int>(t * static_cast<qint64>(usable) / total));
    }
    QString out = QStringLiteral("\\trowd\\trgaph70\\trleft0"
                                 "\\trbrdrt\\brdrs\\brdrw10\\trbrdrl\\brdrs\\brdrw10\\trbrdrb\\brdrs\\brdrw10"
                                 "\\trbrdrr\\brdrs\\brdrw10\\trbrdrh\\brdrs\\brdrw10\\trbrdrv\\brdrs\\brdrw10");
    int right = 0;
    for (int t : twips) {
        // \cellx takes the right edge of a cell, not its width, so widths are summed: 600 and 1340
        // give \cellx600 and \cellx1940.
        right += t;
        out += QStringLiteral("\\cellx%1").arg(right);
    }
    out += QLatin1Char('\n');
    return out;
}

QString RtfWriter::tableRow(const QString& definition, const QStringList& texts, bool titles) const {
    QString out = definition;
    for (int i = 0; i < texts.size(); ++i) {
        // \pard clears the alignment of the previous cell, and \intbl puts the paragraph back in
        // the table.
        out += QStringLiteral("\\pard\\intbl");
        out += columns_[i].numeric && !titles ? QStringLiteral("\\qr ") : QStringLiteral("\\ql ");
        const bool bold = titles && boldTitles_;
        // The braces limit bold to this cell's text.
        out += bold ? QStringLiteral("{\\b ") + escape(texts[i]) + QLatin1Char('}') : escape(texts[i]);
        out += QStringLiteral("\\cell\n");
    }
    out += QStringLiteral("\\row\n");
    return out;
}

void RtfWriter::finish(const QStringList& footerLines) {
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss Arial;}}\n");
    // Each arg call fills the lowest number still open, so kMargin lands on all four margins at
    // once. Landscape swaps the paper sides as well as adding the keyword.
    out += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%3\\margt%3\\margb%3%4\n")
               .arg(landscape_ ? kA4Long : kA4Short)
               .arg(landscape_ ? kA4Short : kA4Long)
               .arg(kMargin)
               .arg(landscape_ ? QStringLiteral("\\landscape") : QString());
    out += QStringLiteral("\\pard\\plain\\f0\\fs20\n");
    for (const QString& line : headerLines_)
        out += escape(line) + QStringLiteral("\\par\n");
    const QString definition = rowDefinition();
    for (int r = 0; r < rows_.size(); ++r)
        out += tableRow(definition, rows_[r], r == 0);
    // Resetting the paragraph drops \intbl, so the footer lines stand below the table and not in
    // it.
    out += QStringLiteral("\\pard\\plain\\f0\\fs20\n");
    for (const QString& line : footerLines)
        out += escape(line) + QStringLiteral("\\par\n");
    out += QStringLiteral("}\n");

    TextFileSink sink(path_);
    sink.writeBytes(out.toLatin1());   // pure ASCII by now
    sink.commit();
}

} // namespace exporting
