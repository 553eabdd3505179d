// The percentage over many items of a saved quote being altered: by product line or over the
// items the user marks, every item keeping its brand; the rights that allow it and hold a user to
// surcharges.

#include "OrderFixture.h"

#include "orders_products/ItemPercentage.h"
#include "orders_products/U_Vendas.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "shell/TREdit.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using orders_products::vendasVariables;

namespace {

const QString kConfirm = QStringLiteral("Confirma efetuar o desconto/acréscimo...");

// One item of the stored quote: its line, brand and amounts.
struct StoredItem {
    const char* description;
    const char* linha;
    const char* brand;
    double price, total, surcharge;
};

const StoredItem kItems[] = {
    {"BANCADA", "1", "BRASTONE", 125.50, 251.00, 10},
    {"CUBA", "2", "TRAMONTINA", 125.50, 125.50, 0},
    {"INSTALACAO", "3", "PROPRIA", 80, 80, 0},
    {"TAMPO ANTIGO", "5", "VELHA", 100, 100, 0},
};

class AllItemsPercentage : public orderstest::OrderFixture {
protected:
    void SetUp() override {
        QString controle(42, QLatin1Char('F'));
        controle[29] = QLatin1Char('V');   // no work address asked when the customer is left
        exec(QStringLiteral("UPDATE PARAM SET CONTROLE = :P1"), {controle});
        quote = addDocument(QStringLiteral("1"), customer, QStringLiteral("BEATRIZ"), 556.50);
        for (const StoredItem& item : kItems)
            exec(QStringLiteral("INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, DESCRICAO, TIPO_ITEM, MARCA, QTDE, PRECO_UNIT, "
                                "TOTAL_VISTA, TOTAL_PRAZO, UM, AMBIENTE) VALUES (GEN_ID(GEN_MOVIMENTO1_ID, 1), :P1, :P2, :P3, :P4, "
                                "1, :P5, :P6, :P7, 'UN', 'COZINHA')"),
                 {quote, QString::fromLatin1(item.description), QString::fromLatin1(item.linha), QString::fromLatin1(item.brand),
                  item.price, item.total, item.surcharge});
        denyPositions({136});   // discounts allowed
    }
    // The saved quote consulted and altered, the percentage panel open.
    void alterAndOpenPanel() {
        scripted.modal().expect(QStringLiteral("F_Consped"), [this](QDialog&) { loadAsTheSearchCloses(*w, quote); });
        TF_Vendas& v = window();
        click(v.BitBtn5());
        click(v.BitBtn4());
        ASSERT_EQ(vendasVariables().ModoDocumento, QStringLiteral("2"));
        v.EfetuarDescontoparaTotosoItensdoOramento1()->trigger();
        ASSERT_TRUE(v.Panel13()->isVisible());
    }
    void typePercent(const QString& p) {
        TF_Vendas& v = window();
        replaceText(v.RealEdit18(), p);
        focus(v.BitBtn21());   // leaving the field checks it
    }
    void confirm() {
        scripted.messages().expectConfirmation(kConfirm, ui::Button::Yes);
        click(window().BitBtn20());
    }
    // Double click on the item's row of the panel's grid.
    void mark(int row) {
        ui::DbGrid* g = window().DBGrid5();
        doubleClick(g->viewport(), g->visualRect(g->model()->index(row, 1)).center());
    }
    // The user's work rows as they are committed, in the grid's order: description, price, total,
    // surcharge, brand and mark.
    struct Row {
        QString description;
        double price, total, surcharge;
        QString brand, mark;
    };
    QList<Row> rows() {
        QList<Row> out;
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, QStringLiteral("SELECT DESCRICAO, PRECO_UNIT, TOTAL_VISTA, TOTAL_PRAZO, MARCA, MARCADO FROM X_MOVITEMP "
                                            "WHERE USUARIO = 1 ORDER BY AMBIENTE, JUNTA, COD1"));
        st.openCursor();
        while (st.fetch())
            out << Row{st.value(0).toString(), st.value(1).toDouble(), st.value(2).toDouble(), st.value(3).toDouble(),
                       st.value(4).toString(), st.value(5).toString()};
        return out;
    }
    QList<double> prices() {
        QList<double> out;
        for (const Row& r : rows())
            out << r.price;
        return out;
    }
    void expectEveryBrandKept() {
        const QList<Row> now = rows();
        ASSERT_EQ(now.size(), 4);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(now[k].brand, QString::fromLatin1(kItems[k].brand)) << k;
    }
    int quote = 0;
};

} // namespace

