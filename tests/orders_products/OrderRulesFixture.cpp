/*
 * Seeds a test database for the order rules and reads back what was committed. The constructor
 * adds a customer and two payment forms, and document() copies their codes into the posting it
 * builds; the work rows are added separately, under an owner's code. Parameter changes and reads
 * each go through an attachment of their own, so a test sees committed rows and not its own
 * pending work. The snapshots are built from those same reads and turn whole tables into text that
 * can be compared.
 */
#include "OrderRulesFixture.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QStringList>

namespace orderstest {

// The customer's name is repeated in document(), which does not read it back from the row, so the
// two have to change together.
OrderRulesFixture::OrderRulesFixture() {
    customer = addCustomer({{QStringLiteral("CLI_NOME"), QStringLiteral("JOÃO DA OBRA")},
                            {QStringLiteral("CLI_CPF"), QStringLiteral("529.982.247-25")},
                            {QStringLiteral("CLI_TIPO"), 1}});
    cashForm = addPaymentForm(QStringLiteral("DINHEIRO"));
    instalmentForm = addPaymentForm(QStringLiteral("BOLETO"));
}

int OrderRulesFixture::addProduct(const QString& linha, double saldo, double comissao, double salprev) {
    return addRowWithKey(QStringLiteral("PRODUTOS"),
                         {{QStringLiteral("DESCRICAO"), QStringLiteral("PRODUTO ") + linha},
                          {QStringLiteral("LINHA"), linha},
                          {QStringLiteral("SALDO_M2"), saldo},
                          {QStringLiteral("SALPREV"), salprev},
                          {QStringLiteral("COMISSAO1"), comissao}},
                         QStringLiteral("CODIGO"), QStringLiteral("GEN_PRODUTOS_ID"));
}

// The map is taken by value so the owner can be added to it; a USUARIO the caller put there is
// replaced by owner.
int OrderRulesFixture::addWorkItem(QVariantMap columns, int owner) {
    columns.insert(QStringLiteral("USUARIO"), owner);
    return addRowWithKey(QStringLiteral("X_MOVITEMP"), columns, QStringLiteral("COD1"), QStringLiteral("GEN_X_MOVITEMP_ID"));
}

// The total is the plain product, not rounded to cents: 1.5 at 10.25 gives 15.375. LINHA is 3
// whatever line the product itself was registered with.
int OrderRulesFixture::addUnitItem(int product, double qtde, double preco, const QString& room, int owner) {
    return addWorkItem({{QStringLiteral("COD_PRODUTO"), QString::number(product)},
                        {QStringLiteral("DESCRICAO"), QStringLiteral("ITEM %1").arg(product)},
                        {QStringLiteral("LINHA"), QStringLiteral("3")},
                        {QStringLiteral("QTDE"), qtde},
                        {QStringLiteral("PRECO_UNIT"), preco},
                        {QStringLiteral("TOTAL_VISTA"), qtde * preco},
                        {QStringLiteral("UN"), QStringLiteral("PC")},
                        {QStringLiteral("AMBIENTE"), room}},
                       owner);
}

// Nothing ties the amount to the items' total; a test that needs instalments adding up to its
// order chooses the amounts itself.
void OrderRulesFixture::addInstalmentRow(const QString& parcela, const QDate& due, double valor, int owner) {
    addRowWithKey(QStringLiteral("X_PARCETEMP"),
                  {{QStringLiteral("PARCELA"), parcela}, {QStringLiteral("VENCIMENTO"), due},
                   {QStringLiteral("VALOR"), valor}, {QStringLiteral("USUARIO"), owner}},
                  QStringLiteral("COD1"), QStringLiteral("GEN_X_PARCETEMP_ID"));
}

// Column names become both the SQL text and the parameter names: columns A and B give "update
// PARAM set A = :A, B = :B". At least one column is needed, or the statement has no assignment.
// There is no where clause, so every row of PARAM changes.
void OrderRulesFixture::setParam(const QVariantMap& columns) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    QStringList sets;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        sets << QStringLiteral("%1 = :%1").arg(it.key());
    db::Statement st(tr, QStringLiteral("update PARAM set %1").arg(sets.join(QStringLiteral(", "))));
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        st.bind(it.key(), it.value());
    st.execute();
    tr.commit();
}

