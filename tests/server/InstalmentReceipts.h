#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db { class Database; }

namespace servertest {

// Orders of one customer posted by the order posting as the order window saves them, each with
// its instalments (500.00 each, none due yet) and their seller's and architect's commission rows,
// and the account the workstations receive into.
struct ReceivableOrders {
    QString conta = QStringLiteral("CAIXA");
    QList<int> orders;
    QList<int> instalments;   // CONTASR.CODIGO of every order's instalments
};
ReceivableOrders prepareReceivables(db::Database& database, int orders, int instalmentsPerOrder);

// server_station instalments <location> <station> <rounds> <account> <instalment,...>
//   Each round reads one of the instalments as the receiving window lists it and, a moment later,
//   receives it (all that is left, or half of it) when it is open, or reverses part or all of what
//   was received when it is settled, through the receiving window's posting. It writes one line
//   per operation:
//     RECEIVED <instalment> <amount> <caixa key>   REVERSED <instalment> <amount> <caixa key>
//     STALE <instalment> (changed at another workstation since it was read: nothing written)
//     BUSY <instalment>  (other workstations kept it busy past the retries: nothing written)
int runInstalmentReceipts(const QStringList& arguments);

} // namespace servertest
