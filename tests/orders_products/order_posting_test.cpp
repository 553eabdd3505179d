// Posting a quote or order: header, items, stock, contract number, instalments and commissions in
// one transaction, read back as another workstation sees them.

#include "OrderRulesFixture.h"

#include "orders_products/OrderRefusal.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QThread>

#include <algorithm>
#include <functional>
#include <thread>
#include <utility>

using namespace orders_products;

namespace {

class Posting : public orderstest::OrderRulesFixture {
protected:
    Posting() {
        setParam({{QStringLiteral("LIMITE_C1"), 2.0}, {QStringLiteral("LIMITE_C2"), 5.0},
                  {QStringLiteral("LIMITE_C3"), 10.0}, {QStringLiteral("LIMITE_C4"), 15.0},
                  {QStringLiteral("LIMITE_C5"), 20.0}, {QStringLiteral("REDUTOR_1"), 10.0},
                  {QStringLiteral("REDUTOR_2"), 20.0}, {QStringLiteral("REDUTOR_3"), 30.0},
                  {QStringLiteral("REDUTOR_4"), 40.0}, {QStringLiteral("REDUTOR_5"), 50.0}});
        slab = addProduct(QStringLiteral("1"), 100, 5, 80);
        resale = addProduct(QStringLiteral("2"), 50, 0);
        service = addProduct(QStringLiteral("3"), 0, 10);
    }

