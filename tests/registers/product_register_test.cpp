// The product register driven as a user drives it: kinds and currencies with the entries they
// open, the converted cost, the price composition through the window, the picture, the in-use
// refusal at the moment of deleting, and what reaches the database.

#include "ProductFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Edit.h"
#include "registers/FieldEdits.h"
#include "registers/ProductPicture.h"
#include "registers/U_Produto.h"
#include "shell/TREdit.h"

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using registerstest::product;
using ui::Button;

namespace {

// Each test starts with the window open and no kind chosen. The product query stays closed until a
// kind is clicked, so products that a test adds before that click are in the list when it is read.
class ProductRegister : public registerstest::ProductFixture {
protected:
    // The quotes must be in place before open(), since the window shows them as soon as it is up.
    // The newest dollar quote, 5,00 of 10 March, goes in between two older ones, so taking either
    // the first or the last row inserted would give 4,00 or 4,50 and fail.
    void SetUp() override {
        addQuote(QStringLiteral("DOLAR"), QDate(2024, 1, 10), 4.0);
        addQuote(QStringLiteral("DOLAR"), QDate(2024, 3, 10), 5.0);   // the latest
        addQuote(QStringLiteral("DOLAR"), QDate(2024, 2, 10), 4.5);
        addQuote(QStringLiteral("EURO"), QDate(2024, 3, 10), 6.0);
        open();
    }
    void TearDown() override { w.reset(); }
    void open() {
        w = std::make_unique<TF_Produto>();
        activate(w.get());
    }

    // Finds an entry by its database column, so the tests need not know the names of the boxes.
    QWidget* box(const char* column) const { return w->fieldBox(QString::fromLatin1(column)); }
    // Gives the text as displayed, such as "121,00", where number() gives the value held by the
    // dataset. It works only for columns whose box is a MaskEdit; for others the cast yields null.
    QString text(const char* column) const { return qobject_cast<ui::MaskEdit*>(box(column))->text(); }
    // Return moves on from the box, so whatever the window does on leaving an entry has run by the
    // time this returns.
    void type(const char* column, const QString& value) {
        replaceText(box(column), value);
        pressKey(box(column), Qt::Key_Return);
    }
    db::Query& q() const { return w->Query1(); }
    // Reads the current row of the window's own dataset, edits not yet saved included;
    // committedProduct() is what shows the stored row.
    double number(const char* column) const { return q().fieldByName(QString::fromLatin1(column)).asFloat(); }
    // The cost is typed through DBEdit9 directly, with the same Return to leave it as in type().
    void typeCost(const QString& value) {
        replaceText(w->DBEdit9(), value);
        pressKey(w->DBEdit9(), Qt::Key_Return);
    }
    // The answer is queued before the click because the question is raised inside it. Use this
    // only when the entries are complete: a refused save never reaches the question.
    void save() {
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(w->bt_grava());
    }
    // Through the search window, choosing the first row listed for the typed description.
    void searchAndChoose(const QString& typed) {
        // The script has to be in place before the click on bt_pesquisa, because the search runs
        // as a modal window and the click does not return until it closes. The typed text is
        // captured by value, as the script is kept for later.
        scripted.modal().expect(QStringLiteral("F_Pesqpro"), [typed](QDialog& d) {
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), typed);
            auto* grid = d.findChild<ui::DbGrid*>(QStringLiteral("DBGrid1"));
            // Row 0 is the first product listed. The rectangle of a cell is in viewport
            // coordinates, so the double click goes to the viewport and not to the grid.
            doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 1)).center());
        });
        click(w->bt_pesquisa());
        activate(w.get());
    }
    int currentCode() const { return static_cast<int>(q().fieldByName(QStringLiteral("CODIGO")).asInteger()); }

    std::unique_ptr<TF_Produto> w;
};

} // namespace

