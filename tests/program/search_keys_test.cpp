// Every search window the menus and windows open is finished by the keyboard alone: Enter on a
// row of its list chooses that row, Esc leaves it with nothing handed to its opener.

#include "GridTitles.h"
#include "ProgramFixture.h"

#include "platform/ui/DbGrid.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <vector>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace programtest {
namespace {

// How a user reaches one search: the menu entry, then the steps taken in the window it opens,
// each a button clicked unless written otherwise: ">Name" opens a further window, in which the
// path goes on; "*Name" opens a search whose first row is chosen with Enter (the supplier a new
// purchase starts with); "Name=text" types the text into the box and leaves it with Tab; "@Entry"
// chooses the entry of the window's pop-up menu. The last button opens the search, titled
// "Pesquisa..." or "Consulta..." unless the route says otherwise.
struct Route {
    const char* entry;
    std::vector<const char*> path;
    const char* title = nullptr;
};

const Route kRoutes[] = {
    // The registers' "&Pesquisa"
    {"Cadastros|Cadastros Pessoais|Clientes", {"bt_pesquisa"}},
    {"Cadastros|Cadastros Pessoais|Funcionários", {"bt_pesquisa"}},
    {"Cadastros|Cadastros Pessoais|Arquiteto", {"bt_pesquisa"}},
    {"Cadastros|Cadastros Pessoais|Contatos", {"bt_pesquisa"}},
    {"Cadastros|Cadastros Pessoais|Fornecedores", {"bt_pesquisa"}},
    {"Cadastros|Cadastros Pessoais|Funcionários da Produção", {"bt_pesquisa"}},
    {"Cadastros|Cadastros Pessoais|Mestre de Obras/Predreiros", {"bt_pesquisa"}},
    {"Cadastros|Cadastros Pessoais|Colocadores", {"bt_pesquisa"}},
    {"Cadastros|Grupos|Marcas", {"bt_pesquisa"}},
    {"Cadastros|Produtos e Serviços", {"RadioButton1", "bt_pesquisa"}},
    {"Cadastros|Grupos|Produtos", {"bt_pesquisa"}},
    {"Cadastros|Grupos|Serviços", {"bt_pesquisa"}},
    {"Cadastros|Modalidades de Marketing", {"bt_pesquisa"}},
    {"Financeiro|Patrimônio", {"bt_pesquisa"}},
    // The order windows
    {"Toolbar|&Vendas Produtos", {"BitBtn1"}},
    {"Toolbar|&Vendas Produtos", {"BitBtn5"}},
    {"Toolbar|&Vendas Chapas", {"BitBtn1"}},
    {"Toolbar|&Vendas Chapas", {"BitBtn5"}},
    {"Toolbar|&Vendas Produtos", {"*BitBtn5", "@Gerar/Consultar Endereço de Cobrança", "SpeedButton7"}},
    {"Toolbar|&Vendas Chapas", {"*BitBtn5", "@Gerar/Consultar Endereço de Cobrança", "SpeedButton7"}},
    {"Toolbar|&Produtos", {}},
    // Receivables and cheques
    {"Rotina Diária|Emissão de Recibos", {"BtIncluir", "SpeedButton1"}},
    {"Rotina Diária|Emissão de Recibos", {"BtPesquisar"}},
    {"Financeiro|Lançamentos|Contas a Receber", {"Edit1=1", "BtIncluir", "SpeedButton1"}},
    {"Financeiro|Controle de Cheques Recebidos|Entrada", {"BtNovo", "BtPesquisa"}},
    // Payables and commissions
    {"Financeiro|&Contas a Pagar", {">btnAdicionar", "btnFornecedor"}},
    {"Financeiro|&Contas a Pagar", {">btnAdicionar", "btnPlanoContas"}},
    {"Financeiro|Lançamentos|Contas a Pagar", {"SpeedButton1"}},
    {"Financeiro|Lançamentos|Contas a Pagar", {"SpeedButton4"}},
    {"Financeiro|Lançamentos|Pagamento de RT - Arquitetos", {"SpeedButton1"}},
    {"Financeiro|Lançamentos|Pagamento de Vendedor", {"SpeedButton1"}},
    // Purchasing and stock
    {"Rotina Diária|Pedido de Compras - Chapas", {"BitBtn8"}},
    {"Rotina Diária|Pedido de Compras - Produtos", {"BitBtn8"}},
    {"Rotina Diária|Pedido de Compras - Chapas", {"*BitBtn4", "SpeedButton1"}},
    {"Rotina Diária|Pedido de Compras - Produtos", {"*BitBtn4", "SpeedButton1"}},
    {"Rotina Diária|Pedido de Compras - Chapas", {"*BitBtn4", "BitBtn1"}},
    {"Rotina Diária|Pedido de Compras - Produtos", {"*BitBtn4", "BitBtn1"}},
    {"Utilitários|Impressão de Eitquetas Mod. 1", {"BitBtn1"}},
    // Production, delivery and installation
    {"Rotina Diária|Agenda de Medição", {"BtIncluir", "SpeedButton1"}},
    {"Rotina Diária|Agenda de Medição", {"BtIncluir", "BtObra"}},
    {"Rotina Diária|Agenda de Medição", {"BtIncluir", "BtCliente"}},
    {"Utilitários|Boletim de Ocorrência", {"BtIncluir"}},
    {"Utilitários|Boletim de Ocorrência", {"BtConsulta"}},
    {"Toolbar|&Entrega", {"BitBtn1"}},
    // Commissions and reports
    {"Relatórios|Extrato de Vendedor", {"SpeedButton1"}},
    {"Relatórios|Extrato de RT- Arquitetos", {"SpeedButton1"}},
    {"Relatórios|Relatório de Produção por Medidor", {"SpeedButton1"}},
    {"Relatórios|Extrato de Colocador", {"BtPesquisa"}, "Extrato de Movimentação de Colocadores(Mão de Obra)."},
};

// The list of a search: the first list of the window that shows rows.
ui::DbGrid* listOf(QDialog& search) {
    for (ui::DbGrid* grid : search.findChildren<ui::DbGrid*>())
        if (grid->isVisible() && grid->model() && grid->model()->rowCount() > 0)
            return grid;
    return nullptr;
}

class SearchKeys : public ProgramFixture {
protected:
    SearchKeys() {
        answerEverythingNo();
        const QStringList rows = {
            "INSERT INTO CLIENTES (CLI_NUMERO, CLI_TIPO, CLI_DATA_CADASTRO, CLI_NOME, CLI_CPF) VALUES (1, 1, 'TODAY', 'ANA COSTA', '111.444.777-35')",
            "INSERT INTO FUNCIONARIOS (CODIGO, DTADM, NOME) VALUES (1, 'TODAY', 'BETO VENDEDOR')",
            "INSERT INTO ARQUITETO (CODIGO, DESCRICAO) VALUES (1, 'CARLA ARQUITETA')",
            "INSERT INTO GRUPOS (CODIGO, DESCRICAO) VALUES (1, 'GRANITOS')",
            "INSERT INTO SERVICO (CODIGO, DESCRICAO) VALUES (1, 'POLIMENTO')",
            "INSERT INTO AMBIENTES (CODIGO, DESCRICAO) VALUES (1, 'COZINHA')",
            "INSERT INTO MARCAS (CODIGO, DESCRICAO) VALUES (1, 'MARCA UM')",
            "INSERT INTO FORNECEDORES (CODIGO, RAZAO, FANTAZIA) VALUES (1, 'PEDREIRA SUL', 'SUL')",
            "INSERT INTO PEDREIRO (CODIGO, NOME) VALUES (1, 'DAVI PEDREIRO')",
            "INSERT INTO PATRIMONIO (CODIGO, DESCRICAO, DATA) VALUES (1, 'SERRA', 'TODAY')",
            "INSERT INTO CONTATOS (CODIGO, NOME) VALUES (1, 'EVA CONTATO')",
            "INSERT INTO COMPRODU (CODIGO, NOME) VALUES (1, 'FABIO POLIDOR')",
            "INSERT INTO TERCERIZADO (CODIGO, NOME) VALUES (1, 'GIL COLOCADOR')",
            "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, LINHA, UN, VL_VENDA) VALUES (1, 'GRANITO PRETO', '1', 'M2', 100)",
            "INSERT INTO TABDES (CODIGO, DESCRI, PLCON) VALUES (1, 'ENERGIA', '5010')",
            "INSERT INTO MOVIMENTO (CODIGO, TIPO, CODCLI, NOMCLI, DATA, VENDEDOR) VALUES (1, '2', '1', 'ANA COSTA', 'TODAY', 'BETO VENDEDOR')",
            // A products quote and a slab quote, which the order searches list as they open.
            "INSERT INTO MOVIMENTO (CODIGO, TIPO, CODCLI, NOMCLI, DATA, VENDEDOR) VALUES (2, '1', '1', 'ANA COSTA', 'TODAY', 'BETO VENDEDOR')",
            "INSERT INTO MOVIMENTO (CODIGO, TIPO, CODCLI, NOMCLI, DATA, VENDEDOR, ID) VALUES (3, '1', '1', 'ANA COSTA', 'TODAY', 'BETO VENDEDOR', '1')",
        };
        for (const QString& sql : rows)
            exec(sql);
    }

