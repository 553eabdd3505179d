// Copies of a quote: the new document joins the version family of the one it was made from (a
// copy of a copy too), a plain copy is dated today, an updated one takes today's prices and keeps
// its date; and the rules of the re-pricing.

#include "OrderFixture.h"
#include "OrderRulesFixture.h"

#include "order_printing/DocumentLoader.h"
#include "orders_products/OrderPosting.h"
#include "orders_products/QuoteCopy.h"
#include "orders_products/U_Vendas.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/Rights.h"
#include "shell/TREdit.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>

#include <thread>

#include "support/QStringPrinter.h"

using namespace testsupport;
using namespace orders_products;

namespace {

// ---- the rules, without a window ---------------------------------------------------------------

struct PriceCase {
    const char* what;
    // The item's price before the update. It is 80 throughout, so an expected 80 means that the
    // price was left alone.
    double current;
    const char* itemUnit;
    // In order: the register's price, whether the service group was found, the group's unit, its
    // index in per cent, and whether it is valued by length.
    quotecopy::PriceSource source;
    double expected;
};

TEST(QuoteCopyRules, AnUpdatedItemTakesTheRegistersPriceAsItsServiceGroupSays) {
    // The index is a percentage of the register's price. Added, 10 on 100 gives 110; for a group
    // valued by length it is the share itself, so 10 on 100 gives 10, and an index of 0 leaves the
    // full 100. In the last case 123.45 x 1.075 = 132.70875, rounded to 132.71.
    const PriceCase cases[] = {
        {"service group gone", 80, "M2", {100, false, "", 0, false}, 100},
        {"index added to the price", 80, "M2", {100, true, "M2", 10, false}, 110},
        {"linear metres with an index, not valued by length", 80, "ML", {100, true, "M2", 10, false}, 80},
        {"valued by length: the index is the share of the price", 80, "ML", {100, true, "ML", 10, true}, 10},
        {"valued by length without an index", 80, "ML", {100, true, "ML", 0, true}, 100},
        {"no index", 80, "UN", {100, true, "UN", 0, false}, 100},
        {"rounded to cents", 80, "UN", {123.45, true, "UN", 7.5, false}, 132.71},
    };
    for (const PriceCase& c : cases)
        EXPECT_DOUBLE_EQ(quotecopy::updatedUnitPrice(c.current, QString::fromLatin1(c.itemUnit), c.source), c.expected) << c.what;
}

TEST(QuoteCopyRules, TheProductDescriptionComesAfterTheFirstCommaAndAlwaysFitsItsColumn) {
    // Holds 29 letters, so a comma put after it is the 30th character, the last place where the
    // comma still counts. With one more letter before it the comma is the 31st and the description
    // stays as it was. A comma in first place does not count either.
    const QString thirty = QString(29, QLatin1Char('A'));
    const struct {
        QString current, product, expected;
    } cases[] = {
        {QStringLiteral("2,GRANITO ANTIGO"), QStringLiteral("GRANITO NOVO"), QStringLiteral("2, GRANITO NOVO")},
        {QStringLiteral("GRANITO ANTIGO"), QStringLiteral("GRANITO NOVO"), QStringLiteral("GRANITO ANTIGO")},
        {QStringLiteral(",GRANITO"), QStringLiteral("NOVO"), QStringLiteral(",GRANITO")},
        // The product's own comma is part of its name: it is not inserted again there.
        {QStringLiteral("2,GRANITO"), QStringLiteral("GRANITO, POLIDO"), QStringLiteral("2, GRANITO, POLIDO")},
        {thirty + QStringLiteral(",X"), QStringLiteral("NOVO"), thirty + QStringLiteral(", NOVO")},
        {thirty + QStringLiteral("A,X"), QStringLiteral("NOVO"), thirty + QStringLiteral("A,X")},
        // Too long: cut before the word that does not fit, or at the column's end for one long word.
        {QStringLiteral("BANCADA DA COZINHA 3 PECAS,X"), QStringLiteral("GRANITO PRETO SAO GABRIEL FLAMEADO E RESINADO"),
         QStringLiteral("BANCADA DA COZINHA 3 PECAS, GRANITO PRETO SAO GABRIEL")},
        {QStringLiteral("BANCADA DA COZINHA 3 PECAS,X"), QStringLiteral("GRANITO PRETO SAO GABRIEL POLIDO E RESINADO"),
         QStringLiteral("BANCADA DA COZINHA 3 PECAS, GRANITO PRETO SAO GABRIEL POLIDO")},
        {QStringLiteral("X,Y"), QString(70, QLatin1Char('B')), QStringLiteral("X, ") + QString(57, QLatin1Char('B'))},
    };
    // The long cases turn on 60 characters. "BANCADA DA COZINHA 3 PECAS, " takes 28 and "GRANITO
    // PRETO SAO GABRIEL" 25, making 53: " FLAMEADO" would reach 62 and is dropped, while " POLIDO"
    // ends exactly at 60. The single long word is cut instead: 3 characters plus 57.
    for (const auto& c : cases) {
        const QString out = quotecopy::updatedDescription(c.current, c.product);
        EXPECT_EQ(out, c.expected) << c.current.toStdString();
        EXPECT_LE(out.size(), quotecopy::kDescriptionLength);
    }
}

// ---- two workstations copying into one family at once -------------------------------------------

class QuoteCopyPosting : public orderstest::OrderRulesFixture {};

TEST_F(QuoteCopyPosting, TwoWorkstationsCopyingOneQuoteAtOnceGetTwoVersions) {
    const int product = addProduct(QStringLiteral("2"), 100);
    addUnitItem(product, 1, 10);
    // The original is posted before the stations get their items, and its number is what the
    // copies name as their source.
    const int original = OrderPosting(t.db(), kOwner).post(document(false, PaymentTerms::None)).codigo;
    constexpr int kStations = 4;
    // Each station posts as a user of its own, 201 to 204, and needs an item stored under that
    // code.
    for (int k = 0; k < kStations; ++k)
        addUnitItem(product, 1, 10, QStringLiteral("SALA"), 201 + k);
    // One attachment per thread, opened here before any thread starts, so that the stations
    // compete in the database as separate connections do.
    std::vector<std::unique_ptr<db::Database>> attachments;
    for (int k = 0; k < kStations; ++k)
        attachments.push_back(t.attachAnother());
    // Sized beforehand: each thread writes only its own element, so the vector needs no lock.
    std::vector<std::string> failures(kStations);
    std::vector<std::thread> stations;
    // The counter is captured by value because the loop changes it while threads already run; the
    // rest is captured by reference and must live until the joins.
    for (int k = 0; k < kStations; ++k)
        stations.emplace_back([&, k] {
            // An exception leaving a thread's function would end the whole program, so its text is
            // kept and checked on the main thread.
            try {
                PostingDocument d = document(false, PaymentTerms::None);
                // Makes the posting a copy, which is what sends the four stations after a version
                // number in the same family.
                d.copyOf = original;
                OrderPosting posting(*attachments[k], 201 + k);
                posting.setLockRetry({400, 10});
                posting.post(d);
            } catch (const std::exception& e) {
                failures[k] = e.what();
            }
        });
    // The joins come before the failures are read and before the attachments go out of scope.
    for (std::thread& s : stations)
        s.join();
    for (int k = 0; k < kStations; ++k)
        EXPECT_EQ(failures[k], "") << k;
    QList<int> versions;
    for (const QVariantMap& row : committedRows(QStringLiteral("select S_ORIGEM from MOVIMENTO where N_ORIGEM = :N order by S_ORIGEM"),
                                                {{QStringLiteral("N"), original}}))
        versions << row.value(QStringLiteral("S_ORIGEM")).toInt();
    // Version 0 is the original and 1 to 4 are the copies. Two stations given the same number
    // would show as a repeat, and a lost copy as a shorter list; which station got which number is
    // left open.
    EXPECT_EQ(versions, (QList<int>{0, 1, 2, 3, 4}));
}

// ---- through the window --------------------------------------------------------------------------

class QuoteCopy : public orderstest::OrderFixture {
protected:
    void SetUp() override {
        // The number is kept because the re-pricing test later changes this product's price and
        // description.
        product = addProduct(QStringLiteral("GRANITO PRETO"), QStringLiteral("2"), 500, 50);
        startNewDocument(QStringLiteral("cliente bom"));
        window().DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
        enterItem(QStringLiteral("GRANITO"), QStringLiteral("COZINHA"), QStringLiteral("2"));   // 1.000,00
    }
    // Relies on the window still showing the document in Edit1 after the save, with the number it
    // was stored under.
    int save() {
        saveDocument();
        return window().Edit1()->text().toInt();
    }
    // "&Consultar", the search closing on the document.
    void consult(int document) {
        // The handler must be registered before the click, since the click is what opens the
        // dialog. A failed ASSERT leaves only the handler, so a document that does not load is not
        // opened in the window.
        scripted.modal().expect(QStringLiteral("F_Consped"), [this, document](QDialog&) {
            ASSERT_TRUE(order_printing::DocumentLoader(dm->IBDatabase1()).load(document).has_value());
            w->openStoredDocument(document);
        });
        click(window().BitBtn5());
    }
    // N_ORIGEM, S_ORIGEM and ORC_ORIGEM of a stored document.
    QString family(int document) {
        // For example "12 1 12/1" for the first copy of quote 12. If one of the three columns were
        // null the whole text would be null and come back empty.
        return committedValue(QStringLiteral("SELECT N_ORIGEM || ' ' || S_ORIGEM || ' ' || ORC_ORIGEM FROM MOVIMENTO WHERE CODIGO = %1")
                                  .arg(document))
            .toString();
    }
    QDate dateOf(int document) {
        return committedValue(QStringLiteral("SELECT DATA FROM MOVIMENTO WHERE CODIGO = %1").arg(document)).toDate();
    }
    int product = 0;
};

} // namespace

