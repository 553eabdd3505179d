// The patrimony register: the acquisition date picker, the invoice default, ordering, the totals
// of "Calcular", the search by code or description, and the printed list whose totals are the
// sums of the lines it prints.

#include "RegisterFixture.h"

#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "registers/U_Patrimonio.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace {

// Opens the register over three known assets and works it by its buttons, its date picker and the
// scripted search and preview dialogs. Results are read from three places: the grid and boxes for
// what the user sees, the committed row for what was stored, and the captured report document for
// what was printed. The rows are chosen so that ordering by name, date and code each puts a
// different one first, and so that codes 1 and 11 share a digit that 2 lacks.
class PatrimonyRegister : public registerstest::RegisterFixture {
protected:
    void SetUp() override {
        addAsset(1, QStringLiteral("CAMINHAO"), QDate(2018, 6, 1), 150000.10, 90000.05, QStringLiteral("1234"));
        addAsset(2, QStringLiteral("SERRA PONTE"), QDate(2015, 2, 3), 80000.20, 30000.10, QStringLiteral("77"));
        addAsset(11, QStringLiteral("BALCAO"), QDate(2021, 9, 9), 0.30, 0.20, QStringLiteral("9"));
        // Codes 1, 2 and 11 are written by hand, so a generator still near zero could hand out a
        // key already taken; from 20 the next value is 21.
        t.exec(QStringLiteral("SET GENERATOR GEN_PATRIMONIO_ID TO 20"));   // past the rows written above
        // Created once the rows exist, because the tests expect the list to be filled at opening.
        w = std::make_unique<TF_Patrimonio>();
        activate(w.get());
    }
    // Destroys the window while the base fixture it works against still stands.
    void TearDown() override { w.reset(); }

    void addAsset(int code, const QString& name, QDate date, double acquisition, double current, const QString& nf) {
        addRow(QStringLiteral("PATRIMONIO"),
               {{QStringLiteral("CODIGO"), code}, {QStringLiteral("DESCRICAO"), name}, {QStringLiteral("DATA"), date},
                {QStringLiteral("VALOR_AQUISICAO"), acquisition}, {QStringLiteral("VALOR_ATUAL"), current},
                {QStringLiteral("NUMERO_NF"), nf}});
    }
    // The cast gives null for a column whose box is of another class, so this serves masked boxes
    // only.
    ui::MaskEdit* box(const char* column) const {
        return qobject_cast<ui::MaskEdit*>(w->fieldBox(QString::fromLatin1(column)));
    }
    db::Query& q() const { return w->Query1(); }
    QVariantMap row(int code) { return committedRow(QStringLiteral("PATRIMONIO"), QStringLiteral("CODIGO"), code); }
    QString gridText(int row, int column) const {
        auto* m = w->DBGrid1()->model();
        return m->data(m->index(row, column)).toString();
    }
    void save(Button answer = Button::Yes) {
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), answer);
        click(w->bt_grava());
    }
    // The preview has to run inside the click, since the callback fills the local document that is
    // returned right after it. The cast to a reference throws if the dialog is of another class,
    // so a wrong dialog cannot pass as an empty report.
    report::Document print() {
        report::Document doc;
        scripted.modal().expect(QStringLiteral("ReportPreview"),
                                [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
        click(w->btImpressao());
        return doc;
    }
    // A missing item gives a marker text, so the comparison fails with a readable difference
    // instead of dereferencing null.
    static QString textOf(const report::Page& page, const char* item) {
        const report::Element* e = page.find(QString::fromLatin1(item));
        return e ? e->text() : QStringLiteral("<none>");
    }

    std::unique_ptr<TF_Patrimonio> w;
};

} // namespace

TEST_F(PatrimonyRegister, OpensOnTheListByCodeWithTheTotalsAtZero) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Manutenção do Cadastro de Patrimônio"));
    EXPECT_EQ(w->DBGrid1()->model()->rowCount(), 3);
    EXPECT_EQ(gridText(0, 1), QStringLiteral("CAMINHAO"));
    EXPECT_EQ(gridText(0, 3), QStringLiteral("150.000,10"));
    EXPECT_EQ(w->totalAcquisition()->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->DateTimePicker1()->date(), QDate::currentDate());
    EXPECT_FALSE(w->DateTimePicker1()->isEnabled());
    EXPECT_FALSE(w->bt_alterar()->isEnabled());   // until a search or a print
    EXPECT_TRUE(w->btImpressao()->isEnabled());
}

