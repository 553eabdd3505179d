// Posting a slab order of 30 slabs and 6 instalments through the posting class into a copy of the
// shop's ten years of data (bench/scale), beside the same rows written by the bare prepared
// statements it issues (prepared once per posting, run in one transaction), so the difference is
// what the class adds: its rules, checks, the guarded slab statuses and row handling. The slabs are
// set free again between runs, outside the time measured.
// Prints the ratio at the end (target <= 1.5x).

#include "ClassVersusBare.h"
#include "OrderPostingSetup.h"

#include "orders_products/OrderPosting.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QTemporaryDir>
#include <QVariant>

#include <memory>

namespace {

using orderbench::kOwner;
using orderbench::run;

constexpr int kSlabs = 30;

QString slabNumber(int k) { return QStringLiteral("BENCH%1").arg(k, 4, 10, QLatin1Char('0')); }

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database = orderbench::shopReadyToSell(dir);
    orders_products::PostingDocument document = orderbench::instalmentOrder();

    Fixture() {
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
        orderbench::addInstalments(*database, 1500);
        document.slabDocument = true;
        document.deliveryTerm = QStringLiteral("10 dias");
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
        orderbench::readParametersAndCustomer(tr, d.customer);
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
        const std::vector<QDate> dues = orderbench::readInstalmentDues(tr);
        orderbench::setWorkRowTotals(tr, keys, 300, 3);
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
        orderbench::insertInstalmentRows(tr, codigo, d, dues, {.instalmentValue = 1500, .documentValue = 9000, .sellerCommission = 75});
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
