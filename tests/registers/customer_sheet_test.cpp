// The customer's record sheet, printed from the register into the preview: what its page holds.

#include "RegisterFixture.h"

#include "platform/report/Painter.h"
#include "platform/report/Preview.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "registers/FieldEdits.h"
#include "registers/U_Clientes.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// Prints the customer's record sheet from the register and checks the page as a model of named
// elements, not as pixels. SetUp stores one customer, opens the register and searches for her,
// because the sheet prints the record the register stands on. printSheet() then clicks the print
// button and takes the document out of the preview while that dialog is open. The tests look
// elements up by item name, which for the printed values is the column name.
class CustomerSheet : public registerstest::RegisterFixture {
protected:
    void SetUp() override {
        QVariantMap row = registerstest::person(QStringLiteral("Maria Souza"), QStringLiteral("529.982.247-25"));
        row.insert(QStringLiteral("CLI_RG"), QStringLiteral("12.345.678-9"));
        row.insert(QStringLiteral("CLI_DATA_NASC"), QDate(1975, 8, 20));
        row.insert(QStringLiteral("CLI_LOCAL_NASC"), QStringLiteral("Campinas"));
        row.insert(QStringLiteral("CLI_NACIONALIDADE"), QStringLiteral("Brasileira"));
        row.insert(QStringLiteral("CLI_NUM"), QStringLiteral("10"));
        row.insert(QStringLiteral("CLI_BAIRRO"), QStringLiteral("Centro"));
        row.insert(QStringLiteral("CLI_CIDADE"), QStringLiteral("São Paulo"));
        row.insert(QStringLiteral("CLI_UF"), QStringLiteral("SP"));
        row.insert(QStringLiteral("CLI_BAIRRO_COB"), QStringLiteral("Centro"));
        row.insert(QStringLiteral("CLI_CIDADE_COB"), QStringLiteral("São Paulo"));
        row.insert(QStringLiteral("CLI_UF_COB"), QStringLiteral("SP"));
        row.insert(QStringLiteral("CLI_EMAIL"), QStringLiteral("maria@exemplo.com"));
        row.insert(QStringLiteral("CLI_REFERENCIA"), QStringLiteral("Em frente à praça"));
        // Stored so that the check for its absence from the page has something to catch.
        row.insert(QStringLiteral("CONTATO1"), QStringLiteral("Pessoa de Contato"));
        number = addCustomer(row);
        w = std::make_unique<TF_Clientes>();
        activate(w.get());
        // The handler leaves the dialog with "maria" typed, so the search closes on her row and
        // the register takes it over.
        scripted.modal().expect(QStringLiteral("F_Pesqcli"), [](QDialog& d) {
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("maria"));
        });
        click(w->bt_pesquisa());
    }
    void TearDown() override { w.reset(); }

    // Prints the sheet from the register and returns the pages the preview showed.
    report::Document printSheet(QString* caption = nullptr, QImage* shot = nullptr) {
        // Filled by the handler, which runs inside the click below, so it is complete when the
        // click returns. It is held by value because the caller uses it after the preview has
        // closed.
        report::Document doc;
        scripted.modal().expect(QStringLiteral("ReportPreview"), [&](QDialog& d) {
            // Casting to a reference throws std::bad_cast if the dialog is of another type, so a
            // wrong window cannot pass for an empty document.
            doc = dynamic_cast<report::PreviewDialog&>(d).document();
            if (caption)
                *caption = d.windowTitle();
            // The size is set and the events settled before the grab, so that the picture shows
            // the preview laid out at 900 by 1000.
            if (shot) {
                d.resize(900, 1000);
                settle();
                *shot = d.grab().toImage();
            }
        });
        click(w->SpeedButton3());
        return doc;
    }
    static QString textOf(const report::Page& page, const char* item) {
        const report::Element* e = page.find(QString::fromLatin1(item));
        return e ? e->text() : QStringLiteral("<none>");
    }

    int number = 0;
    std::unique_ptr<TF_Clientes> w;
};

} // namespace

