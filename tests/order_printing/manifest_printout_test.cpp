// The delivery manifest printed from an order's work rows: rooms in the order built, materials
// with their measures, resale products without, services left out; never another customer.

#include "SearchFixture.h"

#include "order_printing/U_Romaneio.h"
#include "orders_products/PrintWorkTables.h"
#include "platform/db/Transaction.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include "shell/U_DM.h"

#include "support/QStringPrinter.h"
#include "support/ReportTexts.h"

namespace {

// Prints the delivery manifest from work rows and reads the result back as text. A test seeds the
// company, a customer and the rows of an order, fetches the customer with romaneioCustomer, fills
// a RomaneioHeader and runs TF_Romaneio. The rooms must be built from the rows by MontaAmbientes
// before the printout runs, so the items have to be in place by then. The last test shows the same
// printout in the preview and saves a picture of it.
class ManifestPrintout : public searchtest::SearchFixture {
protected:
    // Each row gets the same unit and the same measures, 2.5 by 0.6, whatever its line.
    // Differences in the printed measures therefore come from the printout's rules and not from
    // the data.
    void item(int user, const QString& room, const QString& line, double qtde, const QString& description,
              const QString& description1 = {}) {
        addRowWithKey(QStringLiteral("X_MOVITEMP"),
                      {{QStringLiteral("USUARIO"), user}, {QStringLiteral("AMBIENTE"), room}, {QStringLiteral("LINHA"), line},
                       {QStringLiteral("QTDE"), qtde}, {QStringLiteral("DESCRICAO"), description},
                       {QStringLiteral("DESCRICAO1"), description1}, {QStringLiteral("UM"), QStringLiteral("M2")},
                       {QStringLiteral("COMPRIMENTO"), 2.5}, {QStringLiteral("LARGURA"), 0.6}},
                      QStringLiteral("COD1"), QStringLiteral("GEN_X_MOVITEMP_ID"));
    }
    report::Document print(const RomaneioHeader& header) {
        db::Transaction tr(dm->IBDatabase1());
        // The rooms are built and committed before the printout is created, since the printout
        // lists what this step leaves behind.
        orders_products::PrintWorkTables(tr).MontaAmbientes();
        tr.commit();
        TF_Romaneio printout(header, tr);
        return printout.run();
    }
};

} // namespace

TEST_F(ManifestPrintout, RoomsWithTheirDeliveredItemsAndTheCustomerOfTheOrder) {
    t.exec(QStringLiteral("UPDATE EMPRESA SET NOME = 'MARMORARIA', ENDERECO = 'RUA A', CIDADE = 'SANTOS'"));
    QVariantMap c = registerstest::person(QStringLiteral("JOSÉ PEDRA"), QStringLiteral("111.111.111-11"));
    c.insert(QStringLiteral("CLI_BAIRRO_COB"), QStringLiteral("CENTRO"));
    const int number = addCustomer(c);
    // The complement is given 50 characters, more than the 40 the manifest prints, so that the
    // shortening shows.
    item(1, QStringLiteral("SALA"), QStringLiteral("1"), 2, QStringLiteral("GRANITO PRETO"), QString(50, QLatin1Char('D')));
    item(1, QStringLiteral("SALA"), QStringLiteral("2"), 4, QStringLiteral("CUBA"));
    item(1, QStringLiteral("SALA"), QStringLiteral("3"), 1, QStringLiteral("INSTALAÇÃO"));
    item(1, QStringLiteral("VARANDA"), QStringLiteral("4"), 1, QStringLiteral("MÃO DE OBRA"));
    // A row of user 2. Its room "QUARTO" must not appear among the rooms checked below, which
    // shows that the manifest keeps to one user's rows.
    item(2, QStringLiteral("QUARTO"), QStringLiteral("1"), 1, QStringLiteral("DE OUTRO"));

    db::Transaction tr(dm->IBDatabase1());
    const auto customer = romaneioCustomer(tr, QString::number(number));
    // Stops the test here if the customer is missing, since the result is dereferenced for the
    // header below.
    ASSERT_TRUE(customer);
    RomaneioHeader h;
    h.numero = QStringLiteral("1203");
    h.data = QStringLiteral("01/03/2024");
    h.vendedor = QStringLiteral("ANA");
    h.cliente = *customer;
    const report::Document doc = print(h);
    // Has to stop the test when it fails, because the first page is used directly afterwards.
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& page = doc.pages[0];
    EXPECT_EQ(page.find(QStringLiteral("QREmpresa"))->text(), QStringLiteral("MARMORARIA"));
    EXPECT_EQ(page.find(QStringLiteral("QRTipo"))->text(), QStringLiteral("PEDIDO"));
    EXPECT_EQ(page.find(QStringLiteral("QRNumero"))->text(), QStringLiteral("Numero.: 1203"));
    EXPECT_EQ(page.find(QStringLiteral("QRNome"))->text(), QStringLiteral("Nome do Cliente: JOSÉ PEDRA"));
    // The district comes from CLI_BAIRRO_COB, the column filled in above.
    EXPECT_EQ(page.find(QStringLiteral("QRBairro"))->text(), QStringLiteral("Bairro...............: CENTRO"));
    EXPECT_EQ(page.find(QStringLiteral("QRArqCelular"))->text(), QStringLiteral("Celular: "));   // no architect
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRAmbiente")), (QStringList{QStringLiteral("SALA"), QStringLiteral("VARANDA")}));
    // The slab with its measures, the resale product without; services and labour are not delivered,
    // and a room of nothing but labour prints one empty line (blank texts leave no element).
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRDescricao")), (QStringList{QStringLiteral("GRANITO PRETO"), QStringLiteral("CUBA")}));
    // One quantity for each printed line: 2 for the slab, 4 for the resale product and 0 for the
    // empty line of "VARANDA". The service in "SALA" leaves no line at all, because that room has
    // other items to show.
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRQtde")), (QStringList{QStringLiteral("2,00"), QStringLiteral("4,00"), QStringLiteral("0,00")}));
    // The resale product is stored with a length of 2.5 as well, yet prints none. The two values
    // belong to the slab and to the empty line, and the "X" below follows the same pattern.
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRComprimento")), (QStringList{QStringLiteral("2,50"), QStringLiteral("0,00")}));
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRX")), (QStringList{QStringLiteral("X"), QStringLiteral("X")}));
    // The complement's forty characters, wrapped under the description rather than cut.
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRDescricao1")).value(0).remove(QLatin1Char('\n')), QString(40, QLatin1Char('D')));
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRCliente4")), QStringList{QStringLiteral("JOSÉ PEDRA")});
    EXPECT_EQ(page.find(QStringLiteral("QRVendedor"))->text(), QStringLiteral("ANA"));
    EXPECT_TRUE(page.find(QStringLiteral("QREnderecoEmpresa"))->text().startsWith(QStringLiteral("RUA A - Fone: ")));
}

