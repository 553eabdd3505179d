// A letter presses the button a click would press once the box is left: the box's exit runs first,
// and what it shows (a message, a question, the focus sent elsewhere) decides, in windows beyond the
// order's item line. Also the letters that put the focus in the record's first box, and "&Sair" of
// the product receipt from every control of both pages.

#include "ProgramFixture.h"

#include "operations/U_Lancol.h"
#include "orders_products/U_Vendasd.h"
#include "orders_products/VendasVariables.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Edit.h"
#include "purchasing_stock/InvoiceDataPage.h"
#include "purchasing_stock/U_Entra.h"
#include "receivables/ManualReceivables.h"
#include "registers/U_Clientes.h"
#include "receivables/U_Lanrec.h"
#include "receivables/U_Transfere.h"
#include "reports/CommissionPayment.h"
#include "reports/U_Pgvende.h"
#include "shell/PasswordHash.h"
#include "shell/U_Empresa.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QStackedWidget>
#include <QTabBar>
#include <QPushButton>
#include <QTabWidget>

using namespace testsupport;

namespace programtest {
namespace {

template <class T = QWidget>
T* child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QWidget* focused(QWidget& window) {
    QWidget* f = QApplication::focusWidget();
    return f ? f : &window;
}

class LetterAfterExit : public ProgramFixture {
protected:
    double balance(const char* account) {
        return scalar(QStringLiteral("select SALDO from CONTAS where CONTA = :P1"), {QString::fromLatin1(account)}).toDouble();
    }
    int cashRows() { return scalar(QStringLiteral("select count(*) from CAIXA")).toInt(); }
    // Two accounts with their balances and no movement yet.
    void addAccounts() {
        execAll({"INSERT INTO CONTAS (CONTA, BANCO, DESCRI, SALDO) VALUES ('CX', '000', 'CAIXA', 100)",
                 "INSERT INTO CONTAS (CONTA, BANCO, DESCRI, SALDO) VALUES ('BB', '001', 'BANCO DO BRASIL', 200)"});
    }
};

// The transfer's "&Gravar" writes money without a question and is the only G: the letter presses
// it from "Valor:" once the box is left (the amount as the box then shows it), and again finds no
// enabled G, so the transfer is written once.
TEST_F(LetterAfterExit, TheTransferTypedIsWrittenOnceByItsLetterPressedTwice) {
    addAccounts();
    const int rowsBefore = cashRows();
    TF_Transfere w;
    activate(&w);
    typeText(child(w, "EdDaConta"), QStringLiteral("CX"));
    pressKey(child(w, "EdDaConta"), Qt::Key_Tab);
    typeText(child(w, "EdParaConta"), QStringLiteral("BB"));
    pressAltLetter(child(w, "EdParaConta"), QLatin1Char('i'));
    ASSERT_TRUE(child(w, "BtGravar")->isEnabled());
    auto* amount = child(w, "EdValor");
    replaceText(amount, QStringLiteral("57"));
    pressAltLetter(amount, QLatin1Char('g'));
    pressAltLetter(focused(w), QLatin1Char('g'));
    EXPECT_EQ(cashRows(), rowsBefore + 2);
    EXPECT_DOUBLE_EQ(balance("CX"), 43.0);
    EXPECT_DOUBLE_EQ(balance("BB"), 257.0);
    scripted.verify();
}

// An account the exit does not find is said by a message box, which takes the press: nothing is
// written, and "&Gravar" still waits.
TEST_F(LetterAfterExit, AnAccountTheExitDoesNotFindStopsTheTransfersLetter) {
    addAccounts();
    const int rowsBefore = cashRows();
    TF_Transfere w;
    activate(&w);
    typeText(child(w, "EdDaConta"), QStringLiteral("CX"));
    pressAltLetter(child(w, "EdDaConta"), QLatin1Char('i'));
    replaceText(child(w, "EdValor"), QStringLiteral("57"));
    typeText(child(w, "EdParaConta"), QStringLiteral("ZZ"));
    scripted.messages().expectMessage(QStringLiteral("Esta Conta Não Existe"));
    pressAltLetter(child(w, "EdParaConta"), QLatin1Char('g'));
    scripted.verify();
    EXPECT_EQ(cashRows(), rowsBefore);
    EXPECT_DOUBLE_EQ(balance("CX"), 100.0);
    EXPECT_TRUE(child(w, "BtGravar")->isEnabled());
}

// "&Confirma" of a commission payment waits for "Despesa:" to be left. While it waits no control
// of the window answers C: the letter leaves nothing and presses nothing, as a click on the
// disabled button does.
TEST_F(LetterAfterExit, ALetterWhoseOnlyButtonWaitsForTheExitLeavesTheBoxAlone) {
    TF_Pgvende w;
    activate(&w);
    auto* expense = child(w, "DBLookupComboBox2");
    auto* confirm = child<QAbstractButton>(w, "BitBtn1");
    ASSERT_FALSE(confirm->isEnabled());
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        ASSERT_FALSE(b->isVisible() && b->isEnabled() && b->text().contains(QStringLiteral("&C"), Qt::CaseInsensitive))
            << b->text().toStdString();
    pressAltLetter(expense, QLatin1Char('c'));
    EXPECT_EQ(QApplication::focusWidget(), expense);
    EXPECT_FALSE(confirm->isEnabled());
    scripted.verify();
}

// "Extra Caixa" asks for an administrator's password in its panel; the password box's exit says
// "Usuario Não Localizado", or asks "Usuario Não Autorizado...", whatever the answer. The letter
// that left the box presses nothing behind either; pressed again, from where the message left the
// focus, it presses "&Confirma" (which refuses the empty payment).
TEST_F(LetterAfterExit, TheReleasePasswordsMessageOrQuestionTakesTheCommissionLetter) {
    addUser(QStringLiteral("00003"), QStringLiteral("VENDEDORA"), shell::hashPassword(QStringLiteral("VEN123")),
            QString(140, QLatin1Char('S')), QStringLiteral("N"));
    struct Case {
        const char* password;
        ui::MessageRequest::Kind kind;
        const char* text;
        ui::Button answer;
    };
    const Case cases[] = {
        {"NINGUEM", ui::MessageRequest::Kind::Message, "Usuario Não Localizado", ui::Button::Ok},
        {"VEN123", ui::MessageRequest::Kind::Confirmation, "Usuario Não Autorizado...", ui::Button::Yes},
        {"VEN123", ui::MessageRequest::Kind::Confirmation, "Usuario Não Autorizado...", ui::Button::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.password) + " answered " + std::to_string(int(c.answer)));
        TF_Pgvende w;
        activate(&w);
        auto* expense = child(w, "DBLookupComboBox2");
        auto* confirm = child<QAbstractButton>(w, "BitBtn1");
        auto* password = child(w, "Edit4");
        focus(expense);
        pressKey(expense, Qt::Key_Tab);
        ASSERT_TRUE(confirm->isEnabled());
        click(child(w, "CheckBox1"));
        ASSERT_EQ(QApplication::focusWidget(), password);
        typeText(password, QString::fromLatin1(c.password));
        scripted.messages().expect(c.kind, QString::fromUtf8(c.text), {c.answer, {}});
        pressAltLetter(password, QLatin1Char('c'));
        scripted.verify();

        scripted.messages().expectMessage(reports::kRequiredFields);
        pressAltLetter(focused(w), QLatin1Char('c'));
        scripted.verify();
        w.close();
    }
}

// A key that answers the program's own message box.
struct Answer {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// The release password of a user who is no administrator typed in the commission payment's panel
// and left by Alt+C: the question "Usuario Não Autorizado..." is asked by the program's own message
// box and answered by the key. Every box shown, in order (one seen again marked so), and whether the
// window is still open.
struct Asked {
    QStringList shown;
    bool windowOpen = false;
};
Asked answerTheReleaseQuestion(const Answer& a) {
    TF_Pgvende w;
    activate(&w);
    auto* expense = w.findChild<QWidget*>(QStringLiteral("DBLookupComboBox2"));
    auto* password = w.findChild<QWidget*>(QStringLiteral("Edit4"));
    focus(expense);
    pressKey(expense, Qt::Key_Tab);
    click(w.findChild<QWidget*>(QStringLiteral("CheckBox1")));
    typeText(password, QStringLiteral("VEN123"));

    // The first box is answered by the key, any other by Escape.
    Asked asked;
    QTimer answering;
    answering.setInterval(20);
    QObject::connect(&answering, &QTimer::timeout, [&asked, &a] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        const bool first = asked.shown.isEmpty();
        asked.shown << box->text() + (box->property("seen").toBool() ? QStringLiteral(" (still open)") : QString());
        box->setProperty("seen", true);
        QWidget* target = box->focusWidget() ? box->focusWidget() : box;
        if (!first) {
            QTest::keyClick(target, Qt::Key_Escape);
            return;
        }
        if (a.modifiers & Qt::AltModifier)
            QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(target, a.key, a.modifiers);
        if (a.modifiers & Qt::AltModifier) {
            QWidget* now = QApplication::focusWidget();
            QTest::keyRelease(now ? now : target, Qt::Key_Alt);
        }
    });
    answering.start();
    ui::MessageHost* scriptedHost = &ui::Messages::host();
    ui::Messages::setHost(nullptr);
    pressAltLetter(password, QLatin1Char('c'));
    settle();
    ui::Messages::setHost(scriptedHost);
    answering.stop();
    asked.windowOpen = w.isVisible();
    w.close();
    return asked;
}

// The question answered by its default answer (Enter, Space) or Escape: the answer's key presses
// nothing of the window behind the box, neither "&Confirma" (whose refusal would be a second box)
// nor anything else.
TEST_F(LetterAfterExit, TheKeyThatAnswersTheExitsQuestionPressesNothingBehindIt) {
    addUser(QStringLiteral("00003"), QStringLiteral("VENDEDORA"), shell::hashPassword(QStringLiteral("VEN123")),
            QString(140, QLatin1Char('S')), QStringLiteral("N"));
    for (const Answer& a : {Answer{"Enter", Qt::Key_Return, Qt::NoModifier}, Answer{"Space", Qt::Key_Space, Qt::NoModifier},
                            Answer{"Escape", Qt::Key_Escape, Qt::NoModifier}}) {
        SCOPED_TRACE(a.name);
        const Asked asked = answerTheReleaseQuestion(a);
        EXPECT_EQ(asked.shown, QStringList{QStringLiteral("Usuario Não Autorizado...")});
        EXPECT_TRUE(asked.windowOpen);
    }
    scripted.verify();
}

// The order's exit of the installation recording sends the focus to its list when the order has
// installations: no refusal and no panel, so "&Sair" pressed by its letter from the order box closes
// the window, as a click does. An order without installations is said, and "&Sair" waits.
TEST_F(LetterAfterExit, AnExitThatSendsTheFocusToTheListStillLetsTheLetterPress) {
    execAll({
        "INSERT INTO MOVIMENTO (CODIGO, TIPO, CODCLI, NOMCLI, DATA, VENDEDOR, VALOR) VALUES (500, '2', '1', 'ANA COSTA', 'TODAY', 'BETO', 100)",
        "INSERT INTO MOVIMENTO (CODIGO, TIPO, CODCLI, NOMCLI, DATA, VENDEDOR, VALOR) VALUES (501, '2', '1', 'ANA COSTA', 'TODAY', 'BETO', 100)",
        "INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO, DATA, DESCRICAO, DESCRICAO1, TIPO_ITEM, UM, QTDE, PR_CUSTO, AMBIENTE) "
        "VALUES (1, 500, '2', 'TODAY', 'COLOCACAO DE PIA', 'COLOCACAO', '4', 'ML', 10, 12.5, 'COZINHA')",
    });
    {
        TF_Lancol w;
        activate(&w);
        typeText(child(w, "EdPedido"), QStringLiteral("501"));
        scripted.messages().expectMessage(QStringLiteral("Não existe coloção para ser lançada..."));
        pressAltLetter(child(w, "EdPedido"), QLatin1Char('s'));
        scripted.verify();
        EXPECT_TRUE(w.isVisible());
        w.close();
    }
    TF_Lancol w;
    activate(&w);
    typeText(child(w, "EdPedido"), QStringLiteral("500"));
    pressAltLetter(child(w, "EdPedido"), QLatin1Char('s'));
    EXPECT_FALSE(w.isVisible());
    scripted.verify();
}

// The slab number's exit: a number it does not find is said, and "&Gravar" is not pressed behind
// the message; a click on "&Gravar" with the next number typed enters the slab and then asks about
// the deadline, and so does Alt+G; the supervisor's panel the discount's exit opens takes the
// letter.
TEST_F(LetterAfterExit, TheSlabNumbersMessageAndTheDiscountsPanelStopTheLetter) {
    addShopRows();
    orders_products::resetVendasVariables();
    for (const char* number : {"000000001", "000000002", "000000003"})
        exec(QStringLiteral("INSERT INTO CHAPA (CODIGO, NUMERO, DESCRICAO, COMP, ALTURA, QTDE_M2, VL_VENDA, VL_CUSTO, MOEDA, "
                            "CODPRO, NLOTE, STATUS) VALUES (:P1, :P2, 'CHAPA', 2, 1.5, 3, 100, 50, 'Real', 1, 77, '0')"),
             {QString::fromLatin1(number).toInt(), QString::fromLatin1(number)});
    const auto workRows = [this] { return scalar(QStringLiteral("select count(*) from X_MOVITEMP")).toInt(); };
    TF_Vendasd v;
    activate(&v);
    settle();
    scripted.modal().expect(QStringLiteral("F_Pesclivend"), [](QDialog& d) {
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("ana"));
    });
    click(v.BitBtn1());
    scripted.verify();
    v.DBLookupComboBox1()->setKeyValue(QStringLiteral("FABIA VENDEDORA"));
    replaceText(v.Edit16(), QStringLiteral("10 dias"));
    replaceText(v.Edit10(), QStringLiteral("000000001"));
    pressKey(v.Edit10(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), v.Edit10());
    ASSERT_TRUE(v.BitBtn2()->isEnabled());
    ASSERT_EQ(workRows(), 1);

