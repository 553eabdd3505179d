// The slab stock window: the one-product printouts by status, batch, supplier and currency with
// their values in the slab's currency or in reais, the summary of every product, the coloured
// slab grid where a slab is deleted or released, and the check list with its spreadsheet.

#include "StockFixture.h"
#include "UrlCatcher.h"

#include "platform/db/Query.h"
#include "platform/report/Output.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ScriptedModal.h"
#include "purchasing_stock/U_Relestoqued.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// Drives the stock window through its own buttons and checks what comes out: the printed document,
// the grid's rows and colours, the exported workbook and the rows committed to the database. SetUp
// stores six slabs of two products with status 0 (free), 1 (reserved) or 2 (sold), and open() then
// builds the window with product 50 under the cursor. Rows and options a test needs at opening are
// written before open(); later statements play another workstation changing data under an open
// window. Expected messages and answers are queued before the click that raises them.
const QDate kReceived(2024, 2, 1);

class SlabStock : public stocktest::StockFixture {
protected:
    void SetUp() override {
        addRow(QStringLiteral("FORNECEDORES"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("RAZAO"), QStringLiteral("PEDREIRA SUL")}});
        addRow(QStringLiteral("FORNECEDORES"), {{QStringLiteral("CODIGO"), 2}, {QStringLiteral("RAZAO"), QStringLiteral("ARDOSIA NORTE")}});
        addProduct(50, QStringLiteral("GRANITO AZUL"), QStringLiteral("1"),
                   {{QStringLiteral("CUSTO"), 40.0}, {QStringLiteral("VL_VENDA"), 60.0}});
        addProduct(51, QStringLiteral("MARMORE"), QStringLiteral("1"));
        // Areas are length times height: S1 2.0 x 1.5 = 3 m², S2 1, S3 3, S4 1, T1 4 and T2 1. The
        // free slabs of product 50 are therefore S1 and S2 with 4 m², and the totals in the tests
        // below rest on these figures.
        slab("S1", 50, "0", "Real", 2.0, 1.5, 100, 150, 7, 1);
        slab("S2", 50, "0", "Dolar", 1.0, 1.0, 10, 20, 8, 2);
        slab("S3", 50, "1", "Real", 3.0, 1.0, 100, 150, 7, 1);
        slab("S4", 50, "2", "Real", 1.0, 1.0, 100, 150, 7, 1);
        slab("T1", 51, "0", "Euro", 2.0, 2.0, 5, 8, 9, 1);
        // Free but without a currency, so there is no rate by which its price could be turned into
        // reais; the summary test depends on this row.
        slab("T2", 51, "0", "", 1.0, 1.0, 5, 8, 9, 1);
        addQuote(QStringLiteral("DOLAR"), QDate(2024, 1, 1), 4.0);
        // The receipt date lies between the two dollar quotes, so the tests can tell which one is
        // used: 20 dollars give 100,00 at this rate of 5, but would give 80,00 at the rate in
        // force when the slab came in.
        addQuote(QStringLiteral("DOLAR"), QDate(2024, 3, 1), 5.0);
        addQuote(QStringLiteral("EURO"), QDate(2024, 3, 1), 6.0);
        setCompanyName(QStringLiteral("MARMORARIA TESTE"));
    }
    // Kept apart from SetUp so that a test can change options, rights or rows first. The printouts
    // and the grid work on the product under the cursor, hence the locate. A failed ASSERT here
    // leaves only this function, not the calling test.
    void open() {
        w = std::make_unique<TF_Relestoqued>();
        activate(w.get());
        ASSERT_TRUE(w->Qy_Produtos().locate(QStringLiteral("CODIGO"), 50));
    }
    // Destroys the window while the fixture it works on still stands.
    void TearDown() override { w.reset(); }

    // Stores one slab and remembers its key under its number. The description for any product but
    // 50 is "ARDOSIA VERDE", which differs on purpose from product 51's own name "MARMORE":
    // orderings by the slab's description and by the product's name then give different results.
    int slab(const char* number, int product, const char* status, const char* currency, double comp, double altura,
             double cost, double sale, int batch, int supplier) {
        const int key = addSlab(product, QString::fromLatin1(number), kReceived, comp, altura,
                                {{QStringLiteral("STATUS"), QString::fromLatin1(status)},
                                 {QStringLiteral("MOEDA"), QString::fromLatin1(currency)},
                                 {QStringLiteral("VL_CUSTO"), cost}, {QStringLiteral("VL_VENDA"), sale},
                                 {QStringLiteral("NLOTE"), batch}, {QStringLiteral("CODFOR"), supplier},
                                 {QStringLiteral("DESCRICAO"), product == 50 ? QStringLiteral("GRANITO AZUL")
                                                                            : QStringLiteral("ARDOSIA VERDE")}});
        keys[QString::fromLatin1(number)] = key;
        return key;
    }
    // Reads the committed row instead of the window's query, so a test sees what the database
    // holds even when the grid still shows older data.
    QString status(const char* number) {
        return committedRow(QStringLiteral("CHAPA"), QStringLiteral("CODIGO"), keys.value(QString::fromLatin1(number)))
            .value(QStringLiteral("STATUS"))
            .toString();
    }

    std::unique_ptr<TF_Relestoqued> w;
    QHash<QString, int> keys;
};

} // namespace

