#pragma once

#include "order_printing/ItemPrintRules.h"
#include "order_printing/PrintedOrder.h"

#include "platform/report/PrintForm.h"

#include <QFont>

#include <memory>
#include <vector>

namespace db {
class Query;
class Transaction;
}
namespace report {
class Band;
class DetailBand;
class SubDetailBand;
}

namespace order_printing {

// Where a column of the item lines stands, in millimetres.
struct ColumnPlace {
    ItemColumn column;
    double x = 0;
    double width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The rooms of the document and their items: a heading per room (its name and the column
// captions), the item lines, and the room's sub-total.
struct RoomLayout {
    LineRules rules;
    std::vector<ColumnPlace> columns;
    QFont nameFont;
    QFont captionFont;
    QFont lineFont;
    double descriptionPoints = 0;  // the description in another size than the line
    double headingHeight = 0;     // mm
    double captionTop = 0;
    double lineHeight = 0;
    bool subtotal = true;
    QString subtotalCaption = QStringLiteral("Sub Total..........:");
    double subtotalHeight = 0;
    bool emptyRoomLine = false;   // a room without items still prints one (blank) line
};

// The columns of each layout, for the page width given (A4 or Letter less the margins).
std::vector<ColumnPlace> columnsOf(ItemLayout layout);

// A printout of the document shown in an order window: the user's rooms (X_AMBIENTE) with their
// items (X_MOVITEMP) and the window's document as the opener filled it. Each run starts from the
// beginning: the rooms are read again and the running sub-total and weight start at zero.
class OrderPrintForm : public report::PrintForm {
public:
    const PrintedOrder& order() const { return order_; }

protected:
    enum class Paper { A4, Letter };
    OrderPrintForm(PrintedOrder order, db::Transaction& transaction, const QString& formName, const QString& title,
                   Paper paper = Paper::A4);
    ~OrderPrintForm() override;

    double width();
    // The rooms with their items; the bands are named QRBand4 (heading), QRSubDetail1 (items) and
    // QRSubDetail2 (sub-total).
    report::DetailBand& addRooms(const RoomLayout& layout);
    // Every item of the user in one list ordered by room, without room headings or sub-totals, the
    // column headings once under the title band (the slab documents' forms): bands QRBand4
    // (headings) and QRSubDetail1 (items).
    report::DetailBand& addItemList(const RoomLayout& layout);
    // Reads the items from another statement of the same columns (the print lines of a set).
    void setItemsSql(const QString& sql);

    double roomSubtotal() const { return subtotal_; }
    double weight() const { return weight_; }
    // The item lines printed in this run and the sum of their areas.
    int lineCount() const { return lineCount_; }
    double areaTotal() const { return areaTotal_; }
    // The item the item band stands on; empty when the room has none.
    PrintItem currentItem() const;
    const PrintLine& currentLine() const { return line_; }
    db::Query& items() const { return *items_; }
    db::Query& rooms() const { return *rooms_; }
    // The room the room band stands on.
    QString currentRoom() const;

    PrintedOrder order_;
    db::Transaction& transaction_;

private:
    void addLineColumns(report::Band& line, const RoomLayout& layout, db::Query& source);

    std::unique_ptr<db::Query> rooms_;
    std::unique_ptr<db::Query> items_;
    std::unique_ptr<db::Query> list_;
    bool listed_ = false;
    double subtotal_ = 0;
    double weight_ = 0;
    int lineCount_ = 0;
    double areaTotal_ = 0;
    PrintLine line_;
};

} // namespace order_printing