TEST_F(AllItemsPercentage, ALineOrAllActiveItemsChangeAndEveryBrandStays) {
    const struct {
        const char* box;
        const char* percent;
        QList<double> prices;
    } cases[] = {
        {"CheckBox24", "10", {112.95, 125.50, 80, 100}},    // "Matéria Prima"
        {"CheckBox22", "10", {112.95, 112.95, 72, 100}},    // "Todos": never the inactive line
        {"CheckBox22", "-5", {131.78, 131.78, 84, 100}},    // a surcharge
        {"CheckBox26", "10", {125.50, 125.50, 72, 100}},    // "Serviço"
        {"CheckBox27", "10", {125.50, 125.50, 80, 100}},    // "Mão de Obra": none of that line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.percent);
        alterAndOpenPanel();
        TF_Vendas& v = window();
        QCheckBox* box = v.findChild<QCheckBox*>(QString::fromLatin1(c.box));
        if (!box->isChecked())
            click(box);
        // One filter at most.
        int checked = 0;
        for (QCheckBox* b : {v.CheckBox22(), v.CheckBox24(), v.CheckBox25(), v.CheckBox26(), v.CheckBox27()})
            checked += b->isChecked() ? 1 : 0;
        EXPECT_EQ(checked, 1);
        typePercent(QString::fromLatin1(c.percent));
        EXPECT_TRUE(v.BitBtn20()->isEnabled());
        confirm();
        EXPECT_EQ(prices(), c.prices);
        EXPECT_FALSE(v.Panel13()->isVisible());
        expectEveryBrandKept();
        scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento?"), ui::Button::Yes);
        click(v.BitBtn7());
    }
}

TEST_F(AllItemsPercentage, MarkedItemsLoseAWholeAmountAndTheirBrandsReachTheSavedQuote) {
    alterAndOpenPanel();
    TF_Vendas& v = window();
    // The slab and the basin marked: marking leaves no line filter on.
    mark(0);
    mark(1);
    for (QCheckBox* b : {v.CheckBox22(), v.CheckBox24(), v.CheckBox25(), v.CheckBox26(), v.CheckBox27()})
        EXPECT_FALSE(b->isChecked());
    QList<Row> now = rows();
    EXPECT_EQ(now[0].mark, QStringLiteral("X"));
    EXPECT_EQ(now[1].mark, QStringLiteral("X"));
    expectEveryBrandKept();

    // A line chosen after marking: only that line changes, the other mark stays.
    click(v.CheckBox24());
    typePercent(QStringLiteral("10"));
    confirm();
    now = rows();
    EXPECT_DOUBLE_EQ(now[0].price, 112.95);
    EXPECT_DOUBLE_EQ(now[0].total, 225.90);
    EXPECT_DOUBLE_EQ(now[0].surcharge, 9);
    EXPECT_EQ(now[0].mark, QString());
    EXPECT_DOUBLE_EQ(now[1].price, 125.50);
    EXPECT_EQ(now[1].mark, QStringLiteral("X"));

    // No line: the marked basin, 10 % of 125,50 taken off as 13,00.
    v.EfetuarDescontoparaTotosoItensdoOramento1()->trigger();
    click(v.CheckBox24());
    EXPECT_FALSE(v.CheckBox24()->isChecked());
    confirm();
    now = rows();
    EXPECT_DOUBLE_EQ(now[1].price, 112.50);
    EXPECT_DOUBLE_EQ(now[1].total, 112.95);
    EXPECT_EQ(now[1].mark, QString());
    EXPECT_DOUBLE_EQ(now[2].price, 80);
    expectEveryBrandKept();

    // The saved quote keeps every brand and records the percentage.
    saveDocument();
    EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("SELECT MARCA FROM MOVIMENTO1 WHERE N_VENDAS = :N ORDER BY I_VENDAS"));
    st.bind(QStringLiteral("N"), quote);
    st.openCursor();
    QStringList brands;
    while (st.fetch())
        brands << st.value(0).toString();
    EXPECT_EQ(brands, (QStringList{QStringLiteral("BRASTONE"), QStringLiteral("TRAMONTINA"), QStringLiteral("PROPRIA"),
                                   QStringLiteral("VELHA")}));
    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("SELECT MAODEOBRAS FROM MOVIMENTO WHERE CODIGO = %1").arg(quote)).toDouble(), 10);
}

