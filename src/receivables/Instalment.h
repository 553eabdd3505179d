#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Query;
class Statement;
}

namespace receivables {

// One row of CONTASR: an amount a customer owes the shop (the down payment, an instalment or the
// cash balance of an order, a receivable entered by hand, an instalment split off another one).

// CONTASR.TIPO
namespace kind {
inline const QString onTerms = QStringLiteral("0");       // on terms, by hand, or its receipt reversed
inline const QString downPayment = QStringLiteral("1");   // keeps its kind when received
inline const QString received = QStringLiteral("2");      // something was received on it
inline const QString cashBalance = QStringLiteral("3");   // what the down payment of a cash order leaves
inline const QString programmed = QStringLiteral("6");    // split off another instalment
} // namespace kind

// CONTASR.HIST_PGTO; every list of open instalments asks for HIST_PGTO <> '1'.
inline const QString kOpen = QStringLiteral("0");
inline const QString kSettled = QStringLiteral("1");

// A receipt settles an instalment when it leaves at most this much unpaid.
inline constexpr double kSettleTolerance = 0.01;

// An amount in whole cents: amounts are compared this way, never as binary fractions.
qint64 inCents(double amount);
// A text written to a column: empty text is stored as null, as the datasets store it.
QVariant nullWhenEmpty(const QString& text);

// The columns the receiving window and its postings read.
struct Instalment {
    int codigo = 0;
    int cVenda = 0;          // the order
    int cCliente = 0;        // the customer
    QString cliente;
    QDate dtlan;
    QDate dtven;
    QDate dtpgto;
    double valorPa = 0;      // the amount owed
    double valorPg = 0;      // received so far, interest included
    int sequ = 0;
    QString tipo;
    QString histPgto;
    double juros = 0;        // interest, fine, fee and discount of the last receipt
    double multa = 0;
    double tarifa = 0;
    double cartorio = 0;     // the discount, counted as received
    QString ieB;             // '1': a boleto was printed for it
    QString ieD;             // '1': a duplicata was printed for it
    QString fpgto;           // the payment form's code (TABDESH.CODIGO as text)
    QString comentario;

    bool settled() const { return histPgto == kSettled; }
    // A customer's credit: an amount the shop owes, entered as a negative receivable. What settles
    // it is money paid out: a receipt of its whole (negative) balance.
    bool customerCredit() const;
    bool printed() const;
    // What the receiving window offers to receive: VALOR_PA - (VALOR_PG + CARTORIO).
    double balance() const;
    // The same values as another reading of the row, to the cent where they are amounts.
    bool sameAs(const Instalment& other) const;
};

// The select list of those columns, for statements that read an instalment.
QString instalmentColumns();
Instalment instalmentFrom(db::Query& row);
Instalment instalmentFrom(const db::Statement& row);

// Whether receiving amount with discount settles the instalment (VALOR_PG as it stands before
// the receipt): VALOR_PA <= discount + amount + VALOR_PG + 0.01.
bool settles(const Instalment& instalment, double amount, double discount);

// "Total:" and "Saldo:" of a list of instalments: the sum of VALOR_PA, and that sum less what
// was received and discounted, the interest received taken out again.
struct ListTotals {
    double total = 0;
    double saldo = 0;
};

} // namespace receivables
