// A window's boxes show the row its list stands on, however the list got there. For every list of
// every window the main menu opens (on each page of the window) whose rows fill other controls
// when clicked, the keys that move to another row show what a click on that row shows.

#include "ProgramFixture.h"

#include "platform/ui/DbGrid.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include "support/QStringPrinter.h"

namespace programtest {
namespace {

// Two rows in the tables the windows list as they open, so that each list has a row to move to.
class GridRows : public ProgramFixture {
protected:
    GridRows() {
        answerEverythingNo();
        const QStringList rows = {
            "INSERT INTO CLIENTES (CLI_NUMERO, CLI_TIPO, CLI_DATA_CADASTRO, CLI_NOME, CLI_CPF) VALUES (1, 1, 'TODAY', 'ANA COSTA', '111.444.777-35')",
            "INSERT INTO CLIENTES (CLI_NUMERO, CLI_TIPO, CLI_DATA_CADASTRO, CLI_NOME, CLI_CPF) VALUES (2, 1, 'TODAY', 'BRUNO LIMA', '529.982.247-25')",
            "INSERT INTO FUNCIONARIOS (CODIGO, DTADM, NOME) VALUES (1, 'TODAY', 'BETO VENDEDOR')",
            "INSERT INTO FUNCIONARIOS (CODIGO, DTADM, NOME) VALUES (2, 'TODAY', 'CAIO MEDIDOR')",
            "INSERT INTO FORNECEDORES (CODIGO, RAZAO, FANTAZIA) VALUES (1, 'PEDREIRA SUL', 'SUL')",
            "INSERT INTO FORNECEDORES (CODIGO, RAZAO, FANTAZIA) VALUES (2, 'MARMORARIA NORTE', 'NORTE')",
            "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, LINHA, UN, VL_VENDA, CUSTO, SALDO_M2) VALUES (1, 'GRANITO PRETO', '1', 'M2', 100, 60, 10)",
            "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, LINHA, UN, VL_VENDA, CUSTO, SALDO_M2) VALUES (2, 'MARMORE BRANCO', '2', 'UN', 250, 150, 4)",
            "INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) VALUES ('00002', 'CAIXA', 'X', 'NNNN', 'N')",
            "INSERT INTO CONTASP (CODIGO, CODFOR, NOMFOR, DEBIT, DTLAN, PRED, HIST1, NUMD, PC, PLCONH) "
            "VALUES (1, '1', 'PEDREIRA SUL', 100, 'TODAY', 'TODAY', 'FRETE', 'NF1', '0', 'BOLETO')",
            "INSERT INTO CONTASP (CODIGO, CODFOR, NOMFOR, DEBIT, DTLAN, PRED, HIST1, NUMD, PC, PLCONH) "
            "VALUES (2, '2', 'MARMORARIA NORTE', 250, 'TODAY', 'TOMORROW', 'CHAPAS', 'NF2', '0', 'CHEQUE')",
            "INSERT INTO CONTASP (CODIGO, CODFOR, NOMFOR, DEBIT, DTLAN, PRED, HIST1, NUMD, PC, PLCONH) "
            "VALUES (3, '1', 'PEDREIRA SUL', 75, 'YESTERDAY', 'YESTERDAY', 'CORTE', 'NF3', '0', 'BOLETO')",
            "INSERT INTO CONTASP (CODIGO, CODFOR, NOMFOR, DEBIT, DTLAN, PRED, HIST1, NUMD, PC, PLCONH) "
            "VALUES (4, '2', 'MARMORARIA NORTE', 60, 'TODAY', 'TODAY', 'ENTREGA', 'NF4', '0', 'CHEQUE')",
            "INSERT INTO FUNCIONARIOS (CODIGO, DTADM, NOME, SETOR) VALUES (3, 'TODAY', 'DORA MEDIDORA', '6')",
            "INSERT INTO FUNCIONARIOS (CODIGO, DTADM, NOME, SETOR) VALUES (4, 'TODAY', 'EDU MEDIDOR', '6')",
            "INSERT INTO FUNCIONARIOS (CODIGO, DTADM, NOME, SETOR) VALUES (5, 'TODAY', 'FABIA VENDEDORA', '1')",
            "INSERT INTO FUNCIONARIOS (CODIGO, DTADM, NOME, SETOR) VALUES (6, 'TODAY', 'GUGA VENDEDOR', '1')",
            "INSERT INTO AGENDA_I (CODIGO, ORIGEM, ORIGEM_NOM, DESTINO, DESTINO_NOM, DATA, HORA, MENSAGEM) "
            "VALUES (1, '00002', 'CAIXA', '00001', 'ADMINISTRADOR', 'TODAY', '08:00', 'PRIMEIRO RECADO')",
            "INSERT INTO AGENDA_I (CODIGO, ORIGEM, ORIGEM_NOM, DESTINO, DESTINO_NOM, DATA, HORA, MENSAGEM) "
            "VALUES (2, '00002', 'CAIXA', '00001', 'ADMINISTRADOR', 'TODAY', '09:30', 'SEGUNDO RECADO')",
            "INSERT INTO GRUPOS (CODIGO, DESCRICAO) VALUES (1, 'GRANITOS')",
            "INSERT INTO GRUPOS (CODIGO, DESCRICAO) VALUES (2, 'MARMORES')",
            "INSERT INTO SERVICO (CODIGO, DESCRICAO) VALUES (1, 'POLIMENTO')",
            "INSERT INTO SERVICO (CODIGO, DESCRICAO) VALUES (2, 'CORTE')",
            "INSERT INTO AMBIENTES (CODIGO, DESCRICAO) VALUES (1, 'COZINHA')",
            "INSERT INTO AMBIENTES (CODIGO, DESCRICAO) VALUES (2, 'BANHEIRO')",
            "INSERT INTO MARCAS (CODIGO, DESCRICAO) VALUES (1, 'MARCA UM')",
            "INSERT INTO MARCAS (CODIGO, DESCRICAO) VALUES (2, 'MARCA DOIS')",
            "INSERT INTO PATRIMONIO (CODIGO, DESCRICAO, DATA) VALUES (1, 'SERRA', 'TODAY')",
            "INSERT INTO PATRIMONIO (CODIGO, DESCRICAO, DATA) VALUES (2, 'POLITRIZ', 'YESTERDAY')",
            "INSERT INTO DOLAR (CODIGO, DATA, VALOR) VALUES (1, 'YESTERDAY', 5.1)",
            "INSERT INTO DOLAR (CODIGO, DATA, VALOR) VALUES (2, 'TODAY', 5.2)",
            "INSERT INTO EURO (CODIGO, DATA, VALOR) VALUES (1, 'YESTERDAY', 6.1)",
            "INSERT INTO EURO (CODIGO, DATA, VALOR) VALUES (2, 'TODAY', 6.2)",
            "INSERT INTO CONTAS (CONTA, BANCO, DESCRI, SALDO) VALUES ('CX', '000', 'CAIXA', 100)",
            "INSERT INTO CONTAS (CONTA, BANCO, DESCRI, SALDO) VALUES ('BB', '001', 'BANCO DO BRASIL', 200)",
            "INSERT INTO CAIXA (CODIGO, CONTA, DEBIT, CREDI, DTLAN, HIST, PLCON) VALUES (1, 'CX', 0, 100, 'TODAY', 'ABERTURA', '1010')",
            "INSERT INTO CAIXA (CODIGO, CONTA, DEBIT, CREDI, DTLAN, HIST, PLCON) VALUES (2, 'BB', 0, 200, 'TODAY', 'DEPOSITO', '1010')",
            "INSERT INTO TABDESH (CODIGO, DESCRI, PLCON, PLCONH) VALUES (1, 'DINHEIRO', '1', 'S')",
            "INSERT INTO TABDESH (CODIGO, DESCRI, PLCON, PLCONH) VALUES (2, 'BOLETO', '2', 'N')",
            "INSERT INTO TABDES_GRU (CODIGO, DESCRICAO) VALUES (1, 'ADMINISTRATIVAS')",
            "INSERT INTO TABDES_GRU (CODIGO, DESCRICAO) VALUES (2, 'OPERACIONAIS')",
            "INSERT INTO TABDES (CODIGO, DESCRI, PLCON, COD_GRU, DES_GRU) VALUES (1, 'ENERGIA', '5010', 1, 'ADMINISTRATIVAS')",
            "INSERT INTO TABDES (CODIGO, DESCRI, PLCON, COD_GRU, DES_GRU) VALUES (2, 'AGUA', '5020', 2, 'OPERACIONAIS')",
            "INSERT INTO TABREC (CODIGO, DESCRI, PLCON) VALUES (1, 'VENDAS', '1010')",
            "INSERT INTO TABREC (CODIGO, DESCRI, PLCON) VALUES (2, 'SERVICOS', '1020')",
            "INSERT INTO CHEQUES (CODIGO, CLIENTE, BANCO, EMITENTE, DATA, DTVEN, VALOR, DOCUMENTO) "
            "VALUES (1, 1, '001', 'ANA COSTA', 'TODAY', 'TODAY', 300, '1001')",
            "INSERT INTO CHEQUES (CODIGO, CLIENTE, BANCO, EMITENTE, DATA, DTVEN, VALOR, DOCUMENTO) "
            "VALUES (2, 2, '237', 'BRUNO LIMA', 'TODAY', 'TOMORROW', 450, '2002')",
            "INSERT INTO PRED (CODIGO, BANCO, EMITENTE, DATA, DTVEN, VALOR, DOCUMENTO, DESTINO) "
            "VALUES (1, '001', 'LOJA', 'TODAY', 'TODAY', 120, '501', 'PEDREIRA SUL')",
            "INSERT INTO PRED (CODIGO, BANCO, EMITENTE, DATA, DTVEN, VALOR, DOCUMENTO, DESTINO) "
            "VALUES (2, '001', 'LOJA', 'TODAY', 'TOMORROW', 180, '502', 'MARMORARIA NORTE')",
            "INSERT INTO MOVIMENTO (CODIGO, TIPO, CODCLI, NOMCLI, DATA, VENDEDOR, VALOR) VALUES (1, '2', '1', 'ANA COSTA', 'TODAY', 'BETO VENDEDOR', 1000)",
            "INSERT INTO MOVIMENTO (CODIGO, TIPO, CODCLI, NOMCLI, DATA, VENDEDOR, VALOR) VALUES (2, '2', '2', 'BRUNO LIMA', 'TODAY', 'BETO VENDEDOR', 2000)",
            "INSERT INTO ORDMED (CODIGO, CODMED, NOMEDI, CODVEN, NOMVEN, DTANOT, DTMARC, CODCLI, NOMCLI, ENDERECO) "
            "VALUES (1, 3, 'DORA MEDIDORA', 5, 'FABIA VENDEDORA', 'TODAY', 'TODAY', 1, 'ANA COSTA', 'RUA A')",
            "INSERT INTO ORDMED (CODIGO, CODMED, NOMEDI, CODVEN, NOMVEN, DTANOT, DTMARC, CODCLI, NOMCLI, ENDERECO) "
            "VALUES (2, 4, 'EDU MEDIDOR', 6, 'GUGA VENDEDOR', 'TODAY', 'TOMORROW', 2, 'BRUNO LIMA', 'RUA B')",
            "INSERT INTO CENTROCUSTO (CCUCODIGO, CCUDESCRICAO, CCUNIVEL) VALUES (1, 'LOJA', 1)",
            "INSERT INTO CENTROCUSTO (CCUCODIGO, CCUDESCRICAO, CCUNIVEL) VALUES (2, 'FABRICA', 1)",
            "INSERT INTO CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, SEQU, PARCELA, TIPO) "
            "VALUES (1, 1, 1, 'ANA COSTA', 'TODAY', 'TODAY', 500, 0, 1, 1, '1')",
            "INSERT INTO CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, SEQU, PARCELA, TIPO) "
            "VALUES (2, 1, 1, 'ANA COSTA', 'TODAY', 'TOMORROW', 500, 0, 2, 2, '1')",
        };
        for (const QString& sql : rows)
            exec(sql);
    }
};

// What the window's controls show, outside its lists: boxes, lists to pick from, ticks and named
// labels, each with its name.
QStringList shown(const QDialog& window) {
    QStringList texts;
    auto named = [](const QWidget* w, const QString& value) {
        return QStringLiteral("%1 %2=%3").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), value);
    };
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisible())
            continue;
        bool inList = false;
        for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            inList = inList || qobject_cast<const QAbstractItemView*>(p);
        if (inList)
            continue;
        if (const auto* line = qobject_cast<const QLineEdit*>(w)) {
            if (!qobject_cast<const QComboBox*>(w->parentWidget()) && !qobject_cast<const QAbstractSpinBox*>(w->parentWidget()))
                texts << named(w, line->text());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            texts << named(w, combo->currentText());
        } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) {
            texts << named(w, spin->text());
        } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w)) {
            texts << named(w, memo->toPlainText());
        } else if (const auto* rich = qobject_cast<const QTextEdit*>(w)) {
            texts << named(w, rich->toPlainText());
        } else if (const auto* tick = qobject_cast<const QAbstractButton*>(w)) {
            if (tick->isCheckable())
                texts << named(w, tick->isChecked() ? QStringLiteral("X") : QString());
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                texts << named(w, label->text());
        }
    }
    return texts;
}

