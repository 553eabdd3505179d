// The purchase document's rules without a window: its states, the checks of a save, a save that
// fails midway, conversion, deletion with received slabs, and the last price paid.

#include "PurchaseFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "purchasing_stock/PurchaseDocument.h"
#include "shell/U_DM.h"

#include "support/QStringPrinter.h"

using namespace purchasing_stock;

namespace {

// Runs the document rules directly: the state functions on plain strings, and saveDocument,
// deleteDocument and lastPrice on the database. The database tests seed suppliers, materials and
// documents, make the call, then mostly read back committed rows, so they see what a call really
// left behind. Two kinds of failure are kept apart: PurchaseRefusal for a rule that the input or
// the stored document breaks, db::Error for a statement the database rejects. After either, the
// tables must stand as before.
class PurchaseRules : public purchasetest::PurchaseFixture {
protected:
    // A request that saves as it stands, so a test can spoil one field and know what caused the
    // refusal. Both items are the same line: 2 slabs of 3 by 2 give the 12 in qtdeM2. The code is
    // not set here, which makes the save a new document; altering needs it filled in.
    SaveRequest slabRequest(int supplier, int material) {
        SaveRequest r;
        r.kind = PurchaseKind::Slab;
        r.header.codFor = supplier;
        r.header.fornecedor = QStringLiteral("PEDREIRA SUL");
        r.header.dataEntrada = QDate(2024, 6, 3);
        r.userName = QStringLiteral("OPERADOR");
        PurchaseItem i;
        i.codPro = material;
        i.produto = QStringLiteral("GRANITO PRETO");
        i.dataLancamento = QDate(2024, 6, 1);
        i.qtde = 2;
        i.valor = 100;
        i.comp = 3;
        i.altura = 2;
        i.qtdeM2 = 12;
        r.items = {i, i};
        return r;
    }
};

} // namespace

