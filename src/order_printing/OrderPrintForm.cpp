#include "order_printing/OrderPrintForm.h"

#include "order_printing/PrintedBlocks.h"
#include "order_printing/RoomWorkRows.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/report/Units.h"
#include "platform/text/Format.h"
#include "shell/WorkRows.h"

namespace order_printing {

namespace {

using C = ItemColumn;
using report::units96ToMm;

// The items of a room with their product's line and weight. A product code is text on the item
// and may be no number at all: only a number is looked up, through the register's key.
const QString kItemColumnsSql = QStringLiteral(
    "SELECT M.COD_PRODUTO, M.DESCRICAO, M.DESCRICAO1, M.QTDE, M.QTDE_M2, M.COMPRIMENTO, M.LARGURA, M.UM, M.UN, "
    "M.LINHA, M.TOTAL_VISTA, M.PRECO_UNIT, M.COND_PGTO, M.N_FABRICANTE, M.ITEM_SERV, M.ICMS, P.CODIGO AS PRODUTO, "
    "P.LINHA AS PRODUTO_LINHA, P.PESO FROM X_MOVITEMP M LEFT JOIN PRODUTOS P ON P.CODIGO = "
    "CASE WHEN M.COD_PRODUTO SIMILAR TO '[0-9]{1,9}' THEN CAST(M.COD_PRODUTO AS INTEGER) END ");
// An item without a room belongs to the room row without a name.
const QString kItemsSql =
    kItemColumnsSql + QStringLiteral("WHERE M.USUARIO = :USUARIO AND M.AMBIENTE IS NOT DISTINCT FROM :NOME ORDER BY M.JUNTA, M.COD1");
// Every item of the user in one list, in the order of their rooms.
const QString kListSql = kItemColumnsSql + QStringLiteral("WHERE M.USUARIO = :USUARIO ORDER BY M.AMBIENTE, M.JUNTA, M.COD1");

ColumnPlace place(C column, double x, double width, Qt::Alignment alignment = Qt::AlignLeft) {
    return ColumnPlace{column, units96ToMm(x), units96ToMm(width), alignment};
}

const Qt::Alignment kRight = Qt::AlignRight;
const Qt::Alignment kCentre = Qt::AlignHCenter;

QString columnName(C column) {
    switch (column) {
    case C::Pecas: return QStringLiteral("QRPecas");
    case C::Quantidade: return QStringLiteral("QRQtde");
    case C::Descricao: return QStringLiteral("QRDescricao");
    case C::Comprimento: return QStringLiteral("QRComprimento");
    case C::X: return QStringLiteral("QRX");
    case C::Largura: return QStringLiteral("QRLargura");
    case C::Area: return QStringLiteral("QRM2");
    case C::Unidade: return QStringLiteral("QRUnidade");
    case C::Marca: return QStringLiteral("QRMarca");
    case C::Lote: return QStringLiteral("QRLote");
    case C::Ipi: return QStringLiteral("QRIpiItem");
    case C::ValorUnitario: return QStringLiteral("QRVlUnit");
    case C::Total: return QStringLiteral("QRVlTotal");
    case C::Count: break;
    }
    return {};
}

} // namespace

std::vector<ColumnPlace> columnsOf(ItemLayout layout) {
    // Positions in the forms' units of 96 to the inch, from the left margin; every layout fits the
    // 718 units of A4 less its margins.
    switch (layout) {
    case ItemLayout::Quote1:
        return {place(C::Quantidade, 0, 48, kRight), place(C::Descricao, 54, 370), place(C::Unidade, 430, 40),
                place(C::ValorUnitario, 476, 110, kRight), place(C::Total, 592, 124, kRight)};
    case ItemLayout::Quote2:
        return {place(C::Descricao, 0, 296), place(C::Comprimento, 300, 46, kRight), place(C::X, 348, 10, kCentre),
                place(C::Largura, 360, 46, kRight), place(C::Quantidade, 408, 58, kRight), place(C::Marca, 468, 12),
                place(C::Unidade, 482, 36), place(C::ValorUnitario, 520, 92, kRight), place(C::Total, 616, 100, kRight)};
    case ItemLayout::Quote3:
        return {place(C::Quantidade, 0, 54, kRight), place(C::Descricao, 60, 294), place(C::Comprimento, 358, 46, kRight),
                place(C::X, 406, 10, kCentre), place(C::Largura, 418, 46, kRight), place(C::Unidade, 468, 36),
                place(C::Marca, 506, 12), place(C::ValorUnitario, 520, 92, kRight), place(C::Total, 616, 100, kRight)};
    case ItemLayout::Quote4:
        return {place(C::Quantidade, 0, 48, kRight), place(C::Descricao, 54, 292), place(C::Comprimento, 350, 46, kRight),
                place(C::X, 398, 10, kCentre), place(C::Largura, 410, 46, kRight), place(C::Area, 458, 52, kRight),
                place(C::Unidade, 514, 36), place(C::ValorUnitario, 552, 76, kRight), place(C::Total, 632, 84, kRight)};
    case ItemLayout::Quote5:
        return {place(C::Pecas, 0, 48, kRight), place(C::Descricao, 54, 286), place(C::Comprimento, 344, 46, kRight),
                place(C::X, 392, 10, kCentre), place(C::Largura, 404, 46, kRight), place(C::Quantidade, 452, 58, kRight),
                place(C::Unidade, 514, 36), place(C::ValorUnitario, 552, 76, kRight), place(C::Total, 632, 84, kRight)};
    case ItemLayout::Quote6:
        return {place(C::Pecas, 0, 48, kRight), place(C::Descricao, 54, 370), place(C::Quantidade, 430, 80, kRight),
                place(C::Unidade, 514, 36), place(C::ValorUnitario, 552, 76, kRight), place(C::Total, 632, 84, kRight)};
    case ItemLayout::Confirmation:
        return {place(C::Descricao, 24, 380), place(C::Quantidade, 410, 80, kRight), place(C::Unidade, 496, 40),
                place(C::ValorUnitario, 540, 84, kRight), place(C::Total, 628, 88, kRight)};
    case ItemLayout::GroupedConfirmation:
        return {place(C::Descricao, 0, 322), place(C::Quantidade, 326, 70, kRight), place(C::Comprimento, 400, 46, kRight),
                place(C::X, 448, 10, kCentre), place(C::Largura, 460, 46, kRight), place(C::Unidade, 510, 36),
                place(C::ValorUnitario, 550, 86, kRight), place(C::Total, 640, 96, kRight)};
    case ItemLayout::SlabQuote:
        return {place(C::Quantidade, 0, 40, kRight), place(C::Descricao, 44, 232), place(C::Lote, 280, 40),
                place(C::Comprimento, 322, 44, kRight), place(C::X, 367, 10, kCentre), place(C::Largura, 378, 44, kRight),
                place(C::Area, 424, 42, kRight), place(C::Unidade, 472, 28), place(C::ValorUnitario, 502, 70, kRight),
                place(C::Ipi, 574, 64, kRight), place(C::Total, 640, 78, kRight)};
    case ItemLayout::SlabConfirmation:
        return {place(C::Quantidade, 0, 44, kRight), place(C::Descricao, 48, 284), place(C::Area, 336, 56, kRight),
                place(C::Comprimento, 396, 48, kRight), place(C::X, 445, 10, kCentre), place(C::Largura, 456, 48, kRight),
                place(C::Unidade, 508, 30), place(C::ValorUnitario, 540, 84, kRight), place(C::Total, 628, 90, kRight)};
    case ItemLayout::SlabRoomConfirmation:
        return {place(C::Descricao, 0, 318), place(C::Quantidade, 322, 66, kRight), place(C::Comprimento, 392, 46, kRight),
                place(C::X, 439, 10, kCentre), place(C::Largura, 450, 46, kRight), place(C::Unidade, 500, 32),
                place(C::ValorUnitario, 534, 88, kRight), place(C::Total, 626, 92, kRight)};
    case ItemLayout::MeasuredConfirmation:
        return {place(C::Quantidade, 0, 40, kRight), place(C::Descricao, 45, 319), place(C::Area, 368, 78, kRight),
                place(C::Comprimento, 452, 46, kRight), place(C::X, 499, 10, kCentre), place(C::Largura, 510, 44, kRight),
                place(C::Unidade, 556, 40), place(C::ValorUnitario, 598, 60, kRight), place(C::Total, 660, 58, kRight)};
    }
    return {};
}

OrderPrintForm::OrderPrintForm(PrintedOrder order, db::Transaction& transaction, const QString& formName, const QString& title,
                               Paper paper)
    : order_(std::move(order)), transaction_(transaction), rooms_(std::make_unique<db::Query>(transaction)),
      items_(std::make_unique<db::Query>(transaction)), list_(std::make_unique<db::Query>(transaction)) {
    report::Report& r = report();
    r.setName(formName);
    r.setTitle(title);
    r.setPage((paper == Paper::Letter ? report::PageSetup::letter() : report::PageSetup::a4()).setMargins(10, 10, 10, 10));
    r.previewOptions().minimizeButton = false;
    r.previewOptions().maximizeButton = false;
    prepareRoomRows(*rooms_, *items_, kItemsSql);
    list_->setReadOnly(true);
    list_->setSql(kListSql);
    r.beforePrint = [this](report::Report&) {
        subtotal_ = 0;
        weight_ = 0;
        lineCount_ = 0;
        areaTotal_ = 0;
        openRoomRows(*rooms_, *items_);
        if (listed_) {
            list_->close();
            list_->setParam(QStringLiteral("USUARIO"), shell::workrows::owner());
            list_->open();
        }
    };
}

OrderPrintForm::~OrderPrintForm() = default;

double OrderPrintForm::width() { return report().page().contentWidth(); }

void OrderPrintForm::setItemsSql(const QString& sql) { items_->setSql(sql); }

QString OrderPrintForm::currentRoom() const {
    return rooms_->isActive() && !rooms_->isEmpty() ? rooms_->fieldByName(QStringLiteral("NOME")).asString() : QString();
}

PrintItem OrderPrintForm::currentItem() const {
    PrintItem it;
    db::Query& q = listed_ ? *list_ : *items_;
    if (!q.isActive() || q.isEmpty())
        return it;
    auto value = [&q](const char* column) {
        const db::Field* f = q.findField(QString::fromLatin1(column));
        return f ? f->value() : QVariant();
    };
    it.codProduto = value("COD_PRODUTO").toString();
    it.descricao = value("DESCRICAO").toString();
    it.descricao1 = value("DESCRICAO1").toString();
    it.um = value("UM").toString();
    it.un = value("UN").toString();
    it.linha = value("LINHA").toString();
    it.condPgto = value("COND_PGTO").toString();
    it.qtde = value("QTDE").toDouble();
    it.qtdeM2 = value("QTDE_M2").toDouble();
    it.comprimento = value("COMPRIMENTO").toDouble();
    it.largura = value("LARGURA").toDouble();
    it.totalVista = value("TOTAL_VISTA").toDouble();
    it.precoUnit = value("PRECO_UNIT").toDouble();
    it.nFabricante = value("N_FABRICANTE").toString();
    it.lote = value("ITEM_SERV").toString();
    it.icms = value("ICMS").toDouble();
    const QVariant product = value("PRODUTO");
    it.produtoEncontrado = product.isValid() && !product.isNull();
    it.produtoLinha = value("PRODUTO_LINHA").toString();
    it.produtoPeso = value("PESO").toDouble();
    return it;
}

void OrderPrintForm::addLineColumns(report::Band& line, const RoomLayout& layout, db::Query& source) {
    report::Expression* description = nullptr;
    for (const ColumnPlace& c : layout.columns) {
        const ItemColumn column = c.column;
        auto& e = blocks::expression(line, columnName(column), QRectF(c.x, 0.4, c.width, layout.lineHeight - 0.8), layout.lineFont,
                                     [this, column] { return line_[column]; }, c.alignment | Qt::AlignTop);
        if (column == C::Descricao) {
            e.setWordWrap(true);
            e.setAutoStretch(true);
            description = &e;
        }
    }
    const LineRules rules = layout.rules;
    QFont lineFont = layout.lineFont;
    if (layout.descriptionPoints > 0)
        lineFont.setPointSizeF(layout.descriptionPoints);
    db::Query* rows = &source;
    line.beforePrint = [this, rules, description, lineFont, rows](report::Band&, bool&) {
        const PrintItem item = currentItem();
        const bool none = !rows->isActive() || rows->isEmpty();
        line_ = none ? PrintLine() : printLine(item, rules);
        weight_ += line_.peso;
        subtotal_ += item.totalVista;
        if (!none) {
            ++lineCount_;
            areaTotal_ += item.qtdeM2;
        }
        if (description) {
            QFont f = lineFont;
            if (line_.subItem)
                f.setPointSizeF(6);
            description->setFont(f);
        }
    };
}

report::DetailBand& OrderPrintForm::addItemList(const RoomLayout& layout) {
    report::Report& r = report();
    listed_ = true;
    auto& heading = r.addChild(*r.titleBand(), layout.headingHeight);
    heading.setName(QStringLiteral("QRBand4"));
    const PrintLine captions = headings(layout.rules);
    for (const ColumnPlace& c : layout.columns)
        if (!captions[c.column].isEmpty())
            blocks::label(heading, columnName(c.column) + QStringLiteral("Cap"), QRectF(c.x, 0, c.width, layout.headingHeight),
                          layout.captionFont, captions[c.column], c.alignment | Qt::AlignVCenter);
    auto& line = r.addDetail(list_.get(), layout.lineHeight);
    line.setName(QStringLiteral("QRSubDetail1"));
    addLineColumns(line, layout, *list_);
    return line;
}

report::DetailBand& OrderPrintForm::addRooms(const RoomLayout& layout) {
    report::Report& r = report();
    auto& heading = r.addDetail(rooms_.get(), layout.headingHeight);
    heading.setName(QStringLiteral("QRBand4"));
    blocks::expression(heading, QStringLiteral("QRAmbiente"), QRectF(0, 0.5, width(), layout.captionTop - 0.5), layout.nameFont,
                       [this] { return currentRoom(); });
    const PrintLine captions = headings(layout.rules);
    for (const ColumnPlace& c : layout.columns)
        if (!captions[c.column].isEmpty())
            blocks::label(heading, columnName(c.column) + QStringLiteral("Cap"),
                          QRectF(c.x, layout.captionTop, c.width, layout.headingHeight - layout.captionTop), layout.captionFont,
                          captions[c.column], c.alignment | Qt::AlignVCenter);
    heading.beforePrint = [this](report::Band&, bool&) { subtotal_ = 0; };

    auto& line = r.addSubDetail(heading, items_.get(), layout.lineHeight);
    line.setName(QStringLiteral("QRSubDetail1"));
    line.setPrintIfEmpty(layout.emptyRoomLine);
    addLineColumns(line, layout, *items_);

    if (layout.subtotal) {
        auto& subtotal = r.addSubDetail(heading, nullptr, layout.subtotalHeight);
        subtotal.setName(QStringLiteral("QRSubDetail2"));
        const double right = width();
        subtotal.add<report::Line>(QRectF(right - 80, 0.3, 80, 0));
        blocks::label(subtotal, QStringLiteral("QRSubTotalAmbienteCap"), QRectF(right - 80, 0.8, 46, 4.5), blocks::arial(9, report::Bold),
                      layout.subtotalCaption);
        blocks::expression(subtotal, QStringLiteral("QRSubTotalAmbiente"), QRectF(right - 34, 0.8, 34, 4.5), blocks::arial(9, report::Bold),
                           [this] { return text::formatFloat(QStringLiteral("##########,0.00"), subtotal_); },
                           Qt::AlignRight | Qt::AlignVCenter);
        subtotal.add<report::Line>(QRectF(right - 80, 5.8, 80, 0));
    }
    return heading;
}

} // namespace order_printing