// The same two slabs are printed twice, first with each price in its own currency and then
// converted. S3 is reserved and S4 sold, so neither appears under the status selected when the
// window opens.
TEST_F(SlabStock, OneProductInTheSlabsCurrencyOrInReais) {
    open();
    report::Document doc = printed(w->BitBtn1());
    EXPECT_EQ(column(doc, "NUMERO"), (QStringList{QStringLiteral("S1"), QStringLiteral("S2")}));   // free only
    EXPECT_EQ(column(doc, "MOEDA"), (QStringList{QStringLiteral("R$"), QStringLiteral("US$")}));
    EXPECT_EQ(column(doc, "UNITARIO"), (QStringList{QStringLiteral("150,00"), QStringLiteral("20,00")}));
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("50 - GRANITO AZUL (Vl. Venda)")));
    EXPECT_EQ(single(doc, "TotalChapas"), QStringLiteral("2  Chapas"));
    // 3 m² of S1 plus 1 m² of S2.
    EXPECT_EQ(single(doc, "TotalM2"), QStringLiteral("4,00"));

    click(w->CheckBox6());   // in reais: the dollar slab at the latest quote, its cost converted too
    doc = printed(w->BitBtn1());
    EXPECT_EQ(column(doc, "MOEDA"), (QStringList{QStringLiteral("R$"), QStringLiteral("R$")}));
    EXPECT_EQ(column(doc, "UNITARIO"), (QStringList{QStringLiteral("150,00"), QStringLiteral("100,00")}));
    EXPECT_EQ(single(doc, "TotalValor"), QStringLiteral("550,00"));   // 150 x 3 + 20 x 5 x 1
    EXPECT_EQ(single(doc, "TotalCusto"), QStringLiteral("350,00"));   // 100 x 3 + 10 x 5 x 1
    // A finished printout must leave the button ready for the next one.
    EXPECT_TRUE(w->BitBtn1()->isEnabled());
}

