#include "SlabSales.h"

#include "orders_products/OrderPosting.h"
#include "orders_products/OrderRefusal.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/KeyCounters.h"

#include <QDate>
#include <QFile>
#include <QThread>
#include <QVariant>

#include <cstdio>

namespace servertest {

namespace {

void say(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

void typeSlabs(db::Database& database, int owner, int product, const QStringList& numbers) {
    db::Transaction tr(database);
    db::Statement clear(tr, QStringLiteral("delete from X_MOVITEMP where USUARIO = :U"));
    clear.bind(QStringLiteral("U"), owner);
    clear.execute();
    db::Statement row(tr, QStringLiteral(
        "insert into X_MOVITEMP (COD1, USUARIO, N_FABRICANTE, COD_PRODUTO, DESCRICAO, LINHA, QTDE, COMPRIMENTO, LARGURA, "
        "PRECO_UNIT, QTDE_M2, TOTAL_VISTA, UN, AMBIENTE) values (gen_id(GEN_X_MOVITEMP_ID, 1), :U, :N, :P, 'GRANITO', '1', "
        "1, 2, 1, 100, 2, 200, 'M2', 'COZINHA')"));
    row.bind(QStringLiteral("U"), owner);
    row.bind(QStringLiteral("P"), QString::number(product));
    for (const QString& n : numbers) {
        row.bind(QStringLiteral("N"), n);
        row.execute();
    }
    tr.commit();
}

orders_products::PostingDocument newSlabQuote(int customer, const QString& cashForm) {
    orders_products::PostingDocument d;
    d.mode = QStringLiteral("1");
    d.slabDocument = true;
    d.customer = customer;
    d.customerName = QStringLiteral("JOÃO DA OBRA");
    d.date = QDate::currentDate();
    d.sellerCode = QStringLiteral("1");
    d.sellerName = QStringLiteral("VENDEDOR");
    d.deliveryTerm = QStringLiteral("10 dias");
    d.cashForm = cashForm;
    d.userName = QStringLiteral("OPERADOR");
    return d;
}

QStringList addFreeSlabs(db::Database& database, int product, int first, int count) {
    db::Transaction tr(database);
    db::Statement st(tr, QStringLiteral(
        "insert into CHAPA (CODIGO, NUMERO, DESCRICAO, COMP, ALTURA, QTDE_M2, VL_VENDA, MOEDA, CODPRO, STATUS) "
        "values (gen_id(GEN_CHAPA_ID, 1), :N, 'GRANITO', 2, 1, 2, 100, 'Real', :P, '0')"));
    st.bind(QStringLiteral("P"), product);
    QStringList out;
    for (int k = first; k < first + count; ++k) {
        out << QStringLiteral("SL%1").arg(k, 4, 10, QLatin1Char('0'));
        st.bind(QStringLiteral("N"), out.last());
        st.execute();
    }
    tr.commit();
    return out;
}

int runSlabSales(const QStringList& a) {
    const QString location = a.value(0);
    const int owner = a.value(1).toInt();
    const QStringList shared = a.value(5).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList own = a.value(6).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString holdFile = a.value(7) == QLatin1String("hold") ? a.value(8) : QString();
    const int product = a.value(4).toInt();
    auto database = db::Database::attach(
        location, shell::workstationLogin(qEnvironmentVariable("TARVO_STATION_USER"), qEnvironmentVariable("TARVO_STATION_PASSWORD")));
    // Eight stations on the same rows meet often: each posting is tried again for up to ~20 s.
    const shell::LockRetry retry{400, 50};

    orders_products::PostingDocument d = newSlabQuote(a.value(2).toInt(), a.value(3));

    typeSlabs(*database, owner, product, own);
    orders_products::OrderPosting quote(*database, owner);
    quote.setLockRetry(retry);
    const orders_products::PostingResult quoted = quote.post(d);
    d.codigo = quoted.codigo;
    say(QStringLiteral("QUOTE %1").arg(d.codigo));

    d.mode = QStringLiteral("2");
    d.loaded = quoted.stored;
    d.order = true;
    d.payment = orders_products::PaymentTerms::Cash;
    QStringList selling = own + shared;
    typeSlabs(*database, owner, product, selling);
    orders_products::OrderPosting order(*database, owner);
    order.setLockRetry(retry);
    if (!holdFile.isEmpty()) {
        order.setBeforeCommit([&](db::Transaction&, const orders_products::PostingResult& r) {
            say(QStringLiteral("HELD %1").arg(r.codigo));
            QFile mark(holdFile);
            mark.open(QIODevice::WriteOnly);
            mark.close();
            for (;;)
                QThread::sleep(1);   // until killed
        });
    }
    orders_products::PostingResult sold;
    try {
        sold = order.post(d);
    } catch (const orders_products::OrderRefusal& refusal) {
        say(QStringLiteral("REFUSED %1 %2").arg(d.codigo).arg(refusal.text()));
        // The user takes the slabs another workstation sold out of the order and saves again.
        selling = own;
        typeSlabs(*database, owner, product, selling);
        sold = order.post(d);
    }
    say(QStringLiteral("SOLD %1 %2 %3").arg(sold.codigo).arg(sold.contrato.value_or(0)).arg(selling.join(QLatin1Char(','))));
    return 0;
}

} // namespace servertest
