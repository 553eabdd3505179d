// The cheque register: cheques entered by hand for a customer chosen in the search or for someone
// who is no customer, altered and deleted, each save committed with its activity-log line.

#include "../accounts_payables/CashFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Edit.h"
#include "receivables/ReceivablesWindows.h"
#include "receivables/ReceivedCheques.h"
#include "receivables/U_Cadchec.h"
#include "receivables/U_Pesqclich.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"
#include "receivables/U_Recebimento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace receivablestest {
namespace {

// Drives the cheque register window as a user would and compares three results: what the window
// shows, the row committed in CHEQUES and the day's activity log. SetUp gives each test two
// customers and a newly activated window. An entry starts with BtNovo or BtAlterar, because the
// window is idle and its customer field closed until then; the customer and the cheque's fields
// follow, and BtGravar or BtCancelar ends it. The helpers share the window and the scripted
// answers to dialogs, which have to be queued before the click that needs them.
class ChequeRegister : public cashtest::CashFixture {
protected:
    void SetUp() override {
        // The key is kept because tests compare it with the code shown in the window and with the
        // CLIENTE column. The second customer gives the search by name someone else to tell apart
        // from this one.
        customer = addCustomer({{QStringLiteral("CLI_NOME"), QStringLiteral("MARIA DAS PEDRAS")}, {QStringLiteral("CLI_CPF"), QStringLiteral("111.111.111-11")}, {QStringLiteral("CLI_TIPO"), 1}});
        addCustomer({{QStringLiteral("CLI_NOME"), QStringLiteral("ANTONIO ALVES")}, {QStringLiteral("CLI_CPF"), QStringLiteral("222.222.222-22")}, {QStringLiteral("CLI_TIPO"), 1}});
        w = std::make_unique<TF_Cadcheq>();
        activate(w.get());
    }
    // The window is destroyed here, while the fixture it works with is still whole.
    void TearDown() override { w.reset(); }

    // The customer found by a part of the name in the search, as the user picks it.
    void chooseCustomer(const QString& part) {
        // The handler is queued before the click, since the search opens as a modal dialog during
        // it. It only types part of the name; tests then check which customer came back.
        scripted.modal().expect(QStringLiteral("F_Pesqclich"), [&](QDialog& d) {
            typeKeyByKey(dynamic_cast<TF_Pesqclich&>(d).Edit1(), part);
        });
        click(w->BtPesquisa());
    }
    void typeCheque(const QString& number, const QString& value) {
        // Focus moves as it would under a user's hands, into the bank list and out to the branch.
        // The last step takes it off the value field, so that the entry there is finished before
        // the test goes on.
        focus(w->CbBancos());
        w->CbBancos()->setCurrentText(QStringLiteral("341 - Banco Itaú S.A."));
        focus(w->EdAgencia());
        typeText(w->EdAgencia(), QStringLiteral("0456"));
        typeText(w->EdConta(), QStringLiteral("12345-6"));
        typeText(w->EdCheque(), number);
        replaceText(w->EdValor(), value);
        focus(w->DtPara());
    }
    void saveIt() { click(w->BtGravar()); }
    // Looks the cheque up by its number, so each test uses numbers of its own. An empty map means
    // no such row was committed.
    QVariantMap cheque(const QString& number) {
        return committedRow(QStringLiteral("CHEQUES"), QStringLiteral("DOCUMENTO"), number);
    }

