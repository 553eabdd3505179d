// The dataset beside the bare client: walking 100,000 rows and appending 100,000 rows.
// Prints each pair's ratio at the end (targets: fetch <= 1.3x, insert <= 1.5x).

#include "Figures.h"

#include "platform/db/Database.h"
#include "platform/db/FbClient.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <ctime>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// The same count is written out as 100000 in the block that fills ITENS and in the texts main
// prints, so a change here has to be made there too.
constexpr int kRows = 100000;
// Filled by record under one name per benchmark and read by main once all have run.
std::map<std::string, double> secondsPerRun;

// A new empty table for each insert run, so neither side pays for cleaning up the last one's rows.
void recreateTargetTable(db::Database& database) {
    // RECREATE drops the table if it exists and creates it again, so the first run needs no
    // special case and the keys 1 to 100,000 are free each time.
    database.executeImmediate(QStringLiteral("RECREATE TABLE NOVOS (CODIGO INTEGER NOT NULL PRIMARY KEY, "
                                             "DESCRICAO VARCHAR(60), VALOR NUMERIC(15,2), DATA DATE)"));
}

// Members are destroyed in reverse order, so the database is closed before dir deletes the file
// under it.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;
    Fixture() {
        db::ConnectOptions o;
        // With forced writes off the engine leaves page writes to the operating system's cache
        // instead of waiting for the disk at each one.
        o.forcedWrites = false;
        database = db::Database::create(dir.filePath(QStringLiteral("bench.fdb")), o);
        database->executeImmediate(QStringLiteral(
            "CREATE TABLE ITENS (CODIGO INTEGER NOT NULL PRIMARY KEY, N_VENDAS INTEGER, DESCRICAO VARCHAR(60), "
            "QTDE NUMERIC(15,2), VALOR NUMERIC(15,2), DATA DATE, UNIDADE CHAR(2), OBS VARCHAR(100))"));
        // The rows are generated inside the engine, in one statement. The integer division puts
        // three rows on each N_VENDAS: rows 3, 4 and 5 get 1, while rows 1 and 2 get 0.
        database->executeImmediate(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100000) DO BEGIN "
            "INSERT INTO ITENS VALUES (:I, :I / 3, 'Granito São Gabriel polido ' || :I, 2.5, 199.9, "
            "CURRENT_TIMESTAMP, 'M2', 'obs'); I = I + 1; END END"));
    }
};

