// Posting an order of 50 items and 6 instalments through the posting class into a copy of the
// shop's ten years of data (bench/scale), beside the same rows written by the bare prepared
// statements it issues (prepared once per posting, run in one transaction), so the difference is what the class adds: its rules, checks and row handling.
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

constexpr int kItems = 50;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database = orderbench::shopReadyToSell(dir);
    orders_products::PostingDocument document = orderbench::instalmentOrder();

    Fixture() {
        // The first products of the shop's data, made ready to sell.
        for (int k = 1; k <= kItems; ++k) {
            run(*database, QStringLiteral("update PRODUTOS set LINHA = '2', SALDO_M2 = 1000000, "
                                          "COMISSAO1 = 5 where CODIGO = :C"), {{QStringLiteral("C"), k}});
            run(*database, QStringLiteral(
                "insert into X_MOVITEMP (COD1, USUARIO, COD_PRODUTO, DESCRICAO, LINHA, QTDE, PRECO_UNIT, TOTAL_VISTA, "
                "AMBIENTE, UN) values (gen_id(GEN_X_MOVITEMP_ID, 1), :U, :C, 'Bancada de granito', '3', 2, 150, 300, "
                "'COZINHA', 'PC')"), {{QStringLiteral("U"), kOwner}, {QStringLiteral("C"), QString::number(k)}});
        }
        orderbench::addInstalments(*database, 2500);
        document.address = {QStringLiteral("Obra"), QStringLiteral("Rua A, 1"), {}, QStringLiteral("Centro"),
                            QStringLiteral("Cidade"), QStringLiteral("ES"), QStringLiteral("3522-0000"), {}, {}, {}};
    }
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
        std::vector<int> products;
        for (int k = 1; k <= kItems; ++k)
            products.push_back(k);
        orderbench::readProducts(tr, products);
        const std::vector<QDate> dues = orderbench::readInstalmentDues(tr);
        const int firstItem = orderbench::setWorkRowTotals(tr, work.keys, 300, 0);
        // The stock rule: the company's setting, then per item what it takes, recorded with it.
        db::Statement setting(tr, QStringLiteral("select first 1 ESTOQUE_NFE from EMPRESA order by CODIGO"));
        setting.firstRow();
        const int codigo = static_cast<int>(tr.genId(QStringLiteral("GEN_MOVIMENTO_ID")));
        db::Statement header(tr, QStringLiteral(
            "insert into MOVIMENTO (TIPO, TIPO_V, CODCLI, NOMCLI, DATA, VENDEDOR, REP_COM, ARQUITETO, COLOCADOR, "
            "ENTREGA, OBS, DESCONTO, IND_COMARQ, IPI, VALOR, SITUACAO, TIPO_PGTO, COMISSAO_ARQ, CF, COMISSAO_VEN, OBRA, "
            "ENDERECO, COMPLEMENTO, BAIRRO, CIDADE, UF, TELEFONE, CEP, CONTATO, ENGENHEIRO, CT_ENTREGA, PRENTREGA, "
            "USUARIO, ESTOQUE_NFE, CODIGO, VERSAO, N_ORIGEM, S_ORIGEM, ORC_ORIGEM) values ('2', '2', '1', :NOME, :DATA, "
            ":V, :V, '', '', :DATA, '', 0, 0, 0, 15000, 'Não Terceirizado', '1', 0, 0, 750, :OBRA, :END, '', :B, :CID, "
            ":UF, :TEL, '', '', '', '0', '', :USU, '0', :C, 0, :C, 0, :ORC)"));
        header.bind(QStringLiteral("NOME"), d.customerName);
        header.bind(QStringLiteral("DATA"), d.date);
        header.bind(QStringLiteral("V"), d.sellerName);
        header.bind(QStringLiteral("OBRA"), d.address.obra);
        header.bind(QStringLiteral("END"), d.address.endereco);
        header.bind(QStringLiteral("B"), d.address.bairro);
        header.bind(QStringLiteral("CID"), d.address.cidade);
        header.bind(QStringLiteral("UF"), d.address.uf);
        header.bind(QStringLiteral("TEL"), d.address.telefone);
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
            "AMBIENTE, MAODEOBRA, GRUPO, 750, 750, LINHA, PR_FRETE, PR_ICMS_D, PR_CUSTO_PRODUCAO, PR_CUSTO_FIXO, "
            "PR_CUSTO_INSUMOS, PR_GANHO_LIQ, PR_CUSTO, JUNTA, ITEM_SERV, ACRES_SOMADO, :ID, :BS, :BP "
            "from X_MOVITEMP where COD1 = :K and USUARIO = :U"));
        items.bind(QStringLiteral("N"), codigo);
        items.bind(QStringLiteral("DATA"), d.date);
        items.bind(QStringLiteral("V"), d.sellerName);
        items.bind(QStringLiteral("U"), kOwner);
        items.bind(QStringLiteral("ID"), QVariant());
        for (std::size_t k = 0; k < work.keys.size(); ++k) {
            items.bind(QStringLiteral("I"), firstItem + static_cast<int>(k));
            items.bind(QStringLiteral("K"), work.keys[k]);
            items.bind(QStringLiteral("QTDE"), 2.0);
            items.bind(QStringLiteral("QTDE_M2"), 0.0);
            items.bind(QStringLiteral("BS"), 2.0);
            items.bind(QStringLiteral("BP"), 0.0);
            items.execute();
        }
        db::Statement stock(tr, QStringLiteral("update PRODUTOS set SALDO_M2 = coalesce(SALDO_M2, 0) + :S where CODIGO = :P"));
        for (int k = 1; k <= kItems; ++k) {
            stock.bind(QStringLiteral("S"), -2.0);
            stock.bind(QStringLiteral("P"), k);
            stock.execute();
        }
        orderbench::insertInstalmentRows(tr, codigo, d, dues, {.instalmentValue = 2500, .documentValue = 15000, .sellerCommission = 125, .withArchitect = true});
        tr.commit();
        total += classvsbare::threadSeconds() - t0;
    }
    classvsbare::secondsPerRun()["bare"] = total / static_cast<double>(state.iterations());
}

BENCHMARK(BM_BareStatements)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_PostingClass)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv) { return classvsbare::runAndCompare(argc, argv, "posting a 50-item order with 6 instalments"); }
