// "&Incluir" and "&Alterar" pressed by their letters put the focus in the record's first box, with
// its page turned to it: what the clerk types next lands there, never on the button the focus would
// pass to once the pressed one is disabled. Every register window, "Dados da Empresa" and the other
// windows of the menu that have the two buttons, each opened as the menu opens it.

#include "ProgramFixture.h"

#include "platform/ui/DbGrid.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

#include "support/QStringPrinter.h"

namespace programtest {
namespace {

class RecordFirstBox : public ProgramFixture {
protected:
    RecordFirstBox() {
        addShopRows();
        addQuotes();
    }
};

// What a box shows: a line's text, a list's current item.
QString textOf(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* list = qobject_cast<const QComboBox*>(box))
        return list->currentText();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(box))
        return memo->toPlainText();
    return {};
}

QString describe(const QWidget* w) {
    return w ? w->objectName() + QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("(none)");
}

// A step taken in the window before the letter, as the window asks for it.
using Step = std::function<void(QDialog&)>;

void clickNamed(QDialog& w, const char* name) {
    auto* b = w.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    testsupport::click(b);
    testsupport::settle();
}

// The register's search, closed at once: the register stands on its first row, and "&Alterar"
// is offered.
const Step search = [](QDialog& w) { clickNamed(w, "bt_pesquisa"); };
const Step firstRow = [](QDialog& w) {
    ui::DbGrid* list = listWithRows(w);
    ASSERT_NE(list, nullptr);
    testsupport::clickRow(list, 0);
};
// The order window's "&Consultar": its search, closed at once, loads the last quote it lists.
const Step consultQuote = [](QDialog& w) {
    clickNamed(w, "BitBtn5");
    auto* alter = w.findChild<QAbstractButton*>(QStringLiteral("BitBtn4"));
    ASSERT_TRUE(alter && alter->isEnabled());
};

struct Case {
    const char* entry;      // the menu's path
    char letter;            // 'I' for "&Incluir", 'A' for "&Alterar"
    const char* firstBox;   // the record's first box
    Step before = {};
    const char* typed = "7";   // nullptr: a list to choose from
};

// The window's button of that caption (without its "&" and the blanks around it), shown and enabled.
QAbstractButton* offered(QDialog& w, const QString& caption) {
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (b->window() == &w && b->isVisible() && b->isEnabled() && QString(b->text()).remove(u'&').trimmed() == caption)
            return b;
    return nullptr;
}

