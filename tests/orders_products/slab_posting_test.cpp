// Posting a slab quote and a slab order: header, items, the slabs' statuses, contract number,
// receivables and commissions in one transaction, read back as another workstation sees them; a
// slab held by another document refuses the whole posting.

#include "OrderRulesFixture.h"

#include "orders_products/OrderParameters.h"
#include "orders_products/OrderRefusal.h"
#include "orders_products/OrderTotals.h"
#include "orders_products/SlabReservation.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "purchasing_stock/SlabStock.h"

#include <gtest/gtest.h>

using namespace orders_products;

namespace {

class SlabPosting : public orderstest::OrderRulesFixture {
protected:
    SlabPosting() {
        setParam({{QStringLiteral("LIMITE_C5"), 20.0}});
        material = addProduct(QStringLiteral("1"), 500, 5);
        for (const char* n : {"000000101", "000000102", "000000103"})
            addSlab(QString::fromLatin1(n), QStringLiteral("0"));
    }

    void addSlab(const QString& number, const QString& status) {
        addRowWithKey(QStringLiteral("CHAPA"),
                      {{QStringLiteral("NUMERO"), number}, {QStringLiteral("STATUS"), status},
                       {QStringLiteral("CODPRO"), material}, {QStringLiteral("QTDE_M2"), 3.0}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_CHAPA_ID"));
    }

    // A slab of 2.5 x 1.2 m at 100 per m2: 300.
    int typeSlab(const QString& number, int owner = kOwner) {
        return addWorkItem({{QStringLiteral("N_FABRICANTE"), number}, {QStringLiteral("COD_PRODUTO"), QString::number(material)},
                            {QStringLiteral("LINHA"), QStringLiteral("1")}, {QStringLiteral("QTDE"), 1.0},
                            {QStringLiteral("COMPRIMENTO"), 2.5}, {QStringLiteral("LARGURA"), 1.2},
                            {QStringLiteral("PRECO_UNIT"), 100.0}, {QStringLiteral("QTDE_M2"), 3.0},
                            {QStringLiteral("TOTAL_VISTA"), 300.0}, {QStringLiteral("UN"), QStringLiteral("M2")},
                            {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")},
                            {QStringLiteral("DESCRICAO"), QStringLiteral("GRANITO ") + number}},
                           owner);
    }

    PostingDocument slabDocument(bool order, PaymentTerms payment) const {
        PostingDocument d = document(order, payment);
        d.slabDocument = true;
        d.address = {};
        d.freight = 50;
        return d;
    }

    PostingResult post(const PostingDocument& d, int owner = kOwner) {
        OrderPosting posting(t.db(), owner);
        return posting.post(d);
    }

    QString status(const QString& number) {
        return committedValue(QStringLiteral("select STATUS from CHAPA where NUMERO = :N"), {{QStringLiteral("N"), number}})
            .toString();
    }

    void markRemoved(int workRow) {
        db::Transaction tr(t.db());
        db::Statement st(tr, QStringLiteral("update X_MOVITEMP set EXCLUIR = 'X' where COD1 = :K"));
        st.bind(QStringLiteral("K"), workRow);
        st.execute();
        tr.commit();
    }

    void clearWorkRows(int owner = kOwner) {
        db::Transaction tr(t.db());
        db::Statement st(tr, QStringLiteral("delete from X_MOVITEMP where USUARIO = :U"));
        st.bind(QStringLiteral("U"), owner);
        st.execute();
        tr.commit();
    }

    int material = 0;
};

} // namespace

TEST_F(SlabPosting, AQuoteReservesItsSlabsAndBecomesAnOrderThatSellsThemWithReceivablesAndCommissions) {
    typeSlab(QStringLiteral("000000101"));
    const int second = typeSlab(QStringLiteral("000000102"));
    const QString stockBefore = tableSnapshot(QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"));
    const PostingResult quote = post(slabDocument(false, PaymentTerms::None));

    QVariantMap header = committedRow(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), quote.codigo);
    EXPECT_EQ(header.value(QStringLiteral("ID")).toString(), QStringLiteral("1"));
    EXPECT_EQ(header.value(QStringLiteral("TIPO")).toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(header.value(QStringLiteral("IPI")).toDouble(), 50);      // the freight
    EXPECT_DOUBLE_EQ(header.value(QStringLiteral("VALOR")).toDouble(), 650);   // 600 of slabs + 50
    EXPECT_DOUBLE_EQ(header.value(QStringLiteral("COMISSAO_VEN")).toDouble(), 30);
    EXPECT_EQ(header.value(QStringLiteral("SITUACAO")).toString(), QStringLiteral("Não Terceirizado"));
    EXPECT_TRUE(header.value(QStringLiteral("CONTRATO")).isNull());
    const QList<QVariantMap> items = committedRows(
        QStringLiteral("select N_FABRICANTE, ID, TIPO, TOTAL_VISTA from MOVIMENTO1 where N_VENDAS = :N order by N_FABRICANTE"),
        {{QStringLiteral("N"), quote.codigo}});
    ASSERT_EQ(items.size(), 2);
    for (const QVariantMap& item : items) {
        EXPECT_EQ(item.value(QStringLiteral("ID")).toString(), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(item.value(QStringLiteral("TOTAL_VISTA")).toDouble(), 300);
    }
    EXPECT_EQ(status(QStringLiteral("000000101")), QStringLiteral("1"));
    EXPECT_EQ(status(QStringLiteral("000000102")), QStringLiteral("1"));
    EXPECT_EQ(status(QStringLiteral("000000103")), QStringLiteral("0"));
    EXPECT_EQ(committedCount(QStringLiteral("CONTASR")), 0);
    // Reserved slabs are still in the stock.
    EXPECT_EQ(tableSnapshot(QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO")), stockBefore);

    // Altered into an order in instalments, its second slab marked "EX": the first is sold, the
    // second goes back to the stock, and the order owes 350 (300 + freight) as 50 down and 3 x 100.
    markRemoved(second);
    addInstalmentRow(QStringLiteral("1"), QDate::currentDate().addMonths(1), 100);
    addInstalmentRow(QStringLiteral("2"), QDate::currentDate().addMonths(2), 100);
    addInstalmentRow(QStringLiteral("3"), QDate::currentDate().addMonths(3), 100);
    PostingDocument order = slabDocument(true, PaymentTerms::Instalments);
    order.mode = QStringLiteral("2");
    order.codigo = quote.codigo;
    order.loaded = quote.stored;
    order.downPayment = 50;
    order.downPaymentKind = QStringLiteral("Dinheiro");
    const PostingResult sold = post(order);

    EXPECT_EQ(sold.codigo, quote.codigo);
    ASSERT_TRUE(sold.contrato.has_value());
    header = committedRow(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), quote.codigo);
    EXPECT_EQ(header.value(QStringLiteral("TIPO")).toString(), QStringLiteral("2"));
    EXPECT_EQ(header.value(QStringLiteral("TIPO_V")).toString(), QStringLiteral("2"));
    EXPECT_EQ(header.value(QStringLiteral("CONTRATO")).toInt(), *sold.contrato);
    EXPECT_EQ(committedValue(QStringLiteral("select VENDAS from CODIFICADOR")).toInt(), *sold.contrato);
    EXPECT_DOUBLE_EQ(header.value(QStringLiteral("VALOR")).toDouble(), 350);
    EXPECT_EQ(status(QStringLiteral("000000101")), QStringLiteral("2"));
    EXPECT_EQ(status(QStringLiteral("000000102")), QStringLiteral("0"));
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from MOVIMENTO1 where N_VENDAS = :N"), {{QStringLiteral("N"), quote.codigo}}).toInt(), 1);
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from X_MOVITEMP where EXCLUIR = 'X'")).toInt(), 0);

    const QList<QVariantMap> receivables = committedRows(
        QStringLiteral("select SEQU, TIPO, VALOR_PA, FPGTO from CONTASR where C_VENDA = :N order by SEQU"), {{QStringLiteral("N"), quote.codigo}});
    ASSERT_EQ(receivables.size(), 4);
    EXPECT_EQ(receivables[0].value(QStringLiteral("TIPO")).toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(receivables[0].value(QStringLiteral("VALOR_PA")).toDouble(), 50);
    EXPECT_EQ(receivables[0].value(QStringLiteral("FPGTO")).toString(), QStringLiteral("Dinheiro"));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(receivables[k].value(QStringLiteral("SEQU")).toInt(), k);
        EXPECT_DOUBLE_EQ(receivables[k].value(QStringLiteral("VALOR_PA")).toDouble(), 100);
    }
    // The commission (5 % of 300 = 15) follows the receivables: 50 / 350 of it with the down
    // payment, the rest in three shares; no architect, no architect's row.
    const QList<QVariantMap> commissions = committedRows(
        QStringLiteral("select COMISSAO_ARQ, HIST_PGTO, VALOR from COMISSOES where C_VENDA = :N order by DATA_VENCIMENTO"),
        {{QStringLiteral("N"), quote.codigo}});
    ASSERT_EQ(commissions.size(), 4);
    double commission = 0;
    for (const QVariantMap& row : commissions) {
        commission += row.value(QStringLiteral("COMISSAO_ARQ")).toDouble();
        EXPECT_DOUBLE_EQ(row.value(QStringLiteral("VALOR")).toDouble(), 350);
    }
    EXPECT_NEAR(commission, 15, 0.001);
    EXPECT_DOUBLE_EQ(commissions[0].value(QStringLiteral("COMISSAO_ARQ")).toDouble(), 2.14);
    EXPECT_EQ(committedCount(QStringLiteral("COMIARQ")), 0);
    // A slab document moves no stock by its items: the slab it sold leaves its material's stock.
    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = :C"),
                                    {{QStringLiteral("C"), material}}).toDouble(), 500 - 3);
}

TEST_F(SlabPosting, ACashOrderOwesItsFreightAndItsArchitectGetsHisRows) {
    typeSlab(QStringLiteral("000000101"));
    const PostingResult quote = post(slabDocument(false, PaymentTerms::None));
    PostingDocument order = slabDocument(true, PaymentTerms::Cash);
    order.mode = QStringLiteral("2");
    order.codigo = quote.codigo;
    order.loaded = quote.stored;
    order.discount = 30;   // 9 % of 333.33
    order.shownSalesTotal = 333.33;   // as "Parcelas" shows the slab with the architect's share
    order.architectCode = QStringLiteral("3");
    order.architectName = QStringLiteral("ANA ARQUITETA");
    order.architectPercent = 10;
    const PostingResult r = post(order);

    // 300 / 0.9 = 333.33 with the architect's share on top, less 30, plus 50 of freight.
    EXPECT_DOUBLE_EQ(r.totalGeral, 353.33);
    const QList<QVariantMap> receivables =
        committedRows(QStringLiteral("select SEQU, TIPO, VALOR_PA from CONTASR where C_VENDA = :N"), {{QStringLiteral("N"), r.codigo}});
    ASSERT_EQ(receivables.size(), 1);
    EXPECT_EQ(receivables[0].value(QStringLiteral("SEQU")).toInt(), 99);
    EXPECT_EQ(receivables[0].value(QStringLiteral("TIPO")).toString(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(receivables[0].value(QStringLiteral("VALOR_PA")).toDouble(), 353.33);
    const QList<QVariantMap> architect = committedRows(
        QStringLiteral("select CODVEN, VENDEDOR, COMISSAO_ARQ from COMIARQ where C_VENDA = :N"), {{QStringLiteral("N"), r.codigo}});
    ASSERT_EQ(architect.size(), 1);
    EXPECT_EQ(architect[0].value(QStringLiteral("CODVEN")).toString(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(architect[0].value(QStringLiteral("COMISSAO_ARQ")).toDouble(), 30.33);   // 33.33 less 9 %
    EXPECT_EQ(status(QStringLiteral("000000101")), QStringLiteral("2"));
}

TEST_F(SlabPosting, AnOrderSellsEverySlabOfANumberTheStockHoldsTwiceAndBothLeaveTheMaterialsStock) {
    // Slab 104 entered twice (3 m2 and 1.75 m2); one item names it, beside slab 101.
    addSlab(QStringLiteral("000000104"), QStringLiteral("0"));
    addSlab(QStringLiteral("000000104"), QStringLiteral("0"));
    t.exec(QStringLiteral("update CHAPA set QTDE_M2 = 1.75 where CODIGO = (select max(CODIGO) from CHAPA)"));
    typeSlab(QStringLiteral("000000101"));
    typeSlab(QStringLiteral("000000104"));
    const PostingResult r = post(slabDocument(true, PaymentTerms::Cash));

    const QList<QVariantMap> slabs = committedRows(
        QStringLiteral("select STATUS, C_VENDA from CHAPA where NUMERO in ('000000101', '000000104')"));
    ASSERT_EQ(slabs.size(), 3);
    for (const QVariantMap& slab : slabs) {
        EXPECT_EQ(slab.value(QStringLiteral("STATUS")).toString(), QStringLiteral("2"));
        EXPECT_EQ(slab.value(QStringLiteral("C_VENDA")).toInt(), r.codigo);
    }
    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = :C"),
                                    {{QStringLiteral("C"), material}}).toDouble(), 500 - 3 - 3 - 1.75);
}

TEST_F(SlabPosting, ASlabHeldByAnotherDocumentRefusesTheWholePostingNamingIt) {
    // Another user's quote reserves slab 102, and slab 103 is sold by another order.
    constexpr int kOther = 2;
    typeSlab(QStringLiteral("000000102"), kOther);
    const PostingResult other = post(slabDocument(false, PaymentTerms::None), kOther);
    {
        db::Transaction tr(t.db());
        db::Statement st(tr, QStringLiteral("update CHAPA set STATUS = '2' where NUMERO = '000000103'"));
        st.execute();
        tr.commit();
    }
    struct Case {
        const char* slab;
        bool order;
        const char* words;
    };
    const Case cases[] = {
        {"000000102", false, "reservada no documento"},
        {"000000103", false, "vendida"},
        {"000000102", true, "reservada no documento"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slab);
        clearWorkRows();
        typeSlab(QStringLiteral("000000101"));
        typeSlab(QString::fromLatin1(c.slab));
        // A new quote; for the order case, a stored quote of slab 101 altered into an order.
        PostingDocument d = slabDocument(false, PaymentTerms::None);
        if (c.order) {
            clearWorkRows();
            typeSlab(QStringLiteral("000000101"));
            const PostingResult stored = post(d);
            typeSlab(QString::fromLatin1(c.slab));
            d = slabDocument(true, PaymentTerms::Cash);
            d.mode = QStringLiteral("2");
            d.codigo = stored.codigo;
            d.loaded = stored.stored;
        }
        const QString before = snapshot();
        try {
            post(d);
            ADD_FAILURE() << "posted";
        } catch (const OrderRefusal& refusal) {
            EXPECT_TRUE(refusal.text().contains(QString::fromLatin1(c.slab))) << refusal.text().toStdString();
            EXPECT_TRUE(refusal.text().contains(QString::fromLatin1(c.words))) << refusal.text().toStdString();
            if (QString::fromLatin1(c.words).contains(QStringLiteral("documento"))) {
                EXPECT_TRUE(refusal.text().contains(QString::number(other.codigo)));
            }
        }
        EXPECT_EQ(snapshot(), before);
        // The stored quote of the order case keeps slab 101 reserved; nothing took it otherwise.
        EXPECT_EQ(status(QStringLiteral("000000101")), c.order ? QStringLiteral("1") : QStringLiteral("0"));
        if (c.order) {
            db::Transaction tr(t.db());
            db::Statement st(tr, QStringLiteral("update CHAPA set STATUS = '0' where NUMERO = '000000101'"));
            st.execute();
            tr.commit();
        }
    }
    EXPECT_EQ(status(QStringLiteral("000000102")), QStringLiteral("1"));
    EXPECT_EQ(status(QStringLiteral("000000103")), QStringLiteral("2"));
}

TEST_F(SlabPosting, AQuoteSavedAgainNeverTakesBackASoldSlabAndFreesOnlyItsOwn) {
    // Slab 101 of this quote was sold meanwhile (a fault of older data); slab 102, marked "EX" here,
    // is reserved by another quote.
    typeSlab(QStringLiteral("000000101"));
    const PostingResult quote = post(slabDocument(false, PaymentTerms::None));
    constexpr int kOther = 2;
    typeSlab(QStringLiteral("000000102"), kOther);
    post(slabDocument(false, PaymentTerms::None), kOther);
    {
        db::Transaction tr(t.db());
        db::Statement st(tr, QStringLiteral("update CHAPA set STATUS = '2' where NUMERO = '000000101'"));
        st.execute();
        tr.commit();
    }
    PostingDocument again = slabDocument(false, PaymentTerms::None);
    again.mode = QStringLiteral("2");
    again.codigo = quote.codigo;
    again.loaded = quote.stored;
    EXPECT_THROW(post(again), OrderRefusal);
    EXPECT_EQ(status(QStringLiteral("000000101")), QStringLiteral("2"));

    // Without it, the "EX" slab of the other quote is left as it is.
    clearWorkRows();
    typeSlab(QStringLiteral("000000103"));
    markRemoved(typeSlab(QStringLiteral("000000102")));
    post(again);
    EXPECT_EQ(status(QStringLiteral("000000102")), QStringLiteral("1"));
    EXPECT_EQ(status(QStringLiteral("000000103")), QStringLiteral("1"));
}

// A slab freed at the stock and reserved by another quote belongs to that quote: a quote that held
// it before, saved again from its stored state, neither frees it nor takes it, and cancelling that
// quote leaves it reserved.
TEST_F(SlabPosting, AQuoteThatOnceHeldASlabNeverFreesOrTakesItFromTheQuoteHoldingItNow) {
    typeSlab(QStringLiteral("000000101"));
    typeSlab(QStringLiteral("000000102"));
    const PostingResult stale = post(slabDocument(false, PaymentTerms::None));
    const int key101 = committedValue(QStringLiteral("select CODIGO from CHAPA where NUMERO = '000000101'")).toInt();
    ASSERT_TRUE(purchasing_stock::releaseReservedSlab(t.db(), key101));
    constexpr int kOther = 2;
    typeSlab(QStringLiteral("000000101"), kOther);
    const PostingResult holding = post(slabDocument(false, PaymentTerms::None), kOther);
    auto holder = [this](const char* number) {
        return committedValue(QStringLiteral("select C_VENDA from CHAPA where NUMERO = :N"), {{QStringLiteral("N"), QString::fromLatin1(number)}})
            .toInt();
    };
    ASSERT_EQ(holder("000000101"), holding.codigo);

    // The stale quote's slab 101 marked "EX": the other quote keeps it.
    clearWorkRows();
    markRemoved(typeSlab(QStringLiteral("000000101")));
    typeSlab(QStringLiteral("000000102"));
    PostingDocument again = slabDocument(false, PaymentTerms::None);
    again.mode = QStringLiteral("2");
    again.codigo = stale.codigo;
    again.loaded = stale.stored;
    const PostingResult saved = post(again);
    EXPECT_EQ(status(QStringLiteral("000000101")), QStringLiteral("1"));
    EXPECT_EQ(holder("000000101"), holding.codigo);
    EXPECT_EQ(holder("000000102"), stale.codigo);

    // Listed again by it, the slab is refused with the quote that holds it.
    clearWorkRows();
    typeSlab(QStringLiteral("000000101"));
    typeSlab(QStringLiteral("000000102"));
    again.loaded = saved.stored;
    try {
        post(again);
        ADD_FAILURE() << "took a slab another quote holds";
    } catch (const OrderRefusal& refusal) {
        EXPECT_TRUE(refusal.text().contains(QStringLiteral("000000101"))) << refusal.text().toStdString();
        EXPECT_TRUE(refusal.text().contains(QStringLiteral("reservada no documento %1").arg(holding.codigo)))
            << refusal.text().toStdString();
    }
    EXPECT_EQ(holder("000000101"), holding.codigo);

    // Its reservation cancelled, it frees its own slab only.
    EXPECT_EQ(cancelReservation(t.db(), stale.codigo), ReservationOutcome::Done);
    EXPECT_EQ(status(QStringLiteral("000000101")), QStringLiteral("1"));
    EXPECT_EQ(holder("000000101"), holding.codigo);
    EXPECT_EQ(status(QStringLiteral("000000102")), QStringLiteral("0"));
    EXPECT_EQ(holder("000000102"), 0);
}

// A slab an earlier version left listed by two quotes is held by neither once the database is brought
// up to date (which holds it cannot be told), and keeps the earlier rule: a quote that lists it sells
// it when saved as an order, and a quote's cancel frees what it lists; a document that does not list
// it cannot take it. (The cancel of a quote frees such a slab too: tests/month/upgraded_shop_test.cpp.)
TEST_F(SlabPosting, ASlabTwoQuotesOfAnEarlierVersionListedIsSoldByTheOneSavedAsAnOrderAndFreedByTheOtherRemovingIt) {
    typeSlab(QStringLiteral("000000101"));
    typeSlab(QStringLiteral("000000102"));
    const PostingResult first = post(slabDocument(false, PaymentTerms::None));
    constexpr int kOther = 2;
    typeSlab(QStringLiteral("000000103"), kOther);
    const PostingResult second = post(slabDocument(false, PaymentTerms::None), kOther);
    // As the upgrade leaves them: the second quote lists slab 101 too; 101 and 102 held by none.
    t.exec(QStringLiteral("insert into MOVIMENTO1 (I_VENDAS, N_VENDAS, N_FABRICANTE, DESCRICAO) "
                          "values (gen_id(GEN_MOVIMENTO1_ID, 1), %1, '000000101', 'GRANITO 000000101')").arg(second.codigo));
    t.exec(QStringLiteral("update CHAPA set C_VENDA = null where NUMERO in ('000000101', '000000102')"));

    constexpr int kThird = 3;
    typeSlab(QStringLiteral("000000101"), kThird);
    EXPECT_THROW(post(slabDocument(false, PaymentTerms::None), kThird), OrderRefusal);
    EXPECT_EQ(status(QStringLiteral("000000101")), QStringLiteral("1"));

    clearWorkRows(kOther);
    typeSlab(QStringLiteral("000000101"), kOther);
    typeSlab(QStringLiteral("000000103"), kOther);
    PostingDocument sale = slabDocument(true, PaymentTerms::Cash);
    sale.mode = QStringLiteral("2");
    sale.codigo = second.codigo;
    sale.loaded = second.stored;
    post(sale, kOther);
    auto holder = [this](const char* number) {
        return committedValue(QStringLiteral("select C_VENDA from CHAPA where NUMERO = :N"), {{QStringLiteral("N"), QString::fromLatin1(number)}})
            .toInt();
    };
    EXPECT_EQ(status(QStringLiteral("000000101")), QStringLiteral("2"));
    EXPECT_EQ(holder("000000101"), second.codigo);

    // The first quote saved again without slab 102 ("EX") frees it, as it frees its own; the sold one
    // stays with the order.
    addSlab(QStringLiteral("000000104"), QStringLiteral("0"));
    clearWorkRows();
    markRemoved(typeSlab(QStringLiteral("000000102")));
    typeSlab(QStringLiteral("000000104"));
    PostingDocument again = slabDocument(false, PaymentTerms::None);
    again.mode = QStringLiteral("2");
    again.codigo = first.codigo;
    again.loaded = first.stored;
    post(again);
    EXPECT_EQ(status(QStringLiteral("000000101")), QStringLiteral("2"));
    EXPECT_EQ(status(QStringLiteral("000000102")), QStringLiteral("0"));
    EXPECT_EQ(holder("000000102"), 0);
}

TEST_F(SlabPosting, ASoldSlabTheUpgradeLeftHeldByNoDocumentGoesBackToReservationWithTheOrderThatListsIt) {
    typeSlab(QStringLiteral("000000101"));
    typeSlab(QStringLiteral("000000102"));
    const PostingResult order = post(slabDocument(true, PaymentTerms::Cash));
    // As the upgrade leaves a sold slab that several documents of an earlier version listed.
    t.exec(QStringLiteral("update CHAPA set C_VENDA = null where NUMERO = '000000101'"));

    EXPECT_EQ(returnToReservation(t.db(), order.codigo), ReservationOutcome::Done);
    for (const char* number : {"000000101", "000000102"}) {
        EXPECT_EQ(status(QString::fromLatin1(number)), QStringLiteral("1")) << number;
        EXPECT_EQ(committedValue(QStringLiteral("select C_VENDA from CHAPA where NUMERO = :N"),
                                 {{QStringLiteral("N"), QString::fromLatin1(number)}})
                      .toInt(),
                  order.codigo)
            << number;
    }
}

TEST_F(SlabPosting, AFailureAtTheEndLeavesTheDatabaseExactlyAsBefore) {
    typeSlab(QStringLiteral("000000101"));
    const PostingResult quote = post(slabDocument(false, PaymentTerms::None));
    addInstalmentRow(QStringLiteral("1"), QDate::currentDate().addMonths(1), 350);
    PostingDocument order = slabDocument(true, PaymentTerms::Instalments);
    order.mode = QStringLiteral("2");
    order.codigo = quote.codigo;
    order.loaded = quote.stored;
    const QString before = snapshot();
    OrderPosting posting(t.db(), kOwner);
    posting.setBeforeCommit([](db::Transaction& tr, const PostingResult&) {
        // Everything is written by now: a statement the engine refuses.
        db::Statement st(tr, QStringLiteral("insert into CHAPA (CODIGO) values (null)"));
        st.execute();
    });
    EXPECT_THROW(posting.post(order), db::Error);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(status(QStringLiteral("000000101")), QStringLiteral("1"));
}

TEST_F(SlabPosting, TheChecksOfASlabOrderComeBeforeAnythingIsWritten) {
    typeSlab(QStringLiteral("000000101"));
    const PostingResult quote = post(slabDocument(false, PaymentTerms::None));
    {
        db::Transaction tr(t.db());
        db::Statement st(tr, QStringLiteral("update CLIENTES set CLI_CPF = '000.000.000-00' where CLI_NUMERO = :C"));
        st.bind(QStringLiteral("C"), customer);
        st.execute();
        tr.commit();
    }
    addInstalmentRow(QStringLiteral("1"), QDate::currentDate().addMonths(1), 350);
    struct Case {
        PaymentTerms payment;
        const char* deadline;
        const char* refusal;   // nullptr: posted
    };
    const Case cases[] = {
        {PaymentTerms::Cash, "", "É obrigatório informar o prazo de entrega."},
        {PaymentTerms::None, "10 dias", "É obrigatório informar a forma de pagamento, se é a Vista ou a Prazo"},
        {PaymentTerms::Instalments, "10 dias", "É necessário completar o cadastro do Cliente"},
        // The walk-in customer buys in cash.
        {PaymentTerms::Cash, "10 dias", nullptr},
    };
    for (const Case& c : cases) {
        PostingDocument d = slabDocument(true, c.payment);
        d.mode = QStringLiteral("2");
        d.codigo = quote.codigo;
        d.loaded = quote.stored;
        d.deliveryTerm = QString::fromUtf8(c.deadline);
        const QString before = snapshot();
        if (!c.refusal) {
            EXPECT_NO_THROW(post(d));
            continue;
        }
        try {
            post(d);
            ADD_FAILURE() << c.refusal;
        } catch (const OrderRefusal& refusal) {
            EXPECT_EQ(refusal.text(), QString::fromUtf8(c.refusal));
        }
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(SlabPosting, ThePaymentRedoOfAnOrderIsRefusedOnceAnInstalmentIsPaid) {
    typeSlab(QStringLiteral("000000101"));
    const PostingResult quote = post(slabDocument(false, PaymentTerms::None));
    PostingDocument order = slabDocument(true, PaymentTerms::Cash);
    order.mode = QStringLiteral("2");
    order.codigo = quote.codigo;
    order.loaded = quote.stored;
    const PostingResult sold = post(order);
    {
        db::Transaction tr(t.db());
        db::Statement st(tr, QStringLiteral("update CONTASR set VALOR_PG = 10 where C_VENDA = :C"));
        st.bind(QStringLiteral("C"), quote.codigo);
        st.execute();
        tr.commit();
    }
    PostingDocument redo = slabDocument(true, PaymentTerms::Cash);
    redo.mode = QStringLiteral("3");
    redo.codigo = quote.codigo;
    redo.loaded = sold.stored;
    redo.jaGravado = redo.refazPagamento = true;
    const QString before = snapshot();
    try {
        post(redo);
        ADD_FAILURE() << "redone";
    } catch (const OrderRefusal& refusal) {
        EXPECT_EQ(refusal.text(), QStringLiteral("Possui pagamento, esta operação não pode ser ralizada"));
    }
    EXPECT_EQ(snapshot(), before);
}

// The slab window's item pass: the adjustment is part of the item's value; the R.T. is carved out
// of it or added on top; the area may be rounded; the IPI is built in only with the service index.
TEST(SlabItemValues, FollowTheParametersOfTheRtAndTheArea) {
    struct Case {
        const char* cl;
        int position;   // of CONTROLE, switched on ('F' at 27, 'V' at 9)
        const char* indSer;
        double adjustment;
        double ipiPercent;   // of the slab's product: 5 % of 300 is 15
        double total;
        double rt;
        double area;
    };
    const Case cases[] = {
        {"1", 0, "", 0, 0, 300, 30, 3},              // carved out: 10 % of 300
        {"0", 0, "", 0, 0, 333.33, 33.33, 3},        // on top: 300 / 0.9
        {"1", 0, "", -20, 0, 280, 28, 3},            // the adjustment in the value and the base
        {"1", 27, "", -20, 0, 280, 30, 3},           // position 27: out of the base
        {"0", 0, "1", 0, 5, 348.33, 33.33, 3},       // the IPI built in with the index
        {"0", 0, "", 0, 5, 333.33, 33.33, 3},        // and left out without it
        {"1", 9, "", 0, 0, 301, 30.11, 3.01},        // areas rounded: 2.44 x 1.234 = 3.01
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cl) + "/" + std::to_string(c.position) + "/" + c.indSer);
        OrderParameters p;
        p.cl = QString::fromLatin1(c.cl);
        if (c.position > 0)
            p.controle = QString(c.position - 1, QLatin1Char(' ')) + QLatin1Char(c.position == 27 ? 'F' : 'V');
        p.indSer = QString::fromLatin1(c.indSer);
        WorkItem w;
        w.linha = QStringLiteral("1");
        w.qtde = 1;
        w.precoUnit = 100;
        const bool rounded = c.position == 9;
        w.comprimento = rounded ? 2.44 : 2.5;
        w.largura = rounded ? 1.234 : 1.2;
        w.totalPrazo = c.adjustment;
        w.ipiPercent = c.ipiPercent;
        w.rowIpi = c.ipiPercent > 0 ? 15 : 0;
        w.qtdeM2 = 3;
        DocumentTerms terms;
        terms.architectPercent = 10;
        terms.architectChosen = true;
        terms.slabDocument = true;
        const DocumentTotals t = computeDocumentTotals(p, {w}, terms);
        EXPECT_NEAR(t.items[0].totalVista, c.total, 0.005);
        EXPECT_NEAR(t.rtSum, c.rt, 0.005);
        EXPECT_NEAR(t.items[0].qtdeM2, c.area, 1e-9);
    }
}
