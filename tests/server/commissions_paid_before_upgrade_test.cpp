// A shop on version 0.6 entered an instalment again by hand (same order, due date and value) and
// received the new one in full while the old one was still open. Version 0.6's receipt released
// nothing then (the commission rows named the old one) and kept no amount of the receipt that settled
// it (its CONTASR has no VALOR_BAIXA). After the owner's start of this version, a master deletes the
// old one (taken off its order first, or not): its rows in both ledgers are released once, on the day
// the new one was paid and with the money it received, naming the new one; the orders' other rows
// stay pending. Where an earlier version's rows of that order and day name no receivable, such a receipt
// may have released one of them then: it releases nothing more.

#include "EarlierVersion.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "receivables/Instalment.h"
#include "receivables/InstalmentChanges.h"
#include "receivables/ManualReceivables.h"
#include "shell/EarlierWorkstations.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/U_DM.h"
#include "support/FirstValue.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class CommissionsPaidBeforeUpgrade : public servertest::EarlierVersion {
protected:
    CommissionsPaidBeforeUpgrade() {
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("GERENTE"),
                               QString(shell::kRightPositions, QLatin1Char('S')), QStringLiteral("S")});
    }
    ~CommissionsPaidBeforeUpgrade() override { shell::clearCurrentUser(); }

    // Each statement as the earlier version's program ran it.
    void write(std::initializer_list<const char*> statements) {
        auto admin = administrator();
        for (const char* sql : statements)
            admin->executeImmediate(QString::fromUtf8(sql));
    }

    // The database as version 0.6 left it, with its customer: 0.6's tables are this version's but
    // for CONTASR.VALOR_BAIXA, which the owner's start adds.
    void asVersion06() {
        write({"alter table CONTASR drop VALOR_BAIXA"});
        asTheEarlierVersionLeftIt(QStringLiteral("0.6"));
        write({"insert into CLIENTES (CLI_NUMERO, CLI_TIPO, CLI_DATA_CADASTRO, CLI_NOME, CLI_CPF) "
               "values (7, 1, '2019-05-02', 'MARMORARIA SILVA', '12345678901')"});
    }

    // The owner's start of this version, which tells that it emptied the earlier version's role.
    std::unique_ptr<TDM> ownersUpgrade() {
        shell::TakenPrivileges taken;
        taken.roles << earlierRole();
        scripted.messages().expectInformation(shell::takenPrivilegesText(location, taken));
        std::unique_ptr<TDM> owners = ownersStart();
        scripted.verify();
        EXPECT_TRUE(owners->isConnected());
        return owners;
    }

    // A master's change in the manual receivables, committed; a refusal fails the test.
    static void asMaster(TDM& program, const std::function<void(db::Transaction&)>& change) {
        db::Transaction tr(program.IBDatabase1());
        try {
            change(tr);
        } catch (const receivables::ManualReceivableRefusal& refusal) {
            ADD_FAILURE() << "refused: " << refusal.text.toStdString();
            return;
        }
        tr.commit();
    }

    // Both ledgers' rows of kind '2' of an order, by key: state, the receivable named, due date,
    // day and amount released ("S11 1 R701 2024-04-01 2024-04-03 450.00").
    QStringList commissionRows(int order) {
        QStringList out;
        const struct {
            const char* mark;
            const char* table;
        } ledgers[] = {{"S", "COMISSOES"}, {"A", "COMIARQ"}};
        for (const auto& ledger : ledgers)
            for (const QVariantList& r : testsupport::rowsOf(
                     *administrator(), QStringLiteral("select CODIGO, HIST_PGTO, CODCONTASR, DATA_VENCIMENTO, DATA_PGTO, "
                                                      "VALOR_PGTO from %1 where C_VENDA = %2 and TIPO = '2'")
                                           .arg(QLatin1String(ledger.table))
                                           .arg(order)))
                out << QStringLiteral("%1%2 %3 R%4 %5 %6 %7")
                           .arg(QLatin1String(ledger.mark), r[0].toString(), r[1].toString().trimmed())
                           .arg(r[2].toInt())
                           .arg(r[3].toDate().toString(Qt::ISODate),
                                r[4].isNull() ? QStringLiteral("-") : r[4].toDate().toString(Qt::ISODate),
                                QString::number(r[5].toDouble(), 'f', 2));
        out.sort();
        return out;
    }
};