void settleWindow() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A user's click on a row of the list, in its first column.
void clickRow(ui::DbGrid* grid, int row) {
    const QModelIndex cell = grid->model()->index(row, 0);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    settleWindow();
}

void pressInList(ui::DbGrid* grid, int key) {
    grid->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(grid, static_cast<Qt::Key>(key));
    settleWindow();
}

struct ListResult {
    QString list;           // the window and the list
    bool fillsControls = false;
    QStringList faults;     // what the keys showed that a click does not
};

// Clicks the first and the second row to learn what each shows; then moves between them by keys.
ListResult tryList(QDialog& window, ui::DbGrid* grid) {
    ListResult r;
    r.list = window.objectName() + QLatin1Char(' ') + grid->objectName();
    QPointer<ui::DbGrid> list(grid);
    clickRow(grid, 0);
    const QStringList first = shown(window);
    clickRow(grid, 1);
    const QStringList second = shown(window);
    if (!list || !window.isVisible() || first == second)
        return r;   // nothing beside the list follows its rows
    clickRow(grid, 0);
    if (shown(window) != first)
        return r;   // the window shows something else each time (a click that acts): not a showing
    r.fillsControls = true;
    auto differences = [](const QStringList& expected, const QStringList& got) {
        QStringList d;
        for (qsizetype i = 0; i < qMax(expected.size(), got.size()); ++i)
            if (expected.value(i) != got.value(i))
                d << expected.value(i) + QStringLiteral(" / keys: ") + got.value(i);
        return d;
    };
    for (const auto& [key, name, expected] :
         {std::tuple{int(Qt::Key_Down), "Down", &second}, std::tuple{int(Qt::Key_Up), "Up", &first},
          std::tuple{int(Qt::Key_PageDown), "Page Down", &second}, std::tuple{int(Qt::Key_PageUp), "Page Up", &first}}) {
        if (!list || !window.isVisible())
            break;
        pressInList(grid, key);
        if (grid->currentIndex().row() != (expected == &second ? 1 : 0))
            continue;   // a list of more rows: Page Down goes further
        for (const QString& d : differences(*expected, shown(window)))
            r.faults << QStringLiteral("%1: %2").arg(QString::fromLatin1(name), d);
    }
    return r;
}

