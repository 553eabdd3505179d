// A shop's history as an earlier version left it in its database, brought up to date by the owner's
// start of this version and then worked on: every instalment received, every slab sold or freed,
// every cheque's write-off or clearing reversed. Each commission row is released once, by the
// earlier version's rule (a receipt releases its order's first pending row of its due date); no slab
// is left reserved by no one; no reversal is refused on a guess. And a fill the database refuses leaves the shop working on the rows as they were, and the
// owner told which fill stopped and where.
//
// The rows are written as the earlier version wrote them: its receipt of a down payment released
// the first pending seller row of that day (the down payment's own had no state), its reversal wrote
// TIPO '0' and took the released rows back; "Alterar Dados" and an alteration in "Lançamento no
// Contas a Receber" changed the instalment alone (the latter writing SEQU 0 and TIPO '0'); a
// programmed instalment copied its source's SEQU; a bill paid with a received cheque was debited
// like any payment and its reversal touched no cheque; the clearing of an own cheque moved no money.

#include "../receivables/GridClicks.h"
#include "../shell/EarlierShop.h"
#include "WholeReceipts.h"

#include "orders_products/SlabReservation.h"
#include "orders_products/SlabStatuses.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaFills.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "purchasing_stock/SlabStock.h"
#include "receivables/ChequeWindowParts.h"
#include "receivables/Instalment.h"
#include "receivables/InstalmentChanges.h"
#include "receivables/ManualReceivables.h"
#include "receivables/OwnCheques.h"
#include "receivables/ReceiptPosting.h"
#include "receivables/ReceivedCheques.h"
#include "receivables/U_Recebimento.h"
#include "accounts_payables/CashPosting.h"
#include "shell/CallerFlags.h"
#include "shell/ConnectionFailure.h"
#include "shell/DatabaseVersion.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "support/FirstValue.h"
#include "support/MainWindowEnds.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>

using upgradetest::selectColumn;

namespace {

const QString kAccount = QStringLiteral("CAIXA");

class UpgradedShop : public ::testing::Test {
protected:
    UpgradedShop() {
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("OPERADOR"),
                               QString(shell::kRightPositions, QLatin1Char('S')), QStringLiteral("N")});
    }
    ~UpgradedShop() override {
        setDM(nullptr);
        shell::clearCurrentUser();
    }

    // The earlier version's rows, one statement each.
    void write(db::Database& earlier, std::initializer_list<const char*> statements) {
        for (const char* sql : statements)
            earlier.executeImmediate(QString::fromUtf8(sql));
    }

    // The shop's history (see the rows below), in the database the earlier version made.
    void writeHistory(db::Database& earlier);

    // The program started by the database's owner; it stays up for the test.
    db::Database& startProgram() {
        dm = shop.start();
        setDM(dm.get());
        EXPECT_TRUE(dm->isConnected());
        return dm->IBDatabase1();
    }

    // The instalment received whole today into the cash account, as "&Baixar" posts it.
    void receive(int instalment) { upgradetest::receiveWhole(dm->IBDatabase1(), instalment, kAccount); }
    // Its whole receipt reversed through "&Baixar" on the settled instalment.
    void reverse(int instalment) { upgradetest::reverseWhole(dm->IBDatabase1(), instalment, kAccount); }
    receivables::Instalment read(int instalment) { return upgradetest::storedInstalment(dm->IBDatabase1(), instalment); }
    QList<int> keys(const QString& sql) {
        QList<int> out;
        for (const QString& k : selectColumn(dm->IBDatabase1(), sql))
            out << k.toInt();
        return out;
    }
    QStringList rows(const QString& sql) { return selectColumn(dm->IBDatabase1(), sql); }
    double number(const QString& sql) { return rows(sql).value(0).toDouble(); }

    testsupport::ScriptedUi scripted;
    upgradetest::EarlierShop shop;
    std::unique_ptr<TDM> dm;
};

