// "&Baixar" and "Estorno" pressed again right after they did their work, as a cashier does with a
// second click, a double click or a second Space: "Data:" is empty after every receipt and
// reversal, so a press that nobody dated stops before anything is written, while the boxes go on
// showing the instalment the list stands on.

#include "ReceivablesFixture.h"

#include "accounts_payables/CashPosting.h"
#include "platform/ui/DateEdit.h"
#include "receivables/ReceiptPosting.h"
#include "receivables/U_Recebimento.h"
#include "shell/TREdit.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "support/PressTwice.h"
#include "support/QStringPrinter.h"

using namespace testsupport;
namespace rc = receivables;

namespace receivablestest {
namespace {

class ReceiptRepeats : public ReceivablesFixture {
protected:
    void SetUp() override {
        freeDates();
        openWindow();
        chooseAccount(conta);
    }

    double received(int k) { return instalment(order.instalments[k]).value(QStringLiteral("VALOR_PG")).toDouble(); }
    int cashRows() { return static_cast<int>(allRows(QStringLiteral("CAIXA")).size()); }
};

TEST_F(ReceiptRepeats, BaixarPressedAgainAfterAReceiptAsksForTheDateAndReceivesNothingMore) {
    // Each way a cashier presses "&Baixar" twice, on the next instalment of the order each time:
    // the receipt lands once, the second press finds "Data:" empty.
    const struct {
        const char* way;
        std::function<void()> pressTwice;
    } ways[] = {
        {"a second click", [this] {
             click(w().BitBtn1());
             click(w().BitBtn1());
         }},
        {"a double click", [this] {
             // Press, release, and the second press (a double click) and its release.
             QPushButton* button = w().BitBtn1();
             QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
             QTest::mouseDClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
             QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
             settle();
         }},
        {"Space twice after \"Valor Total\"", [this] {
             // Leaving "Valor Total" gives the focus to "&Baixar", where Space presses it.
             focus(w().RealEdit8());
             pressKey(w().RealEdit8(), Qt::Key_Tab);
             ASSERT_EQ(QApplication::focusWidget(), w().BitBtn1());
             pressKey(w().BitBtn1(), Qt::Key_Space);
             pressKey(w().BitBtn1(), Qt::Key_Space);
         }},
    };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(ways[k].way);
        clickInstalment(order.instalments[k]);
        const double owed = w().RealEdit3()->Value();
        const int cashBefore = cashRows();
        scripted.messages().expectMessage(rc::message::noReceiptDate);
        ways[k].pressTwice();
        scripted.verify();

        EXPECT_DOUBLE_EQ(received(k), owed);
        EXPECT_EQ(instalment(order.instalments[k]).value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));
        EXPECT_EQ(cashRows(), cashBefore + 1);
        // The next instalment, now current, was not touched; the boxes show it, undated.
        EXPECT_DOUBLE_EQ(received(k + 1), 0);
        ASSERT_TRUE(w().currentInstalment().has_value());
        EXPECT_EQ(w().currentInstalment()->codigo, order.instalments[k + 1]);
        EXPECT_EQ(w().RealEdit1()->text().trimmed(), QStringLiteral("500,00"));
        EXPECT_TRUE(w().MaskEdit1()->isBlank());
    }
    EXPECT_DOUBLE_EQ(balance(conta).toDouble(), 525 + 500 + 500);
    EXPECT_DOUBLE_EQ(cashBookBalance(conta), 525 + 500 + 500);
}

TEST_F(ReceiptRepeats, EstornoRightAfterAReceiptOrAReversalTakesNothingBackUntilADateIsTyped) {
    const QDate today = QDate::currentDate();
    clickInstalment(order.instalments[0]);
    typeAmount(w().RealEdit3(), QStringLiteral("300"));
    baixar();
    ASSERT_DOUBLE_EQ(received(0), 300);
    ASSERT_EQ(w().currentInstalment()->codigo, order.instalments[0]);   // still open, still current
    EXPECT_TRUE(w().BitBtn3()->isEnabled());
    EXPECT_TRUE(w().MaskEdit1()->isBlank());

    // Right after the receipt: no date, nothing taken back.
    scripted.messages().expectConfirmation(rc::message::reversalQuestion, ui::Button::Yes);
    scripted.messages().expectMessage(accounts_payables::refusal::invalidDate);
    click(w().BitBtn3());
    scripted.verify();
    EXPECT_DOUBLE_EQ(received(0), 300);
    EXPECT_EQ(cashRows(), 1);

    // Dated, the reversal runs once; pressed again at once, it stops for the date again.
    typeDate(today);
    typeAmount(w().RealEdit3(), QStringLiteral("100"));
    scripted.messages().expectConfirmation(rc::message::reversalQuestion, ui::Button::Yes);
    click(w().BitBtn3());
    scripted.verify();
    EXPECT_DOUBLE_EQ(received(0), 200);
    EXPECT_EQ(cashRows(), 2);
    EXPECT_TRUE(w().MaskEdit1()->isBlank());
    scripted.messages().expectConfirmation(rc::message::reversalQuestion, ui::Button::Yes);
    scripted.messages().expectMessage(accounts_payables::refusal::invalidDate);
    click(w().BitBtn3());
    scripted.verify();
    EXPECT_DOUBLE_EQ(received(0), 200);
    EXPECT_EQ(cashRows(), 2);
    EXPECT_DOUBLE_EQ(balance(conta).toDouble(), 200);
    EXPECT_DOUBLE_EQ(cashBookBalance(conta), 200);

    // A row clicked dates the receipt today again, as before.
    clickInstalment(order.instalments[0]);
    EXPECT_EQ(w().MaskEdit1()->date(), today);
}

} // namespace
} // namespace receivablestest

