// The slab order window as a user meets it: a new slab quote with slabs of two products in two
// rooms, entered by their numbers; an item altered, one marked for removal, a document discount
// released by a supervisor; slabs refused at entry; a restricted seller's documents; and the rules
// of the slab entry (number, price, item discount) as a table of cases.

#include "OrderFixture.h"
#include "PrintedDocuments.h"

#include "orders_products/SlabEntryRules.h"
#include "orders_products/U_Vendasd.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "shell/PasswordHash.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "receivables/GridClicks.h"
#include "support/QStringPrinter.h"

using namespace testsupport;
using orders_products::vendasdVariables;
namespace slab = orders_products::slabentry;

namespace {

class SlabWindow : public orderstest::OrderFixture {
protected:
    void SetUp() override {
        orders_products::resetVendasVariables();
        // Numbers typed by hand and padded; the ladder of the products window's tests.
        setControle({35});
        exec(QStringLiteral("UPDATE PARAM SET LIMITE_C1 = 2, LIMITE_C2 = 4, LIMITE_C3 = 6, LIMITE_C4 = 8, LIMITE_C5 = 10, "
                            "REDUTOR_1 = 5, REDUTOR_2 = 10, REDUTOR_3 = 15, REDUTOR_4 = 20, REDUTOR_5 = 50"));
        // A supervisor and a plain user whose passwords the release panel is given.
        exec(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) VALUES ('00007', 'CHEFE', :P1, '', 'S')"),
             {shell::hashPassword(QStringLiteral("SEG123"))});
        exec(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) VALUES ('00008', 'VENDEDOR', :P1, '', 'N')"),
             {shell::hashPassword(QStringLiteral("VEN456"))});
        addRowWithKey(QStringLiteral("DOLAR"), {{QStringLiteral("DATA"), QDate(2024, 2, 1)}, {QStringLiteral("VALOR"), 5.0}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_DOLAR_ID"));
        granite = addProduct(QStringLiteral("GRANITO PRETO"), QStringLiteral("1"), 80);
        marble = addProduct(QStringLiteral("MARMORE CARRARA"), QStringLiteral("1"), 120);
        exec(QStringLiteral("UPDATE PRODUTOS SET IPI = 10 WHERE CODIGO = :P1"), {marble});
    }
    ~SlabWindow() override {
        if (sw) {
            sw->close();
            sw.reset();
        }
        shell::registerWindow(QStringLiteral("TF_Vendasd"), {});
        for (const char* name : {"TF_Pesclivend", "TF_Sitfind"})
            shell::registerWindow(QString::fromLatin1(name), {});
    }

    void setControle(std::initializer_list<int> positions) {
        QString controle(42, QLatin1Char('F'));
        for (int p : positions)
            controle[p - 1] = QLatin1Char('V');
        exec(QStringLiteral("UPDATE PARAM SET CONTROLE = :P1"), {controle});
    }
    int addSlab(const QString& number, int product, double area, double price, const QString& currency = QStringLiteral("Real"),
                const QString& status = QStringLiteral("0")) {
        return addRowWithKey(QStringLiteral("CHAPA"),
                             {{QStringLiteral("NUMERO"), number}, {QStringLiteral("DESCRICAO"), QStringLiteral("CHAPA ") + number},
                              {QStringLiteral("COMP"), 2.0}, {QStringLiteral("ALTURA"), area / 2}, {QStringLiteral("QTDE_M2"), area},
                              {QStringLiteral("VL_VENDA"), price}, {QStringLiteral("VL_CUSTO"), price / 2}, {QStringLiteral("MOEDA"), currency},
                              {QStringLiteral("CODPRO"), product}, {QStringLiteral("NLOTE"), 77}, {QStringLiteral("STATUS"), status}},
                             QStringLiteral("CODIGO"), QStringLiteral("GEN_CHAPA_ID"));
    }
    TF_Vendasd& slabWindow() {
        if (!sw) {
            sw = std::make_unique<TF_Vendasd>();
            activate(sw.get());
            settle();
        }
        return *sw;
    }
    void startSlabQuote(bool chooseSeller = true) {
        scripted.modal().expect(QStringLiteral("F_Pesclivend"), [](QDialog& d) {
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("cliente bom"));
        });
        click(slabWindow().BitBtn1());
        if (chooseSeller)
            slabWindow().DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
    }
    // The number typed in the slab field, and the field left.
    void enterSlab(const QString& typed) {
        TF_Vendasd& v = slabWindow();
        replaceText(v.Edit10(), typed);
        v.Edit10Exit();
    }
    struct Sums {
        int rows = 0;
        double total = 0;
    };
    // The user's work rows not marked for removal, as the database holds them.
    Sums workSums() {
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, QStringLiteral("SELECT COUNT(*), COALESCE(SUM(TOTAL_VISTA), 0) FROM X_MOVITEMP "
                                            "WHERE USUARIO = 1 AND EXCLUIR IS NULL"));
        st.openCursor();
        Sums s;
        if (st.fetch())
            s = {st.value(0).toInt(), st.value(1).toDouble()};
        return s;
    }
    void expectTotalsAreTheRows() {
        TF_Vendasd& v = slabWindow();
        const Sums s = workSums();
        EXPECT_NEAR(v.RealEdit10()->Value(), s.total, 0.001);
        EXPECT_NEAR(v.RealEdit11()->Value(), s.total - v.RealEdit13()->Value() + v.RealEdit23()->Value(), 0.001);
    }
    QVariant workColumn(const QString& number, const QString& column) {
        return committedValue(QStringLiteral("SELECT %1 FROM X_MOVITEMP WHERE N_FABRICANTE = '%2'").arg(column, number));
    }
    // The grid stood on the row of that slab and clicked, as the user selects it.
    void selectRow(const QString& number) {
        TF_Vendasd& v = slabWindow();
        v.tMovitemp().locate(QStringLiteral("N_FABRICANTE"), number);
        v.DBGrid1CellClick();
    }

    int granite = 0;
    int marble = 0;
    std::unique_ptr<TF_Vendasd> sw;
};

} // namespace

TEST_F(SlabWindow, AQuoteOfSlabsOfTwoProductsKeepsItsTotalsTheSumsOfItsRows) {
    addSlab(QStringLiteral("000000001"), granite, 2.0, 100);                     // 200,00
    addSlab(QStringLiteral("000000002"), marble, 3.0, 10, QStringLiteral("Dolar"));   // 150,00 + IPI 15,00
    addSlab(QStringLiteral("000000003"), granite, 1.5, 100);                     // 150,00
    addInstalment(1201, customer, 2, QDate::currentDate().addDays(-12), 1450.00);
    TF_Vendasd& v = slabWindow();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Manutenção de Orçamentos/Pedidos"));
    EXPECT_EQ(v.Label96()->text(), QStringLiteral("Frete"));
    EXPECT_FALSE(v.Panel12()->isVisible());
    startSlabQuote();
    EXPECT_TRUE(v.Panel12()->isVisible());   // the customer's overdue instalment
    EXPECT_TRUE(v.Memo2()->toPlainText().startsWith(QStringLiteral("Pedido: 1201")));
    click(v.BitBtn19());
    EXPECT_FALSE(v.Panel12()->isVisible());
    EXPECT_EQ(vendasdVariables().ModoDocumento, QStringLiteral("1"));
    EXPECT_EQ(v.Edit2()->text(), QStringLiteral("Marmoraria Cliente Bom"));
    EXPECT_TRUE(v.RadioButton1()->isChecked());
    EXPECT_FALSE(v.RadioButton2()->isEnabled());   // a new document is a quote

    enterSlab(QStringLiteral("1"));
    EXPECT_TRUE(v.Edit10()->text().isEmpty());   // ready for the next number
    enterSlab(QStringLiteral("0002"));
    enterSlab(QStringLiteral("3"));
    expectTotalsAreTheRows();
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 515);
    EXPECT_EQ(workSums().rows, 3);
    EXPECT_DOUBLE_EQ(workColumn(QStringLiteral("000000002"), QStringLiteral("PRECO_UNIT")).toDouble(), 50);
    EXPECT_DOUBLE_EQ(workColumn(QStringLiteral("000000002"), QStringLiteral("ICMS")).toDouble(), 15);
    EXPECT_EQ(workColumn(QStringLiteral("000000001"), QStringLiteral("COD_PRODUTO")).toString(), QString::number(granite));
    EXPECT_EQ(workColumn(QStringLiteral("000000001"), QStringLiteral("ITEM_SERV")).toInt(), 77);
    // Nothing of the slab changes until the document is posted.
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM CHAPA WHERE STATUS <> '0'")).toInt(), 0);

    // The marble slab altered: a new price per square metre, its IPI computed once on the new total.
    selectRow(QStringLiteral("000000002"));
    EXPECT_TRUE(v.BitBtn15()->isEnabled());
    click(v.BitBtn15());
    EXPECT_TRUE(v.BitBtn13()->isVisible());
    replaceText(v.RealEdit5(), QStringLiteral("60"));
    v.priceExit();
    click(v.BitBtn13());
    EXPECT_DOUBLE_EQ(workColumn(QStringLiteral("000000002"), QStringLiteral("TOTAL_VISTA")).toDouble(), 198);   // 180 + 18
    EXPECT_DOUBLE_EQ(workColumn(QStringLiteral("000000002"), QStringLiteral("ICMS")).toDouble(), 18);
    expectTotalsAreTheRows();
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 548);

    // "EX": the slab leaves the totals with the mark and comes back without it.
    selectRow(QStringLiteral("000000003"));
    v.DBGrid1DblClick();
    EXPECT_EQ(workColumn(QStringLiteral("000000003"), QStringLiteral("EXCLUIR")).toString(), QStringLiteral("X"));
    expectTotalsAreTheRows();
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 398);
    v.DBGrid1DblClick();
    expectTotalsAreTheRows();
    v.DBGrid1DblClick();
    expectTotalsAreTheRows();

    // Freight is paid on top of the discounted sales.
    replaceText(v.RealEdit23(), QStringLiteral("40"));
    v.RealEdit23Exit();
    expectTotalsAreTheRows();
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 438);
}

TEST_F(SlabWindow, ADiscountOverTheLastRungIsRefusedForAPlainUserAndReleasedByASupervisor) {
    addSlab(QStringLiteral("000000001"), granite, 5.0, 200);   // 1.000,00
    TF_Vendasd& v = slabWindow();
    startSlabQuote();
    enterSlab(QStringLiteral("1"));
    auto typeDiscount = [&v](const QString& amount) {
        replaceText(v.RealEdit13(), amount);
        v.RealEdit13()->OnExit();
    };
    typeDiscount(QStringLiteral("100"));   // the last rung exactly
    EXPECT_FALSE(v.Panel6()->isVisible());
    EXPECT_DOUBLE_EQ(v.RealEdit9()->Value(), 10);
    expectTotalsAreTheRows();

    struct Case { QString typed; QString message; bool confirmation; double discount; };
    const Case cases[] = {
        {QStringLiteral("ven456"), QStringLiteral("Usuario Não Autorizado... Continua a Venda"), true, 0},
        {QStringLiteral("nada"), QStringLiteral("Usuario Não Localizado"), false, 0},
        {QStringLiteral("seg123"), {}, false, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        typeDiscount(QStringLiteral("200"));
        EXPECT_TRUE(v.Panel6()->isVisible());
        EXPECT_FALSE(v.BitBtn2()->isEnabled());
        v.Edit7()->setText(c.typed);
        if (c.confirmation)
            scripted.messages().expectConfirmation(c.message, ui::Button::Yes);
        else if (!c.message.isEmpty())
            scripted.messages().expectMessage(c.message);
        v.Edit7Exit();
        EXPECT_FALSE(v.Panel6()->isVisible());
        EXPECT_DOUBLE_EQ(v.RealEdit13()->Value(), c.discount);
        expectTotalsAreTheRows();
    }
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 800);
    EXPECT_EQ(v.releases().discountBy, QStringLiteral("CHEFE"));
    const QString log = committedValue(QStringLiteral("SELECT CAST(TEXTO AS VARCHAR(2000)) FROM ARQLOG")).toString();
    EXPECT_TRUE(log.contains(QStringLiteral("CHEFE"))) << log.toStdString();
}

