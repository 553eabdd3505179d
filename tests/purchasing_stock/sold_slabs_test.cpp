// The sold slabs of a batch in a period: the required and whole-number batch, sold slabs only, the
// report with its running sums, and cost columns for administrators only.

#include "StockFixture.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/ui/DbGrid.h"
#include "purchasing_stock/untRelChapasVendidas.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// Drives the sold-slabs window as a user would: each test opens it on April 2024, types a batch
// number, presses search and then reads the query, the messages or the printed page. SetUp stores
// two slabs of batch 12 that match and four that each miss on a single condition, so a lost filter
// shows up as an extra number. A warning has to be scripted before the press that raises it. The
// window belongs to the fixture, and open must run before search or found, which use it unchecked.
class SoldSlabs : public stocktest::StockFixture {
protected:
    void SetUp() override {
        addProduct(1, QStringLiteral("GRANITO"), QStringLiteral("1"));
        // The two matching slabs carry unlike amounts, so the totals tell cost from sale: 100 + 50
        // = 150 and 200 + 90.5 = 290.5.
        sold("V1", "2", QDate(2024, 4, 2), 12, 100, 200);
        sold("V2", "2", QDate(2024, 4, 20), 12, 50, 90.5);
        sold("L1", "0", QDate(2024, 4, 3), 12, 1, 1);   // free
        sold("R1", "1", QDate(2024, 4, 3), 12, 1, 1);   // reserved
        sold("O1", "2", QDate(2024, 4, 3), 13, 1, 1);   // another batch
        sold("X1", "2", QDate(2024, 5, 3), 12, 1, 1);   // after the period
        setCompanyName(QStringLiteral("MARMORARIA TESTE"));
    }
    // GoogleTest calls TearDown before any destructor, so the window goes while the fixture is
    // still whole.
    void TearDown() override { w.reset(); }
    void sold(const char* number, const char* status, QDate date, int batch, double cost, double sale) {
        addSlab(1, QString::fromLatin1(number), date, 2, 1,
                {{QStringLiteral("STATUS"), QString::fromLatin1(status)}, {QStringLiteral("NLOTE"), batch},
                 {QStringLiteral("VL_CUSTO"), cost}, {QStringLiteral("VL_VENDA"), sale}});
    }
    void open() {
        // The assignment builds the new window before it destroys the one held, so a test that
        // opens twice resets w first.
        w = std::make_unique<TfrmRelChapasVendidas>();
        activate(w.get());
        w->edtDataIni()->setDate(QDate(2024, 4, 1));
        w->edtDataFim()->setDate(QDate(2024, 4, 30));
    }
    void search(const QString& batch) {
        w->edtNumeroLote()->setText(batch);
        click(w->btnPesquisar());
    }
    QStringList found() {
        QStringList numbers;
        db::Query& q = w->qrChapa();
        // A query never opened and one without rows both give an empty list; a test that must tell
        // them apart asks isActive itself.
        if (!q.isActive())
            return numbers;
        for (q.first(); !q.eof(); q.next())
            numbers << q.fieldByName(QStringLiteral("NUMERO")).asString();
        return numbers;
    }
    std::unique_ptr<TfrmRelChapasVendidas> w;
};

} // namespace

TEST_F(SoldSlabs, TheBatchIsRequiredAndAWholeNumber) {
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Relação de Chapas/Ret Vendidas"));
    scripted.messages().expect(ui::MessageRequest::Kind::Warning,
                               QStringLiteral("O preenchimento do Número do Lote é obrigatório para pesquisa..."));
    // Blanks alone count as no batch, hence the message about a required field and not the one
    // about whole numbers.
    search(QStringLiteral("   "));
    scripted.messages().expect(ui::MessageRequest::Kind::Warning, QStringLiteral("O Número do Lote deve ser um número inteiro."));
    // Leading digits are not enough: the text is refused as a whole, not read as 12.
    search(QStringLiteral("12' OR 1=1"));
    // Neither refused search opened the query, so the report button below has nothing to print.
    EXPECT_FALSE(w->qrChapa().isActive());
    scripted.messages().expect(ui::MessageRequest::Kind::Warning,
                               QStringLiteral("Relatório sem dados, efetue uma Pesquisa primeiro..."));
    click(w->btnRelatorio());
}