TEST_F(SlabStock, EachTotalStandsUnderItsOwnColumnInThePrintoutAndItsSpreadsheet) {
    open();
    // In reais the totals are 550 and 350. No slab line carries either figure (the line values are
    // 450 and 100, the unit prices 150 and 100), so the spreadsheet cells can be found below by
    // their number alone.
    click(w->CheckBox6());   // in reais
    const report::Document doc = printed(w->BitBtn1());
    const report::Page& last = doc.pages.back();
    // Left edge of a named element on the last page, where the totals stand. A name not found
    // gives -1, which does not match the position of a column that is there.
    auto left = [&last](const char* name) {
        const report::Element* e = last.find(QString::fromLatin1(name));
        return e ? e->rect.left() : -1.0;
    };
    EXPECT_DOUBLE_EQ(left("TotalM2"), left("AREA"));
    EXPECT_DOUBLE_EQ(left("TotalValor"), left("VALOR"));
    EXPECT_DOUBLE_EQ(left("TotalCusto"), left("VALOR"));   // on a line of its own, named
    EXPECT_TRUE(last.containsText(QStringLiteral("Custo Total")));
    // Walks the elements of the totals band, so a sum put under the unit price is caught whatever
    // its name; an element with empty text is allowed there.
    for (const report::Element& e : last.elements)   // nothing is summed under the unit price
        EXPECT_FALSE(e.band == QLatin1String("QRBand2") && e.rect.left() == left("UNITARIO") && !e.text().isEmpty())
            << e.name.toStdString();

    // The spreadsheet keeps the value total and the cost total under "Vlr. Venda".
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("chapas.xlsx"));
    QString error;
    ASSERT_TRUE(report::writeXlsx(doc, file, &error)) << error.toStdString();
    // An .xlsx file is a zip archive, and "unzip -p" writes one member to standard output. The
    // command must be installed where the tests run; without it the text is empty and the checks
    // below fail.
    auto unzip = [&file](const char* member) {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QString::fromLatin1(member)});
        p.waitForFinished(ui::ScriptedModal::kHangMs);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString sheet = unzip("xl/worksheets/sheet1.xml");
    QStringList strings;
    // Collects the shared texts in file order, because text cells refer to them by position.
    const QRegularExpression si(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    for (auto it = si.globalMatch(unzip("xl/sharedStrings.xml")); it.hasNext();)
        strings << it.next().captured(1);
    QString titleColumn;
    QStringList numberColumns;
    // Captures a cell's column letters, its attributes and its value. The row number is matched
    // but dropped, since only the column matters here.
    const QRegularExpression cell(QStringLiteral("<c r=\"([A-Z]+)\\d+\"([^>]*)><v>([^<]*)</v></c>"));
    for (auto it = cell.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        // A cell marked t="s" holds an index into the shared texts, not the text itself, so the
        // title is found by looking that index up.
        if (m.captured(2).contains(QStringLiteral("t=\"s\"")) && strings.value(m.captured(3).toInt()) == QLatin1String("Vlr. Venda"))
            titleColumn = m.captured(1);
        // The mark is tested again because a text cell whose index happened to be 550 or 350 would
        // otherwise pass for a total. The amounts are stored as plain numbers, without the printed
        // format.
        if (!m.captured(2).contains(QStringLiteral("t=\"s\"")) && (m.captured(3) == QLatin1String("550") || m.captured(3) == QLatin1String("350")))
            numberColumns << m.captured(1);
    }
    EXPECT_FALSE(titleColumn.isEmpty());
    // Exactly two cells are expected, the value total and the cost total, both in the title's
    // column. A third match or a shifted column fails.
    EXPECT_EQ(numberColumns, (QStringList{titleColumn, titleColumn}));
}

// Runs one filter at a time on a single open window. RadioButton10 prints free and reserved slabs
// but not the sold S4, while RadioButton5 prints the reserved ones alone.
TEST_F(SlabStock, StatusBatchSupplierAndCurrencyFilters) {
    open();
    const struct {
        // Pointer to the accessor of the radio button to click, so the table can be written before
        // a window is involved.
        QRadioButton* (TF_Relestoqued::*status)() const;
        const char* batch;
        int supplierIndex;   // -1: no supplier filter
        const char* currency;
        QStringList numbers;
    } cases[] = {
        {&TF_Relestoqued::RadioButton10, "", -1, "", {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")}},
        {&TF_Relestoqued::RadioButton5, "", -1, "", {QStringLiteral("S3")}},
        {&TF_Relestoqued::RadioButton10, " 7 ", -1, "", {QStringLiteral("S1"), QStringLiteral("S3")}},
        {&TF_Relestoqued::RadioButton10, "", 0, "", {QStringLiteral("S2")}},   // the first by name
        {&TF_Relestoqued::RadioButton10, "", -1, "Dolar", {QStringLiteral("S2")}},
    };
    for (const auto& c : cases) {
        // The raw pointer is needed because std::unique_ptr has no ->* operator.
        click((w.get()->*c.status)());
        // Each case sets or clears every filter, as the window is shared and a value left from the
        // case before would narrow the next printout. The batch typed as " 7 " also shows that
        // spaces around the number are accepted.
        w->Edit3()->clear();
        typeText(w->Edit3(), QString::fromLatin1(c.batch));
        w->CheckBox7()->setChecked(c.supplierIndex >= 0);
        if (c.supplierIndex >= 0)
            w->DBLookupComboBox1()->setCurrentIndex(c.supplierIndex);
        w->ComboBox1()->setCurrentText(QString::fromLatin1(c.currency));
        const report::Document doc = printed(w->BitBtn1());
        EXPECT_EQ(column(doc, "NUMERO"), c.numbers) << c.batch << " " << c.currency;
        if (c.supplierIndex >= 0) {
            ASSERT_FALSE(doc.pages.empty());
            // The supplier list is sorted by name, so index 0 is code 2, ARDOSIA NORTE, and not
            // code 1; the printout names the supplier it was filtered by.
            EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("2 - ARDOSIA NORTE")));
        }
    }
}

