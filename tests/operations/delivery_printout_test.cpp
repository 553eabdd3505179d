// The printed delivery order, printed from the delivery order window as the shop prints it: the
// number (with "/EX" for an exceptional one), the customer, the architect, the items without
// prices, the delivery note, the delivery date or its blank line, the signatures and the logo.

#include "OperationsFixture.h"

#include "operations/U_Consped_rm.h"
#include "operations/U_Vendas_rm.h"
#include "platform/db/Query.h"
#include "platform/report/Preview.h"

#include <QPushButton>

#include "support/QStringPrinter.h"
#include "support/ReportLayout.h"
#include "support/ReportTexts.h"

using namespace testsupport;

namespace {

// Seeds a database with company, note, architect and order rows, then prints a delivery order
// through the real windows and compares the resulting document element by element. Each test first
// sets the company's type and logo, adds its own delivery order, and hands that order's code to
// the print helper, which returns the document taken from the preview. The text and logo helpers
// look at the first page alone, while textsOf gathers an element's texts over the document, which
// is how repeated headings and item lines are counted.
class DeliveryPrintout : public operationstest::OperationsFixture {
protected:
    DeliveryPrintout() {
        // These are updates, not inserts, so the company and text rows must already exist by now.
        // TIPO and LOGO are left out because the tests set them through company().
        exec(QStringLiteral("UPDATE EMPRESA SET NOME = 'MARMORARIA PEDRA', ENDERECO = 'RUA A, 1', TELEFONE = '3333-0000', "
                            "CEP = '11000-000', BAIRRO = 'CENTRO', CIDADE = 'SANTOS', ESTADO = 'SP', EMAIL = 'loja@pedra.com'"));
        exec(QStringLiteral("UPDATE TEXTOS SET ENTREGA = :P1"), {QStringLiteral("Confira as peças antes de assinar.\nNão aceitamos devoluções.")});
        // The delivery order refers to the architect by this DESCRICAO, so the name must match for
        // the two phone numbers to reach the print.
        addRowWithKey(QStringLiteral("ARQUITETO"), {{QStringLiteral("DESCRICAO"), QStringLiteral("ARQ UM")},
                                                     {QStringLiteral("TELEFONE"), QStringLiteral("3222-1111")},
                                                     {QStringLiteral("CELULAR"), QStringLiteral("99999-1111")}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_ARQUITETO_ID"));
        // Supplies an order number to hang delivery orders on; the printed items are those passed
        // to addDeliveryOrder, not this one.
        order = addOrderWithItems({{QStringLiteral("GRANITO"), QStringLiteral("1")}});
    }
    void company(const QString& tipo, const QByteArray& logo) { exec(QStringLiteral("UPDATE EMPRESA SET TIPO = :P1, LOGO = :P2"), {tipo, logo}); }
    // Chooses the delivery order in the search, lets the order window load it when the search
    // closes, then prints from that window. If no preview is captured, the returned document has
    // no pages and the callers' page count assertion fails.
    report::Document print(int codigo) {
        consultDelivery([codigo](TF_Consped_rm& s) {
            // The search opens on the orders still to deliver, so without this wider list an
            // already delivered one could not be located.
            click(s.RadioButton(6));
            // A failed assertion here leaves just this lambda; print() itself carries on to the
            // button.
            ASSERT_TRUE(s.Qy_Movimento().locate(QStringLiteral("CODIGO"), codigo));
        });
        report::Document doc;
        // Must be registered before the click, since the preview is a modal dialog that is
        // answered while the click is being handled. The document is copied out so that it
        // outlives the dialog.
        scripted.modal().expect(QStringLiteral("ReportPreview"), [&doc](QDialog& d) {
            doc = static_cast<report::PreviewDialog&>(d).document();
        });
        click(deliveryWindow().BitBtn3());
        return doc;
    }
    // Returns "(none)" for a missing page or element, so that an element left off the page is told
    // apart from one printed blank.
    static QString text(const report::Document& doc, const char* name) {
        const report::Element* e = doc.pages.empty() ? nullptr : doc.pages.front().find(QString::fromLatin1(name));
        return e ? e->text() : QStringLiteral("(none)");
    }
    // Needs at least one page, so callers assert the page count first. An element present with a
    // null image counts as no logo.
    static bool logoPrinted(const report::Document& doc) {
        const report::Element* e = doc.pages.front().find(QStringLiteral("QRLogo"));
        return e && !e->image.isNull();
    }

    int order = 0;
};

} // namespace

TEST_F(DeliveryPrintout, AnExceptionalDeliveredOneWithItsArchitectItemsAndLogo) {
    company(QStringLiteral("1"), operationstest::jpegPicture());
    // The other tests pass no FINAL, TIPO or DT_ENTREGA, and so expect no "/EX" in the title. The
    // 500 in TOTAL_VISTA gives the later no-prices check something to find should a price be
    // printed.
    const int codigo = addDeliveryOrder(order, 2, {{QStringLiteral("FINAL"), QStringLiteral("1")}, {QStringLiteral("TIPO"), QStringLiteral("2")},
                                                   {QStringLiteral("DT_ENTREGA"), QDate(2024, 5, 20)},
                                                   {QStringLiteral("ARQUITETO"), QStringLiteral("ARQ UM")}},
                                        {{{QStringLiteral("QTDE"), 2.0}, {QStringLiteral("DESCRICAO"), QStringLiteral("GRANITO PRETO")},
                                          {QStringLiteral("DESCRICAO1"), QStringLiteral("POLIDO")}, {QStringLiteral("COD_PRODUTO"), QStringLiteral("111")},
                                          {QStringLiteral("UM"), QStringLiteral("M2")}, {QStringLiteral("TOTAL_VISTA"), 500.0}},
                                         {{QStringLiteral("QTDE"), 1234.5}, {QStringLiteral("DESCRICAO"), QStringLiteral("CUBA INOX")},
                                          {QStringLiteral("COD_PRODUTO"), QStringLiteral("112")}, {QStringLiteral("UM"), QStringLiteral("PC")}},
                                         {{QStringLiteral("QTDE"), 1.0}, {QStringLiteral("DESCRICAO"), QString(60, QLatin1Char('S'))},
                                          {QStringLiteral("DESCRICAO1"), QStringLiteral("bordas boleadas e furos para torneira ").repeated(2).left(60)},
                                          {QStringLiteral("COD_PRODUTO"), QStringLiteral("113")}, {QStringLiteral("UM"), QStringLiteral("PC")}}});
    const report::Document doc = print(codigo);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(logoPrinted(doc));
    EXPECT_EQ(text(doc, "QREmpresa"), QStringLiteral("MARMORARIA PEDRA"));
    // Order number, sequence within the order, then the delivery order's own code: order 7,
    // sequence 2 and code 12 would give "7/2-12/EX".
    EXPECT_EQ(text(doc, "QRTitulo"), QStringLiteral("Romaneio de Entrega: %1/2-%2/EX").arg(order).arg(codigo));
    EXPECT_EQ(text(doc, "QRData"), QStringLiteral("Data 02/05/2024"));
    EXPECT_EQ(text(doc, "QRPagina"), QStringLiteral("Pag.: 1"));
    EXPECT_EQ(text(doc, "QRNome"), QStringLiteral("Nome do Cliente: Marmoraria Cliente Bom"));
    EXPECT_EQ(text(doc, "QREndereco"), QStringLiteral("Endereço..........: Rua das Pedras, 10"));
    EXPECT_EQ(text(doc, "QRCpf"), QStringLiteral("CPF/CNPJ.........: 529.982.247-25"));
    EXPECT_EQ(text(doc, "QRTelefone"), QStringLiteral("Telefone............: (11) 3333-4444"));
    EXPECT_EQ(text(doc, "QRArquiteto"), QStringLiteral("Arquiteto: ARQ UM"));
    EXPECT_EQ(text(doc, "QRArqCelular"), QStringLiteral("Celular: 99999-1111"));
    EXPECT_EQ(text(doc, "QRArqTelefone"), QStringLiteral("Telefone: 3222-1111"));
    EXPECT_EQ(text(doc, "QRCabQtde"), QStringLiteral("Qtde.:"));
    // Quantities take two decimals, a decimal comma and a dot for thousands, whatever the unit:
    // 1234.5 pieces become "1.234,50".
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRQtde")), (QStringList{QStringLiteral("2,00"), QStringLiteral("1.234,50"), QStringLiteral("1,00")}));
    const QStringList descriptions = textsOf(doc, QStringLiteral("QRDescricao"));
    // Guards the access to descriptions[2] below.
    ASSERT_EQ(descriptions.size(), 3);
    // The complement goes in brackets with a trailing space; an item without DESCRICAO1 gets its
    // bare description, with no empty brackets.
    EXPECT_EQ(descriptions.mid(0, 2), (QStringList{QStringLiteral("GRANITO PRETO ( POLIDO ) "), QStringLiteral("CUBA INOX")}));
    // A long complement wraps onto more lines instead of being cut.
    EXPECT_TRUE(descriptions[2].contains(QLatin1Char('\n')));
    // Line breaks and spaces are dropped from both sides because wrapping may move them. What
    // remains is a count: 60 letters S, two brackets and the 51 non-space characters of the
    // complement, 113 in all, so a cut text would come out shorter.
    EXPECT_EQ(QString(descriptions[2]).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')).size(),
              QString(QString(60, QLatin1Char('S')) + QStringLiteral("(") +
                      QStringLiteral("bordas boleadas e furos para torneira ").repeated(2).left(60).trimmed() + QStringLiteral(")"))
                  .remove(QLatin1Char(' ')).size());
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRCodigo")), (QStringList{QStringLiteral("111"), QStringLiteral("112"), QStringLiteral("113")}));
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRUm")), (QStringList{QStringLiteral("M2"), QStringLiteral("PC"), QStringLiteral("PC")}));
    // No prices anywhere.
    EXPECT_FALSE(doc.pages.front().containsText(QStringLiteral("500")));
    EXPECT_EQ(text(doc, "QREntrega"), QStringLiteral("Confira as peças antes de assinar.\nNão aceitamos devoluções."));
    EXPECT_EQ(text(doc, "QRDataEntrega"), QStringLiteral("Entregue em: 20/05/2024"));
    EXPECT_EQ(text(doc, "QREntregador"), QStringLiteral("Entregador:"));
    EXPECT_EQ(text(doc, "QRResponsavel"), QStringLiteral("Responsável pela Obra"));
    EXPECT_EQ(text(doc, "QRResponsavelNome"), QStringLiteral("Nome:"));
    EXPECT_EQ(text(doc, "QRResponsavelRg"), QStringLiteral("RG/CPF:"));
    // Two separate elements carry the same label; joining their lists checks that both are
    // printed, once each.
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRObs1")) + textsOf(doc, QStringLiteral("QRObs2")), QStringList(2, QStringLiteral("Obs.:")));
    EXPECT_EQ(text(doc, "QREnderecoEmpresa"),
              QStringLiteral("RUA A, 1 - Fone: 3333-0000 CEP: 11000-000 - CENTRO - SANTOS-SP - loja@pedra.com"));
    // Comparing with an empty list, rather than testing for emptiness, makes a failure show the
    // faults found.
    EXPECT_EQ(layoutFaults(doc), QStringList());
}

TEST_F(DeliveryPrintout, AWalkInCustomerWithoutArchitectItemsOrLogo) {
    struct Case { QString tipo; QByteArray logo; };
    // Two independent reasons for having no logo: a valid picture with TIPO "0", and TIPO "1" with
    // bytes that cannot be decoded. The second must still print the rest of the page.
    const Case cases[] = {{QStringLiteral("0"), operationstest::jpegPicture()}, {QStringLiteral("1"), QByteArray("not a picture")}};
    // Added once and printed in both passes, since just the company row differs between them.
    // NOMCLI is given here because this is the name expected on the print.
    const int codigo = addDeliveryOrder(order, 1, {{QStringLiteral("CODCLI"), QString::number(walkIn)},
                                                   {QStringLiteral("NOMCLI"), QStringLiteral("Zé da Obra Nova")}}, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipo.toStdString());
        // Has to come before print(), which must find this case's type and logo in the database.
        company(c.tipo, c.logo);
        const report::Document doc = print(codigo);
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_FALSE(logoPrinted(doc));
        EXPECT_EQ(text(doc, "QRTitulo"), QStringLiteral("Romaneio de Entrega: %1/1-%2").arg(order).arg(codigo));
        EXPECT_EQ(text(doc, "QRNome"), QStringLiteral("Nome do Cliente: Zé da Obra Nova"));
        // The architect labels stay, with nothing after the colon, when the order names no
        // architect.
        EXPECT_EQ(text(doc, "QRArquiteto"), QStringLiteral("Arquiteto: "));
        EXPECT_EQ(text(doc, "QRArqCelular"), QStringLiteral("Celular: "));
        EXPECT_EQ(text(doc, "QRCabDescricao"), QStringLiteral("Descrição:"));
        // With no items the column heading is still printed, but no item line follows it, not even
        // a blank one.
        EXPECT_TRUE(textsOf(doc, QStringLiteral("QRDescricao")).isEmpty());
        EXPECT_EQ(text(doc, "QRDataEntrega"), QStringLiteral("Data da Entrega: _____/_____/__________"));
        EXPECT_EQ(text(doc, "QREntregador"), QStringLiteral("Entregador:"));
        EXPECT_EQ(layoutFaults(doc), QStringList());
    }
}

TEST_F(DeliveryPrintout, ManyItemsRunOverPagesWithTheHeadingAndAddressOnEachAndTheSignaturesOnceAtTheEnd) {
    company(QStringLiteral("0"), QByteArray());
    QList<QVariantMap> items;
    QStringList codes;
    // Seventy items are meant to overflow one page. The codes run from 1001 to 1070 and are kept
    // in insertion order, to serve later as the expected list.
    for (int i = 1; i <= 70; ++i) {
        codes << QString::number(1000 + i);
        items.append({{QStringLiteral("QTDE"), 1.0}, {QStringLiteral("DESCRICAO"), QStringLiteral("PEÇA %1").arg(i)},
                      {QStringLiteral("COD_PRODUTO"), codes.last()}, {QStringLiteral("UM"), QStringLiteral("PC")}});
    }
    const int codigo = addDeliveryOrder(order, 1, {}, items);
    const report::Document doc = print(codigo);
    // A lower bound leaves room for layout changes, but with a single page the checks on
    // repetition would prove nothing, so the test stops here.
    ASSERT_GE(doc.pageCount(), 2);
    const int pages = doc.pageCount();
    // One identical title per page: with two pages the expected list holds the same text twice, so
    // a missing or doubled heading changes its length.
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRTitulo")), QStringList(pages, QStringLiteral("Romaneio de Entrega: %1/1-%2").arg(order).arg(codigo)));
    EXPECT_EQ(textsOf(doc, QStringLiteral("QREmpresa")), QStringList(pages, QStringLiteral("MARMORARIA PEDRA")));
    EXPECT_EQ(textsOf(doc, QStringLiteral("QREnderecoEmpresa")).size(), pages);
    QStringList numbers;
    for (int p = 1; p <= pages; ++p)
        numbers << QStringLiteral("Pag.: %1").arg(p);
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRPagina")), numbers);
    // The customer and the column headings once, every item in its order, the note and signatures once.
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRNome")).size(), 1);
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRCabQtde")).size(), 1);
    // Comparing the whole list catches an item lost, repeated or reordered where one page ends and
    // the next begins.
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRCodigo")), codes);
    EXPECT_EQ(textsOf(doc, QStringLiteral("QREntregador")).size(), 1);
    // Together with the count of one above, this places the signatures on the last page and
    // nowhere else.
    EXPECT_NE(doc.pages.back().find(QStringLiteral("QREntregador")), nullptr);
    EXPECT_EQ(layoutFaults(doc), QStringList());
}
