#pragma once

#include "../accounts_payables/CashFixture.h"

#include "platform/report/PageModel.h"

#include <QDate>
#include <QList>
#include <QPair>

class QAbstractButton;

namespace commissionstest {

// A commissions test: the cash fixture's database, accounts and logged user (code 1, every right,
// no administrator), and the parties of the orders it posts: the customer "JOÃO DA OBRA", the
// seller "MARIA VENDEDORA" (sector '1'), the architect "ANA ARQUITETA", a product with a
// commission of 5 %, the payment form "Boleto", the account "101" with 1.000,00 and the expense
// item "COMISSOES" (PLCON "3050").
class CommissionFixture : public cashtest::CashFixture {
protected:
    CommissionFixture();

    // An order of the customer with the seller and the architect (5 %), posted by the order
    // posting as the order window saves it, in the instalments given (due date, amount); returns
    // its number. Per instalment a pending seller row and a pending architect row.
    int postOrder(const QList<QPair<QDate, double>>& instalments, const QDate& orderDate);
    // What the receipt that settles an instalment does to its commission rows: the first pending
    // row of the order and due date in each ledger released on the receipt's date.
    void releaseInstalment(int order, const QDate& due, const QDate& received, double amount);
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
    int product = 0;
    int boleto = 0;
};

} // namespace commissionstest
