// Every window whose amount box moves money, as a user types a negative amount there: refused
// before its question, with its message, the focus back in the box, nothing written; the same
// window with the amount typed positive still writes it. A commission payment keeps its sign: a
// negative one takes back a payment made in excess.

#include "ReceivablesFixture.h"

#include "accounts_payables/U_Bpagar01.h"
#include "accounts_payables/U_Lancre.h"
#include "accounts_payables/untPagarBaixa.h"
#include "accounts_payables/untPagarEstorno.h"
#include "operations/U_Pginstal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/QueryModel.h"
#include "receivables/ReceiptPosting.h"
#include "receivables/U_Cadchec.h"
#include "receivables/U_Landeb.h"
#include "receivables/U_Pesqclich.h"
#include "receivables/U_Pesqclir.h"
#include "receivables/U_Recebimento.h"
#include "receivables/U_Recibos.h"
#include "receivables/U_Transfere.h"
#include "reports/CommissionPaymentWindow.h"
#include "reports/U_Pgvende.h"
#include "shell/AmountBox.h"
#include "shell/CallerFlags.h"
#include "shell/TREdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace receivablestest {
namespace {

// Read when each case runs: a run that goes past midnight gets the day the windows write.
QDate billDay() { return QDate::currentDate(); }

// Holds the data for all the windows at once, because they run one after another in a single case
// on the same database and each needs rows in a state of its own.
class NegativeAmounts : public ReceivablesFixture {
protected:
    void SetUp() override {
        freeDates();
        // The destination of the transfer. It starts at 0.00 with no cash rows, so its balance and
        // its cash book agree from the start, as the last check of the case needs.
        addAccount(QStringLiteral("BANCO"), 0.0);
        addRow(QStringLiteral("TABREC"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRI"), QStringLiteral("VENDAS")},
                                          {QStringLiteral("PLCON"), QStringLiteral("1010")}});
        // Counted up before each insert, so the expenses get the codes 1, 2 and 3. The debit, the
        // commission and the installer's payment each pick their own.
        int code = 0;
        for (const auto& [descri, plcon] : {std::pair{"ENERGIA", "5010"}, std::pair{"COMISSOES", "5040"},
                                            std::pair{"MAO DE OBRA", "5050"}})
            addRow(QStringLiteral("TABDES"), {{QStringLiteral("CODIGO"), ++code}, {QStringLiteral("DESCRI"), QString::fromLatin1(descri)},
                                              {QStringLiteral("PLCON"), QString::fromLatin1(plcon)}});
        // The installer that the installer payment picks by name.
        addRowWithKey(QStringLiteral("TERCERIZADO"), {{QStringLiteral("NOME"), QStringLiteral("ZECA")}}, QStringLiteral("CODIGO"),
                      QStringLiteral("GEN_TERCERIZADO_ID"));
        // Bills of 100,00 due today: open, and paid in full from the cash box, for each model.
        olderOpen = addBill(false);
        // Payments and reversals get separate bills, so that what one window settles does not
        // change what another expects to find.
        olderPaid = addBill(true);
        newerOpen = addBill(false);
        newerPaid = addBill(true);
        // The third instalment has 100,00 received, to be taken back.
        t.exec(QStringLiteral("update CONTASR set VALOR_PG = 100, TIPO = '2' where CODIGO = %1").arg(order.instalments[2]));
    }
    // Writes a bill of 100.00 straight into CONTASP and returns its key. A paid one differs in
    // three columns: its account, a CREDI equal to its DEBIT, and PC at 1. No cash row goes with
    // it, so the cash book is not touched.
    int addBill(bool paid) {
        // An open bill has a single blank for its account, neither null nor empty.
        QVariantMap row{{QStringLiteral("CONTA"), paid ? conta : QStringLiteral(" ")},
                        {QStringLiteral("CODFOR"), QStringLiteral("42")},
                        {QStringLiteral("NOMFOR"), QStringLiteral("PEDREIRA SUL")},
                        {QStringLiteral("HIST"), QStringLiteral("CHAPAS")},
                        {QStringLiteral("DEBIT"), 100.0},
                        {QStringLiteral("CREDI"), paid ? 100.0 : 0.0},
                        {QStringLiteral("PRED"), billDay()},
                        {QStringLiteral("DTLAN"), billDay()},
                        {QStringLiteral("PLCON"), QStringLiteral("5030")},
                        {QStringLiteral("PARC"), QStringLiteral("1/1")},
                        {QStringLiteral("PC"), paid ? QStringLiteral("1") : QStringLiteral("0")}};
        return addRowWithKey(QStringLiteral("CONTASP"), row, QStringLiteral("CODIGO"), QStringLiteral("GEN_CONTASP_ID"));
    }

