// Two workstations of the server working on one installer at once: the same installation entry is
// not taken back twice, and the balance proposed to both is not paid twice. The second workstation
// acts while the first holds its change uncommitted, as happens when both press at the same moment.

#include "PrivateServer.h"
#include "WhileHeld.h"

#include "operations/InstallationRecording.h"
#include "operations/InstallerPayment.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "support/FirstValue.h"
#include "support/QStringPrinter.h"

#include <QDate>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::firstValue;

// Each test gets a fresh database with one installer, one order item and one account at zero. The
// connections here and there play the two workstations, while admin prepares the rows and reads
// the results from outside both.
class InstallersOnServer : public ::testing::Test {
protected:
    void SetUp() override {
        servertest::PrivateServer& s = servertest::server();
        location = s.freshDatabase();
        admin = db::Database::attach(location, s.administrator());
        for (const QString& sql : {
                 // The item has 10 units at a cost of 12.5 with nothing installed yet, and the
                 // account starts at 0, so the final figures come from the test's own operations
                 // alone.
                 QStringLiteral("insert into TERCERIZADO (CODIGO, NOME) values (7, 'ZECA')"),
                 QStringLiteral("insert into MOVIMENTO (CODIGO, TIPO, NOMCLI) values (500, '2', 'OBRA')"),
                 QStringLiteral("insert into MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO, TIPO_ITEM, DESCRICAO, AMBIENTE, QTDE, "
                                "PR_CUSTO, METRAGEM, MAODEOBRA) values (1, 500, '2', '4', 'COLOCAÇÃO DE PIA', 'COZINHA', 10, "
                                "12.5, 0, 0)"),
                 QStringLiteral("insert into CONTAS (CONTA, BANCO, DESCRI, SALDO) values ('205', '001', 'CAIXA', 0)")})
            admin->executeImmediate(sql);
        here = db::Database::attach(location, s.workstationUser());
        there = db::Database::attach(location, s.workstationUser());
    }
    // Reads through the administrator's connection, so a change counts only once its workstation
    // has committed it.
    double value(const QString& sql) { return firstValue(*admin, sql).toDouble(); }

    QString location;
    std::unique_ptr<db::Database> admin, here, there;
    const operations::Installer zeca{7, QStringLiteral("ZECA")};
};

TEST_F(InstallersOnServer, TheSameEntryIsTakenBackOnce) {
    operations::InstallationItem item;
    item.key = 1;
    item.order = 500;
    item.qtde = 10;
    item.prCusto = 12.5;
    item.ambiente = QStringLiteral("COZINHA");
    item.descricao = QStringLiteral("COLOCAÇÃO DE PIA");
    // 4 of the 10 units at 12.5 each make the 50 credited to the installer.
    const operations::InstallationEntry entry{item, zeca, QDate::currentDate(), 4, 50};
    operations::recordInstallation(*here, entry);

    // Both workstations were shown the entry; the first takes it back and has not committed yet.
    db::Transaction first(*here, db::TransactionParams::posting());
    // Given a transaction instead of a database, the reversal stays uncommitted in first, which is
    // what the second workstation then runs into.
    operations::reverseInstallation(first, entry);
    const servertest::HeldOutcome second =
        servertest::runWhileHeld(first, *there, *admin, [&] { operations::reverseInstallation(*there, entry); });
    // The second attempt had to wait for the first one's commit; ending earlier would mean it
    // decided on figures that were about to change.
    EXPECT_FALSE(second.endedBeforeTheCommit);
    // After the first reversal nothing is left to take back, hence the two zeros in the refusal.
    EXPECT_EQ(second.failure, operations::kReversalBeyondRecorded.arg(QStringLiteral("ZECA"), QStringLiteral("0,00"),
                                                                      QStringLiteral("0,00")));
    // The reversal is a row of its own with a negative credit: 50 - 50 = 0. A second one would
    // leave -50 here and two negative rows in the count below.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select sum(CREDI) from COMICOLO where CODCOL = 7")), 0);
    EXPECT_EQ(firstValue(*admin, QStringLiteral("select count(*) from COMICOLO where CREDI < 0")).toInt(), 1);
    // The item's own totals must also be back at the zeros they started with, not below them.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select METRAGEM from MOVIMENTO1 where I_VENDAS = 1")), 0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select MAODEOBRA from MOVIMENTO1 where I_VENDAS = 1")), 0);
}

TEST_F(InstallersOnServer, TheBalanceProposedToTwoWorkstationsIsPaidOnce) {
    // DEBIT is left null, which is why the balance query below wraps both columns in coalesce.
    admin->executeImmediate(QStringLiteral("insert into COMICOLO (CODIGO, VENDA, CLIENTE, DATA, CREDI, CODCOL, COLOCADOR) "
                                           "values (gen_id(GEN_COMICOLO_ID, 1), 500, 'COZINHA', '2026-01-05', 200, 7, 'ZECA')"));
    operations::InstallerPaymentEntry payment;
    payment.installer = zeca;
    payment.conta = QStringLiteral("205");
    payment.plcon = QStringLiteral("5050");
    payment.date = QDate::currentDate();
    payment.amount = 200;
    payment.history = QStringLiteral("ACERTO");
    // The payment carries the balance its window displayed. The first finds 200 still owed and
    // goes through; the second finds 0 once the first has committed, and is refused with both
    // figures.
    payment.shownBalance = 200;   // what both windows proposed

    db::Transaction first(*here, db::TransactionParams::posting());
    operations::payInstaller(first, payment);
    const servertest::HeldOutcome second =
        servertest::runWhileHeld(first, *there, *admin, [&] { operations::payInstaller(*there, payment); });
    EXPECT_FALSE(second.endedBeforeTheCommit);
    EXPECT_EQ(second.failure, operations::kInstallerBalanceChanged.arg(QStringLiteral("200,00"), QStringLiteral("0,00")));
    // 200 credited less 200 paid leaves 0; paying twice would give -200.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select sum(coalesce(CREDI, 0) - coalesce(DEBIT, 0)) from COMICOLO where CODCOL = 7")), 0);
    EXPECT_EQ(firstValue(*admin, QStringLiteral("select count(*) from CAIXA")).toInt(), 1);
    // The account went from 0 to -200 with a single cash row; a second payment would have taken it
    // to -400.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select SALDO from CONTAS where CONTA = '205'")), -200);
}

} // namespace
