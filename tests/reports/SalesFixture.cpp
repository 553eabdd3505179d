/*
 * Writes the rows of a small shop's month straight into the test database, so that the sales
 * analyses have known figures to be checked against. Each add helper copies the caller's column
 * map, sets the key and the main columns over it, fills in TIPO '2' when the caller gave none, and
 * passes the row to insert. seedSales goes through these helpers and also stores the customer
 * numbers in maria, jose and pedro. Code that reads those members, such as
 * addSlabOrderReturnedToReservation, has to run after it, because they are 0 until then.
 */
#include "SalesFixture.h"


#include <QStringList>

namespace reportstest {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

} // namespace

SalesFixture::SalesFixture() {
    // The UPDATE has no WHERE and creates nothing, so it counts on the base fixture having left a
    // row in PARAM.
    t.exec(QStringLiteral("UPDATE PARAM SET LIMITE_C5 = 10, INDICE_COLOCACAO = 20"));
    setCompanyName(QStringLiteral("MARMORARIA MODELO"));
}

void SalesFixture::insert(const QString& table, const QVariantMap& row) { registerstest::insertRow(t.db(), table, row); }

// The named arguments are inserted after the copy, so they replace a CODIGO or DATA the caller put
// in columns. TIPO works the other way round: the caller's value stays and '2' is just the
// default, which is how a quote is written with '1'.
void SalesFixture::addOrder(int code, QDate date, const QVariantMap& columns) {
    QVariantMap row = columns;
    row.insert(QStringLiteral("CODIGO"), code);
    row.insert(QStringLiteral("DATA"), date);
    if (!row.contains(QStringLiteral("TIPO")))
        row.insert(QStringLiteral("TIPO"), QStringLiteral("2"));
    insert(QStringLiteral("MOVIMENTO"), row);
}

void SalesFixture::addItem(int order, QDate date, const QString& product, const QVariantMap& columns) {
    // The counter lives as long as the test process, not the fixture, so item keys go on rising
    // from one test to the next. A test can rely on their order of insertion but not on their
    // values.
    static int key = 0;
    QVariantMap row = columns;
    row.insert(QStringLiteral("I_VENDAS"), ++key);
    row.insert(QStringLiteral("N_VENDAS"), order);
    row.insert(QStringLiteral("DATA"), date);
    row.insert(QStringLiteral("COD_PRODUTO"), product);
    if (!row.contains(QStringLiteral("TIPO")))
        row.insert(QStringLiteral("TIPO"), QStringLiteral("2"));
    insert(QStringLiteral("MOVIMENTO1"), row);
}

void SalesFixture::addSlabOrderReturnedToReservation() {
    addOrder(108, march(15), {{QStringLiteral("TIPO"), QStringLiteral("1")}, {QStringLiteral("ID"), QStringLiteral("1")},
                              {QStringLiteral("CODCLI"), QString::number(pedro)}, {QStringLiteral("NOMCLI"), QStringLiteral("PEDRO")},
                              {QStringLiteral("VENDEDOR"), QStringLiteral("ANA")}, {QStringLiteral("VALOR"), 4707.52}});
    // No TIPO is passed here, so addItem writes '2', while the header above passes '1' explicitly.
    // That difference between header and item is the whole point of this order.
    addItem(108, march(15), QStringLiteral("10"),
            {{QStringLiteral("GRUPO"), QStringLiteral("GRANITOS")}, {QStringLiteral("UM"), QStringLiteral("M2")},
             {QStringLiteral("QTDE"), 1}, {QStringLiteral("QTDE_M2"), 6.5}, {QStringLiteral("TIPO_ITEM"), QStringLiteral("1")},
             {QStringLiteral("TOTAL_VISTA"), 4707.52}, {QStringLiteral("DESCRICAO"), QStringLiteral("CHAPA DEVOLVIDA A RESERVA")},
             {QStringLiteral("PR_CUSTO"), 100}});
}

