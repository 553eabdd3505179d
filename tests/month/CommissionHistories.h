#pragma once

// Generated histories of orders and their receivables, worked through a shop (this version's classes
// or an earlier version's statements) while the rule of InstalmentMoney.h follows every step: the
// steps a clerk takes, drawn at random or in the scenarios below, and the rows compared with the rule
// after each step. commission_money_test.cpp states what the rule decides.

#include "../receivables/ReceivableOrders.h"
#include "../shell/EarlierShop.h"
#include "CommissionShops.h"
#include "InstalmentMoney.h"
#include "WholeReceipts.h"

#include "orders_products/OrderRefusal.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "receivables/ManualReceivables.h"
#include "receivables/ReceiptPosting.h"
#include "shell/U_DM.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace commissiontest {

constexpr int kCustomerOfEarlierShop = 7;   // EarlierShop's customer
constexpr int kNoSuchOrder = 990000;        // an order number no order has

inline QString amountText(Cents c) { return QString::number(money(c), 'f', 2); }
inline QString dayText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-"); }

inline int envNumber(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

// ------------------------------------------------------------------------------------------------
// The rows as stored

struct StoredRow {
    QString state;   // HIST_PGTO, trimmed; "null" when empty
    Cents paid = 0;
    QDate paidOn;
    int order = 0;
    QDate due;       // DATA_VENCIMENTO
    int names = 0;   // CODCONTASR, 0 for none (and on a database that has no such column yet)
};
using StoredRows = std::array<QMap<int, StoredRow>, kLedgers>;

inline StoredRows readRows(db::Database& database, const QList<int>& orders, const std::array<QList<int>, kLedgers>& keys) {
    StoredRows out;
    db::Transaction tr(database, db::TransactionParams::snapshot());
    auto list = [](const QList<int>& v) {
        QStringList s{QStringLiteral("-1")};
        for (int k : v)
            s << QString::number(k);
        return s.join(QLatin1Char(','));
    };
    // An earlier version's database has no link until an upgrade gives it the column.
    db::Statement column(tr, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'COMISSOES' "
                                            "AND RDB$FIELD_NAME = 'CODCONTASR'"));
    column.openCursor();
    const bool linked = column.fetch() && column.value(0).toInt() > 0;
    column.closeCursor();
    for (int ledger = 0; ledger < kLedgers; ++ledger) {
        db::Statement st(tr, QStringLiteral("SELECT CODIGO, HIST_PGTO, VALOR_PGTO, DATA_PGTO, C_VENDA, DATA_VENCIMENTO, %4 FROM %1 "
                                            "WHERE TIPO = '2' AND (C_VENDA IN (%2) OR CODIGO IN (%3))")
                                 .arg(QLatin1String(kLedgerTables[ledger]), list(orders), list(keys[ledger]),
                                      linked ? QStringLiteral("COALESCE(CODCONTASR, 0)") : QStringLiteral("0")));
        st.openCursor();
        while (st.fetch()) {
            StoredRow r;
            const QVariant state = st.value(1);
            r.state = state.isNull() ? QStringLiteral("null") : state.toString().trimmed();
            r.paid = cents(st.value(2).toDouble());
            r.paidOn = st.value(3).toDate();
            r.order = st.value(4).toInt();
            r.due = st.value(5).toDate();
            r.names = st.value(6).toInt();
            out[ledger].insert(st.value(0).toInt(), r);
        }
    }
    return out;
}

