// The result statement of the shop's year: each line against the figures worked out by hand from
// the fixture's table, in both modes; the colours of the lines on screen and in print; the
// spreadsheet read back; the buttons given back however a run ends.

#include "ShopYearFixture.h"

#include "../purchasing_stock/UrlCatcher.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/PageModel.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ScriptedModal.h"
#include "reports/ReportWindows.h"
#include "reports/U_Result_dre.h"
#include "shell/WindowRegistry.h"
#include "support/FirstValue.h"

#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>

#include <algorithm>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// A line as the test reads it back: the blanks before its text, the text, kind, stripe, and the
// value, sale and discount as the grid shows them ("" when empty).
struct Line {
    int blanks;
    QString text, kind, stripe, value, sale, discount;
};

bool operator==(const Line& a, const Line& b) {
    return a.blanks == b.blanks && a.text == b.text && a.kind == b.kind && a.stripe == b.stripe && a.value == b.value &&
           a.sale == b.sale && a.discount == b.discount;
}

std::ostream& operator<<(std::ostream& out, const Line& l) {
    return out << l.blanks << " '" << l.text.toStdString() << "' " << l.kind.toStdString() << '/' << l.stripe.toStdString()
               << ' ' << l.value.toStdString() << ' ' << l.sale.toStdString() << ' ' << l.discount.toStdString();
}

Line line(int blanks, const char* text, const char* kind = "", const char* value = "", const char* stripe = "",
          const char* sale = "", const char* discount = "") {
    return {blanks, QString::fromUtf8(text), QString::fromLatin1(kind), QString::fromLatin1(stripe),
            QString::fromLatin1(value), QString::fromLatin1(sale), QString::fromLatin1(discount)};
}
const Line spacer{0, {}, {}, {}, {}, {}, {}};

// The revenue of the year by kind of item, the same in both modes (the discount of each kind is
// order 101's tenth of its items).
std::vector<Line> revenueLines() {
    return {line(0, "1.0 - RECEITA BRUTA", "X"),
            line(7, "1.1 - MATERIA PRIMA", "", "2.930,00", "X", "3.000,00", "70,00"),
            line(7, "1.2 - PRODUTO DE REVENDA", "", "770,00", "Y", "800,00", "30,00"),
            line(7, "1.3 - SERVIÇOS", "", "90,00", "X", "90,00", "0,00"),
            line(7, "1.4 - COLOCAÇÃO", "", "800,00", "Y", "800,00", "0,00"),
            line(46, "- TOTAL DA RECEITA", "S", "4.590,00")};
}

// Sections 3 and 4, the same in both modes (the cash book does not depend on the boxes).
std::vector<Line> costSections() {
    return {line(0, "3.0 - CUSTOS DAS VENDAS/SERVIÇOS", "X"),
            line(7, "CUSTOS DE PRODUCAO", "S"),
            line(20, "MATERIAL DE PRODUCAO", "", "550,00", "Y"),
            line(20, "ENERGIA", "", "300,00", "X"),
            line(20, "FRETE ANTIGO", "", "0,00", "Y"),   // a code up to 5000 counts nothing here
            line(49, "SUB TOTAL", "A", "850,00"),
            spacer,
            line(41, "CUSTOS DAS VENDAS/SERVIÇOS", "Y", "850,00"),
            spacer,
            line(0, "4.0 - DESPESAS ADMINISTRATIVAS", "X"),
            line(7, "DESPESAS GERAIS", "S"),
            line(20, "ALUGUEL", "", "1.500,00", "X"),
            line(20, "MATERIAL ESCRITORIO", "", "120,55", "Y"),
            line(49, "SUB TOTAL", "A", "1.620,55"),
            line(7, "PESSOAL", "S"),
            line(20, "SALARIOS", "", "2.000,00", "X"),
            line(49, "SUB TOTAL", "A", "2.000,00"),
            line(7, "SEM CONTAS", "S"),
            line(49, "SUB TOTAL", "A", "0,00"),
            spacer,
            line(41, "TOTAL DAS DESPESAS ADMINISTRATIVAS", "Y", "3.880,55"),
            spacer,
            spacer,
            line(41, "TOTAL DAS DESPESAS", "T", "4.730,55"),
            spacer};
}

