// The labels of a received batch of slabs: which layouts the options choose, where each layout puts
// its labels on its own paper, what every label carries (the bar code read back from its bars), the
// logo that may be missing, and the receipt window's "&Imprimir Etiquetas" previewing them in turn.

#include "PurchaseFixture.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Code39.h"
#include "platform/report/Fonts.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "purchasing_stock/PurchaseDocument.h"
#include "purchasing_stock/SlabLabelSheet.h"
#include "purchasing_stock/SlabLabels.h"
#include "purchasing_stock/SlabReceipt.h"
#include "purchasing_stock/U_Entrad.h"
#include "shell/U_DM.h"
#include "shell/WorkstationSettings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>

#include "support/QStringPrinter.h"

using namespace purchasing_stock;
using namespace testsupport;
using Layout = SlabLabelLayout;

namespace {

// The bars and spaces of a printed bar code as Code 39 elements (1 narrow, 2 wide), read from the
// positions of the bars alone.
std::vector<int> elementsOf(const report::Element& code) {
    // The bars are copied so they can be sorted from left to right: the space after a bar is the
    // distance to the next one in the list, and an unsorted list would give negative spaces.
    std::vector<QRectF> bars = code.bars;
    std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    // The narrowest bar is the unit for bars and spaces alike, so the reading does not depend on
    // the size a layout prints at. A Code 39 symbol has narrow bars in its start and stop
    // characters. With no bars the result is an empty list.
    double narrow = 1e9;
    for (const QRectF& b : bars)
        narrow = std::min(narrow, b.width());
    // With a narrow bar of 0.2, a width of 0.6 is 3 units and gives 2, while 0.4 is 2 units and
    // gives -2. The negative value cannot pass for an element and shows the ratio found when the
    // comparison fails.
    auto element = [narrow](double width) {
        const long units = std::lround(width / narrow);
        return units == 1 ? 1 : units == 3 ? 2 : -static_cast<int>(units);   // anything else is no Code 39 at ratio 3
    };
    std::vector<int> out;
    // Bars and spaces alternate, so n bars give 2n - 1 elements; the last bar has no space after
    // it. The gaps between characters are read as spaces too.
    for (size_t i = 0; i < bars.size(); ++i) {
        out.push_back(element(bars[i].width()));
        if (i + 1 < bars.size())
            out.push_back(element(bars[i + 1].left() - bars[i].right()));
    }
    return out;
}

// What an element covers on the paper: a bar code its bars (its rectangle also holds the line of
// text printed beneath them, which is an element of its own).
QRectF extent(const report::Element& e) {
    if (e.kind != report::ElementKind::Barcode)
        return e.rect;
    // The union starts from a null rectangle, which Qt ignores when uniting, so the point (0, 0)
    // is not drawn into the extent.
    QRectF bars;
    for (const QRectF& b : e.bars)
        bars |= b;
    return bars;
}

// The tolerance of 0.01 on all four sides absorbs the rounding of positions such as thirds of a
// sheet, which do not add up exactly in a double.
bool inside(const QRectF& rect, const QSizeF& paper) {
    const double e = 0.01;
    return rect.left() >= -e && rect.top() >= -e && rect.right() <= paper.width() + e && rect.bottom() <= paper.height() + e;
}

// The common ground of the label tests: one company, one order with one item, and a program folder
// of the test's own. A test first calls receive() to create slabs, then either builds one layout
// directly with labels(), or sets the options and clicks the window's button through
// previewTitles().
class SlabLabels : public purchasetest::PurchaseFixture {
protected:
    void SetUp() override {
        // The two company names differ so that a layout printing NOME1 instead of NOME is told
        // apart. The CNPJ is stored with its punctuation, while the window test sets the exclusive
        // number as bare digits.
        t.exec(QStringLiteral("UPDATE EMPRESA SET NOME = 'MARMORARIA PEDRA FORTE', NOME1 = 'PEDRA FORTE LTDA', "
                              "CNPJ = '12.345.678/0001-90'"));
        supplier = addSupplier(QStringLiteral("PEDREIRA SUL"));
        granite = addMaterial(QStringLiteral("GRANITO PRETO"), 80);
        order = addDocument(false, QStringLiteral("2"), QStringLiteral("OK"), supplier, QStringLiteral("PEDREIRA SUL"));
        // Six slabs at 100 of 2.80 x 1.90, which is the 5,32 M2 the labels are expected to show
        // for one slab.
        item = addItem(order, granite, 6, 100, 2.8, 1.9, supplier);
        ASSERT_TRUE(folder.isValid());
        shell::setProgramFolder(folder.path());   // a Tarvo.ini of the test's own
    }
    // The folder is deleted with the fixture, so the program folder is put back first; otherwise a
    // later test in the same process would be left pointing at a directory that is gone.
    void TearDown() override { shell::setProgramFolder(QString()); }

