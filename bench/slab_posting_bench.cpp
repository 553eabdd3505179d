// Posting a slab order of 30 slabs and 6 instalments through the posting class into a copy of the
// shop's ten years of data (bench/scale), beside the fewest statements a plain client needs to store
// the same rows (prepared at their first posting and kept, each run in a posting's transaction), so the difference is what the
// class adds: its reads, rules, checks, the guarded slab statuses and row handling. The slabs are set
// free again between runs, outside the time measured.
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
    classvsbare::PlainClientStatements kept;   // the bare side's, on the database above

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

// The fewest statements a plain client needs to store the same rows, in a posting's transaction:
// the header, the work rows' item keys, the items copied from them, the slabs sold to the document,
// the material's balance less their area, and the instalments with their seller's commission rows,
// each kind of row by one statement.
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
            "USUARIO, ESTOQUE_NFE, ID, CODIGO, VERSAO, N_ORIGEM, S_ORIGEM, ORC_ORIGEM) values ('2', '2', '1', :NOME, "
            ":DATA, :V, :V, '', '', :HOJE, '', 0, 0, 0, 9000, 'Não Terceirizado', '1', 0, 0, 450, '', '', '', '', '', "
            "'', '', '', '', '', '0', :PRAZO, :USU, null, '1', :C, 0, :C, 0, :ORC)"));
        header.bind(QStringLiteral("NOME"), d.customerName);
        header.bind(QStringLiteral("DATA"), d.date);
        header.bind(QStringLiteral("HOJE"), QDate::currentDate());
        header.bind(QStringLiteral("V"), d.sellerName);
        header.bind(QStringLiteral("PRAZO"), d.deliveryTerm);
        header.bind(QStringLiteral("USU"), d.userName);
        header.bind(QStringLiteral("C"), codigo);
        header.bind(QStringLiteral("ORC"), QStringLiteral("%1/0").arg(codigo));
        header.execute();
        orderbench::giveWorkRowsTheirItemKeys(f.kept, tr);
        orderbench::copyWorkRowsIntoItems(f.kept, tr, codigo, d, 450, true);
        // The document's slabs sold to it, and their material's balance less their area.
        db::Statement& slabs = f.kept.in(tr, QStringLiteral(
            "merge into CHAPA c using (select N_FABRICANTE as N from X_MOVITEMP where USUARIO = :U) m on c.NUMERO = m.N "
            "when matched then update set STATUS = '2', C_VENDA = :D"));
        slabs.bind(QStringLiteral("U"), kOwner);
        slabs.bind(QStringLiteral("D"), codigo);
        slabs.execute();
        db::Statement& material = f.kept.in(tr, QStringLiteral("update PRODUTOS set SALDO_M2 = coalesce(SALDO_M2, 0) + :D where CODIGO = :P"));
        material.bind(QStringLiteral("D"), -90.0);
        material.bind(QStringLiteral("P"), 1);
        material.execute();
        orderbench::insertInstalmentRows(f.kept, tr, codigo, d, {.documentValue = 9000, .sellerCommission = 75});
        tr.commit();
        total += classvsbare::threadSeconds() - t0;
        f.freeSlabs();
    }
    classvsbare::secondsPerRun()["bare"] = total / static_cast<double>(state.iterations());
}


} // namespace

int main(int argc, char** argv) {
    return classvsbare::runAndCompare(argc, argv, "posting a 30-slab order with 6 instalments",
                                      [] {
                                          // The data made ready before either side: each side's
                                          // function holds its postings alone (callgrind's figures).
                                          fixture();
                                          classvsbare::registerBothSides(BM_BareStatements, BM_PostingClass, 200);
                                      });
}
