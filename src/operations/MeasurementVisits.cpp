/*
 * Builds the agenda's visit selection and looks up details for a visit. The selection becomes a
 * list of SQL conditions with named values, where an unset measurer or seller adds neither. The
 * picture lookup reads through the caller's transaction and leaves its commit to the caller.
 */
#include "operations/MeasurementVisits.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace operations {

ListStatement VisitSelection::statement() const {
    ListStatement s;
    // Both ends of the period are included.
    s.conditions << QStringLiteral("DTMARC >= :D1") << QStringLiteral("DTMARC <= :D2");
    s.params.insert(QStringLiteral("D1"), period.from);
    s.params.insert(QStringLiteral("D2"), period.to);
    if (measurer) {
        s.conditions << QStringLiteral("CODMED = :CODMED");
        s.params.insert(QStringLiteral("CODMED"), *measurer);
    }
    if (seller) {
        s.conditions << QStringLiteral("CODVEN = :CODVEN");
        s.params.insert(QStringLiteral("CODVEN"), *seller);
    }
    // All adds no condition; a mark other than null or 'X' is listed only that way.
    if (state == VisitPrintState::NotPrinted)
        s.conditions << QStringLiteral("IE IS NULL");
    else if (state == VisitPrintState::Printed)
        s.conditions << QStringLiteral("IE = 'X'");
    s.orderBy = QStringLiteral("CODIGO");
    s.atLast = true;
    return s;
}

QString visitStreet(const QVariantMap& customer) {
    QString street = customer.value(QStringLiteral("CLI_ENDERECO")).toString();
    const QVariant number = customer.value(QStringLiteral("CLI_NUM"));
    if (!number.isNull() && number.isValid())
        street += QStringLiteral(", ") + number.toString();
    return street;
}

QByteArray profilePicture(db::Transaction& transaction, const QString& code) {
    bool ok = false;
    // " 12 " gives 12, while "12A" or blank text fails the conversion and returns before any query
    // runs.
    const qint64 codigo = code.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    db::Statement st(transaction, QStringLiteral("SELECT IMAGEM FROM PRODUTOS WHERE CODIGO = :C AND LINHA = '3'"));
    st.bind(QStringLiteral("C"), codigo);
    st.openCursor();
    QByteArray bytes;
    if (st.fetch())
        bytes = st.value(0).toByteArray();
    st.closeCursor();
    return bytes;
}

} // namespace operations