    replaceText(v.Edit10(), QStringLiteral("000000009"));
    scripted.messages().expect(ui::MessageRequest::Kind::Message, {});
    pressAltLetter(v.Edit10(), QLatin1Char('g'));
    scripted.verify();
    EXPECT_EQ(workRows(), 1);

    // A click on "&Gravar" with the next number typed: the slab is entered, then the save asks.
    replaceText(v.Edit10(), QStringLiteral("000000002"));
    scripted.messages().expectConfirmation(QStringLiteral("10 dias, Confirma Este prazo para entrega?"), ui::Button::No);
    click(v.BitBtn2());
    scripted.verify();
    ASSERT_EQ(workRows(), 2);

    // Alt+G does as the click: the exit enters the slab and readies the box for the next one,
    // which refuses nothing, and "&Gravar" asks.
    replaceText(v.Edit10(), QStringLiteral("000000003"));
    scripted.messages().expectConfirmation(QStringLiteral("10 dias, Confirma Este prazo para entrega?"), ui::Button::No);
    pressAltLetter(v.Edit10(), QLatin1Char('g'));
    scripted.verify();
    ASSERT_EQ(workRows(), 3);

    // A discount over the last rung opens the supervisor's panel with the focus in its password:
    // the letter that left the discount presses nothing behind it.
    exec(QStringLiteral("UPDATE PARAM SET LIMITE_C1 = 2, LIMITE_C2 = 4, LIMITE_C3 = 6, LIMITE_C4 = 8, LIMITE_C5 = 10, "
                        "REDUTOR_1 = 5, REDUTOR_2 = 10, REDUTOR_3 = 15, REDUTOR_4 = 20, REDUTOR_5 = 50"));
    replaceText(v.RealEdit13(), QStringLiteral("300"));
    pressAltLetter(v.RealEdit13(), QLatin1Char('c'));
    EXPECT_TRUE(v.Panel6()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), v.Edit7());
    scripted.verify();
    v.close();
}

