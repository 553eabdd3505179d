#include "WholeReceipts.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "receivables/ReceiptPosting.h"

#include <gtest/gtest.h>

namespace upgradetest {

namespace {

receivables::ReceiptEntry entryOf(double amount, const QString& account) {
    receivables::ReceiptEntry e;
    e.date = QDate::currentDate();
    e.dateText = text::dateToStr(e.date);
    e.amount = amount;
    e.amountText = text::formatFloat(QStringLiteral("##########,0.00"), e.amount);
    e.conta = account;
    return e;
}

} // namespace

receivables::Instalment storedInstalment(db::Database& database, int key) {
    db::Transaction tr(database, db::TransactionParams::snapshot());
    db::Statement st(tr, QStringLiteral("select %1 from CONTASR where CODIGO = :C").arg(receivables::instalmentColumns()));
    st.bind(QStringLiteral("C"), key);
    st.openCursor();
    EXPECT_TRUE(st.fetch()) << key;
    return receivables::instalmentFrom(st);
}

void receiveWhole(db::Database& database, int key, const QString& account) {
    const receivables::Instalment shown = storedInstalment(database, key);
    receivables::ReceiptPosting(database).receive(shown, entryOf(text::roundMoney(shown.balance()), account));
}

void reverseWhole(db::Database& database, int key, const QString& account) {
    const receivables::Instalment shown = storedInstalment(database, key);
    receivables::ReceiptPosting(database).reverse(shown, entryOf(shown.valorPg, account), receivables::ReversalKind::Settled);
}

} // namespace upgradetest