    // A slab of 2 x 1.5 m twice at 100 (600, 6 m2), three resale pieces kept at 150, a service of
    // 250: 1000 in all, commission 30 + 25 = 55.
    void typeTheItems(int owner = kOwner) {
        addWorkItem({{QStringLiteral("COD_PRODUTO"), QString::number(slab)}, {QStringLiteral("LINHA"), QStringLiteral("1")},
                     {QStringLiteral("QTDE"), 2.0}, {QStringLiteral("COMPRIMENTO"), 2.0}, {QStringLiteral("LARGURA"), 1.5},
                     {QStringLiteral("PRECO_UNIT"), 100.0}, {QStringLiteral("QTDE_M2"), 6.0},
                     {QStringLiteral("TOTAL_VISTA"), 600.0}, {QStringLiteral("UN"), QStringLiteral("M2")},
                     {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")}, {QStringLiteral("DESCRICAO"), QStringLiteral("Bancada")}},
                    owner);
        addWorkItem({{QStringLiteral("COD_PRODUTO"), QString::number(resale)}, {QStringLiteral("LINHA"), QStringLiteral("2")},
                     {QStringLiteral("QTDE"), 3.0}, {QStringLiteral("PRECO_UNIT"), 50.0}, {QStringLiteral("TOTAL_VISTA"), 150.0},
                     {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")}, {QStringLiteral("DESCRICAO"), QStringLiteral("Cuba")}},
                    owner);
        addUnitItem(service, 1, 250, QStringLiteral("BANHEIRO"), owner);
    }

    PostingResult post(const PostingDocument& d, int owner = kOwner) {
        OrderPosting posting(t.db(), owner);
        return posting.post(d);
    }

    QString products() { return tableSnapshot(QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO")); }
    QString items() { return tableSnapshot(QStringLiteral("MOVIMENTO1"), QStringLiteral("I_VENDAS")); }

    int slab = 0;
    int resale = 0;
    int service = 0;
};

QVariantMap byName(const QList<QVariantMap>& rows, int index) { return rows.value(index); }

} // namespace

TEST_F(Posting, AQuoteIsWrittenAndReadBackWithoutMovingStockOrReceivables) {
    typeTheItems();
    const QString stockBefore = products();
    PostingDocument d = document(false, PaymentTerms::None);
    d.discount = 100;   // 10 %: the third rung, 30 % less commission
    d.shownSalesTotal = 1000;   // "Total de Vendas:" of the items as the window shows them
    const PostingResult r = post(d);

    const QVariantMap header = committedRow(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), r.codigo);
    EXPECT_EQ(header.value(QStringLiteral("TIPO")).toString(), QStringLiteral("1"));
    EXPECT_TRUE(header.value(QStringLiteral("TIPO_V")).isNull());
    EXPECT_EQ(header.value(QStringLiteral("CODCLI")).toString(), QString::number(customer));
    EXPECT_DOUBLE_EQ(header.value(QStringLiteral("VALOR")).toDouble(), 900);
    EXPECT_DOUBLE_EQ(header.value(QStringLiteral("DESCONTO")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(header.value(QStringLiteral("COMISSAO_VEN")).toDouble(), 34.65);   // 900 x 5.5 % less 30 %
    EXPECT_EQ(header.value(QStringLiteral("N_ORIGEM")).toInt(), r.codigo);
    EXPECT_EQ(header.value(QStringLiteral("S_ORIGEM")).toInt(), 0);
    EXPECT_EQ(header.value(QStringLiteral("ORC_ORIGEM")).toString(), QStringLiteral("%1/0").arg(r.codigo));
    EXPECT_EQ(header.value(QStringLiteral("SITUACAO")).toString(), QStringLiteral("Não Terceirizado"));
    EXPECT_EQ(header.value(QStringLiteral("USUARIO")).toString(), QStringLiteral("OPERADOR"));
    EXPECT_TRUE(header.value(QStringLiteral("CONTRATO")).isNull());

    const QList<QVariantMap> items = committedRows(
        QStringLiteral("select * from MOVIMENTO1 where N_VENDAS = :N order by I_VENDAS"), {{QStringLiteral("N"), r.codigo}});
    ASSERT_EQ(items.size(), 3);
    double sum = 0;
    for (const QVariantMap& item : items) {
        sum += item.value(QStringLiteral("TOTAL_VISTA")).toDouble();
        EXPECT_DOUBLE_EQ(item.value(QStringLiteral("COMISSAO_VISTA")).toDouble(), 34.65);
        EXPECT_DOUBLE_EQ(item.value(QStringLiteral("COMISSAO_PRAZO")).toDouble(), 34.65);
        EXPECT_EQ(item.value(QStringLiteral("TIPO")).toString(), QStringLiteral("1"));
        EXPECT_EQ(item.value(QStringLiteral("VENDEDOR")).toString(), QStringLiteral("MARIA VENDEDORA"));
    }
    EXPECT_DOUBLE_EQ(sum, 1000);
    // Rooms in order: the bathroom's service, then the kitchen's slab and basin.
    EXPECT_EQ(byName(items, 0).value(QStringLiteral("AMBIENTE")).toString(), QStringLiteral("BANHEIRO"));
    EXPECT_EQ(byName(items, 1).value(QStringLiteral("TIPO_ITEM")).toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(byName(items, 1).value(QStringLiteral("QTDE_M2")).toDouble(), 6);
    EXPECT_EQ(byName(items, 2).value(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("Cuba"));

    EXPECT_EQ(products(), stockBefore);
    EXPECT_EQ(committedCount(QStringLiteral("CONTASR")), 0);
    EXPECT_EQ(committedCount(QStringLiteral("COMISSOES")), 0);
}

TEST_F(Posting, AnOrderInInstalmentsWritesStockReceivablesAndCommissionShares) {
    typeTheItems();
    addInstalmentRow(QStringLiteral("1"), QDate(2031, 2, 10), 250);
    addInstalmentRow(QStringLiteral("2"), QDate(2031, 3, 10), 250);
    addInstalmentRow(QStringLiteral("3"), QDate(2031, 4, 10), 250);
    PostingDocument d = document(true, PaymentTerms::Instalments);
    d.downPayment = 250;
    d.downPaymentKind = QStringLiteral("Dinheiro");
    const PostingResult r = post(d);

    const QVariantMap header = committedRow(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), r.codigo);
    EXPECT_EQ(header.value(QStringLiteral("TIPO")).toString(), QStringLiteral("2"));
    EXPECT_EQ(header.value(QStringLiteral("TIPO_V")).toString(), QStringLiteral("2"));
    EXPECT_EQ(header.value(QStringLiteral("TIPO_PGTO")).toString(), QString::number(instalmentForm));
    EXPECT_DOUBLE_EQ(header.value(QStringLiteral("COMISSAO_VEN")).toDouble(), 55);
    EXPECT_DOUBLE_EQ(header.value(QStringLiteral("CF")).toDouble(), 750 - 1000);
    EXPECT_TRUE(header.value(QStringLiteral("CONTRATO")).isNull());   // only an altered quote draws one

    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = :C"),
                                    {{QStringLiteral("C"), slab}}).toDouble(), 94);
    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("select SALPREV from PRODUTOS where CODIGO = :C"),
                                    {{QStringLiteral("C"), slab}}).toDouble(), 74);
    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = :C"),
                                    {{QStringLiteral("C"), resale}}).toDouble(), 47);

    const QList<QVariantMap> receivables = committedRows(
        QStringLiteral("select CODIGO, SEQU, TIPO, VALOR_PA, VALOR_PG, FPGTO, DTVEN, HIST_PGTO from CONTASR where C_VENDA = :N "
                       "order by SEQU"), {{QStringLiteral("N"), r.codigo}});
    ASSERT_EQ(receivables.size(), 4);
    const struct { int sequ; const char* tipo; QString fpgto; QDate due; } expected[] = {
        {0, "1", QStringLiteral("Dinheiro"), QDate::currentDate()},
        {1, "0", QString::number(instalmentForm), QDate(2031, 2, 10)},
        {2, "0", QString::number(instalmentForm), QDate(2031, 3, 10)},
        {3, "0", QString::number(instalmentForm), QDate(2031, 4, 10)},
    };
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(receivables[k].value(QStringLiteral("SEQU")).toInt(), expected[k].sequ);
        EXPECT_EQ(receivables[k].value(QStringLiteral("TIPO")).toString(), QString::fromLatin1(expected[k].tipo));
        EXPECT_EQ(receivables[k].value(QStringLiteral("FPGTO")).toString(), expected[k].fpgto);
        EXPECT_EQ(receivables[k].value(QStringLiteral("DTVEN")).toDate(), expected[k].due);
        EXPECT_DOUBLE_EQ(receivables[k].value(QStringLiteral("VALOR_PA")).toDouble(), 250);
        EXPECT_DOUBLE_EQ(receivables[k].value(QStringLiteral("VALOR_PG")).toDouble(), 0);
    }
    // 55 split: the down payment takes 25 %, the instalments share the rest equally. Each row is
    // pending and names its receivable, the down payment's too.
    const QList<QVariantMap> seller = committedRows(
        QStringLiteral("select COMISSAO_ARQ, HIST_PGTO, VALOR, CODVEN, CODCONTASR from COMISSOES where C_VENDA = :N order by CODIGO"),
        {{QStringLiteral("N"), r.codigo}});
    ASSERT_EQ(seller.size(), 4);
    double shares = 0;
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(seller[k].value(QStringLiteral("COMISSAO_ARQ")).toDouble(), 13.75) << k;
        EXPECT_EQ(seller[k].value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("0")) << k;
        EXPECT_EQ(seller[k].value(QStringLiteral("CODCONTASR")).toInt(), receivables[k].value(QStringLiteral("CODIGO")).toInt()) << k;
        EXPECT_DOUBLE_EQ(seller[k].value(QStringLiteral("VALOR")).toDouble(), 1000);
        EXPECT_EQ(seller[k].value(QStringLiteral("CODVEN")).toString(), QStringLiteral("7"));
        shares += seller[k].value(QStringLiteral("COMISSAO_ARQ")).toDouble();
    }
    EXPECT_DOUBLE_EQ(shares, 55);
    const QList<QVariantMap> architect = committedRows(
        QStringLiteral("select COMISSAO_ARQ, HIST_PGTO, CODCONTASR from COMIARQ where C_VENDA = :N order by CODIGO"),
        {{QStringLiteral("N"), r.codigo}});
    ASSERT_EQ(architect.size(), 4);   // written even without an architect, at 0
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(architect[k].value(QStringLiteral("COMISSAO_ARQ")).toDouble(), 0);
        EXPECT_EQ(architect[k].value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("0"));
        EXPECT_EQ(architect[k].value(QStringLiteral("CODCONTASR")).toInt(), receivables[k].value(QStringLiteral("CODIGO")).toInt()) << k;
    }
}

