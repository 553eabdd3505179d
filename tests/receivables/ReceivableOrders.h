#pragma once

#include <QDate>
#include <QList>
#include <QPair>

namespace db { class Database; }
namespace orders_products { struct PostingDocument; }

namespace receivablestest {

// Who and what an order of the receivables' tests names, as the registers saved them: the customer
// "JOÃO DA OBRA", the seller "MARIA VENDEDORA", the architect "ANA ARQUITETA", the payment forms
// "Boleto" and "Duplicata", and a product with a commission of 5 %.
struct OrderParties {
    int customer = 0;
    int seller = 0;
    int architect = 0;
    int boleto = 0;
    int duplicata = 0;
    int product = 0;
};
OrderParties addOrderParties(db::Database& database);

// A document of the order posting dated `date` that names the parties (the architect at 5 %), the
// work address and the user as the order window fills them; the caller sets the rest.
orders_products::PostingDocument partiesDocument(const OrderParties& parties, const QDate& date);

// An order of the customer with the seller and the architect (5 %), posted by the order posting
// as the order window saves it, paid by boleto in the instalments given (due date, amount): its
// instalments, and per instalment a seller's and an architect's commission row.
struct PostedOrder {
    int codigo = 0;
    QList<int> instalments;   // CONTASR.CODIGO, by due date (the down payment first)
    QList<QDate> dues;
};
// A down payment ("Entrada:", in cash) of the given amount comes before the instalments.
PostedOrder postOrderWithInstalments(db::Database& database, const OrderParties& parties,
                                     const QList<QPair<QDate, double>>& instalments, const QDate& orderDate,
                                     double downPayment = 0);
// The same order sold for cash ("A Vista"): one receivable of the whole total, due on the order's date.
PostedOrder postCashOrder(db::Database& database, const OrderParties& parties, double total, const QDate& orderDate);

} // namespace receivablestest
