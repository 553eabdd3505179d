#include "SupplierFixture.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QStringList>

namespace registerstest {

int SupplierFixture::addSupplier(const QVariantMap& columns, int code) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    if (code == 0)
        code = static_cast<int>(tr.genId(QStringLiteral("GEN_FORNECEDORES_ID")));
    QVariantMap row = columns;
    row.insert(QStringLiteral("CODIGO"), code);
    QStringList names, params;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        names << it.key();
        params << QLatin1Char(':') + it.key();
    }
    db::Statement st(tr, QStringLiteral("INSERT INTO FORNECEDORES (%1) VALUES (%2)").arg(names.join(u','), params.join(u',')));
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        st.bind(it.key(), it.value());
    st.execute();
    tr.commit();
    return code;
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
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("SELECT * FROM FORNECEDORES WHERE CODIGO = :C"));
    st.bind(QStringLiteral("C"), code);
    st.openCursor();
    QVariantMap row;
    if (st.fetch())
        for (int i = 0; i < st.columns().size(); ++i)
            row.insert(st.columns()[i].name, st.value(i));
    return row;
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
    return st.fetch() ? st.value(0).toString() : QString();
}

void SupplierFixture::setCapitalsOption(bool on) {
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