TEST_F(Posting, ACashOrderHasOneReceivableAndAnAlteredQuoteDrawsTheContract) {
    typeTheItems();
    const PostingResult quote = post(document(false, PaymentTerms::None));
    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = :C"),
                                    {{QStringLiteral("C"), slab}}).toDouble(), 100);

    PostingDocument d = document(true, PaymentTerms::Cash);
    d.mode = QStringLiteral("2");
    d.codigo = quote.codigo;
    d.loaded = quote.stored;
    const PostingResult order = post(d);
    EXPECT_EQ(order.codigo, quote.codigo);
    ASSERT_TRUE(order.contrato.has_value());
    EXPECT_EQ(*order.contrato, 1);
    EXPECT_EQ(counter(QStringLiteral("VENDAS")), 1);

    const QVariantMap header = committedRow(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), order.codigo);
    EXPECT_EQ(header.value(QStringLiteral("TIPO")).toString(), QStringLiteral("2"));
    EXPECT_EQ(header.value(QStringLiteral("CONTRATO")).toInt(), 1);
    EXPECT_DOUBLE_EQ(header.value(QStringLiteral("VALOR")).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(header.value(QStringLiteral("IPI")).toDouble(), 0);
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from MOVIMENTO1 where N_VENDAS = :N"),
                             {{QStringLiteral("N"), order.codigo}}).toInt(), 3);   // rewritten, not added
    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = :C"),
                                    {{QStringLiteral("C"), slab}}).toDouble(), 94);

    const QList<QVariantMap> receivables = committedRows(
        QStringLiteral("select SEQU, TIPO, VALOR_PA, FPGTO from CONTASR where C_VENDA = :N"), {{QStringLiteral("N"), order.codigo}});
    ASSERT_EQ(receivables.size(), 1);
    EXPECT_EQ(receivables[0].value(QStringLiteral("SEQU")).toInt(), 99);
    EXPECT_EQ(receivables[0].value(QStringLiteral("TIPO")).toString(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(receivables[0].value(QStringLiteral("VALOR_PA")).toDouble(), 1000);
    EXPECT_EQ(receivables[0].value(QStringLiteral("FPGTO")).toString(), QString::number(cashForm));
    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("select COMISSAO_ARQ from COMISSOES where C_VENDA = :N"),
                                    {{QStringLiteral("N"), order.codigo}}).toDouble(), 55);
}

