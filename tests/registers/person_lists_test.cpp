// The four address lists printed as a user prints them: each in code order and then in name
// order from the same open window, read off the page model.

#include "RegisterFixture.h"

#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "registers/PersonLists.h"

#include <QPushButton>
#include <QRadioButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// Fills a table, opens its list window, presses the print button and reads the pages that the
// preview was given. addTwoOf writes rows whose name order is the reverse of their code order,
// print captures the document from the scripted preview, and blockNames reduces it to the names as
// printed, so a wrong sort shows up as a swapped pair. Each test writes its rows first, then
// activates the window, then prints.
class PersonLists : public registerstest::RegisterFixture {
protected:
    // Two rows whose codes run against their names: ZELIA is written first, ABEL second.
    void addTwoOf(const QString& table) {
        // Customers go through the fixture's own helpers and no code is given here, so the order
        // of the two calls is what puts ZELIA ahead of ABEL.
        if (table == QLatin1String("CLIENTES")) {
            QVariantMap zelia = registerstest::person(QStringLiteral("ZELIA"), QStringLiteral("529.982.247-25"));
            zelia.insert(QStringLiteral("CLI_EMAIL"), QStringLiteral("zelia@casa.com"));
            addCustomer(zelia);
            addCustomer(registerstest::person(QStringLiteral("ABEL"), QStringLiteral("111.444.777-35")));
            return;
        }
        // The other tables keep the name in different columns: RAZAO for suppliers, DESCRICAO for
        // architects, and NOME for whatever is left, here the contacts.
        const QString name = table == QLatin1String("FORNECEDORES") ? QStringLiteral("RAZAO")
                             : table == QLatin1String("ARQUITETO")  ? QStringLiteral("DESCRICAO")
                                                                    : QStringLiteral("NOME");
        // The mixed-case e-mail tells the lists that print it as stored from the one that prints
        // it in lower case.
        addRow(table, {{QStringLiteral("CODIGO"), 1}, {name, QStringLiteral("ZELIA")},
                       {QStringLiteral("ENDERECO"), QStringLiteral("Rua A, 1")}, {QStringLiteral("BAIRRO"), QStringLiteral("Centro")},
                       {QStringLiteral("CEP"), QStringLiteral("13000-000")}, {QStringLiteral("CIDADE"), QStringLiteral("Campinas")},
                       {QStringLiteral("UF"), QStringLiteral("SP")}, {QStringLiteral("EMAIL"), QStringLiteral("Zelia@Casa.COM")}});
        addRow(table, {{QStringLiteral("CODIGO"), 2}, {name, QStringLiteral("ABEL")}});
    }
    // Prints from the open window and returns the pages the preview showed.
    report::Document print(registers::PersonListWindow& w) {
        report::Document doc;
        // Scripted before the click, because the preview opens while the click is handled. The
        // document is kept in a local so that it outlives the dialog.
        scripted.modal().expect(QStringLiteral("ReportPreview"),
                                [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
        click(w.printButton());
        return doc;
    }
    // Keeps what follows the first " - ", so "1 - ZELIA" gives ZELIA; a text without that
    // separator gives an empty name.
    static QStringList blockNames(const report::Document& doc) {
        QStringList names;
        for (const report::Page& p : doc.pages)
            for (const report::Element* e : p.findAll(QStringLiteral("QRNome")))
                names << e->text().section(QStringLiteral(" - "), 1);
        return names;
    }
};

} // namespace

TEST_F(PersonLists, EachListPrintsItsRowsInCodeOrderAndThenInNameOrder) {
    struct Case {
        // Each factory makes a different window class but returns it as the common base, which
        // lets one loop test them all.
        std::function<registers::PersonListWindow*()> make;
        QString table, objectName, title, nameCaption, codeOrder, email;
        bool pageNumber;
    };
    const Case cases[] = {
        {[] { return new TF_Relcli; }, QStringLiteral("CLIENTES"), QStringLiteral("F_Relcli"),
         QStringLiteral("Relação de Clientes"), QStringLiteral("CÓDIGO/NOME:"), QStringLiteral("Em Ordem de Código"),
         QStringLiteral("zelia@casa.com"), true},
        {[] { return new TF_Relfor; }, QStringLiteral("FORNECEDORES"), QStringLiteral("F_Relfor"),
         QStringLiteral("Relação de Fornecedores"), QStringLiteral("CÓDIGO/NOME"), QStringLiteral("Em Ordem de Códigos"),
         QStringLiteral("Zelia@Casa.COM"), false},
        {[] { return new TF_Relarquiteto; }, QStringLiteral("ARQUITETO"), QStringLiteral("F_Relarquiteto"),
         QStringLiteral("Relação de Arquitetos"), QStringLiteral("CÓDIGO/NOME"), QStringLiteral("Por Ordem de Códigos"),
         QStringLiteral("Zelia@Casa.COM"), true},
        {[] { return new TF_Relcont; }, QStringLiteral("CONTATOS"), QStringLiteral("F_Relcont"),
         QStringLiteral("Relação de Contatos"), QStringLiteral("CÓDIGO/NOME:"), QStringLiteral("Em Ordem de Código"),
         QStringLiteral("zelia@casa.com"), true},   // the contacts' e-mail in lower case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        addTwoOf(c.table);
        // Takes ownership of the new window, which is destroyed at the end of its turn, before the
        // next table is filled.
        std::unique_ptr<registers::PersonListWindow> w(c.make());
        activate(w.get());
        EXPECT_EQ(w->objectName(), c.objectName);
        EXPECT_EQ(w->windowTitle(), c.title);
        EXPECT_TRUE(w->nameOrder()->isChecked());   // alphabetical at opening
        EXPECT_EQ(w->codeOrder()->text(), c.codeOrder);

        // The window opens in name order, so the code order has to be chosen first; going back to
        // names afterwards shows that a second print follows the new choice.
        w->codeOrder()->setChecked(true);
        const report::Document byCode = print(*w);
        EXPECT_TRUE(w->isVisible());   // stays open for another print
        EXPECT_EQ(blockNames(byCode), (QStringList{QStringLiteral("ZELIA"), QStringLiteral("ABEL")}));
        w->nameOrder()->setChecked(true);
        const report::Document byName = print(*w);
        EXPECT_EQ(blockNames(byName), (QStringList{QStringLiteral("ABEL"), QStringLiteral("ZELIA")}));

        ASSERT_EQ(byName.pageCount(), 1);
        const report::Page& page = byName.pages[0];
        EXPECT_EQ(page.find(QStringLiteral("QRLabelTitulo"))->text(), c.title);
        // Comparing the two booleans checks absence too: the suppliers' list must not carry a page
        // number.
        EXPECT_EQ(page.containsText(QStringLiteral("Pag.: 1")), c.pageNumber);
        EXPECT_TRUE(page.containsText(c.nameCaption));
        EXPECT_NE(page.find(QStringLiteral("QRSysDataHora")), nullptr);
        EXPECT_TRUE(page.containsText(c.email));
        w->close();
    }
}

TEST_F(PersonLists, TheAddressLineJoinsStreetDistrictPostalCodeCityAndState) {
    addTwoOf(QStringLiteral("CONTATOS"));
    TF_Relcont w;
    activate(&w);
    const report::Document doc = print(w);
    ASSERT_EQ(doc.pageCount(), 1);
    const auto addresses = doc.pages[0].findAll(QStringLiteral("QREndereco"));
    ASSERT_EQ(addresses.size(), 2u);
    // Empty parts leave their separators in place: the hyphen between street and district, the CEP
    // label, the spaced hyphen before the city and the last hyphen before the state.
    EXPECT_EQ(addresses[0]->text(), QStringLiteral("-  CEP:  - -"));   // ABEL has no address
    EXPECT_EQ(addresses[1]->text(), QStringLiteral("Rua A, 1-Centro  CEP: 13000-000 - Campinas-SP"));
}

TEST_F(PersonLists, ALongListGoesOnOverNumberedPagesEachWithItsHeader) {
    // Padding to three digits keeps ARQ 002 ahead of ARQ 010, so name order and code order agree.
    for (int i = 1; i <= 60; ++i)
        addRow(QStringLiteral("ARQUITETO"),
               {{QStringLiteral("CODIGO"), i}, {QStringLiteral("DESCRICAO"), QStringLiteral("ARQ %1").arg(i, 3, 10, QLatin1Char('0'))}});
    TF_Relarquiteto w;
    activate(&w);
    const report::Document doc = print(w);
    // With a single page the loop below would prove nothing about continuation. The sum of blocks
    // then shows a row dropped or repeated at a page break.
    ASSERT_GT(doc.pageCount(), 1);
    int blocks = 0;
    for (const report::Page& p : doc.pages) {
        EXPECT_TRUE(p.containsText(QStringLiteral("Pag.: %1").arg(p.number)));
        EXPECT_TRUE(p.containsText(QStringLiteral("Relação de Arquitetos")));
        blocks += static_cast<int>(p.findAll(QStringLiteral("QRNome")).size());
    }
    EXPECT_EQ(blocks, 60);
}
