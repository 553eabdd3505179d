// Posting an order of 50 items and 6 instalments through the posting class into a copy of the
// shop's ten years of data (bench/scale), beside the fewest statements a plain client needs to store
// the same rows (prepared at their first posting and kept, each run in a posting's transaction), so the difference is what the
// class adds: its reads, rules, checks and row handling.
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
    classvsbare::PlainClientStatements kept;   // the bare side's, on the database above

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

// The fewest statements a plain client needs to store the same rows, in a posting's transaction:
// the header, the work rows' item keys, the items copied from them, the products' stock, and the
// instalments with their commission rows, each kind of row by one statement.
void BM_BareStatements(benchmark::State& state) {
    Fixture& f = fixture();
    const orders_products::PostingDocument& d = f.document;
    double total = 0;
    for (auto _ : state) {
        const double t0 = classvsbare::threadSeconds();
        db::Transaction tr(*f.database, db::TransactionParams::posting());
        // The key drawn apart: a key drawn in a derived table is drawn again where each column names it.
        const int codigo = static_cast<int>(f.kept.genId(tr, QStringLiteral("GEN_MOVIMENTO_ID")));
        db::Statement& header = f.kept.in(tr, QStringLiteral(
            "insert into MOVIMENTO (TIPO, TIPO_V, CODCLI, NOMCLI, DATA, VENDEDOR, REP_COM, ARQUITETO, COLOCADOR, "
            "ENTREGA, OBS, DESCONTO, IND_COMARQ, IPI, VALOR, SITUACAO, TIPO_PGTO, COMISSAO_ARQ, CF, COMISSAO_VEN, OBRA, "
            "ENDERECO, COMPLEMENTO, BAIRRO, CIDADE, UF, TELEFONE, CEP, CONTATO, ENGENHEIRO, CT_ENTREGA, PRENTREGA, "
            "USUARIO, ESTOQUE_NFE, CODIGO, VERSAO, N_ORIGEM, S_ORIGEM, ORC_ORIGEM) values ('2', '2', '1', :NOME, :DATA, "
            ":V, :V, '', '', :HOJE, '', 0, 0, 0, 15000, 'Não Terceirizado', '1', 0, 0, 750, :OBRA, :END, '', :B, :CID, "
            ":UF, :TEL, '', '', '', '0', '', :USU, '0', :C, 0, :C, 0, :ORC)"));
        header.bind(QStringLiteral("NOME"), d.customerName);
        header.bind(QStringLiteral("DATA"), d.date);
        header.bind(QStringLiteral("HOJE"), QDate::currentDate());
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
        orderbench::giveWorkRowsTheirItemKeys(f.kept, tr);
        orderbench::copyWorkRowsIntoItems(f.kept, tr, codigo, d, 750, false);
        // Each product's stock less what its items take.
        db::Statement& stock = f.kept.in(tr, QStringLiteral(
            "merge into PRODUTOS p using (select cast(COD_PRODUTO as integer) as C, sum(QTDE) as Q from X_MOVITEMP "
            "where USUARIO = :U group by 1) m on p.CODIGO = m.C "
            "when matched then update set SALDO_M2 = coalesce(p.SALDO_M2, 0) - m.Q"));
        stock.bind(QStringLiteral("U"), kOwner);
        stock.execute();
        orderbench::insertInstalmentRows(f.kept, tr, codigo, d, {.documentValue = 15000, .sellerCommission = 125, .withArchitect = true});
        tr.commit();
        total += classvsbare::threadSeconds() - t0;
    }
    classvsbare::secondsPerRun()["bare"] = total / static_cast<double>(state.iterations());
}


} // namespace

int main(int argc, char** argv) {
    return classvsbare::runAndCompare(argc, argv, "posting a 50-item order with 6 instalments",
                                      [] {
                                          // The data made ready before either side: each side's
                                          // function holds its postings alone (callgrind's figures).
                                          fixture();
                                          classvsbare::registerBothSides(BM_BareStatements, BM_PostingClass, 200);
                                      });
}
