// The payables entry as a user works it: a bill entered as monthly instalments in one save with
// its log lines, a paid bill (a supplier's credit brought in or netted as well) that can be neither
// altered, deleted nor corrected, a failed save that leaves nothing.

#include "PayablesFixture.h"
#include "SettledCredits.h"

#include "accounts_payables/BillEntry.h"
#include "accounts_payables/U_ContasP.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/MaskEdit.h"
#include "shell/CommitOrUndo.h"
#include "shell/TREdit.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <utility>

namespace payablestest {
namespace {

using testsupport::activate;
using testsupport::click;
using testsupport::replaceText;
using testsupport::pressKey;
using ui::Button;

TEST(InstalmentDueDates, TheDayTypedEachMonthAsFarAsTheMonthHasIt) {
    const struct {
        QDate first;
        int count;
        QList<QDate> expected;
    } cases[] = {
        {QDate(2025, 1, 31), 4, {QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 31), QDate(2025, 4, 30)}},
        {QDate(2025, 11, 30), 3, {QDate(2025, 11, 30), QDate(2025, 12, 30), QDate(2026, 1, 30)}},
        {QDate(2028, 2, 29), 1, {QDate(2028, 2, 28)}},   // the 28th in February, leap years too
        {QDate(2025, 5, 10), 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accounts_payables::instalmentDueDates(c.first, c.count), c.expected) << c.first.toString().toStdString();
}

class EntryWindowTest : public PayablesFixture {
protected:
    EntryWindowTest() {
        addChartAndSupplier();
        addRow(QStringLiteral("FORNECEDORES"),
               {{QStringLiteral("CODIGO"), 43}, {QStringLiteral("RAZAO"), QStringLiteral("FALHA NO COMMIT")}});
    }
    void open() {
        w = std::make_unique<TF_ContasP>();
        activate(w.get());
    }
    // A credit of -200,00 and a bill of 1.000,00 of the supplier, the credit settled as the case
    // says when that comes before the window reads it; the window opened and its list clicked on
    // the credit. Returns the credit's and the bill's keys.
    std::pair<int, int> openOnCredit(const settledcredits::Case& c) {
        const QString n = QString::number(++credits_);
        const int credit = addBill(-200, QDate::currentDate(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("DEV ") + n);
        const int debt = addBill(1000, QDate::currentDate(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("NF ") + n);
        if (!c.afterTheWindowRead)
            settledcredits::settle(t, c.how, credit, debt);
        open();
        settledcredits::clickBill(w->DBGrid1(), credit);
        return {credit, debt};
    }
    // What a refusal must leave as it was: the bill, the rows of the money tables and the log.
    struct Kept {
        QVariantMap bill;
        int rows;
        QString log;
    };
    Kept kept(int code) { return {bill(code), writtenRows(), todaysLog()}; }
    void expectNothingWritten(int code, const Kept& before) {
        EXPECT_TRUE(bill(code) == before.bill);
        EXPECT_EQ(writtenRows(), before.rows);
        EXPECT_EQ(todaysLog(), before.log);
        for (const char* conta : {"101", "205"})
            expectBalanceIsCashBook(QString::fromLatin1(conta));
    }
    std::unique_ptr<TF_ContasP> w;
    int credits_ = 0;
};

TEST_F(EntryWindowTest, ABillInThreeInstalmentsIsSavedWholeWithALogLinePerInstalment) {
    EXPECT_EQ(enterBillInWindow(QStringLiteral("42"), QDate(2027, 1, 31), QStringLiteral("100,00"), QStringLiteral("3")).size(), 3);
    const QList<QVariantMap> bills = allRows(QStringLiteral("CONTASP"));
    ASSERT_EQ(bills.size(), 3);
    const QList<QDate> dues{QDate(2027, 1, 31), QDate(2027, 2, 28), QDate(2027, 3, 31)};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const QVariantMap& b = bills[k];
        EXPECT_EQ(b.value(QStringLiteral("PRED")).toDate(), dues[k]);
        EXPECT_EQ(b.value(QStringLiteral("NSEQ")).toInt(), k + 1);
        EXPECT_EQ(b.value(QStringLiteral("NPAR")).toInt(), 3);
        EXPECT_EQ(b.value(QStringLiteral("PARC")).toString(), QStringLiteral("%1/3").arg(k + 1));
        EXPECT_EQ(b.value(QStringLiteral("DEBIT")).toDouble(), 100.0);
        EXPECT_EQ(b.value(QStringLiteral("CREDI")).toDouble(), 0.0);
        EXPECT_EQ(b.value(QStringLiteral("PC")).toString(), QStringLiteral("0"));
        EXPECT_EQ(b.value(QStringLiteral("CONTA")).toString(), QStringLiteral(" "));
        EXPECT_EQ(b.value(QStringLiteral("CODFOR")).toString(), QStringLiteral("42"));
        EXPECT_EQ(b.value(QStringLiteral("NOMFOR")).toString(), QStringLiteral("PEDREIRA SUL"));
        EXPECT_EQ(b.value(QStringLiteral("HIST")).toString(), QStringLiteral("CHAPAS"));
        EXPECT_EQ(b.value(QStringLiteral("RECUR")).toString(), QStringLiteral("PROPRIO"));
        EXPECT_EQ(b.value(QStringLiteral("PLCONH")).toString(), QStringLiteral("NORMAL"));
        EXPECT_TRUE(b.value(QStringLiteral("PEDIDO")).isNull());
    }
    const QString log = todaysLog();
    EXPECT_EQ(log.count(QStringLiteral("-FINANCEIRO - CONTAS A PAGAR")), 3);
    EXPECT_TRUE(log.contains(QStringLiteral("VENCIMENTO 28/02/2027 - PARC. 2/3 - VALOR R$ 100,00.")));
    // Three blocks of three lines, every line ending with a carriage return and a line feed.
    const QStringList lines = log.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 10) << log.toStdString();
    EXPECT_TRUE(lines.last().isEmpty());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(lines[3 * k], QStringLiteral("-FINANCEIRO - CONTAS A PAGAR"));
        EXPECT_TRUE(lines[3 * k + 1].startsWith(QLatin1Char('*')));
        EXPECT_TRUE(lines[3 * k + 2].startsWith(QStringLiteral(" - INCLUSÃO DE CONTAS A PAGAR")));
    }
    EXPECT_FALSE(log.contains(QRegularExpression(QStringLiteral("\r(?!\n)|(?<!\r)\n"))));
}

// Each refusal of "&Grava" leaves the focus on the box it names; the bill mended is saved.
TEST_F(EntryWindowTest, ARefusedSavePutsTheFocusOnTheBoxItNames) {
    open();
    click(w->bt_inclui());
    replaceText(w->MaskEdit2(), text::dateToStr(QDate(2027, 1, 31)));
    replaceText(w->RealEdit2(), QStringLiteral("0"));
    const struct {
        QString message;
        QWidget* box;
        std::function<void()> mend;
    } steps[] = {
        {QStringLiteral("É Obrigatório Informar a Conta do Plano de Contas"), w->Edit4(),
         [this] { replaceText(w->Edit4(), QStringLiteral("5030")); }},
        {QStringLiteral("É Obrigatório Informar o Fornecedor"), w->Edit1(),
         [this] { replaceText(w->Edit1(), QStringLiteral("42")); }},
        {QStringLiteral("É necessario que o valor seje diferente de 0"), w->RealEdit2(),
         [this] { replaceText(w->RealEdit2(), QStringLiteral("100,00")); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.message.toStdString());
        testsupport::focus(w->Edit8());   // the boxes left, as a user moves on
        scripted.messages().expectMessage(s.message);
        click(w->bt_grava());
        scripted.verify();
        EXPECT_EQ(QApplication::focusWidget(), s.box);
        s.mend();
    }
    testsupport::focus(w->Edit8());
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
    click(w->bt_grava());
    scripted.verify();
    EXPECT_EQ(allRows(QStringLiteral("CONTASP")).size(), 1);
}

// The navigator tells the ends of the bill shown from the window's opening on the last bill, and
// after a click and a key in the list; pressed while the list has the focus it shows the bill
// without its form of payment, as it does everywhere, while a click or a key shows it too.
TEST_F(EntryWindowTest, TheNavigatorFollowsEveryMoveAndLeavesTheFormOfPaymentToTheList) {
    QList<int> bills;
    for (const char* forma : {"NORMAL", "ESPECIAL", "NORMAL"}) {
        bills << addBill(100.0 * (bills.size() + 1), QDate(2027, 3, 10 + static_cast<int>(bills.size())));
        t.exec(QStringLiteral("UPDATE CONTASP SET PLCONH = '%1' WHERE CODIGO = %2").arg(QString::fromLatin1(forma)).arg(bills.last()));
    }
    open();
    auto ends = [this] {
        QString s;
        for (const char* name : {"first", "prior", "next", "last"})
            s += w->DBNavigator2()->findChild<QToolButton*>(QString::fromLatin1(name))->isEnabled() ? u'1' : u'0';
        return s;
    };
    auto shown = [this] { return w->DBGrid1()->query()->fieldByName(QStringLiteral("CODIGO")).asInteger(); };
    EXPECT_EQ(shown(), bills[2]);
    EXPECT_EQ(ends(), QStringLiteral("1100"));

    testsupport::clickRow(w->DBGrid1(), 0, 1);
    EXPECT_EQ(shown(), bills[0]);
    EXPECT_EQ(ends(), QStringLiteral("0011"));
    testsupport::pressKey(w->DBGrid1(), Qt::Key_Down);
    EXPECT_EQ(shown(), bills[1]);
    EXPECT_EQ(ends(), QStringLiteral("1111"));
    EXPECT_EQ(w->ComboBox1()->currentText(), QStringLiteral("ESPECIAL"));

    ASSERT_TRUE(w->DBGrid1()->hasFocus());
    click(w->DBNavigator2()->findChild<QToolButton*>(QStringLiteral("next")));
    EXPECT_EQ(shown(), bills[2]);
    EXPECT_EQ(w->Edit7()->text(), QStringLiteral("LOTE 9"));
    EXPECT_EQ(w->ComboBox1()->currentText(), QStringLiteral("ESPECIAL"));   // the navigator leaves it
}

// "&Alterar", then "&Cancela" answered Yes, empties the plan and the supplier; a key let go on the
// bill the list stands on shows it again, as a click does, so that it can be altered by keys.
TEST_F(EntryWindowTest, AKeyLetGoOnTheBillAfterACancelShowsItAgain) {
    const int code = addBill(100, QDate(2027, 1, 31));
    open();
    ASSERT_EQ(w->Edit1()->text(), QStringLiteral("42"));
    click(w->bt_alterar());
    scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
    click(w->bt_cancela());
    scripted.verify();
    ASSERT_EQ(w->Edit1()->text(), QString());
    ASSERT_EQ(w->Edit4()->text(), QString());

    testsupport::focus(w->DBGrid1());
    testsupport::pressKey(w->DBGrid1(), Qt::Key_Down);   // the only bill: the list does not move
    EXPECT_EQ(w->DBGrid1()->query()->fieldByName(QStringLiteral("CODIGO")).asInteger(), code);
    EXPECT_EQ(w->Edit1()->text(), QStringLiteral("42"));
    EXPECT_EQ(w->Label3()->text(), QStringLiteral("PEDREIRA SUL"));
    EXPECT_EQ(w->Edit4()->text(), QStringLiteral("5030"));
}

TEST_F(EntryWindowTest, ABillPaidMeanwhileIsNeitherAlteredNorDeleted) {
    const int code = addBill(100, QDate(2027, 1, 31));
    open();
    w->Query1().locate(QStringLiteral("CODIGO"), code);
    // Another workstation pays part of it after the window showed it unpaid.
    t.exec(QStringLiteral("update CONTASP set CREDI = 10 where CODIGO = %1").arg(code));
    scripted.messages()
        .expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes)
        .expectMessage(accounts_payables::entry::paidCannotDelete);
    click(w->bt_excluir());
    scripted.verify();
    EXPECT_EQ(committedCount(QStringLiteral("CONTASP")), 1);
    EXPECT_EQ(todaysLog(), QString());   // nothing happened, nothing logged

    w->Query1().refresh();
    scripted.messages().expectMessage(accounts_payables::entry::paidCannotAlter);
    click(w->bt_alterar());
    scripted.verify();
}

// A supplier's credit of -200,00 with something paid (netted whole with a bill of 1.000,00, or
// -50,00 of it brought in), before the window read it or at another workstation while it shows it
// with nothing paid: "&Alterar" and "&Excluir" are refused with the window's messages, at once or
// by the save, and nothing is written. Each account's balance stays its cash book.
TEST_F(EntryWindowTest, ASuppliersCreditWithAnythingPaidIsNeitherAlteredNorDeleted) {
    for (const settledcredits::Case& c : settledcredits::kCases) {
        for (const bool deleting : {false, true}) {
            SCOPED_TRACE(std::string(deleting ? "Excluir, " : "Alterar, ") + c.name);
            const auto [credit, debt] = openOnCredit(c);
            if (c.afterTheWindowRead)
                settledcredits::settle(t, c.how, credit, debt);
            const Kept before = kept(credit);
            if (deleting) {
                if (c.afterTheWindowRead)
                    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
                scripted.messages().expectMessage(accounts_payables::entry::paidCannotDelete);
                click(w->bt_excluir());
            } else if (!c.afterTheWindowRead) {
                scripted.messages().expectMessage(accounts_payables::entry::paidCannotAlter);
                click(w->bt_alterar());
                EXPECT_EQ(w->ModoContasP(), QString());
                EXPECT_TRUE(w->bt_inclui()->isEnabled());
            } else {
                click(w->bt_alterar());
                replaceText(w->RealEdit2(), QStringLiteral("-300,00"));
                scripted.messages()
                    .expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes)
                    .expectMessage(accounts_payables::entry::paidCannotAlter);
                click(w->bt_grava());
            }
            scripted.verify();
            expectNothingWritten(credit, before);
            w.reset();
        }
    }
}

