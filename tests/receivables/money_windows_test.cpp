// The debit entry, the transfers between accounts and the balance correction, driven as a user
// drives them, read back from another attachment.

#include "../accounts_payables/CashFixture.h"
#include "ReceivablesFixture.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/ui/ProgressGauge.h"
#include "receivables/ReceivablesWindows.h"
#include "receivables/U_Corconta.h"
#include "receivables/U_Landeb.h"
#include "receivables/U_Recebimento.h"
#include "receivables/U_Transfere.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"
#include "support/ReportTexts.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace receivablestest {
namespace {

// Adds nothing to CashFixture: the cases on it prepare their own data and windows, where
// DebitEntry and Transfers below open the window under test in SetUp.
class MoneyWindows : public cashtest::CashFixture {};

TEST_F(MoneyWindows, TheMainWindowOpensTheBuiltMoneyWindows) {
    // Registration comes before the lookup by class name. It also leaves a print hook on
    // TF_Recebimento, which is static and would outlive this case; the last line clears it.
    receivables::registerWindows();
    for (const char* name : {"TF_Landeb", "TF_Transfere", "TF_Corconta", "TF_Chequepre", "TF_Lanrec", "TF_Corcentro"}) {
        const QString className = QString::fromLatin1(name);
        // No parent is given, so the unique_ptr is the sole owner and each window is destroyed
        // before the next one is made.
        std::unique_ptr<QDialog> window(shell::createWindow(className, nullptr));
        // ASSERT rather than EXPECT, because the next line goes through the pointer.
        ASSERT_NE(window, nullptr) << name;
        // The meta-object gives the class of the object itself, not of the QDialog pointer, so a
        // window of another class registered under this name is caught.
        EXPECT_EQ(window->metaObject()->className(), className.toStdString()) << "a stand-in";
    }
    TF_Recebimento::setDocumentPrint({});   // no print form left behind for the other tests
}

// ---- the debit entry

class DebitEntry : public cashtest::CashFixture {
protected:
    // Account 101 starts with 1000.00 and no cash rows behind it, which is why the stored balance
    // and the sum of the cash book differ in the checks below.
    void SetUp() override {
        freeDates();
        addAccount(QStringLiteral("101"), 1000.0, QStringLiteral("341"), QStringLiteral("MARMORARIA"),
                   QStringLiteral("BANCO ITAU"));
        // The two expenses have different chart codes, so a posted PLCON shows which of them was
        // chosen: 5010 for ENERGIA, 5020 for AGUA.
        addRow(QStringLiteral("TABDES"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRI"), QStringLiteral("ENERGIA")},
                                          {QStringLiteral("PLCON"), QStringLiteral("5010")}});
        addRow(QStringLiteral("TABDES"), {{QStringLiteral("CODIGO"), 2}, {QStringLiteral("DESCRI"), QStringLiteral("AGUA")},
                                          {QStringLiteral("PLCON"), QStringLiteral("5020")}});
        // Made after the account and the expenses are in place, so that whatever the window reads
        // on opening finds them.
        w = std::make_unique<TF_Landeb>();
        activate(w.get());
    }
    // Drops the list down and closes it before taking the item by its text, so that anything the
    // box does on dropping down has been done by the time the item is looked for.
    static void choose(ui::DbLookupComboBox* box, const QString& text) {
        box->showPopup();
        box->hidePopup();
        chooseItem(box, text);
    }