    // A batch received at the window's rules: numbered slabs 1/n..n/n of 2.80 x 1.90 m, batch 77.
    int receive(int slabs) {
        // The generator is set so that the first slab gets CODIGO 101. The tests count on it: the
        // slab of page n is 100 + n, and slab 101 is the one given a location.
        t.exec(QStringLiteral("SET GENERATOR GEN_CHAPA_ID TO 100"));
        BatchReceipt r = slabBatch(order, item, slabs);
        r.vlNota = 1000;
        const auto batch = receiveBatch(DM()->IBDatabase1(), r);
        // The number returned is the one labels() matches against CHAPA.ENTRADA; the batch number
        // printed on a label comes from NLOTE. A refused receipt gives 0, which tests check with
        // ASSERT_GT.
        return batch ? batch->batch : 0;
    }
    // The choice of layouts has two sources, the option string and three columns of PARAM, and
    // both are written here so that nothing from an earlier call stays on. The UPDATE has no WHERE
    // and reaches each row of PARAM.
    void setOptions(const QString& controle, const char* mod06, const char* mod07, const char* mod08) {
        setControle(controle);
        t.exec(QStringLiteral("UPDATE PARAM SET ETIQMOD06 = '%1', ETIQMOD07 = '%2', ETIQMOD08 = '%3'")
                   .arg(QLatin1String(mod06), QLatin1String(mod07), QLatin1String(mod08)));
    }
    // Positions count from 1, so position 36 is index 35. They must lie between 1 and 42, the
    // length of the string built here.
    static QString controleWith(std::initializer_list<int> positions) {
        QString controle(42, QLatin1Char('F'));
        for (int p : positions)
            controle[p - 1] = QLatin1Char('V');
        return controle;
    }
    void setting(const QString& key, const QString& value) {
        // QSettings writes its changes to the file at the latest when it is destroyed, so the
        // value is on disk once this method returns and a reader opened afterwards finds it.
        QSettings s(shell::settings::file(), QSettings::IniFormat);
        s.setValue(key, value);
    }
    // The preview of one layout for the batch, run outside any window.
    report::Document labels(Layout layout, int batch, const QString& logoFile = {}) {
        db::Transaction tr(DM()->IBDatabase1(), readOnlyParams());
        db::Query slabs(tr);
        // The order by CODIGO is what ties page n to slab 100 + n in the tests. The query has to
        // stay open until run() has gone through the slabs; the finished document is still used
        // after the close and the commit.
        slabs.setSql(QStringLiteral("SELECT NUMERO, DESCRICAO, CAVALETE, COMP, ALTURA, NLOTE, SEQU FROM CHAPA "
                                    "WHERE ENTRADA = :E ORDER BY CODIGO"));
        slabs.setParam(QStringLiteral("E"), batch);
        slabs.open();
        report::Document doc = makeSlabLabels(layout, slabs, {QStringLiteral("MARMORARIA PEDRA FORTE"), QStringLiteral("PEDRA FORTE LTDA")},
                                              logoFile)
                                   ->run();
        slabs.close();
        tr.commit();
        return doc;
    }
    // Clicks the button and returns the titles of the previews it showed, in order.
    QStringList previewTitles(QPushButton* button, int expected, std::vector<report::Document>* docs = nullptr) {
        // The handlers are queued before the click because the previews are modal and run inside
        // it. They write to the local list by reference, so expected must equal the number of
        // previews the click shows.
        QStringList titles;
        for (int i = 0; i < expected; ++i)
            scripted.modal().expect(QStringLiteral("ReportPreview"), [&](QDialog& d) {
                // The document belongs to the dialog, which is gone after the click, so the caller
                // gets a copy. A dialog of another type makes the cast throw.
                const report::Document& doc = dynamic_cast<report::PreviewDialog&>(d).document();
                titles << doc.title;
                if (docs)
                    docs->push_back(doc);
            });
        click(button);
        return titles;
    }

