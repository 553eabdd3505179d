// The settlement window as a user works it: bills listed, one paid in part, one with received
// cheques, two together with one cheque, one reversed, an own cheque issued; after each step the
// bills, cash rows, journal rows, cheques and balances read back; a failure leaves nothing.

#include "PayablesFixture.h"

#include "accounts_payables/AccountsWindows.h"
#include "accounts_payables/BillSettlement.h"
#include "accounts_payables/U_Bpagar.h"
#include "accounts_payables/U_Bpagar01.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/report/Preview.h"
#include "platform/ui/MaskEdit.h"
#include "shell/CallerFlags.h"
#include "shell/CommitOrUndo.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"
#include "support/PressTwice.h"
#include "support/ReportTexts.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace payablestest {
namespace {

using testsupport::activate;
using testsupport::click;
using testsupport::replaceText;
using ui::Button;

// Read when each case runs: a run that goes past midnight gets the day the windows write.
QDate settlementDay() { return QDate::currentDate(); }

// Another workstation's settlement, or this one's earlier.
const accounts_payables::SettlementStyle kOtherStation{accounts_payables::PaymentHistory::SupplierWithBillNote, true, {}, false};

// A step of a bill's history in the older settlement, of a bill of 200,00 or a credit of -200,00:
// 50,00 paid (brought in), the rest paid, 30,00 of what was paid reversed, all of it reversed,
// netted whole with other bills.
enum class Step { PayPart, PayRest, ReversePart, ReverseAll, NetWhole };

const char* nameOf(Step step) {
    switch (step) {
    case Step::PayPart: return "paid in part";
    case Step::PayRest: return "the rest paid";
    case Step::ReversePart: return "reversed in part";
    case Step::ReverseAll: return "reversed whole";
    case Step::NetWhole: return "netted whole";
    }
    return "";
}

// Takes the step on the history's figures where the settlement offers it; false where it does not.
template <class History>
bool takeStep(History& h, Step step) {
    const double sign = h.debit > 0 ? 1 : -1;
    switch (step) {
    case Step::PayPart:
    case Step::PayRest:
        if (h.paid)
            return false;
        h.credi = step == Step::PayRest ? h.debit : h.credi + sign * 50;
        h.paid = sign * h.credi >= sign * h.debit;
        break;
    case Step::ReversePart:
    case Step::ReverseAll:
        if (sign * h.credi < (step == Step::ReversePart ? 30 : 0.01))
            return false;
        h.credi = step == Step::ReverseAll ? 0 : h.credi - sign * 30;
        h.paid = false;
        break;
    case Step::NetWhole:
        if (h.paid || h.credi != 0)
            return false;
        h.credi = h.debit;
        h.paid = true;
        break;
    }
    h.steps << step;
    h.name += QStringLiteral(", ") + QString::fromLatin1(nameOf(step));
    return true;
}

template <class Window>
class SettlementWindowTest : public PayablesFixture {
protected:
    SettlementWindowTest() { shell::resetCallerFlags(); }
    ~SettlementWindowTest() override { shell::resetCallerFlags(); }

    void open() {
        w = std::make_unique<Window>();
        activate(w.get());
    }
    // The row of the bill in the grid, as the user finds it.
    int rowOf(int bill) {
        db::Query& q = w->Qy_Contasp();
        q.fetchAll();
        for (int row = 0; row < q.recordCount(); ++row)
            if (w->EvDBGrid3D1()->queryModel()->value(row, QStringLiteral("CODIGO")).toInt() == bill)
                return row;
        ADD_FAILURE() << "bill " << bill << " not listed";
        return -1;
    }
    QPoint cellOf(ui::DbGrid* grid, int row) {
        grid->scrollTo(grid->model()->index(row, 1));
        return grid->visualRect(grid->model()->index(row, 1)).center();
    }
    void clickBill(int bill) {
        const int row = rowOf(bill);
        QTest::mouseClick(w->EvDBGrid3D1()->viewport(), Qt::LeftButton, {}, cellOf(w->EvDBGrid3D1(), row));
    }
    void doubleClickBill(int bill) {
        const int row = rowOf(bill);
        testsupport::doubleClick(w->EvDBGrid3D1()->viewport(), cellOf(w->EvDBGrid3D1(), row));
    }
    void doubleClickCheque(int code) {
        db::Query& q = w->Qy_Cheques();
        q.fetchAll();
        for (int row = 0; row < q.recordCount(); ++row)
            if (w->EvDBGrid3D2()->queryModel()->value(row, QStringLiteral("CODIGO")).toInt() == code)
                return testsupport::doubleClick(w->EvDBGrid3D2()->viewport(), cellOf(w->EvDBGrid3D2(), row));
        ADD_FAILURE() << "cheque " << code << " not listed";
    }
    void chooseAccount(const QString& conta) {
        ui::DbLookupComboBox* box = w->DBLookupComboBox1();
        box->showPopup();
        box->hidePopup();
        const int row = box->findText(conta);
        ASSERT_GE(row, 0) << conta.toStdString();
        box->setCurrentIndex(row);
        emit box->activated(row);
    }
    void typeAmount(TRealEdit* box, const QString& text) {
        replaceText(box, text);
        box->Reformat();
    }
    void confirmPayment() {
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a Baixa?"), Button::Yes);
        click(w->BitBtn1());
        scripted.verify();
    }
    QList<QVariantMap> caixa() { return allRows(QStringLiteral("CAIXA")); }
    QList<QVariantMap> landeb() { return allRows(QStringLiteral("LANDEB")); }

    // A button pressed twice in a row that way; a button without a letter by two clicks instead.
    static void pressTwice(QPushButton* button, testsupport::TwoPresses way) {
        testsupport::pressTwice(button, testsupport::hasAltLetter(button) ? way : testsupport::TwoPresses::Clicks);
    }

    // "Confirma" pressed twice in a row each way, "Confirma a Baixa?" answered Yes: 40,00 of each
    // bill is paid once. Listed by the period, the window empties its boxes after a payment; found
    // by its document, the bill stays with the account and the date, and the amount is emptied, so
    // the second press is told there is nothing to pay.
    void payOneEachWayTwice(bool byDocument) {
        QList<int> bills;
        for (int i = 0; i < 4; ++i)
            bills << addBill(100, settlementDay(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("NF 90%1").arg(i));
        open();
        if (byDocument)
            click(w->RadioButton5());
        for (int i = 0; i < 4; ++i) {
            const testsupport::TwoPresses way = testsupport::kTwoPresses[i];
            SCOPED_TRACE(testsupport::describe(way));
            if (byDocument)
                replaceText(w->Edit1(), QStringLiteral("NF 90%1").arg(i));
            clickBill(bills[i]);
            chooseAccount(QStringLiteral("101"));
            typeAmount(w->RealEdit1(), QStringLiteral("40,00"));
            const qsizetype cash = caixa().size();
            scripted.messages().expectConfirmation(QStringLiteral("Confirma a Baixa?"), Button::Yes);
            if (byDocument)
                scripted.messages().expectMessage(QStringLiteral("O Valor a ser baixado não pode ser 0.00"));

            pressTwice(w->BitBtn1(), way);
            scripted.verify();

            EXPECT_DOUBLE_EQ(bill(bills[i]).value(QStringLiteral("CREDI")).toDouble(), 40.0);
            EXPECT_EQ(caixa().size(), cash + 1);
            EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0 - 40 * (i + 1));
        }
        expectBalanceIsCashBook(QStringLiteral("101"));
    }