    // Made in SetUp rather than with the fixture object, since it needs the database rows. Each
    // test has its own fixture object, so no typed text passes from one case to another.
    std::unique_ptr<TF_Landeb> w;
};

// One entry is answered No and then Yes. The confirmed debit must leave exactly one row in each of
// CAIXA, LANDEB and CONTASP and lower the stored balance once.
TEST_F(DebitEntry, ADebitWritesItsCashRowsItsPaidBillAndLowersTheBalance) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lançamento de Débitos"));
    EXPECT_FALSE(w->BitBtn1()->isEnabled());
    choose(w->DBLookupComboBox1(), QStringLiteral("101"));
    EXPECT_FALSE(w->BitBtn1()->isEnabled()) << "an expense is chosen on the screen too";
    choose(w->DBLookupComboBox2(), QStringLiteral("ENERGIA"));
    // ASSERT, because a click on a disabled button does nothing and each later check would then
    // fail for this one reason.
    ASSERT_TRUE(w->BitBtn1()->isEnabled());
    w->DateEdit1()->setDate(QDate(2026, 3, 10));
    // Typed with the decimal comma of the screen; the rows below must hold it as the number 150.0.
    typeText(w->RealEdit1(), QStringLiteral("150,00"));
    typeText(w->Edit1(), QStringLiteral("CONTA DE LUZ MARCO"));
    typeText(w->Edit2(), QStringLiteral("FAT 77"));

    // No: nothing written.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o Débito?"), Button::No);
    // The answer is scripted before the click, because the question comes up while the click is
    // still being handled.
    click(w->BitBtn1());
    EXPECT_EQ(committedCount(QStringLiteral("CAIXA")), 0);

    // Nothing is typed again between the two clicks, so the entry has to survive the No for this
    // one to post it.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o Débito?"), Button::Yes);
    click(w->BitBtn1());

    const QList<QVariantMap> caixa = allRows(QStringLiteral("CAIXA"));
    // The row is indexed right after, so the case must stop here if there is none.
    ASSERT_EQ(caixa.size(), 1);
    EXPECT_EQ(caixa[0][QStringLiteral("CONTA")].toString(), QStringLiteral("101"));
    EXPECT_EQ(caixa[0][QStringLiteral("BANCO")].toString(), QStringLiteral("341"));
    EXPECT_DOUBLE_EQ(caixa[0][QStringLiteral("DEBIT")].toDouble(), 150.0);
    EXPECT_TRUE(caixa[0][QStringLiteral("CREDI")].isNull());
    EXPECT_EQ(caixa[0][QStringLiteral("PLCON")].toString(), QStringLiteral("5010"));
    EXPECT_EQ(caixa[0][QStringLiteral("DTLAN")].toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(caixa[0][QStringLiteral("HIST")].toString(), QStringLiteral("CONTA DE LUZ MARCO"));
    // The typed text goes into both history columns of the cash book. In the bill below HIST holds
    // the name of the expense and HIST1 alone has the typed text.
    EXPECT_EQ(caixa[0][QStringLiteral("HIST1")].toString(), QStringLiteral("CONTA DE LUZ MARCO"));
    EXPECT_EQ(caixa[0][QStringLiteral("NUMD")].toString(), QStringLiteral("FAT 77"));
    const QList<QVariantMap> landeb = allRows(QStringLiteral("LANDEB"));
    ASSERT_EQ(landeb.size(), 1);
    EXPECT_DOUBLE_EQ(landeb[0][QStringLiteral("DEBIT")].toDouble(), 150.0);
    // The screen asks for no supplier: the code reads as 0 here, while the bill carries 99999 and
    // a name saying that none was given.
    EXPECT_EQ(landeb[0][QStringLiteral("CODFOR")].toInt(), 0);
    // The same document text is kept in N_CHEQUE in this table and in NUMD in CAIXA and CONTASP.
    EXPECT_EQ(landeb[0][QStringLiteral("N_CHEQUE")].toString(), QStringLiteral("FAT 77"));
    EXPECT_EQ(landeb[0][QStringLiteral("PLCON")].toString(), QStringLiteral("5010"));

    const QList<QVariantMap> bills = allRows(QStringLiteral("CONTASP"));
    ASSERT_EQ(bills.size(), 1);
    const QVariantMap& bill = bills[0];
    // The bill is born settled: what is owed (DEBIT) and what is paid (CREDI) are both 150.00 and
    // PC is 1, so it never shows as still to be paid.
    EXPECT_DOUBLE_EQ(bill[QStringLiteral("DEBIT")].toDouble(), 150.0);
    EXPECT_DOUBLE_EQ(bill[QStringLiteral("CREDI")].toDouble(), 150.0);
    // Entry, payment and due date are all the day chosen on the screen, not the day the test runs.
    for (const char* date : {"DTLAN", "DTPAG", "PRED"})
        EXPECT_EQ(bill[QString::fromLatin1(date)].toDate(), QDate(2026, 3, 10)) << date;
    EXPECT_EQ(bill[QStringLiteral("CODFOR")].toString(), QStringLiteral("99999"));
    EXPECT_EQ(bill[QStringLiteral("NOMFOR")].toString(), QStringLiteral("Fornecedor Não Informado"));
    EXPECT_EQ(bill[QStringLiteral("TITUL")].toString(), QStringLiteral("Fornecedor Não Informado"));
    // The name of the bank comes from the account chosen, as given to addAccount in SetUp.
    EXPECT_EQ(bill[QStringLiteral("RECUR")].toString(), QStringLiteral("BANCO ITAU"));
    EXPECT_EQ(bill[QStringLiteral("HIST")].toString(), QStringLiteral("ENERGIA"));
    EXPECT_EQ(bill[QStringLiteral("HIST1")].toString(), QStringLiteral("CONTA DE LUZ MARCO"));
    EXPECT_EQ(bill[QStringLiteral("PLCON")].toString(), QStringLiteral("5010"));
    EXPECT_EQ(bill[QStringLiteral("NUMD")].toString(), QStringLiteral("FAT 77"));
    EXPECT_EQ(bill[QStringLiteral("PC")].toString(), QStringLiteral("1"));

    // The posting takes the amount off the stored balance, 1000.00 - 150.00 = 850.00. Had it been
    // worked out anew from the cash rows it would be -150.00, the figure on the next line.
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 850.0);
    EXPECT_DOUBLE_EQ(cashBookBalance(QStringLiteral("101")), -150.0) << "the opening balance had no rows";

