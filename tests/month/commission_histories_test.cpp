// The commission rows of generated histories of orders, compared after every step with a reference
// model of their rule: this version's orders, and an earlier version's orders brought up to date by
// the owner's start at a random point of each history (on a database that ran no commission fill,
// or after version 0.1's, 0.2's or 0.3's). After each step every commission row of the history's
// orders is compared with the model (its state, what it was paid, the receivable it names, its due
// date), and so is every receivable of the history's customer.
//
// The model, written from the rule as docs/commissions.md states it, shares nothing with the
// program:
// - this version's posting writes beside each receivable one row of each ledger, pending and naming
//   it; the earlier version wrote them naming none, the seller's row of a down payment and of a cash
//   sale with no state;
// - the receipt that settles a receivable releases the pending rows that name it; where no row of
//   either ledger names it, in each ledger its order's first pending row (by key) of its due date
//   that names none. The reversal of a settled receivable takes back released rows the same way:
//   never below nothing in this version; by the amount in the earlier one, whose "Estorno" took back
//   its order's first row of that due date whatever its state. A partial receipt releases nothing;
// - a programmed instalment that takes the whole remaining balance of its source takes the rows the
//   source's receipt would have released (the earlier version moved none), and gives its pending
//   rows back when it is deleted, to its source if that is there still, with the source's due date;
//   this version records the source of every programmed instalment, the earlier one of none;
// - a new due date is carried to the rows that name the receivable; a new order number, value or
//   payment form moves nothing; no other deletion moves a row;
// - the owner's start: where an earlier fill ran, a link on a row that is pending, or released while
//   its receivable is not settled, goes; then a split of the whole the earlier version made is
//   carried over where the data tells exactly that it was one (its source settled with nothing
//   received since its last reversal and no discount, its whole value in one programmed instalment
//   never received that could carry no other such source's), as a split of the whole does now.
//
// Each test runs the seeds from TARVO_COMMISSION_FIRST_SEED (default 1), TARVO_COMMISSION_SEEDS of
// them (default 3), each a database of TARVO_COMMISSION_HISTORIES histories (default 200).

#include "../receivables/ReceivableOrders.h"
#include "../shell/EarlierShop.h"
#include "CommissionShops.h"
#include "WholeReceipts.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "receivables/Instalment.h"
#include "receivables/InstalmentChanges.h"
#include "receivables/ManualReceivables.h"
#include "receivables/ReceiptPosting.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/U_DM.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMap>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <random>