    // Walks the route from step i on inside the window; the last step opens the search, on which
    // the check runs.
    void walk(QDialog& window, const Route& route, size_t i, const std::function<void(QDialog&)>& check) {
        if (i == route.path.size()) {   // the entry itself opened the search
            check(window);
            return;
        }
        QString name = QString::fromLatin1(route.path[i]);
        if (const qsizetype typed = name.indexOf(QLatin1Char('=')); typed > 0) {
            auto* box = window.findChild<QWidget*>(name.left(typed));
            ASSERT_NE(box, nullptr) << name.toStdString();
            replaceText(box, name.mid(typed + 1));
            pressKey(box, Qt::Key_Tab);
            walk(window, route, i + 1, check);
            return;
        }
        if (name.startsWith(QLatin1Char('@'))) {
            chooseFromContextMenu(&window, QString::fromUtf8(route.path[i]).mid(1));
            walk(window, route, i + 1, check);
            return;
        }
        const QChar kind = name.front();
        if (kind == QLatin1Char('>') || kind == QLatin1Char('*'))
            name.remove(0, 1);
        auto* button = window.findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name.toStdString();
        if (kind == QLatin1Char('>')) {
            scripted.modal().expect({}, [this, &route, i, check](QDialog& inner) { walk(inner, route, i + 1, check); });
            click(button);
            return;
        }
        if (i + 1 == route.path.size()) {
            // What the window shows while the search is open is what it shows after an Esc.
            QStringList shown;
            scripted.modal().expect({}, [&window, &shown, check](QDialog& search) {
                shown = boxTexts(window);
                check(search);
            });
            click(button);
            // A register opens its table as its search opens and shows the table's first row
            // afterwards, whatever the search ended with: its own doing, not a choice handed back.
            if (escaping_ && name != QLatin1String("bt_pesquisa")) {
                const QStringList after = boxTexts(window);
                QStringList changed;
                for (qsizetype b = 0; b < after.size(); ++b)
                    if (b >= shown.size() || after[b] != shown[b])
                        changed << (b < shown.size() ? shown[b] : QString()) + QStringLiteral(" -> ") + after[b];
                EXPECT_EQ(changed, QStringList()) << "Esc handed something to " << window.windowTitle().toStdString();
            }
            return;
        }
        if (kind == QLatin1Char('*'))
            scripted.modal().expect({}, [](QDialog& search) {
                ui::DbGrid* list = listOf(search);
                ASSERT_NE(list, nullptr) << search.windowTitle().toStdString() << " lists nothing";
                focus(list);
                list->setCurrentIndex(list->model()->index(0, 0));
                pressKey(list, Qt::Key_Return);
            });
        click(button);
        walk(window, route, i + 1, check);
    }

