// Every search window the menus and windows open is finished by the keyboard alone: Enter on a
// row of its list chooses that row and the window that opened the search shows it; Esc leaves it
// with nothing handed to its opener. Every search has rows of the fixture to choose from.

#include "GridTitles.h"
#include "ProgramFixture.h"

#include "platform/ui/DbGrid.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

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
            "INSERT INTO FUNCIONARIOS (CODIGO, DTADM, NOME, SETOR) VALUES (1, 'TODAY', 'BETO VENDEDOR', '1')",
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
            // A second row of each, so that a search has a row the window does not show yet.
            "INSERT INTO CLIENTES (CLI_NUMERO, CLI_TIPO, CLI_DATA_CADASTRO, CLI_NOME, CLI_CPF) VALUES (2, 1, 'TODAY', 'BRUNO LIMA', '529.982.247-25')",
            "INSERT INTO FUNCIONARIOS (CODIGO, DTADM, NOME, SETOR) VALUES (2, 'TODAY', 'CAIO VENDEDOR', '1')",
            "INSERT INTO FUNCIONARIOS (CODIGO, DTADM, NOME, SETOR) VALUES (3, 'TODAY', 'DORA MEDIDORA', '6')",
            "INSERT INTO ARQUITETO (CODIGO, DESCRICAO) VALUES (2, 'DIEGO ARQUITETO')",
            "INSERT INTO GRUPOS (CODIGO, DESCRICAO) VALUES (2, 'MARMORES')",
            "INSERT INTO SERVICO (CODIGO, DESCRICAO) VALUES (2, 'CORTE RETO')",
            "INSERT INTO AMBIENTES (CODIGO, DESCRICAO) VALUES (2, 'BANHEIRO')",
            "INSERT INTO MARCAS (CODIGO, DESCRICAO) VALUES (2, 'MARCA DOIS')",
            "INSERT INTO FORNECEDORES (CODIGO, RAZAO, FANTAZIA) VALUES (2, 'MARMORARIA NORTE', 'NORTE')",
            "INSERT INTO PEDREIRO (CODIGO, NOME) VALUES (2, 'ELIAS PEDREIRO')",
            "INSERT INTO PATRIMONIO (CODIGO, DESCRICAO, DATA) VALUES (2, 'POLITRIZ', 'TODAY')",
            "INSERT INTO CONTATOS (CODIGO, NOME) VALUES (2, 'FLAVIA CONTATO')",
            "INSERT INTO COMPRODU (CODIGO, NOME) VALUES (2, 'GUSTAVO SERRADOR')",
            "INSERT INTO TERCERIZADO (CODIGO, NOME) VALUES (2, 'HUGO COLOCADOR')",
            "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, LINHA, UN, VL_VENDA) VALUES (2, 'MARMORE BRANCO', '2', 'UN', 250)",
            "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, LINHA, UN, VL_VENDA) VALUES (4, 'GRANITO VERDE', '1', 'M2', 120)",
            "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, LINHA, UN, VL_VENDA) VALUES (3, 'MEIA ESQUADRIA', '3', 'ML', 30)",
            "INSERT INTO TABDES (CODIGO, DESCRI, PLCON) VALUES (2, 'AGUA', '5020')",
            "INSERT INTO MOVIMENTO (CODIGO, TIPO, CODCLI, NOMCLI, DATA, VENDEDOR) VALUES (4, '1', '2', 'BRUNO LIMA', 'TODAY', 'CAIO VENDEDOR')",
            "INSERT INTO MOVIMENTO (CODIGO, TIPO, CODCLI, NOMCLI, DATA, VENDEDOR, ID) VALUES (5, '1', '2', 'BRUNO LIMA', 'TODAY', 'CAIO VENDEDOR', '1')",
            // What the searches that listed nothing find: purchase quotes of both kinds, delivery
            // orders, receipts and occurrence bulletins.
            "INSERT INTO ENTRADA (CODIGO, COD_FOR, FORNECEDOR, DATA_ENTRADA, DATA_MOVIMENTO, TIPO) VALUES (1, 1, 'PEDREIRA SUL', 'TODAY', 'TODAY', '1')",
            "INSERT INTO ENTRADA (CODIGO, COD_FOR, FORNECEDOR, DATA_ENTRADA, DATA_MOVIMENTO, TIPO) VALUES (2, 2, 'MARMORARIA NORTE', 'TODAY', 'TODAY', '1')",
            "INSERT INTO ENTRADA (CODIGO, COD_FOR, FORNECEDOR, DATA_ENTRADA, DATA_MOVIMENTO, TIPO, ID) VALUES (3, 1, 'PEDREIRA SUL', 'TODAY', 'TODAY', '1', '1')",
            "INSERT INTO ENTRADA (CODIGO, COD_FOR, FORNECEDOR, DATA_ENTRADA, DATA_MOVIMENTO, TIPO, ID) VALUES (4, 2, 'MARMORARIA NORTE', 'TODAY', 'TODAY', '1', '1')",
            "INSERT INTO MOVENTREGA (CODIGO, TIPO, ORC_ORIGEM, NOMCLI, DATA, VENDEDOR, VALOR) VALUES (1, '1', '1', 'ANA COSTA', 'TODAY', 'BETO VENDEDOR', 100)",
            "INSERT INTO MOVENTREGA (CODIGO, TIPO, ORC_ORIGEM, NOMCLI, DATA, VENDEDOR, VALOR) VALUES (2, '1', '4', 'BRUNO LIMA', 'TODAY', 'CAIO VENDEDOR', 200)",
            "INSERT INTO RECIBO (NUMERO, DATA, HISTORICO, VALOR, CODCLI, CLIENTE) VALUES (1, 'TODAY', 'SINAL DO PEDIDO', 100, 1, 'ANA COSTA')",
            "INSERT INTO RECIBO (NUMERO, DATA, HISTORICO, VALOR, CODCLI, CLIENTE) VALUES (2, 'TODAY', 'SALDO DO PEDIDO', 200, 2, 'BRUNO LIMA')",
            "INSERT INTO BOLETIM (CODIGO, PEDIDO, DATA, CODCLI, CLIENTE, COLOCADOR, VISTORIADOR, CPD) VALUES (1, 1, 'TODAY', 1, 'ANA COSTA', 'GIL COLOCADOR', 'BETO VENDEDOR', 0)",
            "INSERT INTO BOLETIM (CODIGO, PEDIDO, DATA, CODCLI, CLIENTE, COLOCADOR, VISTORIADOR, CPD) VALUES (2, 4, 'TODAY', 2, 'BRUNO LIMA', 'HUGO COLOCADOR', 'CAIO VENDEDOR', 0)",
        };
        execAll(rows);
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
            scripted.modal().expect({}, [this, &window, &shown, check](QDialog& search) {
                shown = boxTexts(window);
                opener_ = shown;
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
            // Enter handed the chosen row to the window: it shows it now.
            if (!escaping_ && !chosen_.isEmpty()) {
                EXPECT_TRUE(shows(boxTexts(window), chosen_))
                    << "\"" << chosen_.toStdString() << "\" did not reach " << window.windowTitle().toStdString() << ": "
                    << boxTexts(window).join(QStringLiteral("; ")).toStdString();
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
        for (const QPlainTextEdit* memo : window.findChildren<QPlainTextEdit*>())
            if (memo->window() == &window)
                texts << memo->objectName() + QLatin1Char('=') + memo->toPlainText();
        for (const QComboBox* box : window.findChildren<QComboBox*>())
            if (box->window() == &window && !box->isEditable())
                texts << box->objectName() + QLatin1Char('=') + box->currentText();
        // A list the choice moved to its row.
        for (const ui::DbGrid* list : window.findChildren<ui::DbGrid*>()) {
            if (list->window() != &window || !list->currentIndex().isValid())
                continue;
            QStringList cells;
            for (int c = 0; c < list->model()->columnCount(); ++c)
                cells << list->model()->index(list->currentIndex().row(), c).data().toString();
            texts << list->objectName() + QLatin1Char('=') + cells.join(QLatin1Char('|'));
        }
        return texts;
    }
    static bool shows(const QStringList& texts, const QString& text) {
        for (const QString& t : texts)
            if (t.section(QLatin1Char('='), 1).contains(text))
                return true;
        return false;
    }
    // The text that tells a row of the list from the others: its longest cell holding a letter.
    static QString rowText(const ui::DbGrid& list, int row) {
        QString best;
        for (int c = 0; c < list.model()->columnCount(); ++c) {
            const QString cell = list.model()->index(row, c).data().toString().trimmed();
            if (cell.size() > best.size() && cell.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                best = cell;
        }
        return best;
    }
    // A row whose text the opener does not show yet: handed over, the opener shows it.
    int rowToChoose(const ui::DbGrid& list) const {
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            const QString text = rowText(list, row);
            if (!text.isEmpty() && !shows(opener_, text))
                return row;
        }
        return -1;
    }

    // Opens the route's search twice: Enter on a row the window does not show yet closes it and
    // hands the row to the window, which shows it; then Esc closes it, from the control that has
    // the focus, and leaves the boxes of the window that opened it as they were.
    void tryKeys(const Route& route) {
        for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
            chosen_.clear();
            auto check = [this, key, &route](QDialog& search) {
                const QString title = search.windowTitle();
                if (route.title)
                    EXPECT_EQ(title, QString::fromUtf8(route.title));
                else
                    EXPECT_TRUE(title.startsWith(QStringLiteral("Pesquisa")) || title.startsWith(QStringLiteral("Consulta")))
                        << "not a search: " << title.toStdString();
                if (key == Qt::Key_Escape) {
                    pressKey(search.focusWidget() ? search.focusWidget() : &search, key);
                } else {
                    ui::DbGrid* list = listOf(search);
                    if (!list) {
                        ADD_FAILURE() << title.toStdString() << " lists nothing to choose";
                        search.close();
                        return;
                    }
                    const int row = rowToChoose(*list);
                    EXPECT_GE(row, 0) << title.toStdString() << " lists only what the window shows already";
                    focus(list);
                    list->setCurrentIndex(list->model()->index(qMax(row, 0), 0));
                    // Opened on its own, the search hands nothing over: nothing to look for.
                    if (!route.path.empty() && row >= 0)
                        chosen_ = rowText(*list, row);
                    pressKey(list, key);
                }
                EXPECT_FALSE(search.isVisible()) << (key == Qt::Key_Escape ? "Esc" : "Enter") << " left "
                                                 << title.toStdString() << " open";
            };
            escaping_ = key == Qt::Key_Escape;
            openSearch(route, check);
        }
        escaping_ = false;
    }

    // Opens the route's search from the menu, through the windows on its way, and hands it to the
    // check.
    void openSearch(const Route& route, const std::function<void(QDialog&)>& check) {
        QAction* action = window->entry(QString::fromUtf8(route.entry));
        ASSERT_NE(action, nullptr);
        if (route.path.empty())
            scripted.modal().expect({}, check);
        else
            scripted.modal().expect({}, [this, &route, check](QDialog& opener) { walk(opener, route, 0, check); });
        action->trigger();
        settle();
        // A window opened once per program is deleted by the event loop the menu runs in.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scripted.verify();
    }

    // Opens the route's search and, from the box the search opens in, goes to its list with Down,
    // on to a row the window does not show yet, and chooses it with one Enter, as a fast hand does:
    // the search closes and the window that opened it shows that row.
    void downAndEnter(const Route& route) {
        chosen_.clear();
        auto check = [this, &route](QDialog& search) {
            const QString title = search.windowTitle();
            // A search that opens on its choice of what to search (the document and delivery
            // searches) is typed into after a click on that choice, or in its first box.
            auto firstBox = [&search]() -> QLineEdit* {
                for (QLineEdit* line : search.findChildren<QLineEdit*>())
                    if (line->isVisible() && line->isEnabled() && !line->isReadOnly() &&
                        !qobject_cast<QComboBox*>(line->parentWidget()) &&
                        !qobject_cast<QAbstractItemView*>(line->parentWidget()))
                        return line;
                return nullptr;
            };
            auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (auto* choice = qobject_cast<QAbstractButton*>(QApplication::focusWidget()); !box && choice) {
                click(choice);
                box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            }
            if (!box)
                box = firstBox();
            ASSERT_NE(box, nullptr) << title.toStdString() << " has no box";
            focus(box);
            ui::DbGrid* list = listOf(search);
            if (!list) {
                ADD_FAILURE() << title.toStdString() << " lists nothing to choose";
                search.close();
                return;
            }
            pressKey(box, Qt::Key_Down);
            ASSERT_EQ(QApplication::focusWidget(), list) << title.toStdString();
            ASSERT_TRUE(list->currentIndex().isValid());
            if (!route.path.empty()) {
                // Down again to a row the window does not show yet, so that what it shows afterwards
                // can only be the row handed back.
                const int target = rowToChoose(*list);
                ASSERT_GE(target, 0) << title.toStdString() << " lists only what the window shows already";
                for (int moves = 0; moves < 50 && list->currentIndex().row() != target; ++moves)
                    pressKey(list, list->currentIndex().row() < target ? Qt::Key_Down : Qt::Key_Up);
                ASSERT_EQ(list->currentIndex().row(), target) << title.toStdString();
                chosen_ = rowText(*list, target);
                ASSERT_FALSE(chosen_.isEmpty());
            }
            pressKey(list, Qt::Key_Return);
            EXPECT_FALSE(search.isVisible()) << "Down and Enter left " << title.toStdString() << " open";
        };
        openSearch(route, check);
    }

    bool escaping_ = false;
    QStringList opener_;   // what the window that opened the search showed as it opened
    QString chosen_;       // the text of the row Enter chose
};

TEST_F(SearchKeys, EverySearchChoosesWithEnterAndLeavesWithEsc) {
    for (const Route& route : kRoutes) {
        SCOPED_TRACE(std::string(route.entry) + (route.path.empty() ? "" : std::string(" > ") + route.path.back()));
        tryKeys(route);
    }
}

TEST_F(SearchKeys, EverySearchHandsItsRowBackWithDownAndOneEnter) {
    for (const Route& route : kRoutes) {
        SCOPED_TRACE(std::string(route.entry) + (route.path.empty() ? "" : std::string(" > ") + route.path.back()));
        downAndEnter(route);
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
        openSearch(route, check);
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
