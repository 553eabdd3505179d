// The receiving window's searches, its proposal of the amounts, and the changes it makes to an
// instalment that move no money, driven as the cashier drives them.

#include "ReceivablesFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "receivables/InstalmentChanges.h"
#include "receivables/ReceiptPosting.h"
#include "receivables/ReceivablesWindows.h"
#include "receivables/U_Pesclirec.h"
#include "receivables/U_Recebimento.h"
#include "registers/SearchWindow.h"
#include "shell/CallerFlags.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;
namespace rc = receivables;

namespace receivablestest {
namespace {

// Strips the blanks around the box's text, so the expectations can give the formatted amount
// alone, such as "1.020,00".
QString shown(TRealEdit* box) { return box->text().trimmed(); }

// The instalments the grid lists, by key, in their order.
QList<int> listed(TF_Recebimento& w) {
    // The model hands out its rows in batches and rowCount() counts those fetched so far. Without
    // fetching to the end first, a long list would come back cut short and a comparison with the
    // expected keys would fail for the wrong reason.
    ui::QueryModel* model = w.EvDBGrid3D2()->queryModel();
    while (model->canFetchMore({}))
        model->fetchMore({});
    QList<int> keys;
    for (int row = 0; row < model->rowCount(); ++row)
        keys << model->value(row, QStringLiteral("CODIGO")).toInt();
    return keys;
}

// Goes through the registry as the main window does: the window is asked for by its class name as
// a string, and the object name, title and class of what comes back are checked. With no parent
// given, the unique_ptr is the sole owner.
TEST_F(ReceivablesFixture, TheMainWindowOpensTheReceivingWindow) {
    rc::registerWindows();
    std::unique_ptr<QDialog> window(shell::createWindow(QStringLiteral("TF_Recebimento"), nullptr));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("F_Recebimento"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Recebimento de Contas"));
    EXPECT_STREQ(window->metaObject()->className(), "TF_Recebimento");
    // The window is destroyed before its registration is replaced by an empty one. The registry is
    // reached through free functions and so is not tied to this test; the empty entry keeps the
    // factory from staying behind.
    window.reset();
    shell::registerWindow(QStringLiteral("TF_Recebimento"), {});
}

// ---- the proposal of the amounts

class Proposal : public ReceivablesFixture {
protected:
    // The window is left closed here, because the tests below change rows, post orders or set the
    // interest rate before they open it.
    void SetUp() override { freeDates(); }
    // An order of one instalment of 1,000.00 due ten days ago.
    int lateInstalment() { return postOrder({{QDate::currentDate().addDays(-10), 1000}}).instalments[0]; }
};

// The interest expected is the amount times the rate in percent times the days late: 1,000.00 x
// 0.2 % x 10 = 20.00, and 1,000.00 x 0.5 % x 1 = 5.00. Three days early must give zero, not a
// negative interest of 6.00, and with the charging off ten late days cost nothing.
TEST_F(Proposal, InterestForLatePaymentFollowsTheRateTheDaysAndTheCharging) {
    const struct {
        const char* what;
        double rate;
        bool charge;
        int daysAfterDue;   // the receipt date typed
        const char* juros;
        const char* valorBaixa;
    } cases[] = {
        {"ten days late at 0.2 % a day", 0.2, true, 10, "20,00", "1.020,00"},
        {"paid before the due date", 0.2, true, -3, "0,00", "1.000,00"},
        {"interest not charged", 0.2, false, 10, "0,00", "1.000,00"},
        {"one day late at 0.5 % a day", 0.5, true, 1, "5,00", "1.005,00"},
    };
    const int late = lateInstalment();
    // The due date is read back from the stored row, so the receipt dates typed below count from
    // what the window itself will read.
    const QDate due = instalment(late).value(QStringLiteral("DTVEN")).toDate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rate is set before the window opens, and each case opens and closes a window of its
        // own, so neither the amounts nor the date typed in one case reach the next.
        setInterest(c.rate, c.charge);
        openWindow();
        clickInstalment(late);
        typeDate(due.addDays(c.daysAfterDue));
        EXPECT_EQ(shown(w().RealEdit2()), QString::fromLatin1(c.juros));
        // Typing a receipt date recalculates the interest box but leaves the amount box at the
        // bare balance. That is why 1.000,00 is expected in each case, even where the interest
        // beside it is 20,00.
        EXPECT_EQ(shown(w().RealEdit3()), QStringLiteral("1.000,00"));
        // A click proposes the balance with the interest of today's date.
        if (c.daysAfterDue == 10) {
            // The instalment fell due ten days ago, so ten days after its due date is today, and
            // the click can be compared with the table: 1,000.00 + 20.00 = 1.020,00 with interest
            // charged, 1.000,00 without. In the other cases the typed date is not today's.
            clickInstalment(late);
            EXPECT_EQ(shown(w().RealEdit3()), QString::fromLatin1(c.valorBaixa));
        }
        closeWindow();
    }
}

// For a settled instalment the interest box shows the stored JUROS instead of a fresh calculation.
// The row is consistent: 500.00 owed plus 12.50 of interest equals the 512.50 received, so nothing
// is left to propose.
TEST_F(Proposal, ASettledInstalmentShowsTheInterestItWasReceivedWith) {
    // Written straight to the table before the window opens, so that the window reads the row as
    // already settled; HIST_PGTO '1' is the mark of that.
    t.exec(QStringLiteral("update CONTASR set VALOR_PG = 512.5, JUROS = 12.5, HIST_PGTO = '1' where CODIGO = %1")
               .arg(order.instalments[0]));
    openWindow();
    clickInstalment(order.instalments[0]);
    EXPECT_EQ(shown(w().RealEdit2()), QStringLiteral("12,50"));
    EXPECT_EQ(shown(w().RealEdit3()), QStringLiteral("0,00"));
    EXPECT_TRUE(w().BitBtn3()->isEnabled());
}

// The steps build on each other and their order matters. The click proposes 500.00 with 25.00 of
// interest; interest lowered to 10 gives 510.00; a discount of 30 gives 480.00; an amount of 400
// typed over the proposal gives a total of 400 + 10 = 410.00.
TEST_F(Proposal, TheBoxesProposeWhatIsLeftAsEachIsLeft) {
    openWindow();
    clickInstalment(order.instalments[0]);   // 500.00, 25.00 of interest
    typeAmount(w().RealEdit2(), QStringLiteral("10"));   // "Juros" lowered by hand
    EXPECT_EQ(shown(w().RealEdit3()), QStringLiteral("510,00"));
    typeAmount(w().RealEdit7(), QStringLiteral("30"));   // "Desconto"
    EXPECT_EQ(shown(w().RealEdit3()), QStringLiteral("480,00"));
    typeAmount(w().RealEdit3(), QStringLiteral("400"));
    EXPECT_EQ(shown(w().RealEdit8()), QStringLiteral("410,00"));   // the amount and its interest
}

TEST_F(Proposal, ALoadedListTakesTheFeesOfItsOwnInstalmentNotOfTheRowClickedBefore) {
    // CARTORIO is the column behind the "Desconto" box: the 7 written here must come up there as
    // 7,00 once the row is clicked.
    t.exec(QStringLiteral("update CONTASR set CARTORIO = 7, MULTA = 3 where CODIGO = %1").arg(order.instalments[3]));
    // The second order has neither fee and is due in five days, so its boxes must read zero and
    // its amount the plain 300.00, with no interest.
    const int other = postOrder({{QDate::currentDate().addDays(5), 300}}).instalments[0];
    openWindow();
    clickInstalment(order.instalments[3]);
    EXPECT_EQ(shown(w().RealEdit7()), QStringLiteral("7,00"));
    // The search loads the new list without any click on a row. The boxes therefore have to be
    // refilled by the loading itself; otherwise the 7,00 and the fine of the row clicked before
    // would stay and be taken for this instalment's.
    searchOrder(instalment(other).value(QStringLiteral("C_VENDA")).toInt());
    EXPECT_EQ(shown(w().RealEdit7()), QStringLiteral("0,00"));
    EXPECT_EQ(shown(w().RealEdit5()), QStringLiteral("0,00"));
    EXPECT_EQ(shown(w().RealEdit3()), QStringLiteral("300,00"));
}

// ---- searches

class Searches : public ReceivablesFixture {
protected:
    // Adds a second customer whose single instalment of 80.00 is fully received and belongs to no
    // order (C_VENDA 0). With the four open instalments of the fixture's order that makes five
    // rows, which lets the tests tell customers and states apart. It is inserted before the window
    // opens, so the first list is already drawn from all five.
    void SetUp() override {
        freeDates();
        other = addCustomer({{QStringLiteral("CLI_NOME"), QStringLiteral("MARIA DAS PEDRAS")}, {QStringLiteral("CLI_CPF"), QStringLiteral("000.000.000-00")}, {QStringLiteral("CLI_TIPO"), 1}});
        // The key comes from the table's own generator, so it cannot collide with the instalments
        // posted before it and is higher than theirs, which the sort by "CODIGO" relies on.
        t.exec(QStringLiteral("insert into CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTVEN, VALOR_PA, VALOR_PG, "
                              "HIST_PGTO, TIPO, SEQU) values (gen_id(GEN_CONTASR_ID, 1), 0, %1, 'MARIA DAS PEDRAS', "
                              "'%2', 80, 80, '1', '2', 0)")
                   .arg(other)
                   .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
        openWindow();
    }
    int other = 0;
};

// The opening list holds the order's four instalments and leaves out the received one of the other
// customer. BitBtn1 starts disabled; the order and customer searches below are what enable it.
TEST_F(Searches, TheWindowOpensOnEveryOpenInstalmentByDueDate) {
    EXPECT_EQ(listed(w()), order.instalments);
    EXPECT_FALSE(w().BitBtn1()->isEnabled());
    EXPECT_EQ(w().MaskEdit1()->date(), QDate::currentDate());
}

TEST_F(Searches, TheNameSearchFindsAnyPartOfTheNameWhateverItsCaseInTheChosenState) {
    // Typed key by key, so the search also runs on the partial names on the way. The lower-case
    // "joão", accent included, has to match the stored "JOÃO DA OBRA".
    typeKeyByKey(w().Edit1(), QStringLiteral("joão"));
    EXPECT_EQ(listed(w()), order.instalments);
    // The message is announced before the click, since the window raises it while the click is
    // still being handled.
    scripted.messages().expectMessage(QStringLiteral("Nenhum registro encontrado!"));
    click(w().RadioButton3());   // "Recebidas": none of his
    scripted.verify();
    click(w().RadioButton1());   // "Todas"
    EXPECT_EQ(listed(w()).size(), 4);
    // "Todas" is still chosen from the step before, so a received instalment can be found; under
    // "Abertas" the same text finds nothing, as the last step shows.
    replaceText(w().Edit1(), QStringLiteral("pedras"));
    EXPECT_EQ(listed(w()).size(), 1);   // every state
    scripted.messages().expectMessage(QStringLiteral("Nenhum registro encontrado!"));
    click(w().RadioButton2());          // "Abertas": her only instalment is received
    EXPECT_TRUE(listed(w()).isEmpty());
}

// A lone quote would end a string literal if the text were pasted into the statement. Here it must
// reach the database as a value: no name contains it, the window reports nothing found, and the
// table still has its 4 + 1 = 5 rows.
TEST_F(Searches, ATypedQuoteIsSearchedForNotRun) {
    typeText(w().Edit1(), QStringLiteral("'"));
    EXPECT_TRUE(listed(w()).isEmpty());
    EXPECT_TRUE(saysNothingFound(&w()));
    EXPECT_EQ(committedCount(QStringLiteral("CONTASR")), 5);
}

TEST_F(Searches, TheOrderSearchListsTheOrderWithItsTotalsOnItsFirstUnpaidInstalment) {
    // Gives the order one instalment in each state: the first received in full, the second
    // received in part, the third with a discount and nothing received, the fourth untouched.
    t.exec(QStringLiteral("update CONTASR set VALOR_PG = 500, HIST_PGTO = '1' where CODIGO = %1").arg(order.instalments[0]));
    // Of the 100 received, 4 are interest, so this payment lowers the debt by 96. That is why the
    // balance below takes the interest back off the sum of receipts.
    t.exec(QStringLiteral("update CONTASR set VALOR_PG = 100, JUROS = 4 where CODIGO = %1").arg(order.instalments[1]));
    t.exec(QStringLiteral("update CONTASR set CARTORIO = 10 where CODIGO = %1").arg(order.instalments[2]));
    searchOrder(order.codigo);
    EXPECT_EQ(listed(w()), order.instalments);
    EXPECT_TRUE(w().BitBtn1()->isEnabled());
    EXPECT_EQ(w().Label8()->text().trimmed(), QStringLiteral("2.000,00"));
    // The receipts are 500 + 100 = 600, the discount 10 and the interest 4, so 606 is covered and
    // 2000 - 606 = 1394 is left.
    EXPECT_EQ(w().Label24()->text().trimmed(), QStringLiteral("1.394,00"));   // 2000 - (600 + 10 - 4)
    // The second instalment still owes money but is passed over because something was received on
    // it: the selection goes to the first one with no receipt at all.
    EXPECT_EQ(w().currentInstalment()->codigo, order.instalments[2]);
    EXPECT_EQ(w().ComboBox1()->currentText(), QStringLiteral("Boleto"));
}

TEST_F(Searches, AnOrderNumberMustBeDigitsAndAnOrderThatHasNoInstalmentIsNotFound) {
    scripted.messages().expectMessage(QStringLiteral("Informe o número do pedido só com algarismos."));
    // The text starts with digits, so a conversion that stopped at the first other character would
    // search for order 12. The whole text has to be refused.
    replaceText(w().Edit2(), QStringLiteral("12 or 1=1"));
    // Moving the focus away is what makes the window take the order number; until the box is left
    // nothing is searched.
    focus(w().Memo2());
    scripted.verify();
    EXPECT_FALSE(w().BitBtn1()->isEnabled());
    // A well-formed number of an order without instalments gives a different message from a
    // malformed one, and in both cases BitBtn1 stays disabled.
    scripted.messages().expectMessage(rc::message::instalmentGone);
    searchOrder(order.codigo + 100);
    EXPECT_FALSE(w().BitBtn1()->isEnabled());
}

TEST_F(Searches, AClickOnAColumnTitleSortsByThatColumn) {
    // "A" occurs in both customers' names and "Todas" lets every state through, so the grid holds
    // all five rows and rows 0 and 4 are its ends.
    replaceText(w().Edit1(), QStringLiteral("A"));
    click(w().RadioButton1());
    ui::DbGrid* grid = w().EvDBGrid3D2();
    auto clickTitle = [grid](int column) {
        // The header receives mouse events through its viewport. The point is the middle of the
        // section, from its position in the viewport, which allows for horizontal scrolling; close
        // to an edge the press would start a column resize instead of a sort.
        QHeaderView* header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                 header->height() / 2));
        settle();
    };
    clickTitle(2);   // "CLIENTE"
    // The pointer is taken once and read again after the second click, so a sort has to reorder
    // this same model and not give the grid another one.
    ui::QueryModel* model = grid->queryModel();
    EXPECT_EQ(model->value(0, QStringLiteral("CLIENTE")).toString(), QStringLiteral("JOÃO DA OBRA"));
    EXPECT_EQ(model->value(4, QStringLiteral("CLIENTE")).toString(), QStringLiteral("MARIA DAS PEDRAS"));
    clickTitle(10);   // "CODIGO"
    // The order's instalments were posted before the other customer's, so the lowest key, first in
    // ascending order, is that of the order's first instalment.
    EXPECT_EQ(model->value(0, QStringLiteral("CODIGO")).toInt(), order.instalments[0]);
}

TEST_F(Searches, TheCustomerSearchHandsTheChosenCustomerBackAndListsAllTheirInstalments) {
    // The script is registered first because the search window is modal: the call that opens it
    // does not return until the script has typed the name and closed it. The cast is to a
    // reference, so a dialog of another class throws instead of being used through a null pointer.
    scripted.modal().expect(QStringLiteral("F_Pesclirec"), [](QDialog& d) {
        auto& search = dynamic_cast<TF_Pesclirec&>(d);
        typeKeyByKey(search.Edit1(), QStringLiteral("joão"));
        search.close();
    });
    // Called directly, as a hidden button cannot be clicked.
    w().SpeedButton1Click();   // the hidden "?"
    // After the search Edit1 holds the customer's code, not the name typed in the other window;
    // the name goes to Label2.
    EXPECT_EQ(w().Edit1()->text(), QString::number(customer));
    EXPECT_EQ(w().Label2()->text(), QStringLiteral("JOÃO DA OBRA"));
    EXPECT_EQ(listed(w()), order.instalments);
    EXPECT_TRUE(w().BitBtn1()->isEnabled());
    EXPECT_EQ(w().Label8()->text().trimmed(), QStringLiteral("2.000,00"));
}

TEST_F(Searches, ACustomerCodeThatIsNoNumberIsNotLookedUp) {
    scripted.modal().expect(QStringLiteral("F_Pesclirec"), [](QDialog& d) { d.close(); });
    // With this value the search window returns without touching Edit1, so the text placed there
    // below is what the receiving window tries to look up.
    shell::callerFlags().OrigemPesclirec = QStringLiteral("2");   // nothing is written back
    // Signals are blocked while the text is set; otherwise the change would start the name search
    // of Edit1 and raise its own message before the step under test.
    w().Edit1()->blockSignals(true);
    w().Edit1()->setText(QStringLiteral("1' or '1'='1"));
    w().Edit1()->blockSignals(false);
    scripted.messages().expectMessage(QStringLiteral("Cliente não localizado..."));
    w().SpeedButton1Click();
    EXPECT_FALSE(w().BitBtn1()->isEnabled());
}

// ---- changes that move no money

class Changes : public ReceivablesFixture {
protected:
    // Unlike the proposal tests, these start from the fixture's order as posted, so the window can
    // be opened here once for all of them.
    void SetUp() override {
        freeDates();
        openWindow();
    }
};

// The first click is refused and the row must keep its old payment form. The box keeps the choice
// after the refusal, so the administrator's click needs no new selection. It must write both the
// instalment's FPGTO and the order's TIPO_PGTO, which are read back from committed data.
TEST_F(Changes, ThePaymentFormOfTheInstalmentAndItsOrderNeedsPosition163OrAnAdministrator) {
    clickInstalment(order.instalments[1]);
    chooseItem(w().ComboBox1(), QStringLiteral("Duplicata"));
    scripted.messages().expectMessage(rc::message::paymentFormNotAllowed);   // 163 lies beyond the rights' boxes
    click(w().SpeedButton6());
    EXPECT_EQ(instalment(order.instalments[1]).value(QStringLiteral("FPGTO")).toString(), QString::number(boleto));

    becomeAdministrator();
    click(w().SpeedButton6());
    EXPECT_EQ(instalment(order.instalments[1]).value(QStringLiteral("FPGTO")).toString(), QString::number(duplicata));
    EXPECT_EQ(committedRow(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), order.codigo)
                  .value(QStringLiteral("TIPO_PGTO")).toString(),
              QString::number(duplicata));
}

