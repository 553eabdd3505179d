#pragma once

// The sheets printed after an order's confirmation: the conference report of its items
// (TF_Conferencia), the installation check list (TF_Check_L), the sales, quality and outsourced
// installation control sheet (TF_Conven) and the production control list (TF_Contpro).

#include "order_printing/OrderPrintForm.h"

namespace order_printing {

// The order's items room by room, with the area to check for pieces with measures.
class TF_Conferencia : public OrderPrintForm {
public:
    TF_Conferencia(PrintedOrder order, db::Transaction& transaction);
};

// A form without work rows: the document as the order window filled it.
class OrderSheet : public report::PrintForm {
public:
    const PrintedOrder& order() const { return order_; }

protected:
    OrderSheet(PrintedOrder order, const QString& formName, const QString& title);
    PrintedOrder order_;
};

class TF_Check_L : public OrderSheet {
public:
    explicit TF_Check_L(PrintedOrder order);
    struct Section {
        QString caption;
        QStringList items;
    };
    static const QVector<Section>& sections();
};

class TF_Conven : public OrderSheet {
public:
    explicit TF_Conven(PrintedOrder order);
};

// One line per production role with an amount recorded for the order, to be filled in by hand.
class TF_Contpro : public OrderSheet {
public:
    TF_Contpro(PrintedOrder order, db::Transaction& transaction);
    struct Role {
        const char* caption;
        const char* column;
    };
    static const std::array<Role, 16>& roles();
    // The key of a role's row: the document number, "/", the role's number (1 to 16).
    static QString key(const QString& numero, int role);
};

} // namespace order_printing