TEST_F(PatrimonyRegister, AnInclusionTakesThePickersDateAndTheInvoiceDefault) {
    click(w->bt_inclui());
    EXPECT_TRUE(w->btImpressao()->isEnabled());   // the dispatcher leaves the print alone
    EXPECT_TRUE(w->DateTimePicker1()->isEnabled());
    EXPECT_EQ(w->DateTimePicker1()->date(), QDate::currentDate());
    typeText(box("DESCRICAO"), QStringLiteral("COMPUTADOR"));
    replaceText(box("VALOR_AQUISICAO"), QStringLiteral("3500,90"));
    // Return on the empty box is what brings in the default text; the box gets the focus first so
    // that the key arrives as it would from a user.
    focus(box("NUMERO_NF"));
    pressKey(box("NUMERO_NF"), Qt::Key_Return);   // left empty
    EXPECT_EQ(box("NUMERO_NF")->text(), QStringLiteral("Não Informado"));
    save(Button::No);
    EXPECT_EQ(q().state(), db::DatasetState::Insert);
    EXPECT_EQ(box("DESCRICAO")->text(), QStringLiteral("COMPUTADOR"));   // kept as typed
    save();
    // The test does not choose the code, so it is read back from the dataset, which still stands
    // on the saved row even though the boxes are blanked.
    const int code = static_cast<int>(q().fieldByName(QStringLiteral("CODIGO")).asInteger());
    const QVariantMap r = row(code);
    EXPECT_EQ(r[QStringLiteral("DATA")].toDateTime().date(), QDate::currentDate());
    EXPECT_DOUBLE_EQ(r[QStringLiteral("VALOR_AQUISICAO")].toDouble(), 3500.90);
    EXPECT_EQ(r[QStringLiteral("NUMERO_NF")].toString(), QStringLiteral("Não Informado"));
    EXPECT_TRUE(box("DESCRICAO")->text().isEmpty());   // blanked after the save
}

TEST_F(PatrimonyRegister, AlteringARowKeepsItsDateUnlessThePickerChanges) {
    scripted.modal().expect(QStringLiteral("F_Pespatri"), [](QDialog& d) {
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit2")), QStringLiteral("serra"));
    });
    click(w->bt_pesquisa());
    EXPECT_EQ(q().fieldByName(QStringLiteral("CODIGO")).asInteger(), 2);
    EXPECT_EQ(w->DateTimePicker1()->date(), QDate(2015, 2, 3));
    click(w->bt_alterar());
    replaceText(box("VALOR_ATUAL"), QStringLiteral("25000"));
    save();
    // The picker was loaded with the row's own date and left alone, so the save keeps 3 February
    // 2015 and does not put today's date in its place.
    EXPECT_EQ(row(2)[QStringLiteral("DATA")].toDateTime().date(), QDate(2015, 2, 3));
    EXPECT_DOUBLE_EQ(row(2)[QStringLiteral("VALOR_ATUAL")].toDouble(), 25000.0);

    EXPECT_FALSE(w->bt_alterar()->isEnabled());   // until the next search or print
    print();   // leaves the register on the last row printed
    click(w->bt_alterar());
    // Read before saving, from whichever row the print stopped on, so the final check looks up the
    // row that was really altered.
    const int code = static_cast<int>(q().fieldByName(QStringLiteral("CODIGO")).asInteger());
    EXPECT_EQ(w->DateTimePicker1()->date(), q().fieldByName(QStringLiteral("DATA")).asDate());
    w->DateTimePicker1()->setDate(QDate(2016, 1, 1));
    save();
    EXPECT_EQ(row(code)[QStringLiteral("DATA")].toDateTime().date(), QDate(2016, 1, 1));
}