// The document discount at exactly the last rung (10 %) of "Total de Vendas:" as the window shows
// it, and a cent over it, where a slab is valued at its entry as the save stores it (areas in two
// decimals, CONTROLE position 9): a plain slab; a marble slab whose total shown carries its IPI,
// 110,00, stored at 100,00 with its IPI beside it; a slab of a document with the architect's rate,
// his R.T. built in (101,01); a slab of 1,234 x 1,111 m, shown and stored on 1,37 m2 at 137,00; one
// of 1,5 x 0,904 m, on 1,36 m2 at 136,00; a slab priced in dollars, 10,37 at 5,1236 (a price of
// 53,13 the m2), 3 m2 at 159,39, whose limit in cents is 15,94. At the limit a seller saves without a supervisor and nothing is said; a cent over, the exit
// asks for one, whose release saves it.
TEST_F(SlabWindow, ADiscountAtTheLastRungSavesAndACentOverAsksForASupervisor) {
    setControle({35, 9});
    exec(QStringLiteral("UPDATE PARAM SET LIMIRT = 5"));
    addRowWithKey(QStringLiteral("ARQUITETO"), {{QStringLiteral("DESCRICAO"), QStringLiteral("ANA ARQUITETA")}}, QStringLiteral("CODIGO"),
                  QStringLiteral("GEN_ARQUITETO_ID"));
    addRowWithKey(QStringLiteral("DOLAR"), {{QStringLiteral("DATA"), QDate(2024, 3, 1)}, {QStringLiteral("VALOR"), 5.1236}},
                  QStringLiteral("CODIGO"), QStringLiteral("GEN_DOLAR_ID"));
    struct Case {
        const char* what;
        int product;
        bool architect;
        double length, width, price;
        QString currency;
        double sales;    // "Total de Vendas:" as the window shows it
        double stored;   // as the save stores it
        QString atLimit, centOver;
    };
    const Case cases[] = {
        {"a slab", granite, false, 2, 0.5, 100, QStringLiteral("Real"), 100, 100, QStringLiteral("10,00"), QStringLiteral("10,01")},
        {"a marble slab whose IPI is stored beside its total", marble, false, 2, 0.5, 100, QStringLiteral("Real"), 110, 100,
         QStringLiteral("11,00"), QStringLiteral("11,01")},
        {"a slab with the architect's rate", granite, true, 2, 0.5, 100, QStringLiteral("Real"), 101.01, 101.01,
         QStringLiteral("10,10"), QStringLiteral("10,11")},
        {"a slab whose area the save rounds down", granite, false, 1.234, 1.111, 100, QStringLiteral("Real"), 137, 137,
         QStringLiteral("13,70"), QStringLiteral("13,71")},
        {"a slab whose area the save rounds up", granite, false, 1.5, 0.904, 100, QStringLiteral("Real"), 136, 136,
         QStringLiteral("13,60"), QStringLiteral("13,61")},
        {"a slab priced in dollars", granite, false, 2, 1.5, 10.37, QStringLiteral("Dolar"), 159.39, 159.39,
         QStringLiteral("15,94"), QStringLiteral("15,95")},
    };
    int slab = 10;
    for (const Case& c : cases) {
        for (const bool over : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (over ? ", a cent over" : ", at the limit"));
            // Each row in a window of its own where a row before it left its document unsaved.
            if (sw && !vendasdVariables().ModoDocumento.isEmpty()) {
                sw->close();
                sw.reset();
                vendasdVariables() = orders_products::VendasVariables{};
            }
            TF_Vendasd& v = slabWindow();
            const int asked = over ? AskedAtEntry : NobodyAsked;
            const QString number = QStringLiteral("%1").arg(++slab, 9, 10, QLatin1Char('0'));
            addSlab(number, c.product, c.length * c.width, c.price, c.currency);
            exec(QStringLiteral("UPDATE CHAPA SET COMP = :P1, ALTURA = :P2 WHERE NUMERO = :P3"), {c.length, c.width, number});
            startSlabQuote();
            if (c.architect)
                chooseArchitect(v, QStringLiteral("1"));
            enterSlab(number);
            ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), c.sales);
            const QString discount = over ? c.centOver : c.atLimit;
            typeDiscountAsAUser(v, discount, asked);
            replaceText(v.Edit16(), QStringLiteral("10 dias"));
            scripted.messages().expectConfirmation(QStringLiteral("10 dias, Confirma Este prazo para entrega?"), ui::Button::Yes);
            click(v.BitBtn2());
            scripted.verify();
            EXPECT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
            expectStoredDiscount(v.Edit1()->text().toInt(), text::parseFloat(discount), 10, c.stored, asked, c.sales);
        }
    }
}

// Money is kept in cents, and so is the limit: "Desconto (%)" typed as the last rung (8 %) of a slab
// of 5.523,62 takes off 441,89 (441,8896 rounded up), which is within it and saves without a
// supervisor; 8,01 % asks at the exit.
TEST_F(SlabWindow, ThePercentageOfTheLimitTypedIsWithinItWhateverItsCentsRoundTo) {
    exec(QStringLiteral("UPDATE PARAM SET LIMITE_C4 = 8, LIMITE_C5 = 8"));
    TF_Vendasd& v = slabWindow();
    int slab = 40;
    for (const bool over : {false, true}) {
        SCOPED_TRACE(over ? "8,01 %" : "8 %");
        const QString number = QStringLiteral("%1").arg(++slab, 9, 10, QLatin1Char('0'));
        addSlab(number, granite, 2, 2761.81);
        startSlabQuote();
        enterSlab(number);
        ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 5523.62);
        replaceText(v.RealEdit9(), over ? QStringLiteral("8,01") : QStringLiteral("8"));
        pressKey(v.RealEdit9(), Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(v.RealEdit13()->Value(), over ? 442.44 : 441.89);
        ASSERT_EQ(v.Panel6()->isVisible(), over);
        if (over)
            releaseTheDiscount(v);
        replaceText(v.Edit16(), QStringLiteral("10 dias"));
        scripted.messages().expectConfirmation(QStringLiteral("10 dias, Confirma Este prazo para entrega?"), ui::Button::Yes);
        click(v.BitBtn2());
        scripted.verify();
        ASSERT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
        expectStoredDiscount(v.Edit1()->text().toInt(), over ? 442.44 : 441.89, 8, 5523.62,
                             over ? AskedAtEntry : NobodyAsked);
    }
}