// "&Alterar Itens Lançados" lists the supplier's bills with nothing paid: not a credit brought in
// or netted. One settled at another workstation while it is listed is not corrected: leaving it
// is refused with the window's message and the row goes back to what it holds. A credit with
// nothing paid is corrected.
TEST_F(EntryWindowTest, TheCorrectionGridCorrectsNoBillWithAnythingPaid) {
    auto typeValue = [this](int row, const QString& value) {
        ui::DbGrid* grid = w->correctionGrid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 3)).center());
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != grid);
        replaceText(editor, value);
        pressKey(editor, Qt::Key_Return);
    };
    for (const settledcredits::Case& c : settledcredits::kCases) {
        SCOPED_TRACE(c.name);
        const auto [credit, debt] = openOnCredit(c);
        click(w->SpeedButton6());
        ASSERT_TRUE(w->Panel1()->isVisible());
        if (!c.afterTheWindowRead) {
            EXPECT_EQ(settledcredits::rowOf(w->correctionGrid(), credit), -1);
        } else {
            settledcredits::settle(t, c.how, credit, debt);
            const Kept before = kept(credit);
            typeValue(settledcredits::rowOf(w->correctionGrid(), credit), QStringLiteral("-300,00"));
            scripted.messages().expectMessage(accounts_payables::entry::paidCannotAlter);
            click(w->SpeedButton7());   // "Sair" posts the row it leaves
            scripted.verify();
            expectNothingWritten(credit, before);
            // The panel stays, the row showing what it holds.
            EXPECT_TRUE(w->Panel1()->isVisible());
            if (w->Qy_ctp().isActive()) {
                EXPECT_DOUBLE_EQ(w->Qy_ctp().value(QStringLiteral("DEBIT")).toDouble(), -200.0);
            }
        }
        w.reset();
    }
    const int unpaid = addBill(-200, QDate::currentDate(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("DEV 9"));
    open();
    settledcredits::clickBill(w->DBGrid1(), unpaid);
    click(w->SpeedButton6());
    typeValue(settledcredits::rowOf(w->correctionGrid(), unpaid), QStringLiteral("-300,00"));
    click(w->SpeedButton7());
    EXPECT_FALSE(w->Panel1()->isVisible());
    EXPECT_DOUBLE_EQ(bill(unpaid).value(QStringLiteral("DEBIT")).toDouble(), -300.0);
}

