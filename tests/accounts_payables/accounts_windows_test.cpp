// The accounts register, the balances list and its print, the credit entry and the payment forms,
// driven as a user drives them.

#include "CashFixture.h"

#include "accounts_payables/AccountsWindows.h"
#include "accounts_payables/CashPosting.h"
#include "accounts_payables/U_Conta.h"
#include "accounts_payables/U_Disponibilidade.h"
#include "accounts_payables/U_Lancre.h"
#include "accounts_payables/U_fpgto.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "registers/FieldEdits.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"
#include "support/ReportTexts.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <memory>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;
using accounts_payables::CashPosting;
namespace ap = accounts_payables;

namespace cashtest {
namespace {

// ---- the menu

TEST_F(CashFixture, TheMainWindowOpensTheBuiltAccountWindows) {
    // Fills the registry from which shell::createWindow builds a window by its class name, the way
    // the loop below asks for each.
    accounts_payables::registerWindows();
    const struct {
        const char* className;
        const char* objectName;
    } windows[] = {{"TF_Conta", "F_Conta"},   {"TF_Disponibilidade", "F_Disponibilidade"}, {"TF_Fpgto", "F_Fpgto"},
                   {"TF_Lancre", "F_Lancre"}, {"TF_PlconR", "F_PlconR"}, {"TF_PlconD", "F_PlconD"},
                   {"TF_PlconDG", "F_PlconDG"}};
    for (const auto& w : windows) {
        const QString className = QString::fromLatin1(w.className);
        // The unique_ptr owns the window, which is created without a parent that would delete it.
        std::unique_ptr<QDialog> window(shell::createWindow(className, nullptr));
        ASSERT_NE(window, nullptr) << w.className;
        EXPECT_EQ(window->objectName(), QString::fromLatin1(w.objectName));
        // The object name alone could be set on any dialog; the class name from the meta-object
        // tells whether the real window class was built. The std::string on one side makes this a
        // comparison of text, not of pointers.
        EXPECT_EQ(window->metaObject()->className(), className.toStdString()) << "a stand-in";
        // The window goes first, and only then is its name registered again with an empty factory.
        window.reset();
        shell::registerWindow(className, {});
    }
}

// ---- payment forms

class PaymentForms : public CashFixture {
protected:
    // The row is inserted before the window is built, so the window's query already holds it. It
    // gets code 1, with PLCON "X" and PLCONC left null, which the radio pairs show as "A Vista:"
    // Sim and "Cad.Ch." Não.
    void SetUp() override {
        addRowWithKey(QStringLiteral("TABDESH"), {{QStringLiteral("DESCRI"), QStringLiteral("DINHEIRO")},
                                                  {QStringLiteral("PLCON"), QStringLiteral("X")}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_TABDESH_ID"));
        w = std::make_unique<TF_Fpgto>();
        activate(w.get());
    }
    // The answer is queued first because the question is asked while the click is being handled.
    void save() {
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(w->bt_grava());
    }
    // Reads the committed row from the database and not the window's query, so an expectation on
    // it cannot be met by an edit that was never saved.
    QVariantMap form(int code) { return committedRow(QStringLiteral("TABDESH"), QStringLiteral("CODIGO"), code); }

    std::unique_ptr<TF_Fpgto> w;
};

// Each radio pair decides one flag column: Sim stores "X" and Não stores null. RadioButton1 and 2
// stand for PLCON, RadioButton3 and 4 for PLCONC. Both pairs start on Não, so clicking only
// RadioButton1 must give PLCON "X" and PLCONC null.
TEST_F(PaymentForms, ANewFormTakesItsFlagsFromTheRadioPairs) {
    EXPECT_TRUE(w->DBEdit1()->text().isEmpty());
    EXPECT_TRUE(w->RadioButton2()->isChecked());
    EXPECT_TRUE(w->RadioButton4()->isChecked());
    click(w->bt_inclui());
    EXPECT_FALSE(w->bt_alterar()->isEnabled());
    typeText(w->DBEdit2(), QStringLiteral("CHEQUE PRÉ"));
    click(w->RadioButton1());   // "A Vista:" Sim
    save();
    // After the save the query stands on the new row, although the boxes are blank. Its code must
    // be above 1, the code that the row from SetUp already took.
    const int code = static_cast<int>(w->Query1().fieldByName(QStringLiteral("CODIGO")).asInteger());
    EXPECT_GT(code, 1);
    const QVariantMap row = form(code);
    EXPECT_EQ(row[QStringLiteral("DESCRI")].toString(), QStringLiteral("CHEQUE PRÉ"));
    EXPECT_EQ(row[QStringLiteral("PLCON")].toString(), QStringLiteral("X"));
    EXPECT_TRUE(row[QStringLiteral("PLCONC")].isNull());
    EXPECT_TRUE(w->DBEdit2()->text().isEmpty());   // blank after the save
    EXPECT_TRUE(w->bt_alterar()->isEnabled());
}

// Two alterations of the same row. The first changes only the text, so PLCON must stay "X"; the
// second moves both pairs, so PLCON goes from "X" to null and PLCONC from null to "X".
TEST_F(PaymentForms, AlteringTheDescriptionKeepsTheFlagsAndTheRadiosDecide) {
    // Code 1 is the row inserted in SetUp, the only one in this test.
    w->Query1().locate(QStringLiteral("CODIGO"), 1);
    click(w->bt_alterar());
    EXPECT_TRUE(w->RadioButton1()->isChecked());   // the row's flags, not the last choice
    replaceText(w->DBEdit2(), QStringLiteral("ESPÉCIE"));
    save();
    EXPECT_EQ(form(1)[QStringLiteral("PLCON")].toString(), QStringLiteral("X"));
    EXPECT_EQ(form(1)[QStringLiteral("DESCRI")].toString(), QStringLiteral("ESPÉCIE"));

    click(w->bt_alterar());
    click(w->RadioButton2());   // "A Vista:" Não
    click(w->RadioButton3());   // "Cad.Ch." Sim
    save();
    EXPECT_TRUE(form(1)[QStringLiteral("PLCON")].isNull());
    EXPECT_EQ(form(1)[QStringLiteral("PLCONC")].toString(), QStringLiteral("X"));
}

// The buttons are tied to separate rights: 29 for including, 30 for altering, 31 for deleting. A
// refused button shows the message and leaves the query out of edit mode. After a cancel, altering
// and deleting stay off until the user moves in the list.
TEST_F(PaymentForms, EachButtonHasItsRightAndACancelLeavesAlterAndDeleteOff) {
    denyPositions({29});
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
    click(w->bt_inclui());
    EXPECT_FALSE(w->Query1().isEditing());
    click(w->bt_alterar());   // position 30 held
    EXPECT_TRUE(w->Query1().isEditing());
    // Only the cancel asks a question here; the alteration before it starts without one.
    scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
    click(w->bt_cancela());
    EXPECT_FALSE(w->bt_alterar()->isEnabled());
    EXPECT_FALSE(w->bt_excluir()->isEnabled());
    // Moving through the list offers the row shown again; deleting it takes position 31.
    addRowWithKey(QStringLiteral("TABDESH"), {{QStringLiteral("CODIGO"), 2}, {QStringLiteral("DESCRI"), QStringLiteral("PIX")}},
                  QStringLiteral("CODIGO"), QStringLiteral("GEN_TABDESH_ID"));
    // The new row was inserted outside the window, so the query must be read again to list it. The
    // move to the last row then turns the delete button on again.
    w->Query1().close();
    w->Query1().open();
    w->Query1().last();
    EXPECT_TRUE(w->bt_excluir()->isEnabled());
    denyPositions({31});
    // No confirmation is queued: the right is checked before the user is asked anything, and row 2
    // must still be there afterwards.
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
    click(w->bt_excluir());
    EXPECT_FALSE(form(2).isEmpty());
}


// ---- the accounts register

class AccountsRegister : public CashFixture {
protected:
    // Account 101 has its balance of 1000.00 before the window opens, so the window's query reads
    // that figure; the tests then change it behind the window's back.
    void SetUp() override {
        addAccount(QStringLiteral("101"), 1000.0);
        w = std::make_unique<TF_Conta>();
        activate(w.get());
    }
    void save() {
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(w->bt_grava());
    }
    // The account as committed, which may differ from what the window's query still holds.
    QVariantMap account(const QString& conta) { return committedRow(QStringLiteral("CONTAS"), QStringLiteral("CONTA"), conta); }

    std::unique_ptr<TF_Conta> w;
};

// Covers both ways of saving. A new account gets a null SALDO, not zero. An altered one must not
// write back the balance its window read: the window read 1000.00, another workstation adds
// 250.00, and the saved row has to show 1250.00 together with the new description.
TEST_F(AccountsRegister, ANewAccountHasNoBalanceAndAnAlteredOneKeepsItsNumberAndItsBalance) {
    click(w->bt_inclui());
    typeText(w->box(QStringLiteral("CONTA")), QStringLiteral("2051"));
    typeText(w->box(QStringLiteral("BANCO")), QStringLiteral("001"));
    typeText(w->box(QStringLiteral("DESCRI")), QStringLiteral("BANCO DO BRASIL"));
    typeText(w->box(QStringLiteral("TITUL")), QStringLiteral("MARMORARIA"));
    save();
    QVariantMap row = account(QStringLiteral("2051"));
    EXPECT_EQ(row[QStringLiteral("DESCRI")].toString(), QStringLiteral("BANCO DO BRASIL"));
    EXPECT_TRUE(row[QStringLiteral("SALDO")].isNull());

    // Another workstation posts to the account while this window shows it.
    w->Query1().locate(QStringLiteral("CONTA"), QStringLiteral("101"));
    // The temporary returned by attachAnother lives until the end of the full statement, so the
    // second attachment stays open for the whole posting.
    ap::postInOwnTransaction(*t.attachAnother(), [](db::Transaction& tr) {
        CashPosting(tr).manualCredit({QStringLiteral("101"), QDate::currentDate(), 250, QStringLiteral("1010"), {}, {}, {}});
    });
    click(w->bt_alterar());
    EXPECT_FALSE(w->box(QStringLiteral("CONTA"))->isEnabled());   // the number cannot be typed over
    replaceText(w->box(QStringLiteral("DESCRI")), QStringLiteral("CAIXA DA LOJA"));
    save();
    row = account(QStringLiteral("101"));
    EXPECT_EQ(row[QStringLiteral("DESCRI")].toString(), QStringLiteral("CAIXA DA LOJA"));
    EXPECT_DOUBLE_EQ(row[QStringLiteral("SALDO")].toDouble(), 1250.0);   // the posting's balance stays
}

// Deletes are tried on one account with a posting and one without. The first is refused with a
// message, the second goes after a confirmation.
TEST_F(AccountsRegister, AnAccountWithMovementIsNotDeleted) {
    addAccount(QStringLiteral("300"));
    ap::postInOwnTransaction(dm->IBDatabase1(), [](db::Transaction& tr) {
        CashPosting(tr).manualCredit({QStringLiteral("101"), QDate::currentDate(), 1, QStringLiteral("1010"), {}, {}, {}});
    });
    // Account 300 was added after SetUp had opened the window, so it is missing from the list
    // until the query is read again.
    w->Query1().close();
    w->Query1().open();
    w->Query1().locate(QStringLiteral("CONTA"), QStringLiteral("101"));
    // Only the refusal is expected, with no question before it: the movement is already committed
    // and is found at the first look.
    scripted.messages().expectMessage(QStringLiteral("Esta Conta Possui Movimento, Não Pode Ser Excluida"));
    click(w->bt_excluir());
    EXPECT_FALSE(account(QStringLiteral("101")).isEmpty());

    w->Query1().locate(QStringLiteral("CONTA"), QStringLiteral("300"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(w->bt_excluir());
    EXPECT_TRUE(account(QStringLiteral("300")).isEmpty());
}

// The narrow case between the look for movement and the delete itself. The posting from the other
// attachment cannot be seen yet but already holds the account, so the user is asked, confirms, and
// is then refused with the same message as for visible movement.
TEST_F(AccountsRegister, AnAccountBeingPostedToAtAnotherWorkstationIsNotDeleted) {
    addAccount(QStringLiteral("300"));
    w->Query1().close();
    w->Query1().open();
    w->Query1().locate(QStringLiteral("CONTA"), QStringLiteral("300"));
    // The other workstation's posting is written but not yet committed: the first look finds no
    // movement, the delete meets the account held.
    auto other = t.attachAnother();
    // The transaction is opened by hand because postInOwnTransaction would have ended it before
    // returning; here it must stay open across the click on delete.
    db::Transaction posting(*other, db::TransactionParams::posting());
    CashPosting(posting).manualCredit({QStringLiteral("300"), QDate::currentDate(), 5, QStringLiteral("1010"), {}, {}, {}});
    // The order of these two matters: the question comes first because no movement is visible yet,
    // and the refusal follows when the delete fails.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    scripted.messages().expectMessage(QStringLiteral("Esta Conta Possui Movimento, Não Pode Ser Excluida"));
    click(w->bt_excluir());
    // The commit comes after the refused delete and must still find its account. Account 300
    // started with no balance, so both SALDO and the cash book must end at 5.00.
    posting.commit();
    EXPECT_DOUBLE_EQ(account(QStringLiteral("300"))[QStringLiteral("SALDO")].toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(cashBookBalance(QStringLiteral("300")), 5.0);
}

// ---- the credit entry

class CreditEntry : public CashFixture {
protected:
    // Gives the two lookup boxes two entries each, so that a choice really picks one. The window
    // is not opened here, since the tests first set the rights or add accounts that it reads on
    // opening.
    void SetUp() override {
        addAccount(QStringLiteral("101"), 1000.0);
        addAccount(QStringLiteral("205"), 200.0);
        addRow(QStringLiteral("TABREC"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRI"), QStringLiteral("ALUGUEL")},
                                          {QStringLiteral("PLCON"), QStringLiteral("1010")}});
        addRow(QStringLiteral("TABREC"), {{QStringLiteral("CODIGO"), 2}, {QStringLiteral("DESCRI"), QStringLiteral("SOBRAS")},
                                          {QStringLiteral("PLCON"), QStringLiteral("1020")}});
    }
    // Replaces any window from an earlier call. Called again after a change of user, it gives a
    // window that has read the new rights.
    void open() {
        w = std::make_unique<TF_Lancre>();
        activate(w.get());
    }
    // Chooses an entry by its text. The index is looked up only after the popup was opened, and
    // activated is emitted by hand because Qt does not emit it for a change made from code. A
    // failed assertion leaves only this helper, so the calling test goes on after the failure.
    static void choose(ui::DbLookupComboBox* box, const QString& text) {
        box->showPopup();   // the list as the user opens it
        box->hidePopup();
        const int row = box->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        box->setCurrentIndex(row);
        emit box->activated(row);
    }
    // For an entry expected to pass the checks made before the question; a test of a refusal there
    // queues its message and clicks by itself.
    void confirm() {
        scripted.messages().expectConfirmation(QStringLiteral("Confirma o Crédito?"), Button::Yes);
        click(w->BitBtn1());
    }

    std::unique_ptr<TF_Lancre> w;
};

// Follows one credit from the screen to the tables: one row in CAIXA, one in LANCRE, and account
// 205 going from 200.00 to 450.00. The button stays off until both lists have been used, and the
// form clears itself afterwards, so a second credit cannot take over the account or revenue of the
// first.
TEST_F(CreditEntry, ACreditNeedsAnAccountAndARevenueChosenOnTheScreenEachTime) {
    freeDates();
    open();
    EXPECT_EQ(w->DateEdit1()->date(), QDate::currentDate());
    EXPECT_TRUE(w->DateEdit1()->isEnabled());
    EXPECT_FALSE(w->BitBtn1()->isEnabled());
    choose(w->DBLookupComboBox1(), QStringLiteral("205"));
    EXPECT_FALSE(w->BitBtn1()->isEnabled());
    choose(w->DBLookupComboBox2(), QStringLiteral("SOBRAS"));
    ASSERT_TRUE(w->BitBtn1()->isEnabled());
    // A day other than today shows that DTLAN takes the typed date; freeDates, called before the
    // window opened, is what leaves the box enabled.
    w->DateEdit1()->setDate(QDate(2026, 3, 10));
    typeText(w->RealEdit1(), QStringLiteral("250,00"));
    typeText(w->Edit1(), QStringLiteral("VENDA DE RETALHOS"));
    typeText(w->Edit2(), QStringLiteral("NF 12"));
    confirm();

    const QList<QVariantMap> caixa = allRows(QStringLiteral("CAIXA"));
    // The starting balances from SetUp have no cash book rows, so the credit's own row must be the
    // only one.
    ASSERT_EQ(caixa.size(), 1);
    EXPECT_EQ(caixa[0][QStringLiteral("CONTA")].toString(), QStringLiteral("205"));
    EXPECT_DOUBLE_EQ(caixa[0][QStringLiteral("CREDI")].toDouble(), 250.0);
    EXPECT_EQ(caixa[0][QStringLiteral("PLCON")].toString(), QStringLiteral("1020"));
    EXPECT_EQ(caixa[0][QStringLiteral("DTLAN")].toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(caixa[0][QStringLiteral("HIST1")].toString(), QStringLiteral("VENDA DE RETALHOS"));
    EXPECT_EQ(caixa[0][QStringLiteral("NUMD")].toString(), QStringLiteral("NF 12"));
    const QList<QVariantMap> lancre = allRows(QStringLiteral("LANCRE"));
    ASSERT_EQ(lancre.size(), 1);
    EXPECT_EQ(lancre[0][QStringLiteral("CODFOR")].toInt(), 0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("205")).toDouble(), 450.0);

    // The form is ready for the next credit, which needs its own choices.
    EXPECT_TRUE(w->DBLookupComboBox1()->currentText().isEmpty());
    EXPECT_TRUE(w->DBLookupComboBox2()->currentText().isEmpty());
    EXPECT_FALSE(w->BitBtn1()->isEnabled());
    EXPECT_DOUBLE_EQ(w->RealEdit1()->Value(), 0.0);
    EXPECT_TRUE(w->Edit1()->text().isEmpty());
    // The date goes back to today as well and does not stay on 10 March.
    EXPECT_EQ(w->DateEdit1()->date(), QDate::currentDate());
}

// A credit of no money is refused before the question, with nothing written; the same entry with
// an amount then goes through.
TEST_F(CreditEntry, ACreditOfNothingIsRefusedAndTheSameEntryWithAnAmountIsPosted) {
    open();
    choose(w->DBLookupComboBox1(), QStringLiteral("101"));
    choose(w->DBLookupComboBox2(), QStringLiteral("ALUGUEL"));
    // Both ways of typing zero are tried on the same open window, so the second pass also shows
    // that the first refusal left the form usable.
    for (const QString& typed : {QStringLiteral("0,00"), QStringLiteral("0")}) {
        SCOPED_TRACE(typed.toStdString());
        replaceText(w->RealEdit1(), typed);
        // No confirmation is queued, so a question asked before the refusal would be an unexpected
        // one.
        scripted.messages().expectMessage(QStringLiteral("Informe o valor do crédito: um crédito de valor zero não é gravado."));
        click(w->BitBtn1());
        // Checked within each pass, so that a message that did not come is reported under the text
        // typed in that pass.
        scripted.verify();
        for (const char* table : {"CAIXA", "LANCRE"})
            EXPECT_EQ(committedCount(QString::fromLatin1(table)), 0) << table;
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0);
        EXPECT_EQ(w->DBLookupComboBox1()->currentText(), QStringLiteral("101")) << "the choices stay to be mended";
        // The focus returns to the amount, the one box that has to be corrected.
        EXPECT_TRUE(w->RealEdit1()->hasFocus());
    }
    // The account and revenue are not chosen again; the same entry now posts, and 1000.00 + 35.00
    // gives 1035.00.
    replaceText(w->RealEdit1(), QStringLiteral("35,00"));
    confirm();
    EXPECT_EQ(committedCount(QStringLiteral("CAIXA")), 1);
    EXPECT_EQ(committedCount(QStringLiteral("LANCRE")), 1);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1035.0);
}

// Position 134 restricts instead of allowing: a user who holds it cannot change the date, and the
// credit is posted on the current day. An administrator is not bound by it.
TEST_F(CreditEntry, WithTheDateRightTheDateStaysToday) {
    open();   // the fixture's user holds position 134 and is no administrator
    EXPECT_FALSE(w->DateEdit1()->isEnabled());
    choose(w->DBLookupComboBox1(), QStringLiteral("101"));
    choose(w->DBLookupComboBox2(), QStringLiteral("ALUGUEL"));
    typeText(w->RealEdit1(), QStringLiteral("100,00"));
    confirm();
    EXPECT_EQ(allRows(QStringLiteral("CAIXA")).value(0)[QStringLiteral("DTLAN")].toDate(), QDate::currentDate());

    // The window is closed before the user changes and a new one is opened after, so the date box
    // is set up under the administrator's rights.
    w.reset();
    becomeAdministrator();
    open();
    EXPECT_TRUE(w->DateEdit1()->isEnabled());
}

// The posting must notice that the account is gone and not create a cash book row for it. The
// refusal comes after the user has confirmed, and the form keeps what was entered so that another
// account can be chosen.
TEST_F(CreditEntry, AnAccountDeletedMeanwhileIsToldAndNothingIsWritten) {
    freeDates();
    addAccount(QStringLiteral("300"));
    open();
    choose(w->DBLookupComboBox1(), QStringLiteral("300"));
    choose(w->DBLookupComboBox2(), QStringLiteral("ALUGUEL"));
    typeText(w->RealEdit1(), QStringLiteral("10,00"));
    // Deleted straight in the database while the window is open, so its list still offers 300 and
    // the choice already made still stands.
    t.exec(QStringLiteral("delete from CONTAS where CONTA = '300'"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o Crédito?"), Button::Yes);
    scripted.messages().expectMessage(QStringLiteral("Conta Inexistente..."));
    click(w->BitBtn1());
    EXPECT_EQ(committedCount(QStringLiteral("CAIXA")), 0);
    EXPECT_EQ(w->DBLookupComboBox1()->currentText(), QStringLiteral("300"));   // what was typed stays
}

// ---- the balances

TEST_F(CashFixture, TheBalancesLeaveBookkeepingAccountsOutUnlessAllAreAskedFor) {
    // The total can be traced by hand: 1000.50 - 200.25 = 800.25, to which account 300 adds
    // nothing because it has no balance. Account 900 has CONTABIL "S", so it appears only when all
    // are asked for, and then 800.25 + 5000.00 = 5800.25.
    addAccount(QStringLiteral("101"), 1000.5);
    addAccount(QStringLiteral("205"), -200.25);
    addAccount(QStringLiteral("300"));
    addRow(QStringLiteral("CONTAS"), {{QStringLiteral("CONTA"), QStringLiteral("900")}, {QStringLiteral("CONTABIL"), QStringLiteral("S")},
                                      {QStringLiteral("SALDO"), 5000.0}});
    TF_Disponibilidade w;
    activate(&w);
    EXPECT_TRUE(w.RadioButton2()->isChecked());
    EXPECT_EQ(w.DBGrid1()->model()->rowCount(), 3);
    // Prints and returns what the preview showed. The handler is queued before each click because
    // each printing opens a new preview. If none opened, the returned document would be empty and
    // the text comparisons would fail.
    auto print = [&] {
        report::Document doc;
        scripted.modal().expect(QStringLiteral("ReportPreview"),
                                [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
        click(w.BitBtn1());
        return doc;
    };
    report::Document doc = print();
    // Three account numbers but only two balances: account 300 prints its number with no balance
    // text, so the two lists do not match up position by position.
    EXPECT_EQ(textsOf(doc, QStringLiteral("CONTA")), (QStringList{QStringLiteral("101"), QStringLiteral("205"), QStringLiteral("300")}));
    EXPECT_EQ(textsOf(doc, QStringLiteral("SALDO")), (QStringList{QStringLiteral("1.000,50"), QStringLiteral("-200,25")}));   // none for no balance
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelTotal")), QStringList{QStringLiteral("800,25")});
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelTitulo")), QStringList{QStringLiteral("SALDO DAS CONTAS")});

    // The choice reads the list again, so both the grid, now with 4 rows, and the next print
    // include account 900.
    click(w.RadioButton1());   // "Imprimir Todas"
    EXPECT_EQ(w.DBGrid1()->model()->rowCount(), 4);
    doc = print();
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelTotal")), QStringList{QStringLiteral("5.800,25")});
}

} // namespace
} // namespace cashtest