// Tells two outcomes apart: text that is no integer is refused with its own message, while 99 is a
// valid number that simply matches no slab.
TEST_F(SlabStock, ABatchThatIsNoNumberIsRefusedBeforeAnyStatement) {
    open();
    replaceText(w->Edit3(), QStringLiteral("7' OR '1'='1"));
    scripted.messages().expectMessage(QStringLiteral("O número do lote deve ser um número inteiro."));
    click(w->BitBtn1());
    // The refusal must leave the window usable, so that the batch can be corrected and the button
    // clicked again.
    EXPECT_TRUE(w->BitBtn1()->isEnabled());
    replaceText(w->Edit3(), QStringLiteral("99"));
    scripted.messages().expectMessage(QStringLiteral("Não existe chapas para esta condição"));
    click(w->BitBtn1());
}

TEST_F(SlabStock, CostValuesOnlyForAnAdministrator) {
    open();
    EXPECT_FALSE(w->CheckBox4()->isVisible());
    // The window is closed before the user changes and opened afresh, so the second half sees it
    // as an administrator opens it.
    w.reset();
    becomeAdministrator();
    open();
    EXPECT_TRUE(w->CheckBox4()->isVisible());
    click(w->CheckBox4());
    const report::Document doc = printed(w->BitBtn1());
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("50 - GRANITO AZUL (Vl. Custo)")));
    // The costs of S1 and S2 as stored, each in its own currency: 10,00 is the dollar cost, not
    // converted.
    EXPECT_EQ(column(doc, "UNITARIO"), (QStringList{QStringLiteral("100,00"), QStringLiteral("10,00")}));
}

TEST_F(SlabStock, PricesFromTheProductWhenTheOptionSaysSo) {
    // Builds a string of 38 letters F followed by a V, which turns on only the option in the 39th
    // position. It is written before open() so that the window finds it in place.
    t.exec(QStringLiteral("UPDATE PARAM SET CONTROLE = '%1V'").arg(QString(38, QLatin1Char('F'))));
    open();
    click(w->RadioButton10());
    const report::Document doc = printed(w->BitBtn1());
    // Three lines, S1 to S3, all at the 60,00 of product 50 instead of their own 150 or 20.
    EXPECT_EQ(column(doc, "UNITARIO"),
              (QStringList{QStringLiteral("60,00"), QStringLiteral("60,00"), QStringLiteral("60,00")}));
}

// One barcode per printed slab: S1 and S2 give two images, and the bars must really have been
// drawn.
TEST_F(SlabStock, BarcodesOfTheSlabNumbers) {
    open();
    click(w->CheckBox5());
    const report::Document doc = printed(w->BitBtn1());
    const auto bars = doc.pages[0].findAll(QStringLiteral("QRImage4"));
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0]->kind, report::ElementKind::Barcode);
    EXPECT_FALSE(bars[0]->bars.empty());
    EXPECT_EQ(column(doc, "MOEDA"), (QStringList{QStringLiteral("R$"), QStringLiteral("US$")}));   // values as stored
}