    // Ready for the next debit, which needs its own choices.
    EXPECT_TRUE(w->DBLookupComboBox1()->currentText().isEmpty());
    EXPECT_TRUE(w->DBLookupComboBox2()->currentText().isEmpty());
    // With both choices emptied the button is disabled again, as it was when the window opened, so
    // a second click cannot repeat the debit.
    EXPECT_FALSE(w->BitBtn1()->isEnabled());
    EXPECT_DOUBLE_EQ(w->RealEdit1()->Value(), 0.0);
    EXPECT_TRUE(w->Edit1()->text().isEmpty());
    EXPECT_TRUE(w->Edit2()->text().isEmpty());
}

// A debit of no money is refused before the question, with nothing written; the same entry with
// an amount then goes through.
TEST_F(DebitEntry, ADebitOfNothingIsRefusedAndTheSameEntryWithAnAmountIsPosted) {
    choose(w->DBLookupComboBox1(), QStringLiteral("101"));
    choose(w->DBLookupComboBox2(), QStringLiteral("AGUA"));
    // Zero is typed in both forms, with and without decimals; each has to be refused as an amount
    // of zero.
    for (const QString& typed : {QStringLiteral("0,00"), QStringLiteral("0")}) {
        SCOPED_TRACE(typed.toStdString());
        replaceText(w->RealEdit1(), typed);
        scripted.messages().expectMessage(QStringLiteral("Informe o valor do débito: um débito de valor zero não é gravado."));
        click(w->BitBtn1());
        // Verified inside the loop, so that a message that did not come is charged to the text
        // that should have caused it.
        scripted.verify();
        for (const char* table : {"CAIXA", "LANDEB", "CONTASP"})
            EXPECT_EQ(committedCount(QString::fromLatin1(table)), 0) << table;
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0);
        // The focus goes back to the amount, the one thing the user has to change.
        EXPECT_TRUE(w->RealEdit1()->hasFocus());
    }
    // The account and the expense are not chosen again: the refusals must have left them in place,
    // or this click could not post.
    replaceText(w->RealEdit1(), QStringLiteral("12,50"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o Débito?"), Button::Yes);
    click(w->BitBtn1());
    for (const char* table : {"CAIXA", "LANDEB", "CONTASP"})
        EXPECT_EQ(committedCount(QString::fromLatin1(table)), 1) << table;
    // One debit only: 1000.00 - 12.50 = 987.50, so neither refusal took anything.
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 987.5);
}

