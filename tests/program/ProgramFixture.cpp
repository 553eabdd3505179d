/*
 * Sets up a logged-in program with sample rows and drives its windows as a user's choice in the
 * menu would. The constructor registers the windows, stores a user and logs in; the methods that
 * add rows run after that and go through execAll. A menu choice passes from openFromMenu to
 * chooseFromEventLoop, which swaps the program-wide message and modal hosts, triggers the action
 * inside a running event loop and then puts the scripted hosts back. With CheckingHost in place, a
 * window's exec reaches execWatched, which runs the test's check and closes the window.
 */
#include "ProgramFixture.h"

#include "accounts_payables/AccountsWindows.h"
#include "app/AllWindows.h"
#include "operations/OperationsWindows.h"
#include "order_printing/OrderPrintingWindows.h"
#include "orders_products/OrderWindows.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ScriptedModal.h"
#include "purchasing_stock/PurchasingWindows.h"
#include "receivables/ReceivablesWindows.h"
#include "registers/RegisterWindows.h"
#include "reports/ReportWindows.h"
#include "shell/PasswordHash.h"
#include "shell/ShellWindows.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace programtest {

namespace {

// Runs the check on the first window once it is shown in its modal loop, then closes it; a window
// that one opens while it starts is closed at once.
class CheckingHost : public ui::ModalHost {
public:
    explicit CheckingHost(std::function<void(QDialog&)> check) : check_(std::move(check)) {}

    // The first window is told by depth_, not by a flag: an exec that begins while another is
    // still running finds depth_ at 1 or more, gets an empty step and is merely shown and closed.
    // Two windows run one after the other both find 0, so both get the check.
    int exec(QDialog& dialog) override {
        std::function<void(QDialog&)> step;
        if (depth_ == 0)
            step = [this](QDialog& window) {
                // Events still queued from showing the window are handled first, so the check sees
                // it settled.
                QCoreApplication::processEvents();
                check_(window);
            };
        // Raised before the call and lowered after it, because a nested exec reads it while this
        // one is still blocked in its loop.
        ++depth_;
        const int result = execWatched(dialog, step);
        --depth_;
        return result;
    }

private:
    std::function<void(QDialog&)> check_;
    int depth_ = 0;
};

} // namespace

