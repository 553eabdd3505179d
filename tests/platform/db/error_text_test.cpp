// What a user reads for the engine's refusals: each said in Portuguese for what the user can act
// on, the engine's own text kept in the error for support.

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/ErrorText.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

#include <ibase.h>

#include <gtest/gtest.h>

#include <functional>

#include "support/QStringPrinter.h"

using namespace db;

// Provokes real refusals by the engine and compares userMessage with the Portuguese sentence
// expected for each. Every case works in a transaction of its own, which ends when the error
// leaves the lambda, so a failed statement does not disturb the next case. The ones that insert
// fail before any row is stored, so the table stays as set up.
TEST(ErrorText, TheEnginesRefusalsAreSaidForWhatTheUserCanDo) {
    testsupport::TestDatabase t;
    t.exec(QStringLiteral("CREATE TABLE ET (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(5))"));
    t.exec(QStringLiteral("INSERT INTO ET VALUES (1, 'ANA')"));
    auto other = t.attachAnother();
    // Declared outside the cases so that the uncommitted update of row 1 lasts while they run; the
    // case of the record in use depends on it.
    Transaction holder(*other);
    Statement hold(holder, QStringLiteral("UPDATE ET SET NOME = 'BIA' WHERE ID = 1"));
    hold.execute();   // held by another workstation until the end of the test

    // fails must throw a db::Error; name only labels the case in the output of a failure.
    struct Case {
        const char* name;
        std::function<void()> fails;
        QString said;
    };
    const Case cases[] = {
        {"text too long for its field",
         [&] {
             Transaction tr(t.db());
             // 17 characters for a VARCHAR(5).
             Statement st(tr, QStringLiteral("INSERT INTO ET VALUES (2, :N)"));
             st.bind(QStringLiteral("N"), QStringLiteral("NOME LONGO DEMAIS"));
             st.execute();
         },
         QStringLiteral("O texto digitado é mais longo do que o campo aceita. Encurte-o e tente de novo.")},
        {"a search text longer than the column",
         [&] {
             Transaction tr(t.db());
             // The parameter of LIKE takes its length from the column, so a search text of 22
             // characters is refused although nothing is being stored. The cursor is opened and
             // fetched as well, so the case does not depend on which of the calls reports it.
             Statement st(tr, QStringLiteral("SELECT ID FROM ET WHERE NOME LIKE :N"));
             st.bind(QStringLiteral("N"), QStringLiteral("%UM TEXTO MUITO LONGO%"));
             st.openCursor();
             st.fetch();
         },
         QStringLiteral("O texto digitado é mais longo do que o campo aceita. Encurte-o e tente de novo.")},
        {"a record in use at another workstation",
         [&] {
             Transaction tr(t.db());
             Statement st(tr, QStringLiteral("UPDATE ET SET NOME = 'CAIO' WHERE ID = 1"));
             st.execute();
         },
         QStringLiteral("O registro está em uso em outra estação. Aguarde um momento e tente de novo.")},
        {"a key already used",
         [&] {
             Transaction tr(t.db());
             // Key 1 was inserted and committed during the set-up.
             Statement st(tr, QStringLiteral("INSERT INTO ET VALUES (1, 'DUDA')"));
             st.execute();
         },
         QStringLiteral("Já existe um registro com este código ou chave. Informe outro.")},
        {"a required field left empty",
         [&] {
             Transaction tr(t.db());
             // ID is left out; it is NOT NULL and has no default, so the engine refuses the row.
             Statement st(tr, QStringLiteral("INSERT INTO ET (NOME) VALUES ('EVA')"));
             st.execute();
         },
         QStringLiteral("Um campo obrigatório ficou sem valor, ou com um valor que o banco de dados não aceita.")},
        {"the database out of reach",
         [&] { Database::attach(QStringLiteral("127.0.0.1/1:/nao/existe/BASE.FDB"), testsupport::testConnectOptions()); },
         QStringLiteral("Não foi possível falar com o banco de dados. Verifique a rede e o servidor e tente de novo.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.fails();
            // A failure that does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            // The engine's text is printed when the sentences differ, which shows which refusal
            // was really met.
            EXPECT_EQ(userMessage(e), c.said) << e.message().toStdString();
            EXPECT_NE(e.message(), c.said);   // the engine's text stays for support
        }
    }
    // The data layer's own messages are written for the user already.
    EXPECT_EQ(userMessage(Error(QStringLiteral("Campo 'X' não encontrado."))), QStringLiteral("Campo 'X' não encontrado."));
    // Even with an engine code attached, a message written by the data layer itself must come
    // through unchanged and not be replaced by the general sentence for that code.
    const Error own(QStringLiteral("O registro não foi gravado: outro usuário o excluiu."), {isc_update_conflict});
    EXPECT_EQ(userMessage(own), own.message());
}