TEST_F(EntryWindowTest, AFailedSaveLeavesNoInstalmentAndNoLogLine) {
    failCommitsOfRowsNamedFalha(QStringLiteral("CONTASP"), QStringLiteral("NOMFOR"));
    open();
    click(w->bt_inclui());
    replaceText(w->Edit4(), QStringLiteral("5030"));
    replaceText(w->Edit1(), QStringLiteral("43"));
    replaceText(w->MaskEdit2(), QStringLiteral("10/05/2027"));
    replaceText(w->RealEdit2(), QStringLiteral("80,00"));
    replaceText(w->RealEdit1(), QStringLiteral("4"));
    testsupport::focus(w->Edit8());
    EXPECT_EQ(w->RealEdit3()->Value(), 320.0);   // "TOTAL"
    scripted.messages()
        .expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes)
        .expectMessage(shell::kWriteFailed);
    click(w->bt_grava());
    scripted.verify();
    EXPECT_EQ(committedCount(QStringLiteral("CONTASP")), 0);
    EXPECT_EQ(todaysLog(), QString());
    EXPECT_EQ(w->ModoContasP(), QStringLiteral("1"));   // what was typed stays for another try
}

TEST_F(EntryWindowTest, TheLookupsHandBackTheRowTheyCloseOn) {
    open();
    click(w->bt_inclui());
    scripted.modal().expect(QStringLiteral("F_Pespag"), [](QDialog& d) {
        testsupport::typeText(d.findChild<QLineEdit*>(QStringLiteral("Edit1")), QStringLiteral("pedr"));
    });
    click(w->SpeedButton1());
    scripted.verify();
    EXPECT_EQ(w->Edit1()->text(), QStringLiteral("42"));
    EXPECT_EQ(w->Label3()->text(), QStringLiteral("PEDREIRA SUL"));
    scripted.modal().expect(QStringLiteral("F_Pesplan"), [](QDialog& d) {
        testsupport::typeText(d.findChild<QLineEdit*>(QStringLiteral("Edit1")), QStringLiteral("chap"));
    });
    click(w->SpeedButton4());
    scripted.verify();
    EXPECT_EQ(w->Edit4()->text(), QStringLiteral("5030"));
    EXPECT_EQ(w->Label2()->text(), QStringLiteral("CHAPAS"));
}

} // namespace
} // namespace payablestest