std::vector<Line> indicators(const char* breakEven, const char* breakEvenValue, const char* grossProfit,
                             const char* margin, const char* netProfit) {
    return {line(41, "PONTO DE EQUILIBRIO (%)", "T", breakEven),
            line(41, "PONTO DE EQUILIBRIO (R$)", "T", breakEvenValue),
            spacer,
            line(41, "CUSTO FIXO (%)", "T", "80,33"),
            line(41, "CUSTO FIXO (R$)", "T", "3.800,00"),
            spacer,
            line(41, "CUSTO VARIAVEL (%)", "T", "20,73"),
            line(41, "CUSTO VARIAVEL (R$)", "T", "980,55"),
            spacer,
            line(39, "TAXA DE MARCAÇÃO (R$)", "T", "19,67"),
            spacer,
            line(54, "MARKUP", "T", "5,08"),
            spacer,
            line(17, "LUCRO BRUTO", "F", grossProfit),
            spacer,
            line(17, "IMC - MARGEM DE CONTRIBUIÇÃO:", "F", margin),
            spacer,
            line(18, "LUCRO LIQUIDO:", "F", netProfit)};
}

template <class... Parts>
std::vector<Line> joined(std::vector<Line> first, const Parts&... rest) {
    (first.insert(first.end(), rest.begin(), rest.end()), ...);
    return first;
}

class ResultStatement : public reportstest::ShopYearFixture {
protected:
    void SetUp() override { seedYear(); }
    void open() {
        w = std::make_unique<TF_Result_dre>();
        activate(w.get());
    }
    void run(const char* from = "01/01/2024", const char* to = "31/12/2024") {
        w->MaskEdit1()->setText(QString::fromLatin1(from));
        w->MaskEdit2()->setText(QString::fromLatin1(to));
        click(w->BitBtn2());
    }
    // The user's lines as another workstation reads them.
    std::vector<Line> lines(int user = 1) {
        db::Transaction tr(t.db());
        db::Query q(tr, QStringLiteral("SELECT DESCRICAO, CD1, CD2, VL1, VL2, VL3 FROM X_DEMORESUL WHERE USUARIO = :U "
                                       "ORDER BY CODIGO"));
        q.setParam(QStringLiteral("U"), user);
        q.open();
        std::vector<Line> out;
        auto amount = [&](const char* field) {
            const db::Field& f = q.fieldByName(QString::fromLatin1(field));
            return f.isNull() ? QString() : text::formatFloat(QStringLiteral("##########,0.00"), f.asFloat());
        };
        for (; !q.eof(); q.next()) {
            const QString text = q.fieldByName(QStringLiteral("DESCRICAO")).asString();
            const QString trimmed = text.trimmed();
            out.push_back({trimmed.isEmpty() ? 0 : int(text.indexOf(trimmed)), trimmed,
                           q.fieldByName(QStringLiteral("CD1")).asString(), q.fieldByName(QStringLiteral("CD2")).asString(),
                           amount("VL1"), amount("VL2"), amount("VL3")});
        }
        return out;
    }
    void expectLines(const std::vector<Line>& expected) {
        const std::vector<Line> got = lines();
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
    }
    std::unique_ptr<TF_Result_dre> w;
};

} // namespace

