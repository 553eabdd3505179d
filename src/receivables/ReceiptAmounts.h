#pragma once

#include "receivables/Instalment.h"

#include <QDate>

namespace receivables {

// The interest the receiving window proposes for late payment (PARAM.C_JUROS and PARAM.JUROS).
struct InterestRule {
    bool charge = false;      // C_JUROS '1'
    double ratePerDay = 0;    // percent a day, simple interest
};

// The amount boxes of the receiving window: "Juros", "Multa:", "Tarifa", "Desconto", "Vl. Baixa:"
// and "Valor Total".
struct ReceiptBoxes {
    double juros = 0;
    double multa = 0;
    double tarifa = 0;
    double desconto = 0;
    double valorBaixa = 0;
    double valorTotal = 0;
};

// What changed on the window, each with its own proposal of the amounts.
enum class AmountEvent {
    RowSelected,            // a row clicked, or reached with the keyboard
    FilterLoaded,           // the list loaded after a filter or a sort
    CustomerLoaded,         // the list loaded after the customer's name or an order was searched
    DateLeft,               // "Data:" typed and left
    AmountLeft,             // "Vl. Baixa:" left
    InterestOrDiscountLeft, // "Juros" or "Desconto" left
    FineOrFeeLeft,          // "Multa:" or "Tarifa" left
};

// The interest on base for a receipt on that date: the rate times the days past the due date
// (none before it) times base, to the cent; a settled instalment shows the interest it was
// received with; without interest charging the box keeps what it shows.
double proposedInterest(const Instalment& instalment, const InterestRule& rule, const QDate& receiptDate, double base,
                        double shown);

// The boxes after the event, from the boxes as shown before it. Every amount is worked out to the
// cent, as the boxes show it. Selecting a row or loading a list takes the row's stored interest,
// fine, fee and discount first, so no box keeps a value of another instalment.
ReceiptBoxes propose(AmountEvent event, const Instalment& instalment, const InterestRule& rule,
                     const QDate& receiptDate, ReceiptBoxes shown);

} // namespace receivables