TEST(PurchaseStates, StateTextAndOpenOperationsFollowTheThreeColumns) {
    struct Case {
        const char* tipo;
        const char* aprovado;
        const char* confirmacao;
        DocumentState state;
        const char* text;
        bool convert, approve, alter, remove, receive;
    };
    // The flags run convert, approve, alter, remove, receive. An approved quote can be converted
    // but not approved again, only an order can receive, and a settled order closes all five.
    const Case cases[] = {
        {"1", "", "", DocumentState::Quote, "ORÇAMENTO", false, true, true, true, false},
        {"1", "OK", "", DocumentState::ApprovedQuote, "ORÇAMENTO APROVADO", true, false, true, true, false},
        {"2", "OK", "", DocumentState::Order, "PEDIDO", false, false, true, true, true},
        {"2", "OK", "1", DocumentState::SettledOrder, "PEDIDO LIQUIDADO", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const DocumentState s = documentState(QString::fromLatin1(c.tipo), QString::fromLatin1(c.aprovado), QString::fromLatin1(c.confirmacao));
        EXPECT_EQ(s, c.state) << c.tipo << c.aprovado << c.confirmacao;
        EXPECT_EQ(statusText(s), QString::fromUtf8(c.text));
        const auto open = openOperations(s);
        ASSERT_TRUE(open.has_value());
        EXPECT_EQ(open->convert, c.convert) << c.text;
        EXPECT_EQ(open->approve, c.approve) << c.text;
        EXPECT_EQ(open->alter, c.alter) << c.text;
        EXPECT_EQ(open->remove, c.remove) << c.text;
        EXPECT_EQ(open->receive, c.receive) << c.text;
    }
    // Any other combination leaves the window as it was.
    for (auto [tipo, aprovado, confirmacao] : {std::tuple{"2", "", ""}, std::tuple{"1", "OK", "1"}, std::tuple{"", "", ""}}) {
        const DocumentState s = documentState(QString::fromLatin1(tipo), QString::fromLatin1(aprovado), QString::fromLatin1(confirmacao));
        EXPECT_EQ(s, DocumentState::Other);
        EXPECT_TRUE(statusText(s).isEmpty());
        // No value at all, rather than five false flags, tells an unknown combination from a
        // settled order.
        EXPECT_FALSE(openOperations(s).has_value());
    }
}

TEST_F(PurchaseRules, ASaveRefusesBadInputBeforeWritingAnything) {
    const int supplier = addSupplier(QStringLiteral("PEDREIRA SUL"));
    const int material = addMaterial(QStringLiteral("GRANITO PRETO"), 80);
    struct Case {
        const char* what;
        std::function<void(SaveRequest&)> spoil;
        QString message;
    };
    // Two cases spoil items[1] and leave items[0] good, so a check that stopped at the first item
    // would let them through. The altered product names document 1 while ENTRADA is empty: the
    // lack of items is reported, not the lack of the document.
    const Case cases[] = {
        {"no supplier", [](SaveRequest& r) { r.header.codFor = 0; }, QStringLiteral("Escolha o fornecedor do documento.")},
        {"no date", [](SaveRequest& r) { r.header.dataEntrada = QDate(); }, QStringLiteral("Data do Orçamento inválida.")},
        {"slab without items", [](SaveRequest& r) { r.items.clear(); }, kNoItems},
        {"altered product without items", [](SaveRequest& r) { r.kind = PurchaseKind::Product; r.code = 1; r.items.clear(); }, kNoItems},
        {"second item without quantity", [](SaveRequest& r) { r.items[1].qtde = 0; }, QStringLiteral("Quantidade Invalida")},
        {"second slab without height", [](SaveRequest& r) { r.items[1].altura = 0; }, QStringLiteral("Quantidade Invalida")},
        {"negative freight", [](SaveRequest& r) { r.header.frete = -1; },
         QStringLiteral("Valores de frete, impostos e outros devem ser números não negativos.")},
    };
    for (const Case& c : cases) {
        SaveRequest r = slabRequest(supplier, material);
        c.spoil(r);
        try {
            saveDocument(DM()->IBDatabase1(), r);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run. An exception of another type is not caught here and fails the test.
            ADD_FAILURE() << c.what << ": saved";
        } catch (const PurchaseRefusal& refusal) {
            EXPECT_EQ(refusal.text(), c.message) << c.what;
        }
    }
    EXPECT_EQ(committedCount(QStringLiteral("ENTRADA")), 0);
    EXPECT_EQ(committedCount(QStringLiteral("ENTRADA1")), 0);

    // A new product document may be saved without items: the header alone.
    SaveRequest product = slabRequest(supplier, material);
    // With no code set, a product request passes without items; with a code, it is the kNoItems
    // case in the table above.
    product.kind = PurchaseKind::Product;
    product.items.clear();
    const int code = saveDocument(DM()->IBDatabase1(), product);
    EXPECT_EQ(committedDocument(code).value(QStringLiteral("ID")).toString(), QStringLiteral("1"));
    EXPECT_TRUE(committedItems(code).isEmpty());
}

TEST_F(PurchaseRules, ASaveFailingMidwayLeavesNothing) {
    const int supplier = addSupplier(QStringLiteral("PEDREIRA SUL"));
    const int material = addMaterial(QStringLiteral("GRANITO PRETO"), 80);
    // The database itself is made to reject an item: the trigger raises on PRODUTO 'FALHA', a
    // value that passes the checks made before writing, so the error comes from an INSERT in the
    // middle of the save.
    t.exec(QStringLiteral("CREATE EXCEPTION E_ITEM_RECUSADO 'Item recusado'"));
    t.exec(QStringLiteral("CREATE TRIGGER T_ENTRADA1_FALHA FOR ENTRADA1 BEFORE INSERT AS BEGIN "
                          "IF (NEW.PRODUTO = 'FALHA') THEN EXCEPTION E_ITEM_RECUSADO; END"));
    SaveRequest r = slabRequest(supplier, material);
    r.items[1].produto = QStringLiteral("FALHA");   // the header and the first item are written before it
    EXPECT_THROW(saveDocument(DM()->IBDatabase1(), r), db::Error);
    EXPECT_EQ(committedCount(QStringLiteral("ENTRADA")), 0);
    EXPECT_EQ(committedCount(QStringLiteral("ENTRADA1")), 0);

    // Altering: the old items stay when the new ones cannot be written.
    const int code = saveDocument(DM()->IBDatabase1(), slabRequest(supplier, material));
    SaveRequest altered = slabRequest(supplier, material);
    altered.code = code;
    altered.header.prazo = QStringLiteral("30 DIAS");
    // Here the first new item already fails, so the two items found afterwards can only be the old
    // ones. The null PRAZO_PGTO shows that the header's new '30 DIAS' was not kept either.
    altered.items[0].produto = QStringLiteral("FALHA");
    EXPECT_THROW(saveDocument(DM()->IBDatabase1(), altered), db::Error);
    EXPECT_EQ(committedItems(code).size(), 2);
    EXPECT_TRUE(committedDocument(code).value(QStringLiteral("PRAZO_PGTO")).isNull());
}

TEST_F(PurchaseRules, AnOrderCannotBeAlteredBehindTheWindowsBack) {
    const int supplier = addSupplier(QStringLiteral("PEDREIRA SUL"));
    const int material = addMaterial(QStringLiteral("GRANITO PRETO"), 80);
    const int order = addDocument(false, QStringLiteral("2"), QStringLiteral("OK"), supplier);
    addItem(order, material, 1, 50, 2, 1, supplier);
    // The request is valid in itself; what stops it is the stored document with TIPO 2.
    // openOperations reports alter as open for an order, so the refusal has to come from
    // saveDocument.
    SaveRequest r = slabRequest(supplier, material);
    r.code = order;
    EXPECT_THROW(saveDocument(DM()->IBDatabase1(), r), PurchaseRefusal);
    // The request brings two items, so a single one left means the order's own line was not
    // replaced.
    EXPECT_EQ(committedItems(order).size(), 1);
    EXPECT_EQ(committedDocument(order).value(QStringLiteral("TIPO")).toString(), QStringLiteral("2"));
}

TEST_F(PurchaseRules, DeletingASlabDocumentRemovesItsBatchesAndSlabsUnlessOneIsInUse) {
    const int document = addDocument(false, QStringLiteral("2"), QStringLiteral("OK"));
    const int other = addDocument(false, QStringLiteral("2"), QStringLiteral("OK"));
    const int granite = addMaterial(QStringLiteral("GRANITO PRETO"), 80);
    const int marble = addMaterial(QStringLiteral("MARMORE BRANCO"), 95);
    t.exec(QStringLiteral("UPDATE PRODUTOS SET SALDO_M2 = 50"));
    addItem(document, 1, 2, 100, 3, 2);
    // A batch points to its document through CONCHAPA.ENTRADA, while a slab's CHAPA.ENTRADA holds
    // the code of its batch. The slabs of a document are therefore found by way of its batches.
    auto batch = [this](int doc) {
        return addRowWithKey(QStringLiteral("CONCHAPA"), {{QStringLiteral("ENTRADA"), doc}}, QStringLiteral("CODIGO"),
                             QStringLiteral("GEN_CONCHAPA_ID"));
    };
    auto slab = [this](int b, const char* status, int product, double area) {
        return addRowWithKey(QStringLiteral("CHAPA"), {{QStringLiteral("ENTRADA"), b}, {QStringLiteral("STATUS"), QString::fromLatin1(status)},
                                                      {QStringLiteral("CODPRO"), product}, {QStringLiteral("QTDE_M2"), area}},
                             QStringLiteral("CODIGO"), QStringLiteral("GEN_CHAPA_ID"));
    };
    auto stock = [this](int product) {
        return committedRow(QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), product).value(QStringLiteral("SALDO_M2")).toDouble();
    };
    const int first = batch(document), second = batch(document), foreign = batch(other);
    slab(first, "0", granite, 6);
    slab(first, "0", marble, 2.5);
    const int reserved = slab(second, "1", granite, 4);   // in the second batch: every batch is looked at
    slab(foreign, "2", granite, 3);

    // The inner catch checks the text and throws again, so that EXPECT_THROW can still check the
    // type.
    EXPECT_THROW(
        {
            try {
                deleteDocument(DM()->IBDatabase1(), PurchaseKind::Slab, document);
            } catch (const PurchaseRefusal& r) {
                EXPECT_EQ(r.text(), kSlabsInUse);
                throw;
            }
        },
        PurchaseRefusal);
    // One reserved slab holds back the whole deletion: the free slabs of the first batch stay too,
    // and no stock moves.
    EXPECT_EQ(committedCount(QStringLiteral("CHAPA")), 4);
    EXPECT_DOUBLE_EQ(stock(granite), 50);

    // Status 0 frees the one slab that stood in the way; the slab with status 2 belongs to the
    // other document and does not count.
    t.exec(QStringLiteral("UPDATE CHAPA SET STATUS = '0' WHERE CODIGO = %1").arg(reserved));
    deleteDocument(DM()->IBDatabase1(), PurchaseKind::Slab, document);
    EXPECT_TRUE(committedDocument(document).isEmpty());
    EXPECT_EQ(countWhere(QStringLiteral("ENTRADA1"), QStringLiteral("N_ENTRADA = %1").arg(document)), 0);
    EXPECT_EQ(countWhere(QStringLiteral("CONCHAPA"), QStringLiteral("ENTRADA = %1").arg(document)), 0);
    EXPECT_EQ(committedCount(QStringLiteral("CHAPA")), 1);   // the other document's slab stays
    EXPECT_FALSE(committedDocument(other).isEmpty());
    // The deleted slabs' area leaves each product's stock, as their receipt brought it in.
    EXPECT_DOUBLE_EQ(stock(granite), 40);
    // Granite lost 6 + 4 from two batches and ended at 40; marble loses 2.5. The 3 of the other
    // document's slab is not taken off.
    EXPECT_DOUBLE_EQ(stock(marble), 47.5);

    // A document deleted at another workstation meanwhile is not deleted twice.
    EXPECT_THROW(deleteDocument(DM()->IBDatabase1(), PurchaseKind::Slab, document), PurchaseRefusal);
    // Still 40: a second deduction of the same 10 would have left 30.
    EXPECT_DOUBLE_EQ(stock(granite), 40);
}