TEST_F(CustomerSheet, PrintsTheRecordTheRegisterShowsOnOnePage) {
    QString caption;
    const report::Document doc = printSheet(&caption);
    EXPECT_EQ(caption, QStringLiteral("Impressão da Ficha Cadastral do Cliente"));
    // An assertion, since the page is indexed right below and a document without pages would be
    // read out of bounds.
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& page = doc.pages[0];
    EXPECT_TRUE(page.containsText(QStringLiteral("Ficha Cadastral do Cliente")));
    EXPECT_EQ(textOf(page, "QRSysDataData"), text::dateToStr(QDate::currentDate()));

    struct Expected { const char* column; QString text; };
    // Pairs each item with the text expected on paper. Dates come out day first, QDate(1975, 8,
    // 20) as "20/08/1975", and the person type prints as its stored code, "1".
    const Expected values[] = {
        {"CLI_NUMERO", QString::number(number)},
        {"CLI_TIPO", QStringLiteral("1")},
        {"CLI_DATA_CADASTRO", QStringLiteral("04/05/2020")},
        {"CLI_VENDEDOR", QStringLiteral("CARLOS")},
        {"CLI_NOME", QStringLiteral("Maria Souza")},
        {"CLI_CPF", QStringLiteral("529.982.247-25")},
        {"CLI_RG", QStringLiteral("12.345.678-9")},
        {"CLI_DATA_NASC", QStringLiteral("20/08/1975")},
        {"CLI_LOCAL_NASC", QStringLiteral("Campinas")},
        {"CLI_NACIONALIDADE", QStringLiteral("Brasileira")},
        {"CLI_ENDERECO", QStringLiteral("Rua das Pedras, 10")},
        {"CLI_BAIRRO", QStringLiteral("Centro")},
        {"CLI_CIDADE", QStringLiteral("São Paulo")},
        {"CLI_UF", QStringLiteral("SP")},
        {"CLI_CEP", QStringLiteral("01001-000")},
        {"CLI_TELEFONE", QStringLiteral("(11) 3333-4444")},
        {"CLI_EMAIL", QStringLiteral("maria@exemplo.com")},
        {"CLI_END_COB", QStringLiteral("Rua das Pedras, 10")},
        {"CLI_NUM", QStringLiteral("10")},
        {"CLI_CEP_COB", QStringLiteral("01001-000")},
        {"CLI_REFERENCIA", QStringLiteral("Em frente à praça")},
    };
    // The column name is added to each failure, as one line of code checks the whole table.
    for (const Expected& v : values)
        EXPECT_EQ(textOf(page, v.column), v.text) << v.column;
    // SetUp gives this column no value. The element is missing altogether, while its label "DT.
    // EXP.:" is still expected on the page below.
    EXPECT_EQ(page.find(QStringLiteral("CLI_DATA_EXP")), nullptr);   // an empty value prints nothing
    // Read as UTF-8 because "Número:" and "Endereço" hold accented letters; the item names looked
    // up through textOf() are plain ASCII, for which Latin-1 is enough.
    for (const char* label : {"Número:", "Pessoa:", "CPF/CNPJ:", "INSC/RG:", "DT. EXP.:", "Endereço do Cliente",
                              "Endereço de Cobrança", "Rua/Av", "Num.", "Obs:-"})
        EXPECT_TRUE(page.containsText(QString::fromUtf8(label))) << label;
    // The billing street's number stands at its right.
    EXPECT_GT(page.find(QStringLiteral("CLI_NUM"))->rect.left(), page.find(QStringLiteral("CLI_END_COB"))->rect.right());
    EXPECT_FALSE(page.containsText(QStringLiteral("Pessoa de Contato")));   // contact persons are not printed
}

// SetUp has already searched for Maria and the window is open when Zeca is stored. A sheet tied to
// the first search, or to the rows read at opening, would print the wrong name.
TEST_F(CustomerSheet, PrintsTheRecordOfTheLatestSearch) {
    addCustomer(registerstest::person(QStringLiteral("Zeca Moura"), QStringLiteral("123.456.789-09")));
    scripted.modal().expect(QStringLiteral("F_Pesqcli"), [](QDialog& d) {
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("zeca"));
    });
    click(w->bt_pesquisa());
    const report::Document doc = printSheet();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(textOf(doc.pages[0], "CLI_NOME"), QStringLiteral("Zeca Moura"));
}

// Pictures of the register and of its record sheet's preview, to look at. Written only when
// TARVO_SCREENSHOT_DIR names a folder.
TEST_F(CustomerSheet, Screenshots) {
    const QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    // An unset variable reads as an empty string, so unset and empty both skip the test.
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    // QImage::save does not create folders and would return false; mkpath creates the missing
    // parents too and accepts a folder that exists.
    QDir().mkpath(dir);
    QImage preview;
    const report::Document doc = printSheet(nullptr, &preview);
    EXPECT_TRUE(preview.save(dir + QStringLiteral("/customer-record-sheet-preview.png")));
    // Drawn straight from the document's first page, so this picture holds the sheet without the
    // preview window around it.
    EXPECT_TRUE(report::renderPage(doc.pages.at(0), 96).save(dir + QStringLiteral("/customer-record-sheet-page.png")));
    // The register altering the customer, once the person type was left.
    click(w->bt_alterar());
    pressKey(w->DBEdit2(), Qt::Key_Return);
    EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/customer-register.png")));
}