    int customer = 0;
    std::unique_ptr<TF_Cadcheq> w;
};

TEST_F(ChequeRegister, TheMainWindowOpensTheChequeWindows) {
    receivables::registerWindows();
    for (const char* name : {"TF_Cadcheq", "TF_Destch", "TF_Baixach", "TF_Consch", "TF_Transch"}) {
        const QString className = QString::fromLatin1(name);
        std::unique_ptr<QDialog> window(shell::createWindow(className, nullptr));
        ASSERT_NE(window, nullptr) << name;
        // A non-null dialog is not enough: its real class must be the one asked for.
        EXPECT_EQ(window->metaObject()->className(), className.toStdString()) << "a stand-in";
    }
    TF_Recebimento::setDocumentPrint({});   // no print form left behind for the other tests
}

TEST_F(ChequeRegister, ACustomersChequeIsSavedWithItsLogLineAndAlteringKeepsTheOrderAndAddsToTheTotal) {
    EXPECT_EQ(w->LbTotal()->text(), QStringLiteral("0,00"));
    click(w->BtNovo());
    EXPECT_FALSE(w->BtNovo()->isEnabled());
    EXPECT_TRUE(w->BtGravar()->isEnabled());
    EXPECT_EQ(w->DtPara()->date(), QDate::currentDate());
    chooseCustomer(QStringLiteral("pedras"));
    EXPECT_EQ(w->EdCliente()->text(), QString::number(customer));
    EXPECT_EQ(w->EdNome()->text(), QStringLiteral("MARIA DAS PEDRAS"));
    typeText(w->EdPedido(), QStringLiteral("12a"));   // a letter types a zero
    EXPECT_EQ(w->EdPedido()->text(), QStringLiteral("120"));
    typeCheque(QStringLiteral("000777"), QStringLiteral("100"));
    // The one text chosen in the list, "341 - Banco Itaú S.A.", is split at the dash into the code
    // 341 and the bank's name.
    EXPECT_EQ(w->EdBanco()->text(), QStringLiteral("341"));
    EXPECT_EQ(w->EdNomeBanco()->text(), QStringLiteral("Banco Itaú S.A."));
    // A due date thirty days ahead keeps DTVEN distinguishable from DATA, which must still be
    // today.
    w->DtPara()->setDate(QDate::currentDate().addDays(30));
    saveIt();

    QVariantMap c = cheque(QStringLiteral("000777"));
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(c.value(QStringLiteral("CLIENTE")).toInt(), customer);
    EXPECT_EQ(c.value(QStringLiteral("EMITENTE")).toString(), QStringLiteral("MARIA DAS PEDRAS"));
    EXPECT_EQ(c.value(QStringLiteral("PEDIDO")).toInt(), 120);
    EXPECT_EQ(c.value(QStringLiteral("AGENCIA")).toString(), QStringLiteral("0456"));
    EXPECT_EQ(c.value(QStringLiteral("DTVEN")).toDate(), QDate::currentDate().addDays(30));
    EXPECT_EQ(c.value(QStringLiteral("DATA")).toDate(), QDate::currentDate());
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("VALOR")).toDouble(), 100.0);
    // These columns must be NULL, not merely empty: an empty string would fail isNull.
    for (const char* flag : {"BX", "PRED", "DTBX", "DESTINO"})
        EXPECT_TRUE(c.value(QString::fromLatin1(flag)).isNull()) << flag;
    const QString log = todaysLog();
    EXPECT_TRUE(log.contains(QStringLiteral("-FINANCEIRO - CADASTRAMENTO DE CHEQUES RECEBIDOS"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(" - INCLUSÃO DE CHEQUES NO CADASTRO DE CHEQUES RECEBIDOS - DATA = "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(" - N° CHEQUE = 000777 - VENCIMENTO = "))) << log.toStdString();
    EXPECT_EQ(w->LbTotal()->text(), QStringLiteral("100,00"));
    EXPECT_EQ(w->mode(), TF_Cadcheq::Mode::Idle);
    EXPECT_FALSE(w->EdCliente()->isEnabled());

    // A second cheque, then the first one altered with the order field emptied.
    click(w->BtNovo());
    chooseCustomer(QStringLiteral("pedras"));
    typeCheque(QStringLiteral("000778"), QStringLiteral("100"));
    saveIt();
    // An older cheque of the same customer, its entry day in the past.
    t.exec(QStringLiteral("update CHEQUES set DATA = '01.03.2024' where DOCUMENTO = '000777'"));
    // The update above went around the window, so its query is reopened to read the new date. The
    // row must then be located, because BtAlterar works on the cheque being shown.
    w->Qy_Cheques().reopen();
    ASSERT_TRUE(w->Qy_Cheques().locate(QStringLiteral("DOCUMENTO"), QStringLiteral("000777")));
    EXPECT_EQ(w->EdCheque()->text(), QStringLiteral("000777"));   // the row reached is shown
    click(w->BtAlterar());
    EXPECT_EQ(w->mode(), TF_Cadcheq::Mode::Altered);
    EXPECT_FALSE(w->BtPesquisa()->isEnabled());
    replaceText(w->EdPedido(), {});
    focus(w->EdCliente());
    EXPECT_EQ(w->EdCliente()->text(), QString::number(customer));   // the cheque's own customer stays
    replaceText(w->EdValor(), QStringLiteral("100"));
    saveIt();
    c = cheque(QStringLiteral("000777"));
    // The order field was emptied before saving, yet the stored 120 survives.
    EXPECT_EQ(c.value(QStringLiteral("PEDIDO")).toInt(), 120);
    // Saving an alteration stamps the entry day again: 01.03.2024 becomes today.
    EXPECT_EQ(c.value(QStringLiteral("DATA")).toDate(), QDate::currentDate());
    // The total adds up saves, not cheques: 100 and 100 for the two entries, then 100 again for
    // the alteration, although the two rows together are worth 200.
    EXPECT_EQ(w->LbTotal()->text(), QStringLiteral("300,00"));
    EXPECT_TRUE(todaysLog().contains(QStringLiteral(" - ALTERAÇÃO DE CHEQUES NO CADASTRO DE CHEQUES RECEBIDOS")));
    EXPECT_EQ(w->Qy_Cheques().recordCount(), 2);   // the grid lists that customer's cheques
}

TEST_F(ChequeRegister, AThirdPartyChequeKeepsTheNonCustomerCodeAndTheNameTyped) {
    click(w->BtNovo());
    // Ticking the box fills in the non-customer code and opens the name field, which must be
    // enabled before anything can be typed.
    click(w->CkTerceiro());
    EXPECT_EQ(w->EdCliente()->text(), receivables::cheques::kNonCustomerText);
    ASSERT_TRUE(w->EdNome()->isEnabled());
    typeText(w->EdNome(), QStringLiteral("JOSÉ TERCEIRO"));
    // Entering the code again sends the user back to the name; the code stays.
    focus(w->EdPedido());
    w->EdCliente()->setFocus(Qt::TabFocusReason);
    settle();
    // The focus was given to the code field but must end on the name, so settle runs before it is
    // read.
    EXPECT_EQ(w->focusWidget(), w->EdNome());
    EXPECT_EQ(w->EdCliente()->text(), receivables::cheques::kNonCustomerText);
    EXPECT_EQ(w->EdNome()->text(), QStringLiteral("JOSÉ TERCEIRO"));
    typeCheque(QStringLiteral("000900"), QStringLiteral("250,5"));
    saveIt();
    const QVariantMap c = cheque(QStringLiteral("000900"));
    EXPECT_EQ(c.value(QStringLiteral("CLIENTE")).toInt(), receivables::cheques::kNonCustomer);
    EXPECT_EQ(c.value(QStringLiteral("EMITENTE")).toString(), QStringLiteral("JOSÉ TERCEIRO"));
    // With no order typed, PEDIDO is stored as NULL rather than zero.
    EXPECT_TRUE(c.value(QStringLiteral("PEDIDO")).isNull());
    // The comma typed in "250,5" is the decimal separator, so 250.5 is stored.
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("VALOR")).toDouble(), 250.5);
}