// One choice fills three columns of the instalment: the account, and the bank and description that
// go with it.
TEST_F(Changes, TheBankAccountIsAssignedToTheInstalment) {
    clickInstalment(order.instalments[1]);
    chooseAccount(conta);
    click(w().SpeedButton7());
    const QVariantMap i = instalment(order.instalments[1]);
    EXPECT_EQ(i.value(QStringLiteral("CONTA")).toString(), conta);
    EXPECT_EQ(i.value(QStringLiteral("BANCO")).toString(), QStringLiteral("341"));
    EXPECT_EQ(i.value(QStringLiteral("DESCRI")).toString(), QStringLiteral("CONTA CAIXA"));
}

// Enter from "Conta:" goes on to the "OK" beside it, and the next Enter on past it; the same beside
// the payment form: the account and the payment form chosen are written by a click on their "OK".
TEST_F(Changes, EnterPassesTheOkButtonsOfTheAccountAndThePaymentFormWritingNothing) {
    // Without an administrator's rights the payment form would be refused anyway, and an unchanged
    // row would say nothing about the Enter key.
    becomeAdministrator();
    clickInstalment(order.instalments[1]);
    chooseAccount(conta);
    chooseItem(w().ComboBox1(), QStringLiteral("Duplicata"));
    // The whole row is kept, so a change to any of its columns would show, and not just one to the
    // account or the payment form.
    const QVariantMap before = instalment(order.instalments[1]);
    auto orderPaymentForm = [this] {
        return committedRow(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), order.codigo).value(QStringLiteral("TIPO_PGTO"));
    };
    const QVariant paymentFormBefore = orderPaymentForm();
    const struct { QWidget* box; QWidget* ok; } pairs[] = {{w().DBLookupComboBox1(), w().SpeedButton7()},
                                                           {w().ComboBox1(), w().SpeedButton6()}};
    for (const auto& p : pairs) {
        focus(p.box);
        pressKey(p.box, Qt::Key_Return);
        // Checked with ASSERT because the next key is sent to this button: were the focus
        // elsewhere, the second half of the step would prove nothing.
        ASSERT_EQ(QApplication::focusWidget(), p.ok) << p.ok->objectName().toStdString();
        pressKey(p.ok, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), p.ok);
    }
    EXPECT_EQ(instalment(order.instalments[1]), before);
    EXPECT_EQ(orderPaymentForm(), paymentFormBefore);
}