    QTemporaryDir folder;
    int supplier = 0, granite = 0, order = 0, item = 0;
};

} // namespace

// The choice needs neither database nor window, so this is a plain TEST on the function alone, and
// the option string is built by a local lambda instead of the fixture's controleWith().
TEST(SlabLabelChoice, OptionsAndTheExclusiveRegistryChooseTheLayouts) {
    const auto controle = [](std::initializer_list<int> positions) {
        QString c(42, QLatin1Char('F'));
        for (int p : positions)
            c[p - 1] = QLatin1Char('V');
        return c;
    };
    const QString ours = QStringLiteral("12.345.678/0001-90");
    struct Case {
        const char* what;
        SlabLabelOptions options;
        QString exclusive;
        std::vector<Layout> chosen;
    };
    // Position 36 stands for Impeti and 37 for Impetie. The case listing 42, 38, 37, 36 shows that
    // the result follows the order of the layouts, not that of the options. The exclusive number
    // is compared without punctuation on either side, and replaces the other choices. In the last
    // case both numbers are empty, which must not count as a match.
    const Case cases[] = {
        {"nothing on", {controle({}), "F", "F", "F", ours}, {}, {}},
        {"position 41 has no layout", {controle({41}), {}, {}, {}, ours}, {}, {}},
        {"two positions and the 100 x 17", {controle({36, 37}), "F", "F", "V", ours}, {},
         {Layout::Impeti, Layout::Impetie, Layout::Etiqueta100x17}},
        {"every option, in their order", {controle({42, 38, 37, 36}), "V", "V", "V", ours}, {},
         {Layout::Impeti, Layout::Impetie, Layout::Impetin, Layout::Impetim, Layout::EtiquetaImp, Layout::EtiqMod7,
          Layout::Etiqueta100x17}},
        {"a short option string reaches position 36 only", {QString(35, QLatin1Char('F')) + QLatin1Char('V'), {}, {}, {}, ours}, {},
         {Layout::Impeti}},
        {"lower-case v is off", {controle({}), "v", {}, {}, ours}, {}, {}},
        {"the exclusive customer gets its layout alone", {controle({36, 42}), "V", "V", "V", ours}, QStringLiteral("12345678000190"),
         {Layout::ImpBelcor}},
        {"the same number typed with its punctuation", {controle({}), {}, {}, {}, QStringLiteral("12345678000190")}, ours,
         {Layout::ImpBelcor}},
        {"another company", {controle({37}), {}, {}, {}, ours}, QStringLiteral("98.765.432/0001-10"), {Layout::Impetie}},
        {"no exclusive number chooses nobody, not even a company without one", {controle({37}), {}, {}, {}, {}}, {},
         {Layout::Impetie}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseSlabLabels(c.options, c.exclusive), c.chosen) << c.what;
}

TEST_F(SlabLabels, EachLayoutPutsItsLabelsOnItsPaperWithTheSlabsTexts) {
    const int batch = receive(4);
    ASSERT_GT(batch, 0);
    // Only the first slab gets a location, so page 1 shows which layouts print it and pages 2 to 4
    // show that it does not carry over to the other slabs.
    t.exec(QStringLiteral("UPDATE CHAPA SET CAVALETE = 'B12' WHERE CODIGO = 101"));
    const QString plain = QStringLiteral("GRANITO PRETO");
    const QString located = QStringLiteral("GRANITO PRETO - Loc.: B12");

    struct Case {
        Layout layout;
        QSizeF paper;
        std::vector<QPointF> labels;   // where each label of a page starts: its bar code, or its number
        bool barcode;
        QString company;               // empty: none printed
        bool location;
        QString batchText;
        bool sequence;
        bool measuresInOneText;
    };
    // Three labels share a sheet 100 high, so they repeat every 33.33: a bar code at 11.5 comes
    // again at 44.83 and 78.17.
    const double third = 100.0 / 3;
    const Case cases[] = {
        {Layout::Impeti, {100, 100}, {{3, 11.5}, {3, 11.5 + third}, {3, 11.5 + 2 * third}}, true, "MARMORARIA PEDRA FORTE", false, "L.77", true, false},
        {Layout::Impetie, {98, 60}, {{1.5, 13}, {50.5, 13}}, true, {}, false, "L.77", false, false},
        {Layout::Impetin, {100, 100}, {{3, 11.5}, {3, 11.5 + third}, {3, 11.5 + 2 * third}}, true, "PEDRA FORTE LTDA", false, "L.77", true, false},
        {Layout::Impetim, {100, 15}, {{2, 4.6}}, true, {}, true, "L.77", false, false},
        {Layout::EtiquetaImp, {100, 50}, {{2, 19}}, true, "MARMORARIA PEDRA FORTE", false, "L. 77", true, true},
        {Layout::EtiqMod7, {100, 100}, {{2, 15}, {2, 15 + third}, {2, 15 + 2 * third}}, true, "MARMORARIA PEDRA FORTE", false, "L. 77", true, true},
        {Layout::Etiqueta100x17, {103, 17}, {{1, 4.2}, {52.5, 4.2}}, true, {}, true, "L.77", true, true},
        {Layout::ImpBelcor, {90, 50}, {{3, 21}}, false, "MARMORARIA PEDRA FORTE", true, "L.77", false, false},
    };
    for (const Case& c : cases) {
        const int layout = static_cast<int>(c.layout);
        const report::Document doc = labels(c.layout, batch);
        EXPECT_NEAR(doc.paperSize.width(), c.paper.width(), 1e-9) << layout;
        EXPECT_NEAR(doc.paperSize.height(), c.paper.height(), 1e-9) << layout;
        ASSERT_EQ(doc.pageCount(), 4) << layout;   // a slab's labels fill one page
        // The number of positions in the table is also the number of copies each text must have on
        // a page.
        const size_t perPage = c.labels.size();
        for (const report::Page& page : doc.pages) {
            const QString number = slabNumber(100 + page.number);
            const auto all = [&page](const char* name) { return page.findAll(QString::fromLatin1(name)); };
            // One name can belong to a bar code and to the line of text beneath it, as
            // "CodigoBarras" does in EtiqMod7, so elements of other kinds are left out here.
            const auto texts = [&all](const char* name) {
                QStringList out;
                for (const report::Element* e : all(name))
                    if (e->kind == report::ElementKind::Text)
                        out << e->text();
                return out;
            };
            // Comparing with a whole list checks the count together with the text: a label without
            // its text, or one text too many, fails as well as a wrong one.
            const auto each = [perPage](const QString& text) { return QStringList(QList<QString>(perPage, text)); };

            std::vector<const report::Element*> anchors;
            // Without the check of the kind, the text lines that share the bar code's name in
            // EtiqMod7 would be counted as anchors too, six instead of three.
            for (const report::Element* e : all(c.barcode ? "CodigoBarras" : "Numero"))
                if (e->kind == (c.barcode ? report::ElementKind::Barcode : report::ElementKind::Text))
                    anchors.push_back(e);
            // This has to stop the test on a wrong count, because the loop below indexes anchors
            // by the positions of the table.
            ASSERT_EQ(anchors.size(), perPage) << layout;
            for (size_t i = 0; i < perPage; ++i) {
                EXPECT_NEAR(anchors[i]->rect.left(), c.labels[i].x(), 1e-6) << layout << " label " << i;
                EXPECT_NEAR(anchors[i]->rect.top(), c.labels[i].y(), 1e-6) << layout << " label " << i;
                if (c.barcode) {
                    EXPECT_EQ(elementsOf(*anchors[i]), report::code39Elements(number)) << layout << " label " << i;
                }
            }
            if (!c.barcode) {
                EXPECT_TRUE(all("CodigoBarras").empty()) << layout;
            }
            // The number in words: its own text, or the line beneath the bar code.
            EXPECT_EQ(texts(c.layout == Layout::EtiqMod7 ? "CodigoBarras" : "Numero"), each(number)) << layout;
            EXPECT_EQ(texts("Descricao"), each(c.location && page.number == 1 ? located : plain)) << layout;
            EXPECT_EQ(texts("Empresa"), c.company.isEmpty() ? QStringList() : each(c.company)) << layout;
            EXPECT_EQ(texts("Area"), each(QStringLiteral("5,32 M2"))) << layout;
            EXPECT_EQ(texts("Lote"), each(c.batchText)) << layout;
            EXPECT_EQ(texts("Sequencia"), c.sequence ? each(QStringLiteral("%1/4").arg(page.number)) : QStringList()) << layout;
            if (c.measuresInOneText) {
                EXPECT_EQ(texts("Medidas"), each(QStringLiteral("2,80 X 1,90"))) << layout;
            } else {
                EXPECT_EQ(texts("Comp"), each(QStringLiteral("2,80"))) << layout;
                EXPECT_EQ(texts("X"), each(QStringLiteral("X"))) << layout;
                EXPECT_EQ(texts("Altura"), each(QStringLiteral("1,90"))) << layout;
            }
            for (size_t i = 0; i < page.elements.size(); ++i) {
                const report::Element& e = page.elements[i];
                EXPECT_TRUE(inside(e.rect, c.paper)) << layout << " " << qPrintable(e.name) << " leaves the label";
                for (const report::TextLine& line : e.lines)   // nothing cut at the edge of its frame
                    EXPECT_LE(line.origin.x() + report::textWidth(e.font, line.text), e.rect.right() + 0.01)
                        << layout << " " << qPrintable(line.text);
                // Starting at i + 1 takes each pair once. Elements may touch: the common area only
                // has to stay under 0.01, and for rectangles apart from each other it is 0.
                for (size_t j = i + 1; j < page.elements.size(); ++j) {
                    const QRectF common = extent(e).intersected(extent(page.elements[j]));
                    EXPECT_LT(common.width() * common.height(), 0.01)
                        << layout << " " << qPrintable(e.name) << " covers " << qPrintable(page.elements[j].name);
                }
            }
        }
    }
}

TEST_F(SlabLabels, ALogoFileThatIsMissingLeavesItsFrameEmpty) {
    const int batch = receive(1);
    QImage logo(60, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool printed;
    };
    // The cases build on one another and must run in this order. Once the data folder is set, the
    // logo still lying under the program's folder is no longer used; the file that is no picture
    // is then overwritten by a good one.
    const Case cases[] = {
        {"no file", [] {}, false},
        {"in Sistema under the program's folder",
         [&] {
             QDir(folder.path()).mkpath(QStringLiteral("Sistema"));
             // Inside a lambda ASSERT_TRUE leaves only the lambda, so after a failed save the loop
             // goes on and the count of logos fails too.
             ASSERT_TRUE(logo.save(folder.filePath(QStringLiteral("Sistema/logoEtiq.jpg")), "JPG"));
         },
         true},
        {"the data folder of the settings has none", [&] { setting(QStringLiteral("Pastas/Dados"), data.path()); }, false},
        {"a file that is no picture",
         [&] {
             QDir(data.path()).mkpath(QStringLiteral("Sistema"));
             QFile f(data.filePath(QStringLiteral("Sistema/logoEtiq.jpg")));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("not a picture");
         },
         false},
        {"in Sistema under the data folder",
         [&] { ASSERT_TRUE(logo.save(data.filePath(QStringLiteral("Sistema/logoEtiq.jpg")), "JPG")); }, true},
    };
    for (const Case& c : cases) {
        c.arrange();
        for (const Layout layout : {Layout::EtiquetaImp, Layout::EtiqMod7}) {
            // The path is asked for again in each round, after arrange() has changed the files or
            // the settings.
            const report::Document doc = labels(layout, batch, slabLabelLogoFile());
            ASSERT_EQ(doc.pageCount(), 1) << c.what;
            const auto logos = doc.pages[0].findAll(QStringLiteral("Logo"));
            // A sheet of EtiqMod7 holds three labels and so three logos, one of EtiquetaImp a
            // single one. The texts checked below must be printed with or without it.
            EXPECT_EQ(logos.size(), c.printed ? (layout == Layout::EtiqMod7 ? 3u : 1u) : 0u) << c.what;
            for (const report::Element* e : logos)
                EXPECT_EQ(e->kind, report::ElementKind::Picture) << c.what;
            EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("MARMORARIA PEDRA FORTE"))) << c.what;
            EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("5,32 M2"))) << c.what;
        }
    }
    // The last case left a good logo in place, so the element exists here. It has the size of its
    // frame, 22 x 14, although the picture of 60 x 40 has slightly other proportions.
    const report::Document doc = labels(Layout::EtiquetaImp, batch, slabLabelLogoFile());
    EXPECT_EQ(doc.pages[0].find(QStringLiteral("Logo"))->rect, QRectF(2, 2, 22, 14));
}