// Two orders of version 0.6, each with an instalment entered again by hand and received (100,00,
// then the rest, on 03/04/2024) while the old one was open: after the owner's start, the old one
// of order 50 is deleted, that of order 60 taken off its order (which changes nothing of its rows)
// and then deleted.
TEST_F(CommissionsPaidBeforeUpgrade, TheOldOneGoneAfterTheUpgradeReleasesItsRowsOnceWithThatReceipt) {
    asVersion06();
    write({
        "insert into MOVIMENTO (CODIGO, TIPO, DATA, CODCLI, NOMCLI, VENDEDOR) values (50, '2', '2024-03-01', '7', "
        "'MARMORARIA SILVA', 'JOANA PRADO')",
        "insert into MOVIMENTO (CODIGO, TIPO, DATA, CODCLI, NOMCLI, VENDEDOR) values (60, '2', '2024-03-01', '7', "
        "'MARMORARIA SILVA', 'JOANA PRADO')",
        // The orders' posting: two instalments of 450,00 each, a seller's and an architect's row
        // naming each.
        "insert into CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, HIST_PGTO, FPGTO, "
        "SEQU, TIPO) values (501, 50, 7, 'MARMORARIA SILVA', '2024-03-01', '2024-04-01', 450, 0, '0', '1', 1, '0')",
        "insert into CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, HIST_PGTO, FPGTO, "
        "SEQU, TIPO) values (502, 50, 7, 'MARMORARIA SILVA', '2024-03-01', '2024-05-01', 450, 0, '0', '1', 2, '0')",
        "insert into CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, HIST_PGTO, FPGTO, "
        "SEQU, TIPO) values (601, 60, 7, 'MARMORARIA SILVA', '2024-03-01', '2024-04-01', 450, 0, '0', '1', 1, '0')",
        "insert into CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, HIST_PGTO, FPGTO, "
        "SEQU, TIPO) values (602, 60, 7, 'MARMORARIA SILVA', '2024-03-01', '2024-05-01', 450, 0, '0', '1', 2, '0')",
        "insert into COMISSOES (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, VALOR, "
        "DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO, CODCONTASR) values "
        "(11, '2', 50, 0, '7', 'MARMORARIA SILVA', '2024-03-01', '1', 'JOANA PRADO', 900, '2024-04-01', 22.5, '0', 501)",
        "insert into COMISSOES (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, VALOR, "
        "DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO, CODCONTASR) values "
        "(12, '2', 50, 0, '7', 'MARMORARIA SILVA', '2024-03-01', '1', 'JOANA PRADO', 900, '2024-05-01', 22.5, '0', 502)",
        "insert into COMISSOES (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, VALOR, "
        "DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO, CODCONTASR) values "
        "(13, '2', 60, 0, '7', 'MARMORARIA SILVA', '2024-03-01', '1', 'JOANA PRADO', 900, '2024-04-01', 22.5, '0', 601)",
        "insert into COMISSOES (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, VALOR, "
        "DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO, CODCONTASR) values "
        "(14, '2', 60, 0, '7', 'MARMORARIA SILVA', '2024-03-01', '1', 'JOANA PRADO', 900, '2024-05-01', 22.5, '0', 602)",
        "insert into COMIARQ (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, VALOR, "
        "DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO, CODCONTASR) values "
        "(21, '2', 50, 0, '7', 'MARMORARIA SILVA', '2024-03-01', '3', 'ANA', 900, '2024-04-01', 18, '0', 501)",
        "insert into COMIARQ (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, VALOR, "
        "DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO, CODCONTASR) values "
        "(22, '2', 50, 0, '7', 'MARMORARIA SILVA', '2024-03-01', '3', 'ANA', 900, '2024-05-01', 18, '0', 502)",
        "insert into COMIARQ (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, VALOR, "
        "DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO, CODCONTASR) values "
        "(23, '2', 60, 0, '7', 'MARMORARIA SILVA', '2024-03-01', '3', 'ANA', 900, '2024-04-01', 18, '0', 601)",
        "insert into COMIARQ (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, VALOR, "
        "DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO, CODCONTASR) values "
        "(24, '2', 60, 0, '7', 'MARMORARIA SILVA', '2024-03-01', '3', 'ANA', 900, '2024-05-01', 18, '0', 602)",
        // Each first instalment entered again by hand with its order's number, due date and value,
        // as 0.6's "Lançamento no Contas a Receber" wrote it, and received: 100,00 on 02/04/2024,
        // the rest on 03/04/2024 (the receipt wrote the day, what it brought and the state; nothing
        // of the rows, which named the old one, still open).
        "insert into CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, CONTABIL, VALOR_PG, HIST_PGTO, "
        "SEQU, TIPO) values (701, 50, 7, 'MARMORARIA SILVA', '2024-03-20', '2024-04-01', 450, 'PARCELA 1', 0, '0', 0, '0')",
        "insert into CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, CONTABIL, VALOR_PG, HIST_PGTO, "
        "SEQU, TIPO) values (702, 60, 7, 'MARMORARIA SILVA', '2024-03-20', '2024-04-01', 450, 'PARCELA 1', 0, '0', 0, '0')",
        "update CONTASR set DTPGTO = '2024-04-02', VALOR_PG = round(coalesce(VALOR_PG, 0) + 100, 2), HIST_PGTO = '0', "
        "TIPO = '2', JUROS = 0, MULTA = 0, TARIFA = 0, CARTORIO = 0, DATAD = '2024-04-02' where CODIGO in (701, 702)",
        "update CONTASR set DTPGTO = '2024-04-03', VALOR_PG = round(coalesce(VALOR_PG, 0) + 350, 2), HIST_PGTO = '1', "
        "TIPO = '2', JUROS = 0, MULTA = 0, TARIFA = 0, CARTORIO = 0, DATAD = '2024-04-03' where CODIGO in (701, 702)",
    });
    const QStringList pending50{QStringLiteral("A21 0 R501 2024-04-01 - 0.00"), QStringLiteral("A22 0 R502 2024-05-01 - 0.00"),
                                QStringLiteral("S11 0 R501 2024-04-01 - 0.00"), QStringLiteral("S12 0 R502 2024-05-01 - 0.00")};
    ASSERT_EQ(commissionRows(50), pending50);

    std::unique_ptr<TDM> owners = ownersUpgrade();
    ASSERT_TRUE(owners->isConnected());
    EXPECT_EQ(commissionRows(50), pending50);   // the start itself releases nothing
    EXPECT_TRUE(testsupport::firstValue(*administrator(), QStringLiteral("select VALOR_BAIXA from CONTASR where CODIGO = 701"))
                    .isNull());

    const QStringList released50{QStringLiteral("A21 1 R701 2024-04-01 2024-04-03 450.00"),
                                 QStringLiteral("A22 0 R502 2024-05-01 - 0.00"),
                                 QStringLiteral("S11 1 R701 2024-04-01 2024-04-03 450.00"),
                                 QStringLiteral("S12 0 R502 2024-05-01 - 0.00")};
    const QStringList released60{QStringLiteral("A23 1 R702 2024-04-01 2024-04-03 450.00"),
                                 QStringLiteral("A24 0 R602 2024-05-01 - 0.00"),
                                 QStringLiteral("S13 1 R702 2024-04-01 2024-04-03 450.00"),
                                 QStringLiteral("S14 0 R602 2024-05-01 - 0.00")};

    asMaster(*owners, [](db::Transaction& tr) { receivables::deleteManualReceivable(tr, 501); });
    EXPECT_EQ(commissionRows(50), released50);

    asMaster(*owners, [](db::Transaction& tr) {
        receivables::ManualReceivable offItsOrder;
        offItsOrder.customerCode = QStringLiteral("7");
        offItsOrder.entryDate = QDate::currentDate();
        offItsOrder.dueDate = QDate(2024, 4, 1);
        offItsOrder.value = 450;
        receivables::alterManualReceivable(tr, 601, offItsOrder);
    });
    // Taken off its order it still stands: its rows wait for its own money until it is deleted.
    EXPECT_EQ(commissionRows(60), QStringList({QStringLiteral("A23 0 R601 2024-04-01 - 0.00"), QStringLiteral("A24 0 R602 2024-05-01 - 0.00"),
                                               QStringLiteral("S13 0 R601 2024-04-01 - 0.00"), QStringLiteral("S14 0 R602 2024-05-01 - 0.00")}));
    asMaster(*owners, [](db::Transaction& tr) { receivables::deleteManualReceivable(tr, 601); });
    EXPECT_EQ(commissionRows(60), released60);
    EXPECT_EQ(commissionRows(50), released50);
}