TEST_F(Changes, TheCommentIsSavedWithItsLogLine) {
    clickInstalment(order.instalments[1]);
    w().Memo2()->setPlainText(QStringLiteral("Cliente pediu para pagar na sexta."));
    click(w().BitBtn4());
    EXPECT_EQ(instalment(order.instalments[1]).value(QStringLiteral("COMENTARIO")).toString(),
              QStringLiteral("Cliente pediu para pagar na sexta."));
    // The log line is searched for within the whole log of the day, since other entries may stand
    // around it; on a failure the log is printed to show what was written instead.
    EXPECT_TRUE(todaysLog().contains(QStringLiteral(" - MODIFICAÇÃO DO COMENTÁRIO  - DATA = %1 - CLIENTE = %2-JOÃO DA OBRA.")
                                         .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))
                                         .arg(customer)))
        << todaysLog().toStdString();
}

TEST_F(Changes, AlterarDadosChangesAnUnpaidInstalmentAndItsCommissionsFollowTheNewDueDate) {
    clickInstalment(order.instalments[1]);
    // The first attempt is made without the right, and the refusal is verified before the user
    // becomes an administrator, so that the two attempts cannot be confused.
    scripted.messages().expectMessage(rc::message::alterDataNotAllowed);
    w().AlterarDados()->trigger();
    scripted.verify();

    becomeAdministrator();
    w().AlterarDados()->trigger();
    ASSERT_TRUE(w().Panel2()->isVisible());
    // The panel has to open filled with the instalment's own due date; a field left alone is then
    // written back unchanged.
    EXPECT_EQ(w().MaskEdit3()->date(), order.dues[1]);
    const QDate newDue = order.dues[1].addDays(7);
    replaceText(w().MaskEdit3(), newDue.toString(QStringLiteral("ddMMyyyy")));
    replaceText(w().RealEdit10(), QStringLiteral("450"));
    chooseItem(w().ComboBox2(), QStringLiteral("Duplicata"));
    click(w().BitBtn11());
    QVariantMap i = instalment(order.instalments[1]);
    EXPECT_EQ(i.value(QStringLiteral("DTVEN")).toDate(), newDue);
    EXPECT_DOUBLE_EQ(i.value(QStringLiteral("VALOR_PA")).toDouble(), 450);
    EXPECT_EQ(i.value(QStringLiteral("FPGTO")).toString(), QString::number(duplicata));
    // The commission rows are looked up by order and due date, so finding one under the new date
    // shows that it moved along with the instalment, in both ledgers.
    EXPECT_FALSE(commission(QStringLiteral("COMISSOES"), order.codigo, newDue).isEmpty());
    EXPECT_FALSE(commission(QStringLiteral("COMIARQ"), order.codigo, newDue).isEmpty());

    // Received in full on its new date, its commissions are released.
    chooseAccount(conta);
    // Clicked again so that the boxes propose the altered instalment, now 450.00, before it is
    // received.
    clickInstalment(order.instalments[1]);
    baixar();
    EXPECT_EQ(commission(QStringLiteral("COMISSOES"), order.codigo, newDue).value(QStringLiteral("HIST_PGTO")).toString(),
              QStringLiteral("1"));

    // Once something is received, nothing more is altered.
    clickInstalment(order.instalments[1]);
    scripted.messages().expectMessage(rc::message::somethingReceived);
    w().AlterarDados()->trigger();
}