// The lists of the window's page now shown that hold at least two rows.
QList<ui::DbGrid*> listsWithRows(QDialog& window) {
    QList<ui::DbGrid*> lists;
    for (ui::DbGrid* grid : window.findChildren<ui::DbGrid*>())
        if (grid->window() == &window && grid->isVisible() && grid->isEnabled() && grid->model()->rowCount() >= 2)
            lists << grid;
    return lists;
}

TEST_F(GridRows, TheKeysShowTheRowAClickShowsInEveryListOfEveryWindowOfTheMenu) {
    QStringList followed, faults;
    for (const shell::MainMenuEntry& entry : windowEntries()) {
        SCOPED_TRACE(entry.path);
        openFromMenu(entry, [&](QDialog& window) {
            QList<QTabWidget*> pages;
            for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
                if (tabs->window() == &window && tabs->isVisible())
                    pages << tabs;
            QSet<ui::DbGrid*> tried;
            auto tryShown = [&] {
                for (ui::DbGrid* grid : listsWithRows(window)) {
                    if (tried.contains(grid) || !window.isVisible())
                        continue;
                    tried.insert(grid);
                    const ListResult r = tryList(window, grid);
                    if (r.fillsControls)
                        followed << r.list;
                    for (const QString& f : r.faults)
                        faults << r.list + QStringLiteral(": ") + f;
                }
            };
            tryShown();
            for (QTabWidget* tabs : pages)
                for (int page = 0; page < tabs->count() && window.isVisible(); ++page) {
                    if (!tabs->isTabEnabled(page))
                        continue;
                    tabs->setCurrentIndex(page);
                    settleWindow();
                    tryShown();
                }
        });
    }
    EXPECT_EQ(faults, QStringList());
    // The walk reached lists that fill controls, not only windows.
    EXPECT_GE(followed.size(), 15) << followed.join(QLatin1Char('\n')).toStdString();
}