// An order of a version before 0.5, whose rows name no receivable, with two instalments due on one
// day: the earlier version received the second (03/04/2024), which released the day's first row of
// each ledger. After the owner's start, the first is split whole and its programmed instalment
// deleted: the second's receipt, the day's one receivable whose money is in, keeps the first rows
// it released (naming it now) and releases nothing more.
TEST_F(CommissionsPaidBeforeUpgrade, AnEarlierVersionsReceiptOfADayWhoseRowsNameNoneReleasesNothingMore) {
    asVersion06();
    write({
        "insert into MOVIMENTO (CODIGO, TIPO, DATA, CODCLI, NOMCLI, VENDEDOR) values (80, '2', '2024-03-01', '7', "
        "'MARMORARIA SILVA', 'JOANA PRADO')",
        "insert into CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, HIST_PGTO, FPGTO, "
        "SEQU, TIPO, DTPGTO, DATAD) values (801, 80, 7, 'MARMORARIA SILVA', '2024-03-01', '2024-04-01', 450, 0, '0', "
        "'1', 1, '0', null, null)",
        "insert into CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, HIST_PGTO, FPGTO, "
        "SEQU, TIPO, DTPGTO, DATAD) values (802, 80, 7, 'MARMORARIA SILVA', '2024-03-01', '2024-04-01', 450, 450, '1', "
        "'1', 2, '2', '2024-04-03', '2024-04-03')",
        "insert into COMISSOES (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, VALOR, "
        "DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO, DATA_PGTO, VALOR_PGTO) values "
        "(31, '2', 80, 0, '7', 'MARMORARIA SILVA', '2024-03-01', '1', 'JOANA PRADO', 900, '2024-04-01', 22.5, '1', "
        "'2024-04-03', 450)",
        "insert into COMISSOES (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, VALOR, "
        "DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO, DATA_PGTO, VALOR_PGTO) values "
        "(32, '2', 80, 0, '7', 'MARMORARIA SILVA', '2024-03-01', '1', 'JOANA PRADO', 900, '2024-04-01', 22.5, '0', "
        "null, null)",
        "insert into COMIARQ (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, VALOR, "
        "DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO, DATA_PGTO, VALOR_PGTO) values "
        "(41, '2', 80, 0, '7', 'MARMORARIA SILVA', '2024-03-01', '3', 'ANA', 900, '2024-04-01', 18, '1', "
        "'2024-04-03', 450)",
        "insert into COMIARQ (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, VALOR, "
        "DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO, DATA_PGTO, VALOR_PGTO) values "
        "(42, '2', 80, 0, '7', 'MARMORARIA SILVA', '2024-03-01', '3', 'ANA', 900, '2024-04-01', 18, '0', null, null)",
    });
    std::unique_ptr<TDM> owners = ownersUpgrade();
    ASSERT_TRUE(owners->isConnected());

    int programmed = 0;
    {
        db::Transaction tr(owners->IBDatabase1());
        db::Statement st(tr, QStringLiteral("select %1 from CONTASR where CODIGO = 801").arg(receivables::instalmentColumns()));
        st.openCursor();
        ASSERT_TRUE(st.fetch());
        const receivables::Instalment first = receivables::instalmentFrom(st);
        st.closeCursor();
        tr.commit();
        programmed = receivables::InstalmentChanges(owners->IBDatabase1()).program(first, 450, QDate(2024, 6, 1), QStringLiteral("1"));
    }
    // The rows name no receivable of their own: the day's first row of each ledger is matched to the
    // one receivable of the day whose money is in (the second instalment) and names it; the split
    // moves no row, so the other waits naming none.
    const QStringList matched{QStringLiteral("A41 1 R802 2024-04-01 2024-04-03 450.00"), QStringLiteral("A42 0 R0 2024-04-01 - 0.00"),
                              QStringLiteral("S31 1 R802 2024-04-01 2024-04-03 450.00"), QStringLiteral("S32 0 R0 2024-04-01 - 0.00")};
    EXPECT_EQ(commissionRows(80), matched);
    asMaster(*owners, [&](db::Transaction& tr) { receivables::deleteManualReceivable(tr, programmed); });
    EXPECT_EQ(commissionRows(80), matched);
}

} // namespace