// A receivable as stored.
struct StoredReceivable {
    int order = 0;
    QDate due;
    Cents value = 0;
    Cents received = 0;
    bool settled = false;
};
inline QString receivableText(const StoredReceivable& r) {
    return QStringLiteral("order %1, due %2, value %3, received %4, %5")
        .arg(r.order)
        .arg(r.due.isValid() ? r.due.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-"))
        .arg(QString::number(money(r.value), 'f', 2), QString::number(money(r.received), 'f', 2),
             r.settled ? QStringLiteral("settled") : QStringLiteral("open"));
}
// Every receivable of the customer, by key.
inline QMap<int, StoredReceivable> readReceivables(db::Database& database, int customer) {
    QMap<int, StoredReceivable> out;
    db::Transaction tr(database, db::TransactionParams::snapshot());
    db::Statement st(tr, QStringLiteral("SELECT CODIGO, COALESCE(C_VENDA, 0), DTVEN, VALOR_PA, VALOR_PG, HIST_PGTO FROM CONTASR "
                                        "WHERE C_CLIENTE = :C"));
    st.bind(QStringLiteral("C"), customer);
    st.openCursor();
    while (st.fetch())
        out.insert(st.value(0).toInt(), StoredReceivable{st.value(1).toInt(), st.value(2).toDate(), cents(st.value(3).toDouble()),
                                                         cents(st.value(4).toDouble()),
                                                         st.value(5).toString().trimmed() == QLatin1String("1")});
    return out;
}

// What the statement shows of a row, for comparing rows alike in everything else.
inline QString shown(const StoredRow& r) {
    if (r.state == QLatin1String("1"))
        return QStringLiteral("released %1 on %2").arg(amountText(r.paid), dayText(r.paidOn));
    if (r.state == QLatin1String("0"))
        return r.paidOn.isValid() ? QStringLiteral("pending, paid on %1").arg(dayText(r.paidOn)) : QStringLiteral("pending");
    return QStringLiteral("state %1").arg(r.state);
}
inline QString expected(const Instalment& i) {
    return i.in ? QStringLiteral("released %1 on %2").arg(amountText(i.in->amount), dayText(i.in->day))
                : QStringLiteral("pending");
}

// ------------------------------------------------------------------------------------------------
// Histories

struct History {
    int number = 0;
    bool earlier = false;     // its orders written by an earlier version
    int customer = 0;
    QStringList steps;
    QList<int> orders;        // every order it posted
    QList<int> instalments;   // indexes into Rule::instalments
    QString failure;          // what differed after the last step
    QString kind;
    QString note;             // what differed on rows the earlier version's data could not tell
    QString noteKind;
    QStringList disabled;     // differences a disabled reading of this checker left out (disabledReading)
    std::deque<std::function<void()>> planned;   // steps of a scenario still to come
    QStringList scenarios;    // the scenarios it went through
    int granted = 0;          // steps a scenario added to the run under way
    int stepsLeft = 0;
};

// The rows of an earlier version's order that the statement cannot tell apart: one ledger, one
// order, one due date as written.
struct Group {
    int ledger = 0;
    QList<int> instalments;
    QList<int> rows;
};

class Histories {
public:
    Histories(unsigned seed, const QDate& today) : rng_(seed), today_(today) {}

    // The shop that works from now on; this version's needs the parties of its orders.
    void useShop(Shop* shop, db::Database* database, bool thisVersion, const receivablestest::OrderParties& parties) {
        shop_ = shop;
        database_ = database;
        thisVersion_ = thisVersion;
        rule_.thisVersion = thisVersion;
        parties_ = parties;
    }

    History& newHistory(bool earlier) {
        histories_.push_back(std::make_unique<History>());
        History& h = *histories_.back();
        h.number = static_cast<int>(histories_.size());
        h.earlier = earlier;
        h.customer = earlier ? kCustomerOfEarlierShop : parties_.customer;
        shop_histories_ << &h;
        return h;
    }
    const std::vector<std::unique_ptr<History>>& histories() const { return histories_; }
    // The rule as the steps so far left it.
    const Rule& rule() const { return rule_; }
    // Told of the history whose steps come next, before its orders are posted and before each run.
    std::function<void(const History&)> entering;

    // The history's orders: one, or two of the customer (on one day, or on two), each in
    // instalments with or without a down payment, or sold for cash.
    void postOrders(History& h, const QDate& earliest, const QDate& latest) {
        if (entering)
            entering(h);
        const int count = chance(0.35) ? 2 : 1;
        const bool sameDay = chance(0.6);
        QDate day = randomDay(earliest, latest);
        for (int n = 0; n < count; ++n) {
            if (n > 0 && !sameDay)
                day = randomDay(earliest, latest);
            post(h, plan(day));
        }
    }

    // Steps of the history, as many as given (fewer when it differed or ran out of steps).
    void run(History& h, int steps, bool check) {
        if (entering)
            entering(h);
        h.granted = 0;
        for (int n = 0; n < steps + h.granted && h.failure.isEmpty() && h.stepsLeft > 0; ++n) {
            const int before = h.steps.size();
            try {
                step(h);
            } catch (const receivables::ReceiptRefusal& e) {
                h.failure = QStringLiteral("refused: %1").arg(e.text());
            } catch (const receivables::ManualReceivableRefusal& e) {
                h.failure = QStringLiteral("refused: %1").arg(e.text);
            } catch (const orders_products::OrderRefusal& e) {
                h.failure = QStringLiteral("refused: %1").arg(e.text());
            } catch (const std::exception& e) {
                h.failure = QStringLiteral("failed: %1").arg(QString::fromUtf8(e.what()));
            }
            if (h.steps.size() > before)
                --h.stepsLeft;
            if (!h.failure.isEmpty() && h.kind.isEmpty())
                h.kind = QStringLiteral("refused");
            if (check && h.failure.isEmpty())
                compare(h);
        }
    }

    // ---- earlier shops

    // The earlier version's rows of one order and due date as written, by ledger.
    void makeGroups() {
        groups_.clear();
        QMap<std::tuple<int, int, QDate>, int> at;
        for (int n = 0; n < rule_.instalments.size(); ++n) {
            const Instalment& i = rule_.instalments[n];
            if (!i.earlier)
                continue;
            for (int ledger = 0; ledger < kLedgers; ++ledger) {
                const auto key = std::make_tuple(ledger, i.order, i.postedDue);
                if (!at.contains(key)) {
                    at.insert(key, groups_.size());
                    groups_.push_back(Group{ledger, {}, {}});
                }
                Group& g = groups_[at.value(key)];
                g.instalments << n;
                g.rows << i.rows[ledger];
            }
        }
    }
    // The groups whose rows are as the rule has them now.
    QSet<int> groupsAsTheRuleHasThem() {
        QSet<int> out;
        const StoredRows stored = readAll();
        for (int g = 0; g < groups_.size(); ++g)
            if (!groupDifference(groups_[g], stored))
                out.insert(g);
        return out;
    }
    // An upgrade ran: every group that was as the rule has it stays so.
    void expectKept(const QSet<int>& before, const QString& upgrade) {
        const StoredRows stored = readAll();
        for (int g : before) {
            const std::optional<Difference> d = groupDifference(groups_[g], stored);
            if (!d)
                continue;
            History& h = *histories_[rule_.instalments[groups_[g].instalments.first()].history];
            if (h.failure.isEmpty()) {
                h.failure = QStringLiteral("%1 changed rows the earlier version left as the rule has them:\n%2").arg(upgrade, d->text);
                h.kind = QStringLiteral("%1 changed them").arg(upgrade.section(QLatin1Char(' '), 0, 2));
            }
        }
    }

    // From the owner's start on, the rows the earlier version left as the rule has them follow
    // it: where the data tells which receivable they are of, any difference fails; elsewhere it
    // is noted. The data tells it where an order's instalment is alone on its due date: one row
    // of each ledger of that order and day, its receivable the one receivable of that order and
    // day (or, deleted, no receivable of that order and day left: one there may be the instalment
    // entered again by hand or another charge, which the rows cannot tell), as the receipt finds
    // them.
    void lookAtGroups(const QSet<int>& clean) {
        told_.clear();
        untold_.clear();
        // The links the upgrade left on the earlier version's rows (an earlier fill's, kept where it
        // released them): theirs, not this version's steps'.
        const StoredRows stored = readAll();
        for (int ledger = 0; ledger < kLedgers; ++ledger) {
            upgradeLinks_[ledger].clear();
            for (auto it = stored[ledger].cbegin(); it != stored[ledger].cend(); ++it)
                upgradeLinks_[ledger].insert(it.key(), it->names);
        }
        for (int g : clean) {
            const Group& group = groups_[g];
            const Instalment& i = rule_.instalments[group.instalments.first()];
            bool tells = group.instalments.size() == 1 && !i.gone;
            QList<int> ofTheDay;
            for (const Receivable& r : std::as_const(rule_.receivables))
                if (r.exists && r.order == i.order && r.due == i.postedDue)
                    ofTheDay << r.key;
            if (i.carrier)
                tells = tells && i.carrier == i.own && ofTheDay == QList<int>{i.own};
            else   // one receivable there may be the instalment entered again or another charge
                tells = tells && i.rowsDue == i.postedDue && ofTheDay.isEmpty();
            (tells ? told_ : untold_).insert(g);
        }
    }
    // A line in the steps of every history of the shop so far.
    void mark(const QString& text) {
        for (History* h : std::as_const(shop_histories_))
            if (!h->orders.isEmpty())
                record(*h, text);
    }
    void beginShop() {
        rule_ = Rule{};
        groups_.clear();
        told_.clear();
        untold_.clear();
        shop_histories_.clear();
        earlierOrders_.clear();
        for (auto& links : upgradeLinks_)
            links.clear();
    }

    QString report(const History& h) const {
        return QStringLiteral("history %1 (%2%6):\n  %3\n%4\n  [%5]")
            .arg(h.number)
            .arg(h.earlier ? QStringLiteral("orders of an earlier version") : QStringLiteral("orders of this version"),
                 h.steps.join(QStringLiteral("\n  ")), h.failure.isEmpty() ? h.note : h.failure,
                 h.failure.isEmpty() ? h.noteKind : h.kind,
                 h.scenarios.isEmpty() ? QString() : QStringLiteral("; ") + h.scenarios.join(QStringLiteral("; ")));
    }

private:
    // ---- chances and days
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    template <typename T>
    const T& pick(const QList<T>& v) { return v[between(0, v.size() - 1)]; }
    QDate randomDay(const QDate& from, const QDate& to) {
        return from.addDays(between(0, std::max<qint64>(0, from.daysTo(to))));
    }
    Cents someAmount() { return between(10, 900) * 100 + (chance(0.3) ? between(1, 99) : 0); }

    OrderPlan plan(const QDate& day) {
        OrderPlan p;
        p.day = day;
        if (chance(0.15)) {
            p.cash = someAmount();
            return p;
        }
        if (chance(0.45))
            p.downPayment = someAmount();
        const int count = between(1, 4);
        QDate due = day;
        for (int n = 0; n < count; ++n) {
            // Now and then two instalments of one day, or one on the order's day.
            if (!(n > 0 && chance(0.1)) && !(n == 0 && chance(0.05)))
                due = due.addDays(between(20, 40));
            p.instalments << QPair<QDate, Cents>{due, someAmount()};
        }
        return p;
    }

    void post(History& h, const OrderPlan& p) {
        QList<PostedReceivable> written;
        std::array<QList<int>, kLedgers> rows;
        const int order = shop_->post(h.customer, p, written, rows);
        QStringList what;
        for (int ledger = 0; ledger < kLedgers; ++ledger)
            if (rows[ledger].size() != written.size())
                h.failure = QStringLiteral("the posting of order %1 wrote %2 rows in %3 for %4 receivables")
                                .arg(order)
                                .arg(rows[ledger].size())
                                .arg(QLatin1String(kLedgerTables[ledger]))
                                .arg(written.size());
        h.orders << order;
        if (!thisVersion_)
            earlierOrders_.insert(order);
        for (int n : rule_.posted(order, written, rows, h.number - 1)) {
            h.instalments << n;
            const Instalment& i = rule_.instalments[n];
            what << QStringLiteral("R%1 %2 %3 due %4 (rows S%5 A%6)")
                        .arg(i.own)
                        .arg(i.what, amountText(rule_.receivables.value(i.own).value), dayText(i.postedDue))
                        .arg(i.rows[0])
                        .arg(i.rows[1]);
        }
        record(h, QStringLiteral("order %1 of %2 posted by %3: %4")
                   .arg(order)
                   .arg(dayText(p.day), thisVersion_ ? QStringLiteral("this version") : QStringLiteral("the earlier version"),
                        what.join(QStringLiteral(", "))));
    }

    void record(History& h, const QString& text) { h.steps << text; }

    // ---- what the history's receivables are now
    QList<int> receivablesOf(const History& h, const std::function<bool(const Receivable&)>& keep) const {
        QList<int> out;
        for (const Receivable& r : rule_.receivables)
            if (r.history == h.number - 1 && r.exists && keep(r))
                out << r.key;
        return out;
    }
    static bool open(const Receivable& r) { return !r.settled && r.value - r.received > 0; }
    static bool untouched(const Receivable& r) { return !r.settled && r.received == 0; }
    QList<QDate> duesOf(const History& h) const {
        QList<QDate> out;
        for (int n : h.instalments) {
            const Instalment& i = rule_.instalments[n];
            if (i.gone)
                continue;
            out << i.postedDue;
            if (!i.carrier)
                out << i.rowsDue;
            else if (rule_.receivables.contains(i.carrier))
                out << rule_.receivables.value(i.carrier).due;
        }
        return out;
    }
    QDate someDue(const History& h) {
        const QList<QDate> dues = duesOf(h);
        if (!dues.isEmpty() && chance(0.5))
            return pick(dues);
        return today_.addDays(between(-30, 120));
    }
    int someOrder(const History& h, int current) {
        const double p = std::uniform_real_distribution<double>(0, 1)(rng_);
        if (p < 0.5 && !h.orders.isEmpty())
            return pick(h.orders);
        if (p < 0.75)
            return 0;
        if (p < 0.85)
            return kNoSuchOrder;
        return current;
    }
    QString someForm() {
        if (!thisVersion_)
            return chance(0.5) ? QStringLiteral("1") : QStringLiteral("2");
        return QString::number(chance(0.5) ? parties_.boleto : parties_.duplicata);
    }
    bool isOrder(int order) const { return rule_.orders.contains(order); }
    bool history(const History& h, int key) const {
        return rule_.receivables.contains(key) && rule_.receivables.value(key).history == h.number - 1 &&
               rule_.receivables.value(key).exists;
    }
    QString name(int key) const {
        const Receivable& r = rule_.receivables.value(key);
        return QStringLiteral("R%1 (order %2, due %3, %4, received %5%6)")
            .arg(key)
            .arg(r.order)
            .arg(dayText(r.due), amountText(r.value), amountText(r.received), r.settled ? QStringLiteral(", settled") : QString());
    }

    // ---- the steps, each through the shop and the rule
    void receive(History& h, int key, Cents amount) {
        record(h, QStringLiteral("%1 received %2").arg(name(key), amountText(amount)));
        shop_->receive(key, amount);
        rule_.receipt(key, amount, QDate::currentDate());   // the day the receipt was posted on
    }
    void reverse(History& h, int key, Cents amount, bool estorno) {
        record(h, QStringLiteral("%1: %2 of %3").arg(name(key), estorno ? QStringLiteral("\"Estorno\"") : QStringLiteral("\"&Baixar\" reversal"),
                                                    amountText(amount)));
        shop_->reverse(key, amount, estorno);
        rule_.reversal(key, amount);
    }
    int split(History& h, int key, Cents value, const QDate& due) {
        const QString before = name(key);
        const int created = shop_->split(key, value, due);
        record(h, QStringLiteral("%1: programmed instalment of %2 due %3 -> R%4").arg(before, amountText(value), dayText(due)).arg(created));
        rule_.split(key, value, due, created, today_);
        return created;
    }
    void alterData(History& h, int key, const QDate& due, Cents value) {
        const QString form = someForm();
        record(h, QStringLiteral("%1: \"Alterar Dados\" due %2, value %3, form %4").arg(name(key), dayText(due), amountText(value), form));
        shop_->alterData(key, due, value, form);
        rule_.alterData(key, due, value);
    }
    void changeForm(History& h, int key) {
        const QString form = someForm();
        record(h, QStringLiteral("%1: payment form %2").arg(name(key), form));
        shop_->changeForm(key, form);
    }
    void alterByHand(History& h, int key, int order, const QDate& due, Cents value) {
        record(h, QStringLiteral("%1 altered by hand: N. PEDIDO %2, due %3, value %4")
                   .arg(name(key), order ? QString::number(order) : QStringLiteral("empty"), dayText(due), amountText(value)));
        shop_->alterByHand(key, h.customer, order, rule_.receivables.value(key).entered, due, value);
        rule_.alterByHand(key, order, due, value);
    }
    int addCharge(History& h, int order, const QDate& due, Cents value) {
        const int key = shop_->addCharge(h.customer, order, today_, due, value);
        record(h, QStringLiteral("entered by hand: N. PEDIDO %1, due %2, value %3 -> R%4")
                   .arg(order ? QString::number(order) : QStringLiteral("empty"), dayText(due), amountText(value))
                   .arg(key));
        rule_.charge(key, order, today_, due, value, h.number - 1);
        return key;
    }
    // A master takes it off its order, when it has one, and deletes it.
    void takeOffAndDelete(History& h, int key) {
        const Receivable& r = rule_.receivables.value(key);
        if (!isOrder(r.order)) {
            remove(h, key);
            return;
        }
        alterByHand(h, key, 0, chance(0.15) ? someDue(h) : r.due, r.value);
        h.planned.push_front([this, &h, key] {
            if (history(h, key) && untouched(rule_.receivables.value(key)) && !isOrder(rule_.receivables.value(key).order))
                remove(h, key);
        });
    }
    void remove(History& h, int key) {
        record(h, QStringLiteral("%1 deleted").arg(name(key)));
        shop_->remove(key);
        rule_.remove(key);
    }
    void deleteOrder(History& h, int order) {
        record(h, QStringLiteral("order %1 deleted").arg(order));
        const int outcome = shop_->deleteOrder(order);
        if (outcome != 0) {
            h.failure = QStringLiteral("the order's deletion was refused (%1)").arg(outcome);
            return;
        }
        rule_.orderGone(order, existing(order));
    }
    void redo(History& h, int order) {
        Cents total = 0;
        QDate day;
        for (int n : h.instalments) {
            const Instalment& i = rule_.instalments[n];
            if (i.order == order && !i.gone) {
                total += rule_.receivables.value(i.own).value;
                day = rule_.receivables.value(i.own).entered;
            }
        }
        const int count = between(1, 3);
        QList<QPair<QDate, Cents>> instalments;
        QDate due = today_;
        Cents left = total;
        for (int n = 0; n < count; ++n) {
            due = due.addDays(between(20, 40));
            const Cents v = n + 1 == count ? left : left / count;
            instalments << QPair<QDate, Cents>{due, v};
            left -= v;
        }
        QStringList what;
        for (const auto& [d, v] : instalments)
            what << QStringLiteral("%1 due %2").arg(amountText(v), dayText(d));
        record(h, QStringLiteral("order %1: payment redone in %2").arg(order).arg(what.join(QStringLiteral(", "))));
        shop_->redoPayment(order, day, instalments);
        rule_.orderGone(order, existing(order));
        rule_.orders.insert(order);
        // Its new instalments and rows, in the order the posting wrote them.
        const QStringList keys = upgradetest::selectColumn(
            *database_, QStringLiteral("SELECT CODIGO, VALOR_PA * 100, DTVEN FROM CONTASR WHERE C_VENDA = %1 ORDER BY CODIGO").arg(order));
        std::array<QList<int>, kLedgers> rows;
        for (int ledger = 0; ledger < kLedgers; ++ledger)
            for (const QString& k : upgradetest::selectColumn(
                     *database_, QStringLiteral("SELECT CODIGO FROM %1 WHERE C_VENDA = %2 ORDER BY CODIGO")
                                     .arg(QLatin1String(kLedgerTables[ledger]))
                                     .arg(order)))
                rows[ledger] << k.toInt();
        QStringList written;
        int n = 0;
        for (const QString& line : keys) {
            const QStringList v = line.split(QLatin1Char(' '));
            const int key = v.value(0).toInt();
            if (rule_.receivables.contains(key))
                continue;
            Receivable r;
            r.key = key;
            r.order = order;
            r.entered = today_;
            r.due = QDate::fromString(v.value(2), Qt::ISODate);
            r.value = std::llround(v.value(1).toDouble());
            r.history = h.number - 1;
            rule_.receivables.insert(key, r);
            Instalment i;
            i.history = h.number - 1;
            i.order = order;
            i.own = key;
            i.carrier = key;
            i.postedDue = r.due;
            i.rowsDue = r.due;
            i.what = QStringLiteral("parcela %1 redone").arg(n + 1);
            for (int ledger = 0; ledger < kLedgers; ++ledger)
                i.rows[ledger] = rows[ledger].value(n);
            ++n;
            h.instalments << rule_.instalments.size();
            rule_.instalments << i;
            written << QStringLiteral("R%1 %2 due %3 (rows S%4 A%5)")
                           .arg(key)
                           .arg(amountText(r.value), dayText(r.due))
                           .arg(i.rows[0])
                           .arg(i.rows[1]);
        }
        for (int ledger = 0; ledger < kLedgers; ++ledger)
            if (rows[ledger].size() != n)
                h.failure = QStringLiteral("the redone payment of order %1 left %2 rows in %3 for %4 instalments")
                                .arg(order)
                                .arg(rows[ledger].size())
                                .arg(QLatin1String(kLedgerTables[ledger]))
                                .arg(n);
        record(h, QStringLiteral("  written: %1").arg(written.join(QStringLiteral(", "))));
    }
    QSet<int> existing(int order) {
        QSet<int> out;
        for (const QString& k : upgradetest::selectColumn(
                 *database_, QStringLiteral("SELECT CODIGO FROM CONTASR WHERE C_VENDA = %1").arg(order)))
            out.insert(k.toInt());
        return out;
    }

    // Amounts: the whole balance, a part of it, or what is left after a part.
    Cents balance(int key) const {
        const Receivable& r = rule_.receivables.value(key);
        return r.value - r.received;
    }
    Cents part(Cents whole) { return whole < 2 ? whole : between(1, static_cast<int>(whole - 1)); }

    // Pays the receivable whole, or in two or three receipts, as later steps.
    void planPayment(History& h, int key) {
        const int parts = chance(0.5) ? 1 : between(2, 3);
        for (int n = 0; n < parts; ++n)
            h.planned.push_back([this, &h, key, last = n + 1 == parts] {
                if (history(h, key) && open(rule_.receivables.value(key)))
                    receive(h, key, last ? balance(key) : part(balance(key)));
            });
    }

    // ---- the scenarios
    // An instalment's receivable taken off its order and deleted, then (most times) a receivable
    // entered again by hand with its order's number and value, on its due date or on another day
    // then moved onto it, and paid.
    void deleteAndEnterAgain(History& h) {
        QList<int> candidates;
        for (int n : h.instalments) {
            const Instalment& i = rule_.instalments[n];
            if (!i.gone && i.carrier && history(h, i.carrier) && untouched(rule_.receivables.value(i.carrier)))
                candidates << n;
        }
        if (candidates.isEmpty())
            return;
        const int n = pick(candidates);
        const int key = rule_.instalments[n].carrier;
        const Cents value = rule_.receivables.value(key).value;
        takeOffAndDelete(h, key);
        if (chance(0.2))
            return;
        auto entered = std::make_shared<int>(0);
        const bool otherDay = chance(0.35);
        h.planned.push_back([this, &h, n, value, entered, otherDay] {
            const Instalment& i = rule_.instalments[n];
            if (i.gone || i.carrier)
                return;
            const QDate due = otherDay ? i.rowsDue.addDays(between(1, 20)) : i.rowsDue;
            *entered = addCharge(h, chance(0.9) ? i.order : someOrder(h, i.order), due, chance(0.85) ? value : someAmount());
        });
        if (otherDay)
            h.planned.push_back([this, &h, n, entered] {
                const Instalment& i = rule_.instalments[n];
                if (!*entered || !history(h, *entered) || !untouched(rule_.receivables.value(*entered)) || i.gone || i.carrier)
                    return;
                const Receivable& r = rule_.receivables.value(*entered);
                if (chance(0.5))
                    alterData(h, *entered, i.rowsDue, r.value);
                else
                    alterByHand(h, *entered, i.order, i.rowsDue, r.value);
            });
        h.planned.push_back([this, &h, entered] {
            if (*entered && chance(0.85))
                planPayment(h, *entered);
        });
    }

    // A programmed instalment of an instalment's whole balance (once, or split whole again), its
    // settlement of the source reversed by either way, whole or in part, before or after the
    // programmed instalment is received or deleted; the source paid; the programmed one left,
    // received or deleted.
    void splitUndone(History& h) {
        QList<int> candidates;
        for (int n : h.instalments) {
            const Instalment& i = rule_.instalments[n];
            if (!i.gone && i.carrier && history(h, i.carrier) && open(rule_.receivables.value(i.carrier)))
                candidates << n;
        }
        if (candidates.isEmpty())
            return;
        const int source = rule_.instalments[pick(candidates)].carrier;
        if (chance(0.3) && balance(source) > 2)
            receive(h, source, part(balance(source)));
        auto chain = std::make_shared<QList<int>>(QList<int>{source});
        chain->append(split(h, source, balance(source), someDue(h)));
        if (chance(0.3))
            h.planned.push_back([this, &h, chain] {
                const int last = chain->last();
                if (history(h, last) && open(rule_.receivables.value(last)))
                    chain->append(split(h, last, balance(last), someDue(h)));
            });
        // What happens to the last programmed instalment before the reversal: nothing, a receipt, a deletion.
        const int before = between(0, 2);
        auto last = [this, &h, chain] { return chain->last(); };
        if (before == 1)
            h.planned.push_back([this, &h, last] {
                if (history(h, last()) && open(rule_.receivables.value(last())))
                    receive(h, last(), balance(last()));
            });
        else if (before == 2)
            h.planned.push_back([this, &h, last] {
                if (history(h, last()) && untouched(rule_.receivables.value(last())))
                    takeOffAndDelete(h, last());
            });
        // The reversal, on the first source or on a programmed instalment split whole again.
        const bool estorno = chance(0.5);
        const bool whole = chance(0.7);
        h.planned.push_back([this, &h, chain, estorno, whole] {
            QList<int> settled;
            for (int k : *chain)
                if (history(h, k) && rule_.receivables.value(k).bySplit)
                    settled << k;
            if (settled.isEmpty())
                return;
            const int k = chance(0.6) ? settled.first() : pick(settled);
            const Cents received = rule_.receivables.value(k).received;
            reverse(h, k, whole ? received : part(received), estorno);
            planPayment(h, k);
            const int after = between(0, 2);
            if (after == 1)
                h.planned.push_front([this, &h, chain] {
                    const int p = chain->last();
                    if (history(h, p) && untouched(rule_.receivables.value(p)))
                        takeOffAndDelete(h, p);
                });
            else if (after == 2)
                h.planned.push_back([this, &h, chain] {
                    const int p = chain->last();
                    if (history(h, p) && untouched(rule_.receivables.value(p)))
                        takeOffAndDelete(h, p);
                    else if (history(h, p) && open(rule_.receivables.value(p)))
                        receive(h, p, balance(p));
                });
        });
    }

    // A step of a scenario, kept to its receivable as it stands when the step comes: done only where
    // `still` holds then.
    void then(History& h, std::function<bool()> still, std::function<void()> what) {
        h.planned.push_back([still = std::move(still), what = std::move(what)] {
            if (still())
                what();
        });
    }
    // The scenario's steps are all taken, whatever the history's length.
    void begin(History& h, const QString& scenario, int steps) {
        if (!h.scenarios.contains(scenario))
            h.scenarios << scenario;
        if (h.stepsLeft < steps + 1) {
            h.granted += steps + 1 - h.stepsLeft;
            h.stepsLeft = steps + 1;
        }
    }
    // Paid whole, or 100,00 first and the rest later, each a step of its own.
    void payWholeOrInTwo(History& h, const std::shared_ptr<int>& key) {
        const bool inTwo = chance(0.4);
        then(h, [this, &h, key] { return *key && history(h, *key) && open(rule_.receivables.value(*key)); },
             [this, &h, key, inTwo] {
                 const Cents b = balance(*key);
                 receive(h, *key, inTwo && b > 10000 ? 10000 : b);
             });
        then(h, [this, &h, key] { return *key && history(h, *key) && open(rule_.receivables.value(*key)); },
             [this, &h, key] { receive(h, *key, balance(*key)); });
    }

    // An instalment's receivable entered again by hand with its order's number and value, on its due
    // date or on another day then moved onto it ("Alterar Dados" or by hand), and paid (whole, or
    // 100,00 and the rest); only then is the old one taken off its order and deleted, or taken off
    // before that receipt and deleted after it.
    void enteredAgainThenDeleted(History& h) {
        QList<int> candidates;
        for (int n : h.instalments) {
            const Instalment& i = rule_.instalments[n];
            if (!i.gone && i.carrier && history(h, i.carrier) && untouched(rule_.receivables.value(i.carrier))
                && rule_.receivables.value(i.carrier).order == i.order && isOrder(i.order))
                candidates << n;
        }
        if (candidates.isEmpty())
            return;
        const int n = pick(candidates);
        const int old = rule_.instalments[n].carrier;
        const Receivable r = rule_.receivables.value(old);
        begin(h, QStringLiteral("entered again and paid, the old one deleted after"), 8);
        auto entered = std::make_shared<int>(0);
        const bool otherDay = chance(0.35);
        *entered = addCharge(h, r.order, otherDay ? r.due.addDays(between(1, 20)) : r.due, r.value);
        if (otherDay)
            then(h, [this, &h, entered] { return history(h, *entered) && untouched(rule_.receivables.value(*entered)); },
                 [this, &h, entered, r] {
                     if (chance(0.5))
                         alterData(h, *entered, r.due, r.value);
                     else
                         alterByHand(h, *entered, r.order, r.due, r.value);
                 });
        const bool offFirst = chance(0.35);
        auto stillThere = [this, &h, old] { return history(h, old) && untouched(rule_.receivables.value(old)); };
        if (offFirst)
            then(h, stillThere, [this, &h, old, r] { alterByHand(h, old, 0, r.due, r.value); });
        payWholeOrInTwo(h, entered);
        then(h, stillThere, [this, &h, old, offFirst] {
            if (offFirst)
                remove(h, old);
            else
                takeOffAndDelete(h, old);
        });
    }

    // Two instalments S and D of one order; a programmed instalment P of a part of S, due on D's
    // day (or of the whole of a charge of the order, its settlement of the charge reversed after P's
    // receipt); D taken off its order and deleted; P received, and its receipt reversed; S received,
    // reversed by "&Baixar" and received again; D entered again by hand on its day and received.
    void reversalAlongTheChain(History& h) {
        QList<QPair<int, int>> pairs;
        for (int a : h.instalments)
            for (int b : h.instalments) {
                const Instalment& s = rule_.instalments[a];
                const Instalment& d = rule_.instalments[b];
                if (a == b || s.gone || d.gone || s.order != d.order || !s.carrier || !d.carrier || s.carrier == d.carrier)
                    continue;
                const Receivable& rs = rule_.receivables.value(s.carrier);
                const Receivable& rd = rule_.receivables.value(d.carrier);
                if (history(h, s.carrier) && history(h, d.carrier) && untouched(rs) && untouched(rd) && rs.value >= 2
                    && rs.due < rd.due && rs.order == s.order && rd.order == d.order)
                    pairs << QPair<int, int>{a, b};
            }
        if (pairs.isEmpty())
            return;
        const auto [a, b] = pick(pairs);
        int s = rule_.instalments[a].carrier;
        const Receivable rd = rule_.receivables.value(rule_.instalments[b].carrier);
        const int d = rd.key;
        begin(h, QStringLiteral("a programmed instalment on another's day, reversals along the chain"), 14);
        // Or the source is a charge of the order entered by hand, split whole: a split that moved no row.
        const bool wholeOfACharge = chance(0.3);
        if (wholeOfACharge)
            s = addCharge(h, rd.order, rule_.receivables.value(s).due, someAmount());
        auto p = std::make_shared<int>(split(h, s, wholeOfACharge ? balance(s) : part(balance(s)), rd.due));
        then(h, [this, &h, d] { return history(h, d) && untouched(rule_.receivables.value(d)); },
             [this, &h, d] { takeOffAndDelete(h, d); });
        auto openOne = [this, &h](const std::shared_ptr<int>& k) {
            return [this, &h, k] { return *k && history(h, *k) && open(rule_.receivables.value(*k)); };
        };
        auto settledOne = [this, &h](const std::shared_ptr<int>& k) {
            return [this, &h, k] { return *k && history(h, *k) && rule_.receivables.value(*k).settled; };
        };
        auto source = std::make_shared<int>(s);
        then(h, openOne(p), [this, &h, p] { receive(h, *p, balance(*p)); });
        const bool estorno = chance(0.5);
        then(h, settledOne(p), [this, &h, p, estorno] { reverse(h, *p, rule_.receivables.value(*p).received, estorno); });
        // The split's settlement of a charge reversed: the source open again.
        then(h, [this, &h, source] { return history(h, *source) && rule_.receivables.value(*source).bySplit; },
             [this, &h, source, estorno] { reverse(h, *source, rule_.receivables.value(*source).received, !estorno); });
        auto paid = std::make_shared<Cents>(0);
        then(h, openOne(source), [this, &h, source, paid] {
            *paid = balance(*source);
            receive(h, *source, *paid);
        });
        // Its own receipt reversed, or all it holds, the split's part too.
        const bool all = chance(0.4);
        then(h, settledOne(source), [this, &h, source, paid, all] {
            reverse(h, *source, all ? rule_.receivables.value(*source).received : *paid, false);
        });
        then(h, openOne(source), [this, &h, source] { receive(h, *source, balance(*source)); });
        auto again = std::make_shared<int>(0);
        then(h, [this, &h, rd] { return isOrder(rd.order); },
             [this, &h, again, rd] { *again = addCharge(h, rd.order, rd.due, rd.value); });
        then(h, openOne(again), [this, &h, again] { receive(h, *again, balance(*again)); });
    }

    // An instalment split whole into a programmed instalment (once, or split whole again); the last
    // programmed instalment taken off its order and deleted; the instalment entered again by hand on
    // its own due date with its order's number and value, and paid.
    void splitWholeDeletedEnteredAgain(History& h) {
        QList<int> candidates;
        for (int n : h.instalments) {
            const Instalment& i = rule_.instalments[n];
            if (!i.gone && i.carrier && i.carrier == i.own && history(h, i.carrier) && untouched(rule_.receivables.value(i.carrier))
                && rule_.receivables.value(i.carrier).order == i.order && isOrder(i.order))
                candidates << n;
        }
        if (candidates.isEmpty())
            return;
        const Receivable r = rule_.receivables.value(rule_.instalments[pick(candidates)].carrier);
        begin(h, QStringLiteral("split whole, the programmed instalment deleted, entered again on its day"), 8);
        QDate due = someDue(h);
        if (due == r.due)
            due = r.due.addDays(between(1, 30));
        auto last = std::make_shared<int>(split(h, r.key, balance(r.key), due));
        if (chance(0.3))
            then(h, [this, &h, last] { return history(h, *last) && untouched(rule_.receivables.value(*last)); },
                 [this, &h, last] { *last = split(h, *last, balance(*last), someDue(h)); });
        then(h, [this, &h, last] { return history(h, *last) && untouched(rule_.receivables.value(*last)); },
             [this, &h, last] { takeOffAndDelete(h, *last); });
        auto again = std::make_shared<int>(0);
        then(h, [this, r] { return isOrder(r.order); },
             [this, &h, again, r] { *again = addCharge(h, r.order, r.due, r.value); });
        payWholeOrInTwo(h, again);
    }

    // One step: a planned one when a scenario is under way, else one drawn from every event the
    // shops offer.
    void step(History& h) {
        while (!h.planned.empty()) {
            auto next = std::move(h.planned.front());
            h.planned.pop_front();
            const int before = h.steps.size();
            next();
            if (h.steps.size() > before || !h.failure.isEmpty())
                return;
        }
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int before = h.steps.size();
            drawn(h);
            if (h.steps.size() > before || !h.failure.isEmpty() || !h.planned.empty())
                return;
        }
        h.stepsLeft = 0;   // nothing left to do
    }

    void drawn(History& h) {
        const QList<int> opened = receivablesOf(h, open);
        const QList<int> clean = receivablesOf(h, untouched);
        const QList<int> withMoney = receivablesOf(h, [](const Receivable& r) { return r.received > 0; });
        const QList<int> settled = receivablesOf(h, [](const Receivable& r) { return r.settled && r.received > 0; });
        const QList<int> all = receivablesOf(h, [](const Receivable&) { return true; });
        static const double weights[] = {14, 7, 5, 5, 4, 4, 3, 1, 4, 3, 5, 5, 0.6, 0.6, 2, 1.5, 1.5};
        const int event = std::discrete_distribution<int>(std::begin(weights), std::end(weights))(rng_);
        switch (event) {
        case 0:   // a whole receipt
            if (!opened.isEmpty()) {
                const int k = pick(opened);
                receive(h, k, balance(k));
            }
            break;
        case 1:   // a part, the rest later
            if (!opened.isEmpty()) {
                const int k = pick(opened);
                receive(h, k, part(balance(k)));
                if (chance(0.5))
                    planPayment(h, k);
            }
            break;
        case 2:   // "&Baixar" on a settled receivable: its whole receipt or a part of it reversed
            if (!settled.isEmpty()) {
                const int k = pick(settled);
                const Cents received = rule_.receivables.value(k).received;
                reverse(h, k, chance(0.7) ? received : part(received), false);
                if (chance(0.4))
                    planPayment(h, k);
            }
            break;
        case 3:   // "Estorno", whole or in part
            if (!withMoney.isEmpty()) {
                const int k = pick(withMoney);
                const Cents received = rule_.receivables.value(k).received;
                reverse(h, k, chance(0.6) ? received : part(received), true);
                if (chance(0.4))
                    planPayment(h, k);
            }
            break;
        case 4:   // a programmed instalment of a part
            if (!opened.isEmpty()) {
                const int k = pick(opened);
                if (balance(k) >= 2) {
                    const int p = split(h, k, part(balance(k)), someDue(h));
                    if (chance(0.4))
                        planPayment(h, p);
                }
            }
            break;
        case 5:   // a programmed instalment of the whole balance
            if (!opened.isEmpty()) {
                const int k = pick(opened);
                const int p = split(h, k, balance(k), someDue(h));
                if (chance(0.5))
                    planPayment(h, p);
            }
            break;
        case 6:   // "Alterar Dados": a new due date (another instalment's, or back), value, form
            if (!clean.isEmpty()) {
                const int k = pick(clean);
                const Receivable& r = rule_.receivables.value(k);
                alterData(h, k, chance(0.7) ? someDue(h) : r.due, chance(0.7) ? r.value : someAmount());
            }
            break;
        case 7:
            if (!all.isEmpty())
                changeForm(h, pick(all));
            break;
        case 8:   // the manual receivables' window alters it: order number emptied, changed or typed back, due date moved
            if (!clean.isEmpty()) {
                const int k = pick(clean);
                const Receivable& r = rule_.receivables.value(k);
                int original = r.order;
                for (const Instalment& i : rule_.instalments)
                    if (i.own == k)
                        original = i.order;
                const int order = chance(0.3) ? original : someOrder(h, r.order);
                alterByHand(h, k, order, chance(0.5) ? someDue(h) : r.due, r.value);
            }
            break;
        case 9:   // a receivable entered by hand: the order's number, another or none; an instalment's day or another
        {
            const int k = addCharge(h, someOrder(h, 0), someDue(h), someAmount());
            if (chance(0.5))
                planPayment(h, k);
            break;
        }
        case 10:
            deleteAndEnterAgain(h);
            break;
        case 11:
            splitUndone(h);
            break;
        case 14:
            enteredAgainThenDeleted(h);
            break;
        case 15:
            reversalAlongTheChain(h);
            break;
        case 16:
            splitWholeDeletedEnteredAgain(h);
            break;
        case 12:   // the order deleted, while nothing of it is received
        case 13: {   // its payment redone
            QList<int> orders;
            for (int o : h.orders) {
                if (!isOrder(o))
                    continue;
                bool free = true;
                for (const Receivable& r : rule_.receivables)
                    if (r.exists && r.order == o && (r.received != 0 || r.settled))
                        free = false;
                if (free)
                    orders << o;
            }
            if (orders.isEmpty() || !thisVersion_)
                break;
            if (event == 12) {
                deleteOrder(h, pick(orders));
            } else {
                QList<int> ours;
                for (int o : orders)
                    if (!earlierOrders_.contains(o))
                        ours << o;
                if (thisVersion_ && !ours.isEmpty())
                    redo(h, pick(ours));
            }
            break;
        }
        default:
            break;
        }
    }

    // ---- the rows compared with the rule
    StoredRows readAll() {
        QList<int> orders;
        std::array<QList<int>, kLedgers> keys;
        for (const Instalment& i : rule_.instalments) {
            orders << i.order;
            for (int ledger = 0; ledger < kLedgers; ++ledger)
                keys[ledger] << i.rows[ledger];
        }
        return readRows(*database_, orders, keys);
    }

    QString rowText(int ledger, int key) const {
        return QStringLiteral("%1%2").arg(ledger == 0 ? QLatin1Char('S') : QLatin1Char('A')).arg(key);
    }
    QString instalmentText(const Instalment& i) const {
        return QStringLiteral("%1 of order %2 (written as R%3, %4%5)")
            .arg(i.what)
            .arg(i.order)
            .arg(i.own)
            .arg(i.carrier ? QStringLiteral("its money through R%1").arg(i.carrier)
                           : QStringLiteral("its receivable deleted, its money through one of order %1 due %2")
                                 .arg(i.order)
                                 .arg(dayText(i.rowsDue)),
                 i.path.isEmpty() ? QString() : QStringLiteral("; ") + i.path.join(QStringLiteral(", ")));
    }

    // Whether the instalment's own receivable is gone for its rows: deleted, or settled with no
    // money in and none to come (no programmed instalment of it standing, or one standing whose
    // money cannot come either, along a chain).
    bool ownGone(const Instalment& i) const { return noneToCome(i.own); }
    bool noneToCome(int key, int depth = 0) const {
        const Receivable r = rule_.receivables.value(key);
        if (!r.exists)
            return true;
        if (!r.settled || rule_.moneyIn(key) || depth > rule_.receivables.size())
            return false;
        bool standing = false;
        for (const Receivable& p : rule_.receivables)
            if (p.exists && p.origin == key) {
                if (noneToCome(p.key, depth + 1))
                    return true;
                standing = true;
            }
        return !standing;
    }
    // The receivable's money as the rule's step 1 words it, read in one of two ways this checker
    // does not: a source one of whose programmed instalments was deleted has the money of those that
    // still stand while the last one, which settled it, stands (SplitsStanding); where its programmed
    // instalments' money came in on one day, the last of them is the one entered later, by key, not
    // the one received later (ByKeyOnOneDay).
    enum class StepOneRead { SplitsStanding, ByKeyOnOneDay };
    std::optional<Receipt> moneyInAsRead(int key, StepOneRead read, int depth = 0) const {
        const Receivable& r = rule_.receivables[key];
        if (!r.exists || !r.settled || depth > rule_.receivables.size())
            return std::nullopt;
        if (r.settling)
            return r.settling;
        std::optional<Receipt> last;
        int lastKey = 0, lastSplit = 0;
        for (const Receivable& p : rule_.receivables) {
            if (p.origin != key)
                continue;
            lastSplit = std::max(lastSplit, p.key);
            if (!p.exists && read == StepOneRead::SplitsStanding)
                continue;
            const std::optional<Receipt> m = moneyInAsRead(p.key, read, depth + 1);
            if (!m)
                return std::nullopt;
            const auto later = [&] {
                return read == StepOneRead::SplitsStanding ? m->seq > last->seq
                                                           : m->day > last->day || (m->day == last->day && p.key > lastKey);
            };
            if (!last || later())
                last = m, lastKey = p.key;
        }
        if (read == StepOneRead::SplitsStanding && !(lastSplit && rule_.receivables.value(lastSplit).exists))
            return std::nullopt;
        return last;
    }
    bool ownOfARow(int key) const {
        for (const Instalment& j : rule_.instalments)
            if (!j.gone && j.own == key)
                return true;
        return false;
    }

    // Readings of this checker that the rule the shop is told decides otherwise, disabled until the
    // next change of the rule decides them (each counted and listed by the tests that run it):
    // - "A row naming a receivable that still exists ... is released exactly while that
    //   receivable's money is in, with that date and amount; else pending." and "A split moves no
    //   commission row.": the row of an instalment whose own receivable still stands is as that
    //   receivable's money has it, and names it, whichever receivable this checker follows its
    //   money through (a programmed instalment of its whole balance, one of its day that took it).
    // - "an unmatched one is pending": a row of a deleted instalment whose money went out again is
    //   pending and names its own instalment, not the receivable whose receipt was reversed.
    // - "matched ... to the receivables of that order and due date that no row names": a receivable
    //   that an instalment's own row names pays no other instalment's row of its day.
    // - "Every other row of an order and due date (naming a deleted receivable, or naming none) is
    //   matched, in each ledger, to the receivables of that order and due date that no row names,
    //   that were not split off another (ORIGEM empty), and whose money is in: the first row written
    //   with the first receivable written (by key), one to one." and "the same receivables give the
    //   same rows, whatever order the steps came in": a row whose own receivable is gone (deleted, or
    //   settled with no money in and none to come) is as that match gives it, not as the receivable
    //   that took its money first, by the order of the steps, has it. A receivable whose programmed
    //   instalments standing include one whose money cannot come has none to come either.
    // - "Its date and amount are those of the receipt that completed it" against "the same receivables
    //   give the same rows, whatever order the steps came in": where the money of a source's
    //   programmed instalments came in on one day, the one entered later (by key) completes it, since
    //   which was received later is an order of steps the receivables do not record.
    // - "settled by splits and the money of every receivable split off it (ORIGEM) that still stands
    //   is in": a source one of whose programmed instalments was deleted has the money of those
    //   that still stand while the last of them, which settled it, stands (reopened and split
    //   again since, it waits for the deleted one's money no more).
    QString disabledReading(int n, int ledger, const StoredRow& row, bool namesOnly) const {
        const Instalment& i = rule_.instalments[n];
        const bool pending = row.state == QLatin1String("0") && !row.paidOn.isValid();
        // "A split moves no commission row.": a row names the receivable its money's programmed
        // instalment was split off, along a chain.
        for (int at = i.carrier, k = 0; namesOnly && row.names && at && k < rule_.receivables.size(); ++k) {
            at = rule_.receivables.value(at).origin;
            if (at && at == row.names)
                return QStringLiteral("a row names the receivable its money's split came off");
        }
        if (!namesOnly && ownGone(i)) {
            // The day its row shows: a receivable that paid it and moved since took none of its
            // rows along ("that order and due date").
            const QDate day = row.due.isValid() ? row.due : i.rowsDue;
            QList<int> rows{i.rows[ledger]}, free;
            for (const Instalment& j : rule_.instalments)
                if (&j != &i && !j.gone && j.order == i.order && j.rowsDue == day && ownGone(j))
                    rows << j.rows[ledger];
            for (const Receivable& r : rule_.receivables)
                if (r.exists && r.order == i.order && r.due == day && !r.origin && rule_.moneyIn(r.key) && !ownOfARow(r.key))
                    free << r.key;
            std::sort(rows.begin(), rows.end());
            std::sort(free.begin(), free.end());
            const int at = static_cast<int>(rows.indexOf(i.rows[ledger]));
            const std::optional<Receipt> in = at < free.size() ? rule_.moneyIn(free[at]) : std::nullopt;
            if ((in && row.state == QLatin1String("1") && row.paid == in->amount && row.paidOn == in->day) || (!in && pending))
                return QStringLiteral("a row whose receivable is gone is matched by key");
        }
        if (namesOnly && pending && row.names == i.own && i.carrier != i.own)
            return QStringLiteral("an unmatched row is pending");
        if (row.names != i.own || i.carrier == i.own)
            return {};
        // Its own receivable standing, the row is as its money has it, whether this checker follows
        // the instalment's money through another receivable or, that one deleted, through none.
        if (rule_.receivables.value(i.own).exists) {
            const std::optional<Receipt> own = rule_.moneyIn(i.own);
            if (namesOnly || (!own && pending) || (own && row.state == QLatin1String("1") && row.paid == own->amount && row.paidOn == own->day))
                return QStringLiteral("a row naming its own receivable, which stands");
            const std::optional<Receipt> byKey = moneyInAsRead(i.own, StepOneRead::ByKeyOnOneDay);
            if (byKey && row.state == QLatin1String("1") && row.paid == byKey->amount && row.paidOn == byKey->day)
                return QStringLiteral("the money of programmed instalments received on one day completed by the one entered later");
            const std::optional<Receipt> standing = moneyInAsRead(i.own, StepOneRead::SplitsStanding);
            if (standing && row.state == QLatin1String("1") && row.paid == standing->amount && row.paidOn == standing->day)
                return QStringLiteral("a source settled by a split still standing, another split of it deleted, has the money of those standing");
            return {};
        }
        if (!i.carrier)
            return {};
        if (pending && (namesOnly || !rule_.moneyIn(i.carrier)))
            return QStringLiteral("an unmatched row is pending");
        if (pending)
            for (const Instalment& j : rule_.instalments)
                if (&j != &i && !j.gone && j.own == i.carrier)
                    return QStringLiteral("a receivable a row names pays no other row");
        return {};
    }

    // What differs between the rows and the rule, and its kind: how the rows differ, and what
    // moved the money of the instalments they belong to.
    struct Difference {
        QString text;
        QString kind;
    };
    static QString howTheyDiffer(const QString& want, const QString& have) {
        if (have == QLatin1String("gone"))
            return QStringLiteral("row gone");
        if (want.startsWith(QLatin1String("released")) && have.startsWith(QLatin1String("pending")))
            return QStringLiteral("pending though the money is in");
        if (want.startsWith(QLatin1String("pending")) && have.startsWith(QLatin1String("released")))
            return QStringLiteral("released without money");
        if (want.startsWith(QLatin1String("released")) && have.startsWith(QLatin1String("released")))
            return QStringLiteral("released by another receipt");
        return QStringLiteral("%1 where %2").arg(have, want);
    }
    // The kind of a difference: how the rows differ, what moved the money of their instalments
    // (the last that matters of what happened to it), whose order.
    QString kindOf(const QString& how, const QList<int>& instalments) const {
        QStringList path;
        for (int n : instalments)
            for (const QString& p : rule_.instalments[n].path)
                if (!path.contains(p))
                    path << p;
        const auto has = [&](const char* what) { return path.contains(QLatin1String(what)); };
        const bool released = how.startsWith(QLatin1String("released without"));
        const bool byAnother = has("another receivable of its order and day paid") || has("another receivable of its order and day reversed");
        QString cause;
        if (has("its source reopened"))
            cause = has("deleted") && path.indexOf(QStringLiteral("deleted")) < path.indexOf(QStringLiteral("its source reopened"))
                        ? QStringLiteral("a programmed instalment of its whole balance deleted, then the source reopened")
                        : QStringLiteral("a programmed instalment of its whole balance, its settlement of the source reversed");
        else if (byAnother && released)
            cause = QStringLiteral("another receivable of its order and day received or reversed");
        else if (has("deleted"))
            cause = QStringLiteral("its receivable deleted, the money in through another of its order and day");
        else if (byAnother)
            cause = QStringLiteral("another receivable of its order and day received or reversed");
        else if (has("moved by \"Alterar Dados\"") || has("altered by hand"))
            cause = QStringLiteral("its receivable moved to another day or order");
        else if (has("split whole"))
            cause = QStringLiteral("a programmed instalment of its whole balance");
        else if (has("reversed"))
            cause = QStringLiteral("a receipt reversed");
        else
            cause = QStringLiteral("received on itself");
        const Instalment& first = rule_.instalments[instalments.first()];
        QString where = first.earlier ? QStringLiteral("an earlier version's order") : QStringLiteral("this version's order");
        if (instalments.size() > 1)
            where += QStringLiteral(", instalments of one day");
        return QStringLiteral("%1: %2 (%3)").arg(how, cause, where);
    }

    std::optional<Difference> groupDifference(const Group& g, const StoredRows& stored) const {
        QStringList want, have;
        for (int n : g.instalments)
            want << expected(rule_.instalments[n]);
        for (int row : g.rows)
            have << (stored[g.ledger].contains(row) ? shown(stored[g.ledger].value(row)) : QStringLiteral("gone"));
        std::sort(want.begin(), want.end());
        std::sort(have.begin(), have.end());
        if (want == have)
            return std::nullopt;
        QStringList wantOnly = want, haveOnly = have;
        for (const QString& w : want)
            if (haveOnly.removeOne(w))
                wantOnly.removeOne(w);
        QStringList of;
        for (int n : g.instalments)
            of << instalmentText(rule_.instalments[n]);
        QStringList rows;
        for (int row : g.rows)
            rows << rowText(g.ledger, row);
        return Difference{QStringLiteral("  %1 %2 of %3: expected {%4}, found {%5}")
                              .arg(g.rows.size() > 1 ? QStringLiteral("rows") : QStringLiteral("row"), rows.join(QLatin1Char(' ')),
                                   of.join(QStringLiteral("; ")), want.join(QStringLiteral(", ")), have.join(QStringLiteral(", "))),
                          kindOf(howTheyDiffer(wantOnly.value(0), haveOnly.value(0)), g.instalments)};
    }

    // The receivable a row names and the due date it shows, as the rule has them: a row names the
    // receivable whose money releases it (the one whose receipt released it, once released) and
    // shows the due date of its instalment, where the receiving window lists it; a row whose
    // instalment's money has no receivable to come through names none that would release it (no
    // open receivable of its order). An earlier version's row may name none where the data told
    // which it was (the receipt finds it by its order and day), or the one the upgrade left it naming.
    std::optional<Difference> linkOrDay(int n, int ledger, const StoredRow& row, bool earlierRow) const {
        const Instalment& i = rule_.instalments[n];
        const int key = i.rows[ledger];
        if (row.due != i.rowsDue)
            return Difference{QStringLiteral("  row %1 of %2: shows the due date %3, its instalment's is %4")
                                  .arg(rowText(ledger, key), instalmentText(i), dayText(row.due), dayText(i.rowsDue)),
                              kindOf(QStringLiteral("shows another due date"), {n})};
        if (i.carrier) {
            if (row.names == i.carrier
                || (earlierRow && (row.names == 0 || row.names == upgradeLinks_[ledger].value(key, -1))))
                return std::nullopt;
            return Difference{QStringLiteral("  row %1 of %2: names %3, its money comes through R%4")
                                  .arg(rowText(ledger, key), instalmentText(i),
                                       row.names ? QStringLiteral("R%1").arg(row.names) : QStringLiteral("no receivable"))
                                  .arg(i.carrier),
                              kindOf(QStringLiteral("names another receivable"), {n})};
        }
        const auto r = rule_.receivables.constFind(row.names);
        if (r == rule_.receivables.cend() || !r->exists || r->order != i.order || r->settled)
            return std::nullopt;
        return Difference{QStringLiteral("  row %1 of %2: names R%3, open on its order, while its money comes through no receivable yet")
                              .arg(rowText(ledger, key), instalmentText(i))
                              .arg(row.names),
                          kindOf(QStringLiteral("names another receivable"), {n})};
    }

    // Where the rule leaves open which receivable brings the instalment's money: the row is as one
    // reading or the other has it. It shows its day, or the day of the receivable the other reading
    // gives it to; pending, it names that one or none that would release it; released, by the receipt
    // that settled the receivable it names, that one or one of its order on one of those days.
    bool eitherWay(const Instalment& i, const StoredRow& row) const {
        QList<QDate> days{i.rowsDue, i.otherDay};
        const auto other = rule_.receivables.constFind(i.other);
        if (other != rule_.receivables.cend() && other->exists)
            days << other->due;
        if (!days.contains(row.due))
            return false;
        const auto named = rule_.receivables.constFind(row.names);
        const bool known = named != rule_.receivables.cend() && named->exists;
        // Pending, it may also name a receivable of its order on one of those days, whose receipt took
        // it as the other reading has it (reversed since).
        if (row.state == QLatin1String("0"))
            return !row.paidOn.isValid()
                   && (row.names == i.other || row.names == i.carrier || !known || named->order != i.order || named->settled
                       || days.contains(named->due));
        if (row.state != QLatin1String("1") || !known || !named->settled || !named->settling)
            return false;
        return row.paid == named->settling->amount && row.paidOn == named->settling->day
               && (named->key == i.other || named->key == i.carrier || (named->order == i.order && days.contains(named->due)));
    }
    // A difference on rows where the rule leaves the case open, noted (the first of the history).
    void leftOpen(History& h, const Instalment& i, const Difference& d) {
        if (!h.note.isEmpty())
            return;
        h.note = QStringLiteral("after %1 steps, where the rule leaves open whose money it is (%2):\n%3")
                     .arg(h.steps.size())
                     .arg(i.leftOpen, d.text);
        h.noteKind = QStringLiteral("%1: left open, %2 (%3)")
                         .arg(d.kind.section(QLatin1Char(':'), 0, 0), i.leftOpen,
                              i.earlier ? QStringLiteral("an earlier version's order") : QStringLiteral("this version's order"));
    }

    // Every receivable of the history's customer as the steps left it: its order, due date, value,
    // what was received and whether it is settled; none the steps did not write, none they deleted.
    QList<Difference> receivablesDiffer(const History& h) const {
        QList<Difference> out;
        QMap<int, StoredReceivable> want;
        for (const Receivable& r : rule_.receivables)
            if (r.exists && r.history >= 0 && histories_[r.history]->customer == h.customer)
                want.insert(r.key, StoredReceivable{r.order, r.due, r.value, r.received, r.settled});
        const QMap<int, StoredReceivable> have = readReceivables(*database_, h.customer);
        QSet<int> keys(want.keyBegin(), want.keyEnd());
        keys.unite(QSet<int>(have.keyBegin(), have.keyEnd()));
        QList<int> sorted(keys.begin(), keys.end());
        std::sort(sorted.begin(), sorted.end());
        for (int key : sorted) {
            const QString w = want.contains(key) ? receivableText(want.value(key)) : QStringLiteral("none");
            const QString g = have.contains(key) ? receivableText(have.value(key)) : QStringLiteral("none");
            if (w != g)
                out << Difference{QStringLiteral("  receivable R%1: expected %2, found %3").arg(key).arg(w, g),
                                  QStringLiteral("a receivable differs")};
        }
        return out;
    }

    // The history's rows compared with the rule: what differs on rows the rule decides is a
    // failure; on an earlier version's rows that the data could not tell, a note.
    void compare(History& h) {
        std::array<QList<int>, kLedgers> keys;
        for (int n : h.instalments)
            for (int ledger = 0; ledger < kLedgers; ++ledger)
                keys[ledger] << rule_.instalments[n].rows[ledger];
        const StoredRows stored = readRows(*database_, h.orders, keys);
        QStringList out;
        QString kind;
        auto differs = [&](const Difference& d) {
            out << d.text;
            if (kind.isEmpty())
                kind = d.kind;
        };
        std::array<QSet<int>, kLedgers> known;
        for (int n : h.instalments) {
            const Instalment& i = rule_.instalments[n];
            for (int ledger = 0; ledger < kLedgers; ++ledger) {
                const int row = i.rows[ledger];
                known[ledger].insert(row);
                if (i.gone) {
                    if (stored[ledger].contains(row))
                        differs({QStringLiteral("  row %1 of %2: still there").arg(rowText(ledger, row), instalmentText(i)),
                                 kindOf(QStringLiteral("row left behind"), {n})});
                    continue;
                }
                if (i.earlier)
                    continue;   // compared by their order and day below
                const QString want = expected(i);
                const QString have = stored[ledger].contains(row) ? shown(stored[ledger].value(row)) : QStringLiteral("gone");
                std::optional<Difference> d;
                if (want != have)
                    d = Difference{QStringLiteral("  row %1 of %2: expected %3, found %4").arg(rowText(ledger, row), instalmentText(i), want, have),
                                   kindOf(howTheyDiffer(want, have), {n})};
                else
                    d = linkOrDay(n, ledger, stored[ledger].value(row), false);
                if (!d)
                    continue;
                if (const QString why = disabledReading(n, ledger, stored[ledger].value(row), want == have); !why.isEmpty()) {
                    h.disabled << why;
                    continue;
                }
                if (i.leftOpen.isEmpty() || !stored[ledger].contains(row) || !eitherWay(i, stored[ledger].value(row)))
                    differs(*d);
                else
                    leftOpen(h, i, *d);
            }
        }
        for (int g = 0; g < groups_.size(); ++g) {
            const Group& group = groups_[g];
            const Instalment& first = rule_.instalments[group.instalments.first()];
            if (first.history != h.number - 1 || first.gone || !(told_.contains(g) || untold_.contains(g)))
                continue;
            std::optional<Difference> d = groupDifference(group, stored);
            // One instalment alone on its day: its rows name its receivable and show its day too.
            for (int k = 0; !d && k < group.rows.size() && group.instalments.size() == 1; ++k)
                d = linkOrDay(group.instalments.first(), group.ledger, stored[group.ledger].value(group.rows[k]), true);
            if (!d)
                continue;
            bool open = false;
            for (int n : group.instalments)
                open = open || !rule_.instalments[n].leftOpen.isEmpty();
            // A programmed instalment of the day from a chain an earlier version began: whose money
            // it brings, the data cannot tell.
            for (const Receivable& r : std::as_const(rule_.receivables))
                open = open || (r.exists && r.order == first.order && r.due == first.rowsDue && rule_.unrecordedChain.contains(r.key));
            // Disabled until the next change of the rule decides it, counted by kind: "Where an
            // earlier version left a row in a state this function would not give it ..., it keeps
            // that state until a step of this version changes a receivable of its order and day; the
            // closing note counts ... how many such rows the function then changes and of which
            // kinds". Only this version's orders must show no difference.
            if (told_.contains(g) && !open)
                h.disabled << QStringLiteral("an earlier version's row (%1)").arg(d->kind);
            else if (h.note.isEmpty()) {
                h.note = QStringLiteral("after %1 steps:\n%2").arg(h.steps.size()).arg(d->text);
                h.noteKind = d->kind;
            }
        }
        for (int ledger = 0; ledger < kLedgers; ++ledger)
            for (auto it = stored[ledger].cbegin(); it != stored[ledger].cend(); ++it)
                if (!known[ledger].contains(it.key()))
                    differs({QStringLiteral("  row %1 of order %2: written by no posting of the history").arg(rowText(ledger, it.key())).arg(it->order),
                             QStringLiteral("a row of no posting")});
        for (const Difference& d : receivablesDiffer(h))
            differs(d);
        if (!out.isEmpty()) {
            h.failure = out.join(QLatin1Char('\n'));
            h.kind = kind;
        }
    }

    std::mt19937 rng_;
    QDate today_;
    Shop* shop_ = nullptr;
    db::Database* database_ = nullptr;
    bool thisVersion_ = true;
    receivablestest::OrderParties parties_;
    Rule rule_;
    std::vector<std::unique_ptr<History>> histories_;
    QList<Group> groups_;
    QSet<int> told_, untold_;
    std::array<QMap<int, int>, kLedgers> upgradeLinks_;   // by row: the receivable it named after the owner's start
    QSet<int> earlierOrders_;   // a payment redo is this version's order window's
    QList<History*> shop_histories_;
};