    // The entry of a list that begins with the text, as the user picks it.
    static void pick(ui::DbLookupComboBox* box, const QString& text) {
        box->showPopup();
        box->hidePopup();
        // Matched by its beginning, as an entry may show more than the text given. findText()
        // gives -1 when there is none; the ASSERT then leaves this helper but not the test that
        // called it.
        const int row = box->findText(text, Qt::MatchStartsWith);
        ASSERT_GE(row, 0) << text.toStdString();
        box->setCurrentIndex(row);
        // Setting the index from code does not emit activated(), which Qt keeps for a choice made
        // by the user, so it is emitted by hand for the slots tied to it.
        emit box->activated(row);
    }
    // The amount typed, then the button pressed: a refusal is told before any question and leaves the
    // focus where the window puts it back; without one, the window's questions are answered Yes.
    void press(QAbstractButton* button, QWidget* focusAfter, const QString& refusal, const QStringList& questions,
               bool warning = false) {
        // The expected dialogs are scripted before the click, since they open while it is being
        // handled. When a refusal is expected no question is scripted at all, which is how a
        // refusal is held to come before the question.
        if (refusal.isEmpty()) {
            for (const QString& question : questions)
                scripted.messages().expectConfirmation(question, Button::Yes);
        } else if (warning) {
            // The newer settlement dialogs tell their refusal as a warning, not as a plain
            // message.
            scripted.messages().expectWarning(refusal);
        } else {
            scripted.messages().expectMessage(refusal);
        }
        click(button);
        // Fails if a scripted message or question did not come, so an amount taken in silence is
        // caught here and not at the end of the case.
        scripted.verify();
        if (!refusal.isEmpty())
            EXPECT_EQ(QApplication::focusWidget(), focusAfter);
    }
    // The credit or debit entry: the account and the chart's item chosen, the amount typed, "&Confirma".
    void enterManual(accounts_payables::ManualEntryWindow& w, const QString& item, const QString& question,
                     const QString& amount, const QString& refusal) {
        // The credit and the debit windows share the base ManualEntryWindow, so one routine serves
        // both; only the item and the question differ.
        activate(&w);
        pick(w.DBLookupComboBox1(), conta);
        pick(w.DBLookupComboBox2(), item);
        replaceText(w.RealEdit1(), amount);
        press(w.BitBtn1(), w.RealEdit1(), refusal, {question});
    }
    // A bill of the older settlement's list, clicked as the user chooses it.
    static void clickBill(TF_Bpagar01& w, int bill) {
        ui::DbGrid* grid = w.EvDBGrid3D1();
        // Read to the end first, so that the count in the loop covers the whole list and not just
        // the rows fetched so far.
        w.Qy_Contasp().fetchAll();
        for (int row = 0; row < w.Qy_Contasp().recordCount(); ++row)
            if (grid->queryModel()->value(row, QStringLiteral("CODIGO")).toInt() == bill) {
                // A row out of view has no place on the viewport to click, so it is scrolled in
                // before its rectangle is asked for.
                grid->scrollTo(grid->model()->index(row, 1));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
                settle();
                return;
            }
        // Records the failure without stopping; the caller goes on with no bill chosen.
        ADD_FAILURE() << "bill " << bill << " not listed";
    }
    // The bill as the payables window hands it to its settlement dialogs.
    std::unique_ptr<db::Query> billOfNewerModel(db::Transaction& tr, int bill) {
        // The query is returned open on its bill and works within the caller's transaction, so
        // that transaction must outlive it. The callers declare transaction, query and dialog in
        // this order, and they are destroyed in the reverse one.
        auto q = std::make_unique<db::Query>(tr, QStringLiteral("select * from CONTASP where CODIGO = :K"));
        q->setParam(QStringLiteral("K"), bill);
        q->open();
        return q;
    }