TEST_F(QuoteCopy, CopiesOfAQuoteAndOfItsCopyStayInOneFamilyWithIncreasingVersions) {
    TF_Vendas& v = window();
    const int a = save();
    // A quote that was not copied is its own origin, with version 0.
    EXPECT_EQ(family(a), QStringLiteral("%1 0 %1/0").arg(a));
    const QDate today = QDate::currentDate();
    const QDate lastMonth = today.addMonths(-1);

    // A plain copy of a quote of last month is dated today.
    exec(QStringLiteral("UPDATE MOVIMENTO SET DATA = :P1 WHERE CODIGO = :P2"), {lastMonth, a});
    consult(a);
    EXPECT_EQ(v.MaskEdit1()->text(), text::dateToStr(lastMonth));
    v.GerarumOramentoaPartirDeste1()->trigger();
    EXPECT_EQ(vendasVariables().ModoDocumento, QStringLiteral("1"));
    EXPECT_EQ(vendasVariables().OrcamentoOrigem, QString::number(a));
    EXPECT_EQ(v.MaskEdit1()->text(), text::dateToStr(today));
    EXPECT_TRUE(v.RadioButton1()->isChecked());
    // While the copy is edited no other document may be altered (BitBtn4) or consulted (BitBtn5);
    // cancelling (BitBtn7) and adding an item stay possible.
    for (QPushButton* b : {v.BitBtn1(), v.BitBtn4(), v.BitBtn5()})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(v.BitBtn7()->isEnabled());
    EXPECT_TRUE(v.BitBtn2()->isEnabled());
    EXPECT_TRUE(v.cmdNovo()->isEnabled());
    const int b = save();
    EXPECT_NE(b, a);
    EXPECT_EQ(family(b), QStringLiteral("%1 1 %1/1").arg(a));
    EXPECT_EQ(dateOf(b), today);
    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("SELECT VALOR FROM MOVIMENTO WHERE CODIGO = %1").arg(b)).toDouble(), 1000);
    // The save clears the copy mark; left set, it would make the next document look like a copy
    // too.
    EXPECT_TRUE(vendasVariables().CopiaOrcamento.isEmpty());

    // The copy of the copy, with today's prices: the copy dated last month, its item described
    // after a comma, and an item whose product left the register.
    exec(QStringLiteral("UPDATE MOVIMENTO SET DATA = :P1 WHERE CODIGO = :P2"), {lastMonth, b});
    // The comma is what lets the description be renewed: the text before it stays and the
    // product's present name follows.
    exec(QStringLiteral("UPDATE MOVIMENTO1 SET DESCRICAO = '2,GRANITO ANTIGO' WHERE N_VENDAS = :P1"), {b});
    // Code 99999 is not in the register, so there is no price to take: the item must come through
    // with its 77 and its description.
    exec(QStringLiteral("INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, COD_PRODUTO, DESCRICAO, QTDE, PRECO_UNIT, TOTAL_VISTA, UM, "
                        "TIPO_ITEM, AMBIENTE) VALUES (GEN_ID(GEN_MOVIMENTO1_ID, 1), :P1, '99999', 'PIA ANTIGA', 1, 77, 77, 'UN', "
                        "'2', 'COZINHA')"),
         {b});
    // The new name has a comma of its own, which must appear once in the result: "2, GRANITO,
    // PRETO".
    exec(QStringLiteral("UPDATE PRODUTOS SET VL_VENDA = 600, DESCRICAO = 'GRANITO, PRETO' WHERE CODIGO = :P1"), {product});
    consult(b);
    v.GerarumOramentoaPartirDesteComValoresAtualizados1()->trigger();
    EXPECT_EQ(vendasVariables().CopiaAtualizada, QStringLiteral("1"));
    EXPECT_EQ(v.MaskEdit1()->text(), text::dateToStr(lastMonth));
    const int c = save();
    // The origin is still the first quote, not the copy this one was made from, and the version
    // goes on from that copy's 1 to 2.
    EXPECT_EQ(family(c), QStringLiteral("%1 2 %1/2").arg(a));
    EXPECT_EQ(dateOf(c), lastMonth);
    const QList<QVariantMap> items = [&] {
        QList<QVariantMap> out;
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        // Ordering by unit price fixes the positions checked below: 77 first, then 600.
        db::Statement st(tr, QStringLiteral("SELECT DESCRICAO, PRECO_UNIT, TOTAL_VISTA FROM MOVIMENTO1 WHERE N_VENDAS = :N ORDER BY PRECO_UNIT"));
        st.bind(QStringLiteral("N"), c);
        st.openCursor();
        while (st.fetch())
            out << QVariantMap{{QStringLiteral("D"), st.value(0)}, {QStringLiteral("P"), st.value(1)}, {QStringLiteral("T"), st.value(2)}};
        return out;
    }();
    // An ASSERT, because the lines after it index both items.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].value(QStringLiteral("D")).toString(), QStringLiteral("PIA ANTIGA"));
    EXPECT_DOUBLE_EQ(items[0].value(QStringLiteral("P")).toDouble(), 77);
    EXPECT_EQ(items[1].value(QStringLiteral("D")).toString(), QStringLiteral("2, GRANITO, PRETO"));
    EXPECT_DOUBLE_EQ(items[1].value(QStringLiteral("P")).toDouble(), 600);
    // The total follows the new price, 2 x 600 = 1200; with the untouched 77 the document comes to
    // 1277.
    EXPECT_DOUBLE_EQ(items[1].value(QStringLiteral("T")).toDouble(), 1200);
    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("SELECT VALOR FROM MOVIMENTO WHERE CODIGO = %1").arg(c)).toDouble(), 1277);

    // Another copy of the first quote comes after every version made so far.
    consult(a);
    v.GerarumOramentoaPartirDeste1()->trigger();
    const int d = save();
    // Version 3 although the source is version 0: the number follows the highest one in the
    // family, the 2 of the updated copy.
    EXPECT_EQ(family(d), QStringLiteral("%1 3 %1/3").arg(a));
}