// One counter serves whichever table is named, so a seller row and an architect row written one
// after the other get different keys. The amount goes to COMISSAO_ARQ in both cases, also for
// sellers.
void SalesFixture::addCommission(const QString& table, const QString& person, QDate date, double amount,
                                 const QVariantMap& columns) {
    static int key = 0;
    QVariantMap row = columns;
    row.insert(QStringLiteral("CODIGO"), ++key);
    row.insert(QStringLiteral("CODVEN"), person);
    row.insert(QStringLiteral("DATA"), date);
    row.insert(QStringLiteral("COMISSAO_ARQ"), amount);
    if (!row.contains(QStringLiteral("TIPO")))
        row.insert(QStringLiteral("TIPO"), QStringLiteral("2"));
    insert(table, row);
}

// The series are flattened one after another with no mark between them, so a chart of two series
// gives the points of the first and then those of the second. A value held as a double is printed
// with at most six significant digits: 4707.52 stays as it is, but 1234567 would read 1.23457e+06.
QStringList SalesFixture::chartPoints(const reports::PeriodReportWindow& window) {
    QStringList out;
    for (const chart::Series& series : window.chartDefinition().series)
        for (const chart::ChartPoint& p : series.points)
            out << p.label + QLatin1Char('=') + QString::number(p.value);
    return out;
}

