#include "OrderPostingSetup.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "scale/ShopData.h"

#include <QTemporaryDir>
#include <QVariant>

namespace orderbench {

void run(db::Database& database, const QString& sql, const QVariantMap& params) {
    db::Transaction tr(database);
    db::Statement st(tr, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        st.bind(it.key(), it.value());
    st.execute();
    tr.commit();
}

std::unique_ptr<db::Database> shopReadyToSell(const QTemporaryDir& dir) {
    const QString path = scale::copyOfShopDatabase(scale::ShopSizes::fromEnvironment(),
                                                   dir.filePath(QStringLiteral("bench.fdb")));
    std::unique_ptr<db::Database> database = db::Database::attach(path, db::ConnectOptions{});
    run(*database, QStringLiteral("update CLIENTES set CLI_NOME = 'CLIENTE', CLI_CPF = '529.982.247-25' "
                                  "where CLI_NUMERO = 1"));
    run(*database, QStringLiteral("insert into TABDESH (CODIGO, DESCRI) values (1, 'BOLETO')"));
    return database;
}

void addInstalments(db::Database& database, double value) {
    for (int k = 1; k <= kInstalments; ++k)
        run(database, QStringLiteral("insert into X_PARCETEMP (COD1, PARCELA, VENCIMENTO, VALOR, USUARIO) "
                                     "values (gen_id(GEN_X_PARCETEMP_ID, 1), :P, :D, :V, :U)"),
            {{QStringLiteral("P"), QString::number(k)}, {QStringLiteral("D"), QDate::currentDate().addMonths(k)},
             {QStringLiteral("V"), value}, {QStringLiteral("U"), kOwner}});
}

orders_products::PostingDocument instalmentOrder() {
    orders_products::PostingDocument document;
    document.mode = QStringLiteral("1");
    document.order = true;
    document.payment = orders_products::PaymentTerms::Instalments;
    document.customer = 1;
    document.customerName = QStringLiteral("CLIENTE");
    document.date = QDate::currentDate();
    document.sellerCode = QStringLiteral("1");
    document.sellerName = QStringLiteral("VENDEDOR");
    document.instalmentForm = QStringLiteral("1");
    document.userName = QStringLiteral("OPERADOR");
    return document;
}

void readParametersAndCustomer(db::Transaction& tr, int customer) {
    db::Statement param(tr, QStringLiteral("select first 1 CL, RT, IND_SER, CONTROLE, OSI, IPI, LIMITE_C1, LIMITE_C2, "
                                           "LIMITE_C3, LIMITE_C4, LIMITE_C5, REDUTOR_1, REDUTOR_2, REDUTOR_3, REDUTOR_4, "
                                           "REDUTOR_5, LIMIRT, PAR1, PAR2 from PARAM order by CODIGO"));
    param.openCursor();
    param.fetch();
    param.closeCursor();
    db::Statement cpf(tr, QStringLiteral("select CLI_CPF from CLIENTES where CLI_NUMERO = :N"));
    cpf.bind(QStringLiteral("N"), customer);
    cpf.openCursor();
    cpf.fetch();
    cpf.closeCursor();
}

WorkRows readWorkRows(db::Transaction& tr) {
    db::Statement rows(tr, orders_products::kPostingWorkRows);
    rows.bind(QStringLiteral("U"), kOwner);
    rows.openCursor();
    WorkRows out;
    while (rows.fetch()) {
        out.keys.push_back(rows.value(0).toInt());
        out.slabNumbers << rows.value(17).toString();
    }
    rows.closeCursor();
    return out;
}

void readProducts(db::Transaction& tr, const std::vector<int>& products) {
    db::Statement product(tr, QStringLiteral("select COMISSAO1, AD_DESCONTO, LINHA from PRODUTOS where CODIGO = :C"));
    for (int p : products) {
        product.bind(QStringLiteral("C"), p);
        product.openCursor();
        product.fetch();
        product.closeCursor();
    }
}

std::vector<QDate> readInstalmentDues(db::Transaction& tr) {
    db::Statement parcels(tr, QStringLiteral(
        "select PARCELA, VENCIMENTO, VALOR from X_PARCETEMP where USUARIO = :U order by PARCELA, COD1"));
    parcels.bind(QStringLiteral("U"), kOwner);
    parcels.openCursor();
    std::vector<QDate> dues;
    while (parcels.fetch())
        dues.push_back(parcels.value(1).toDate());
    parcels.closeCursor();
    return dues;
}

int setWorkRowTotals(db::Transaction& tr, const std::vector<int>& keys, double total, double squareMetres) {
    const int count = static_cast<int>(keys.size());
    const int first = static_cast<int>(tr.genId(QStringLiteral("GEN_MOVIMENTO1_ID"), count)) - count + 1;
    db::Statement work(tr, QStringLiteral(
        "update X_MOVITEMP set TOTAL_VISTA = :T, QTDE_M2 = :M, I_VENDAS = :I where COD1 = :K and USUARIO = :U"));
    work.bind(QStringLiteral("U"), kOwner);
    for (int k = 0; k < count; ++k) {
        work.bind(QStringLiteral("T"), total);
        work.bind(QStringLiteral("M"), squareMetres);
        work.bind(QStringLiteral("I"), first + k);
        work.bind(QStringLiteral("K"), keys[static_cast<std::size_t>(k)]);
        work.execute();
    }
    return first;
}

void insertInstalmentRows(db::Transaction& tr, int codigo, const orders_products::PostingDocument& d,
                          const std::vector<QDate>& dues, const InstalmentRows& rows) {
    // Each instalment's commission rows name it, as the posting writes them.
    db::Statement receivable(tr, QStringLiteral(
        "insert into CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, HIST_PGTO, "
        "FPGTO, SEQU, TIPO) values (gen_id(GEN_CONTASR_ID, 1), :VENDA, 1, :NOME, :DATA, :DTVEN, :VALOR, 0, '0', "
        "'1', :SEQU, '0') returning CODIGO"));
    db::Statement seller(tr, QStringLiteral(
        "insert into COMISSOES (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, REP_COM, "
        "ARQUITETO, VALOR, ENTREGA, OBS, DESCONTO, COMISSAO_ARQ, DATA_VENCIMENTO, HIST_PGTO, CODCONTASR) values "
        "(gen_id(GEN_COMISSOES_ID, 1), '2', :VENDA, 0, '1', :NOME, :DATA, '1', :V, :V, '', :VALOR, :DATA, '', 0, "
        ":COM, :DTVEN, '0', :PARCELA)"));
    std::unique_ptr<db::Statement> architect;
    if (rows.withArchitect)
        architect = std::make_unique<db::Statement>(tr, QStringLiteral(
            "insert into COMIARQ (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, REP_COM, "
            "ARQUITETO, VALOR, ENTREGA, DESCONTO, COMISSAO_ARQ, DATA_VENCIMENTO, HIST_PGTO, CODCONTASR) values "
            "(gen_id(GEN_COMIARQ_ID, 1), '2', :VENDA, 0, '1', :NOME, :DATA, '', '', :V, '', :VALOR, :DATA, 0, 0, "
            ":DTVEN, '0', :PARCELA)"));
    std::vector<db::Statement*> statements{&receivable, &seller};
    if (architect)
        statements.push_back(architect.get());
    for (db::Statement* st : statements) {
        st->bind(QStringLiteral("VENDA"), codigo);
        st->bind(QStringLiteral("NOME"), d.customerName);
        st->bind(QStringLiteral("DATA"), d.date);
    }
    receivable.bind(QStringLiteral("VALOR"), rows.instalmentValue);
    seller.bind(QStringLiteral("V"), d.sellerName);
    seller.bind(QStringLiteral("VALOR"), rows.documentValue);
    seller.bind(QStringLiteral("COM"), rows.sellerCommission);
    if (architect) {
        architect->bind(QStringLiteral("V"), d.sellerName);
        architect->bind(QStringLiteral("VALOR"), rows.documentValue);
    }
    for (std::size_t k = 0; k < dues.size(); ++k) {
        receivable.bind(QStringLiteral("DTVEN"), dues[k]);
        receivable.bind(QStringLiteral("SEQU"), static_cast<int>(k) + 1);
        receivable.execute();
        const int instalment = receivable.value(0).toInt();
        for (std::size_t s = 1; s < statements.size(); ++s) {
            statements[s]->bind(QStringLiteral("DTVEN"), dues[k]);
            statements[s]->bind(QStringLiteral("PARCELA"), instalment);
            statements[s]->execute();
        }
    }
}

} // namespace orderbench
