/*
 * Extends the month of sales to a year of the shop's money and work, on which statements, cash
 * reports and job reports can be checked. seedYear first runs seedSales, then marks some of its
 * orders, and then writes the chart of accounts, the cash book, the bank movements, the costs of
 * order 101, production and deliveries. The rows are tied together by plain numbers written on
 * both sides, such as order 101 or supplier 1, so a changed code has to be changed wherever it is
 * used. addAccountPast9990 adds one more account to a group that seedYear creates, and so belongs
 * after it.
 */
#include "ShopYearFixture.h"

namespace reportstest {

namespace {

QString utf(const char* text) { return QString::fromUtf8(text); }
// Meant for table and column names, which are plain ASCII; text stored as data goes through utf.
QString k(const char* name) { return QString::fromLatin1(name); }

} // namespace

void ShopYearFixture::seedYear() {
    // Must come first: the updates below would match no order in an empty MOVIMENTO, and maria,
    // jose and pedro would still be 0 in the rows that store them.
    seedSales();
    // With a tenth off, the items of order 101 come to 630 and 270, together 900, the same as its
    // value of 1000 less its discount of 100.
    t.exec(QStringLiteral("UPDATE MOVIMENTO SET VALOR_PGTO = 10, OBRA = 'COZINHA' WHERE CODIGO = 101"));
    // Order 105 is a quote and shares its modality with the sale 101, so a grouping by modality
    // that forgets TIPO shows 10000 instead of 1000.
    t.exec(QStringLiteral("UPDATE MOVIMENTO SET COLOCADOR = 'INDICACAO' WHERE CODIGO IN (101, 105)"));
    t.exec(QStringLiteral("UPDATE MOVIMENTO SET COLOCADOR = 'INTERNET' WHERE CODIGO = 102"));
    t.exec(QStringLiteral("UPDATE MOVIMENTO SET COLOCADOR = '' WHERE CODIGO = 107"));
    t.exec(QStringLiteral("UPDATE PARAM SET ENTREGA = '0', ANOI = 2022, ANOF = 2025"));

    const struct { int code; const char* name; const char* da; } groups[] = {
        {1, "CUSTOS DE PRODUCAO", "0"}, {2, "DESPESAS GERAIS", "X"}, {3, "PESSOAL", "X"}, {4, "SEM CONTAS", "X"}};
    for (const auto& g : groups)
        insert(k("TABDES_GRU"), {{k("CODIGO"), g.code}, {k("DESCRICAO"), utf(g.name)}, {k("DA"), utf(g.da)}});
    // The three optional marks go to CL (the fixed expenses), RT (the tax) and EADRE (kept out of
    // the statement). No account uses group 4, which leaves one group without accounts, and none
    // has the code 7000, which the cash book does use.
    const struct { int code; const char* name; const char* plcon; const char* cl; const char* rt; const char* out; int group; } accounts[] = {
        {1, "MATERIAL DE PRODUCAO", "5100", nullptr, nullptr, nullptr, 1},
        {2, "ENERGIA", "5200", "X", nullptr, nullptr, 1},
        {3, "IMPOSTO SIMPLES", "5300", nullptr, "X", nullptr, 1},
        {4, "FRETE ANTIGO", "4900", nullptr, nullptr, nullptr, 1},
        {5, "ALUGUEL", "6100", "X", nullptr, nullptr, 2},
        {6, "MATERIAL ESCRITORIO", "6200", nullptr, nullptr, nullptr, 2},
        {7, "RETIRADA SOCIOS", "6300", nullptr, nullptr, "X", 2},
        {8, "SALARIOS", "6400", "X", nullptr, nullptr, 3}};
    // A null pointer becomes an unset QVariant, so an absent mark is not stored as text. The
    // cheque numbers below use it in the same way.
    auto mark = [](const char* m) { return m ? QVariant(utf(m)) : QVariant(); };
    for (const auto& a : accounts)
        insert(k("TABDES"), {{k("CODIGO"), a.code}, {k("DESCRI"), utf(a.name)}, {k("PLCON"), utf(a.plcon)},
                             {k("CL"), mark(a.cl)}, {k("RT"), mark(a.rt)}, {k("EADRE"), mark(a.out)},
                             {k("COD_GRU"), a.group}});

    // Reversals come in two forms: a negative credit, as on 25/03, and an entry in the opposite
    // column, as the return of 50 on 5100. The year's net is therefore 600 + 1000 + 70 - 100 =
    // 1570 for 1010, 400 + 200 - 50 = 550 for 5100 and 250 - 20 + 10 = 240 for 5300. The two
    // transfer rows cancel out over both accounts, but not within one. The rent of 31/12/2023 lies
    // one day before the year and must stay out of it.
    const struct { QDate date; const char* plcon; const char* account; double credit, debit; const char* hist; } cash[] = {
        {march(15), "1010", "001", 600, 0, "RECEBIMENTO PEDIDO 101"}, {march(20), "1010", "002", 1000, 0, "RECEBIMENTO PEDIDO 102"},
        {march(22), "1010", "001", 100, 30, "RECEBIMENTO COM TAXA"}, {march(25), "1010", "001", -100, 0, "ESTORNO"},
        {march(11), "0000", "001", 0, 100, "TRANSFERENCIA"}, {march(11), "0000", "002", 100, 0, "TRANSFERENCIA"},
        {march(6), "4900", "001", 0, 80, "FRETE"},
        {march(10), "5100", "001", 0, 400, "CHAPAS"}, {QDate(2024, 4, 12), "5100", "001", 0, 200, "CHAPAS"},
        {QDate(2024, 4, 15), "5100", "001", 50, 0, "DEVOLUCAO"},
        {march(5), "5200", "002", 0, 300, "LUZ"},
        {march(31), "5300", "002", 0, 250, "SIMPLES"}, {march(31), "5300", "002", 20, 10, "SIMPLES AJUSTE"},
        {march(5), "6100", "002", 0, 1500, "ALUGUEL"}, {QDate(2023, 12, 31), "6100", "002", 0, 999, "ALUGUEL ANTIGO"},
        {march(7), "6200", "001", 0, 120.55, "PAPEL"},
        {march(8), "6300", "002", 0, 5000, "RETIRADA"},
        {march(30), "6400", "002", 0, 2000, "FOLHA"},
        {march(29), "7000", "001", 0, 45, "SEM CONTA"}};
    int key = 0;
    for (const auto& c : cash)
        insert(k("CAIXA"), {{k("CODIGO"), ++key}, {k("DTLAN"), c.date}, {k("PLCON"), utf(c.plcon)}, {k("CONTA"), utf(c.account)},
                            {k("CREDI"), c.credit}, {k("DEBIT"), c.debit}, {k("HIST"), utf(c.hist)}});
    // The balances are written as given and not summed from the cash rows above, so a changed
    // movement does not change them here.
    insert(k("CONTAS"), {{k("CONTA"), utf("001")}, {k("DESCRI"), utf("CAIXA")}, {k("SALDO"), 1000.0}});
    insert(k("CONTAS"), {{k("CONTA"), utf("002")}, {k("DESCRI"), utf("BANCO")}, {k("SALDO"), 2500.5}});
    insert(k("TABDESH"), {{k("CODIGO"), 2}, {k("DESCRI"), utf("Boleto")}});

    // The entry and the instalment add up to the order's value, 300 + 700 = 1000. The second row
    // has nothing paid and no DTPGTO, which leaves it open; its form "2" is the code of the
    // TABDESH row above.
    insert(k("CONTASR"), {{k("CODIGO"), 1}, {k("C_VENDA"), 101}, {k("C_CLIENTE"), maria}, {k("CLIENTE"), utf("MARIA")},
                          {k("SEQU"), 0}, {k("DTLAN"), march(5)}, {k("DTVEN"), march(5)}, {k("VALOR_PA"), 300.0},
                          {k("VALOR_PG"), 300.0}, {k("DTPGTO"), march(5)}, {k("FPGTO"), utf("")}});
    insert(k("CONTASR"), {{k("CODIGO"), 2}, {k("C_VENDA"), 101}, {k("C_CLIENTE"), maria}, {k("CLIENTE"), utf("MARIA")},
                          {k("SEQU"), 1}, {k("DTLAN"), march(5)}, {k("DTVEN"), QDate(2024, 4, 5)}, {k("VALOR_PA"), 700.0},
                          {k("VALOR_PG"), 0.0}, {k("FPGTO"), utf("2")}});

    // The rows of 29/02 and 10/04 lie on either side of March, the first on the day right before
    // it. March itself gives 300 + 1000 - 100 = 1200, of which 200 in account 001 and 1000 in 002.
    const struct { int code; QDate date; const char* account; double amount; int party; const char* hist; const char* cheque; } credits[] = {
        {1, march(5), "001", 300, maria, "ENTRADA PEDIDO 101", "123"}, {2, march(20), "002", 1000, jose, "PEDIDO 102", nullptr},
        {3, march(25), "001", -100, maria, "ESTORNO", nullptr}, {4, QDate(2024, 4, 10), "001", 250, maria, "PARCELA", nullptr},
        {5, QDate(2024, 2, 29), "001", 77, pedro, "FEVEREIRO", nullptr}};
    for (const auto& c : credits)
        insert(k("LANCRE"), {{k("CODIGO"), c.code}, {k("DTLAN"), c.date}, {k("CONTA"), utf(c.account)}, {k("CREDI"), c.amount},
                             {k("CODFOR"), c.party}, {k("HIST"), utf(c.hist)}, {k("N_CHEQUE"), mark(c.cheque)}});
    // The party is a supplier here and a customer in the credits, though both are stored in
    // CODFOR. Number 1 is thus PEDREIRA SUL in this table and MARIA in LANCRE, and a lookup in the
    // wrong register still finds a name.
    const struct { int code; QDate date; const char* account; double amount; int party; const char* hist; } debits[] = {
        {1, march(10), "001", 400, 1, "CHAPAS"}, {2, QDate(2024, 4, 5), "002", 200, 2, "FERRAGENS"},
        {3, QDate(2024, 2, 29), "001", 33, 1, "FEVEREIRO"}};
    for (const auto& d : debits)
        insert(k("LANDEB"), {{k("CODIGO"), d.code}, {k("DTLAN"), d.date}, {k("CONTA"), utf(d.account)}, {k("DEBIT"), d.amount},
                             {k("CODFOR"), d.party}, {k("HIST"), utf(d.hist)}});
    insert(k("FORNECEDORES"), {{k("CODIGO"), 1}, {k("RAZAO"), utf("PEDREIRA SUL")}});
    insert(k("FORNECEDORES"), {{k("CODIGO"), 2}, {k("RAZAO"), utf("FERRAGENS NORTE")}});

    // The job of order 101.
    insert(k("AMX_PRODUTO"), {{k("CODIGO"), 5}, {k("VALOR"), 12.5}});
    // The withdrawal holds no price: the cost comes from AMX_PRODUTO, 2 x 12.50 = 25. Product 99
    // of the next row has no entry there, so no price can be found for it.
    insert(k("AMX_SAIDA1"), {{k("N_PEDIDO"), 101}, {k("N_SAIDA"), 11}, {k("DATA_SAIDA"), march(7)}, {k("COD_PRO"), 5},
                             {k("PRODUTO"), utf("COLA")}, {k("QTDE"), 2}});
    insert(k("AMX_SAIDA1"), {{k("N_PEDIDO"), 101}, {k("N_SAIDA"), 12}, {k("DATA_SAIDA"), march(8)}, {k("COD_PRO"), 99},
                             {k("PRODUTO"), utf("DISCO")}, {k("QTDE"), 1}});
    // Unlike the withdrawals, this row carries its own price, 4 x 80 = 320, and its product 10 is
    // the granite of the sales register.
    insert(k("ENTRADA1"), {{k("CODIGO"), 1}, {k("N_PEDIDO"), 101}, {k("N_ENTRADA"), 21}, {k("DATA_ENTRADA"), march(6)},
                           {k("COD_PRO"), 10}, {k("PRODUTO"), utf("GRANITO PRETO")}, {k("QTDE"), 4}, {k("VALOR"), 80.0}});
    insert(k("CONTASP"), {{k("CODIGO"), 1}, {k("PEDIDO"), 101}, {k("PC"), utf("0")}, {k("CODFOR"), utf("1")},
                          {k("NOMFOR"), utf("PEDREIRA SUL")}, {k("DEBIT"), 150.0}, {k("CREDI"), 100.0},
                          {k("PRED"), march(15)}, {k("DTPAG"), march(15)}});
    insert(k("COMICOLO"), {{k("CODIGO"), 1}, {k("VENDA"), 101}, {k("DATA"), march(18)}, {k("HISTORICO"), utf("COLOCACAO")},
                           {k("CLIENTE"), utf("MARIA")}, {k("METRAGEM"), 3.5}, {k("CREDI"), 70.0}});
    // The person "1" is read according to the table: the employee ANA in COMISSOES and the
    // architect ARQ. ELISA in COMIARQ, whose name also goes to VENDEDOR. The 30 and 50 repeat the
    // commissions on the header of order 101.
    addCommission(k("COMISSOES"), utf("1"), march(5), 30, {{k("C_VENDA"), 101}, {k("NOMCLI"), utf("MARIA")}, {k("VENDEDOR"), utf("ANA")}});
    addCommission(k("COMISSOES"), utf("1"), march(5), 0, {{k("C_VENDA"), 101}, {k("NOMCLI"), utf("MARIA")}, {k("VENDEDOR"), utf("ANA")}});
    addCommission(k("COMIARQ"), utf("1"), march(5), 50,
                  {{k("C_VENDA"), 101}, {k("NOMCLI"), utf("MARIA")}, {k("VENDEDOR"), utf("ARQ. ELISA")}});

    // Production and deliveries.
    addProduct(60, utf("RODABANCADA"), utf("3"), {{k("UN"), utf("ML")}});
    const struct { int code; QDate date; const char* final; } productionOrders[] = {
        {501, march(10), "1"}, {502, march(11), "1"}, {503, march(12), "0"}};
    for (const auto& p : productionOrders)
        insert(k("MOVIPRO"), {{k("CODIGO"), p.code}, {k("N_VENDA"), 101}, {k("DATA_PRODUCAO"), p.date}, {k("FINAL"), utf(p.final)}});
    // The first number is the production order and is stored in N_VENDA, a column that holds the
    // sale number in MOVIPRO. Orders 501 and 502 give 4 + 1.5 = 5.5 of kind 3 and 2.5 + 1 = 3.5 m2
    // of kind 1; the 9 m2 of 503 are large enough to show if its FINAL '0' is ignored.
    const struct { int order, product; const char* kind; double m2, qty; const char* description; } productionItems[] = {
        {501, 60, "3", 0, 4, "RODABANCADA"}, {501, 10, "1", 2.5, 1, "BANCADA"}, {501, 30, "2", 0, 1, "CUBA"},
        {502, 70, "1", 1, 1, "PECA AVULSA"}, {502, 60, "3", 0, 1.5, "RODABANCADA"}, {503, 10, "1", 9, 1, "NAO ENVIADA"}};
    // Keys start again at 1 because they belong to another table than the cash rows numbered with
    // the same variable.
    key = 0;
    for (const auto& i : productionItems)
        insert(k("MOVIPRO1"), {{k("CODIGO"), ++key}, {k("N_VENDA"), i.order}, {k("COD_PRODUTO"), i.product},
                               {k("JUNTA"), utf(i.kind)}, {k("M2_LANC"), i.m2}, {k("QTDE"), i.qty}, {k("DESCRICAO"), utf(i.description)}});
    insert(k("MOVENTREGA"), {{k("CODIGO"), 601}, {k("TIPO"), utf("2")}, {k("DATA"), march(12)}, {k("N_VENDA"), 101}});
    insert(k("MOVENTREGA"), {{k("CODIGO"), 602}, {k("TIPO"), utf("1")}, {k("DATA"), march(12)}, {k("N_VENDA"), 101}});
    // N_VENDAS receives the delivery number, not the sale's. Delivery 602 has TIPO '1', so its 9
    // ML stay out of what was delivered, which is 6 ML of kind 3.
    const struct { int delivery; const char* product; const char* kind; double m2, qty; const char* unit; const char* description; } deliveryItems[] = {
        {601, "10", "1", 3, 1, "M2", "BANCADA"}, {601, "60", "3", 0, 6, "ML", "RODABANCADA"},
        {601, "40", "4", 0, 2, "UN", "INSTALACAO"}, {602, "60", "3", 0, 9, "ML", "PENDENTE"}};
    key = 0;
    for (const auto& i : deliveryItems)
        insert(k("MOVENTREGA1"), {{k("I_VENDAS"), ++key}, {k("N_VENDAS"), i.delivery}, {k("COD_PRODUTO"), utf(i.product)},
                                  {k("TIPO_ITEM"), utf(i.kind)}, {k("QTDE_M2"), i.m2}, {k("QTDE"), i.qty}, {k("UM"), utf(i.unit)},
                                  {k("DESCRICAO"), utf(i.description)}});
}

void ShopYearFixture::addAccountPast9990() {
    // The code is stored as text, where "10000" sorts before "5100" and even before "1010". A
    // range or an order over the chart finds it in its place after 9990 only when codes are
    // compared as numbers.
    insert(QStringLiteral("TABDES"), {{QStringLiteral("CODIGO"), 9}, {QStringLiteral("DESCRI"), QStringLiteral("PEDRAS NOVAS")},
                                      {QStringLiteral("PLCON"), QStringLiteral("10000")}, {QStringLiteral("COD_GRU"), 1}});
    // Key 100 keeps clear of the keys 1 to 19 that seedYear gives its cash rows. CREDI is left out
    // here, while those rows write an explicit 0.
    insert(QStringLiteral("CAIXA"), {{QStringLiteral("CODIGO"), 100}, {QStringLiteral("DTLAN"), QDate(2024, 3, 16)},
                                     {QStringLiteral("PLCON"), QStringLiteral("10000")}, {QStringLiteral("CONTA"), QStringLiteral("001")},
                                     {QStringLiteral("DEBIT"), 500.0}, {QStringLiteral("HIST"), QStringLiteral("PEDRAS")}});
}

} // namespace reportstest