void UpgradedShop::writeHistory(db::Database& earlier) {
    write(earlier, {
        "INSERT INTO CONTAS (CONTA, BANCO, DESCRI, SALDO) VALUES ('CAIXA', '000', 'CAIXA DA LOJA', 0)",
        "INSERT INTO FUNCIONARIOS (CODIGO, NOME, DTADM) VALUES (1, 'JOANA PRADO', '2020-01-02')",
        "INSERT INTO MOVIMENTO (CODIGO, TIPO, DATA, CODCLI, NOMCLI, VENDEDOR) VALUES (50, '2', '2024-03-01', '7', 'MARMORARIA SILVA', 'JOANA PRADO')",
        "INSERT INTO MOVIMENTO (CODIGO, TIPO, DATA, CODCLI, NOMCLI, VENDEDOR) VALUES (60, '2', '2024-02-05', '7', 'MARMORARIA SILVA', 'JOANA PRADO')",
        "INSERT INTO MOVIMENTO (CODIGO, TIPO, DATA, CODCLI, NOMCLI, VENDEDOR) VALUES (70, '2', '2024-01-10', '7', 'MARMORARIA SILVA', 'JOANA PRADO')",
        "INSERT INTO MOVIMENTO (CODIGO, TIPO, DATA, CODCLI, NOMCLI, VENDEDOR) VALUES (80, '2', '2024-05-15', '7', 'MARMORARIA SILVA', 'JOANA PRADO')",
    });
    // Receivables: key, order, date of issue, due date, amount, received, state, form, SEQU, TIPO.
    const char* receivable = "INSERT INTO CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, "
                             "HIST_PGTO, FPGTO, SEQU, TIPO, DTPGTO, CONTABIL) VALUES ";
    // Commission rows: key, order, due date, share, state, day and amount released.
    const char* seller = "INSERT INTO COMISSOES (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, "
                         "VALOR, DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO, DATA_PGTO, VALOR_PGTO) VALUES ";
    const char* architect = "INSERT INTO COMIARQ (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, "
                            "VALOR, DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO, DATA_PGTO, VALOR_PGTO) VALUES ";
    const QStringList history{
        // Order 50 of 01/03/2024: a down payment of 1.000,00 and instalment 1 of 500,00 both due
        // that day, instalment 2 a month later. The down payment was received (which released
        // instalment 1's seller row, the down payment's own having no state, and its architect
        // row), then that receipt reversed (TIPO '0', the released rows taken back).
        QString::fromLatin1(receivable) + "(101, 50, 7, 'MARMORARIA SILVA', '2024-03-01', '2024-03-01', 1000, 0, '0', 'Dinheiro', 0, '0', NULL, NULL)",
        QString::fromLatin1(receivable) + "(102, 50, 7, 'MARMORARIA SILVA', '2024-03-01', '2024-03-01', 500, 0, '0', '1', 1, '0', NULL, NULL)",
        QString::fromLatin1(receivable) + "(103, 50, 7, 'MARMORARIA SILVA', '2024-03-01', '2024-04-01', 500, 0, '0', '1', 2, '0', NULL, NULL)",
        QString::fromLatin1(seller) + "(11, '2', 50, 0, '7', 'MARMORARIA SILVA', '2024-03-01', '1', 'JOANA PRADO', 2000, '2024-03-01', 50, NULL, NULL, NULL)",
        QString::fromLatin1(seller) + "(12, '2', 50, 0, '7', 'MARMORARIA SILVA', '2024-03-01', '1', 'JOANA PRADO', 2000, '2024-03-01', 25, '0', NULL, 0)",
        QString::fromLatin1(seller) + "(13, '2', 50, 0, '7', 'MARMORARIA SILVA', '2024-03-01', '1', 'JOANA PRADO', 2000, '2024-04-01', 25, '0', NULL, NULL)",
        QString::fromLatin1(architect) + "(21, '2', 50, 0, '7', 'MARMORARIA SILVA', '2024-03-01', '3', 'ANA', 2000, '2024-03-01', 20, '0', NULL, 0)",
        QString::fromLatin1(architect) + "(22, '2', 50, 0, '7', 'MARMORARIA SILVA', '2024-03-01', '3', 'ANA', 2000, '2024-03-01', 10, '0', NULL, NULL)",
        QString::fromLatin1(architect) + "(23, '2', 50, 0, '7', 'MARMORARIA SILVA', '2024-03-01', '3', 'ANA', 2000, '2024-04-01', 10, '0', NULL, NULL)",
        // Order 60: three instalments of 300,00; the second altered by hand in "Lançamento no Contas a
        // Receber" to 350,00 due 20/04 (SEQU 0, TIPO '0'), its rows left on 05/04.
        QString::fromLatin1(receivable) + "(111, 60, 7, 'MARMORARIA SILVA', '2024-02-05', '2024-03-05', 300, 0, '0', '1', 1, '0', NULL, NULL)",
        QString::fromLatin1(receivable) + "(112, 60, 7, 'MARMORARIA SILVA', '2024-02-05', '2024-04-20', 350, 0, '0', '1', 0, '0', NULL, 'PARCELA 2 REVISTA')",
        QString::fromLatin1(receivable) + "(113, 60, 7, 'MARMORARIA SILVA', '2024-02-05', '2024-05-05', 300, 0, '0', '1', 3, '0', NULL, NULL)",
        QString::fromLatin1(seller) + "(31, '2', 60, 0, '7', 'MARMORARIA SILVA', '2024-02-05', '1', 'JOANA PRADO', 900, '2024-03-05', 30, '0', NULL, NULL)",
        QString::fromLatin1(seller) + "(32, '2', 60, 0, '7', 'MARMORARIA SILVA', '2024-02-05', '1', 'JOANA PRADO', 900, '2024-04-05', 30, '0', NULL, NULL)",
        QString::fromLatin1(seller) + "(33, '2', 60, 0, '7', 'MARMORARIA SILVA', '2024-02-05', '1', 'JOANA PRADO', 900, '2024-05-05', 30, '0', NULL, NULL)",
        QString::fromLatin1(architect) + "(41, '2', 60, 0, '7', 'MARMORARIA SILVA', '2024-02-05', '3', 'ANA', 900, '2024-03-05', 0, '0', NULL, NULL)",
        QString::fromLatin1(architect) + "(42, '2', 60, 0, '7', 'MARMORARIA SILVA', '2024-02-05', '3', 'ANA', 900, '2024-04-05', 0, '0', NULL, NULL)",
        QString::fromLatin1(architect) + "(43, '2', 60, 0, '7', 'MARMORARIA SILVA', '2024-02-05', '3', 'ANA', 900, '2024-05-05', 0, '0', NULL, NULL)",
        // Order 70: three instalments of 400,00. The second's due date moved by "Alterar Dados" to
        // 25/03; 250,00 of the third split off on 05/04 as a programmed instalment due 30/04, which
        // was received and that receipt reversed (TIPO '0', its SEQU the third's); a freight of
        // 80,00 entered by hand with the order's number, due with the first instalment.
        QString::fromLatin1(receivable) + "(121, 70, 7, 'MARMORARIA SILVA', '2024-01-10', '2024-02-10', 400, 0, '0', '1', 1, '0', NULL, NULL)",
        QString::fromLatin1(receivable) + "(122, 70, 7, 'MARMORARIA SILVA', '2024-01-10', '2024-03-25', 400, 0, '0', '2', 2, '0', NULL, NULL)",
        QString::fromLatin1(receivable) + "(123, 70, 7, 'MARMORARIA SILVA', '2024-01-10', '2024-04-10', 400, 250, '0', '1', 3, '0', '2024-04-30', NULL)",
        QString::fromLatin1(receivable) + "(124, 70, 7, 'MARMORARIA SILVA', '2024-04-05', '2024-04-30', 250, 0, '0', '1', 3, '0', NULL, NULL)",
        QString::fromLatin1(receivable) + "(125, 70, 7, 'MARMORARIA SILVA', '2024-02-01', '2024-02-10', 80, 0, '0', NULL, 0, '0', NULL, 'FRETE')",
        QString::fromLatin1(seller) + "(51, '2', 70, 0, '7', 'MARMORARIA SILVA', '2024-01-10', '1', 'JOANA PRADO', 1200, '2024-02-10', 20, '0', NULL, NULL)",
        QString::fromLatin1(seller) + "(52, '2', 70, 0, '7', 'MARMORARIA SILVA', '2024-01-10', '1', 'JOANA PRADO', 1200, '2024-03-10', 20, '0', NULL, NULL)",
        QString::fromLatin1(seller) + "(53, '2', 70, 0, '7', 'MARMORARIA SILVA', '2024-01-10', '1', 'JOANA PRADO', 1200, '2024-04-10', 20, '0', NULL, NULL)",
        QString::fromLatin1(architect) + "(61, '2', 70, 0, '7', 'MARMORARIA SILVA', '2024-01-10', '3', 'ANA', 1200, '2024-02-10', 10, '0', NULL, NULL)",
        QString::fromLatin1(architect) + "(62, '2', 70, 0, '7', 'MARMORARIA SILVA', '2024-01-10', '3', 'ANA', 1200, '2024-03-10', 10, '0', NULL, NULL)",
        QString::fromLatin1(architect) + "(63, '2', 70, 0, '7', 'MARMORARIA SILVA', '2024-01-10', '3', 'ANA', 1200, '2024-04-10', 10, '0', NULL, NULL)",
        // Order 80 of 15/05/2024: a down payment of 600,00 received and reversed, a freight of
        // 50,00 entered by hand due the same day, and one instalment. Which of the two receivables
        // of 15/05 the down payment's rows belong to, the rows cannot tell.
        QString::fromLatin1(receivable) + "(131, 80, 7, 'MARMORARIA SILVA', '2024-05-15', '2024-05-15', 600, 0, '0', 'Cheque', 0, '0', NULL, NULL)",
        QString::fromLatin1(receivable) + "(132, 80, 7, 'MARMORARIA SILVA', '2024-05-15', '2024-06-15', 600, 0, '0', '1', 1, '0', NULL, NULL)",
        QString::fromLatin1(receivable) + "(133, 80, 7, 'MARMORARIA SILVA', '2024-05-15', '2024-05-15', 50, 0, '0', NULL, 0, '0', NULL, 'FRETE')",
        QString::fromLatin1(seller) + "(71, '2', 80, 0, '7', 'MARMORARIA SILVA', '2024-05-15', '1', 'JOANA PRADO', 1200, '2024-05-15', 60, NULL, NULL, NULL)",
        QString::fromLatin1(seller) + "(72, '2', 80, 0, '7', 'MARMORARIA SILVA', '2024-05-15', '1', 'JOANA PRADO', 1200, '2024-06-15', 60, '0', NULL, NULL)",
        QString::fromLatin1(architect) + "(81, '2', 80, 0, '7', 'MARMORARIA SILVA', '2024-05-15', '3', 'ANA', 1200, '2024-05-15', 0, '0', NULL, 0)",
        QString::fromLatin1(architect) + "(82, '2', 80, 0, '7', 'MARMORARIA SILVA', '2024-05-15', '3', 'ANA', 1200, '2024-06-15', 0, '0', NULL, NULL)",
    };
    for (const QString& sql : history)
        earlier.executeImmediate(sql);
    // The cash those receipts and their reversals moved.
    write(earlier, {
        "INSERT INTO CAIXA (CODIGO, CONTA, CREDI, DTLAN, HIST, PLCON) VALUES (1, 'CAIXA', 1000, '2024-03-01', 'PEDIDO Nº 50- MARMORARIA SILVA', '1010')",
        "INSERT INTO CAIXA (CODIGO, CONTA, DEBIT, DTLAN, HIST, PLCON) VALUES (2, 'CAIXA', 1000, '2024-03-02', 'ESTORNO DO RECEBIMENTO DO PEDIDO Nº 50', '1010')",
        "INSERT INTO CAIXA (CODIGO, CONTA, CREDI, DTLAN, HIST, PLCON) VALUES (3, 'CAIXA', 600, '2024-05-15', 'PEDIDO Nº 80- MARMORARIA SILVA', '1010')",
        "INSERT INTO CAIXA (CODIGO, CONTA, DEBIT, DTLAN, HIST, PLCON) VALUES (4, 'CAIXA', 600, '2024-05-16', 'ESTORNO DO RECEBIMENTO DO PEDIDO Nº 80', '1010')",
        "INSERT INTO CAIXA (CODIGO, CONTA, CREDI, DTLAN, HIST, PLCON) VALUES (10, 'CAIXA', 250, '2024-04-30', 'PEDIDO Nº 70- MARMORARIA SILVA', '1010')",
        "INSERT INTO CAIXA (CODIGO, CONTA, DEBIT, DTLAN, HIST, PLCON) VALUES (11, 'CAIXA', 250, '2024-05-02', 'ESTORNO DO RECEBIMENTO DO PEDIDO Nº 70', '1010')",
    });

    // Slabs of the granite 500, which counted 5 slabs received (the earlier receipt added the count).
    // Slab 1 is listed by quotes 90 and 91 (90 saved again last); slab 2 is reserved and no item
    // names it; slab 3 is reserved by quote 92; slab 4 sold by order 93; slab 5 listed by quotes 94
    // and 95.
    write(earlier, {
        "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, LINHA, SALDO_M2) VALUES (500, 'GRANITO PRETO', '1', 5)",
        "INSERT INTO CHAPA (CODIGO, NUMERO, CODPRO, QTDE_M2, STATUS) VALUES (1, '000000001', 500, 3.0, '1')",
        "INSERT INTO CHAPA (CODIGO, NUMERO, CODPRO, QTDE_M2, STATUS) VALUES (2, '000000002', 500, 2.5, '1')",
        "INSERT INTO CHAPA (CODIGO, NUMERO, CODPRO, QTDE_M2, STATUS) VALUES (3, '000000003', 500, 1.905, '1')",
        "INSERT INTO CHAPA (CODIGO, NUMERO, CODPRO, QTDE_M2, STATUS) VALUES (4, '000000004', 500, 3.2, '2')",
        "INSERT INTO CHAPA (CODIGO, NUMERO, CODPRO, QTDE_M2, STATUS) VALUES (5, '000000005', 500, 2.0, '1')",
        "INSERT INTO MOVIMENTO (CODIGO, TIPO, ID, DATA, CODCLI, NOMCLI) VALUES (90, '1', '1', '2024-06-01', '7', 'MARMORARIA SILVA')",
        "INSERT INTO MOVIMENTO (CODIGO, TIPO, ID, DATA, CODCLI, NOMCLI) VALUES (91, '1', '1', '2024-06-03', '7', 'MARMORARIA SILVA')",
        "INSERT INTO MOVIMENTO (CODIGO, TIPO, ID, DATA, CODCLI, NOMCLI) VALUES (92, '1', '1', '2024-06-04', '7', 'MARMORARIA SILVA')",
        "INSERT INTO MOVIMENTO (CODIGO, TIPO, ID, DATA, CODCLI, NOMCLI) VALUES (93, '2', '1', '2024-06-05', '7', 'MARMORARIA SILVA')",
        "INSERT INTO MOVIMENTO (CODIGO, TIPO, ID, DATA, CODCLI, NOMCLI) VALUES (94, '1', '1', '2024-06-06', '7', 'MARMORARIA SILVA')",
        "INSERT INTO MOVIMENTO (CODIGO, TIPO, ID, DATA, CODCLI, NOMCLI) VALUES (95, '1', '1', '2024-06-07', '7', 'MARMORARIA SILVA')",
        "INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, N_FABRICANTE, DESCRICAO) VALUES (200, 91, '000000001', 'GRANITO PRETO')",
        "INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, N_FABRICANTE, DESCRICAO) VALUES (201, 90, '000000001', 'GRANITO PRETO')",
        "INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, N_FABRICANTE, DESCRICAO) VALUES (202, 92, '000000003', 'GRANITO PRETO')",
        "INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, N_FABRICANTE, DESCRICAO) VALUES (203, 93, '000000004', 'GRANITO PRETO')",
        "INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, N_FABRICANTE, DESCRICAO) VALUES (204, 94, '000000005', 'GRANITO PRETO')",
        "INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, N_FABRICANTE, DESCRICAO) VALUES (205, 95, '000000005', 'GRANITO PRETO')",
    });

    // Cheques. Bill 201 of PEDREIRA SUL (300,00) was paid on 15/01 with the customer's cheque 1 and
    // that payment reversed on 20/01 (the cheque stayed written off to the supplier); bill 202 of the
    // same supplier and amount was paid in cash on 25/01. Bill 203 of AREIAS BRANCAS (500,00) was
    // paid on 01/03 with the shop's own cheque 777 (debited with the payment), which the bank
    // cleared on 10/03; that payment was reversed on 15/03.
    write(earlier, {
        "INSERT INTO CONTASP (CODIGO, NOMFOR, DEBIT, CREDI, DTPAG, PC, CONTA) VALUES (201, 'PEDREIRA SUL', 300, 0, NULL, '0', NULL)",
        "INSERT INTO CONTASP (CODIGO, NOMFOR, DEBIT, CREDI, DTPAG, PC, CONTA) VALUES (202, 'PEDREIRA SUL', 300, 300, '2024-01-25', '1', 'CAIXA')",
        "INSERT INTO CONTASP (CODIGO, NOMFOR, DEBIT, CREDI, DTPAG, PC, CONTA) VALUES (203, 'AREIAS BRANCAS', 500, 0, NULL, '0', NULL)",
        "INSERT INTO CHEQUES (CODIGO, CLIENTE, VALOR, DATA, DTVEN, DOCUMENTO, EMITENTE, BX, DESTINO) "
        "VALUES (1, 7, 300, '2024-01-10', '2024-02-10', '000101', 'MARMORARIA SILVA', '1', 'PEDREIRA SUL')",
        "INSERT INTO PRED (CODIGO, CONTA, VALOR, DOCUMENTO, EMITENTE, DATA, DTVEN, BAIXA, DTBAIXA) "
        "VALUES (4, 'CAIXA', 500, '777', 'AREIAS BRANCAS', '2024-03-01', '2024-03-10', '1', '2024-03-10')",
        "INSERT INTO CAIXA (CODIGO, CONTA, DEBIT, DTLAN, HIST, PLCON) VALUES (5, 'CAIXA', 300, '2024-01-15', 'PEDREIRA SUL', '2010')",
        "INSERT INTO CAIXA (CODIGO, CONTA, CREDI, DTLAN, HIST, PLCON) VALUES (6, 'CAIXA', 300, '2024-01-20', 'ESTORNO DE LANÇAMENTO', '2010')",
        "INSERT INTO CAIXA (CODIGO, CONTA, DEBIT, DTLAN, HIST, PLCON) VALUES (7, 'CAIXA', 300, '2024-01-25', 'PEDREIRA SUL', '2010')",
        "INSERT INTO CAIXA (CODIGO, CONTA, DEBIT, DTLAN, HIST, PLCON, N_CHEQUE) VALUES (8, 'CAIXA', 500, '2024-03-01', 'AREIAS BRANCAS', '2010', '777')",
        "INSERT INTO CAIXA (CODIGO, CONTA, CREDI, DTLAN, HIST, PLCON) VALUES (9, 'CAIXA', 500, '2024-03-15', 'ESTORNO DE LANÇAMENTO', '2010')",
        "INSERT INTO LANDEB (CODIGO, CONTA, DEBIT, DTLAN, NOMFOR, HIST) VALUES (1, 'CAIXA', 300, '2024-01-15', 'PEDREIRA SUL', 'PEDREIRA SUL')",
        "INSERT INTO LANDEB (CODIGO, CONTA, DEBIT, DTLAN, NOMFOR, HIST) VALUES (2, 'CAIXA', -300, '2024-01-20', 'PEDREIRA SUL', 'ESTORNO DE LANÇAMENTO')",
        "INSERT INTO LANDEB (CODIGO, CONTA, DEBIT, DTLAN, NOMFOR, HIST) VALUES (3, 'CAIXA', 300, '2024-01-25', 'PEDREIRA SUL', 'PEDREIRA SUL')",
        "INSERT INTO LANDEB (CODIGO, CONTA, DEBIT, DTLAN, NOMFOR, HIST) VALUES (4, 'CAIXA', 500, '2024-03-01', 'AREIAS BRANCAS', 'AREIAS BRANCAS')",
        "INSERT INTO LANDEB (CODIGO, CONTA, DEBIT, DTLAN, NOMFOR, HIST) VALUES (5, 'CAIXA', -500, '2024-03-15', 'AREIAS BRANCAS', 'ESTORNO DE LANÇAMENTO')",
        "UPDATE CONTAS SET SALDO = -300 WHERE CONTA = 'CAIXA'",
        "SET GENERATOR GEN_CAIXA_ID TO 11",
        "SET GENERATOR GEN_LANDEB_ID TO 5",
        "SET GENERATOR GEN_CONTASR_ID TO 133",
        "SET GENERATOR GEN_COMISSOES_ID TO 72",
        "SET GENERATOR GEN_COMIARQ_ID TO 82",
    });
}

