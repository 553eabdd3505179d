// Receiving one instalment in full through the receiving window's posting class, in a copy of the
// shop's ten years of data (bench/scale), beside the fewest statements a bare client needs to store
// the same rows (prepared at their first receipt and kept, each run in a receipt's transaction): the instalment, its
// two commission rows released, the cash-book and credit rows, the account's balance and the
// activity-log line. Every other instalment's commission rows name none, as an earlier version
// wrote them: the class finds them by its order and due date after finding none of its own, the
// bare client by its order and due date at once. The difference is what the class adds: the
// instalment read again under lock, its checks, the account and the order's seller read apart,
// the search for the rows of a receivable no row names, its retry and its row handling.
// The two sides are measured alike: the program's first receipt each way is made before either, on
// a scratch copy, and each side receives the same instalments in a copy of the data of its own,
// attached when the side starts, so that both start on an empty cache and the same rows. (Sharing
// one attachment, the side that ran first paid the program's first use and the first reads of the
// orders both received, and the other appended to the log row the first had grown.)
// Prints the ratio at the end (target <= 1.5x).

#include "ClassVersusBare.h"
#include "PlainClientStatements.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "receivables/ReceiptPosting.h"
#include "scale/ShopData.h"
#include "shell/ActivityLog.h"
#include "shell/Session.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Receipts per variant, the same instalments on each side: as many as the data holds open
// instalments for, up to this.
constexpr int kReceipts = 300;
const QString kConta = QStringLiteral("CAIXA");

void run(db::Database& database, const QString& sql) {
    db::Transaction tr(database);
    db::Statement st(tr, sql);
    st.execute();
    tr.commit();
}

receivables::ReceiptEntry entryFor(const receivables::Instalment& i) {
    receivables::ReceiptEntry e;
    e.date = QDate::currentDate();
    e.dateText = text::dateToStr(e.date);
    e.amount = i.balance();
    e.amountText = text::formatNumber(QStringLiteral("%10.2n"), e.amount);
    e.conta = kConta;
    return e;
}

// Whether the instalment's commission rows were made to name none (every other one).
bool rowsNameNone(std::size_t position) { return position % 2 == 1; }