TEST_F(QuoteCopy, OnlyAStoredDocumentIsCopiedAndCancellingWritesNothing) {
    TF_Vendas& v = window();
    // A new document is not stored yet: its number is only the one it will probably get.
    const QString refused = QStringLiteral("Consulte o orçamento ou pedido a copiar antes de gerar um orçamento a partir dele.");
    EXPECT_FALSE(v.GerarumOramentoaPartirDeste1()->isEnabled());
    const int a = save();
    EXPECT_TRUE(v.GerarumOramentoaPartirDeste1()->isEnabled());

    // With position 49 denied the action answers with a message and starts no copy, so the
    // document mode stays empty.
    denyPositions({49});
    scripted.messages().expectMessage(shell::refusal::misspelt);
    v.GerarumOramentoaPartirDesteComValoresAtualizados1()->trigger();
    EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
    grantAll();

    // The same action, now granted, starts a copy; the next trigger is refused because of it.
    v.GerarumOramentoaPartirDesteComValoresAtualizados1()->trigger();
    scripted.messages().expectMessage(refused);   // a copy is already being edited
    v.GerarumOramentoaPartirDeste1()->trigger();
    // The answer has to be waiting before the click, since cancelling asks for confirmation.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento?"), ui::Button::Yes);
    click(v.BitBtn7());
    // All four marks must be gone, or the next document would carry on as a copy of this quote.
    for (const QString* mark : {&vendasVariables().ModoDocumento, &vendasVariables().CopiaOrcamento,
                                &vendasVariables().CopiaAtualizada, &vendasVariables().OrcamentoOrigem})
        EXPECT_TRUE(mark->isEmpty());
    // Still only the quote saved above, and its family unchanged: the cancelled copy used up no
    // version.
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).toInt(), 1);
    EXPECT_EQ(family(a), QStringLiteral("%1 0 %1/0").arg(a));
}