TEST_F(SlabStock, SummaryOfEveryProductInReais) {
    // Rows left by an earlier summary and by nobody go first.
    addRowWithKey(QStringLiteral("X_MOVITEMP"), {{QStringLiteral("USUARIO"), 1}, {QStringLiteral("N_VENDAS"), 999}},
                  QStringLiteral("COD1"), QStringLiteral("GEN_X_MOVITEMP_ID"));
    // This row has no user at all, unlike the one above, which belongs to user 1; the summary must
    // clear both kinds.
    addRowWithKey(QStringLiteral("X_MOVITEMP"), {{QStringLiteral("N_VENDAS"), 998}}, QStringLiteral("COD1"),
                  QStringLiteral("GEN_X_MOVITEMP_ID"));
    open();
    click(w->CheckBox3());
    const report::Document doc = printed(w->BitBtn1());
    EXPECT_EQ(column(doc, "N_VENDAS"), (QStringList{QStringLiteral("50"), QStringLiteral("51")}));
    // In this printout QTDE_M2 carries the number of slabs and QTDE the area.
    EXPECT_EQ(column(doc, "QTDE_M2"), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));   // T2: no currency
    // T2 is left out of the count but its 1 m² is in the area: 4 + 1 = 5 for product 51.
    EXPECT_EQ(column(doc, "QTDE"), (QStringList{QStringLiteral("4,00"), QStringLiteral("5,00")}));
    // Product 50 is 150 x 3 + 20 x 5 x 1 = 550; product 51 is T1 alone, 8 euros x 6 x 4 m² = 192.
    EXPECT_EQ(column(doc, "VLEST"), (QStringList{QStringLiteral("550,00"), QStringLiteral("192,00")}));
    // Value divided by area, 550 / 4 and 192 / 5, so T2's area lowers the average of product 51.
    EXPECT_EQ(column(doc, "VLUNIT"), (QStringList{QStringLiteral("137,50"), QStringLiteral("38,40")}));
    EXPECT_EQ(single(doc, "TotalChapas"), QStringLiteral("3"));
    EXPECT_EQ(single(doc, "TotalM2"), QStringLiteral("9,00"));
    EXPECT_EQ(single(doc, "TotalValor"), QStringLiteral("742,00"));
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Relação de Materiais em Estoque com preço de Venda")));
    // Only the two product rows remain: the leftovers 999 and 998 are gone, and the new rows stay
    // after printing.
    EXPECT_EQ(committedCount(QStringLiteral("X_MOVITEMP")), 2);
    EXPECT_FALSE(w->ProgressBar1()->isVisible());

    click(w->CheckBox9());   // alphabetical: the slate before the granite
    // The order follows the slabs' description, ARDOSIA VERDE before GRANITO AZUL. By the
    // product's name, MARMORE, product 51 would still come second.
    EXPECT_EQ(column(printed(w->BitBtn1()), "N_VENDAS"), (QStringList{QStringLiteral("51"), QStringLiteral("50")}));
}

// With RadioButton10 the grid also lists the sold S4, which the printout under the same choice
// leaves out.
TEST_F(SlabStock, TheSlabGridListsSoldSlabsInRed) {
    open();
    click(w->RadioButton10());
    click(w->BitBtn3());
    EXPECT_TRUE(w->Panel2()->isVisible());
    auto* model = w->DBGrid1()->model();
    ASSERT_EQ(model->rowCount(), 4);
    const QStringList numbers{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4")};
    // A default QColor is what an unset background yields, so the two free slabs must have no
    // colour of their own; yellow marks the reserved slab and red the sold one.
    const QColor backgrounds[] = {QColor(), QColor(), QColor(Qt::yellow), QColor(Qt::red)};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(model->data(model->index(r, 0)).toString(), numbers[r]);
        EXPECT_EQ(model->data(model->index(r, 1), Qt::BackgroundRole).value<QColor>(), backgrounds[r]) << r;
    }
    click(w->SpeedButton1());
    EXPECT_FALSE(w->Panel2()->isVisible());
}

// Release goes by the slab's status in the database at the moment of the click, not by the one the
// grid loaded earlier.
TEST_F(SlabStock, ReleaseOnlyWhileTheSlabIsStillReserved) {
    open();
    click(w->RadioButton5());
    click(w->BitBtn3());
    ASSERT_EQ(w->Qy_Chapa().fieldByName(QStringLiteral("NUMERO")).asString(), QStringLiteral("S3"));

    // Answering No must leave the slab reserved.
    scripted.messages().expectConfirmation(QString(), ui::Button::No);
    click(w->BitBtn9());
    EXPECT_EQ(status("S3"), QStringLiteral("1"));

    // Another workstation sells it while the grid shows it reserved.
    t.exec(QStringLiteral("UPDATE CHAPA SET STATUS = '2', VL_VENDA = 175 WHERE NUMERO = 'S3'"));
    scripted.messages().expectConfirmation(QString(), ui::Button::Yes);
    scripted.messages().expectMessage(QStringLiteral("Esta chapa não está mais reservada (foi vendida, liberada ou "
                                                     "excluída em outra estação). Nada foi alterado."));
    click(w->BitBtn9());
    EXPECT_EQ(status("S3"), QStringLiteral("2"));
    // The price changed by the other workstation must survive too, which shows that the grid's
    // older row is not written back over it.
    EXPECT_DOUBLE_EQ(committedRow(QStringLiteral("CHAPA"), QStringLiteral("CODIGO"), keys[QStringLiteral("S3")])
                         .value(QStringLiteral("VL_VENDA")).toDouble(), 175.0);

    t.exec(QStringLiteral("UPDATE CHAPA SET STATUS = '1' WHERE NUMERO = 'S3'"));
    // Reads the slab again, so the last release starts from a row that is reserved both in the
    // grid and in the database.
    w->Qy_Chapa().reopen();
    scripted.messages().expectConfirmation(QString(), ui::Button::Yes);
    click(w->BitBtn9());
    EXPECT_EQ(status("S3"), QStringLiteral("0"));
}

