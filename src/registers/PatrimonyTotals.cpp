#include "registers/PatrimonyTotals.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"

namespace registers {

void PatrimonyTotals::add(const db::Query& q) {
    // Dialect 1 keeps the amounts as binary doubles: the sums are rounded to the cent as they grow.
    acquisition = text::roundMoney(acquisition + q.findField(QStringLiteral("VALOR_AQUISICAO"))->asFloat());
    current = text::roundMoney(current + q.findField(QStringLiteral("VALOR_ATUAL"))->asFloat());
}

PatrimonyTotals sumPatrimony(db::Query& q) {
    PatrimonyTotals totals;
    if (!q.isActive())
        return totals;
    for (q.first(); !q.eof(); q.next())
        totals.add(q);
    q.last();
    return totals;
}

} // namespace registers