// The down payment and the first instalment due on the order's day: a new due date of the
// instalment moves its own commission rows, never the down payment's, and the receipt of the down
// payment then releases the down payment's alone.
TEST_F(Changes, AlterarDadosMovesOnlyTheInstalmentsOwnCommissionsWhenAnotherIsDueTheSameDay) {
    const QDate orderDay = QDate::currentDate().addDays(-40);
    const Order sameDay = postOrder({{orderDay, 500}, {orderDay.addDays(30), 500}}, 1000);
    const int downPayment = sameDay.instalments[0];
    const int first = sameDay.instalments[1];
    // The premise of the test: with different due dates, rows matched by date alone would pass as
    // well, and the case would not be covered.
    ASSERT_EQ(sameDay.dues[0], sameDay.dues[1]);
    const QStringList ledgers{QStringLiteral("COMISSOES"), QStringLiteral("COMIARQ")};
    // Expects exactly one row per instalment and ledger. value(0) yields an empty map when there
    // is none, so the failure is reported with the table and the key and the test does not crash.
    auto rowOf = [&](const QString& table, int instalment) {
        const QList<QVariantMap> rows = commissionsOf(table, instalment);
        EXPECT_EQ(rows.size(), 1) << table.toStdString() << " " << instalment;
        return rows.value(0);
    };

    becomeAdministrator();
    clickInstalment(first);
    w().AlterarDados()->trigger();
    ASSERT_TRUE(w().Panel2()->isVisible());
    const QDate newDue = orderDay.addDays(7);
    replaceText(w().MaskEdit3(), newDue.toString(QStringLiteral("ddMMyyyy")));
    click(w().BitBtn11());
    ASSERT_EQ(instalment(first).value(QStringLiteral("DTVEN")).toDate(), newDue);
    for (const QString& table : ledgers) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(rowOf(table, first).value(QStringLiteral("DATA_VENCIMENTO")).toDate(), newDue);
        EXPECT_EQ(rowOf(table, downPayment).value(QStringLiteral("DATA_VENCIMENTO")).toDate(), orderDay);
    }

    chooseAccount(conta);
    clickInstalment(downPayment);
    baixar();
    ASSERT_EQ(instalment(downPayment).value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));
    for (const QString& table : ledgers) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(rowOf(table, downPayment).value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));
        // The first instalment's rows must still be pending: the receipt may not spread to other
        // rows of the same order.
        EXPECT_EQ(rowOf(table, first).value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("0"));
    }
}

