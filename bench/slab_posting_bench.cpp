// Posting a slab order of 30 slabs and 6 instalments through the posting class into a copy of the
// shop's ten years of data (bench/scale), beside the same rows written by the bare prepared
// statements it issues (prepared once per posting, run in one transaction), so the difference is
// what the class adds: its rules, checks, the guarded slab statuses and row handling. The slabs are
// set free again between runs, outside the time measured.
// Prints the ratio at the end (target <= 1.5x).

#include "ClassVersusBare.h"

#include "orders_products/OrderPosting.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "scale/ShopData.h"

#include <QTemporaryDir>
#include <QVariant>

#include <memory>

namespace {

constexpr int kSlabs = 30;
constexpr int kInstalments = 6;
constexpr int kOwner = 1;

void run(db::Database& database, const QString& sql, const QVariantMap& params = {}) {
    db::Transaction tr(database);
    db::Statement st(tr, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        st.bind(it.key(), it.value());
    st.execute();
    tr.commit();
}

QString slabNumber(int k) { return QStringLiteral("BENCH%1").arg(k, 4, 10, QLatin1Char('0')); }

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;
    orders_products::PostingDocument document;

    Fixture() {
        db::ConnectOptions o;
        const QString path = scale::copyOfShopDatabase(scale::ShopSizes::fromEnvironment(),
                                                       dir.filePath(QStringLiteral("bench.fdb")));
        database = db::Database::attach(path, o);
        run(*database, QStringLiteral("update CLIENTES set CLI_NOME = 'CLIENTE', CLI_CPF = '529.982.247-25' "
                                      "where CLI_NUMERO = 1"));
        run(*database, QStringLiteral("insert into TABDESH (CODIGO, DESCRI) values (1, 'BOLETO')"));
        run(*database, QStringLiteral("update PRODUTOS set LINHA = '1', COMISSAO1 = 5 where CODIGO = 1"));
        for (int k = 1; k <= kSlabs; ++k) {
            run(*database, QStringLiteral("insert into CHAPA (CODIGO, NUMERO, STATUS, CODPRO, QTDE_M2) "
                                          "values (gen_id(GEN_CHAPA_ID, 1), :N, '0', 1, 3)"),
                {{QStringLiteral("N"), slabNumber(k)}});
            run(*database, QStringLiteral(
                "insert into X_MOVITEMP (COD1, USUARIO, N_FABRICANTE, COD_PRODUTO, DESCRICAO, LINHA, QTDE, COMPRIMENTO, "
                "LARGURA, PRECO_UNIT, QTDE_M2, TOTAL_VISTA, AMBIENTE, UN) values (gen_id(GEN_X_MOVITEMP_ID, 1), :U, :N, '1', "
                "'Granito', '1', 1, 2.5, 1.2, 100, 3, 300, 'COZINHA', 'M2')"),
                {{QStringLiteral("U"), kOwner}, {QStringLiteral("N"), slabNumber(k)}});
        }
        for (int k = 1; k <= kInstalments; ++k)
            run(*database, QStringLiteral("insert into X_PARCETEMP (COD1, PARCELA, VENCIMENTO, VALOR, USUARIO) "
                                          "values (gen_id(GEN_X_PARCETEMP_ID, 1), :P, :D, 1500, :U)"),
                {{QStringLiteral("P"), QString::number(k)}, {QStringLiteral("D"), QDate::currentDate().addMonths(k)},
                 {QStringLiteral("U"), kOwner}});
        document.mode = QStringLiteral("1");
        document.slabDocument = true;
        document.order = true;
        document.payment = orders_products::PaymentTerms::Instalments;
        document.customer = 1;
        document.customerName = QStringLiteral("CLIENTE");
        document.date = QDate::currentDate();
        document.sellerCode = QStringLiteral("1");
        document.sellerName = QStringLiteral("VENDEDOR");
        document.deliveryTerm = QStringLiteral("10 dias");
        document.instalmentForm = QStringLiteral("1");
        document.userName = QStringLiteral("OPERADOR");
    }

    // The slabs back in the stock for the next run.
    void freeSlabs() { run(*database, QStringLiteral("update CHAPA set STATUS = '0' where NUMERO starting with 'BENCH'")); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_PostingClass(benchmark::State& state) {
    Fixture& f = fixture();
    double total = 0;
    for (auto _ : state) {
        const double t0 = classvsbare::threadSeconds();
        orders_products::OrderPosting posting(*f.database, kOwner);
        benchmark::DoNotOptimize(posting.post(f.document).codigo);
        total += classvsbare::threadSeconds() - t0;
        f.freeSlabs();
    }
    classvsbare::secondsPerRun()["class"] = total / static_cast<double>(state.iterations());
}

// The statements the posting issues, prepared once per posting, run for the same rows.
void BM_BareStatements(benchmark::State& state) {
    Fixture& f = fixture();
    const orders_products::PostingDocument& d = f.document;
    double total = 0;
    for (auto _ : state) {
        const double t0 = classvsbare::threadSeconds();
        db::Transaction tr(*f.database);
        db::Statement param(tr, QStringLiteral("select first 1 CL, RT, IND_SER, CONTROLE, OSI, IPI, LIMITE_C1, LIMITE_C2, "
                                               "LIMITE_C3, LIMITE_C4, LIMITE_C5, REDUTOR_1, REDUTOR_2, REDUTOR_3, REDUTOR_4, "
                                               "REDUTOR_5, LIMIRT, PAR1, PAR2 from PARAM order by CODIGO"));
        param.openCursor();
        param.fetch();
        param.closeCursor();
        db::Statement customer(tr, QStringLiteral("select CLI_CPF from CLIENTES where CLI_NUMERO = :N"));
        customer.bind(QStringLiteral("N"), d.customer);
        customer.openCursor();
        customer.fetch();
        customer.closeCursor();
        db::Statement rows(tr, QStringLiteral(
            "select m.COD1, m.LINHA, m.UN, m.QTDE, m.PRECO_UNIT, m.COMPRIMENTO, m.LARGURA, m.TOTAL_PRAZO, "
            "m.TOTAL_VISTA, m.QTDE_M2, m.COD_PRODUTO, m.ITEM_SERV, s.CODIGO, s.INDICE, m.ICMS, m.ACRES_SOMADO, "
            "m.EXCLUIR, m.N_FABRICANTE from X_MOVITEMP m left join SERVICO s on s.CODIGO = m.ITEM_SERV "
            "where m.USUARIO = :U order by m.AMBIENTE, m.JUNTA, m.COD1"));
        rows.bind(QStringLiteral("U"), kOwner);
        rows.openCursor();
        std::vector<int> keys;
        QStringList numbers;
        while (rows.fetch()) {
            keys.push_back(rows.value(0).toInt());
            numbers << rows.value(17).toString();
        }
        rows.closeCursor();
        db::Statement product(tr, QStringLiteral("select LINHA, COMISSAO1 from PRODUTOS where CODIGO = :C"));
        for (std::size_t k = 0; k < keys.size(); ++k) {
            product.bind(QStringLiteral("C"), 1);
            product.openCursor();
            product.fetch();
            product.closeCursor();
        }
        db::Statement parcels(tr, QStringLiteral(
            "select PARCELA, VENCIMENTO, VALOR from X_PARCETEMP where USUARIO = :U order by PARCELA, COD1"));
        parcels.bind(QStringLiteral("U"), kOwner);
        parcels.openCursor();
        std::vector<QDate> dues;
        while (parcels.fetch())
            dues.push_back(parcels.value(1).toDate());
        parcels.closeCursor();
        db::Statement work(tr, QStringLiteral(
            "update X_MOVITEMP set TOTAL_VISTA = :T, QTDE_M2 = :M where COD1 = :K and USUARIO = :U"));
        work.bind(QStringLiteral("U"), kOwner);
        for (int key : keys) {
            work.bind(QStringLiteral("T"), 300.0);
            work.bind(QStringLiteral("M"), 3.0);
            work.bind(QStringLiteral("K"), key);
            work.execute();
        }
        const int codigo = static_cast<int>(tr.genId(QStringLiteral("GEN_MOVIMENTO_ID")));
        db::Statement header(tr, QStringLiteral(
            "insert into MOVIMENTO (TIPO, TIPO_V, CODCLI, NOMCLI, DATA, VENDEDOR, REP_COM, ARQUITETO, COLOCADOR, "
            "ENTREGA, OBS, DESCONTO, IND_COMARQ, IPI, VALOR, SITUACAO, TIPO_PGTO, COMISSAO_ARQ, CF, COMISSAO_VEN, OBRA, "
            "ENDERECO, COMPLEMENTO, BAIRRO, CIDADE, UF, TELEFONE, CEP, CONTATO, ENGENHEIRO, CT_ENTREGA, PRENTREGA, "
            "USUARIO, ID, CODIGO, N_ORIGEM, S_ORIGEM, ORC_ORIGEM) values ('2', '2', '1', :NOME, :DATA, :V, :V, '', '', "
            ":DATA, '', 0, 0, 0, 9000, 'Não Terceirizado', '1', 0, 0, 450, '', '', '', '', '', '', '', '', '', '', '0', "
            ":PRAZO, :USU, '1', :C, :C, 0, :ORC)"));
        header.bind(QStringLiteral("NOME"), d.customerName);
        header.bind(QStringLiteral("DATA"), d.date);
        header.bind(QStringLiteral("V"), d.sellerName);
        header.bind(QStringLiteral("PRAZO"), d.deliveryTerm);
        header.bind(QStringLiteral("USU"), d.userName);
        header.bind(QStringLiteral("C"), codigo);
        header.bind(QStringLiteral("ORC"), QStringLiteral("%1/0").arg(codigo));
        header.execute();
        db::Statement items(tr, QStringLiteral(
            "insert into MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO, DATA, VENDEDOR, CODCLI, N_FABRICANTE, COD_PRODUTO, "
            "DESCRICAO, DESCRICAO1, MARCA, QTDE, QTDE_M2, UM, UN, ICMS, TOTAL_ICMS, PRECO_UNIT, PRECO_VISTA, "
            "PRECO_PRAZO, TOTAL_VISTA, TOTAL_PRAZO, GL, DESCONTO, COMPRIMENTO, LARGURA, AMBIENTE, MAODEOBRA, GRUPO, "
            "COMISSAO_VISTA, COMISSAO_PRAZO, TIPO_ITEM, PR_FRETE, PR_ICMS_D, PR_CUSTO_PRODUCAO, PR_CUSTO_FIXO, "
            "PR_CUSTO_INSUMOS, PR_GANHO_LIQ, PR_CUSTO, JUNTA, ITEM_SERV, ACRES_SOMADO, ID) "
            "select gen_id(GEN_MOVIMENTO1_ID, 1), :N, '2', :DATA, :V, '1', N_FABRICANTE, COD_PRODUTO, "
            "DESCRICAO, DESCRICAO1, MARCA, round(QTDE, 4), QTDE_M2, UM, UN, round(ICMS, 4), round(TOTAL_ICMS, 4), "
            "PRECO_UNIT, PRECO_VISTA, PRECO_PRAZO, TOTAL_VISTA, TOTAL_PRAZO, GL, DESCONTO, COMPRIMENTO, LARGURA, "
            "AMBIENTE, MAODEOBRA, GRUPO, 450, 450, LINHA, PR_FRETE, PR_ICMS_D, PR_CUSTO_PRODUCAO, PR_CUSTO_FIXO, "
            "PR_CUSTO_INSUMOS, PR_GANHO_LIQ, PR_CUSTO, JUNTA, ITEM_SERV, ACRES_SOMADO, '1' "
            "from X_MOVITEMP where COD1 = :K and USUARIO = :U"));
        items.bind(QStringLiteral("N"), codigo);
        items.bind(QStringLiteral("DATA"), d.date);
        items.bind(QStringLiteral("V"), d.sellerName);
        items.bind(QStringLiteral("U"), kOwner);
        for (int key : keys) {
            items.bind(QStringLiteral("K"), key);
            items.execute();
        }
        db::Statement slab(tr, QStringLiteral("update CHAPA set STATUS = '2' where NUMERO = :N and STATUS = '0'"));
        for (const QString& n : numbers) {
            slab.bind(QStringLiteral("N"), n);
            slab.execute();
        }
        db::Statement removed(tr, QStringLiteral("delete from X_MOVITEMP where USUARIO = :U and EXCLUIR = 'X'"));
        removed.bind(QStringLiteral("U"), kOwner);
        removed.execute();
        db::Statement receivable(tr, QStringLiteral(
            "insert into CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, HIST_PGTO, "
            "FPGTO, SEQU, TIPO) values (gen_id(GEN_CONTASR_ID, 1), :VENDA, 1, :NOME, :DATA, :DTVEN, 1500, 0, '0', "
            "'1', :SEQU, '0')"));
        db::Statement seller(tr, QStringLiteral(
            "insert into COMISSOES (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, REP_COM, "
            "ARQUITETO, VALOR, ENTREGA, OBS, DESCONTO, COMISSAO_ARQ, DATA_VENCIMENTO, HIST_PGTO) values "
            "(gen_id(GEN_COMISSOES_ID, 1), '2', :VENDA, 0, '1', :NOME, :DATA, '1', :V, :V, '', 9000, :DATA, '', 0, 75, "
            ":DTVEN, '0')"));
        for (db::Statement* st : {&receivable, &seller}) {
            st->bind(QStringLiteral("VENDA"), codigo);
            st->bind(QStringLiteral("NOME"), d.customerName);
            st->bind(QStringLiteral("DATA"), d.date);
        }
        seller.bind(QStringLiteral("V"), d.sellerName);
        for (std::size_t k = 0; k < dues.size(); ++k) {
            receivable.bind(QStringLiteral("DTVEN"), dues[k]);
            receivable.bind(QStringLiteral("SEQU"), static_cast<int>(k) + 1);
            receivable.execute();
            seller.bind(QStringLiteral("DTVEN"), dues[k]);
            seller.execute();
        }
        tr.commit();
        total += classvsbare::threadSeconds() - t0;
        f.freeSlabs();
    }
    classvsbare::secondsPerRun()["bare"] = total / static_cast<double>(state.iterations());
}

BENCHMARK(BM_BareStatements)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_PostingClass)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv) { return classvsbare::runAndCompare(argc, argv, "posting a 30-slab order with 6 instalments"); }