// Two workstations with one stored quote loaded: the first saves it, the second (or the first's
// own second press, from the state it loaded) is refused whole, since the quote is no longer what
// it loaded. Nothing of the second save lands: no stock, receivable, commission or contract twice.
TEST_F(Posting, ASavedDocumentIsSavedAgainOnlyFromTheStateItsWorkstationLoaded) {
    constexpr int kOther = 2;
    auto otherStation = t.attachAnother();
    auto asOrder = [this](const PostingResult& quote) {
        PostingDocument d = document(true, PaymentTerms::Cash);
        d.mode = QStringLiteral("2");
        d.codigo = quote.codigo;
        d.loaded = quote.stored;
        return d;
    };
    auto asQuote = [this](const PostingResult& quote) {
        PostingDocument d = document(false, PaymentTerms::None);
        d.mode = QStringLiteral("2");
        d.codigo = quote.codigo;
        d.loaded = quote.stored;
        d.discount = 50;
        d.shownSalesTotal = 1000;
        return d;
    };
    struct Case {
        const char* what;
        std::function<PostingDocument(const PostingResult&)> first, second;
        bool secondFromTheSameStation;
    };
    const Case cases[] = {
        {"quote saved as an order at both", asOrder, asOrder, false},
        {"quote saved as an order, then back as a quote from the older copy", asOrder, asQuote, false},
        {"two alterations of one quote", asQuote, asQuote, false},
        {"the order saved by a second press of the same station", asOrder, asOrder, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int owner : {kOwner, kOther}) {
            t.exec(QStringLiteral("delete from X_MOVITEMP where USUARIO = %1").arg(owner));
            typeTheItems(owner);
        }
        const PostingResult quote = post(document(false, PaymentTerms::None));
        EXPECT_EQ(quote.stored, (DocumentState{QStringLiteral("1"), 0}));
        const qint64 contracts = counter(QStringLiteral("VENDAS"));

        const PostingResult first = post(c.first(quote));
        EXPECT_EQ(first.stored.version, 1);
        const QString afterFirst = snapshot();
        try {
            if (c.secondFromTheSameStation)
                post(c.second(quote));
            else
                OrderPosting(*otherStation, kOther).post(c.second(quote));
            ADD_FAILURE() << "saved over another save";
        } catch (const OrderRefusal& refusal) {
            EXPECT_EQ(refusal.text(), QStringLiteral("O documento %1 foi alterado em outra estação depois de ser consultado "
                                                     "aqui. Nada foi gravado. Consulte novamente.")
                                          .arg(quote.codigo));
        }
        EXPECT_EQ(snapshot(), afterFirst);
        const bool order = c.first(quote).order;
        EXPECT_EQ(committedValue(QStringLiteral("select count(*) from CONTASR where C_VENDA = :N"),
                                 {{QStringLiteral("N"), quote.codigo}}).toInt(), order ? 1 : 0);
        EXPECT_EQ(committedValue(QStringLiteral("select count(*) from COMISSOES where C_VENDA = :N"),
                                 {{QStringLiteral("N"), quote.codigo}}).toInt(), order ? 1 : 0);
        EXPECT_EQ(counter(QStringLiteral("VENDAS")), contracts + (order ? 1 : 0));
    }
    // The slab's stock left once per order: three orders of 6 m2 each.
    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = :C"),
                                    {{QStringLiteral("C"), slab}}).toDouble(), 100 - 3 * 6);

    // The document deleted meanwhile, and a save of a document no window loaded, are refused too.
    typeTheItems();
    const PostingResult quote = post(document(false, PaymentTerms::None));
    PostingDocument unloaded = asOrder(quote);
    unloaded.loaded.reset();
    EXPECT_THROW(post(unloaded), OrderRefusal);
    t.exec(QStringLiteral("delete from MOVIMENTO1 where N_VENDAS = %1").arg(quote.codigo));
    t.exec(QStringLiteral("delete from MOVIMENTO where CODIGO = %1").arg(quote.codigo));
    try {
        post(asOrder(quote));
        ADD_FAILURE() << "saved a deleted document";
    } catch (const OrderRefusal& refusal) {
        EXPECT_EQ(refusal.text(), QStringLiteral("O documento %1 não existe mais: foi excluído em outra estação.").arg(quote.codigo));
    }
}