TEST_F(ResultStatement, WithoutTheBoxesEachLineIsTheHandComputedFigure) {
    open();
    // Another user's statement stays as it is.
    insert(QStringLiteral("X_DEMORESUL"), {{QStringLiteral("CODIGO"), 9000}, {QStringLiteral("USUARIO"), 2}});
    run();
    // Revenue by kind of item: raw material 3000 less a tenth of order 101's item (70), resale 800
    // less 30, services 90, installation 800. Net result 4590 - 160 of order discounts.
    expectLines(joined(
        revenueLines(),
        std::vector<Line>{line(0, "2.0 - DEDUÇÕES DA RECEITA BRUTA", "X"),
                          line(11, "2.1 - IMPOSTOS E CONTRIBUIÇÕES INCIDENTES SOBRE VENDAS", "", "260,00", "X"),
                          spacer,
                          line(49, "RECEITA LIQUIDA", "T", "4.330,00"),
                          spacer},
        costSections(), indicators("110,16", "4.880,20", "3.449,45", "77,87", "-350,55")));
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("SELECT COUNT(*) FROM X_DEMORESUL WHERE USUARIO = 2")).toInt(), 1);
    EXPECT_EQ(w->DBGrid1()->model()->rowCount(), int(lines().size()));
    EXPECT_TRUE(w->BitBtn2()->isEnabled());
    EXPECT_TRUE(w->BitBtn3()->isEnabled());
}

// A slab order returned to reservation is a quote again, its items still of TIPO '2': no raw
// material sold, in either mode; every line is the one without it.
TEST_F(ResultStatement, ASlabOrderReturnedToReservationIsCountedNowhere) {
    addSlabOrderReturnedToReservation();
    open();
    run();
    expectLines(joined(
        revenueLines(),
        std::vector<Line>{line(0, "2.0 - DEDUÇÕES DA RECEITA BRUTA", "X"),
                          line(11, "2.1 - IMPOSTOS E CONTRIBUIÇÕES INCIDENTES SOBRE VENDAS", "", "260,00", "X"),
                          spacer,
                          line(49, "RECEITA LIQUIDA", "T", "4.330,00"),
                          spacer},
        costSections(), indicators("110,16", "4.880,20", "3.449,45", "77,87", "-350,55")));
}

TEST_F(ResultStatement, TheCostOfGoodsTakesInEveryDeductionOfTheItemsAndOrders) {
    open();
    click(w->CheckBox1());
    EXPECT_TRUE(w->CheckBox2()->isChecked() && w->CheckBox3()->isChecked() && w->CheckBox4()->isChecked());
    click(w->CheckBox1());   // unticking leaves the others
    EXPECT_TRUE(w->CheckBox2()->isChecked());
    click(w->CheckBox1());
    run();
    // Cost of goods: 3,5 x 100 + 4,25 x 50 + 1,5 x 100; item taxes: 12 % of 630, 10 % of 1500,
    // 12 % of 500 and of April's 300; commissions and R.T. of the year's orders.
    expectLines(joined(
        revenueLines(),
        std::vector<Line>{line(42, "-  TOTAL DO C.M.V.", "D", "712,50"),
                          line(42, "-  TOTAL DE COMISSÕES", "D", "129,00"),
                          line(42, "-  TOTAL DE R.T.", "D", "190,00"),
                          line(42, "-  TOTAL DE IMPOSTOS", "D", "321,60"),
                          line(41, "TOTAL DA DESPESA DIRETA", "Y", "1.353,10", "X"),
                          line(0, "2.0 - DEDUÇÕES DA RECEITA BRUTA", "X"),
                          line(11, "2.1 - IMPOSTOS E CONTRIBUIÇÕES INCIDENTES SOBRE VENDAS", "", "260,00", "X"),
                          spacer,
                          line(49, "RECEITA LIQUIDA", "T", "3.236,90"),
                          spacer},
        costSections(), indicators("138,84", "5.161,40", "2.736,95", "73,62", "-1.063,05")));
}

// The expense chart goes on past 9990 to 10000: a payment on an account coded 10000 of a cost-of-sales
// group is a cost of sales, as one coded 5100 is.
TEST_F(ResultStatement, AnAccountCodedPast9990CountsInTheCostsOfSales) {
    addAccountPast9990();
    open();
    run();
    const std::vector<Line> got = lines();
    auto find = [&](const char* text) {
        const auto it = std::find_if(got.begin(), got.end(), [&](const Line& l) { return l.text == QString::fromUtf8(text); });
        return it == got.end() ? QString() : it->value;
    };
    EXPECT_EQ(find("PEDRAS NOVAS"), QStringLiteral("500,00"));
    EXPECT_EQ(find("CUSTOS DAS VENDAS/SERVIÇOS"), QStringLiteral("1.350,00"));
    EXPECT_EQ(find("TOTAL DAS DESPESAS"), QStringLiteral("5.230,55"));
}

