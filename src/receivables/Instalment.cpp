/*
 * Turns CONTASR rows into Instalment values and does the money arithmetic on them. The select list
 * and the reader work as a pair: a statement built with instalmentColumns can be passed to either
 * instalmentFrom, and both share one template. Comparisons go through inCents, so binary fractions
 * never decide a result.
 */
#include "receivables/Instalment.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/text/Format.h"

#include <cmath>

namespace receivables {

namespace {

// Must hold every column read() asks for by name; a field added there needs its column here too.
const char* const kColumns[] = {"CODIGO",   "C_VENDA", "C_CLIENTE", "CLIENTE", "DTLAN", "DTVEN",   "DTPGTO",
                                "VALOR_PA", "VALOR_PG", "SEQU",     "TIPO",    "HIST_PGTO", "JUROS", "MULTA",
                                "TARIFA",   "CARTORIO", "IE_B",     "IE_D",    "FPGTO",  "COMENTARIO"};

bool sameCents(double a, double b) { return inCents(a) == inCents(b); }

template <class Row>
Instalment read(Row&& value) {
    Instalment i;
    i.codigo = value("CODIGO").toInt();
    i.cVenda = value("C_VENDA").toInt();
    i.cCliente = value("C_CLIENTE").toInt();
    i.cliente = value("CLIENTE").toString();
    i.dtlan = value("DTLAN").toDate();
    i.dtven = value("DTVEN").toDate();
    i.dtpgto = value("DTPGTO").toDate();
    // An empty amount counts as nothing, as the window's fields read it.
    i.valorPa = value("VALOR_PA").toDouble();
    i.valorPg = value("VALOR_PG").toDouble();
    i.sequ = value("SEQU").toInt();
    i.tipo = value("TIPO").toString();
    i.histPgto = value("HIST_PGTO").toString();
    i.juros = value("JUROS").toDouble();
    i.multa = value("MULTA").toDouble();
    i.tarifa = value("TARIFA").toDouble();
    i.cartorio = value("CARTORIO").toDouble();
    i.ieB = value("IE_B").toString();
    i.ieD = value("IE_D").toString();
    i.fpgto = value("FPGTO").toString();
    i.comentario = value("COMENTARIO").toString();
    return i;
}

} // namespace

// Rounds to the nearest cent, halves away from zero: 10.004 gives 1000, and -0.004 gives 0, so it
// is no credit.
qint64 inCents(double amount) { return std::llround(amount * 100); }

QVariant nullWhenEmpty(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

bool Instalment::printed() const { return ieB == QLatin1String("1") || ieD == QLatin1String("1"); }

bool Instalment::customerCredit() const { return inCents(valorPa) < 0; }

// With 100.00 owed, 60.00 received and 5.00 discount, 35.00 is left.
double Instalment::balance() const { return text::roundMoney(valorPa - (valorPg + cartorio)); }

// Leaves out fields such as the customer, TIPO and the charges, so a change to those alone still
// compares equal.
bool Instalment::sameAs(const Instalment& o) const {
    return codigo == o.codigo && cVenda == o.cVenda && dtven == o.dtven && sameCents(valorPa, o.valorPa) &&
           sameCents(valorPg, o.valorPg) && sameCents(cartorio, o.cartorio) && histPgto == o.histPgto &&
           ieB == o.ieB && ieD == o.ieD;
}

QString instalmentColumns() {
    QStringList columns;
    for (const char* c : kColumns)
        columns << QString::fromLatin1(c);
    return columns.join(QStringLiteral(", "));
}

Instalment instalmentFrom(db::Query& row) {
    return read([&row](const char* column) { return row.value(QString::fromLatin1(column)); });
}

Instalment instalmentFrom(const db::Statement& row) {
    return read([&row](const char* column) { return row.value(QString::fromLatin1(column)); });
}

// Owing 100.00 with 60.00 received, 39.99 settles it (10000 <= 9999 + 1), while 39.98 does not.
bool settles(const Instalment& i, double amount, double discount) {
    // In cents, so that 99.99 + 0.01 is 100.00 and not a hair below it.
    return inCents(i.valorPa) <= inCents(discount + amount + i.valorPg) + inCents(kSettleTolerance);
}

} // namespace receivables