TEST_F(SlabStock, DeleteAndReleaseNeedTheRightAndADeletedSlabTakesItsAreaOffTheStock) {
    t.exec(QStringLiteral("UPDATE PRODUTOS SET SALDO_M2 = 20 WHERE CODIGO = 50"));
    auto stock = [this] { return committedRow(QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), 50).value(QStringLiteral("SALDO_M2")).toDouble(); };
    denyPositions({140});
    open();
    click(w->BitBtn3());
    // Both buttons depend on the same right, number 140, and refuse before any question is asked.
    for (QPushButton* b : {w->BitBtn4(), w->BitBtn9()}) {
        scripted.messages().expectMessage(QStringLiteral("Operação não autorizada..."));
        click(b);
    }
    EXPECT_EQ(status("S1"), QStringLiteral("0"));
    EXPECT_EQ(committedCount(QStringLiteral("CHAPA")), 6);
    EXPECT_DOUBLE_EQ(stock(), 20);

    // The rights change while the window stays open and the next click succeeds, so they are
    // looked up at the click and not kept from the opening.
    grantAll();
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão desta chapa?"), ui::Button::Yes);
    click(w->BitBtn4());
    EXPECT_EQ(committedCount(QStringLiteral("CHAPA")), 5);
    // The slab after the deleted one becomes current, and the next deletion relies on that.
    EXPECT_EQ(w->Qy_Chapa().fieldByName(QStringLiteral("NUMERO")).asString(), QStringLiteral("S2"));
    EXPECT_DOUBLE_EQ(stock(), 17);   // S1, 2 m x 1,5 m, is no longer received
    // A slab deleted at another workstation meanwhile is not taken off twice.
    t.exec(QStringLiteral("DELETE FROM CHAPA WHERE NUMERO = 'S2'"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão desta chapa?"), ui::Button::Yes);
    scripted.messages().expectMessage(QStringLiteral("Houve erro na exclusão!"));
    click(w->BitBtn4());
    scripted.verify();
    // Taking S2's 1 m² off here would give 16. The statement above removed only the slab row, and
    // the window must not touch the stock when it finds nothing to delete.
    EXPECT_DOUBLE_EQ(stock(), 17);
}

// Two 2 m² slabs received, one sold through an order whose posting took its area off: the stock
// holds 2 m², the free slab. Deleting the sold slab moves no stock; deleting a slab still in stock,
// free or reserved, takes its area off.
TEST_F(SlabStock, OnlyASlabStillInStockTakesItsAreaOffWhenDeleted) {
    addProduct(52, QStringLiteral("GRANITO VERDE"), QStringLiteral("1"), {{QStringLiteral("SALDO_M2"), 2.0}});
    slab("V1", 52, "0", "Real", 2.0, 1.0, 100, 150, 3, 1);
    slab("V2", 52, "2", "Real", 2.0, 1.0, 100, 150, 3, 1);
    slab("V3", 52, "1", "Real", 1.5, 1.0, 100, 150, 3, 1);
    // Replaces the balance given to addProduct by V1's 2 m² plus V3's 1.5 m²; the sold V2 is not
    // part of it.
    t.exec(QStringLiteral("UPDATE PRODUTOS SET SALDO_M2 = 3.5 WHERE CODIGO = 52"));   // V1 and V3 in stock
    auto stock = [this] {
        return committedRow(QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), 52).value(QStringLiteral("SALDO_M2")).toDouble();
    };
    // Built by hand because open() puts the cursor on product 50.
    w = std::make_unique<TF_Relestoqued>();
    activate(w.get());
    ASSERT_TRUE(w->Qy_Produtos().locate(QStringLiteral("CODIGO"), 52));
    click(w->RadioButton10());   // "Todas": sold slabs listed too
    click(w->BitBtn3());
    // Deletes the slab with this number through the grid. The row is searched for on each call
    // because every deletion shifts the ones below. A failed ASSERT leaves only the lambda, and
    // the query is checked before the click so that a wrong slab is not deleted.
    auto deleteRow = [&](const char* number) {
        ui::DbGrid* grid = w->DBGrid1();
        int row = -1;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 0).data().toString() == QLatin1String(number))
                row = r;
        ASSERT_GE(row, 0) << number;
        clickRow(grid, row);
        ASSERT_EQ(w->Qy_Chapa().fieldByName(QStringLiteral("NUMERO")).asString(), QLatin1String(number));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão desta chapa?"), ui::Button::Yes);
        click(w->BitBtn4());
        // Makes sure the confirmation was really asked for this slab, before the next one is
        // queued.
        scripted.verify();
    };
    deleteRow("V2");
    EXPECT_DOUBLE_EQ(stock(), 3.5);   // sold: its area left the stock with the order
    deleteRow("V3");
    EXPECT_DOUBLE_EQ(stock(), 2.0);   // reserved: still in stock
    deleteRow("V1");
    EXPECT_DOUBLE_EQ(stock(), 0.0);
    EXPECT_EQ(committedCount(QStringLiteral("CHAPA")), 6);   // the fixture's slabs, untouched
}

