// The correction windows on seeded rows, run as the administrator runs them.

#include "AdminToolsFixture.h"

#include "platform/db/Query.h"
#include "shell/U_Codchapa.h"
#include "shell/U_Correcao_os.h"
#include "shell/U_Corrigeos.h"
#include "shell/U_Cortabdes.h"
#include "shell/U_Prunit.h"
#include "shell/U_Relmov.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QPushButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

using CorrectionWindows = AdminToolsTest;

// Expense codes compare as numbers ("10000" is one, "6" is not); a code that is no number is listed,
// marked, when it sorts after "5000" as text.
TEST_F(CorrectionWindows, CashAccountsAboveFiveThousandMissingFromTheChartAreListedOncePerRow) {
    // The chart holds only 5001. '5000' is the limit itself and not above it, and the two rows of
    // '5002' must both be listed. '6' sorts after '5000' as text but is smaller as a number, while
    // '10000' is the reverse. '7A' is no number and sorts after; the empty code sorts before and
    // is left out.
    exec({QStringLiteral("INSERT INTO TABDES (CODIGO, PLCON) VALUES (1, '5001')"),
          QStringLiteral("INSERT INTO CAIXA (CODIGO, PLCON, HIST) VALUES (1, '5000', 'NA DIVISA')"),
          QStringLiteral("INSERT INTO CAIXA (CODIGO, PLCON, HIST) VALUES (2, '5001', 'NO PLANO')"),
          QStringLiteral("INSERT INTO CAIXA (CODIGO, PLCON, HIST) VALUES (3, '5002', 'FORA A')"),
          QStringLiteral("INSERT INTO CAIXA (CODIGO, PLCON, HIST) VALUES (4, '5002', 'FORA B')"),
          QStringLiteral("INSERT INTO CAIXA (CODIGO, PLCON, HIST) VALUES (5, '6', 'SEIS')"),
          QStringLiteral("INSERT INTO CAIXA (CODIGO, PLCON, HIST) VALUES (6, '1000', 'ABAIXO')"),
          QStringLiteral("INSERT INTO CAIXA (CODIGO, PLCON, HIST) VALUES (7, '7A', 'LETRA')"),
          QStringLiteral("INSERT INTO CAIXA (CODIGO, PLCON, HIST) VALUES (8, '10000', 'DEZ MIL')"),
          QStringLiteral("INSERT INTO CAIXA (CODIGO, PLCON, HIST) VALUES (9, '', 'VAZIO')")});
    TF_Cortabdes w;
    activate(&w);
    click(w.runButton());
    // The whole memo is compared, so an additional line would fail too. The numeric codes come
    // first, in rising order, and the marked one last, although '7A' has a lower CODIGO than
    // '10000'.
    EXPECT_EQ(w.memo()->toPlainText().split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("5002 - FORA A"), QStringLiteral("5002 - FORA B"),
                           QStringLiteral("10000 - DEZ MIL"), QStringLiteral("7A - LETRA  (código não numérico)")}));
}

