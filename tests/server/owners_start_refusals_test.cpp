// What the database's owner reads when the database refuses something at the owner's start of a new
// version: in a fill, in the record of the version, in a change of the tables. Each message names
// the database, says in Portuguese why (the row and who holds it; which constraint, trigger or
// privilege), and then gives the engine's own words.

#include "EarlierVersion.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionFailure.h"
#include "shell/DatabaseVersion.h"
#include "shell/U_DM.h"
#include "support/MainWindowEnds.h"
#include "support/QStringPrinter.h"

#include <QCoreApplication>
#include <QHostInfo>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <pwd.h>
#include <unistd.h>

using servertest::server;

namespace {

// Drives the owner's start against databases prepared so that it is refused, and compares the
// message shown with the one expected. A table of cases feeds a single test, which builds a fresh
// database for each: the rows, then the earlier version's state, then the shop's own objects or a
// statement left uncommitted. The place of the refusal picks part of that preparation and the
// sentence expected around the reason. The holder is this test process itself, so its description
// can be worked out here. The hold must be open before the start and rolled back before the data
// are compared.
enum class Where { Fill, Record, SchemaChange };

// One case of the table. The rows fill it by position, so a field moved or inserted here shifts
// their values. In the table a case has either statements in shops or one in held, and the other
// is empty.
struct Refusal {
    // Used in the failure trace alone. The same words recur under different places, which is why
    // the trace adds the place to them.
    const char* what;
    // Decides whether an index is dropped beforehand, whether a fill is named to the earlier
    // version's state, and which sentence is expected around the reason.
    Where where;
    // What the shop's administrator made (after the earlier version's start and role's update).
    QStringList shops;
    // A statement the earlier version's workstation runs and keeps uncommitted through the start
    // ("%RECORD": the name of this version's record).
    QString held;
    // Why, in the user's words ("%HOLDER": who holds it), and a phrase of the engine's words.
    QString reason;
    // Looked for after the heading of the engine's answer, anywhere in that part, so a fragment is
    // enough and the lines around it may vary.
    QString engine;
    // How many connections the earlier workstation's program holds (each of a program's windows may
    // hold one of its own).
    int connections = 1;
};

// The earlier version's workstation, as the server tells it: this test process's attachment.
QString holderHere() {
    // The effective user's entry may be missing, and then the account is left empty in the text.
    // The entry belongs to the C library and is not freed here.
    const passwd* account = ::getpwuid(::geteuid());
    return QStringLiteral("usuário BALCAO, computador 127.0.0.1 (%1), conta %2, programa %3, processo %4")
        .arg(QHostInfo::localHostName(), account ? QString::fromLocal8Bit(account->pw_name) : QString(),
             QCoreApplication::applicationFilePath())
        .arg(::getpid());
}

// A login of the shop's that writes its log through a trigger, as itself, without the right to.
const QStringList kLogWithoutTheRight{
    QStringLiteral("create table LOJA_REGISTRO (QUANDO timestamp)"),
    QStringLiteral("create or alter user LOJA_REGISTRADOR password 'registra'"),
};
// Pasted between the begin and end of the trigger bodies below, hence its own closing semicolon.
// The user is created without any grant, so the insert fails and takes down the statement that
// fired the trigger. It must stay above the table of cases, which copies its value while the
// file's constants are initialised from top to bottom.
const QString kLogsAsItself = QStringLiteral("execute statement 'insert into LOJA_REGISTRO values (current_timestamp)' "
                                             "as user 'LOJA_REGISTRADOR' password 'registra';");

// Grouped by place, and within a place by cause. The shop's conditions fit the data made in the
// test: QTDE_SAIDA <= 2 accepts the line's 2 when the constraint is added and refuses the fill's
// 2.4, and the check on names starting with CLIENTES meets the dropped index CLIENTES_CLI_NOME.
// The held update sets QTDE_SAIDA to itself, which locks the line without changing its value.
const QList<Refusal> kRefusals{
    {"a line the earlier workstation holds", Where::Fill, {},
     QStringLiteral("update MOVIMENTO1 set QTDE_SAIDA = QTDE_SAIDA where I_VENDAS = 500"),
     QStringLiteral("outra conexão alterou essa linha e ainda não terminou: %HOLDER"),
     QStringLiteral("update conflicts with concurrent update")},
    {"a check constraint", Where::Fill,
     {QStringLiteral("alter table MOVIMENTO1 add constraint LOJA_SAIDA_MAXIMA check (QTDE_SAIDA <= 2)")}, {},
     QStringLiteral("a restrição LOJA_SAIDA_MAXIMA da tabela MOVIMENTO1 recusou o valor"),
     QStringLiteral("Operation violates CHECK constraint LOJA_SAIDA_MAXIMA on view or table MOVIMENTO1")},
    {"a trigger's exception", Where::Fill,
     {QStringLiteral("create exception LINHA_FECHADA 'linha fechada pela loja'"),
      QStringLiteral("create trigger LOJA_LINHAS for MOVIMENTO1 before update as begin "
                     "if (old.I_VENDAS = 500) then exception LINHA_FECHADA; end")},
     {},
     QStringLiteral("a trigger LOJA_LINHAS recusou a alteração com a exceção LINHA_FECHADA (\"linha fechada pela loja\")"),
     QStringLiteral("At trigger 'LOJA_LINHAS'")},
    {"a privilege", Where::Fill,
     kLogWithoutTheRight + QStringList{QStringLiteral("create trigger LOJA_LINHAS for MOVIMENTO1 after update as begin ") +
                                       kLogsAsItself + QStringLiteral(" end")},
     {}, QStringLiteral("falta o privilégio INSERT sobre a tabela LOJA_REGISTRO"),
     QStringLiteral("no permission for INSERT access to TABLE LOJA_REGISTRO")},

    {"its line, which another connection wrote", Where::Record, {},
     QStringLiteral("insert into ATUALIZACOES (NOME) values ('%RECORD')"),
     QStringLiteral("outra conexão gravou essa linha e ainda não terminou; são estas as outras conexões: %HOLDER"),
     QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_ATUALIZACOES\" on table \"ATUALIZACOES\"")},
    {"its line, which a program of three connections wrote", Where::Record, {},
     QStringLiteral("insert into ATUALIZACOES (NOME) values ('%RECORD')"),
     QStringLiteral("outra conexão gravou essa linha e ainda não terminou; são estas as outras conexões: %HOLDER (3 conexões)"),
     QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_ATUALIZACOES\" on table \"ATUALIZACOES\""), 3},
    {"a check constraint", Where::Record,
     {QStringLiteral("alter table ATUALIZACOES add constraint LOJA_SO_FILLS check (NOME not starting with 'tarvo-dep')")}, {},
     QStringLiteral("a restrição LOJA_SO_FILLS da tabela ATUALIZACOES recusou o valor"),
     QStringLiteral("Operation violates CHECK constraint LOJA_SO_FILLS on view or table ATUALIZACOES")},
    {"a trigger's exception", Where::Record,
     {QStringLiteral("create exception SEM_VERSOES 'a loja registra as versões à mão'"),
      QStringLiteral("create trigger LOJA_VERSOES for ATUALIZACOES before insert as begin exception SEM_VERSOES; end")},
     {},
     QStringLiteral("a trigger LOJA_VERSOES recusou a alteração com a exceção SEM_VERSOES (\"a loja registra as versões "
                    "à mão\")"),
     QStringLiteral("At trigger 'LOJA_VERSOES'")},
    {"a privilege", Where::Record,
     kLogWithoutTheRight + QStringList{QStringLiteral("create trigger LOJA_VERSOES for ATUALIZACOES after insert as begin ") +
                                       kLogsAsItself + QStringLiteral(" end")},
     {}, QStringLiteral("falta o privilégio INSERT sobre a tabela LOJA_REGISTRO"),
     QStringLiteral("no permission for INSERT access to TABLE LOJA_REGISTRO")},

    {"a table the earlier workstation uses", Where::SchemaChange, {},
     QStringLiteral("insert into CLIENTES (CLI_NUMERO, CLI_TIPO, CLI_DATA_CADASTRO, CLI_NOME, CLI_CPF) "
                    "values (1, 1, '2024-03-01', 'ANA', '1')"),
     QStringLiteral("a tabela CLIENTES está em uso por outras conexões: %HOLDER"),
     QStringLiteral("object TABLE \"CLIENTES\" is in use")},
    {"a table a program of two connections uses", Where::SchemaChange, {},
     QStringLiteral("insert into CLIENTES (CLI_NUMERO, CLI_TIPO, CLI_DATA_CADASTRO, CLI_NOME, CLI_CPF) "
                    "values (1, 1, '2024-03-01', 'ANA', '1')"),
     QStringLiteral("a tabela CLIENTES está em uso por outras conexões: %HOLDER (2 conexões)"),
     QStringLiteral("object TABLE \"CLIENTES\" is in use"), 2},
    {"a check constraint", Where::SchemaChange,
     {QStringLiteral("create table LOJA_MUDANCAS (OBJETO varchar(63), "
                     "constraint LOJA_SO_NOVAS check (OBJETO not starting with 'CLIENTES'))"),
      QStringLiteral("create trigger LOJA_DEFINICOES after any ddl statement as begin "
                     "insert into LOJA_MUDANCAS values (rdb$get_context('DDL_TRIGGER', 'OBJECT_NAME')); end")},
     {}, QStringLiteral("a restrição LOJA_SO_NOVAS da tabela LOJA_MUDANCAS recusou o valor"),
     QStringLiteral("Operation violates CHECK constraint LOJA_SO_NOVAS on view or table LOJA_MUDANCAS")},
    {"a trigger's exception", Where::SchemaChange,
     {QStringLiteral("create exception SEM_MUDANCAS 'a loja não aceita mudanças'"),
      QStringLiteral("create trigger LOJA_DEFINICOES before any ddl statement as begin exception SEM_MUDANCAS; end")},
     {},
     QStringLiteral("a trigger LOJA_DEFINICOES recusou a alteração com a exceção SEM_MUDANCAS (\"a loja não aceita "
                    "mudanças\")"),
     QStringLiteral("At trigger 'LOJA_DEFINICOES'")},
    {"a privilege", Where::SchemaChange,
     kLogWithoutTheRight + QStringList{QStringLiteral("create trigger LOJA_DEFINICOES after any ddl statement as begin ") +
                                       kLogsAsItself + QStringLiteral(" end")},
     {}, QStringLiteral("falta o privilégio INSERT sobre a tabela LOJA_REGISTRO"),
     QStringLiteral("no permission for INSERT access to TABLE LOJA_REGISTRO")},
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class OwnersStartRefusals : public servertest::EarlierVersion {};

} // namespace

