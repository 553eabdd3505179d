#include "StationWork.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "purchasing_stock/SlabReceipt.h"

#include <QDate>
#include <QVariant>

#include <stdexcept>

namespace servertest {

namespace {

int insertWithKey(db::Transaction& tr, const QString& table, const QString& keyColumn, const QString& generator,
                  const QVariantMap& columns) {
    const int key = static_cast<int>(tr.genId(generator));
    QStringList names{keyColumn};
    QStringList params{QStringLiteral(":K")};
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << it.key();
        params << QLatin1Char(':') + it.key();
    }
    db::Statement st(tr, QStringLiteral("insert into %1 (%2) values (%3)")
                             .arg(table, names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    st.bind(QStringLiteral("K"), key);
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        st.bind(it.key(), it.value());
    st.execute();
    return key;
}

QString joined(const QList<int>& values) {
    QStringList out;
    for (int v : values)
        out << QString::number(v);
    return out.join(QLatin1Char(','));
}

QList<int> split(const QString& text) {
    QList<int> out;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << part.toInt();
    return out;
}

} // namespace

orders_products::PostingDocument productQuote(const ShopRows& rows) {
    orders_products::PostingDocument d;
    d.mode = QStringLiteral("1");
    d.payment = orders_products::PaymentTerms::None;
    d.customer = rows.customer;
    d.customerName = QStringLiteral("JOÃO DA OBRA");
    d.date = QDate::currentDate();
    d.sellerCode = QStringLiteral("7");
    d.sellerName = QStringLiteral("MARIA VENDEDORA");
    d.address = {QStringLiteral("Casa"), QStringLiteral("Rua das Pedras, 10"), QString(), QStringLiteral("Centro"),
                 QStringLiteral("Cachoeiro"), QStringLiteral("ES"), QStringLiteral("(28) 3522-0000"),
                 QStringLiteral("29300-000"), QStringLiteral("João"), QString()};
    d.cashForm = QString::number(rows.cashForm);
    d.userName = QStringLiteral("OPERADOR");
    return d;
}

void typeItem(db::Database& database, int owner, int product, double quantity) {
    db::Transaction tr(database);
    db::Statement clear(tr, QStringLiteral("delete from X_MOVITEMP where USUARIO = :U"));
    clear.bind(QStringLiteral("U"), owner);
    clear.execute();
    insertWithKey(tr, QStringLiteral("X_MOVITEMP"), QStringLiteral("COD1"), QStringLiteral("GEN_X_MOVITEMP_ID"),
                  {{QStringLiteral("USUARIO"), owner}, {QStringLiteral("COD_PRODUTO"), QString::number(product)},
                   {QStringLiteral("LINHA"), QStringLiteral("2")}, {QStringLiteral("QTDE"), quantity},
                   {QStringLiteral("PRECO_UNIT"), 10.0}, {QStringLiteral("TOTAL_VISTA"), 10.0 * quantity},
                   {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")}, {QStringLiteral("DESCRICAO"), QStringLiteral("Peça")}});
    tr.commit();
}

ShopRows prepareShop(db::Database& database, int stations, double startStock) {
    ShopRows rows;
    db::Transaction tr(database);
    rows.customer = insertWithKey(tr, QStringLiteral("CLIENTES"), QStringLiteral("CLI_NUMERO"), QStringLiteral("GEN_CLIENTES_ID"),
                                  {{QStringLiteral("CLI_NOME"), QStringLiteral("JOÃO DA OBRA")},
                                   {QStringLiteral("CLI_CPF"), QStringLiteral("529.982.247-25")},
                                   {QStringLiteral("CLI_TIPO"), 1},
                                   {QStringLiteral("CLI_DATA_CADASTRO"), QDate(2020, 5, 4)}});
    rows.cashForm = insertWithKey(tr, QStringLiteral("TABDESH"), QStringLiteral("CODIGO"), QStringLiteral("GEN_TABDESH_ID"),
                                  {{QStringLiteral("DESCRI"), QStringLiteral("DINHEIRO")}});
    for (const char* name : {"GRANITO PRETO", "MARMORE BRANCO", "QUARTZITO"})
        rows.products << insertWithKey(tr, QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), QStringLiteral("GEN_PRODUTOS_ID"),
                                       {{QStringLiteral("DESCRICAO"), QString::fromLatin1(name)},
                                        {QStringLiteral("LINHA"), QStringLiteral("2")},
                                        {QStringLiteral("SALDO_M2"), startStock}});
    rows.slabOrder = insertWithKey(tr, QStringLiteral("ENTRADA"), QStringLiteral("CODIGO"), QStringLiteral("GEN_ENTRADA_ID"),
                                   {{QStringLiteral("TIPO"), QStringLiteral("2")}, {QStringLiteral("APROVADO"), QStringLiteral("OK")},
                                    {QStringLiteral("FORNECEDOR"), QStringLiteral("PEDREIRA SUL")},
                                    {QStringLiteral("DATA_ENTRADA"), QDate(2024, 5, 10)}, {QStringLiteral("VALOR"), 0.0}});
    for (int k = 0; k < stations; ++k) {
        const int product = rows.products[k % rows.products.size()];
        rows.itemProducts << product;
        rows.slabItems << insertWithKey(tr, QStringLiteral("ENTRADA1"), QStringLiteral("CODIGO"), QStringLiteral("GEN_ENTRADA1_ID"),
                                        {{QStringLiteral("N_ENTRADA"), rows.slabOrder}, {QStringLiteral("COD_PRO"), product},
                                         {QStringLiteral("PRODUTO"), QStringLiteral("CHAPA %1").arg(product)},
                                         {QStringLiteral("QTDE"), 1000.0}, {QStringLiteral("VALOR"), 100.0},
                                         {QStringLiteral("TIPO"), QStringLiteral("1")}, {QStringLiteral("COMP"), 2.0},
                                         {QStringLiteral("ALTURA"), 1.0}, {QStringLiteral("DATA_ENTRADA"), QDate(2024, 5, 10)}});
    }
    tr.commit();
    return rows;
}

ProductOrder prepareProductOrder(db::Database& database, const ShopRows& rows) {
    ProductOrder order;
    db::Transaction tr(database);
    order.document = insertWithKey(tr, QStringLiteral("ENTRADA"), QStringLiteral("CODIGO"), QStringLiteral("GEN_ENTRADA_ID"),
                                   {{QStringLiteral("TIPO"), QStringLiteral("2")}, {QStringLiteral("APROVADO"), QStringLiteral("OK")},
                                    {QStringLiteral("ID"), QStringLiteral("1")}, {QStringLiteral("FORNECEDOR"), QStringLiteral("DISTRIBUIDORA NORTE")},
                                    {QStringLiteral("DATA_ENTRADA"), QDate(2024, 5, 10)}, {QStringLiteral("VALOR"), 0.0}});
    for (int product : rows.products)
        order.items << insertWithKey(tr, QStringLiteral("ENTRADA1"), QStringLiteral("CODIGO"), QStringLiteral("GEN_ENTRADA1_ID"),
                                     {{QStringLiteral("N_ENTRADA"), order.document}, {QStringLiteral("COD_PRO"), product},
                                      {QStringLiteral("PRODUTO"), QStringLiteral("PRODUTO %1").arg(product)},
                                      {QStringLiteral("QTDE"), 1000.0}, {QStringLiteral("VALOR"), 10.0},
                                      {QStringLiteral("TIPO"), QStringLiteral("2")}, {QStringLiteral("ID"), QStringLiteral("1")},
                                      {QStringLiteral("DATA_ENTRADA"), QDate(2024, 5, 10)}});
    tr.commit();
    return order;
}

QStringList stationArguments(const ShopRows& rows, int station) {
    return {QString::number(rows.customer), QString::number(rows.cashForm), joined(rows.products),
            QString::number(rows.slabOrder), QString::number(rows.slabItems.value(station)),
            QString::number(rows.itemProducts.value(station))};
}

ShopRows shopFromArguments(const QStringList& a) {
    if (a.size() < 6)
        throw std::invalid_argument("customer cashForm products slabOrder slabItem itemProduct");
    ShopRows rows;
    rows.customer = a[0].toInt();
    rows.cashForm = a[1].toInt();
    rows.products = split(a[2]);
    rows.slabOrder = a[3].toInt();
    rows.slabItems = {a[4].toInt()};
    rows.itemProducts = {a[5].toInt()};
    return rows;
}

Sale sell(db::Database& database, const ShopRows& rows, int owner, int product, double quantity,
          const shell::LockRetry& retry, const orders_products::OrderPosting::BeforeCommit& hold) {
    typeItem(database, owner, product, quantity);
    Sale sale;
    orders_products::OrderPosting quote(database, owner);
    quote.setLockRetry(retry);
    const orders_products::PostingResult quoted = quote.post(productQuote(rows));
    sale.document = quoted.codigo;

    orders_products::PostingDocument order = productQuote(rows);
    order.mode = QStringLiteral("2");
    order.codigo = sale.document;
    order.loaded = quoted.stored;
    order.order = true;
    order.payment = orders_products::PaymentTerms::Cash;
    orders_products::OrderPosting posting(database, owner);
    posting.setLockRetry(retry);
    posting.setBeforeCommit(hold);
    sale.contract = posting.post(order).contrato.value_or(0);
    return sale;
}

purchasing_stock::BatchReceipt batchReceipt(const ShopRows& rows, int station, int slabs) {
    purchasing_stock::BatchReceipt r;
    r.document = rows.slabOrder;
    r.item = rows.slabItems.value(station);
    r.slabs = slabs;
    r.comp = 2;
    r.altura = 1;
    r.vlCusto = 90;
    r.vlVenda = 180;
    r.moeda = QStringLiteral("Real");
    r.lote = QString::number(station + 1);
    r.vlNota = 100;
    r.nota = QStringLiteral("NF-%1").arg(station + 1);
    r.data = QDate(2024, 6, 20);
    return r;
}

QStringList receive(db::Database& database, const ShopRows& rows, int station, int slabs, const shell::LockRetry& retry) {
    const purchasing_stock::BatchReceipt r = batchReceipt(rows, station, slabs);
    QStringList numbers;
    shell::retryWhileLocked(retry, QStringLiteral("O produto ficou ocupado por outra estação."), [&] {
        numbers = purchasing_stock::receiveBatch(database, r).value_or(purchasing_stock::ReceivedBatch{}).numbers;
    });
    return numbers;
}

StoredOrder prepareStoredOrder(db::Database& database, const ShopRows& rows) {
    StoredOrder order;
    db::Transaction tr(database);
    order.document = insertWithKey(tr, QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), QStringLiteral("GEN_MOVIMENTO_ID"),
                                   {{QStringLiteral("TIPO"), QStringLiteral("2")}, {QStringLiteral("TIPO_V"), QStringLiteral("1")},
                                    {QStringLiteral("CODCLI"), QString::number(rows.customer)},
                                    {QStringLiteral("NOMCLI"), QStringLiteral("JOÃO DA OBRA")},
                                    {QStringLiteral("DATA"), QDate(2024, 6, 20)}, {QStringLiteral("VALOR"), 30.0 * rows.products.size()}});
    for (int product : rows.products)
        order.items << insertWithKey(tr, QStringLiteral("MOVIMENTO1"), QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"),
                                     {{QStringLiteral("N_VENDAS"), order.document}, {QStringLiteral("TIPO"), QStringLiteral("2")},
                                      {QStringLiteral("COD_PRODUTO"), QString::number(product)},
                                      {QStringLiteral("DESCRICAO"), QStringLiteral("PEÇA %1").arg(product)},
                                      {QStringLiteral("TIPO_ITEM"), QStringLiteral("2")}, {QStringLiteral("QTDE"), 3.0},
                                      {QStringLiteral("TOTAL_VISTA"), 30.0}, {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")}});
    tr.commit();
    return order;
}

void consultForManifest(db::Database& database, int owner, int order, int markedItem) {
    db::Transaction tr(database);
    db::Statement clear(tr, QStringLiteral("delete from X_MOVITEMP where USUARIO = :U"));
    clear.bind(QStringLiteral("U"), owner);
    clear.execute();
    // The item's line travels in its TIPO_ITEM and its delivered mark in OS, crossed over.
    db::Statement copy(tr, QStringLiteral(
        "insert into X_MOVITEMP (COD1, USUARIO, I_VENDAS, COD_PRODUTO, DESCRICAO, LINHA, QTDE, QTDE_M2, TOTAL_VISTA, AMBIENTE, "
        "TIPO_ITEM) select gen_id(GEN_X_MOVITEMP_ID, 1), :U, I_VENDAS, COD_PRODUTO, DESCRICAO, TIPO_ITEM, QTDE, QTDE_M2, "
        "TOTAL_VISTA, AMBIENTE, case when I_VENDAS = :I then 'X' else OS end from MOVIMENTO1 where N_VENDAS = :N"));
    copy.bind(QStringLiteral("U"), owner);
    copy.bind(QStringLiteral("I"), markedItem);
    copy.bind(QStringLiteral("N"), order);
    copy.execute();
    tr.commit();
}

} // namespace servertest