TEST_F(CorrectionWindows, OrderItemsTakeTheirOrdersDateAndWithTheOptionTheirDocumentsType) {
    // Document 10 has two items with other dates, 11 agrees with its item, and 12 has no items.
    // Document 13 is of type '1', and its item differs from it in both date and type.
    exec({QStringLiteral("INSERT INTO MOVIMENTO (CODIGO, TIPO, DATA, NOMCLI) VALUES (10, '2', '2024-03-01', 'ANA')"),
          QStringLiteral("INSERT INTO MOVIMENTO (CODIGO, TIPO, DATA, NOMCLI) VALUES (11, '2', '2024-03-02', 'BIA')"),
          QStringLiteral("INSERT INTO MOVIMENTO (CODIGO, TIPO, DATA, NOMCLI) VALUES (12, '2', '2024-03-03', 'SEM ITENS')"),
          QStringLiteral("INSERT INTO MOVIMENTO (CODIGO, TIPO, DATA, NOMCLI) VALUES (13, '1', '2024-03-04', 'ORCAMENTO')"),
          QStringLiteral("INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO, DATA) VALUES (1, 10, '1', '2024-02-20')"),
          QStringLiteral("INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO, DATA) VALUES (2, 10, '1', '2024-02-21')"),
          QStringLiteral("INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO, DATA) VALUES (3, 11, '2', '2024-03-02')"),
          QStringLiteral("INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO, DATA) VALUES (4, 13, '2', '2024-01-01')")});
    TF_Relmov w;
    activate(&w);
    click(w.runButton());
    // Document 10 is reported once, with the date of its first item, although both are wrong.
    // Document 12 shows 30/12/1899, day zero of Delphi dates, because it has no item to take a
    // date from.
    EXPECT_EQ(w.memo()->toPlainText().split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("RELAÇÃO DE INCONSISTÊNCIAS"),
                           QStringLiteral("Pedido n.: 10 -  DATA MOV: 01/03/2024   - DATA ITENS 20/02/2024   - DESCR.: ANA"),
                           QStringLiteral("Pedido n.: 12 -  DATA MOV: 03/03/2024   - DATA ITENS 30/12/1899   - DESCR.: SEM ITENS")}));
    // The column goes into the text of the statement because a bound parameter can stand only for
    // a value; the key is bound.
    auto item = [this](const char* column, int key) {
        return committed(QStringLiteral("SELECT %1 FROM MOVIMENTO1 WHERE I_VENDAS = :K").arg(QLatin1String(column)),
                         {{QStringLiteral("K"), key}});
    };
    // Both items now carry the date of document 10, not just the one named in the report.
    EXPECT_EQ(item("DATA", 1).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(item("DATA", 2).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(item("DATA", 4).toDate(), QDate(2024, 1, 1));   // a quote's items are left alone

    // The option widens the run from the documents of type '2' to all of them, which is why the
    // count below includes the quote.
    click(w.typesTick());
    EXPECT_FALSE(w.typesTick()->isEnabled());   // once ticked it stays so
    click(w.runButton());
    EXPECT_EQ(w.documents().recordCount(), 4);   // every document now
    // Items 1 and 2 change from '1' to '2' as document 10 has it; item 3 already had that type.
    for (int key : {1, 2, 3})
        EXPECT_EQ(item("TIPO", key).toString(), QStringLiteral("2")) << key;
    // The type is taken from the document in either direction: this item goes from '2' down to the
    // '1' of document 13.
    EXPECT_EQ(item("TIPO", 4).toString(), QStringLiteral("1"));
}

TEST_F(CorrectionWindows, ItemsWithoutAProductTakeTheCodeOfTheProductOfExactlyTheirDescription) {
    // Two products share a description, and the higher code is inserted first, so taking whichever
    // row was stored first would give 30 and not 20. Item 2 differs from its product in letter
    // case, and item 3 already has a code.
    exec({QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO) VALUES (30, 'GRANITO PRETO')"),
          QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO) VALUES (20, 'GRANITO PRETO')"),
          QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO) VALUES (40, 'Marmore Branco')"),
          QStringLiteral("INSERT INTO MOVIMENTO1 (I_VENDAS, COD_PRODUTO, DESCRICAO) VALUES (1, '0', 'GRANITO PRETO')"),
          QStringLiteral("INSERT INTO MOVIMENTO1 (I_VENDAS, COD_PRODUTO, DESCRICAO) VALUES (2, '0', 'MARMORE BRANCO')"),
          QStringLiteral("INSERT INTO MOVIMENTO1 (I_VENDAS, COD_PRODUTO, DESCRICAO) VALUES (3, '7', 'GRANITO PRETO')")});
    TF_Codchapa w;
    activate(&w);
    // The list is filled when the window is activated, so the rows have to be seeded before that.
    // Only the items with code '0' are in it.
    EXPECT_EQ(w.items().recordCount(), 2);
    // The expected message is registered before the click because it appears while the click is
    // being handled; verify() then checks that it came. The count is 1 because only one of the two
    // listed items finds a product.
    scripted.messages().expectMessage(QStringLiteral("Operação Concluida: 1 item(ns) com o código do produto."));
    click(w.runButton());
    scripted.verify();
    auto code = [this](int key) {
        return committed(QStringLiteral("SELECT COD_PRODUTO FROM MOVIMENTO1 WHERE I_VENDAS = :K"), {{QStringLiteral("K"), key}})
            .toString();
    };
    EXPECT_EQ(code(1), QStringLiteral("20"));   // the first product of that description
    EXPECT_EQ(code(2), QStringLiteral("0"));    // differs in letter case only
    EXPECT_EQ(code(3), QStringLiteral("7"));
    // The list is read again after the run: the corrected item has left it and the unmatched one
    // remains.
    EXPECT_EQ(w.items().recordCount(), 1);
}

