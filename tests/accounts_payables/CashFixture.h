#pragma once

#include "../registers/RegisterFixture.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace cashtest {

// A test of the accounts and the cash book: the register fixture (a fresh database, the data
// module, a logged user with every right but no administrator) and the accounts' rows.
class CashFixture : public registerstest::RegisterFixture {
protected:
    // An account as the register would have saved it, committed; no balance unless given.
    void addAccount(const QString& conta, std::optional<double> saldo = {}, const QString& banco = QStringLiteral("341"),
                    const QString& titul = QStringLiteral("MARMORARIA"), const QString& recur = QStringLiteral("PROPRIO"));
    // The committed balance of an account (null when none was ever posted).
    QVariant balance(const QString& conta);
    // Σ CREDI − Σ DEBIT of the account's committed CAIXA rows, to the cent.
    double cashBookBalance(const QString& conta);
    // The committed rows of a table whose key is one of the codes, in the order of the codes.
    QList<QVariantMap> rowsByCode(const QString& table, const QList<int>& codes);
    // Every committed row of a table, by its key.
    QList<QVariantMap> allRows(const QString& table, const QString& orderBy = QStringLiteral("CODIGO"));
    // The logged user's activity-log text of today, as committed.
    QString todaysLog();
    // Keeps the dates of postings free (position 134 taken away).
    void freeDates() { denyPositions({134}); }
    // The next insert into the table whose column holds the text fails in the database.
    void failInsertsWhere(const QString& table, const QString& column, const QString& text);
};

} // namespace cashtest