TEST_F(PurchaseRules, TheLastPriceIsTheItemWrittenLastForTheSupplierAndMaterialOfEitherKind) {
    const int supplier = addSupplier(QStringLiteral("PEDREIRA SUL"));
    const int otherSupplier = addSupplier(QStringLiteral("MARMORARIA NORTE"));
    const int material = addMaterial(QStringLiteral("GRANITO PRETO"), 80);
    const int never = addMaterial(QStringLiteral("MARMORE BRANCO"), 95);
    // Written in the order 110, 120, 999. Looking only at slab documents would give 110 and
    // ignoring the supplier would give 999, so 120 shows that both kinds are searched and the
    // supplier is matched.
    addItem(addDocument(false, QStringLiteral("1")), material, 1, 110, 1, 1, supplier);
    addItem(addDocument(true, QStringLiteral("2"), QStringLiteral("OK")), material, 1, 120, 0, 0, supplier, true);
    addItem(addDocument(false, QStringLiteral("1")), material, 1, 999, 1, 1, otherSupplier);
    db::Transaction tr(DM()->IBDatabase1());
    EXPECT_EQ(lastPrice(tr, supplier, material), std::optional<double>(120));
    // A material with no item gives no value, which keeps it apart from a price of 0.
    EXPECT_EQ(lastPrice(tr, supplier, never), std::nullopt);
}
