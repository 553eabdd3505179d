// The correction windows on seeded rows, run as the administrator runs them.

#include "AdminToolsFixture.h"

#include "platform/db/Query.h"
#include "shell/U_Cortabdes.h"
#include "shell/U_Relmov.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

using CorrectionWindows = AdminToolsTest;

TEST_F(CorrectionWindows, CashAccountsAboveFiveThousandMissingFromTheChartAreListedOncePerRow) {
    exec({QStringLiteral("INSERT INTO TABDES (CODIGO, PLCON) VALUES (1, '5001')"),
          QStringLiteral("INSERT INTO CAIXA (CODIGO, PLCON, HIST) VALUES (1, '5000', 'NA DIVISA')"),
          QStringLiteral("INSERT INTO CAIXA (CODIGO, PLCON, HIST) VALUES (2, '5001', 'NO PLANO')"),
          QStringLiteral("INSERT INTO CAIXA (CODIGO, PLCON, HIST) VALUES (3, '5002', 'FORA A')"),
          QStringLiteral("INSERT INTO CAIXA (CODIGO, PLCON, HIST) VALUES (4, '5002', 'FORA B')"),
          QStringLiteral("INSERT INTO CAIXA (CODIGO, PLCON, HIST) VALUES (5, '6', 'SEIS')"),
          QStringLiteral("INSERT INTO CAIXA (CODIGO, PLCON, HIST) VALUES (6, '1000', 'ABAIXO')"),
          QStringLiteral("INSERT INTO CAIXA (CODIGO, PLCON, HIST) VALUES (7, '7A', 'LETRA')")});
    TF_Cortabdes w;
    activate(&w);
    click(w.runButton());
    EXPECT_EQ(w.memo()->toPlainText().split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("5002 - FORA A"), QStringLiteral("5002 - FORA B"), QStringLiteral("6 - SEIS"),
                           QStringLiteral("7A - LETRA  (código não numérico)")}));
}

TEST_F(CorrectionWindows, OrderItemsTakeTheirOrdersDateAndWithTheOptionTheirDocumentsType) {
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
    EXPECT_EQ(w.memo()->toPlainText().split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("RELAÇÃO DE INCONSISTÊNCIAS"),
                           QStringLiteral("Pedido n.: 10 -  DATA MOV: 01/03/2024   - DATA ITENS 20/02/2024   - DESCR.: ANA"),
                           QStringLiteral("Pedido n.: 12 -  DATA MOV: 03/03/2024   - DATA ITENS 30/12/1899   - DESCR.: SEM ITENS")}));
    auto item = [this](const char* column, int key) {
        return committed(QStringLiteral("SELECT %1 FROM MOVIMENTO1 WHERE I_VENDAS = :K").arg(QLatin1String(column)),
                         {{QStringLiteral("K"), key}});
    };
    EXPECT_EQ(item("DATA", 1).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(item("DATA", 2).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(item("DATA", 4).toDate(), QDate(2024, 1, 1));   // a quote's items are left alone

    click(w.typesTick());
    EXPECT_FALSE(w.typesTick()->isEnabled());   // once ticked it stays so
    click(w.runButton());
    EXPECT_EQ(w.documents().recordCount(), 4);   // every document now
    for (int key : {1, 2, 3})
        EXPECT_EQ(item("TIPO", key).toString(), QStringLiteral("2")) << key;
    EXPECT_EQ(item("TIPO", 4).toString(), QStringLiteral("1"));
}