// All the cases run in one test. A failed EXPECT lets the loop go on to the next case, while the
// ASSERT on the number of messages ends the test with the remaining cases not run.
TEST_F(OwnersStartRefusals, EachIsToldByItsReasonThenTheEnginesWordsNamingTheDatabase) {
    // The same name goes into the holder's insert and into the expected sentence, so the two speak
    // of the same row.
    const QString record = shell::versionRecordName(shell::packageVersion());
    for (const Refusal& c : kRefusals) {
        SCOPED_TRACE(std::string(c.what) + (c.where == Where::Fill ? " in a fill" : c.where == Where::Record
                                                                                        ? " in the record"
                                                                                        : " in a change of the tables"));
        // A new database for each case keeps one case's triggers and constraints from refusing
        // something in the next.
        location = server().freshDatabase();
        {
            // The earlier version's release of a line that this version's fill rewrites (as in the
            // upgrade's own test): QTDE_SAIDA 2 becomes 2,4.
            auto admin = administrator();
            // CODIGO 50 is the N_VENDAS of the line inserted next.
            admin->executeImmediate(QStringLiteral("insert into MOVIMENTO (CODIGO, TIPO, DATA, CODCLI, NOMCLI) "
                                                   "values (50, '2', '2024-03-01', '7', 'MARMORARIA SILVA')"));
            // The figures agree with one another: 2 pieces of 2.0 by 0.6 make the 2.4 of M2_SAIDA,
            // and 10 less 2.4 leaves the 7.6 of M2_SALDO. The key 500 is repeated in the held
            // update, in a shop's trigger and in the expected sentence, so it has to change in all
            // of them together.
            admin->executeImmediate(QStringLiteral(
                "insert into MOVIMENTO1 (I_VENDAS, N_VENDAS, DESCRICAO, TIPO_ITEM, QTDE, QTDE_M2, OS, QTDE_SAIDA, "
                "M2_SAIDA, QTDE_PR, QTDE_E, QTDE_M2_E, COMPRIMENTO_E, LARGURA_E, QTDE_LAN, COMP_LAN, LARG_LAN, M2_SALDO) "
                "values (500, 50, 'BANCADA', '1', 1, 10, 'X', 2, 2.4, 2, 2, 2.4, 2.0, 0.6, 2, 2.0, 0.6, 7.6)"));
            // An index this version has and the earlier did not, for the change of the tables.
            if (c.where == Where::SchemaChange)
                admin->executeImmediate(QStringLiteral("drop index CLIENTES_CLI_NOME"));
        }
        // The fill named here is the one the expected sentence of the Fill cases says has stopped;
        // the other cases pass an empty list.
        asTheEarlierVersionLeftIt(QStringLiteral("0.5"), c.where == Where::Fill
                                                             ? QStringList{QStringLiteral("MOVIPRO1.M2_SAIDA.sql")}
                                                             : QStringList{});
        // The order within the list counts: an exception, a table or a user is created before the
        // trigger that mentions it.
        for (const QString& sql : c.shops)
            administrator()->executeImmediate(sql);
        // Taken once the preparation is complete and before the holder writes, so a difference at
        // the end can be laid to the start.
        const QStringList before = written();

        // Declared in this order because a failed ASSERT leaves the test early: destruction runs
        // backwards, so the transaction goes before the database it belongs to.
        std::unique_ptr<db::Database> holder;
        std::optional<db::Transaction> holding;
        std::vector<std::unique_ptr<db::Database>> itsOthers;
        // Cases made by the shop's own objects skip this, and then no transaction is open during
        // the start.
        if (!c.held.isEmpty()) {
            holder = db::Database::attach(location, earlierLogin());
            holding.emplace(*holder);
            // The statement runs on a copy of the text, since replace() changes its string in
            // place. Nothing commits it, so its lock or its unseen row is still there when the
            // start comes to it.
            db::Statement(*holding, QString(c.held).replace(QStringLiteral("%RECORD"), record)).execute();
            // The holder's own connection counts as one: for 3 the loop attaches two more, for 1
            // none. They run nothing and are there for the number the message gives, as in "(3
            // conexões)".
            while (int(itsOthers.size()) + 1 < c.connections)
                itsOthers.push_back(db::Database::attach(location, earlierLogin()));
        }
        // A reason without %HOLDER comes out unchanged.
        const QString reason = QString(c.reason).replace(QStringLiteral("%HOLDER"), holderHere());
        QString words;
        switch (c.where) {
        case Where::Fill:
            words = shell::upgradeStoppedText(
                location,
                QStringLiteral("A atualização MOVIPRO1.M2_SAIDA.sql, que completa as linhas gravadas por versões "
                               "anteriores do programa, parou na linha de I_VENDAS 500 da tabela MOVIMENTO1 (%1), e "
                               "nenhuma das atualizações das linhas foi gravada.")
                    .arg(reason),
                {});
            break;
        case Where::Record:
            words = shell::upgradeStoppedText(
                location,
                QStringLiteral("O registro desta versão, que tira das estações de outras versões o acesso às tabelas, foi "
                               "recusado pelo banco na linha de NOME %1 da tabela ATUALIZACOES (%2), e nada dele nem das "
                               "atualizações das linhas foi gravado.")
                    .arg(record, reason),
                {});
            break;
        case Where::SchemaChange:
            // This text is written out whole, without upgradeStoppedText(). Path and reason go in
            // by one call, so a percent sign in the path is not read as a marker.
            words = QStringLiteral("O banco de dados %1 não pôde ser atualizado para esta versão do programa e ficou "
                                   "como estava:\n- %2.")
                        .arg(location, reason);
            break;
        }

        // Announced before the start, because the message comes up while ownersStart() is running.
        scripted.messages().expectError();
        {
            // The inner block ends the owner's module before the hold is released and the data are
            // read again.
            std::unique_ptr<TDM> owners = ownersStart();
            // Stops here when there is no message, since the next line reads the first one. The
            // count is per case, not a running total.
            ASSERT_EQ(scripted.messages().requests().size(), 1);
            const QString told = scripted.messages().requests()[0].text;
            scripted.verify();
            const QString enginePart = QStringLiteral("\n\nResposta do banco de dados:\n");
            // The heading is part of the comparison, so extra words between the reason and the
            // engine's answer also fail.
            EXPECT_TRUE(told.startsWith(words + enginePart)) << told.toStdString() << "\n-- expected to begin with --\n"
                                                             << words.toStdString();
            // Searches past the expected beginning, so the phrase does not count if it stands only
            // in the Portuguese part. When the check above has failed, this offset means little
            // and the failure here may just follow from it.
            EXPECT_TRUE(told.mid(words.size() + enginePart.size()).contains(c.engine)) << told.toStdString();
            EXPECT_TRUE(owners->databaseRefused());
            EXPECT_EQ(testsupport::mainWindowClosings(*owners), 1);   // and no second message
        }
        // Undoes the holder's own insert or update, which would otherwise be a difference from
        // what was noted before. The transaction is then dropped ahead of its connection.
        if (holding)
            holding->rollback();
        holding.reset();
        holder.reset();
        itsOthers.clear();
        // The refused start has left the data as they were, which is what the expected messages
        // tell the user.
        EXPECT_EQ(written(), before);
    }
}