// An instalment whose commission rows an earlier version left naming no instalment: "Alterar Dados"
// writes the instalment alone, as that version did, and moves no row. Received on its new due date,
// it finds no row of that day and releases none; moved back to the day of its rows first, its receipt
// releases them, the first pending of that day, and, the one receivable of that day, they name it
// from then on.
TEST_F(Changes, AlterarDadosMovesNoRowThatNamesNoInstalment) {
    const QDate orderDay = QDate::currentDate().addDays(-40);
    const Order earlier = postOrder({{orderDay.addDays(30), 500}, {orderDay.addDays(60), 500}});
    const int first = earlier.instalments[0];
    const int second = earlier.instalments[1];
    const QDate oldDue = orderDay.addDays(30);
    const QStringList ledgers{QStringLiteral("COMISSOES"), QStringLiteral("COMIARQ")};
    // The rows' own keys are noted while the rows still name their instalment. Once CODCONTASR is
    // cleared below, they can no longer be found through it.
    QMap<QString, int> rowKey;
    for (const QString& table : ledgers)
        rowKey[table] = commissionsOf(table, first).value(0).value(QStringLiteral("CODIGO")).toInt();
    for (const QString& table : ledgers)
        t.exec(QStringLiteral("update %1 set CODCONTASR = null where C_VENDA = %2").arg(table).arg(earlier.codigo));
    auto row = [&](const QString& table) { return committedRow(table, QStringLiteral("CODIGO"), rowKey[table]); };
    // A failed ASSERT in here leaves just the lambda, not the test, so later failures may be
    // consequences of an earlier one.
    auto alterDue = [&](int key, const QDate& due) {
        clickInstalment(key);
        w().AlterarDados()->trigger();
        ASSERT_TRUE(w().Panel2()->isVisible());
        replaceText(w().MaskEdit3(), due.toString(QStringLiteral("ddMMyyyy")));
        click(w().BitBtn11());
        ASSERT_EQ(instalment(key).value(QStringLiteral("DTVEN")).toDate(), due);
    };

    becomeAdministrator();
    // Counted from the order's day, the first instalment goes from day 30 to 45 and the second
    // from day 60 to 70, while their commission rows stay at 30 and 60. No receivable now shares a
    // due date with any of the rows.
    alterDue(first, orderDay.addDays(45));
    alterDue(second, orderDay.addDays(70));
    for (const QString& table : ledgers) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(row(table).value(QStringLiteral("DATA_VENCIMENTO")).toDate(), oldDue);
        EXPECT_TRUE(row(table).value(QStringLiteral("CODCONTASR")).isNull());
    }

    chooseAccount(conta);
    clickInstalment(second);
    baixar();
    ASSERT_EQ(instalment(second).value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));
    // The second is received on day 70, where no commission row is due, so none is released, not
    // even its former one of day 60.
    EXPECT_EQ(releasedCommissions(), 0);

    // Back on day 30, the first instalment again matches the rows' date, which is what its receipt
    // goes by when they name no instalment.
    alterDue(first, oldDue);
    chooseAccount(conta);
    clickInstalment(first);
    baixar();
    for (const QString& table : ledgers) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(row(table).value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));
        EXPECT_EQ(row(table).value(QStringLiteral("CODCONTASR")).toInt(), first);
    }
}