// The goods receipts, opened from their purchase windows on an order of two items: the fields of
// the item to receive show the item the keys reach, as a click on it shows it.
TEST_F(GridRows, TheKeysShowTheItemAClickShowsInTheGoodsReceipts) {
    const QStringList rows = {
        "INSERT INTO ENTRADA (CODIGO, COD_FOR, FORNECEDOR, DATA_ENTRADA, DATA_MOVIMENTO, TIPO, APROVADO) "
        "VALUES (1, 1, 'PEDREIRA SUL', 'TODAY', 'TODAY', '2', 'OK')",
        "INSERT INTO ENTRADA1 (CODIGO, N_ENTRADA, COD_FOR, COD_PRO, PRODUTO, QTDE, VALOR, TIPO, COMP, ALTURA, QTDE_M2) "
        "VALUES (1, 1, 1, 1, 'GRANITO PRETO', 3, 100, '2', 2.8, 1.9, 15.96)",
        "INSERT INTO ENTRADA1 (CODIGO, N_ENTRADA, COD_FOR, COD_PRO, PRODUTO, QTDE, VALOR, TIPO, COMP, ALTURA, QTDE_M2) "
        "VALUES (2, 1, 1, 2, 'MARMORE BRANCO', 5, 150, '2', 3, 2, 30)",
        "INSERT INTO ENTRADA (CODIGO, COD_FOR, FORNECEDOR, DATA_ENTRADA, DATA_MOVIMENTO, TIPO, APROVADO, ID) "
        "VALUES (2, 2, 'MARMORARIA NORTE', 'TODAY', 'TODAY', '2', 'OK', '1')",
        "INSERT INTO ENTRADA1 (CODIGO, N_ENTRADA, COD_FOR, COD_PRO, PRODUTO, QTDE, VALOR, TIPO, ID) "
        "VALUES (3, 2, 2, 1, 'GRANITO PRETO', 100, 10, '2', '1')",
        "INSERT INTO ENTRADA1 (CODIGO, N_ENTRADA, COD_FOR, COD_PRO, PRODUTO, QTDE, VALOR, TIPO, ID) "
        "VALUES (4, 2, 2, 2, 'MARMORE BRANCO', 4, 45, '2', '1')",
    };
    for (const QString& sql : rows)
        exec(sql);
    QStringList followed, faults;
    for (const char* entry : {"Rotina Diária|Pedido de Compras - Chapas", "Rotina Diária|Pedido de Compras - Produtos"}) {
        SCOPED_TRACE(entry);
        scripted.modal().expect({}, [&](QDialog& purchase) {
            // "&Pesquisa": the orders, and the first of them chosen with Enter.
            scripted.modal().expect({}, [](QDialog& search) {
                testsupport::click(search.findChild<QAbstractButton*>(QStringLiteral("RadioButton3")));
                auto* list = search.findChild<ui::DbGrid*>(QStringLiteral("EvDBGrid3D1"));
                ASSERT_NE(list, nullptr);
                ASSERT_EQ(list->model()->rowCount(), 1);
                testsupport::focus(list);
                testsupport::pressKey(list, Qt::Key_Return);
            });
            testsupport::click(purchase.findChild<QAbstractButton*>(QStringLiteral("BitBtn8")));
            // "&En&trada": the receipt of the order.
            scripted.modal().expect({}, [&](QDialog& receipt) {
                auto* items = receipt.findChild<ui::DbGrid*>(QStringLiteral("DBGrid2"));
                ASSERT_NE(items, nullptr);
                ASSERT_EQ(items->model()->rowCount(), 2);
                const ListResult r = tryList(receipt, items);
                if (r.fillsControls)
                    followed << r.list;
                for (const QString& f : r.faults)
                    faults << r.list + QStringLiteral(": ") + f;
            });
            testsupport::click(purchase.findChild<QAbstractButton*>(QStringLiteral("BitBtn11")));
        });
        window->entry(QString::fromUtf8(entry))->trigger();
        testsupport::settle();
        scripted.verify();
    }
    EXPECT_EQ(faults, QStringList());
    EXPECT_EQ(followed, (QStringList{QStringLiteral("F_Entrad DBGrid2"), QStringLiteral("F_Entra DBGrid2")}));
}

} // namespace
} // namespace programtest