    // Keys of the bills made in SetUp. The open ones are for the payments and the cheque, the paid
    // ones for the reversals.
    int olderOpen = 0, olderPaid = 0, newerOpen = 0, newerPaid = 0;
};

// A money window as a user meets it: opened, its other boxes filled, the amount typed and its
// button pressed, expecting the refusal given (none: the questions answered Yes).
struct MoneyWindow {
    // Goes into the trace, so that a failure inside the loop names its window.
    const char* name;
    // Opens its window afresh on each call, so the second amount meets the database as the first
    // left it and none of the text typed before. An empty refusal means that the amount must be
    // accepted.
    std::function<void(const QString& amount, const QString& refusal)> enter;
    QString negative;   // what it tells of a negative amount; empty: the negative is written
    bool writesAtOnce = true;   // false: what it takes is written with a later payment
};

// Runs each window twice, with -50,00 and then with 50,00, comparing a snapshot of the written
// data around each. The entries share one database and run in the order of the table.
TEST_F(NegativeAmounts, EveryMoneyBoxRefusesANegativeAmountBeforeItsQuestionAndStillTakesAPositiveOne) {
    // Asked by the newer payment dialog, because 50.00 is less than the 100.00 owed.
    const QString partial = QStringLiteral("Deseja realmente fazer a Baixa Parcial desse lançamento?");
    const MoneyWindow windows[] = {
        {"credit",
         [&](const QString& amount, const QString& refusal) {
             TF_Lancre w;
             enterManual(w, QStringLiteral("VENDAS"), QStringLiteral("Confirma o Crédito?"), amount, refusal);
         },
         shell::kNegativeAmount},
        {"debit",
         [&](const QString& amount, const QString& refusal) {
             TF_Landeb w;
             enterManual(w, QStringLiteral("ENERGIA"), QStringLiteral("Confirma o Débito?"), amount, refusal);
         },
         shell::kNegativeAmount},
        {"transfer",
         [&](const QString& amount, const QString& refusal) {
             TF_Transfere w;
             activate(&w);
             replaceText(w.EdDaConta(), conta);
             // The focus leaves each account box before the next is typed, so the window has dealt
             // with the first account before it gets the second.
             focus(w.EdHist());
             replaceText(w.EdParaConta(), QStringLiteral("BANCO"));
             focus(w.EdHist());
             click(w.BtIncluir());
             replaceText(w.EdValor(), amount);
             // The empty list means that saving a transfer asks no question.
             press(w.BtGravar(), w.EdValor(), refusal, {});
         },
         shell::kNegativeAmount},
        {"instalment receipt",
         [&](const QString& amount, const QString& refusal) {
             openWindow();
             clickInstalment(order.instalments[1]);
             chooseAccount(conta);
             typeAmount(w().RealEdit3(), amount);
             press(w().BitBtn1(), w().RealEdit3(), refusal, {});
             closeWindow();
         },
         shell::kNegativeAmount},
        {"instalment receipt reversal",
         [&](const QString& amount, const QString& refusal) {
             openWindow();
             // This instalment was given 100.00 received in SetUp, so there is something to take
             // back: 50.00 is within it.
             clickInstalment(order.instalments[2]);
             chooseAccount(conta);
             // A reversal is typed as a positive amount too; it is the button that makes it one,
             // so the sign is refused here as in a receipt.
             typeAmount(w().RealEdit3(), amount);
             press(w().BitBtn3(), w().RealEdit3(), refusal, {receivables::message::reversalQuestion});
             closeWindow();
         },
         shell::kNegativeAmount},
        {"older bill payment",
         [&](const QString& amount, const QString& refusal) {
             TF_Bpagar01 w;
             activate(&w);
             clickBill(w, olderOpen);
             pick(w.DBLookupComboBox1(), conta);
             replaceText(w.RealEdit1(), amount);
             press(w.BitBtn1(), w.RealEdit1(), refusal, {QStringLiteral("Confirma a Baixa?")});
         },
         shell::kNegativeAmount},
        {"older bill payment reversal",
         [&](const QString& amount, const QString& refusal) {
             TF_Bpagar01 w;
             activate(&w);
             click(w.RadioButton3());   // "Todos": the paid bill is listed
             clickBill(w, olderPaid);
             click(w.BitBtn7());
             // Half of the 100.00 the bill was made with as paid, so the positive amount is a
             // partial reversal.
             replaceText(w.RealEdit6(), amount);
             press(w.BitBtn8(), w.RealEdit6(), refusal, {QStringLiteral("Confirma o Estorno?")});
         },
         shell::kNegativeAmount},
        {"older own post-dated cheque",
         [&](const QString& amount, const QString& refusal) {
             TF_Bpagar01 w;
             activate(&w);
             // The same bill as in the payment above, which took 50.00 of its 100.00. It has to be
             // still listed here, or clickBill reports a failure.
             clickBill(w, olderOpen);
             pick(w.DBLookupComboBox1(), conta);
             click(w.CheckBox1());
             replaceText(w.Edit3(), QStringLiteral("000777"));
             // Typed as eight digits, without separators, for a day 30 days on, which makes the
             // cheque post-dated.
             replaceText(w.MaskEdit4(), billDay().addDays(30).toString(QStringLiteral("ddMMyyyy")));
             replaceText(w.RealEdit2(), amount);
             press(w.BitBtn4(), w.RealEdit2(), refusal, {});
             // Taken for the next payment of the bill, which writes it.
             EXPECT_EQ(w.BitBtn4()->isEnabled(), !refusal.isEmpty());
         },
         shell::kNegativeAmount, false},
        {"newer bill payment",
         [&](const QString& amount, const QString& refusal) {
             // Opened for this one call and declared first, so that it is still there when the
             // dialog and the bill's query are destroyed.
             db::Transaction tr(dm->IBDatabase1());
             const auto bill = billOfNewerModel(tr, newerOpen);
             TfrmPagarBaixa d(*bill);
             activate(&d);
             d.cmbConta->setKeyValue(conta);
             replaceText(d.edtValorPagamento, amount);
             press(d.btnSalvar, d.cmbConta, refusal, {partial}, true);   // the focus goes to "Conta"
         },
         accounts_payables::newer::paymentNotPositive},
        {"newer bill payment reversal",
         [&](const QString& amount, const QString& refusal) {
             db::Transaction tr(dm->IBDatabase1());
             const auto bill = billOfNewerModel(tr, newerPaid);
             TfrmPagarEstorno d(*bill);
             activate(&d);
             d.cmbConta->setKeyValue(conta);
             replaceText(d.edtValorEstorno, amount);
             // The reversal asks nothing, even for part of the amount, while the payment above has
             // its question about a partial settlement.
             press(d.btnEstornar, d.edtValorEstorno, refusal, {}, true);
         },
         accounts_payables::newer::reversalNotPositive},
        {"installer payment",
         [&](const QString& amount, const QString& refusal) {
             TF_Pginstal w;
             activate(&w);
             pick(w.CbColocador(), QStringLiteral("ZECA"));
             pick(w.CbConta(), conta);
             pick(w.CbDespesa(), QStringLiteral("MAO DE OBRA"));
             // A negative amount counts here as a field not filled in: the refusal is the window's
             // general one for required fields, not the one about the sign.
             replaceText(w.EdValor(), amount);
             replaceText(w.EdHistorico(), QStringLiteral("ADIANTAMENTO"));
             press(w.BtConfirma(), w.EdValor(), refusal, {});
         },
         QStringLiteral("Ficaram campos obrigatório sem preenchimento...")},
        {"seller commission payment",
         [&](const QString& amount, const QString& refusal) {
             TF_Pgvende w;
             activate(&w);
             replaceText(w.Edit1(), QString::number(seller));
             focus(w.Edit3());
             pick(w.DBLookupComboBox1(), conta);
             pick(w.DBLookupComboBox2(), QStringLiteral("COMISSOES"));
             focus(w.DBLookupComboBox2());
             replaceText(w.RealEdit1(), amount);
             focus(w.Edit2());
             // Both amounts are taken here, with no refusal and no question, so the focus given is
             // not looked at. The -50.00 is written first and the 50.00 after it.
             press(w.BitBtn1(), w.RealEdit1(), refusal, {});
         },
         {}},
        {"numbered receipt",
         [&](const QString& amount, const QString& refusal) {
             shell::callerFlags().OrigemRecibos = QStringLiteral("2");   // as the main menu opens it
             TF_Recibos w;
             activate(&w);
             click(w.BtIncluir());
             // The search window is modal, so what is done in it is scripted before the click that
             // opens it. The name goes in key by key, so a search that follows the typing sees
             // each letter.
             scripted.modal().expect(QStringLiteral("F_Pesqclir"), [](QDialog& d) {
                 typeKeyByKey(dynamic_cast<TF_Pesqclir&>(d).Edit1(), QStringLiteral("joão"));
                 d.close();
             });
             click(w.SpeedButton1());
             replaceText(w.RealEdit1(), amount);
             // The focus is moved away from the amount before saving, so finding it there after a
             // refusal shows that the window put it back.
             focus(w.MaskEdit1());
             typeText(w.Memo1(), QStringLiteral("SINAL"));
             press(w.BtGravar(), w.RealEdit1(), refusal, {});
         },
         shell::kNegativeAmount},
        {"cheque register",
         [&](const QString& amount, const QString& refusal) {
             TF_Cadcheq w;
             activate(&w);
             click(w.BtNovo());
             scripted.modal().expect(QStringLiteral("F_Pesqclich"), [](QDialog& d) {
                 typeKeyByKey(dynamic_cast<TF_Pesqclich&>(d).Edit1(), QStringLiteral("joão"));
             });
             click(w.BtPesquisa());
             focus(w.CbBancos());
             w.CbBancos()->setCurrentText(QStringLiteral("341 - Banco Itaú S.A."));
             focus(w.EdAgencia());
             typeText(w.EdAgencia(), QStringLiteral("0456"));
             typeText(w.EdConta(), QStringLiteral("12345-6"));
             replaceText(w.EdCheque(), QStringLiteral("000888"));
             replaceText(w.EdValor(), amount);
             // As in the receipt, the amount box is left first, so that the focus check in press()
             // means something.
             focus(w.DtPara());
             press(w.BtGravar(), w.EdValor(), refusal, {});
         },
         shell::kNegativeAmount},
    };
    for (const MoneyWindow& window : windows) {
        SCOPED_TRACE(window.name);
        // A snapshot of the written data as text: comparing two of them shows a change without
        // knowing which tables a window uses.
        const QString before = everythingWritten();
        window.enter(QStringLiteral("-50,00"), window.negative);
        if (window.negative.isEmpty())
            EXPECT_NE(everythingWritten(), before) << "the negative is written";
        else
            EXPECT_EQ(everythingWritten(), before);
        // Taken anew rather than reusing the first, because the commission window has written its
        // negative amount by now; the positive one must add a change of its own.
        const QString refused = everythingWritten();
        window.enter(QStringLiteral("50,00"), {});
        // The cheque of the older settlement is only held for a later payment, so no change is
        // asked of it; press() and the state of its button are its checks.
        if (window.writesAtOnce)
            EXPECT_NE(everythingWritten(), refused) << "the positive amount is written";
    }
    // After all the payments, receipts and reversals, the stored balance of both accounts must
    // still equal the sum of their cash rows, so each accepted amount moved the two alike.
    for (const QString& account : {conta, QStringLiteral("BANCO")})
        EXPECT_DOUBLE_EQ(balance(account).toDouble(), cashBookBalance(account)) << account.toStdString();
}

} // namespace
} // namespace receivablestest
