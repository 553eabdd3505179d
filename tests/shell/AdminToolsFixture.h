#pragma once

#include "DataModuleFixture.h"

#include "support/ScriptedUi.h"

namespace testsupport {

// The administrator's tools: a fresh database, a logged administrator (tests make him a plain
// user where they must) and the scripted message and modal hosts.
class AdminToolsTest : public DataModuleTest {
protected:
    void SetUp() override {
        DataModuleTest::SetUp();
        setAdministrator(true);
    }
    static void setAdministrator(bool on) {
        shell::setCurrentUser({QStringLiteral("00012"), QStringLiteral("MARIA"), QString(140, QLatin1Char('S')),
                               on ? QStringLiteral("S") : QStringLiteral("N")});
    }
    // Runs statements on another attachment and commits them, as another workstation would.
    void exec(const QStringList& statements) {
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        for (const QString& sql : statements) {
            db::Statement st(tr, sql);
            st.execute();
        }
        tr.commit();
    }

    ScriptedUi scripted;
};

} // namespace testsupport
