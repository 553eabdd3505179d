// The dollar and euro windows: the history of quotes kept by date and value, and the recalculation
// of the imported slabs' prices from the quote selected, all of them in one transaction or none.

#include "ProductFixture.h"

#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/MaskEdit.h"
#include "registers/U_Dolar.h"
#include "shell/TREdit.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using registerstest::product;
using ui::Button;

namespace {

const QString dollarQuestion = QStringLiteral("Confirma o Calculo do Valor de Venda dos Produtos Importados?");
const QString success = QStringLiteral("Os valores foram atualizados com sucesso...");
// One text serves two cases, an empty quote table and a selected quote of zero.
const QString noQuote =
    QStringLiteral("Não há cotação válida selecionada (falta a cotação ou ela é zero); nenhum preço foi alterado.");

// A slab priced from the percentages of the example: 10 in the currency, freight 5, loss 10, tax 12,
// margin 30, commission 3, discount 5.
QVariantMap slab(const QString& description, const QString& kind, const QString& currency) {
    // Kind "1" is what a recalculation accepts. The currency then picks the window: "2" is
    // repriced by the dollar window and "3" by the euro one. The four indices add up to 12+30+3+5
    // = 50, so the cost is divided by 1 - 0.50 = 0.5.
    QVariantMap p = product(description, kind, currency);
    p.insert(QStringLiteral("FRETE"), 5.0);
    p.insert(QStringLiteral("PERDA"), 10.0);
    p.insert(QStringLiteral("ICMS_D"), 12.0);
    p.insert(QStringLiteral("GANHO"), 30.0);
    p.insert(QStringLiteral("COMISSAO1"), 3.0);
    p.insert(QStringLiteral("AD_DESCONTO"), 5.0);
    return p;
}

class QuoteWindows : public registerstest::ProductFixture {
protected:
    // Drops the window while the fixture is still whole, before any destructor of the fixture
    // runs.
    void TearDown() override { w.reset(); }
    template <class Window>
    void open() {
        // The new window is built before the assignment destroys an old one. A test that opens
        // twice resets w first, so that two windows do not exist together.
        w = std::make_unique<Window>();
        activate(w.get());
    }
    // The position of this query is the selected quote, so a locate() on it stands for a choice in
    // the list.
    db::Query& q() { return w->Qy_Dolar(); }
    // Reads the committed row and not the window's data, so a price changed but not committed
    // would not show here.
    double price(int code) { return committedProduct(code)[QStringLiteral("VL_VENDA")].toDouble(); }
    // "&Calc.Vlr." answered Yes, then the messages expected after it.
    void calculate(const QStringList& messages) {
        // The question is the dollar window's own. The euro test asks a different one and queues
        // its messages itself.
        scripted.messages().expectConfirmation(dollarQuestion, Button::Yes);
        for (const QString& m : messages)
            scripted.messages().expectMessage(m);
        click(w->BtCalc());
    }

    std::unique_ptr<registers::QuoteWindow> w;
};

} // namespace