namespace {

using namespace commissiontest;

const QString kSchemaDir = QStringLiteral(TARVO_SCHEMA_SOURCE_DIR);
const QString kEarlierFills = QStringLiteral(TARVO_EARLIER_FILLS_DIR);
constexpr int kNoOrder = 9000000;   // an order number no order has

int fromEnvironment(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// ------------------------------------------------------------------------------------------------
// The model

struct Receivable {
    int key = 0;
    int order = 0;        // C_VENDA, 0 for none
    QDate entered;        // DTLAN
    QDate due;
    Cents value = 0;
    Cents received = 0;
    bool settled = false;
    QChar tipo;
    int sequ = 0;
    bool receiptDay = false;   // DATAD: a receipt posted since the last reversal
    QDate paidOn;              // DTPGTO
    int origin = 0;            // ORIGEM: the receivable a programmed instalment was split off
    bool splitOff = false;     // made by a split, by either version
    bool exists = true;
};

struct Row {
    int order = 0;
    QDate due;
    QString state;                // '0', '1', or empty
    std::optional<Cents> paid;    // VALOR_PGTO
    int names = 0;                // the receivable it names, 0 for none
};


class Model {
public:
    bool earlier = false;   // the earlier version works the rows
    QMap<int, Receivable> receivables;
    std::array<QMap<int, Row>, kLedgers> rows;   // by key

    Cents balance(int key) const { return receivables[key].value - receivables[key].received; }

    bool namedByAnyRow(int key) const {
        for (const auto& ledger : rows)
            for (const Row& r : ledger)
                if (r.names == key)
                    return true;
        return false;
    }

    // The rows of a ledger the receipt of `k` acts on in that state: those that name it; where no row
    // of either ledger does, its order's first row of its due date naming none.
    QList<int> rowsOf(const Receivable& k, int ledger, const QString& state) const {
        QList<int> named;
        for (auto it = rows[ledger].cbegin(); it != rows[ledger].cend(); ++it)
            if (it->names == k.key && it->state == state)
                named << it.key();
        if (namedByAnyRow(k.key) || k.order <= 0)
            return named;
        for (auto it = rows[ledger].cbegin(); it != rows[ledger].cend(); ++it)
            if (it->names == 0 && it->order == k.order && it->due == k.due && it->state == state)
                return {it.key()};
        return {};
    }

    void post(const QList<PostedReceivable>& written, const std::array<QList<int>, kLedgers>& rowKeys) {
        for (int n = 0; n < written.size(); ++n) {
            Receivable k;
            k.key = written[n].key;
            k.order = written[n].order;
            k.entered = written[n].entered;
            k.due = written[n].due;
            k.value = written[n].value;
            k.tipo = written[n].tipo;
            k.sequ = written[n].sequ;
            receivables.insert(k.key, k);
            for (int ledger = 0; ledger < kLedgers; ++ledger) {
                Row r;
                r.order = k.order;
                r.due = k.due;
                const bool noState = earlier && ledger == 0 && (k.tipo == QLatin1Char('1') || k.tipo == QLatin1Char('3'));
                r.state = noState ? QString() : QStringLiteral("0");
                r.names = earlier ? 0 : k.key;
                rows[ledger].insert(rowKeys[ledger].value(n), r);
            }
        }
    }

    void receive(int key, Cents amount, const QDate& day) {
        Receivable& k = receivables[key];
        const bool settles = k.value <= k.received + amount + 1;
        k.received += amount;
        k.paidOn = day;
        k.receiptDay = true;
        k.tipo = k.tipo == QLatin1Char('1') ? k.tipo : QLatin1Char('2');
        if (!settles)
            return;
        k.settled = true;
        for (int ledger = 0; ledger < kLedgers; ++ledger)
            for (const int row : rowsOf(k, ledger, QStringLiteral("0"))) {
                rows[ledger][row].state = QStringLiteral("1");
                rows[ledger][row].paid = amount;
            }
    }

    void reverse(int key, Cents amount, bool estorno) {
        Receivable& k = receivables[key];
        for (int ledger = 0; ledger < kLedgers; ++ledger) {
            QList<int> back;
            if (earlier && estorno) {
                for (auto it = rows[ledger].cbegin(); it != rows[ledger].cend() && back.isEmpty(); ++it)
                    if (it->order == k.order && it->due == k.due && k.order > 0)
                        back << it.key();
            } else if (k.settled) {
                back = rowsOf(k, ledger, QStringLiteral("1"));
            }
            for (const int row : back) {
                Row& r = rows[ledger][row];
                r.state = QStringLiteral("0");
                r.paid = earlier ? r.paid.value_or(0) - amount : std::max<Cents>(r.paid.value_or(0) - amount, 0);
            }
        }
        if (amount >= k.received)
            k.paidOn = {};
        k.received -= amount;
        k.tipo = QLatin1Char('0');
        k.settled = false;
        k.receiptDay = false;
    }

    void split(int source, int created, Cents value, const QDate& due, const QDate& today) {
        Receivable& s = receivables[source];
        Receivable p = s;
        p.key = created;
        p.entered = today;
        p.due = due;
        p.value = value;
        p.received = 0;
        p.tipo = QLatin1Char('6');
        p.paidOn = {};
        p.origin = earlier ? 0 : source;
        p.splitOff = true;
        receivables.insert(created, p);
        Receivable& source_ = receivables[source];
        source_.received += value;
        source_.paidOn = due;
        if (source_.value - source_.received > 0)
            return;
        source_.settled = true;
        if (earlier)
            return;
        std::array<QList<int>, kLedgers> taken;
        for (int ledger = 0; ledger < kLedgers; ++ledger)
            taken[ledger] = rowsOf(source_, ledger, QStringLiteral("0"));
        for (int ledger = 0; ledger < kLedgers; ++ledger)
            for (const int row : taken[ledger])
                rows[ledger][row].names = created;
    }

    void carryDue(int key, const QDate& due) {
        for (auto& ledger : rows)
            for (Row& r : ledger)
                if (r.names == key)
                    r.due = due;
    }

    void alterData(int key, const QDate& due, Cents value) {
        receivables[key].due = due;
        receivables[key].value = value;
        carryDue(key, due);
    }

    void alterByHand(int key, int order, const QDate& entered, const QDate& due, Cents value) {
        Receivable& k = receivables[key];
        k.order = order;
        k.entered = entered;
        k.due = due;
        k.value = value;
        k.received = 0;
        k.settled = false;
        k.sequ = 0;
        k.tipo = QLatin1Char('0');
        carryDue(key, due);
    }

    void remove(int key) {
        Receivable& k = receivables[key];
        k.exists = false;
        if (k.origin == 0 || !receivables[k.origin].exists)
            return;
        for (auto& ledger : rows)
            for (Row& r : ledger)
                if (r.names == key && r.state == QLatin1String("0")) {
                    r.names = k.origin;
                    r.due = receivables[k.origin].due;
                }
    }

    // The owner's start of this version.
    void upgrade(bool earlierFillRan) {
        earlier = false;
        if (earlierFillRan)
            for (auto& ledger : rows)
                for (Row& r : ledger)
                    if (r.names != 0 && (r.state != QLatin1String("1") || !receivables.contains(r.names)
                                         || !receivables[r.names].exists || !receivables[r.names].settled))
                        r.names = 0;
        // Splits of the whole the data tells exactly, sources in key order: a source settled with
        // nothing received, one receivable that may carry its whole value, never received, and that
        // one the carrier of no other such source.
        auto settledBySplit = [](const Receivable& s) {
            return s.exists && s.settled && !s.receiptDay && s.received == s.value;
        };
        auto carriersOf = [&](const Receivable& s) {
            QList<int> carriers;
            for (const Receivable& p : std::as_const(receivables))
                if (p.exists && p.key > s.key && p.order == s.order && p.sequ == s.sequ && p.value == s.value
                    && p.due == s.paidOn)
                    carriers << p.key;
            return carriers;
        };
        for (auto it = receivables.begin(); it != receivables.end(); ++it) {
            const Receivable& s = it.value();
            if (!settledBySplit(s))
                continue;
            const QList<int> carriers = carriersOf(s);
            if (carriers.size() != 1 || receivables[carriers.front()].tipo != QLatin1Char('6'))
                continue;
            bool another = false;
            for (const Receivable& o : std::as_const(receivables))
                another = another || (o.key != s.key && settledBySplit(o) && carriersOf(o).contains(carriers.front()));
            if (another)
                continue;
            const int p = carriers.front();
            std::array<QList<int>, kLedgers> taken;
            for (int ledger = 0; ledger < kLedgers; ++ledger) {
                bool carried = false;
                for (const Row& r : std::as_const(rows[ledger]))
                    carried = carried || r.names == p;
                if (!carried)
                    taken[ledger] = rowsOf(s, ledger, QStringLiteral("0"));
            }
            for (int ledger = 0; ledger < kLedgers; ++ledger)
                for (const int row : taken[ledger])
                    rows[ledger][row].names = p;
        }
    }
};

// ------------------------------------------------------------------------------------------------
// A history: its orders, drawn at random, and its events, each drawn from what the model allows.

class History {
public:
    History(int index, quint32 seed, int customer)
        : customer_(customer), rng_(seed * 1000003U + static_cast<quint32>(index)) {
        day_ = QDate(2024, 1, 2).addDays(uniform(0, 360));
        events_ = uniform(4, 14);
    }

    Model model;
    bool failed = false;
    QString failure;

    int customer() const { return customer_; }
    const QList<int>& orders() const { return orders_; }
    int eventsLeft() const { return events_ - done_; }
    bool posted() const { return !orders_.isEmpty(); }
    QString steps() const { return steps_.join(QStringLiteral("; ")); }
    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

    // The customer's order, and on one history in three a second one of that day.
    void post(Shop& shop) {
        const bool twin = chance(0.3);
        for (int n = 0; n < (twin ? 2 : 1); ++n) {
            OrderPlan plan;
            plan.day = day_;
            const int kind = uniform(0, n == 0 ? 3 : 1);
            if (kind == 3) {
                plan.cash = amount(30000, 300000);
            } else {
                if (kind == 0 || kind == 2)
                    plan.downPayment = amount(10000, 100000);
                const int count = uniform(1, 3);
                for (int k = 0; k < count; ++k) {
                    const QDate due = k == 0 && chance(0.35) ? day_ : day_.addDays(30 * (k + 1) + uniform(0, 3));
                    plan.instalments << QPair<QDate, Cents>{due, amount(30000, 99999)};
                }
            }
            QList<PostedReceivable> written;
            std::array<QList<int>, kLedgers> rows;
            const int order = shop.post(customer_, plan, written, rows);
            orders_ << order;
            model.post(written, rows);
            steps_ << QStringLiteral("posted order %1 (%2)").arg(order).arg(plan.cash ? QStringLiteral("cash")
                                                                        : plan.downPayment ? QStringLiteral("down payment and %1").arg(plan.instalments.size())
                                                                                           : QString::number(plan.instalments.size()));
        }
    }

    // One event, drawn from those the model allows, done by the shop and the model.
    void step(Shop& shop, const std::function<bool(int)>& isOrder) {
        ++done_;
        QList<int> open, programmed, received, settled, unreceived, deletable, ofAnOrder, programmedOfAnOrder, chainEnds,
            any;
        for (const Receivable& k : std::as_const(model.receivables)) {
            if (!k.exists)
                continue;
            any << k.key;
            if (!k.settled && model.balance(k.key) > 0) {
                open << k.key;
                if (k.tipo == QLatin1Char('6'))
                    programmed << k.key;
            }
            if (k.received > 0)
                received << k.key;
            if (k.settled && k.received > 0)
                settled << k.key;
            if (k.received == 0 && !k.settled) {
                unreceived << k.key;
                if (!isOrder(k.order))
                    deletable << k.key;
                else
                    ofAnOrder << k.key;
                if (isOrder(k.order) && k.origin != 0) {
                    programmedOfAnOrder << k.key;
                    if (model.receivables[k.origin].origin != 0)
                        chainEnds << k.key;
                }
            }
        }
        const QDate today = QDate::currentDate();
        // Weighted choice among the events allowed.
        struct Choice { double weight; std::function<void()> run; };
        QList<Choice> choices;
        auto pick = [&](const QList<int>& keys) { return keys[uniform(0, static_cast<int>(keys.size()) - 1)]; };
        if (!open.isEmpty()) {
            choices << Choice{4, [&] {
                const int k = pick(open);
                const Cents a = model.balance(k);
                steps_ << QStringLiteral("received %1 whole").arg(k);
                shop.receive(k, a);
                model.receive(k, a, today);
            }};
            choices << Choice{1.5, [&] {
                const int k = pick(open);
                const Cents b = model.balance(k);
                if (b < 2)
                    return;
                const Cents a = std::max<Cents>(1, b * uniform(10, 90) / 100);
                steps_ << QStringLiteral("received %1 of %2").arg(money(a)).arg(k);
                shop.receive(k, a);
                model.receive(k, a, today);
            }};
            choices << Choice{1.5, [&] { split(shop, pick(open), false); }};
            choices << Choice{2, [&] { split(shop, pick(open), true); }};
            // A chain: a programmed instalment split off whole in its turn.
            if (!programmed.isEmpty())
                choices << Choice{1.2, [&] { split(shop, pick(programmed), true); }};
        }
        if (!settled.isEmpty())
            choices << Choice{2.5, [&] {
                const int k = pick(settled);
                const Cents a = chance(0.75) ? model.receivables[k].received
                                              : std::max<Cents>(1, model.receivables[k].received * uniform(10, 90) / 100);
                steps_ << QStringLiteral("reversed %1 of %2 (\"&Baixar\")").arg(money(a)).arg(k);
                shop.reverse(k, a, false);
                model.reverse(k, a, false);
            }};
        if (!received.isEmpty())
            choices << Choice{1, [&] {
                const int k = pick(received);
                const Cents a = chance(0.5) ? model.receivables[k].received
                                             : std::max<Cents>(1, model.receivables[k].received * uniform(10, 90) / 100);
                steps_ << QStringLiteral("reversed %1 of %2 (\"Estorno\")").arg(money(a)).arg(k);
                shop.reverse(k, a, true);
                model.reverse(k, a, true);
            }};
        if (!unreceived.isEmpty()) {
            choices << Choice{1.5, [&] {
                const int k = pick(unreceived);
                const Receivable& r = model.receivables[k];
                const QDate due = chance(0.6) ? someDay(r.order) : r.due;
                const Cents value = chance(0.3) ? amount(5000, 99999) : r.value;
                const QString form = chance(0.5) ? QStringLiteral("1") : QStringLiteral("2");
                steps_ << QStringLiteral("\"Alterar Dados\" of %1: due %2, %3").arg(k).arg(due.toString(Qt::ISODate)).arg(money(value));
                shop.alterData(k, due, value, form);
                model.alterData(k, due, value);
            }};
            choices << Choice{2, [&] {
                const int k = pick(unreceived);
                const Receivable& r = model.receivables[k];
                const int first = orders_.front();
                int order = r.order;
                switch (uniform(0, 3)) {
                case 0: order = 0; break;                                           // emptied
                case 1: order = orders_.size() > 1 && chance(0.5) ? orders_[1] : kNoOrder; break;   // changed
                case 2: order = first; break;                                       // typed back
                default: break;                                                     // kept
                }
                const QDate due = chance(0.4) ? someDay(order ? order : first) : r.due;
                steps_ << QStringLiteral("%1 altered by hand: order %2, due %3").arg(k).arg(order).arg(due.toString(Qt::ISODate));
                shop.alterByHand(k, customer_, order, r.entered, due, r.value);
                model.alterByHand(k, order, r.entered, due, r.value);
            }};
        }
        if (!any.isEmpty())
            choices << Choice{0.7, [&] {
                const int k = pick(any);
                steps_ << QStringLiteral("payment form of %1").arg(k);
                shop.changeForm(k, QStringLiteral("2"));
            }};
        choices << Choice{1.5, [&] {
            const int order = chance(0.15) ? 0 : orders_[uniform(0, static_cast<int>(orders_.size()) - 1)];
            const QDate entered = chance(0.4) ? day_ : chance(0.5) ? someDay(orders_.front()) : day_.addDays(uniform(-10, 60));
            const QDate due = chance(0.7) ? someDay(order ? order : orders_.front()) : day_.addDays(uniform(1, 120));
            const Cents value = amount(1000, 9999);
            const int k = shop.addCharge(customer_, order, entered, due, value);
            Receivable r;
            r.key = k;
            r.order = order;
            r.entered = entered;
            r.due = due;
            r.value = value;
            r.tipo = QLatin1Char('0');
            model.receivables.insert(k, r);
            steps_ << QStringLiteral("charge %1 of order %2 entered %3 due %4").arg(k).arg(order).arg(entered.toString(Qt::ISODate), due.toString(Qt::ISODate));
            if (chance(0.5)) {
                steps_ << QStringLiteral("payment form of %1").arg(k);
                shop.changeForm(k, QStringLiteral("1"));
            }
        }};
        if (!deletable.isEmpty())
            choices << Choice{0.8, [&] { remove(shop, pick(deletable)); }};
        // A master takes an order's receivable off its order ("N. PEDIDO" emptied) and deletes it;
        // a programmed instalment is undone so.
        if (!ofAnOrder.isEmpty())
            choices << Choice{1, [&] {
                const int k = !chainEnds.isEmpty() && chance(0.4)             ? pick(chainEnds)
                              : !programmedOfAnOrder.isEmpty() && chance(0.6) ? pick(programmedOfAnOrder)
                                                                              : pick(ofAnOrder);
                const Receivable r = model.receivables[k];
                steps_ << QStringLiteral("%1 taken off its order").arg(k);
                shop.alterByHand(k, customer_, 0, r.entered, r.due, r.value);
                model.alterByHand(k, 0, r.entered, r.due, r.value);
                remove(shop, k);
            }};
        double total = 0;
        for (const Choice& c : std::as_const(choices))
            total += c.weight;
        double at = std::uniform_real_distribution<double>(0, total)(rng_);
        for (const Choice& c : std::as_const(choices)) {
            if (at < c.weight) {
                c.run();
                return;
            }
            at -= c.weight;
        }
        choices.last().run();
    }

    // How many deletions of each kind the history made.
    QMap<QString, int> deletions;

private:
    Cents amount(Cents low, Cents high) { return std::uniform_int_distribution<Cents>(low, high)(rng_); }

    void remove(Shop& shop, int k) {
        const Receivable& r = model.receivables[k];
        bool holdsRows = false;
        for (const auto& ledger : model.rows)
            for (const Row& row : ledger)
                holdsRows = holdsRows || (row.names == k && row.state == QLatin1String("0"));
        const Receivable* source = r.origin ? &model.receivables[r.origin] : nullptr;
        QString kind = QStringLiteral("a receivable naming no pending row");
        if (source && source->exists && holdsRows)
            kind = source->origin ? QStringLiteral("the last of a chain of programmed instalments, giving rows back")
                                  : QStringLiteral("a programmed instalment giving rows back");
        else if (source && holdsRows)
            kind = QStringLiteral("a programmed instalment of a source deleted, keeping its rows");
        else if (holdsRows && r.splitOff)
            kind = QStringLiteral("an earlier version's programmed instalment, keeping its rows");
        else if (holdsRows)
            kind = QStringLiteral("an instalment keeping its rows");
        ++deletions[kind];
        steps_ << QStringLiteral("deleted %1").arg(k);
        shop.remove(k);
        model.remove(k);
    }

    // The order's date or one of its receivables' due dates.
    QDate someDay(int order) {
        QList<QDate> days{day_};
        for (const Receivable& k : std::as_const(model.receivables))
            if (k.exists && k.order == order)
                days << k.due;
        return days[uniform(0, static_cast<int>(days.size()) - 1)];
    }

    // A programmed instalment of part or the whole of what is left, due on its source's day or
    // another; never on the day of another receivable of its order and place, so that the data
    // tells which one a split made.
    void split(Shop& shop, int key, bool whole) {
        const Receivable s = model.receivables[key];
        const Cents b = model.balance(key);
        if (!whole && b < 2)
            return;
        const Cents value = whole ? b : std::max<Cents>(1, b * uniform(10, 90) / 100);
        // Its source's day, the day of another receivable of its order, or another.
        QDate due = chance(0.3) ? s.due : chance(0.3) ? someDay(s.order) : day_.addDays(uniform(1, 200));
        auto taken = [&](const QDate& d) {
            for (const Receivable& k : std::as_const(model.receivables))
                if (k.key != key && k.order == s.order && k.sequ == s.sequ && k.due == d)
                    return true;
            return false;
        };
        for (int tries = 0; taken(due) && tries < 50; ++tries)
            due = day_.addDays(uniform(1, 400));
        if (taken(due))
            return;
        const int created = shop.split(key, value, due);
        steps_ << QStringLiteral("%1 split off %2 (%3) due %4").arg(created).arg(key).arg(whole ? QStringLiteral("whole") : QString::number(money(value))).arg(due.toString(Qt::ISODate));
        model.split(key, created, value, due, QDate::currentDate());
    }

    int customer_;
    std::mt19937 rng_;
    QDate day_;
    int events_ = 0;
    int done_ = 0;
    QList<int> orders_;
    QStringList steps_;
};

// ------------------------------------------------------------------------------------------------
// The comparison

QString joined(const QList<int>& keys) {
    QStringList out;
    for (const int k : keys)
        out << QString::number(k);
    return out.join(QLatin1Char(','));
}

QString describe(const Row& r) {
    return QStringLiteral("state '%1' paid %2 names %3 due %4")
        .arg(r.state, r.paid ? QString::number(money(*r.paid), 'f', 2) : QStringLiteral("-"))
        .arg(r.names)
        .arg(r.due.toString(Qt::ISODate));
}

// What differs between the database and the model, for the history's orders and customer; empty
// when nothing does.
QString differences(db::Database& database, const History& h, bool linked) {
    QStringList out;
    QStringList orders;
    for (const int o : h.orders())
        orders << QString::number(o);
    if (!orders.isEmpty()) {
        db::Transaction tr(database, db::TransactionParams::snapshot());
        for (int ledger = 0; ledger < kLedgers; ++ledger) {
            db::Statement st(tr, QStringLiteral("SELECT CODIGO, C_VENDA, DATA_VENCIMENTO, HIST_PGTO, VALOR_PGTO, %1 FROM %2 "
                                                "WHERE TIPO = '2' AND C_VENDA IN (%3) ORDER BY CODIGO")
                                     .arg(linked ? QStringLiteral("CODCONTASR") : QStringLiteral("CAST(NULL AS INTEGER)"),
                                          QLatin1String(kLedgerTables[ledger]), orders.join(QLatin1Char(','))));
            st.openCursor();
            QMap<int, Row> stored;
            while (st.fetch()) {
                Row r;
                r.order = st.value(1).toInt();
                r.due = st.value(2).toDate();
                r.state = st.value(3).toString().trimmed();
                if (!st.value(4).isNull())
                    r.paid = cents(st.value(4).toDouble());
                r.names = st.value(5).toInt();
                stored.insert(st.value(0).toInt(), r);
            }
            st.closeCursor();
            const QMap<int, Row>& expected = h.model.rows[ledger];
            if (stored.keys() != expected.keys())
                out << QStringLiteral("%1 rows %2, the model's %3")
                           .arg(QLatin1String(kLedgerTables[ledger]))
                           .arg(joined(stored.keys()), joined(expected.keys()));
            for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
                const Row& s = stored.value(it.key());
                const Row& m = it.value();
                if (s.state != m.state || s.paid != m.paid || s.names != m.names || s.due != m.due || s.order != m.order)
                    out << QStringLiteral("%1 %2: %3, the model's %4")
                               .arg(QLatin1String(kLedgerTables[ledger]))
                               .arg(it.key())
                               .arg(describe(s), describe(m));
            }
        }
        db::Statement st(tr, QStringLiteral("SELECT CODIGO, COALESCE(C_VENDA, 0), DTVEN, VALOR_PA, VALOR_PG, HIST_PGTO, %1 "
                                            "FROM CONTASR WHERE C_CLIENTE = :C ORDER BY CODIGO")
                                 .arg(linked ? QStringLiteral("COALESCE(ORIGEM, 0)") : QStringLiteral("0")));
        st.bind(QStringLiteral("C"), h.customer());
        st.openCursor();
        QList<int> stored;
        while (st.fetch()) {
            const int key = st.value(0).toInt();
            stored << key;
            const Receivable& m = h.model.receivables.value(key);
            const QString got = QStringLiteral("order %1 due %2 value %3 received %4 %5 origin %6")
                                    .arg(st.value(1).toInt())
                                    .arg(st.value(2).toDate().toString(Qt::ISODate))
                                    .arg(money(cents(st.value(3).toDouble())))
                                    .arg(money(cents(st.value(4).toDouble())))
                                    .arg(st.value(5).toString().trimmed() == QLatin1String("1") ? "settled" : "open")
                                    .arg(st.value(6).toInt());
            const QString want = QStringLiteral("order %1 due %2 value %3 received %4 %5 origin %6")
                                     .arg(m.order)
                                     .arg(m.due.toString(Qt::ISODate))
                                     .arg(money(m.value))
                                     .arg(money(m.received))
                                     .arg(m.settled ? "settled" : "open")
                                     .arg(m.origin);
            if (got != want)
                out << QStringLiteral("receivable %1: %2, the model's %3").arg(key).arg(got, want);
        }
        QList<int> expected;
        for (const Receivable& k : h.model.receivables)
            if (k.exists)
                expected << k.key;
        if (stored != expected)
            out << QStringLiteral("receivables %1, the model's %2").arg(joined(stored), joined(expected));
    }
    return out.join(QStringLiteral("\n    "));
}

// ------------------------------------------------------------------------------------------------
// The tests

class CommissionHistories : public ::testing::Test {
protected:
    CommissionHistories() {
        scripted.modal().setWatchdog(600000);
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("GERENTE"),
                               QString(shell::kRightPositions, QLatin1Char('S')), QStringLiteral("S")});
    }
    ~CommissionHistories() override {
        setDM(nullptr);
        shell::clearCurrentUser();
    }

    // Which commission fill the earlier shop ran before this version's start: none, or version
    // 0.1's, 0.2's or 0.3's (and 0.4's).
    enum class EarlierFill { None, Of01, Of02, Of03 };

    // A seed's histories: all of them this version's, or the earlier version's up to a random
    // point of each, then this version's after the owner's start.
    void runSeed(quint32 seed, std::optional<EarlierFill> earlierShop);
    void runSeeds(std::optional<EarlierFill> earlierShop) {
        QElapsedTimer clock;
        clock.start();
        const int seeds = fromEnvironment("TARVO_COMMISSION_SEEDS", 3);
        const int first = fromEnvironment("TARVO_COMMISSION_FIRST_SEED", 1);
        for (int seed = first; seed < first + seeds; ++seed)
            runSeed(static_cast<quint32>(seed), earlierShop);
        std::printf("%d histories in %d seeds, %d failed, %.1f s\n", histories_, seeds, failedHistories_,
                    static_cast<double>(clock.elapsed()) / 1000.0);
        for (auto it = deletions_.cbegin(); it != deletions_.cend(); ++it)
            std::printf("  deleted: %d times %s\n", it.value(), qPrintable(it.key()));
    }

    // The earlier shop's commission fill of that version, run as its start ran it.
    static void runEarlierFill(db::Database& database, EarlierFill fill);

    testsupport::ScriptedUi scripted;
    int histories_ = 0;
    int failedHistories_ = 0;
    QMap<QString, int> deletions_;
};

