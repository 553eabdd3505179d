/*
 * Generates the work done on the shop's orders and later checks that it agrees with itself. One
 * Work object loads orders and items into memory, then walks them to write commission rows,
 * production orders, delivery orders and installation entries; plain rows go in bulk through
 * Batch, while changes of state go through the operations classes. From the ledgers so filled,
 * ledgerPayments derives the payments due and payLedger posts one of them, so both need
 * fillShopWork to have run first. The check reads the same tables back with plain selects, adding
 * figures and broken rules to the caller's result.
 */
#include "scale/ShopWork.h"

#include "operations/DeliveryConfirmation.h"
#include "operations/InstallationRecording.h"
#include "operations/InstallerPayment.h"
#include "operations/ProductionOrders.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "reports/CommissionPayment.h"
#include "scale/Loader.h"
#include "scale/ShopData.h"
#include "scale/ShopMoney.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <tuple>

namespace scale {

namespace {

// Rows that Batch::wrote counts between two commits, which bounds how much one transaction holds.
constexpr int kRowsPerTransaction = 100000;
// Must not exceed the names listed below, since installers() indexes them with it; installations()
// also draws its index from this range.
constexpr int kInstallers = 15;

const char* const kInstallerNames[] = {"JOSE", "ANTONIO", "FRANCISCO", "CARLOS", "PAULO", "PEDRO", "LUCAS", "MARCOS",
                                       "RAIMUNDO", "SEBASTIAO", "GERALDO", "EDSON", "MANOEL", "WILSON", "ROBERTO"};

// Shares, running sums and period totals all pass through this one rounding, so a remainder found
// by subtraction carries no binary residue into the ledgers.
double cents(double v) { return text::roundMoney(v); }

// Statements prepared once and run for many rows, in transactions renewed every so many rows.
class Batch {
public:
    // The first transaction opens here, because writer() prepares its statements on it.
    explicit Batch(db::Database& database)
        : database_(database), tr_(std::make_unique<db::Transaction>(database)) {}
    // The reference stays good while more writers are added: the vector holds pointers, so its
    // growth moves no RowWriter. The ledger and delivery steps rely on this, holding two and three
    // writers at once.
    RowWriter& writer(const QString& sql) {
        writers_.push_back(std::make_unique<RowWriter>(*tr_, sql));
        return *writers_.back();
    }
    // Counts a row written; every so many rows the work so far is committed.
    void wrote() {
        // Commits fall at row 100000, 200000 and so on; whatever follows the last multiple waits
        // for commit().
        if (++rows_ % kRowsPerTransaction != 0)
            return;
        // The order matters: the finished work is committed, the prepared writers move to the new
        // transaction, and only then is the old one destroyed by the assignment. Replacing tr_
        // earlier would leave the writers on a transaction that no longer exists.
        tr_->commit();
        auto next = std::make_unique<db::Transaction>(database_);
        for (auto& w : writers_)
            w->moveTo(*next);
        tr_ = std::move(next);
    }
    // Ends the last, partly filled transaction. It opens no other, so it belongs after the last
    // row of the batch.
    void commit() { tr_->commit(); }

private:
    db::Database& database_;
    std::unique_ptr<db::Transaction> tr_;
    // Declared after tr_ so that the writers are destroyed before the transaction they were
    // prepared on.
    std::vector<std::unique_ptr<RowWriter>> writers_;
    long long rows_ = 0;
};

// Every row a select gives, handed over column by column.
template <class Row>
void eachRow(db::Database& database, const QString& sql, Row row) {
    // The select has a snapshot transaction of its own: it sees only what was committed before it
    // began, and rows the callback writes through a Batch do not disturb it. The callback gets the
    // statement itself, standing on the current row, so it must copy out what it wants to keep.
    db::Transaction tr(database, db::TransactionParams::snapshot());
    db::Statement st(tr, sql);
    st.openCursor();
    while (st.fetch())
        row(st);
    st.closeCursor();
}

// One row of MOVIMENTO1, reduced to what the later steps need.
struct Item {
    int order = 0;
    // I_VENDAS, by which releases, delivery lines, delivered marks and installation entries find
    // the row again.
    int key = 0;
    // TIPO_ITEM '4'. Labour is left out of production and of delivery order lines, and is the only
    // kind installations() records.
    bool labour = false;
    double qtde = 0, comp = 0, larg = 0, prCusto = 0;
    QString ambiente, descricao;   // labour items only
};

// One MOVIMENTO row of TIPO '2', with the range of its items.
struct Order {
    int codigo = 0;
    QDate date;
    bool delivered = false;   // FINAL '1'
    // ID '1'. Slab orders skip production, and without an architect they get no row in the
    // architects' ledger.
    bool slab = false;
    QString codcli, nomcli, seller, architect, obra, endereco, bairro, telefone;
    double valor = 0, sellerCommission = 0, architectCommission = 0;
    // Half-open range of indexes into items_; both are equal when the order has no items, so loops
    // over it simply do nothing.
    std::size_t firstItem = 0, endItem = 0;
};

// Holds the loaded orders and the one random generator for the whole run. After readOrders() the
// lists do not change, which lets later steps keep pointers to their elements.
class Work {
public:
    // The offset keeps this generator from repeating the sequence of one seeded with the plain
    // seed.
    Work(db::Database& database, const ShopSizes& sizes) : database_(database), random_(sizes.seed + 23) {}

    // The steps depend on their order: the first fills installers_, from which the last draws, and
    // the second loads the orders, items and person codes that the following ones walk.
    void run() {
        timed("installers", [&] { installers(); }, 1);
        timed("orders read", [&] { readOrders(); }, 1);
        timed("commission ledgers", [&] { commissions(); }, 1);
        timed("production orders", [&] { production(); }, 1);
        timed("delivery orders", [&] { deliveries(); }, 1);
        timed("installations", [&] { installations(); }, 1);
    }

private:
    // The standard fixes the numbers of mt19937 but not how a distribution uses them, so the same
    // seed may give other choices with another standard library.
    int uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    // Days from the order to today_; an order dated ahead gives a negative age and so falls below
    // each age limit.
    long long age(const Order& o) const { return o.date.daysTo(today_); }

    void installers() {
        Batch batch(database_);
        RowWriter& w = batch.writer(QStringLiteral(
            "INSERT INTO TERCERIZADO (CODIGO, NOME, ENDERECO, CIDADE, UF, BAIRRO, TELEFONE) VALUES "
            "(GEN_ID(GEN_TERCERIZADO_ID, 1), :NOME, :END, 'São Paulo', 'SP', 'Centro', :FONE) RETURNING CODIGO"));
        for (int n = 0; n < kInstallers; ++n) {
            const QString name = QStringLiteral("%1 COLOCADOR %2").arg(QString::fromLatin1(kInstallerNames[n])).arg(n + 1);
            w.set("NOME", name);
            w.set("END", QStringLiteral("Rua das Oficinas, %1").arg(n + 10));
            w.set("FONE", QStringLiteral("98888-%1").arg(n + 1000));
            w.execute();
            batch.wrote();
        }
        // Must come before the read below, whose snapshot sees committed rows only; it is there
        // that the generated codes are learnt.
        batch.commit();
        eachRow(database_, QStringLiteral("SELECT CODIGO, NOME FROM TERCERIZADO ORDER BY CODIGO"), [&](db::Statement& st) {
            installers_.push_back({st.value(0).toInt(), st.value(1).toString()});
        });
    }

