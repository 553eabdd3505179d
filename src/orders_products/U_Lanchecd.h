#pragma once

#include "orders_products/U_Lanchec.h"

// The cheques received with a slab order: the same dialog as the product order's, opened by the
// slab window's posting inside its transaction.
class TF_Lanchecd : public TF_Lanchec {
public:
    TF_Lanchecd(const orders_products::ChequeOrder& order, db::Transaction* transaction, QWidget* owner = nullptr)
        : TF_Lanchec(order, transaction, owner) {
        setObjectName(QStringLiteral("F_Lanchecd"));
    }
};
