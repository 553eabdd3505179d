#pragma once

#include "CashFixture.h"

#include "platform/report/PageModel.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <functional>

class QAbstractButton;

namespace db {
class Transaction;
}

namespace cashtest {

// A ledger of forty days of three accounts, posted through the cash posting as the money windows
// post it: credits, debits, transfers, a receipt and its reversal, a receipt kept, a bill paid and
// its payment reversed; with the instalments, bills, orders and issued cheques around them.
// Dates count from day(0), forty days before today, so the ledger spans two months and today
// decides what is overdue.
//
// Balances: 101 = 1000 - 120.50 - 200 + 450 + 150 = 1279.50; 202 = 500 + 300 - 300 - 150 - 49.99
// = 300.01; CX'3 = 200 - 80 + 80 + 75.25 = 275.25. Account 404 has no movement.
class LedgerFixture : public CashFixture {
protected:
    static QDate day(int n) { return QDate::currentDate().addDays(-40 + n); }
    static QDate today() { return QDate::currentDate(); }
    static QString text(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

    inline static const QString kCash = QStringLiteral("CX'3");   // an account number with a quote in it

    // The accounts and every movement above, with the rows around them.
    void seedLedger();

    // One operation posted as a window posts it, in its own transaction.
    void post(const std::function<void(db::Transaction&)>& operation);
    // An instalment of an order and a bill, as the order and payables windows write them.
    int addInstalment(int order, const QDate& due, double amount, const QVariantMap& extra = {});
    int addBill(const QDate& due, double amount, const QVariantMap& extra = {});
    // A post-dated cheque the shop issued from an account.
    void addIssuedCheque(const QString& conta, const QDate& due, double value, const QString& document,
                         const QString& baixa = QStringLiteral("0"));
    void setDailyInterest(double percent);
    void setControleFlag(int position, QChar value);

    // Clicks a button that opens a report's preview and returns the pages it showed.
    report::Document printed(QAbstractButton* button);
};

} // namespace cashtest
