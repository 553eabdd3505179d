// The login's rules without the main window: the user found by the password alone, a clear
// password replaced by its hash, the access-log row and the in-use mark set and released.

#include "shell/LoginRules.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/CommitOrUndo.h"
#include "shell/PasswordHash.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"

namespace {

class LoginRulesTest : public ::testing::Test {
protected:
    LoginRulesTest() {
        addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA111")));
        addUser(QStringLiteral("00002"), QStringLiteral("BETO"), QStringLiteral("BETO22"));   // clear, from before
        addUser(QStringLiteral("00003"), QStringLiteral("CAIO"), QStringLiteral(""));         // left empty
        // The datasets as the main window sets them up.
        marks.setModifySql(QStringLiteral("update USUARIOS set ALIAS_REMOTO = :ALIAS_REMOTO where CODIGO = :OLD_CODIGO"));
        marks.afterPost = [this](db::Query&) { shell::commitOrUndo(marksTransaction); };
        log.setGeneratorField(QStringLiteral("CODIGO"), QStringLiteral("GEN_QUEGAL_ID"));
        log.afterPost = [this](db::Query&) { shell::commitOrUndo(main); };
    }
    void addUser(const QString& codigo, const QString& nome, const QString& senha) {
        db::Transaction tr(t.db());
        db::Statement st(tr, QStringLiteral("insert into USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) values (:C, :N, :S, 'S', 'N')"));
        st.bind(QStringLiteral("C"), codigo);
        st.bind(QStringLiteral("N"), nome);
        st.bind(QStringLiteral("S"), senha);
        st.execute();
        tr.commit();
    }
    // As another workstation reads it now.
    QString committed(const QString& sql) {
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, sql);
        st.openCursor();
        return st.fetch() ? st.value(0).toString() : QString();
    }

    testsupport::ScriptedUi scripted;
    testsupport::TestDatabase t;
    db::Transaction main{t.db()};
    db::Transaction marksTransaction{t.db()};
    db::Query users{main, QStringLiteral("Select * from Usuarios")};
    db::Query marks{marksTransaction, QStringLiteral("select * from USUARIOS")};
    db::Query log{main, QStringLiteral("Select * from Quegal")};
    shell::LoginRules rules{{users, marks, log, main, marksTransaction}};
};

} // namespace

TEST_F(LoginRulesTest, ThePasswordAloneFindsTheUserAndAClearOneIsStoredAsItsHash) {
    struct Case { QString typed; QString codigo; };
    const Case cases[] = {
        {QStringLiteral("ANA111"), QStringLiteral("00001")},
        {QStringLiteral("BETO22"), QStringLiteral("00002")},
        {QStringLiteral("ana111"), QString()},
        {QString(), QString()},   // not even the row left with an empty password
    };
    for (const Case& c : cases) {
        const std::optional<int> found = rules.findUser(c.typed);
        EXPECT_EQ(found ? users.fieldByName(QStringLiteral("CODIGO")).asString() : QString(), c.codigo)
            << c.typed.toStdString();
    }

    ASSERT_TRUE(rules.findUser(QStringLiteral("BETO22")));
    rules.upgradeClearPassword(QStringLiteral("00002"), QStringLiteral("BETO22"),
                               users.fieldByName(QStringLiteral("SENHA")).asString());
    const QString stored = committed(QStringLiteral("select SENHA from USUARIOS where CODIGO = '00002'"));
    EXPECT_TRUE(shell::isPasswordHash(stored));
    EXPECT_TRUE(rules.findUser(QStringLiteral("BETO22")));   // still logs in, now by the hash
    // A hash already stored is left alone.
    const QString ana = committed(QStringLiteral("select SENHA from USUARIOS where CODIGO = '00001'"));
    rules.upgradeClearPassword(QStringLiteral("00001"), QStringLiteral("ANA111"), ana);
    EXPECT_EQ(committed(QStringLiteral("select SENHA from USUARIOS where CODIGO = '00001'")), ana);
}

TEST_F(LoginRulesTest, TheAccessLogAndTheInUseMarkAreCommittedAtOnce) {
    EXPECT_FALSE(rules.markedInUse(QStringLiteral("00001")));
    EXPECT_TRUE(rules.markInUse(QStringLiteral("2")));   // the marks stand on the user's row
    EXPECT_EQ(committed(QStringLiteral("select ALIAS_REMOTO from USUARIOS where CODIGO = '00001'")), QStringLiteral("2"));
    EXPECT_EQ(rules.markedInUse(QStringLiteral("00001")), QStringLiteral("ANA"));

    EXPECT_TRUE(rules.writeAccessLog(QStringLiteral("ANA")));
    EXPECT_EQ(committed(QStringLiteral("select DESCRICAO from QUEGAL")), QStringLiteral("ANA"));

    rules.releaseMark(QStringLiteral("00001"));
    EXPECT_EQ(committed(QStringLiteral("select ALIAS_REMOTO from USUARIOS where CODIGO = '00001'")), QStringLiteral("1"));
    // A mark another workstation already released stays as it is.
    rules.releaseMark(QStringLiteral("00001"));
    EXPECT_EQ(committed(QStringLiteral("select ALIAS_REMOTO from USUARIOS where CODIGO = '00001'")), QStringLiteral("1"));
}