TEST_F(SlabStock, TheCheckListHoldsFreeSlabsAndGoesToASpreadsheet) {
    // Stands in for the desktop, so the exported file is recorded here instead of being opened in
    // a spreadsheet program; it must exist before the export is clicked.
    stocktest::UrlCatcher desktop;
    open();
    click(w->BitBtn5());
    EXPECT_TRUE(w->Panel3()->isVisible());
    db::Query& list = w->tChapatemp();
    QStringList numbers;
    for (list.first(); !list.eof(); list.next()) {
        numbers << list.fieldByName(QStringLiteral("NUMERO")).asString();
        // The counted quantity starts empty, not zero, on every row of the list.
        EXPECT_TRUE(list.fieldByName(QStringLiteral("CONT")).isNull());
    }
    // Free slabs of both products, whatever the product under the cursor, with ARDOSIA VERDE ahead
    // of GRANITO AZUL.
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("S1"), QStringLiteral("S2")}));

    click(w->BitBtn6());
    ASSERT_EQ(desktop.opened().size(), 1);
    const QString path = desktop.opened()[0].toLocalFile();
    EXPECT_EQ(path, w->lastExport());
    EXPECT_TRUE(path.endsWith(QStringLiteral(".xlsx")));
    // Neither the group nor other users may read the exported file.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The two bytes that open a zip archive, which an .xlsx file is.
    EXPECT_TRUE(file.read(2) == "PK");
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_TRUE(unzip.waitForFinished(ui::ScriptedModal::kHangMs));
    const QByteArray strings = unzip.readAllStandardOutput();
    for (const char* n : {"S1", "S2", "T1", "T2", "GRANITO AZUL"})
        EXPECT_TRUE(strings.contains(n)) << n;
    // Looked for as a whole cell text between its tags, so that the same two letters inside some
    // other text do not count; S3 is reserved and does not belong in the list.
    EXPECT_FALSE(strings.contains(">S3<"));
    // The window leaves its export on disk, so the test removes it.
    QFile::remove(path);

    const report::Document doc = printed(w->BitBtn7());
    EXPECT_EQ(column(doc, "NUMERO").size(), 4);
    // One box per slab for writing the count by hand.
    EXPECT_EQ(doc.pages[0].findAll(QStringLiteral("BoxCont")).size(), 4u);
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("RELAÇÃO DE CHAPAS PARA CONFERÊNCIA")));

    click(w->BitBtn8());
    EXPECT_FALSE(w->Panel3()->isVisible());
    // Closing the panel empties the list's table, so nothing is left for a later check.
    EXPECT_EQ(committedCount(QStringLiteral("X_CHAPATEMP")), 0);
}