// The manual receivables: a customer the exit does not find is said, and "&Incluir" (enabled by
// the customer found before) is not pressed behind the message; a customer found is taken by the
// exit and "&Incluir" pressed, with the focus in the entry date, where typing lands. The letter
// again finds "&Incluir" disabled and leaves the date as it is.
TEST_F(LetterAfterExit, TheReceivablesCustomerIsTakenBeforeIncluirIsPressed) {
    addShopRows();
    TF_Lanrec w;
    activate(&w);
    auto* customer = child<QLineEdit>(w, "Edit1");
    auto* entryDate = child<QLineEdit>(w, "MaskEdit1");
    auto* save = child(w, "BtGravar");
    typeText(customer, QStringLiteral("1"));
    pressKey(customer, Qt::Key_Tab);
    ASSERT_TRUE(child(w, "BtIncluir")->isEnabled());

    replaceText(customer, QStringLiteral("999"));
    scripted.messages().expectMessage(receivables::lanrec::customerNotFound);
    pressAltLetter(customer, QLatin1Char('i'));
    scripted.verify();
    EXPECT_FALSE(save->isEnabled());

    replaceText(customer, QStringLiteral("2"));
    pressAltLetter(customer, QLatin1Char('i'));
    ASSERT_TRUE(save->isEnabled());
    ASSERT_EQ(QApplication::focusWidget(), entryDate);
    EXPECT_EQ(child<QLabel>(w, "Label2")->text(), QStringLiteral("BRUNO LIMA"));
    pressAltLetter(entryDate, QLatin1Char('i'));
    EXPECT_EQ(QApplication::focusWidget(), entryDate);
    replaceText(entryDate, QStringLiteral("01022026"));
    EXPECT_EQ(entryDate->text(), QStringLiteral("01/02/2026"));
    scripted.verify();
}

