#pragma once

#include "shell/U_DM.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace db { class Database; }

namespace upgradetest {

// A shop whose database an earlier version of the program made: the program's folder with its
// CONFIG.INI and Connect.ini naming the database, and the database made by the schema scripts as
// they stood at an earlier commit (tests/shell/earlier_schema), for the test to write the rows that
// version left.
class EarlierShop {
public:
    EarlierShop();
    ~EarlierShop();
    EarlierShop(const EarlierShop&) = delete;
    EarlierShop& operator=(const EarlierShop&) = delete;

    // The database made by the earlier schema, with a customer, an order's item and an issued
    // cheque written as that version wrote them; attached.
    std::unique_ptr<db::Database> makeDatabase();
    // The program's start on that database, as a workstation (or the owner's copy) opens it.
    std::unique_ptr<TDM> start();

    QString file(const QString& name) const;
    const QString& databasePath() const { return databasePath_; }

private:
    QTemporaryDir folder_;
    QString databasePath_;
};

// The rows of a query, each row's values (trimmed) joined by a space.
QStringList selectColumn(db::Database& database, const QString& sql);

} // namespace upgradetest