    // The text of every box and named label of the window (not of the windows it owns): where
    // a search hands its choice to.
    static QStringList boxTexts(const QWidget& window) {
        QStringList texts;
        for (const QLineEdit* box : window.findChildren<QLineEdit*>())
            if (box->window() == &window)
                texts << box->objectName() + QLatin1Char('=') + box->text();
        for (const QLabel* label : window.findChildren<QLabel*>())
            if (label->window() == &window && !label->objectName().isEmpty())
                texts << label->objectName() + QLatin1Char('=') + label->text();
        return texts;
    }

    // Opens the route's search twice: Enter on a row closes it (where the search lists a row of
    // the fixture as it opens), then Esc does, from the control that has the focus, and leaves
    // the boxes of the window that opened it as they were.
    void tryKeys(const Route& route) {
        for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
            auto check = [key, &route](QDialog& search) {
                const QString title = search.windowTitle();
                if (route.title)
                    EXPECT_EQ(title, QString::fromUtf8(route.title));
                else
                    EXPECT_TRUE(title.startsWith(QStringLiteral("Pesquisa")) || title.startsWith(QStringLiteral("Consulta")))
                        << "not a search: " << title.toStdString();
                ui::DbGrid* list = listOf(search);
                if (key == Qt::Key_Escape) {
                    pressKey(search.focusWidget() ? search.focusWidget() : &search, key);
                } else if (list) {
                    focus(list);
                    list->setCurrentIndex(list->model()->index(0, 0));
                    pressKey(list, key);
                } else {
                    search.close();   // nothing listed to choose
                    return;
                }
                EXPECT_FALSE(search.isVisible()) << (key == Qt::Key_Escape ? "Esc" : "Enter") << " left "
                                                 << title.toStdString() << " open";
            };
            escaping_ = key == Qt::Key_Escape;
            const QString entry = QString::fromUtf8(route.entry);
            QAction* action = window->entry(entry);
            ASSERT_NE(action, nullptr);
            if (route.path.empty()) {
                scripted.modal().expect({}, check);
            } else {
                scripted.modal().expect({}, [this, &route, check](QDialog& opener) { walk(opener, route, 0, check); });
            }
            action->trigger();
            settle();
            // A window opened once per program is deleted by the event loop the menu runs in.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            scripted.verify();
        }
        escaping_ = false;
    }

