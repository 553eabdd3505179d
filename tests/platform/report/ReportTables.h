#pragma once

// Orders, their items and address labels in a fresh database, for reports over real datasets.

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace reporttest {

class ReportTables : public ::testing::Test {
protected:
    // R_PEDIDO (CODIGO, CLIENTE, GRUPO, OBS) and R_ITEM (CODIGO, N_PEDIDO, DESCRICAO, VALOR).
    void createOrders();
    // R_ETIQUETA (CODIGO, NOME, ENDER, CIDADE): n addressees "Nome 01".. in key order.
    void createAddressees(int count);

    // R_NUMERO (N): the numbers 1 to count.
    void createNumbers(int count);

    std::unique_ptr<db::Query> query(const QString& sql);

    testsupport::TestDatabase t;
    db::Transaction tr{t.db()};
};

} // namespace reporttest
