/*
 * Seeds the register rows an order refers to, then posts orders through OrderPosting, so the
 * receivables the tests work on come from the real posting instead of hand-written CONTASR rows.
 * The parties are committed first, and their keys travel in OrderParties to every later order.
 * Both public posting functions end in one shared routine, to which each hands the order's total,
 * its instalments and a callback that fills in the payment. That routine commits the work rows,
 * posts, reads the resulting receivables back and deletes the work rows, so orders can be posted
 * one after another.
 */
#include "ReceivableOrders.h"

#include "orders_products/OrderPosting.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace receivablestest {

namespace {

// This value goes into USUARIO of the work rows, into OrderPosting and into the closing delete, so
// all three must keep using the same one.
constexpr int kOwner = 1;   // whose work rows hold the order being posted

// Draws the key from the generator named after the table (CLIENTES uses GEN_CLIENTES_ID) and
// returns it. The row stays uncommitted until the caller commits. Table and column names are put
// into the SQL text, so they must be fixed identifiers; the values are bound.
int insertRow(db::Transaction& tr, const QString& table, const QString& keyColumn, const QVariantMap& row) {
    const int key = static_cast<int>(tr.genId(QStringLiteral("GEN_%1_ID").arg(table)));
    // K is taken by the key, so no column in the map may be called K. With COD1 as key column and
    // a map holding VALOR, the text becomes "(COD1,VALOR) values (:K,:VALOR)".
    QStringList names{keyColumn}, params{QStringLiteral(":K")};
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        names << it.key();
        params << QLatin1Char(':') + it.key();
    }
    db::Statement st(tr, QStringLiteral("insert into %1 (%2) values (%3)")
                             .arg(table, names.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
    st.bind(QStringLiteral("K"), key);
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        st.bind(it.key(), it.value());
    st.execute();
    return key;
}

} // namespace

OrderParties addOrderParties(db::Database& database) {
    OrderParties p;
    db::Transaction tr(database);
    p.customer = insertRow(tr, QStringLiteral("CLIENTES"), QStringLiteral("CLI_NUMERO"),
                           {{QStringLiteral("CLI_NOME"), QStringLiteral("JOÃO DA OBRA")},
                            {QStringLiteral("CLI_CPF"), QStringLiteral("529.982.247-25")},
                            {QStringLiteral("CLI_TIPO"), 1},
                            {QStringLiteral("CLI_DATA_CADASTRO"), QDate(2020, 5, 4)}});
    p.seller = insertRow(tr, QStringLiteral("FUNCIONARIOS"), QStringLiteral("CODIGO"),
                         {{QStringLiteral("NOME"), QStringLiteral("MARIA VENDEDORA")},
                          {QStringLiteral("SETOR"), QStringLiteral("1")},
                          {QStringLiteral("DTADM"), QDate(2019, 3, 1)}});
    p.architect = insertRow(tr, QStringLiteral("ARQUITETO"), QStringLiteral("CODIGO"),
                            {{QStringLiteral("DESCRICAO"), QStringLiteral("ANA ARQUITETA")}});
    p.boleto = insertRow(tr, QStringLiteral("TABDESH"), QStringLiteral("CODIGO"), {{QStringLiteral("DESCRI"), QStringLiteral("Boleto")}});
    p.duplicata =
        insertRow(tr, QStringLiteral("TABDESH"), QStringLiteral("CODIGO"), {{QStringLiteral("DESCRI"), QStringLiteral("Duplicata")}});
    p.product = insertRow(tr, QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"),
                          {{QStringLiteral("DESCRICAO"), QStringLiteral("BANCADA DE GRANITO")},
                           {QStringLiteral("LINHA"), QStringLiteral("3")},
                           {QStringLiteral("COMISSAO1"), 5.0}});
    // Posting starts from the database and not from this transaction, so the keys returned are of
    // use to it only once these rows are committed.
    tr.commit();
    return p;
}

// The names are literals repeated from addOrderParties, not read back, so a name changed there
// must be changed here too.
orders_products::PostingDocument partiesDocument(const OrderParties& parties, const QDate& date) {
    orders_products::PostingDocument d;
    d.customer = parties.customer;
    d.customerName = QStringLiteral("JOÃO DA OBRA");
    d.date = date;
    d.sellerCode = QString::number(parties.seller);
    d.sellerName = QStringLiteral("MARIA VENDEDORA");
    d.architectCode = QString::number(parties.architect);
    d.architectName = QStringLiteral("ANA ARQUITETA");
    d.architectPercent = 5;
    // Filled by position: the order of the values must follow the fields of the address, and the
    // two empty strings hold the places of fields left blank.
    d.address = {QStringLiteral("Casa"), QStringLiteral("Rua das Pedras, 10"), QString(), QStringLiteral("Centro"),
                 QStringLiteral("Cachoeiro"), QStringLiteral("ES"), QStringLiteral("(28) 3522-0000"),
                 QStringLiteral("29300-000"), QStringLiteral("João"), QString()};
    d.userName = QStringLiteral("OPERADOR");
    return d;
}

namespace {

// The order window's work rows (one item for the whole total, and the instalments), then the
// posting of the document the caller completes with its payment.
PostedOrder post(db::Database& database, const OrderParties& parties, double total,
                 const QList<QPair<QDate, double>>& instalments, const QDate& orderDate,
                 const std::function<void(orders_products::PostingDocument&)>& payment) {
    {
        db::Transaction tr(database);
        // A single item of quantity 1 whose unit price is the total, so the items add up to the
        // order whatever the instalments are: four of 500 give one item of 2000.
        insertRow(tr, QStringLiteral("X_MOVITEMP"), QStringLiteral("COD1"),
                  {{QStringLiteral("USUARIO"), kOwner}, {QStringLiteral("COD_PRODUTO"), QString::number(parties.product)},
                   {QStringLiteral("DESCRICAO"), QStringLiteral("BANCADA DE GRANITO")}, {QStringLiteral("LINHA"), QStringLiteral("3")},
                   {QStringLiteral("QTDE"), 1.0}, {QStringLiteral("PRECO_UNIT"), total}, {QStringLiteral("TOTAL_VISTA"), total},
                   {QStringLiteral("UN"), QStringLiteral("PC")}, {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")}});
        // Counts from "1" in the order of the list given. A down payment gets no row here; it
        // reaches the posting through the document.
        int parcela = 0;
        for (const auto& [due, amount] : instalments)
            insertRow(tr, QStringLiteral("X_PARCETEMP"), QStringLiteral("COD1"),
                      {{QStringLiteral("PARCELA"), QString::number(++parcela)}, {QStringLiteral("VENCIMENTO"), due},
                       {QStringLiteral("VALOR"), amount}, {QStringLiteral("USUARIO"), kOwner}});
        tr.commit();
    }
    orders_products::PostingDocument d = partiesDocument(parties, orderDate);
    d.mode = QStringLiteral("1");
    d.order = true;
    // Runs after the common fields are set, so the caller's payment can add to them or replace
    // them.
    payment(d);
    PostedOrder o;
    o.codigo = orders_products::OrderPosting(database, kOwner).post(d).codigo;

    // A transaction begun after the posting, so that it sees the receivables just written.
    db::Transaction tr(database);
    db::Statement rows(tr, QStringLiteral("select CODIGO, DTVEN from CONTASR where C_VENDA = :V order by DTVEN, SEQU, CODIGO"));
    rows.bind(QStringLiteral("V"), o.codigo);
    rows.openCursor();
    while (rows.fetch()) {
        // Both lists grow together: the same index in each means the same receivable.
        o.instalments << rows.value(0).toInt();
        o.dues << rows.value(1).toDate();
    }
    rows.closeCursor();
    // The next order's work rows start empty, as the order window leaves them after a save.
    for (const char* table : {"X_MOVITEMP", "X_PARCETEMP"}) {
        db::Statement clear(tr, QStringLiteral("delete from %1 where USUARIO = :U").arg(QLatin1String(table)));
        clear.bind(QStringLiteral("U"), kOwner);
        clear.execute();
    }
    tr.commit();
    return o;
}

} // namespace

// The down payment counts in the total but not in the instalment rows: 100 down and two
// instalments of 500 make an order of 1100 with two rows.
PostedOrder postOrderWithInstalments(db::Database& database, const OrderParties& parties,
                                     const QList<QPair<QDate, double>>& instalments, const QDate& orderDate,
                                     double downPayment) {
    double total = downPayment;
    for (const auto& [due, amount] : instalments)
        total += amount;
    // Capturing by reference holds because post calls the function before it returns and does not
    // keep it.
    return post(database, parties, total, instalments, orderDate, [&](orders_products::PostingDocument& d) {
        d.payment = orders_products::PaymentTerms::Instalments;
        d.instalmentForm = QString::number(parties.boleto);
        d.downPayment = downPayment;
        d.downPaymentKind = QStringLiteral("Dinheiro");
    });
}

// The empty list means no X_PARCETEMP rows are written; the document carries the cash terms and
// their form instead.
PostedOrder postCashOrder(db::Database& database, const OrderParties& parties, double total, const QDate& orderDate) {
    return post(database, parties, total, {}, orderDate, [&](orders_products::PostingDocument& d) {
        d.payment = orders_products::PaymentTerms::Cash;
        d.cashForm = QString::number(parties.duplicata);
    });
}

} // namespace receivablestest
