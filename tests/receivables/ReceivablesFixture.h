#pragma once

#include "../accounts_payables/CashFixture.h"
#include "ReceivableOrders.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <memory>

class TF_Recebimento;
class QComboBox;

namespace receivablestest {

// A test of receivables: the cash fixture (a fresh database, the logged user OPERADOR, code 1,
// with every right but no administrator) and an order of the customer "JOÃO DA OBRA" posted by
// the order posting, as the order window saves it: four instalments of 500.00, the first due ten
// days ago and the others in 20, 50 and 80 days, each with its seller's (MARIA VENDEDORA) and
// architect's (ANA ARQUITETA) commission row; the account "CAIXA" to receive into, with no balance
// yet; the payment forms "Boleto" and "Duplicata"; interest of 0.5 % a day, charged.
class ReceivablesFixture : public cashtest::CashFixture {
protected:
    ReceivablesFixture();
    ~ReceivablesFixture() override;

    using Order = PostedOrder;
    // Another order of the customer, dated forty days ago, through the order posting: its
    // instalments (due date, amount), after a down payment in cash when one is given.
    Order postOrder(const QList<QPair<QDate, double>>& instalments, double downPayment = 0);
    // An order of the customer sold for cash, dated forty days ago: one receivable of the total.
    Order postCashSale(double total);

    // The committed instalment, and the committed commission row of an instalment of an order
    // (table COMISSOES or COMIARQ).
    QVariantMap instalment(int codigo);
    QVariantMap commission(const QString& table, int order, const QDate& due);
    // The committed commission rows (table COMISSOES or COMIARQ) that name the instalment.
    QList<QVariantMap> commissionsOf(const QString& table, int instalment);
    // The committed rows of the seeded instalments' commissions released so far, both tables.
    int releasedCommissions();
    // Every money row and figure as committed (the cash book and journals, bills, balances,
    // instalments, receipts, ledgers, cheques, the log): the same text before and after an action
    // means it wrote nothing.
    QString everythingWritten();
    // PARAM.JUROS and PARAM.C_JUROS, committed.
    void setInterest(double perDay, bool charge);

    // ---- the receiving window, as a user drives it
    // Made, shown and active; the caller flags set as the menu sets them.
    TF_Recebimento& openWindow();
    TF_Recebimento& w() { return *window_; }
    void closeWindow();
    // A click on the grid's row of the instalment (searched first by its order when not listed).
    void clickInstalment(int codigo);
    // The order number typed into "Nº Pedido" and left.
    void searchOrder(int order);
    // The name typed into "Cliente" and left.
    void searchCustomerName(const QString& text);
    // The account chosen in "Conta:", as the user picks it from the list.
    void chooseAccount(const QString& conta);
    // A box's text replaced, and the box left for the comment, which proposes nothing.
    void typeDate(const QDate& date);
    void typeAmount(QWidget* box, const QString& value);
    // "&Baixar" pressed; a question, when given, answered Yes.
    void baixar(const QString& question = {});

    int customer = 0;
    int seller = 0;
    int architect = 0;
    int boleto = 0;
    int duplicata = 0;
    Order order;
    const QString conta = QStringLiteral("CAIXA");

private:
    OrderParties parties_;
    std::unique_ptr<TF_Recebimento> window_;
};

// A combo box's item chosen as a user picks it from its list.
void chooseItem(QComboBox* box, const QString& text);

} // namespace receivablestest
