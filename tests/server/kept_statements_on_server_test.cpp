// A workstation keeps its postings' statements prepared on the server while another program (the
// engine's own isql, as an administrator runs it) changes a table they write: the workstation's
// next posting stores what a freshly prepared statement stores.

#include "PrivateServer.h"
#include "ShopFixture.h"
#include "StationWork.h"

#include "orders_products/OrderPosting.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "shell/ConnectionConfig.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class KeptStatementsOnServer : public servertest::ShopFixture {
protected:
    KeptStatementsOnServer() : rows(servertest::prepareShop(*admin, 1, kStartStock)) {
        const db::ConnectOptions user = servertest::server().workstationUser();
        station = db::Database::attach(location, shell::workstationLogin(user.user, user.password));
    }

    // Runs the script through isql on the server, as another program.
    void byAnotherProgram(const QString& script) {
        const QString file = scripts.filePath(QStringLiteral("change%1.sql").arg(++changes));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(script.toUtf8());
        out.close();
        servertest::server().runTool(QStringLiteral("isql-fb"),
                                     {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), file, location});
    }

    // A quote turned into a cash order at the workstation; the order's items as "column=value".
    QString sellAndRead(const QString& column) {
        const servertest::Sale sale = servertest::sell(*station, rows, 1, rows.products.value(0), 1, {3, 20});
        QStringList values;
        for (const QVariantList& row : rowsOf(QStringLiteral("select %1 from MOVIMENTO1 where N_VENDAS = %2")
                                                  .arg(column).arg(sale.document)))
            values << row.value(0).toString();
        return values.join(QLatin1Char(','));
    }

    servertest::ShopRows rows;
    std::unique_ptr<db::Database> station;
    QTemporaryDir scripts;
    int changes = 0;
};

} // namespace

TEST_F(KeptStatementsOnServer, AnotherProgramsChangeOfATableReachesTheNextPosting) {
    // OUTRA has three formats; made again below with two, while MOVIMENTO1 gets one more: the count
    // of tables and the sum of their formats stay as they were.
    byAnotherProgram(QStringLiteral("create table OUTRA (A integer); alter table OUTRA add B integer; "
                                    "alter table OUTRA add C integer; commit;"));
    EXPECT_EQ(sellAndRead(QStringLiteral("MARCA")), QString());

    struct Change {
        const char* what;
        QString script;
        QString column, stored;   // what the next order's item holds in the column
    };
    const Change changes[] = {
        {"a column added with a default, a table made again with a format fewer",
         QStringLiteral("alter table MOVIMENTO1 add LOJA varchar(10) default 'LOJA'; drop table OUTRA; commit; "
                        "create table OUTRA (A integer); alter table OUTRA add B integer; commit;"),
         QStringLiteral("LOJA"), QStringLiteral("LOJA")},
        {"a default set", QStringLiteral("alter table MOVIMENTO1 alter OS set default 'L'; commit;"), QStringLiteral("OS"),
         QStringLiteral("L")},
        {"a trigger made",
         QStringLiteral("set term ^; create trigger MOVIMENTO1_MARCA for MOVIMENTO1 before insert as begin "
                        "NEW.MARCA = 'DO GATILHO'; end^ set term ;^ commit;"),
         QStringLiteral("MARCA"), QStringLiteral("DO GATILHO")},
        {"a column widened and filled by the trigger",
         QStringLiteral("alter table MOVIMENTO1 alter MARCA type varchar(60); commit; set term ^; alter trigger "
                        "MOVIMENTO1_MARCA as begin NEW.MARCA = 'UMA MARCA MAIS LONGA QUE A COLUNA DE ANTES ERA'; end^ "
                        "set term ;^ commit;"),
         QStringLiteral("MARCA"), QStringLiteral("UMA MARCA MAIS LONGA QUE A COLUNA DE ANTES ERA")},
        {"a column moved", QStringLiteral("alter table MOVIMENTO1 alter LOJA position 1; commit;"), QStringLiteral("LOJA"),
         QStringLiteral("LOJA")},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        byAnotherProgram(c.script);
        EXPECT_EQ(sellAndRead(c.column), c.stored);
    }

    // A check the item breaks, then a column the posting writes renamed: refused as a fresh
    // statement is, nothing of the order stored.
    const int documents = single(QStringLiteral("select count(*) from MOVIMENTO")).toInt();
    byAnotherProgram(QStringLiteral("alter table MOVIMENTO1 add constraint MOVIMENTO1_UM check (QTDE > 1); commit;"));
    EXPECT_THROW(sellAndRead(QStringLiteral("QTDE")), db::Error);
    byAnotherProgram(QStringLiteral("alter table MOVIMENTO1 drop constraint MOVIMENTO1_UM; "
                                    "alter table MOVIMENTO1 alter DESCRICAO1 to DESCRICAO2; commit;"));
    EXPECT_THROW(sellAndRead(QStringLiteral("QTDE")), db::Error);
    EXPECT_EQ(single(QStringLiteral("select count(*) from MOVIMENTO")).toInt(), documents);
    expectWholeDocuments();
}
