#pragma once

#include "platform/db/Query.h"
#include "platform/ui/MaskEdit.h"
#include "shell/U_DM.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QColor>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

namespace registerstest {

// A register test: a fresh database reached through the data module, a logged user holding every
// right (tests take some away), and the scripted message and modal hosts with a short watchdog.
class RegisterFixture : public ::testing::Test {
protected:
    RegisterFixture();
    ~RegisterFixture() override;

    // The logged user holds every position of the rights string (and is no administrator).
    void grantAll();
    // Takes positions of the rights string away from the logged user.
    void denyPositions(std::initializer_list<int> positions);

    // A row written as another workstation would, committed, its key drawn from the table's
    // generator (GEN_<table>_ID); returns the key.
    int insertCommitted(const QString& table, QVariantMap row, const QString& keyField);
    // A customer row written as another workstation would, committed; returns its number.
    int addCustomer(const QVariantMap& columns);
    // An order header of a customer (MOVIMENTO.CODCLI holds the number as text).
    void addOrder(int customer);
    // The committed row as another workstation reads it; empty when there is none.
    QVariantMap committedCustomer(int number);
    int committedCustomerCount();
    // Makes the logged user an administrator.
    void becomeAdministrator();

    // A row of any table written as another workstation would, committed.
    void addRow(const QString& table, const QVariantMap& columns);
    // The same, its key drawn from the generator when the row lacks it; returns the key.
    int addRowWithKey(const QString& table, QVariantMap columns, const QString& keyColumn, const QString& generator);
    // The committed row whose key column holds the key; empty when there is none.
    QVariantMap committedRow(const QString& table, const QString& keyColumn, const QVariant& key);
    int committedCount(const QString& table);
    // The company's logo (EMPRESA.LOGO) made a plain JPEG picture of that size and colour,
    // committed as another workstation would.
    void setCompanyLogo(int width, int height, const QColor& color);
    // A value of the single counter row of CODIFICADOR, as committed.
    qint64 counter(const QString& column);

    // Makes the next commit of a transaction that wrote a customer named "FALHA NO COMMIT" fail.
    // The data module connects again: windows are made afterwards.
    void failCommitsOfCustomerNamedFalha();
    // The same for the rows of any table whose name column holds "FALHA NO COMMIT".
    void failCommitsOfRowsNamedFalha(const QString& table, const QString& nameColumn);

    testsupport::ScriptedUi scripted;
    testsupport::TestDatabase t;
    std::unique_ptr<TDM> dm;
};

// A register window made and made active for each test, with its dataset and record boxes.
template <class Window>
class RegisterWindowFixture : public RegisterFixture {
protected:
    void SetUp() override {
        w = std::make_unique<Window>();
        testsupport::activate(w.get());
    }
    void TearDown() override { w.reset(); }

    ui::MaskEdit* box(const char* column) const {
        return qobject_cast<ui::MaskEdit*>(w->fieldBox(QString::fromLatin1(column)));
    }
    db::Query& q() const { return w->Query1(); }

    std::unique_ptr<Window> w;
};

// A row of any table written and committed in a transaction of its own on that attachment.
void insertRow(db::Database& database, const QString& table, const QVariantMap& row);

// A person with a valid CPF, addresses and postal codes filled in.
QVariantMap person(const QString& name, const QString& cpf);

} // namespace registerstest
