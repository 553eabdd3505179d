#pragma once

#include "platform/export/ExportOptions.h"
#include "platform/export/ExportTable.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace exporting {

// One file format. begin, then a row at a time, then finish, which writes the file or throws
// ExportError; a writer dropped before finish leaves no file behind.
class TableWriter {
public:
    virtual ~TableWriter() = default;
    virtual void begin(const QVector<ColumnInfo>& columns, const QStringList& headerLines) = 0;
    virtual void addRow(const QVector<Cell>& cells) = 0;
    virtual void finish(const QStringList& footerLines) = 0;
};

std::unique_ptr<TableWriter> makeTableWriter(const QString& path, const ExportOptions& options);

} // namespace exporting