TEST_F(CorrectionWindows, ProductsWithoutAPriceTakeTheirMostRecentSaleAfter2019) {
    // Product 1 has two sales, the later one cheaper, so neither the highest price nor the first
    // sale can pass for the right answer. Product 2 has a recent sale but a negative price.
    // Product 3 was sold only before the period that counts. The two rows of X_MOVITEMP belong to
    // different users, to show whose list a run replaces.
    exec({QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, VL_VENDA) VALUES (1, 'SEM PRECO', 0)"),
          QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, VL_VENDA) VALUES (2, 'NEGATIVO', -1)"),
          QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, VL_VENDA) VALUES (3, 'SO ANTIGO', 0)"),
          QStringLiteral("INSERT INTO X_MOVITEMP (COD1, USUARIO, COD_PRODUTO) VALUES (900, 12, 'VELHO')"),
          QStringLiteral("INSERT INTO X_MOVITEMP (COD1, USUARIO, COD_PRODUTO) VALUES (901, 5, 'DE OUTRO')"),
          QStringLiteral("INSERT INTO MOVIMENTO1 (I_VENDAS, DATA, COD_PRODUTO, DESCRICAO, PRECO_UNIT) VALUES (1, '2020-03-10', '1', 'SEM PRECO', 120)"),
          QStringLiteral("INSERT INTO MOVIMENTO1 (I_VENDAS, DATA, COD_PRODUTO, DESCRICAO, PRECO_UNIT) VALUES (2, '2021-05-10', '1', 'SEM PRECO', 100)"),
          QStringLiteral("INSERT INTO MOVIMENTO1 (I_VENDAS, DATA, COD_PRODUTO, DESCRICAO, PRECO_UNIT) VALUES (3, '2021-05-10', '2', 'NEGATIVO', 50)"),
          QStringLiteral("INSERT INTO MOVIMENTO1 (I_VENDAS, DATA, COD_PRODUTO, DESCRICAO, PRECO_UNIT) VALUES (4, '2019-01-01', '3', 'SO ANTIGO', 80)")});
    TF_Prunit w;
    activate(&w);
    click(w.runButton());
    auto price = [this](int product) {
        return committed(QStringLiteral("SELECT VL_VENDA FROM PRODUTOS WHERE CODIGO = :K"), {{QStringLiteral("K"), product}}).toDouble();
    };
    // The sale of 10 May 2021 at 100 wins over that of 10 March 2020 at 120.
    EXPECT_EQ(price(1), 100);
    // Only a price of exactly zero is filled in. The negative one stays, although the product has
    // a sale at 50.
    EXPECT_EQ(price(2), -1);
    EXPECT_EQ(price(3), 0);   // sold only on 1 January 2019
    // The user's work list: one row per code, the old one gone; another user's row stays.
    QStringList codes;
    for (w.workList().first(); !w.workList().eof(); w.workList().next())
        codes << w.workList().fieldByName(QStringLiteral("COD_PRODUTO")).asString();
    // Product 1 appears once in spite of its two sales. Product 2 is on the list although its
    // price was not changed.
    EXPECT_EQ(codes, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // This reads the table itself and not the window's list, so the other user's row is checked
    // where it is stored.
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM X_MOVITEMP WHERE USUARIO = 5")).toInt(), 1);
    EXPECT_EQ(w.products().recordCount(), 2);   // still at or below 0: the negative one and the old one
}

