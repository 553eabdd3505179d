// The receivables report, driven as a user drives it over a seeded set of instalments: the
// figures, the selection of each choice, the work rows of each run, the printouts and the
// spreadsheet, checked against tables worked out by hand.

#include "../accounts_payables/CashFixture.h"
#include "../purchasing_stock/UrlCatcher.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Fonts.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ProgressGauge.h"
#include "platform/ui/ScriptedModal.h"
#include "receivables/ReceivablesWindows.h"
#include "receivables/U_Ctarec.h"
#include "receivables/U_Recebimento.h"
#include "shell/CommitOrUndo.h"
#include "shell/WindowRegistry.h"
#include "support/FirstValue.h"
#include "support/ReportTexts.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <memory>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace receivablestest {
namespace {

// Days from today, read when each case runs: a run that goes past midnight gets the day the report
// counts from.
QDate day(int fromToday) { return QDate::currentDate().addDays(fromToday); }

// The seeded set. Customers ANA and BRUNO, and a special customer (T_ESP 'X'); payment forms 1
// "BOLETO" and 2 "CHEQUE PRE-DATADO"; orders 101 (MARIA, payment type '2'), 102 (JOSE, type '6')
// and the quote 103 (MARIA, type '3'). Interest 0.5 % a day. Instalments, by key:
//   1  order 101, ANA,     due -1,  100.00 open, BOLETO                 (overdue one day)
//   2  order 101, ANA,     due  0,  300.00, 100.00 received, 20.00 discount, BOLETO, paid on -2
//   3  order 102, BRUNO,   due -10, 500.00, 510.00 received (10.00 interest), settled on -5, form 2
//   4  no order,  BRUNO,   due +10, 250.00 open, no payment form
//   5  order 101, SPECIAL, due +5,  1000.00 open, BOLETO
//   6  quote 103, ANA,     due -20, 400.00 open, form '9' (none)      (overdue twenty days)
//   7  order 101, ANA,     due -60, 80.00 open, fee 5.00, BOLETO      (before the period)
//   8  order 101, ANA,     due +60, 70.00 settled on 0                (after the period)
//   9  order 102, BRUNO,   due +20, 150.00, 50.00 received on -3, form 2
// The period of the tests runs from -30 to +30.
class ReceivablesReport : public cashtest::CashFixture {
protected:
    void SetUp() override {
        t.exec(QStringLiteral("UPDATE PARAM SET JUROS = 0.5, C_JUROS = 'N'"));
        ana = customer(QStringLiteral("ANA CLIENTE"), false);
        bruno = customer(QStringLiteral("BRUNO CLIENTE"), false);
        special = customer(QStringLiteral("SPECIAL LTDA"), true);
        addRow(QStringLiteral("TABDESH"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRI"), QStringLiteral("BOLETO")}});
        addRow(QStringLiteral("TABDESH"),
               {{QStringLiteral("CODIGO"), 2}, {QStringLiteral("DESCRI"), QStringLiteral("CHEQUE PRE-DATADO")}});
        order(101, QStringLiteral("2"), QStringLiteral("MARIA VENDEDORA"), QStringLiteral("2"));
        order(102, QStringLiteral("2"), QStringLiteral("JOSE VENDEDOR"), QStringLiteral("6"));
        order(103, QStringLiteral("1"), QStringLiteral("MARIA VENDEDORA"), QStringLiteral("3"));
        seller(QStringLiteral("JOSE VENDEDOR"));
        seller(QStringLiteral("MARIA VENDEDORA"));
        instalment(1, 101, ana, day(-40), day(-1), 100, 0, QStringLiteral("0"), QStringLiteral("1"));
        instalment(2, 101, ana, day(-40), day(0), 300, 100, QStringLiteral("0"), QStringLiteral("1"), day(-2),
                   {{QStringLiteral("CARTORIO"), 20.0}, {QStringLiteral("IE_B"), QStringLiteral("1")}});
        instalment(3, 102, bruno, day(-35), day(-10), 500, 510, QStringLiteral("1"), QStringLiteral("2"), day(-5),
                   {{QStringLiteral("JUROS"), 10.0}});
        instalment(4, 0, bruno, day(-20), day(10), 250, 0, QStringLiteral("0"), {});
        instalment(5, 101, special, day(-40), day(5), 1000, 0, QStringLiteral("0"), QStringLiteral("1"));
        instalment(6, 103, ana, day(-15), day(-20), 400, 0, QStringLiteral("0"), QStringLiteral("9"));
        instalment(7, 101, ana, day(-90), day(-60), 80, 0, QStringLiteral("0"), QStringLiteral("1"), {},
                   {{QStringLiteral("TARIFA"), 5.0}});
        instalment(8, 101, ana, day(-90), day(60), 70, 70, QStringLiteral("1"), QStringLiteral("1"), day(0));
        instalment(9, 102, bruno, day(-35), day(20), 150, 50, QStringLiteral("0"), QStringLiteral("2"), day(-3));
        w = std::make_unique<TF_Ctarec>();
        activate(w.get());
        setPeriod(day(-30), day(30));
    }
    void TearDown() override { w.reset(); }

    int customer(const QString& name, bool isSpecial) {
        QVariantMap row{{QStringLiteral("CLI_NOME"), name}, {QStringLiteral("CLI_TIPO"), 1},
                        {QStringLiteral("CLI_CPF"), QStringLiteral("000")}};
        if (isSpecial)
            row.insert(QStringLiteral("T_ESP"), QStringLiteral("X"));
        return addCustomer(row);
    }
    void order(int codigo, const QString& tipo, const QString& vendedor, const QString& tipoPgto) {
        addRow(QStringLiteral("MOVIMENTO"), {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("TIPO"), tipo},
                                             {QStringLiteral("VENDEDOR"), vendedor}, {QStringLiteral("TIPO_PGTO"), tipoPgto},
                                             {QStringLiteral("DATA"), day(-40)}});
    }
    void seller(const QString& name) {
        addRowWithKey(QStringLiteral("FUNCIONARIOS"),
                      {{QStringLiteral("NOME"), name}, {QStringLiteral("SETOR"), QStringLiteral("1")},
                       {QStringLiteral("DTADM"), QDate(2020, 1, 1)}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_FUNCIONARIOS_ID"));
    }
    void instalment(int codigo, int venda, int cliente, const QDate& dtlan, const QDate& dtven, double pa, double pg,
                    const QString& hist, const QString& fpgto, const QDate& dtpgto = {}, const QVariantMap& more = {}) {
        QVariantMap row = more;
        row.insert(QStringLiteral("CODIGO"), codigo);
        if (venda)
            row.insert(QStringLiteral("C_VENDA"), venda);
        row.insert(QStringLiteral("C_CLIENTE"), cliente);
        row.insert(QStringLiteral("CLIENTE"), firstValue(t.db(), QStringLiteral("SELECT CLI_NOME FROM CLIENTES WHERE "
                                                                                 "CLI_NUMERO = %1").arg(cliente)));
        row.insert(QStringLiteral("DTLAN"), dtlan);
        row.insert(QStringLiteral("DTVEN"), dtven);
        row.insert(QStringLiteral("VALOR_PA"), pa);
        row.insert(QStringLiteral("VALOR_PG"), pg);
        row.insert(QStringLiteral("HIST_PGTO"), hist);
        if (!fpgto.isEmpty())
            row.insert(QStringLiteral("FPGTO"), fpgto);
        if (dtpgto.isValid())
            row.insert(QStringLiteral("DTPGTO"), dtpgto);
        addRow(QStringLiteral("CONTASR"), row);
    }

    void setPeriod(const QDate& from, const QDate& to) {
        w->MaskEdit1()->setText(text::dateToStr(from));
        w->MaskEdit2()->setText(text::dateToStr(to));
    }
    // "&Imprimir" pressed; the previewed pages, or none when nothing was previewed.
    report::Document print() {
        report::Document doc;
        scripted.modal().expect(QStringLiteral("ReportPreview"),
                                [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
        click(w->cmdImprimir());
        return doc;
    }
    // The instalments the last run selected, by key, in their order.
    QList<int> selected() {
        QList<int> codes;
        db::Query& q = w->Qy_Contasr();
        for (q.first(); !q.eof(); q.next())
            codes << q.fieldByName(QStringLiteral("CODIGO")).asInteger();
        q.first();
        return codes;
    }
    // The user's committed work rows, each as the columns asked, joined by '|'.
    QStringList workRows(const QString& table, const QString& columns, const QString& order) {
        db::Transaction tr(t.db());
        db::Statement st(tr, QStringLiteral("SELECT %1 FROM %2 WHERE USUARIO = 1 ORDER BY %3").arg(columns, table, order));
        st.openCursor();
        QStringList rows;
        while (st.fetch()) {
            QStringList cells;
            for (int i = 0; i < st.columns().size(); ++i) {
                const QVariant v = st.value(i);
                cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
            }
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    QStringList texts(const report::Document& doc, const char* name) { return textsOf(doc, QString::fromLatin1(name)); }
    // A column of the instalment lines, line by line (a line printing nothing there gives null):
    // the element on the same line as each line's "CLIENTE".
    QList<const report::Element*> cells(const report::Document& doc, const char* name) {
        QList<const report::Element*> out;
        for (const report::Page& page : doc.pages)
            for (const report::Element* line : page.findAll(QStringLiteral("CLIENTE"))) {
                const report::Element* found = nullptr;
                for (const report::Element* e : page.findAll(QString::fromLatin1(name)))
                    if (qAbs(e->rect.top() - line->rect.top()) < 0.01)
                        found = e;
                out << found;
            }
        return out;
    }
    QStringList column(const report::Document& doc, const char* name) {
        QStringList out;
        for (const report::Element* e : cells(doc, name))
            out << (e ? e->text() : QString());
        return out;
    }
    QList<QColor> colours(const report::Document& doc, const char* name) {
        QList<QColor> out;
        for (const report::Element* e : cells(doc, name))
            out << (e ? e->color : QColor());
        return out;
    }
    QString dayText(int fromToday) { return text::dateToStr(day(fromToday)); }

    int ana = 0, bruno = 0, special = 0;
    std::unique_ptr<TF_Ctarec> w;
};

TEST_F(ReceivablesReport, TheEightFiguresWithInterestMatchTheHandWorkedPosition) {
    click(w->BitBtn1());
    // Period: open 100 + 200 + 250 + 1000 + 400 + 100 (the special customer counts); overdue the
    // ones due yesterday and twenty days ago; interest 100 × 0.5 % × 1 + 400 × 0.5 % × 20; the
    // discount of 20.00. General: the instalment before the period (80.00 open, sixty days late,
    // fee 5.00) and the settled one after it (70.00).
    const QStringList expected = {"2.050,00", "500,00", "510,00", "2.110,50", "2.130,00", "580,00", "580,00", "2.219,50"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w->figure(i)->text(), expected[i]) << i;
    EXPECT_EQ(w->figureGauge(0)->value(), 6);   // the period's open instalments read
    EXPECT_EQ(w->figureGauge(2)->value(), 1);

    // The figures ignore the filters; due today is not overdue and takes no interest; a mistyped
    // period is refused after the figures are reset.
    click(w->RadioButton3());
    setPeriod(day(0), day(0));
    click(w->BitBtn1());
    EXPECT_EQ(w->figure(0)->text(), QStringLiteral("200,00"));
    EXPECT_EQ(w->figure(1)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->figure(3)->text(), QStringLiteral("220,00"));
    w->MaskEdit2()->setText(QStringLiteral("31/02/2024"));
    scripted.messages().expectMessage(reports::kInvalidPeriod);
    click(w->BitBtn1());
    EXPECT_EQ(w->figure(7)->text(), QStringLiteral("0,00"));
}

TEST_F(ReceivablesReport, EachChoiceSelectsItsInstalmentsAndLeavesSpecialCustomersOut) {
    struct Case {
        const char* name;
        QRadioButton* (TF_Ctarec::*date)() const;
        QRadioButton* (TF_Ctarec::*condition)() const;
        QRadioButton* (TF_Ctarec::*sort)() const;
        int by;   // 0 none, 1 customer BRUNO, 2 payment form BOLETO, 3 customer ANA
        QList<int> expected;
    };
    const Case cases[] = {
        {"open by due", &TF_Ctarec::RadioButton1, &TF_Ctarec::RadioButton4, &TF_Ctarec::RadioButton8, 0, {6, 1, 2, 4, 9}},
        {"open by entry sort", &TF_Ctarec::RadioButton1, &TF_Ctarec::RadioButton4, &TF_Ctarec::RadioButton9, 0, {1, 2, 9, 4, 6}},
        {"settled", &TF_Ctarec::RadioButton1, &TF_Ctarec::RadioButton5, &TF_Ctarec::RadioButton8, 0, {3}},
        {"all", &TF_Ctarec::RadioButton1, &TF_Ctarec::RadioButton6, &TF_Ctarec::RadioButton8, 0, {6, 3, 1, 2, 4, 9}},
        {"all of a customer", &TF_Ctarec::RadioButton1, &TF_Ctarec::RadioButton6, &TF_Ctarec::RadioButton8, 1, {3, 4, 9}},
        // "Recebidas" by due date: an amount received, by payment date; with a form, a payment date.
        {"received", &TF_Ctarec::RadioButton1, &TF_Ctarec::RadioButton7, &TF_Ctarec::RadioButton8, 0, {3, 9, 2}},
        {"received by form", &TF_Ctarec::RadioButton1, &TF_Ctarec::RadioButton7, &TF_Ctarec::RadioButton8, 2, {2}},
        {"received of a customer", &TF_Ctarec::RadioButton1, &TF_Ctarec::RadioButton7, &TF_Ctarec::RadioButton8, 3, {2}},
        {"open by entry date", &TF_Ctarec::RadioButton2, &TF_Ctarec::RadioButton4, &TF_Ctarec::RadioButton8, 0, {6, 4}},
        {"settled by payment date", &TF_Ctarec::RadioButton3, &TF_Ctarec::RadioButton5, &TF_Ctarec::RadioButton8, 0, {3, 8}},
    };
    w->CheckBox5()->setChecked(true);   // the compact model, whatever it prints
    for (const Case& c : cases) {
        click((w.get()->*c.date)());
        click((w.get()->*c.condition)());
        click((w.get()->*c.sort)());
        if (w->CheckBox1()->isChecked())
            click(w->CheckBox1());
        if (c.by == 1 || c.by == 3) {
            click(w->CheckBox1());
            replaceText(w->Edit1(), c.by == 1 ? QStringLiteral("bruno") : QStringLiteral("ana"));
        } else if (c.by == 2) {
            click(w->CheckBox2());
            w->Qy_Tabdesh().locate(QStringLiteral("CODIGO"), 1);
        }
        print();
        EXPECT_EQ(selected(), c.expected) << c.name;
        EXPECT_FALSE(w->CheckBox2()->isChecked()) << c.name;
    }
    // The special customer's instalment was marked, and is never listed.
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("SELECT T_ESP FROM CONTASR WHERE CODIGO = 5")).toString(),
              QStringLiteral("X"));
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("SELECT COUNT(*) FROM CONTASR WHERE T_ESP = 'X'")).toInt(), 1);
}

TEST_F(ReceivablesReport, ASpecialCustomerOutOfTheNarrowedListIsNotMarked) {
    click(w->CheckBox1());
    replaceText(w->Edit1(), QStringLiteral("ana"));
    ASSERT_EQ(w->Qy_Clientes().fieldByName(QStringLiteral("CLI_NOME")).asString(), QStringLiteral("ANA CLIENTE"));
    print();
    EXPECT_EQ(selected(), (QList<int>{6, 1, 2}));
    EXPECT_TRUE(firstValue(t.db(), QStringLiteral("SELECT T_ESP FROM CONTASR WHERE CODIGO = 5")).isNull());
    // A name that lists nobody says so.
    replaceText(w->Edit1(), QStringLiteral("q"));
    EXPECT_TRUE(w->Qy_Clientes().isEmpty());
    EXPECT_TRUE(saysNothingFound(w.get()));
}

TEST_F(ReceivablesReport, ChoosingPaymentDateKeepsToTheConditionsItCombinesWith) {
    // "Pagamento" chooses "Liquidadas" from any condition, "Recebidas" included.
    for (QRadioButton* condition : {w->RadioButton6(), w->RadioButton7()}) {
        click(w->RadioButton1());
        click(condition);
        click(w->RadioButton3());
        EXPECT_TRUE(w->RadioButton5()->isChecked()) << condition->text().toStdString();
    }
    EXPECT_FALSE(w->RadioButton4()->isEnabled());
    EXPECT_FALSE(w->RadioButton6()->isEnabled());
    click(w->RadioButton1());
    EXPECT_TRUE(w->RadioButton4()->isEnabled() && w->RadioButton6()->isEnabled());
    EXPECT_TRUE(w->RadioButton5()->isChecked());
    // The customer and payment-form boxes exclude each other.
    click(w->CheckBox1());
    EXPECT_TRUE(w->Edit1()->isEnabled());
    click(w->CheckBox2());
    EXPECT_FALSE(w->CheckBox1()->isChecked());
    click(w->CheckBox1());
    EXPECT_FALSE(w->CheckBox2()->isChecked());
}

TEST_F(ReceivablesReport, TheMainRunFillsTheWorkRowsAndPrintsTheDetailedModel) {
    const report::Document doc = print();
    const QString today = dayText(0);
    EXPECT_EQ(workRows(QStringLiteral("X_RELCTAR"),
                       QStringLiteral("C_VENDA, CLIENTE, DT_VENDA, DT_VENCIMENTO, DT_PAGAMENTO, VL_PARCELA, VL_PAGO, "
                                      "ABERTO, FPGTO"),
                       QStringLiteral("CODIGO")),
              (QStringList{"103|ANA CLIENTE|" + dayText(-15) + "|" + dayText(-20) + "||400.00|0.00|400.00|",
                           "101|ANA CLIENTE|" + dayText(-40) + "|" + dayText(-1) + "||100.00|0.00|100.00|BOLETO",
                           "101|ANA CLIENTE|" + dayText(-40) + "|" + today + "|" + dayText(-2) + "|300.00|100.00|200.00|BOLETO",
                           "|BRUNO CLIENTE|" + dayText(-20) + "|" + dayText(10) + "||250.00|0.00|250.00|",
                           "102|BRUNO CLIENTE|" + dayText(-35) + "|" + dayText(20) + "|" + dayText(-3) +
                               "|150.00|50.00|100.00|CHEQUE PRE-DATA"}));
    // Open per payment form, less the discount: 100 + (300 − 20 − 100); the instalments of no form
    // (none, or '9') are MANUAL; a form with nothing open stays without an amount.
    EXPECT_EQ(workRows(QStringLiteral("X_MOVDESP1"), QStringLiteral("COD_PRODUTO, DESCRICAO, PRECO_VISTA"),
                       QStringLiteral("COD1")),
              (QStringList{"1|BOLETO|280.00", "2|CHEQUE PRE-DATADO|100.00", "9999|MANUAL|650.00"}));

    ASSERT_FALSE(doc.pages.empty());
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("CONTAS A RECEBER COM VENCIMENTO ENTRE:  ") + dayText(-30) +
                                          QStringLiteral("  E  ") + dayText(30)));
    EXPECT_EQ(column(doc, "C_VENDA"), (QStringList{"103", "101", "101", "", "102"}));
    EXPECT_EQ(column(doc, "ABERTO"), (QStringList{"400,00", "100,00", "180,00", "250,00", "100,00"}));
    // The longest form's name wraps in its column rather than losing its end.
    EXPECT_EQ(column(doc, "LOCALIZACAO").join(QLatin1Char('|')).remove(QLatin1Char('\n')),
              (QStringList{"Manual", "BOLETO", "BOLETO", "Manual", "CHEQUE PRE-DATADO"}).join(QLatin1Char('|')));
    EXPECT_EQ(column(doc, "VENDEDOR"),
              (QStringList{"MARIA VENDEDORA", "MARIA VENDEDORA", "MARIA VENDEDORA", "", "JOSE VENDEDOR"}));
    EXPECT_EQ(column(doc, "EM"), (QStringList{"", "", "EM", "", ""}));
    EXPECT_EQ(column(doc, "DTPGTO"), (QStringList{"", "", dayText(-2), "", dayText(-3)}));
    EXPECT_EQ(texts(doc, "TotalParcela"), QStringList{"1.200,00"});
    EXPECT_EQ(texts(doc, "TotalPago"), QStringList{"150,00"});
    EXPECT_EQ(texts(doc, "TotalDesconto"), QStringList{"20,00"});
    EXPECT_EQ(texts(doc, "TotalAberto"), QStringList{"1.030,00"});
    EXPECT_EQ(texts(doc, "FORMA_DESCRICAO"), (QStringList{"BOLETO", "CHEQUE PRE-DATADO", "MANUAL"}));
    EXPECT_EQ(texts(doc, "FORMA_VALOR"), (QStringList{"280,00", "100,00", "650,00"}));
}

TEST_F(ReceivablesReport, TheModelsWorkOutTheOpenAmountAndColoursAsEachPrintsThem) {
    // The settled instalment with 10.00 of interest in what was received: the detailed model
    // takes the interest out of what was paid, the compact one does not.
    click(w->RadioButton5());
    report::Document detailed = print();
    EXPECT_EQ(texts(detailed, "ABERTO"), QStringList{"0,00"});
    EXPECT_EQ(texts(detailed, "JUROS"), QStringList{"10,00"});
    EXPECT_TRUE(detailed.pages[0].containsText(QStringLiteral("CONTAS RECEBIDAS COM VENCIMENTO ENTRE:  ") + dayText(-30) +
                                               QStringLiteral("  E  ") + dayText(30)));
    w->CheckBox5()->setChecked(true);
    report::Document compact = print();
    EXPECT_EQ(texts(compact, "ABERTO"), QStringList{"-10,00"});
    EXPECT_EQ(texts(compact, "JUROS"), QStringList{});

    // Compact, by entry date: type '2' blue, no order "Manual" in maroon, type '6' and the
    // quote's type '3' black after them; "A Vista" sums the order of a type outside 1–5 (150 − 50),
    // "Manual" the instalment of no order and no form.
    click(w->RadioButton4());
    click(w->RadioButton9());
    compact = print();
    EXPECT_EQ(column(compact, "C_VENDA"), (QStringList{"101", "101", "102", "", "103"}));
    const QColor blue(Qt::blue), black(Qt::black), maroon(128, 0, 0);
    EXPECT_EQ(colours(compact, "CLIENTE"), (QList<QColor>{blue, blue, black, black, black}));
    EXPECT_EQ(colours(compact, "LOCALIZACAO"), (QList<QColor>{blue, blue, black, maroon, black}));
    EXPECT_EQ(texts(compact, "TotalAVista"), QStringList{"100,00"});
    EXPECT_EQ(texts(compact, "TotalManual"), QStringList{"250,00"});
    EXPECT_EQ(texts(compact, "FORMA_VALOR"), (QStringList{"280,00", "100,00", "650,00"}));

    // "Recebidas" titles both models alike.
    click(w->RadioButton7());
    const QString receivedTitle = QStringLiteral("VALORES RECEBIDOS NO PERÍODO DE:  ") + dayText(-30) +
                                  QStringLiteral("  ATÉ  ") + dayText(30);
    EXPECT_TRUE(print().pages[0].containsText(receivedTitle));
    w->CheckBox5()->setChecked(false);
    EXPECT_TRUE(print().pages[0].containsText(receivedTitle));

    // A negative instalment prints red in the detailed model, the lines after it black again.
    instalment(10, 101, ana, day(-40), day(3), -30, 0, QStringLiteral("0"), QStringLiteral("1"));
    click(w->RadioButton4());
    click(w->RadioButton8());
    detailed = print();
    EXPECT_EQ(column(detailed, "VALOR_PA"), (QStringList{"400,00", "100,00", "300,00", "-30,00", "250,00", "150,00"}));
    EXPECT_EQ(colours(detailed, "CLIENTE"), (QList<QColor>{black, black, black, QColor(Qt::red), black, black}));
    EXPECT_EQ(colours(detailed, "ABERTO")[3], QColor(Qt::red));
}

TEST_F(ReceivablesReport, TheSellerRunListsTheSellersOrdersWithoutPaymentForms) {
    click(w->CheckBox3());
    w->Qy_Vendedor().locate(QStringLiteral("NOME"), QStringLiteral("MARIA VENDEDORA"));
    w->CheckBox5()->setChecked(true);   // does not apply to the seller's report
    const report::Document doc = print();
    // Order 101 only: the quote 103 of the same seller is no order, the special customer stays out.
    EXPECT_EQ(selected(), (QList<int>{1, 2}));
    EXPECT_EQ(workRows(QStringLiteral("X_RELCTAR"), QStringLiteral("C_VENDA, CLIENTE, ABERTO, FPGTO"),
                       QStringLiteral("CODIGO")),
              (QStringList{"101|ANA CLIENTE|100.00|", "101|ANA CLIENTE|200.00|"}));
    EXPECT_EQ(texts(doc, "JUROS").size(), 2);   // the detailed model
    EXPECT_TRUE(texts(doc, "FORMA_DESCRICAO").isEmpty());
    // A seller with nothing in the period prints nothing.
    w->Qy_Vendedor().locate(QStringLiteral("NOME"), QStringLiteral("JOSE VENDEDOR"));
    setPeriod(day(100), day(200));
    scripted.messages().expectMessage(receivables::kNothingToPrint);
    click(w->cmdImprimir());
}

TEST_F(ReceivablesReport, TheCustomerTotalsListWhatIsStillOpenToTheCent) {
    const int dora = customer(QStringLiteral("DORA CLIENTE"), false);
    instalment(11, 0, dora, day(-1), day(1), 100.004, 100, QStringLiteral("0"), {});
    click(w->CheckBox4());
    report::Document doc;
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    click(w->cmdImprimir());
    // Status '0' only (the settled one is out), the special customer included, DORA's 0.004 not.
    EXPECT_EQ(workRows(QStringLiteral("X_RELCTAR"), QStringLiteral("C_VENDA, CLIENTE, ABERTO"), QStringLiteral("CLIENTE")),
              (QStringList{QString::number(ana) + "|ANA CLIENTE|700.00", QString::number(bruno) + "|BRUNO CLIENTE|350.00",
                           QString::number(special) + "|SPECIAL LTDA|1000.00"}));
    EXPECT_EQ(texts(doc, "CLIENTE"), (QStringList{"ANA CLIENTE", "BRUNO CLIENTE", "SPECIAL LTDA"}));
    EXPECT_EQ(texts(doc, "Total"), QStringList{"2.050,00"});
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Contas a Receber no Período de: ") + dayText(-30) +
                                          QStringLiteral("  Até  ") + dayText(30)));
}