TEST_F(SlabLabels, TheReceiptWindowPreviewsTheChosenLayoutsOneAfterTheOther) {
    const int batch = receive(4);
    ASSERT_GT(batch, 0);
    TF_Entrad w(order);
    activate(&w);

    // The options change while the window stays open, here and twice below, so the window has to
    // read them at each click and not once when it opens.
    setOptions(controleWith({36, 37}), "F", "F", "V");
    EXPECT_EQ(previewTitles(w.BitBtn19, 3), (QStringList{QStringLiteral("Etiquetas de Chapas Mod. 01"),
                                                          QStringLiteral("Etiquetas de Chapas Mod. 02"),
                                                          QStringLiteral("Etiquetas de Chapas Mod. 08")}));

    // Four slabs in three copies: twelve labels, numbered 1/4 to 4/4.
    setOptions(controleWith({}), "F", "V", "F");
    std::vector<report::Document> docs;
    ASSERT_EQ(previewTitles(w.BitBtn19, 1, &docs), QStringList{QStringLiteral("Etiquetas de Chapas Mod. 07")});
    QStringList sequences;
    for (const report::Page& p : docs[0].pages)
        for (const report::Element* e : p.findAll(QStringLiteral("Sequencia")))
            sequences << e->text();
    EXPECT_EQ(sequences.size(), 12);
    EXPECT_EQ(sequences.first(), QStringLiteral("1/4"));
    EXPECT_EQ(sequences.last(), QStringLiteral("4/4"));
    EXPECT_EQ(docs[0].creator, QStringLiteral("Quorvans"));

    // The exclusive customer: its layout alone, whatever else is on.
    setOptions(controleWith({36, 38}), "V", "V", "V");
    setting(QStringLiteral("Etiquetas/CnpjEtiquetaExclusiva"), QStringLiteral("12345678000190"));
    // previewTitles() appends to the list, so without this docs[0] would still be the sheet of the
    // step before.
    docs.clear();
    EXPECT_EQ(previewTitles(w.BitBtn19, 1, &docs), QStringList{QStringLiteral("Etiquetas de Chapas")});
    EXPECT_EQ(docs[0].pageCount(), 4);
    EXPECT_TRUE(docs[0].pages[0].findAll(QStringLiteral("CodigoBarras")).empty());
}

