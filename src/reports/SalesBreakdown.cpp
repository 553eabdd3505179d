#include "reports/SalesBreakdown.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "reports/PeriodReport.h"
#include "reports/WorkRows.h"

#include <QVariantList>

namespace reports {

namespace {

QString productCode(const QString& column) { return wholeNumberOf(column); }

// The values of the one row a select gives, as numbers (null and no row reading as 0).
QList<double> numbers(db::Transaction& transaction, const QString& sql, const QVariantMap& values) {
    db::Statement st(transaction, sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (st.hasParam(it.key()))
            st.bind(it.key(), it.value());
    st.openCursor();
    QList<double> out;
    const bool row = st.fetch();
    for (int i = 0; i < st.columns().size(); ++i)
        out << (row ? st.value(i).toDouble() : 0.0);
    st.closeCursor();
    return out;
}

} // namespace

QString BreakdownStatements::quotes() {
    return QStringLiteral("SELECT (SELECT FIRST 1 VALOR FROM DOLAR ORDER BY DATA DESC NULLS LAST, CODIGO DESC), "
                          "(SELECT FIRST 1 VALOR FROM EURO ORDER BY DATA DESC NULLS LAST, CODIGO DESC) FROM RDB$DATABASE");
}

QString BreakdownStatements::orders() {
    return QStringLiteral(
        "SELECT COALESCE(SUM(M.MAODEOBRA), 0), "
        "COALESCE(SUM(M.MAODEOBRA), 0) * COALESCE((SELECT FIRST 1 INDICE_COLOCACAO FROM PARAM), 0) / 100, "
        "COALESCE(SUM(M.DESCONTO), 0), COALESCE(SUM(M.IPI), 0) "
        "FROM MOVIMENTO M WHERE M.DATA >= :D1 AND M.DATA <= :D2 AND M.TIPO = '2'");
}

// A row per product of the items whose sales are above zero: the register's description (the
// item's when the code is not in the register) and line, the sums, and the cost snapshot of the
// product's last item. The items are grouped by a sort of the period's items ("|| ''" keeps the
// engine from walking every item in the product index's order instead).
QString BreakdownStatements::productRows() {
    return QStringLiteral(
               "INSERT INTO X_MOVITEMP (COD1, COD_PRODUTO, DESCRICAO, LINHA, TOTAL_VISTA, QTDE_M2, QTDE, UM, PR_FRETE, "
               "PR_ICMS_D, PR_CUSTO_PRODUCAO, PR_CUSTO_FIXO, PR_CUSTO_INSUMOS, PR_GANHO_LIQ, PR_CUSTO, USUARIO) "
               "SELECT GEN_ID(GEN_X_MOVITEMP_ID, 1), G.COD_PRODUTO, "
               "CASE WHEN P.CODIGO IS NULL THEN L.DESCRICAO ELSE P.DESCRICAO END, P.LINHA, G.TOTAL, G.M2, G.QTDE, "
               "L.UM, L.PR_FRETE, L.PR_ICMS_D, L.PR_CUSTO_PRODUCAO, L.PR_CUSTO_FIXO, L.PR_CUSTO_INSUMOS, "
               "L.PR_GANHO_LIQ, L.PR_CUSTO, :USUARIO FROM "
               "(SELECT I.COD_PRODUTO || '' AS COD_PRODUTO, SUM(I.TOTAL_VISTA) AS TOTAL, "
               "ROUND(SUM(CASE WHEN I.UM = 'M2' THEN I.QTDE_M2 ELSE 0 END), 4) AS M2, ROUND(SUM(I.QTDE), 4) AS QTDE, "
               "MAX(I.I_VENDAS) AS ULTIMO FROM MOVIMENTO1 I WHERE I.DATA >= :D1 AND I.DATA <= :D2 AND I.TIPO = '2' AND %2 "
               "GROUP BY I.COD_PRODUTO || '') G "
               "JOIN MOVIMENTO1 L ON L.I_VENDAS = G.ULTIMO "
               "LEFT JOIN PRODUTOS P ON P.CODIGO = %1 "
               "WHERE G.TOTAL > 0")
        .arg(productCode(QStringLiteral("G.COD_PRODUTO")), itemOfPeriodsOrders(QStringLiteral("I")));
}

// Raw material (line '1') costs its square metres at the unit cost in reais (by the product's
// currency of cost; none known costs nothing), its loss and freight; resale products (line '2')
// their sale price less their net gain.
QString BreakdownStatements::costs() {
    return QStringLiteral(
               "SELECT COALESCE(SUM(R.TOTAL_VISTA), 0), "
               "COALESCE(SUM(CASE WHEN R.LINHA = '1' THEN R.M2 * (R.UNIDADE + R.UNIDADE * R.PERDA / 100 + R.FRETE) END), 0), "
               "COALESCE(SUM(CASE WHEN R.LINHA = '2' THEN R.VL_VENDA * R.QTDE - R.GANHO_LIQ * R.QTDE END), 0) "
               "FROM (SELECT X.TOTAL_VISTA, X.LINHA, COALESCE(X.QTDE_M2, 0) AS M2, COALESCE(X.QTDE, 0) AS QTDE, "
               "COALESCE(X.PR_FRETE, 0) AS FRETE, "
               "COALESCE(CASE P.ORIGEM WHEN '1' THEN X.PR_CUSTO WHEN '2' THEN X.PR_CUSTO * CAST(:DOLAR AS DOUBLE PRECISION) "
               "WHEN '3' THEN X.PR_CUSTO * CAST(:EURO AS DOUBLE PRECISION) END, 0) AS UNIDADE, "
               "CASE WHEN COALESCE(X.PR_ICMS_D, 0) <> 0 THEN X.PR_ICMS_D ELSE COALESCE(P.PERDA, 0) END AS PERDA, "
               "COALESCE(P.VL_VENDA, 0) AS VL_VENDA, COALESCE(P.GANHO_LIQ, 0) AS GANHO_LIQ "
               "FROM X_MOVITEMP X LEFT JOIN PRODUTOS P ON P.CODIGO = %1 WHERE X.USUARIO = :USUARIO) R")
        .arg(productCode(QStringLiteral("X.COD_PRODUTO")));
}

QString BreakdownStatements::bestSellers() {
    return QStringLiteral(
        "INSERT INTO X_MOVITEMP1 (COD1, N_VENDAS, DESCRICAO, TOTAL_VISTA, USUARIO) "
        "SELECT GEN_ID(GEN_X_MOVITEMP1_ID, 1), B.POSICAO, B.DESCRICAO, B.TOTAL_VISTA, :USUARIO FROM "
        "(SELECT DESCRICAO, TOTAL_VISTA, ROW_NUMBER() OVER (ORDER BY TOTAL_VISTA DESC, DESCRICAO, COD_PRODUTO) AS POSICAO "
        "FROM X_MOVITEMP WHERE USUARIO = :USUARIO) B WHERE B.POSICAO <= 20");
}

// Every cash entry of the period booked to an account of fixed costs counts its debit, or minus
// its credit when it has one.
QString BreakdownStatements::expenses() {
    return QStringLiteral(
        "SELECT COALESCE(SUM(CASE WHEN C.CREDI > 0 THEN -C.CREDI ELSE COALESCE(C.DEBIT, 0) END), 0) FROM CAIXA C "
        "WHERE C.DTLAN >= :D1 AND C.DTLAN <= :D2 AND C.PLCON IN (SELECT T.PLCON FROM TABDES T WHERE T.CL = 'X')");
}

QString BreakdownStatements::freeSlabs() {
    QStringList sums{QStringLiteral("COALESCE(SUM(QTDE_M2), 0)")};
    for (const char* price : {"VL_CUSTO", "VL_VENDA"})
        for (const char* currency : {"Euro", "Dolar", "Real"})
            sums << QStringLiteral("COALESCE(SUM(CASE WHEN MOEDA = '%2' THEN %1 * (COMP * ALTURA) END), 0)")
                        .arg(QLatin1String(price), QLatin1String(currency));
    return QStringLiteral("SELECT %1 FROM CHAPA WHERE STATUS = '0'").arg(sums.join(QStringLiteral(", ")));
}

QStringList BreakdownStatements::all() {
    return {quotes(), orders(), productRows(), costs(), bestSellers(), expenses(), freeSlabs()};
}

BreakdownFigures runBreakdown(db::Transaction& transaction, const Period& period, RunProgress& progress) {
    BreakdownFigures f;
    const QList<double> quote = numbers(transaction, BreakdownStatements::quotes(), {});
    const QVariantMap values = periodValues(period, {{QStringLiteral("DOLAR"), quote[0]}, {QStringLiteral("EURO"), quote[1]}});
    progress.step();
    const QList<double> orders = numbers(transaction, BreakdownStatements::orders(), values);
    f.labour = orders[0];
    f.labourShare = orders[1];
    f.discount = orders[2];
    f.freight = orders[3];
    progress.step();
    deleteUserRows(transaction, "X_MOVITEMP");
    deleteUserRows(transaction, "X_MOVITEMP1");
    execute(transaction, BreakdownStatements::productRows(), values);
    progress.step();
    const QList<double> costs = numbers(transaction, BreakdownStatements::costs(), values);
    f.productTotal = costs[0];
    f.rawMaterialCost = costs[1];
    f.resaleCost = costs[2];
    progress.step();
    execute(transaction, BreakdownStatements::bestSellers(), values);
    progress.step();
    f.operatingExpenses = numbers(transaction, BreakdownStatements::expenses(), values)[0];
    progress.step();
    const QList<double> slabs = numbers(transaction, BreakdownStatements::freeSlabs(), values);
    auto cents = [](double v) { return text::roundMoney(v); };
    f.stock.squareMetres = cents(slabs[0]);
    f.stock.costEuro = cents(slabs[1] * quote[1]);
    f.stock.costDollar = cents(slabs[2] * quote[0]);
    f.stock.costReal = cents(slabs[3]);
    f.stock.saleEuro = cents(slabs[4] * quote[1]);
    f.stock.saleDollar = cents(slabs[5] * quote[0]);
    f.stock.saleReal = cents(slabs[6]);
    progress.step();
    return f;
}

} // namespace reports