// The fewest statements a bare client needs to store the same rows, kept prepared from one receipt to
// the next in kept, each run in a posting's transaction as the class runs it: the instalment, its two commission rows (those that
// name it, or, where its rows name none, its order's first pending row of its due date), the
// cash-book and credit rows taking the account's columns and the order's seller as they are
// inserted, the account's balance and the activity-log line.
void receiveByBareStatements(classvsbare::PlainClientStatements& kept, db::Database& database, const receivables::Instalment& i,
                             const receivables::ReceiptEntry& e, bool byOrderAndDay) {
    db::Transaction tr(database, db::TransactionParams::posting(), db::EndAction::Rollback);
    db::Statement& instalment = kept.in(tr, QStringLiteral(
        "update CONTASR set DTPGTO = :DATA, VALOR_PG = round(coalesce(VALOR_PG, 0) + :VALOR, 2), "
        "HIST_PGTO = '1', TIPO = '2', JUROS = 0, MULTA = 0, TARIFA = 0, CARTORIO = 0, DATAD = :DATA, "
        "COMENTARIO = null, VALOR_BAIXA = :VALOR where CODIGO = :C"));
    instalment.bind(QStringLiteral("DATA"), e.date);
    instalment.bind(QStringLiteral("VALOR"), e.amount);
    instalment.bind(QStringLiteral("C"), i.codigo);
    instalment.execute();
    for (const char* table : {"COMISSOES", "COMIARQ"}) {
        db::Statement& release = kept.in(tr, byOrderAndDay
                                      ? QStringLiteral("update %1 set DATA_PGTO = :D, VALOR_PGTO = :A, HIST_PGTO = '1' "
                                                       "where CODIGO = (select min(CODIGO) from %1 where C_VENDA = :V and "
                                                       "DATA_VENCIMENTO = :DV and HIST_PGTO = '0')")
                                                .arg(QLatin1String(table))
                                      : QStringLiteral("update %1 set DATA_PGTO = :D, VALOR_PGTO = :A, HIST_PGTO = '1' "
                                                       "where CODCONTASR = :K and HIST_PGTO = '0'")
                                                .arg(QLatin1String(table)));
        release.bind(QStringLiteral("D"), e.date);
        release.bind(QStringLiteral("A"), e.amount);
        if (byOrderAndDay) {
            release.bind(QStringLiteral("V"), i.cVenda);
            release.bind(QStringLiteral("DV"), i.dtven);
        } else {
            release.bind(QStringLiteral("K"), i.codigo);
        }
        release.execute();
    }
    const QString hist = accounts_payables::receiptHistory(i.cVenda, i.cliente);
    db::Statement& caixa = kept.in(tr, QStringLiteral(
        "insert into CAIXA (CODIGO, BANCO, CONTA, DTLAN, HIST, HIST1, PLCON, TITUL, RECUR, CREDI) "
        "select gen_id(GEN_CAIXA_ID, 1), BANCO, CONTA, :DTLAN, :HIST, :HIST1, :PLCON, TITUL, RECUR, :CREDI "
        "from CONTAS where CONTA = :CONTA"));
    db::Statement& lancre = kept.in(tr, QStringLiteral(
        "insert into LANCRE (CODIGO, BANCO, CONTA, DTLAN, HIST, HIST1, PLCON, TITUL, RECUR, CODFOR, NOMFOR, "
        "PEDIDO, CODVEN, VENDEDOR, CREDI) "
        "select first 1 gen_id(GEN_LANCRE_ID, 1), a.BANCO, a.CONTA, :DTLAN, :HIST, :HIST1, :PLCON, a.TITUL, "
        "a.RECUR, :CODFOR, :NOMFOR, m.CODIGO, f.CODIGO, f.NOME, :CREDI from CONTAS a "
        "left join MOVIMENTO m on m.CODIGO = :V "
        "left join FUNCIONARIOS f on upper(trim(f.NOME)) = upper(trim(m.VENDEDOR)) "
        "where a.CONTA = :CONTA order by case when f.NOME = m.VENDEDOR then 0 else 1 end, f.CODIGO"));
    for (db::Statement* st : {&caixa, &lancre}) {
        st->bind(QStringLiteral("CONTA"), kConta);
        st->bind(QStringLiteral("DTLAN"), e.date);
        st->bind(QStringLiteral("HIST"), hist);
        st->bind(QStringLiteral("HIST1"), hist);
        st->bind(QStringLiteral("PLCON"), accounts_payables::kReceiptPlcon);
        st->bind(QStringLiteral("CREDI"), e.amount);
    }
    lancre.bind(QStringLiteral("CODFOR"), i.cCliente);
    lancre.bind(QStringLiteral("NOMFOR"), i.cliente);
    lancre.bind(QStringLiteral("V"), i.cVenda);
    caixa.execute();
    lancre.execute();
    db::Statement& balance = kept.in(tr, QStringLiteral("update CONTAS set SALDO = round(coalesce(SALDO, 0) + :DELTA, 2) "
                                             "where CONTA = :CONTA"));
    balance.bind(QStringLiteral("DELTA"), e.amount);
    balance.bind(QStringLiteral("CONTA"), kConta);
    balance.execute();
    const QString entry = QStringLiteral("\r%1\r").arg(
        shell::logEntry(receivables::kLogModule, receivables::receiptLogEvent(i, e)));
    db::Statement& log = kept.in(tr, QStringLiteral(
        "update ARQLOG set TEXTO = coalesce(TEXTO, '') || :ENTRADA, USUARIO = :NOME "
        "where CODIGO = (select min(CODIGO) from ARQLOG where DATA = :DATA and CODUSU = :CODUSU)"));
    log.bind(QStringLiteral("ENTRADA"), entry);
    log.bind(QStringLiteral("NOME"), QStringLiteral("OPERADOR"));
    log.bind(QStringLiteral("DATA"), e.date);
    log.bind(QStringLiteral("CODUSU"), 1);
    log.execute();
    if (log.affectedRows() == 0) {
        // The user's first line of the day.
        db::Statement& first = kept.in(tr, QStringLiteral("insert into ARQLOG (CODIGO, DATA, TEXTO, CODUSU, USUARIO) "
                                               "values (gen_id(GEN_ARQLOG_ID, 1), :DATA, :ENTRADA, 1, 'OPERADOR')"));
        first.bind(QStringLiteral("DATA"), e.date);
        first.bind(QStringLiteral("ENTRADA"), entry);
        first.execute();
    }
    tr.commit();
}

struct Fixture {
    QTemporaryDir dir;
    QString classCopy, bareCopy;                         // the same data, one copy for each side
    std::vector<receivables::Instalment> instalments;   // open instalments, one per receipt