TEST_F(SlabWindow, ASlabInAnotherDocumentOrOfAnUnknownCurrencyIsRefusedWithItsNumber) {
    addSlab(QStringLiteral("000000001"), granite, 2.0, 100);
    addSlab(QStringLiteral("000000004"), granite, 2.0, 100, QStringLiteral("Real"), QStringLiteral("1"));
    addSlab(QStringLiteral("000000005"), granite, 2.0, 100, QStringLiteral("Real"), QStringLiteral("2"));
    addSlab(QStringLiteral("000000006"), granite, 2.0, 100, QStringLiteral("Libra"));
    // Slab 7 was in quote 40 once; freed at the stock since, quote 43 holds it now.
    addSlab(QStringLiteral("000000007"), granite, 2.0, 100, QStringLiteral("Real"), QStringLiteral("1"));
    exec(QStringLiteral("UPDATE CHAPA SET C_VENDA = 43 WHERE NUMERO = '000000007'"));
    for (const auto& [document, number] : {std::pair{41, QStringLiteral("000000004")}, {42, QStringLiteral("000000005")},
                                           {40, QStringLiteral("000000007")}, {43, QStringLiteral("000000007")}})
        exec(QStringLiteral("INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, N_FABRICANTE, ID) VALUES (GEN_ID(GEN_MOVIMENTO1_ID, 1), :P1, :P2, '1')"),
             {document, number});
    TF_Vendasd& v = slabWindow();
    startSlabQuote();
    enterSlab(QStringLiteral("1"));
    const double price = v.RealEdit5()->Value();
    const struct {
        QString typed, message;
    } cases[] = {
        {QStringLiteral("1"), QStringLiteral("Este item já consta da lista de venda - Chapa: 000000001")},
        {QStringLiteral("4"), QStringLiteral("Esta Chapa Já Consta no ORÇAMENTO N.  41 - Chapa: 000000004")},
        {QStringLiteral("5"), QStringLiteral("Esta Chapa Já Consta no PEDIDO N.  42 - Chapa: 000000005")},
        {QStringLiteral("7"), QStringLiteral("Esta Chapa Já Consta no ORÇAMENTO N.  43 - Chapa: 000000007")},
        {QStringLiteral("6"), QStringLiteral("Chapa 000000006: moeda \"Libra\" desconhecida; a chapa não foi lançada.")},
        {QStringLiteral("9"), QStringLiteral("Chapa Inexistente... - Chapa: 000000009")},
        {QStringLiteral("abc"), QStringLiteral("'abc' não é um número de chapa válido.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        scripted.messages().expectMessage(c.message);
        enterSlab(c.typed);
        EXPECT_TRUE(v.Edit10()->text().isEmpty());
        EXPECT_EQ(workSums().rows, 1);
        expectTotalsAreTheRows();
    }
    EXPECT_DOUBLE_EQ(v.RealEdit5()->Value(), price);   // no price of a refused slab was taken
}

TEST_F(SlabWindow, ARestrictedSellerSeesOnlyHisOwnDocumentsAndWritesInHisName) {
    const int own = addDocument(QStringLiteral("1"), customer, QStringLiteral("OPERADOR"), 300);
    const int other = addDocument(QStringLiteral("1"), customer, QStringLiteral("BEATRIZ"), 500);
    const int product = addDocument(QStringLiteral("1"), customer, QStringLiteral("OPERADOR"), 700);
    for (int document : {own, other})
        exec(QStringLiteral("UPDATE MOVIMENTO SET ID = '1' WHERE CODIGO = :P1"), {document});
    denyPositions({76});
    TF_Vendasd& v = slabWindow();
    EXPECT_EQ(v.DBLookupComboBox1()->keyValue().toString(), QStringLiteral("OPERADOR"));
    auto consult = [this, &v](int document) {
        scripted.modal().expect(QStringLiteral("F_Conspedd"), [&v, document](QDialog&) { v.openStoredDocument(document); });
        click(v.BitBtn5());
    };
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Atuorizado..., Acesso Negado..."));
    consult(other);
    EXPECT_TRUE(v.Edit1()->text().isEmpty());
    consult(product);   // a products window's document is not a slab document
    EXPECT_TRUE(v.Edit1()->text().isEmpty());
    consult(own);
    EXPECT_EQ(v.Edit1()->text(), QString::number(own));
    EXPECT_TRUE(v.BitBtn4()->isEnabled());

    // "Al&terar" of the consulted quote is refused without items; a new document is his.
    scripted.messages().expectMessage(QStringLiteral("Não ha Dados à Serem Alterados..."));
    click(v.BitBtn4());
    startSlabQuote(false);
    EXPECT_EQ(v.DBLookupComboBox1()->keyValue().toString(), QStringLiteral("OPERADOR"));
    EXPECT_FALSE(v.DBLookupComboBox1()->isEnabled());
}

TEST_F(SlabWindow, NewEmptiesTheListBeforeItsRightAndCancellingAnEmptyListKeepsTheDocument) {
    addSlab(QStringLiteral("000000001"), granite, 2.0, 100);
    exec(QStringLiteral("UPDATE PARAM SET PEDIDO = '1', N_DIAS_LIM = 1"));   // "&Imprimir" prints the quote
    TF_Vendasd& v = slabWindow();
    // The room is never typed here nor shown in the list; the discount starts as a value.
    EXPECT_FALSE(v.Edit15()->isVisible());
    EXPECT_EQ(v.DBGrid1()->model()->columnCount(), 10);
    EXPECT_EQ(v.SpeedButton9()->text(), QStringLiteral("$"));
    auto commandStates = [&v] {
        QList<bool> states;
        for (QWidget* w : {v.BitBtn1(), v.BitBtn4(), v.BitBtn7(), v.BitBtn2(), v.BitBtn5(), v.BitBtn6(), v.BitBtn3()})
            states << w->isEnabled();
        return states;
    };
    startSlabQuote();
    enterSlab(QStringLiteral("1"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento?"), ui::Button::No);
    click(v.BitBtn7());
    EXPECT_EQ(workSums().rows, 1);
    // With slabs in the list: the document is dropped and the window idle.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento?"), ui::Button::Yes);
    click(v.BitBtn7());
    EXPECT_EQ(workSums().rows, 0);
    EXPECT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
    EXPECT_EQ(commandStates(), (QList<bool>{true, false, false, false, true, false, true}));

    // With an empty list: the mode stays, and so do the commands of a document shown.
    startSlabQuote();
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento?"), ui::Button::Yes);
    click(v.BitBtn7());
    EXPECT_EQ(vendasdVariables().ModoDocumento, QStringLiteral("1"));
    EXPECT_EQ(commandStates(), (QList<bool>{true, true, false, false, true, true, true}));
    EXPECT_TRUE(v.RadioButton1()->isChecked());
    EXPECT_FALSE(v.Edit10()->isEnabled());
    // What "&Imprimir" then prints is the quote begun, without items.
    EXPECT_EQ(orderstest::documentNames(orderstest::previews(scripted, 1, [&v] { click(v.BitBtn6()); })),
              QStringList{QStringLiteral("TF_Impedido_dd")});
    scripted.messages().expectMessage(QStringLiteral("Não ha Dados à Serem Alterados..."));
    click(v.BitBtn4());
    EXPECT_FALSE(v.BitBtn4()->isEnabled());

    // "&Novo" refused: the list was emptied before the right was asked for.
    denyPositions({49});
    addWorkItem(QStringLiteral("RESTO"), 10);
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Atuorizado..., Acesso Negado..."));
    click(v.BitBtn1());
    EXPECT_EQ(workSums().rows, 0);
}

TEST_F(SlabWindow, TheDiscountStartsAsAPercentageWhereSellersMayGiveThem) {
    setControle({35, 3});
    EXPECT_EQ(slabWindow().SpeedButton9()->text(), QStringLiteral("%"));
}

TEST_F(SlabWindow, WithThePriceLeftOpenTheSlabIsWrittenWhenItsPriceIsLeft) {
    setControle({5});   // the price left open; numbers looked up exactly as typed
    addSlab(QStringLiteral("000000001"), marble, 2.0, 100);
    TF_Vendasd& v = slabWindow();
    startSlabQuote();
    scripted.messages().expectMessage(QStringLiteral("Chapa Inexistente... - Chapa: 1"));
    enterSlab(QStringLiteral("1"));
    EXPECT_EQ(v.Edit10()->text(), QStringLiteral("1"));   // kept, to be corrected
    EXPECT_EQ(workSums().rows, 0);

    replaceText(v.Edit10(), QStringLiteral("000000001"));
    v.Edit10Exit();
    EXPECT_EQ(workSums().rows, 0);
    EXPECT_TRUE(v.RealEdit5()->isEnabled());
    EXPECT_DOUBLE_EQ(v.RealEdit5()->Value(), 100);
    replaceText(v.RealEdit5(), QStringLiteral("120"));
    v.priceExit();   // 2 m x 1 m x 1 x 120, no IPI on this path
    EXPECT_EQ(workSums().rows, 1);
    EXPECT_DOUBLE_EQ(workColumn(QStringLiteral("000000001"), QStringLiteral("TOTAL_VISTA")).toDouble(), 240);
    EXPECT_DOUBLE_EQ(workColumn(QStringLiteral("000000001"), QStringLiteral("QTDE_M2")).toDouble(), 2);
    EXPECT_TRUE(v.Edit10()->text().isEmpty());
    expectTotalsAreTheRows();
}

// Pictures to look at, written only when TARVO_SCREENSHOT_DIR names a folder.
TEST_F(SlabWindow, Screenshots) {
    const QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    exec(QStringLiteral("UPDATE PARAM SET VERRT = '1', VERCOMISSAO = '1'"));
    exec(QStringLiteral("UPDATE CODIFICADOR SET VENDAS = 1287"));
    addRowWithKey(QStringLiteral("EURO"), {{QStringLiteral("DATA"), QDate(2026, 12, 1)}, {QStringLiteral("VALOR"), 6.18}},
                  QStringLiteral("CODIGO"), QStringLiteral("GEN_EURO_ID"));
    addSlab(QStringLiteral("000001201"), granite, 5.2, 380);
    addSlab(QStringLiteral("000001202"), granite, 4.9, 380);
    addSlab(QStringLiteral("000002310"), marble, 3.8, 160, QStringLiteral("Dolar"));
    TF_Vendasd& v = slabWindow();
    v.resize(1100, 760);
    auto save = [this, &v, &dir](const char* name) {
        settle();
        EXPECT_TRUE(v.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name)));
    };
    save("slab-window-empty.png");
    startSlabQuote();
    enterSlab(QStringLiteral("1201"));
    enterSlab(QStringLiteral("1202"));
    enterSlab(QStringLiteral("2310"));
    v.tMovitemp().first();
    save("slab-window-quote.png");
}

TEST(SlabEntryRules, NumbersPricesAndItemDiscounts) {
    EXPECT_EQ(slab::normalisedNumber(QStringLiteral("7"), true), QStringLiteral("000000007"));
    EXPECT_EQ(slab::normalisedNumber(QStringLiteral("0007"), true), QStringLiteral("000000007"));
    EXPECT_EQ(slab::normalisedNumber(QStringLiteral("7"), false), QStringLiteral("7"));
    EXPECT_EQ(slab::normalisedNumber(QStringLiteral("1234567890"), true), QStringLiteral("1234567890"));
    EXPECT_EQ(slab::normalisedNumber(QStringLiteral("-5"), true), QStringLiteral("-5"));
    EXPECT_FALSE(slab::normalisedNumber(QStringLiteral("12a"), true).has_value());

    struct PriceCase { QString currency; bool fromProduct; std::optional<double> productPrice; double unit, total; bool refused; };
    const PriceCase prices[] = {
        {QStringLiteral("Real"), false, {}, 10, 30, false},
        {QStringLiteral("Dolar"), false, {}, 50, 150, false},
        {QStringLiteral("Euro"), false, {}, 60, 180, false},
        {QStringLiteral("Iene"), false, {}, 0, 0, true},
        {QStringLiteral("Dolar"), true, 90.0, 90, 270, false},
        {QStringLiteral("Real"), true, std::nullopt, 0, 0, true},
    };
    for (const PriceCase& c : prices) {
        SCOPED_TRACE(c.currency.toStdString());
        slab::SlabPriceInput in{3, 10, c.currency, 5, 6, c.fromProduct, c.productPrice};
        const slab::SlabPrice p = slab::slabPrice(in, QStringLiteral("000000001"));
        EXPECT_EQ(!p.refusal.isEmpty(), c.refused);
        if (c.refused) {
            EXPECT_TRUE(p.refusal.contains(QStringLiteral("000000001")));
            continue;
        }
        EXPECT_DOUBLE_EQ(p.unitPrice, c.unit);
        EXPECT_DOUBLE_EQ(p.total, c.total);
    }

    struct DiscountCase { double value; bool percent, master, onlySurcharges, negativeAllowed; double shown, total; bool refused, locked; };
    const DiscountCase discounts[] = {
        {10, true, false, false, false, -100, 900, false, true},    // a percentage off
        {100, false, true, false, false, 100, 900, false, true},    // an administrator's amount off
        {100, false, false, false, false, 100, 1100, false, false}, // anyone else's amount on
        {10, true, false, true, false, 10, 1000, true, false},      // right 136: no discount
        {-10, false, false, true, true, -10, 1000, true, false},
        {10, false, false, true, false, 10, 1010, false, false},    // right 136: a surcharge
        {-10, true, false, true, true, 100, 1100, false, true},     // right 136, option 3: a surcharge by percentage
        {-10, true, false, false, false, -10, 1000, true, false},   // negative without option 3
        {-20, true, false, false, true, -20, 1000, true, false},    // above AD_DESCONTO
    };
    for (const DiscountCase& c : discounts) {
        SCOPED_TRACE(c.value);
        const slab::DiscountResult r = slab::discountExit({c.value, 1000, c.percent, c.master, c.onlySurcharges, c.negativeAllowed, 15});
        EXPECT_EQ(!r.refusal.isEmpty(), c.refused);
        EXPECT_DOUBLE_EQ(r.value, c.shown);
        EXPECT_DOUBLE_EQ(r.total, c.total);
        EXPECT_EQ(r.lockFields, c.locked);
    }
}

// ---- "&Gravar": the quote and the order posted through the window ------------------------------------

namespace {

class SlabWindowPosting : public SlabWindow {
protected:
    void SetUp() override {
        SlabWindow::SetUp();
        exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI, PLCON) VALUES (8, 'DINHEIRO', 'X')"));
        exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI) VALUES (9, 'BOLETO')"));
        addSlab(QStringLiteral("000000001"), granite, 3.0, 100);   // 300,00
        addSlab(QStringLiteral("000000002"), granite, 2.0, 100);   // 200,00
    }
    QString status(const char* number) {
        return committedValue(QStringLiteral("SELECT STATUS FROM CHAPA WHERE NUMERO = '%1'").arg(QString::fromLatin1(number))).toString();
    }
    // A new quote of both slabs, 50 of freight, saved with its deadline confirmed.
    int saveQuote() {
        TF_Vendasd& v = slabWindow();
        startSlabQuote();
        enterSlab(QStringLiteral("1"));
        enterSlab(QStringLiteral("2"));
        replaceText(v.RealEdit23(), QStringLiteral("50"));
        v.RealEdit23Exit();
        return saveTheQuote();
    }
    // The new quote's slabs ended and the quote saved with its deadline confirmed; its number.
    int saveTheQuote() {
        TF_Vendasd& v = slabWindow();
        replaceText(v.Edit16(), QStringLiteral("10 dias"));
        // The list ended: the empty number left by Tab.
        v.Edit10()->clear();
        v.Edit10()->setFocus();
        QTest::keyClick(v.Edit10(), Qt::Key_Tab);
        EXPECT_TRUE(v.BitBtn2()->isEnabled());
        scripted.messages().expectConfirmation(QStringLiteral("10 dias, Confirma Este prazo para entrega?"), ui::Button::Yes);
        click(v.BitBtn2());
        scripted.verify();
        return v.Edit1()->text().toInt();
    }
    // The saved quote altered into an order in two instalments of the form "BOLETO".
    void alterIntoInstalmentOrder() {
        click(slabWindow().BitBtn4());
        ASSERT_EQ(vendasdVariables().ModoDocumento, QStringLiteral("2"));
        openInstalmentsOfTheOrder();
        generateInstalments();
    }
    // "Pedido", "A Prazo", "Parcelas" of the quote being altered.
    void openInstalmentsOfTheOrder() {
        TF_Vendasd& v = slabWindow();
        click(v.RadioButton2());
        EXPECT_FALSE(v.BitBtn2()->isEnabled());
        click(v.RadioButton4());
        click(v.Button1());
        EXPECT_TRUE(v.Panel4()->isVisible());
    }
    // Two instalments generated in the open panel, of the form "BOLETO", and "Confirmar".
    void generateInstalments() {
        TF_Vendasd& v = slabWindow();
        replaceText(v.RealEdit14(), QStringLiteral("2"));
        v.RealEdit14()->OnExit();
        v.MaskEdit2()->setText(text::dateToStr(QDate::currentDate().addMonths(1)));
        click(v.BitBtn8());
        v.ComboBox2()->setCurrentIndex(v.ComboBox2()->findText(QStringLiteral("BOLETO")));
        click(v.BitBtn10());
        EXPECT_TRUE(v.BitBtn2()->isEnabled());
    }
};

} // namespace

