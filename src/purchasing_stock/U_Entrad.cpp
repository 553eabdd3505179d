#include "purchasing_stock/U_Entrad.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/ConversionError.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "purchasing_stock/ReceiptGrids.h"
#include "purchasing_stock/SlabLabels.h"
#include "purchasing_stock/SlabReceipt.h"
#include "registers/SearchWindow.h"
#include "shell/CommitOrUndo.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


TF_Entrad::TF_Entrad(int document, QWidget* owner)
    : ui::Form(owner), document_code_(document), transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), purchasing_stock::readOnlyParams())),
      document_(std::make_unique<db::Query>(*transaction_)), items_(std::make_unique<db::Query>(*transaction_)),
      batches_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Entrad"));
    setWindowTitle(QStringLiteral("Manutenção de Entradas"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    document_->setObjectName(QStringLiteral("Qy_MovEntrada"));
    items_->setObjectName(QStringLiteral("Qy_MovEntrada1"));
    batches_->setObjectName(QStringLiteral("Qy_Conchapa"));
    document_->setSql(QStringLiteral("Select * from Entrada Where CODIGO = :C"));
    items_->setSql(QStringLiteral("Select * from Entrada1 Where N_Entrada = :C Order By CODIGO"));
    batches_->setSql(QStringLiteral("Select * from CONCHAPA Where Entrada = :C Order By CODIGO"));

    const auto column = registers::searchColumn;
    const QString money = QStringLiteral("##########,0.00");
    const auto fmt = [&money](ui::GridColumn c) { return registers::withFormat(std::move(c), money); };
    auto grid = [this](const char* name, db::Query* q, QList<ui::GridColumn> columns) {
        auto* g = new ui::DbGrid(this);
        g->setObjectName(QString::fromLatin1(name));
        g->setColumns(columns);
        g->setQuery(q);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        return g;
    };
    EvDBGrid3D1 = purchasing_stock::receiptDocumentGrid(this, document_.get());
    DBGrid2 = purchasing_stock::receiptItemsGrid(this, items_.get());
    EvDBGrid3D2 = grid("EvDBGrid3D2", batches_.get(),
                       {column("ENTRADA", QStringLiteral("ENTRADA"), 70), column("DATA", QStringLiteral("DATA"), 90),
                        column("NCHAPA", QStringLiteral("QTDE_CH"), 70), fmt(column("VL_VENDA", QStringLiteral("VALOR"), 90)),
                        column("MOEDA", QStringLiteral("MOEDA"), 60), fmt(column("COMP", QStringLiteral("COMP"), 70)),
                        fmt(column("ALTURA", QStringLiteral("ALTURA"), 70)), fmt(column("QTDE_M2", QStringLiteral("QTDE_M2"), 80)),
                        fmt(column("TOTAL_M2", QStringLiteral("TOTAL_M2"), 80)), column("LOTE", QStringLiteral("LOTE"), 70),
                        fmt(column("VL_CUSTO", QStringLiteral("VL_CUSTO"), 90))});

    auto number = [this](const char* name, const char* size = "10.2") {
        auto* e = new TRealEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->SetFormatSize(QString::fromLatin1(size));
        e->SetValue(0);
        return e;
    };
    RealEdit1 = number("RealEdit1", "10.0");
    RealEdit3 = number("RealEdit3");
    RealEdit4 = number("RealEdit4");
    RealEdit5 = number("RealEdit5");
    RealEdit6 = number("RealEdit6");
    RealEdit2 = number("RealEdit2");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("Real"), QStringLiteral("Dolar"), QStringLiteral("Euro")});
    Edit2 = new ui::Edit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(9);
    Edit1 = new ui::Edit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(15);
    MaskEdit1 = new ui::MaskEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setEditMask(QString::fromLatin1(ui::DateEdit::dateMask));

    auto* entry = new QGridLayout;
    const std::pair<const char*, QWidget*> fields[] = {
        {"Qtde Chapas", RealEdit1}, {"Comp.", RealEdit3}, {"Altura", RealEdit4}, {"Vlr. Venda", RealEdit5},
        {"Moeda", ComboBox1},       {"N.Lote", Edit2},    {"Vlr. Custo", RealEdit6}, {"Vlr. Nota", RealEdit2}};
    int col = 0;
    for (const auto& [caption, box] : fields) {
        entry->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, col);
        entry->addWidget(box, 1, col++);
    }
    auto* invoice = new QHBoxLayout;
    invoice->addWidget(new QLabel(QStringLiteral("N. da Nota:"), this));
    invoice->addWidget(Edit1);
    invoice->addWidget(new QLabel(QStringLiteral("Data da Entrada:"), this));
    invoice->addWidget(MaskEdit1);
    invoice->addStretch(1);

    BitBtn6 = new QPushButton(QStringLiteral("&Confirma"), this);
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    BitBtn10 = new QPushButton(QStringLiteral("&Sair"), this);
    BitBtn10->setObjectName(QStringLiteral("BitBtn10"));
    BitBtn19 = new QPushButton(QStringLiteral("&Imprimir Etiquetas"), this);
    BitBtn19->setObjectName(QStringLiteral("BitBtn19"));
    for (QPushButton* b : {BitBtn6, BitBtn10, BitBtn19})
        b->setAutoDefault(false);
    invoice->addWidget(BitBtn6);
    invoice->addWidget(BitBtn19);
    invoice->addWidget(BitBtn10);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(EvDBGrid3D1);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(entry);
    layout->addLayout(invoice);
    layout->addWidget(new QLabel(QStringLiteral("Movimento de Entrada de Chapas"), this));
    layout->addWidget(EvDBGrid3D2, 1);
    resize(980, 620);

    connectGuarded(DBGrid2, &ui::DbGrid::cellClicked, [this] { chooseItem(); });
    RealEdit1->OnExit = [this] {
        RealEdit1->Reformat();
        slabsLeft();
    };
    connectGuarded(BitBtn6, &QPushButton::clicked, [this] { BitBtn6Click(); });
    connectGuarded(BitBtn10, &QPushButton::clicked, [this] { close(); });
    connectGuarded(BitBtn19, &QPushButton::clicked, [this] { BitBtn19Click(); });
}

