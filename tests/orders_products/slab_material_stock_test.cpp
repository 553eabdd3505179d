// A slab material's stock is what its slabs still in stock hold, free or reserved: after slabs are
// received, sold, returned to a reservation, freed and deleted, the stock situation shows what the
// slab list shows.

#include "OrderRulesFixture.h"

#include "orders_products/SlabReservation.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/PageModel.h"
#include "platform/text/Format.h"
#include "purchasing_stock/SlabReceipt.h"
#include "purchasing_stock/SlabStock.h"
#include "purchasing_stock/U_Relestoque.h"
#include "support/ReportPreviews.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"

using namespace orders_products;

namespace {

class SlabMaterialStock : public orderstest::OrderRulesFixture {
protected:
    SlabMaterialStock() {
        material = addProduct(QStringLiteral("1"), 0);
        t.exec(QStringLiteral("update PRODUTOS set DESCRICAO = 'GRANITO PRETO', VL_VENDA = 300 where CODIGO = %1").arg(material));
        t.exec(QStringLiteral("insert into ENTRADA (CODIGO, TIPO, APROVADO) values (1, '2', 'S')"));
        t.exec(QStringLiteral("insert into ENTRADA1 (CODIGO, N_ENTRADA, COD_PRO, PRODUTO, QTDE) values (1, 1, %1, 'GRANITO PRETO', 10)")
                   .arg(material));
    }

    QStringList receive(int slabs, double comp, double altura) {
        purchasing_stock::BatchReceipt r;
        r.document = 1;
        r.item = 1;
        r.slabs = slabs;
        r.comp = comp;
        r.altura = altura;
        r.vlVenda = 300;
        r.moeda = QStringLiteral("Real");
        r.data = QDate(2024, 6, 20);
        return purchasing_stock::receiveBatch(t.db(), r)->numbers;
    }
    int keyOf(const QString& number) {
        return committedValue(QStringLiteral("select CODIGO from CHAPA where NUMERO = :N"), {{QStringLiteral("N"), number}}).toInt();
    }
    void typeSlab(const QString& number) {
        const QList<QVariantMap> slab = committedRows(QStringLiteral("select COMP, ALTURA, QTDE_M2 from CHAPA where NUMERO = :N"),
                                                      {{QStringLiteral("N"), number}});
        addWorkItem({{QStringLiteral("N_FABRICANTE"), number}, {QStringLiteral("COD_PRODUTO"), QString::number(material)},
                     {QStringLiteral("LINHA"), QStringLiteral("1")}, {QStringLiteral("QTDE"), 1.0},
                     {QStringLiteral("COMPRIMENTO"), slab[0].value(QStringLiteral("COMP"))},
                     {QStringLiteral("LARGURA"), slab[0].value(QStringLiteral("ALTURA"))}, {QStringLiteral("PRECO_UNIT"), 300.0},
                     {QStringLiteral("QTDE_M2"), slab[0].value(QStringLiteral("QTDE_M2"))}, {QStringLiteral("TOTAL_VISTA"), 1800.0},
                     {QStringLiteral("UN"), QStringLiteral("M2")}, {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("GRANITO PRETO")}});
    }
    // A slab quote of those slabs, saved and then saved again as the order that sells them.
    int sell(const QStringList& numbers) {
        for (const QString& n : numbers)
            typeSlab(n);
        PostingDocument quote = document(false, PaymentTerms::None);
        quote.slabDocument = true;
        quote.address = {};
        const PostingResult stored = OrderPosting(t.db(), kOwner).post(quote);
        PostingDocument order = quote;
        order.order = true;
        order.payment = PaymentTerms::Cash;
        order.mode = QStringLiteral("2");
        order.codigo = stored.codigo;
        order.loaded = stored.stored;
        OrderPosting(t.db(), kOwner).post(order);
        t.exec(QStringLiteral("delete from X_MOVITEMP"));
        return stored.codigo;
    }

    double balance() {
        return committedValue(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = :C"), {{QStringLiteral("C"), material}})
            .toDouble();
    }
    // What the slab list counts: the slabs free and reserved, in the balance's two decimals.
    double slabsInStock() {
        const double area = committedValue(QStringLiteral("select sum(COMP * ALTURA) from CHAPA where CODPRO = :C and STATUS < '2'"),
                                           {{QStringLiteral("C"), material}})
                                .toDouble();
        return text::roundHalfAwayFromZero(text::roundHalfAwayFromZero(area, 6), 2);
    }
    // The material's line of the stock situation: its balance and value.
    QStringList situationLine() {
        TF_Relestoque w;
        activate(&w);
        const auto docs = testsupport::previews(scripted, 1, [&w] { testsupport::click(w.BitBtn1()); });
        QStringList line;
        for (const char* item : {"SALDO_M2", "VALOR"})
            for (const report::Element* e : docs.at(0).pages.at(0).findAll(QString::fromLatin1(item)))
                line << e->text();
        return line;
    }

    int material = 0;
};

} // namespace

TEST_F(SlabMaterialStock, TheBalanceIsWhatTheSlabsInStockHoldAtEveryMove) {
    // Three slabs of 3.00 x 2.00 m received and two of them sold: one slab of 6 m2 is left, and the
    // stock situation says so.
    const QStringList whole = receive(3, 3.0, 2.0);
    EXPECT_DOUBLE_EQ(balance(), 18);
    const int firstOrder = sell({whole[0], whole[1]});
    EXPECT_DOUBLE_EQ(balance(), 6);
    EXPECT_EQ(situationLine(), (QStringList{QStringLiteral("6,00"), QStringLiteral("1.800,00")}));

    // Slabs whose area has four decimals (2.83 x 1.91 = 5.4053 m2) keep it to the cent, whatever
    // the order of the moves.
    const QStringList odd = receive(3, 2.83, 1.91);
    EXPECT_DOUBLE_EQ(balance(), slabsInStock());   // 6 + 16.2159
    const int secondOrder = sell({odd[0], whole[2]});
    EXPECT_DOUBLE_EQ(balance(), slabsInStock());   // two odd slabs left: 10.81
    EXPECT_DOUBLE_EQ(balance(), 10.81);

    // Returned to a reservation, the sold slabs are in the stock again; freed, they stay in it.
    EXPECT_EQ(returnToReservation(t.db(), secondOrder), ReservationOutcome::Done);
    EXPECT_DOUBLE_EQ(balance(), slabsInStock());
    EXPECT_DOUBLE_EQ(balance(), 22.22);
    EXPECT_EQ(cancelReservation(t.db(), secondOrder), ReservationOutcome::Done);
    EXPECT_DOUBLE_EQ(balance(), 22.22);

    // Deleted at the slab stock window: a slab in stock takes its area with it, a sold one nothing.
    EXPECT_TRUE(purchasing_stock::deleteSlab(t.db(), keyOf(odd[1])));
    EXPECT_DOUBLE_EQ(balance(), slabsInStock());
    EXPECT_DOUBLE_EQ(balance(), 16.81);
    EXPECT_TRUE(purchasing_stock::deleteSlab(t.db(), keyOf(whole[0])));
    EXPECT_DOUBLE_EQ(balance(), 16.81);
    EXPECT_EQ(returnToReservation(t.db(), firstOrder), ReservationOutcome::SlabChanged);   // its slab is gone
    EXPECT_DOUBLE_EQ(balance(), 16.81);
    EXPECT_EQ(situationLine(), (QStringList{QStringLiteral("16,81"), QStringLiteral("5.043,00")}));
}