// Checks that the three rows and the balance stand or fall together, and that the entry stays on
// the screen when they fall.
TEST_F(DebitEntry, ADebitThatFailsInTheDatabaseLeavesNoRowAndKeepsWhatWasTyped) {
    choose(w->DBLookupComboBox1(), QStringLiteral("101"));
    choose(w->DBLookupComboBox2(), QStringLiteral("AGUA"));
    typeText(w->RealEdit1(), QStringLiteral("80,00"));
    typeText(w->Edit1(), QStringLiteral("FALHA"));
    // The text typed in Edit1 reaches CONTASP as HIST1, so this makes the insert of just this bill
    // fail. Whatever the posting had written before it must be undone with it.
    failInsertsWhere(QStringLiteral("CONTASP"), QStringLiteral("HIST1"), QStringLiteral("FALHA"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o Débito?"), Button::Yes);
    // The error follows the question: the user has already said Yes when the database refuses the
    // row.
    scripted.messages().expectMessage(QStringLiteral("Houve erro na gravação!"));
    click(w->BitBtn1());
    for (const char* table : {"CAIXA", "LANDEB", "CONTASP"})
        EXPECT_EQ(committedCount(QString::fromLatin1(table)), 0) << table;
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0);
    // The boxes are emptied only after a debit that was written; after a failure the user can try
    // again without typing.
    EXPECT_EQ(w->Edit1()->text(), QStringLiteral("FALHA"));
    EXPECT_DOUBLE_EQ(w->RealEdit1()->Value(), 80.0);
}

// ---- the transfers

class Transfers : public cashtest::CashFixture {
protected:
    // The balances differ from each other and from the amount moved, so a label or row of the
    // wrong account shows up at once. The descriptions are set apart, after addAccount has made
    // the rows, for the labels to show.
    void SetUp() override {
        freeDates();
        addAccount(QStringLiteral("101"), 5000.0);
        addAccount(QStringLiteral("205"), 200.0);
        t.exec(QStringLiteral("update CONTAS set DESCRI = 'BANCO' where CONTA = '101'"));
        t.exec(QStringLiteral("update CONTAS set DESCRI = 'CAIXA LOJA' where CONTA = '205'"));
        w = std::make_unique<TF_Transfere>();
        activate(w.get());
    }
    // Types the code and then moves the focus to the history box, as a user tabs on, so that what
    // the window does on leaving the account box is done. settle() lets queued events finish
    // before the caller reads the labels.
    void typeAccount(QLineEdit* box, const QString& code) {
        replaceText(box, code);
        focus(w->EdHist());
        settle();
    }

    std::unique_ptr<TF_Transfere> w;
};

// Follows one transfer of 1000.00 from 101 to 205 through the labels, the stored balances and the
// cash rows, then checks that the window is cleared for another.
TEST_F(Transfers, ATransferIsCommittedAtOnceWithBothRowsAndBalances) {
    EXPECT_FALSE(w->BtGravar()->isEnabled());
    EXPECT_FALSE(w->BtCancelar()->isEnabled());
    typeAccount(w->EdDaConta(), QStringLiteral("101"));
    EXPECT_EQ(w->LbDaDescri()->text(), QStringLiteral("BANCO"));
    EXPECT_EQ(w->LbDaSaldo()->text(), QStringLiteral("5.000,00"));
    typeAccount(w->EdParaConta(), QStringLiteral("205"));
    EXPECT_EQ(w->LbParaSaldo()->text(), QStringLiteral("200,00"));

    // Both accounts are filled in before the entry is opened, so the history proposed here can
    // name them: 101 as the source, 205 as the destination.
    click(w->BtIncluir());
    EXPECT_FALSE(w->BtIncluir()->isEnabled());
    EXPECT_TRUE(w->BtGravar()->isEnabled());
    EXPECT_EQ(w->EdData()->date(), QDate::currentDate());
    EXPECT_EQ(w->EdHist()->text(), QStringLiteral("Transf. da C/ 101 P/ C/: 205"));
    // Another day than the one proposed, so that the dates of the rows show that the box is what
    // gets written.
    w->EdData()->setDate(QDate(2026, 3, 12));
    typeText(w->EdDoc(), QStringLiteral("TED 9"));
    typeText(w->EdValor(), QStringLiteral("1000,00"));
    click(w->BtGravar());

    // The labels follow the posting without the accounts being typed again: 5000.00 - 1000.00 and
    // 200.00 + 1000.00.
    EXPECT_EQ(w->LbDaSaldo()->text(), QStringLiteral("4.000,00"));
    EXPECT_EQ(w->LbParaSaldo()->text(), QStringLiteral("1.200,00"));
    // Committed while the window stays open: another workstation reads it now.
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 4000.0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("205")).toDouble(), 1200.0);
    const QList<QVariantMap> caixa = allRows(QStringLiteral("CAIXA"));
    ASSERT_EQ(caixa.size(), 2);
    // The source's row comes first, with the amount in DEBIT; the destination's comes second, with
    // the same amount in CREDI.
    EXPECT_EQ(caixa[0][QStringLiteral("CONTA")].toString(), QStringLiteral("101"));
    EXPECT_DOUBLE_EQ(caixa[0][QStringLiteral("DEBIT")].toDouble(), 1000.0);
    EXPECT_EQ(caixa[1][QStringLiteral("CONTA")].toString(), QStringLiteral("205"));
    EXPECT_DOUBLE_EQ(caixa[1][QStringLiteral("CREDI")].toDouble(), 1000.0);
    for (const QVariantMap& row : caixa) {
        // A transfer has a fixed chart code, since it is neither an expense nor an income chosen
        // from a list. Both rows share it, along with the date, the history and the document.
        EXPECT_EQ(row[QStringLiteral("PLCON")].toString(), QStringLiteral("0000"));
        EXPECT_EQ(row[QStringLiteral("DTLAN")].toDate(), QDate(2026, 3, 12));
        EXPECT_EQ(row[QStringLiteral("HIST")].toString(), QStringLiteral("Transf. da C/ 101 P/ C/: 205"));
        EXPECT_EQ(row[QStringLiteral("NUMD")].toString(), QStringLiteral("TED 9"));
    }
    // Counts are never negative, so a sum of 0 means both tables are empty: a transfer goes to the
    // cash book alone.
    EXPECT_EQ(committedCount(QStringLiteral("LANDEB")) + committedCount(QStringLiteral("LANCRE")), 0);

    // Ready for the next one.
    EXPECT_TRUE(w->BtIncluir()->isEnabled());
    EXPECT_FALSE(w->BtGravar()->isEnabled());
    EXPECT_TRUE(w->EdHist()->text().isEmpty());
    EXPECT_TRUE(w->EdDoc()->text().isEmpty());
    // Before an entry is opened the date box is empty, which reads as an invalid date; today is
    // proposed again by the next BtIncluir.
    EXPECT_FALSE(w->EdData()->date().isValid());
    EXPECT_DOUBLE_EQ(w->EdValor()->Value(), 0.0);
}

