#pragma once

#include "platform/export/TableWriter.h"

#include <QByteArray>
#include <QStringList>

namespace exporting {

// The two plain-text spreadsheet interchange formats, in the WIN1252 code page the spreadsheets of
// the workstations read them in. Numbers go out as numbers (a '.' before the decimals), every
// other cell as the text the grid shows; header and footer lines are rows of one text cell above
// and below the table. A cell's line breaks become blanks.
class SpreadsheetTextWriter : public TableWriter {
public:
    explicit SpreadsheetTextWriter(const QString& path) : path_(path) {}
    void begin(const QVector<ColumnInfo>& columns, const QStringList& headerLines) override;
    void addRow(const QVector<Cell>& cells) override;
    void finish(const QStringList& footerLines) override;

protected:
    // One row of the table: a text, or a number when isNumber.
    struct Value {
        QString text;
        bool isNumber = false;
        double number = 0;
    };
    using Row = QVector<Value>;
    // The whole file, from every row and the widest row's length.
    virtual QByteArray document(const QVector<Row>& rows, int width) const = 0;
    static QString numberText(double value);

private:
    QString path_;
    QVector<Row> rows_;
    int width_ = 1;
};

// DIF: a header of table, vectors (columns) and tuples (rows), then each row as "BOT" and its
// cells, a number as "0,<value>" over "V", a text as "1,0" over the quoted text.
class DifWriter : public SpreadsheetTextWriter {
public:
    using SpreadsheetTextWriter::SpreadsheetTextWriter;

protected:
    QByteArray document(const QVector<Row>& rows, int width) const override;
};

// SYLK: "ID", one "C;Y<row>;X<column>;K<value>" record per cell (a text in double quotes, its
// semicolons doubled), then "E".
class SylkWriter : public SpreadsheetTextWriter {
public:
    using SpreadsheetTextWriter::SpreadsheetTextWriter;

protected:
    QByteArray document(const QVector<Row>& rows, int width) const override;
};

} // namespace exporting
