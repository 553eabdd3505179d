// The slab order window's printouts as a user prints them: "&Imprimir" with the forms the
// parameters choose, the slab quote and confirmations on a seeded order (two products, slabs of
// two batches, freight, fourteen instalments), the summaries of the pop-up menu, the delivery
// manifest and the rules sheet; every text where it belongs, nothing cut or overlapping; the PDFs
// readable.

#include "OrderFixture.h"
#include "PrintedDocuments.h"

#include "orders_products/U_Vendasd.h"
#include "orders_products/VendasVariables.h"
#include "platform/ui/DbGrid.h"
#include "shell/WindowRegistry.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "support/QStringPrinter.h"
#include "support/ReportLayout.h"
#include "support/ReportTexts.h"

using namespace testsupport;
using orderstest::documentNames;
using orderstest::expectPrinted;

namespace {

// Builds the CONTROLE parameter: 42 letters, 'F' for off and 'V' for on. Positions count from 1 as
// the cases name them, so slabControle({14}) sets s[13]. A position must lie between 1 and 42, as
// nothing here checks the range.
QString slabControle(std::initializer_list<int> on) {
    QString s(42, QLatin1Char('F'));
    for (int p : on)
        s[p - 1] = QLatin1Char('V');
    return s;
}

// The parameter row a print run starts from. The defaults print the document alone in model 1: no
// CONTROLE flag set, and manifest, summary and check list off. A test changes just the members it
// is about.
struct SlabParams {
    QString pedido = QStringLiteral("1");
    QVariant model = 1;
    QString controle = ::slabControle({});
    QString romaneio = QStringLiteral("0"), resumo = QStringLiteral("0"), checkL = QStringLiteral("0");
};

class SlabPrintCommand : public orderstest::OrderFixture {
protected:
    // The module's variables outlive a window, as the summary kind does in the pop-up menu test,
    // so they are reset before anything else to keep one test's choice out of the next. The
    // database is then filled before a window exists.
    SlabPrintCommand() {
        orders_products::resetVendasVariables();
        // These texts come back in the expectations: the name and the address on the quote, the
        // name again in the PDFs.
        exec(QStringLiteral("UPDATE EMPRESA SET NOME = 'MARMORARIA PEDRA BELA', ENDERECO = 'Av. do Mármore, 500', TELEFONE = '(11) 4000-5000', "
                            "CEP = '01234-000', BAIRRO = 'Centro', CIDADE = 'São Paulo', ESTADO = 'SP', EMAIL = 'loja@pedrabela.com.br'"));
        exec(QStringLiteral("UPDATE PARAM SET DIAS_ENTREGA = 10, FRASE = 'Qualidade em pedras naturais', INDICE_COLOCACAO = 10, "
                            "LIMITE_C5 = 10"));
        exec(QStringLiteral("UPDATE TEXTOS SET COND_PGTO = 'Pagamento: 30% na entrada e o saldo em parcelas.'"));
        // A document refers to the architect by this description, not by the code 900, so the text
        // must match the ARQUITETO value that seedDocument writes.
        exec(QStringLiteral("INSERT INTO ARQUITETO (CODIGO, DESCRICAO, CELULAR, TELEFONE) VALUES (900, 'ARQ. LÚCIA', '(11) 97777-1111', '(11) 3222-1111')"));
        // Code 91 is what seedDocument stores in TIPO_PGTO; the confirmations must print its
        // description after "Forma  Pgto:".
        exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI) VALUES (91, 'BOLETO BANCÁRIO')"));
        // The billing address differs from the work site in seedDocument (Rua da Obra, 55), so the
        // manifest test can tell which of the two was printed.
        exec(QStringLiteral("UPDATE CLIENTES SET CLI_NUM = '10', CLI_BAIRRO = 'Jardins', CLI_CIDADE = 'São Paulo', CLI_UF = 'SP', "
                            "CLI_END_COB = 'Rua da Cobrança, 5', CLI_CIDADE_COB = 'Santos', CLI_CELULAR = '(11) 91234-5678' "
                            "WHERE CLI_NUMERO = :P1"),
             {customer});
        // The prices 200 and 300 are per m2 and tie in with the totals in seedSlabs: 5.76 m2 of
        // granite at 200 make 1152.
        granite = addProduct(QStringLiteral("GRANITO PRETO SÃO GABRIEL"), QStringLiteral("1"), 200);
        marble = addProduct(QStringLiteral("MÁRMORE CARRARA"), QStringLiteral("1"), 300);
        // The two losses differ on purpose of the arithmetic: 10 for marble and 20 for granite
        // give the factors 1.1 and 1.2 behind the summary's 17,41. The IPI of 10 gives the 90 on
        // the marble slab's 900.
        exec(QStringLiteral("UPDATE PRODUTOS SET ORIGEM = '1', PERDA = 10, ICMS_D = 5, IPI = 10 WHERE CODIGO = :P1"), {marble});
        exec(QStringLiteral("UPDATE PRODUTOS SET ORIGEM = '1', PERDA = 20, ICMS_D = 5 WHERE CODIGO = :P1"), {granite});
        order = seedDocument(QStringLiteral("2"));
        quote = seedDocument(QStringLiteral("1"));
    }
    // The derived destructor runs before the base fixture's, so the window goes while what the
    // fixture provides is still there. A test that opened no window leaves sw null.
    ~SlabPrintCommand() override {
        if (sw) {
            sw->close();
            sw.reset();
        }
    }

