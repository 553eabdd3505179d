#pragma once

#include <QString>

// Ten years of a stone shop's data, generated through the schema for the scale benchmarks: the
// real tables, keys drawn from their generators, rows that agree with one another (a document's
// value is the sum of its items and of its instalments, a slab belongs to a receipt of its
// supplier). The same sizes and seed give the same database; it is built once and kept.
namespace scale {

struct ShopSizes {
    int customers = 30000;
    int documents = 150000;     // MOVIMENTO: quotes and orders
    int items = 1000000;        // MOVIMENTO1
    int slabs = 50000;          // CHAPA
    int instalments = 300000;   // CONTASR, over the orders
    int products = 300;
    int bills = 60000;          // CONTASP, paid from the cash book when due before today
    int cashRows = 500000;      // CAIXA, filled up by the day's postings over thirty-two accounts
    unsigned seed = 20161213;

    // The sizes above, changed by TARVO_SCALE_CUSTOMERS, _DOCUMENTS, _ITEMS, _SLABS, _INSTALMENTS,
    // _BILLS, _CASH_ROWS and _SEED; TARVO_SCALE_PERCENT first scales every count (a small database for quick runs).
    static ShopSizes fromEnvironment();
    QString describe() const;
};

// The customer numbered last has the name that comes first in the list by name, so a search
// closed on its first row chooses the latest customer.
QString lateCustomerName();
QString customerName(int number, int customers);

// The generated database for the sizes: a file under TARVO_SCALE_DIR (/tmp/tarvo-scale when
// unset) named by the sizes, the seed and the schema's text, built when it is not there yet.
// seconds, when given, receives the time the build took (0 when the file was reused).
QString shopDatabase(const ShopSizes& sizes, double* seconds = nullptr);

// A private copy of the generated database, for a benchmark that writes into it.
QString copyOfShopDatabase(const ShopSizes& sizes, const QString& copyPath);

} // namespace scale