// An instalment written off by its discount is settled with nothing received: "Alterar Dados" would
// change what it owes and leave it settled, its commissions released.
TEST_F(Changes, AlterarDadosLeavesAnInstalmentWrittenOffByItsDiscountAsItIs) {
    becomeAdministrator();
    chooseAccount(conta);
    clickInstalment(order.instalments[2]);
    // The discount equals the 500.00 owed, so the amount left to receive is zero and the receipt
    // settles the instalment without money.
    typeAmount(w().RealEdit7(), QStringLiteral("500"));   // "Desconto"
    baixar();
    // Taken after the write-off, so the comparison at the end covers the settled row, its discount
    // and its settlement mark.
    const QVariantMap before = instalment(order.instalments[2]);
    ASSERT_EQ(before.value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));

    clickInstalment(order.instalments[2]);
    scripted.messages().expectMessage(rc::message::writtenOffCannotAlter);
    w().AlterarDados()->trigger();
    scripted.verify();
    EXPECT_FALSE(w().Panel2()->isVisible());
    EXPECT_EQ(instalment(order.instalments[2]), before);
}

// The amount owed is written as typed: nothing, or a credit of the customer.
TEST_F(Changes, AlterarDadosWritesNothingOrANegativeAmountAsTyped) {
    becomeAdministrator();
    ui::DbGrid* grid = w().EvDBGrid3D2();
    // The second pass starts from the 0 written by the first: an instalment that owes nothing but
    // has no receipt can still be altered.
    for (const auto& [typed, owed] : {std::pair{"0", 0.0}, std::pair{"-50", -50.0}}) {
        SCOPED_TRACE(typed);
        clickInstalment(order.instalments[1]);
        const QModelIndex current = grid->currentIndex();
        // Opened through the context menu at the current row. visualRect() gives viewport
        // coordinates, so the menu has to be asked for on the viewport and not on the grid.
        chooseFromContextMenu(grid->viewport(), grid->visualRect(current).center(), QStringLiteral("Alterar Dados"));
        ASSERT_TRUE(w().Panel2()->isVisible());
        replaceText(w().RealEdit10(), QString::fromLatin1(typed));
        click(w().BitBtn11());
        EXPECT_DOUBLE_EQ(instalment(order.instalments[1]).value(QStringLiteral("VALOR_PA")).toDouble(), owed);
        EXPECT_FALSE(w().Panel2()->isVisible());
    }
}

