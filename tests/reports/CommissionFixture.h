#pragma once

#include "../accounts_payables/CashFixture.h"
#include "../receivables/ReceivableOrders.h"

#include "platform/report/PageModel.h"

#include <QDate>
#include <QList>
#include <QPair>

class QAbstractButton;

namespace commissionstest {

// A commissions test: the cash fixture's database, accounts and logged user (code 1, every right,
// no administrator), the parties of the orders it posts (receivablestest::addOrderParties: the
// customer "JOÃO DA OBRA", the seller "MARIA VENDEDORA", the architect "ANA ARQUITETA", a product
// with a commission of 5 %, the payment form "Boleto"), the account "101" holding 1.000,00 before
// any movement and the expense item "COMISSOES" (PLCON "3050").
class CommissionFixture : public cashtest::CashFixture {
protected:
    CommissionFixture();

    // An order of the customer with the seller and the architect (5 %), posted by the order
    // posting as the order window saves it, in the instalments given (due date, amount); returns
    // its number. Per instalment a pending seller row and a pending architect row.
    int postOrder(const QList<QPair<QDate, double>>& instalments, const QDate& orderDate);
    // The instalment of the order due on the day received into account 101 through the receipt
    // posting, as the receiving window posts it: a receipt that settles it releases its commission
    // rows.
    void receive(int order, const QDate& due, const QDate& day, double amount);
    // Committed sums of a person's rows of a ledger: credits (every kind but '0') less payments.
    double ledgerBalance(const QString& table, const QString& person, const QString& basis = QStringLiteral("DATA"),
                         const QDate& before = QDate(3000, 1, 1));
    // A user of the register with a password (hashed) and the administrator's mark or not.
    void addUser(const QString& code, const QString& name, const QString& password, bool administrator);
    void setCompanyName();
    // A committed row whose key is drawn from its table's generator; returns the key.
    int addRegisterRow(const QString& table, const QVariantMap& row, const QString& keyColumn) {
        return addRowWithKey(table, row, keyColumn, QStringLiteral("GEN_%1_ID").arg(table));
    }
    // The commission-date options of PARAM.
    void setDateBasis(const QString& sellers, const QString& architects);

    // Clicks a button that opens a report's print preview and returns the pages it showed.
    report::Document printed(QAbstractButton* button);
    static QStringList column(const report::Document& doc, const char* item);
    static QString single(const report::Document& doc, const char* item);

    int seller = 0;
    int architect = 0;
    int customer = 0;

private:
    receivablestest::OrderParties parties_;
};

} // namespace commissionstest