    bool escaping_ = false;
};

TEST_F(SearchKeys, EverySearchChoosesWithEnterAndLeavesWithEsc) {
    for (const Route& route : kRoutes) {
        SCOPED_TRACE(std::string(route.entry) + (route.path.empty() ? "" : std::string(" > ") + route.path.back()));
        tryKeys(route);
    }
}

// The searches list in words too: no title of theirs is cut or the name its column is stored under.
TEST_F(SearchKeys, EverySearchShowsItsColumnTitlesWholeAndInWords) {
    for (const Route& route : kRoutes) {
        SCOPED_TRACE(std::string(route.entry) + (route.path.empty() ? "" : std::string(" > ") + route.path.back()));
        auto check = [](QDialog& search) {
            EXPECT_EQ(faultyGridTitles(search), QStringList()) << search.objectName().toStdString();
            search.close();
        };
        if (route.path.empty())
            scripted.modal().expect({}, check);
        else
            scripted.modal().expect({}, [this, &route, check](QDialog& opener) { walk(opener, route, 0, check); });
        window->entry(QString::fromUtf8(route.entry))->trigger();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scripted.verify();
    }
}

// The customer searches a user met without a way out by the keyboard: Enter hands the customer
// to the window, in the boxes the window shows it in.
TEST_F(SearchKeys, TheCustomerSearchesOfTheOrderAndReceiptWindowsHandOverTheRowChosenByEnter) {
    const struct {
        Route route;
        const char* codeBox;
        const char* nameBox;
    } cases[] = {
        {{"Toolbar|&Vendas Produtos", {"BitBtn1"}}, "Edit5", "Edit2"},
        {{"Toolbar|&Vendas Chapas", {"BitBtn1"}}, "Edit5", "Edit2"},
        {{"Rotina Diária|Emissão de Recibos", {"BtIncluir", "SpeedButton1"}}, "Edit1", "Edit2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route.entry);
        scripted.modal().expect({}, [&](QDialog& opener) {
            walk(opener, c.route, 0, [](QDialog& search) {
                ui::DbGrid* list = listOf(search);
                ASSERT_NE(list, nullptr);
                focus(list);
                pressKey(list, Qt::Key_Return);
                EXPECT_FALSE(search.isVisible());
            });
            EXPECT_EQ(opener.findChild<QLineEdit*>(QString::fromLatin1(c.codeBox))->text().trimmed().toInt(), 1);
            EXPECT_EQ(opener.findChild<QLineEdit*>(QString::fromLatin1(c.nameBox))->text(), QStringLiteral("ANA COSTA"));
        });
        window->entry(QString::fromUtf8(c.route.entry))->trigger();
        settle();
        scripted.verify();
    }
}

} // namespace
} // namespace programtest
