// The customer register and its search on a database of 30,000 customers, each step beside the
// statements it runs, taken alone through the statement wrapper, in the same run. Prints the
// ratios at the end (target: each <= 2x; the chosen customer shown in under 50 ms), the rows and
// memory each window holds, and the plans of the search statements.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/ScriptedModal.h"
#include "registers/U_Clientes.h"
#include "registers/U_Pesqcli.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>

namespace {

// 30,000 customers; TARVO_SCALE_CUSTOMERS sets another number, so that a run on a few hundred
// shows which part of each step does not grow with the table.
const int kCustomers = qEnvironmentVariableIsSet("TARVO_SCALE_CUSTOMERS")
                           ? std::max(100, qEnvironmentVariableIntValue("TARVO_SCALE_CUSTOMERS"))
                           : 30000;
// The search lists by name; the customer numbered last has the name that comes first, so
// closing the search at once chooses a late customer.
const QString kLateName = QStringLiteral("Aaron Zanetti");
const char* const kFirstNames[] = {"Ana", "Bruno", "Carla", "Diego", "Elisa", "Fábio", "Gabriela", "Hugo",
                                   "Isabel", "João", "Karina", "Luís", "Marina", "Nelson", "Olga", "Paulo",
                                   "Raquel", "Sérgio", "Tânia", "Vítor"};
const char* const kSurnames[] = {"Silva", "Souza", "Santos", "Oliveira", "Pereira", "Lima", "Costa", "Rodrigues",
                                 "Almeida", "Nascimento", "Carvalho", "Gomes", "Martins", "Araújo", "Ribeiro",
                                 "Ferreira", "Barbosa", "Rocha", "Dias", "Teixeira"};

std::map<std::string, double> secondsPerRun;
std::map<std::string, double> wallPerRun;

double cpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

long rssKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

QString customerName(int n) {
    if (n == kCustomers)
        return kLateName;
    unsigned x = static_cast<unsigned>(n) * 2654435761u;
    const char* first = kFirstNames[x % 20];
    const char* last = kSurnames[(x >> 8) % 20];
    const char* second = kSurnames[(x >> 16) % 20];
    return QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(first), QString::fromUtf8(second), QString::fromUtf8(last));
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<TDM> dm;
    ui::ScriptedMessages messages;
    ui::ScriptedModal modal;
    std::unique_ptr<TF_Clientes> window;

    Fixture() {
        const QString path = dir.filePath(QStringLiteral("scale.fdb"));
        db::ConnectOptions options;
        options.forcedWrites = false;
        db::createDatabaseFromScripts(path, db::scriptFiles(QStringLiteral(":/schema")), options);
        dm = std::make_unique<TDM>(path, options);
        setDM(dm.get());
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("OPERADOR"), QString(140, QLatin1Char('S')),
                               QStringLiteral("N")});
        ui::Messages::setHost(&messages);
        ui::setModalHost(&modal);

        db::Transaction tr(dm->IBDatabase1());
        db::Statement insert(tr, QStringLiteral(
            "INSERT INTO CLIENTES (CLI_NUMERO, CLI_TIPO, CLI_NOME, CLI_CPF, CLI_ENDERECO, CLI_CIDADE, CLI_UF, "
            "CLI_CEP, CLI_TELEFONE, CLI_CELULAR, CLI_REFERENCIA, CLI_DATA_CADASTRO) "
            "VALUES (:N, 1, :NOME, :CPF, 'Rua das Pedras, 100', 'São Paulo', 'SP', '01001-000', :FONE, :CEL, "
            "'Cliente desde a loja antiga, prefere granito escuro', CURRENT_TIMESTAMP)"));
        for (int n = 1; n <= kCustomers; ++n) {
            insert.bind(QStringLiteral("N"), n);
            insert.bind(QStringLiteral("NOME"), customerName(n));
            insert.bind(QStringLiteral("CPF"), QStringLiteral("%1").arg(n, 11, 10, QLatin1Char('0')));
            insert.bind(QStringLiteral("FONE"), QStringLiteral("3333-%1").arg(n % 10000, 4, 10, QLatin1Char('0')));
            insert.bind(QStringLiteral("CEL"), QStringLiteral("99999-%1").arg(n % 10000, 4, 10, QLatin1Char('0')));
            insert.execute();
        }
        db::Statement(tr, QStringLiteral("SET GENERATOR GEN_CLIENTES_ID TO %1").arg(kCustomers)).execute();
        tr.commit();

        window = std::make_unique<TF_Clientes>();
        window->show();
        QCoreApplication::processEvents();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void record(benchmark::State& state, const char* name, double cpu, double wall) {
    secondsPerRun[name] = cpu / static_cast<double>(state.iterations());
    wallPerRun[name] = wall / static_cast<double>(state.iterations());
}