// An unknown account is told twice, with different words: when its box is left, and again when the
// transfer is saved.
TEST_F(Transfers, AnAccountThatDoesNotExistIsToldAndNothingIsWritten) {
    scripted.messages().expectMessage(QStringLiteral("Esta Conta Não Existe"));
    typeAccount(w->EdDaConta(), QStringLiteral("999"));
    EXPECT_EQ(w->EdDaConta()->text(), QStringLiteral("999"));   // what was typed stays
    // The destination exists, so the missing source is the only ground for refusing the save.
    typeAccount(w->EdParaConta(), QStringLiteral("205"));
    // The unknown account does not keep the entry from being opened; it is the save that is
    // refused.
    click(w->BtIncluir());
    typeText(w->EdValor(), QStringLiteral("10,00"));
    scripted.messages().expectMessage(QStringLiteral("Conta Inexistente..."));
    click(w->BtGravar());
    EXPECT_EQ(committedCount(QStringLiteral("CAIXA")), 0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("205")).toDouble(), 200.0);
    EXPECT_TRUE(w->BtGravar()->isEnabled()) << "the entry stays to be mended";

    // Cancelling ends the refused entry: the buttons change back and the amount returns to zero.
    click(w->BtCancelar());
    EXPECT_TRUE(w->BtIncluir()->isEnabled());
    EXPECT_FALSE(w->BtGravar()->isEnabled());
    EXPECT_DOUBLE_EQ(w->EdValor()->Value(), 0.0);
}

