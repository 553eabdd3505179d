#include "accounts_payables/StatementFigures.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "shell/WorkRows.h"

#include <QVariantMap>

#include <vector>

namespace accounts_payables {

namespace {

void execute(db::Transaction& transaction, const QString& sql, const QVariantMap& values) {
    db::Statement st(transaction, sql);
    st.bind(values);
    st.execute();
}

} // namespace

std::vector<double> sumsOf(db::Transaction& transaction, const QString& sql, const QVariantMap& values) {
    db::Statement st(transaction, sql);
    return sumsOf(st, values);
}

std::vector<double> sumsOf(db::Statement& st, const QVariantMap& values) {
    st.bind(values);
    st.openCursor();
    std::vector<double> sums;
    if (st.fetch())
        for (int i = 0; i < st.columns().size(); ++i)
            sums.push_back(text::roundMoney(st.value(i).toDouble()));
    st.closeCursor();
    sums.resize(static_cast<size_t>(st.columns().size()), 0.0);
    return sums;
}

QString positionSql() {
    return QStringLiteral("SELECT "
                          "(SELECT SUM(VALOR) FROM MOVIMENTO WHERE DATA = :D1 AND TIPO = '2'), "
                          "(SELECT SUM(%1) FROM CONTASR WHERE DTVEN >= :D1 AND HIST_PGTO <> '1'), "
                          "(SELECT SUM(%1) FROM CONTASR WHERE DTVEN < :D1 AND HIST_PGTO <> '1'), "
                          "(SELECT SUM(%2) FROM CONTASP WHERE PRED >= :D1 AND PC <> '1'), "
                          "(SELECT SUM(%2) FROM CONTASP WHERE PRED < :D1 AND PC <> '1') "
                          "FROM RDB$DATABASE")
        .arg(kOpenInstalment, kOpenBill);
}

Position positionOn(db::Transaction& transaction, const QDate& day) {
    const auto sums = sumsOf(transaction, positionSql(), {{QStringLiteral("D1"), day}});
    return {sums[0], sums[1], sums[2], sums[3], sums[4]};
}

double CashBookTotals::closing() const { return text::roundMoney(opening + credits - debits); }

QString cashBookTotalsSql(bool oneAccount) {
    return QStringLiteral("SELECT "
                          "(SELECT SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) FROM CAIXA WHERE DTLAN < :D1%1), "
                          "(SELECT SUM(CREDI) FROM CAIXA WHERE DTLAN >= :D1 AND DTLAN <= :D2%1), "
                          "(SELECT SUM(DEBIT) FROM CAIXA WHERE DTLAN >= :D1 AND DTLAN <= :D2%1) "
                          "FROM RDB$DATABASE")
        .arg(oneAccount ? QStringLiteral(" AND CONTA = :CONTA") : QString());
}

CashBookTotals cashBookTotals(db::Statement& totals, const Period& period, const QString& conta) {
    QVariantMap values{{QStringLiteral("D1"), period.from}, {QStringLiteral("D2"), period.to}};
    if (!conta.isEmpty())
        values.insert(QStringLiteral("CONTA"), conta);
    const auto sums = sumsOf(totals, values);
    return {sums[0], sums[1], sums[2]};
}

QString statementRowsSql(bool oneAccount) {
    return QStringLiteral("SELECT CODIGO, DTLAN, HIST, HIST1, CONTA, N_CHEQUE, NUMD, DEBIT, CREDI FROM CAIXA\n"
                          "WHERE DTLAN >= :D1 AND DTLAN <= :D2%1\n"
                          "ORDER BY DTLAN, CODIGO")
        .arg(oneAccount ? QStringLiteral(" AND CONTA = :CONTA") : QString());
}

QString openChequesSql(bool oneAccount) {
    return QStringLiteral("SELECT CODIGO, CONTA, DTVEN, DATA, DOCUMENTO, VALOR FROM PRED\n"
                          "WHERE BAIXA <> '1'%1\n"
                          "ORDER BY DTVEN, CODIGO")
        .arg(oneAccount ? QStringLiteral(" AND CONTA = :CONTA") : QString());
}

double writeAccountLines(db::Transaction& transaction, const Period& period, bool balancesOfThePeriod) {
    const QString table = QStringLiteral("X_RECTEMP");
    const int owner = shell::workrows::owner();
    shell::workrows::clear(transaction, table);
    if (balancesOfThePeriod)
        execute(transaction,
                QStringLiteral("INSERT INTO X_RECTEMP (COD1, HIST1, VALOR_PA, DEBIT, CREDI, USUARIO) "
                               "SELECT GEN_ID(GEN_X_RECTEMP_ID, 1), A.CONTA, A.SALDO, A.DEBIT, A.CREDI, CAST(:USUARIO AS INTEGER) FROM ("
                               "SELECT CONTA, ROUND(SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)), 2) AS SALDO, "
                               "ROUND(SUM(CASE WHEN DTLAN >= :D1 THEN COALESCE(DEBIT, 0) ELSE 0 END), 2) AS DEBIT, "
                               "ROUND(SUM(CASE WHEN DTLAN >= :D1 THEN COALESCE(CREDI, 0) ELSE 0 END), 2) AS CREDI "
                               "FROM CAIXA WHERE DTLAN <= :D2 GROUP BY CONTA) A"),
                {{QStringLiteral("USUARIO"), owner}, {QStringLiteral("D1"), period.from}, {QStringLiteral("D2"), period.to}});
    else
        execute(transaction,
                QStringLiteral("INSERT INTO X_RECTEMP (COD1, HIST1, VALOR_PA, USUARIO) "
                               "SELECT GEN_ID(GEN_X_RECTEMP_ID, 1), CONTA, COALESCE(SALDO, 0), CAST(:USUARIO AS INTEGER) FROM CONTAS"),
                {{QStringLiteral("USUARIO"), owner}});
    return sumsOf(transaction, QStringLiteral("SELECT SUM(VALOR_PA) FROM X_RECTEMP WHERE USUARIO = :USUARIO"),
                        {{QStringLiteral("USUARIO"), owner}})[0];
}

QString accountLinesSql() {
    return QStringLiteral("SELECT COD1, HIST1, VALOR_PA, DEBIT, CREDI FROM X_RECTEMP\n"
                          "WHERE USUARIO = :USUARIO\n"
                          "ORDER BY HIST1, COD1");
}

double accountsBalance(db::Transaction& transaction) {
    return sumsOf(transaction, QStringLiteral("SELECT SUM(SALDO) FROM CONTAS"), {})[0];
}

void writeCashFlowLines(db::Transaction& transaction, const Period& period) {
    shell::workrows::clear(transaction, kCashFlowTable);
    const QString insert = QStringLiteral(
        "INSERT INTO X_FLUXOCAIXA (COD1, USUARIO, DESCRICAO, DATA, TOTAL_VISTA, N_VENDAS) "
        "SELECT GEN_ID(GEN_X_FLUXOCAIXA_ID, 1), CAST(:USUARIO AS INTEGER), CAST(:DESCRICAO AS VARCHAR(60)), D.DIA, "
        "D.VALOR, CAST(:N_VENDAS AS INTEGER) FROM ("
        "SELECT %1 AS DIA, ROUND(SUM(%2), 2) AS VALOR FROM %3 "
        "WHERE %1 >= :D1 AND %1 <= :D2 AND %4 <> '1' GROUP BY %1) D");
    const QVariantMap common{{QStringLiteral("USUARIO"), shell::workrows::owner()},
                             {QStringLiteral("D1"), period.from},
                             {QStringLiteral("D2"), period.to}};
    QVariantMap receivables = common;
    receivables.insert({{QStringLiteral("DESCRICAO"), kReceivablesLine}, {QStringLiteral("N_VENDAS"), 1}});
    execute(transaction, insert.arg(QStringLiteral("DTVEN"), kOpenInstalment, QStringLiteral("CONTASR"),
                                    QStringLiteral("HIST_PGTO")),
            receivables);
    QVariantMap payables = common;
    payables.insert({{QStringLiteral("DESCRICAO"), kPayablesLine}, {QStringLiteral("N_VENDAS"), 2}});
    execute(transaction, insert.arg(QStringLiteral("PRED"), kOpenBill, QStringLiteral("CONTASP"), QStringLiteral("PC")),
            payables);
}

QString cashFlowLinesSql() {
    return QStringLiteral("SELECT COD1, DESCRICAO, DATA, TOTAL_VISTA, N_VENDAS FROM X_FLUXOCAIXA\n"
                          "WHERE USUARIO = :USUARIO\n"
                          "ORDER BY DATA, N_VENDAS, COD1");
}

} // namespace accounts_payables