TEST_F(SlabLabels, WithNoLayoutChosenInTheParametersTheWindowSaysSo) {
    // A batch has to exist, or the window would answer that none was received before the missing
    // layout could matter.
    ASSERT_GT(receive(2), 0);
    setOptions(controleWith({}), "F", "F", "F");
    TF_Entrad w(order);
    activate(&w);
    scripted.messages().expectMessage(purchasing_stock::kNoLabelModel);
    click(w.BitBtn19);
    scripted.verify();
}

TEST_F(SlabLabels, ABatchWithoutSlabsIsRefusedByTheReportsAndNoBatchAtAllByTheWindow) {
    {
        TF_Entrad w(order);
        activate(&w);
        scripted.messages().expectMessage(QStringLiteral("Nenhum lote de chapas recebido neste documento para imprimir etiquetas."));
        click(w.BitBtn19);
    }
    receive(2);
    // The batch remains but has no slabs, so the window goes on to the reports and each one meets
    // an empty query.
    t.exec(QStringLiteral("DELETE FROM CHAPA"));   // the slab stock window deleted them
    // Three layouts are on. Mod. 01 is the only one previewed, and its page model holds no text;
    // the two warnings are those of the other two layouts.
    setOptions(controleWith({36}), "V", "F", "V");
    TF_Entrad w(order);
    activate(&w);
    std::vector<report::Document> docs;
    scripted.messages().expectWarning(QStringLiteral("Selecione um Produto para imprimir etiquetas..."));
    scripted.messages().expectWarning(QStringLiteral("Selecione um Produto para imprimir etiquetas..."));
    EXPECT_EQ(previewTitles(w.BitBtn19, 1, &docs), QStringList{QStringLiteral("Etiquetas de Chapas Mod. 01")});
    EXPECT_TRUE(docs[0].texts().isEmpty());
}