TF_Entrad::~TF_Entrad() {
    batches_->close();
    items_->close();
    document_->close();
}

void TF_Entrad::firstShow() {
    reload();
    const db::Field& moved = document_->fieldByName(QStringLiteral("DATA_MOVIMENTO"));
    MaskEdit1->setText(text::dateToStr(moved.isNull() ? QDate::currentDate() : moved.asDate()));
    Edit1->setText(document_->fieldByName(QStringLiteral("N_NOTA")).asString());
}

void TF_Entrad::reload() {
    const int itemRow = items_->isActive() ? items_->currentRow() : 0;
    for (db::Query* q : {document_.get(), items_.get(), batches_.get()}) {
        q->close();
        q->setParam(QStringLiteral("C"), document_code_);
        q->open();
    }
    items_->fetchAll();
    if (itemRow > 0 && itemRow < items_->rowCount())
        items_->moveTo(itemRow);
}

double TF_Entrad::value(TRealEdit* edit) const {
    try {
        return edit->GetValue();
    } catch (const text::ConversionError&) {
        return 0;
    }
}

void TF_Entrad::chooseItem() {
    if (!items_->isActive() || items_->isEmpty())
        return;
    auto f = [this](const char* name) { return items_->fieldByName(QString::fromLatin1(name)).asFloat(); };
    db::Statement product(*transaction_, QStringLiteral("SELECT CUSTO, VL_VENDA FROM PRODUTOS WHERE CODIGO = :P"));
    product.bind(QStringLiteral("P"), items_->fieldByName(QStringLiteral("COD_PRO")).asInteger());
    product.openCursor();
    if (product.fetch()) {
        RealEdit6->SetValue(product.value(0).toDouble());
        RealEdit5->SetValue(product.value(1).toDouble());
        ComboBox1->setCurrentText(QStringLiteral("Real"));
    }
    product.closeCursor();
    const double open = f("QTDE") - f("QTDE_ENTRADA");
    RealEdit1->SetValue(open);
    RealEdit2->SetValue(f("ALTURA") * f("COMP") * open * f("VALOR"));
    RealEdit3->SetValue(f("COMP"));
    RealEdit4->SetValue(f("ALTURA"));
}

void TF_Entrad::slabsLeft() {
    if (!items_->isActive() || items_->isEmpty())
        return;
    const double open = items_->fieldByName(QStringLiteral("QTDE")).asFloat() - items_->fieldByName(QStringLiteral("QTDE_ENTRADA")).asFloat();
    if (open - value(RealEdit1) < 0)
        ui::Messages::showMessage(QStringLiteral("Entrada maior que quantidade do pedido, VERIFIQUE!!!"));
}

void TF_Entrad::BitBtn6Click() {
    if (!items_->isActive() || items_->isEmpty())
        return;
    purchasing_stock::BatchReceipt r;
    r.document = document_code_;
    r.item = items_->fieldByName(QStringLiteral("CODIGO")).asInteger();
    r.slabs = static_cast<int>(value(RealEdit1));
    r.comp = value(RealEdit3);
    r.altura = value(RealEdit4);
    r.vlVenda = value(RealEdit5);
    r.vlCusto = value(RealEdit6);
    r.vlNota = value(RealEdit2);
    r.moeda = ComboBox1->currentText().isEmpty() ? QStringLiteral("Real") : ComboBox1->currentText();
    r.lote = Edit2->text();
    r.nota = Edit1->text();
    bool ok = false;
    r.data = text::parseDate(MaskEdit1->text(), &ok);
    if (!ok)
        r.data = QDate();
    try {
        purchasing_stock::receiveBatch(DM()->IBDatabase1(), r);
    } catch (const purchasing_stock::PurchaseRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
        return;
    } catch (const db::Error& e) {
        ui::Messages::error(shell::kWriteFailed, {}, e.message());
        return;
    }
    if (Edit2->text().trimmed().isEmpty())
        Edit2->setText(QStringLiteral("0"));
    reload();
}

void TF_Entrad::BitBtn19Click() {
    if (!batches_->isActive() || batches_->isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Nenhum lote de chapas recebido neste documento para imprimir etiquetas."));
        return;
    }
    purchasing_stock::printSlabLabels(DM()->IBDatabase1(), batches_->fieldByName(QStringLiteral("CODIGO")).asInteger(), this);
}

void TF_Entrad::done(int result) {
    batches_->close();
    items_->close();
    document_->close();
    ui::Form::done(result);
}

#include "moc_U_Entrad.cpp"