TEST_F(ProductRegister, OpensWithNoKindAndTheLatestQuotes) {
    EXPECT_EQ(w->objectName(), QStringLiteral("F_Produto"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Manutenção do Cadastro de Produtos e Serviços"));
    // Nothing is listed before a kind is chosen, which is why the whole toolbar except the exit
    // button is closed.
    EXPECT_FALSE(q().isActive());
    EXPECT_TRUE(w->selectedKind().isEmpty());
    for (QToolButton* b : {w->bt_inclui(), w->bt_alterar(), w->bt_excluir(), w->bt_grava(), w->bt_cancela(),
                           w->bt_pesquisa()})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w->bt_sair()->isEnabled());
    EXPECT_EQ(w->dollarQuote()->text(), QStringLiteral("5,00"));
    EXPECT_EQ(w->euroQuote()->text(), QStringLiteral("6,00"));
    // Hidden, but still there: other tests reach these two kinds by calling click() on the buttons
    // themselves.
    EXPECT_FALSE(w->RadioButton(3)->isVisibleTo(w.get()));   // services and labour are not chosen here
    EXPECT_FALSE(w->RadioButton(4)->isVisibleTo(w.get()));
}

TEST_F(ProductRegister, ChoosingAKindListsItsProductsByDescription) {
    addProduct(product(QStringLiteral("GRANITO PRETO"), QStringLiteral("1")));
    addProduct(product(QStringLiteral("CUBA INOX"), QStringLiteral("2")));
    addProduct(product(QStringLiteral("GRANITO BRANCO"), QStringLiteral("1")));
    click(w->RadioButton(1));
    EXPECT_TRUE(w->bt_inclui()->isEnabled());
    EXPECT_TRUE(w->bt_pesquisa()->isEnabled());
    ASSERT_TRUE(q().isActive());
    // Reads the list to its end first, so that the count covers every product of the kind.
    q().fetchAll();
    EXPECT_EQ(q().recordCount(), 2);
    q().first();
    // "GRANITO BRANCO" was added after "GRANITO PRETO" yet comes first, so the order is by
    // description and not by code.
    EXPECT_EQ(text("DESCRICAO"), QStringLiteral("GRANITO BRANCO"));
    click(w->RadioButton(2));
    EXPECT_EQ(text("DESCRICAO"), QStringLiteral("CUBA INOX"));
    // Kind 2 is counted in pieces, so the caption of the weight entry changes with the kind.
    EXPECT_EQ(w->weightLabel()->text(), QStringLiteral("Qtde Peças"));
}

TEST_F(ProductRegister, IncludesAProductOfEachKindAndCurrencyWithItsEntriesAndConvertedCost) {
    struct Case {
        int kind;
        int currency;   // radio button 5, 6 or 7; 0: the currency selectors stay closed
        bool stock, freight, loss;
        QString symbol, converted, costCaption, lossCaption;
    };
    // Every row is given a cost of 10. In dollars that is 10 x 5,00 = R$ 50,00 and in euros 10 x
    // 6,00 = R$ 60,00; a cost already in reais shows no converted value. The three flags say which
    // entries the kind opens: stock and freight for kinds 1 and 2, loss for kinds 1 and 4.
    const Case cases[] = {
        {1, 5, true, true, true, "R$", "", "Custo Unitário do Produto:", "Perdas (%)"},
        {1, 6, true, true, true, "US$", "R$ 50,00", "Custo Unitário do Produto:", "Perdas (%)"},
        {1, 7, true, true, true, "€", "R$ 60,00", "Custo Unitário do Produto:", "Perdas (%)"},
        {2, 0, true, true, false, "R$", "", "Custo Unitário do Produto:", "Perdas (%)"},
        {3, 0, false, false, false, "R$", "", "Custo Unitário do Produto:", "Perdas (%)"},
        {4, 0, false, false, true, "R$", "", "Custo de Colocação:", "Custo-Ajudante:"},
    };
    // All six products are entered in the same window, one after the other, so a caption, an open
    // entry or a converted cost left over from the previous kind would fail the next pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " currency " << c.currency);
        // The button's own click() is called because the buttons of kinds 3 and 4 are hidden, and
        // it does not depend on the button being visible.
        w->RadioButton(c.kind)->click();
        click(w->bt_inclui());
        // The mode is "1" while including, "2" while altering and empty when neither is going on.
        EXPECT_EQ(w->ModoEdicao(), QStringLiteral("1"));
        EXPECT_EQ(QApplication::focusWidget(), w->DBLookupComboBox1());
        EXPECT_EQ(box("SALDO_M2")->isEnabled(), c.stock);
        EXPECT_EQ(box("SALDO_MINIMO")->isEnabled(), c.stock);
        EXPECT_EQ(box("FRETE")->isEnabled(), c.freight);
        EXPECT_EQ(box("PERDA")->isEnabled(), c.loss);
        // Only kind 1 can be bought in another currency; for the other kinds the three selectors
        // stay closed.
        for (int r = 5; r <= 7; ++r)
            EXPECT_EQ(w->RadioButton(r)->isEnabled(), c.kind == 1);
        for (int r = 1; r <= 4; ++r)
            EXPECT_FALSE(w->RadioButton(r)->isEnabled());   // the kind is the one "Incluir" was pressed on
        // These entries are open whatever the kind.
        for (const char* open : {"DESCRICAO", "UN", "ICMS_D", "GANHO", "COMISSAO1", "AD_DESCONTO", "VL_VENDA"})
            EXPECT_TRUE(box(open)->isEnabled()) << open;
        EXPECT_EQ(w->costLabel()->text(), c.costCaption);
        EXPECT_EQ(w->lossLabel()->text(), c.lossCaption);
        EXPECT_EQ(text("DTCAD"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

        if (c.currency)
            click(w->RadioButton(c.currency));
        // The two numbers make each description unique: kind 1 with button 5 gives "PRODUTO 15",
        // kind 2 without a currency "PRODUTO 20".
        type("DESCRICAO", QStringLiteral("PRODUTO %1%2").arg(c.kind).arg(c.currency));
        // Typed in lower case on purpose; the stored unit is compared with "M2" further down.
        type("UN", QStringLiteral("m2"));
        typeCost(QStringLiteral("10"));
        EXPECT_EQ(w->currencySymbol()->text(), c.symbol);
        EXPECT_EQ(w->convertedCost()->text(), c.converted);
        save();
        ASSERT_EQ(q().state(), db::DatasetState::Browse);
        EXPECT_TRUE(w->ModoEdicao().isEmpty());

        // After the save the new product is the current row, which is how its code is found.
        const QVariantMap row = committedProduct(currentCode());
        ASSERT_FALSE(row.isEmpty());
        EXPECT_EQ(row[QStringLiteral("LINHA")].toString(), QString::number(c.kind));
        // The stored currency is the button number less 4: 5 gives "1" for reais, 6 gives "2" for
        // dollars, 7 gives "3" for euros. Kinds with closed selectors are stored as "1".
        EXPECT_EQ(row[QStringLiteral("ORIGEM")].toString(), c.currency ? QString::number(c.currency - 4) : QStringLiteral("1"));
        EXPECT_EQ(row[QStringLiteral("UN")].toString(), QStringLiteral("M2"));
        EXPECT_DOUBLE_EQ(row[QStringLiteral("CUSTO")].toDouble(), 10.0);
        EXPECT_EQ(row[QStringLiteral("C_FABRICANTE")].toString(), QStringLiteral("0"));
        EXPECT_EQ(row[QStringLiteral("DTCAD")].toDateTime().date(), QDate::currentDate());
        // Amounts nobody typed are stored as 0 and not as null. The null test is needed besides
        // the value, because a null also converts to 0.0.
        for (const char* zero : {"FRETE", "PERDA", "ICMS_D", "GANHO", "COMISSAO1", "AD_DESCONTO", "IPI", "VL_VENDA",
                                 "GANHO_LIQ", "POLIMENTO", "CUSTO_FIXO", "CUSTO_PRODUCAO", "CUSTO_INSUMOS"}) {
            EXPECT_FALSE(row[QString::fromLatin1(zero)].isNull()) << zero;
            EXPECT_DOUBLE_EQ(row[QString::fromLatin1(zero)].toDouble(), 0.0) << zero;
        }
        // Null and empty text both pass here, while the picture below has to be null.
        EXPECT_TRUE(row[QStringLiteral("GRUPO")].toString().isEmpty());
        EXPECT_TRUE(row[QStringLiteral("IMAGEM")].isNull());
    }
    EXPECT_EQ(committedCount(QStringLiteral("PRODUTOS")), 6);
}

TEST_F(ProductRegister, ComposesThePriceAndDerivesTheMarginFromASuggestedPrice) {
    click(w->RadioButton(1));
    click(w->bt_inclui());
    click(w->RadioButton(6));   // US$
    type("DESCRICAO", QStringLiteral("GRANITO IMPORTADO"));
    type("UN", QStringLiteral("M2"));
    // Typed after the currency was chosen, so the 10 is taken as dollars: 10 x 5,00 = 50 reais to
    // compose from.
    typeCost(QStringLiteral("10"));
    type("FRETE", QStringLiteral("5"));
    type("PERDA", QStringLiteral("10"));
    type("ICMS_D", QStringLiteral("12"));
    type("GANHO", QStringLiteral("30"));
    type("COMISSAO1", QStringLiteral("3"));
    type("AD_DESCONTO", QStringLiteral("5"));
    // Composition: 50 of cost plus 5 of freight is 55, and 10% of loss makes 60,5. Tax, margin,
    // commission and discount take 12 + 30 + 3 + 5 = 50% of the price, so the price is 60,5 / 0,50
    // = 121.
    click(w->BitBtn1());
    EXPECT_DOUBLE_EQ(number("VL_VENDA"), 121.0);
    EXPECT_EQ(text("VL_VENDA"), QStringLiteral("121,00"));
    EXPECT_DOUBLE_EQ(number("GANHO_LIQ"), 30.0);

    // 10 dollars at 5,00: the price asked for cannot be under 50 reais.
    replaceText(w->suggestedPrice(), QStringLiteral("45"));
    scripted.messages().expectMessage(QStringLiteral("O Valor de venda não pode ser menor que o valor de Custo"));
    click(w->Sp1());
    // Zero is below the cost too, yet it has a message of its own, so it is tested before the
    // comparison with the cost.
    scripted.messages().expectMessage(QStringLiteral("O Valor de venda não pode ser menor ou igual a 0.00"));
    replaceText(w->suggestedPrice(), QStringLiteral("0"));
    click(w->Sp1());

    // Runs the composition backwards, from the price to the margin. The 20 taken from the room
    // below is 12 + 3 + 5, and the margin of 30 typed earlier is replaced by the result.
    replaceText(w->suggestedPrice(), QStringLiteral("110"));
    click(w->Sp1());
    // A = 55; B2 = 60,5; share = 55; room = 45; margin = 45 - 20
    EXPECT_DOUBLE_EQ(number("GANHO"), 25.0);
    // Compared within half a cent, because the price comes out of a division.
    EXPECT_NEAR(number("VL_VENDA"), 110.0, 0.005);
    // A suggested price is used once: its box goes back to zero when the margin has been derived.
    EXPECT_DOUBLE_EQ(w->suggestedPrice()->GetValue(), 0.0);

    // Exactly 100 has to be refused as well, since it would leave 0% of the price to cover the
    // cost and the composition would divide by zero.
    type("GANHO", QStringLiteral("80"));   // 12 + 80 + 3 + 5 = 100
    scripted.messages().expectMessage(
        QStringLiteral("A soma dos indices do Imposto + Ganho + Comissao + Desconto, tem que ser menor que 100"));
    click(w->BitBtn1());
    EXPECT_NEAR(number("VL_VENDA"), 110.0, 0.005);   // unchanged
    // The save does not compose the price again: the margin of 80 is stored beside the price of
    // 110 that was reached with 25.
    save();
    const QVariantMap row = committedProduct(currentCode());
    EXPECT_EQ(row[QStringLiteral("ORIGEM")].toString(), QStringLiteral("2"));
    EXPECT_NEAR(row[QStringLiteral("VL_VENDA")].toDouble(), 110.0, 0.005);
    EXPECT_DOUBLE_EQ(row[QStringLiteral("GANHO")].toDouble(), 80.0);
}

TEST_F(ProductRegister, ANegativeOrEmptyPercentageBecomesZeroOnLeaving) {
    click(w->RadioButton(1));
    click(w->bt_inclui());
    // type() ends with Return, so the correction on leaving has run before the checks. Both the
    // box and the dataset are looked at, since one could be put right without the other.
    for (const QString& typed : {QStringLiteral("-5"), QString()}) {
        type("GANHO", typed);
        EXPECT_EQ(text("GANHO"), QStringLiteral("0,00")) << typed.toStdString();
        EXPECT_DOUBLE_EQ(number("GANHO"), 0.0);
    }
}

// Left empty, the description and the unit let the focus go; the save asks for each before its
// question, the focus on its box, the new product's kind still closed and nothing stored. Blanks
// typed are refused as the box is left.
TEST_F(ProductRegister, AnEmptyDescriptionOrUnitIsPassedButRefusedAtTheSave) {
    click(w->RadioButton(2));
    click(w->bt_inclui());
    // Leaving an untouched box must raise no message; none is scripted, and the verify() after the
    // loop closes this stage before any refusal is expected.
    for (const char* column : {"DESCRICAO", "UN"}) {
        focus(box(column));
        pressKey(box(column), Qt::Key_Tab);
        settle();
        EXPECT_NE(QApplication::focusWidget(), box(column)) << column;
    }
    scripted.verify();

    // The steps are in the order in which the save asks. The description must be filled at the end
    // of the first pass, or the second save would stop at it again and never reach the unit.
    const struct {
        const char* column;
        QString message;
        QString value;
    } steps[] = {
        {"DESCRICAO", QStringLiteral("É obrigatório informar a descrição do produto/serviço"), QStringLiteral("CUBA")},
        {"UN", QStringLiteral("É obrigatório informar a unidade de medida"), QStringLiteral("PC")},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.column);
        // Only the refusal is scripted and not "Confirma a gravação?", because an incomplete
        // product must be stopped before that question.
        scripted.messages().expectMessage(step.message);
        click(w->bt_grava());
        settle();
        scripted.verify();
        EXPECT_EQ(QApplication::focusWidget(), box(step.column));
        // The refused save leaves the insertion open, so the user goes on with the same product.
        EXPECT_EQ(q().state(), db::DatasetState::Insert);
        EXPECT_FALSE(w->RadioButton(1)->isEnabled());
        EXPECT_EQ(committedCount(QStringLiteral("PRODUTOS")), 0);

        // Blanks count as no text, but unlike an empty box they are refused on leaving, with the
        // message that the save uses.
        scripted.messages().expectMessage(step.message);
        type(step.column, QStringLiteral("  "));
        settle();
        scripted.verify();
        EXPECT_EQ(QApplication::focusWidget(), box(step.column));
        type(step.column, step.value);
    }
    save();
    const QVariantMap row = committedProduct(currentCode());
    EXPECT_EQ(row[QStringLiteral("DESCRICAO")].toString(), QStringLiteral("CUBA"));
    EXPECT_EQ(row[QStringLiteral("UN")].toString(), QStringLiteral("PC"));
    EXPECT_EQ(row[QStringLiteral("LINHA")].toString(), QStringLiteral("2"));
}

TEST_F(ProductRegister, ChangingTheKindWhileAlteringResetsWhatTheNewKindDoesNotUse) {
    // The third argument is the stored currency, "2" for dollars. With the cost of 10 that
    // product() gives, the window must show US$ and R$ 50,00.
    QVariantMap slab = product(QStringLiteral("GRANITO VERDE"), QStringLiteral("1"), QStringLiteral("2"));
    slab.insert(QStringLiteral("PERDA"), 10.0);
    slab.insert(QStringLiteral("GANHO"), 30.0);
    slab.insert(QStringLiteral("COMISSAO1"), 3.0);
    slab.insert(QStringLiteral("AD_DESCONTO"), 5.0);
    slab.insert(QStringLiteral("ICMS_D"), 12.0);
    slab.insert(QStringLiteral("MARCA"), QStringLiteral("PEDREIRA SUL"));
    const int code = addProduct(slab);
    click(w->RadioButton(1));
    // Goes through the search window, so it also shows that a product chosen there brings its
    // currency, converted cost and brand with it.
    searchAndChoose(QStringLiteral("verde"));
    EXPECT_EQ(currentCode(), code);
    EXPECT_EQ(w->currencySymbol()->text(), QStringLiteral("US$"));
    EXPECT_EQ(w->convertedCost()->text(), QStringLiteral("R$ 50,00"));
    EXPECT_EQ(w->DBLookupComboBox2()->keyValue().toString(), QStringLiteral("PEDREIRA SUL"));

    click(w->bt_alterar());
    EXPECT_EQ(w->ModoEdicao(), QStringLiteral("2"));
    // While altering, a click on another kind changes the product itself instead of listing that
    // kind.
    click(w->RadioButton(2));
    EXPECT_EQ(q().state(), db::DatasetState::Edit);   // altering: the list is not read again
    for (const char* zero : {"PERDA", "GANHO", "COMISSAO1", "AD_DESCONTO", "POLIMENTO"})
        EXPECT_DOUBLE_EQ(number(zero), 0.0) << zero;
    // Kind 2 still uses the tax, so it survives this change and falls to zero only with the change
    // to services below.
    EXPECT_DOUBLE_EQ(number("ICMS_D"), 12.0);
    click(w->RadioButton(1));   // back: nothing is restored
    EXPECT_DOUBLE_EQ(number("GANHO"), 0.0);

    // The button is hidden, hence its own click().
    w->RadioButton(3)->click();   // services: no brand, no supplier, reais
    // No brand may show as an invalid variant or as a null one; the condition fails only for a key
    // that holds a value.
    EXPECT_FALSE(w->DBLookupComboBox2()->keyValue().isValid() && !w->DBLookupComboBox2()->keyValue().isNull());
    // The product was in dollars. Services have no currency to choose, so it is put back to reais
    // and stored with ORIGEM "1".
    EXPECT_TRUE(w->RadioButton(5)->isChecked());
    EXPECT_DOUBLE_EQ(number("ICMS_D"), 0.0);
    save();
    // Read by the code it had from the start: a change of kind keeps the same row.
    const QVariantMap row = committedProduct(code);
    EXPECT_EQ(row[QStringLiteral("LINHA")].toString(), QStringLiteral("3"));
    EXPECT_EQ(row[QStringLiteral("ORIGEM")].toString(), QStringLiteral("1"));
    EXPECT_TRUE(row[QStringLiteral("MARCA")].toString().isEmpty());
    EXPECT_DOUBLE_EQ(row[QStringLiteral("GANHO")].toDouble(), 0.0);
}

TEST_F(ProductRegister, ShowsThePictureDecodedInMemoryAndNothingForBytesThatAreNoPicture) {
    // The letters A, B and C fix the order in which the navigator meets the picture, the broken
    // bytes and the product without a picture.
    QVariantMap withPicture = product(QStringLiteral("A COM FOTO"), QStringLiteral("1"));
    withPicture.insert(QStringLiteral("IMAGEM"), registerstest::pictureBytes("JPG", QColor(120, 90, 60)));
    addProduct(withPicture);
    QVariantMap broken = product(QStringLiteral("B FOTO ESTRAGADA"), QStringLiteral("1"));
    broken.insert(QStringLiteral("IMAGEM"), QByteArray("isto nao e uma imagem"));
    addProduct(broken);
    addProduct(product(QStringLiteral("C SEM FOTO"), QStringLiteral("1")));

    click(w->RadioButton(1));
    EXPECT_TRUE(w->Image1()->hasPicture());
    ASSERT_FALSE(w->Image1()->pixmap().isNull());
    w->DBNavigator1()->click(ui::DbNavigator::Next);
    // The row before had a valid picture, so this also fails if the old one stays on screen when
    // the new bytes cannot be decoded. No message is scripted.
    EXPECT_FALSE(w->Image1()->hasPicture());   // silently empty
    w->DBNavigator1()->click(ui::DbNavigator::Next);
    EXPECT_FALSE(w->Image1()->hasPicture());
    w->DBNavigator1()->click(ui::DbNavigator::First);
    // The picture comes back on returning, so passing over the broken one leaves nothing behind
    // that stops later pictures.
    EXPECT_TRUE(w->Image1()->hasPicture());
}

TEST_F(ProductRegister, RefusesToDeleteAProductSoldAfterTheWindowOpened) {
    const int sold = addProduct(product(QStringLiteral("GRANITO VENDIDO"), QStringLiteral("1")));
    const int unused = addProduct(product(QStringLiteral("GRANITO PARADO"), QStringLiteral("1")));
    click(w->RadioButton(1));
    searchAndChoose(QStringLiteral("vendido"));
    ASSERT_EQ(currentCode(), sold);
    // Added after the product was listed and made current, so only a query made at the moment of
    // deleting can find it.
    addOrderItem(sold);   // at another workstation, while the register is open

    // The refusal comes in place of "Confirma a exclusão?": orders are looked up before the user
    // is asked.
    scripted.messages().expectMessage(QStringLiteral("Existe Registro que Depende Deste Produto, Não Pode Ser Excluido"));
    click(w->bt_excluir());
    EXPECT_FALSE(committedProduct(sold).isEmpty());

    searchAndChoose(QStringLiteral("parado"));
    ASSERT_EQ(currentCode(), unused);
    // With no order item the same button goes on to its question, so the refusal above was due to
    // the order and not to the button.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(w->bt_excluir());
    EXPECT_TRUE(committedProduct(unused).isEmpty());
    EXPECT_EQ(currentCode(), sold);   // the row that became current
}

TEST_F(ProductRegister, CancellingListsTheKindAgainAndKeepsTheStoredProduct) {
    const int code = addProduct(product(QStringLiteral("CUBA DUPLA"), QStringLiteral("2")));
    click(w->RadioButton(2));
    searchAndChoose(QStringLiteral("dupla"));
    click(w->bt_alterar());
    type("DESCRICAO", QStringLiteral("CUBA TRIPLA"));
    typeCost(QStringLiteral("99"));
    scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
    click(w->bt_cancela());
    EXPECT_EQ(q().state(), db::DatasetState::Browse);
    EXPECT_TRUE(w->ModoEdicao().isEmpty());
    // The kind is listed again, and the product that was being altered is the current one.
    EXPECT_EQ(currentCode(), code);
    EXPECT_EQ(text("DESCRICAO"), QStringLiteral("CUBA DUPLA"));
    // 10 is the cost that product() stores; the 99 typed above has to be gone from the box as well
    // as from the dataset.
    EXPECT_DOUBLE_EQ(w->DBEdit9()->GetValue(), 10.0);
    EXPECT_TRUE(w->RadioButton(2)->isChecked());
    EXPECT_EQ(committedProduct(code)[QStringLiteral("DESCRICAO")].toString(), QStringLiteral("CUBA DUPLA"));
}

TEST_F(ProductRegister, TheToolbarTestsItsRights) {
    // A kind must be chosen first: without one the button is disabled and the click would never
    // reach the test of rights.
    click(w->RadioButton(1));
    // Denied with the window already open, so the right has to be looked up on the click.
    denyPositions({37});
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
    click(w->bt_inclui());
    // The refusal must come before the insertion starts, or the user would be left in a new
    // record.
    EXPECT_FALSE(q().isEditing());
}

// Pictures of the register showing a product with its picture, and of its search, to look at.
// Written only when TARVO_SCREENSHOT_DIR names a folder.
TEST_F(ProductRegister, Screenshots) {
    const QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    // Comes from the resources built into the program, so no file on disk is needed.
    QFile stone(QStringLiteral(":/catalogue/granitos.jpg"));
    ASSERT_TRUE(stone.open(QIODevice::ReadOnly));
    // The product keeps the descriptions of its group, brand and supplier and not their codes, so
    // these rows carry the same texts as the product below.
    t.exec(QStringLiteral("INSERT INTO GRUPOS (CODIGO, DESCRICAO) VALUES (1, 'GRANITOS')"));
    t.exec(QStringLiteral("INSERT INTO MARCAS (CODIGO, DESCRICAO) VALUES (1, 'PEDREIRA SÃO TOMÉ')"));
    t.exec(QStringLiteral("INSERT INTO FORNECEDORES (CODIGO, RAZAO) VALUES (1, 'MARMORARIA PEDRA BELA LTDA')"));
    QVariantMap shown = product(QStringLiteral("GRANITO PRETO ABSOLUTO 2CM"), QStringLiteral("1"), QStringLiteral("2"));
    // With the cost of 10 dollars from product(), these figures agree with one another: (50 + 5) x
    // 1,10 = 60,5, and 60,5 / 0,50 gives the price of 121.
    const QVariantMap more = {{QStringLiteral("GRUPO"), QStringLiteral("GRANITOS")},
                              {QStringLiteral("MARCA"), QStringLiteral("PEDREIRA SÃO TOMÉ")},
                              {QStringLiteral("FORNECEDOR"), QStringLiteral("MARMORARIA PEDRA BELA LTDA")},
                              {QStringLiteral("C_FABRICANTE"), QStringLiteral("PA-2020")},
                              {QStringLiteral("SALDO_M2"), 84.5}, {QStringLiteral("SALDO_MINIMO"), 20.0},
                              {QStringLiteral("UNM2"), 5.4}, {QStringLiteral("PESO"), 54.0},
                              {QStringLiteral("FRETE"), 5.0}, {QStringLiteral("PERDA"), 10.0},
                              {QStringLiteral("ICMS_D"), 12.0}, {QStringLiteral("GANHO"), 30.0},
                              {QStringLiteral("COMISSAO1"), 3.0}, {QStringLiteral("AD_DESCONTO"), 5.0},
                              {QStringLiteral("VL_VENDA"), 121.0}, {QStringLiteral("IPI"), 0.0},
                              {QStringLiteral("DTCAD"), QDate(2024, 3, 12)}, {QStringLiteral("IMAGEM"), stone.readAll()}};
    // insert() replaces the value of a key that is already there, so these values win over those
    // set by product().
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        shown.insert(it.key(), it.value());
    addProduct(shown);
    for (const char* d : {"GRANITO BRANCO SIENA", "GRANITO VERDE UBATUBA", "GRANITO AMARELO ORNAMENTAL",
                          "MARMORE BRANCO CARRARA", "GRANITO CINZA CORUMBA"})
        addProduct(product(QString::fromLatin1(d), QStringLiteral("1"), QStringLiteral("1")));
    // The window opened by SetUp() is older than the rows just inserted; a new one reads them from
    // the start.
    w.reset();
    open();
    click(w->RadioButton(1));
    // The folder can be captured by reference because the script runs inside the click on
    // bt_pesquisa below, while dir still exists.
    scripted.modal().expect(QStringLiteral("F_Pesqpro"), [&dir](QDialog& d) {
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("granito"));
        auto* grid = d.findChild<ui::DbGrid*>(QStringLiteral("DBGrid1"));
        // Rows count from 0. Sorted by description, "granito" lists AMARELO, BRANCO, CINZA, PRETO
        // and VERDE, so row 3 is GRANITO PRETO ABSOLUTO, the only product given a picture.
        grid->selectRow(3);
        settle();
        EXPECT_TRUE(d.grab().save(dir + QStringLiteral("/product-search.png")));
        grid->selectRow(3);
        // Closing the search hands its highlighted row to the register, which is why a picture is
        // expected there afterwards.
        d.close();
    });
    click(w->bt_pesquisa());
    activate(w.get());
    settle();
    EXPECT_TRUE(w->Image1()->hasPicture());
    EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/product-register.png")));
}