    // Reads everything into memory once. Both selects sort by order code, and the matching of
    // items to orders as well as the binary search of orderOf() depend on that.
    void readOrders() {
        eachRow(database_, QStringLiteral(
            "SELECT CODIGO, DATA, FINAL, ID, CODCLI, NOMCLI, VENDEDOR, ARQUITETO, VALOR, COMISSAO_VEN, COMISSAO_ARQ, "
            "OBRA, ENDERECO, BAIRRO, TELEFONE FROM MOVIMENTO WHERE TIPO = '2' ORDER BY CODIGO"),
            [&](db::Statement& st) {
                Order o;
                o.codigo = st.value(0).toInt();
                o.date = st.value(1).toDate();
                o.delivered = st.value(2).toString() == QLatin1String("1");
                o.slab = st.value(3).toString() == QLatin1String("1");
                o.codcli = st.value(4).toString();
                o.nomcli = st.value(5).toString();
                o.seller = st.value(6).toString();
                o.architect = st.value(7).toString();
                o.valor = st.value(8).toDouble();
                o.sellerCommission = st.value(9).toDouble();
                o.architectCommission = st.value(10).toDouble();
                o.obra = st.value(11).toString();
                o.endereco = st.value(12).toString();
                o.bairro = st.value(13).toString();
                o.telefone = st.value(14).toString();
                orders_.push_back(o);
            });
        // The two texts come back null except for labour, which keeps the long descriptions of the
        // other items out of memory.
        eachRow(database_, QStringLiteral(
            "SELECT N_VENDAS, I_VENDAS, TIPO_ITEM, QTDE, COMPRIMENTO, LARGURA, PR_CUSTO, "
            "CASE WHEN TIPO_ITEM = '4' THEN AMBIENTE END, CASE WHEN TIPO_ITEM = '4' THEN DESCRICAO END "
            "FROM MOVIMENTO1 WHERE TIPO = '2' ORDER BY N_VENDAS, I_VENDAS"),
            [&](db::Statement& st) {
                Item i;
                i.order = st.value(0).toInt();
                i.key = st.value(1).toInt();
                i.labour = st.value(2).toString() == QLatin1String("4");
                i.qtde = st.value(3).toDouble();
                i.comp = st.value(4).toDouble();
                i.larg = st.value(5).toDouble();
                i.prCusto = st.value(6).toDouble();
                i.ambiente = st.value(7).toString();
                i.descricao = st.value(8).toString();
                items_.push_back(i);
            });
        // Orders and items are matched in a single pass over two sorted lists. With orders 5 and 8
        // and items of orders 5, 5, 6, 8, order 5 gets the range 0 to 2, the first inner loop
        // skips the item of order 6, and order 8 gets 3 to 4.
        std::size_t k = 0;
        for (Order& o : orders_) {
            while (k < items_.size() && items_[k].order < o.codigo)
                ++k;
            o.firstItem = k;
            while (k < items_.size() && items_[k].order == o.codigo)
                ++k;
            o.endItem = k;
        }
        // Orders carry only the person's name while the ledgers want the code as well. If two
        // people share a name, the one read last wins.
        eachRow(database_, QStringLiteral("SELECT NOME, CODIGO FROM FUNCIONARIOS"), [&](db::Statement& st) {
            sellerCodes_[st.value(0).toString()] = st.value(1).toString();
        });
        eachRow(database_, QStringLiteral("SELECT DESCRICAO, CODIGO FROM ARQUITETO"), [&](db::Statement& st) {
            architectCodes_[st.value(0).toString()] = st.value(1).toString();
        });
    }

    // Null when the code is not among the loaded orders. The pointer goes into orders_, so it
    // holds only while that list is left alone.
    const Order* orderOf(int codigo) const {
        auto it = std::lower_bound(orders_.begin(), orders_.end(), codigo,
                                   [](const Order& o, int c) { return o.codigo < c; });
        return it != orders_.end() && it->codigo == codigo ? &*it : nullptr;
    }