TEST_F(ChequeRegister, DeletingAChequeLogsItAndCancellingWritesNothing) {
    click(w->BtNovo());
    chooseCustomer(QStringLiteral("alves"));
    typeCheque(QStringLiteral("000555"), QStringLiteral("80"));
    // The entry is complete when it is cancelled, so a count of zero shows that filling the fields
    // writes nothing by itself.
    click(w->BtCancelar());
    EXPECT_EQ(committedCount(QStringLiteral("CHEQUES")), 0);
    EXPECT_EQ(w->mode(), TF_Cadcheq::Mode::Idle);

    click(w->BtNovo());
    chooseCustomer(QStringLiteral("alves"));
    typeCheque(QStringLiteral("000555"), QStringLiteral("80"));
    saveIt();
    ASSERT_EQ(committedCount(QStringLiteral("CHEQUES")), 1);
    // Deletion asks first. No must leave the row in place, and the second click must ask again
    // before Yes removes it.
    scripted.messages().expectConfirmation(QStringLiteral("Tem certeza que desja excluir este lançamento"), Button::No);
    click(w->BtExcluir());
    EXPECT_EQ(committedCount(QStringLiteral("CHEQUES")), 1);
    scripted.messages().expectConfirmation(QStringLiteral("Tem certeza que desja excluir este lançamento"), Button::Yes);
    click(w->BtExcluir());
    EXPECT_EQ(committedCount(QStringLiteral("CHEQUES")), 0);
    EXPECT_TRUE(todaysLog().contains(QStringLiteral("EXCLUSÃO DE CHEQUES NO CADASTRO DE CHEQUES RECEBIDOS - DATA = ")));
    // No order was given, so the log has nothing between "PEDIDO = " and the next dash. The bank's
    // code and name are joined by a bare hyphen here, unlike in the list.
    EXPECT_TRUE(todaysLog().contains(QStringLiteral("ANTONIO ALVES - PEDIDO =  - BANCO = 341-Banco Itaú S.A.")));
    EXPECT_TRUE(w->EdCheque()->text().isEmpty());   // nothing left to show
}

} // namespace
} // namespace receivablestest
