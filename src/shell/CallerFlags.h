#pragma once

#include <QString>

namespace shell {

// The main window's unit-wide variables that an opener writes before it opens a shared window,
// which reads them to know who called it. Empty (0) when the program starts; nothing resets them,
// so a reader sees the last value any writer left.
struct CallerFlags {
    QString OrigemPesqfun;      // employee search: "1" employee register, "2" customer register
    QString OrigemPespro;       // product search: "1" products order, "2" main window or purchase, "3" delivery
    QString PesquisaAvulsa;     // product search: "1" opened on its own, nothing written back
    QString OrigemRecibos;      // receipts: "1" prefilled from receiving, "2" blank
    QString OrigemPesclirec;    // customer search of receiving: "1" receiving, "2" debits for the customer
    QString OrigemPesqfor;      // supplier search: "1" supplier register, "2" payables entry
    QString OrigemPesqven;      // seller search: "1" sellers, "2" measurers
    QString ModoPesquisaBaixa;  // payables settlement: "1" from the payables entry, "2" from the menu
    int ModoSuporte = 0;        // 1 while support mode is on
};

CallerFlags& callerFlags();
// Back to the values of a program that has just started (tests).
void resetCallerFlags();

} // namespace shell
