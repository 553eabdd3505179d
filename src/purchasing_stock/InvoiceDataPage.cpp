/*
 * Builds a page of captioned boxes, one per fiscal column of a receipt's document row, and carries
 * that row from browsing through editing to a committed write. One column table drives the boxes,
 * the date masks and the amount formats. BitBtn3Click puts the row in edit and BitBtn2Click ends
 * the edit; the buttons swap back only once the commit has succeeded, so a refused write leaves
 * the user still editing. The document and the transaction are held by reference and must outlive
 * the page.
 */
#include "purchasing_stock/InvoiceDataPage.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace purchasing_stock {

namespace {

enum class Kind { Text, Date, Value };

struct InvoiceColumn {
    const char* column;
    const char* caption;
    Kind kind;
};

// The order here is the order on screen, and the first entry is the box that gets the focus when
// editing starts. Column names are read as Latin-1 and captions as UTF-8, so accents belong only
// in the captions.
const InvoiceColumn kColumns[] = {
    {"NAT_OPER", "NATUREZA DA OPERAÇÃO", Kind::Text},
    {"CFOP", "CFOP", Kind::Text},
    {"IEST", "INSC.EST. SUB. TRIBUTÁRIO", Kind::Text},
    {"DTEMISSAO", "DATA DA EMISSÃO", Kind::Date},
    {"DTSAIDA", "DATA DA SAIDA", Kind::Date},
    {"BASEICMS", "BASE DE CALC. ICMS", Kind::Value},
    {"VLICMS", "VALOR DO ICMS", Kind::Value},
    {"BASEICMSSUB", "BASE CALC. ICMS SUBST.", Kind::Value},
    {"VLSUBS", "VL. ICMS SUBSTITUIÇÃO", Kind::Value},
    {"VLTOTAL", "VL. TOTAL DOS PROD.", Kind::Value},
    {"VLFRETE", "VALOR DO FRETE", Kind::Value},
    {"VLSEGURO", "VALOR DO SEGURO", Kind::Value},
    {"ACESS", "OUTRAS DESP. ACESS.", Kind::Value},
    {"VLIPI", "VALOR DO IPI", Kind::Value},
    {"VLNOTA", "VALOR TOTAL DA NOTA", Kind::Value},
    {"NOMETRANS", "TRANSPORTADORA", Kind::Text},
    {"PORCONTA", "FRETE POR CONTA DE?", Kind::Text},
    {"PLACA", "PLACA", Kind::Text},
    {"UF", "UF", Kind::Text},
    {"CODTRIBU", "CODIGO TRIBUTÁRIO", Kind::Text},
    {"CLASSFISCAL", "CLASSIFICAÇÃO FISCAL", Kind::Text},
};

constexpr int kStateLength = 2;

const QString kConflict = QStringLiteral("Os dados da nota não foram gravados: o documento foi alterado ou excluído em "
                                         "outra estação. Saia e abra a entrada de novo.");

} // namespace

