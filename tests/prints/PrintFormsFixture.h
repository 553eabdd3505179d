#pragma once

// A print form test: a fresh copy of the wide shop (WideShop.h) reached through the data module,
// every window of the program registered as it is at start, the logged user holding every right,
// and the scripted message and modal hosts.

#include "shell/U_DM.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include "platform/report/PageModel.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace db {
class Query;
class Transaction;
}

namespace printstest {

class PrintFormsFixture {
public:
    PrintFormsFixture();
    ~PrintFormsFixture();
    PrintFormsFixture(const PrintFormsFixture&) = delete;
    PrintFormsFixture& operator=(const PrintFormsFixture&) = delete;

    // The pages of the previews a command shows, in order; count previews are expected.
    std::vector<report::Document> previews(int count, const std::function<void()>& command);
    // A read-only dataset over the shop, open, kept until the test ends.
    db::Query& rows(const QString& sql);
    db::Transaction& transaction() { return *transaction_; }
    // The columns of the first row of a select; empty when there is none.
    QVariantMap firstRow(const QString& sql);
    // A statement run and committed as another workstation would.
    void exec(const QString& sql);

    testsupport::ScriptedUi scripted;
    testsupport::TestDatabase t;
    std::unique_ptr<TDM> dm;

private:
    std::unique_ptr<db::Transaction> transaction_;
    std::vector<std::unique_ptr<db::Query>> queries_;
};

// What a reader of the page would miss: a text the engine cut at the edge of its place, or anything
// printed outside the page's content rectangle. Each fault names the form, the page and the field.
QStringList cutOrOutside(const report::Document& doc);

} // namespace printstest