// "Dados da Empresa": "&Alterar" by its letter, from the button itself or from the last box, puts
// the focus in the address; the letter again (the button now disabled) leaves it there, and the
// address typed, Spaces and all, lands in the box with the window still open.
TEST_F(LetterAfterExit, TheCompanysAddressTakesWhatIsTypedAfterAlterar) {
    for (const char* from : {"BtAlterar", "DBEditSITE", "BtSair"}) {
        SCOPED_TRACE(from);
        TF_Empresa w;
        activate(&w);
        auto* address = child<QLineEdit>(w, "DBEditENDERECO");
        focus(child(w, from));
        pressAltLetter(child(w, from), QLatin1Char('a'));
        ASSERT_EQ(QApplication::focusWidget(), address);
        pressAltLetter(address, QLatin1Char('a'));
        ASSERT_EQ(QApplication::focusWidget(), address);
        address->selectAll();
        typeText(address, QStringLiteral("RUA DAS PEDRAS 10"));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(address->text(), QStringLiteral("RUA DAS PEDRAS 10"));
        EXPECT_TRUE(child(w, "BtGrava")->isEnabled());
        w.close();
    }
    scripted.verify();
}

// The customer register: "&Incluir" by its letter from a box of a contact page turns the pages back
// to "Dados Pessoais" and puts the focus in the first box, where the type typed lands.
TEST_F(LetterAfterExit, TheCustomerRegistersIncluirFromAContactPageTurnsBackToTheFirstBox) {
    addShopRows();
    TF_Clientes w;
    activate(&w);
    auto* pages = child<QTabWidget>(w, "PageControl1");
    auto* first = child<QLineEdit>(w, "DBEdit2");
    QLineEdit* contactBox = pages->widget(2)->findChildren<QLineEdit*>().value(0);
    ASSERT_NE(contactBox, nullptr);
    bringIntoView(contactBox);
    ASSERT_EQ(pages->currentIndex(), 2);
    focus(contactBox);
    pressAltLetter(QApplication::focusWidget() ? QApplication::focusWidget() : &w, QLatin1Char('i'));
    EXPECT_EQ(pages->currentIndex(), 0);
    ASSERT_EQ(QApplication::focusWidget(), first);
    typeText(QApplication::focusWidget(), QStringLiteral("1"));
    EXPECT_EQ(first->text().trimmed(), QStringLiteral("1"));
    EXPECT_TRUE(contactBox->text().isEmpty());
    w.close();
    scripted.verify();
}