InvoiceDataPage::InvoiceDataPage(db::Query& document, db::Transaction& transaction, QWidget* parent)
    : QWidget(parent), document_(document), transaction_(transaction) {
    setObjectName(QStringLiteral("TabSheet2"));
    auto* grid = new QGridLayout;
    constexpr int kRowsPerColumn = 11;
    int i = 0;
    for (const InvoiceColumn& c : kColumns) {
        const QString column = QString::fromLatin1(c.column);
        auto* box = new ui::DbEdit(this);
        box->setObjectName(QStringLiteral("DBEdit") + column);
        if (c.kind == Kind::Date)
            box->setEditMask(QString::fromLatin1(ui::DateEdit::dateMask));
        if (column == QLatin1String("UF")) {
            box->setMaxLength(kStateLength);
            box->setMaximumWidth(50);
        }
        box->setField(&document_, column);
        boxes_.insert(column, box);
        // Boxes fill downwards, 11 to a column, and each takes two grid columns, label then box.
        // VLIPI is at index 13, so it lands in row 2 with its label in grid column 2 and its box
        // in 3. More than 22 entries would start a third pair at grid columns 4 and 5, which have
        // no stretch set.
        const int row = i % kRowsPerColumn;
        const int col = (i / kRowsPerColumn) * 2;
        grid->addWidget(new QLabel(QString::fromUtf8(c.caption), this), row, col);
        grid->addWidget(box, row, col + 1);
        ++i;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    BitBtn3 = ui::commandButton(this, "BitBtn3", QStringLiteral("Lançar"));
    BitBtn2 = ui::commandButton(this, "BitBtn2", QStringLiteral("&Confirma"));
    // A click does not take the focus from the box being typed in: its value is written, or its
    // error told, once, by the click itself (see BitBtn2Click).
    BitBtn2->setFocusPolicy(Qt::TabFocus);
    connect(BitBtn3, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    showButtons(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Amounts show as the rest of the window shows them, whenever the document is opened again.
    auto opened = document_.afterOpen;
    // The handler found on the document is kept and runs first, so adding the formats does not
    // displace it. The new handler holds this page, so the document must not be opened again once
    // the page is gone.
    document_.afterOpen = [this, opened](db::Query& q) {
        if (opened)
            opened(q);
        formatFields();
    };
}

void InvoiceDataPage::formatFields() {
    // A column that the document's query does not return is skipped, not treated as an error.
    for (const InvoiceColumn& c : kColumns)
        if (c.kind == Kind::Value)
            if (db::Field* f = document_.findField(QString::fromLatin1(c.column)))
                f->setDisplayFormat(QStringLiteral("##########,0.00"));
}

bool InvoiceDataPage::isEditing() const { return document_.isActive() && document_.isEditing(); }

// Enables exactly one of the two buttons. The state is the caller's word and is not read from the
// document, so each change of edit state made here needs its own call.
void InvoiceDataPage::showButtons(bool editing) {
    BitBtn3->setEnabled(!editing);
    BitBtn2->setEnabled(editing);
}

void InvoiceDataPage::BitBtn3Click() {
    if (!document_.isActive() || document_.isEmpty())
        return;
    document_.edit();
    showButtons(true);
    boxes_.value(QString::fromLatin1(kColumns[0].column))->setFocus();
}

void InvoiceDataPage::BitBtn2Click() {
    if (!isEditing())
        return;
    // Must come before the UF check and the post: a click leaves the focus in the box, so its last
    // text may not be in the row yet. When it returns false the row stays in edit.
    if (!ui::writeBoxBeingTyped(window()->focusWidget()))
        return;
    // The box takes two letters; a longer text could only come from elsewhere, and is not written.
    if (document_.fieldByName(QStringLiteral("UF")).asString().size() > kStateLength) {
        ui::Messages::showMessage(QStringLiteral("UF: informe no máximo 2 letras."));
        boxes_.value(QStringLiteral("UF"))->setFocus();
        return;
    }
    if (shell::postAndCommit(document_, transaction_, shell::kWriteFailed, kConflict))
        showButtons(false);
}

// The tab widget belongs to window and the pages to the tab widget, so the returned pointers own
// nothing and last only as long as the window does.
ReceiptPages receiptPages(QWidget* window, db::Query& document, db::Transaction& transaction) {
    auto* pages = new QTabWidget(window);
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto* receipt = new QWidget(pages);
    receipt->setObjectName(QStringLiteral("TabSheet1"));
    pages->addTab(receipt, QStringLiteral("Entrada"));
    auto* invoice = new InvoiceDataPage(document, transaction, pages);
    pages->addTab(invoice, QStringLiteral("Dados da Nota"));
    return {pages, receipt, invoice};
}

} // namespace purchasing_stock

#include "moc_InvoiceDataPage.cpp"
