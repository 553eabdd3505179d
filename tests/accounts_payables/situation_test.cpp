// The financial situation, opened from the statement window: every figure of the period and of
// all time against the ledger worked out by hand, the results in their colours, and the same
// figures on paper.

#include "LedgerFixture.h"

#include "accounts_payables/CashPosting.h"
#include "accounts_payables/SituationLines.h"
#include "accounts_payables/U_Extcon.h"
#include "accounts_payables/U_Situacao.h"
#include "platform/report/PageModel.h"
#include "platform/ui/DateEdit.h"
#include "support/QStringPrinter.h"
#include "support/ReportTexts.h"

#include <QColor>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace testsupport;

namespace cashtest {
namespace {

// Opens the financial situation from a statement window and compares what it shows with figures
// worked out beforehand. openSituation types the period, clicks the button and hands the opened
// window to the test's action, which clicks Processar and reads labels, colours and gauges. The
// ledger's figures are kept once, as pairs of label name and text, and the same pairs check the
// screen first and the printed page after it. Checks on the window belong inside the action,
// because the window is handed to nothing else.
struct ShownFigure {
    const char* name;
    const char* text;
};

class Situation : public LedgerFixture {
protected:
    // Opens the situation from the statement window over the period and runs the action on it.
    void openSituation(const QDate& from, const QDate& to, const std::function<void(TF_Situacao&)>& action) {
        TF_Extcon statement;
        activate(&statement);
        replaceText(statement.MaskEdit1(), text(from));
        replaceText(statement.MaskEdit2(), text(to));
        // The expectation comes before the click, since the window opens and the action runs while
        // the click is being handled. The cast to a reference throws if a window of another type
        // answers to the name.
        scripted.modal().expect(QStringLiteral("F_Situacao"), [&](QDialog& d) { action(dynamic_cast<TF_Situacao&>(d)); });
        click(statement.Situacao());
        // An action that never ran would have checked nothing, so an expectation still pending
        // fails the test.
        EXPECT_TRUE(scripted.modal().pending().isEmpty());
    }
    static QString shown(TF_Situacao& s, const char* name) {
        QLabel* l = s.figure(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<none>");
    }
    // A failed ASSERT leaves this helper only, not the test that called it; it keeps the lines
    // after it from using a null gauge.
    static void expectFilledGauges(TF_Situacao& s) {
        for (const accounts_payables::SituationLine& l : accounts_payables::situationLines()) {
            if (!l.rows)
                continue;
            QProgressBar* g = s.gauge(l.name);
            ASSERT_NE(g, nullptr) << l.name.toStdString();
            // A bar running from 0 to 0 is Qt's busy indicator, and its value could still equal
            // its maximum. The range must therefore be above zero even where there was nothing to
            // count.
            EXPECT_GT(g->maximum(), 0) << l.name.toStdString();
            EXPECT_EQ(g->value(), g->maximum()) << l.name.toStdString();
        }
    }
};

// Period: the thirty days before today to ten days after. Instalments in it: 300 due 30 days ago
// (its receipt reversed), 450 received, 1,000 due 10 days ago with 200 received and fees, 250
// due today, 500 in five days, and 999 of no state; 600 in thirty days lies after it. Bills in
// it: 80 (its payment reversed), 150 five days ago, 400 today, 200 in five days, 49.99 paid two
// days ago; 1,000 in sixty days, 120.50 and 70 paid before it. Interest 0.1% a day.
const ShownFigure kLedgerFigures[] = {
    {"lbRecVencerPer", "750,00"},      // 250 + 500
    {"lbRecVencidasPer", "1.100,00"},  // 300 + 800
    {"lbRecJurosPer", "17,00"},        // 300 x 0.1% x 30 + 800 x 0.1% x 10
    {"lbRecCartorioPer", "5,00"},
    {"lbRecTarifasPer", "2,50"},
    {"lbRecMultasPer", "10,00"},
    {"lbRecRecebidasPer", "450,00"},
    {"lbRecTotalPer", "1.874,50"},     // 1,850 + 17 + 5 + 2.50; fines left out
    {"lbRecVencerGer", "1.350,00"},    // and the 600 after the period
    {"lbRecVencidasGer", "1.100,00"},
    {"lbRecJurosGer", "17,00"},
    {"lbRecCartorioGer", "5,00"},
    {"lbRecTarifasGer", "4,00"},
    {"lbRecMultasGer", "10,00"},
    {"lbRecRecebidasGer", "450,00"},
    {"lbRecTotalGer", "2.476,00"},
    {"lbPagVencerPer", "600,00"},      // 400 + 200
    {"lbPagVencidasPer", "230,00"},    // 80 + 150
    {"lbPagPagasPer", "49,99"},
    {"lbPagTotalPer", "830,00"},
    {"lbPagVencerGer", "1.600,00"},
    {"lbPagVencidasGer", "230,00"},
    {"lbPagPagasGer", "240,49"},       // 70 + 120.50 + 49.99
    {"lbPagTotalGer", "1.830,00"},
    {"lbResRecVencerPer", "750,00"},
    {"lbResRecVencidasPer", "1.100,00"},
    {"lbResPagVencerPer", "600,00"},
    {"lbResPagVencidasPer", "230,00"},
    {"lbResContasPer", "1.854,76"},
    {"lbResultadoPer", "2.874,76"},
    {"lbResRecVencerGer", "1.350,00"},
    {"lbResRecVencidasGer", "1.100,00"},
    {"lbResPagVencerGer", "1.600,00"},
    {"lbResPagVencidasGer", "230,00"},
    {"lbResContasGer", "1.854,76"},
    {"lbResultadoGer", "2.474,76"},
};

TEST_F(Situation, EveryFigureOfTheLedgerOnScreenAndOnPaper) {
    seedLedger();
    // A line added to situationLines changes its size and stops the test here until the table has
    // a figure for it.
    ASSERT_EQ(std::size(kLedgerFigures), accounts_payables::situationLines().size());
    openSituation(today().addDays(-30), today().addDays(10), [&](TF_Situacao& s) {
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Situação Financeira  de: %1 Até %2")
                                       .arg(text(today().addDays(-30)), text(today().addDays(10))));
        // Before Processar the label reads 0.00 with a point. Computed amounts have a comma, so
        // this text tells an untouched label from a computed zero.
        EXPECT_EQ(shown(s, "lbRecTotalPer"), QStringLiteral("0.00"));
        click(s.Processar());
        for (const ShownFigure& e : kLedgerFigures)
            EXPECT_EQ(shown(s, e.name), QString::fromUtf8(e.text)) << e.name;
        // A result is what is left to receive, less what is left to pay, plus the accounts;
        // interest and fees stay out. The period gives 1.850,00 - 830,00 + 1.854,76 = 2.874,76 and
        // all time 2.450,00 - 1.830,00 + 1.854,76 = 2.474,76.
        EXPECT_EQ(s.colour(QStringLiteral("lbResultadoPer")), QColor(Qt::blue));
        EXPECT_EQ(s.colour(QStringLiteral("lbResultadoGer")), QColor(Qt::blue));
        expectFilledGauges(s);
        EXPECT_EQ(s.gauge(QStringLiteral("lbRecVencerPer"))->maximum(), 4);   // the open instalments of the period
        // This gauge counts the period's instalments whatever their state: the four open ones, the
        // 450 received and the 999 of no state.
        EXPECT_EQ(s.gauge(QStringLiteral("lbRecCartorioPer"))->maximum(), 6);

        const report::Document doc = printed(s.Imprimir());
        // Comparing with a list of one text also proves that each figure is printed exactly once.
        for (const ShownFigure& e : kLedgerFigures)
            EXPECT_EQ(textsOf(doc, QString::fromLatin1(e.name)), QStringList{QString::fromUtf8(e.text)}) << e.name;
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(doc.pages[0].find(QStringLiteral("lbResultadoGer"))->color, QColor(Qt::blue));
        EXPECT_TRUE(doc.pages[0].containsText(s.windowTitle()));
        for (const char* heading : {"A RECEBER", "A PAGAR", "RESULTADO"})
            EXPECT_TRUE(doc.pages[0].containsText(QString::fromLatin1(heading))) << heading;
    });
}

TEST_F(Situation, DueTodayIsToComeAndCarriesNoInterest) {
    setDailyInterest(0.1);
    addInstalment(90, today(), 300);
    // 800 is left to receive. It fell due before the one-day period, so it shows in the all-time
    // figures alone, with interest of 800 x 0.1% x 10 = 8,00.
    addInstalment(91, today().addDays(-10), 1000, {{QStringLiteral("VALOR_PG"), 200.0}});
    addBill(today(), 120);
    openSituation(today(), today(), [&](TF_Situacao& s) {
        click(s.Processar());
        EXPECT_EQ(shown(s, "lbRecVencerPer"), QStringLiteral("300,00"));
        EXPECT_EQ(shown(s, "lbRecVencidasPer"), QStringLiteral("0,00"));
        EXPECT_EQ(shown(s, "lbRecJurosPer"), QStringLiteral("0,00"));
        EXPECT_EQ(shown(s, "lbPagVencerPer"), QStringLiteral("120,00"));
        EXPECT_EQ(shown(s, "lbRecVencidasGer"), QStringLiteral("800,00"));
        EXPECT_EQ(shown(s, "lbRecJurosGer"), QStringLiteral("8,00"));
        // 300 - 120 = 180: the accounts add nothing here, and the 800 due earlier is outside the
        // period.
        EXPECT_EQ(shown(s, "lbResultadoPer"), QStringLiteral("180,00"));
    });
}

TEST_F(Situation, WithoutInstalmentsOrBillsBothResultsAreTheAccounts) {
    freeDates();
    addAccount(QStringLiteral("101"));
    // Movements one after the other that leave no instalment nor bill behind.
    const struct {
        // The rounds build on one another in the same account, so their order matters: 0 + 25 =
        // 25, 25 - 25 = 0, 0 - 10 = -10. A result of zero is still blue.
        double credit, commission;
        const char* result;
        Qt::GlobalColor colour;
    } cases[] = {{25, 0, "25,00", Qt::blue}, {0, 25, "0,00", Qt::blue}, {0, 10, "-10,00", Qt::red}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        post([&](db::Transaction& tr) {
            accounts_payables::CashPosting cash(tr);
            // Both calls run in each round, with an amount of zero for the one not wanted.
            cash.manualCredit({QStringLiteral("101"), today(), c.credit, QStringLiteral("1020"), QStringLiteral("A"), {}, {}});
            cash.sellerCommissionPayment({QStringLiteral("101"), today(), c.commission, QStringLiteral("5040"),
                                          QStringLiteral("CARLOS"), QStringLiteral("B"), {}, {}});
        });
        openSituation(today(), today(), [&](TF_Situacao& s) {
            click(s.Processar());
            for (const accounts_payables::SituationLine& l : accounts_payables::situationLines()) {
                // With nothing to receive or pay, the results equal the accounts in the period and
                // in all time alike. The other lines must read 0,00 with the comma of a computed
                // figure.
                const bool accounts = l.name.startsWith(QStringLiteral("lbResContas")) || l.isResult;
                EXPECT_EQ(s.figure(l.name)->text(), accounts ? QString::fromLatin1(c.result) : QStringLiteral("0,00"))
                    << l.name.toStdString();
            }
            EXPECT_EQ(s.colour(QStringLiteral("lbResultadoPer")), QColor(c.colour));
            EXPECT_EQ(s.colour(QStringLiteral("lbResultadoGer")), QColor(c.colour));
            expectFilledGauges(s);
        });
    }
}

TEST_F(Situation, ABadPeriodComputesNothing) {
    seedLedger();
    TF_Extcon statement;
    activate(&statement);
    // The end date alone is spoiled, with a day January does not have. The situation still opens
    // from it and refuses only when Processar is clicked.
    replaceText(statement.MaskEdit2(), QStringLiteral("32/01/2026"));
    scripted.modal().expect(QStringLiteral("F_Situacao"), [&](QDialog& d) {
        auto& s = dynamic_cast<TF_Situacao&>(d);
        scripted.messages().expectMessage(accounts_payables::kInvalidPeriod);
        click(s.Processar());
        // The opening text, with its point, shows that even the all-time figures were left
        // uncomputed.
        EXPECT_EQ(shown(s, "lbResultadoGer"), QStringLiteral("0.00"));
    });
    click(statement.Situacao());
}

} // namespace
} // namespace cashtest