// "Alterar Dados" without a due date is refused with the focus on "Vencimento:"; given one, it is written.
TEST_F(Changes, AlterarDadosWithoutADueDatePutsTheFocusOnIt) {
    becomeAdministrator();
    ui::DbGrid* grid = w().EvDBGrid3D2();
    clickInstalment(order.instalments[1]);
    chooseFromContextMenu(grid->viewport(), grid->visualRect(grid->currentIndex()).center(), QStringLiteral("Alterar Dados"));
    ASSERT_TRUE(w().Panel2()->isVisible());
    const QVariantMap before = instalment(order.instalments[1]);
    // A null date empties the box, which typing digits over it could not do.
    w().MaskEdit3()->setDate({});
    scripted.messages().expectMessage(rc::message::dueDateRequired);
    click(w().BitBtn11());
    scripted.verify();
    // The window's own focus: after the menu, a busy machine may leave the window inactive a while.
    EXPECT_EQ(w().focusWidget(), w().MaskEdit3());
    // After the refusal the panel stays open and the row is untouched, so the date can be
    // corrected and confirmed again without starting over.
    EXPECT_TRUE(w().Panel2()->isVisible());
    EXPECT_EQ(instalment(order.instalments[1]), before);

    const QDate due = QDate::currentDate().addDays(45);
    replaceText(w().MaskEdit3(), due.toString(QStringLiteral("ddMMyyyy")));
    click(w().BitBtn11());
    EXPECT_EQ(instalment(order.instalments[1]).value(QStringLiteral("DTVEN")).toDate(), due);
    EXPECT_FALSE(w().Panel2()->isVisible());
}

TEST_F(Changes, AProgrammedInstalmentIsSplitOffWhatIsStillOwed) {
    searchOrder(order.codigo);
    w().Panel1()->setVisible(true);   // the panel nothing shows in the shop's menus
    const QDate due = QDate::currentDate().addDays(100);
    const struct {
        const char* value;
        // Empty when the split is accepted; the test then expects the confirmation question
        // instead of a refusal.
        QString refusal;
        // Compared with the source's VALOR_PG: the sum split off so far, which counts there as
        // covered. It runs 0, 400, 400, 500, since a refused value adds nothing.
        double owedAfter;
        const char* histAfter;
    } cases[] = {{"0", rc::message::wrongValue, 0, "0"},
                 {"400", {}, 400, "0"},
                 {"100,02", rc::message::noBalanceToProgram, 400, "0"},
                 {"100", {}, 500, "1"}};
    // The cases share one instalment of 500.00 and depend on their order. After 400 is split off,
    // 100 is left: 100,02 exceeds it and is refused, while 100 takes it exactly and settles the
    // source.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        clickInstalment(order.instalments[2]);
        chooseItem(w().ComboBox1(), QStringLiteral("Duplicata"));
        replaceText(w().RealEdit9(), QString::fromLatin1(c.value));
        replaceText(w().MaskEdit2(), due.toString(QStringLiteral("ddMMyyyy")));
        if (c.refusal.isEmpty())
            scripted.messages().expectConfirmation(rc::message::programQuestion, Button::Yes);
        else
            scripted.messages().expectMessage(c.refusal);
        click(w().BitBtn10());
        scripted.verify();
        if (!c.refusal.isEmpty())
            EXPECT_EQ(QApplication::focusWidget(), w().RealEdit9());   // the value the refusal names
        const QVariantMap source = instalment(order.instalments[2]);
        EXPECT_DOUBLE_EQ(source.value(QStringLiteral("VALOR_PG")).toDouble(), c.owedAfter);
        EXPECT_EQ(source.value(QStringLiteral("HIST_PGTO")).toString(), QString::fromLatin1(c.histAfter));
        if (c.refusal.isEmpty())
            searchOrder(order.codigo);
    }
    QList<QVariantMap> programmed;
    // TIPO 6 marks the programmed instalments among all the rows of the table.
    for (const QVariantMap& row : allRows(QStringLiteral("CONTASR")))
        if (row.value(QStringLiteral("TIPO")).toString() == QLatin1String("6"))
            programmed << row;
    ASSERT_EQ(programmed.size(), 2);
    EXPECT_DOUBLE_EQ(programmed[0].value(QStringLiteral("VALOR_PA")).toDouble(), 400);
    EXPECT_DOUBLE_EQ(programmed[1].value(QStringLiteral("VALOR_PA")).toDouble(), 100);
    for (const QVariantMap& row : programmed) {
        EXPECT_EQ(row.value(QStringLiteral("C_VENDA")).toInt(), order.codigo);
        EXPECT_EQ(row.value(QStringLiteral("DTVEN")).toDate(), due);
        EXPECT_EQ(row.value(QStringLiteral("DTLAN")).toDate(), QDate::currentDate());
        EXPECT_DOUBLE_EQ(row.value(QStringLiteral("VALOR_PG")).toDouble(), 0);
        EXPECT_EQ(row.value(QStringLiteral("FPGTO")).toString(), QString::number(duplicata));
        // Both new instalments carry the sequence number of their source, the third of the order,
        // and do not get the next free one.
        EXPECT_EQ(row.value(QStringLiteral("SEQU")).toInt(), 3);
    }
    EXPECT_TRUE(allRows(QStringLiteral("CAIXA")).isEmpty());   // no money moves
}