    // A slab document: two granite slabs of batch 11 (one in the living room), a marble slab of
    // batch 12 carrying its IPI, freight of 150, a discount and fourteen instalments.
    int seedDocument(const QString& tipo) {
        // The slab totals 1152 + 1200 + 990 make 3342; less the discount of 50 and plus the
        // freight of 150 that is 3442. A change to a slab in seedSlabs must be carried into this
        // figure.
        const int document = addDocument(tipo, customer, QStringLiteral("OPERADOR"), 3442, 50);   // VALOR: the slabs less the discount plus the freight
        // The freight of 150 is stored in the document's IPI column; a slab's own IPI is stored
        // elsewhere, see slab(). IND_COMARQ and MAODEOBRA start at 0 because tests raise them
        // later to hide the unit prices and to bring out the check list.
        exec(QStringLiteral("UPDATE MOVIMENTO SET ID = '1', IPI = 150, IND_COMARQ = 0, MAODEOBRA = 0, TIPO_PGTO = '91', "
                            "ARQUITETO = 'ARQ. LÚCIA', ENDERECO = 'Rua da Obra, 55', CIDADE = 'Santos', USUARIO = 'OPERADOR', "
                            "CONTRATO = 77 WHERE CODIGO = :P1"),
             {document});
        // The first instalment falls one month after the base date. Fourteen are enough to reach
        // the block "Parcelas (continuação):" that the confirmations must show, and
        // kSlabInstalments counts to the same number.
        for (int k = 1; k <= 14; ++k)
            addInstalment(document, customer, k, QDate(2024, 3, 1).addMonths(k), 238.71);
        return document;
    }
    // Adds one slab to the work table of user 1. The column names mislead: number goes to
    // N_FABRICANTE, batch to ITEM_SERV and ipi to ICMS. total must already include the IPI, while
    // the area is worked out here from the two measures.
    void slab(const QString& number, int product, const QString& description, int batch, const QString& room, double comp, double larg,
              double total, double ipi) {
        // COD1 is filled from the generator, so rows sorted by COD1 come back in the order they
        // were added; queries in the tests rely on that.
        addRowWithKey(QStringLiteral("X_MOVITEMP"),
                      {{QStringLiteral("USUARIO"), 1}, {QStringLiteral("N_FABRICANTE"), number}, {QStringLiteral("COD_PRODUTO"), QString::number(product)},
                       {QStringLiteral("DESCRICAO"), description}, {QStringLiteral("ITEM_SERV"), batch}, {QStringLiteral("AMBIENTE"), room},
                       {QStringLiteral("LINHA"), QStringLiteral("1")}, {QStringLiteral("QTDE"), 1.0}, {QStringLiteral("QTDE_M2"), comp * larg},
                       {QStringLiteral("COMPRIMENTO"), comp}, {QStringLiteral("LARGURA"), larg}, {QStringLiteral("UM"), QStringLiteral("M2")},
                       {QStringLiteral("UN"), QStringLiteral("M2")}, {QStringLiteral("TOTAL_VISTA"), total}, {QStringLiteral("ICMS"), ipi},
                       {QStringLiteral("PR_CUSTO"), 100.0}},
                      QStringLiteral("COD1"), QStringLiteral("GEN_X_MOVITEMP_ID"));
    }
    // The document's slabs as the window holds them after it was consulted.
    void seedSlabs() {
        // showDocument may run several times in a test, so the rows of the previous opening go
        // first; otherwise the slabs would pile up and double the totals.
        exec(QStringLiteral("DELETE FROM X_MOVITEMP WHERE USUARIO = 1"));
        // 3.2 x 1.8 is 5.76 m2, at 200 makes 1152.
        slab(QStringLiteral("000000101"), granite, QStringLiteral("GRANITO PRETO SÃO GABRIEL"), 11, QStringLiteral("COZINHA"), 3.2, 1.8, 1152, 0);
        // 3.0 x 2.0 is 6.00 m2, at 200 makes 1200. This is the one slab in SALA, so a form grouped
        // by room prints it last although it is added second.
        slab(QStringLiteral("000000102"), granite, QStringLiteral("GRANITO PRETO SÃO GABRIEL"), 11, QStringLiteral("SALA"), 3.0, 2.0, 1200, 0);
        // 2.5 x 1.2 is 3.00 m2, at 300 makes 900, plus the IPI of 90 gives 990. The three areas
        // add up to 14.76 m2.
        slab(QStringLiteral("000000201"), marble, QStringLiteral("MÁRMORE CARRARA"), 12, QStringLiteral("COZINHA"), 2.5, 1.2, 990, 90);
    }