TEST_F(SlabWindowPosting, AQuoteReservesItsSlabsAndTheOrderItBecomesSellsThemWithItsInstalments) {
    TF_Vendasd& v = slabWindow();
    const int quote = saveQuote();
    ASSERT_GT(quote, 0);
    EXPECT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
    EXPECT_TRUE(v.BitBtn4()->isEnabled());
    EXPECT_FALSE(v.BitBtn2()->isEnabled());
    EXPECT_EQ(committedValue(QStringLiteral("SELECT ID || TIPO FROM MOVIMENTO WHERE CODIGO = %1").arg(quote)).toString(), QStringLiteral("11"));
    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("SELECT VALOR FROM MOVIMENTO WHERE CODIGO = %1").arg(quote)).toDouble(), 550);
    EXPECT_EQ(status("000000001"), QStringLiteral("1"));
    EXPECT_EQ(status("000000002"), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 550);

    alterIntoInstalmentOrder();
    scripted.messages().expectConfirmation(QStringLiteral("10 dias, Confirma Este prazo para entrega?"), ui::Button::Yes);
    click(v.BitBtn2());
    scripted.verify();
    EXPECT_EQ(v.Edit1()->text().toInt(), quote);
    EXPECT_EQ(committedValue(QStringLiteral("SELECT TIPO FROM MOVIMENTO WHERE CODIGO = %1").arg(quote)).toString(), QStringLiteral("2"));
    EXPECT_EQ(committedValue(QStringLiteral("SELECT CONTRATO FROM MOVIMENTO WHERE CODIGO = %1").arg(quote)).toInt(),
              committedValue(QStringLiteral("SELECT VENDAS FROM CODIFICADOR")).toInt());
    EXPECT_EQ(status("000000001"), QStringLiteral("2"));
    EXPECT_EQ(status("000000002"), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("SELECT SUM(VALOR_PA) FROM CONTASR WHERE C_VENDA = %1").arg(quote)).toDouble(), 550);
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM COMISSOES WHERE C_VENDA = %1").arg(quote)).toInt(), 2);
    EXPECT_TRUE(v.RadioButton2()->isChecked());
    EXPECT_TRUE(v.RadioButton4()->isChecked());

    // Once an instalment is paid, the payment is not redone.
    exec(QStringLiteral("UPDATE CONTASR SET VALOR_PG = 10 WHERE C_VENDA = :P1"), {quote});
    scripted.messages().expectMessage(QStringLiteral("Possui pagamento, esta operação não pode ser ralizada"));
    v.Refazerformadepagamento1()->trigger();
    scripted.verify();
    EXPECT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
}

// A clerk's quote by the keys alone: Alt+G before any slab finds "&Gravar" disabled and types
// nothing into the number box; each number typed and left with Enter; Alt+G from the number box
// saves the quote.
TEST_F(SlabWindowPosting, SlabsTypedByTheKeysAreSavedWithTheLetterOfGravar) {
    TF_Vendasd& v = slabWindow();
    startSlabQuote();
    replaceText(v.Edit16(), QStringLiteral("10 dias"));
    focus(v.Edit10());
    ASSERT_FALSE(v.BitBtn2()->isEnabled());
    pressAltLetter(v.Edit10(), 'g');
    EXPECT_EQ(v.Edit10()->text(), QString());
    EXPECT_EQ(v.focusWidget(), v.Edit10());
    for (const char* number : {"000000001", "000000002"}) {
        replaceText(v.Edit10(), QString::fromLatin1(number));
        pressKey(v.Edit10(), Qt::Key_Return);
        ASSERT_EQ(v.focusWidget(), v.Edit10());
        EXPECT_TRUE(v.Edit10()->text().isEmpty());
    }
    EXPECT_EQ(workSums().rows, 2);
    scripted.messages().expectConfirmation(QStringLiteral("10 dias, Confirma Este prazo para entrega?"), ui::Button::Yes);
    pressAltLetter(v.Edit10(), 'g');
    scripted.verify();
    EXPECT_EQ(v.Edit10()->text(), QString());
    EXPECT_EQ(status("000000001"), QStringLiteral("1"));
    EXPECT_EQ(status("000000002"), QStringLiteral("1"));
}

// An order saved by the letter of "&Gravar" from the slab-number box, its deadline left empty: the
// refusal names "Prazo entr.", and the focus is there, so the deadline typed next goes into it.
TEST_F(SlabWindowPosting, AnOrderRefusedForItsDeadlineLeavesTheFocusInTheDeadline) {
    TF_Vendasd& v = slabWindow();
    saveQuote();
    alterIntoInstalmentOrder();
    v.Edit16()->clear();
    focus(v.Edit10());
    scripted.messages().expectMessage(QStringLiteral("É obrigatório informar o prazo de entrega."));
    pressAltLetter(v.Edit10(), 'g');
    scripted.verify();
    EXPECT_EQ(v.focusWidget(), v.Edit16());
    typeText(QApplication::focusWidget(), QStringLiteral("20 dias"));
    EXPECT_EQ(v.Edit16()->text(), QStringLiteral("20 dias"));
    EXPECT_EQ(v.Edit10()->text(), QString());
    EXPECT_EQ(status("000000001"), QStringLiteral("1"));   // still reserved by the quote
}

TEST_F(SlabWindowPosting, ASlabPickedFromTheStockListIsSavedAndAnEmptyDeadlineIsAskedAbout) {
    TF_Vendasd& v = slabWindow();
    startSlabQuote();
    EXPECT_FALSE(v.BitBtn2()->isEnabled());
    click(v.BitBtn14());
    ASSERT_TRUE(v.Panel9()->isVisible());
    receivablestest::clickRow(v.DBGrid2(), *v.DBGrid2()->query(), QStringLiteral("NUMERO"), 1, true);
    EXPECT_EQ(workSums().rows, 1);
    EXPECT_TRUE(v.BitBtn2()->isEnabled());

    // No deadline typed: the question says so, and No leaves the user in "Prazo entr.".
    scripted.messages().expectConfirmation(slab::kNoDeadlineQuestion, ui::Button::No);
    click(v.BitBtn2());
    scripted.verify();
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).toInt(), 0);
    EXPECT_EQ(v.focusWidget(), v.Edit16());
    typeText(v.Edit16(), QStringLiteral("15 dias"));
    scripted.messages().expectConfirmation(QStringLiteral("15 dias, Confirma Este prazo para entrega?"), ui::Button::Yes);
    click(v.BitBtn2());
    scripted.verify();
    EXPECT_EQ(committedValue(QStringLiteral("SELECT PRENTREGA FROM MOVIMENTO")).toString(), QStringLiteral("15 dias"));
    EXPECT_EQ(status("000000001"), QStringLiteral("1"));
}

TEST_F(SlabWindowPosting, AFailureMidwayLeavesTheDatabaseAsItWasAndTheDocumentEditable) {
    TF_Vendasd& v = slabWindow();
    const int quote = saveQuote();
    alterIntoInstalmentOrder();
    const QString kind = QStringLiteral("SELECT TIPO FROM MOVIMENTO WHERE CODIGO = %1").arg(quote);
    {
        // Another workstation holds a slab of the order for longer than the posting waits.
        auto other = t.attachAnother();
        db::Transaction holder(*other);
        db::Statement hold(holder, QStringLiteral("UPDATE CHAPA SET DESCRICAO = DESCRICAO WHERE NUMERO = '000000002'"));
        hold.execute();
        scripted.messages().expectConfirmation(QStringLiteral("10 dias, Confirma Este prazo para entrega?"), ui::Button::Yes);
        scripted.messages().expectError(QStringLiteral("Houve erro na gravação!"));
        click(v.BitBtn2());
        scripted.verify();
    }
    EXPECT_EQ(committedValue(kind).toString(), QStringLiteral("1"));
    EXPECT_EQ(status("000000001"), QStringLiteral("1"));
    EXPECT_EQ(status("000000002"), QStringLiteral("1"));
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM CONTASR")).toInt(), 0);
    EXPECT_TRUE(committedValue(QStringLiteral("SELECT CONTRATO FROM MOVIMENTO WHERE CODIGO = %1").arg(quote)).isNull());
    EXPECT_EQ(vendasdVariables().ModoDocumento, QStringLiteral("2"));
    EXPECT_TRUE(v.BitBtn2()->isEnabled());
    EXPECT_TRUE(v.BitBtn7()->isEnabled());
    EXPECT_FALSE(v.Panel10()->isVisible());
    EXPECT_EQ(workSums().rows, 2);
    // Saved again once the other workstation let go.
    scripted.messages().expectConfirmation(QStringLiteral("10 dias, Confirma Este prazo para entrega?"), ui::Button::Yes);
    click(v.BitBtn2());
    scripted.verify();
    EXPECT_EQ(committedValue(kind).toString(), QStringLiteral("2"));
}

TEST_F(SlabWindowPosting, WithChequesEnteredWithTheOrderItsPaymentIsNotRedoneAndItsChequesCarryItsDate) {
    setControle({35, 10});   // the cheques are entered as the order is saved
    exec(QStringLiteral("UPDATE TABDESH SET PLCONC = 'X' WHERE CODIGO = 9"));
    TF_Vendasd& v = slabWindow();
    // A redo would write the receivables again under cheques entered for the old ones.
    EXPECT_FALSE(v.Refazerformadepagamento1()->isVisible());
    const int quote = saveQuote();
    alterIntoInstalmentOrder();
    scripted.messages().expectConfirmation(QStringLiteral("10 dias, Confirma Este prazo para entrega?"), ui::Button::Yes);
    scripted.messages().expectConfirmation(QStringLiteral("Deseja fazer inclusão de cheques recebidos?"), ui::Button::Yes);
    scripted.modal().expect(QStringLiteral("F_Lanchecd"), [this](QDialog& d) {
        replaceText(d.findChild<QLineEdit*>(QStringLiteral("Edit7")), QStringLiteral("500"));
        click(d.findChild<QPushButton*>(QStringLiteral("Incluir")));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma os lançamentos gerados?"), ui::Button::Yes);
        click(d.findChild<QPushButton*>(QStringLiteral("Confirmar")));
        // Saved, the amounts read as the money boxes show them, in "Valor" and in the list.
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("RealEdit1"))->text().trimmed(), QStringLiteral("275,00"));
        EXPECT_EQ(d.findChild<ui::DbGrid*>(QStringLiteral("DBGrid1"))->queryModel()->text(0, 4), QStringLiteral("275,00"));
    });
    click(v.BitBtn2());
    scripted.verify();
    // Each cheque dated as the order: the searches of the cheques by period find them.
    EXPECT_EQ(committedList(QStringLiteral("SELECT c.DOCUMENTO FROM CHEQUES c JOIN MOVIMENTO m ON m.CODIGO = c.PEDIDO "
                                           "WHERE c.PEDIDO = :P1 AND c.DATA = m.DATA ORDER BY c.CODIGO"),
                            {quote}),
              (QStringList{QStringLiteral("500"), QStringLiteral("501")}));
}

