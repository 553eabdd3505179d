#include "purchasing_stock/U_Entra.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/ConversionError.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "purchasing_stock/InvoiceDataPage.h"
#include "purchasing_stock/ProductReceipt.h"
#include "purchasing_stock/ReceiptGrids.h"
#include "purchasing_stock/StockWindowParts.h"
#include "shell/CommitOrUndo.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace receipt = purchasing_stock::productreceipt;

namespace {


double valueOf(TRealEdit* e) {
    try {
        return e->GetValue();
    } catch (const text::ConversionError&) {
        return 0;
    }
}

QDate dateOf(ui::MaskEdit* e) {
    bool ok = false;
    const QDate d = text::parseDate(e->text(), &ok);
    return ok ? d : QDate();
}

} // namespace

TF_Entra::TF_Entra(int document, QWidget* owner)
    : ui::Form(owner), documentCode_(document),
      // Read-write for the invoice data typed into the document row; the receipt rules write in
      // transactions of their own.
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      document_(std::make_unique<db::Query>(*transaction_)), items_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Entra"));
    setWindowTitle(QStringLiteral("Manutenção de Entradas"));
    setEnterKeys(ui::EnterKeys::Full);
    document_->setObjectName(QStringLiteral("Qy_MovEntrada"));
    items_->setObjectName(QStringLiteral("Qy_MovEntrada1"));
    document_->setSql(QStringLiteral("Select * from Entrada Where CODIGO = :C"));
    items_->setSql(QStringLiteral("Select * from Entrada1 Where N_Entrada = :C Order By CODIGO"));
    items_->setReadOnly(true);

    EvDBGrid3D1 = purchasing_stock::receiptDocumentGrid(this, document_.get());
    DBGrid2 = purchasing_stock::receiptItemsGrid(this, items_.get());

    auto number = [this](const char* name) {
        auto* e = new TRealEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->SetFormatSize(QStringLiteral("10.2"));
        e->SetValue(0);
        // A number box is a memo to this window: Enter and the arrows stay in it.
        ui::keys::setEnterJob(e, ui::keys::EnterJob::Stays);
        return e;
    };
    auto date = [this](const char* name) {
        auto* e = new ui::MaskEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setEditMask(QString::fromLatin1(ui::DateEdit::dateMask));
        return e;
    };
    auto edit = [this](const char* name, int length) {
        auto* e = new ui::Edit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(length);
        return e;
    };
    RealEdit1 = number("RealEdit1");
    RealEdit1->SetMaxIntegerDigits(purchasing_stock::kStockDigits);   // reaches the product's stock
    RealEdit2 = number("RealEdit2");
    // The quantity and the value are empty after a receipt until an item is chosen again.
    for (TRealEdit* box : {RealEdit1, RealEdit2})
        purchasing_stock::emptiedByWrites(box);
    Edit1 = edit("Edit1", 15);
    MaskEdit1 = date("MaskEdit1");
    Edit2 = edit("Edit2", 9);
    // The receipt's "&Confirma" stands on the page of the items it receives, after their boxes in
    // tab order: the only "&Confirma" the page shows, Alt+C from the items receives the item typed.
    // It records the receipt on the order's item; the stock moves at "Lançar as Entradas".
    BitBtn6 = ui::commandButton(this, "BitBtn6", QStringLiteral("&Confirma"));
    // The settlement, which asks first, in a part of its own: its letter is the one of that part,
    // pressed from its date or by a click.
    auto* settlementPart = new QWidget(this);
    settlementPart->setObjectName(QStringLiteral("Liquidacao"));
    MaskEdit3 = date("MaskEdit3");
    BitBtn1 = ui::commandButton(settlementPart, "BitBtn1", QStringLiteral("&Confirma a Liquidação do Pedido"));

    auto* entry = new QGridLayout;
    const std::pair<const char*, QWidget*> fields[] = {{"Qtde Entrada:", RealEdit1}, {"Vlr. Entrada:", RealEdit2},
                                                       {"N. da Nota:", Edit1},       {"Data da Entrada:", MaskEdit1},
                                                       {"N. Pedido", Edit2}};
    int col = 0;
    for (const auto& [caption, box] : fields) {
        entry->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, col);
        entry->addWidget(box, 1, col++);
    }
    entry->addWidget(BitBtn6, 1, col);
    auto* settlement = new QHBoxLayout(settlementPart);
    settlement->setContentsMargins(0, 0, 0, 0);
    settlement->addStretch(1);
    settlement->addWidget(new QLabel(QStringLiteral("Data da Liquidação:"), settlementPart));
    settlement->addWidget(MaskEdit3);
    settlement->addWidget(BitBtn1);

    const purchasing_stock::ReceiptPages pages = purchasing_stock::receiptPages(this, *document_, *transaction_);
    PageControl1 = pages.pages;
    TabSheet2 = pages.invoice;
    auto* receipt = new QVBoxLayout(pages.receipt);
    receipt->addWidget(EvDBGrid3D1);
    receipt->addWidget(DBGrid2, 1);
    receipt->addLayout(entry);
    receipt->addWidget(settlementPart);

    // The window's buttons, below the pages and after them in tab order: shown on either page.
    BitBtn4 = ui::commandButton(this, "BitBtn4", QStringLiteral("Lançar as Entradas"));
    BitBtn10 = ui::commandButton(this, "BitBtn10", QStringLiteral("&Sair"));
    auto* commands = new QHBoxLayout;
    commands->addWidget(BitBtn4);
    commands->addStretch(1);
    commands->addWidget(BitBtn10);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(commands);
    resize(900, 520);

    // The fields show the item the user chose, by a click or with the keys: "&Confirma" records
    // what they show on the item the cursor is on.
    purchasing_stock::onItemChosen(this, DBGrid2, [this] { chooseItem(); });
    purchasing_stock::onDocumentTakenUp(this, EvDBGrid3D1,
                                        [this] { purchasing_stock::showReceiptOf(*document_, MaskEdit1, Edit1); });
    connectGuarded(BitBtn6, &QPushButton::clicked, [this] { BitBtn6Click(); });
    connectGuarded(BitBtn4, &QPushButton::clicked, [this] { BitBtn4Click(); });
    connectGuarded(BitBtn1, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(BitBtn10, &QPushButton::clicked, [this] { close(); });
}