TEST_F(QuoteWindows, OpenOnTheLatestQuoteAndKeepTheHistory) {
    // The latest date is inserted second of three, so neither the first nor the last row inserted
    // would pass for it.
    addQuote(QStringLiteral("DOLAR"), QDate(2024, 1, 10), 4.9);
    addQuote(QStringLiteral("DOLAR"), QDate(2024, 3, 10), 5.1);
    addQuote(QStringLiteral("DOLAR"), QDate(2024, 2, 10), 5.0);
    open<TF_Dolar>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cotação do Dolar"));
    EXPECT_DOUBLE_EQ(q().fieldByName(QStringLiteral("VALOR")).asFloat(), 5.1);
    EXPECT_FALSE(w->BtGrava()->isEnabled());
    EXPECT_FALSE(w->BtCancelar()->isEnabled());

    click(w->BtIncluir());
    // The mode is "1" while a quote is being included, "2" while one is being altered, and empty
    // when neither is under way. Saving returns it to empty and clears both boxes.
    EXPECT_EQ(w->ModoEdicao(), QStringLiteral("1"));
    EXPECT_EQ(w->MaskEdit1()->text(), text::dateToStr(QDate::currentDate()));
    EXPECT_EQ(QApplication::focusWidget(), w->RealEdit1());
    EXPECT_FALSE(w->BtIncluir()->isEnabled());
    replaceText(w->RealEdit1(), QStringLiteral("5,25"));
    click(w->BtGrava());
    EXPECT_TRUE(w->ModoEdicao().isEmpty());
    EXPECT_TRUE(w->MaskEdit1()->isBlank());
    EXPECT_DOUBLE_EQ(w->RealEdit1()->GetValue(), 0.0);
    EXPECT_TRUE(w->BtIncluir()->isEnabled());
    EXPECT_EQ(committedCount(QStringLiteral("DOLAR")), 4);

    // Altering the selected quote.
    ASSERT_TRUE(q().locate(QStringLiteral("VALOR"), 4.9));
    click(w->BtAlterar());
    EXPECT_EQ(w->MaskEdit1()->text(), QStringLiteral("10/01/2024"));
    EXPECT_DOUBLE_EQ(w->RealEdit1()->GetValue(), 4.9);
    // The date has a valid shape but does not exist, so the mask alone cannot reject it; the check
    // has to come when saving.
    replaceText(w->MaskEdit1(), QStringLiteral("31/02/2024"));
    scripted.messages().expectMessage(QStringLiteral("Informe uma data e um valor válidos."));
    click(w->BtGrava());
    EXPECT_EQ(w->ModoEdicao(), QStringLiteral("2"));   // nothing typed is lost
    // Digits alone are enough, since the mask supplies the separators: this is 11/01/2024.
    replaceText(w->MaskEdit1(), QStringLiteral("11012024"));
    replaceText(w->RealEdit1(), QStringLiteral("4,95"));
    click(w->BtGrava());
    // Three quotes plus the included one make four. An alteration that inserted a row instead of
    // updating it would give five.
    EXPECT_EQ(committedCount(QStringLiteral("DOLAR")), 4);

    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(w->BtExcluir());
    EXPECT_EQ(committedCount(QStringLiteral("DOLAR")), 3);
}

TEST_F(QuoteWindows, ARecalculationWithoutAQuoteIsRefusedAndChangesNoPrice) {
    const int imported = addProduct(slab(QStringLiteral("GRANITO IMPORTADO"), QStringLiteral("1"), QStringLiteral("2")));
    open<TF_Dolar>();
    calculate({noQuote});   // no quote at all
    EXPECT_DOUBLE_EQ(price(imported), 50.0);
    // The first window is closed before the quote is added, so the second one reads the table with
    // the zero quote already in it.
    w.reset();

    // A zero quote would not fail by itself. The formula would give (0 + 5 + 0.5) / 0.5 = 11, a
    // believable but wrong price, which is why it is refused before any product is touched.
    addQuote(QStringLiteral("DOLAR"), QDate(2024, 3, 10), 0.0);
    open<TF_Dolar>();
    calculate({noQuote});
    EXPECT_DOUBLE_EQ(price(imported), 50.0);
}

