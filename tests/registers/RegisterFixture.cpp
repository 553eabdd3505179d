/*
 * Sets up the application state that register tests run in: a TDM on the test database published
 * through setDM, and a logged user with every right. The helpers that add or read rows do not use
 * that TDM. They attach a second connection with its own transaction, so added rows are committed
 * before the helper returns, and reads see nothing the TDM's connection has left uncommitted. The
 * destructor takes the shared state down again.
 */
#include "RegisterFixture.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/CallerFlags.h"
#include "shell/Rights.h"
#include "shell/Session.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QStringList>

namespace registerstest {

RegisterFixture::RegisterFixture() {
    dm = std::make_unique<TDM>(t.path(), testsupport::testConnectOptions());
    setDM(dm.get());
    grantAll();
}

void RegisterFixture::grantAll() {
    // The rights string holds one 'S' for each position; denyPositions later turns single ones
    // into 'N'.
    shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("OPERADOR"),
                           QString(shell::kRightPositions, QLatin1Char('S')), QStringLiteral("N")});
}

RegisterFixture::~RegisterFixture() {
    shell::resetCallerFlags();
    shell::clearCurrentUser();
    // The shared pointer is cleared before the TDM is destroyed, so it never points at a dead
    // object.
    setDM(nullptr);
    dm.reset();
}

void RegisterFixture::denyPositions(std::initializer_list<int> positions) {
    shell::LoggedUser u = shell::currentUser();
    // Positions count from 1, so position 3 changes index 2; 0 or a number past the string's
    // length is out of range. The change is made on a copy and takes effect only with
    // setCurrentUser.
    for (int p : positions)
        u.libera[p - 1] = QLatin1Char('N');
    shell::setCurrentUser(u);
}

int RegisterFixture::addCustomer(const QVariantMap& columns) {
    QVariantMap row = columns;
    // The date is filled in only when absent, so a test can pass its own, even a null one.
    if (!row.contains(QStringLiteral("CLI_DATA_CADASTRO")))
        row.insert(QStringLiteral("CLI_DATA_CADASTRO"), QDate(2020, 5, 4));
    return addRowWithKey(QStringLiteral("CLIENTES"), row, QStringLiteral("CLI_NUMERO"), QStringLiteral("GEN_CLIENTES_ID"));
}

void RegisterFixture::addOrder(int customer) {
    // Declared first so that it is destroyed last, after the statement and transaction that use
    // it.
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("INSERT INTO MOVIMENTO (CODIGO, TIPO, DATA, CODCLI, NOMCLI) "
                                        "VALUES (GEN_ID(GEN_MOVIMENTO_ID, 1), '2', :DATA, :CODCLI, 'PEDIDO')"));
    st.bind(QStringLiteral("DATA"), QDate(2024, 3, 1));
    st.bind(QStringLiteral("CODCLI"), QString::number(customer));
    st.execute();
    tr.commit();
}

QVariantMap RegisterFixture::committedCustomer(int number) {
    return committedRow(QStringLiteral("CLIENTES"), QStringLiteral("CLI_NUMERO"), number);
}

int RegisterFixture::committedCustomerCount() { return committedCount(QStringLiteral("CLIENTES")); }

void RegisterFixture::addRow(const QString& table, const QVariantMap& row) {
    auto other = t.attachAnother();
    insertRow(*other, table, row);
}

// The map's keys serve as both column and parameter names: {A: 1, B: 2} becomes INSERT INTO T
// (A,B) VALUES (:A,:B). They go into the SQL unquoted, so they must be plain identifiers, and the
// map needs at least one entry.
void insertRow(db::Database& database, const QString& table, const QVariantMap& row) {
    db::Transaction tr(database);
    QStringList names, params;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        names << it.key();
        params << QLatin1Char(':') + it.key();
    }
    db::Statement st(tr, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), params.join(u',')));
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        st.bind(it.key(), it.value());
    st.execute();
    tr.commit();
}

// The row is taken by value so that the key can be added without changing the caller's map. A key
// that is not a number is still inserted, but 0 is returned.
int RegisterFixture::addRowWithKey(const QString& table, QVariantMap row, const QString& keyColumn,
                                   const QString& generator) {
    if (!row.contains(keyColumn)) {
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        row.insert(keyColumn, static_cast<int>(tr.genId(generator)));
        tr.commit();
    }
    addRow(table, row);
    return row.value(keyColumn).toInt();
}

