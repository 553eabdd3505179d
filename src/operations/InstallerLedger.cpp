/*
 * Writes rows to the installer ledger and sums them into a balance. Both functions work in the
 * caller's transaction and do not commit, so a balance read after an append in the same
 * transaction already counts the new row.
 */
#include "operations/InstallerLedger.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"

#include <QVariant>

namespace operations {

namespace {

QVariant ledgerText(const QString& text, int width) {
    return text.isEmpty() ? QVariant() : QVariant(text.left(width));
}

// An absent amount is bound without a value, whereas an amount of zero is written as 0.
QVariant ledgerAmount(const std::optional<double>& amount) {
    return amount ? QVariant(text::roundMoney(*amount)) : QVariant();
}

} // namespace

int appendLedgerRow(db::Transaction& tr, const LedgerRow& row) {
    db::Statement st(tr, QStringLiteral(
        "insert into COMICOLO (CODIGO, VENDA, CLIENTE, HISTORICO, DATA, DEBIT, CREDI, CODCOL, COLOCADOR, METRAGEM) "
        "values (gen_id(GEN_COMICOLO_ID, 1), :VENDA, :CLIENTE, :HISTORICO, :DATA, :DEBIT, :CREDI, :CODCOL, "
        ":COLOCADOR, :METRAGEM) returning CODIGO"));
    st.bind(QStringLiteral("VENDA"), row.venda);
    st.bind(QStringLiteral("CLIENTE"), ledgerText(row.cliente, kLedgerClienteWidth));
    st.bind(QStringLiteral("HISTORICO"), ledgerText(row.historico, kLedgerHistoricoWidth));
    st.bind(QStringLiteral("DATA"), row.data);
    st.bind(QStringLiteral("DEBIT"), ledgerAmount(row.debit));
    st.bind(QStringLiteral("CREDI"), ledgerAmount(row.credi));
    st.bind(QStringLiteral("CODCOL"), row.installer.codigo);
    st.bind(QStringLiteral("COLOCADOR"), ledgerText(row.installer.nome, 50));
    st.bind(QStringLiteral("METRAGEM"), row.metragem ? QVariant(*row.metragem) : QVariant());
    st.execute();
    return st.value(0).toInt();
}

// Each sum has its own coalesce, because a sum over no values is null and would make the whole
// difference null. Credits of 500.00 and -120.00 with a debit of 200.00 give 180.00.
double installerBalance(db::Transaction& tr, int codcol, const std::optional<QDate>& before) {
    QString sql = QStringLiteral("select coalesce(sum(CREDI), 0) - coalesce(sum(DEBIT), 0) from COMICOLO "
                                 "where CODCOL = :CODCOL");
    // Both bounds are strict, and a row without a DATA fails them, though it counts in the balance
    // taken without a date.
    if (before)
        sql += QStringLiteral(" and DATA > '01.01.1900' and DATA < :INICIO");
    db::Statement st(tr, sql);
    st.bind(QStringLiteral("CODCOL"), codcol);
    if (before)
        st.bind(QStringLiteral("INICIO"), *before);
    st.openCursor();
    const double balance = st.fetch() ? st.value(0).toDouble() : 0;
    st.closeCursor();
    return text::roundMoney(balance);
}

} // namespace operations
