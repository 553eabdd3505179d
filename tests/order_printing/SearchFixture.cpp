/*
 * Fills the database with documents, their items and products for the tests of the TF_Consped
 * window, then reads back what the window lists and what was stored. Rows are written through the
 * inherited helpers, while countWhere looks from a second connection and so counts committed rows
 * only. The user's name and rights are changed for the session, not for one window.
 */
#include "SearchFixture.h"

#include "order_printing/U_Consped.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/Session.h"

#include <algorithm>

namespace searchtest {

QVariantMap extra(std::initializer_list<std::pair<const char*, QVariant>> columns) {
    QVariantMap m;
    for (const auto& [k, v] : columns)
        m.insert(QString::fromLatin1(k), v);
    return m;
}

// The codes are sorted, so a test compares which documents are listed and not their order. A query
// not yet opened gives an empty list, the same as a search that found nothing.
QList<int> SearchFixture::listed(TF_Consped& w) {
    QList<int> codes;
    db::Query& q = w.Qy_Movimento();
    if (!q.isActive())
        return codes;
    // All rows must be fetched first, or rowCount() could stop at those read so far.
    q.fetchAll();
    const int col = q.fieldByName(QStringLiteral("CODIGO")).index();
    for (int r = 0; r < q.rowCount(); ++r)
        codes << q.valueAt(r, col).toInt();
    std::sort(codes.begin(), codes.end());
    return codes;
}

void SearchFixture::addDocument(const Document& d) {
    // The extra columns go in first, so a named field of the document wins over one of the same
    // name in them.
    QVariantMap row = d.more;
    row.insert(QStringLiteral("CODIGO"), d.codigo);
    row.insert(QStringLiteral("TIPO"), d.tipo);
    row.insert(QStringLiteral("NOMCLI"), d.nomcli);
    row.insert(QStringLiteral("VENDEDOR"), d.vendedor);
    row.insert(QStringLiteral("VALOR"), d.valor);
    row.insert(QStringLiteral("DATA"), d.data);
    addRow(QStringLiteral("MOVIMENTO"), row);
}

int SearchFixture::addItem(int document, const QString& product, double qtde, double qtdeM2, const QVariantMap& more) {
    QVariantMap row = more;
    row.insert(QStringLiteral("N_VENDAS"), document);
    row.insert(QStringLiteral("COD_PRODUTO"), product);
    row.insert(QStringLiteral("QTDE"), qtde);
    row.insert(QStringLiteral("QTDE_M2"), qtdeM2);
    return addRowWithKey(QStringLiteral("MOVIMENTO1"), row, QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
}

void SearchFixture::addProduct(int codigo, const QString& linha, double saldoM2, const QString& descricao) {
    addRow(QStringLiteral("PRODUTOS"), {{QStringLiteral("CODIGO"), codigo},
                                        {QStringLiteral("LINHA"), linha},
                                        {QStringLiteral("SALDO_M2"), saldoM2},
                                        {QStringLiteral("DESCRICAO"), descricao}});
}

double SearchFixture::stock(int product) {
    return committedRow(QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), product).value(QStringLiteral("SALDO_M2")).toDouble();
}

int SearchFixture::countWhere(const QString& table, const QString& column, const QVariant& value) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    // Table and column become part of the SQL text; only the value is bound. A null value counts 0
    // rows, as "= NULL" matches none.
    db::Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :V").arg(table, column));
    st.bind(QStringLiteral("V"), value);
    st.openCursor();
    st.fetch();
    return st.value(0).toInt();
}

void SearchFixture::becomeRestricted(const QString& name) {
    // A copy of the current user is changed, so the other fields stay as they were.
    shell::LoggedUser u = shell::currentUser();
    u.nome = name;
    shell::setCurrentUser(u);
    denyPositions({76});
}

} // namespace searchtest
