// The production order's shop-floor sheet and the list of production orders, read from the pages
// they lay out; and the pictures of the internal service orders.

#include "ProductionFixture.h"

#include "operations/U_OsBS.h"
#include "operations/U_Ordprod.h"
#include "operations/U_Relordprod.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "registers/ProductPicture.h"
#include "support/FirstValue.h"
#include "support/ReportTexts.h"

#include <QBuffer>
#include <QImage>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace testsupport;
using namespace productiontest;

namespace {

// Shares one prepared production order between the sheet and list tests. Each test calls
// printableOrder first, which leaves the window open on that order and its key in po; the tests
// then press the window's buttons and read the printed texts back by field name.
class ProductionPrints : public ProductionFixture {
protected:
    // A sale order with a bench top measured, a sub-line without measures and a basin with an
    // observation, generated into one production order sent to production; the window shows it.
    int printableOrder(bool forecast) {
        // The fourth figure is the line's area: 10 for the bench top and 0 for the other two,
        // which are therefore released by quantity alone. The sheet is expected to list the three
        // in this same order.
        const int order = addSaleOrder({{QStringLiteral("BANCADA"), QStringLiteral("1"), 1, 10, 500},
                                        {QString(), QStringLiteral("3"), 1, 0, 0, QStringLiteral(".,RECORTE PARA CUBA")},
                                        {QStringLiteral("CUBA"), QStringLiteral("2"), 1, 0, 100, QStringLiteral("INOX")}});
        // Only the basin, third of the lines just added, gets an observation, so a single OBS text
        // can be expected on the sheet. It is written before the window opens and the line is
        // released.
        exec(QStringLiteral("update MOVIMENTO1 set OBS = 'Furo de 35 mm' where I_VENDAS = :P1"), {lines[2]});
        window(order);
        // Two pieces of 1,5 by 0,6 take 2 × 1.5 × 0.6 = 1.8 of the bench top's 10, the 1,800 the
        // sheet must print as M2_LANC.
        release(0, QStringLiteral("2"), QStringLiteral("1,5"), QStringLiteral("0,6"));
        release(1, QStringLiteral("1"));
        release(2, QStringLiteral("1"));
        click(production->BitBtn(3));
        settle();
        // The key exists only after the generation above; value(0) would give 0 if no order had
        // been generated, and the updates below would then match no generated row.
        po = productionOrdersOf(order).value(0);
        // Fixed dates replace whatever the generation wrote, so the printed texts can be compared
        // with literals on whatever day the test runs.
        exec(QStringLiteral("update MOVIPRO set DATA_PRODUCAO = '2024-06-03' where CODIGO = :P1"), {po});
        if (forecast)
            exec(QStringLiteral("update MOVIPRO set DATA_PREVISAO = '2024-06-20' where CODIGO = :P1"), {po});
        click(production->BitBtn(4));
        settle();
        return order;
    }
    // Key of the production order in MOVIPRO, not the sale order's number, which printableOrder
    // returns. It stays 0 until that call.
    int po = 0;
};

TEST_F(ProductionPrints, TheShopFloorSheetPrintsEachItemWithItsMeasuresAndObservation) {
    const int order = printableOrder(true);
    exec(QStringLiteral("update EMPRESA set NOME = 'MARMORARIA MODELO', TELEFONE = '(11) 5555-0000'"));
    // The answer has to be queued before the button is pressed, because the question comes up
    // while the click is being handled.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma este medidor?"), ui::Button::Yes);
    const report::Document doc = printed(production->BitBtn(8));
    ASSERT_EQ(doc.pages.size(), 1u);
    // Confirming the measurer also stamps the drawing date on the order; the next test shows that
    // a No leaves it null.
    EXPECT_EQ(productionOrder(po).value(QStringLiteral("DATA_DESENHO")).toDate(), QDate::currentDate());
    EXPECT_TRUE(production->BitBtn(8)->isEnabled());
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelEmpresa")), QStringList{QStringLiteral("MARMORARIA MODELO    Fone: (11) 5555-0000")});
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelPedido")), QStringList{QStringLiteral("Pedido: %1/1").arg(order)});
    EXPECT_EQ(textsOf(doc, QStringLiteral("Cliente")), QStringList{QStringLiteral("Marmoraria Cliente Bom")});
    EXPECT_EQ(textsOf(doc, QStringLiteral("Obra")), QStringList{QStringLiteral("Casa da praia")});
    EXPECT_EQ(textsOf(doc, QStringLiteral("Envio")), QStringList{QStringLiteral("03/06/2024")});
    EXPECT_EQ(textsOf(doc, QStringLiteral("Previsao")), QStringList{QStringLiteral("20/06/2024")});
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelProjetista")), QStringList{QStringLiteral("OPERADOR")});
    // The description follows the group after " - ", and the separator stays even when there is
    // none, as in "BANCADA - ". A sub-line has no group: it is indented by eight spaces and loses
    // its leading ".,".
    EXPECT_EQ(textsOf(doc, QStringLiteral("DESCRICAO")),
              (QStringList{QStringLiteral("BANCADA - "), QStringLiteral("        RECORTE PARA CUBA"),
                           QStringLiteral("CUBA - INOX")}));
    EXPECT_EQ(textsOf(doc, QStringLiteral("QTDE")),
              (QStringList{QStringLiteral("2,000"), QStringLiteral("1,000"), QStringLiteral("1,000")}));
    // Measures only where the item has a length.
    EXPECT_EQ(textsOf(doc, QStringLiteral("COMPRIMENTO")), QStringList{QStringLiteral("1,500")});
    EXPECT_EQ(textsOf(doc, QStringLiteral("M2_LANC")), QStringList{QStringLiteral("1,800")});
    EXPECT_EQ(textsOf(doc, QStringLiteral("OBS")), QStringList{QStringLiteral(" - Obs.: Furo de 35 mm")});
    // The sub-line prints smaller; the item with an observation takes two lines.
    std::vector<double> heights;
    for (const report::BandArea& b : doc.pages[0].bands)
        if (b.band == QLatin1String("DetailBand1"))
            heights.push_back(b.rect.height());
    EXPECT_EQ(heights, (std::vector<double>{5, 5, 10}));
    const auto descriptions = doc.pages[0].findAll(QStringLiteral("DESCRICAO"));
    // Stops the test here if the count differs, since the indexes below would otherwise read past
    // the end.
    ASSERT_EQ(descriptions.size(), 3u);
    EXPECT_EQ(descriptions[1]->font.pointSizeF(), 7);
    EXPECT_EQ(descriptions[0]->font.pointSizeF(), 10);
    scripted.verify();
}

TEST_F(ProductionPrints, NoForecastPrintsBlankAndAnUnconfirmedMeasurerPrintsNothing) {
    printableOrder(false);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma este medidor?"), ui::Button::No);
    // A plain click, not printed(), since a refused confirmation must yield no document to read.
    click(production->BitBtn(8));
    settle();
    EXPECT_TRUE(productionOrder(po).value(QStringLiteral("DATA_DESENHO")).isNull());
    scripted.messages().expectConfirmation(QStringLiteral("Confirma este medidor?"), ui::Button::Yes);
    const report::Document doc = printed(production->BitBtn(8));
    // Joining the texts accepts both a field left out of the page and one printed empty.
    EXPECT_TRUE(textsOf(doc, QStringLiteral("Previsao")).join(QString()).isEmpty());
    EXPECT_EQ(textsOf(doc, QStringLiteral("Envio")), QStringList{QStringLiteral("03/06/2024")});
    scripted.verify();
}

TEST_F(ProductionPrints, TheListIsTitledByTheButtonCheckedAndPrintsTheItemsUnderEachOrder) {
    const int order = printableOrder(true);
    // The one order, sent out but not closed, must be found under all three buttons, each with its
    // own title.
    struct Case { int radio; const char* title; int orders; };
    const Case cases[] = {{4, "Relação de Serviços Em Andamento", 1},
                          {6, "Relação de Todos os Serviços", 1},
                          {8, "Relação de Serviços a Entregar", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        click(production->RadioButton(c.radio));
        settle();
        EXPECT_TRUE(production->Panel3()->isVisible());
        const report::Document doc = printed(production->BitBtn(16));
        EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelTitulo")), QStringList{QString::fromUtf8(c.title)});
        EXPECT_EQ(textsOf(doc, QStringLiteral("N_VENDA")), QStringList{QString::number(order)});
        // The order number appears once while its three items are listed beneath it, so the items
        // are not repeating their order's heading.
        EXPECT_EQ(textsOf(doc, QStringLiteral("ItemDESCRICAO")).size(), 3);
        EXPECT_EQ(textsOf(doc, QStringLiteral("DATA_PRODUCAO")), QStringList{QStringLiteral("03/06/2024")});
    }
    // Nothing closed yet: nothing to print.
    click(production->RadioButton(5));
    settle();
    scripted.messages().expectMessage(QStringLiteral("Não possui registros a serem impressos"));
    click(production->BitBtn(16));
    settle();
    // This button closes the panel and also clears the choice, so no radio button from 4 to 8 may
    // stay checked.
    click(production->BitBtn(17));
    settle();
    EXPECT_FALSE(production->Panel3()->isVisible());
    for (int n = 4; n <= 8; ++n)
        EXPECT_FALSE(production->RadioButton(n)->isChecked()) << n;
    // These two titles are asked for directly: button 7 is not pressed in this test, and button 5
    // had no records to print.
    EXPECT_EQ(operations::listTitle(7), QStringLiteral("Relação de Serviços a Encaminhar"));
    EXPECT_EQ(operations::listTitle(5), QStringLiteral("Relação de Serviços Encerrados (Encaminhados para entrega)"));
    scripted.verify();
}

// Supplies picture files to choose from, the delivery the pictures hang on, and a direct look at
// the bytes stored.
class ServicePictures : public ProductionFixture {
protected:
    // Each colour gives a file with different bytes, which is what lets the test tell a replaced
    // picture from a kept one.
    QString jpeg(const QString& name, Qt::GlobalColor colour) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        image.save(path, "JPEG");
        return path;
    }
    int addDelivery(int order) {
        return addRowWithKey(QStringLiteral("MOVENTREGA"),
                             {{QStringLiteral("N_VENDA"), order}, {QStringLiteral("SEQUENCIA"), 1},
                              {QStringLiteral("NOMCLI"), QStringLiteral("Marmoraria Cliente Bom")},
                              {QStringLiteral("DATA"), QDate(2024, 6, 1)}},
                             QStringLiteral("CODIGO"), QStringLiteral("GEN_MOVENTREGA_ID"));
    }
    // PEDIDO in OSI holds the delivery's CODIGO, not the sale order's number. A null picture comes
    // back as an empty array.
    QByteArray stored(int delivery) {
        return firstValue(dm->IBDatabase1(), QStringLiteral("select IMAGEM from OSI where PEDIDO = %1").arg(delivery))
            .toByteArray();
    }
    // googletest builds a new fixture for each test, so the folder and its pictures last for one
    // test and are removed with it.
    QTemporaryDir dir;
};

TEST_F(ServicePictures, TheFirstPictureMakesTheRowAndANoKeepsThePictureStored) {
    const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 1, 5, 100}});
    const int delivery = addDelivery(order);
    TF_OsBS w(order);
    activate(&w);
    settle();
    EXPECT_TRUE(w.BitBtn1()->isEnabled());
    // With nothing stored there is nothing to delete, so the second button becomes available only
    // once a picture is saved.
    EXPECT_FALSE(w.BitBtn2()->isEnabled());
    scripted.messages().expectOpenFile(jpeg(QStringLiteral("a.jpg"), Qt::red));
    scripted.messages().expectConfirmation(QStringLiteral("Deseja gravar este arquivo?"), ui::Button::Yes);
    click(w.BitBtn1());
    settle();
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from OSI where PEDIDO = %1 and CODCLI is null").arg(delivery)).toInt(), 1);
    // Kept as the reference: after the No and after the unreadable file, the stored bytes must
    // still equal these.
    const QByteArray first = stored(delivery);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_TRUE(w.Image1()->hasPicture());
    EXPECT_TRUE(w.BitBtn2()->isEnabled());
    // Another picture chosen and not kept leaves the stored one, shown again.
    scripted.messages().expectOpenFile(jpeg(QStringLiteral("b.jpg"), Qt::blue));
    scripted.messages().expectConfirmation(QStringLiteral("Deseja gravar este arquivo?"), ui::Button::No);
    click(w.BitBtn1());
    settle();
    EXPECT_EQ(stored(delivery), first);
    EXPECT_TRUE(w.Image1()->hasPicture());
    // A file that is no JPEG picture is refused before any question.
    const QString bad = dir.filePath(QStringLiteral("c.jpg"));
    // The name ends in .jpg but the content is text, so the refusal has to come from reading the
    // file rather than from its extension.
    writeWholeFile(bad, "not a picture");
    scripted.messages().expectOpenFile(bad);
    scripted.messages().expectMessage();
    click(w.BitBtn1());
    settle();
    EXPECT_EQ(stored(delivery), first);
    scripted.messages().expectConfirmation(QStringLiteral("Deseja Excluir Esta Imagem?"), ui::Button::Yes);
    click(w.BitBtn2());
    settle();
    // Checks that the picture is gone, without saying whether its row remains in OSI.
    EXPECT_TRUE(stored(delivery).isEmpty());
    EXPECT_FALSE(w.Image1()->hasPicture());
    scripted.verify();
}

} // namespace