TEST_F(AllItemsPercentage, RightsAndTheDocumentsStateDecideWhoMayApplyIt) {
    TF_Vendas& v = window();
    // Without right 129 the panel does not open.
    denyPositions({129});
    scripted.messages().expectMessage(QStringLiteral("Opção não autorizada..."));
    v.EfetuarDescontoparaTotosoItensdoOramento1()->trigger();
    EXPECT_FALSE(v.Panel13()->isVisible());
    grantAll();
    denyPositions({136});
    // Nothing in edit.
    scripted.messages().expectMessage(QStringLiteral("Este orçamento não esta em edição"));
    v.EfetuarDescontoparaTotosoItensdoOramento1()->trigger();

    // A new document opens the panel, but only a saved quote being altered takes the percentage.
    startNewDocument(QStringLiteral("cliente bom"));
    v.EfetuarDescontoparaTotosoItensdoOramento1()->trigger();
    EXPECT_TRUE(v.Panel13()->isVisible());
    typePercent(QStringLiteral("10"));
    scripted.messages().expectMessage(QStringLiteral("Este item não esta em modo de edição."));
    click(v.BitBtn20());
    click(v.BitBtn21());
    EXPECT_FALSE(v.Panel13()->isVisible());
    EXPECT_DOUBLE_EQ(v.RealEdit18()->Value(), 0);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento?"), ui::Button::Yes);
    click(v.BitBtn7());

    // Right 136 holds the user to surcharges. The quote already had 10 % taken off: the panel asks
    // first and opens on that percentage, which "Con&firma" refuses even without the field left.
    grantAll();
    exec(QStringLiteral("UPDATE MOVIMENTO SET MAODEOBRAS = 10 WHERE CODIGO = :P1"), {quote});
    scripted.messages().expectConfirmation(
        QStringLiteral("Ja foi realizado Desconto ou Acréscimo para este orçamento, Deseja fazer outro?"), ui::Button::Yes);
    alterAndOpenPanel();
    EXPECT_DOUBLE_EQ(v.RealEdit18()->Value(), 10);
    scripted.messages().expectMessage(orders_products::allitems::kOnlySurcharges);
    v.BitBtn20()->click();
    EXPECT_EQ(prices(), (QList<double>{125.50, 125.50, 80, 100}));
    // Leaving the field with a discount is refused and the field keeps the focus; a surcharge goes.
    scripted.messages().expectMessage(orders_products::allitems::kOnlySurcharges);
    replaceText(v.RealEdit18(), QStringLiteral("0"));
    v.BitBtn21()->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_TRUE(v.RealEdit18()->hasFocus());
    typePercent(QStringLiteral("-5"));
    EXPECT_TRUE(v.BitBtn20()->isEnabled());
    confirm();
    EXPECT_EQ(prices(), (QList<double>{131.78, 131.78, 84, 100}));
}