TEST_F(CorrectionWindows, ProductionOrderItemsMarkTheirOrderItemsOnceAndAChosenOrderOnlyItsOwn) {
    // Both rows of MOVENTREGA belong to order 500: number 1 is the production order, number 2 the
    // delivery note. COD_ITEM points to the I_VENDAS of the order item to be marked, so items 10
    // and 11 hang on the production order and item 12 on the delivery note.
    exec({QStringLiteral("INSERT INTO MOVENTREGA (CODIGO, TIPO, N_VENDA) VALUES (1, '1', 500)"),
          QStringLiteral("INSERT INTO MOVENTREGA (CODIGO, TIPO, N_VENDA) VALUES (2, '2', 500)"),
          QStringLiteral("INSERT INTO MOVENTREGA1 (I_VENDAS, N_VENDAS, TIPO, COD_ITEM) VALUES (1, 1, '1', 10)"),
          QStringLiteral("INSERT INTO MOVENTREGA1 (I_VENDAS, N_VENDAS, TIPO, COD_ITEM) VALUES (2, 1, '1', 11)"),
          QStringLiteral("INSERT INTO MOVENTREGA1 (I_VENDAS, N_VENDAS, TIPO, COD_ITEM) VALUES (3, 2, '2', 12)"),
          QStringLiteral("INSERT INTO MOVIMENTO1 (I_VENDAS, OS) VALUES (10, NULL)"),
          QStringLiteral("INSERT INTO MOVIMENTO1 (I_VENDAS, OS) VALUES (11, 'X')"),
          QStringLiteral("INSERT INTO MOVIMENTO1 (I_VENDAS, OS) VALUES (12, NULL)")});
    // Returns the variant and not its text, so that a null mark can be told from an empty one.
    auto os = [this](int key) {
        return committed(QStringLiteral("SELECT OS FROM MOVIMENTO1 WHERE I_VENDAS = :K"), {{QStringLiteral("K"), key}});
    };
    TF_Corrigeos w;
    activate(&w);
    EXPECT_EQ(w.itemList().recordCount(), 2);   // production-order items only
    // With nothing chosen, the run works through the production-order items. Item 12 is reached
    // only through the delivery note and so must stay null.
    click(w.runButton());
    EXPECT_EQ(os(10).toString(), QStringLiteral("G"));
    EXPECT_EQ(os(11).toString(), QStringLiteral("X"));   // a mark already there stays
    EXPECT_TRUE(os(12).isNull());

    // The delivery note of order 500, found by its number and chosen: its items, of any type.
    replaceText(w.numberBox(), QStringLiteral("500"));
    click(w.searchButton());
    ASSERT_EQ(w.productionOrders().recordCount(), 2);
    // Choosing takes the row the cursor is on, so the cursor is first moved to the delivery note.
    // The assertion keeps the test from going on with the wrong row.
    ASSERT_TRUE(w.productionOrders().locate(QStringLiteral("CODIGO"), 2));
    w.productionOrderChosen();
    // The list now holds the one item of the chosen document, and the next run is limited to it.
    EXPECT_EQ(w.itemList().recordCount(), 1);
    click(w.runButton());
    EXPECT_EQ(os(12).toString(), QStringLiteral("G"));

    // Anything but digits is refused with this message.
    scripted.messages().expectMessage(QStringLiteral("Número do pedido inválido: informe só algarismos."));
    replaceText(w.numberBox(), QStringLiteral("5' OR 1=1"));
    click(w.searchButton());
    scripted.verify();
    EXPECT_EQ(QApplication::focusWidget(), w.numberBox());   // where the number is corrected
}

