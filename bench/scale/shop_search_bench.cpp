// The order search and the slab stock window on the shop's ten years of data, each step beside the
// statements it issues, taken alone through the statement wrapper with the same prepare, execute
// and fetch of the same rows, in the same run. Prints the ratios at the end (target <= 2x) and the
// plans of the statements.

#include "order_printing/OrderSearchRules.h"
#include "order_printing/U_Consped.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "purchasing_stock/SlabStock.h"
#include "purchasing_stock/U_Relestoqued.h"
#include "scale/ShopData.h"
#include "scale/ShopSession.h"
#include "scale/Steps.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <memory>

namespace {

// Times steps of two windows and, for each, the SQL behind it run alone. A window step leaves the
// number of rows it read in held or slabRows under its step name; the bare benchmark registered
// after it looks that name up and fetches as many rows, so a pair must run in that order. The
// searches share one open window and the slab steps another, both built on first use and kept
// until main's last callback drops them. Timings are recorded under the step name and the same
// name with _bare, and main turns the pairs into ratios.
const scale::ShopSizes kSizes = scale::ShopSizes::fromEnvironment();

using scale::measure;
using scale::runStatement;

// A month two years back: about a hundredth of the documents.
const QDate kFrom = QDate::currentDate().addYears(-2);
// Both ends belong to the period, hence the day taken off: from 15 March it runs to 14 April.
// addMonths stops at the end of a shorter month, so 31 January gives 27 or 28 February.
const QDate kTo = kFrom.addMonths(1).addDays(-1);
// A text many customers' names hold, and one customer's whole name.
const QString kCommonName = QStringLiteral("SILVA");
const QString kOneCustomer = scale::lateCustomerName();
// The slab product whose slabs are listed.
constexpr int kSlabProduct = 1;

scale::ShopSession& fixture() { return scale::sharedSession(kSizes); }
db::Database& database() { return scale::sharedDatabase(kSizes); }

// The search's statements as the window builds them, for a user who sees every seller.
order_printing::OrderSearchRules quotes() { return {{}, order_printing::DocType::Orcamento, false}; }

// CODIGO is bound to the document the list stood on when the window step ended, as kept in Held.
const QString kItemsSql = QStringLiteral(
    "SELECT I_VENDAS, N_VENDAS, OS, COD_PRODUTO, DESCRICAO, QTDE, COMPRIMENTO, LARGURA, QTDE_M2, TOTAL_VISTA "
    "FROM MOVIMENTO1 WHERE N_VENDAS = :CODIGO ORDER BY N_VENDAS, I_VENDAS");

// The search's list and the items of the document it stands on, as many rows as the window read.
struct SearchBare {
    // Declared first because both statements are built on it; members are destroyed in reverse
    // order, so the statements go before their transaction.
    db::Transaction tr{database()};
    db::Statement list;
    db::Statement items{tr, kItemsSql};
    explicit SearchBare(const order_printing::SearchStatement& s) : list(tr, s.lines().join(QLatin1Char('\n'))) {}
    // Only the parameters are taken from s here; the list's text was fixed in the constructor, so
    // pass the same search to both.
    void run(const order_printing::SearchStatement& s, int rows, const QVariant& document, int itemRows) {
        runStatement(list, s.params, rows);
        // The document is an invalid QVariant when the window's list came back empty; the items
        // are then not read at all.
        if (document.isValid())
            runStatement(items, {{QStringLiteral("CODIGO"), document}}, itemRows);
    }
};

// What the order search read for its list and its items; the bare side reads the same.
struct Held {
    // The defaults describe a step that found nothing: no rows, no document, no items.
    int rows = 0;
    QVariant document;
    int items = 0;
};
// Looking up a name that has not been stored creates an empty Held, which makes the bare side ask
// for zero rows. References into a std::map survive later insertions, so the bare benchmarks may
// hold one while they run.
std::map<std::string, Held> held;

// Reads the window as it stands, so call it after the step's events are processed: the document is
// the one on the list's current row, and moving the list would change which items the bare side
// reads.
Held heldBy(TF_Consped& w) {
    Held h;
    h.rows = w.Qy_Movimento().recordCount();
    if (h.rows > 0)
        h.document = w.Qy_Movimento().fieldByName(QStringLiteral("CODIGO")).value();
    // An items query that is not open counts as zero rows.
    h.items = w.tMovimento1().isActive() ? w.tMovimento1().recordCount() : 0;
    return h;
}

// ---- opening the order search: its lookups, the list of quotes standing on the last one
void BM_OpenOrderSearch(benchmark::State& state) {
    // Called outside the measured step, so any work it does is not charged to opening the window.
    fixture();
    Held h;
    measure(state, "open_search", [&] {
        // The window lives only inside the step, so its destruction is timed together with its
        // creation, its showing and its first events.
        auto w = std::make_unique<TF_Consped>();
        w->show();
        QCoreApplication::processEvents();
        h = heldBy(*w);
    });
    // Only what the last iteration read is kept.
    held["open_search"] = h;
}
void BM_OpenOrderSearchBare(benchmark::State& state) {
    const Held& h = held["open_search"];
    const auto s = quotes().typeList();
    SearchBare bare(s);
    db::Statement sellers(bare.tr, QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE SETOR = '1' ORDER BY NOME"));
    db::Statement architects(bare.tr, QStringLiteral("SELECT DESCRICAO, TELEFONE, CELULAR FROM ARQUITETO ORDER BY DESCRICAO"));
    measure(state, "open_search_bare", [&] {
        // 1 << 30, about a thousand million, is a row limit no lookup here comes near, so the
        // statement is read to its end.
        runStatement(sellers, {}, 1 << 30);
        runStatement(architects, {}, 1 << 30);
        bare.run(s, h.rows, h.document, h.items);
    });
}

// ---- the searches of an open window
struct SearchOpen {
    TF_Consped w;
    SearchOpen() {
        fixture();
        w.show();
        QCoreApplication::processEvents();
    }
    // The search by period: the period typed, leaving its second date searches.
    void choosePeriod() {
        // Clicked only when not yet chosen, so that a second call does not set off the button's
        // click handling again.
        if (!w.RadioButton(3)->isChecked())
            w.RadioButton(3)->click();
        w.MaskEdit1()->setText(kFrom.toString(QStringLiteral("dd/MM/yyyy")));
        w.MaskEdit2()->setText(kTo.toString(QStringLiteral("dd/MM/yyyy")));
        QCoreApplication::processEvents();
    }
    // Calls the exit handler directly instead of moving the focus. The dates stay as choosePeriod
    // left them, so each iteration repeats the same search.
    void byPeriod() {
        w.MaskEdit2Exit();
        QCoreApplication::processEvents();
    }
    // The search by customer: each text typed searches.
    void chooseCustomer() {
        if (!w.RadioButton(1)->isChecked())
            w.RadioButton(1)->click();
        QCoreApplication::processEvents();
    }
    void byCustomer(const QString& text) {
        w.Edit(1)->setText(text);
        // Qt's setText does not emit textEdited, which is kept for typing, so the signal is sent
        // by hand. It goes out even when the text is unchanged, as it is from the second iteration
        // on.
        Q_EMIT w.Edit(1)->textEdited(text);
        QCoreApplication::processEvents();
    }
};
// Built on first call rather than as a plain global, since a widget cannot exist before the
// application object. It returns the pointer by reference so that main can reset it.
std::unique_ptr<SearchOpen>& openSearch() {
    static std::unique_ptr<SearchOpen> s;
    if (!s)
        s = std::make_unique<SearchOpen>();
    return s;
}

void BM_SearchByPeriod(benchmark::State& state) {
    SearchOpen& s = *openSearch();
    // The button and dates are set before timing; the measured part is the search alone.
    s.choosePeriod();
    measure(state, "period", [&] { s.byPeriod(); });
    held["period"] = heldBy(s.w);
}
void BM_SearchByPeriodBare(benchmark::State& state) {
    const Held& h = held["period"];
    const auto s = quotes().byPeriod({kFrom, kTo});
    SearchBare bare(s);
    measure(state, "period_bare", [&] { bare.run(s, h.rows, h.document, h.items); });
}

// name is the key for both the timing and the rows held; customerSearchBare must be given the same
// name and text to match it.
void customerSearch(benchmark::State& state, const char* name, const QString& text) {
    SearchOpen& s = *openSearch();
    s.chooseCustomer();
    measure(state, name, [&] { s.byCustomer(text); });
    held[name] = heldBy(s.w);
}
void customerSearchBare(benchmark::State& state, const char* name, const QString& text) {
    const Held& h = held[name];
    const auto s = quotes().byText(QStringLiteral("NOMCLI"), text);
    SearchBare bare(s);
    // "customer_one" is recorded as "customer_one_bare", the partner of the window step in the
    // ratios.
    measure(state, std::string(name) + "_bare", [&] { bare.run(s, h.rows, h.document, h.items); });
}
void BM_SearchByCommonName(benchmark::State& state) { customerSearch(state, "customer_common", kCommonName); }
void BM_SearchByCommonNameBare(benchmark::State& state) { customerSearchBare(state, "customer_common", kCommonName); }
void BM_SearchByOneCustomer(benchmark::State& state) { customerSearch(state, "customer_one", kOneCustomer); }
void BM_SearchByOneCustomerBare(benchmark::State& state) { customerSearchBare(state, "customer_one", kOneCustomer); }

// ---- the slab stock window: the products filtered by description, a product's slabs by status
struct SlabsOpen {
    TF_Relestoqued w;
    SlabsOpen() {
        fixture();
        w.show();
        QCoreApplication::processEvents();
    }
};
std::unique_ptr<SlabsOpen>& openSlabs() {
    static std::unique_ptr<SlabsOpen> s;
    if (!s)
        s = std::make_unique<SlabsOpen>();
    return s;
}
// A row count is enough here: each slab step is matched by a single statement, with no second one
// depending on a current row.
std::map<std::string, int> slabRows;

// The column is upper-cased but the bound value is not, so the text searched for must itself be in
// capitals, as kDescription is.
const QString kProductFilterSql =
    QStringLiteral("SELECT CODIGO, DESCRICAO FROM PRODUTOS \nWHERE UPPER(DESCRICAO) LIKE :N\nOrder By Descricao");
const QString kDescription = QStringLiteral("GRANITO PRETO");

void BM_ProductFilter(benchmark::State& state) {
    TF_Relestoqued& w = openSlabs()->w;
    measure(state, "products", [&] {
        // Setting a text equal to the present one emits no change signal. Each round therefore
        // first puts in "GRANITO PRET" with signals blocked, then the full text, which gives
        // exactly one change to react to.
        w.Edit2()->blockSignals(true);
        w.Edit2()->setText(kDescription.left(kDescription.size() - 1));
        w.Edit2()->blockSignals(false);
        w.Edit2()->setText(kDescription);
        QCoreApplication::processEvents();
    });
    slabRows["products"] = w.Qy_Produtos().recordCount();
}
void BM_ProductFilterBare(benchmark::State& state) {
    db::Transaction tr(database());
    db::Statement st(tr, kProductFilterSql);
    const int rows = slabRows["products"];
    // In "%%1%" the marker %1 stands between two literal percent signs, so the value bound is
    // %GRANITO PRETO%, a match anywhere in the description.
    measure(state, "products_bare",
            [&] { runStatement(st, {{QStringLiteral("N"), QStringLiteral("%%1%").arg(kDescription)}}, rows); });
}

// Indexed by the benchmark's argument, 0 to 2, like kStatusName and the radio buttons in
// BM_SlabGrid; the three must keep the same order. The last condition takes in both statuses
// before it.
const char* const kStatusSql[] = {"AND STATUS = '0'", "AND STATUS = '1'", "AND STATUS < '3'"};
const char* const kStatusName[] = {"slabs_free", "slabs_reserved", "slabs_all"};

// The blank after :CODPRO keeps the parameter apart from the AND that follows. For 0 the condition
// reads CODPRO = :CODPRO AND STATUS = '0'.
QString slabGridSql(int status) {
    return QStringLiteral("SELECT * FROM CHAPA WHERE CODPRO = :CODPRO ") + QString::fromLatin1(kStatusSql[status]) +
           QStringLiteral("\nORDER BY CODPRO, NUMERO");
}

void BM_SlabGrid(benchmark::State& state) {
    TF_Relestoqued& w = openSlabs()->w;
    const int status = static_cast<int>(state.range(0));
    QRadioButton* radio[] = {w.RadioButton3(), w.RadioButton5(), w.RadioButton10()};
    w.Edit1()->setText(QString::number(kSlabProduct));
    QCoreApplication::processEvents();
    // Puts the product list on the product the bare side binds as CODPRO, after the events of the
    // typed code have been handled.
    w.Qy_Produtos().locate(QStringLiteral("CODIGO"), kSlabProduct);
    radio[status]->setChecked(true);
    measure(state, kStatusName[status], [&] {
        w.BitBtn3Click();
        QCoreApplication::processEvents();
    });
    slabRows[kStatusName[status]] = w.Qy_Chapa().recordCount();
}
void BM_SlabGridBare(benchmark::State& state) {
    const int status = static_cast<int>(state.range(0));
    db::Transaction tr(database());
    db::Statement st(tr, slabGridSql(status));
    const int rows = slabRows[kStatusName[status]];
    measure(state, std::string(kStatusName[status]) + "_bare",
            [&] { runStatement(st, {{QStringLiteral("CODPRO"), kSlabProduct}}, rows); });
}

// The summary's slabs: every product's free slabs, read whole through the window's query.
void BM_SummarySlabs(benchmark::State& state) {
    TF_Relestoqued& w = openSlabs()->w;
    purchasing_stock::SlabFilter f;
    measure(state, "summary", [&] {
        purchasing_stock::openSlabs(w.Qy_Chapa(), f);
        // Fetched to the end inside the step, because the bare side also reads its whole result.
        w.Qy_Chapa().fetchAll();
    });
    slabRows["summary"] = w.Qy_Chapa().recordCount();
    // Closed only after the count is taken; the query belongs to the window the slab steps share.
    w.Qy_Chapa().close();
}
void BM_SummarySlabsBare(benchmark::State& state) {
    db::Transaction tr(database());
    db::Statement st(tr, QStringLiteral("SELECT * FROM CHAPA WHERE STATUS = '0'\nORDER BY CODPRO"));
    measure(state, "summary_bare", [&] { runStatement(st, {}, 1 << 30); });
}

// Benchmarks run in the order registered here, so each bare one must stay after its window step,
// with the same number of iterations.
BENCHMARK(BM_OpenOrderSearch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenOrderSearchBare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SearchByPeriod)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SearchByPeriodBare)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SearchByCommonName)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SearchByCommonNameBare)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SearchByOneCustomer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SearchByOneCustomerBare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ProductFilter)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ProductFilterBare)->Unit(benchmark::kMillisecond)->Iterations(20);
// DenseRange(0, 2) runs all three statuses before the bare ones start; the counts do not mix
// because each is stored under its own status name.
BENCHMARK(BM_SlabGrid)->Unit(benchmark::kMillisecond)->Iterations(20)->DenseRange(0, 2);
BENCHMARK(BM_SlabGridBare)->Unit(benchmark::kMillisecond)->Iterations(20)->DenseRange(0, 2);
BENCHMARK(BM_SummarySlabs)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SummarySlabsBare)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return scale::runWindowBenchmarks(
        argc, argv, [] { fixture(); },
        [] {
            scale::timings().printRatios(
                QStringLiteral("%1; each step beside its statements alone (thread CPU time), target <= 2x:")
                    .arg(kSizes.describe()),
                {{"open_search", QStringLiteral("open the order search (quotes, on the last)")},
                 {"period", QStringLiteral("order search: a month's quotes")},
                 {"customer_common", QStringLiteral("order search: customer \"%1\"").arg(kCommonName)},
                 {"customer_one", QStringLiteral("order search: customer \"%1\"").arg(kOneCustomer)},
                 {"products", QStringLiteral("slab stock: products \"%1\"").arg(kDescription)},
                 {"slabs_free", QStringLiteral("slab stock: a product's free slabs")},
                 {"slabs_reserved", QStringLiteral("slab stock: a product's reserved slabs")},
                 {"slabs_all", QStringLiteral("slab stock: a product's slabs, all")},
                 {"summary", QStringLiteral("slab stock: every free slab, by product")}},
                2.0);
            // Shows how much data stands behind the ratios, in alphabetical order of step name; a
            // zero tells that a pair compared empty reads.
            std::printf("\nrows read:");
            for (const auto& [name, h] : held)
                std::printf(" %s %d (+%d items);", name.c_str(), h.rows, h.items);
            for (const auto& [name, n] : slabRows)
                std::printf(" %s %d;", name.c_str(), n);
            std::printf("\n");
            const auto q = quotes();
            // The texts come from the same builders and constants as the timed ones, with the
            // search's lines joined by blanks instead of line breaks, which does not alter the
            // SQL.
            scale::printPlans(database(),
                              {q.typeList().lines().join(QLatin1Char(' ')),
                               q.byPeriod({kFrom, kTo}).lines().join(QLatin1Char(' ')),
                               q.byText(QStringLiteral("NOMCLI"), kCommonName).lines().join(QLatin1Char(' ')),
                               kItemsSql, kProductFilterSql, slabGridSql(0), slabGridSql(1), slabGridSql(2),
                               QStringLiteral("SELECT * FROM CHAPA WHERE STATUS = '0' ORDER BY CODPRO")});
        },
        [] {
            // Without these resets the function statics would keep both windows alive until static
            // destruction, after main has returned.
            openSearch().reset();
            openSlabs().reset();
        });
}
