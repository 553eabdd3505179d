#pragma once

#include "CashFixture.h"

#include <QDate>
#include <QString>

namespace payablestest {

// A test of the bills to pay: the cash fixture with two accounts (101 with 1000.00, 205 with
// 200.00, each an opening row of the cash book), free posting dates, and the bills, received cheques and cash-register openings that
// the payables windows work on, each committed as another workstation would have left it.
class PayablesFixture : public cashtest::CashFixture {
protected:
    PayablesFixture();

    // An open bill of the older entry window: CREDI 0, PC "0", CONTA " "; returns its key.
    int addBill(double debit, const QDate& due, const QString& nomfor = QStringLiteral("PEDREIRA SUL"),
                const QString& numd = QStringLiteral("NF 881"), const QString& plcon = QStringLiteral("5030"));
    // The expense chart entry 5030 "CHAPAS" and the supplier 42 "PEDREIRA SUL" the entry window needs.
    void addChartAndSupplier();
    // A bill entered as a user does in the payables entry: "&Incluir", the boxes typed, "&Grava"
    // confirmed; returns the keys of its instalments.
    QList<int> enterBillInWindow(const QString& supplier, const QDate& firstDue, const QString& value,
                                 const QString& instalments);
    // A received cheque still available (BX null); returns its key.
    int addReceivedCheque(double valor, const QDate& due, const QString& documento);
    // Position 44 of PARAM.CONTROLE1 on or off.
    void requireCashRegister(bool on);
    void openCashRegister(const QDate& day, bool closed = false);
    QVariantMap bill(int code) { return committedRow(QStringLiteral("CONTASP"), QStringLiteral("CODIGO"), code); }
    QVariantMap cheque(int code) { return committedRow(QStringLiteral("CHEQUES"), QStringLiteral("CODIGO"), code); }
    // Every table a payment writes, counted: nothing written when it stays the same.
    int writtenRows();
    // Balance of the account equals its cash book.
    void expectBalanceIsCashBook(const QString& conta);
};

} // namespace payablestest