// ------------------------------------------------------------------------------------------------
// Earlier shops

// The upgrades an earlier version's shop went through before this version: the fills each ran.
struct UpgradePath {
    const char* name;
    QList<QStringList> stages;
};

inline QString earlierFill(const char* version, const char* name) {
    return QDir(QStringLiteral(TARVO_EARLIER_FILLS_DIR)).filePath(QStringLiteral("%1/%2").arg(QLatin1String(version), QLatin1String(name)));
}
inline QString schemaFill(const char* name) {
    return QDir(QStringLiteral(TARVO_SCHEMA_SOURCE_DIR)).filePath(QStringLiteral("fills/%1").arg(QLatin1String(name)));
}

// One earlier version's shop of histories: begun by the earlier version, which may have run earlier
// fills and gone on writing after each (orders after that fill's day among them), then the owner's
// start of this version, which goes on with them and with orders of its own.
class EarlierShopRun {
public:
    EarlierShopRun(Histories& histories, const QDate& today) : histories_(histories), today_(today) {}

    // Whether the rows are compared with the rule: after every step of this version, and at each
    // upgrade for the earlier version's rows it must keep.
    bool check = true;
    // The earlier database as the owner's start finds it (a copy of the file, taken before it runs).
    std::function<void(const QString& path)> beforeStart;
    // The shop this version's steps go through, given this version's classes.
    std::function<Shop*(ThisVersion&)> through;
    // Once every history ran, on the started database.
    std::function<void(db::Database&)> afterRun;