    // The reversal panel's "Confirma" pressed twice in a row each way: 30,00 taken back once; the
    // panel is gone after the first.
    void reverseEachWayTwice() {
        QList<int> bills;
        for (int i = 0; i < 4; ++i) {
            bills << addBill(100, settlementDay());
            t.exec(QStringLiteral("update CONTASP set CREDI = 100, PC = '1', CONTA = '101' where CODIGO = %1").arg(bills.last()));
        }
        open();
        click(w->RadioButton3());   // "Todos": the paid bills are listed
        for (int i = 0; i < 4; ++i) {
            const testsupport::TwoPresses way = testsupport::kTwoPresses[i];
            SCOPED_TRACE(testsupport::describe(way));
            clickBill(bills[i]);
            ASSERT_TRUE(w->BitBtn7()->isEnabled());
            click(w->BitBtn7());
            typeAmount(w->RealEdit6(), QStringLiteral("30,00"));
            scripted.messages().expectConfirmation(QStringLiteral("Confirma o Estorno?"), Button::Yes);

            pressTwice(w->BitBtn8(), way);
            scripted.verify();

            EXPECT_DOUBLE_EQ(bill(bills[i]).value(QStringLiteral("CREDI")).toDouble(), 70.0);
            EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0 + 30 * (i + 1));
        }
    }

