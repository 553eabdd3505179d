// The tabbed registers when a refusal names a box on another page than the one shown: the tab of
// the box's page is turned, so the tab bar marks the page the focus is in, Ctrl+Tab counts from it
// and a click on another tab shows that page. A walk over the registers with pages: the save
// checks of the customers, and the checks a box makes when it is left for another tab (a CPF that
// is no CPF, a product without its description).

#include "ProductFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/MaskEdit.h"
#include "registers/FieldEdits.h"
#include "registers/U_Clientes.h"
#include "registers/U_Funcionarios.h"
#include "registers/U_Produto.h"
#include "shell/CallerFlags.h"

#include <QApplication>
#include <QDate>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace {

class TabbedPages : public registerstest::ProductFixture {
protected:
    // Clicks the tab, as a user does.
    static void clickTab(QTabWidget* tabs, int index) {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(index).center());
        settle();
    }
    static int pageOf(QTabWidget* tabs, const QWidget* box) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(box))
                return i;
        return -1;
    }
    // The box has the focus, its page is shown and its tab marked.
    static void expectShownByItsTab(QTabWidget* tabs, QWidget* box) {
        EXPECT_EQ(QApplication::focusWidget(), box);
        const int page = pageOf(tabs, box);
        EXPECT_EQ(tabs->currentIndex(), page);
        EXPECT_EQ(tabs->tabBar()->currentIndex(), page);
        EXPECT_TRUE(box->isVisible());
    }
    // A click on another tab shows that page, and a click back shows the box's page again.
    static void expectOtherTabsShown(QTabWidget* tabs, QWidget* box) {
        const int page = pageOf(tabs, box);
        const int other = page == 0 ? 1 : 0;
        clickTab(tabs, other);
        EXPECT_EQ(tabs->currentIndex(), other);
        EXPECT_TRUE(tabs->widget(other)->isVisible());
        EXPECT_FALSE(box->isVisible());
        clickTab(tabs, page);
        EXPECT_TRUE(box->isVisible());
    }
};

} // namespace

// "&Grava" pressed while a contact page is shown: each save check names a box of "Dados Pessoais",
// whose tab is turned; Ctrl+Tab then goes on to "Contato-1", the page after it.
TEST_F(TabbedPages, TheCustomersSaveChecksTurnTheTabOfTheBoxTheyName) {
    TF_Clientes w;
    activate(&w);
    QTabWidget* tabs = w.pages();
    const QString cpf = QStringLiteral("52998224725");
    const QString rua = QStringLiteral("Rua A, 1");
    const QString cep = QStringLiteral("01001-000");
    const struct {
        const char* what;
        QString number, street, postalCode, billingStreet, billingPostalCode;
        QString message;
        const char* box;
    } cases[] = {
        {"no number", {}, rua, cep, rua, cep, QStringLiteral("É obrigatório informar o CPF/CNPJ"), "CLI_CPF"},
        {"street without billing street", cpf, rua, cep, {}, cep, QStringLiteral("É obrigatório informar o endereço de entrega"),
         "CLI_END_COB"},
        {"no postal code", cpf, rua, {}, rua, cep, QStringLiteral("É obrigatório informar o CEP no endereço do cliente"),
         "CLI_CEP"},
        {"no billing postal code", cpf, rua, cep, rua, {}, QStringLiteral("É obrigatório informar o CEP no endereço de cobrança"),
         "CLI_CEP_COB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        click(w.bt_inclui());
        typeText(w.DBEdit2(), QStringLiteral("1"));
        pressKey(w.DBEdit2(), Qt::Key_Return);
        typeText(w.DBEdit6(), QStringLiteral("Fulano"));
        if (!c.number.isEmpty()) {
            replaceText(w.DBEdit7(), c.number);
            pressKey(w.DBEdit7(), Qt::Key_Return);
        }
        const std::pair<const char*, QString> typed[] = {{"CLI_ENDERECO", c.street},
                                                         {"CLI_CEP", c.postalCode},
                                                         {"CLI_END_COB", c.billingStreet},
                                                         {"CLI_CEP_COB", c.billingPostalCode}};
        for (const auto& [column, value] : typed)
            if (!value.isEmpty())
                replaceText(w.fieldBox(QString::fromLatin1(column)), value);
        clickTab(tabs, 2);   // "Contato-2"
        ASSERT_EQ(tabs->currentIndex(), 2);
        scripted.messages().expectMessage(c.message);
        click(w.bt_grava());
        scripted.verify();
        QWidget* box = w.fieldBox(QString::fromLatin1(c.box));
        expectShownByItsTab(tabs, box);
        pressKey(box, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), 1);   // "Contato-1"
        clickTab(tabs, 0);
        expectOtherTabsShown(tabs, box);
        scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
        click(w.bt_cancela());
    }
}

