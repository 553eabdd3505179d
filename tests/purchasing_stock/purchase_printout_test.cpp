// The printed purchase document: the code column chosen by the option, the company's logo decoded
// from the database, the footer's address, and a document without items.

#include "PurchaseFixture.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/PageModel.h"
#include "purchasing_stock/U_Relpedfab.h"
#include "shell/U_DM.h"
#include "shell/WorkRows.h"


#include "support/QStringPrinter.h"

using namespace purchasing_stock;

namespace {

// Fills the work table X_AMX_ENTRADA1 with item rows, prints a PrintedPurchase through
// TF_Relpedfab and reads the resulting pages by element name. A test sets up its rows or company
// data first, since print() opens the work query when it is called. textOf() turns an element into
// text that can be compared, while the logo is checked through the element's image.
class PurchasePrintout : public purchasetest::PurchaseFixture {
protected:
    void addWorkRow(int material, const QString& fabricante, double qtde, double valor, double m2) {
        addRowWithKey(QStringLiteral("X_AMX_ENTRADA1"),
                      {{QStringLiteral("COD_PRO"), material}, {QStringLiteral("N_FABRICANTE"), fabricante},
                       {QStringLiteral("PRODUTO"), QStringLiteral("GRANITO PRETO")}, {QStringLiteral("QTDE"), qtde},
                       {QStringLiteral("VALOR"), valor}, {QStringLiteral("QTDE_M2"), m2}, {QStringLiteral("USUARIO"), 1}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_X_AMX_ENTRADA1_ID"));
    }
    // The transaction, the query and the printout last only for this call; the Document is
    // returned by value, so its pages can be read after they are gone.
    report::Document print(const PrintedPurchase& d) {
        db::Transaction tr(DM()->IBDatabase1());
        db::Query work(tr);
        shell::workrows::open(work, QStringLiteral("X_AMX_ENTRADA1"), QStringLiteral("CODIGO"));
        TF_Relpedfab printout(d, work, tr);
        return printout.run();
    }
    static QString textOf(const report::Page& page, const char* name) {
        const report::Element* e = page.find(QString::fromLatin1(name));
        return e ? e->text() : QStringLiteral("<none>");
    }
};

} // namespace

TEST_F(PurchasePrintout, TheCodeColumnFollowsTheOption) {
    addWorkRow(42, QStringLiteral("GP-01"), 3, 10, 0);
    struct Case {
        const char* option;
        const char* title;
        const char* code;
    };
    // C and the empty option both print the material's code 42, and only the spacing of the title
    // tells them apart. F prints N_FABRICANTE, here GP-01.
    const Case cases[] = {{"C", "COD.PROD", "42"}, {"F", "COD.FABR", "GP-01"}, {"", "COD. PROD.", "42"}};
    for (const Case& c : cases) {
        PrintedPurchase d;
        d.kind = PurchaseKind::Product;
        d.codeColumn = QString::fromLatin1(c.option);
        const report::Document doc = print(d);
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(textOf(doc.pages[0], "QRLabelCodigo"), QString::fromLatin1(c.title)) << c.option;
        EXPECT_EQ(textOf(doc.pages[0], "QRLabelCod"), QString::fromLatin1(c.code)) << c.option;
        // 3 at 10 give 30,00 whichever column is printed; the row's QTDE_M2 of 0 does not enter
        // the total.
        EXPECT_EQ(textOf(doc.pages[0], "QRLabelTotal"), QStringLiteral("30,00"));
    }
}

TEST_F(PurchasePrintout, TheLogoIsDecodedFromTheCompanyRowAndTheFooterCarriesItsAddress) {
    t.exec(QStringLiteral("UPDATE EMPRESA SET ENDERECO = 'RUA DAS PEDRAS, 10', TELEFONE = '(11) 3333-4444', CEP = '01001-000', "
                          "BAIRRO = 'CENTRO', CIDADE = 'SAO PAULO', ESTADO = 'SP', EMAIL = 'compras@exemplo.com'"));
    PrintedPurchase d;
    d.statusText = QStringLiteral("ORÇAMENTO");
    d.number = QStringLiteral("7");
    report::Document doc = print(d);
    ASSERT_EQ(doc.pageCount(), 1);   // no items: the headers and the summary all the same
    const report::Element* logo = doc.pages[0].find(QStringLiteral("QRImage1"));
    // With no logo set yet, the element may be absent or present with a null image; both count as
    // no logo.
    EXPECT_TRUE(logo == nullptr || logo->image.isNull());
    EXPECT_EQ(textOf(doc.pages[0], "QRLabelTitulo"), QStringLiteral("ORÇAMENTO - N. 7"));
    EXPECT_EQ(textOf(doc.pages[0], "QRLabelEndereco"),
              QStringLiteral("RUA DAS PEDRAS, 10 - Fone: (11) 3333-4444 CEP: 01001-000 - CENTRO - SAO PAULO-SP - compras@exemplo.com"));

    setCompanyLogo(40, 20, Qt::red);
    doc = print(d);
    // Looked up again because assigning doc replaced the pages the earlier pointer led into.
    logo = doc.pages[0].find(QStringLiteral("QRImage1"));
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->image.isNull());
}