TEST_F(ResultStatement, AnEmptyPeriodListsEveryGroupWithZeroAndDividesByNothing) {
    open();
    run("01/01/2020", "31/12/2020");
    const std::vector<Line> got = lines();
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got[0].text, QStringLiteral("1.0 - RECEITA BRUTA"));
    EXPECT_EQ(got[1].text, QStringLiteral("2.0 - DEDUÇÕES DA RECEITA BRUTA"));   // no revenue lines
    EXPECT_EQ(got[2].value, QStringLiteral("0,00"));
    std::map<QString, QString> last;
    int subtotals = 0;
    for (const Line& l : got) {
        last[l.text] = l.value;
        subtotals += l.text == QStringLiteral("SUB TOTAL");
    }
    EXPECT_EQ(subtotals, 4);
    EXPECT_EQ(last[QStringLiteral("SALARIOS")], QStringLiteral("0,00"));
    // Shares whose divisor is zero show 0; those whose condition fails show nothing.
    EXPECT_EQ(last[QStringLiteral("PONTO DE EQUILIBRIO (%)")], QStringLiteral("0,00"));
    EXPECT_EQ(last[QStringLiteral("MARKUP")], QStringLiteral("0,00"));
    EXPECT_EQ(last[QStringLiteral("CUSTO FIXO (%)")], QStringLiteral("0,00"));
    EXPECT_EQ(last[QStringLiteral("CUSTO VARIAVEL (%)")], QString());
    EXPECT_EQ(last[QStringLiteral("IMC - MARGEM DE CONTRIBUIÇÃO:")], QString());
    EXPECT_EQ(last[QStringLiteral("LUCRO LIQUIDO:")], QString());
    EXPECT_TRUE(w->BitBtn2()->isEnabled());
}

TEST_F(ResultStatement, ARefusedLineIsToldAndTheButtonsComeBack) {
    t.exec(QStringLiteral("CREATE EXCEPTION E_LINHA 'linha recusada'"));
    t.exec(QStringLiteral("CREATE TRIGGER T_DEMORESUL_FALHA FOR X_DEMORESUL BEFORE INSERT AS BEGIN "
                          "IF (NEW.DESCRICAO CONTAINING 'SALARIOS') THEN EXCEPTION E_LINHA; END"));
    open();
    scripted.messages().expectMessage(QStringLiteral("Houve erro na gravação!"));
    run();
    EXPECT_TRUE(w->BitBtn2()->isEnabled());
    EXPECT_TRUE(w->BitBtn3()->isEnabled());
    EXPECT_TRUE(lines().empty());   // nothing half written
}