TF_Entra::~TF_Entra() {
    items_->close();
    document_->close();
}

void TF_Entra::firstShow() {
    MaskEdit3->setText(text::dateToStr(QDate::currentDate()));
    reload();
    chooseItem();
    purchasing_stock::showReceiptOf(*document_, MaskEdit1, Edit1);
}

void TF_Entra::reload() {
    // The rows read again choose no item: the fields keep what they show.
    const QSignalBlocker quiet(DBGrid2);
    const int itemRow = items_->isActive() ? items_->currentRow() : 0;
    for (db::Query* q : {document_.get(), items_.get()}) {
        // Invoice data being typed stays: the receipt rules write other columns of the row.
        if (q == document_.get() && TabSheet2->isEditing())
            continue;
        q->close();
        q->setParam(QStringLiteral("C"), documentCode_);
        q->open();
    }
    items_->fetchAll();
    if (itemRow > 0 && itemRow < items_->rowCount())
        items_->moveTo(itemRow);
}

void TF_Entra::chooseItem() {
    if (!items_->isActive() || items_->isEmpty())
        return;
    auto f = [this](const char* name) { return items_->fieldByName(QString::fromLatin1(name)).asFloat(); };
    RealEdit1->SetValue(f("QTDE") - f("QTDE_ENTRADA"));
    RealEdit2->SetValue(f("VALOR") - f("VLR_ENTRADA"));
    const db::Field& order = items_->fieldByName(QStringLiteral("N_PEDIDO"));
    Edit2->setText(order.isNull() ? QString() : QString::number(order.asInteger()));
}

template <class Write>
bool TF_Entra::write(Write w) {
    using Box = purchasing_stock::PurchaseRefusal::Box;
    if (!purchasing_stock::runReceiptWrite(
            w, {{Box::EntryDate, MaskEdit1}, {Box::SettleDate, MaskEdit3}, {Box::CustomerOrder, Edit2}}))
        return false;
    reload();
    return true;
}

void TF_Entra::BitBtn6Click() {
    if (!items_->isActive() || items_->isEmpty())
        return;
    const int item = items_->fieldByName(QStringLiteral("CODIGO")).asInteger();
    const double quantity = valueOf(RealEdit1);
    if (!write([&] { receipt::confirm(DM()->IBDatabase1(), documentCode_, item, quantity, valueOf(RealEdit2), Edit2->text()); }))
        return;
    if (quantity > 0) {
        // What was recorded is not offered again: a second press (a double click, the letter
        // again) records nothing until an item is chosen again.
        RealEdit1->clear();
        RealEdit2->clear();
        return;
    }
    // A quantity of zero or less typed records no receipt: said, with what was kept. The empty box
    // a receipt leaves behind is no quantity typed: a second press passes without a word.
    if (!RealEdit1->text().trimmed().isEmpty()) {
        const QString noReceipt = QStringLiteral("Nenhuma entrada foi registrada: a Qtde Entrada deve ser maior que zero.");
        ui::Messages::showMessage(Edit2->text().trimmed().toInt() > 0 ? noReceipt + QStringLiteral(" O N. Pedido foi gravado.")
                                                                      : noReceipt);
    }
}

void TF_Entra::BitBtn4Click() {
    write([&] { receipt::post(DM()->IBDatabase1(), documentCode_, Edit1->text(), dateOf(MaskEdit1)); });
}

void TF_Entra::BitBtn1Click() {
    if (!ui::Messages::confirm(QStringLiteral("Confirma a Liquidação Pedido?")))
        return;
    bool adjust = false;
    if (receipt::totalsDiffer(DM()->IBDatabase1(), documentCode_))
        adjust = ui::Messages::confirm(
            QStringLiteral("Valor orçado esta diferente do valor de compra, Deseja fazer o ajuste da diferença?"));
    write([&] { receipt::settle(DM()->IBDatabase1(), documentCode_, dateOf(MaskEdit3), adjust); });
}

void TF_Entra::done(int result) {
    items_->close();
    document_->close();
    ui::Form::done(result);
}

#include "moc_U_Entra.cpp"