// The statement alone: run with its values, the given number of rows read, closed.
int runStatement(db::Statement& st, const QVariantMap& values, int rows) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        st.bind(it.key(), it.value());
    st.openCursor();
    int n = 0;
    while (n < rows && st.fetch())
        ++n;
    st.closeCursor();
    return n;
}

template <class Step>
void measure(benchmark::State& state, const char* name, Step step) {
    double cpu = 0, wall = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        const double t0 = cpuNow();
        clock.start();
        step();
        wall += static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        cpu += cpuNow() - t0;
    }
    record(state, name, cpu, wall);
}

const QString kRecordSql = QStringLiteral("select * from clientes\nwhere CLI_NUMERO = :KEY");
const QString kListSql =
    QStringLiteral("Select CLI_NUMERO, CLI_NOME, CLI_TELEFONE, CLI_CELULAR from clientes Order By CLI_NOME");
const QString kFilterSql = QStringLiteral(
    "SELECT CLI_NUMERO, CLI_NOME, CLI_TELEFONE, CLI_CELULAR FROM CLIENTES \nWHERE UPPER(Cli_Nome) LIKE :N\nOrder By CLI_NOME");

// ---- opening the register: its dataset opened and closed as the window's first show does
void BM_OpenRegister(benchmark::State& state) {
    db::Query& q = fixture().window->Query1();
    measure(state, "open_register", [&] {
        q.close();
        q.setParam(QStringLiteral("KEY"), QVariant());
        q.open();
        q.close();
    });
}
void BM_OpenRegisterBare(benchmark::State& state) {
    db::Transaction tr(DM()->IBDatabase1());
    db::Statement st(tr, kRecordSql);
    measure(state, "open_register_bare", [&] { runStatement(st, {{QStringLiteral("KEY"), QVariant()}}, 1); });
}

// ---- the search button: the search lists by name, closes on its first row (the customer
// numbered last) and the register shows that customer
int heldByChoice = 1;

void BM_ChooseLateCustomer(benchmark::State& state) {
    Fixture& f = fixture();
    measure(state, "choose_late", [&] {
        f.modal.expect(QStringLiteral("F_Pesqcli"),
                       [](QDialog& d) { heldByChoice = dynamic_cast<TF_Pesqcli&>(d).Query1().recordCount(); });
        f.window->bt_pesquisaClick();
    });
    if (f.window->Query1().fieldByName(QStringLiteral("CLI_NOME")).asString() != kLateName)
        state.SkipWithError("the late customer was not shown");
}
void BM_ChooseLateCustomerBare(benchmark::State& state) {
    db::Transaction tr(DM()->IBDatabase1());
    db::Statement list(tr, kListSql);
    db::Statement record(tr, kRecordSql);
    measure(state, "choose_late_bare", [&] {
        runStatement(list, {}, heldByChoice);   // the rows the search's list read
        runStatement(record, {{QStringLiteral("KEY"), kCustomers}}, 1);
    });
}

// ---- "Incluir" on the customer shown, then cancelled (not measured)
void BM_Include(benchmark::State& state) {
    Fixture& f = fixture();
    double cpu = 0, wall = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        const double t0 = cpuNow();
        clock.start();
        f.window->bt_incluiClick();
        wall += static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        cpu += cpuNow() - t0;
        state.PauseTiming();
        f.window->Query1().cancel();
        state.ResumeTiming();
    }
    record(state, "include", cpu, wall);
}
// The statement of the record the register holds.
void BM_IncludeBare(benchmark::State& state) {
    db::Transaction tr(DM()->IBDatabase1());
    db::Statement st(tr, kRecordSql);
    measure(state, "include_bare", [&] { runStatement(st, {{QStringLiteral("KEY"), kCustomers}}, 1); });
}

// ---- keys typed into the search: the first and the third of "sil"
struct SearchOpen {
    TF_Pesqcli search;
    SearchOpen() {
        search.show();
        QCoreApplication::processEvents();
    }
    int type(const QString& text) {
        search.Edit1()->setText(text);
        QCoreApplication::processEvents();
        return search.Query1().recordCount();
    }
};

int heldBySearch = 0;

