#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace db {
class Database;
}

// The shop's work on its orders over the ten years, after the documents and before the money:
// the installers' register, the commission ledgers of the orders' instalments, production orders
// released and generated through the production order window's operations, delivery orders of the
// delivered orders confirmed through the delivery order window's, and the installations recorded
// through the recording window's. The ledgers' payments are made in the money stage, day by day,
// through the payment windows' operations.
namespace scale {

struct ShopSizes;
struct ShopCheck;

void fillShopWork(db::Database& database, const ShopSizes& sizes);

// A payment of what a seller's, an architect's or an installer's ledger released in a past period.
struct LedgerPayment {
    enum class Kind { Seller, Architect, Installer };
    Kind kind = Kind::Seller;
    QDate date;
    QString code;      // CODVEN, or the installer's code
    QString name;
    double amount = 0;
    QString period;    // "MM/YYYY", told in the payment's history
};

// The payments, by date: each seller is paid in the next month what the receipts of a month
// released, each architect what a quarter released and each installer a month's work; the last
// month or two stay pending.
std::vector<LedgerPayment> ledgerPayments(db::Database& database);

// The payment through the payment window's operation (the cash posting and the ledger's row in one
// transaction of its own) out of the account.
void payLedger(db::Database& database, const LedgerPayment& payment, const QString& conta, const QString& document);

// The cash book's expense items of these payments.
inline const QString kSellerCommissionItem = QStringLiteral("3050");
inline const QString kArchitectCommissionItem = QStringLiteral("3060");
inline const QString kInstallerItem = QStringLiteral("3070");

// What must hold of the work: production and delivery orders name existing orders and items and
// add up, the ledgers equal their sources and their payments their cash rows.
void checkShopWork(db::Database& database, ShopCheck& check);

} // namespace scale