// The instalments a window hands over are posted only while they finance the order: made for its
// total and down payment, reloaded with this very document, and adding up (within a cent) to what
// they were made for, never to less than the total after the down payment.
TEST_F(Posting, InstalmentsArePostedOnlyWhileTheyFinanceTheOrder) {
    typeTheItems();
    addInstalmentRow(QStringLiteral("1"), QDate(2031, 2, 10), 250);
    addInstalmentRow(QStringLiteral("2"), QDate(2031, 3, 10), 250);
    addInstalmentRow(QStringLiteral("3"), QDate(2031, 4, 10), 250);
    struct Case {
        const char* what;
        InstalmentBasis basis;
        double downPayment;
        const char* refusal;   // the refusal's first words; nullptr: posted
    };
    const Case cases[] = {
        {"made for another down payment", {1000, 250, 750, 0}, 400, "As parcelas foram geradas"},
        {"hand-edited away from what was financed", {1000, 250, 760, 0}, 250, "As parcelas somam 750,00"},
        {"reloaded with another document (a copy)", {1000, 250, 750, 4321}, 250, "As parcelas na tela são do documento 4321"},
        {"reloaded, short of the total", {1000, 200, 750, 0}, 200, "As parcelas somam 750,00"},
        {"generated for this order", {1000, 250, 750, 0}, 250, nullptr},
    };
    const QString before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PostingDocument d = document(true, PaymentTerms::Instalments);
        d.downPayment = c.downPayment;
        d.downPaymentKind = QStringLiteral("Dinheiro");
        d.instalmentBasis = c.basis;
        if (!c.refusal) {
            const PostingResult r = post(d);
            EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("select sum(VALOR_PA) from CONTASR where C_VENDA = :N"),
                                            {{QStringLiteral("N"), r.codigo}}).toDouble(), 1000);
            continue;
        }
        try {
            post(d);
            ADD_FAILURE() << "posted";
        } catch (const OrderRefusal& refusal) {
            EXPECT_TRUE(refusal.text().startsWith(QString::fromUtf8(c.refusal))) << refusal.text().toStdString();
        }
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(Posting, RefusalsComeBeforeAnythingIsWritten) {
    typeTheItems();
    const int walkIn = addCustomer({{QStringLiteral("CLI_NOME"), QStringLiteral("BALCÃO")},
                                    {QStringLiteral("CLI_CPF"), QStringLiteral("000.000.000-00")},
                                    {QStringLiteral("CLI_TIPO"), 1}});
    const int zeroOwner = 56;
    addUnitItem(service, 0, 250, QStringLiteral("SALA"), zeroOwner);
    struct Case {
        const char* what;
        std::function<void(PostingDocument&)> change;
        int owner;
        const char* text;
        OrderRefusal::Kind kind;
    };
    const Case cases[] = {
        {"customer gone", [](PostingDocument& d) { d.customer = 999999; }, kOwner, "Cliente Não Localizado...",
         OrderRefusal::Kind::Document},
        {"walk-in customer ordering", [&](PostingDocument& d) { d.customer = walkIn; }, kOwner,
         "É necessário completar o cadastro do Cliente", OrderRefusal::Kind::IncompleteCustomer},
        {"order without payment terms", [](PostingDocument& d) { d.payment = PaymentTerms::None; }, kOwner,
         "É obrigatório informar a forma de pagamento, se é a Vista ou a Prazo", OrderRefusal::Kind::PaymentKind},
        {"work address without the city", [](PostingDocument& d) { d.address.cidade.clear(); }, kOwner,
         "O endereço da obra esta incompleto, verifique...", OrderRefusal::Kind::WorkAddress},
        {"nothing typed", [](PostingDocument&) {}, 55, "Não existe nada a ser gravado", OrderRefusal::Kind::Document},
        {"items that total 0", [](PostingDocument&) {}, zeroOwner, nullptr, OrderRefusal::Kind::Document},
        {"architect share of 100 %", [](PostingDocument& d) { d.architectPercent = 100; }, kOwner, nullptr,
         OrderRefusal::Kind::Document},
        {"discount above the ladder, not released", [](PostingDocument& d) {
             d.discount = 300;
             d.shownSalesTotal = 1000;
         }, kOwner, nullptr,
         OrderRefusal::Kind::DiscountLimit},
    };
    const QString before = snapshot();
    for (const Case& c : cases) {
        PostingDocument d = document(true, PaymentTerms::Cash);
        c.change(d);
        try {
            post(d, c.owner);
            ADD_FAILURE() << c.what << ": posted";
        } catch (const OrderRefusal& e) {
            if (c.text) {
                EXPECT_EQ(e.text().toStdString(), c.text) << c.what;
            }
            EXPECT_EQ(e.kind(), c.kind) << c.what;
        }
        EXPECT_EQ(snapshot(), before) << c.what;
    }
    // A walk-in customer may take a cash quote; the discount passes once a supervisor released it.
    PostingDocument quote = document(false, PaymentTerms::Cash);
    quote.customer = walkIn;
    EXPECT_NO_THROW(post(quote));
    PostingDocument released = document(true, PaymentTerms::Cash);
    released.discount = 300;
    released.shownSalesTotal = 1000;
    released.releases.discountPercent = 30;
    EXPECT_NO_THROW(post(released));
    // Without the work address when the parameters say so.
    setParam({{QStringLiteral("CONTROLE"), QStringLiteral("V") + QString(28, QLatin1Char('F')) + QStringLiteral("V")}});
    PostingDocument noAddress = document(true, PaymentTerms::Cash);
    noAddress.address = {};
    EXPECT_NO_THROW(post(noAddress));
}