    // One row per instalment in each ledger, as the order posting writes them, its share of the
    // order's commission (the last instalment takes what the rounding left); released as the
    // receipt that settled the instalment releases it.
    void commissions() {
        // One instalment of CONTASR. The payment date and amount mean something only when paid is
        // set.
        struct Due {
            int codigo;
            double valor;
            QDate dtven;
            bool paid;
            QDate dtpgto;
            double valorPg;
        };
        Batch batch(database_);
        // Both ledgers have the same columns, and the share goes into COMISSAO_ARQ in the sellers'
        // one too; that is why ledgerPayments and checkShopWork sum this column for either. The
        // placeholder takes the name of the table's generator.
        const QString columns = QStringLiteral(
            "(CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, REP_COM, ARQUITETO, VALOR, "
            "ENTREGA, DESCONTO, COMISSAO_ARQ, DATA_VENCIMENTO, HIST_PGTO, DATA_PGTO, VALOR_PGTO, CODCONTASR) VALUES "
            "(GEN_ID(GEN_%1_ID, 1), '2', :VENDA, 0, :CODCLI, :NOME, :DATA, :CODVEN, :VENDEDOR, :REP, :ARQ, :VALOR, "
            ":ENTREGA, 0, :SHARE, :VENC, :HIST, :DTPGTO, :VALORPG, :PARCELA)");
        RowWriter& seller = batch.writer(QStringLiteral("INSERT INTO COMISSOES ") + columns.arg(QStringLiteral("COMISSOES")));
        RowWriter& architect = batch.writer(QStringLiteral("INSERT INTO COMIARQ ") + columns.arg(QStringLiteral("COMIARQ")));
        auto write = [&](const Order& o, const std::vector<Due>& dues) {
            for (RowWriter* w : {&seller, &architect}) {
                const bool sellers = w == &seller;
                // A slab order without an architect owes no architect anything: no row.
                if (!sellers && o.slab && o.architect.isEmpty())
                    continue;
                const double total = sellers ? o.sellerCommission : o.architectCommission;
                const QString name = sellers ? o.seller : o.architect;
                // A name without a code gives an empty string: the row is still written, but
                // ledgerPayments passes over it.
                const QString code = sellers ? sellerCodes_.value(name) : architectCodes_.value(name);
                double given = 0;
                for (std::size_t k = 0; k < dues.size(); ++k) {
                    const Due& d = dues[k];
                    // A commission of 100.00 on an order of 300.00 in three equal instalments
                    // gives 33.33, 33.33 and, as the remainder, 33.34. An order worth zero avoids
                    // the division: its earlier shares are 0 and the last takes the whole. The
                    // rows therefore add up to the order's commission, as checkShopWork demands.
                    const double share = k + 1 < dues.size() ? (o.valor != 0 ? cents(total * d.valor / o.valor) : 0.0)
                                                             : cents(total - given);
                    given = cents(given + share);
                    w->set("VENDA", o.codigo);
                    w->set("CODCLI", o.codcli);
                    w->set("NOME", o.nomcli);
                    w->set("DATA", o.date);
                    w->set("CODVEN", code);
                    w->set("VENDEDOR", name);
                    w->set("REP", o.seller);
                    w->set("ARQ", o.architect);
                    w->set("VALOR", o.valor);
                    // The same twenty days after the order that deliveries() writes as ENTREGA.
                    w->set("ENTREGA", o.date.addDays(20));
                    w->set("SHARE", share);
                    w->set("VENC", d.dtven);
                    // These three repeat the state of the instalment itself; checkShopWork
                    // compares the flag, and the amount once paid, with the CONTASR row named by
                    // PARCELA.
                    w->set("HIST", d.paid ? QStringLiteral("1") : QStringLiteral("0"));
                    w->set("DTPGTO", d.paid ? QVariant(d.dtpgto) : QVariant());
                    w->set("VALORPG", d.paid ? QVariant(d.valorPg) : QVariant());
                    // The instalment whose receipt releases the row.
                    w->set("PARCELA", d.codigo);
                    w->execute();
                    batch.wrote();
                }
            }
        };
        int current = 0;
        std::vector<Due> dues;
        // Writes the instalments gathered for the order in current. The list is cleared even when
        // the order is not a loaded one, or its instalments would run into the next order's.
        auto flush = [&] {
            if (const Order* o = orderOf(current); o && !dues.empty())
                write(*o, dues);
            dues.clear();
        };
        // Sorting by order makes a change of C_VENDA mark the end of a group, and sorting by SEQU
        // decides which instalment comes last and takes the rounding remainder.
        eachRow(database_, QStringLiteral(
            "SELECT C_VENDA, VALOR_PA, DTVEN, HIST_PGTO, DTPGTO, VALOR_PG, CODIGO FROM CONTASR ORDER BY C_VENDA, SEQU"),
            [&](db::Statement& st) {
                const int order = st.value(0).toInt();
                // The flush must see the previous order still in current, so current is changed
                // only afterwards. On the first row the list is empty and nothing is written.
                if (order != current)
                    flush();
                current = order;
                dues.push_back({st.value(6).toInt(), st.value(1).toDouble(), st.value(2).toDate(),
                                st.value(3).toString() == QLatin1String("1"), st.value(4).toDate(), st.value(5).toDouble()});
            });
        // No later row announces the end of the last order, so it is flushed by hand.
        flush();
        batch.commit();
    }

    // Most orders of worked pieces go to production: their lines released and generated into a
    // production order (a fifth of them in two, a week apart), forecast, sent to production and,
    // once old, to delivery. The orders of the last days have their release waiting.
    void production() {
        operations::ProductionOrders po(database_);
        long long generated = 0, released = 0;
        for (const Order& o : orders_) {
            // Age decides how far an order gets: under 3 days nothing, 3 to 9 released only, 10 to
            // 19 generated, 20 to 45 also forecast and sent to production, beyond 45 sent to
            // delivery. The draw is made only when the first two tests let the order through, so
            // the sequence of random choices depends on the day of the run.
            if (o.slab || age(o) < 3 || !chance(0.9))
                continue;
            std::vector<const Item*> lines;
            for (std::size_t k = o.firstItem; k < o.endItem; ++k)
                if (!items_[k].labour)
                    lines.push_back(&items_[k]);
            if (lines.empty())
                continue;
            const bool waiting = age(o) < 10;
            // Two groups need at least two lines, or one of them would be empty.
            const std::size_t groups = lines.size() >= 2 && chance(0.2) ? 2 : 1;
            for (std::size_t g = 0; g < groups; ++g) {
                // Integer division spreads the lines without gap or overlap: five lines in two
                // groups give 0 to 2 and 2 to 5, and a single group takes 0 to 5.
                const std::size_t from = g * lines.size() / groups, to = (g + 1) * lines.size() / groups;
                for (std::size_t k = from; k < to; ++k) {
                    po.release(o.codigo, lines[k]->key, lines[k]->qtde, lines[k]->comp, lines[k]->larg);
                    ++released;
                }
                // The first group stays released with no production order; a second group is then
                // not released at all.
                if (waiting)
                    break;
                // Two days after the order for the first group and nine for the second. As the
                // order is at least 10 days old here, neither date reaches today.
                const QDate day = o.date.addDays(2 + 7 * static_cast<int>(g));
                // The call names the order but no lines, so the releases of this group must come
                // before it and those of the next group after it.
                const operations::GeneratedOrder made = po.generate(o.codigo, day);
                ++generated;
                if (age(o) < 20)
                    continue;
                po.setForecast(made.codigo, day.addDays(15));
                po.sendToProduction(made.codigo, day.addDays(1));
                if (age(o) > 45)
                    po.sendToDelivery(made.codigo);
            }
        }
        std::fprintf(stderr, "  scale data:   %lld lines released, %lld production orders\n", released, generated);
    }