    // Writes the six columns together, so a case inherits none of them from the case before. It
    // must run before showDocument, since an open window keeps what it read.
    void setParams(const SlabParams& p) {
        // The form model is stored in N_DIAS_LIM, whatever that name suggests.
        exec(QStringLiteral("UPDATE PARAM SET PEDIDO = :P1, N_DIAS_LIM = :P2, CONTROLE = :P3, ROMANEIO = :P4, RESUMO = :P5, CHECK_L = :P6"),
             {p.pedido, p.model, p.controle, p.romaneio, p.resumo, p.checkL});
    }

    // The window opened anew (it reads the parameters when it opens) on the stored document.
    TF_Vendasd& showDocument(int document) {
        // The old window is destroyed here, so a reference returned by an earlier call must not be
        // used after this one. Tests that reopen take a new reference.
        if (sw) {
            sw->close();
            sw.reset();
        }
        sw = std::make_unique<TF_Vendasd>();
        activate(sw.get());
        settle();
        TF_Vendasd& v = *sw;
        // The answer to the search dialog has to be scripted before the click that opens it. It
        // seeds the slabs first and then opens the document, so the window finds its items in
        // place. Changes a test makes to X_MOVITEMP therefore belong after showDocument.
        scripted.modal().expect(QStringLiteral("F_Conspedd"), [this, &v, document](QDialog&) {
            seedSlabs();
            v.openStoredDocument(document);
        });
        click(v.BitBtn5());
        // Fails the test here if the dialog did not come up, rather than later with an empty
        // printout.
        scripted.verify();
        return v;
    }

    // The pages of the previews a command shows, in order.
    std::vector<report::Document> previews(int count, const std::function<void()>& command) {
        return orderstest::previews(scripted, count, command);
    }

    // "&Imprimir" with the parameters given, or the message said instead when nothing prints.
    std::vector<report::Document> print(int document, const SlabParams& p, int count, const QString& says = {}) {
        // Parameters, window, expected message and click must keep this order: the window reads
        // the parameters on opening, and the message has to be announced before the run that shows
        // it.
        setParams(p);
        TF_Vendasd& v = showDocument(document);
        if (!says.isEmpty())
            scripted.messages().expectMessage(says);
        auto docs = previews(count, [&v] { click(v.BitBtn6()); });
        EXPECT_TRUE(v.BitBtn6()->isEnabled());   // back after the last preview
        // Whatever the run did in between, the grid must be back on the window's own item query.
        EXPECT_EQ(v.DBGrid1()->query(), &v.tMovitemp());
        return docs;
    }

    // The room names left in user 1's work table, in the order they were written. What they hold
    // depends on the last run: product lines after a run with the check list, real rooms after the
    // manifest.
    QStringList workRooms() {
        return committedList(QStringLiteral("SELECT NOME FROM X_AMBIENTE WHERE USUARIO = 1 ORDER BY COD1"));
    }

    // Product codes returned by addProduct, set once in the constructor.
    int granite = 0, marble = 0;
    // Codes of the two stored documents: type "2" is the order and type "1" the quote, with
    // otherwise equal contents.
    int order = 0, quote = 0;
    // The window under test, null until the first showDocument, which replaces it on later calls.
    std::unique_ptr<TF_Vendasd> sw;
};

// The endings of the instalment numbers, from "-14/1" to "-14/14", shared by the three
// confirmations.
const QStringList kSlabInstalments = [] {
    QStringList out;
    for (int k = 1; k <= 14; ++k)
        out << QStringLiteral("-14/%1").arg(k);
    return out;
}();

} // namespace

