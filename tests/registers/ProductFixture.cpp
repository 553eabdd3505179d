#include "ProductFixture.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/Session.h"

#include <QStringList>

namespace registerstest {

namespace {

// Inserts a row committed at once, its CODIGO (or the key given) drawn from the table's generator.
int insert(testsupport::TestDatabase& t, const QString& table, QVariantMap row,
           const QString& key = QStringLiteral("CODIGO")) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    const int code = static_cast<int>(tr.genId(QStringLiteral("GEN_%1_ID").arg(table)));
    row.insert(key, code);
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
    return code;
}

} // namespace

int ProductFixture::addProduct(const QVariantMap& columns) { return insert(t, QStringLiteral("PRODUTOS"), columns); }

void ProductFixture::addOrderItem(int product) {
    insert(t, QStringLiteral("MOVIMENTO1"),
           {{QStringLiteral("TIPO"), QStringLiteral("2")},
            {QStringLiteral("COD_PRODUTO"), QString::number(product)},
            {QStringLiteral("DESCRICAO"), QStringLiteral("ITEM")}},
           QStringLiteral("I_VENDAS"));
}

void ProductFixture::addQuote(const QString& table, const QDate& date, double value) {
    insert(t, table,
           {{QStringLiteral("DATA"), date},
            {QStringLiteral("VALOR"), value}});
}

QVariantMap ProductFixture::committedProduct(int code) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("SELECT * FROM PRODUTOS WHERE CODIGO = :C"));
    st.bind(QStringLiteral("C"), code);
    st.openCursor();
    QVariantMap row;
    if (st.fetch())
        for (int i = 0; i < st.columns().size(); ++i)
            row.insert(st.columns()[i].name, st.value(i));
    return row;
}

int ProductFixture::committedCount(const QString& table) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    st.openCursor();
    st.fetch();
    return st.value(0).toInt();
}

void ProductFixture::becomeAdministrator() {
    shell::LoggedUser u = shell::currentUser();
    u.master = QStringLiteral("S");
    shell::setCurrentUser(u);
}

QVariantMap product(const QString& description, const QString& kind, const QString& currency) {
    return {{QStringLiteral("DESCRICAO"), description}, {QStringLiteral("UN"), QStringLiteral("M2")},
            {QStringLiteral("LINHA"), kind},           {QStringLiteral("ORIGEM"), currency},
            {QStringLiteral("CUSTO"), 10.0},           {QStringLiteral("VL_VENDA"), 50.0}};
}

} // namespace registerstest