TEST_F(SlabWindowPosting, AllItemsTakeAPercentageOnlyWhileTheQuoteIsAlteredAndTheSaveRecordsIt) {
    TF_Vendasd& v = slabWindow();
    QAction* entry = v.EfetuarDescontoparaTotosoItensdoOramento1();
    EXPECT_EQ(entry->text(), QStringLiteral("Efetuar (Desconto/Acréscimo)  para Todos o  Itens do Orçamento"));
    const int quote = saveQuote();
    // The saved quote shown: its right first, then it must be being edited.
    denyPositions({129});
    scripted.messages().expectMessage(QStringLiteral("Opção não autorizada..."));
    entry->trigger();
    grantAll();
    denyPositions({136});   // discounts allowed
    scripted.messages().expectMessage(QStringLiteral("Este orçamento não esta em edição"));
    entry->trigger();
    scripted.verify();
    EXPECT_FALSE(v.Panel13()->isVisible());

    click(v.BitBtn4());
    entry->trigger();
    ASSERT_TRUE(v.Panel13()->isVisible());
    replaceText(v.RealEdit18(), QStringLiteral("10"));
    focus(v.BitBtn21());   // leaving the percentage checks it
    scripted.messages().expectConfirmation(QStringLiteral("Confirma efetuar o desconto/acréscimo..."), ui::Button::Yes);
    click(v.BitBtn20());
    scripted.verify();
    EXPECT_FALSE(v.Panel13()->isVisible());
    EXPECT_EQ(committedList(QStringLiteral("SELECT N_FABRICANTE, PRECO_UNIT, TOTAL_VISTA FROM X_MOVITEMP WHERE USUARIO = 1 ORDER BY N_FABRICANTE")),
              (QStringList{QStringLiteral("000000001|90|270"), QStringLiteral("000000002|90|180")}));

    scripted.messages().expectConfirmation(QStringLiteral("10 dias, Confirma Este prazo para entrega?"), ui::Button::Yes);
    click(v.BitBtn2());
    scripted.verify();
    EXPECT_EQ(committedList(QStringLiteral("SELECT MAODEOBRAS, VALOR FROM MOVIMENTO WHERE CODIGO = :P1"), {quote}),
              QStringList{QStringLiteral("10|500")});
    // Once made, another is asked for first.
    scripted.messages().expectConfirmation(QStringLiteral("Ja foi realizado Desconto ou Acréscimo para este orçamento, Deseja fazer outro?"),
                                           ui::Button::No);
    entry->trigger();
    EXPECT_FALSE(v.Panel13()->isVisible());
}

// After the percentage over all items "Total de Vendas:" and "Total Geral:" are those of the items,
// and a discount is measured on them: 50 of 450 is 11,11 %, above the last rung of 10 %. A discount
// typed before the percentage is measured by the save on the total the window then shows.
TEST_F(SlabWindowPosting, AfterThePercentageOverAllItemsADiscountIsMeasuredOnTheItems) {
    TF_Vendasd& v = slabWindow();
    const int quote = saveQuote();   // 300 + 200, 50 of freight
    denyPositions({136});             // discounts allowed
    auto percentOverAllItems = [&] {
        v.EfetuarDescontoparaTotosoItensdoOramento1()->trigger();
        ASSERT_TRUE(v.Panel13()->isVisible());
        replaceText(v.RealEdit18(), QStringLiteral("10"));
        focus(v.BitBtn21());
        scripted.messages().expectConfirmation(QStringLiteral("Confirma efetuar o desconto/acréscimo..."), ui::Button::Yes);
        click(v.BitBtn20());
        scripted.verify();
    };
    auto typeDiscount = [&](const QString& amount) {
        replaceText(v.RealEdit13(), amount);
        v.RealEdit13()->OnExit();
    };

    click(v.BitBtn4());
    percentOverAllItems();
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 450);
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 500);
    typeDiscount(QStringLiteral("50"));
    EXPECT_TRUE(v.Panel6()->isVisible());
    EXPECT_EQ(v.RealEdit9()->text().trimmed(), QStringLiteral("11,11"));
    EXPECT_FALSE(v.BitBtn2()->isEnabled());
    // A plain user's password, "Continua a Venda?" Yes: the discount goes; the quote is saved without it.
    v.Edit7()->setText(QStringLiteral("ven456"));
    scripted.messages().expectConfirmation(QStringLiteral("Usuario Não Autorizado... Continua a Venda"), ui::Button::Yes);
    v.Edit7Exit();
    EXPECT_DOUBLE_EQ(v.RealEdit13()->Value(), 0);
    scripted.messages().expectConfirmation(QStringLiteral("10 dias, Confirma Este prazo para entrega?"), ui::Button::Yes);
    click(v.BitBtn2());
    scripted.verify();
    EXPECT_EQ(committedList(QStringLiteral("SELECT DESCONTO, VALOR FROM MOVIMENTO WHERE CODIGO = :P1"), {quote}),
              QStringList{QStringLiteral("0|500")});

    // The discount first (50 of 500 is 10 %, within the ladder), the percentage after it: the save
    // finds 11,11 % and asks for a supervisor, who releases it.
    click(v.BitBtn4());
    typeDiscount(QStringLiteral("45"));   // 10 % of 450
    EXPECT_FALSE(v.Panel6()->isVisible());
    scripted.messages().expectConfirmation(QStringLiteral("Ja foi realizado Desconto ou Acréscimo para este orçamento, Deseja fazer outro?"),
                                           ui::Button::Yes);
    percentOverAllItems();
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 405);
    scripted.messages().expectMessage(QStringLiteral("O desconto de 11,11% passa do limite de 10,00% e não foi liberado por um "
                                                     "supervisor. Reduza o desconto ou peça a liberação."));
    click(v.BitBtn2());
    scripted.verify();
    EXPECT_TRUE(v.Panel6()->isVisible());
    EXPECT_EQ(committedList(QStringLiteral("SELECT DESCONTO, VALOR FROM MOVIMENTO WHERE CODIGO = :P1"), {quote}),
              QStringList{QStringLiteral("0|500")});
    v.Edit7()->setText(QStringLiteral("seg123"));
    v.Edit7Exit();
    scripted.messages().expectConfirmation(QStringLiteral("10 dias, Confirma Este prazo para entrega?"), ui::Button::Yes);
    click(v.BitBtn2());
    scripted.verify();
    EXPECT_EQ(committedList(QStringLiteral("SELECT DESCONTO, VALOR FROM MOVIMENTO WHERE CODIGO = :P1"), {quote}),
              QStringList{QStringLiteral("45|410")});
}

namespace {

// A quote of one slab of 1 m2 at 100,00 (its material's IPI, 10 %, in its total when it has one)
// altered into an order: the architect's 5 % chosen as it is altered, then "Pedido", "A Prazo",
// "Parcelas". The panel of the instalments shows the items as the save stores them: the architect's
// R.T. added (100,00 / 0,95) and, the slabs valued by their service group (IND_SER '1'), the IPI
// kept. Last rung at 10 %.
class SlabDiscountAfterParcelas : public SlabWindowPosting {
protected:
    void SetUp() override {
        SlabWindowPosting::SetUp();
        exec(QStringLiteral("UPDATE PARAM SET LIMIRT = 5, IND_SER = '1'"));
        addRowWithKey(QStringLiteral("ARQUITETO"), {{QStringLiteral("DESCRICAO"), QStringLiteral("ANA ARQUITETA")}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_ARQUITETO_ID"));
    }
    // The quote saved and altered up to "Parcelas"; its number.
    int quoteOpenedAsAnOrder(int product) {
        TF_Vendasd& v = slabWindow();
        const QString number = QStringLiteral("%1").arg(++slab_, 9, 10, QLatin1Char('0'));
        addSlab(number, product, 1.0, 100);
        startSlabQuote();
        enterSlab(number);
        const int quote = saveTheQuote();
        click(v.BitBtn4());
        chooseArchitect(v, QStringLiteral("5"));
        EXPECT_FALSE(v.Panel19()->isVisible());   // at LIMIRT
        openInstalmentsOfTheOrder();
        return quote;
    }
    // "Valor do Desc.:" typed and left by Tab, as a user leaves it: the percentage it shows, and
    // whether it asked for a supervisor, whose password then releases it (typed, and Enter).
    void typeDiscount(const QString& amount, const QString& percentShown, bool asks) {
        TF_Vendasd& v = slabWindow();
        replaceText(v.RealEdit13(), amount);
        pressKey(v.RealEdit13(), Qt::Key_Tab);
        EXPECT_EQ(v.RealEdit9()->text().trimmed(), percentShown);
        ASSERT_EQ(v.Panel6()->isVisible(), asks);
        if (!asks)
            return;
        replaceText(v.Edit7(), QStringLiteral("seg123"));
        pressKey(v.Edit7(), Qt::Key_Return);
        EXPECT_FALSE(v.Panel6()->isVisible());
    }
    void save() {
        scripted.messages().expectConfirmation(QStringLiteral("10 dias, Confirma Este prazo para entrega?"), ui::Button::Yes);
        click(slabWindow().BitBtn2());
        scripted.verify();
    }
    // TIPO|DESCONTO|VALOR of the stored document.
    QString stored(int document) {
        return committedList(QStringLiteral("SELECT TIPO, DESCONTO, VALOR FROM MOVIMENTO WHERE CODIGO = :P1"), {document}).value(0);
    }
    // What the order's instalments add up to, less its value.
    double unfinanced(int document) {
        return committedValue(QStringLiteral("SELECT (SELECT SUM(VALOR_PA) FROM CONTASR WHERE C_VENDA = m.CODIGO) - m.VALOR "
                                             "FROM MOVIMENTO m WHERE CODIGO = %1").arg(document))
            .toDouble();
    }

    int slab_ = 10;
};

} // namespace

// A discount typed after "Parcelas" is measured on the "Total de Vendas:" shown there, and the save
// holds it to that same total, which it stores, at the last rung and a cent over it. The limit is in
// cents: 10 % of 105,26 and of 115,26 lets off 10,53 and 11,53 (10,526 and 11,526 rounded up);
// 10,54 and 11,54 are over it, though "Desconto (%)" shows 10,01. At the limit the order saves
// without a supervisor; a cent over, the exit asks for one, whose release saves it.
TEST_F(SlabDiscountAfterParcelas, ADiscountAtTheLimitOfTheTotalShownSavesAndACentOverAsksForASupervisor) {
    struct Case {
        const char* what;
        int product;
        double sales;   // "Total de Vendas:" after "Parcelas"
        QString atLimit, centOver;
        QString storedAtLimit, storedCentOver;   // TIPO|DESCONTO|VALOR
    };
    const Case cases[] = {
        // The limit's amount is the total x the limit / 100 rounded to the cent.
        {"a slab with the architect's R.T.", granite, 105.26, QStringLiteral("10,53"), QStringLiteral("10,54"),
         QStringLiteral("2|10.53|94.73"), QStringLiteral("2|10.54|94.72")},
        {"a slab whose material carries IPI, with the architect's R.T.", marble, 115.26, QStringLiteral("11,53"),
         QStringLiteral("11,54"), QStringLiteral("2|11.53|103.73"), QStringLiteral("2|11.54|103.72")},
    };
    TF_Vendasd& v = slabWindow();
    for (const Case& c : cases) {
        for (const bool over : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (over ? ", a cent over" : ", at the limit"));
            const int order = quoteOpenedAsAnOrder(c.product);
            ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), c.sales);
            typeDiscount(over ? c.centOver : c.atLimit, over ? QStringLiteral("10,01") : QStringLiteral("10,00"), over);
            generateInstalments();
            save();
            ASSERT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
            EXPECT_EQ(stored(order), over ? c.storedCentOver : c.storedAtLimit);
            EXPECT_NEAR(unfinanced(order), 0, 0.001);
        }
    }
}

// The architect taken off (Escape in the seller's box) after 10,52 was measured on the 105,26
// "Parcelas" showed: the window shows the totals the document will be stored with again, 100,00
// without his R.T., and the save measures the discount there, over the last rung. The save refuses
// it and the discount's exit asks for a supervisor; nothing is stored.
TEST_F(SlabDiscountAfterParcelas, ADiscountCheckedOnTheTotalShownIsMeasuredAgainOnceTheItemsComeToAnother) {
    TF_Vendasd& v = slabWindow();
    const int order = quoteOpenedAsAnOrder(granite);
    typeDiscount(QStringLiteral("10,52"), QStringLiteral("9,99"), false);
    generateInstalments();
    escapeTheArchitect(v);

    scripted.messages().expectMessage(QStringLiteral("O desconto de 10,52% passa do limite de 10,00% e não foi liberado por um "
                                                     "supervisor. Reduza o desconto ou peça a liberação."));
    click(v.BitBtn2());
    scripted.verify();
    EXPECT_TRUE(v.Panel6()->isVisible());
    EXPECT_FALSE(v.BitBtn2()->isEnabled());
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 100);
    EXPECT_EQ(v.RealEdit9()->text().trimmed(), QStringLiteral("10,52"));
    EXPECT_EQ(stored(order), QStringLiteral("1|0|100"));
}

