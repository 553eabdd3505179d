/*
 * Writes bulletins to the BOLETIM table and composes the address they hold. One mapping from the
 * struct to named values feeds both insert and update, each adding the key under CODIGO, so the
 * names in that mapping, in the SET list and in the INSERT must agree. Insert first draws its key
 * from a generator; update and delete take the key from the caller and match no row whose CPD is
 * 9.
 */
#include "operations/OccurrenceBulletin.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/CommitOrUndo.h"

namespace operations {

namespace {

// Texts longer than their columns are cut to them, as the order's longer names would not fit.
QVariantMap columns(const OccurrenceBulletin& b) {
    return {{QStringLiteral("PEDIDO"), b.pedido},       {QStringLiteral("DATA"), b.data},
            {QStringLiteral("CODCLI"), b.codcli},       {QStringLiteral("CLIENTE"), b.cliente.left(50)},
            {QStringLiteral("ENDERECO"), b.endereco.left(70)}, {QStringLiteral("VENDEDOR"), b.vendedor.left(30)},
            {QStringLiteral("OCORRENCIA"), b.ocorrencia}, {QStringLiteral("COLOCADOR"), b.colocador.left(30)},
            {QStringLiteral("CODCOL"), b.codcol},       {QStringLiteral("VISTORIADOR"), b.vistoriador.left(30)},
            {QStringLiteral("CODVEN"), b.codven}};
}

// TEXTO and CPD are fixed in the SQL, so an update clears TEXTO and sets CPD to 0.
const QString kSet = QStringLiteral(
    "PEDIDO = :PEDIDO, DATA = :DATA, CODCLI = :CODCLI, CLIENTE = :CLIENTE, ENDERECO = :ENDERECO, VENDEDOR = :VENDEDOR, "
    "OCORRENCIA = :OCORRENCIA, TEXTO = NULL, COLOCADOR = :COLOCADOR, CODCOL = :CODCOL, VISTORIADOR = :VISTORIADOR, "
    "CODVEN = :CODVEN, CPD = 0");

} // namespace

QString bulletinAddress(const QVariantMap& customer) {
    // A column missing from the map reads as empty text, but the separators stay: street Rua A
    // with no district in Santos, SP gives "Rua A -  - Santos-SP".
    auto v = [&customer](const char* column) { return customer.value(QString::fromLatin1(column)).toString(); };
    return v("CLI_ENDERECO") + QStringLiteral(" - ") + v("CLI_BAIRRO") + QStringLiteral(" - ") + v("CLI_CIDADE") +
           QLatin1Char('-') + v("CLI_UF");
}

std::optional<int> insertBulletin(db::Database& database, const OccurrenceBulletin& b) {
    int codigo = 0;
    {
        // Drawn in a block of its own, so this transaction has ended before the row is written.
        // Rollback does not undo a generator's step, so a failed insert leaves a gap in the keys.
        db::Transaction draw(database);
        db::Statement st(draw, QStringLiteral("SELECT GEN_ID(GEN_BOLETIM_ID, 1) FROM RDB$DATABASE"));
        st.openCursor();
        st.fetch();
        codigo = st.value(0).toInt();
        st.closeCursor();
        draw.commit();
    }
    QVariantMap values = columns(b);
    values.insert(QStringLiteral("CODIGO"), codigo);
    if (!shell::writeOneRow(database,
                            QStringLiteral("INSERT INTO BOLETIM (CODIGO, PEDIDO, DATA, CODCLI, CLIENTE, ENDERECO, VENDEDOR, OCORRENCIA, "
                                           "TEXTO, COLOCADOR, CODCOL, VISTORIADOR, CODVEN, CPD) VALUES (:CODIGO, :PEDIDO, :DATA, "
                                           ":CODCLI, :CLIENTE, :ENDERECO, :VENDEDOR, :OCORRENCIA, NULL, :COLOCADOR, :CODCOL, "
                                           ":VISTORIADOR, :CODVEN, 0)"),
                            values))
        return std::nullopt;
    return codigo;
}

bool updateBulletin(db::Database& database, int codigo, const OccurrenceBulletin& b) {
    QVariantMap values = columns(b);
    values.insert(QStringLiteral("CODIGO"), codigo);
    return shell::writeOneRow(database, QStringLiteral("UPDATE BOLETIM SET ") + kSet + QStringLiteral(" WHERE CODIGO = :CODIGO AND CPD <> 9"),
                              values);
}

bool deleteBulletin(db::Database& database, int codigo) {
    // A null CPD fails this comparison too, so such a row stays.
    return shell::writeOneRow(database, QStringLiteral("DELETE FROM BOLETIM WHERE CODIGO = :CODIGO AND CPD <> 9"),
                              {{QStringLiteral("CODIGO"), codigo}}, shell::kDeleteFailed);
}

} // namespace operations
