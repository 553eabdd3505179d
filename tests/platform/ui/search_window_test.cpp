// A register window and its modal search, built from the toolkit as the system's windows are,
// driven headless through the scripted confirmation and modal hosts.

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"

using namespace ui;

namespace {

// The customer search: the list narrows at each key typed; a double click or the close box ends it.
class SearchWindow : public Form {
public:
    // The list opens here with every customer by name, before the typing handler is connected. It
    // is a member of the window, so its position can still be read after the window has closed.
    SearchWindow(db::Transaction& tr, QWidget* parent) : Form(parent), list(tr) {
        setObjectName(QStringLiteral("F_Pesqcli"));
        auto* layout = new QVBoxLayout(this);
        search = new Edit(this);
        search->setObjectName(QStringLiteral("Edit1"));
        grid = new DbGrid(this);
        grid->setObjectName(QStringLiteral("DBGrid1"));
        layout->addWidget(search);
        layout->addWidget(grid);
        list.setSql(QStringLiteral("SELECT * FROM UI_CLIENTES ORDER BY NOME"));
        grid->setQuery(&list);
        list.open();
        // The query is closed before its text and parameter change and opened again after, so each
        // change of the box runs the select anew and the grid shows the new rows.
        connectGuarded(search, &QLineEdit::textChanged, [this](const QString& typed) {
            list.close();
            list.sql() = QStringList{QStringLiteral("SELECT * FROM UI_CLIENTES"), QStringLiteral("WHERE UPPER(NOME) LIKE :N"),
                                     QStringLiteral("ORDER BY NOME")};
            // Only %1 is replaced and the outer percent signs stay, so "silva" becomes "%SILVA%"
            // and matches anywhere in the name. Both sides are upper-cased, which makes the search
            // ignore case.
            list.setParam(QStringLiteral("N"), QStringLiteral("%%1%").arg(text::upperAsDatabase(typed)));
            list.open();
            // This runs inside the text change, so the message comes once for each key that leaves
            // the list empty, not once per search.
            if (list.isEmpty())
                Messages::showMessage(QStringLiteral("Nenhum registro encontrado!"));
        });
        // A double click stores nothing: it only closes the window, and the caller then reads the
        // row the list stands on through chosenKey().
        connectGuarded(grid, &DbGrid::rowDoubleClicked, [this] { close(); });
    }
    // The key of the row the list stands on, 0 when it is empty.
    qint64 chosenKey() { return list.isEmpty() ? 0 : list.fieldByName(QStringLiteral("CODIGO")).asInteger(); }

    db::Query list;
    Edit* search;
    DbGrid* grid;
};

class CustomerWindow : public Form {
public:
    explicit CustomerWindow(db::Database& database) : tr(database), q(tr) {
        setObjectName(QStringLiteral("F_Clientes"));
        setEnterKeys(EnterKeys::Full);
        auto* layout = new QVBoxLayout(this);
        nome = new DbEdit(this);
        cpf = new DbEdit(this);
        // The dots and the dash are part of the stored value: 12345678901 typed is saved as
        // 123.456.789-01. An empty field shows an underscore at each digit's place.
        cpf->setEditMask(QStringLiteral("000\\.000\\.000\\-00;1;_"));
        alterar = new QPushButton(QStringLiteral("&Alterar"), this);
        grava = new QPushButton(QStringLiteral("&Grava"), this);
        pesquisa = new QPushButton(QStringLiteral("Pesquisa"), this);
        for (QWidget* w : std::initializer_list<QWidget*>{nome, cpf, alterar, grava, pesquisa})
            layout->addWidget(w);
        q.setSql(QStringLiteral("SELECT * FROM UI_CLIENTES ORDER BY CODIGO"));
        nome->setField(&q, QStringLiteral("NOME"));
        cpf->setField(&q, QStringLiteral("CPF"));
        q.open();

        connectGuarded(alterar, &QPushButton::clicked, [this] { q.edit(); });
        // A refusal returns before post(), so the dataset stays in edit state with what was typed.
        // After a yes, post() writes the row inside the transaction and the commit lets other
        // connections see it; retaining keeps the transaction usable for the open query.
        connectGuarded(grava, &QPushButton::clicked, [this] {
            if (!Messages::confirm(QStringLiteral("Confirma a gravação?")))
                return;
            q.post();
            tr.commitRetaining();
        });
        connectGuarded(pesquisa, &QPushButton::clicked, [this] {
            // The search reads through this window's own transaction. It lives on the stack until
            // the end of the handler, so its list is still there when the key is read after
            // showModal().
            SearchWindow search(tr, this);
            search.showModal();
            // A key of 0 means an empty list, and the register then stays on its row. This relies
            // on no customer having code 0.
            if (const qint64 key = search.chosenKey())
                q.locate(QStringLiteral("CODIGO"), key);
        });
    }