namespace {

// The slab window's documents of slabs of 3 m2 at 100,00 (300,00; the marble's 330,00 with its IPI),
// the architect's 5 % on top at the save (315,79; 306,12 with his 2 %), the last rung at 10 %.
class SlabDocumentDiscount : public SlabDiscountAfterParcelas {
protected:
    QString newSlab(int product, double area = 3.0) {
        const QString number = QStringLiteral("%1").arg(++slab_, 9, 10, QLatin1Char('0'));
        addSlab(number, product, area, 100);
        return number;
    }
    // A new quote of one slab, the architect's 5 % chosen first when asked.
    void quoteOfASlab(int product, bool architect = false) {
        TF_Vendasd& v = slabWindow();
        const QString number = newSlab(product);
        startSlabQuote();
        replaceText(v.Edit16(), QStringLiteral("10 dias"));
        if (architect)
            chooseArchitect(v, QStringLiteral("5"));
        enterSlab(number);
    }
    // A quote of a granite slab saved, altered, the architect's 5 % chosen; "Parcelas" of the order
    // it becomes opened when asked, which shows the total stored, 315,79.
    void quoteAlteredWithTheArchitect(bool openInstalments) {
        TF_Vendasd& v = slabWindow();
        const QString number = newSlab(granite);
        startSlabQuote();
        enterSlab(number);
        saveTheQuote();
        click(v.BitBtn4());
        chooseArchitect(v, QStringLiteral("5"));
        if (!openInstalments)
            return;
        openInstalmentsOfTheOrder();
        ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 315.79);
    }
    // A quote of a granite slab saved with the architect's 5 %, its items stored with his R.T.
    // (315,79), consulted and altered.
    void quoteStoredWithTheArchitect() {
        TF_Vendasd& v = slabWindow();
        quoteOfASlab(granite, true);
        save();
        consult(v.Edit1()->text().toInt());
        click(v.BitBtn4());
        ASSERT_EQ(vendasdVariables().ModoDocumento, QStringLiteral("2"));
        ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 315.79);
    }
    // "&Consultar" closing on the document, as the search hands it over with its items.
    void consult(int document) {
        TF_Vendasd& v = slabWindow();
        scripted.modal().expect(QStringLiteral("F_Conspedd"), [this, &v, document](QDialog&) {
            loadAsTheSearchCloses(v, document, order_printing::DocumentKind::Slab);
        });
        click(v.BitBtn5());
        scripted.verify();
    }
};

} // namespace

// The slab window's sequences, as in the products window: the save measures the discount as its
// exit does, on "Total de Vendas:" as the window shows it when "&Gravar" is pressed; so the document
// is stored with its discount within the last rung of that total (10 % of it in cents: 31,58 of
// 315,79), or a supervisor was asked and released it, at the limit and a cent over it. A slab is
// valued at its entry as the save values it: the total shown holds the architect's R.T. from the
// entry on, and follows his percentage when it changes. A slab's IPI stays in the total stored only where
// the slabs are valued by their batch's index (IND_SER '1'); the total shown holds it either way,
// and the discount is measured there. After "Pedido" the architect's rate button is off: the R.T. is
// taken off only with the architect (Escape).
TEST_F(SlabDocumentDiscount, AStoredDiscountIsWithinItsLimitOrASupervisorReleasedIt) {
    TF_Vendasd& v = slabWindow();
    const int Nobody = NobodyAsked, AtEntry = AskedAtEntry, AtSave = AskedAtSave;
    struct Case {
        const char* what;
        QString indSer;
        std::function<void()> before;   // up to the discount
        QString atLimit, centOver;
        std::function<void()> after;    // after it, up to "&Gravar"
        int askedAtLimit, askedCentOver;
        double shownTotal;              // "Total de Vendas:" as the window shows it when the save measures it
        double storedTotal;             // as the save stores it
        std::function<void()> afterRelease = [] {};   // what the save's release leaves to redo
        bool order = false;
    };
    auto generateAgain = [&] {
        click(v.Button1());
        generateInstalments();
    };
    auto markTheLastForRemoval = [&] {
        v.tMovitemp().last();
        v.DBGrid1CellClick();
        v.DBGrid1DblClick();
        ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 300);
    };
    // The slab of that number altered to a new price by the m2.
    auto alterThePrice = [&](const QString& number, const QString& price) {
        ASSERT_TRUE(v.tMovitemp().locate(QStringLiteral("N_FABRICANTE"), number));
        v.DBGrid1CellClick();
        click(v.BitBtn15());
        replaceText(v.RealEdit5(), price);
        v.priceExit();
        click(v.BitBtn13());
    };
    QString first, second;   // the slabs of the document with two
    auto quoteOfTwoSlabs = [&] {
        quoteOfASlab(granite);
        first = v.tMovitemp().fieldByName(QStringLiteral("N_FABRICANTE")).asString();
        second = newSlab(granite, 1.0);
        enterSlab(second);
        ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 400);
    };
    // The quote saved, consulted and altered, as it was stored.
    auto savedAndLoaded = [&] {
        save();
        consult(v.Edit1()->text().toInt());
        click(v.BitBtn4());
        ASSERT_EQ(vendasdVariables().ModoDocumento, QStringLiteral("2"));
    };
    const Case cases[] = {
        {"nothing changed after the discount", QStringLiteral("1"), [&] { quoteOfASlab(granite); }, QStringLiteral("30,00"),
         QStringLiteral("30,01"), [] {}, Nobody, AtEntry, 300, 300},
        {"the architect taken off before the discount", QStringLiteral("1"),
         [&] { quoteOfASlab(granite, true); escapeTheArchitect(v); }, QStringLiteral("30,00"), QStringLiteral("30,01"), [] {},
         Nobody, AtEntry, 300, 300},
        // Typed on the 315,79 shown with his R.T.: 30,01 is over the 30,00 of the 300,00 left without it.
        {"the architect taken off after it", QStringLiteral("1"), [&] { quoteOfASlab(granite, true); }, QStringLiteral("30,00"),
         QStringLiteral("30,01"), [&] { escapeTheArchitect(v); }, Nobody, AtSave, 300, 300},
        {"the architect taken off after it was typed on the total \"Parcelas\" showed", QStringLiteral("1"),
         [&] { quoteAlteredWithTheArchitect(true); }, QStringLiteral("31,58"), QStringLiteral("31,59"),
         [&] {
             generateInstalments();
             escapeTheArchitect(v);
         },
         AtSave, AtEntry | AtSave, 300, 300, generateAgain, true},
        {"the architect taken off after \"Parcelas\", before it: the total shown again without his R.T.", QStringLiteral("1"),
         [&] {
             quoteAlteredWithTheArchitect(true);
             escapeTheArchitect(v);
         },
         QStringLiteral("31,57"), QStringLiteral("31,58"), [&] { generateInstalments(); }, AtEntry, AtEntry, 300, 300, [] {},
         true},
        // His percentage changed, the total shown is worked out with it: with his 2 %, 306,12.
        {"his percentage lowered after it, on the items stored with his R.T.", QStringLiteral("1"),
         [&] { quoteStoredWithTheArchitect(); }, QStringLiteral("31,58"), QStringLiteral("31,59"),
         [&] {
             chooseArchitect(v, QStringLiteral("2"));
             ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 306.12);
         },
         AtSave, AtEntry | AtSave, 306.12, 306.12},
        {"his percentage lowered before it, on the total then shown", QStringLiteral("1"),
         [&] {
             quoteStoredWithTheArchitect();
             chooseArchitect(v, QStringLiteral("2"));
             ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 306.12);
         },
         QStringLiteral("30,61"), QStringLiteral("30,62"), [] {}, Nobody, AtEntry, 306.12, 306.12},
        {"the R.T. added after it", QStringLiteral("1"), [&] { quoteOfASlab(granite); }, QStringLiteral("30,00"),
         QStringLiteral("30,01"), [&] { chooseArchitect(v, QStringLiteral("5")); }, Nobody, AtEntry, 315.79, 315.79},
        {"an item altered down after it", QStringLiteral("1"), [&] { quoteOfASlab(granite); }, QStringLiteral("30,00"),
         QStringLiteral("30,01"),
         [&] {
             alterThePrice(v.tMovitemp().fieldByName(QStringLiteral("N_FABRICANTE")).asString(), QStringLiteral("90"));
             ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 270);
         },
         AtSave, AtEntry | AtSave, 270, 270},
        // The limit's amount is the total x the limit / 100 rounded to the cent: 40,00 of 399,99.
        {"an item altered down by a cent after it", QStringLiteral("1"), quoteOfTwoSlabs, QStringLiteral("40,00"),
         QStringLiteral("40,01"),
         [&] {
             alterThePrice(second, QStringLiteral("99,99"));
             ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 399.99);
         },
         Nobody, AtEntry, 399.99, 399.99},
        {"an item added after it", QStringLiteral("1"), [&] { quoteOfASlab(granite); }, QStringLiteral("30,00"),
         QStringLiteral("30,01"), [&] { enterSlab(newSlab(granite)); }, Nobody, AtEntry, 600, 600},
        {"an item marked for removal after it", QStringLiteral("1"),
         [&] {
             quoteOfASlab(granite);
             enterSlab(newSlab(granite));
         },
         QStringLiteral("60,00"), QStringLiteral("60,01"), markTheLastForRemoval, AtSave, AtEntry | AtSave, 300, 300},
        // The limit's amount is the total x the limit / 100 rounded to the cent: 31,58 of 315,79.
        {"\"Parcelas\" before it", QStringLiteral("1"), [&] { quoteAlteredWithTheArchitect(true); }, QStringLiteral("31,58"),
         QStringLiteral("31,59"), [&] { generateInstalments(); }, Nobody, AtEntry, 315.79, 315.79, [] {}, true},
        {"\"Parcelas\" after it", QStringLiteral("1"), [&] { quoteAlteredWithTheArchitect(false); }, QStringLiteral("31,58"),
         QStringLiteral("31,59"),
         [&] {
             openInstalmentsOfTheOrder();
             EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 315.79);
             // "Parcelas" shows the totals to be stored, "Desconto (%)" the discount's share of them.
             EXPECT_EQ(v.RealEdit9()->text().trimmed(), QStringLiteral("10,00"));
             generateInstalments();
         },
         Nobody, AtEntry, 315.79, 315.79, [] {}, true},
        // 33,00 is 10 % of the 330,00 shown: the save stores the slab without its IPI, 300,00.
        {"a slab whose IPI the save keeps beside its total", QStringLiteral("0"), [&] { quoteOfASlab(marble); }, QStringLiteral("33,00"),
         QStringLiteral("33,01"), [] {}, Nobody, AtEntry, 330, 300},
        {"a slab whose IPI the save keeps", QStringLiteral("1"), [&] { quoteOfASlab(marble); }, QStringLiteral("33,00"),
         QStringLiteral("33,01"), [] {}, Nobody, AtEntry, 330, 330},
        // Measured on the 330,00 shown and stored at 300,00 with its IPI beside it and 33,00 off:
        // loaded, it shows 330,00 again, and the discount stands as it was stored.
        {"a stored document loaded and saved unchanged, its slab's IPI beside its total", QStringLiteral("0"),
         [&] { quoteOfASlab(marble); }, QStringLiteral("33,00"), QStringLiteral("33,01"),
         [&] {
             savedAndLoaded();
             ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 330);
         },
         Nobody, AtEntry, 330, 300},
    };
    for (const Case& c : cases) {
        for (const bool over : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (over ? ", a cent over" : ", at the limit"));
            exec(QStringLiteral("UPDATE PARAM SET IND_SER = :P1"), {c.indSer});
            const int asked = over ? c.askedCentOver : c.askedAtLimit;
            c.before();
            typeDiscountAsAUser(v, over ? c.centOver : c.atLimit, asked);
            c.after();
            releaseAtTheSaveIfAsked(v, asked, c.shownTotal);
            if (asked & AtSave)
                c.afterRelease();
            save();
            ASSERT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
            const int document = v.Edit1()->text().toInt();
            EXPECT_EQ(committedValue(QStringLiteral("SELECT TIPO FROM MOVIMENTO WHERE CODIGO = %1").arg(document)).toString(),
                      c.order ? QStringLiteral("2") : QStringLiteral("1"));
            expectStoredDiscount(document, text::parseFloat(over ? c.centOver : c.atLimit), 10, c.storedTotal, asked,
                                 c.shownTotal);
        }
    }
}

