/*
 * Carries a delivery order's items from MOVENTREGA1 to the user's work rows in X_MOVITEMP and
 * back. Going in, load copies them in the caller's transaction and leaves the commit to the
 * caller. Coming back, rewrite opens its own transaction, in which the work rows are checked, the
 * header is updated, the stored items are deleted and the work rows are inserted in their place.
 * The columns are copied by INSERT ... SELECT inside the database; the program reads only what the
 * checks, the total and the messages need.
 */
#include "operations/DeliveryOrderItems.h"

#include "operations/OperationRefusal.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"

#include <QVariant>

#include <cmath>
#include <vector>

namespace operations::delivery_items {

namespace {

// The item columns that hold fixed-point numbers, with their scale and what the user calls them.
struct FixedColumn {
    const char* name;
    int scale;
    const char* caption;
};
// The order counts: readWorkItems selects these columns after its three fixed ones and reads entry
// i as result column 3 + i. The names go into the SQL text as they stand.
constexpr FixedColumn kFixed[] = {
    {"QTDE", 2, "a quantidade"},   {"QTDE_M2", 3, "a metragem (M2)"}, {"ICMS", 2, "o ICMS"},
    {"TOTAL_ICMS", 2, "o total de ICMS"}, {"COMPRIMENTO", 3, "o comprimento"}, {"LARGURA", 3, "a largura"},
};
constexpr int kPrecision = 9;   // NUMERIC(9, scale)

struct WorkItem {
    int cod1 = 0;
    QString descricao;
    double totalVista = 0;
};

// Every work row, in the order of the grid, checked against the item's columns.
std::vector<WorkItem> readWorkItems(db::Transaction& tr, int owner) {
    QString columns;
    for (const FixedColumn& c : kFixed)
        columns += QStringLiteral(", ") + QString::fromLatin1(c.name);
    db::Statement st(tr, QStringLiteral("SELECT COD1, DESCRICAO, TOTAL_VISTA%1 FROM X_MOVITEMP WHERE USUARIO = :U "
                                        "ORDER BY COD2, COD1").arg(columns));
    st.bind(QStringLiteral("U"), owner);
    st.openCursor();
    std::vector<WorkItem> items;
    while (st.fetch()) {
        WorkItem item{st.value(0).toInt(), st.value(1).toString().trimmed(), st.value(2).toDouble()};
        for (int i = 0; i < static_cast<int>(std::size(kFixed)); ++i) {
            const FixedColumn& c = kFixed[i];
            // The digits left before the point set the limit: scale 2 gives 10^7, so 9,999,999.99
            // is the largest quantity accepted; scale 3 gives 10^6.
            const double limit = std::pow(10.0, kPrecision - c.scale);
            // Rounded to the column's scale before the comparison, because rounding can reach the
            // limit: 9,999,999.996 is below 10,000,000 but becomes 10,000,000.00 at scale 2 and is
            // refused.
            const double stored = text::roundHalfAwayFromZero(st.value(3 + i).toDouble(), c.scale);
            // NaN fails every ordered comparison, so it would pass the limit test without the
            // isfinite check; abs holds negative values to the same limit.
            if (!std::isfinite(stored) || std::abs(stored) >= limit)
                throw OperationRefusal(QStringLiteral("No item \"%1\", %2 passa do que o romaneio comporta (menos de %3). "
                                                      "Corrija o item; nada foi gravado.")
                                           .arg(item.descricao, QString::fromLatin1(c.caption),
                                                text::formatFloat(QStringLiteral("#,0"), limit)));
        }
        items.push_back(item);
    }
    st.closeCursor();
    return items;
}

// The rows are checked before the first write, and a refusal leaves by exception before the
// commit, so the transaction opened in rewrite rolls back. Without work rows the total is 0 and
// the stored items are deleted with none put in their place.
Saved rewriteIn(db::Transaction& tr, int owner, const Header& h) {
    const std::vector<WorkItem> items = readWorkItems(tr, owner);
    Saved saved;
    for (const WorkItem& item : items)
        saved.valor += item.totalVista;
    saved.valor = text::roundMoney(saved.valor);
    saved.items = static_cast<int>(items.size());

    // The header first: it is the row two workstations saving the same delivery order meet at.
    db::Statement header(tr, QStringLiteral(
        "UPDATE MOVENTREGA SET CODCLI = :CODCLI, NOMCLI = :NOMCLI, VENDEDOR = COALESCE(:VENDEDOR, VENDEDOR), "
        "REP_COM = COALESCE(:VENDEDOR, REP_COM), ARQUITETO = COALESCE(:ARQUITETO, ARQUITETO), VALOR = :VALOR "
        "WHERE CODIGO = :C AND FINAL = '1' RETURNING VENDEDOR"));
    header.bind(QStringLiteral("C"), h.codigo);
    header.bind(QStringLiteral("CODCLI"), h.customerCode.left(7));
    header.bind(QStringLiteral("NOMCLI"), h.customerName.left(60));
    // No choice binds NULL, and COALESCE in the update then keeps the stored name. A chosen seller
    // replaces both VENDEDOR and REP_COM.
    header.bind(QStringLiteral("VENDEDOR"), h.seller ? QVariant(h.seller->left(30)) : QVariant());
    header.bind(QStringLiteral("ARQUITETO"), h.architect ? QVariant(h.architect->left(40)) : QVariant());
    header.bind(QStringLiteral("VALOR"), saved.valor);
    header.execute();
    if (header.affectedRows() != 1)
        throw OperationRefusal(QStringLiteral("Esta ordem de entrega foi excluída ou alterada em outra estação. "
                                              "Nada foi gravado; consulte-a de novo."));
    // Taken from RETURNING and not from h.seller: when no seller was chosen, the items still get
    // the name the header holds.
    const QVariant seller = header.value(0);

    db::Statement old(tr, QStringLiteral("DELETE FROM MOVENTREGA1 WHERE N_VENDAS = :C"));
    old.bind(QStringLiteral("C"), h.codigo);
    old.execute();

    // The work row's own columns are copied by the database, the numbers kept to four decimals and
    // the texts cut to the item's narrower columns.
    db::Statement add(tr, QStringLiteral(
        "INSERT INTO MOVENTREGA1 (I_VENDAS, N_VENDAS, COD_ITEM, TIPO, DATA, VENDEDOR, CODCLI, COND_PGTO, N_FABRICANTE, "
        "COD_PRODUTO, DESCRICAO, DESCRICAO1, MARCA, QTDE, QTDE_M2, UM, UN, ICMS, TOTAL_ICMS, PRECO_UNIT, PRECO_VISTA, "
        "PRECO_PRAZO, TOTAL_PRAZO, TOTAL_VISTA, DESCONTO, GL, COMPRIMENTO, LARGURA, AMBIENTE, MAODEOBRA, GRUPO, "
        "COMISSAO_VISTA, COMISSAO_PRAZO, TIPO_ITEM, PR_FRETE, PR_ICMS_D, PR_CUSTO_PRODUCAO, PR_CUSTO_FIXO, "
        "PR_CUSTO_INSUMOS, PR_GANHO_LIQ, PR_CUSTO) "
        "SELECT GEN_ID(GEN_MOVENTREGA1_ID, 1), :N, I_VENDAS, TIPO, :DATA, :VENDEDOR, :CODCLI, COND_PGTO, N_FABRICANTE, "
        "COD_PRODUTO, DESCRICAO, SUBSTRING(DESCRICAO1 FROM 1 FOR 60), MARCA, ROUND(QTDE, 4), ROUND(QTDE_M2, 4), UM, UN, "
        "ROUND(ICMS, 4), ROUND(TOTAL_ICMS, 4), PRECO_UNIT, PRECO_VISTA, PRECO_PRAZO, TOTAL_PRAZO, TOTAL_VISTA, DESCONTO, "
        "GL, ROUND(COMPRIMENTO, 4), ROUND(LARGURA, 4), SUBSTRING(AMBIENTE FROM 1 FOR 30), MAODEOBRA, GRUPO, "
        "COMISSAO_VISTA, COMISSAO_PRAZO, LINHA, PR_FRETE, PR_ICMS_D, PR_CUSTO_PRODUCAO, PR_CUSTO_FIXO, "
        "PR_CUSTO_INSUMOS, PR_GANHO_LIQ, PR_CUSTO FROM X_MOVITEMP WHERE COD1 = :K AND USUARIO = :U"));
    add.bind(QStringLiteral("N"), h.codigo);
    add.bind(QStringLiteral("DATA"), h.date.isValid() ? QVariant(h.date) : QVariant());
    add.bind(QStringLiteral("VENDEDOR"), seller);
    add.bind(QStringLiteral("CODCLI"), h.customerCode.left(10));
    add.bind(QStringLiteral("U"), owner);
    // One insert per item, in grid order, so that the generated I_VENDAS rises in that order. The
    // next load copies it to COD2, which sorts the grid: rows shown as 41, 42, 43 may come back as
    // 90, 91, 92, still in the same sequence. The items' keys therefore change with each save.
    for (const WorkItem& item : items) {
        add.bind(QStringLiteral("K"), item.cod1);
        add.execute();
    }
    tr.commit();
    return saved;
}

} // namespace

// The keys shift by one column on the way in: the item's own I_VENDAS goes to COD2, and its
// COD_ITEM to the work row's I_VENDAS. The rewrite puts the latter back into COD_ITEM, so the two
// column lists must change together.
int load(db::Transaction& transaction, int owner, int codigo) {
    // Rows left from an order loaded before would mix with this one's, since rewriting takes every
    // row of the user.
    db::Statement clear(transaction, QStringLiteral("DELETE FROM X_MOVITEMP WHERE USUARIO = :U"));
    clear.bind(QStringLiteral("U"), owner);
    clear.execute();
    // COD2 keeps the items' order: the work rows are shown by it.
    db::Statement st(transaction, QStringLiteral(
        "INSERT INTO X_MOVITEMP (COD1, USUARIO, COD2, I_VENDAS, TIPO, DATA, VENDEDOR, CODCLI, COND_PGTO, N_FABRICANTE, "
        "COD_PRODUTO, DESCRICAO, DESCRICAO1, MARCA, QTDE, QTDE_M2, QTDE_E, QTDE_M2_E, UM, UN, ICMS, TOTAL_ICMS, "
        "PRECO_UNIT, PRECO_VISTA, PRECO_PRAZO, DESCONTO, TOTAL_VISTA, TOTAL_PRAZO, GL, COMISSAO_VISTA, COMISSAO_PRAZO, "
        "COMPRIMENTO, LARGURA, AMBIENTE, MAODEOBRA, GRUPO, LINHA, PR_FRETE, PR_ICMS_D, PR_CUSTO_PRODUCAO, "
        "PR_CUSTO_FIXO, PR_CUSTO_INSUMOS, PR_GANHO_LIQ, PR_CUSTO) "
        "SELECT GEN_ID(GEN_X_MOVITEMP_ID, 1), :U, I_VENDAS, COD_ITEM, TIPO, DATA, VENDEDOR, CODCLI, COND_PGTO, "
        "N_FABRICANTE, COD_PRODUTO, DESCRICAO, DESCRICAO1, MARCA, QTDE, QTDE_M2, QTDE_E, QTDE_M2_E, UM, UN, ICMS, "
        "TOTAL_ICMS, PRECO_UNIT, PRECO_VISTA, PRECO_PRAZO, DESCONTO, TOTAL_VISTA, TOTAL_PRAZO, GL, COMISSAO_VISTA, "
        "COMISSAO_PRAZO, COMPRIMENTO, LARGURA, AMBIENTE, MAODEOBRA, SUBSTRING(GRUPO FROM 1 FOR 30), TIPO_ITEM, PR_FRETE, "
        "PR_ICMS_D, PR_CUSTO_PRODUCAO, PR_CUSTO_FIXO, PR_CUSTO_INSUMOS, PR_GANHO_LIQ, PR_CUSTO "
        "FROM MOVENTREGA1 WHERE N_VENDAS = :C"));
    st.bind(QStringLiteral("U"), owner);
    st.bind(QStringLiteral("C"), codigo);
    st.execute();
    return static_cast<int>(st.affectedRows());
}

Saved rewrite(db::Database& database, int owner, const Header& header, const shell::LockRetry& retry) {
    Saved saved;
    shell::retryWhileLocked(retry,
                            QStringLiteral("Outra estação está gravando esta ordem de entrega. Nada foi gravado; "
                                           "tente de novo em instantes."),
                            [&] {
                                // Built inside the retried block, so each attempt has a new
                                // transaction and a failed one leaves nothing to the next. The
                                // result is assigned only after the commit.
                                db::Transaction tr(database, db::TransactionParams::readCommitted(), db::EndAction::Rollback);
                                saved = rewriteIn(tr, owner, header);
                            });
    return saved;
}

} // namespace operations::delivery_items