TEST_F(ResultStatement, TheGridAndThePrintColourTheLinesByTheirKind) {
    open();
    run();
    const ui::QueryModel& model = *w->DBGrid1()->queryModel();
    auto background = [&](int row, int column = 0) {
        return model.data(model.index(row, column), Qt::BackgroundRole).value<QColor>();
    };
    auto foreground = [&](int row) { return model.data(model.index(row, 3), Qt::ForegroundRole).value<QColor>(); };
    EXPECT_EQ(background(0), QColor(64, 128, 128));        // section heading
    EXPECT_EQ(foreground(0), QColor(Qt::white));
    EXPECT_EQ(background(1, 3), QColor(226, 226, 197));    // a tinted revenue line, every column
    EXPECT_EQ(background(2), QColor(Qt::white));
    EXPECT_EQ(background(5), QColor(169, 169, 84));        // revenue total
    EXPECT_EQ(background(9), QColor(0, 64, 64));           // net revenue
    EXPECT_FALSE(background(8).isValid());                 // a spacer keeps the grid's colours

    const report::Document doc = printed(w->BitBtn3());
    ASSERT_GE(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pages[0].containsText(
        QStringLiteral("DEMONSTRATIVO DE RESULTADO DO PERÍODO DE 01/01/2024  ATÉ  31/12/2024")));
    // One coloured line per row, in the rows' order.
    std::vector<QColor> fills;
    for (const report::Page& page : doc.pages)
        for (const report::Element& e : page.elements)
            if (e.kind == report::ElementKind::Box && e.band == QLatin1String("DetailBand1"))
                fills.push_back(e.fill);
    const std::vector<Line> shown = lines();
    ASSERT_EQ(fills.size(), shown.size());
    EXPECT_EQ(fills[0], QColor(64, 128, 128));       // section heading
    EXPECT_EQ(fills[1], QColor(226, 226, 197));      // tinted revenue line
    EXPECT_EQ(fills[2], QColor(Qt::white));
    EXPECT_EQ(fills[9], QColor(0, 64, 64));          // net revenue
    EXPECT_EQ(fills[16], QColor(0, 128, 0));         // a group's subtotal, green in print
    EXPECT_EQ(fills[17], QColor(0, 128, 0));         // the spacer after it keeps its colours
    EXPECT_EQ(shown[18].text, QStringLiteral("CUSTOS DAS VENDAS/SERVIÇOS"));
    EXPECT_EQ(fills[18], QColor(255, 255, 202));     // a section total is cream in print
    const report::Element* net = doc.pages[0].findText(QStringLiteral("RECEITA LIQUIDA"));
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->color, QColor(Qt::white));
    // Amounts print where a line has one, blank where it has none.
    int withValue = 0;
    for (const Line& l : shown)
        withValue += !l.value.isEmpty();
    const QStringList values = column(doc, "VL1");
    EXPECT_EQ(values.size(), withValue);
    EXPECT_EQ(values[0], QStringLiteral("2.930,00"));
    EXPECT_EQ(column(doc, "VL2").first(), QStringLiteral("3.000,00"));
}

TEST_F(ResultStatement, TheSpreadsheetHoldsTheLinesShown) {
    open();
    scripted.messages().expectMessage(kNothingToExport);
    click(w->BitBtn4());
    run();
    stocktest::UrlCatcher desktop;
    click(w->BitBtn4());
    ASSERT_EQ(desktop.opened().size(), 1);
    const QString path = desktop.opened()[0].toLocalFile();
    EXPECT_TRUE(path.endsWith(QStringLiteral(".xlsx")));
    auto part = [&](const char* name) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QString::fromLatin1(name)});
        unzip.waitForFinished(ui::ScriptedModal::kHangMs);
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    const QString strings = part("xl/sharedStrings.xml");
    for (const char* text : {"VL. VENDA", "DESC.", "VALOR", "RECEITA LIQUIDA", "MATERIAL ESCRITORIO", "LUCRO LIQUIDO:"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    const QString sheet = part("xl/worksheets/sheet1.xml");
    for (const char* value : {"<v>4330</v>", "<v>2930</v>", "<v>120.55</v>", "<v>-350.55"})
        EXPECT_TRUE(sheet.contains(QString::fromLatin1(value))) << value;
    QFile::remove(path);
}

TEST_F(ResultStatement, TheMainMenuOpensTheWindowInPlaceOfItsStandIn) {
    reports::registerWindows();
    std::unique_ptr<QDialog> opened(shell::createWindow(QStringLiteral("TF_Result_dre"), nullptr));
    auto* window = dynamic_cast<TF_Result_dre*>(opened.get());
    ASSERT_NE(window, nullptr);
    activate(window);
    EXPECT_EQ(window->MaskEdit1()->text(), text::dateToStr(QDate::currentDate()));
    EXPECT_EQ(window->BitBtn2()->text(), QStringLiteral("&Executar"));
}
