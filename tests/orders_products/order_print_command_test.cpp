// "&Imprimir" of the order window as a user prints: the forms the parameters choose, one after
// another, each on a seeded order with two rooms, a service, a discount and fourteen instalments;
// every text where it belongs, nothing cut or overlapping; the PDFs readable.

#include "OrderFixture.h"
#include "PrintedDocuments.h"

#include "order_printing/DocumentLoader.h"
#include "orders_products/OrderPrintForms.h"
#include "orders_products/PrintDispatch.h"
#include "orders_products/PrintWorkTables.h"
#include "orders_products/U_Vendas.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/ui/DbGrid.h"
#include "shell/U_DM.h"
#include "shell/U_Parametro.h"

#include <QBuffer>
#include <QCheckBox>
#include <QTabWidget>
#include <QImage>
#include <QPushButton>

#include "support/QStringPrinter.h"
#include "support/ReportLayout.h"
#include "support/ReportTexts.h"

using namespace testsupport;
using orderstest::documentNames;
using orderstest::expectPrinted;

namespace {

// The option string with the given positions on.
QString controle(std::initializer_list<int> on) {
    // The string is 42 characters long: a leading V, then 41 F, so position 1 is on even for an
    // empty list. Positions in the list must lie between 1 and 42, since nothing here checks them
    // before they index the string.
    QString s = QStringLiteral("V") + QString(41, QLatin1Char('F'));
    // Positions count from 1 and string indexes from 0: position 16 sets s[15].
    for (int p : on)
        s[p - 1] = QLatin1Char('V');
    return s;
}

// One set of print parameters as setParams writes them to PARAM. The defaults print the document
// with model 1 and no companion form, so a test names just what it changes. The flags are the
// texts "0" and "1", and model is a QVariant so that a test can also store a null model.
struct Params {
    QString pedido = QStringLiteral("1");
    QVariant model = 1;
    // The leading :: is needed: inside the struct the plain name finds this QString member, which
    // hides the function.
    QString controle = ::controle({});
    QString conferencia = QStringLiteral("0"), resumo = QStringLiteral("0"), checkL = QStringLiteral("0"), contrato = QStringLiteral("0"),
            forma = QStringLiteral("0"), odProducao = QStringLiteral("0");
};

// Turns on the six companion flags and sets the model. pedido keeps its default "1" and the option
// string stays without extras, so callers can still add positions to controle afterwards.
Params allOn(const QVariant& model) {
    Params p;
    p.model = model;
    p.conferencia = p.resumo = p.checkL = p.contrato = p.forma = p.odProducao = QStringLiteral("1");
    return p;
}

// Googletest builds a new fixture object for each test, so every test here starts with one quote
// and one order seeded by the constructor. Most tests go through print(), which stores the
// parameters, reopens the window on the document, clicks the button and collects the previews.
// Tests that must keep other parameters, or call a form directly, use showDocument() alone.
class OrderPrintCommand : public orderstest::OrderFixture {
protected:
    // Fills in the company, parameters, texts, employee and customer that the forms print, then
    // seeds the two documents. The expected texts in the tests are copies of these values, so
    // changing one here means changing it there too.
    OrderPrintCommand() {
        // A real JPEG is made in memory, so that the forms have a picture they can decode without
        // an image file on disk.
        QImage logo(60, 20, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "JPG");
        exec(QStringLiteral("UPDATE EMPRESA SET NOME = 'MARMORARIA PEDRA BELA', SITE = 'www.pedrabela.com.br', "
                            "ENDERECO = 'Av. do Mármore, 500', TELEFONE = '(11) 4000-5000', CEP = '01234-000', BAIRRO = 'Centro', "
                            "CIDADE = 'São Paulo', ESTADO = 'SP', EMAIL = 'loja@pedrabela.com.br', TIPO = '1', LOGO = :P1"),
             {jpeg});
        // DIAS_ENTREGA is 10 while the documents carry PRENTREGA 20, and the forms are expected to
        // say 20: a form that took the parameter instead of the document's own value would be
        // caught. NVIAS 60 is the heading height used by the pre-printed paper tests.
        exec(QStringLiteral("UPDATE PARAM SET DIAS_ENTREGA = 10, FRASE = 'Qualidade em pedras naturais', NVIAS = 60, "
                            "FICHA_CONTROLE = '1', VERCOLO = '1', INDICE_COLOCACAO = 10"));
        exec(QStringLiteral("UPDATE TEXTOS SET COND_PGTO = 'Pagamento: 30% na entrada e o saldo em parcelas.'"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET EMAIL = 'operador@pedrabela.com.br', CELULAR = '98888-7777' "
                            "WHERE NOME = 'OPERADOR'"));
        exec(QStringLiteral("INSERT INTO ARQUITETO (CODIGO, DESCRICAO, CELULAR, TELEFONE) "
                            "VALUES (900, 'ARQ. LÚCIA', '(11) 97777-1111', '(11) 3222-1111')"));
        // The description is the one the documents store in COLOCADOR, and code 91 in the next
        // insert is the one they store in TIPO_PGTO. The forms are expected to show the
        // description BOLETO BANCÁRIO and not the code.
        exec(QStringLiteral("INSERT INTO AMBIENTES (CODIGO, DESCRICAO) VALUES (900, 'INDICAÇÃO')"));
        exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI) VALUES (91, 'BOLETO BANCÁRIO')"));
        exec(QStringLiteral("UPDATE CLIENTES SET CLI_BAIRRO = 'Jardins', CLI_CIDADE = 'São Paulo', CLI_UF = 'SP', CLI_NUM = '10', "
                            "CLI_RG = '12.345.678-9', CLI_CELULAR = '(11) 91234-5678', CLI_CONTATO = 'Ana', "
                            "CLI_EMAIL = 'cliente@exemplo.com.br', CLI_BAIRRO_COB = 'Jardins', CLI_CIDADE_COB = 'São Paulo', "
                            "CLI_UF_COB = 'SP', CLI_REFERENCIA = 'Perto do parque' WHERE CLI_NUMERO = :P1"),
             {customer});
        // Type 1 is a quote and type 2 an order. Both get the same items and amounts, so the
        // expected sums hold for either of them.
        quote = seedDocument(QStringLiteral("1"));
        order = seedDocument(QStringLiteral("2"));
    }