// The spreadsheet's parts, read back from the file.
QString part(const QString& path, const char* name) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QString::fromLatin1(name)});
    unzip.waitForFinished(ui::ScriptedModal::kHangMs);
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

TEST_F(ReceivablesReport, TheSpreadsheetHoldsTheLastRunsRowsWithDatesAsDates) {
    scripted.messages().expectMessage(receivables::kNothingToExportToExcel);
    click(w->BitBtn3());

    print();
    stocktest::UrlCatcher desktop;
    click(w->BitBtn3());
    ASSERT_EQ(desktop.opened().size(), 1);
    const QString path = desktop.opened()[0].toLocalFile();
    EXPECT_TRUE(path.endsWith(QStringLiteral(".xlsx")));
    const QString strings = part(path, "xl/sharedStrings.xml");
    for (const char* s : {"PEDIDO", "CLIENTE", "DT_VENDA", "DT_VCTO", "DT_PGTO", "VL_PARCELA", "VL_PAGO", "VL_ABERTO",
                          "FPGTO", "ANA CLIENTE", "CHEQUE PRE-DATA", "103"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(s))) << s;
    const QString sheet = part(path, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), 6);   // the titles and the five instalments
    // Amounts as numbers, dates as the spreadsheet's day numbers.
    const auto serial = [](const QDate& d) { return QStringLiteral("<v>%1</v>").arg(QDate(1899, 12, 30).daysTo(d)); };
    for (const QString& value : {QStringLiteral("<v>400</v>"), QStringLiteral("<v>150</v>"), serial(day(-20)),
                                 serial(day(-2)), serial(day(20))})
        EXPECT_TRUE(sheet.contains(value)) << value.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("width=\"20")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("left=\"0.3\"")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("&amp;P")));
    const QString styles = part(path, "xl/styles.xml");
    EXPECT_TRUE(styles.contains(QStringLiteral("dd/mm/yyyy")) || styles.contains(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(styles.contains(QStringLiteral("<b/>")));
    QFile::remove(path);

    // A run that finds nothing leaves nothing of the run before to export.
    setPeriod(day(200), day(300));
    scripted.messages().expectMessage(receivables::kNothingToPrint);
    click(w->cmdImprimir());
    EXPECT_TRUE(workRows(QStringLiteral("X_RELCTAR"), QStringLiteral("CODIGO"), QStringLiteral("CODIGO")).isEmpty());
    scripted.messages().expectMessage(receivables::kNothingToExportToExcel);
    click(w->BitBtn3());
    EXPECT_EQ(desktop.opened().size(), 1);

    // After the per-customer run, the customers' rows, their number under "PEDIDO".
    setPeriod(day(-30), day(30));
    w->CheckBox4()->setChecked(true);
    print();
    click(w->BitBtn3());
    ASSERT_EQ(desktop.opened().size(), 2);
    const QString totals = desktop.opened()[1].toLocalFile();
    EXPECT_TRUE(part(totals, "xl/sharedStrings.xml").contains(QStringLiteral("SPECIAL LTDA")));
    EXPECT_TRUE(part(totals, "xl/sharedStrings.xml").contains(QString::number(special)));
    QFile::remove(totals);
}

TEST_F(ReceivablesReport, ARefusedRunKeepsNoneOfItsRowsAndExportsNothing) {
    print();
    const QStringList before = workRows(QStringLiteral("X_RELCTAR"), QStringLiteral("CLIENTE"), QStringLiteral("CODIGO"));
    ASSERT_EQ(before.size(), 5);
    failInsertsWhere(QStringLiteral("X_RELCTAR"), QStringLiteral("CLIENTE"), QStringLiteral("BRUNO CLIENTE"));
    scripted.messages().expectMessage(shell::kWriteFailed);
    click(w->cmdImprimir());   // nothing previewed
    EXPECT_EQ(workRows(QStringLiteral("X_RELCTAR"), QStringLiteral("CLIENTE"), QStringLiteral("CODIGO")), before);
    scripted.messages().expectMessage(receivables::kNothingToExportToExcel);
    click(w->BitBtn3());
}

TEST_F(ReceivablesReport, TheMainMenuOpensTheReportInPlaceOfItsStandIn) {
    receivables::registerWindows();
    std::unique_ptr<QDialog> opened(shell::createWindow(QStringLiteral("TF_Ctarec"), nullptr));
    ASSERT_NE(dynamic_cast<TF_Ctarec*>(opened.get()), nullptr);
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Relatório de Contas a Receber e Recebidas"));
    TF_Recebimento::setDocumentPrint({});
}

TEST_F(ReceivablesReport, TheCaptionsOfNeighbouringColumnsReadApart) {
    const QStringList captions = {QStringLiteral("Pedido"),   QStringLiteral("Cliente"), QStringLiteral("Dt.Venda."),
                                  QStringLiteral("Dt.Vcto."), QStringLiteral("Dt.Pgto."), QStringLiteral("Vr. Parc."),
                                  QStringLiteral("Vr. Pago"), QStringLiteral("Vr. Desc."), QStringLiteral("Aberto"),
                                  QStringLiteral("Localização"), QStringLiteral("Vendedor")};
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "detailed");
        w->CheckBox5()->setChecked(compact);
        const report::Document doc = print();
        ASSERT_FALSE(doc.pages.empty());
        // Where each caption's text begins and ends on the page, left to right.
        std::vector<std::pair<double, double>> spans;
        for (const report::Element& e : doc.pages[0].elements)
            if (e.kind == report::ElementKind::Text && captions.contains(e.text())) {
                const double start = e.lines.front().origin.x();
                spans.emplace_back(start, start + report::textWidth(e.font, e.text()));
            }
        ASSERT_EQ(spans.size(), static_cast<size_t>(captions.size()));
        std::sort(spans.begin(), spans.end());
        for (size_t i = 1; i < spans.size(); ++i)
            EXPECT_GE(spans[i].first - spans[i - 1].second, 1.0) << i;
    }
}

} // namespace
} // namespace receivablestest