int OrderRulesFixture::addPaymentForm(const QString& name, bool cheques) {
    return addRowWithKey(QStringLiteral("TABDESH"),
                         {{QStringLiteral("DESCRI"), name},
                          {QStringLiteral("PLCONC"), cheques ? QVariant(QStringLiteral("X")) : QVariant()}},
                         QStringLiteral("CODIGO"), QStringLiteral("GEN_TABDESH_ID"));
}

// Builds the header only and writes nothing. The customer and form codes are read from the
// fixture's fields at the call, so a test may change them beforehand.
orders_products::PostingDocument OrderRulesFixture::document(bool order, orders_products::PaymentTerms payment) const {
    orders_products::PostingDocument d;
    d.mode = QStringLiteral("1");
    d.order = order;
    d.payment = payment;
    d.customer = customer;
    d.customerName = QStringLiteral("JOÃO DA OBRA");
    d.date = QDate::currentDate();
    d.sellerCode = QStringLiteral("7");
    d.sellerName = QStringLiteral("MARIA VENDEDORA");
    d.marketing = QStringLiteral("INDICAÇÃO");
    d.obs = QStringLiteral("Entrega combinada");
    d.deliveryTerm = QStringLiteral("30 dias");
    d.address = {QStringLiteral("Casa"), QStringLiteral("Rua das Pedras, 10"), QString(), QStringLiteral("Centro"),
                 QStringLiteral("Cachoeiro"), QStringLiteral("ES"), QStringLiteral("(28) 3522-0000"),
                 QStringLiteral("29300-000"), QStringLiteral("João"), QStringLiteral("obra@exemplo.com.br")};
    d.cashForm = QString::number(cashForm);
    d.instalmentForm = QString::number(instalmentForm);
    d.userName = QStringLiteral("OPERADOR");
    return d;
}

// The attachment is declared before the transaction and the statement, so it is destroyed after
// both. Each row is a map, which orders its columns by name and not as the select lists them.
QList<QVariantMap> OrderRulesFixture::committedRows(const QString& sql, const QVariantMap& params) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        st.bind(it.key(), it.value());
    st.openCursor();
    QList<QVariantMap> rows;
    while (st.fetch()) {
        rows << st.rowValues();
    }
    st.closeCursor();
    return rows;
}

// The first value is that of the first column by name: "select B, A" would return A, so select a
// single column. No row gives an invalid QVariant.
QVariant OrderRulesFixture::committedValue(const QString& sql, const QVariantMap& params) {
    const QList<QVariantMap> rows = committedRows(sql, params);
    return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
}

// Ordering by the key makes equal contents give equal text. A row reads like
// "CODIGO=5;DESCRI=BOLETO".
QString OrderRulesFixture::tableSnapshot(const QString& table, const QString& key) {
    QStringList out;
    for (const QVariantMap& row : committedRows(QStringLiteral("select * from %1 order by %2").arg(table, key))) {
        QStringList cells;
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            cells << it.key() + QLatin1Char('=') + it.value().toString();
        out << cells.join(QLatin1Char(';'));
    }
    return out.join(QLatin1Char('\n'));
}

// Each table is read in its own transaction, so nothing else may be committing meanwhile.
QString OrderRulesFixture::snapshot() {
    QStringList out;
    // A table not listed here can change without two snapshots differing, so a posting that starts
    // writing to another one needs it added.
    const struct { const char* table; const char* key; } tables[] = {
        {"MOVIMENTO", "CODIGO"}, {"MOVIMENTO1", "I_VENDAS"}, {"CONTASR", "CODIGO"}, {"COMISSOES", "CODIGO"},
        {"COMIARQ", "CODIGO"}, {"PRODUTOS", "CODIGO"}, {"CODIFICADOR", "CODIGO"}, {"X_MOVITEMP", "COD1"},
        {"X_PARCETEMP", "COD1"}, {"CHEQUES", "CODIGO"}, {"CHAPA", "CODIGO"},
    };
    for (const auto& table : tables)
        out << QString::fromLatin1(table.table) + QLatin1Char('\n') +
                   tableSnapshot(QString::fromLatin1(table.table), QString::fromLatin1(table.key));
    return out.join(QLatin1Char('\n'));
}

} // namespace orderstest