    // A document of the customer: a granite top, a sink and the sink's installation in the
    // kitchen, a sill sold by the linear metre in the bathroom; a discount and labour; fourteen
    // instalments after a down payment.
    int seedDocument(const QString& tipo) {
        // Each call adds its own four products, so the quote and the order share descriptions but
        // not product records. The second argument is the product type, repeated as the line type
        // of the items below: 1 for the stone, 2 for the sink, 3 for the service.
        const int granite = addProduct(QStringLiteral("GRANITO PRETO SÃO GABRIEL"), QStringLiteral("1"), 200);
        const int sink = addProduct(QStringLiteral("CUBA INOX"), QStringLiteral("2"), 350);
        // The leading ".X" belongs to the stored description; the forms are expected to print the
        // name without it, after blanks.
        const int service = addProduct(QStringLiteral(".XINSTALAÇÃO DA CUBA"), QStringLiteral("3"), 120);
        const int sill = addProduct(QStringLiteral("MÁRMORE BRANCO"), QStringLiteral("1"), 100);
        // The weight counts by piece: 2 tops of 70 give the 140,00 KG expected on the forms. By
        // area it would be 4.32 x 70 = 302.40.
        exec(QStringLiteral("UPDATE PRODUTOS SET PESO = 70 WHERE CODIGO = :P1"), {granite});
        // The total has to agree with the rows below: items 864 + 350 + 120 + 300 = 1634, plus
        // labour 100, less the discount of 50, gives 1684. The forms print these stored and summed
        // amounts side by side, so change them together.
        const int document = addDocument(tipo, customer, QStringLiteral("OPERADOR"), 1684, 50);
        exec(QStringLiteral("UPDATE MOVIMENTO SET TIPO_V = '2', TIPO_PGTO = '91', ARQUITETO = 'ARQ. LÚCIA', COLOCADOR = 'INDICAÇÃO', "
                            "ENDERECO = 'Rua da Obra, 55', COMPLEMENTO = 'Casa 2', BAIRRO = 'Praia Grande', CIDADE = 'Santos', UF = 'SP', "
                            "CEP = '11000-000', TELEFONE = '(13) 3333-2222', CONTATO = 'Sr. Paulo', ENGENHEIRO = 'obra@exemplo.com.br', "
                            "USUARIO = 'OPERADOR', CONTRATO = 77, MAODEOBRA = 100, PRENTREGA = '20' WHERE CODIGO = :P1"),
             {document});
        // Adds one item row tied to the document through N_VENDAS. The caller gives area and total
        // ready made and nothing is computed here, so the figures must fit each other. One unit of
        // measure fills both UM and UN.
        auto item = [&](int product, const QString& description, const QString& line, const QString& room, double qtde, double m2,
                        double comp, double larg, const QString& um, double total, const QString& description1 = {}) {
            addRowWithKey(QStringLiteral("MOVIMENTO1"),
                          {{QStringLiteral("N_VENDAS"), document}, {QStringLiteral("COD_PRODUTO"), QString::number(product)},
                           {QStringLiteral("DESCRICAO"), description}, {QStringLiteral("DESCRICAO1"), description1},
                           {QStringLiteral("TIPO_ITEM"), line}, {QStringLiteral("QTDE"), qtde}, {QStringLiteral("QTDE_M2"), m2},
                           {QStringLiteral("COMPRIMENTO"), comp}, {QStringLiteral("LARGURA"), larg}, {QStringLiteral("UM"), um},
                           {QStringLiteral("UN"), um}, {QStringLiteral("TOTAL_VISTA"), total}, {QStringLiteral("AMBIENTE"), room}},
                          QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
        };
        // Area 2 x 2.4 x 0.9 = 4.32, and 4.32 x 200 = 864. The kitchen subtotal of 1.334,00 is
        // this row plus the sink and its installation: 864 + 350 + 120.
        item(granite, QStringLiteral("GRANITO PRETO SÃO GABRIEL"), QStringLiteral("1"), QStringLiteral("COZINHA"), 2, 4.32, 2.4, 0.9,
             QStringLiteral("M2"), 864, QStringLiteral("BANCADA COM FRONTÃO"));
        item(sink, QStringLiteral("CUBA INOX"), QStringLiteral("2"), QStringLiteral("COZINHA"), 1, 0, 0, 0, QStringLiteral("UN"), 350);
        item(service, QStringLiteral(".XINSTALAÇÃO DA CUBA"), QStringLiteral("3"), QStringLiteral("COZINHA"), 1, 0, 0, 0,
             QStringLiteral("SE"), 120);
        // Sold by length: 2 x 1.5 = 3.00 metres at 100 make 300. The area is stored as 0 although
        // the piece has a width, so a form that shows 0,45 must work it out from the measures: 2 x
        // 1.5 x 0.15.
        item(sill, QStringLiteral("MÁRMORE BRANCO"), QStringLiteral("1"), QStringLiteral("BANHEIRO"), 2, 0, 1.5, 0.15,
             QStringLiteral("ML"), 300, QStringLiteral("SOLEIRA"));
        // Number 0 is the down payment. With the fourteen that follow it covers the whole
        // document: 200 + 14 x 106 = 1684.
        addInstalment(document, customer, 0, QDate(2024, 3, 1), 200);
        // Due dates run from 1 April 2024 for k = 1 to 1 May 2025 for k = 14, the last date the
        // confirmation is expected to show.
        for (int k = 1; k <= 14; ++k)
            addInstalment(document, customer, k, QDate(2024, 3, 1).addMonths(k), 106);
        return document;
    }

    // Writes all nine parameters at once, so nothing remains from an earlier case in the same
    // test. The values bind by position and must stay in the order of the SQL. NVIAS is not among
    // them, which lets a test set it separately and then call print().
    void setParams(const Params& p) {
        exec(QStringLiteral("UPDATE PARAM SET PEDIDO = :P1, N_DIAS_LIM = :P2, CONTROLE = :P3, CONFERENCIA = :P4, RESUMO = :P5, "
                            "CHECK_L = :P6, CONTRATO = :P7, FORMA = :P8, OD_PRODUCAO = :P9"),
             {p.pedido, p.model, p.controle, p.conferencia, p.resumo, p.checkL, p.contrato, p.forma, p.odProducao});
    }

    // The window opened anew (it reads the parameters when it opens) on the document.
    TF_Vendas& showDocument(int document) {
        // An open window would go on with the parameters it read when it opened, so it is closed
        // first and window() makes another.
        closeWindow();
        TF_Vendas& v = window();
        // The click below opens a modal dialog and does not return until it ends, so the answer
        // has to be scripted beforehand. In the dialog's place the handler loads the document and
        // then opens it in the window. The ASSERT leaves just the lambda, so after a failed load
        // the document is not opened.
        scripted.modal().expect(QStringLiteral("F_Consped"), [this, document](QDialog&) {
            ASSERT_TRUE(order_printing::DocumentLoader(dm->IBDatabase1()).load(document));
            w->openStoredDocument(document);
        });
        click(v.BitBtn5());
        scripted.verify();
        return v;
    }

    // "&Imprimir" with the parameters given; the pages of every preview shown, in order, or the
    // message said instead when nothing prints.
    std::vector<report::Document> print(int document, const Params& p, int count, const QString& says = {}) {
        // The parameters have to be stored before the window opens, because that is when it reads
        // them.
        setParams(p);
        TF_Vendas& v = showDocument(document);
        // The message is scripted before the click, since it appears while the click is still
        // being handled. Without a text no message is announced.
        if (!says.isEmpty())
            scripted.messages().expectMessage(says);
        auto docs = orderstest::previews(scripted, count, [&v] { click(v.BitBtn6()); });
        EXPECT_TRUE(v.BitBtn6()->isEnabled());   // back after the last preview
        // The grid must show the item table again once the printing is over, or the user would be
        // left with a grid bound to something else or to nothing.
        EXPECT_EQ(v.DBGrid1()->query(), &v.tMovitemp());
        return docs;
    }

    // Codes of the two seeded documents, set by the constructor.
    int quote = 0;
    int order = 0;
};

// Texts that each of the seven quote forms must show, whatever its layout. The amounts follow from
// the seeded items: 1.334,00 for the kitchen, 1.634,00 for all items, 1.684,00 after labour and
// discount. The last entry is the company's footer line, put together from several EMPRESA
// columns.
const QStringList kEveryQuote = {
    QStringLiteral("MARMORARIA PEDRA BELA"), QStringLiteral("ORÇAMENTO"), QStringLiteral("Nome do Cliente: Marmoraria Cliente Bom"),
    QStringLiteral("COZINHA"), QStringLiteral("BANHEIRO"), QStringLiteral("Sub Total..........:"), QStringLiteral("1.334,00"),
    QStringLiteral("Sub-Total"), QStringLiteral("1.634,00"), QStringLiteral("(-)Desconto"), QStringLiteral("50,00"), QStringLiteral("1.684,00"),
    QStringLiteral("Dt.Imp. "), QStringLiteral("Hora: "), QStringLiteral("Pag.: 1"), QStringLiteral("Entrega combinada"),
    QStringLiteral("Av. do Mármore, 500 - Fone: (11) 4000-5000 CEP: 01234-000 - Centro - São Paulo-SP - loja@pedrabela.com.br")};

} // namespace