// The product receipt's "&Sair" stands outside the pages: Alt+S from every control of "Entrada"
// and of "Dados da Nota", the invoice data being typed or not, closes the window.
TEST_F(LetterAfterExit, TheProductReceiptsSairAnswersFromEveryControlOfBothPages) {
    addPurchaseOrders();
    // Shown on its page, whichever page is turned to.
    const auto shown = [](QWidget* c, QWidget* window) {
        for (QWidget* w = c; w && w != window; w = w->parentWidget())
            if (w->isHidden() && !qobject_cast<QStackedWidget*>(w->parentWidget()))
                return false;
        return true;
    };
    const auto controlsOf = [&shown](TF_Entra& w) {
        QList<QWidget*> out;
        for (QWidget* c : w.findChildren<QWidget*>())
            if (c->window() == &w && (c->focusPolicy() & Qt::TabFocus) && c->isEnabled() && !qobject_cast<QTabBar*>(c) &&
                !qobject_cast<QTabWidget*>(c) && !qobject_cast<QStackedWidget*>(c) && shown(c, &w))
                out << c;
        return out;
    };
    const auto open = [](TF_Entra& w, bool typingInvoice) {
        activate(&w);
        if (typingInvoice) {
            bringIntoView(w.TabSheet2->BitBtn3);
            click(w.TabSheet2->BitBtn3);
            ASSERT_TRUE(w.TabSheet2->isEditing());
        }
    };
    for (bool typingInvoice : {false, true}) {
        QStringList names;
        {
            TF_Entra probe(2);
            open(probe, typingInvoice);
            for (QWidget* c : controlsOf(probe))
                names << c->objectName() + QLatin1Char('/') + QString::fromLatin1(c->metaObject()->className());
            probe.close();
        }
        ASSERT_GT(names.size(), 10) << names.join(u' ').toStdString();
        for (int i = 0; i < names.size(); ++i) {
            SCOPED_TRACE((typingInvoice ? "typing the invoice, from " : "from ") + names.at(i).toStdString());
            TF_Entra w(2);
            open(w, typingInvoice);
            const QList<QWidget*> controls = controlsOf(w);
            ASSERT_EQ(controls.size(), names.size());
            QWidget* control = controls.at(i);
            bringIntoView(control);
            focus(control);
            ASSERT_EQ(QApplication::focusWidget(), control);
            pressAltLetter(control, QLatin1Char('s'));
            EXPECT_FALSE(w.isVisible());
            w.close();
        }
    }
    scripted.verify();
}

} // namespace
} // namespace programtest