void keystroke(benchmark::State& state, const char* name, const QString& text) {
    fixture();
    SearchOpen open;
    double cpu = 0, wall = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        state.PauseTiming();
        open.search.Edit1()->blockSignals(true);
        open.search.Edit1()->setText(text.left(text.size() - 1));
        open.search.Edit1()->blockSignals(false);
        state.ResumeTiming();
        const double t0 = cpuNow();
        clock.start();
        heldBySearch = open.type(text);
        wall += static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        cpu += cpuNow() - t0;
    }
    record(state, name, cpu, wall);
}
void keystrokeBare(benchmark::State& state, const char* name, const QString& text) {
    fixture();
    db::Transaction tr(DM()->IBDatabase1());
    db::Statement st(tr, kFilterSql);
    const int rows = std::max(heldBySearch, 1);
    measure(state, name, [&] { runStatement(st, {{QStringLiteral("N"), QStringLiteral("%%1%").arg(text)}}, rows); });
}
void BM_FirstKey(benchmark::State& state) { keystroke(state, "key1", QStringLiteral("S")); }
void BM_FirstKeyBare(benchmark::State& state) { keystrokeBare(state, "key1_bare", QStringLiteral("S")); }
void BM_ThirdKey(benchmark::State& state) { keystroke(state, "key3", QStringLiteral("SIL")); }
void BM_ThirdKeyBare(benchmark::State& state) { keystrokeBare(state, "key3_bare", QStringLiteral("SIL")); }

BENCHMARK(BM_OpenRegister)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenRegisterBare)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ChooseLateCustomer)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ChooseLateCustomerBare)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Include)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_IncludeBare)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstKey)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstKeyBare)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ThirdKey)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ThirdKeyBare)->Unit(benchmark::kMillisecond)->Iterations(20);

void printPlans() {
    db::Transaction tr(DM()->IBDatabase1());
    const QString statements[] = {
        kListSql,
        kFilterSql,
        QStringLiteral("SELECT CLI_NUMERO, CLI_NOME FROM CLIENTES WHERE UPPER(CLI_NOME) STARTING WITH :N ORDER BY CLI_NOME"),
        QStringLiteral("SELECT CLI_NUMERO, CLI_NOME FROM CLIENTES WHERE UPPER(CLI_NOME) LIKE 'SIL%'"),
        QStringLiteral("SELECT MIN(CLI_NUMERO) FROM CLIENTES WHERE CLI_NUMERO > :K"),
        QStringLiteral("SELECT MAX(CLI_NUMERO) FROM CLIENTES WHERE CLI_NUMERO < :K"),
        kRecordSql,
    };
    std::printf("\nplans:\n");
    for (const QString& sql : statements) {
        db::Statement st(tr, sql);
        std::printf("  %s\n    %s\n", QString(sql).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8().constData(),
                    st.plan().toUtf8().constData());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const long rssBefore = rssKb();
    fixture();
    const long rssLoaded = rssKb();
    benchmark::RunSpecifiedBenchmarks();
    auto ratio = [](const char* a, const char* b) {
        return secondsPerRun.count(a) && secondsPerRun.count(b) && secondsPerRun[b] > 0 ? secondsPerRun[a] / secondsPerRun[b]
                                                                                     : 0.0;
    };
    std::printf("\n%d customers; each step beside its statements alone (thread CPU time), target <= 2x:\n", kCustomers);
    const std::pair<const char*, const char*> pairs[] = {{"open_register", "open the register"},
                                                         {"choose_late", "choose a late customer in the search"},
                                                         {"include", "\"Incluir\" on a customer shown"},
                                                         {"key1", "first key of a search"},
                                                         {"key3", "third key of a search"}};
    for (const auto& [name, caption] : pairs) {
        const std::string bare = std::string(name) + "_bare";
        std::printf("  %-40s %7.2f ms  (statements %6.2f ms)  %5.2fx\n", caption, secondsPerRun[name] * 1e3,
                    secondsPerRun[bare] * 1e3, ratio(name, bare.c_str()));
    }
    std::printf("  the chosen customer shown in %.1f ms of wall time (target < 50 ms)\n", wallPerRun["choose_late"] * 1e3);
    Fixture& f = fixture();
    f.window->Query1().fetchAll();
    std::printf("\nheld: the register %d row(s), the search's list %d row(s) when chosen from, %d after its third "
                "key; resident memory %ld kB before the database, %ld kB with the windows open, %ld kB at the end\n",
                f.window->Query1().recordCount(), heldByChoice, heldBySearch, rssBefore, rssLoaded, rssKb());
    printPlans();
    f.window.reset();
    benchmark::Shutdown();
    return 0;
}
