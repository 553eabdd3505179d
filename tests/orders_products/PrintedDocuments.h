#pragma once

// What the print command tests of both order windows check on the documents a command shows: the
// previews it opened, in order; the texts of a form and the faults of its layout; its PDF.

#include "platform/report/PageModel.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace testsupport { class ScriptedUi; }

namespace orderstest {

// What "&Imprimir" says when the parameters leave it nothing to print: the setting to change, by
// the name and page the parameters window gives it.
inline const QString kPrintingOff = QStringLiteral(
    "Nada foi impresso: a impressão do orçamento/pedido está desligada. Marque \"Impressão do Orçamento/Pedido\" na "
    "página \"Relatórios do Pedido\" dos Parâmetros do Sistema.");
inline const QString kNoPrintModel = QStringLiteral(
    "Nada foi impresso: nenhum modelo de impressão marcado nos Parâmetros do Sistema imprime este documento. Marque um "
    "modelo (\"Imp. Orç. Mod.\") na página \"Imp. Orç/Ped\".");

// The pages of the previews a command shows, in order; count previews are expected.
std::vector<report::Document> previews(testsupport::ScriptedUi& scripted, int count, const std::function<void()>& command);

// The names of the documents, in order.
QStringList documentNames(const std::vector<report::Document>& docs);

// A form's pages checked: every text given is on them, and the layout has no fault.
void expectPrinted(const report::Document& doc, const QStringList& texts);

// Each document written to a PDF that qpdf finds sound and whose text, as pdftotext reads it, holds
// the texts given; its first page saved as a picture under TARVO_SCREENSHOT_DIR when that is set.
void expectSoundPdfs(const std::vector<std::pair<QString, report::Document>>& pdfs, const QStringList& texts);

} // namespace orderstest
