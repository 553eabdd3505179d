/*
 * Builds a dialog that writes the rows of a query to a file or to the clipboard in a chosen
 * format. The list of formats is filled from one fixed table, and the selected row number is the
 * index back into it, so the two must keep the same order. Both the export button and a double
 * click on a format lead to exportClick, which gathers the options, asks for a path where one is
 * needed and hands the query to exportDataset with a progress callback. The query is held by
 * reference and must outlive the dialog.
 */
#include "shell/GridExportDialog.h"

#include "platform/db/Query.h"
#include "platform/export/DatasetExport.h"
#include "platform/export/ExportFormats.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgressGauge.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {

struct Choice {
    const char* caption;
    exporting::Format format;
};

// In the order the dialog offers them; Word is the document format, written as RTF.
const Choice kChoices[] = {
    {"HTML", exporting::Format::Html},         {"Excel", exporting::Format::Xlsx},
    {"Word", exporting::Format::Rtf},          {"Texto", exporting::Format::Text},
    {"CSV (separado por vírgulas)", exporting::Format::Csv},
    {"Separado por tabulações", exporting::Format::Tsv},
    {"RTF", exporting::Format::Rtf},           {"DIF", exporting::Format::Dif},
    {"SYLK", exporting::Format::Sylk},         {"Área de transferência", exporting::Format::Clipboard},
};

// Blank lines between texts stay and only those at the end go: "A", "", "B", "" gives "A", "",
// "B". An empty box splits into one empty line, which is removed too, so it gives no lines.
QStringList linesOf(const QPlainTextEdit* box) {
    QStringList lines = box->toPlainText().split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

GridExportDialog::GridExportDialog(db::Query& rows, const QString& caption, QWidget* owner)
    : ui::Form(owner), rows_(rows), caption_(caption) {
    setObjectName(QStringLiteral("GridExportDialog"));
    setWindowTitle(caption);
    formats_ = new QListWidget(this);
    formats_->setObjectName(QStringLiteral("Formatos"));
    for (const Choice& c : kChoices)
        formats_->addItem(QString::fromUtf8(c.caption));
    // Row 1 is the second entry of kChoices, so a change to that order must be followed here.
    formats_->setCurrentRow(1);   // Excel
    header_ = new QPlainTextEdit(this);
    header_->setObjectName(QStringLiteral("Cabecalho"));
    footer_ = new QPlainTextEdit(this);
    footer_->setObjectName(QStringLiteral("Rodape"));
    gauge_ = new ui::ProgressGauge(this);
    gauge_->setObjectName(QStringLiteral("Progresso"));
    export_ = ui::commandButton(this, "Exportar", QStringLiteral("&Exportar"));
    auto* cancel = ui::commandButton(this, "Cancelar", QStringLiteral("&Cancelar"));

    auto* lines = new QVBoxLayout;
    lines->addWidget(new QLabel(QStringLiteral("Linhas do cabeçalho:"), this));
    lines->addWidget(header_);
    lines->addWidget(new QLabel(QStringLiteral("Linhas do rodapé:"), this));
    lines->addWidget(footer_);
    auto* formats = new QVBoxLayout;
    formats->addWidget(new QLabel(QStringLiteral("Formato:"), this));
    formats->addWidget(formats_);
    auto* body = new QHBoxLayout;
    body->addLayout(formats);
    body->addLayout(lines, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(gauge_, 1);
    buttons->addWidget(export_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(560, 340);

    connectGuarded(export_, &QPushButton::clicked, [this] { exportClick(); });
    connectGuarded(formats_, &QListWidget::itemDoubleClicked, [this] { exportClick(); });
    connectGuarded(cancel, &QPushButton::clicked, [this] { reject(); });
}

// A caption that matches no entry exactly leaves the current selection as it was.
void GridExportDialog::chooseFormat(const QString& caption) {
    const QList<QListWidgetItem*> found = formats_->findItems(caption, Qt::MatchExactly);
    if (!found.isEmpty())
        formats_->setCurrentItem(found.first());
}

void GridExportDialog::exportClick() {
    const int row = formats_->currentRow();
    if (row < 0)
        return;
    exporting::ExportOptions options;
    options.format = kChoices[row].format;
    options.headerLines = linesOf(header_);
    options.footerLines = linesOf(footer_);
    options.exportDate = true;
    QString path;
    if (options.format != exporting::Format::Clipboard) {
        const exporting::FormatInfo& info = exporting::formatInfo(options.format);
        path = ui::Messages::saveFileName(caption_, info.filter(), QStringLiteral("Consulta.") + info.extension);
        if (path.isEmpty())
            return;
        // The extension is added only when the chosen name has none: "Vendas" gains the format's
        // own, while "Vendas.2024" counts as having the suffix "2024" and stays as it is.
        if (QFileInfo(path).suffix().isEmpty())
            path += QLatin1Char('.') + info.extension;
    }
    ui::LongTask task(gauge_);
    options.progress = [this, &task](int done, int total) {
        task.setTotal(total);
        // The callback is given the total done so far, while the gauge moves by steps, so the
        // difference is passed: from 40 to 55 is a step of 15.
        task.step(done - task.done());
    };
    try {
        exporting::exportDataset(rows_, path, options);
    } catch (const exporting::ExportError& e) {
        ui::Messages::error(e.message());
        return;
    }
    accept();
}

} // namespace shell

#include "moc_GridExportDialog.cpp"