    // The delivered orders' items went out on delivery orders (a sixth of the orders in two, a week
    // apart), each confirmed a few days later; the orders of the last two months have part of
    // their items on a delivery order, confirmed or not.
    void deliveries() {
        // A delivery order planned in memory, written further down. The carried items get a line
        // on it, while the marked ones only have their OS set; the two differ because labour is
        // marked but never carried. The pointers lead into orders_ and items_.
        struct Manifest {
            const Order* order;
            int sequencia;
            QDate day;
            std::vector<const Item*> carried, marked;
            // Only a wish: the confirming loop also asks that the delivery day be far enough back.
            bool confirmed;
        };
        std::vector<Manifest> manifests;
        for (const Order& o : orders_) {
            // Orders delivered in full pass without a draw. The others need 25 days, so that the
            // latest day drawn below, 22 days after the order, is already past.
            if (!o.delivered && (age(o) < 25 || !chance(0.5)))
                continue;
            std::vector<const Item*> goods, all;
            for (std::size_t k = o.firstItem; k < o.endItem; ++k) {
                all.push_back(&items_[k]);
                if (!items_[k].labour)
                    goods.push_back(&items_[k]);
            }
            // An order of labour alone gets no delivery order, and the check on orders delivered
            // in full leaves labour out accordingly.
            if (goods.empty())
                continue;
            const QDate day = o.date.addDays(uniform(15, 22));
            if (!o.delivered) {
                // Half the goods, rounded up: three give two. A single item would give one, which
                // is the whole order, and the test below then plans nothing, since such an order
                // is not delivered in full.
                std::vector<const Item*> part(goods.begin(), goods.begin() + static_cast<long>((goods.size() + 1) / 2));
                if (part.size() < goods.size())
                    manifests.push_back({&o, 1, day, part, part, chance(0.5)});
                continue;
            }
            // Here the half is rounded down: five goods go out as two and then three, and with two
            // or more neither part is empty.
            if (goods.size() >= 2 && chance(1.0 / 6)) {
                const auto half = goods.begin() + static_cast<long>(goods.size() / 2);
                std::vector<const Item*> first(goods.begin(), half), second(half, goods.end());
                manifests.push_back({&o, 1, day, first, first, true});
                // The last delivery order marks every item of the order delivered, labour included.
                std::vector<const Item*> rest;
                // Takes what the first delivery order did not carry, so each item is marked once
                // across the two.
                for (const Item* i : all)
                    if (std::find(first.begin(), first.end(), i) == first.end())
                        rest.push_back(i);
                manifests.push_back({&o, 2, day.addDays(7), second, rest, true});
            } else {
                manifests.push_back({&o, 1, day, goods, all, true});
            }
        }
        if (manifests.empty())
            return;
        int key = 0;
        {
            db::Transaction tr(database_);
            // Reserves a run of keys in one step. With the generator at 500 and three delivery
            // orders it moves to 503, and 503 - 3 + 1 makes 501 the first key. Since the keys are
            // consecutive, the rows and the confirming loop can both work them out as key plus
            // position.
            key = static_cast<int>(tr.genId(QStringLiteral("GEN_MOVENTREGA_ID"), static_cast<int>(manifests.size()))) -
                  static_cast<int>(manifests.size()) + 1;
            tr.commit();
        }
        Batch batch(database_);
        // Headers start with TIPO '1'; checkShopWork counts a delivery order as confirmed by TIPO
        // '2'.
        RowWriter& header = batch.writer(QStringLiteral(
            "INSERT INTO MOVENTREGA (CODIGO, TIPO, CODCLI, NOMCLI, DATA, VENDEDOR, REP_COM, ARQUITETO, COLOCADOR, ENTREGA, "
            "OBS, DESCONTO, MAODEOBRA, IND_COMARQ, COMISSAO_ARQ, OBRA, ENDERECO, BAIRRO, CIDADE, UF, TELEFONE, CT_ENTREGA, "
            "FINAL, USUARIO, N_VENDA, SEQUENCIA, ORC_ORIGEM) VALUES (:K, '1', :CODCLI, :NOMCLI, :DATA, :VENDEDOR, "
            ":VENDEDOR, :ARQUITETO, '', :ENTREGA, '', 0, 0, :IND, :COMARQ, :OBRA, :ENDERECO, :BAIRRO, 'São Paulo', 'SP', "
            ":TELEFONE, '0', NULL, 'OPERADOR', :N_VENDA, :SEQUENCIA, :ORC_ORIGEM)"));
        // The lines copy the order's items as the manifest posting copies its work rows.
        RowWriter& line = batch.writer(QStringLiteral(
            "INSERT INTO MOVENTREGA1 (I_VENDAS, N_VENDAS, COD_ITEM, TIPO, DATA, VENDEDOR, CODCLI, COND_PGTO, COD_PRODUTO, "
            "DESCRICAO, UN, AMBIENTE, QTDE, QTDE_M2, COMPRIMENTO, LARGURA, PRECO_UNIT, PRECO_VISTA, TOTAL_VISTA, "
            "TOTAL_PRAZO, PRECO_PRAZO, DESCONTO, MAODEOBRA, COMISSAO_VISTA, COMISSAO_PRAZO, TIPO_ITEM, PR_CUSTO) "
            "SELECT GEN_ID(GEN_MOVENTREGA1_ID, 1), :N, I_VENDAS, '2', DATA, VENDEDOR, CODCLI, '2', COD_PRODUTO, DESCRICAO, "
            "UN, SUBSTRING(AMBIENTE FROM 1 FOR 30), ROUND(QTDE, 4), ROUND(QTDE_M2, 4), ROUND(COMPRIMENTO, 4), "
            "ROUND(LARGURA, 4), TOTAL_VISTA / CASE WHEN TIPO_ITEM = '1' THEN NULLIF(QTDE_M2, 0) ELSE NULLIF(QTDE, 0) END, "
            "TOTAL_VISTA, TOTAL_VISTA, TOTAL_PRAZO, PRECO_PRAZO, DESCONTO, MAODEOBRA, 0, 0, TIPO_ITEM, PR_CUSTO "
            "FROM MOVIMENTO1 WHERE I_VENDAS = :I"));
        // Rows already marked are left untouched. The null test is needed because OS <> 'G' is not
        // true for a null, and such rows would otherwise be missed.
        RowWriter& mark = batch.writer(QStringLiteral(
            "UPDATE MOVIMENTO1 SET OS = 'G' WHERE I_VENDAS = :I AND (OS IS NULL OR OS <> 'G')"));
        long long lines = 0;
        for (std::size_t n = 0; n < manifests.size(); ++n) {
            const Manifest& m = manifests[n];
            const Order& o = *m.order;
            header.set("K", key + static_cast<int>(n));
            // This text and the others below are cut to fixed lengths before they are bound, so a
            // longer value of the order is shortened.
            header.set("CODCLI", o.codcli.left(7));
            header.set("NOMCLI", o.nomcli.left(60));
            header.set("DATA", m.day);
            header.set("VENDEDOR", o.seller.left(30));
            header.set("ARQUITETO", o.architect.left(40));
            header.set("ENTREGA", o.date.addDays(20));
            header.set("IND", o.architect.isEmpty() ? 0.0 : 5.0);
            header.set("COMARQ", o.architectCommission);
            header.set("OBRA", o.obra.left(50));
            header.set("ENDERECO", o.endereco.left(50));
            header.set("BAIRRO", o.bairro.left(30));
            header.set("TELEFONE", o.telefone.left(20));
            header.set("N_VENDA", o.codigo);
            header.set("SEQUENCIA", m.sequencia);
            // The second delivery order of order 1234 reads 1234/2. Ten characters hold an order
            // code of eight digits with a sequence of one.
            header.set("ORC_ORIGEM", QStringLiteral("%1/%2").arg(o.codigo).arg(m.sequencia).left(10));
            header.execute();
            batch.wrote();
            for (const Item* i : m.carried) {
                // Ties the line to its header; the item's key goes into COD_ITEM, by which the
                // checks trace the line back to the order.
                line.set("N", key + static_cast<int>(n));
                line.set("I", i->key);
                line.execute();
                batch.wrote();
                ++lines;
            }
            for (const Item* i : m.marked) {
                mark.set("I", i->key);
                mark.execute();
                batch.wrote();
            }
        }
        // The confirmations below run in other transactions and find the delivery orders only once
        // these are committed.
        batch.commit();
        // Confirmed through the delivery order window's operation, each in its own transaction.
        operations::DeliveryConfirmation confirmation(database_);
        long long confirmed = 0;
        for (std::size_t n = 0; n < manifests.size(); ++n)
            if (manifests[n].confirmed && manifests[n].day.addDays(3) < today_) {
                // At most three days after the delivery day, which the condition above has already
                // placed in the past.
                confirmation.confirm(key + static_cast<int>(n), manifests[n].day.addDays(uniform(0, 3)));
                ++confirmed;
            }
        std::fprintf(stderr, "  scale data:   %zu delivery orders of %lld lines, %lld confirmed\n", manifests.size(), lines,
                     confirmed);
    }

