/*
 * Builds and takes down the surroundings a print form needs: the shop database, the data module,
 * the logged user and the program's global state. Between the two, a test runs commands to collect
 * their previews, reads the shop through queries that share one transaction, and changes it
 * through separate attachments. The page check at the end works on finished documents alone and
 * needs none of that state.
 */
#include "PrintFormsFixture.h"

#include "WideShop.h"

#include "accounts_payables/AccountsWindows.h"
#include "app/AllWindows.h"
#include "operations/OperationsWindows.h"
#include "order_printing/OrderPrintingWindows.h"
#include "orders_products/OrderWindows.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "purchasing_stock/PurchasingWindows.h"
#include "receivables/ReceivablesWindows.h"
#include "registers/RegisterWindows.h"
#include "reports/ReportWindows.h"
#include "shell/CallerFlags.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/ShellWindows.h"

#include <gtest/gtest.h>

#include "support/FirstValue.h"
#include "support/ReportPreviews.h"

namespace printstest {

PrintFormsFixture::PrintFormsFixture() : t(wideShopDatabase()) {
    program::registerAllWindows();
    orders_products::resetVendasVariables();
    dm = std::make_unique<TDM>(t.path(), testsupport::testConnectOptions());
    setDM(dm.get());
    // The rights string is one "S" repeated for each right position, so no right is missing.
    shell::setCurrentUser({kWideUserCode, kWideUserName, QString(shell::kRightPositions, QLatin1Char('S')), QStringLiteral("S")});
    // Read committed lets the rows opened later see what exec() or the program has committed since
    // this transaction began.
    transaction_ = std::make_unique<db::Transaction>(dm->IBDatabase1(), db::TransactionParams::readCommitted());
}

// Goes from user to used: the queries before their transaction, the transaction before the data
// module whose connection it runs on. The global pointer is cleared before the module is deleted,
// so it never points at a dead object.
PrintFormsFixture::~PrintFormsFixture() {
    queries_.clear();
    transaction_.reset();
    orders_products::resetVendasVariables();
    shell::resetCallerFlags();
    shell::clearCurrentUser();
    setDM(nullptr);
    dm.reset();
}

std::vector<report::Document> PrintFormsFixture::previews(int count, const std::function<void()>& command) {
    return testsupport::previews(scripted, count, command);
}

db::Query& PrintFormsFixture::rows(const QString& sql) {
    auto q = std::make_unique<db::Query>(*transaction_);
    q->setReadOnly(true);
    q->setSql(sql);
    q->open();
    // Each query has its own heap object, so references handed out earlier stay valid when the
    // vector grows.
    queries_.push_back(std::move(q));
    return *queries_.back();
}

QVariantMap PrintFormsFixture::firstRow(const QString& sql) { return testsupport::firstRow(dm->IBDatabase1(), sql); }

void PrintFormsFixture::exec(const QString& sql) {
    t.attachAnother()->executeImmediate(sql);
}

QStringList cutOrOutside(const report::Document& doc) {
    constexpr double tolerance = 0.05;
    QStringList faults;
    for (const report::Page& page : doc.pages) {
        // Widens the content by 0.05 mm on each side, so rounding at an edge is not taken for a
        // fault.
        const QRectF content = page.content.adjusted(-tolerance, -tolerance, tolerance, tolerance);
        for (const report::Element& e : page.elements) {
            const bool text = e.kind == report::ElementKind::Text || e.kind == report::ElementKind::RichText;
            // A blank text prints nothing, so neither being cut nor lying outside matters for it.
            // Shapes carry no text and go on to the position check.
            if (text && e.text().trimmed().isEmpty())
                continue;
            const QString field = e.name.isEmpty() ? QStringLiteral("(unnamed %1 of band %2)").arg(text ? QStringLiteral("text") : QStringLiteral("shape"), e.band)
                                                   : e.name;
            const QString where = QStringLiteral("%1, page %2, field %3").arg(doc.name).arg(page.number).arg(field);
            // Independent of the position check below: a text both cut and outside gives two
            // faults.
            if (text && e.clip)
                faults << where + QStringLiteral(": cut \"%1\"").arg(e.text().left(50));
            const QRectF& r = e.rect;
            if (r.left() < content.left() || r.right() > content.right() || r.top() < content.top() || r.bottom() > content.bottom())
                faults << where + QStringLiteral(": outside the page's content, at %1,%2 to %3,%4 mm")
                                      .arg(r.left(), 0, 'f', 1).arg(r.top(), 0, 'f', 1).arg(r.right(), 0, 'f', 1).arg(r.bottom(), 0, 'f', 1);
        }
    }
    return faults;
}

} // namespace printstest
