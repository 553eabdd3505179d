/*
 * Lays out a shop folder in a temporary directory, with a database made from the earlier schema
 * scripts, and opens a data module on it. The program folder setting points at that directory from
 * construction to destruction. The database has to be made before the start, which writes the two
 * configuration files naming its path but creates no database.
 */
#include "EarlierShop.h"

#include "platform/db/Database.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/WorkstationSettings.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace upgradetest {

// The path is built from folder_, so folder_ must stay declared before databasePath_ in the class.
EarlierShop::EarlierShop() : databasePath_(QDir(folder_.path()).filePath(QStringLiteral("LOJA.FDB"))) {
    shell::setProgramFolder(folder_.path());
}

EarlierShop::~EarlierShop() { shell::setProgramFolder(QString()); }

QString EarlierShop::file(const QString& name) const { return QDir(folder_.path()).filePath(name); }

std::unique_ptr<db::Database> EarlierShop::makeDatabase() {
    db::createDatabaseFromScripts(databasePath_, db::scriptFiles(QStringLiteral(TARVO_EARLIER_SCHEMA_DIR)),
                                  testsupport::testConnectOptions());
    auto database = db::Database::attach(databasePath_, testsupport::testConnectOptions());
    for (const char* sql : {
             "INSERT INTO CLIENTES (CLI_NUMERO, CLI_TIPO, CLI_DATA_CADASTRO, CLI_NOME, CLI_CPF) "
             "VALUES (7, 1, '2019-05-02', 'MARMORARIA SILVA', '12345678901')",
             "INSERT INTO MOVIMENTO1 (N_VENDAS, I_VENDAS, DESCRICAO, QTDE) VALUES (41, 1, 'PIA GRANITO', 2)",
             "INSERT INTO PRED (CODIGO, CLIENTE, VALOR, DOCUMENTO) VALUES (3, 7, 1250.5, '000123')",
         })
        database->executeImmediate(QString::fromLatin1(sql));
    return database;
}

std::unique_ptr<TDM> EarlierShop::start() {
    QFile config(file(QStringLiteral("CONFIG.INI")));
    // CONFIG.INI decides for both files: a second start on the same folder rewrites neither, so
    // changes made to them in between are kept.
    if (!config.exists()) {
        EXPECT_TRUE(config.open(QIODevice::WriteOnly));
        config.write((databasePath_ + QStringLiteral("\r\n\r\n")).toUtf8());
        config.close();
        QFile connect(file(QStringLiteral("Connect.ini")));
        EXPECT_TRUE(connect.open(QIODevice::WriteOnly));
        connect.write(shell::connectIniText(shell::kConnectionName, databasePath_, QStringLiteral("x")));
    }
    return std::make_unique<TDM>(folder_.path());
}

// A null value becomes an empty text but keeps its separating space, so a row of 7 and null reads
// "7 ".
QStringList selectColumn(db::Database& database, const QString& sql) {
    db::Transaction tr(database, db::TransactionParams::snapshot());
    db::Statement st(tr, sql);
    st.openCursor();
    QStringList out;
    while (st.fetch()) {
        QStringList row;
        for (int i = 0; i < st.columns().size(); ++i)
            row << st.value(i).toString().trimmed();
        out << row.join(QLatin1Char(' '));
    }
    return out;
}

} // namespace upgradetest
