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
    void freeSlabs() { run(*database, QStringLiteral("update CHAPA set STATUS = '0', C_VENDA = null where NUMERO starting with 'BENCH'")); }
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
        db::Transaction tr(*f.database, db::TransactionParams::posting());
        orderbench::readParametersAndCustomer(tr, d.customer);
        const orderbench::WorkRows work = orderbench::readWorkRows(tr);
        orderbench::readProducts(tr, std::vector<int>(work.keys.size(), 1));
        const std::vector<QDate> dues = orderbench::readInstalmentDues(tr);
        const int firstItem = orderbench::setWorkRowTotals(tr, work.keys, 300, 3);
        const int codigo = static_cast<int>(tr.genId(QStringLiteral("GEN_MOVIMENTO_ID")));
        db::Statement header(tr, QStringLiteral(
            "insert into MOVIMENTO (TIPO, TIPO_V, CODCLI, NOMCLI, DATA, VENDEDOR, REP_COM, ARQUITETO, COLOCADOR, "
            "ENTREGA, OBS, DESCONTO, IND_COMARQ, IPI, VALOR, SITUACAO, TIPO_PGTO, COMISSAO_ARQ, CF, COMISSAO_VEN, OBRA, "
            "ENDERECO, COMPLEMENTO, BAIRRO, CIDADE, UF, TELEFONE, CEP, CONTATO, ENGENHEIRO, CT_ENTREGA, PRENTREGA, "
            "USUARIO, ESTOQUE_NFE, ID, CODIGO, VERSAO, N_ORIGEM, S_ORIGEM, ORC_ORIGEM) values ('2', '2', '1', :NOME, "
            ":DATA, :V, :V, '', '', :DATA, '', 0, 0, 0, 9000, 'Não Terceirizado', '1', 0, 0, 450, '', '', '', '', '', "
            "'', '', '', '', '', '0', :PRAZO, :USU, null, '1', :C, 0, :C, 0, :ORC)"));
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
            "PR_CUSTO_INSUMOS, PR_GANHO_LIQ, PR_CUSTO, JUNTA, ITEM_SERV, ACRES_SOMADO, ID, BAIXA_SALDO, BAIXA_PREV) "
            "select :I, :N, '2', :DATA, :V, '1', N_FABRICANTE, COD_PRODUTO, "
            "DESCRICAO, DESCRICAO1, MARCA, :QTDE, :QTDE_M2, UM, UN, round(ICMS, 4), round(TOTAL_ICMS, 4), "
            "PRECO_UNIT, PRECO_VISTA, PRECO_PRAZO, TOTAL_VISTA, TOTAL_PRAZO, GL, DESCONTO, COMPRIMENTO, LARGURA, "
            "AMBIENTE, MAODEOBRA, GRUPO, 450, 450, LINHA, PR_FRETE, PR_ICMS_D, PR_CUSTO_PRODUCAO, PR_CUSTO_FIXO, "
            "PR_CUSTO_INSUMOS, PR_GANHO_LIQ, PR_CUSTO, JUNTA, ITEM_SERV, ACRES_SOMADO, '1', 0, 0 "
            "from X_MOVITEMP where COD1 = :K and USUARIO = :U"));
        items.bind(QStringLiteral("N"), codigo);
        items.bind(QStringLiteral("DATA"), d.date);
        items.bind(QStringLiteral("V"), d.sellerName);
        items.bind(QStringLiteral("U"), kOwner);
        for (std::size_t k = 0; k < work.keys.size(); ++k) {
            items.bind(QStringLiteral("I"), firstItem + static_cast<int>(k));
            items.bind(QStringLiteral("K"), work.keys[k]);
            items.bind(QStringLiteral("QTDE"), 1.0);
            items.bind(QStringLiteral("QTDE_M2"), 3.0);
            items.execute();
        }
        // The stock rule of slabs: each slab sold from free, read where it is taken, naming the
        // document; the document's reserved slabs looked for; the material's balance moved by what
        // its slabs in stock hold.
        const QString takeable = QStringLiteral("NUMERO = :N and (STATUS = '0' or (STATUS = '1' and C_VENDA = :D))");
        db::Statement leaving(tr, QStringLiteral("select CODPRO, coalesce(QTDE_M2, 0) from CHAPA where ") + takeable);
        db::Statement slab(tr, QStringLiteral("update CHAPA set STATUS = :S, C_VENDA = :D where ") + takeable);
        for (const QString& n : work.slabNumbers) {
            leaving.bind(QStringLiteral("N"), n);
            leaving.bind(QStringLiteral("D"), codigo);
            leaving.openCursor();
            while (leaving.fetch()) {
            }
            leaving.closeCursor();
            slab.bind(QStringLiteral("S"), QStringLiteral("2"));
            slab.bind(QStringLiteral("N"), n);
            slab.bind(QStringLiteral("D"), codigo);
            slab.execute();
        }
        db::Statement reserved(tr, QStringLiteral("select NUMERO from CHAPA where C_VENDA = :D and STATUS = '1'"));
        reserved.bind(QStringLiteral("D"), codigo);
        reserved.openCursor();
        while (reserved.fetch()) {
        }
        reserved.closeCursor();
        db::Statement area(tr, QStringLiteral(
            "SELECT COALESCE(SUM(QTDE_M2), 0) AS AREA FROM CHAPA WHERE CODPRO = :P AND STATUS IN ('0', '1')"));
        area.bind(QStringLiteral("P"), 1);
        area.firstRow();
        db::Statement material(tr, QStringLiteral("UPDATE PRODUTOS SET SALDO_M2 = COALESCE(SALDO_M2, 0) + :D WHERE CODIGO = :P"));
        material.bind(QStringLiteral("D"), -90.0);
        material.bind(QStringLiteral("P"), 1);
        material.execute();
        // What of its list the stock no longer holds, kept with the document for a later return.
        db::Statement missing(tr, QStringLiteral(
            "select trim(i.N_FABRICANTE) from MOVIMENTO1 i where i.N_VENDAS = :D and trim(i.N_FABRICANTE) <> '' "
            "and not exists (select 1 from CHAPA c where c.NUMERO = trim(i.N_FABRICANTE))"));
        missing.bind(QStringLiteral("D"), codigo);
        missing.openCursor();
        while (missing.fetch()) {
        }
        missing.closeCursor();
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