// Runs a table of parameter sets through print() and compares the names of the printed forms,
// order included. The same model number picks different forms for a quote and an order.
TEST_F(SlabPrintCommand, TheFormsTheParametersChooseOneAfterAnother) {
    auto params = [](const QVariant& model, std::initializer_list<int> on = {}) {
        SlabParams p;
        p.model = model;
        p.controle = slabControle(on);
        return p;
    };
    // Model 3 with summary and check list on. It serves three runs: a quote, an order with labour,
    // and that order without right 107.
    SlabParams withCompanions = params(3);
    withCompanions.resumo = withCompanions.checkL = QStringLiteral("1");
    // Model 4 prints a confirmation on its own; turning on the manifest suppresses it, and the two
    // neighbouring cases show both sides.
    SlabParams model4Manifest = params(4);
    model4Manifest.romaneio = QStringLiteral("1");
    // PEDIDO off suppresses the document but leaves its companions alone, so the run still counts
    // as printing and gives no message.
    SlabParams noDocument = params(1);
    noDocument.pedido = QStringLiteral("0");
    noDocument.resumo = QStringLiteral("1");
    struct Case {
        const char* what;
        bool isOrder;
        SlabParams params;
        QStringList forms;
    };
    const QString quoteForm = QStringLiteral("TF_Impedido_dd");
    // Position 16 of CONTROLE stands for the dot-matrix printer. It overrides the model for a
    // quote, so even model 6 prints, while an order then prints nothing. Model 9 stands for a
    // value outside the known ones.
    const Case cases[] = {
        {"quote, model 1", false, params(1), {quoteForm}},
        {"quote, model 3", false, params(3), {quoteForm}},
        {"quote, model 5", false, params(5), {quoteForm}},
        {"quote, model 6: none", false, params(6), {}},
        {"quote on the dot-matrix printer, whatever the model", false, params(6, {16}), {QStringLiteral("TF_Impedido_im")}},
        {"quote: no check list even when it is on", false, withCompanions, {quoteForm, QStringLiteral("TF_Resumod")}},
        {"order, model 1", true, params(1), {QStringLiteral("TF_Impevenda_dd")}},
        {"order, model 2", true, params(2), {QStringLiteral("TF_Impevenda_add")}},
        {"order, model 4", true, params(4), {QStringLiteral("TF_Impevenda_dd")}},
        {"order, model 4 with the delivery manifest on: none", true, model4Manifest, {}},
        {"order, model 5", true, params(5), {QStringLiteral("TF_Impevenda")}},
        {"order, model 6", true, params(6), {QStringLiteral("TF_Impevenda")}},
        {"order on the dot-matrix printer: none", true, params(1, {16}), {}},
        {"order of an unknown model: none", true, params(9), {}},
        {"no document printed, the summary still", false, noDocument, {QStringLiteral("TF_Resumod")}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, as the assertions inside print() are shared by the
        // whole table.
        SCOPED_TRACE(c.what);
        // A run that prints nothing says which parameter would print the document.
        EXPECT_EQ(documentNames(print(c.isOrder ? order : quote, c.params, static_cast<int>(c.forms.size()),
                                      c.forms.isEmpty() ? orderstest::kNoPrintModel : QString())),
                  c.forms);
    }
    // With the document off and no companion on, the message is a different one from that of an
    // unsuitable model.
    SlabParams nothingOn = params(1);
    nothingOn.pedido = QStringLiteral("0");
    EXPECT_EQ(documentNames(print(quote, nothingOn, 0, orderstest::kPrintingOff)), QStringList());

    // An order with labour gets the check list after the summary; without right 107 no summary.
    exec(QStringLiteral("UPDATE MOVIMENTO SET MAODEOBRA = 80 WHERE CODIGO = :P1"), {order});
    // MAODEOBRA was seeded as 0 and is now 80, which makes this an order with labour. The three
    // previews must come in this order.
    EXPECT_EQ(documentNames(print(order, withCompanions, 3)),
              (QStringList{QStringLiteral("TF_Impevenda_dd"), QStringLiteral("TF_Resumod"), QStringLiteral("TF_Check_L")}));
    // The denial lasts for the rest of the test. It removes the summary alone, so the check list
    // moves up to second place and two previews are expected.
    denyPositions({107});
    EXPECT_EQ(documentNames(print(order, withCompanions, 2)), (QStringList{QStringLiteral("TF_Impevenda_dd"), QStringLiteral("TF_Check_L")}));
    // After a run the rooms have become the product lines.
    EXPECT_EQ(workRooms(), QStringList{QStringLiteral("1")});
}

TEST_F(SlabPrintCommand, TheSlabQuote) {
    const auto docs = print(quote, SlabParams{}, 1);
    ASSERT_EQ(docs.size(), 1u);
    const report::Document& doc = docs[0];
    // The total of 14,76 m2 is 5.76 + 6.00 + 3.00, and 200,000 is the granite's price per m2 with
    // three decimals.
    expectPrinted(doc, {QStringLiteral("MARMORARIA PEDRA BELA"), QStringLiteral("ORÇAMENTO"), QStringLiteral("Digitador: OPERADOR"),
                        QStringLiteral("Validade..: "), QStringLiteral("Nome do Cliente: Marmoraria Cliente Bom"), QStringLiteral("Lote"),
                        QStringLiteral("000000101 - GRANITO PRETO SÃO GABRIEL"), QStringLiteral("000000201 - MÁRMORE CARRARA"),
                        QStringLiteral("3,200"), QStringLiteral("1,800"), QStringLiteral("5,76"), QStringLiteral("200,000"),
                        QStringLiteral("Sub-Total"), QStringLiteral("(-)Desconto"), QStringLiteral("(+)Frete........................:"),
                        QStringLiteral("150,00"), QStringLiteral("Valor Total..............R$:"), QStringLiteral("TOTAL DE CHAPAS:  3"),
                        QStringLiteral("TOTAL M2:  14,76"), QStringLiteral("TOTAL M2............:"), QStringLiteral("Previsão de entrega:"),
                        QStringLiteral("Pagamento: 30% na entrada"), QStringLiteral("Qualidade em pedras naturais"),
                        QStringLiteral("Departamento Comercial"), QStringLiteral("Av. do Mármore, 500")});
    // The marble's price per m2 net of its IPI, with the IPI beside it; no work site.
    EXPECT_TRUE(textsOf(doc, QStringLiteral("QRVlUnit")).contains(QStringLiteral("300,000")));
    // 990 less 90 leaves 900, which over 3.00 m2 is the 300,000 checked above; the 90 appears in a
    // field of its own.
    EXPECT_TRUE(textsOf(doc, QStringLiteral("QRIpiItem")).contains(QStringLiteral("90,00")));
    // Batches in print order: the kitchen's two slabs (11 and 12) come before the living room's
    // (11), although they were added as 11, 11, 12.
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLote")), (QStringList{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("11")}));
    EXPECT_EQ(doc.pages[0].find(QStringLiteral("QRObra")), nullptr);
    EXPECT_EQ(doc.pages[0].find(QStringLiteral("QRNotas")), nullptr);
}

TEST_F(SlabPrintCommand, PrintingChangesNothingOfTheDocumentAndPrintsAnItemWithoutARoom) {
    setParams(SlabParams{});
    TF_Vendasd& v = showDocument(quote);
    // Done after showDocument, which reseeds the slabs; set earlier, the missing room would be
    // overwritten. For the same reason the test clicks the button itself instead of calling
    // print().
    exec(QStringLiteral("UPDATE X_MOVITEMP SET AMBIENTE = NULL WHERE USUARIO = 1 AND N_FABRICANTE = '000000102'"));
    // COALESCE turns a null room into '-', so a run that replaced the null with an empty text or a
    // room name would show up in the comparison.
    const QString items = QStringLiteral("SELECT N_FABRICANTE, COALESCE(AMBIENTE, '-') FROM X_MOVITEMP WHERE USUARIO = 1 ORDER BY COD1");
    const QStringList before = committedList(items);
    const auto docs = previews(1, [&v] { click(v.BitBtn6()); });
    // The room list is built from the items as they are: the item without a room keeps none.
    EXPECT_EQ(committedList(items), before);
    ASSERT_EQ(docs.size(), 1u);
    // Slab 102 has lost its room and must still be among the printed items.
    expectPrinted(docs[0], {QStringLiteral("000000101 - GRANITO PRETO SÃO GABRIEL"), QStringLiteral("000000102 - GRANITO PRETO SÃO GABRIEL"),
                            QStringLiteral("000000201 - MÁRMORE CARRARA")});
}

TEST_F(SlabPrintCommand, AZeroAreaOrQuantityPrintsNoUnitPriceAndAnArchitectsShareNone) {
    setParams(SlabParams{});
    TF_Vendasd& v = showDocument(quote);
    // Slab 101 is priced by m2 and now has no area; slab 201 is switched to the unit UN and has no
    // quantity. That leaves slab 102 with a unit price: 1200 over 6.00 m2 is 200,000.
    exec(QStringLiteral("UPDATE X_MOVITEMP SET QTDE_M2 = 0 WHERE USUARIO = 1 AND N_FABRICANTE = '000000101'"));
    exec(QStringLiteral("UPDATE X_MOVITEMP SET QTDE = 0, UN = 'UN' WHERE USUARIO = 1 AND N_FABRICANTE = '000000201'"));
    auto docs = previews(1, [&v] { click(v.BitBtn6()); });
    ASSERT_EQ(docs.size(), 1u);
    // In print order 101 and 201 in the kitchen, then 102 in the living room: blanks print nothing.
    EXPECT_EQ(textsOf(docs[0], QStringLiteral("QRVlUnit")), QStringList{QStringLiteral("200,000")});
    // The area of slab 101 is blank, so the list begins with slab 201's 3,00, followed by slab
    // 102's 6,00.
    EXPECT_EQ(textsOf(docs[0], QStringLiteral("QRM2")), (QStringList{QStringLiteral("3,00"), QStringLiteral("6,00")}));
    // The zeros blank the unit price and the area but not the line totals.
    EXPECT_EQ(textsOf(docs[0], QStringLiteral("QRVlTotal")).size(), 3);
    EXPECT_EQ(layoutFaults(docs[0]), QStringList());

    exec(QStringLiteral("UPDATE MOVIMENTO SET IND_COMARQ = 5 WHERE CODIGO = :P1"), {quote});
    // Reopening loads the changed IND_COMARQ and also reseeds the slabs with their full measures,
    // so the missing prices below come from the architect's share and not from the zeros above.
    TF_Vendasd& again = showDocument(quote);
    docs = previews(1, [&again] { click(again.BitBtn6()); });
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_TRUE(textsOf(docs[0], QStringLiteral("QRVlUnit")).isEmpty());
    // The column's caption has to go along with its values.
    EXPECT_TRUE(textsOf(docs[0], QStringLiteral("QRVlUnitCap")).isEmpty());
}

TEST_F(SlabPrintCommand, TheConfirmationsOfTheSlabOrder) {
    struct Case {
        int model;
        QString form;
        QStringList texts;
    };
    // What the three forms have in common. The texts are compared as the forms print them, unusual
    // spellings included, so they must not be tidied up here.
    const QStringList common = kSlabInstalments + QStringList{QStringLiteral("PEDIDO"), QStringLiteral("Contrato.: 77"),
                                                          QStringLiteral("Nome do Cliente: Marmoraria Cliente Bom"),
                                                          QStringLiteral("Forma  Pgto: BOLETO BANCÁRIO"), QStringLiteral("Entrada:"),
                                                          QStringLiteral("(+)Freta.......................:"), QStringLiteral("150,00"),
                                                          QStringLiteral("Valor Total..............:"), QStringLiteral("Prev. Entrega"),
                                                          QStringLiteral("Obs.:"), QStringLiteral("Entrega combinada"),
                                                          QStringLiteral("Parcelas (continuação):")};
    // Model 2 groups by room, hence the subtotal 2.142,00 for the kitchen: 1152 + 990. Model 5 is
    // checked by the marble slab, 2,500 by 1,200 making 3,00 m2.
    const Case cases[] = {
        {1, QStringLiteral("TF_Impevenda_dd"),
         {QStringLiteral("000000101 - GRANITO PRETO SÃO GABRIEL"), QStringLiteral("Vlr.Unit."), QStringLiteral("5,76"), QStringLiteral("3,200"),
          QStringLiteral("200,000"), QStringLiteral("TOTAL DE CHAPAS:   3"), QStringLiteral("TOTAL DE M2:   14,76")}},
        {2, QStringLiteral("TF_Impevenda_add"),
         {QStringLiteral("COZINHA"), QStringLiteral("SALA"), QStringLiteral("Sub Total..........:"), QStringLiteral("2.142,00"),
          QStringLiteral("Nome da Obra...: Casa da praia"), QStringLiteral("Arquiteto: ARQ. LÚCIA"), QStringLiteral("Os mármores e granitos")}},
        {5, QStringLiteral("TF_Impevenda"),
         {QStringLiteral("COZINHA"), QStringLiteral("M2"), QStringLiteral("Comp.:"), QStringLiteral("2,500"), QStringLiteral("1,200"),
          QStringLiteral("3,00"), QStringLiteral("Os mármores e granitos")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.toStdString());
        SlabParams p;
        p.model = c.model;
        const auto docs = print(order, p, 1);
        ASSERT_EQ(docs.size(), 1u);
        EXPECT_EQ(docs[0].name, c.form);
        expectPrinted(docs[0], common + c.texts);
        EXPECT_TRUE(textsOf(docs[0], QStringLiteral("QRPeso")).isEmpty());   // no weight on a slab confirmation
    }
}

// On pre-printed paper the slab confirmation's heading ends at the height the parameters give:
// nothing of it prints over the customer's block below.
TEST_F(SlabPrintCommand, OnPrePrintedPaperTheConfirmationsHeadingEndsAtItsHeight) {
    // Two heights, so that a heading which ignores the parameter cannot pass both.
    for (int nvias : {10, 60}) {
        SCOPED_TRACE(nvias);
        // NVIAS is not part of SlabParams, so print() leaves the value set here untouched.
        exec(QStringLiteral("UPDATE PARAM SET NVIAS = :P1"), {nvias});
        SlabParams p;
        p.controle = slabControle({14});
        const auto docs = print(order, p, 1);
        ASSERT_EQ(docs.size(), 1u);
        EXPECT_EQ(docs[0].name, QStringLiteral("TF_Impevenda_dd"));
        EXPECT_EQ(layoutFaults(docs[0]), QStringList());
        // The customer's block must be there at all; without it the check for overlapping would
        // prove little.
        EXPECT_NE(docs[0].pages[0].find(QStringLiteral("QRCliente")), nullptr);
        // NVIAS counts pixels at 96 to the inch, and 25.4 / 96 converts them to millimetres: 10
        // gives about 2.65 mm and 60 gives 15.875 mm.
        EXPECT_EQ(testsupport::fixedBandFaults(docs[0], QStringLiteral("QRBand1"), nvias * 25.4 / 96), QStringList());
    }
}

TEST_F(SlabPrintCommand, TheSummariesOfThePopUpMenuAndTheKindTheyLeave) {
    TF_Vendasd& v = showDocument(order);
    // Triggers a menu command and returns its one preview. If none came, an empty document is
    // returned, so the checks that follow fail normally instead of indexing an empty list.
    auto summary = [this](QAction* command) {
        const auto docs = previews(1, [command] { command->trigger(); });
        return docs.empty() ? report::Document() : docs[0];
    };
    // The full summary: two granite slabs make one line, the costs and results below.
    const report::Document full = summary(v.ImpressodoResumo1());
    EXPECT_EQ(full.name, QStringLiteral("TF_Resumod"));
    expectPrinted(full, {QStringLiteral("Código"), QStringLiteral("GRANITO PRETO SÃO GABRIEL"), QStringLiteral("11,76"), QStringLiteral("M2+P"),
                         QStringLiteral("RESUMO DA VENDA"), QStringLiteral("APURAÇÃO DE CUSTO"), QStringLiteral("APURAÇÃO DE RESULTADOS"),
                         QStringLiteral("Total Com Frete"), QStringLiteral("Frete"), QStringLiteral("01 Mes:"), QStringLiteral("06 Mes:")});
    // The lines are grouped by product, and QRFabricante carries the product code here, not the
    // slab number.
    EXPECT_EQ(textsOf(full, QStringLiteral("QRFabricante")), (QStringList{QString::number(granite), QString::number(marble)}));
    // The two granite slabs add up, 1152 + 1200 = 2352; the marble keeps its 990 with IPI.
    EXPECT_EQ(textsOf(full, QStringLiteral("QRValor")), (QStringList{QStringLiteral("2.352,00"), QStringLiteral("990,00")}));
    EXPECT_EQ(textsOf(full, QStringLiteral("QRM2RawLoss")), QStringList{QStringLiteral("17,41")});   // 11.76 x 1.2 + 3 x 1.1
    EXPECT_EQ(textsOf(full, QStringLiteral("QRTotalFrete")), QStringList{QStringLiteral("3.442,00")});   // the grand total carries it

    const report::Document simple = summary(v.ImpressodoResumoSimples1());
    EXPECT_TRUE(textsOf(simple, QStringLiteral("QRApurado")).isEmpty());
    // The menu command records the kind it printed, "2" for simple and "1" for full. The next run
    // depends on this value.
    EXPECT_EQ(orders_products::vendasdVariables().TipoResumo, QStringLiteral("2"));

    // The print run's summary is the kind asked for last, across documents.
    SlabParams p;
    // With the document off, the summary is the one preview. print() opens a new window, so a
    // simple summary here proves that the kind survives the window.
    p.pedido = QStringLiteral("0");
    p.resumo = QStringLiteral("1");
    auto docs = print(order, p, 1);
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_TRUE(textsOf(docs[0], QStringLiteral("QRApurado")).isEmpty());

    // Without right 107 the full summary is refused, the kind still becomes full; the simple one
    // prints.
    denyPositions({107});
    // The print run above replaced the window, so v is no longer valid and a new reference is
    // needed.
    TF_Vendasd& w = showDocument(order);
    scripted.messages().expectMessage(QStringLiteral("Usuário não atuorizado..."));
    w.ImpressodoResumo1()->trigger();
    scripted.verify();
    EXPECT_EQ(orders_products::vendasdVariables().TipoResumo, QStringLiteral("1"));
    EXPECT_EQ(summary(w.ImpressodoResumoSimples1()).name, QStringLiteral("TF_Resumod"));

    // Nothing to summarise.
    exec(QStringLiteral("DELETE FROM X_MOVITEMP WHERE USUARIO = 1"));
    // The rows were deleted behind the window's back; it must reload its items to notice that none
    // are left.
    w.reopenItems();
    scripted.messages().expectMessage(QStringLiteral("Não possui orçamento ou pedido para impressão do resumo..."));
    w.ImpressodoResumoSimples1()->trigger();
    scripted.verify();
}

TEST_F(SlabPrintCommand, TheDeliveryManifestOfASlabOrder) {
    SlabParams p;
    p.romaneio = QStringLiteral("1");
    setParams(p);
    TF_Vendasd& quoteWindow = showDocument(quote);
    // The signal is emitted by hand to run what the window does before its menu appears, without
    // showing the menu itself.
    quoteWindow.PopupMenu1()->aboutToShow();
    EXPECT_TRUE(quoteWindow.ImpressodeRomaneiosemordemdeproduo1()->isVisible());
    // The entry is visible because the manifest parameter is on, but that does not depend on the
    // document: a quote is refused when the command runs.
    scripted.messages().expectMessage(QStringLiteral("Não se trada de pedido, romaneio cancelado"));
    quoteWindow.ImpressodeRomaneiosemordemdeproduo1()->trigger();
    scripted.verify();

    // The slabs and a resale product; the service is not delivered.
    TF_Vendasd& v = showDocument(order);
    // The extra rows are added after the window has opened, because opening empties the work
    // table. The sink belongs to line "2", unlike the slabs of line "1".
    const int sink = addProduct(QStringLiteral("CUBA INOX"), QStringLiteral("2"), 350);
    addRowWithKey(QStringLiteral("X_MOVITEMP"),
                  {{QStringLiteral("USUARIO"), 1}, {QStringLiteral("COD_PRODUTO"), QString::number(sink)}, {QStringLiteral("DESCRICAO"), QStringLiteral("CUBA INOX")},
                   {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")}, {QStringLiteral("LINHA"), QStringLiteral("2")}, {QStringLiteral("QTDE"), 1.0},
                   {QStringLiteral("COMPRIMENTO"), 0.5}, {QStringLiteral("LARGURA"), 0.4}, {QStringLiteral("TOTAL_VISTA"), 350.0}},
                  QStringLiteral("COD1"), QStringLiteral("GEN_X_MOVITEMP_ID"));
    // A service of line "3" in the same room as the sink, without product or measures. It must
    // stay off the manifest yet be joined to the sink's description in the print lines.
    addRowWithKey(QStringLiteral("X_MOVITEMP"),
                  {{QStringLiteral("USUARIO"), 1}, {QStringLiteral("DESCRICAO"), QStringLiteral("INSTALAÇÃO")}, {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")},
                   {QStringLiteral("LINHA"), QStringLiteral("3")}, {QStringLiteral("QTDE"), 1.0}, {QStringLiteral("TOTAL_VISTA"), 100.0}},
                  QStringLiteral("COD1"), QStringLiteral("GEN_X_MOVITEMP_ID"));
    auto docs = previews(1, [&v] { v.ImpressodeRomaneiosemordemdeproduo1()->trigger(); });
    ASSERT_EQ(docs.size(), 1u);
    // The address must be the customer's billing one, not the work site. The total of 4 counts the
    // three slabs and the sink.
    expectPrinted(docs[0], {QStringLiteral("Romaneio de Entrega"), QStringLiteral("PEDIDO"), QStringLiteral("Nome do Cliente: Marmoraria Cliente Bom"),
                            QStringLiteral("Endereço..........: Rua da Cobrança, 5"), QStringLiteral("Santos"), QStringLiteral("Codigo"), QStringLiteral("Lote"),
                            QStringLiteral("000000101"), QStringLiteral("3,20"), QStringLiteral("5,76"), QStringLiteral("TOTAL DE CHAPAS:   4"),
                            QStringLiteral("Finalização da Entrega"), QStringLiteral("ENTREGADOR"), QStringLiteral("OPERADOR")});
    EXPECT_FALSE(docs[0].texts().join(u' ').contains(QStringLiteral("INSTALAÇÃO")));
    // The resale product has no measures.
    EXPECT_EQ(textsOf(docs[0], QStringLiteral("QRComprimento")), (QStringList{QStringLiteral("3,20"), QStringLiteral("3,00"), QStringLiteral("2,50")}));
    // Four quantities against three lengths: the sink is on the manifest, but its stored 0.5 x 0.4
    // is left out.
    EXPECT_EQ(textsOf(docs[0], QStringLiteral("QRQtde")).size(), 4);
    // After the manifest the rooms are rooms, and the print lines fold the service into the sink's.
    EXPECT_EQ(workRooms(), (QStringList{QStringLiteral("COZINHA"), QStringLiteral("SALA")}));
    EXPECT_EQ(committedList(QStringLiteral("SELECT HIST_MOD3 FROM X_MOVITEMP2 WHERE USUARIO = 1 AND LINHA = '2'")),
              QStringList{QStringLiteral("CUBA INOX  - INSTALAÇÃO")});

    // A customer no longer in the register: no manifest with another customer's address.
    exec(QStringLiteral("UPDATE MOVIMENTO SET CODCLI = '99999' WHERE CODIGO = :P1"), {order});
    // Opened again so that the window works with the changed customer code. The command must then
    // end in the message, with no preview scripted.
    TF_Vendasd& lost = showDocument(order);
    scripted.messages().expectMessage(QStringLiteral("Cliente do pedido não localizado no cadastro: o romaneio não foi impresso."));
    lost.ImpressodeRomaneiosemordemdeproduo1()->trigger();
    scripted.verify();
}

TEST_F(SlabPrintCommand, PdfsOfTheSlabQuoteAndConfirmationAreSoundAndGiveTheirTexts) {
    SlabParams model2;
    model2.model = 2;
    // print() replaces the window, but the returned documents stand on their own and can be
    // collected. at(0) throws if a run gave no preview, where plain indexing would be undefined.
    const std::vector<std::pair<QString, report::Document>> pdfs = {{QStringLiteral("slab-quote"), print(quote, SlabParams{}, 1).at(0)},
                                                                    {QStringLiteral("slab-confirmation"), print(order, SlabParams{}, 1).at(0)},
                                                                    {QStringLiteral("slab-confirmation-by-room"), print(order, model2, 1).at(0)}};
    // These texts must be readable in the quote and in both confirmations; 3.442,00 is the total
    // the documents share.
    orderstest::expectSoundPdfs(pdfs, {QStringLiteral("MARMORARIA PEDRA BELA"), QStringLiteral("Marmoraria Cliente Bom"),
                                       QStringLiteral("MÁRMORE CARRARA"), QStringLiteral("3.442,00")});
}