// Built at the first call, which each benchmark makes before its timed loop, so filling ITENS is
// in no figure.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Called once after the loop, when the iteration count is final: 1.5 s over 5 iterations records
// 0.3. If the library calls a benchmark again with more iterations, the last call's figure
// replaces the earlier one.
void record(benchmark::State& state, const char* name, double seconds) {
    secondsPerRun[name] = seconds / static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

// CPU time of this thread: the embedded engine does the work on the caller's thread, and other
// programs running on the machine do not count, so the ratios hold still between runs.
double now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The time covers starting the transaction, preparing, and walking the rows, as in BM_FetchQuery.
// The transaction ends after the clock is read, on both sides.
void BM_FetchBare(benchmark::State& state) {
    auto& f = fixture();
    double total = 0;
    for (auto _ : state) {
        const double t0 = now();
        db::Transaction tr(*f.database);
        db::fb::Status st;
        const char* sql = "SELECT * FROM ITENS";
        // Length 0 means the text ends at its null character, and the 1 after it is the SQL
        // dialect.
        Firebird::IStatement* stmt = f.database->handle()->prepare(&st, tr.handle(), 0, sql, 1, 0);
        Firebird::IMessageMetadata* out = stmt->getOutputMetadata(&st);
        // Room for one row: each fetch overwrites the one before.
        std::vector<unsigned char> buffer(out->getMessageLength(&st));
        Firebird::IResultSet* rs = stmt->openCursor(&st, tr.handle(), nullptr, nullptr, out, 0);
        int n = 0;
        // At the end of the rows fetchNext returns a code other than RESULT_OK, which stops the
        // loop. Rows are counted, not decoded.
        while (rs->fetchNext(&st, buffer.data()) == Firebird::IStatus::RESULT_OK)
            ++n;
        // A successful close or free also gives up the interface itself, so only the metadata
        // needs release. The cursor is closed before its statement is freed.
        rs->close(&st);
        out->release();
        stmt->free(&st);
        benchmark::DoNotOptimize(n);
        total += now() - t0;
    }
    record(state, "fetch_bare", total);
}

void BM_FetchQuery(benchmark::State& state) {
    auto& f = fixture();
    double total = 0;
    for (auto _ : state) {
        const double t0 = now();
        db::Transaction tr(*f.database);
        db::Query q(tr, QStringLiteral("SELECT * FROM ITENS"));
        q.open();
        int n = 0;
        // No field is read here either, so the ratio compares walking the rows and not converting
        // their values.
        for (; !q.eof(); q.next())
            ++n;
        benchmark::DoNotOptimize(n);
        total += now() - t0;
    }
    record(state, "fetch_query", total);
}

void BM_InsertBare(benchmark::State& state) {
    auto& f = fixture();
    double total = 0;
    for (auto _ : state) {
        // Done before the clock is read, so the ratio leaves it out; the time the library itself
        // prints for the benchmark includes it.
        recreateTargetTable(*f.database);
        const double t0 = now();
        db::Transaction tr(*f.database);
        db::fb::Status st;
        const char* sql = "INSERT INTO NOVOS (CODIGO, DESCRICAO, VALOR, DATA) VALUES (?, ?, ?, ?)";
        // Prepared in dialect 1, where NUMERIC(15,2) is a double and DATE carries a time of day.
        // The double and ISC_TIMESTAMP written into the message below rely on that.
        Firebird::IStatement* stmt = f.database->handle()->prepare(&st, tr.handle(), 0, sql, 1, 0);
        Firebird::IMessageMetadata* in = stmt->getInputMetadata(&st);
        std::vector<unsigned char> buffer(in->getMessageLength(&st), 0);
        const unsigned oId = in->getOffset(&st, 0), oDesc = in->getOffset(&st, 1), oVal = in->getOffset(&st, 2),
                       oData = in->getOffset(&st, 3);
        // A null indicator of 0 says the value is present. No row has a null, so setting them once
        // covers the whole loop.
        for (unsigned i = 0; i < 4; ++i)
            *reinterpret_cast<short*>(&buffer[in->getNullOffset(&st, i)]) = 0;
        for (int i = 1; i <= kRows; ++i) {
            // Each row's values are put into the message as they come, the date included.
            const ISC_TIMESTAMP ts{db::fb::util()->encodeDate(2026, 12, 13), db::fb::util()->encodeTime(10, 0, 0, 0)};
            *reinterpret_cast<ISC_LONG*>(&buffer[oId]) = i;
            // A VARCHAR in the message is a two-byte length followed by the bytes, counted in
            // UTF-8: "Mármore Carrara 1" has 17 characters but takes 18 bytes. The longest text,
            // for row 100000, takes 23, well within the column's 60 characters.
            const QByteArray d = QStringLiteral("Mármore Carrara %1").arg(i).toUtf8();
            *reinterpret_cast<unsigned short*>(&buffer[oDesc]) = static_cast<unsigned short>(d.size());
            std::memcpy(&buffer[oDesc + 2], d.constData(), static_cast<size_t>(d.size()));
            *reinterpret_cast<double*>(&buffer[oVal]) = i * 1.5;
            *reinterpret_cast<ISC_TIMESTAMP*>(&buffer[oData]) = ts;
            stmt->execute(&st, tr.handle(), in, buffer.data(), nullptr, nullptr);
        }
        in->release();
        stmt->free(&st);
        // The commit is inside the timed part on both insert sides.
        tr.commit();
        total += now() - t0;
    }
    record(state, "insert_bare", total);
}

void BM_InsertQuery(benchmark::State& state) {
    auto& f = fixture();
    double total = 0;
    // The same date and time the bare side encodes, so both store equal rows.
    const QDateTime when(QDate(2026, 12, 13), QTime(10, 0));
    for (auto _ : state) {
        recreateTargetTable(*f.database);
        const double t0 = now();
        db::Transaction tr(*f.database);
        // The condition is never true, so no row is fetched: the query only supplies the columns
        // that append fills.
        db::Query q(tr, QStringLiteral("SELECT * FROM NOVOS WHERE 1 = 0"));
        q.open();
        // The four fields are looked up once and their references used for every row, which relies
        // on their staying valid across append and post.
        db::Field& codigo = q.fieldByName(QStringLiteral("CODIGO"));
        db::Field& descricao = q.fieldByName(QStringLiteral("DESCRICAO"));
        db::Field& valor = q.fieldByName(QStringLiteral("VALOR"));
        db::Field& data = q.fieldByName(QStringLiteral("DATA"));
        for (int i = 1; i <= kRows; ++i) {
            q.append();
            codigo.setAsInteger(i);
            descricao.setAsString(QStringLiteral("Mármore Carrara %1").arg(i));
            valor.setAsFloat(i * 1.5);
            data.setAsDateTime(when);
            q.post();
        }
        tr.commit();
        total += now() - t0;
    }
    record(state, "insert_query", total);
}

// The library repeats the fetches until two seconds are reached, choosing the count itself. The
// inserts run a fixed five times, each loading 100,000 rows into a new table.
BENCHMARK(BM_FetchBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FetchQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InsertBare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InsertQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Gives 0 when either side did not run, as when a filter selects only one benchmark. Checking
    // count first keeps operator[] from adding a zero entry and dividing by it.
    auto ratio = [](const char* a, const char* b) {
        return secondsPerRun.count(a) && secondsPerRun.count(b) ? secondsPerRun[a] / secondsPerRun[b] : 0.0;
    };
    std::printf("\nfetch 100,000 rows:  Query / bare client = %.2fx (target <= 1.3x)\n", ratio("fetch_query", "fetch_bare"));
    std::printf("insert 100,000 rows: Query / bare client = %.2fx (target <= 1.5x)\n", ratio("insert_query", "insert_bare"));
    // A pair that was not fully run shows 0.00x in the lines above but writes no figure, so the
    // gathered table gets no false zero.
    if (const double r = ratio("fetch_query", "fetch_bare"); r > 0)
        benchfigures::ratio("fetch 100,000 rows: Query / bare client", r, 1.3);
    if (const double r = ratio("insert_query", "insert_bare"); r > 0)
        benchfigures::ratio("insert 100,000 rows: Query / bare client", r, 1.5);
    benchmark::Shutdown();
    return 0;
}