    // The database the earlier version made, as it stood before its first order: made once.
    static const QString& emptyEarlierDatabase() {
        static const QString path = [] {
            const QString copy = testsupport::scratchDatabasePath();
            upgradetest::EarlierShop shop;
            shop.makeDatabase()->executeImmediate(
                QStringLiteral("INSERT INTO CONTAS (CONTA, BANCO, DESCRI, SALDO) VALUES ('CAIXA', '000', 'CAIXA DA LOJA', 0)"));
            EXPECT_TRUE(QFile::copy(shop.databasePath(), copy));
            return copy;
        }();
        return path;
    }

    // One shop of `count` histories, a fourth of them of this version's orders.
    int run(const UpgradePath& path, std::mt19937& rng, int count) {
        Histories& histories = histories_;
        const QDate& today = today_;
        auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
        upgradetest::EarlierShop shop;
        EXPECT_TRUE(QFile::copy(emptyEarlierDatabase(), shop.databasePath()));
        QFile::setPermissions(shop.databasePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        auto earlierDatabase = db::Database::attach(shop.databasePath(), testsupport::testConnectOptions());
        EarlierVersion earlier(*earlierDatabase);
        histories.beginShop();
        histories.useShop(&earlier, earlierDatabase.get(), false, {});

        // The day of each upgrade, in turn; the orders of each stretch come before its upgrade.
        const int stages = path.stages.size();
        QList<QDate> upgradeDays;
        QDate day = today.addDays(-between(150, 200));
        for (int s = 0; s < stages; ++s) {
            day = day.addDays(between(20, 50));
            upgradeDays << day;
        }
        QList<History*> earlierOnes, ours;
        QList<int> postedIn;   // the stretch whose writes post each earlier history's orders
        for (int n = 0; n < count; ++n) {
            const bool ofThisVersion = n % 4 == 3;
            History& h = histories.newHistory(!ofThisVersion);
            h.stepsLeft = between(10, 24);
            if (ofThisVersion) {
                ours << &h;
            } else {
                earlierOnes << &h;
                postedIn << between(0, stages);
            }
        }
        auto stretch = [&](int s) {
            const QDate from = s == 0 ? today.addDays(-230) : upgradeDays[s - 1].addDays(1);
            const QDate to = s < stages ? upgradeDays[s].addDays(-1) : today;
            for (int n = 0; n < earlierOnes.size(); ++n) {
                History& h = *earlierOnes[n];
                if (postedIn[n] == s)
                    histories.postOrders(h, from, to);
                if (postedIn[n] <= s && h.failure.isEmpty())
                    histories.run(h, between(0, std::max(0, h.stepsLeft / 2)), false);
            }
        };
        for (int s = 0; s < stages; ++s) {
            stretch(s);
            histories.makeGroups();
            const QSet<int> kept = check ? histories.groupsAsTheRuleHasThem() : QSet<int>{};
            upgradetest::upgradeWithFills(*earlierDatabase, QStringLiteral(TARVO_SCHEMA_SOURCE_DIR), path.stages[s]);
            QStringList names;
            for (const QString& fill : path.stages[s]) {
                names << QFileInfo(fill).fileName();
                db::Transaction tr(*earlierDatabase, db::TransactionParams::posting());
                db::Statement st(tr, QStringLiteral("UPDATE ATUALIZACOES SET DATA = :D WHERE NOME = :N"));
                st.bind(QStringLiteral("D"), upgradeDays[s]);
                st.bind(QStringLiteral("N"), names.last());
                st.execute();
                tr.commit();
            }
            const QString upgrade = QStringLiteral("the fill of %1 (%2) of %3")
                                        .arg(QString::fromLatin1(path.name), names.join(QStringLiteral(", ")), dayText(upgradeDays[s]));
            histories.mark(QStringLiteral("---- %1 ran; the earlier version goes on writing").arg(upgrade));
            if (check)
                histories.expectKept(kept, upgrade);
        }
        stretch(stages);
        earlier.setGenerators();
        histories.makeGroups();
        const QSet<int> kept = check ? histories.groupsAsTheRuleHasThem() : QSet<int>{};
        earlierDatabase.reset();
        if (beforeStart)
            beforeStart(shop.databasePath());

        std::unique_ptr<TDM> dm = shop.start();   // the owner's start
        setDM(dm.get());
        db::Database& database = dm->IBDatabase1();
        const receivablestest::OrderParties parties = receivablestest::addOrderParties(database);
        ThisVersion thisVersion(database, parties);
        histories.useShop(through ? through(thisVersion) : &thisVersion, &database, true, parties);
        histories.mark(QStringLiteral("---- the owner's start of this version; this version from here"));
        if (check) {
            histories.expectKept(kept, QStringLiteral("the owner's start of this version"));
            histories.lookAtGroups(kept);
        }
        for (History* h : std::as_const(ours)) {
            h->customer = parties.customer;
            histories.postOrders(*h, today.addDays(-30), today);
        }
        QList<History*> all = earlierOnes + ours;
        std::shuffle(all.begin(), all.end(), rng);
        for (History* h : std::as_const(all))
            histories.run(*h, h->stepsLeft, check);
        if (afterRun)
            afterRun(database);
        setDM(nullptr);
        dm.reset();
        return count;
    }

private:
    Histories& histories_;
    QDate today_;
};

} // namespace commissiontest