    // The installation labour of the orders older than a month, recorded through the recording
    // window's operation: most in one entry, some in two a week apart, a few not yet.
    void installations() {
        long long entries = 0;
        for (const Order& o : orders_) {
            // At 30 days the latest first entry, 28 days after the order, is already behind today.
            if (age(o) < 30)
                continue;
            for (std::size_t k = o.firstItem; k < o.endItem; ++k) {
                const Item& i = items_[k];
                if (!i.labour || !chance(0.92))
                    continue;
                operations::InstallationItem item;
                item.key = i.key;
                item.order = o.codigo;
                item.qtde = i.qtde;
                item.prCusto = i.prCusto;
                item.ambiente = i.ambiente;
                item.descricao = i.descricao;
                const QDate day = std::min(today_.addDays(-1), o.date.addDays(uniform(22, 28)));
                // A quantity of 5 becomes 2 and then 3, and 2.5 becomes 1 and 1.5. The minimum of
                // 2 keeps the first part from rounding down to nothing.
                const bool twice = i.qtde >= 2 && chance(0.25);
                const double first = twice ? std::floor(i.qtde / 2) : i.qtde;
                for (const auto& [quantity, date] : {std::pair{first, day}, std::pair{i.qtde - first, day.addDays(7)}}) {
                    // When there is a single entry the second pair has quantity 0 and is dropped
                    // here. A second part whose date has not yet passed is dropped as well, which
                    // leaves the item partly installed: an order 30 days old with a first entry on
                    // day 28 would need day 35.
                    if (quantity <= 0 || date >= today_)
                        continue;
                    // Drawn for each entry, so the two parts of one item may go to different
                    // installers.
                    const auto& [codigo, nome] = installers_[static_cast<std::size_t>(uniform(0, kInstallers - 1))];
                    operations::recordInstallation(database_, {item, {codigo, nome}, date, quantity,
                                                               operations::valueOf(quantity, i.prCusto)});
                    // The same item object serves the second entry, which must see what the first
                    // has already installed.
                    item.metragem += quantity;
                    ++entries;
                }
            }
        }
        std::fprintf(stderr, "  scale data:   %lld installation entries\n", entries);
    }

    db::Database& database_;
    // Shared by all steps: adding, dropping or moving one draw changes the choices that follow it.
    std::mt19937 random_;
    // Read once, so a run that passes midnight keeps one date. Ages count from it, so the same
    // seed gives other data on another day.
    const QDate today_ = QDate::currentDate();
    // In ascending order of codigo, as orderOf() needs.
    std::vector<Order> orders_;
    // Sorted by order and then key, so the items of an order lie side by side.
    std::vector<Item> items_;
    std::vector<std::pair<int, QString>> installers_;
    // From a person's name to the code.
    QHash<QString, QString> sellerCodes_, architectCodes_;
};

// Month 3 of 2024 gives 03/2024.
QString period(int year, int month) { return QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year); }

} // namespace

// Needs the orders, their items and their instalments in place, because the work is derived from
// them; what is loaded lives only as long as this call.
void fillShopWork(db::Database& database, const ShopSizes& sizes) {
    Work(database, sizes).run();
}

// Adds up what each person earned per period and returns one payment for the whole of it, in order
// of date. Nothing is drawn at random and nothing is written; posting is left to payLedger.
std::vector<LedgerPayment> ledgerPayments(db::Database& database) {
    using Kind = LedgerPayment::Kind;
    const QDate today = QDate::currentDate();
    // Released per person and month; a period's payment falls early in the month after it.
    struct Key {
        Kind kind;
        QString code;
        int year, month;
        // The map walks its entries in this order, which also settles the order of payments that
        // fall on the same day.
        bool operator<(const Key& k) const {
            return std::tie(kind, code, year, month) < std::tie(k.kind, k.code, k.year, k.month);
        }
    };
    std::map<Key, std::pair<QString, double>> released;
    auto gather = [&](Kind kind, const QString& sql, int monthsPerPeriod) {
        eachRow(database, sql, [&](db::Statement& st) {
            const int year = st.value(2).toInt();
            // Turns a month into the last month of its period. With three months, May gives (5 -
            // 1) / 3 * 3 + 3 = 6 and December stays 12; with one month, each month stays itself.
            const int month = (st.value(3).toInt() - 1) / monthsPerPeriod * monthsPerPeriod + monthsPerPeriod;
            // A new key starts with an empty name and zero, and up to three monthly rows then add
            // into one quarter.
            auto& [name, amount] = released[{kind, st.value(0).toString(), year, month}];
            name = st.value(1).toString();
            amount = cents(amount + st.value(4).toDouble());
        });
    };
    // Only rows released by a paid instalment count, in the month of that payment. The test on
    // CODVEN drops empty codes and also null ones, for which the comparison is not true.
    const QString ledger = QStringLiteral(
        "SELECT CODVEN, MAX(VENDEDOR), EXTRACT(YEAR FROM DATA_PGTO), EXTRACT(MONTH FROM DATA_PGTO), SUM(COMISSAO_ARQ) "
        "FROM %1 WHERE TIPO = '2' AND HIST_PGTO = '1' AND CODVEN <> '' "
        "GROUP BY CODVEN, EXTRACT(YEAR FROM DATA_PGTO), EXTRACT(MONTH FROM DATA_PGTO)");
    gather(Kind::Seller, ledger.arg(QStringLiteral("COMISSOES")), 1);
    // Architects are settled by the quarter, sellers and installers by the month.
    gather(Kind::Architect, ledger.arg(QStringLiteral("COMIARQ")), 3);
    // Installers' work waits for no receipt: a credit counts in the month of its own date, and the
    // payment rows, which have no credit, stay out.
    gather(Kind::Installer, QStringLiteral(
        "SELECT CODCOL, MAX(COLOCADOR), EXTRACT(YEAR FROM DATA), EXTRACT(MONTH FROM DATA), SUM(CREDI) FROM COMICOLO "
        "WHERE CREDI IS NOT NULL GROUP BY CODCOL, EXTRACT(YEAR FROM DATA), EXTRACT(MONTH FROM DATA)"), 1);
    std::vector<LedgerPayment> out;
    for (const auto& [key, value] : released) {
        const int day = key.kind == Kind::Seller ? 10 : key.kind == Kind::Architect ? 15 : 5;
        // The seller's period 12/2023 is paid on 10 January 2024: the first of the month, one
        // month on, then nine days.
        const QDate date = QDate(key.year, key.month, 1).addMonths(1).addDays(day - 1);
        // Payments of the last 35 days are left out, so recent earnings remain owed. It also means
        // that each period paid has closed, because its payment falls in the following month.
        if (value.second <= 0 || date >= today.addDays(-35))
            continue;
        out.push_back({key.kind, date, key.code, value.first, value.second, period(key.year, key.month)});
    }
    // Being stable, the sort keeps the map's order among payments of one day, so the result is the
    // same for the same ledgers.
    std::stable_sort(out.begin(), out.end(), [](const LedgerPayment& a, const LedgerPayment& b) { return a.date < b.date; });
    return out;
}

