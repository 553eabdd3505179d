/*
 * Seeds and reads supplier data through attachments of its own, so a test sees only what was
 * really committed and not what the window under test still holds. Keyed rows go through the base
 * fixture's helpers, while payables, code lists and log text use a short transaction opened here.
 * A helper that writes must commit before it returns, or the window could not see the row. The
 * capitals option is written through the test database itself.
 */
#include "SupplierFixture.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDate>

namespace registerstest {

int SupplierFixture::addSupplier(const QVariantMap& columns, int code) {
    QVariantMap row = columns;
    // Code 0 leaves CODIGO out of the row, and that absence is what makes addRowWithKey draw the
    // key from the generator.
    if (code != 0)
        row.insert(QStringLiteral("CODIGO"), code);
    return addRowWithKey(QStringLiteral("FORNECEDORES"), row, QStringLiteral("CODIGO"),
                           QStringLiteral("GEN_FORNECEDORES_ID"));
}

void SupplierFixture::addPayable(int supplier) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("INSERT INTO CONTASP (CODIGO, CODFOR, PC) VALUES (GEN_ID(GEN_CONTASP_ID, 1), :F, 'N')"));
    st.bind(QStringLiteral("F"), QString::number(supplier));   // the payables keep the code as text
    st.execute();
    tr.commit();
}

QVariantMap SupplierFixture::committedSupplier(int code) {
    return committedRow(QStringLiteral("FORNECEDORES"), QStringLiteral("CODIGO"), code);
}

QList<int> SupplierFixture::committedSupplierCodes() {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("SELECT CODIGO FROM FORNECEDORES ORDER BY CODIGO"));
    st.openCursor();
    QList<int> codes;
    while (st.fetch())
        codes << st.value(0).toInt();
    return codes;
}

QString SupplierFixture::todaysLog() {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("SELECT TEXTO FROM ARQLOG WHERE DATA = :D AND CODUSU = 1"));
    st.bind(QStringLiteral("D"), QDate::currentDate());
    st.openCursor();
    // Without a row for today the result is a null string, so a caller's isEmpty() covers that
    // case.
    return st.fetch() ? st.value(0).toString() : QString();
}

void SupplierFixture::setCapitalsOption(bool on) {
    // The whole string is rewritten, so every other option in it goes back to "F".
    QString flags(100, QLatin1Char('F'));
    flags[83] = on ? QLatin1Char('V') : QLatin1Char('F');
    t.exec(QStringLiteral("UPDATE PARAM SET CONTROLE1 = '%1'").arg(flags));
}

QVariantMap company(const QString& razao, const QString& cnpj) {
    return {
        {QStringLiteral("TIPO"), QStringLiteral("2")},
        {QStringLiteral("DTCAD"), QDate(2021, 6, 1)},
        {QStringLiteral("RAZAO"), razao},
        {QStringLiteral("CGC"), cnpj},
        {QStringLiteral("TELEFONE"), QStringLiteral("(11) 4444-5555")},
    };
}

} // namespace registerstest
