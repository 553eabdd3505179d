/*
 * Settles, reverses and inspects instalments directly in the database for the upgrade tests. The
 * receive and reverse helpers read the stored instalment, build an entry dated today and hand both
 * to ReceiptPosting. The commission helpers work as a chain: one query loads the rows of both
 * ledgers into a map, another collects the receivables whose money will not come, and a pure
 * function works out from these which rows a receipt or reversal should touch. That prediction
 * reads no database, so the rows must be loaded before the posting it is compared with.
 */
#include "WholeReceipts.h"

#include "../shell/EarlierShop.h"

#include "platform/db/Database.h"
#include "platform/db/SchemaUpgrade.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "receivables/ReceiptPosting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace upgradetest {

namespace {

// Both texts are derived from the values beside them, so the typed form and the number or date
// cannot disagree.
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

// The key must exist: EXPECT_TRUE records a failure but does not leave the function.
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

// The amount is everything received so far (valorPg), not the instalment's value.
void reverseWhole(db::Database& database, int key, const QString& account) {
    const receivables::Instalment shown = storedInstalment(database, key);
    receivables::ReceiptPosting(database).reverse(shown, entryOf(shown.valorPg, account), receivables::ReversalKind::Settled);
}

// Only the top-level .sql files are copied, so fills kept in subfolders of the schema folder stay
// out. Two fills with the same file name fail the second copy, since QFile::copy does not
// overwrite.
void upgradeWithFills(db::Database& database, const QString& schemaFolder, const QStringList& fills) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir schema(schemaFolder);
    const QDir copy(folder.path());
    copy.mkdir(QStringLiteral("fills"));
    for (const QString& name : schema.entryList({QStringLiteral("*.sql")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(schema.filePath(name), copy.filePath(name)));
    for (const QString& fill : fills)
        ASSERT_TRUE(QFile::copy(fill, copy.filePath(QStringLiteral("fills/") + QFileInfo(fill).fileName())));
    db::upgradeSchema(database, db::scriptFiles(folder.path()));
}

QMap<QString, CommissionRowState> commissionRows(db::Database& database, int order, int receivable, bool named) {
    QMap<QString, CommissionRowState> out;
    db::Transaction tr(database, db::TransactionParams::snapshot());
    // Without the column the query must not mention CODCONTASR at all, so a literal 0 takes its
    // place and reads as "names none".
    const QString names = named ? QStringLiteral("CODCONTASR") : QStringLiteral("0");
    const QString which = named ? QStringLiteral("(C_VENDA = :V OR CODCONTASR = :K OR :V = 0)")
                                : QStringLiteral("(C_VENDA = :V OR :V = 0 OR :K = 0)");
    // The letter before CODIGO keeps row 12 of one ledger from replacing row 12 of the other in
    // the map.
    db::Statement st(tr, QStringLiteral(
        "SELECT 'S' || CODIGO, HIST_PGTO, %1, C_VENDA, DATA_VENCIMENTO FROM COMISSOES WHERE TIPO = '2' AND %2 "
        "UNION ALL SELECT 'A' || CODIGO, HIST_PGTO, %1, C_VENDA, DATA_VENCIMENTO FROM COMIARQ WHERE TIPO = '2' AND %2")
                             .arg(names, which));
    st.bind(QStringLiteral("V"), order);
    st.bind(QStringLiteral("K"), receivable);
    st.openCursor();
    while (st.fetch())
        out.insert(st.value(0).toString(),
                   {st.value(1).toString().trimmed(), st.value(2).toInt(), st.value(3).toInt(), st.value(4).toDate()});
    return out;
}

QSet<int> receivablesBringingNothing(db::Database& database) {
    QSet<int> out;
    // A null HIST_PGTO counts as '0', so such a receivable is still open and is left out. UNION
    // drops keys found in both ledgers.
    for (const QString& k : selectColumn(database, QStringLiteral(
             "SELECT DISTINCT c.CODCONTASR FROM COMISSOES c WHERE c.CODCONTASR IS NOT NULL AND NOT EXISTS (SELECT 1 "
             "FROM CONTASR r WHERE r.CODIGO = c.CODCONTASR AND COALESCE(r.HIST_PGTO, '0') <> '1') UNION SELECT "
             "DISTINCT c.CODCONTASR FROM COMIARQ c WHERE c.CODCONTASR IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
             "CONTASR r WHERE r.CODIGO = c.CODCONTASR AND COALESCE(r.HIST_PGTO, '0') <> '1')")))
        out.insert(k.toInt());
    return out;
}

QStringList rowsTheRuleNames(const QMap<QString, CommissionRowState>& rows, const receivables::Instalment& k,
                             const QString& state, const QSet<int>& bringingNothing) {
    QStringList out;
    bool namesAny = false;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        if (it->names == k.codigo) {
            // Set before the state is checked: a row naming the instalment in another state still
            // rules out the search by order and due date.
            namesAny = true;
            if (it->state == state)
                out << it.key();
        }
    if (!namesAny)
        for (const QChar ledger : {QLatin1Char('S'), QLatin1Char('A')}) {
            QList<std::pair<int, QString>> unnamed;
            for (auto it = rows.cbegin(); it != rows.cend(); ++it)
                if (it.key().front() == ledger
                    && (it->names == 0 || (state == QLatin1String("0") && bringingNothing.contains(it->names)))
                    && k.cVenda > 0 && it->order == k.cVenda && it->due == k.dtven && it->state == state)
                    unnamed << std::pair{it.key().mid(1).toInt(), it.key()};
            // Sorted by number because the map's text order puts S10 before S9; with both
            // matching, S9 is taken.
            std::sort(unnamed.begin(), unnamed.end());
            if (!unnamed.isEmpty())
                out << unnamed.front().second;
        }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace upgradetest