// Runs one print per case and compares the names of the previewed forms, in order, with the
// expected list. The contents of the forms are checked in the tests further down.
TEST_F(OrderPrintCommand, TheFormsTheParametersChooseOneAfterAnother) {
    Params noDocument;
    noDocument.pedido = QStringLiteral("0");
    noDocument.resumo = QStringLiteral("1");
    Params matrix;
    matrix.controle = controle({16});
    // Models 1 to 6 have a quote form; 7 has none, which is what makes it unknown.
    Params unknownModel = allOn(7);
    Params matrixOrder = allOn(2);
    matrixOrder.controle = controle({16});
    struct Case {
        const char* what;
        bool isOrder;
        Params params;
        QStringList forms;
    };
    // A quote gets at most the summary besides itself, even with every companion flag on, while an
    // order gets all six. Position 16 replaces the form of the document itself and leaves an
    // order's companions as they are.
    const Case cases[] = {
        {"quote, model 1", false, Params{}, {QStringLiteral("TF_Impedido")}},
        {"quote, model 2", false, [] { Params p; p.model = 2; return p; }(), {QStringLiteral("TF_Impedido_a")}},
        {"quote, model 3", false, [] { Params p; p.model = 3; return p; }(), {QStringLiteral("TF_Impedido_b")}},
        {"quote, model 4", false, [] { Params p; p.model = 4; return p; }(), {QStringLiteral("TF_impedido_c")}},
        {"quote, model 5", false, [] { Params p; p.model = 5; return p; }(), {QStringLiteral("TF_impedido_d")}},
        {"quote, model 6, with every companion on", false, allOn(6), {QStringLiteral("TF_Impedido_e"), QStringLiteral("TF_Resumo")}},
        {"quote on the dot-matrix printer, whatever the model", false, matrix, {QStringLiteral("TF_Impedido_im")}},
        {"no document printed, the summary still", false, noDocument, {QStringLiteral("TF_Resumo")}},
        {"order, every companion on", true, allOn(3),
         {QStringLiteral("TF_Impevenda_a"), QStringLiteral("TF_Conferencia"), QStringLiteral("TF_Resumo"), QStringLiteral("TF_Check_L"),
          QStringLiteral("TF_Normas"), QStringLiteral("TF_Conven"), QStringLiteral("TF_Contpro")}},
        {"order of an unknown model: no confirmation, the companions still", true, unknownModel,
         {QStringLiteral("TF_Conferencia"), QStringLiteral("TF_Resumo"), QStringLiteral("TF_Check_L"), QStringLiteral("TF_Normas"),
          QStringLiteral("TF_Conven"), QStringLiteral("TF_Contpro")}},
        {"order on the dot-matrix printer", true, matrixOrder,
         {QStringLiteral("TF_Impevenda_im"), QStringLiteral("TF_Conferencia"), QStringLiteral("TF_Resumo"), QStringLiteral("TF_Check_L"),
          QStringLiteral("TF_Normas"), QStringLiteral("TF_Conven"), QStringLiteral("TF_Contpro")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The length of the expected list is also the number of previews announced to the script,
        // so a missing or an extra form shows up there as well as in the comparison of names.
        EXPECT_EQ(documentNames(print(c.isOrder ? order : quote, c.params, static_cast<int>(c.forms.size()))), c.forms);
    }

    // A run that prints nothing says which parameter would print the document, and shows no preview.
    Params nothingOn;
    // Two different reasons to print nothing, each with its own message: here the document is
    // switched off, while noModel leaves it on but stores a null model.
    nothingOn.pedido = QStringLiteral("0");
    Params noModel;
    noModel.model = QVariant();
    for (const auto& [params, message] : {std::pair{nothingOn, orderstest::kPrintingOff}, std::pair{noModel, orderstest::kNoPrintModel}}) {
        EXPECT_EQ(documentNames(print(quote, params, 0, message)), QStringList());
    }

    // No summary without right 107; no check list for an order without labour.
    denyPositions({107});
    // Done after the cases above, which need the order with its labour. Both changes stay in force
    // until the test ends: of the seven forms the summary goes with the right and the check list
    // with the labour, so five remain.
    exec(QStringLiteral("UPDATE MOVIMENTO SET MAODEOBRA = 0 WHERE CODIGO = :P1"), {order});
    EXPECT_EQ(documentNames(print(order, allOn(1), 5)),
              (QStringList{QStringLiteral("TF_Impevenda_a"), QStringLiteral("TF_Conferencia"), QStringLiteral("TF_Normas"),
                           QStringLiteral("TF_Conven"), QStringLiteral("TF_Contpro")}));
}

// The quote by sets stands in for model 4 on a page printer only: the dot-matrix printer prints its
// own quote, whatever the model.
TEST(OrderPrintPlan, TheDotMatrixPrinterOverridesTheQuoteBySets) {
    // printPlan works from the settings alone, so this test needs neither a database nor a window,
    // and one settings object is changed step by step.
    orders_products::PrintSettings s;
    s.pedidoParam = QStringLiteral("1");
    s.model = 4;
    s.bySets = true;
    s.controle = controle({});
    EXPECT_EQ(orders_products::printPlan(s).documents, QStringList{QStringLiteral("TF_Impedido_f")});
    // The model is still 4 and bySets still on, so the change of form comes from position 16
    // alone.
    s.controle = controle({16});
    EXPECT_EQ(orders_products::printPlan(s).documents, QStringList{QStringLiteral("TF_Impedido_im")});
    s.model = 3;   // by sets belongs to model 4 alone
    s.controle = controle({});
    EXPECT_EQ(orders_products::printPlan(s).documents, QStringList{QStringLiteral("TF_Impedido_b")});
}

// A shop that finds nothing printed is told which parameter to switch on; switched on and saved,
// it prints at the next "&Imprimir", without a new login.
TEST_F(OrderPrintCommand, NothingToPrintNamesTheParameterThatPrintsAndItsChangeApplies) {
    // Both reasons to print nothing hold at once, and the message expected is the one about the
    // switched-off document: it comes before the one about the missing model.
    Params off;
    off.pedido = QStringLiteral("0");
    off.model = QVariant();
    EXPECT_EQ(documentNames(print(quote, off, 0, orderstest::kPrintingOff)), QStringList());
    // The order window is closed before the parameters change. showDocument opens it again below,
    // and that is when the new values are read.
    closeWindow();

    TF_Parametro parameters;
    activate(&parameters);
    click(parameters.BtAlterar());
    // Each box is ticked on its own page of the window, as a user turns to it.
    auto tick = [&parameters](QCheckBox* box) {
        // The boxes lie on different tab pages, and the page of the box has to be in front before
        // a click can reach it.
        bringIntoView(box);
        click(box);
        EXPECT_TRUE(box->isChecked());
    };
    tick(parameters.flagBox(QStringLiteral("PEDIDO")));
    tick(parameters.printModelBox(3));
    // The question is asked while the save click is being handled, so its answer is queued before
    // the click.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), ui::Button::Yes);
    click(parameters.BtGrava());
    scripted.verify();
    parameters.close();

    // print() is not used here: it would call setParams and overwrite what the parameter window
    // has just saved. Model 3, ticked above, gives TF_Impedido_b.
    TF_Vendas& v = showDocument(quote);
    EXPECT_EQ(documentNames(orderstest::previews(scripted, 1, [&v] { click(v.BitBtn6()); })), QStringList{QStringLiteral("TF_Impedido_b")});
}

// Prints the seeded quote once per model and once for the dot-matrix printer, and checks each form
// for the common texts plus those of its own layout.
TEST_F(OrderPrintCommand, TheQuotesOfEveryModel) {
    struct Case {
        const char* what;
        Params params;
        QStringList texts;
    };
    auto model = [](int n) {
        Params p;
        p.model = n;
        return p;
    };
    Params matrix;
    matrix.controle = controle({16});
    // The building site's texts, shared by models 2, 4 and 5 and the dot-matrix quote. The closing
    // texts below are shared by the same forms and by model 6. Models 1 and 3 word these parts
    // differently and list their own.
    const QStringList site = {QStringLiteral("Nome da Obra...: Casa da praia"), QStringLiteral("Santos"), QStringLiteral("Resp. Obra........: Sr. Paulo"),
                              QStringLiteral("e-mail: obra@exemplo.com.br")};
    const QStringList closing = {QStringLiteral("Previsão de entrega:"), QStringLiteral("20 Dias Úteis"),
                                 QStringLiteral("Pagamento: 30% na entrada"), QStringLiteral("Valor Total...........R$:"),
                                 QStringLiteral("Departamento Comercial"), QStringLiteral("E-Mail: operador@pedrabela.com.br"),
                                 QStringLiteral("Fone: 98888-7777"), QStringLiteral("Digitador: OPERADOR"), QStringLiteral("Validade..: 11/03/2024"),
                                 QStringLiteral("Os mármores e granitos")};
    // The layouts differ in decimals as well as in captions: the same area is 4,320 on model 2 and
    // 4,32 on model 4. On model 4 the sill shows 3,00 linear metres at 100,000, from 2 pieces of
    // 1.5, although its stored area is 0.
    const Case cases[] = {
        {"model 1", model(1),
         {QStringLiteral("Validade..: "), QStringLiteral("Endereço..........: Rua da Obra, 55"), QStringLiteral("Usuário: OPERADOR"),
          QStringLiteral("Arquiteto: ARQ. LÚCIA"), QStringLiteral("(11) 97777-1111"), QStringLiteral("(+) Acréscimo:"), QStringLiteral("100,00"),
          QStringLiteral("Departamento Comercial"), QStringLiteral("Medidor"), QStringLiteral("INDICAÇÃO"),
          QStringLiteral("PRAZO DE ENTREGA: 20 DIAS APÓS MEDIÇÃO"), QStringLiteral("Qualidade em pedras naturais"),
          QStringLiteral("Data da Entrega:"), QStringLiteral("CEP: 01001-000"), QStringLiteral("Telefone............: (13) 3333-2222"),
          QStringLiteral("Os mármores e granitos"), QStringLiteral("BANCADA COM FRONTÃO, GRANITO PRETO SÃO GABRIEL"), QStringLiteral("Vl. Unit.")}},
        {"model 2", model(2),
         site + closing + QStringList{QStringLiteral("Endereço..........: Rua das Pedras, 10, 10, Jardins - São Paulo-SP"),
                                      QStringLiteral("Endereço..........: Rua da Obra, 55, Compl.: Casa 2"), QStringLiteral("4,320"),
                                      QStringLiteral("GRANITO PRETO SÃO GABRIEL - BANCADA COM FRONTÃO"), QStringLiteral(" INSTALAÇÃO DA CUBA - "),
                                      QStringLiteral("Qualidade em pedras naturais")}},
        {"model 3", model(3),
         QStringList{QStringLiteral("Digitador: OPERADOR"), QStringLiteral("Endereço...........: Rua das Pedras, 10, 10, Jardins"),
                     QStringLiteral("Cidade...............: São Paulo-SP"), QStringLiteral("Telefone......: (11) 3333-4444"),
                     QStringLiteral("RG/Inscrição: 12.345.678-9"), QStringLiteral("PESO: 140,00 KG"), QStringLiteral("Valor Total..............:"),
                     QStringLiteral("Previsão de entrega:")}},
        {"model 4", model(4),
         site + closing + QStringList{QStringLiteral("Comp. Casa 2"), QStringLiteral("2,400"), QStringLiteral("0,900"), QStringLiteral("4,32"),
                                      QStringLiteral("200,000"), QStringLiteral("3,00"), QStringLiteral("100,000"), QStringLiteral("M2")}},
        {"model 5", model(5), site + closing + QStringList{QStringLiteral("Peças"), QStringLiteral("Qtde")}},
        {"model 6", model(6),
         closing + QStringList{QStringLiteral("A/C de................: Ana"), QStringLiteral("Compl.: Casa 2"), QStringLiteral("Peças"),
                               QStringLiteral("1,50")}},
        {"the dot-matrix quote", matrix, site + closing + QStringList{QStringLiteral("COMP Casa 2"), QStringLiteral("(+)IPI")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto docs = print(quote, c.params, 1);
        // Guards the access to docs[0]. A failed ASSERT ends the whole test, so the models after
        // it are not tried.
        ASSERT_EQ(docs.size(), 1u);
        expectPrinted(docs[0], kEveryQuote + c.texts);
    }
}

TEST_F(OrderPrintCommand, TheConfirmationAndTheOrdersCompanions) {
    // The order with every companion on gives the longest run. The indexes below follow the print
    // order: confirmation, conference, summary, check list, rules, control sheet, production.
    const auto docs = print(order, allOn(1), 7);
    ASSERT_EQ(docs.size(), 7u);
    QStringList instalments;
    // An instalment is printed as document number, count and own number: the tenth of order 5
    // would read "5-14/10". The down payment is not part of this numbering.
    for (int k = 1; k <= 14; ++k)
        instalments << QStringLiteral("%1-14/%2").arg(order).arg(k);
    const report::Document& confirmation = docs[0];
    expectPrinted(confirmation,
                  instalments + QStringList{QStringLiteral("PEDIDO"), QStringLiteral("Digitador: OPERADOR"), QStringLiteral("Numero.: %1").arg(order),
                                            QStringLiteral("Contrato.: 77"), QStringLiteral("www.pedrabela.com.br"),
                                            QStringLiteral("Nome do Cliente: Marmoraria Cliente Bom"), QStringLiteral("Endereço..........: Rua das Pedras, 10, 10"),
                                            QStringLiteral("Nome da Obra...: Casa da praia"), QStringLiteral("Rua da Obra, 55, Compl.: Casa 2"),
                                            QStringLiteral("Arquiteto: ARQ. LÚCIA"), QStringLiteral("COZINHA"), QStringLiteral("BANHEIRO"),
                                            QStringLiteral("     INSTALAÇÃO DA CUBA"), QStringLiteral("Vlr.Unit."), QStringLiteral("4,32"),
                                            QStringLiteral("200,000"), QStringLiteral("Sub Total..........:"), QStringLiteral("Forma  Pgto: BOLETO BANCÁRIO"),
                                            QStringLiteral("Entrada:"), QStringLiteral("200,00"), QStringLiteral("Prev. Entrega"), QStringLiteral("20 Dias Úteis"),
                                            QStringLiteral("Peso: 140,00 KG"), QStringLiteral("(-)Desconto"), QStringLiteral("Valor Total..............:"),
                                            QStringLiteral("1.684,00"), QStringLiteral("Os mármores e granitos"), QStringLiteral("Obs.:"),
                                            QStringLiteral("Entrega combinada"), QStringLiteral("E-Mail: operador@pedrabela.com.br"),
                                            QStringLiteral("Parcelas (continuação):"), QStringLiteral("01/05/2025")});
    // The instalments in their numbers' order: the tenth after the ninth, the last two continued.
    EXPECT_EQ(textsOf(confirmation, QStringLiteral("QN10")), QStringList{QStringLiteral("%1-14/10").arg(order)});
    // Slots follow the numeric order. Sorted as text, 10 to 14 would come right after 1, so slot
    // 10 would hold instalment 5 and slot 14 instalment 9.
    EXPECT_EQ(textsOf(confirmation, QStringLiteral("QN14")), QStringList{QStringLiteral("%1-14/14").arg(order)});
    // ASSERT and not EXPECT, because the next line follows the pointer that find returns.
    ASSERT_NE(confirmation.pages[0].find(QStringLiteral("QRLogo")), nullptr);   // the logo, decoded in memory
    EXPECT_FALSE(confirmation.pages[0].find(QStringLiteral("QRLogo"))->image.isNull());

    // The 0,45 is the sill's area, worked out from its measures because the seeded row stores 0.
    expectPrinted(docs[1], {QStringLiteral("Relatório de Conferência"), QStringLiteral("Ponto de Referência: Perto do parque"),
                            QStringLiteral("Arquiteto: ARQ. LÚCIA"), QStringLiteral("Total:"), QStringLiteral("4,32"), QStringLiteral("2,40"),
                            QStringLiteral("BANCADA COM FRONTÃO"), QStringLiteral("0,45")});
    // The summary groups by product type. Each of the three groups appears because the order has
    // at least one item of that type.
    expectPrinted(docs[2], {QStringLiteral("MATERIA PRIMA"), QStringLiteral("PRODUTOS DE REVENDA"), QStringLiteral("SERVIÇOS"),
                            QStringLiteral("RESUMO DA VENDA")});
    expectPrinted(docs[3], {QStringLiteral("Check List - Qualidade de Colocação"), QStringLiteral("Data Prevista de Início:"),
                            QStringLiteral("Nome do Cliente: Marmoraria Cliente Bom"), QStringLiteral("Profissional ARQ. LÚCIA"),
                            QStringLiteral("ESCADAS:"), QStringLiteral("* Fixação da pai bem feita"), QStringLiteral("(  ) Sim   (  ) Não"),
                            QStringLiteral("DANOS"), QStringLiteral("OBSERVAÇÃO DO GERENTE DE COLOCAÇÃO E QUALIDADE:"),
                            QStringLiteral("Término: ____/____/________")});
    expectPrinted(docs[4], {QStringLiteral("NORMAS PARA EXECUÇÃO DO PEDIDO")});
    // The installation amount of 10,00 agrees with INDICE_COLOCACAO 10 taken as a percentage of
    // the labour of 100. The order without labour, in a later test, shows 0,00.
    expectPrinted(docs[5], {QStringLiteral("CONTROLE DE VENDAS"), QStringLiteral("Vendedor..: OPERADOR"), QStringLiteral("Valor da Venda.: 1.684,00"),
                            QStringLiteral("CONTROLE DE QUALIDADE"), QStringLiteral("Polimento de Bordas"), QStringLiteral("Motorista/Entregador"),
                            QStringLiteral("CONTROLE DO SERVIÇO TERCERIZADO DE COLOCAÇÃO"), QStringLiteral("Visto de Aceito e Padrão de Qualidade"),
                            QStringLiteral("Valor da Colocação: 10,00"), QStringLiteral("O tercerizado, somente receberá")});
    expectPrinted(docs[6], {QStringLiteral("Para Lançamento de Comissão Pós Venda")});
}

TEST_F(OrderPrintCommand, TheDotMatrixConfirmationOnLetter) {
    Params p = allOn(2);
    p.controle = controle({16, 25});   // the seller's address is not read by this form
    // Takes back the companions that allOn switched on, so that a single preview comes. Of allOn
    // just the model 2 remains, and position 16 overrides that too.
    p.conferencia = p.resumo = p.checkL = p.contrato = p.forma = p.odProducao = QStringLiteral("0");
    const auto docs = print(order, p, 1);
    ASSERT_EQ(docs.size(), 1u);
    // Letter size in millimetres: 8.5 x 25.4 = 215.9 and 11 x 25.4 = 279.4.
    EXPECT_EQ(docs[0].paperSize, QSizeF(215.9, 279.4));
    expectPrinted(docs[0], {QStringLiteral("PEDIDO"), QStringLiteral("Forma  Pgto: BOLETO BANCÁRIO"), QStringLiteral("%1-14/14").arg(order),
                            QStringLiteral("Comp.:"), QStringLiteral("Vlr.Unit."), QStringLiteral("2,400"), QStringLiteral("Prev. Entrega"),
                            QStringLiteral("Av. do Mármore, 500"), QStringLiteral("Ao comparar preços")});
}

TEST_F(OrderPrintCommand, PrePrintedPaperAndNoSite) {
    Params p;
    p.model = 4;
    // Position 14 stands for pre-printed paper, as the next test uses it alone; position 30 is the
    // one that drops the site block.
    p.controle = controle({14, 30});
    const auto docs = print(quote, p, 1);
    ASSERT_EQ(docs.size(), 1u);
    const report::Page& page = docs[0].pages[0];
    // find returns null when the page has no such object, so logo, company, footer and site must
    // be absent from the page, not just empty. The customer's block has to stay.
    EXPECT_EQ(page.find(QStringLiteral("QRLogo")), nullptr);
    EXPECT_EQ(page.find(QStringLiteral("QREmpresa")), nullptr);
    EXPECT_EQ(page.find(QStringLiteral("QRRodape")), nullptr);
    EXPECT_EQ(page.find(QStringLiteral("QRObra")), nullptr);
    EXPECT_NE(page.find(QStringLiteral("QRCliente")), nullptr);
    for (const report::BandArea& band : page.bands) {
        if (band.band == QLatin1String("QRBand1")) {
            // NVIAS is in pixels at 96 per inch and the page in millimetres: 60 x 25.4 / 96 =
            // 15.875. The tolerance absorbs rounding.
            EXPECT_NEAR(band.rect.height(), 60 * 25.4 / 96, 0.01);   // PARAM.NVIAS
        }
    }
}

// On pre-printed paper the heading is the height the parameters give, and ends there: what the
// band holds below that height is on the paper already and prints over nothing. The customer's
// block follows it with ordinary values, nothing printed on top of anything, on every page.
TEST_F(OrderPrintCommand, OnPrePrintedPaperTheHeadingEndsAtItsHeightAndNothingPrintsOverTheCustomer) {
    struct Case {
        const char* what;
        int document;
        int model;
        QString form;
    };
    const Case cases[] = {{"quote, model 2", quote, 2, QStringLiteral("TF_Impedido_a")},
                          {"order confirmation", order, 1, QStringLiteral("TF_Impevenda_a")}};
    // The heights are about 2.65 mm and 15.88 mm. The small one cuts the heading very short, which
    // moves the customer's block far up the page and would show heading contents printed over it.
    for (int nvias : {10, 60}) {
        // setParams does not write NVIAS, so this value outlasts the print() call below and
        // replaces the constructor's 60.
        exec(QStringLiteral("UPDATE PARAM SET NVIAS = :P1"), {nvias});
        const double height = nvias * 25.4 / 96;
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, NVIAS %2").arg(QString::fromLatin1(c.what)).arg(nvias).toStdString());
            Params p;
            p.model = c.model;
            p.controle = controle({14});
            const auto docs = print(c.document, p, 1);
            ASSERT_EQ(docs.size(), 1u);
            EXPECT_EQ(docs[0].name, c.form);
            // The checks return a list of faults, so comparing with an empty list also puts each
            // fault found into the test's output.
            EXPECT_EQ(layoutFaults(docs[0]), QStringList());
            EXPECT_NE(docs[0].pages[0].find(QStringLiteral("QRCliente")), nullptr);
            EXPECT_EQ(testsupport::fixedBandFaults(docs[0], QStringLiteral("QRBand1"), height), QStringList());
        }
    }
}

TEST_F(OrderPrintCommand, PdfsOfTheQuotesAndTheConfirmationAreSoundAndGiveTheirTexts) {
    Params model2;
    model2.model = 2;
    Params model4;
    model4.model = 4;
    // The three prints run in the order written, as the elements of a braced list are evaluated
    // from left to right. at(0) throws if no preview came, so the test stops there instead of
    // reading past the end of the vector.
    const std::vector<std::pair<QString, report::Document>> pdfs = {{QStringLiteral("quote-model-2"), print(quote, model2, 1).at(0)},
                                                                    {QStringLiteral("quote-model-4"), print(quote, model4, 1).at(0)},
                                                                    {QStringLiteral("order-confirmation"), print(order, Params{}, 1).at(0)}};
    // These texts are looked for in the three PDFs alike, so the list holds just what both quote
    // models and the confirmation share.
    orderstest::expectSoundPdfs(pdfs, {QStringLiteral("MARMORARIA PEDRA BELA"), QStringLiteral("Marmoraria Cliente Bom"),
                                       QStringLiteral("GRANITO PRETO SÃO GABRIEL"), QStringLiteral("1.684,00"), QStringLiteral("BANHEIRO")});
}

TEST_F(OrderPrintCommand, TheQuoteBySetsAndTheMeasurementWorksheet) {
    // Opening the quote also fills the user's rows in X_MOVITEMP, which the update below marks.
    // The two forms are called directly afterwards, without the button and its choice of forms.
    TF_Vendas& v = showDocument(quote);
    // Two items of the kitchen make one set; the service prints on its own.
    exec(QStringLiteral("UPDATE X_MOVITEMP SET JUNTA = 'A' WHERE USUARIO = 1 AND DESCRICAO IN ('GRANITO PRETO SÃO GABRIEL', 'CUBA INOX')"));
    {
        // The work tables are built in a transaction of their own and committed before the form is
        // shown, so that a reader outside this transaction sees the rows. The block ends the
        // transaction object's life before the printing starts.
        db::Transaction tr(dm->IBDatabase1());
        orders_products::PrintWorkTables tables(tr);
        tables.MontaAmbientes();
        tables.printLinesBySet();
        tr.commit();
    }
    // Four items become three lines: the set of granite and sink, the service, and the sill, which
    // belongs to no set.
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM X_MOVITEMP2 WHERE USUARIO = 1")).toInt(), 3);
    report::Document sets;
    // The document is copied inside the handler, since the dialog is only at hand while it is
    // shown. Casting to a reference throws if some other dialog appears under that name.
    scripted.modal().expect(QStringLiteral("ReportPreview"), [&](QDialog& d) { sets = dynamic_cast<report::PreviewDialog&>(d).document(); });
    EXPECT_TRUE(orders_products::showPrintForm(QStringLiteral("TF_Impedido_f"), v));
    scripted.verify();
    // The set costs 864 + 350 = 1.214,00. With the service of 120 the room comes to 1.334,00, the
    // same kitchen total as on the other quotes.
    expectPrinted(sets, {QStringLiteral("Vendedor: OPERADOR"), QStringLiteral("A/C de................: Sr. Paulo"),
                         QStringLiteral("GRANITO PRETO SÃO GABRIEL - 2,00 M2 - 2,400 X 0,900 - BANCADA COM FRONTÃO; CUBA INOX - 1,00 UN"),
                         QStringLiteral("Vlr. do Conj.:"), QStringLiteral("1.214,00"), QStringLiteral("Total do Ambiente.:"),
                         QStringLiteral("1.334,00"), QStringLiteral("MÁRMORE BRANCO - 2,00 ML - 1,500 X 0,150 - SOLEIRA"),
                         QStringLiteral(" INSTALAÇÃO DA CUBA - 1,00 SE")});

    report::Document sheet;
    scripted.modal().expect(QStringLiteral("ReportPreview"), [&](QDialog& d) { sheet = dynamic_cast<report::PreviewDialog&>(d).document(); });
    EXPECT_TRUE(orders_products::showPrintForm(QStringLiteral("TF_Comparativo"), v));
    scripted.verify();
    expectPrinted(sheet, {QStringLiteral("Planilha para Medição"), QStringLiteral("BANCADA COM FRONTÃO - GRANITO PRETO SÃO GABRIEL"),
                          QStringLiteral("2,400"), QStringLiteral("4,320"), QStringLiteral("|_________|"), QStringLiteral("CPF/CNPJ.........: 529.982.247-25")});
    EXPECT_NE(sheet.pages[0].find(QStringLiteral("QRLogo")), nullptr);   // the company prints its logo (TIPO '1')
}

TEST_F(OrderPrintCommand, ProductionRolesControlSheetAndUnreadableLogo) {
    // Bytes that are no picture replace the constructor's JPEG, so decoding the logo must fail
    // while the printing goes on.
    exec(QStringLiteral("UPDATE EMPRESA SET LOGO = :P1"), {QByteArray("no picture at all")});
    // The amounts test the limit at one cent: 0.005 must not appear and 0.01 must. The column name
    // goes into the SQL text because a column cannot be a bound parameter; the values themselves
    // are bound.
    for (const auto& [role, column, amount] : {std::tuple{1, "SERRADOR", 0.005}, {2, "AJ_SERRA", 0.01}, {10, "GERENTE", 45.5}})
        exec(QStringLiteral("INSERT INTO PRODUCAO (CODIGO, N_VENDA, %1) VALUES (:P1, :P2, :P3)").arg(QLatin1String(column)),
             {role, QStringLiteral("%1/%2").arg(order).arg(role), amount});
    // A payment form that is not in the list prints nothing after its caption.
    exec(QStringLiteral("UPDATE MOVIMENTO SET MAODEOBRA = 0, TIPO_PGTO = '77' WHERE CODIGO = :P1"), {order});
    // With the default model 1 and these two flags the order gives three forms: confirmation,
    // control sheet and production, in that order.
    Params p;
    p.forma = p.odProducao = QStringLiteral("1");
    const auto docs = print(order, p, 3);
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(docs[0].pages[0].find(QStringLiteral("QRLogo")), nullptr);   // left empty, the confirmation goes on
    EXPECT_EQ(textsOf(docs[0], QStringLiteral("QRFormaPgto")), QStringList{QStringLiteral("Forma  Pgto: ")});
    // Without labour the control sheet has no outsourced block, yet the installation amount, 0.
    const report::Document& control = docs[1];
    expectPrinted(control, {QStringLiteral("Valor da Colocação: 0,00")});
    // The block's title must not be printed at all, whereas the amount checked above still appears
    // with 0,00.
    EXPECT_TRUE(textsOf(control, QStringLiteral("QRColocacaoTitulo")).isEmpty());
    const report::Document& production = docs[2];
    expectPrinted(production, {QStringLiteral("%1/2").arg(order), QStringLiteral("Aj. Serra"), QStringLiteral("%1/10").arg(order),
                               QStringLiteral("Gerente de Produção"), QStringLiteral("Valor: 45,50"), QStringLiteral("Código:________ Nome:")});
    EXPECT_FALSE(production.texts().contains(QStringLiteral("Serrador")));   // 0.005 is under a cent
}

TEST_F(OrderPrintCommand, TheButtonAndTheGridComeBackWhenTheRebuildFails) {
    setParams(Params{});
    TF_Vendas& v = showDocument(quote);
    // Another workstation logged in as the same user holds the room rows.
    exec(QStringLiteral("INSERT INTO X_AMBIENTE (COD1, NOME, USUARIO) VALUES (GEN_ID(GEN_X_AMBIENTE_ID, 1), 'SALA', 1)"));
    // A second connection is needed to cause a real conflict between transactions. It is declared
    // before the transaction and the statement that use it, so it is destroyed after them.
    auto other = t.attachAnother();
    db::Transaction holder(*other);
    // Setting a column to itself changes no data, but the uncommitted update keeps the row locked
    // against other transactions. The click below then fails when it rebuilds the room rows.
    db::Statement hold(holder, QStringLiteral("UPDATE X_AMBIENTE SET NOME = NOME WHERE USUARIO = 1"));
    hold.execute();
    // print() is not used, as it would wait for previews; here the click is expected to end in an
    // error message and no form.
    scripted.messages().expectError();
    click(v.BitBtn6());
    scripted.verify();
    // The button and the grid's query are the two things print() also checks after a good run, so
    // both ways out must leave the window in the same state.
    EXPECT_TRUE(v.BitBtn6()->isEnabled());
    EXPECT_EQ(v.DBGrid1()->query(), &v.tMovitemp());
    // Releases the lock before the count. The four work items of the quote must still be there: a
    // failed rebuild may not cost the user the lines on screen.
    holder.rollback();
    EXPECT_EQ(workItemCount(), 4);
}