TEST_F(Posting, AFailureMidwayLeavesTheDatabaseExactlyAsBefore) {
    typeTheItems();
    const QString before = snapshot();
    {
        // Another workstation holds the slab's stock row.
        auto other = t.attachAnother();
        db::Transaction holder(*other);
        db::Statement hold(holder, QStringLiteral("update PRODUTOS set DESCRICAO = DESCRICAO where CODIGO = :C"));
        hold.bind(QStringLiteral("C"), slab);
        hold.execute();
        OrderPosting posting(t.db(), kOwner);
        posting.setLockRetry({3, 5});
        try {
            posting.post(document(true, PaymentTerms::Cash));
            ADD_FAILURE() << "posted while the stock row was held";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.isLockConflict());
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar o documento"))) << e.message().toStdString();
        }
        EXPECT_EQ(snapshot(), before);
        holder.rollback();
    }
    // An item the document table cannot hold fails after the header was written: all of it goes.
    addWorkItem({{QStringLiteral("LINHA"), QStringLiteral("3")}, {QStringLiteral("QTDE"), 1.0},
                 {QStringLiteral("PRECO_UNIT"), 10.0}, {QStringLiteral("DESCRICAO1"), QString(100, QLatin1Char('x'))}});
    const QString withLongItem = snapshot();
    EXPECT_THROW(post(document(true, PaymentTerms::Cash)), db::Error);
    EXPECT_EQ(snapshot(), withLongItem);
}