TEST_F(CorrectionWindows, TheProductionOrdersOfATypedOrderNumberAreFoundByKind) {
    // Order 500 has one document of each kind, and the document of order 600 must drop out once a
    // number is given.
    exec({QStringLiteral("INSERT INTO MOVENTREGA (CODIGO, TIPO, N_VENDA) VALUES (1, '1', 500)"),
          QStringLiteral("INSERT INTO MOVENTREGA (CODIGO, TIPO, N_VENDA) VALUES (2, '2', 500)"),
          QStringLiteral("INSERT INTO MOVENTREGA (CODIGO, TIPO, N_VENDA) VALUES (3, '1', 600)"),
          QStringLiteral("INSERT INTO MOVENTREGA1 (I_VENDAS, N_VENDAS, TIPO) VALUES (1, 1, '1')"),
          QStringLiteral("INSERT INTO MOVENTREGA1 (I_VENDAS, N_VENDAS, TIPO) VALUES (2, 2, '2')")});
    TF_Correcao_os w;
    activate(&w);
    // Before a number is typed, the documents of all orders are listed.
    EXPECT_EQ(w.orders().recordCount(), 3);
    struct Case {
        QRadioButton* kind;
        QList<int> codes;
    };
    // The case for all kinds has to stay last: the check after the loop looks for document 2 in
    // the list that case leaves behind.
    const Case cases[] = {{w.productionButton(), {1}}, {w.deliveryButton(), {2}}, {w.allButton(), {1, 2}}};
    for (const Case& c : cases) {
        // The kind is set before the number is left, because leaving it is what lists the
        // documents. The number is the same on each pass, so only the kind can change the result.
        c.kind->setChecked(true);
        w.numberBox()->setText(QStringLiteral("500"));
        w.numberExit();
        QList<int> codes;
        for (w.orders().first(); !w.orders().eof(); w.orders().next())
            codes << static_cast<int>(w.orders().fieldByName(QStringLiteral("CODIGO")).asInteger());
        // Lists are compared in sequence, so {1, 2} also fixes the order of the rows.
        EXPECT_EQ(codes, c.codes) << c.kind->text().toStdString();
    }
    // The items follow the order on view.
    ASSERT_TRUE(w.orders().locate(QStringLiteral("CODIGO"), 2));
    // Moving to document 2 is enough to change the items: the one left has N_VENDAS 2, the code of
    // that document.
    ASSERT_EQ(w.items().recordCount(), 1);
    EXPECT_EQ(w.items().fieldByName(QStringLiteral("I_VENDAS")).asInteger(), 2);
}

TEST_F(CorrectionWindows, LeavingTheOrderNumberListsItsOrdersAgainEvenWhenTheNumberDidNotChange) {
    exec({QStringLiteral("INSERT INTO MOVENTREGA (CODIGO, TIPO, N_VENDA) VALUES (1, '1', 500)"),
          QStringLiteral("INSERT INTO MOVENTREGA (CODIGO, TIPO, N_VENDA) VALUES (2, '2', 500)"),
          QStringLiteral("INSERT INTO MOVENTREGA (CODIGO, TIPO, N_VENDA) VALUES (3, '1', 600)")});
    TF_Correcao_os w;
    activate(&w);
    // Reads the codes by walking the window's own data set, which leaves its cursor at the end.
    auto listed = [&w] {
        QList<int> codes;
        for (w.orders().first(); !w.orders().eof(); w.orders().next())
            codes << static_cast<int>(w.orders().fieldByName(QStringLiteral("CODIGO")).asInteger());
        return codes;
    };
    replaceText(w.numberBox(), QStringLiteral("500"));
    pressKey(w.numberBox(), Qt::Key_Return);   // Enter leaves the box
    // No kind was clicked before this, so a newly opened window lists production orders: document
    // 2 of the same order is left out, and so is document 3 of order 600.
    EXPECT_EQ(listed(), QList<int>{1});
    // Another kind, then through the box again without typing: its exit lists that kind.
    click(w.deliveryButton());
    // The text is still 500 when the box is entered and left again. An exit that listed only after
    // a change of text would go on showing document 1.
    focus(w.numberBox());
    pressKey(w.numberBox(), Qt::Key_Return);
    EXPECT_EQ(listed(), QList<int>{2});
}