// Supplies ui::execWatched with a way to close the window and a way to report trouble. A failure
// text becomes a non-fatal test failure, so the caller still gets a result and goes on.
int execWatched(QDialog& dialog, const std::function<void(QDialog&)>& step, const std::function<void()>& close) {
    // The pointer turns null if the dialog is destroyed, which lets the closing function below
    // test for it; a captured reference could not be tested.
    QPointer<QDialog> window(&dialog);
    return ui::execWatched(
        dialog, step,
        [window, close] {
            // A caller's own close replaces the default entirely, so it must itself bring the
            // window to close. The default rejects only a window that is still alive and visible;
            // a step that already closed the window keeps the result it gave.
            if (close)
                close();
            else if (window && window->isVisible())
                window->done(QDialog::Rejected);
        },
        [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
}

void chooseFirstOrder(QDialog& search) {
    testsupport::click(search.findChild<QAbstractButton*>(QStringLiteral("RadioButton3")));
    auto* list = search.findChild<ui::DbGrid*>(QStringLiteral("EvDBGrid3D1"));
    // A failed ASSERT leaves only this function: the test is marked failed, but the caller carries
    // on without an order chosen.
    ASSERT_NE(list, nullptr);
    // No row is set here, so Return acts on the row the list already stands on after the click
    // above.
    testsupport::focus(list);
    testsupport::pressKey(list, Qt::Key_Return);
}

// The text is kept before the reply is chosen, so questions are recorded as well as messages, in
// the order they came. Nothing here empties the list; whoever owns the object clears it between
// looks.
ui::MessageReply NoAnswers::show(const ui::MessageRequest& r) {
    using Kind = ui::MessageRequest::Kind;
    shown << r.text;
    switch (r.kind) {
    case Kind::Confirmation: return {ui::Button::No, {}};
    // Requests for a value or a file are cancelled with an empty text, so the code that asked has
    // nothing to go on with.
    case Kind::Input:
    case Kind::OpenFile:
    case Kind::SaveFile: return {ui::Button::Cancel, {}};
    // Any kind not named above gets the default reply. A new kind of question added to the enum
    // would land here too, and not on No.
    default: return {};
    }
}

// Both conditions on the caption are strict: the "&" is dropped and the rest must match exactly,
// case included, so "Al&terar" is found by "Alterar" but not by "alterar". The window() test
// leaves out buttons of dialogs that are children of this window, which findChildren also reaches.
// With several matches the first in findChildren order wins.
QAbstractButton* commandCaptioned(QWidget& window, const QString& caption) {
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->window() == &window && b->isVisible() && b->isEnabled() && QString(b->text()).remove(u'&') == caption)
            return b;
    return nullptr;
}

// Having rows is part of the search: a list that is named and shown but empty gives nullptr, just
// as a missing one does. An empty name accepts whichever usable list with rows comes first.
ui::DbGrid* listWithRows(QWidget& window, const QString& name) {
    for (ui::DbGrid* grid : window.findChildren<ui::DbGrid*>())
        if (grid->window() == &window && grid->isVisible() && grid->isEnabled() && grid->model()->rowCount() > 0 &&
            (name.isEmpty() || grid->objectName() == name))
            return grid;
    return nullptr;
}

// The user must be stored before logIn, which gives the plain password whose hash is saved here;
// the two literals have to stay the same. Code 00001 is also the DESTINO of the AGENDA_I rows in
// addShopRows, so a change of code or name belongs there too.
ProgramFixture::ProgramFixture() {
    program::registerAllWindows();
    addUser(QStringLiteral("00001"), QStringLiteral("ADMINISTRADOR"), shell::hashPassword(QStringLiteral("ADM123")),
            QString(140, QLatin1Char('S')), QStringLiteral("S"));
    openWindow();
    logIn(QStringLiteral("ADM123"));
}

// The menu is gone through before the toolbar and the first entry of each window is kept, so a
// window found in both is returned with its menu entry.
std::vector<shell::MainMenuEntry> ProgramFixture::windowEntries() {
    std::vector<shell::MainMenuEntry> out;
    QSet<QString> seen;
    for (const auto* list : {&shell::mainMenuEntries(), &shell::toolbarEntries()}) {
        for (const shell::MainMenuEntry& e : *list) {
            // Entries with any other action are skipped, even if they carry a window name.
            const bool opens = e.action == shell::EntryAction::Classic || e.action == shell::EntryAction::Newer ||
                               e.action == shell::EntryAction::Fresh || e.action == shell::EntryAction::ProductionOrder;
            // A production order entry is known by a fixed text instead of its window field, so an
            // empty field does not drop it, and only the first such entry is kept.
            const QString window = e.action == shell::EntryAction::ProductionOrder ? QStringLiteral("(production order)")
                                                                                   : QString::fromUtf8(e.window);
            if (!opens || window.isEmpty() || seen.contains(window))
                continue;
            seen.insert(window);
            out.push_back(e);
        }
    }
    return out;
}

// Names and codes are repeated from table to table and must agree by hand. ORDMED 1, for example,
// has CODMED 3 'DORA MEDIDORA' and CODVEN 5 'FABIA VENDEDORA', which are the FUNCIONARIOS rows 3
// and 5.
void ProgramFixture::addShopRows() {
    // 'TODAY', 'YESTERDAY' and 'TOMORROW' are date words that Firebird works out as the row is
    // inserted, so the rows stay around the current day: PRED in CONTASP 1 to 4 is today,
    // tomorrow, yesterday and today.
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
    // The two CONTASR rows of 500 both carry C_VENDA 1 and add up to the 1000 of MOVIMENTO 1;
    // change them together.
    execAll(rows);
}

// The suppliers and products are those numbered 1 and 2 in addShopRows, under the same names.
// N_ENTRADA ties an item to its order, while the items' own CODIGO runs on from 1 to 4 across both
// orders.
void ProgramFixture::addPurchaseOrders() {
    // QTDE_M2 is pieces times length times height: 3 x 2.8 x 1.9 = 15.96 and 5 x 3 x 2 = 30. The
    // product order has no measures and is marked by ID '1' on the order and on its items.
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
    execAll(rows);
}

void ProgramFixture::answerEverythingNo() {
    // Static because the message host is kept by pointer after this method returns. The one object
    // serves every test of the process, so its texts pile up. A later chooseFromEventLoop puts the
    // scripted host back and so ends this setting.
    static NoAnswers answers;
    ui::Messages::setHost(&answers);
}

// Both hosts live on the stack, which works because chooseFromEventLoop restores the scripted ones
// before it returns. If the entry opens no window the check is not run and nothing fails here; a
// caller that depends on it must note that it ran.
void ProgramFixture::openFromMenu(const shell::MainMenuEntry& entry, const std::function<void(QDialog&)>& check) {
    NoAnswers answers;
    CheckingHost host(check);
    chooseFromEventLoop(QString::fromUtf8(entry.path), answers, host);
}

void ProgramFixture::chooseFromEventLoop(const QString& path, ui::MessageHost& messages, ui::ModalHost& modal) {
    ui::Messages::setHost(&messages);
    ui::setModalHost(&modal);
    QAction* action = window->entry(path);
    if (!action) {
        // A missing entry fails the test without an early return, so the hosts are still restored
        // below.
        ADD_FAILURE() << "no menu entry " << path.toStdString();
    } else {
        QEventLoop loop;
        // The timer fires only once loop.exec() is running, so the action starts inside the loop,
        // where quit() takes effect; a quit() before exec() would be lost. A modal window keeps
        // trigger() from returning until it closes, and only then does the loop end.
        QTimer::singleShot(0, &loop, [action, &loop] {
            action->trigger();
            loop.quit();
        });
        loop.exec();
    }
    // What the closed window left queued is handled while the given hosts are still in place, so a
    // late message reaches them and not the script.
    QCoreApplication::processEvents();
    ui::setModalHost(&scripted.modal());
    ui::Messages::setHost(&scripted.messages());
}

// Each quote and its single item share one number, and the item's TOTAL_VISTA equals the quote's
// VALOR (500 and 300). The numbers 9001 and 9002 keep clear of MOVIMENTO 1 and 2 from addShopRows,
// which have TIPO '2' where quotes have '1'.
void ProgramFixture::addQuotes() {
    execAll({"INSERT INTO MOVIMENTO (CODIGO, TIPO, CODCLI, NOMCLI, DATA, VENDEDOR, VALOR) "
             "VALUES (9001, '1', '1', 'ANA COSTA', 'TODAY', 'BETO VENDEDOR', 500)",
             "INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO, DATA, DESCRICAO, TIPO_ITEM, QTDE, TOTAL_VISTA, AMBIENTE, UM, "
             "PR_CUSTO) VALUES (9001, 9001, '1', 'TODAY', 'BANCADA', '1', 1, 500, 'COZINHA', 'M2', 100)",
             "INSERT INTO MOVIMENTO (CODIGO, TIPO, CODCLI, NOMCLI, DATA, VENDEDOR, VALOR, ID) "
             "VALUES (9002, '1', '2', 'BRUNO LIMA', 'TODAY', 'BETO VENDEDOR', 300, '1')",
             "INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO, DATA, DESCRICAO, TIPO_ITEM, QTDE, QTDE_M2, TOTAL_VISTA, "
             "AMBIENTE, UM, PR_CUSTO, N_FABRICANTE) VALUES (9002, 9002, '1', 'TODAY', 'CHAPA', '1', 1, 3, 300, 'COZINHA', "
             "'M2', 50, '000009002')"});
}

// The statements run in list order, so a row may rely on one placed before it.
void ProgramFixture::execAll(const QStringList& statements) {
    for (const QString& sql : statements)
        exec(sql);
}

} // namespace programtest
