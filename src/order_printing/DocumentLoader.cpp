#include "order_printing/DocumentLoader.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "orders_products/OrderWorkRows.h"
#include "orders_products/SellerByName.h"
#include "orders_products/SlabStatuses.h"
#include "orders_products/StoredSlabIpi.h"
#include "shell/WorkRows.h"

namespace order_printing {

namespace {

// The item columns copied as they are; two cross over: the item's production mark (OS) is the
// work row's TIPO_ITEM, and the item's TIPO_ITEM is the work row's LINHA, as the posting writes
// them back.
const char* const kSame[] = {
    "I_VENDAS", "COD_PRODUTO", "TIPO", "DATA", "VENDEDOR", "CODCLI", "N_FABRICANTE", "DESCRICAO", "DESCRICAO1",
    "MARCA", "QTDE", "QTDE_M2", "QTDE_E", "QTDE_M2_E", "UM", "UN", "ICMS", "TOTAL_ICMS", "PRECO_UNIT",
    "PRECO_VISTA", "PRECO_PRAZO", "DESCONTO", "TOTAL_VISTA", "TOTAL_PRAZO", "COMPRIMENTO", "LARGURA",
    "COMPRIMENTO_E", "LARGURA_E", "AMBIENTE", "MAODEOBRA", "GL", "JUNTA", "ITEM_SERV", "PR_FRETE",
    "PR_ICMS_D", "PR_CUSTO_PRODUCAO", "PR_CUSTO_FIXO", "PR_CUSTO_INSUMOS", "PR_GANHO_LIQ", "PR_CUSTO", "ACRES_SOMADO"};

QString copyStatement() {
    QStringList target{QStringLiteral("COD1"), QStringLiteral("USUARIO"), QStringLiteral("TIPO_ITEM"), QStringLiteral("LINHA")};
    QStringList source{QStringLiteral("GEN_ID(GEN_X_MOVITEMP_ID, 1)"), QStringLiteral(":USUARIO"), QStringLiteral("OS"),
                       QStringLiteral("TIPO_ITEM")};
    for (const char* c : kSame) {
        target << QString::fromLatin1(c);
        source << QString::fromLatin1(c);
    }
    // The work row's group is narrower than the item's: a long group is cut, not refused.
    target << QStringLiteral("GRUPO");
    source << QStringLiteral("SUBSTRING(GRUPO FROM 1 FOR 30)");
    return QStringLiteral("INSERT INTO X_MOVITEMP (%1) SELECT %2 FROM MOVIMENTO1 WHERE N_VENDAS = :N ORDER BY N_VENDAS, I_VENDAS")
        .arg(target.join(u','), source.join(u','));
}

std::optional<LoadedHeader> readHeader(db::Transaction& tr, int document, DocumentKind kind, const std::optional<QString>& onlySeller) {
    QString sql = QStringLiteral(
        "SELECT CODIGO, TIPO, DATA, CODCLI, NOMCLI, REP_COM, ARQUITETO, ENDERECO, BAIRRO, COMPLEMENTO, CIDADE, UF, "
        "TELEFONE, CONTATO, CEP, ENGENHEIRO, MAODEOBRA, DESCONTO, IPI, COALESCE(VERSAO, 0), "
        "(SELECT COALESCE(SUM(TOTAL_VISTA), 0) FROM MOVIMENTO1 WHERE N_VENDAS = M.CODIGO), "
        "(SELECT COUNT(*) FROM MOVIMENTO1 WHERE N_VENDAS = M.CODIGO) "
        "FROM MOVIMENTO M WHERE CODIGO = :N AND ") + documentCondition(kind);
    if (onlySeller)
        sql += QStringLiteral(" AND ") + orders_products::sameSellerName(QStringLiteral("VENDEDOR"), QStringLiteral("VENDEDOR"));
    db::Statement st(tr, sql);
    st.bind(QStringLiteral("N"), document);
    if (onlySeller)
        st.bind(QStringLiteral("VENDEDOR"), orders_products::sellerNameKey(*onlySeller));
    st.openCursor();
    if (!st.fetch())
        return std::nullopt;
    LoadedHeader h;
    auto s = [&](int i) { return st.value(i).toString(); };
    h.codigo = st.value(0).toInt();
    h.quote = s(1) == QLatin1String("1");
    h.data = st.value(2).toDate();
    h.codcli = s(3);
    h.nomcli = s(4);
    h.repCom = s(5);
    h.arquiteto = s(6);
    h.endereco = s(7);
    h.bairro = s(8);
    h.complemento = s(9);
    h.cidade = s(10);
    h.uf = s(11);
    h.telefone = s(12);
    h.contato = s(13);
    h.cep = s(14);
    h.email = s(15);
    h.maoDeObra = st.value(16).toDouble();
    h.desconto = st.value(17).toDouble();
    h.ipi = qMax(0.0, text::roundMoney(st.value(18).toDouble()));
    h.state = orders_products::DocumentState{s(1), st.value(19).toInt()};
    h.totalVendas = st.value(20).toDouble();
    h.items = st.value(21).toInt();
    h.totalGeral = text::roundMoney(h.ipi + h.maoDeObra - h.desconto + h.totalVendas);
    return h;
}

} // namespace

std::optional<LoadedHeader> DocumentLoader::load(int document, const std::optional<QString>& onlySeller) {
    const int owner = shell::workrows::owner();
    // One snapshot for the header and the items copied: a save another workstation commits
    // meanwhile is in neither or in both, so the state handed back is the state of these items.
    db::TransactionParams snapshot = db::TransactionParams::snapshot();
    snapshot.wait = false;
    db::Transaction tr(database_, snapshot, db::EndAction::Rollback);
    try {
        auto header = readHeader(tr, document, kind_, onlySeller);
        if (!header) {
            if (tr.isActive())
                tr.rollback();
            return std::nullopt;
        }
        if (kind_ == DocumentKind::Slab)
            header->slabsMissing = orders_products::slabsMissingFromStock(tr, document);
        orders_products::OrderWorkRows(tr).clearItems();
        db::Statement copy(tr, copyStatement());
        copy.bind(QStringLiteral("USUARIO"), owner);
        copy.bind(QStringLiteral("N"), document);
        copy.execute();
        if (kind_ == DocumentKind::Slab) {
            // Each row shows its item with the IPI the item keeps beside its stored total, as it
            // was shown when it was saved. A document that did not count that IPI is shown as stored,
            // its items taking none: valued again or saved, it keeps its figures.
            const orders_products::StoredSlabIpi ipi = orders_products::storedSlabIpi(tr, document);
            db::Statement withIpi(tr, ipi.counted
                ? QStringLiteral("UPDATE X_MOVITEMP SET TOTAL_VISTA = TOTAL_VISTA + :IPI WHERE I_VENDAS = :I AND USUARIO = :U")
                : QStringLiteral("UPDATE X_MOVITEMP SET ICMS = NULL WHERE I_VENDAS = :I AND USUARIO = :U"));
            withIpi.bind(QStringLiteral("U"), owner);
            for (auto i = ipi.beside.cbegin(); i != ipi.beside.cend(); ++i) {
                if (ipi.counted) {
                    withIpi.bind(QStringLiteral("IPI"), i.value());
                    header->totalVendas = text::roundMoney(header->totalVendas + i.value());
                }
                withIpi.bind(QStringLiteral("I"), i.key());
                withIpi.execute();
            }
            header->totalGeral = text::roundMoney(header->ipi + header->maoDeObra - header->desconto + header->totalVendas);
        }
        tr.commit();
        return header;
    } catch (...) {
        if (tr.isActive())
            tr.rollback();
        throw;
    }
}

} // namespace order_printing