// Posts one payment to the given account. Installers have an operation of their own and a numeric
// code; sellers and architects share the other and differ in ledger, expense item and wording.
void payLedger(db::Database& database, const LedgerPayment& p, const QString& conta, const QString& document) {
    if (p.kind == LedgerPayment::Kind::Installer) {
        operations::InstallerPaymentEntry entry{{p.code.toInt(), p.name}, conta, kInstallerItem, p.date, p.amount, document,
                                                QStringLiteral("MAO DE OBRA ATE %1").arg(p.period)};
        {
            // The balance the payment window would show for him.
            db::Transaction tr(database, db::TransactionParams::readCommitted(), db::EndAction::Rollback);
            // Read anew for each payment, so those posted before are counted. The block ends this
            // transaction before the payment itself begins.
            entry.shownBalance = operations::installerBalance(tr, entry.installer.codigo);
        }
        operations::payInstaller(database, entry);
        return;
    }
    reports::CommissionPaymentEntry entry;
    const bool seller = p.kind == LedgerPayment::Kind::Seller;
    entry.ledger = seller ? reports::Ledger::Sellers : reports::Ledger::Architects;
    entry.person = p.code;
    entry.personName = p.name;
    entry.conta = conta;
    entry.expenseChosen = true;
    // The item under which the payment enters the cash book; checkShopWork sums CAIXA by it and
    // compares the result with the ledger.
    entry.plcon = seller ? kSellerCommissionItem : kArchitectCommissionItem;
    entry.date = p.date;
    entry.amount = p.amount;
    entry.document = document;
    entry.history = (seller ? QStringLiteral("COMISSAO ATE %1") : QStringLiteral("R.T. ATE %1")).arg(p.period);
    reports::postCommissionPayment(database, entry);
}