void RegisterFixture::becomeAdministrator() {
    // Only the master flag changes; positions denied earlier stay denied in the rights string.
    shell::LoggedUser u = shell::currentUser();
    u.master = QStringLiteral("S");
    shell::setCurrentUser(u);
}

QVariantMap RegisterFixture::committedRow(const QString& table, const QString& keyColumn, const QVariant& key) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("SELECT * FROM %1 WHERE %2 = :K").arg(table, keyColumn));
    st.bind(QStringLiteral("K"), key);
    // Only the first match is returned, so the key column should be unique.
    return st.firstRow();
}

int RegisterFixture::committedCount(const QString& table) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    // COUNT(*) yields exactly one row even for an empty table, so a single fetch is enough.
    st.openCursor();
    st.fetch();
    return st.value(0).toInt();
}

qint64 RegisterFixture::counter(const QString& column) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    // A column name cannot be a bound parameter, so it is placed in the text. There is no WHERE;
    // the value comes from the first row fetched.
    db::Statement st(tr, QStringLiteral("SELECT %1 FROM CODIFICADOR").arg(column));
    st.openCursor();
    st.fetch();
    return st.value(0).toLongLong();
}

void RegisterFixture::failCommitsOfCustomerNamedFalha() { failCommitsOfRowsNamedFalha(QStringLiteral("CLIENTES"), QStringLiteral("CLI_NOME")); }

// Makes the commit fail while the write itself succeeds. A row trigger sets a flag in the
// transaction's context when the name is 'FALHA NO COMMIT', and the commit trigger raises the
// exception if it finds the flag. Deletes test OLD because NEW has no values there. The exception
// and commit trigger have fixed names, so call this once per database.
void RegisterFixture::failCommitsOfRowsNamedFalha(const QString& table, const QString& nameColumn) {
    t.exec(QStringLiteral("CREATE EXCEPTION E_FALHA_COMMIT 'Falha no commit'"));
    t.exec(QStringLiteral(
        "CREATE TRIGGER T_%1_FALHA FOR %1 AFTER INSERT OR UPDATE OR DELETE AS BEGIN "
        "IF ((NOT DELETING AND NEW.%2 = 'FALHA NO COMMIT') OR (DELETING AND OLD.%2 = 'FALHA NO COMMIT')) THEN "
        "RDB$SET_CONTEXT('USER_TRANSACTION', 'FALHAR', '1'); END").arg(table, nameColumn));
    t.exec(QStringLiteral(
        "CREATE TRIGGER T_FALHA_COMMIT ON TRANSACTION COMMIT AS BEGIN "
        "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'FALHAR') = '1') THEN BEGIN "
        "RDB$SET_CONTEXT('USER_TRANSACTION', 'FALHAR', NULL); EXCEPTION E_FALHA_COMMIT; END END"));
    // Database triggers are read when a connection is made.
    setDM(nullptr);
    // The old TDM is destroyed here, so pointers a test took from it earlier are no longer valid.
    dm = std::make_unique<TDM>(t.path(), testsupport::testConnectOptions());
    setDM(dm.get());
}

void RegisterFixture::setCompanyLogo(int width, int height, const QColor& color) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    // Without a WHERE, each row of EMPRESA gets the picture; an empty table stays empty.
    db::Statement st(tr, QStringLiteral("UPDATE EMPRESA SET LOGO = :L"));
    st.bind(QStringLiteral("L"), jpeg);
    st.execute();
    tr.commit();
}

// Leaves out CLI_NUMERO and CLI_DATA_CADASTRO, which addCustomer fills in when they are absent.
QVariantMap person(const QString& name, const QString& cpf) {
    return {
        {QStringLiteral("CLI_TIPO"), 1},
        {QStringLiteral("CLI_NOME"), name},
        {QStringLiteral("CLI_CPF"), cpf},
        {QStringLiteral("CLI_ENDERECO"), QStringLiteral("Rua das Pedras, 10")},
        {QStringLiteral("CLI_CEP"), QStringLiteral("01001-000")},
        {QStringLiteral("CLI_END_COB"), QStringLiteral("Rua das Pedras, 10")},
        {QStringLiteral("CLI_CEP_COB"), QStringLiteral("01001-000")},
        {QStringLiteral("CLI_TELEFONE"), QStringLiteral("(11) 3333-4444")},
        {QStringLiteral("CLI_VENDEDOR"), QStringLiteral("CARLOS")},
    };
}

} // namespace registerstest
