#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QStringList>

namespace db {
class Database;
}

// The rest of the shop's money over the ten years, written after the cash book of CashBook.cpp
// through the cash-posting service the windows post with: thirty-odd accounts, the day's expenses
// and other revenue, transfers, receipts reversed and received again, until the cash book holds its
// size, and on their days the payments of the sellers', architects' and installers' ledgers through
// the payment windows' operations (ShopWork.h); the received cheques in their states and the cost
// centres of the newer model's bills.
namespace scale {

struct ShopSizes;

void fillShopMoney(db::Database& database, const ShopSizes& sizes);

// The first column of the first row of a select, read in a snapshot.
QVariant singleValue(db::Database& database, const QString& sql);

// What must hold of the generated money: each account's balance is the sum of its cash book, every
// paid instalment has its receipt in the cash book and its credit journal, every cost-centre link
// names a bill and a centre; and what must hold of the work on the orders (checkShopWork). Figures,
// and the broken invariants (none when the data agree).
struct ShopCheck {
    QList<QPair<QString, double>> figures;
    QStringList broken;
};
ShopCheck checkShopData(db::Database& database);

} // namespace scale