TEST_F(PatrimonyRegister, TheCodeSearchMatchesTheDigitAnywhereUnordered) {
    QStringList listed;
    scripted.modal().expect(QStringLiteral("F_Pespatri"), [&](QDialog& d) {
        // The rows are read right after typing, with no button pressed, and while the dialog is
        // still open, because the grid belongs to it.
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("1"));
        auto* m = d.findChild<ui::DbGrid*>(QStringLiteral("DBGrid1"))->model();
        for (int r = 0; r < m->rowCount(); ++r)
            listed << m->data(m->index(r, 0)).toString();
    });
    click(w->bt_pesquisa());
    // Sorted so that the comparison does not depend on the order in which the search lists the
    // rows.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("1"), QStringLiteral("11")}));
    EXPECT_TRUE(w->bt_alterar()->isEnabled());
}

TEST_F(PatrimonyRegister, OrderingButtonsReorderTheList) {
    struct Case { const char* button; QString first; };
    // The last case is btCodigo, which puts CAMINHAO back on the first line for the value check
    // after the loop.
    const Case cases[] = {{"btAlfabetica", QStringLiteral("BALCAO")},
                          {"btData", QStringLiteral("SERRA PONTE")},
                          {"btCodigo", QStringLiteral("CAMINHAO")}};
    for (const Case& c : cases) {
        click(w->findChild<QPushButton*>(QString::fromLatin1(c.button)));
        EXPECT_EQ(gridText(0, 1), c.first) << c.button;
        EXPECT_TRUE(box("DESCRICAO")->text().isEmpty());
    }
    EXPECT_EQ(gridText(0, 3), QStringLiteral("150.000,10"));   // the values keep their format
}

TEST_F(PatrimonyRegister, ThePrintedTotalsAreTheSumsOfThePrintedLines) {
    t.exec(QStringLiteral("UPDATE EMPRESA SET NOME = 'MARMORARIA MODELO'"));
    // Before "Calcular", the list still totals what it prints.
    report::Document doc = print();
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& page = doc.pages[0];
    EXPECT_TRUE(page.containsText(QStringLiteral("Relação Patrimonial")));
    EXPECT_EQ(textOf(page, "QRLabelEmpresa"), QStringLiteral("MARMORARIA MODELO"));
    EXPECT_EQ(textOf(page, "DESCRICAO"), QStringLiteral("CAMINHAO"));   // the first line, in code order
    EXPECT_TRUE(page.containsText(QStringLiteral("Totais.......:")));
    EXPECT_TRUE(page.containsText(QStringLiteral("Pag.: 1")));
    // 150.000,10 + 80.000,20 + 0,30 = 230.000,60 for the acquisition values, and 90.000,05 +
    // 30.000,10 + 0,20 = 120.000,35 for the current ones.
    EXPECT_EQ(textOf(page, "QRLabelTotalAquisicao"), QStringLiteral("230.000,60"));
    EXPECT_EQ(textOf(page, "QRLabelTotalAtual"), QStringLiteral("120.000,35"));
    EXPECT_TRUE(w->bt_alterar()->isEnabled());   // a print enables alter and delete

    click(w->findChild<QPushButton*>(QStringLiteral("btCalcular")));
    EXPECT_EQ(w->totalAcquisition()->text(), QStringLiteral("230.000,60"));
    EXPECT_EQ(w->totalCurrent()->text(), QStringLiteral("120.000,35"));
    EXPECT_EQ(q().recNo(), 3);   // left on the last row

    // A row added afterwards is printed and summed, whatever the window last showed.
    click(w->bt_inclui());
    typeText(box("DESCRICAO"), QStringLiteral("ESMERIL"));
    replaceText(box("VALOR_AQUISICAO"), QStringLiteral("100"));
    replaceText(box("VALOR_ATUAL"), QStringLiteral("50"));
    save();
    // Assigning the new document replaces the pages that the reference taken above points into, so
    // the checks below go through doc.pages[0] again. The new asset adds 100 and 50: 230.000,60
    // becomes 230.100,60 and 120.000,35 becomes 120.050,35.
    doc = print();
    EXPECT_EQ(textOf(doc.pages[0], "QRLabelTotalAquisicao"), QStringLiteral("230.100,60"));
    EXPECT_EQ(textOf(doc.pages[0], "QRLabelTotalAtual"), QStringLiteral("120.050,35"));
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("ESMERIL")));
}