// The grid shows only while an account is being picked, and the pick goes to the side whose button
// opened it, here the destination.
TEST_F(Transfers, AnAccountIsPickedFromTheGridByADoubleClick) {
    EXPECT_FALSE(w->DBGrid1()->isVisible());
    click(w->BtParaConta());
    ASSERT_TRUE(w->DBGrid1()->isVisible());
    ui::DbGrid* grid = w->DBGrid1();
    // Row 1 is the second account, 205; taking the second and not the first shows that the clicked
    // row is the one used.
    const QModelIndex second = grid->queryModel()->index(1, 0);
    // visualRect() is in the coordinates of the viewport, so the click has to go to the viewport
    // and not to the grid itself.
    doubleClick(grid->viewport(), grid->visualRect(second).center());
    settle();
    EXPECT_FALSE(w->DBGrid1()->isVisible());
    EXPECT_EQ(w->EdParaConta()->text(), QStringLiteral("205"));
    EXPECT_EQ(w->LbParaDescri()->text(), QStringLiteral("CAIXA LOJA"));
    EXPECT_EQ(w->LbParaSaldo()->text(), QStringLiteral("200,00"));
}

// ---- the balance correction

TEST_F(MoneyWindows, TheCorrectionRestoresBalancesBrokenByHandAndTellsWhichItChanged) {
    // The correction sets each stored balance to the sum of the account's cash rows. The four
    // accounts cover rows with a wrong balance, no rows with a balance, and rows with the right
    // one.
    freeDates();
    addAccount(QStringLiteral("101"), 1000.0);
    addAccount(QStringLiteral("205"));
    addAccount(QStringLiteral("300"), 75.5);
    addAccount(QStringLiteral("400"), 0.0);
    // Postings as the windows make them: 101 gets credits of 1,500.00 and debits of 400.00,
    // 400 a transfer in and out.
    db::Transaction tr(DM()->IBDatabase1(), db::TransactionParams::posting());
    // The four postings share one transaction and become visible to others together, at its
    // commit.
    accounts_payables::CashPosting posting(tr);
    const QDate today = QDate::currentDate();
    posting.manualCredit({QStringLiteral("101"), today, 1000.0, QStringLiteral("1010"), QStringLiteral("A"), {}, {}});
    posting.manualCredit({QStringLiteral("101"), today, 500.0, QStringLiteral("1010"), QStringLiteral("B"), {}, {}});
    posting.transfer({QStringLiteral("101"), QStringLiteral("400"), today, 400.0, QStringLiteral("T"), {}, {}});
    // The way back moves 0.00 and leaves both sums as they were: 101 at 1000.00 + 500.00 - 400.00
    // = 1100.00, and 400 at 400.00.
    posting.transfer({QStringLiteral("400"), QStringLiteral("101"), today, 0.0, QStringLiteral("T"), {}, {}});
    // Committed before the edits by hand, which go through another transaction and touch an
    // account these postings have just changed.
    tr.commit();
    // Broken by hand: 101 says 999.99, 205 (no rows) 50.00, 300 (no rows) 75.50; 400 is right.
    t.exec(QStringLiteral("update CONTAS set SALDO = 999.99 where CONTA = '101'"));
    t.exec(QStringLiteral("update CONTAS set SALDO = 50 where CONTA = '205'"));
    // If 400 were wrong already, its absence from the list of corrections below would prove
    // nothing.
    ASSERT_DOUBLE_EQ(balance(QStringLiteral("400")).toDouble(), 400.0);

    TF_Corconta w;
    activate(&w);
    EXPECT_EQ(w.DBGrid1()->model()->rowCount(), 4);
    click(w.BitBtn1());

    // The cash rows decide, not the opening balance: the 1000.00 that 101 was opened with has no
    // row and drops out, and so does the 75.50 of account 300.
    const struct {
        const char* conta;
        double saldo;
    } expected[] = {{"101", 1100.0}, {"205", 0.0}, {"300", 0.0}, {"400", 400.0}};
    for (const auto& e : expected) {
        const QString conta = QString::fromLatin1(e.conta);
        EXPECT_DOUBLE_EQ(balance(conta).toDouble(), e.saldo) << e.conta;
        // Compared with the cash book as well, so the rule itself is checked and not just the
        // figures worked out by hand above.
        EXPECT_DOUBLE_EQ(balance(conta).toDouble(), cashBookBalance(conta)) << e.conta;
    }
    // Only changed accounts are listed, each with its old balance, its new one and the signed
    // difference: 1100.00 - 999.99 = +100.01. Account 400 was right and does not appear.
    EXPECT_EQ(w.Memo1()->toPlainText(), QStringLiteral("Saldos corrigidos:\n"
                                                       "Conta 101: de 999,99 para 1.100,00 (+100,01)\n"
                                                       "Conta 205: de 50,00 para 0,00 (-50,00)\n"
                                                       "Conta 300: de 75,50 para 0,00 (-75,50)"));
    EXPECT_EQ(w.Gauge1()->value(), w.Gauge1()->maximum());
    // The gauge counts the accounts examined, 4, not the 3 corrected.
    EXPECT_EQ(w.Gauge1()->maximum(), 4);

    // A second run finds nothing to correct.
    click(w.BitBtn1());
    // The text of the first run is replaced, not added to.
    EXPECT_EQ(w.Memo1()->toPlainText(), QStringLiteral("Nenhum saldo precisou de correção."));
}