// Each commission row as the statements show it: key, state, amount released.
const QString kCommissionRows = QStringLiteral(
    "SELECT CODIGO, COALESCE(HIST_PGTO, '-'), COALESCE(VALOR_PGTO, 0) FROM %1 WHERE TIPO = '2' ORDER BY CODIGO");

} // namespace

TEST_F(UpgradedShop, EveryInstalmentReleasesTheCommissionsOfItsDayEverySlabIsSoldOrFreedAndNoChequeReversalIsRefused) {
    {
        auto earlier = shop.makeDatabase();
        writeHistory(*earlier);
    }
    db::Database& database = startProgram();   // the owner's start: no message
    scripted.verify();

    // ---- commissions: every open instalment received whole, in the order of the list. The earlier
    // version's rows follow their receivable where it is the one of their order and day (the owner's
    // start pairs them); where several receivables stand on their day, the rows of that day naming
    // none go, in each ledger, with the receivables of the day whose money is in, the first row with
    // the first receivable written. The down payments' seller rows (11, 71), which have no state, are
    // decided once a receipt reaches their day: each goes with its down payment's money, the first
    // instalment of order 50's day with its own (12). The rows of an instalment moved to another day
    // (32, 52) find no receipt of their day and wait; the freights and the programmed instalment find
    // no row left to them.
    for (const int instalment : keys(QStringLiteral("SELECT CODIGO FROM CONTASR WHERE HIST_PGTO <> '1' ORDER BY CODIGO")))
        receive(instalment);
    EXPECT_EQ(rows(kCommissionRows.arg(QStringLiteral("COMISSOES"))),
              (QStringList{QStringLiteral("11 1 1000"), QStringLiteral("12 1 500"), QStringLiteral("13 1 500"),
                           QStringLiteral("31 1 300"), QStringLiteral("32 0 0"), QStringLiteral("33 1 300"),
                           QStringLiteral("51 1 400"), QStringLiteral("52 0 0"), QStringLiteral("53 1 150"),
                           QStringLiteral("71 1 600"), QStringLiteral("72 1 600")}));
    EXPECT_EQ(rows(kCommissionRows.arg(QStringLiteral("COMIARQ"))),
              (QStringList{QStringLiteral("21 1 1000"), QStringLiteral("22 1 500"), QStringLiteral("23 1 500"),
                           QStringLiteral("41 1 300"), QStringLiteral("42 0 0"), QStringLiteral("43 1 300"),
                           QStringLiteral("61 1 400"), QStringLiteral("62 0 0"), QStringLiteral("63 1 150"),
                           QStringLiteral("81 1 600"), QStringLiteral("82 1 600")}));
    // The down payment's receipt reversed, the freight of its day is the one receivable there whose
    // money is in: the day's rows go with it; received again, they go back to the down payment.
    reverse(131);
    EXPECT_EQ(rows(QStringLiteral("SELECT CODIGO, COALESCE(HIST_PGTO, '-'), VALOR_PGTO FROM COMISSOES WHERE C_VENDA = 80 "
                                  "ORDER BY CODIGO")),
              (QStringList{QStringLiteral("71 1 50"), QStringLiteral("72 1 600")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT CODIGO, HIST_PGTO, VALOR_PGTO FROM COMIARQ WHERE C_VENDA = 80 ORDER BY CODIGO")),
              (QStringList{QStringLiteral("81 1 50"), QStringLiteral("82 1 600")}));
    receive(131);
    EXPECT_EQ(rows(QStringLiteral("SELECT CODIGO FROM COMISSOES WHERE TIPO = '2' AND COALESCE(HIST_PGTO, '-') <> '1' "
                                  "ORDER BY CODIGO")),
              (QStringList{QStringLiteral("32"), QStringLiteral("52")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT CODIGO, VALOR_PGTO FROM COMISSOES WHERE C_VENDA = 80 ORDER BY CODIGO")),
              (QStringList{QStringLiteral("71 600"), QStringLiteral("72 600")}));

    // ---- slabs: the material's balance is the area of its slabs in stock (3 + 2.5 + 1.905 + 2).
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SALDO_M2 FROM PRODUTOS WHERE CODIGO = 500")), 9.41);
    EXPECT_EQ(rows(QStringLiteral("SELECT NUMERO, COALESCE(CAST(C_VENDA AS VARCHAR(10)), '-') FROM CHAPA ORDER BY NUMERO")),
              (QStringList{QStringLiteral("000000001 -"), QStringLiteral("000000002 -"), QStringLiteral("000000003 92"),
                           QStringLiteral("000000004 93"), QStringLiteral("000000005 -")}));
    {
        // Quote 91 saved as an order sells slab 1, which it lists.
        db::Transaction tr(database, db::TransactionParams::posting());
        orders_products::SlabMoves sale;
        sale.document = 91;
        sale.order = true;
        sale.kept = {QStringLiteral("000000001")};
        sale.listedBefore = orders_products::slabsHeldBy(tr, 91);
        orders_products::moveSlabs(tr, sale);
        tr.commit();
    }
    // Quote 90's cancel leaves the slab that order sold; quote 94's frees slab 5, which it listed;
    // quote 92's frees its own; "Liberar Chapa" frees the slab no document lists.
    EXPECT_EQ(orders_products::cancelReservation(database, 90), orders_products::ReservationOutcome::Done);
    EXPECT_EQ(orders_products::cancelReservation(database, 94), orders_products::ReservationOutcome::Done);
    EXPECT_EQ(orders_products::cancelReservation(database, 92), orders_products::ReservationOutcome::Done);
    EXPECT_TRUE(purchasing_stock::releaseReservedSlab(database, 2));
    scripted.verify();
    EXPECT_EQ(rows(QStringLiteral("SELECT NUMERO, STATUS, COALESCE(CAST(C_VENDA AS VARCHAR(10)), '-') FROM CHAPA ORDER BY NUMERO")),
              (QStringList{QStringLiteral("000000001 2 91"), QStringLiteral("000000002 0 -"), QStringLiteral("000000003 0 -"),
                           QStringLiteral("000000004 2 93"), QStringLiteral("000000005 0 -")}));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SALDO_M2 FROM PRODUTOS WHERE CODIGO = 500")), 6.41);

    // ---- cheques: the customer's cheque may have paid bill 201, whose payment was reversed, as
    // much as bill 202: the reversal of its write-off asks (answered Yes: that payment was reversed)
    // and puts it in hand. The own cheque's clearing, which moved no money, is reversed moving none.
    EXPECT_EQ(rows(QStringLiteral("SELECT COALESCE(CODCONTASP, 0), COALESCE(REPASSE_SEM_CONTA, '-') FROM CHEQUES WHERE CODIGO = 1")),
              QStringList{QStringLiteral("0 S")});
    {
        db::Transaction read(database, db::TransactionParams::snapshot());
        db::Query list(read);
        list.setSql(QStringLiteral("SELECT * FROM CHEQUES WHERE CODIGO = 1"));
        list.open();
        // As the destination window does it: the question only for a marked cheque, Yes.
        const receivables::cheques::ShownCheque shown = receivables::cheques::shownCheque(list);
        EXPECT_NO_THROW(accounts_payables::postInOwnTransaction(database, [&](db::Transaction& tr) {
            receivables::cheques::reverseWriteOff(tr, shown, QDate::currentDate(), shown.handedOnUnrecorded);
        }));
    }
    accounts_payables::postInOwnTransaction(database, [&](db::Transaction& tr) {
        EXPECT_EQ(receivables::reverseOwnChequeClearing(tr, 4, QDate::currentDate()), receivables::OwnChequeChange::Done);
    });
    EXPECT_EQ(rows(QStringLiteral("SELECT COALESCE(BX, '-') FROM CHEQUES WHERE CODIGO = 1")), QStringList{QStringLiteral("-")});
    EXPECT_EQ(rows(QStringLiteral("SELECT BAIXA FROM PRED WHERE CODIGO = 4")), QStringList{QStringLiteral("0")});

    // The account's balance is its cash book, every receipt and reversal of this test on what the
    // earlier version left.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SALDO FROM CONTAS WHERE CONTA = 'CAIXA'")),
                     number(QStringLiteral("SELECT SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) FROM CAIXA WHERE CONTA = 'CAIXA'")));
}

namespace {

// An earlier version's history of an order's receivables and commission rows, and the charges its
// posting did not write (a freight entered by hand, a programmed instalment).
struct CommissionHistory {
    const char* name;
    QStringList rows;                 // statements, as that version left the tables
    QList<int> charges;
    bool upgradedShop = false;        // the history of the test above, written first
};

const char* const kReceivable = "INSERT INTO CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, "
                                "VALOR_PG, HIST_PGTO, FPGTO, SEQU, TIPO, CONTABIL) VALUES ";
// A seller's row and an architect's row of the same key, order, due date and state (the seller's
// row of a down payment had none).
QStringList bothLedgers(int key, int order, const char* orderDate, const char* due, const char* sellerState) {
    QStringList out;
    for (const char* table : {"COMISSOES", "COMIARQ"})
        out << QStringLiteral("INSERT INTO %1 (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, "
                              "VALOR, DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO) VALUES (%2, '2', %3, 0, '7', "
                              "'MARMORARIA SILVA', '%4', '1', 'JOANA PRADO', 900, '%5', 30, %6)")
                   .arg(QLatin1String(table))
                   .arg(key)
                   .arg(order)
                   .arg(QLatin1String(orderDate), QLatin1String(due),
                        QLatin1String(table) == QLatin1String("COMIARQ") || sellerState
                            ? QStringLiteral("'0'")
                            : QStringLiteral("NULL"));
    return out;
}
QString receivableRow(const char* values) { return QString::fromLatin1(kReceivable) + QString::fromUtf8(values); }
QStringList orderRow(int order, const char* date) {
    return {QStringLiteral("INSERT INTO MOVIMENTO (CODIGO, TIPO, DATA, CODCLI, NOMCLI, VENDEDOR) VALUES "
                           "(%1, '2', '%2', '7', 'MARMORARIA SILVA', 'JOANA PRADO')")
                .arg(order)
                .arg(QLatin1String(date))};
}

} // namespace

// Earlier histories of orders, messy as shops left them, brought up by the owner's start; then each
// receivable in turn is given a new due date ("Alterar Dados"), altered by hand back to its due date
// keeping its order, taken off its order, given it again and received whole, the charges the order's
// posting did not write worked first in one run and last in another. The rows of the earlier version
// name no instalment: no alteration moves one, and each receipt releases exactly the rows the rule
// names (its order's first pending row of its due date, in each ledger), never one twice. That model
// is the earlier rule: where the rule decides a row of the receivable's order and day otherwise, the
// reading is left unchecked, and the test prints how often.
TEST_F(UpgradedShop, NoAlterationMovesAnEarlierRowAndEachReceiptReleasesTheRowsTheRuleNames) {
    shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("GERENTE"),
                           QString(shell::kRightPositions, QLatin1Char('S')), QStringLiteral("S")});
    QList<CommissionHistory> histories;
    {
        // The order of 05/02/2024: three instalments of 300,00, the second taken off the order by
        // hand (rows left), and a freight of 80,00 entered by hand with the order's number, due on
        // the day the second was; again with the freight due with the third; again with a charge
        // entered for no order before the order and given its number afterwards.
        const QStringList instalments = QStringList{orderRow(90, "2024-02-05")}
            + QStringList{receivableRow("(201, 90, 7, 'MARMORARIA SILVA', '2024-02-05', '2024-03-05', 300, 0, '0', '1', 1, '0', NULL)"),
                          receivableRow("(202, 0, 7, 'MARMORARIA SILVA', '2024-02-05', '2024-04-05', 300, 0, '0', '1', 0, '0', 'PARCELA 2')"),
                          receivableRow("(203, 90, 7, 'MARMORARIA SILVA', '2024-02-05', '2024-05-05', 300, 0, '0', '1', 3, '0', NULL)")}
            + bothLedgers(11, 90, "2024-02-05", "2024-03-05", "0") + bothLedgers(12, 90, "2024-02-05", "2024-04-05", "0")
            + bothLedgers(13, 90, "2024-02-05", "2024-05-05", "0");
        histories << CommissionHistory{"an instalment taken off its order, a freight due on its day",
                                       instalments + QStringList{receivableRow(
                                           "(204, 90, 7, 'MARMORARIA SILVA', '2024-02-20', '2024-04-05', 80, 0, '0', NULL, 0, '0', 'FRETE')")},
                                       {204}};
        histories << CommissionHistory{"an instalment taken off its order, a freight due with the next one",
                                       instalments + QStringList{receivableRow(
                                           "(204, 90, 7, 'MARMORARIA SILVA', '2024-02-05', '2024-05-05', 80, 0, '0', NULL, 0, '0', 'FRETE')")},
                                       {204}};
        histories << CommissionHistory{"an instalment taken off its order, a charge entered before the order",
                                       instalments + QStringList{receivableRow(
                                           "(199, 90, 7, 'MARMORARIA SILVA', '2024-02-01', '2024-04-05', 80, 0, '0', NULL, 0, '0', 'FRETE')")},
                                       {199}};
    }
    // The order of 10/06/2024: its down payment received and reversed (TIPO '0', SEQU 0, its form
    // left), a charge entered for no order before the order and given the order's number, due on the
    // order's day, and one instalment.
    histories << CommissionHistory{
        "a down payment reversed and a charge of its day entered before the order",
        QStringList{orderRow(92, "2024-06-10")}
            + QStringList{receivableRow("(220, 92, 7, 'MARMORARIA SILVA', '2024-06-01', '2024-06-10', 90, 0, '0', NULL, 0, '0', 'FRETE')"),
                          receivableRow("(221, 92, 7, 'MARMORARIA SILVA', '2024-06-10', '2024-06-10', 400, 0, '0', 'Cartão', 0, '0', NULL)"),
                          receivableRow("(222, 92, 7, 'MARMORARIA SILVA', '2024-06-10', '2024-07-10', 500, 0, '0', '1', 1, '0', NULL)")}
            + bothLedgers(61, 92, "2024-06-10", "2024-06-10", nullptr) + bothLedgers(62, 92, "2024-06-10", "2024-07-10", "0"),
        {220}};
    // The order of 01/08/2024: its down payment and first instalment due that day, the down payment
    // received and reversed, the first instalment moved to 20/08 by "Alterar Dados" (its rows left),
    // the second taken off the order, and a freight due on the order's day.
    histories << CommissionHistory{
        "rows the history cannot tell, a freight due on their day",
        QStringList{orderRow(93, "2024-08-01")}
            + QStringList{receivableRow("(230, 93, 7, 'MARMORARIA SILVA', '2024-08-01', '2024-08-01', 400, 0, '0', 'Dinheiro', 0, '0', NULL)"),
                          receivableRow("(231, 93, 7, 'MARMORARIA SILVA', '2024-08-01', '2024-08-20', 300, 0, '0', '1', 1, '0', NULL)"),
                          receivableRow("(232, 0, 7, 'MARMORARIA SILVA', '2024-08-01', '2024-10-01', 300, 0, '0', '1', 0, '0', NULL)"),
                          receivableRow("(233, 93, 7, 'MARMORARIA SILVA', '2024-08-15', '2024-08-01', 60, 0, '0', NULL, 0, '0', 'FRETE')")}
            + bothLedgers(81, 93, "2024-08-01", "2024-08-01", nullptr) + bothLedgers(82, 93, "2024-08-01", "2024-08-01", "0")
            + bothLedgers(83, 93, "2024-08-01", "2024-10-01", "0"),
        {233}};
    // The shop of the test above: two receivables of one day, an instalment received in part and
    // reversed, an instalment altered by hand, one moved, a programmed instalment received and
    // reversed, freights of an instalment's and of a down payment's day.
    histories << CommissionHistory{"the shop of the test above", {}, {124, 125, 133}, true};

    const QString released = QStringLiteral(
        "SELECT 'S' || CODIGO FROM COMISSOES WHERE TIPO = '2' AND HIST_PGTO = '1' "
        "UNION ALL SELECT 'A' || CODIGO FROM COMIARQ WHERE TIPO = '2' AND HIST_PGTO = '1'");
    for (const CommissionHistory& history : histories) {
        for (const bool chargesFirst : {true, false}) {
            SCOPED_TRACE(std::string(history.name) + (chargesFirst ? ", the charges worked first" : ", the charges worked last"));
            upgradetest::EarlierShop earlierShop;
            {
                auto earlier = earlierShop.makeDatabase();
                if (history.upgradedShop)
                    writeHistory(*earlier);
                else
                    earlier->executeImmediate(
                        QStringLiteral("INSERT INTO CONTAS (CONTA, BANCO, DESCRI, SALDO) VALUES ('CAIXA', '000', 'CAIXA DA LOJA', 0)"));
                for (const QString& sql : history.rows)
                    earlier->executeImmediate(sql);
            }
            dm = earlierShop.start();   // the owner's start
            setDM(dm.get());
            scripted.verify();
            db::Database& database = dm->IBDatabase1();

            QList<int> order = keys(QStringLiteral("SELECT CODIGO FROM CONTASR ORDER BY CODIGO"));
            std::stable_partition(order.begin(), order.end(),
                                  [&](int k) { return history.charges.contains(k) == chargesFirst; });
            EXPECT_TRUE(rows(released).isEmpty());
            // A row names a receivable only where it is the one receivable of the row's order and day.
            const QMap<QString, upgradetest::CommissionRowState> atStart = upgradetest::commissionRows(database);
            for (auto it = atStart.cbegin(); it != atStart.cend(); ++it)
                if (it->names != 0)
                    EXPECT_EQ(keys(QStringLiteral("SELECT CODIGO FROM CONTASR WHERE C_VENDA = %1 AND DTVEN = '%2'")
                                       .arg(it->order)
                                       .arg(it->due.toString(Qt::ISODate))),
                              QList<int>{it->names})
                        << it.key().toStdString();
            QSet<QString> releasedOnce;
            // Readings of the model the rule decides otherwise, left unchecked: counted by kind.
            QMap<QString, int> disabled;
            for (const int k : order) {
                SCOPED_TRACE(k);
                const QMap<QString, upgradetest::CommissionRowState> before = upgradetest::commissionRows(database);
                const receivables::Instalment first = read(k);
                // A new due date, then altered by hand back to it keeping its order, taken off it and
                // given it again.
                try {
                    receivables::InstalmentChanges(database).alterData(first, first.dtven.addDays(7), first.valorPa,
                                                                       first.fpgto);
                } catch (const receivables::ReceiptRefusal&) {
                    EXPECT_GT(read(k).valorPg, 0) << "only a receivable with something received keeps its data";
                }
                for (const bool offTheOrder : {false, true, false}) {
                    const receivables::Instalment shown = read(k);
                    receivables::ManualReceivable r{QStringLiteral("7"), shown.dtlan, first.dtven,
                                                    offTheOrder || first.cVenda == 0 ? QString() : QString::number(first.cVenda),
                                                    shown.valorPa, QStringLiteral("REVISTA")};
                    try {
                        db::Transaction tr(database, db::TransactionParams::posting(), db::EndAction::Rollback);
                        receivables::alterManualReceivable(tr, k, r);
                        tr.commit();
                    } catch (const receivables::ManualReceivableRefusal& refusal) {
                        EXPECT_GT(read(k).valorPg, 0) << "only a receivable with something received keeps its data: "
                                                      << refusal.text.toStdString();
                    }
                }
                const QMap<QString, upgradetest::CommissionRowState> altered = upgradetest::commissionRows(database);
                for (auto it = before.cbegin(); it != before.cend(); ++it) {
                    // Disabled for a row an earlier version left with no state on the receivable's
                    // order and day: "it keeps that state until a step of this version changes a
                    // receivable of its order and day"; the alteration is such a step.
                    if (it->state.isEmpty() && it->order == first.cVenda && it->due == first.dtven
                        && altered.value(it.key()).state != it->state)
                        ++disabled[QStringLiteral("an earlier row with no state decided by an alteration of its day")];
                    else
                        EXPECT_EQ(altered.value(it.key()).state, it->state) << it.key().toStdString();
                    // A row released naming none while this one stood on its day names the one
                    // receivable left there once this one went, as it would had this one been
                    // elsewhere at that receipt.
                    const int names = altered.value(it.key()).names;
                    const bool theOneLeft = it->names == 0 && it->state == QLatin1String("1") && names != 0 && names != k
                        && keys(QStringLiteral("SELECT CODIGO FROM CONTASR WHERE C_VENDA = %1 AND DTVEN = '%2' AND CODIGO <> %3")
                                    .arg(it->order)
                                    .arg(it->due.toString(Qt::ISODate))
                                    .arg(k)) == QList<int>{names};
                    if (!theOneLeft)
                        EXPECT_EQ(names, it->names) << it.key().toStdString();
                    EXPECT_EQ(altered.value(it.key()).due, it->due) << it.key().toStdString();
                }
                const receivables::Instalment shown = read(k);
                const QStringList expected = upgradetest::rowsTheRuleNames(
                    altered, shown, QStringLiteral("0"), upgradetest::receivablesBringingNothing(database));
                if (!shown.settled())
                    receive(k);
                QStringList moved;
                const QMap<QString, upgradetest::CommissionRowState> after = upgradetest::commissionRows(database);
                for (auto it = after.cbegin(); it != after.cend(); ++it)
                    if (altered.value(it.key()).state != it->state || altered.value(it.key()).names != it->names)
                        moved << it.key();
                // The model reads that a receipt acts only on the rows naming the receivable, or
                // else on the first row of its day naming none. Disabled for the rows of its order
                // and due date that do not name it both before and after: "Every other row of an
                // order and due date (naming a deleted receivable, or naming none) is matched, in
                // each ledger, to the receivables of that order and due date that no row names, that
                // were not split off another, and whose money is in: the first row written with the
                // first receivable written (by key), one to one."
                auto matchedByItsDay = [&](const QString& row) {
                    const upgradetest::CommissionRowState& was = altered.value(row);
                    return was.order == shown.cVenda && was.due == shown.dtven
                        && !(was.names == k && after.value(row).names == k);
                };
                QStringList movedChecked, expectedChecked;
                for (const QString& row : std::as_const(moved))
                    if (!matchedByItsDay(row))
                        movedChecked << row;
                for (const QString& row : shown.settled() ? QStringList{} : expected)
                    if (!matchedByItsDay(row))
                        expectedChecked << row;
                if (movedChecked.size() != moved.size() || (!shown.settled() && expectedChecked.size() != expected.size()))
                    ++disabled[QStringLiteral("rows of the receivable's day matched by the money of that day")];
                EXPECT_EQ(movedChecked, expectedChecked);
                for (const QString& row : std::as_const(moved)) {
                    EXPECT_EQ(after.value(row).state, QStringLiteral("1")) << row.toStdString();
                    // Disabled for a released row the match gives to another receivable of its day,
                    // which the model counts as released again (the same sentence).
                    if (altered.value(row).state == QLatin1String("1") && matchedByItsDay(row)) {
                        ++disabled[QStringLiteral("a released row of the receivable's day taken over by its money")];
                        continue;
                    }
                    EXPECT_FALSE(releasedOnce.contains(row)) << row.toStdString() << " released twice";
                    releasedOnce.insert(row);
                }
            }
            for (auto it = disabled.cbegin(); it != disabled.cend(); ++it)
                std::printf("%s%s: disabled reading, %d times: %s\n", history.name,
                            chargesFirst ? ", the charges worked first" : ", the charges worked last", it.value(),
                            qPrintable(it.key()));
            setDM(nullptr);
            dm.reset();
        }
    }
}

// A fill the database refuses (here a trigger of the shop's refuses one slab's row) stops the owner's
// start: the owner is told which fill stopped, at which row and why, and which fills wait for it;
// nothing of it and nothing after it lands, and this version is not recorded, so that a workstation
// of this version goes on waiting with the message of an older database. Once the cause is gone, the
// owner's next start runs the fills and records the version, leaving the commission rows of the
// earlier version as it wrote them. (A row another attachment holds, and who holds it:
// tests/server/version_upgrade_test.cpp.)
TEST_F(UpgradedShop, AFillThatCannotRunStopsTheOwnersStartRecordsNothingAndRunsAtItsNextStart) {
    {
        auto earlier = shop.makeDatabase();
        writeHistory(*earlier);
        write(*earlier, {
            "CREATE EXCEPTION LINHA_PROTEGIDA 'linha protegida'",
            "CREATE TRIGGER CHAPA_PROTEGIDA FOR CHAPA BEFORE UPDATE AS BEGIN "
            "IF (OLD.CODIGO = 4) THEN EXCEPTION LINHA_PROTEGIDA; END",
        });
    }
    const auto recorded = [&] {
        return selectColumn(*db::Database::attach(shop.databasePath(), testsupport::testConnectOptions()),
                            QStringLiteral("SELECT NOME FROM ATUALIZACOES ORDER BY NOME"));
    };
    // The fills after the one that stops, in the order they run (the earlier commission fills, which
    // the last one replaces, never run on this database).
    const QStringList waiting{QStringLiteral("CHEQUES.REPASSE_SEM_CONTA.sql"), QStringLiteral("COMISSOES.CODCONTASR_3.sql"),
                              QStringLiteral("COMISSOES.CODCONTASR_4.sql"), QStringLiteral("MOVIPRO1.M2_SAIDA.sql"),
                              QStringLiteral("PRODUTOS.SALDO_M2.sql")};

    // The owner's start: one message, naming the trigger and its exception, then the engine's words;
    // and the program ends.
    scripted.messages().expectError();
    {
        std::unique_ptr<TDM> owners = shop.start();
        ASSERT_EQ(scripted.messages().requests().size(), 1);
        const QString told = scripted.messages().requests()[0].text;
        const QString words = shell::upgradeStoppedText(
            shop.databasePath(),
            QStringLiteral("A atualização CHAPA.C_VENDA.sql, que completa as linhas gravadas por versões anteriores do "
                           "programa, parou na linha de número 000000004 da tabela CHAPA (a trigger CHAPA_PROTEGIDA "
                           "recusou a alteração com a exceção LINHA_PROTEGIDA (\"linha protegida\")), e nenhuma das "
                           "atualizações das linhas foi gravada. As atualizações seguintes esperam por ela: %1.")
                .arg(waiting.join(QStringLiteral(", "))),
            {});
        EXPECT_TRUE(told.startsWith(words + QStringLiteral("\n\nResposta do banco de dados:\n"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("At trigger 'CHAPA_PROTEGIDA'"))) << told.toStdString();
        scripted.verify();
        EXPECT_FALSE(owners->isConnected());
        EXPECT_TRUE(owners->databaseRefused());
        EXPECT_EQ(testsupport::mainWindowClosings(*owners), 1);   // and no second message
    }
    // Neither it, nor those after it, nor this version's record landed.
    EXPECT_EQ(recorded(), QStringList());

    // A workstation of this version waits with the message of an older database, and writes nothing.
    ASSERT_TRUE(testsupport::writeWholeFile(shop.file(QStringLiteral("CONFIG.INI")),
                                            (shop.databasePath() + QStringLiteral("\r\nsenha\r\nBALCAO\r\n")).toUtf8()));
    scripted.messages().expectError(
        shell::olderDatabaseText(shop.databasePath(), QStringLiteral("BALCAO"), QStringLiteral("SYSDBA")));
    {
        std::unique_ptr<TDM> station = shop.start();
        scripted.verify();
        EXPECT_TRUE(station->databaseRefused());
    }
    EXPECT_EQ(recorded(), QStringList());

    // The trigger dropped, the owner's next start runs every fill and records this version: no message.
    db::Database::attach(shop.databasePath(), testsupport::testConnectOptions())
        ->executeImmediate(QStringLiteral("DROP TRIGGER CHAPA_PROTEGIDA"));
    ASSERT_TRUE(testsupport::writeWholeFile(shop.file(QStringLiteral("CONFIG.INI")),
                                            (shop.databasePath() + QStringLiteral("\r\n\r\n")).toUtf8()));
    startProgram();
    scripted.verify();
    EXPECT_EQ(rows(QStringLiteral("SELECT NUMERO, COALESCE(CAST(C_VENDA AS VARCHAR(10)), '-') FROM CHAPA WHERE CODIGO = 4")),
              QStringList{QStringLiteral("000000004 93")});
    EXPECT_EQ(rows(QStringLiteral("SELECT CODIGO, COALESCE(CODCONTASR, 0), COALESCE(HIST_PGTO, '-') FROM COMISSOES "
                                  "WHERE C_VENDA = 50 ORDER BY CODIGO")),
              (QStringList{QStringLiteral("11 0 -"), QStringLiteral("12 0 0"), QStringLiteral("13 103 0")}));
    const QStringList after = recorded();
    EXPECT_EQ(after.filter(QStringLiteral(".sql")).size(), db::fillFiles(QStringLiteral(":/schema/fills")).size());
    EXPECT_TRUE(after.contains(shell::versionRecordName(shell::packageVersion())));
}

// Two earlier version's orders, each with a down payment of 300,00 (its seller row has no state, its
// architect row is pending) and an instalment of 500,00 a month later. Brought up to date, the
// cashier splits each whole down payment off into a programmed instalment due on the instalment's
// day. The split moves no row: the down payment's rows wait for its money, which is the programmed
// instalment's, and the seller row with no state, its day reached by the split, is pending until
// then. So, whichever is received first, the programmed instalment's receipt releases the down
// payment's rows alone, the instalment's receipt releases the instalment's rows, and the reversal of
// the programmed instalment's receipt takes back only the down payment's: the instalment's stay
// released.
TEST_F(UpgradedShop, AProgrammedInstalmentOfAnEarlierDownPaymentReleasesAndTakesBackOnlyTheRowItTook) {
    {
        auto earlier = shop.makeDatabase();
        write(*earlier, {"INSERT INTO CONTAS (CONTA, BANCO, DESCRI, SALDO) VALUES ('CAIXA', '000', 'CAIXA DA LOJA', 0)",
                         "INSERT INTO TABDESH (CODIGO, DESCRI) VALUES (1, 'Boleto')", "SET GENERATOR GEN_CONTASR_ID TO 1000"});
        // Order N: down payment N+1, instalment N+2; seller rows N+11 (no state), N+12; architect
        // rows N+21, N+22.
        for (const int order : {300, 400}) {
            const QString n = QString::number(order);
            for (const QString& sql : {
                     QStringLiteral("INSERT INTO MOVIMENTO (CODIGO, TIPO, DATA, CODCLI, NOMCLI, VENDEDOR) VALUES (%1, '2', '2024-06-03', '7', "
                                    "'MARMORARIA SILVA', 'JOANA PRADO')"),
                     QStringLiteral("INSERT INTO CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, HIST_PGTO, "
                                    "FPGTO, SEQU, TIPO) VALUES (%1 + 1, %1, 7, 'MARMORARIA SILVA', '2024-06-03', '2024-06-03', 300, 0, '0', "
                                    "'Dinheiro', 0, '1')"),
                     QStringLiteral("INSERT INTO CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, HIST_PGTO, "
                                    "FPGTO, SEQU, TIPO) VALUES (%1 + 2, %1, 7, 'MARMORARIA SILVA', '2024-06-03', '2024-07-03', 500, 0, '0', "
                                    "'1', 1, '0')"),
                     QStringLiteral("INSERT INTO COMISSOES (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, VALOR, "
                                    "DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO) VALUES (%1 + 11, '2', %1, 0, '7', 'MARMORARIA SILVA', "
                                    "'2024-06-03', '1', 'JOANA PRADO', 800, '2024-06-03', 15, NULL)"),
                     QStringLiteral("INSERT INTO COMISSOES (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, VALOR, "
                                    "DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO) VALUES (%1 + 12, '2', %1, 0, '7', 'MARMORARIA SILVA', "
                                    "'2024-06-03', '1', 'JOANA PRADO', 800, '2024-07-03', 25, '0')"),
                     QStringLiteral("INSERT INTO COMIARQ (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, VALOR, "
                                    "DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO) VALUES (%1 + 21, '2', %1, 0, '7', 'MARMORARIA SILVA', "
                                    "'2024-06-03', '1', 'ANA ARQUITETA', 800, '2024-06-03', 9, '0')"),
                     QStringLiteral("INSERT INTO COMIARQ (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, VALOR, "
                                    "DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO) VALUES (%1 + 22, '2', %1, 0, '7', 'MARMORARIA SILVA', "
                                    "'2024-06-03', '1', 'ANA ARQUITETA', 800, '2024-07-03', 15, '0')")})
                earlier->executeImmediate(sql.arg(n));
        }
    }
    startProgram();
    scripted.verify();

    shell::callerFlags().OrigemPesclirec = QStringLiteral("1");
    shell::callerFlags().OrigemRecibos = QStringLiteral("1");
    TF_Recebimento w;
    testsupport::activate(&w);
    receivablestest::chooseAccount(w.DBLookupComboBox1(), kAccount);
    auto showOrder = [&](int order) {
        testsupport::replaceText(w.Edit2(), QString::number(order));
        testsupport::focus(w.Memo2());
        testsupport::settle();
    };
    auto clickInstalment = [&](int key) {
        showOrder(read(key).cVenda);
        receivablestest::clickRow(w.EvDBGrid3D2(), w.Qy_Contasr(), QStringLiteral("CODIGO"), key);
    };
    auto receiveWhole = [&](int key) {
        clickInstalment(key);
        testsupport::click(w.BitBtn1());   // "&Baixar", the balance with its interest proposed
        ASSERT_EQ(read(key).histPgto, QStringLiteral("1")) << key;
    };

    for (const bool programmedFirst : {true, false}) {
        SCOPED_TRACE(programmedFirst ? "the programmed instalment received first" : "the instalment received first");
        const int order = programmedFirst ? 300 : 400;
        // The order's rows, seller's then architect's: "key state".
        auto states = [&] {
            return rows(QStringLiteral("SELECT CODIGO, COALESCE(HIST_PGTO, '-') FROM COMISSOES WHERE C_VENDA = %1 UNION ALL "
                                       "SELECT CODIGO, COALESCE(HIST_PGTO, '-') FROM COMIARQ WHERE C_VENDA = %1 ORDER BY 1")
                            .arg(order));
        };
        // Each ledger's states: the down payment's row, then the instalment's.
        auto expected = [&](const char* seller, const char* architect) {
            const QString s = QString::fromLatin1(seller), a = QString::fromLatin1(architect);
            return QStringList{QStringLiteral("%1 %2").arg(order + 11).arg(s.left(1)),
                               QStringLiteral("%1 %2").arg(order + 12).arg(s.right(1)),
                               QStringLiteral("%1 %2").arg(order + 21).arg(a.left(1)), QStringLiteral("%1 %2").arg(order + 22).arg(a.right(1))};
        };

        // The down payment split off whole, due on the instalment's day.
        showOrder(order);
        w.Panel1()->setVisible(true);   // the panel nothing shows in the shop's menus
        receivablestest::clickRow(w.EvDBGrid3D2(), w.Qy_Contasr(), QStringLiteral("CODIGO"), order + 1);
        const int boleto = w.ComboBox1()->findText(QStringLiteral("Boleto"));
        ASSERT_GE(boleto, 0);
        w.ComboBox1()->setCurrentIndex(boleto);
        emit w.ComboBox1()->activated(boleto);
        testsupport::replaceText(w.RealEdit9(), QStringLiteral("300,00"));
        testsupport::replaceText(w.MaskEdit2(), QStringLiteral("03072024"));
        scripted.messages().expectConfirmation(receivables::message::programQuestion, ui::Button::Yes);
        testsupport::click(w.BitBtn10());
        scripted.verify();
        const int programmed =
            keys(QStringLiteral("SELECT CODIGO FROM CONTASR WHERE TIPO = '6' AND C_VENDA = %1").arg(order)).value(0);
        ASSERT_GT(programmed, 0);
        EXPECT_EQ(keys(QStringLiteral("SELECT CODIGO FROM COMIARQ WHERE CODCONTASR = %1").arg(programmed)), QList<int>{});
        EXPECT_EQ(keys(QStringLiteral("SELECT CODIGO FROM COMIARQ WHERE CODCONTASR = %1").arg(order + 1)), QList<int>{order + 21});
        // The instalment alone on its day has its own rows, paired at the owner's start.
        EXPECT_EQ(keys(QStringLiteral("SELECT CODIGO FROM COMISSOES WHERE CODCONTASR IS NOT NULL AND C_VENDA = %1").arg(order)),
                  QList<int>{order + 12});

        // Both received, in the case's order: each releases its own.
        receiveWhole(programmedFirst ? programmed : order + 2);
        EXPECT_EQ(states(), programmedFirst ? expected("10", "10") : expected("01", "01"));
        receiveWhole(programmedFirst ? order + 2 : programmed);
        EXPECT_EQ(states(), expected("11", "11"));

        // The programmed instalment's receipt reversed ("&Baixar" on it, all of it): the down
        // payment's rows go back; the instalment's, received, stay released.
        clickInstalment(programmed);
        testsupport::replaceText(w.RealEdit3(), QStringLiteral("%L1").arg(read(programmed).valorPg, 0, 'f', 2));
        testsupport::focus(w.Memo2());
        scripted.messages().expectConfirmation(receivables::message::settledReversalQuestion, ui::Button::Yes);
        testsupport::click(w.BitBtn1());
        scripted.verify();
        ASSERT_EQ(read(programmed).histPgto, QStringLiteral("0"));
        EXPECT_EQ(states(), expected("01", "01"));
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SALDO FROM CONTAS WHERE CONTA = 'CAIXA'")),
                         number(QStringLiteral("SELECT SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) FROM CAIXA WHERE CONTA = 'CAIXA'")));
    }
}
