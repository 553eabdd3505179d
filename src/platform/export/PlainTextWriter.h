#pragma once

#include "platform/export/TableWriter.h"

#include <QStringList>

namespace exporting {

// Plain text in columns: each column as wide as its widest text, numbers aligned to the right,
// columns one blank apart, UTF-8.
class PlainTextWriter : public TableWriter {
public:
    explicit PlainTextWriter(const QString& path);
    void begin(const QVector<ColumnInfo>& columns, const QStringList& headerLines) override;
    void addRow(const QVector<Cell>& cells) override;
    void finish(const QStringList& footerLines) override;

private:
    QString line(const QStringList& texts) const;

    QString path_;
    QVector<ColumnInfo> columns_;
    QStringList headerLines_;
    QVector<QStringList> rows_;
    QVector<int> widths_;
};

} // namespace exporting
