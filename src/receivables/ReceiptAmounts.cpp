/*
 * Works out what the amount boxes show after each event, with no database access and no state of
 * its own. Selecting a row or loading a list replaces the boxes with the instalment's stored
 * amounts before computing; the other events build on what is shown. proposedInterest supplies the
 * interest, and propose derives the amount to receive and the total from it.
 */
#include "receivables/ReceiptAmounts.h"

#include "platform/text/Format.h"

namespace receivables {

namespace {

double money(double value) { return text::roundMoney(value); }

} // namespace

double proposedInterest(const Instalment& i, const InterestRule& rule, const QDate& receiptDate, double base,
                        double shown) {
    if (!rule.charge)
        return shown;
    if (i.settled())
        return i.juros;
    // A missing date on either side counts as zero days, so no interest is proposed.
    const qint64 late = receiptDate.isValid() && i.dtven.isValid() ? i.dtven.daysTo(receiptDate) : 0;
    if (late <= 0)
        return 0;
    // For example, 0.1 percent a day, 10 days late on 250.00: 0.1 * 10 * 250 / 100 = 2.50.
    return money(rule.ratePerDay * static_cast<double>(late) * base / 100);
}

ReceiptBoxes propose(AmountEvent event, const Instalment& i, const InterestRule& rule, const QDate& date,
                     ReceiptBoxes b) {
    const double due = money(i.valorPa - i.valorPg);
    const double balance = i.balance();
    auto takeStored = [&] {
        b.juros = i.juros;
        b.multa = i.multa;
        b.tarifa = i.tarifa;
        b.desconto = i.cartorio;
    };
    switch (event) {
    case AmountEvent::RowSelected:
        takeStored();
        // The bare balance goes in first as the base for the interest; only afterwards is interest
        // added to the box. Adding it earlier would charge interest on interest.
        b.valorBaixa = balance;
        b.juros = proposedInterest(i, rule, date, b.valorBaixa, b.juros);
        b.valorTotal = rule.charge ? money(due + b.juros + b.multa + b.tarifa - b.desconto) : money(due - b.desconto);
        b.valorBaixa = money(balance + b.juros);
        break;
    case AmountEvent::FilterLoaded:
        takeStored();
        b.valorBaixa = due;
        b.juros = proposedInterest(i, rule, date, b.valorBaixa, b.juros);
        b.valorTotal = rule.charge ? money(due + b.juros + b.multa + b.tarifa - b.desconto)
                                   : money(due + b.multa + b.tarifa - b.desconto);
        break;
    case AmountEvent::CustomerLoaded:
        takeStored();
        b.valorBaixa = due;
        b.juros = proposedInterest(i, rule, date, b.valorBaixa, b.juros);
        b.valorTotal = rule.charge ? money(due + b.juros) : due;
        break;
    case AmountEvent::DateLeft:
        b.valorBaixa = due;
        b.juros = proposedInterest(i, rule, date, b.valorBaixa, b.juros);
        b.valorTotal = rule.charge ? money(due + b.juros) : due;
        break;
    case AmountEvent::AmountLeft:
        if (!rule.charge)
            b.valorTotal = due;
        else if (!i.settled())
            b.valorTotal = money(b.valorBaixa + b.juros);
        break;
    case AmountEvent::InterestOrDiscountLeft:
        // Starts from the balance, not from the box, so leaving the field twice does not add the
        // interest twice.
        b.valorBaixa = money(balance + b.juros - b.desconto);
        break;
    case AmountEvent::FineOrFeeLeft:
        b.valorTotal = money(b.multa + b.juros + b.tarifa - b.desconto + b.valorBaixa);
        break;
    }
    return b;
}

} // namespace receivables