void SalesFixture::seedSales() {
    const QDate hired(2020, 1, 2);
    const struct { int code; const char* name; const char* sector; } staff[] = {
        {1, "ANA", "1"}, {2, "BRUNO", "1"}, {3, "CARLA", "1"}, {4, "DIEGO", "6"}};
    for (const auto& p : staff)
        insert(QStringLiteral("FUNCIONARIOS"), {{QStringLiteral("CODIGO"), p.code}, {QStringLiteral("DTADM"), hired},
                                                {QStringLiteral("NOME"), s(p.name)}, {QStringLiteral("SETOR"), s(p.sector)}});
    insert(QStringLiteral("ARQUITETO"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRICAO"), s("ARQ. ELISA")},
                                         {QStringLiteral("TELEFONE"), s("3333-1111")}, {QStringLiteral("CELULAR"), s("99999-1111")}});
    insert(QStringLiteral("ARQUITETO"), {{QStringLiteral("CODIGO"), 2}, {QStringLiteral("DESCRICAO"), s("ARQ. FABIO")}});
    const char* groups[] = {"GRANITOS", "MARMORES", "ACESSORIOS", "PEDRAS"};
    for (int g = 0; g < 4; ++g)
        insert(QStringLiteral("GRUPOS"), {{QStringLiteral("CODIGO"), g + 1}, {QStringLiteral("DESCRICAO"), s(groups[g])}});
    // Each entry points at the fixture member that receives its number, so the loop both writes
    // the register and fills maria = 1, jose = 2 and pedro = 3. The orders below read these
    // members by value, so the customers must come first.
    const struct { const char* name; int* number; const char* phone; } customers[] = {
        {"MARIA", &maria, "3333-0001"}, {"JOSE", &jose, "3333-0002"}, {"PEDRO", &pedro, "3333-0003"}};
    int number = 0;
    for (const auto& c : customers) {
        *c.number = ++number;
        insert(QStringLiteral("CLIENTES"), {{QStringLiteral("CLI_NUMERO"), number}, {QStringLiteral("CLI_TIPO"), 1},
                                            {QStringLiteral("CLI_DATA_CADASTRO"), hired}, {QStringLiteral("CLI_NOME"), s(c.name)},
                                            {QStringLiteral("CLI_CPF"), QString::number(number)},
                                            {QStringLiteral("CLI_TELEFONE"), s(c.phone)},
                                            {QStringLiteral("CLI_CELULAR"), s("98888-000") + QString::number(number)}});
    }
    // The gain is stored as given and not worked out from the other columns: product 50 has a
    // price of 400 over a cost of 300 and still carries -30. Products 10 and 20 have neither price
    // nor gain.
    const struct { int code; const char* name; const char* line; const char* origin; double cost, loss, freight, tax, commission, price, gain; } products[] = {
        {10, "GRANITO PRETO", "1", "1", 100, 10, 5, 12, 3, 0, 0},
        {20, "MARMORE CARRARA", "1", "2", 60, 0, 0, 10, 2, 0, 0},
        {30, "CUBA INOX", "2", "1", 150, 0, 0, 0, 0, 200, 50},
        {40, "INSTALACAO", "4", "1", 0, 0, 0, 0, 0, 0, 0},
        {50, "PIA", "2", "1", 300, 0, 0, 0, 5, 400, -30}};
    for (const auto& p : products)
        addProduct(p.code, s(p.name), s(p.line),
                   {{QStringLiteral("ORIGEM"), s(p.origin)}, {QStringLiteral("CUSTO"), p.cost}, {QStringLiteral("PERDA"), p.loss},
                    {QStringLiteral("FRETE"), p.freight}, {QStringLiteral("ICMS_D"), p.tax},
                    {QStringLiteral("COMISSAO1"), p.commission}, {QStringLiteral("VL_VENDA"), p.price},
                    {QStringLiteral("GANHO_LIQ"), p.gain}});

    // The fixed columns are laid over the extra ones, and addOrder then adds code, date and the
    // default TIPO. An extra TIPO therefore reaches the table, while an extra VALOR would be
    // replaced.
    auto order = [&](int code, QDate date, int customer, const char* name, const char* seller, const QVariant& architect,
                     double value, const QVariantMap& more = {}) {
        QVariantMap row = more;
        row.insert(QStringLiteral("CODCLI"), QString::number(customer));
        row.insert(QStringLiteral("NOMCLI"), s(name));
        row.insert(QStringLiteral("VENDEDOR"), s(seller));
        row.insert(QStringLiteral("ARQUITETO"), architect);
        row.insert(QStringLiteral("VALOR"), value);
        addOrder(code, date, row);
    };
    const QVariant none;
    // The commissions are shares of the full value, before the discount: 3 % of 1000 gives 30 for
    // the seller and 5 % gives 50 for the architect. The other orders that carry commissions keep
    // the same rates, so a changed value needs its commissions changed too.
    order(101, march(5), maria, "MARIA", "ANA", s("ARQ. ELISA"), 1000,
          {{QStringLiteral("DESCONTO"), 100}, {QStringLiteral("COMISSAO_VEN"), 30}, {QStringLiteral("COMISSAO_ARQ"), 50},
           {QStringLiteral("IND_COMARQ"), 5}, {QStringLiteral("CONTRATO"), 7}, {QStringLiteral("MAODEOBRA"), 200},
           {QStringLiteral("IPI"), 10}});
    order(102, march(5), jose, "JOSE", "BRUNO", none, 500,
          {{QStringLiteral("DESCONTO"), 60}, {QStringLiteral("COMISSAO_VEN"), 15}, {QStringLiteral("CONTRATO"), 8}});
    order(103, march(12), pedro, "PEDRO", "ANA", s("ARQ. FABIO"), 2000,
          {{QStringLiteral("COMISSAO_VEN"), 60}, {QStringLiteral("COMISSAO_ARQ"), 100}, {QStringLiteral("IND_COMARQ"), 5},
           {QStringLiteral("CONTRATO"), 9}, {QStringLiteral("MAODEOBRA"), 100}, {QStringLiteral("IPI"), 20},
           {QStringLiteral("ID"), QStringLiteral("1")}});
    // No customer row has the number 999, so the name written on the order is the one place where
    // this customer's name is found.
    order(104, march(20), 999, "CLIENTE SEM CADASTRO", "CARLA", s("ARQ. ELISA"), 800,
          {{QStringLiteral("COMISSAO_VEN"), 24}, {QStringLiteral("COMISSAO_ARQ"), 40}, {QStringLiteral("IND_COMARQ"), 5},
           {QStringLiteral("CONTRATO"), 10}});
    // At 9000 the quote is larger than the March sales together (1000 + 500 + 2000 + 800 = 4300),
    // so a total that lets it in is plainly off.
    order(105, march(20), maria, "MARIA", "ANA", s("ARQ. ELISA"), 9000, {{QStringLiteral("TIPO"), QStringLiteral("1")}});
    order(106, QDate(2024, 4, 5), jose, "JOSE", "BRUNO", none, 300);
    // The seller is "ana" in small letters, against "ANA" on the other orders, and the value is 0
    // with no items. The order adds to counts and to grouping by seller without changing a sum.
    order(107, march(28), maria, "MARIA", "ana", QString(), 0);

    auto item = [&](int order, QDate date, const char* product, const char* group, const char* unit, double qty,
                    double m2, const char* line, double total, const char* description, const QVariantMap& more = {}) {
        QVariantMap row = more;
        // A null group becomes an unset QVariant instead of a string, so an item without a group
        // differs from one whose group has an empty name.
        row.insert(QStringLiteral("GRUPO"), group ? QVariant(s(group)) : QVariant());
        row.insert(QStringLiteral("UM"), s(unit));
        row.insert(QStringLiteral("QTDE"), qty);
        row.insert(QStringLiteral("QTDE_M2"), m2);
        row.insert(QStringLiteral("TIPO_ITEM"), s(line));
        row.insert(QStringLiteral("TOTAL_VISTA"), total);
        row.insert(QStringLiteral("DESCRICAO"), s(description));
        addItem(order, date, s(product), row);
    };
    // The costs on the item differ from those of the product register: product 10 has a tax of 12
    // there and 0 here, and product 20 costs 60 there and 50 on its item. A result thus shows
    // which of the two sources it was worked out from.
    const QVariantMap granitoCost = {{QStringLiteral("PR_CUSTO"), 100}, {QStringLiteral("PR_FRETE"), 5},
                                     {QStringLiteral("PR_ICMS_D"), 0}};
    item(101, march(5), "10", "GRANITOS", "M2", 2, 3.5, "1", 700, "BANCADA: GRANITO PRETO", granitoCost);
    item(101, march(5), "30", "ACESSORIOS", "UN", 1, 0, "2", 300, "CUBA INOX");
    item(102, march(5), "50", "MARMORES", "UN", 2, 0, "2", 500, "PIA: MARMORE BRANCO");
    item(103, march(12), "20", "MARMORES", "M2", 1, 4.25, "1", 1500, "MARMORE CARRARA",
         {{QStringLiteral("PR_CUSTO"), 50}, {QStringLiteral("PR_FRETE"), 2}, {QStringLiteral("PR_ICMS_D"), 4}});
    item(103, march(12), "10", "GRANITOS", "M2", 1, 1.5, "1", 500, "SOLEIRA: GRANITO PRETO", granitoCost);
    // The two items of order 104 add up to 890 against 800 on its header, so the March items total
    // 4390 where the headers total 4300. Expected figures depend on which table is summed.
    item(104, march(20), "40", nullptr, "UN", 1, 0, "4", 800, "INSTALACAO");
    // Product 777 is not among the products added above, so a join that demands a register row
    // drops this item.
    item(104, march(20), "777", "OUTROS", "UN", 3, 0, "3", 90, "PRODUTO AVULSO");
    item(105, march(20), "10", "GRANITOS", "M2", 10, 30, "1", 9000, "ORCAMENTO", {{QStringLiteral("TIPO"), QStringLiteral("1")}});
    item(106, QDate(2024, 4, 5), "10", "GRANITOS", "M2", 1, 1, "1", 300, "ABRIL");

    // The latest quote is the one of the latest date, whatever its key.
    addQuote(QStringLiteral("DOLAR"), QDate(2024, 2, 1), 5.0);
    addQuote(QStringLiteral("DOLAR"), QDate(2024, 1, 1), 4.0);
    addQuote(QStringLiteral("EURO"), QDate(2024, 2, 1), 6.0);
}

} // namespace reportstest