TEST_F(QuoteWindows, ARecalculationChangesExactlyTheImportedSlabsPrices) {
    addQuote(QStringLiteral("DOLAR"), QDate(2024, 1, 10), 4.0);
    addQuote(QStringLiteral("DOLAR"), QDate(2024, 3, 10), 5.0);
    const int dollarSlab = addProduct(slab(QStringLiteral("GRANITO IMPORTADO"), QStringLiteral("1"), QStringLiteral("2")));
    QVariantMap plain = slab(QStringLiteral("SEM INDICES"), QStringLiteral("1"), QStringLiteral("2"));
    // With all four indices at zero the divisor is 1 and the price is the bare cost.
    for (const char* c : {"ICMS_D", "GANHO", "COMISSAO1", "AD_DESCONTO"})
        plain.insert(QString::fromLatin1(c), 0.0);
    const int noMarkup = addProduct(plain);
    QVariantMap full = slab(QStringLiteral("INDICES DEMAIS"), QStringLiteral("1"), QStringLiteral("2"));
    // The indices now add up to 12+80+3+5 = 100, which makes the divisor zero. Such a product is
    // listed as skipped and keeps its old price of 50.
    full.insert(QStringLiteral("GANHO"), 80.0);
    const int markupOf100 = addProduct(full);
    // Each of these misses one condition: the first two are of kind "1" but in another currency,
    // and the other three are in currency "2" but of another kind.
    const int others[] = {
        addProduct(slab(QStringLiteral("GRANITO NACIONAL"), QStringLiteral("1"), QStringLiteral("1"))),
        addProduct(slab(QStringLiteral("MARMORE EUROPEU"), QStringLiteral("1"), QStringLiteral("3"))),
        addProduct(slab(QStringLiteral("CUBA"), QStringLiteral("2"), QStringLiteral("2"))),
        addProduct(slab(QStringLiteral("INSTALACAO"), QStringLiteral("4"), QStringLiteral("2"))),
        addProduct(slab(QStringLiteral("GRANITO INATIVO"), QStringLiteral("5"), QStringLiteral("2"))),
    };
    open<TF_Dolar>();
    const QString skipped =
        QStringLiteral("Produtos sem preço recalculado (soma dos índices de 100 ou mais, ou custo zero):\n%1 - INDICES DEMAIS")
            .arg(markupOf100);
    // A skipped product does not stop the others: the list of skipped ones is shown first and the
    // success message after it.
    calculate({skipped, success});
    // 10 at 5,00 is 50; freight adds a flat 5, and the loss is 10% of that 55, so 5.5. The cost is
    // 60.5, and 60.5 / 0.5 = 121.
    EXPECT_DOUBLE_EQ(price(dollarSlab), 121.0);   // the latest quote, 5,00
    EXPECT_DOUBLE_EQ(price(noMarkup), 60.5);       // the base, never a free product
    EXPECT_DOUBLE_EQ(price(markupOf100), 50.0);
    for (int code : others)
        EXPECT_DOUBLE_EQ(price(code), 50.0) << code;

    // Another quote chosen in the list is the one used.
    ASSERT_TRUE(q().locate(QStringLiteral("VALOR"), 4.0));
    calculate({skipped, success});
    // The same steps at 4,00: 40 + 5 + 4.5 = 49.5, and 49.5 / 0.5 = 99. The result starts again
    // from the purchase price, so the 121 of the first run leaves no trace.
    EXPECT_DOUBLE_EQ(price(dollarSlab), (40.0 + 5.0 + 4.5) / 0.5);
}

TEST_F(QuoteWindows, TheEuroWindowRecalculatesOnlyTheSlabsBoughtInEuros) {
    addQuote(QStringLiteral("EURO"), QDate(2024, 3, 10), 6.0);
    const int euroSlab = addProduct(slab(QStringLiteral("MARMORE EUROPEU"), QStringLiteral("1"), QStringLiteral("3")));
    const int dollarSlab = addProduct(slab(QStringLiteral("GRANITO IMPORTADO"), QStringLiteral("1"), QStringLiteral("2")));
    open<TF_Euro>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cotação do Euro"));
    scripted.messages().expectConfirmation(
        QStringLiteral("Confirma o Calculo do Valor de Venda dos Produtos Importados em Euro?"), Button::Yes);
    scripted.messages().expectMessage(success);
    click(w->BtCalc());
    // At 6,00 the cost is 60 + 5 + 6.5 = 71.5 and the price 143.
    EXPECT_DOUBLE_EQ(price(euroSlab), (60.0 + 5.0 + 6.5) / 0.5);
    EXPECT_DOUBLE_EQ(price(dollarSlab), 50.0);
}

TEST_F(QuoteWindows, AFailedProductUndoesTheWholeRecalculationAndNoSuccessIsShown) {
    addQuote(QStringLiteral("DOLAR"), QDate(2024, 3, 10), 5.0);
    // FALHA stands between the other two both in order of insertion and by name. In either order
    // one slab is already updated when the failure comes, so only a rollback can bring its price
    // back to 50.
    const int first = addProduct(slab(QStringLiteral("A GRANITO"), QStringLiteral("1"), QStringLiteral("2")));
    const int failing = addProduct(slab(QStringLiteral("FALHA"), QStringLiteral("1"), QStringLiteral("2")));
    const int last = addProduct(slab(QStringLiteral("Z GRANITO"), QStringLiteral("1"), QStringLiteral("2")));
    t.exec(QStringLiteral("CREATE EXCEPTION E_FALHA_PRECO 'preço recusado'"));
    // The trigger raises for the one description, so the updates of the other two slabs go through
    // and the failure comes from the database in the middle of the run.
    t.exec(QStringLiteral("CREATE TRIGGER T_PRODUTOS_FALHA FOR PRODUTOS BEFORE UPDATE AS BEGIN "
                          "IF (NEW.DESCRICAO = 'FALHA') THEN EXCEPTION E_FALHA_PRECO; END"));
    open<TF_Dolar>();
    calculate({QStringLiteral("Houve erro na gravação! Nenhum preço foi alterado.")});
    for (int code : {first, failing, last})
        EXPECT_DOUBLE_EQ(price(code), 50.0) << code;
}
