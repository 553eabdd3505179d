#pragma once

// The slab order window's delivery manifest of a slab order (TF_Romaneiod).

#include "order_printing/PrintedOrder.h"

#include "platform/report/PrintForm.h"

#include <QString>
#include <QVariantMap>

#include <memory>

namespace db {
class Query;
class Transaction;
}

namespace order_printing {

// What the slab delivery manifest takes from the window that prints it.
struct RomaneiodHeader {
    bool pedido = true;
    QString numero, data;
    QString vendedor;       // the seller as shown
    QVariantMap cliente;    // CLI_* columns of the order's customer
};

// The slabs and resale products of the order (services and labour are not delivered), each with
// its slab number, batch, measures and m2 and a box to tick, the slab count, the observation boxes
// and the signatures of the customer, the seller and the deliverer.
class TF_Romaneiod : public report::PrintForm {
public:
    TF_Romaneiod(RomaneiodHeader header, db::Transaction& transaction);
    ~TF_Romaneiod() override;

private:
    void build();

    RomaneiodHeader header_;
    std::unique_ptr<db::Query> tMovitemp_;
    Company empresa_;
    int lines_ = 0;
};

} // namespace order_printing