// ---- the duplicata of an instalment, printed from the receiving window

class DuplicataPrint : public ReceivablesFixture {
protected:
    void SetUp() override {
        freeDates();
        receivables::registerWindows();   // the print forms of the receiving window
        openWindow();
    }
    // Cleared here rather than at the end of a case, so that it is done after a failed ASSERT too.
    void TearDown() override { TF_Recebimento::setDocumentPrint({}); }
    // Prints one instalment through the window's own menu action and returns the document handed
    // to the preview. The document is copied out while the preview is open, since the dialog is
    // not at hand once the action returns.
    report::Document print(int instalmentCode) {
        clickInstalment(instalmentCode);
        chooseItem(w().ComboBox1(), QStringLiteral("Duplicata"));
        report::Document doc;
        // Scripted before the action is triggered, because the preview is modal and holds control
        // until it closes. A dialog that is not a PreviewDialog makes the cast to a reference
        // throw.
        scripted.modal().expect(QStringLiteral("ReportPreview"),
                                [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
        w().ImprimirDuplicata()->trigger();
        settle();
        // Without this, a preview that never opened would go unnoticed here and an empty document
        // would be returned.
        scripted.verify();
        return doc;
    }
    // Gives the text of a box that must be printed exactly once. For none or several it gives a
    // marker with the count, such as "<2 texts>", so the comparison fails and tells why.
    static QString only(const report::Document& doc, const char* name) {
        const QStringList texts = textsOf(doc, QString::fromLatin1(name));
        return texts.size() == 1 ? texts[0] : QStringLiteral("<%1 texts>").arg(texts.size());
    }
};

TEST_F(DuplicataPrint, TheInstalmentAndItsCustomerFillTheBoxesOfTheDuplicataPaper) {
    // SetUp has already opened the window, so the address must be read no earlier than the choice
    // of the instalment for these values to reach the paper.
    t.exec(QStringLiteral("update CLIENTES set CLI_END_COB = 'RUA DAS PEDRAS, 10', CLI_CIDADE_COB = 'CAMPINAS', "
                          "CLI_BAIRRO_COB = 'CENTRO', CLI_UF_COB = 'SP', CLI_CEP_COB = '13010-000' where CLI_NUMERO = %1")
               .arg(customer));
    // Index 2 is the third instalment, which the paper must number from one: the sale followed by
    // "/3".
    const report::Document doc = print(order.instalments[2]);
    ASSERT_EQ(doc.pages.size(), 1);
    EXPECT_NEAR(doc.paperSize.width(), 215.9, 0.01);
    EXPECT_NEAR(doc.paperSize.height(), 135.73, 0.01);
    // The sale number and the due date are made by the fixture, so the expected texts are taken
    // from the row and not written out here.
    const QVariantMap row = instalment(order.instalments[2]);
    const QString venda = row.value(QStringLiteral("C_VENDA")).toString();
    EXPECT_EQ(only(doc, "QRDuplicata"), venda + QStringLiteral("/3"));
    EXPECT_EQ(only(doc, "QRFatura"), venda);
    EXPECT_EQ(only(doc, "QRValor"), QStringLiteral("500,00"));
    EXPECT_EQ(only(doc, "QRVencimento"), row.value(QStringLiteral("DTVEN")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(only(doc, "QRSacado"), QString::number(customer) + QStringLiteral("-JOÃO DA OBRA"));
    EXPECT_EQ(only(doc, "QREndereco"), QStringLiteral("RUA DAS PEDRAS, 10"));
    EXPECT_EQ(only(doc, "QRCidade"), QStringLiteral("CAMPINAS"));
    // The place of payment has no column of its own in the update above: it takes the billing
    // city.
    EXPECT_EQ(only(doc, "QRPraca"), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(only(doc, "QRBairro"), QStringLiteral("CENTRO"));
    EXPECT_EQ(only(doc, "QREstado"), QStringLiteral("SP"));
    EXPECT_EQ(only(doc, "QRCep"), QStringLiteral("13010-000"));
    EXPECT_EQ(only(doc, "QRCpf"), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(only(doc, "QRExtenso"), QStringLiteral("QUINHENTOS REAIS"));
    // Checked in the table, not on the paper: once its duplicata is printed the instalment has
    // IE_D at 1.
    EXPECT_EQ(instalment(order.instalments[2]).value(QStringLiteral("IE_D")).toString(), QStringLiteral("1"));
}

TEST_F(DuplicataPrint, ACustomerWithoutBillingAddressLeavesThoseBoxesEmpty) {
    const report::Document doc = print(order.instalments[1]);
    // The texts are joined, so a box passes whether it is left out or printed with an empty text;
    // only() would insist on one text.
    for (const char* box : {"QREndereco", "QRCidade", "QRBairro", "QREstado", "QRPraca", "QRCep"})
        EXPECT_TRUE(textsOf(doc, QString::fromLatin1(box)).join(QString()).isEmpty()) << box;
    EXPECT_EQ(only(doc, "QRValor"), QStringLiteral("500,00"));
}

} // namespace
} // namespace receivablestest