// A picture of a label sheet's preview, to look at. Written only when TARVO_SCREENSHOT_DIR names a
// folder.
TEST_F(SlabLabels, Screenshot) {
    const QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    const int batch = receive(3);
    t.exec(QStringLiteral("UPDATE CHAPA SET CAVALETE = 'B12'"));
    QImage logo(120, 80, QImage::Format_RGB32);
    logo.fill(QColor(40, 60, 110));
    // No data folder is set in this test, so the logo is looked for in Sistema under the program's
    // folder.
    QDir(folder.path()).mkpath(QStringLiteral("Sistema"));
    ASSERT_TRUE(logo.save(folder.filePath(QStringLiteral("Sistema/logoEtiq.jpg")), "JPG"));
    Q_UNUSED(batch);
    setOptions(controleWith({}), "F", "V", "F");
    TF_Entrad w(order);
    activate(&w);
    scripted.modal().expect(QStringLiteral("ReportPreview"), [&](QDialog& d) {
        dynamic_cast<report::PreviewDialog&>(d).setZoomPercent(150);
        d.resize(760, 680);
        // The resize and the new zoom have to be processed before the grab, or the picture could
        // show the dialog as it was.
        settle();
        EXPECT_TRUE(d.grab().save(dir + QStringLiteral("/slab-labels-preview.png")));
    });
    click(w.BitBtn19);
}