// Each product's stock less what its items take, however the items name it and however many name it.
TEST_F(Posting, AnOrderTakesEachProductsStockByAllTheItemsThatNameIt) {
    const int other = addProduct(QStringLiteral("2"), 10, 0);
    const auto resaleItem = [&](const QString& code, double qtde) {
        addWorkItem({{QStringLiteral("COD_PRODUTO"), code}, {QStringLiteral("LINHA"), QStringLiteral("2")},
                     {QStringLiteral("QTDE"), qtde}, {QStringLiteral("PRECO_UNIT"), 10.0}, {QStringLiteral("TOTAL_VISTA"), 10 * qtde},
                     {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")}, {QStringLiteral("DESCRICAO"), QStringLiteral("Cuba")}});
    };
    struct Case {
        const char* what;
        std::function<void()> type;
        double resale, other;
    };
    const Case cases[] = {
        {"named twice, and another product in another form",
         [&] { typeTheItems(); resaleItem(QString::number(resale), 2.25); resaleItem(QStringLiteral("0") + QString::number(other), 1); },
         50 - 3 - 2.25, 10 - 1},
        {"one product named in two forms",
         [&] { typeTheItems(); resaleItem(QStringLiteral(" ") + QString::number(resale), 2); resaleItem(QString::number(other), 0.5); },
         50 - 3 - 2, 10 - 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.exec(QStringLiteral("update PRODUTOS set SALDO_M2 = 100, SALPREV = 80 where CODIGO = %1").arg(slab));
        t.exec(QStringLiteral("update PRODUTOS set SALDO_M2 = 50 where CODIGO = %1").arg(resale));
        t.exec(QStringLiteral("update PRODUTOS set SALDO_M2 = 10 where CODIGO = %1").arg(other));
        t.exec(QStringLiteral("delete from X_MOVITEMP"));
        c.type();
        post(document(true, PaymentTerms::Cash));
        const auto balance = [&](const char* column, int product) {
            return committedValue(QStringLiteral("select %1 from PRODUTOS where CODIGO = :C").arg(QLatin1String(column)),
                                  {{QStringLiteral("C"), product}}).toDouble();
        };
        EXPECT_DOUBLE_EQ(balance("SALDO_M2", slab), 94);
        EXPECT_DOUBLE_EQ(balance("SALPREV", slab), 74);
        EXPECT_DOUBLE_EQ(balance("SALDO_M2", resale), c.resale);
        EXPECT_DOUBLE_EQ(balance("SALDO_M2", other), c.other);
    }
}

TEST_F(Posting, AProductDeletedAtAnotherWorkstationWhileTheOrderPostsRefusesItWhole) {
    typeTheItems();
    OrderPosting posting(t.db(), kOwner);
    bool deleted = false;
    QString before;   // all but the posting, the product gone
    // The items were read; before their stock moves, another workstation deletes the resale piece.
    posting.setProgress([&](int, int) {
        if (std::exchange(deleted, true))
            return;
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement(tr, QStringLiteral("delete from PRODUTOS where CODIGO = %1").arg(resale)).execute();
        tr.commit();
        before = snapshot();
    });
    try {
        posting.post(document(true, PaymentTerms::Cash));
        ADD_FAILURE() << "posted the stock of a product that is gone";
    } catch (const OrderRefusal& e) {
        EXPECT_EQ(e.text(), QStringLiteral("O produto %1 não existe mais: foi excluído em outra estação. Nada foi gravado.")
                                .arg(resale));
    }
    ASSERT_TRUE(deleted);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Posting, APaymentRedoIsRefusedOnceAnythingIsPaid) {
    typeTheItems();
    addInstalmentRow(QStringLiteral("1"), QDate(2031, 2, 10), 500);
    addInstalmentRow(QStringLiteral("2"), QDate(2031, 3, 10), 500);
    const PostingResult order = post(document(true, PaymentTerms::Instalments));
    t.exec(QStringLiteral("update CONTASR set VALOR_PG = 0.01 where SEQU = 2"));

    PostingDocument redo = document(true, PaymentTerms::Cash);
    redo.mode = QStringLiteral("3");
    redo.codigo = order.codigo;
    redo.loaded = order.stored;
    redo.jaGravado = true;
    redo.refazPagamento = true;
    const QString paid = snapshot();
    try {
        post(redo);
        ADD_FAILURE() << "redone although paid";
    } catch (const OrderRefusal& e) {
        EXPECT_EQ(e.text().toStdString(), "Possui pagamento, esta operação não pode ser ralizada");
    }
    EXPECT_EQ(snapshot(), paid);

    t.exec(QStringLiteral("update CONTASR set VALOR_PG = 0"));
    const QString itemsBefore = items();
    const QString stockBefore = products();
    const qint64 contractBefore = counter(QStringLiteral("VENDAS"));
    post(redo);
    const QList<QVariantMap> receivables = committedRows(
        QStringLiteral("select SEQU, VALOR_PA from CONTASR where C_VENDA = :N"), {{QStringLiteral("N"), order.codigo}});
    ASSERT_EQ(receivables.size(), 1);
    EXPECT_EQ(receivables[0].value(QStringLiteral("SEQU")).toInt(), 99);
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from COMISSOES where C_VENDA = :N"),
                             {{QStringLiteral("N"), order.codigo}}).toInt(), 1);
    EXPECT_EQ(committedRow(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), order.codigo)
                  .value(QStringLiteral("TIPO_V")).toString(), QStringLiteral("1"));
    // Items, stock and the contract counter are untouched; the header changed only its payment columns.
    EXPECT_EQ(items(), itemsBefore);
    EXPECT_EQ(products(), stockBefore);
    EXPECT_EQ(counter(QStringLiteral("VENDAS")), contractBefore);
}

TEST_F(Posting, ChequesEnteredBeforeTheCommitLandWithTheOrderAndProgressReachesTheEnd) {
    typeTheItems();
    setParam({{QStringLiteral("CONTROLE"), QStringLiteral("V") + QString(8, QLatin1Char('F')) + QStringLiteral("V")}});
    const int chequeForm = addPaymentForm(QStringLiteral("CHEQUE"), true);
    PostingDocument d = document(true, PaymentTerms::Cash);
    d.cashForm = QString::number(chequeForm);
    OrderPosting posting(t.db(), kOwner);
    std::vector<std::pair<int, int>> progress;
    posting.setProgress([&](int done, int total) { progress.emplace_back(done, total); });
    bool offered = false;
    posting.setBeforeCommit([&](db::Transaction& tr, const PostingResult& r) {
        offered = r.offerCheques;
        db::Statement st(tr, QStringLiteral("insert into CHEQUES (CODIGO, PEDIDO, VALOR) values (gen_id(GEN_CHEQUES_ID, 1), :P, 1000)"));
        st.bind(QStringLiteral("P"), r.codigo);
        st.execute();
        EXPECT_EQ(committedCount(QStringLiteral("MOVIMENTO")), 0);   // nothing visible before the commit
    });
    const PostingResult r = posting.post(d);
    EXPECT_TRUE(offered);
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from CHEQUES where PEDIDO = :P"),
                             {{QStringLiteral("P"), r.codigo}}).toInt(), 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(21, 21));   // seven steps per item
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    // A form without cheques, or the option off, offers none.
    PostingDocument plain = document(true, PaymentTerms::Cash);
    OrderPosting again(t.db(), kOwner);
    EXPECT_FALSE(again.post(plain).offerCheques);
}