namespace receivablestest {
namespace {

// "&Baixar" pressed twice in a row each way a cashier does it, on the next instalment each time,
// the second press with the focus wherever the first left it (the letter from the list, where the
// click on the instalment put it): the receipt lands once, the second press finds "Data:" empty.
TEST_F(ReceiptRepeats, BaixarPressedTwiceInEachWayReceivesOnce) {
    // Another order's instalment stays open when the last of the first order is received.
    postOrder({{QDate::currentDate().addDays(100), 500}});
    int k = 0;
    for (const TwoPresses way : kTwoPresses) {
        SCOPED_TRACE(describe(way));
        clickInstalment(order.instalments[k]);
        const double owed = w().RealEdit3()->Value();
        const int cashBefore = cashRows();
        scripted.messages().expectMessage(rc::message::noReceiptDate);
        pressTwice(w().BitBtn1(), way);
        scripted.verify();

        EXPECT_DOUBLE_EQ(received(k), owed);
        EXPECT_EQ(cashRows(), cashBefore + 1);
        EXPECT_TRUE(w().MaskEdit1()->isBlank());
        if (k + 1 < order.instalments.size()) {
            EXPECT_DOUBLE_EQ(received(k + 1), 0);
        }
        ++k;
    }
}

// Letting go of a key in the list dates nothing; a key that moves to another instalment takes it
// up, dated today, as a click does.
TEST_F(ReceiptRepeats, AKeyThatMovesToAnotherInstalmentDatesItTodayAgain) {
    clickInstalment(order.instalments[0]);
    pressAltLetter(w().BitBtn1());
    ASSERT_DOUBLE_EQ(received(0), 525);
    ASSERT_EQ(w().currentInstalment()->codigo, order.instalments[1]);
    EXPECT_TRUE(w().MaskEdit1()->isBlank());
    pressKey(w().EvDBGrid3D2(), Qt::Key_Shift);
    EXPECT_TRUE(w().MaskEdit1()->isBlank());

    pressKey(w().EvDBGrid3D2(), Qt::Key_Down);
    ASSERT_EQ(w().currentInstalment()->codigo, order.instalments[2]);
    EXPECT_EQ(w().MaskEdit1()->date(), QDate::currentDate());
    EXPECT_EQ(w().RealEdit1()->text().trimmed(), QStringLiteral("500,00"));
}

// "Estorno" pressed twice in a row, right after 100,00 of a partial receipt was dated and typed
// for the reversal: taken back once; the second press asks and then stops for the date.
TEST_F(ReceiptRepeats, EstornoPressedTwiceInEachWayTakesBackOnce) {
    int k = 0;
    for (const TwoPresses way : kTwoPresses) {
        SCOPED_TRACE(describe(way));
        clickInstalment(order.instalments[k]);
        typeAmount(w().RealEdit3(), QStringLiteral("300"));
        baixar();
        ASSERT_DOUBLE_EQ(received(k), 300);
        ASSERT_EQ(w().currentInstalment()->codigo, order.instalments[k]);
        typeDate(QDate::currentDate());
        typeAmount(w().RealEdit3(), QStringLiteral("100"));
        const int cashBefore = cashRows();
        scripted.messages().expectConfirmation(rc::message::reversalQuestion, ui::Button::Yes);
        scripted.messages().expectConfirmation(rc::message::reversalQuestion, ui::Button::Yes);
        scripted.messages().expectMessage(accounts_payables::refusal::invalidDate);
        pressTwice(w().BitBtn3(), hasAltLetter(w().BitBtn3()) ? way : TwoPresses::Clicks);
        scripted.verify();

        EXPECT_DOUBLE_EQ(received(k), 200);
        EXPECT_EQ(cashRows(), cashBefore + 1);
        EXPECT_TRUE(w().MaskEdit1()->isBlank());
        ++k;
    }
    EXPECT_DOUBLE_EQ(balance(conta).toDouble(), 4 * 200);
    EXPECT_DOUBLE_EQ(cashBookBalance(conta), 4 * 200);
}

} // namespace
} // namespace receivablestest