    // Declared before q, which is built on it, so the transaction is constructed first and
    // destroyed last.
    db::Transaction tr;
    db::Query q;
    DbEdit* nome;
    DbEdit* cpf;
    QPushButton* alterar;
    QPushButton* grava;
    QPushButton* pesquisa;
};

class RegisterWithSearch : public ::testing::Test {
protected:
    void SetUp() override {
        // The table and its rows must exist before the window is made, because its constructor
        // opens the query. The codes follow the order of insertion, so the register starts on
        // Maria Souza.
        t.exec(QStringLiteral("CREATE TABLE UI_CLIENTES (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), CPF VARCHAR(14))"));
        t.exec(QStringLiteral("INSERT INTO UI_CLIENTES VALUES (1, 'Maria Souza', '111.222.333-44')"));
        t.exec(QStringLiteral("INSERT INTO UI_CLIENTES VALUES (2, 'João Silva', NULL)"));
        t.exec(QStringLiteral("INSERT INTO UI_CLIENTES VALUES (3, 'Joana Prado', NULL)"));
        window = std::make_unique<CustomerWindow>(t.db());
        testsupport::activate(window.get());
    }
    // What another workstation reads.
    QString committedName(int key) {
        // A second attachment with its own transaction sees committed data only, so a row posted
        // but not committed still reads as its old name here. A code with no row gives an empty
        // string.
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, QStringLiteral("SELECT NOME FROM UI_CLIENTES WHERE CODIGO = :K"));
        st.bind(QStringLiteral("K"), key);
        st.openCursor();
        return st.fetch() ? st.value(0).toString() : QString();
    }

    // The window is declared last and so destroyed first, while the database its transaction works
    // on is still there.
    testsupport::ScriptedUi scripted;
    testsupport::TestDatabase t;
    std::unique_ptr<CustomerWindow> window;
};

} // namespace

TEST_F(RegisterWithSearch, TheChosenCustomerIsShownEditedAndSavedAfterTheConfirmation) {
    // Starts at -1, a value no row count has, so a modal script that never ran fails the check
    // below.
    int listed = -1;
    // The script has to be registered before the click, since the click returns only after the
    // modal search has closed.
    scripted.modal().expect(QStringLiteral("F_Pesqcli"), [&](QDialog& d) {
        auto* search = d.findChild<Edit*>(QStringLiteral("Edit1"));
        auto* grid = d.findChild<DbGrid*>(QStringLiteral("DBGrid1"));
        testsupport::typeText(search, QStringLiteral("silva"));
        listed = grid->model()->rowCount();
        // visualRect() gives viewport coordinates, so the double click goes to the viewport and
        // not to the grid itself.
        testsupport::doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 1)).center());
    });
    testsupport::click(window->pesquisa);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(window->nome->text(), QStringLiteral("João Silva"));
    // This customer's CPF is null, so the mask shows nothing but its blanks and literals.
    EXPECT_EQ(window->cpf->editText(), QStringLiteral("___.___.___-__"));

    testsupport::click(window->alterar);
    testsupport::replaceText(window->nome, QStringLiteral("João da Silva"));
    testsupport::pressKey(window->nome, Qt::Key_Return);   // on to the CPF
    testsupport::typeText(window->cpf, QStringLiteral("12345678901"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::No);
    testsupport::click(window->grava);
    EXPECT_EQ(window->q.state(), db::DatasetState::Edit);   // No: still editing, nothing written
    EXPECT_EQ(committedName(2), QStringLiteral("João Silva"));

    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
    testsupport::click(window->grava);
    EXPECT_EQ(window->q.state(), db::DatasetState::Browse);
    EXPECT_EQ(committedName(2), QStringLiteral("João da Silva"));
    EXPECT_EQ(window->q.fieldByName(QStringLiteral("CPF")).asString(), QStringLiteral("123.456.789-01"));
}

TEST_F(RegisterWithSearch, AnEmptyListIsToldAtEachKeyAndClosingItLeavesTheRegisterWhereItWas) {
    // Positions count from 0, so 2 is the third row by code, Joana Prado.
    window->q.moveTo(2);
    // One message for "x" and one for "xy", as neither is part of any name.
    scripted.messages()
        .expectMessage(QStringLiteral("Nenhum registro encontrado!"))
        .expectMessage(QStringLiteral("Nenhum registro encontrado!"));
    scripted.modal().expect(QStringLiteral("F_Pesqcli"), [](QDialog& d) {
        testsupport::typeText(d.findChild<Edit*>(QStringLiteral("Edit1")), QStringLiteral("xy"));
    });   // then closed by its close box
    testsupport::click(window->pesquisa);
    EXPECT_EQ(window->nome->text(), QStringLiteral("Joana Prado"));
}