const Case kCases[] = {
    {"Cadastros|Cadastros Pessoais|Arquiteto", 'I', "TIPO"},
    {"Cadastros|Cadastros Pessoais|Arquiteto", 'A', "TIPO", search},
    {"Cadastros|Cadastros Pessoais|Clientes", 'I', "DBEdit2"},
    {"Cadastros|Cadastros Pessoais|Clientes", 'A', "DBEdit2", search},
    {"Cadastros|Cadastros Pessoais|Contatos", 'I', "NOME"},
    {"Cadastros|Cadastros Pessoais|Contatos", 'A', "NOME", search},
    {"Cadastros|Cadastros Pessoais|Fornecedores", 'I', "TIPO"},
    {"Cadastros|Cadastros Pessoais|Fornecedores", 'A', "TIPO", search},
    {"Cadastros|Cadastros Pessoais|Funcionários", 'I', "DTADM"},
    {"Cadastros|Cadastros Pessoais|Funcionários", 'A', "DTADM", search},
    {"Cadastros|Cadastros Pessoais|Funcionários da Produção", 'I', "NOME"},
    {"Cadastros|Cadastros Pessoais|Funcionários da Produção", 'A', "NOME", search},
    {"Cadastros|Cadastros Pessoais|Mestre de Obras/Predreiros", 'I', "NOME"},
    {"Cadastros|Cadastros Pessoais|Mestre de Obras/Predreiros", 'A', "NOME", search},
    {"Cadastros|Cadastros Pessoais|Colocadores", 'I', "NOME"},
    {"Cadastros|Cadastros Pessoais|Colocadores", 'A', "NOME", search},
    {"Cadastros|Grupos|Marcas", 'I', "DBEdit2"},
    {"Cadastros|Grupos|Marcas", 'A', "DBEdit2", search},
    {"Cadastros|Grupos|Produtos", 'I', "DBEdit2"},
    {"Cadastros|Grupos|Produtos", 'A', "DBEdit2", search},
    {"Cadastros|Grupos|Serviços", 'I', "DBEdit2"},
    {"Cadastros|Grupos|Serviços", 'A', "DBEdit2", search},
    {"Cadastros|Modalidades de Marketing", 'I', "DBEdit2"},
    {"Cadastros|Modalidades de Marketing", 'A', "DBEdit2", search},
    // A product's line is chosen before "&Incluir", as the register asks; its group is a list to
    // choose from, not to type into: the focus there is what counts.
    {"Cadastros|Produtos e Serviços", 'I', "DBLookupComboBox1", [](QDialog& w) { clickNamed(w, "RadioButton2"); }, nullptr},
    {"Cadastros|Produtos e Serviços", 'A', "DBLookupComboBox1",
     [](QDialog& w) {
         clickNamed(w, "RadioButton1");
         clickNamed(w, "bt_pesquisa");
     },
     nullptr},
    {"Financeiro|Patrimônio", 'I', "DESCRICAO"},
    {"Financeiro|Patrimônio", 'A', "DESCRICAO", search},
    // An altered account keeps its number: its first box that can change is the bank.
    {"Financeiro|Cadastros|Contas Correntes", 'I', "CONTA"},
    {"Financeiro|Cadastros|Contas Correntes", 'A', "BANCO", firstRow},
    {"Financeiro|Cadastros|Plano de Contas|Receita", 'I', "DESCRI"},
    {"Financeiro|Cadastros|Plano de Contas|Receita", 'A', "DESCRI", firstRow},
    {"Financeiro|Cadastros|Plano de Contas|`Grupo - Plano de Contas da Despesa", 'I', "DESCRICAO"},
    {"Financeiro|Cadastros|Plano de Contas|`Grupo - Plano de Contas da Despesa", 'A', "DESCRICAO", firstRow},
    {"Financeiro|Cadastros|Plano de Contas|Plano de Contas da Despesa", 'I', "DESCRI"},
    {"Financeiro|Cadastros|Plano de Contas|Plano de Contas da Despesa", 'A', "DESCRI", firstRow},
    {"Financeiro|Cadastros|Formas de Pagamentos", 'I', "DESCRI"},
    {"Financeiro|Cadastros|Formas de Pagamentos", 'A', "DESCRI", firstRow},
    {"Cadastro de Usuários|Manutenção do Cadastro de Usuários", 'I', "DBEdit1"},
    {"Cadastro de Usuários|Manutenção do Cadastro de Usuários", 'A', "DBEdit1", firstRow},
    {"Cadastros|Cotação do Dolar", 'I', "RealEdit1"},
    {"Cadastros|Cotação do Dolar", 'A', "RealEdit1", firstRow},
    {"Utilitários|Atualização de Moeda|Euro", 'I', "RealEdit1"},
    {"Utilitários|Atualização de Moeda|Euro", 'A', "RealEdit1", firstRow},
    {"Utilitários|Dados da Empresa", 'A', "DBEditENDERECO"},
    {"Utilitários|Parametros do Sistema", 'A', "DBEditLIMITE_C1"},
    {"Cadastro de Usuários|Informar ALIAS para acesso remoto", 'A', "Edit1", firstRow},
    // The payables' Alt+A is "&Alterar Itens Lançados", before "&Alterar".
    {"Financeiro|Lançamentos|Contas a Pagar", 'I', "Edit4"},
    {"Financeiro|Lançamentos|Contas a Receber", 'I', "MaskEdit1",
     [](QDialog& w) {
         auto* customer = w.findChild<QLineEdit*>(QStringLiteral("Edit1"));
         ASSERT_NE(customer, nullptr);
         testsupport::replaceText(customer, QStringLiteral("1"));
         testsupport::pressKey(customer, Qt::Key_Tab);
     }},
    {"Financeiro|Lançamentos|Transferências", 'I', "EdData"},
    {"Financeiro|Controle de Cheques Recebidos|Entrada", 'A', "EdCliente", firstRow},
    // A new purchase opens the supplier search first (closed here at once); then its date.
    {"Rotina Diária|Pedido de Compras - Produtos", 'I', "MaskEdit1"},
    {"Rotina Diária|Pedido de Compras - Chapas", 'I', "MaskEdit1"},
    // A quote consulted and "Al&terar": the product order keeps a registered customer's name (read
    // only), so the seller is the first box it enables that takes a choice; the slab order's name
    // takes what is typed.
    {"Rotina Diária|Vendas/Orçamentos", 'T', "DBLookupComboBox1", consultQuote, nullptr},
    {"Toolbar|&Vendas Chapas", 'T', "Edit2", consultQuote},
};

TEST_F(RecordFirstBox, IncludeAndAlterByTheirLettersPutWhatIsTypedInTheRecordsFirstBox) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.entry) + ", Alt+" + c.letter);
        shell::MainMenuEntry entry;
        entry.path = c.entry;
        bool pressed = false;
        openFromMenu(entry, [&](QDialog& w) {
            if (c.before)
                c.before(w);
            testsupport::activate(&w);
            QWidget* now = QApplication::focusWidget();
            QWidget* from = now && now->window() == &w ? now : &w;
            const QString caption = c.letter == 'I' ? QStringLiteral("Incluir") : QStringLiteral("Alterar");
            ASSERT_NE(offered(w, caption), nullptr) << "no \"&" << caption.toStdString() << "\" to press";
            testsupport::pressAltLetter(from, QLatin1Char(c.letter));
            pressed = true;
            if (QApplication::activeWindow() != &w)
                testsupport::activate(&w);   // back from a search the button opened
            auto* box = w.findChild<QWidget*>(QString::fromLatin1(c.firstBox));
            ASSERT_NE(box, nullptr);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus && (focus == box || box->isAncestorOf(focus))) << "the focus is on " << describe(focus).toStdString();
            EXPECT_TRUE(box->isVisible());
            if (!c.typed)
                return;
            QTest::keyClicks(focus, QString::fromLatin1(c.typed));
            testsupport::settle();
            EXPECT_TRUE(textOf(box).contains(QString::fromLatin1(c.typed))) << textOf(box).toStdString();
        });
        EXPECT_TRUE(pressed) << "the window did not open";
    }
}

} // namespace
} // namespace programtest