TEST_F(SoldSlabs, OnlySoldSlabsOfTheBatchInThePeriod) {
    open();
    // Spaces around the number are accepted, unlike a field of nothing but spaces.
    search(QStringLiteral(" 12 "));
    EXPECT_EQ(found(), (QStringList{QStringLiteral("V1"), QStringLiteral("V2")}));
    // With 1 April to 1 March no date can match; the search itself raises no warning, only the
    // report does.
    w->edtDataFim()->setDate(QDate(2024, 3, 1));   // ends before it starts
    search(QStringLiteral("12"));
    EXPECT_TRUE(found().isEmpty());
    scripted.messages().expect(ui::MessageRequest::Kind::Warning,
                               QStringLiteral("Relatório sem dados, efetue uma Pesquisa primeiro..."));
    click(w->btnRelatorio());
}

TEST_F(SoldSlabs, TheReportSumsSaleValuesAndShowsCostsOnlyToAnAdministrator) {
    setCompanyLogo(20, 10, Qt::blue);
    open();
    search(QStringLiteral("12"));
    report::Document doc = printed(w->btnRelatorio());
    const report::Page& page = doc.pages[0];
    EXPECT_TRUE(page.containsText(QStringLiteral("MARMORARIA TESTE")));
    EXPECT_TRUE(page.containsText(QStringLiteral("Período: 01/04/2024 até 30/04/2024")));
    // The sum of the sale values, 200 + 90.5, in Brazilian notation.
    EXPECT_EQ(page.find(QStringLiteral("somaVenda"))->text(), QStringLiteral("R$ 290,50"));
    EXPECT_EQ(page.find(QStringLiteral("somaCusto")), nullptr);
    EXPECT_EQ(page.findAll(QStringLiteral("VL_CUSTO")).size(), 0u);
    EXPECT_EQ(page.find(QStringLiteral("imgLogo"))->kind, report::ElementKind::Picture);
    const auto numbers = page.findAll(QStringLiteral("NUMERO"));
    // Stops here if a row is missing, since the colours below are expected for exactly two rows.
    ASSERT_EQ(numbers.size(), 2u);
    QList<QColor> rowColours;   // the rows alternate white and silver
    for (const report::Element& e : page.elements)
        if (e.kind == report::ElementKind::Box && e.band == QLatin1String("relRelatorioDetalhe"))
            rowColours << e.fill;
    EXPECT_EQ(rowColours, (QList<QColor>{QColor(Qt::white), QColor(192, 192, 192)}));
    EXPECT_EQ(w->gridDados()->model()->columnCount(), 12);

    // The first window was opened without the administrator's rights, so it is closed before the
    // role changes and a new one is opened.
    w.reset();
    becomeAdministrator();
    open();
    search(QStringLiteral("12"));
    // This overwrites the document that page refers into, so the checks from here on go through
    // doc again.
    doc = printed(w->btnRelatorio());
    EXPECT_EQ(doc.pages[0].find(QStringLiteral("somaCusto"))->text(), QStringLiteral("R$ 150,00"));
    // Two columns more than the 12 shown without the rights.
    EXPECT_EQ(w->gridDados()->model()->columnCount(), 14);
}

TEST_F(SoldSlabs, ALogoThatIsNoPictureLeavesTheReportWithoutOne) {
    {
        // The logo is changed over a second connection; the block ends that statement, transaction
        // and connection, after the commit, before the window opens.
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, QStringLiteral("UPDATE EMPRESA SET LOGO = :L"));
        st.bind(QStringLiteral("L"), QByteArray("not a picture"));
        st.execute();
        tr.commit();
    }
    open();
    search(QStringLiteral("12"));
    const report::Document doc = printed(w->btnRelatorio());
    EXPECT_EQ(doc.pages[0].find(QStringLiteral("imgLogo")), nullptr);
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Relação de Chapas/Ret Vendidas")));
}