TEST_F(Posting, EightWorkstationsPostingOneProductAtOnce) {
    const int product = addProduct(QStringLiteral("2"), 1000, 0);
    constexpr int kStations = 8;
    std::vector<PostingResult> documents;
    for (int k = 0; k < kStations; ++k) {
        const int owner = 101 + k;
        addWorkItem({{QStringLiteral("COD_PRODUTO"), QString::number(product)}, {QStringLiteral("LINHA"), QStringLiteral("2")},
                     {QStringLiteral("QTDE"), double(k + 1)}, {QStringLiteral("PRECO_UNIT"), 10.0},
                     {QStringLiteral("TOTAL_VISTA"), 10.0 * (k + 1)}},
                    owner);
        documents.push_back(post(document(false, PaymentTerms::None), owner));
    }
    std::vector<std::unique_ptr<db::Database>> attachments;
    for (int k = 0; k < kStations; ++k)
        attachments.push_back(t.attachAnother());
    std::vector<int> contracts(kStations, 0);
    std::vector<std::string> failures(kStations);
    std::vector<std::thread> stations;
    for (int k = 0; k < kStations; ++k) {
        stations.emplace_back([&, k] {
            try {
                PostingDocument d = document(true, PaymentTerms::Cash);
                d.mode = QStringLiteral("2");
                d.codigo = documents[k].codigo;
                d.loaded = documents[k].stored;
                OrderPosting posting(*attachments[k], 101 + k);
                posting.setLockRetry({400, 10});
                contracts[k] = posting.post(d).contrato.value_or(0);
            } catch (const std::exception& e) {
                failures[k] = e.what();
            }
        });
    }
    for (std::thread& s : stations)
        s.join();
    for (int k = 0; k < kStations; ++k)
        EXPECT_EQ(failures[k], "") << k;
    std::vector<int> sorted = contracts;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = :C"),
                                    {{QStringLiteral("C"), product}}).toDouble(), 1000 - 36);
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from CONTASR")).toInt(), kStations);
}