    // "Baixar Vários Títulos (marcados)" pressed twice in a row each way: the two bills marked are
    // paid once; the second press finds no account chosen.
    void paySeveralEachWayTwice() {
        QList<int> bills;
        for (int i = 0; i < 8; ++i)
            bills << addBill(10, settlementDay());
        open();
        click(w->CheckBox3());
        for (int i = 0; i < 4; ++i) {
            const testsupport::TwoPresses way = testsupport::kTwoPresses[i];
            SCOPED_TRACE(testsupport::describe(way));
            doubleClickBill(bills[2 * i]);
            doubleClickBill(bills[2 * i + 1]);
            chooseAccount(QStringLiteral("101"));
            if (w->MaskEdit3()->isBlank())
                replaceText(w->MaskEdit3(), text::dateToStr(settlementDay()));
            scripted.messages().expectConfirmation(QStringLiteral("Confirma a Baixa?"), Button::Yes);
            scripted.messages().expectMessage(QStringLiteral("É necessario informar a conta..."));

            pressTwice(w->BitBtn5(), way);
            scripted.verify();

            for (int paid : {bills[2 * i], bills[2 * i + 1]})
                EXPECT_DOUBLE_EQ(bill(paid).value(QStringLiteral("CREDI")).toDouble(), 10.0);
            EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0 - 20 * (i + 1));
        }
        expectBalanceIsCashBook(QStringLiteral("101"));
    }

    // A clerk whose payment date the window keeps to today (position 134, no administrator) pays
    // 40,00 of the only bill listed, 100,00, and presses Down on it: the bill is taken up again as a
    // click takes it, so the 60,00 still open can be paid by keys.
    void downTakesUpTheBillAfterAPartPayment() {
        const int code = addBill(100, settlementDay());
        grantAll();
        open();
        ASSERT_FALSE(w->MaskEdit3()->isEnabled());
        clickBill(code);
        chooseAccount(QStringLiteral("101"));
        typeAmount(w->RealEdit1(), QStringLiteral("40,00"));
        confirmPayment();
        ASSERT_DOUBLE_EQ(bill(code).value(QStringLiteral("CREDI")).toDouble(), 40.0);
        ASSERT_TRUE(w->MaskEdit3()->isBlank());
        ASSERT_FALSE(w->BitBtn7()->isEnabled());

        testsupport::focus(w->EvDBGrid3D1());
        testsupport::pressKey(w->EvDBGrid3D1(), Qt::Key_Down);
        EXPECT_EQ(w->Qy_Contasp().fieldByName(QStringLiteral("CODIGO")).asInteger(), code);
        EXPECT_EQ(w->MaskEdit3()->text(), text::dateToStr(settlementDay()));
        EXPECT_EQ(w->RealEdit1()->text().trimmed(), QStringLiteral("60,00"));
        EXPECT_TRUE(w->BitBtn7()->isEnabled());
    }

    // A payment refused for a box left empty leaves the focus in that box: the account list, the
    // payment date, the period.
    void refusalsLeaveTheFocusInTheBoxTheyName() {
        const int code = addBill(100, settlementDay());
        open();
        const struct {
            const char* message;
            std::function<void()> leaveEmpty;
            std::function<QWidget*()> box;
        } cases[] = {
            {"É necessario informar a conta...", [] {}, [this] { return static_cast<QWidget*>(w->DBLookupComboBox1()); }},
            {"É necessario informar a data...", [this] { chooseAccount(QStringLiteral("101")); w->MaskEdit3()->clear(); },
             [this] { return static_cast<QWidget*>(w->MaskEdit3()); }},
            {"É necessario informar período...",
             [this] {
                 replaceText(w->MaskEdit3(), text::dateToStr(settlementDay()));
                 w->MaskEdit2()->clear();
             },
             [this] { return static_cast<QWidget*>(w->MaskEdit2()); }},
        };
        clickBill(code);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.message);
            c.leaveEmpty();
            scripted.messages().expectMessage(QString::fromUtf8(c.message));
            click(w->BitBtn1());
            scripted.verify();
            EXPECT_EQ(w->focusWidget(), c.box());   // the window's focus, whether or not a closed list left it active
        }
        EXPECT_DOUBLE_EQ(bill(code).value(QStringLiteral("CREDI")).toDouble(), 0.0);
    }

    // A supplier's credit, entered as a bill of -200,00 in the payables entry, is netted with a bill
    // of 1.000,00: one LANDEB row per bill at its own amount, one CAIXA row of the 800,00 they come
    // to. Marked with a bill of its own amount it pays nothing and is refused. Another credit of
    // -150,00 is paid alone, in part and then the rest (the money comes in), and its payment is
    // reversed (the money goes out again). After each step the account's balance is its cash book.
    void supplierCreditsNettedAndPaidAlone() {
        addChartAndSupplier();
        const QList<int> entered = enterBillInWindow(QStringLiteral("42"), settlementDay(), QStringLiteral("-200,00"), QStringLiteral("1"));
        ASSERT_EQ(entered.size(), 1);
        const int credit = entered[0];
        ASSERT_DOUBLE_EQ(bill(credit).value(QStringLiteral("DEBIT")).toDouble(), -200.0);
        const int debt = addBill(1000, settlementDay(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("NF 900"));
        const int even = addBill(300, settlementDay(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("NF 901"));
        const int evenCredit = addBill(-300, settlementDay(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("DEV 901"));
        const int alone = addBill(-150, settlementDay(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("DEV 902"));
        open();
        const qsizetype journal = landeb().size();

        // Netted: "Total a Baixar" is what the two come to.
        click(w->CheckBox3());
        doubleClickBill(debt);
        doubleClickBill(credit);
        EXPECT_DOUBLE_EQ(w->RealEdit3()->Value(), 800.0);
        chooseAccount(QStringLiteral("101"));
        replaceText(w->MaskEdit3(), text::dateToStr(settlementDay()));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a Baixa?"), Button::Yes);
        click(w->BitBtn5());
        scripted.verify();
        for (const auto& [code, amount] : {std::pair{debt, 1000.0}, std::pair{credit, -200.0}}) {
            EXPECT_EQ(bill(code).value(QStringLiteral("PC")).toString(), QStringLiteral("1"));
            EXPECT_DOUBLE_EQ(bill(code).value(QStringLiteral("CREDI")).toDouble(), amount);
        }
        QList<double> debits;
        for (const QVariantMap& row : landeb().mid(journal))
            debits << row.value(QStringLiteral("DEBIT")).toDouble();
        std::sort(debits.begin(), debits.end());
        EXPECT_EQ(debits, (QList<double>{-200.0, 1000.0}));
        EXPECT_DOUBLE_EQ(caixa().last().value(QStringLiteral("DEBIT")).toDouble(), 800.0);
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 200.0);
        expectBalanceIsCashBook(QStringLiteral("101"));

        // A total of nothing is refused before the question, and nothing is written.
        const int written = writtenRows();
        doubleClickBill(even);
        doubleClickBill(evenCredit);
        EXPECT_DOUBLE_EQ(w->RealEdit3()->Value(), 0.0);
        chooseAccount(QStringLiteral("101"));
        replaceText(w->MaskEdit3(), text::dateToStr(settlementDay()));
        scripted.messages().expectMessage(QStringLiteral("O Valor a ser baixado não pode ser 0.00"));
        click(w->BitBtn5());
        scripted.verify();
        EXPECT_EQ(writtenRows(), written);
        EXPECT_EQ(bill(even).value(QStringLiteral("PC")).toString(), QStringLiteral("0"));
        click(w->CheckBox3());

        // Paid alone: the open amount offered is the credit's, and a part of it leaves it open.
        const struct {
            double offered;
            const char* typed;
            double credi;
            const char* pc;
            double balance;
        } alonePayments[] = {{-150, "-50,00", -50, "0", 250}, {-100, "-100,00", -150, "1", 350}};
        for (const auto& p : alonePayments) {
            SCOPED_TRACE(p.typed);
            click(w->RadioButton3());   // "Todos"
            clickBill(alone);
            EXPECT_DOUBLE_EQ(w->RealEdit1()->Value(), p.offered);
            chooseAccount(QStringLiteral("101"));
            typeAmount(w->RealEdit1(), QString::fromLatin1(p.typed));
            confirmPayment();
            EXPECT_DOUBLE_EQ(bill(alone).value(QStringLiteral("CREDI")).toDouble(), p.credi);
            EXPECT_EQ(bill(alone).value(QStringLiteral("PC")).toString(), QString::fromLatin1(p.pc));
            EXPECT_DOUBLE_EQ(caixa().last().value(QStringLiteral("DEBIT")).toDouble(),
                             landeb().last().value(QStringLiteral("DEBIT")).toDouble());
            EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), p.balance);
            expectBalanceIsCashBook(QStringLiteral("101"));
        }

        // Its payment reversed: what came in goes out again, into no more than was paid.
        replaceText(w->MaskEdit3(), text::dateToStr(settlementDay()));
        click(w->RadioButton3());
        clickBill(alone);
        ASSERT_TRUE(w->BitBtn7()->isEnabled());
        click(w->BitBtn7());
        typeAmount(w->RealEdit6(), QStringLiteral("-150,00"));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma o Estorno?"), Button::Yes);
        click(w->BitBtn8());
        scripted.verify();
        EXPECT_DOUBLE_EQ(bill(alone).value(QStringLiteral("CREDI")).toDouble(), 0.0);
        EXPECT_EQ(bill(alone).value(QStringLiteral("PC")).toString(), QStringLiteral("0"));
        EXPECT_DOUBLE_EQ(caixa().last().value(QStringLiteral("CREDI")).toDouble(), -150.0);
        EXPECT_DOUBLE_EQ(landeb().last().value(QStringLiteral("DEBIT")).toDouble(), 150.0);
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 200.0);
        expectBalanceIsCashBook(QStringLiteral("101"));
    }

    // A step of the bill's history written as the settlement writes it, from (and back into) 101.
    void writeStep(int code, Step step) {
        namespace ap = accounts_payables;
        const QVariantMap b = bill(code);
        const double debit = b.value(QStringLiteral("DEBIT")).toDouble();
        const double credi = b.value(QStringLiteral("CREDI")).toDouble();
        const double sign = debit > 0 ? 1 : -1;
        const QString conta = QStringLiteral("101");
        ap::postInOwnTransaction(dm->IBDatabase1(), [&](db::Transaction& tr) {
            switch (step) {
            case Step::PayPart: ap::payBill(tr, {code, debit, credi, conta, settlementDay(), sign * 50}, kOtherStation); break;
            case Step::PayRest: ap::payBill(tr, {code, debit, credi, conta, settlementDay(), debit - credi}, kOtherStation); break;
            case Step::ReversePart: ap::reverseBillPayment(tr, {code, settlementDay(), sign * 30}, kOtherStation); break;
            case Step::ReverseAll: ap::reverseBillPayment(tr, {code, settlementDay(), credi}, kOtherStation); break;
            case Step::NetWhole: ap::payBills(tr, {{{code, debit}}, conta, settlementDay()}, kOtherStation); break;
            }
        });
    }

    // Marks a bill of 1.000,00 and the bill given ("Baixar Varios Titulos" ticked): "Total a Baixar"
    // takes the given bill's amount only where it is not refused.
    void markWithADebt(int debt, int other, bool refused) {
        const double before = w->RealEdit3()->Value();
        doubleClickBill(debt);
        if (refused)
            scripted.messages().expectMessage(QStringLiteral("Existe baixa nesta conta"));
        doubleClickBill(other);
        scripted.verify();
        EXPECT_EQ(w->isBillMarked(other), !refused);
        EXPECT_DOUBLE_EQ(w->RealEdit3()->Value(),
                         before + 1000 + (refused ? 0 : bill(other).value(QStringLiteral("DEBIT")).toDouble()));
    }
    void payMarkedFrom101() {
        chooseAccount(QStringLiteral("101"));
        replaceText(w->MaskEdit3(), text::dateToStr(settlementDay()));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a Baixa?"), Button::Yes);
        click(w->BitBtn5());
        scripted.verify();
    }

    // A supplier's credit of -200,00 and a bill of 1.000,00: -50,00 of the credit paid alone, then
    // both marked. The credit is refused with "Existe baixa nesta conta" and the bill is paid
    // alone; the rest of the credit is then brought in alone. A credit never paid is still netted
    // whole with a bill. After each step the account's balance is its cash book.
    void aCreditPaidInPartIsPaidAloneAfterwards() {
        const int credit = addBill(-200, settlementDay(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("DEV 903"));
        const int debt = addBill(1000, settlementDay(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("NF 903"));
        const int whole = addBill(-200, settlementDay(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("DEV 904"));
        const int second = addBill(1000, settlementDay(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("NF 904"));
        open();
        clickBill(credit);
        chooseAccount(QStringLiteral("101"));
        typeAmount(w->RealEdit1(), QStringLiteral("-50,00"));
        confirmPayment();
        EXPECT_DOUBLE_EQ(bill(credit).value(QStringLiteral("CREDI")).toDouble(), -50.0);
        EXPECT_EQ(bill(credit).value(QStringLiteral("PC")).toString(), QStringLiteral("0"));
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1050.0);

        click(w->CheckBox3());
        const int written = writtenRows();
        markWithADebt(debt, credit, /*refused=*/true);
        EXPECT_EQ(writtenRows(), written);   // a mark refused writes nothing
        EXPECT_DOUBLE_EQ(bill(credit).value(QStringLiteral("CREDI")).toDouble(), -50.0);
        payMarkedFrom101();
        EXPECT_EQ(bill(debt).value(QStringLiteral("PC")).toString(), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(bill(credit).value(QStringLiteral("CREDI")).toDouble(), -50.0);
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 50.0);
        expectBalanceIsCashBook(QStringLiteral("101"));

        // A credit nothing was brought in of is netted whole.
        markWithADebt(second, whole, /*refused=*/false);
        EXPECT_DOUBLE_EQ(w->RealEdit3()->Value(), 800.0);
        payMarkedFrom101();
        EXPECT_DOUBLE_EQ(bill(whole).value(QStringLiteral("CREDI")).toDouble(), -200.0);
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), -750.0);
        expectBalanceIsCashBook(QStringLiteral("101"));
        click(w->CheckBox3());

        // The rest of the part-paid credit, brought in alone: it offers what is still open.
        click(w->RadioButton1());   // "Em Aberto"
        clickBill(credit);
        EXPECT_DOUBLE_EQ(w->RealEdit1()->Value(), -150.0);
        chooseAccount(QStringLiteral("101"));
        confirmPayment();
        EXPECT_DOUBLE_EQ(bill(credit).value(QStringLiteral("CREDI")).toDouble(), -200.0);
        EXPECT_EQ(bill(credit).value(QStringLiteral("PC")).toString(), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), -600.0);
        expectBalanceIsCashBook(QStringLiteral("101"));
    }

    // The window showed a credit with nothing brought in, and both it and a bill are marked; another
    // workstation brings in -50,00 of the credit before "Baixar Vários Títulos (marcados)": the
    // payment, whose write finds the credit no longer as it was, is refused whole.
    void aCreditPaidInPartAtAnotherWorkstationAfterTheMarkIsNotNettedWhole() {
        const int credit = addBill(-200, settlementDay(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("DEV 905"));
        const int debt = addBill(1000, settlementDay(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("NF 905"));
        open();
        click(w->CheckBox3());
        markWithADebt(debt, credit, /*refused=*/false);
        auto other = t.attachAnother();
        accounts_payables::postInOwnTransaction(*other, [&](db::Transaction& tr) {
            accounts_payables::payBill(tr, {credit, -200, 0, QStringLiteral("101"), settlementDay(), -50}, kOtherStation);
        });
        const int rowsAfterTheOther = writtenRows();
        chooseAccount(QStringLiteral("101"));
        replaceText(w->MaskEdit3(), text::dateToStr(settlementDay()));
        scripted.messages()
            .expectConfirmation(QStringLiteral("Confirma a Baixa?"), Button::Yes)
            .expectMessage(accounts_payables::settlement::billChanged.arg(credit));
        click(w->BitBtn5());
        scripted.verify();
        EXPECT_EQ(writtenRows(), rowsAfterTheOther);
        EXPECT_DOUBLE_EQ(bill(debt).value(QStringLiteral("CREDI")).toDouble(), 0.0);
        EXPECT_DOUBLE_EQ(bill(credit).value(QStringLiteral("CREDI")).toDouble(), -50.0);
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1050.0);
        expectBalanceIsCashBook(QStringLiteral("101"));
    }

    // Every history of up to three steps of a bill of 200,00 and of a supplier's credit of -200,00
    // (paid in part, the rest paid, part of what was paid reversed, all of it reversed, netted
    // whole), each written as the settlement writes it; then the bill is marked with a bill of
    // 1.000,00 in the window and the marked bills paid. A bill with anything paid, or brought in,
    // is refused; one with nothing (never paid, or all of it reversed) is paid at its whole amount.
    // After each: the account's balance and what the bills hold as paid move together (balance +
    // Σ CREDI stays as it was), and the balance is its cash book.
    void everyHistoryMarkedWithABill() {
        struct History {
            QString name;
            double debit;
            QList<Step> steps;
            double credi = 0;   // as the steps leave it
            bool paid = false;  // PC '1'
        };
        QList<History> histories;
        for (double debit : {200.0, -200.0}) {
            QList<History> generation{{debit > 0 ? QStringLiteral("bill") : QStringLiteral("credit"), debit, {}}};
            for (int length = 0; length <= 3; ++length) {
                QList<History> next;
                for (const History& h : generation) {
                    histories << h;
                    for (Step step : {Step::PayPart, Step::PayRest, Step::ReversePart, Step::ReverseAll, Step::NetWhole}) {
                        History longer = h;
                        if (length < 3 && takeStep(longer, step))
                            next << longer;
                    }
                }
                generation = next;
            }
        }
        QList<int> codes, debts;
        for (const History& h : histories) {
            codes << addBill(h.debit, settlementDay(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("H %1").arg(codes.size()));
            debts << addBill(1000, settlementDay(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("NF %1").arg(debts.size()));
        }
        for (qsizetype k = 0; k < histories.size(); ++k)
            for (Step step : histories[k].steps)
                writeStep(codes[k], step);
        auto heldAsPaid = [&] {   // every bill of the test's
            auto other = t.attachAnother();
            db::Transaction tr(*other);
            db::Statement st(tr, QStringLiteral("select sum(coalesce(CREDI, 0)) from CONTASP"));
            st.openCursor();
            st.fetch();
            return st.value(0).toDouble();
        };
        open();
        click(w->RadioButton3());   // "Todos": the bills paid in full are listed too
        click(w->CheckBox3());
        for (qsizetype k = 0; k < histories.size(); ++k) {
            const History& h = histories[k];
            SCOPED_TRACE(h.name.toStdString());
            const QVariantMap before = bill(codes[k]);
            ASSERT_NEAR(before.value(QStringLiteral("CREDI")).toDouble(), h.credi, 0.001);
            const double moneyBefore = balance(QStringLiteral("101")).toDouble() + heldAsPaid();
            const bool refused = text::roundMoney(h.credi) != 0;
            markWithADebt(debts[k], codes[k], refused);
            payMarkedFrom101();
            const QVariantMap after = bill(codes[k]);
            if (refused) {
                EXPECT_DOUBLE_EQ(after.value(QStringLiteral("CREDI")).toDouble(), h.credi);
                EXPECT_EQ(after.value(QStringLiteral("PC")).toString(), before.value(QStringLiteral("PC")).toString());
            } else {
                EXPECT_DOUBLE_EQ(after.value(QStringLiteral("CREDI")).toDouble(), h.debit);
                EXPECT_EQ(after.value(QStringLiteral("PC")).toString(), QStringLiteral("1"));
            }
            EXPECT_EQ(bill(debts[k]).value(QStringLiteral("PC")).toString(), QStringLiteral("1"));
            EXPECT_NEAR(balance(QStringLiteral("101")).toDouble() + heldAsPaid(), moneyBefore, 0.001);
            expectBalanceIsCashBook(QStringLiteral("101"));
            // Unticked and ticked again: no mark a refused payment left goes on to the next bill.
            click(w->CheckBox3());
            click(w->CheckBox3());
        }
    }

    std::unique_ptr<Window> w;
};

using Bpagar01Test = SettlementWindowTest<TF_Bpagar01>;
using BpagarTest = SettlementWindowTest<TF_Bpagar>;

TEST_F(Bpagar01Test, PartPaymentReceivedChequesSeveralBillsAndAReversalEachReadBackAsWritten) {
    // A bill entered in three monthly instalments, the first due today, and one of another supplier.
    addChartAndSupplier();
    const QList<int> a = enterBillInWindow(QStringLiteral("42"), settlementDay(), QStringLiteral("100,00"), QStringLiteral("3"));
    ASSERT_EQ(a.size(), 3);
    const int a1 = a[0], a2 = a[1], a3 = a[2];
    // The other two instalments are brought to today, as if their months had come.
    t.exec(QStringLiteral("update CONTASP set PRED = '%1' where CODIGO in (%2, %3)")
               .arg(settlementDay().toString(QStringLiteral("dd.MM.yyyy"))).arg(a2).arg(a3));
    const int b = addBill(50, settlementDay(), QStringLiteral("TRANSPORTES BETA"), QStringLiteral("CT 7"), QStringLiteral("5090"));
    const int ch60 = addReceivedCheque(60, settlementDay(), QStringLiteral("CH-60"));
    const int ch40 = addReceivedCheque(40, settlementDay(), QStringLiteral("CH-40"));
    const int other = addReceivedCheque(25, settlementDay(), QStringLiteral("CH-25"));
    open();
    EXPECT_EQ(w->Qy_Contasp().recordCount(), 4);

    // 1. A1 paid 40.00 of its 100.00 from account 101.
    clickBill(a1);
    EXPECT_EQ(w->RealEdit1()->Value(), 100.0);   // the open amount
    chooseAccount(QStringLiteral("101"));
    typeAmount(w->RealEdit1(), QStringLiteral("40,00"));
    replaceText(w->Edit4(), QStringLiteral("000123"));
    confirmPayment();
    QVariantMap bill1 = bill(a1);
    EXPECT_DOUBLE_EQ(bill1.value(QStringLiteral("CREDI")).toDouble(), 40.0);
    EXPECT_EQ(bill1.value(QStringLiteral("PC")).toString(), QStringLiteral("0"));
    EXPECT_EQ(bill1.value(QStringLiteral("DTPAG")).toDate(), settlementDay());
    EXPECT_EQ(bill1.value(QStringLiteral("CONTA")).toString(), QStringLiteral("101"));
    ASSERT_EQ(caixa().size(), 3);   // after the two opening rows
    const QVariantMap paid40 = caixa().last();
    EXPECT_EQ(paid40.value(QStringLiteral("DEBIT")).toDouble(), 40.0);
    EXPECT_EQ(paid40.value(QStringLiteral("CONTA")).toString(), QStringLiteral("101"));
    EXPECT_EQ(paid40.value(QStringLiteral("HIST")).toString(), QStringLiteral("PEDREIRA SUL"));
    EXPECT_EQ(paid40.value(QStringLiteral("HIST1")).toString(), QStringLiteral("LOTE 9"));
    EXPECT_EQ(paid40.value(QStringLiteral("PLCON")).toString(), QStringLiteral("5030"));
    EXPECT_EQ(paid40.value(QStringLiteral("N_CHEQUE")).toString(), QStringLiteral("000123"));
    EXPECT_EQ(paid40.value(QStringLiteral("PARC")).toString(), QStringLiteral("1/3"));
    ASSERT_EQ(landeb().size(), 1);
    EXPECT_EQ(landeb()[0].value(QStringLiteral("CODFOR")).toInt(), 42);
    EXPECT_EQ(landeb()[0].value(QStringLiteral("RECUR")).toString(), QStringLiteral("1/3"));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 960.0);
    EXPECT_TRUE(todaysLog().contains(QStringLiteral("PAGAMENTO DE CONTAS, SISTEMA PADRÃO  - DATA = ")
                                     + text::dateToStr(settlementDay()) + QStringLiteral(" - FORNECEDOR = 42-PEDREIRA SUL")));
    EXPECT_EQ(w->Edit4()->text(), QString());   // "N. Ch." cleared
    EXPECT_FALSE(w->BitBtn1()->isEnabled());    // the account choice is gone with the payment

    // 2. A2 paid with two received cheques, into the hands of the supplier, from account 205.
    clickBill(a2);
    chooseAccount(QStringLiteral("205"));
    click(w->CheckBox2());
    ASSERT_TRUE(w->chequePanel()->isVisible());
    doubleClickCheque(ch60);
    doubleClickCheque(ch40);
    EXPECT_EQ(w->RealEdit4()->Value(), 100.0);
    EXPECT_EQ(w->RealEdit5()->Value(), 0.0);
    click(w->BitBtn6());
    EXPECT_EQ(w->RealEdit1()->Value(), 100.0);
    // Nothing is marked in the shared table while the settlement chooses.
    EXPECT_TRUE(cheque(ch60).value(QStringLiteral("BX")).isNull());
    confirmPayment();
    EXPECT_EQ(bill(a2).value(QStringLiteral("PC")).toString(), QStringLiteral("1"));
    for (int code : {ch60, ch40}) {
        EXPECT_EQ(cheque(code).value(QStringLiteral("BX")).toString(), QStringLiteral("1"));
        EXPECT_EQ(cheque(code).value(QStringLiteral("DESTINO")).toString(), QStringLiteral("PEDREIRA SUL"));
    }
    EXPECT_TRUE(cheque(other).value(QStringLiteral("BX")).isNull());
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("205")).toDouble(), 100.0);

    // 3. A3 and B paid together with cheque 777 from account 101.
    click(w->CheckBox3());
    doubleClickBill(a3);
    doubleClickBill(b);
    EXPECT_EQ(w->RealEdit3()->Value(), 150.0);
    EXPECT_TRUE(bill(a3).value(QStringLiteral("BX")).isNull());
    chooseAccount(QStringLiteral("101"));
    replaceText(w->Edit4(), QStringLiteral("777"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a Baixa?"), Button::Yes);
    click(w->BitBtn5());
    scripted.verify();
    for (int code : {a3, b}) {
        const QVariantMap paid = bill(code);
        EXPECT_EQ(paid.value(QStringLiteral("PC")).toString(), QStringLiteral("1"));
        EXPECT_EQ(paid.value(QStringLiteral("CREDI")).toDouble(), paid.value(QStringLiteral("DEBIT")).toDouble());
        EXPECT_NE(paid.value(QStringLiteral("NUMD")).toString(), QStringLiteral("777"));   // its document stays
    }
    const QVariantMap total = caixa().last();
    EXPECT_EQ(total.value(QStringLiteral("DEBIT")).toDouble(), 150.0);
    EXPECT_EQ(total.value(QStringLiteral("PARC")).toString(), QStringLiteral("999"));
    EXPECT_EQ(total.value(QStringLiteral("NUMD")).toString(), QStringLiteral("777"));
    EXPECT_TRUE(total.value(QStringLiteral("PLCON")).toString() == QStringLiteral("5090")
                || total.value(QStringLiteral("PLCON")).toString() == QStringLiteral("5030"));
    EXPECT_EQ(landeb().size(), 4);
    EXPECT_EQ(w->RealEdit3()->Value(), 0.0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 810.0);
    click(w->CheckBox3());

    // 4. 30.00 of A1's payment reversed: back into account 101, where it was paid from.
    replaceText(w->MaskEdit3(), text::dateToStr(settlementDay()));
    clickBill(a1);
    ASSERT_TRUE(w->BitBtn7()->isEnabled());
    click(w->BitBtn7());
    typeAmount(w->RealEdit6(), QStringLiteral("30,00"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o Estorno?"), Button::Yes);
    click(w->BitBtn8());
    scripted.verify();
    bill1 = bill(a1);
    EXPECT_DOUBLE_EQ(bill1.value(QStringLiteral("CREDI")).toDouble(), 10.0);
    EXPECT_TRUE(bill1.value(QStringLiteral("DTPAG")).isNull());
    EXPECT_EQ(caixa().last().value(QStringLiteral("CREDI")).toDouble(), 30.0);
    EXPECT_EQ(caixa().last().value(QStringLiteral("CONTA")).toString(), QStringLiteral("101"));
    EXPECT_EQ(landeb().last().value(QStringLiteral("DEBIT")).toDouble(), -30.0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 840.0);

    for (const QString& conta : {QStringLiteral("101"), QStringLiteral("205")})
        expectBalanceIsCashBook(conta);
}

// The navigator tells the ends of the bill the list stands on after a click too, and its presses
// take up the bill its own way even while the list has the focus: the payment date and the history
// row are the list's own doing, for a click or a key.
TEST_F(Bpagar01Test, TheNavigatorFollowsAClickAndItsPressesAreNotTheListsKeys) {
    QList<int> bills;
    for (double debit : {100.0, 200.0, 300.0, 400.0})
        bills << addBill(debit, settlementDay());
    open();
    auto ends = [this] {
        QString s;
        for (const char* name : {"first", "prior", "next", "last"})
            s += w->DBNavigator1()->findChild<QToolButton*>(QString::fromLatin1(name))->isEnabled() ? u'1' : u'0';
        return s;
    };
    EXPECT_EQ(ends(), QStringLiteral("0011"));
    clickBill(bills[2]);
    EXPECT_EQ(ends(), QStringLiteral("1111"));
    EXPECT_EQ(w->MaskEdit3()->text(), text::dateToStr(settlementDay()));
    EXPECT_EQ(w->Edit5()->text(), QStringLiteral("LOTE 9"));

    w->MaskEdit3()->clear();
    w->Edit5()->clear();
    ASSERT_TRUE(w->EvDBGrid3D1()->hasFocus());
    click(w->DBNavigator1()->findChild<QToolButton*>(QStringLiteral("next")));
    EXPECT_EQ(w->Qy_Contasp().fieldByName(QStringLiteral("CODIGO")).asInteger(), bills[3]);
    EXPECT_DOUBLE_EQ(w->RealEdit1()->Value(), 400);
    EXPECT_TRUE(w->MaskEdit3()->isBlank());
    EXPECT_EQ(w->Edit5()->text(), QString());

    // The keys in the list take the bill up as a click does.
    testsupport::pressKey(w->EvDBGrid3D1(), Qt::Key_Up);
    EXPECT_EQ(w->Qy_Contasp().fieldByName(QStringLiteral("CODIGO")).asInteger(), bills[2]);
    EXPECT_EQ(w->MaskEdit3()->text(), text::dateToStr(settlementDay()));
    EXPECT_EQ(w->Edit5()->text(), QStringLiteral("LOTE 9"));
}

TEST_F(Bpagar01Test, AnOwnPostDatedChequeGoesWithThePaymentAndAReversalAboveWhatWasPaidIsRefused) {
    const int code = addBill(300, settlementDay());
    open();
    clickBill(code);
    chooseAccount(QStringLiteral("101"));
    click(w->CheckBox1());
    replaceText(w->Edit3(), QStringLiteral("000451"));
    replaceText(w->MaskEdit4(), text::dateToStr(settlementDay().addDays(30)));
    typeAmount(w->RealEdit2(), QStringLiteral("300,00"));
    click(w->BitBtn4());
    EXPECT_EQ(committedCount(QStringLiteral("PRED")), 0);   // not before the payment
    confirmPayment();
    const QList<QVariantMap> cheques = allRows(QStringLiteral("PRED"));
    ASSERT_EQ(cheques.size(), 1);
    EXPECT_EQ(cheques[0].value(QStringLiteral("VALOR")).toDouble(), 300.0);
    EXPECT_EQ(cheques[0].value(QStringLiteral("CODCONTASP")).toInt(), code);
    EXPECT_EQ(cheques[0].value(QStringLiteral("CODCAIXA_EMISSAO")).toInt(), caixa().last().value(QStringLiteral("CODIGO")).toInt());
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 700.0);

    replaceText(w->MaskEdit3(), text::dateToStr(settlementDay()));
    clickBill(code);
    click(w->BitBtn7());
    typeAmount(w->RealEdit6(), QStringLiteral("300,01"));
    scripted.messages()
        .expectConfirmation(QStringLiteral("Confirma o Estorno?"), Button::Yes)
        .expectMessage(accounts_payables::settlement::reversalAbovePaid.arg(QStringLiteral("300,00")));
    click(w->BitBtn8());
    scripted.verify();
    typeAmount(w->RealEdit6(), QStringLiteral("300,00"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o Estorno?"), Button::Yes);
    click(w->BitBtn8());
    scripted.verify();
    EXPECT_EQ(committedCount(QStringLiteral("PRED")), 0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0);
    expectBalanceIsCashBook(QStringLiteral("101"));
}

TEST_F(Bpagar01Test, AFailedCommitLeavesTheBillTheChequesAndTheBalanceAsTheyWere) {
    const int code = addBill(80, settlementDay(), QStringLiteral("FALHA NO COMMIT"));
    const int ch = addReceivedCheque(80, settlementDay(), QStringLiteral("CH-80"));
    failCommitsOfRowsNamedFalha(QStringLiteral("LANDEB"), QStringLiteral("NOMFOR"));
    open();
    clickBill(code);
    chooseAccount(QStringLiteral("101"));
    click(w->CheckBox2());
    doubleClickCheque(ch);
    click(w->BitBtn6());
    scripted.messages()
        .expectConfirmation(QStringLiteral("Confirma a Baixa?"), Button::Yes)
        .expectMessage(shell::kWriteFailed);
    click(w->BitBtn1());
    scripted.verify();
    EXPECT_DOUBLE_EQ(bill(code).value(QStringLiteral("CREDI")).toDouble(), 0.0);
    EXPECT_TRUE(cheque(ch).value(QStringLiteral("BX")).isNull());
    EXPECT_EQ(writtenRows(), 0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0);
    EXPECT_TRUE(w->isChequeChosen(ch));   // the choice stays for another try
}

TEST_F(Bpagar01Test, ABillPaidAtAnotherWorkstationAfterTheWindowShowedItIsNotPaidAgain) {
    const int code = addBill(100, settlementDay());
    const int second = addBill(100, settlementDay());
    t.exec(QStringLiteral("update CONTASP set CREDI = 40 where CODIGO in (%1, %2)").arg(code).arg(second));
    open();
    clickBill(code);
    EXPECT_EQ(w->RealEdit1()->Value(), 60.0);   // the open amount, as another workstation shows it too
    chooseAccount(QStringLiteral("101"));
    typeAmount(w->RealEdit1(), QStringLiteral("40,00"));
    // The other workstation pays 40.00 of those 60.00 first: another 40.00 would pay 20.00 too many.
    auto other = t.attachAnother();
    accounts_payables::postInOwnTransaction(*other, [&](db::Transaction& tr) {
        accounts_payables::payBill(tr, {code, 100, 40, QStringLiteral("205"), settlementDay(), 40},
                                   {accounts_payables::PaymentHistory::SupplierWithBillNote, true, {}, false});
    });
    const int rowsAfterTheOther = writtenRows();
    scripted.messages()
        .expectConfirmation(QStringLiteral("Confirma a Baixa?"), Button::Yes)
        .expectMessage(accounts_payables::settlement::billChanged.arg(code));
    click(w->BitBtn1());
    scripted.verify();
    EXPECT_DOUBLE_EQ(bill(code).value(QStringLiteral("CREDI")).toDouble(), 80.0);
    EXPECT_EQ(writtenRows(), rowsAfterTheOther);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0);

    // Paying more than the open amount on purpose, as the window shows it, is the user's choice.
    clickBill(second);
    chooseAccount(QStringLiteral("101"));
    typeAmount(w->RealEdit1(), QStringLiteral("80,00"));
    confirmPayment();
    EXPECT_DOUBLE_EQ(bill(second).value(QStringLiteral("CREDI")).toDouble(), 120.0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 920.0);
}

TEST_F(Bpagar01Test, WithOptionFortyFourAPaymentOnADayWithoutAnOpenCashRegisterIsRefused) {
    const int code = addBill(80, settlementDay());
    requireCashRegister(true);
    open();
    clickBill(code);
    chooseAccount(QStringLiteral("101"));
    scripted.messages()
        .expectConfirmation(QStringLiteral("Confirma a Baixa?"), Button::Yes)
        .expectMessage(accounts_payables::refusal::noOpenCashRegister);
    click(w->BitBtn1());
    scripted.verify();
    EXPECT_EQ(writtenRows(), 0);
    openCashRegister(settlementDay());
    confirmPayment();
    EXPECT_EQ(bill(code).value(QStringLiteral("PC")).toString(), QStringLiteral("1"));
}

TEST_F(Bpagar01Test, TheListPrintsTheBillsShownWithTheirTotals) {
    const int partly = addBill(80, settlementDay());
    addBill(20, settlementDay(), QStringLiteral("TRANSPORTES BETA"));
    t.exec(QStringLiteral("update CONTASP set CREDI = 30 where CODIGO = %1").arg(partly));
    open();
    report::Document doc;
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    click(w->BitBtn3());
    scripted.verify();
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("NOMFOR")),
              (QStringList{QStringLiteral("PEDREIRA SUL"), QStringLiteral("TRANSPORTES BETA")}));
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRLabelValor")), QStringList{QStringLiteral("100,00")});
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRLabelPago")), QStringList{QStringLiteral("30,00")});
    EXPECT_TRUE(testsupport::textsOf(doc, QStringLiteral("QRLabel1")).value(0).startsWith(
        QStringLiteral("Relação de Contas a Pagar no Período de: ")));
}

// "Ultimos Lançamentos" of the settlement's pop-up menu opens the latest cash rows, in date order
// and on the latest.
TEST_F(Bpagar01Test, ThePopUpMenuOpensTheLatestCashRowsOnTheLatest) {
    accounts_payables::registerWindows();
    open();
    scripted.modal().expect(QStringLiteral("F_Altlanc"), [](QDialog& d) {
        auto* grid = d.findChild<ui::DbGrid*>(QStringLiteral("DBGrid1"));
        ASSERT_NE(grid, nullptr);
        const int last = grid->model()->rowCount() - 1;
        ASSERT_GE(last, 1);   // the two accounts' opening rows
        EXPECT_EQ(grid->currentIndex().row(), last);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Ultimos Lançamentos"));
    });
    testsupport::chooseFromContextMenu(w.get(), QStringLiteral("Ultimos Lançamentos"));
    scripted.verify();
    shell::registerWindow(QStringLiteral("TF_Altlanc"), {});
}

// The older twin: no log, and the same refusal of option 44, and a paid bill reversed into the
// account it was paid from, whatever account the list shows.
TEST_F(Bpagar01Test, APaymentPressedTwiceFromTheListIsMadeOnce) { payOneEachWayTwice(false); }
TEST_F(Bpagar01Test, APaymentPressedTwiceOnABillFoundByItsDocumentIsMadeOnce) { payOneEachWayTwice(true); }
TEST_F(Bpagar01Test, AReversalPressedTwiceIsMadeOnce) { reverseEachWayTwice(); }
TEST_F(Bpagar01Test, SeveralBillsPressedTwiceArePaidOnce) { paySeveralEachWayTwice(); }
TEST_F(BpagarTest, APaymentPressedTwiceFromTheListIsMadeOnce) { payOneEachWayTwice(false); }
TEST_F(BpagarTest, APaymentPressedTwiceOnABillFoundByItsDocumentIsMadeOnce) { payOneEachWayTwice(true); }
TEST_F(BpagarTest, AReversalPressedTwiceIsMadeOnce) { reverseEachWayTwice(); }
TEST_F(BpagarTest, SeveralBillsPressedTwiceArePaidOnce) { paySeveralEachWayTwice(); }

TEST_F(Bpagar01Test, ASuppliersCreditIsNettedWithABillAndPaidAloneAndReversed) { supplierCreditsNettedAndPaidAlone(); }
TEST_F(BpagarTest, ASuppliersCreditIsNettedWithABillAndPaidAloneAndReversed) { supplierCreditsNettedAndPaidAlone(); }

TEST_F(Bpagar01Test, ACreditPaidInPartIsNotMarkedAndIsPaidAloneAfterwards) { aCreditPaidInPartIsPaidAloneAfterwards(); }
TEST_F(BpagarTest, ACreditPaidInPartIsNotMarkedAndIsPaidAloneAfterwards) { aCreditPaidInPartIsPaidAloneAfterwards(); }
TEST_F(Bpagar01Test, ACreditPaidInPartAtAnotherWorkstationAfterTheMarkIsNotNettedWhole) {
    aCreditPaidInPartAtAnotherWorkstationAfterTheMarkIsNotNettedWhole();
}
TEST_F(BpagarTest, ACreditPaidInPartAtAnotherWorkstationAfterTheMarkIsNotNettedWhole) {
    aCreditPaidInPartAtAnotherWorkstationAfterTheMarkIsNotNettedWhole();
}
TEST_F(Bpagar01Test, EveryHistoryOfABillOrACreditMarkedWithABill) { everyHistoryMarkedWithABill(); }
TEST_F(BpagarTest, EveryHistoryOfABillOrACreditMarkedWithABill) { everyHistoryMarkedWithABill(); }

TEST_F(Bpagar01Test, DownOnTheOnlyBillAfterAPartPaymentTakesItUp) { downTakesUpTheBillAfterAPartPayment(); }
TEST_F(Bpagar01Test, RefusalsLeaveTheFocusInTheBoxTheyName) { refusalsLeaveTheFocusInTheBoxTheyName(); }
TEST_F(BpagarTest, RefusalsLeaveTheFocusInTheBoxTheyName) { refusalsLeaveTheFocusInTheBoxTheyName(); }
TEST_F(BpagarTest, DownOnTheOnlyBillAfterAPartPaymentTakesItUp) { downTakesUpTheBillAfterAPartPayment(); }

TEST_F(BpagarTest, ABillPaidInFullIsReversedIntoItsOwnAccountAndOptionFortyFourHoldsHereToo) {
    const int code = addBill(100, settlementDay());
    open();
    clickBill(code);
    chooseAccount(QStringLiteral("205"));
    confirmPayment();
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("205")).toDouble(), 100.0);
    EXPECT_TRUE(caixa().last().value(QStringLiteral("PARC")).isNull());
    EXPECT_EQ(todaysLog(), QString());

    click(w->RadioButton3());   // "Todos": the paid bill is listed
    clickBill(code);
    chooseAccount(QStringLiteral("101"));
    typeAmount(w->RealEdit1(), QStringLiteral("50,00"));
    scripted.messages()
        .expectConfirmation(QStringLiteral("Confirma a Baixa?"), Button::Yes)
        .expectConfirmation(QStringLiteral("Conta Baixada, Confirma o Estorno?"), Button::Yes);
    click(w->BitBtn1());
    scripted.verify();
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("205")).toDouble(), 150.0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0);
    EXPECT_EQ(bill(code).value(QStringLiteral("PC")).toString(), QStringLiteral("0"));

    requireCashRegister(true);
    click(w->RadioButton1());
    clickBill(code);
    chooseAccount(QStringLiteral("101"));
    scripted.messages()
        .expectConfirmation(QStringLiteral("Confirma a Baixa?"), Button::Yes)
        .expectMessage(accounts_payables::refusal::noOpenCashRegister);
    click(w->BitBtn1());
    scripted.verify();
    expectBalanceIsCashBook(QStringLiteral("205"));
}

} // namespace
} // namespace payablestest
