#pragma once

#include "CashFixture.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

class TfrmPagar;

namespace newerpayablestest {

// A test of the newer payables model: the cash fixture with two accounts, 101 with 1000.00 and 205
// with 200.00 (each balance the sum of an opening row of its cash book), the supplier 42
// "PEDREIRA SUL", the expense item 5030 "CHAPAS", the payment form "BOLETO", and the bills, cost
// centres, received cheques and cash-register openings the windows work on, each committed as
// another workstation would have left it.
class NewerPayablesFixture : public cashtest::CashFixture {
protected:
    NewerPayablesFixture();
    ~NewerPayablesFixture() override;

    // A cost centre (level 1 and above) or a categorisation account (level 0); returns its code.
    int addCostCentre(const QString& description, int level, int code = 0);
    // An open bill as the newer window enters it (CREDI and CONTA null, PC "0"); returns its key.
    int addBill(double debit, const QDate& due, const QVariantMap& more = {});
    // A link of the bill to the cost centre.
    void link(int bill, int centre);
    // A received cheque still held (BX null); returns its key.
    int addReceivedCheque(double valor, const QDate& due, const QString& documento);
    // Position of PARAM.CONTROLE1 on ('V') or off.
    void setOption1(int position, bool on);
    void openCashRegister(const QDate& day);

    QVariantMap bill(int code) { return committedRow(QStringLiteral("CONTASP"), QStringLiteral("CODIGO"), code); }
    QVariantMap cheque(int code) { return committedRow(QStringLiteral("CHEQUES"), QStringLiteral("CODIGO"), code); }
    // The committed cost-centre codes a bill is linked to, in order.
    QList<int> links(int bill);
    // The committed bills, by key.
    QList<int> bills();
    // The rows of the money tables, counted: a refused operation leaves them as they were.
    int moneyRows();
    void expectBalanceIsCashBook(const QString& conta);

    // The payables window, shown and active, searching by due date from the given day to today.
    TfrmPagar& openPayables(const QDate& from = QDate(2020, 1, 1), const QDate& to = QDate::currentDate().addYears(2));
    // Stands the window's list on the bill.
    void select(int bill);

    std::unique_ptr<TfrmPagar> w;
};

} // namespace newerpayablestest
