#pragma once

#include "platform/export/ExportOptions.h"
#include "platform/ui/Form.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace db { class Query; }
namespace ui { class ProgressGauge; }

namespace shell {

// The export of a result grid: the format (HTML, Excel, Word, text, comma- or tab-separated, RTF,
// DIF, SYLK or the clipboard), lines written above and below the table, and a gauge while the rows
// are written. "Exportar" asks for the file (the clipboard needs none), writes it with the export
// date and closes; a file that cannot be written is told and the dialog stays.
class GridExportDialog : public ui::Form {
    Q_OBJECT
public:
    GridExportDialog(db::Query& rows, const QString& caption, QWidget* owner = nullptr);

    QListWidget* formatList() const { return formats_; }
    QPlainTextEdit* headerBox() const { return header_; }
    QPlainTextEdit* footerBox() const { return footer_; }
    QPushButton* exportButton() const { return export_; }
    ui::ProgressGauge* gauge() const { return gauge_; }

    // Selects a format by its caption ("DIF", "Área de transferência").
    void chooseFormat(const QString& caption);
    void exportClick();

private:
    db::Query& rows_;
    QString caption_;
    QListWidget* formats_;
    QPlainTextEdit* header_;
    QPlainTextEdit* footer_;
    ui::ProgressGauge* gauge_;
    QPushButton* export_;
};

} // namespace shell