    Fixture() {
        const scale::ShopSizes sizes = scale::ShopSizes::fromEnvironment();
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("OPERADOR"), QString(), QStringLiteral("N")});
        // The account first, then the copies: each is the same file, and no attachment has read it.
        const QString shop = scale::copyOfShopDatabase(sizes, dir.filePath(QStringLiteral("shop.fdb")));
        {
            std::unique_ptr<db::Database> database = db::Database::attach(shop, db::ConnectOptions{});
            run(*database, QStringLiteral("insert into CONTAS (CONTA, BANCO, DESCRI, TITUL, RECUR) "
                                          "values ('CAIXA', '341', 'CAIXA', 'MARMORARIA', 'PROPRIO')"));
            // Open instalments of orders; the shop's data holds the seller's and architect's rows of each.
            db::Transaction tr(*database);
            db::Statement open(tr, QStringLiteral("select first %1 %2 from CONTASR where HIST_PGTO = '0' order by CODIGO desc")
                                       .arg(kReceipts)
                                       .arg(receivables::instalmentColumns()));
            open.openCursor();
            while (open.fetch())
                instalments.push_back(receivables::instalmentFrom(open));
            open.closeCursor();
            tr.commit();
            // Every other instalment's rows name none, as an earlier version's.
            for (std::size_t n = 0; n < instalments.size(); ++n)
                if (rowsNameNone(n))
                    for (const char* table : {"COMISSOES", "COMIARQ"})
                        run(*database, QStringLiteral("update %1 set CODCONTASR = null where CODCONTASR = %2")
                                           .arg(QLatin1String(table))
                                           .arg(instalments[n].codigo));
        }
        classCopy = dir.filePath(QStringLiteral("class.fdb"));
        bareCopy = dir.filePath(QStringLiteral("bare.fdb"));
        QFile::copy(shop, classCopy);
        QFile::copy(shop, bareCopy);
        // What the program does once, on its first receipt whatever the data (the engine's and the
        // libraries' first use), done before either side on the scratch copy, one receipt each way:
        // it once fell on the side that ran first, most of that side's figure at 2 %.
        if (instalments.size() >= 2) {
            std::unique_ptr<db::Database> database = db::Database::attach(shop, db::ConnectOptions{});
            receivables::ReceiptPosting(*database).receive(instalments[0], entryFor(instalments[0]));
            classvsbare::PlainClientStatements kept;
            receiveByBareStatements(kept, *database, instalments[1], entryFor(instalments[1]), rowsNameNone(1));
        }
        QFile::remove(shop);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ReceiptClass(benchmark::State& state) {
    Fixture& f = fixture();
    const std::unique_ptr<db::Database> database = db::Database::attach(f.classCopy, db::ConnectOptions{});
    receivables::ReceiptPosting posting(*database);
    double total = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const receivables::Instalment& i = f.instalments.at(next++);
        const double t0 = classvsbare::threadSeconds();
        benchmark::DoNotOptimize(posting.receive(i, entryFor(i)).settled);
        total += classvsbare::threadSeconds() - t0;
    }
    classvsbare::secondsPerRun()["class"] = total / static_cast<double>(state.iterations());
}

void BM_BareStatements(benchmark::State& state) {
    Fixture& f = fixture();
    const std::unique_ptr<db::Database> database = db::Database::attach(f.bareCopy, db::ConnectOptions{});
    classvsbare::PlainClientStatements kept;
    double total = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const bool byOrderAndDay = rowsNameNone(next);
        const receivables::Instalment& i = f.instalments.at(next++);
        const receivables::ReceiptEntry e = entryFor(i);
        const double t0 = classvsbare::threadSeconds();
        receiveByBareStatements(kept, *database, i, e, byOrderAndDay);
        total += classvsbare::threadSeconds() - t0;
    }
    classvsbare::secondsPerRun()["bare"] = total / static_cast<double>(state.iterations());
}

} // namespace

int main(int argc, char** argv) {
    return classvsbare::runAndCompare(argc, argv, "receiving one instalment", [] {
        const Fixture& f = fixture();
        const auto receipts = static_cast<benchmark::IterationCount>(f.instalments.size());
        if (receipts == 0) {
            std::printf("no open instalments to receive in this data\n");
            return;
        }
        // The bare statements run first, or the class with TARVO_RECEIPT_CLASS_FIRST set: the ratio
        // is measured both ways.
        const bool classFirst = qEnvironmentVariableIsSet("TARVO_RECEIPT_CLASS_FIRST");
        for (const bool bare : {!classFirst, classFirst})
            benchmark::RegisterBenchmark(bare ? "BM_BareStatements" : "BM_ReceiptClass", bare ? BM_BareStatements : BM_ReceiptClass)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(receipts);
    });
}