// Adds to the result it is given and changes nothing in the database. The selects do not share one
// snapshot, so no other work should be writing between them, or two sides of a comparison could
// differ for that reason alone.
void checkShopWork(db::Database& database, ShopCheck& out) {
    auto figure = [&](const char* name, const QString& sql) {
        const double v = singleValue(database, sql).toDouble();
        out.figures.append({QString::fromLatin1(name), v});
        return v;
    };
    // A count that must be nothing.
    auto none = [&](const char* name, const QString& sql) {
        // The count goes among the figures even when it is zero; only another value is reported as
        // broken.
        if (const double v = figure(name, sql); v != 0)
            out.broken << QStringLiteral("%1: %2").arg(QString::fromLatin1(name)).arg(v);
    };
    // Keys whose values on one side (rows K, V) do not sum to those on the other: one pass over
    // both, grouped by key, rather than a join of grouped tables the engine would walk again for
    // every row.
    auto differ = [&](const char* name, const QString& one, const QString& other, double tolerance) {
        // The second side enters negated, so a key agrees when its sum is zero: 10.00 against 6.00
        // and 4.00 passes, and a key found on one side only is off by its whole value. UNION ALL
        // is needed because a plain UNION would merge equal rows. The two selects go in with a
        // single arg call, so a marker inside one is not replaced by the other.
        none(name, QStringLiteral("SELECT COUNT(*) FROM (SELECT K FROM (SELECT K, V FROM (%1) A UNION ALL SELECT K, -V FROM "
                                  "(%2) B) GROUP BY K HAVING ABS(SUM(V)) >= %3)")
                       .arg(one, other)
                       .arg(tolerance));
    };
    // Two sums that must agree to the cent.
    auto agree = [&](const char* left, const QString& leftSql, const char* right, const QString& rightSql) {
        const double a = figure(left, leftSql), b = figure(right, rightSql);
        // Half a cent leaves room for the binary error of long sums without hiding a difference of
        // one cent.
        if (std::abs(a - b) >= 0.005)
            out.broken << QStringLiteral("%1 %2, %3 %4").arg(QString::fromLatin1(left)).arg(a, 0, 'f', 2)
                              .arg(QString::fromLatin1(right)).arg(b, 0, 'f', 2);
    };

    // Slabs and stock: a slab reserved or sold is held by the slab document of its kind whose item
    // names it, a free slab by none; a slab material's balance is the area of its slabs in stock less
    // what product orders took from it by area, as their items recorded.
    figure("slabs held by a document", QStringLiteral("SELECT COUNT(*) FROM CHAPA WHERE C_VENDA IS NOT NULL"));
    none("slabs reserved or sold that no document of their kind holds", QStringLiteral(
        "SELECT COUNT(*) FROM CHAPA C WHERE C.STATUS IN ('1', '2') AND NOT EXISTS (SELECT 1 FROM MOVIMENTO M "
        "JOIN MOVIMENTO1 I ON I.N_VENDAS = M.CODIGO WHERE M.CODIGO = C.C_VENDA AND M.ID = '1' AND "
        "M.TIPO = CASE WHEN C.STATUS = '2' THEN '2' ELSE '1' END AND I.N_FABRICANTE = C.NUMERO)"));
    none("free slabs a document holds", QStringLiteral("SELECT COUNT(*) FROM CHAPA WHERE STATUS = '0' AND C_VENDA IS NOT NULL"));
    // The check of held slabs is content with one matching item, so a slab named twice has to be
    // looked for separately.
    none("slabs named by two items", QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT N_FABRICANTE FROM MOVIMENTO1 WHERE N_FABRICANTE IS NOT NULL GROUP BY N_FABRICANTE "
        "HAVING COUNT(*) > 1)"));
    // Slabs of 5.00 and 4.00 with 1.50 taken by orders must leave a balance of 7.50. Reserved
    // slabs still count as stock, sold ones do not.
    differ("slab materials whose balance is not their slabs in stock less what orders took",
           QStringLiteral("SELECT CODIGO K, COALESCE(SALDO_M2, 0) V FROM PRODUTOS WHERE LINHA = '1'"),
           QStringLiteral("SELECT CODPRO K, QTDE_M2 V FROM CHAPA WHERE STATUS IN ('0', '1') UNION ALL "
                          "SELECT P.CODIGO K, -I.BAIXA_SALDO V FROM MOVIMENTO1 I JOIN PRODUTOS P "
                          "ON P.CODIGO = CAST(I.COD_PRODUTO AS INTEGER) WHERE P.LINHA = '1' AND I.BAIXA_SALDO <> 0"),
           0.005);

    // Production orders.
    figure("production orders", QStringLiteral("SELECT COUNT(*) FROM MOVIPRO"));
    figure("production items", QStringLiteral("SELECT COUNT(*) FROM MOVIPRO1"));
    figure("production orders sent to delivery", QStringLiteral("SELECT COUNT(*) FROM MOVIPRO WHERE FINAL = '1'"));
    figure("order lines whose release waits", QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO1 WHERE OS = 'X'"));
    none("production orders naming no order", QStringLiteral(
        "SELECT COUNT(*) FROM MOVIPRO P WHERE NOT EXISTS (SELECT 1 FROM MOVIMENTO M WHERE M.CODIGO = P.N_VENDA AND M.TIPO = '2')"));
    // The left join keeps items whose production order does not exist; an inner join would drop
    // them uncounted.
    none("production items naming no item of their order", QStringLiteral(
        "SELECT COUNT(*) FROM MOVIPRO1 I LEFT JOIN MOVIPRO P ON P.CODIGO = I.N_VENDA WHERE P.CODIGO IS NULL OR NOT EXISTS "
        "(SELECT 1 FROM MOVIMENTO1 L WHERE L.I_VENDAS = I.N_ITEM AND L.N_VENDAS = P.N_VENDA)"));
    none("production numbers repeated within an order", QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT N_VENDA, SEQUENCIA FROM MOVIPRO GROUP BY N_VENDA, SEQUENCIA HAVING COUNT(*) > 1)"));
    // A line's released total is its production items plus a release waiting for generation.
    differ("lines whose released total is not their production items", QStringLiteral(
               "SELECT I_VENDAS K, COALESCE(QTDE_E, 0) - CASE WHEN OS = 'X' THEN COALESCE(QTDE_LAN, 0) ELSE 0 END V "
               "FROM MOVIMENTO1"),
           QStringLiteral("SELECT N_ITEM K, QTDE V FROM MOVIPRO1"), 0.005);
    // Each production item is worth what the production rule makes of its release (its share of its
    // line, less its order's discount share), worked out again by the rule itself; each production
    // order is worth its items.
    {
        // The count is made here because the rule lives in the operations code and not in SQL.
        // Items without their line or order drop out of these joins, but the checks above count
        // them.
        double off = 0;
        eachRow(database, QStringLiteral(
            "SELECT COALESCE(I.VALOR, 0), L.TOTAL_VISTA, L.QTDE, L.QTDE_M2, I.M2_SAIDA, M.VALOR, M.DESCONTO "
            "FROM MOVIPRO1 I JOIN MOVIMENTO1 L ON L.I_VENDAS = I.N_ITEM JOIN MOVIMENTO M ON M.CODIGO = L.N_VENDAS"),
            [&](db::Statement& st) {
                const operations::Release release{st.value(1).toDouble(), st.value(2).toDouble(), st.value(3).toDouble(),
                                                  st.value(4).toDouble()};
                const double share = operations::discountShare(st.value(5).toDouble(), st.value(6).toDouble());
                if (std::abs(st.value(0).toDouble() - operations::releaseValue(release, share)) >= 0.005)
                    ++off;
            });
        const char* name = "production items whose value is not their release's share";
        // Does by hand what none() does, since that takes a select and this count does not come
        // from one.
        out.figures.append({QString::fromLatin1(name), off});
        if (off != 0)
            out.broken << QStringLiteral("%1: %2").arg(QString::fromLatin1(name)).arg(off);
    }
    differ("production orders whose value is not their items'",
           QStringLiteral("SELECT CODIGO K, COALESCE(VALOR, 0) V FROM MOVIPRO"),
           QStringLiteral("SELECT N_VENDA K, COALESCE(VALOR, 0) V FROM MOVIPRO1"), 0.01);

    // Delivery orders.
    figure("delivery orders", QStringLiteral("SELECT COUNT(*) FROM MOVENTREGA"));
    figure("delivery order lines", QStringLiteral("SELECT COUNT(*) FROM MOVENTREGA1"));
    figure("delivery orders confirmed", QStringLiteral("SELECT COUNT(*) FROM MOVENTREGA WHERE TIPO = '2'"));
    figure("orders marked delivered", QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO WHERE ROMANEIO = '1'"));
    none("delivery orders naming no order", QStringLiteral(
        "SELECT COUNT(*) FROM MOVENTREGA E WHERE NOT EXISTS (SELECT 1 FROM MOVIMENTO M WHERE M.CODIGO = E.N_VENDA)"));
    none("delivery order lines naming no item of their order", QStringLiteral(
        "SELECT COUNT(*) FROM MOVENTREGA1 L LEFT JOIN MOVENTREGA E ON E.CODIGO = L.N_VENDAS WHERE E.CODIGO IS NULL OR "
        "NOT EXISTS (SELECT 1 FROM MOVIMENTO1 I WHERE I.I_VENDAS = L.COD_ITEM AND I.N_VENDAS = E.N_VENDA)"));
    // The two parts of a split order share no item, so a repeated COD_ITEM means an item went out
    // twice.
    none("items on two delivery orders", QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT COD_ITEM FROM MOVENTREGA1 GROUP BY COD_ITEM HAVING COUNT(*) > 1)"));
    // Labour is excluded because deliveries() marks it as delivered without giving it a line.
    none("items of orders delivered in full on no delivery order", QStringLiteral(
        "SELECT COUNT(*) FROM MOVIMENTO1 I JOIN MOVIMENTO M ON M.CODIGO = I.N_VENDAS WHERE M.TIPO = '2' AND M.FINAL = '1' "
        "AND I.TIPO_ITEM <> '4' AND NOT EXISTS (SELECT 1 FROM MOVENTREGA1 L WHERE L.COD_ITEM = I.I_VENDAS)"));
    // Both sides become 1 or 0 before they are compared, so a null ROMANEIO counts as not marked
    // and a disagreement in either direction is found. The mark is due when the order is delivered
    // in full and has at least one confirmed delivery order.
    none("orders whose delivered mark disagrees with their delivery orders", QStringLiteral(
        "SELECT COUNT(*) FROM MOVIMENTO M WHERE M.TIPO = '2' AND CASE WHEN M.ROMANEIO = '1' THEN 1 ELSE 0 END <> "
        "CASE WHEN M.FINAL = '1' AND EXISTS (SELECT 1 FROM MOVENTREGA E WHERE E.N_VENDA = M.CODIGO AND E.TIPO = '2') "
        "THEN 1 ELSE 0 END"));

    // Installers.
    figure("installers", QStringLiteral("SELECT COUNT(*) FROM TERCERIZADO"));
    // In COMICOLO a row with CREDI is work recorded and a row with DEBIT is a payment.
    figure("installation entries", QStringLiteral("SELECT COUNT(*) FROM COMICOLO WHERE CREDI IS NOT NULL"));
    figure("installers' payments", QStringLiteral("SELECT COUNT(*) FROM COMICOLO WHERE DEBIT IS NOT NULL"));
    figure("owed to installers", QStringLiteral("SELECT COALESCE(SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)), 0) FROM COMICOLO"));
    agree("labour recorded on the items", QStringLiteral(
              "SELECT COALESCE(SUM(MAODEOBRA), 0) FROM MOVIMENTO1 WHERE TIPO_ITEM = '4'"),
          "installers' ledger credits", QStringLiteral("SELECT COALESCE(SUM(CREDI), 0) FROM COMICOLO"));
    // The totals above could agree while work was credited to the wrong order; this compares them
    // order by order.
    differ("orders whose labour recorded is not their installers' credits",
           QStringLiteral("SELECT N_VENDAS K, MAODEOBRA V FROM MOVIMENTO1 WHERE TIPO_ITEM = '4' AND MAODEOBRA <> 0"),
           QStringLiteral("SELECT VENDA K, CREDI V FROM COMICOLO WHERE CREDI IS NOT NULL"), 0.005);
    none("labour items installed beyond their quantity", QStringLiteral(
        "SELECT COUNT(*) FROM MOVIMENTO1 WHERE TIPO_ITEM = '4' AND COALESCE(METRAGEM, 0) > COALESCE(QTDE, 0) + 0.005"));
    none("installers paid more than their work", QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT CODCOL FROM COMICOLO GROUP BY CODCOL "
        "HAVING SUM(COALESCE(DEBIT, 0)) > SUM(COALESCE(CREDI, 0)) + 0.005)"));
    none("installers' ledger rows naming no installer", QStringLiteral(
        "SELECT COUNT(*) FROM COMICOLO L WHERE NOT EXISTS (SELECT 1 FROM TERCERIZADO T WHERE T.CODIGO = L.CODCOL)"));
    // The cash book side takes debits less credits, so a payment posted and then reversed counts
    // for nothing.
    agree("installers' payments in their ledger", QStringLiteral("SELECT COALESCE(SUM(DEBIT), 0) FROM COMICOLO"),
          "installers' payments in the cash book", QStringLiteral(
              "SELECT COALESCE(SUM(COALESCE(DEBIT, 0) - COALESCE(CREDI, 0)), 0) FROM CAIXA WHERE PLCON = '%1'").arg(kInstallerItem));

    // The commission ledgers.
    for (const auto& [ledger, item, what, source] :
         {std::tuple{"COMISSOES", kSellerCommissionItem, "sellers'", "COMISSAO_VEN"},
          std::tuple{"COMIARQ", kArchitectCommissionItem, "architects'", "COMISSAO_ARQ"}}) {
        const QString table = QString::fromLatin1(ledger);
        const QString who = QString::fromLatin1(what);
        // Gives back a byte array whose constData() lasts only to the end of the calling
        // statement. It may be passed straight on, as below, but not stored.
        auto name = [&](const char* text) { return (who + QLatin1Char(' ') + QString::fromLatin1(text)).toUtf8(); };
        figure(name("commissions released").constData(), QStringLiteral(
            "SELECT COALESCE(SUM(COMISSAO_ARQ), 0) FROM %1 WHERE TIPO = '2' AND HIST_PGTO = '1'").arg(table));
        figure(name("commissions pending their instalment").constData(), QStringLiteral(
            "SELECT COALESCE(SUM(COMISSAO_ARQ), 0) FROM %1 WHERE TIPO = '2' AND HIST_PGTO = '0'").arg(table));
        figure(name("commission payments").constData(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TIPO = '0'").arg(table));
        // Payments are taken off, pending rows count as nothing and the rest is added: 100
        // released, 50 pending and 60 paid leave 40 owed.
        figure(name("commissions owed").constData(), QStringLiteral(
            "SELECT COALESCE(SUM(CASE WHEN TIPO = '0' THEN -COMISSAO_ARQ WHEN TIPO = '2' AND HIST_PGTO = '0' THEN 0 "
            "ELSE COMISSAO_ARQ END), 0) FROM %1").arg(table));
        // Only orders with instalments are compared, as commissions() writes its rows from those.
        // A slab order without an architect has no rows, so it passes only if its architect's
        // commission is zero.
        differ(name("orders whose commission rows are not their commission").constData(),
               QStringLiteral("SELECT M.CODIGO K, COALESCE(M.%1, 0) V FROM MOVIMENTO M WHERE M.TIPO = '2' AND "
                              "EXISTS (SELECT 1 FROM CONTASR R WHERE R.C_VENDA = M.CODIGO)").arg(QLatin1String(source)),
               QStringLiteral("SELECT C_VENDA K, COMISSAO_ARQ V FROM %1 WHERE TIPO = '2'").arg(table), 0.005);
        // Each row names the instalment of its order whose receipt releases it (CODCONTASR).
        none(name("commission rows whose release is not their instalment's").constData(), QStringLiteral(
            "SELECT COUNT(*) FROM %1 C LEFT JOIN CONTASR R ON R.CODIGO = C.CODCONTASR AND R.C_VENDA = C.C_VENDA "
            "AND R.DTVEN = C.DATA_VENCIMENTO WHERE C.TIPO = '2' AND (R.CODIGO IS NULL OR C.HIST_PGTO IS DISTINCT FROM "
            "R.HIST_PGTO OR (C.HIST_PGTO = '1' AND ABS(C.VALOR_PGTO - R.VALOR_PG) >= 0.005))").arg(table));
        // Rows of TIPO '1' count as earned without a release, the same way the amount owed treats
        // them.
        none(name("people paid more than released").constData(), QStringLiteral(
            "SELECT COUNT(*) FROM (SELECT CODVEN FROM %1 GROUP BY CODVEN HAVING SUM(CASE WHEN TIPO = '0' THEN COMISSAO_ARQ "
            "ELSE 0 END) > SUM(CASE WHEN TIPO = '1' OR (TIPO = '2' AND HIST_PGTO = '1') THEN COMISSAO_ARQ ELSE 0 END) + 0.005)")
                 .arg(table));
        // Compares the whole ledger with the cash book under the person's kind of expense item, so
        // a payment that reached only one of the two shows up here.
        agree(name("commissions paid in the ledger").constData(), QStringLiteral(
                  "SELECT COALESCE(SUM(COMISSAO_ARQ), 0) FROM %1 WHERE TIPO = '0'").arg(table),
              name("commissions paid in the cash book").constData(), QStringLiteral(
                  "SELECT COALESCE(SUM(COALESCE(DEBIT, 0) - COALESCE(CREDI, 0)), 0) FROM CAIXA WHERE PLCON = '%1'").arg(item));
    }
}

} // namespace scale