void CommissionHistories::runEarlierFill(db::Database& database, EarlierFill fill) {
    const QDir schema(kSchemaDir);
    switch (fill) {
    case EarlierFill::Of01:
        upgradetest::upgradeWithFills(database, kSchemaDir,
                                      {QDir(kEarlierFills).filePath(QStringLiteral("0.1/COMISSOES.CODCONTASR.sql"))});
        break;
    case EarlierFill::Of02:
        upgradetest::upgradeWithFills(database, kSchemaDir, {schema.filePath(QStringLiteral("fills/COMISSOES.CODCONTASR.sql"))});
        break;
    case EarlierFill::Of03:
        upgradetest::upgradeWithFills(database, kSchemaDir, {schema.filePath(QStringLiteral("fills/COMISSOES.CODCONTASR_2.sql"))});
        break;
    case EarlierFill::None:
        break;
    }
}

void CommissionHistories::runSeed(quint32 seed, std::optional<EarlierFill> earlierShop) {
    const int count = fromEnvironment("TARVO_COMMISSION_HISTORIES", 200);
    constexpr int kFirstCustomer = 5000;
    QList<History> histories;
    for (int n = 0; n < count; ++n)
        histories.emplace_back(n, seed, kFirstCustomer + n);
    QSet<int> orderCodes;
    auto isOrder = [&](int code) { return orderCodes.contains(code); };
    auto check = [&](db::Database& database, History& h, bool linked, const QString& when) {
        if (h.failed)
            return;
        const QString d = differences(database, h, linked);
        if (!d.isEmpty()) {
            h.failed = true;
            h.failure = QStringLiteral("customer %1, %2:\n    %3\n  steps: %4").arg(h.customer()).arg(when, d, h.steps());
        }
    };
    // Runs a step of a history, a refusal or a database error being a failure of its own.
    auto act = [&](History& h, const std::function<void()>& what) {
        if (h.failed)
            return;
        try {
            what();
        } catch (const receivables::ReceiptRefusal& e) {
            h.failed = true;
            h.failure = QStringLiteral("customer %1: refused: %2\n  steps: %3").arg(h.customer()).arg(e.text(), h.steps());
        } catch (const receivables::ManualReceivableRefusal& e) {
            h.failed = true;
            h.failure = QStringLiteral("customer %1: refused: %2\n  steps: %3").arg(h.customer()).arg(e.text, h.steps());
        } catch (const std::exception& e) {
            h.failed = true;
            h.failure = QStringLiteral("customer %1: %2\n  steps: %3").arg(h.customer()).arg(QString::fromUtf8(e.what()), h.steps());
        }
    };

    std::unique_ptr<TDM> dm;
    std::unique_ptr<testsupport::TestDatabase> fresh;
    std::unique_ptr<upgradetest::EarlierShop> shop;
    auto addCustomers = [&](db::Database& database) {
        db::Transaction tr(database, db::TransactionParams::posting());
        db::Statement st(tr, QStringLiteral("INSERT INTO CLIENTES (CLI_NUMERO, CLI_NOME, CLI_TIPO, CLI_CPF, CLI_DATA_CADASTRO) "
                                            "VALUES (:N, :NOME, 1, '52998224725', '2020-01-02')"));
        for (int n = 0; n < count; ++n) {
            st.bind(QStringLiteral("N"), kFirstCustomer + n);
            st.bind(QStringLiteral("NOME"), QStringLiteral("CLIENTE %1").arg(n));
            st.execute();
        }
        tr.commit();
    };
    auto addAccount = [](db::Database& database) {
        database.executeImmediate(
            QStringLiteral("INSERT INTO CONTAS (CONTA, BANCO, DESCRI, SALDO) VALUES ('CAIXA', '000', 'CAIXA DA LOJA', 0)"));
    };

    if (earlierShop) {
        shop = std::make_unique<upgradetest::EarlierShop>();
        // The earlier version's part of each history: its orders, and its events up to a point.
        {
            auto earlier = shop->makeDatabase();
            addCustomers(*earlier);
            addAccount(*earlier);
            EarlierVersion version(*earlier);
            for (History& h : histories) {
                h.model.earlier = true;
                if (h.chance(0.15))
                    continue;   // posted by this version
                act(h, [&] { h.post(version); });
                for (const int o : h.orders())
                    orderCodes.insert(o);
                check(*earlier, h, false, QStringLiteral("after its posting by the earlier version"));
                const int cut = h.uniform(0, h.eventsLeft());
                for (int n = 0; n < cut && !h.failed; ++n) {
                    act(h, [&] { h.step(version, isOrder); });
                    check(*earlier, h, false, QStringLiteral("after a step of the earlier version"));
                }
            }
            version.setGenerators();
            if (*earlierShop != EarlierFill::None) {
                runEarlierFill(*earlier, *earlierShop);
                // The rows as that fill left them.
                for (History& h : histories) {
                    if (!h.posted())
                        continue;
                    QStringList orders;
                    for (const int o : h.orders())
                        orders << QString::number(o);
                    for (int ledger = 0; ledger < kLedgers; ++ledger)
                        for (const QString& line : upgradetest::selectColumn(
                                 *earlier, QStringLiteral("SELECT CODIGO, COALESCE(HIST_PGTO, '-'), COALESCE(VALOR_PGTO * 100, -999999), "
                                                          "COALESCE(CODCONTASR, 0) FROM %1 WHERE TIPO = '2' AND C_VENDA IN (%2)")
                                               .arg(QLatin1String(kLedgerTables[ledger]), orders.join(QLatin1Char(','))))) {
                            const QStringList v = line.split(QLatin1Char(' '));
                            Row& r = h.model.rows[ledger][v[0].toInt()];
                            r.state = v[1] == QLatin1String("-") ? QString() : v[1];
                            const Cents paid = std::llround(v[2].toDouble());
                            r.paid = paid == -999999 ? std::nullopt : std::optional<Cents>(paid);
                            r.names = v[3].toInt();
                        }
                }
            }
        }
        dm = shop->start();   // the owner's start
        setDM(dm.get());
        scripted.verify();
        ASSERT_TRUE(dm->isConnected());
        for (History& h : histories) {
            h.model.upgrade(*earlierShop != EarlierFill::None);
            check(dm->IBDatabase1(), h, true, QStringLiteral("after the owner's start"));
        }
    } else {
        fresh = std::make_unique<testsupport::TestDatabase>();
        dm = std::make_unique<TDM>(fresh->path(), testsupport::testConnectOptions());
        setDM(dm.get());
        addCustomers(dm->IBDatabase1());
        addAccount(dm->IBDatabase1());
    }

    // This version's part.
    db::Database& database = dm->IBDatabase1();
    const receivablestest::OrderParties parties = receivablestest::addOrderParties(database);
    ThisVersion version(database, parties);
    int steps = 0;
    for (History& h : histories) {
        h.model.earlier = false;
        if (!h.posted()) {
            act(h, [&] { h.post(version); });
            for (const int o : h.orders())
                orderCodes.insert(o);
            check(database, h, true, QStringLiteral("after its posting"));
        }
        while (h.eventsLeft() > 0 && !h.failed) {
            act(h, [&] { h.step(version, isOrder); });
            check(database, h, true, QStringLiteral("after a step"));
            if (++steps % 300 == 0)
                database.executeImmediate(QStringLiteral("DELETE FROM ARQLOG"));
        }
    }
    QStringList failures;
    for (const History& h : histories)
        if (h.failed)
            failures << h.failure;
    if (qEnvironmentVariableIsSet("TARVO_COMMISSION_SHOW"))
        for (const History& h : histories)
            std::printf("customer %d: %s\n", h.customer(), qPrintable(h.steps()));
    histories_ += static_cast<int>(histories.size());
    for (const History& h : histories)
        for (auto it = h.deletions.cbegin(); it != h.deletions.cend(); ++it)
            deletions_[it.key()] += it.value();
    failedHistories_ += static_cast<int>(failures.size());
    EXPECT_TRUE(failures.isEmpty()) << "seed " << seed << ": " << failures.size() << " of " << histories.size()
                                    << " histories differ from the model; the first:\n"
                                    << failures.mid(0, 3).join(QStringLiteral("\n")).toStdString();
    setDM(nullptr);
    dm.reset();
}

} // namespace

TEST_F(CommissionHistories, ThisVersionsOrders) { runSeeds(std::nullopt); }
TEST_F(CommissionHistories, EarlierOrdersUpgradedWithNoEarlierFill) { runSeeds(EarlierFill::None); }
TEST_F(CommissionHistories, EarlierOrdersUpgradedAfterVersion01sFill) { runSeeds(EarlierFill::Of01); }
TEST_F(CommissionHistories, EarlierOrdersUpgradedAfterVersion02sFill) { runSeeds(EarlierFill::Of02); }
TEST_F(CommissionHistories, EarlierOrdersUpgradedAfterVersion03sFill) { runSeeds(EarlierFill::Of03); }
