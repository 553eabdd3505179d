/*
 * Seeds accounts for the cash tests and reads back what was committed. The helpers that read with
 * SQL of their own do so in a transaction on a second connection, so they see nothing the code
 * under test has left uncommitted; the others go through the base fixture's committedRow().
 */
#include "CashFixture.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"

#include <QStringList>

namespace cashtest {

void CashFixture::addAccount(const QString& conta, std::optional<double> saldo, const QString& banco,
                             const QString& titul, const QString& recur) {
    QVariantMap row{{QStringLiteral("CONTA"), conta},
                    {QStringLiteral("BANCO"), banco},
                    {QStringLiteral("DESCRI"), QStringLiteral("CONTA ") + conta},
                    {QStringLiteral("AGENCIA"), QStringLiteral("0001")},
                    {QStringLiteral("TITUL"), titul},
                    {QStringLiteral("RECUR"), recur}};
    // Without a balance the column is left out of the insert, so SALDO stays null, which a test
    // can tell from 0.0.
    if (saldo)
        row.insert(QStringLiteral("SALDO"), *saldo);
    addRow(QStringLiteral("CONTAS"), row);
}

QVariant CashFixture::balance(const QString& conta) {
    return committedRow(QStringLiteral("CONTAS"), QStringLiteral("CONTA"), conta).value(QStringLiteral("SALDO"));
}

double CashFixture::cashBookBalance(const QString& conta) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    // The coalesce makes a null side count as 0. An aggregate returns one row even for an account
    // without movements, and its null sum becomes 0.0.
    db::Statement st(tr, QStringLiteral("select sum(coalesce(CREDI, 0)) - sum(coalesce(DEBIT, 0)) from CAIXA "
                                        "where CONTA = :C"));
    st.bind(QStringLiteral("C"), conta);
    st.openCursor();
    st.fetch();
    return text::roundMoney(st.value(0).toDouble());
}

QList<QVariantMap> CashFixture::rowsByCode(const QString& table, const QList<int>& codes) {
    QList<QVariantMap> out;
    // out[i] belongs to codes[i], and a code given twice appears twice.
    for (int code : codes)
        out << committedRow(table, QStringLiteral("CODIGO"), code);
    return out;
}

QList<QVariantMap> CashFixture::allRows(const QString& table, const QString& orderBy) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("select * from %1 order by %2").arg(table, orderBy));
    st.openCursor();
    QList<QVariantMap> out;
    while (st.fetch()) {
        out << st.rowValues();
    }
    return out;
}

QString CashFixture::todaysLog() {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("select TEXTO from ARQLOG where DATA = :D and CODUSU = 1"));
    st.bind(QStringLiteral("D"), QDate::currentDate());
    st.openCursor();
    return st.fetch() ? st.value(0).toString() : QString();
}

void CashFixture::failInsertsWhere(const QString& table, const QString& column, const QString& text) {
    // The exception and the trigger are named after the table, so a database holds one such trap
    // per table. The text goes into the SQL literal as it is and must contain no quote.
    t.exec(QStringLiteral("CREATE EXCEPTION E_FALHA_%1 'Falha forçada'").arg(table));
    t.exec(QStringLiteral("CREATE TRIGGER T_%1_FALHA FOR %1 BEFORE INSERT AS BEGIN "
                          "IF (NEW.%2 = '%3') THEN EXCEPTION E_FALHA_%1; END")
               .arg(table, column, text));
}

} // namespace cashtest