// A slab quote of 3 m2 at 100,00 altered with the architect's 5 %, its slab clicked: "Pedido",
// "A Prazo", "Parcelas" show 315,79, the slab with his R.T. as the save builds it in. The slab reopened, its price typed
// 90,00, "&Confirma": the slab and the totals are shown again by that rule, 284,21 (270,00 with his
// R.T.), never the 315,79 moved by the slab as entered (285,79). A discount at the limit of that total, 28,42,
// saves without a supervisor once the instalments are generated for it again; a cent over asks at
// the exit, and its release saves it. The order is stored with the total shown.
TEST_F(SlabDocumentDiscount, ASlabReopenedAfterParcelasShowsTheTotalsByTheRuleParcelasShowed) {
    TF_Vendasd& v = slabWindow();
    for (const bool over : {false, true}) {
        SCOPED_TRACE(over ? "a cent over" : "at the limit");
        quoteAlteredWithTheArchitect(false);
        clickRow(v.DBGrid1(), 0, 2);   // the slab looked at while the document is a quote
        openInstalmentsOfTheOrder();
        ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 315.79);
        generateInstalments();
        click(v.BitBtn15());
        replaceText(v.RealEdit5(), QStringLiteral("90"));
        pressKey(v.RealEdit5(), Qt::Key_Tab);
        click(v.BitBtn13());
        EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 284.21);
        EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 284.21);
        EXPECT_DOUBLE_EQ(v.tMovitemp().fieldByName(QStringLiteral("TOTAL_VISTA")).asFloat(), 284.21);
        typeDiscount(over ? QStringLiteral("28,43") : QStringLiteral("28,42"), QStringLiteral("10,00"), over);
        // The instalments were made for 315,79: generated again for the total shown.
        click(v.Button1());
        generateInstalments();
        save();
        ASSERT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
        EXPECT_EQ(stored(v.Edit1()->text().toInt()), over ? QStringLiteral("2|28.43|255.78") : QStringLiteral("2|28.42|255.79"));
    }
}

// A marble slab of 3 m2 at 100,00 whose 10 % IPI its row adds, saved and consulted again: the row,
// "Total de Vendas:" and "Total Geral:" show 330,00, the VALOR stored, whether the save kept the IPI
// beside the item (stored at 300,00, ICMS 30,00) or built it in where the slabs are valued by their
// batch's index (IND_SER '1', stored at 330,00): the IPI is shown once either way. A document an
// earlier version stored with the IPI left out of its VALOR (300,00) is shown as it was stored.
TEST_F(SlabDocumentDiscount, AStoredSlabShowsItsIpiOnceWhenConsultedAgain) {
    TF_Vendasd& v = slabWindow();
    const struct {
        const char* what;
        QString indSer;
        QString storedItem;   // TOTAL_VISTA|ICMS
        double earlierValor;  // VALOR as an earlier version stored it; 0: as saved here
        double shown;
    } cases[] = {{"the IPI beside the item", QStringLiteral("0"), QStringLiteral("300|30"), 0, 330},
                 {"the IPI built into the item", QStringLiteral("1"), QStringLiteral("330|30"), 0, 330},
                 {"stored without the IPI in its VALOR", QStringLiteral("0"), QStringLiteral("300|30"), 300, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("UPDATE PARAM SET IND_SER = :P1"), {c.indSer});
        quoteOfASlab(marble);
        ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), 330);
        save();
        ASSERT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
        const int document = v.Edit1()->text().toInt();
        EXPECT_EQ(committedList(QStringLiteral("SELECT CAST(TOTAL_VISTA AS INTEGER) || '|' || CAST(ICMS AS INTEGER) FROM MOVIMENTO1 "
                                               "WHERE N_VENDAS = :P1"),
                                {document}),
                  QStringList{c.storedItem});
        EXPECT_EQ(stored(document), QStringLiteral("1|0|330"));
        // An earlier version records no mark of how it stored the IPI.
        if (c.earlierValor > 0)
            exec(QStringLiteral("UPDATE MOVIMENTO SET VALOR = :P1, IPI_ITENS = NULL WHERE CODIGO = :P2"), {c.earlierValor, document});
        consult(document);
        EXPECT_DOUBLE_EQ(v.tMovitemp().fieldByName(QStringLiteral("TOTAL_VISTA")).asFloat(), c.shown);
        EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), c.shown);
        EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), c.shown);
    }
}

// A marble slab of 3 m2 (its material's IPI 10 %) entered with the architect's 1 % or 10 % on the
// document, reopened by "Al&terar" and confirmed: untouched, "&Confirma" pressed by its letter from
// the price box (which the confirmation closes, so it is left then); after the price box is left by
// Tab; after its price is changed to 90,00. Whichever way, its IPI is 10 % of its value as entered (before his R.T.), and
// its row, "Total de Vendas:" and "Total Geral:" are what a fresh entry of a slab of the same area
// at that price shows; the save stores what that entry stores, and neither the save nor the
// document consulted again moves what is shown.
TEST_F(SlabDocumentDiscount, ASlabReopenedAndConfirmedShowsWhatItsEntryShows) {
    setControle({35, 40});   // a reopened slab's measures open too
    TF_Vendasd& v = slabWindow();
    exec(QStringLiteral("UPDATE PARAM SET LIMIRT = 10, IND_SER = '0'"));
    struct Shown {
        double row = 0, ipi = 0, sales = 0, general = 0;
    };
    auto shown = [&v] {
        db::Query& row = v.tMovitemp();
        return Shown{row.fieldByName(QStringLiteral("TOTAL_VISTA")).asFloat(), row.fieldByName(QStringLiteral("ICMS")).asFloat(),
                     v.RealEdit10()->Value(), v.RealEdit11()->Value()};
    };
    auto expectShown = [](const Shown& s, const Shown& expected) {
        EXPECT_DOUBLE_EQ(s.row, expected.row);
        EXPECT_DOUBLE_EQ(s.ipi, expected.ipi);
        EXPECT_DOUBLE_EQ(s.sales, expected.sales);
        EXPECT_DOUBLE_EQ(s.general, expected.general);
    };
    // VALOR of the document; TOTAL_VISTA|ICMS of its item.
    auto stored = [this](int document) {
        return committedList(QStringLiteral("SELECT VALOR FROM MOVIMENTO WHERE CODIGO = :P1"), {document}) +
               committedList(QStringLiteral("SELECT TOTAL_VISTA || '|' || ICMS FROM MOVIMENTO1 WHERE N_VENDAS = :P1"), {document});
    };
    auto quoteOf = [&](const QString& number, const QString& percent) {
        startSlabQuote();
        replaceText(v.Edit16(), QStringLiteral("10 dias"));
        chooseArchitect(v, percent);
        enterSlab(number);
        ASSERT_EQ(workSums().rows, 1);
    };
    const struct {
        const char* how;
        double price;   // the price by the m2 it is confirmed with
        std::function<void()> confirm;
    } ways[] = {
        {"untouched, confirmed from the price box", 100,
         [&] {
             ASSERT_EQ(QApplication::focusWidget(), v.RealEdit5());
             pressAltLetter(v.RealEdit5(), QLatin1Char('c'));
         }},
        {"its price box left", 100,
         [&] {
             pressKey(v.RealEdit5(), Qt::Key_Tab);
             click(v.BitBtn13());
         }},
        {"its price changed", 90,
         [&] {
             replaceText(v.RealEdit5(), QStringLiteral("90"));
             pressKey(v.RealEdit5(), Qt::Key_Tab);
             click(v.BitBtn13());
         }},
        // 2 m x 1,35 m, valued as the 3 m2 at 90,00.
        {"its width changed", 90,
         [&] {
             replaceText(v.RealEdit3(), QStringLiteral("1,35"));
             pressKey(v.RealEdit3(), Qt::Key_Tab);
             click(v.BitBtn13());
         }},
    };
    for (const QString& percent : {QStringLiteral("1"), QStringLiteral("10")}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(QStringLiteral("the architect's %1 %, %2").arg(percent, QString::fromLatin1(way.how)).toStdString());
            // What a fresh entry of the slab at that price shows and stores.
            const QString fresh = QStringLiteral("%1").arg(++slab_, 9, 10, QLatin1Char('0'));
            addSlab(fresh, marble, 3.0, way.price);
            quoteOf(fresh, percent);
            const Shown entered = shown();
            EXPECT_DOUBLE_EQ(entered.ipi, text::roundMoney(3 * way.price * 10 / 100));
            save();
            ASSERT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
            const QStringList enteredStored = stored(v.Edit1()->text().toInt());

            quoteOf(newSlab(marble), percent);
            clickRow(v.DBGrid1(), 0, 2);
            click(v.BitBtn15());
            way.confirm();
            ASSERT_TRUE(vendasdVariables().ModoItem.isEmpty());
            const Shown confirmed = shown();
            expectShown(confirmed, entered);
            EXPECT_NEAR(workSums().total, confirmed.row, 0.001);
            save();
            ASSERT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
            const int document = v.Edit1()->text().toInt();
            expectShown(shown(), confirmed);
            EXPECT_EQ(stored(document), enteredStored);
            consult(document);
            expectShown(shown(), confirmed);
        }
    }
}

// A slab document whose one item is a product (3 sinks at 100,00, line "3", IPI 10 %), stored with
// the architect's 1 % or 10 % built in and its IPI beside it; consulted, altered, reopened by
// "Al&terar" and confirmed as a slab is (untouched, its price box left, its price changed to
// 90,00). Its IPI is 10 % of its value as entered, never of a total holding his R.T.; its row is
// that value with his R.T. and the IPI, "Total de Vendas:" the row, and the save stores the item
// without the IPI and the document consulted again shows it as before.
TEST_F(SlabDocumentDiscount, AProductItemReopenedAndConfirmedTakesItsIpiOnItsValueAsEntered) {
    TF_Vendasd& v = slabWindow();
    exec(QStringLiteral("UPDATE PARAM SET LIMIRT = 10, IND_SER = '0'"));
    const int sink = addProduct(QStringLiteral("CUBA INOX"), QStringLiteral("3"), 100);
    exec(QStringLiteral("UPDATE PRODUTOS SET IPI = 10 WHERE CODIGO = :P1"), {sink});
    // The value with his R.T. built in, and the IPI on the value as entered; the row shows both.
    auto expectedRow = [](double percent, double price) {
        const double value = 3 * price;
        return text::roundMoney(value / (1 - percent / 100)) + text::roundMoney(value * 10 / 100);
    };
    const struct {
        const char* how;
        double price;
        std::function<void()> confirm;
    } ways[] = {
        {"untouched, confirmed from the price box", 100,
         [&] {
             ASSERT_EQ(QApplication::focusWidget(), v.RealEdit5());
             pressAltLetter(v.RealEdit5(), QLatin1Char('c'));
         }},
        {"its price box left", 100,
         [&] {
             pressKey(v.RealEdit5(), Qt::Key_Tab);
             click(v.BitBtn13());
         }},
        {"its price changed", 90,
         [&] {
             replaceText(v.RealEdit5(), QStringLiteral("90"));
             pressKey(v.RealEdit5(), Qt::Key_Tab);
             click(v.BitBtn13());
         }},
    };
    for (const double percent : {1.0, 10.0}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(QStringLiteral("the architect's %1 %, %2").arg(percent).arg(QString::fromLatin1(way.how)).toStdString());
            // A quote of a slab saved with the architect, its item then made the sinks, as stored.
            startSlabQuote();
            replaceText(v.Edit16(), QStringLiteral("10 dias"));
            chooseArchitect(v, QString::number(percent));
            enterSlab(newSlab(granite));
            save();
            ASSERT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
            const int document = v.Edit1()->text().toInt();
            const double storedAt100 = expectedRow(percent, 100) - 30;
            exec(QStringLiteral("UPDATE MOVIMENTO1 SET N_FABRICANTE = NULL, COD_PRODUTO = :P1, DESCRICAO = 'CUBA INOX', TIPO_ITEM = '3', "
                                "UM = 'UN', UN = 'UN', QTDE = 3, QTDE_M2 = 0, COMPRIMENTO = 0, LARGURA = 0, PRECO_UNIT = 100, "
                                "TOTAL_VISTA = :P2, ICMS = 30 WHERE N_VENDAS = :P3"),
                 {QString::number(sink), storedAt100, document});
            exec(QStringLiteral("UPDATE MOVIMENTO SET VALOR = :P1 WHERE CODIGO = :P2"), {storedAt100 + 30, document});
            consult(document);
            ASSERT_DOUBLE_EQ(v.RealEdit10()->Value(), expectedRow(percent, 100));
            activate(&v);   // the window the search closed back to, as the user's next click makes it
            click(v.BitBtn4());
            ASSERT_EQ(vendasdVariables().ModoDocumento, QStringLiteral("2"));

            clickRow(v.DBGrid1(), 0, 2);
            click(v.BitBtn15());
            way.confirm();
            ASSERT_TRUE(vendasdVariables().ModoItem.isEmpty());
            const double row = expectedRow(percent, way.price);
            EXPECT_DOUBLE_EQ(v.tMovitemp().fieldByName(QStringLiteral("ICMS")).asFloat(), text::roundMoney(3 * way.price * 10 / 100));
            EXPECT_DOUBLE_EQ(v.tMovitemp().fieldByName(QStringLiteral("TOTAL_VISTA")).asFloat(), row);
            EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), row);
            save();
            ASSERT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
            EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), row);
            EXPECT_NEAR(committedValue(QStringLiteral("SELECT TOTAL_VISTA + ICMS FROM MOVIMENTO1 WHERE N_VENDAS = %1").arg(document))
                            .toDouble(),
                        row, 0.001);
            consult(document);
            EXPECT_DOUBLE_EQ(v.tMovitemp().fieldByName(QStringLiteral("TOTAL_VISTA")).asFloat(), row);
            EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), row);
        }
    }
}

