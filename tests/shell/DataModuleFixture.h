#pragma once

// A data module over a fresh test database, with a logged user, for the tests of its services.

#include "shell/Session.h"
#include "shell/U_DM.h"
#include "support/TestDatabase.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        dm = std::make_unique<TDM>(t.path(), testConnectOptions());
        setDM(dm.get());
        shell::setCurrentUser({QStringLiteral("00012"), QStringLiteral("MARIA"), QString(), QStringLiteral("N")});
    }
    void TearDown() override {
        shell::clearCurrentUser();
        setDM(nullptr);
        dm.reset();
    }

    // A value as another workstation reads it: only what was committed.
    QVariant committed(const QString& sql, const QVariantMap& params = {}) {
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            st.bind(it.key(), it.value());
        st.openCursor();
        return st.fetch() ? st.value(0) : QVariant();
    }

    TestDatabase t;
    std::unique_ptr<TDM> dm;
};

} // namespace testsupport
