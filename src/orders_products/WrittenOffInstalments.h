#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace db { class Transaction; }

namespace orders_products {

// An instalment of an order that the customer no longer owes whole although nothing of it was
// received: written off by its discount at the receipt (HIST_PGTO '1') or given a discount while
// still open (CARTORIO). Writing the order's receivables again (a payment redo, a return to
// reservation) would bill it again in full, and drop the commissions its write-off released.
struct WrittenOffInstalment {
    QDate due;               // DTVEN
    double amount = 0;       // VALOR_PA
    double discount = 0;     // CARTORIO
};

// The order's instalments so written off, by due date, read in the caller's transaction. Those with
// money received are not among them: they are refused as paid.
std::vector<WrittenOffInstalment> writtenOffInstalments(db::Transaction& transaction, int order);

// The refusal that names them.
QString writtenOffRefusal(const std::vector<WrittenOffInstalment>& instalments);

} // namespace orders_products