TEST_F(ManifestPrintout, ACustomerNotFoundIsNoCustomer) {
    db::Transaction tr(dm->IBDatabase1());
    // An empty code, a number no customer has here and a text that is no number must each give an
    // empty result, not an error.
    for (const char* code : {"", "999", "ABC"})
        EXPECT_FALSE(romaneioCustomer(tr, QString::fromLatin1(code))) << code;
}

// A picture of the manifest in the preview, to look at. Written only when TARVO_SCREENSHOT_DIR
// names a folder.
TEST_F(ManifestPrintout, Screenshot) {
    const QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    // Creates the folder if needed, as saving the picture does not do it and would fail.
    QDir().mkpath(dir);
    t.exec(QStringLiteral("UPDATE EMPRESA SET NOME = 'MARMORARIA PEDRA BONITA', ENDERECO = 'RUA DAS PEDRAS, 100', "
                          "TELEFONE = '(13) 3333-4444', CEP = '11010-000', BAIRRO = 'CENTRO', CIDADE = 'SANTOS', ESTADO = 'SP', "
                          "EMAIL = 'contato@pedrabonita.com.br'"));
    const int number = addCustomer(registerstest::person(QStringLiteral("José da Silva Pedreira"), QStringLiteral("111.111.111-11")));
    item(1, QStringLiteral("COZINHA"), QStringLiteral("1"), 1, QStringLiteral("GRANITO PRETO SÃO GABRIEL"), QStringLiteral("BANCADA COM FURO PARA CUBA"));
    item(1, QStringLiteral("COZINHA"), QStringLiteral("2"), 1, QStringLiteral("CUBA INOX 40X34"));
    item(1, QStringLiteral("BANHEIRO"), QStringLiteral("1"), 2, QStringLiteral("MÁRMORE CARRARA"), QStringLiteral("SOLEIRA"));
    db::Transaction tr(dm->IBDatabase1());
    RomaneioHeader h;
    h.numero = QStringLiteral("1203");
    h.data = QStringLiteral("01/03/2024");
    h.vendedor = QStringLiteral("ANA PAULA");
    h.arquiteto = QStringLiteral("ARQ. MARINA COSTA");
    h.arquitetoCelular = QStringLiteral("(13) 99999-0000");
    h.cliente = *romaneioCustomer(tr, QString::number(number));
    {
        // The rooms are built in a transaction of their own, committed and closed within this
        // block, so that they are in place before the printout below is created on the one opened
        // earlier.
        db::Transaction build(dm->IBDatabase1());
        orders_products::PrintWorkTables(build).MontaAmbientes();
        build.commit();
    }
    // The preview shows a report obtained from this object, so the printout is declared first and
    // outlives the dialog.
    TF_Romaneio printout(h, tr);
    report::PreviewDialog preview(printout.report());
    preview.resize(1000, 900);
    testsupport::activate(&preview);
    // Lets pending events run so that the preview has been drawn before it is grabbed.
    testsupport::settle();
    // save returns false when the file cannot be written, and the test then fails instead of
    // leaving no picture unnoticed.
    EXPECT_TRUE(preview.grab().save(dir + QStringLiteral("/manifest-preview.png")));
}