// A quote of a marble slab (its material's IPI 10 %: 300,00 and 30,00 beside it) and a granite slab
// (300,00), 20,00 off, as an earlier version stored it: its VALOR without the marble's IPI (580,00)
// and no mark of this version's saves. Consulted it shows 600,00 / 580,00 as stored; "Al&terar" and
// "&Gravar" at once change nothing: the same figures are shown and confirmed, and VALOR stays
// 580,00. The same quote saved by this version carries the mark and shows the IPI on its row.
TEST_F(SlabDocumentDiscount, AnEarlierVersionsQuoteAlteredAndSavedAtOnceKeepsItsValor) {
    TF_Vendasd& v = slabWindow();
    exec(QStringLiteral("UPDATE PARAM SET IND_SER = '0'"));
    quoteOfASlab(marble);
    enterSlab(newSlab(granite));
    typeDiscount(QStringLiteral("20"), QStringLiteral("3,17"), false);
    save();
    ASSERT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
    const int document = v.Edit1()->text().toInt();
    ASSERT_EQ(stored(document), QStringLiteral("1|20|610"));
    EXPECT_EQ(committedList(QStringLiteral("SELECT IPI_ITENS FROM MOVIMENTO WHERE CODIGO = :P1"), {document}),
              QStringList{QStringLiteral("S")});
    // As the earlier version left it.
    exec(QStringLiteral("UPDATE MOVIMENTO SET VALOR = 580, IPI_ITENS = NULL WHERE CODIGO = :P1"), {document});

    consult(document);
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 600);
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 580);
    activate(&v);
    click(v.BitBtn4());
    ASSERT_EQ(vendasdVariables().ModoDocumento, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 600);
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 580);
    save();
    ASSERT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
    EXPECT_EQ(stored(document), QStringLiteral("1|20|580"));
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 600);
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 580);
    consult(document);
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 600);
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 580);
}

// The quote above as either earlier version left it, both with no mark and the marble's IPI (30,00)
// kept beside its item: one whose VALOR left that IPI out (580,00) and one whose VALOR counted it
// (610,00). Nothing but the VALOR tells them apart, so each is shown and billed by the VALOR it
// stored: consulted, "Total Geral:" is that VALOR; "Al&terar" and "&Gravar" at once store it again
// with its items and no mark; made an order in 2 instalments with no figure changed, and its payment
// redone in 3, the receivables bill it. Changed (a granite slab added), the document is saved as this
// version saves one, with its mark, both alike: its earlier slabs as their rows showed them.
TEST_F(SlabDocumentDiscount, AnUnmarkedDocumentIsShownRedoneAndSavedAgainByItsValor) {
    TF_Vendasd& v = slabWindow();
    exec(QStringLiteral("UPDATE PARAM SET IND_SER = '0'"));
    // N_FABRICANTE|TOTAL_VISTA|ICMS of the stored items; the mark; what the receivables bill.
    auto items = [this](int document) {
        return committedList(QStringLiteral("SELECT N_FABRICANTE || '|' || CAST(TOTAL_VISTA AS INTEGER) || '|' || "
                                            "COALESCE(CAST(ICMS AS INTEGER), 0) FROM MOVIMENTO1 WHERE N_VENDAS = :P1 ORDER BY N_FABRICANTE"),
                             {document});
    };
    auto mark = [this](int document) {
        return committedValue(QStringLiteral("SELECT COALESCE(IPI_ITENS, '-') FROM MOVIMENTO WHERE CODIGO = %1").arg(document)).toString();
    };
    auto billed = [this](int document) {
        return committedValue(QStringLiteral("SELECT COALESCE(SUM(VALOR_PA), 0) FROM CONTASR WHERE C_VENDA = %1").arg(document)).toDouble();
    };
    auto expectShown = [&v](double general) {
        EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 600);
        EXPECT_DOUBLE_EQ(v.RealEdit13()->Value(), 20);
        EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), general);
    };
    // The quote saved here, then left as the earlier version left it.
    auto earlierQuote = [&](double valor) {
        quoteOfASlab(marble);
        enterSlab(newSlab(granite));
        typeDiscount(QStringLiteral("20"), QStringLiteral("3,17"), false);
        save();
        const int document = v.Edit1()->text().toInt();
        exec(QStringLiteral("UPDATE MOVIMENTO SET VALOR = :P1, IPI_ITENS = NULL WHERE CODIGO = :P2"), {valor, document});
        return document;
    };
    for (const double valor : {580.0, 610.0}) {
        SCOPED_TRACE(valor == 580 ? "its VALOR without its items' IPI" : "its VALOR with its items' IPI");
        const int document = earlierQuote(valor);
        const QStringList storedItems = items(document);
        ASSERT_EQ(storedItems.size(), 2);
        EXPECT_TRUE(storedItems[0].endsWith(QStringLiteral("|300|30")) || storedItems[1].endsWith(QStringLiteral("|300|30")));

        consult(document);
        expectShown(valor);
        activate(&v);
        click(v.BitBtn4());
        ASSERT_EQ(vendasdVariables().ModoDocumento, QStringLiteral("2"));
        expectShown(valor);
        save();
        ASSERT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
        EXPECT_EQ(stored(document), QStringLiteral("1|20|%1").arg(valor));
        EXPECT_EQ(items(document), storedItems);
        EXPECT_EQ(mark(document), QStringLiteral("-"));
        expectShown(valor);

        // Made an order at once: the instalments are made for, and bill, that VALOR.
        consult(document);
        activate(&v);
        click(v.BitBtn4());
        openInstalmentsOfTheOrder();
        expectShown(valor);
        generateInstalments();
        save();
        ASSERT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
        EXPECT_EQ(stored(document), QStringLiteral("2|20|%1").arg(valor));
        EXPECT_EQ(items(document), storedItems);
        EXPECT_DOUBLE_EQ(billed(document), valor);

        // Its payment redone.
        consult(document);
        expectShown(valor);
        activate(&v);
        scripted.messages().expectConfirmation(QStringLiteral("Alterar forma de pagamento, confirma a alteração?"), ui::Button::Yes);
        v.Refazerformadepagamento1()->trigger();
        scripted.verify();
        ASSERT_EQ(vendasdVariables().ModoDocumento, QStringLiteral("3"));
        if (!v.RadioButton4()->isChecked())
            click(v.RadioButton4());
        click(v.Button1());
        replaceText(v.RealEdit14(), QStringLiteral("3"));
        v.RealEdit14()->OnExit();
        v.MaskEdit2()->setText(text::dateToStr(QDate::currentDate().addMonths(1)));
        click(v.BitBtn8());
        v.ComboBox2()->setCurrentIndex(v.ComboBox2()->findText(QStringLiteral("BOLETO")));
        click(v.BitBtn10());
        save();
        ASSERT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
        EXPECT_EQ(stored(document), QStringLiteral("2|20|%1").arg(valor));
        EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM CONTASR WHERE C_VENDA = %1").arg(document)).toInt(), 3);
        EXPECT_DOUBLE_EQ(billed(document), valor);
    }
    // A change: both earlier quotes gain a granite slab of 300,00, and are stored as this version's
    // documents, alike.
    for (const double valor : {580.0, 610.0}) {
        SCOPED_TRACE(valor == 580 ? "changed, its VALOR without its items' IPI" : "changed, its VALOR with its items' IPI");
        const int document = earlierQuote(valor);
        consult(document);
        activate(&v);
        click(v.BitBtn4());
        ASSERT_EQ(vendasdVariables().ModoDocumento, QStringLiteral("2"));
        enterSlab(newSlab(granite));
        EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 900);
        EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 880);
        save();
        ASSERT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
        EXPECT_EQ(stored(document), QStringLiteral("1|20|880"));
        EXPECT_EQ(mark(document), QStringLiteral("S"));
        consult(document);
        EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 900);
        EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 880);
    }
}

// A slab document this version saved shows its items' IPI by its mark, whatever its VALOR holds
// besides: one stored with a freight below zero (330,00 with the marble's IPI, "Frete" -10,00,
// VALOR 320,00, as saved before the box refused it) shows 330,00 on its row and in "Total de
// Vendas:", and its payment redone bills its items with their IPI.
TEST_F(SlabDocumentDiscount, AMarkedDocumentShowsItsItemsIpiWhateverItsFreight) {
    TF_Vendasd& v = slabWindow();
    exec(QStringLiteral("UPDATE PARAM SET IND_SER = '0'"));
    quoteOfASlab(marble);
    save();
    ASSERT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
    const int document = v.Edit1()->text().toInt();
    exec(QStringLiteral("UPDATE MOVIMENTO SET IPI = -10, VALOR = 320 WHERE CODIGO = :P1"), {document});
    consult(document);
    EXPECT_DOUBLE_EQ(v.tMovitemp().fieldByName(QStringLiteral("TOTAL_VISTA")).asFloat(), 330);
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 330);
}

// "Frete" below zero is refused where it is typed: the document's freight column is read back as
// none when below zero, so such a freight would be stored and billed but never shown again. The box
// says why and gives back the freight it held; "Total Geral:" stays, and the save stores the
// document as it was.
TEST_F(SlabDocumentDiscount, AFreightBelowZeroIsRefusedAndTheDocumentKeepsItsFreight) {
    TF_Vendasd& v = slabWindow();
    exec(QStringLiteral("UPDATE PARAM SET IND_SER = '0'"));
    quoteOfASlab(marble);
    replaceText(v.RealEdit23(), QStringLiteral("15"));
    pressKey(v.RealEdit23(), Qt::Key_Tab);
    ASSERT_DOUBLE_EQ(v.RealEdit11()->Value(), 345);
    scripted.messages().expectMessage(orders_products::kNegativeFreight);
    replaceText(v.RealEdit23(), QStringLiteral("-10"));
    pressKey(v.RealEdit23(), Qt::Key_Tab);
    scripted.verify();
    EXPECT_DOUBLE_EQ(v.RealEdit23()->Value(), 15);
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 345);
    save();
    ASSERT_TRUE(vendasdVariables().ModoDocumento.isEmpty());
    EXPECT_EQ(stored(v.Edit1()->text().toInt()), QStringLiteral("1|0|345"));
}