// A box whose check refuses what it holds when it is left for another tab turns its own tab back:
// the customer's and the employee's CPF, the product's description typed as blanks. Mended, the
// other tab shows.
TEST_F(TabbedPages, ABoxLeftForAnotherTabThatRefusesItsValueTurnsItsTabBack) {
    shell::callerFlags().OrigemPesqfun = QStringLiteral("1");
    addQuote(QStringLiteral("DOLAR"), QDate(2024, 3, 10), 5.0);
    addQuote(QStringLiteral("EURO"), QDate(2024, 3, 10), 6.0);
    TF_Clientes customers;
    TF_Funcionarios employees;
    TF_Produto products;
    const struct {
        const char* what;
        ui::Form* window;
        QTabWidget* tabs;
        std::function<QWidget*()> start;   // the record begun, the box with the wrong value; returns it
        int otherTab;
        QString message;
        bool error;
        QString right;
    } cases[] = {
        {"the customer's CPF", &customers, customers.pages(),
         [&] {
             click(customers.bt_inclui());
             typeText(customers.DBEdit2(), QStringLiteral("1"));
             pressKey(customers.DBEdit2(), Qt::Key_Return);
             replaceText(customers.DBEdit7(), QStringLiteral("52998224700"));
             return static_cast<QWidget*>(customers.DBEdit7());
         },
         1, QStringLiteral("CPF Inválido !"), true, QStringLiteral("52998224725")},
        {"the employee's CPF", &employees, employees.pages(),
         [&] {
             click(employees.bt_inclui());
             QWidget* cpf = employees.fieldBox(QStringLiteral("CPF"));
             replaceText(cpf, QStringLiteral("52998224700"));
             return cpf;
         },
         1, QStringLiteral("CPF Inválido !"), true, QStringLiteral("52998224725")},
        {"the product's description", &products, products.findChild<QTabWidget*>(),
         [&] {
             click(products.RadioButton(2));
             click(products.bt_inclui());
             QWidget* description = products.fieldBox(QStringLiteral("DESCRICAO"));
             replaceText(description, QStringLiteral("  "));   // blanks typed; left empty, it lets the focus go
             return description;
         },
         1, QStringLiteral("É obrigatório informar a descrição do produto/serviço"), false, QStringLiteral("CUBA")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        activate(c.window);
        QWidget* box = c.start();
        ASSERT_EQ(QApplication::focusWidget(), box);
        if (c.error)
            scripted.messages().expectError(c.message);
        else
            scripted.messages().expectMessage(c.message);
        clickTab(c.tabs, c.otherTab);
        scripted.verify();
        expectShownByItsTab(c.tabs, box);
        replaceText(box, c.right);
        clickTab(c.tabs, c.otherTab);
        EXPECT_EQ(c.tabs->currentIndex(), c.otherTab);
        EXPECT_TRUE(c.tabs->widget(c.otherTab)->isVisible());
        scripted.verify();
    }
}

// "&Incluir" by its letter from the last page of a tabbed register: the focus is in the first box
// of the new record, its page turned by its tab, whatever page held the focus; the first key typed
// lands there.
TEST_F(TabbedPages, IncludeFromAnotherPagePutsTheFocusInTheFirstBoxOfTheNewRecord) {
    TF_Clientes customers;
    TF_Funcionarios employees;
    TF_Produto products;
    const struct {
        const char* what;
        ui::Form* window;
        QTabWidget* tabs;
        std::function<QWidget*()> first;
        std::function<void()> before = [] {};
    } cases[] = {
        {"customers", &customers, customers.pages(), [&] { return static_cast<QWidget*>(customers.DBEdit2()); }},
        {"employees", &employees, employees.pages(), [&] { return employees.fieldBox(QStringLiteral("DTADM")); }},
        {"products", &products, products.findChild<QTabWidget*>(), [&] { return static_cast<QWidget*>(products.DBLookupComboBox1()); },
         [&] { click(products.RadioButton(2)); }},   // a line chosen first, as its "&Incluir" asks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        activate(c.window);
        c.before();
        clickTab(c.tabs, c.tabs->count() - 1);
        QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : c.window;
        pressAltLetter(from, QLatin1Char('i'));
        QWidget* first = c.first();
        EXPECT_EQ(QApplication::focusWidget(), first);
        EXPECT_TRUE(first->isVisible());
        if (const int page = pageOf(c.tabs, first); page >= 0) {
            EXPECT_EQ(c.tabs->tabBar()->currentIndex(), page);   // its tab marked, not only its page shown
        }
        scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
        pressAltLetter(QApplication::focusWidget(), QLatin1Char('c'));
        scripted.verify();
    }
}