// A programmed instalment that takes the whole balance of its source settles it with nothing
// received: what is left of the source is the new instalment, which carries its commission rows,
// and its receipt releases them. One that takes part leaves them with the source, released when
// the source's own remainder is received; its own receipt releases none.
TEST_F(Changes, AProgrammedInstalmentOfTheWholeBalanceCarriesItsSourcesCommissions) {
    const QStringList ledgers{QStringLiteral("COMISSOES"), QStringLiteral("COMIARQ")};
    const QDate due = QDate::currentDate().addDays(100);
    const struct {
        const char* name;
        int source;
        const char* value;
        bool whole;
    } cases[] = {{"the whole balance", order.instalments[1], "500", true},
                 {"a part", order.instalments[2], "200", false}};
    chooseAccount(conta);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted anew for each case, because the commissions released in the first case are still
        // released in the second. Each release adds 2, one row in each ledger.
        const int releasedBefore = releasedCommissions();
        searchOrder(order.codigo);
        w().Panel1()->setVisible(true);   // the panel nothing shows in the shop's menus
        clickInstalment(c.source);
        chooseItem(w().ComboBox1(), QStringLiteral("Duplicata"));
        replaceText(w().RealEdit9(), QString::fromLatin1(c.value));
        replaceText(w().MaskEdit2(), due.toString(QStringLiteral("ddMMyyyy")));
        scripted.messages().expectConfirmation(rc::message::programQuestion, Button::Yes);
        click(w().BitBtn10());
        scripted.verify();
        int programmed = 0;
        // Takes the highest key among the programmed instalments, which is the newest: in the
        // second case the one from the first case is still in the table.
        for (const QVariantMap& row : allRows(QStringLiteral("CONTASR")))
            if (row.value(QStringLiteral("TIPO")).toString() == QLatin1String("6"))
                programmed = std::max(programmed, row.value(QStringLiteral("CODIGO")).toInt());
        ASSERT_GT(programmed, 0);
        ASSERT_EQ(instalment(c.source).value(QStringLiteral("HIST_PGTO")).toString(), QLatin1String(c.whole ? "1" : "0"));
        // A split moves no row: the source's rows wait for the money its programmed instalment brings.
        const int carrier = c.source;
        for (const QString& table : ledgers) {
            EXPECT_EQ(commissionsOf(table, carrier).size(), 1) << table.toStdString();
            EXPECT_EQ(commissionsOf(table, programmed).size(), 0) << table.toStdString();
        }

        // The programmed instalment received whole.
        searchOrder(order.codigo);
        clickInstalment(programmed);
        baixar();
        ASSERT_EQ(instalment(programmed).value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));
        // In the whole case the source is already settled, so the programmed money releases its
        // two rows. In the partial case the source still owes 500 - 200 = 300 and its rows go on
        // waiting.
        EXPECT_EQ(releasedCommissions(), releasedBefore + (c.whole ? 2 : 0));
        if (!c.whole) {
            // The source's remainder received: its own rows are released.
            searchOrder(order.codigo);
            clickInstalment(c.source);
            baixar();
            ASSERT_EQ(instalment(c.source).value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));
            EXPECT_EQ(releasedCommissions(), releasedBefore + 2);
        }
        for (const QString& table : ledgers) {
            const QVariantMap row = commissionsOf(table, carrier).value(0);
            EXPECT_EQ(row.value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1")) << table.toStdString();
            // The amount released is what settled the rows' own claim: 500 through the programmed
            // instalment, or the source's remainder of 300, without the 200 programmed.
            EXPECT_DOUBLE_EQ(row.value(QStringLiteral("VALOR_PGTO")).toDouble(), c.whole ? 500 : 300) << table.toStdString();
        }
    }
}

TEST_F(Changes, TheBoletoIsMarkedPrintedOnceItsPaymentFormIsBoleto) {
    clickInstalment(order.instalments[1]);
    // Chosen in the box but not saved, so the stored payment form is still boleto. The refusal
    // therefore follows what the box shows, and the printed mark IE_B must stay null.
    chooseItem(w().ComboBox1(), QStringLiteral("Duplicata"));
    scripted.messages().expectMessage(rc::message::notThatDocument);
    w().ImprimirBoleto()->trigger();
    scripted.verify();
    EXPECT_TRUE(instalment(order.instalments[1]).value(QStringLiteral("IE_B")).isNull());

    int printed = 0;
    // Puts a counter in place of the printing. The function is static and outlives this window,
    // and the callback holds a reference to the local counter, so it has to be cleared before the
    // test ends.
    TF_Recebimento::setDocumentPrint([&](TF_Recebimento&, rc::PrintedDocument d) {
        EXPECT_EQ(d, rc::PrintedDocument::Boleto);
        ++printed;
    });
    chooseItem(w().ComboBox1(), QStringLiteral("Boleto"));
    w().ImprimirBoleto()->trigger();
    EXPECT_EQ(instalment(order.instalments[1]).value(QStringLiteral("IE_B")).toString(), QStringLiteral("1"));
    EXPECT_TRUE(w().Label15()->isVisible());
    // Selects the instalment again so that the window works with the row now marked as printed; a
    // second print then asks first, and the answer No must leave the count at 1.
    clickInstalment(order.instalments[1]);
    scripted.messages().expectConfirmation(rc::message::boletoAgain, Button::No);
    w().ImprimirBoleto()->trigger();
    TF_Recebimento::setDocumentPrint({});
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(w().Qy_Clientes().value(QStringLiteral("CLI_NOME")).toString(), QStringLiteral("JOÃO DA OBRA"));
}

} // namespace
} // namespace receivablestest
