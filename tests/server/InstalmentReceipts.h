#pragma once

#include <QStringList>

namespace servertest {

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
