#pragma once

// Whose money an order's instalment is waiting for, and whether it is in, as the shop is told the
// commission rule: a commission row is released once when the money of its instalment is in,
// through whichever receivable that money comes (the instalment itself, one entered again by hand
// on its order and due date, a programmed instalment that took its whole balance, or the source
// itself once a split's settlement of it was reversed), and taken back when that money is
// reversed. Kept from what a history did to its receivables, never from the commission rows.
// What it decides where the rule leaves a case open: commission_money_test.cpp.

#include "CommissionShops.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace commissiontest {

// The receipt that brought an instalment's money in: what its commission rows show once released.
struct Receipt {
    Cents amount = 0;
    QDate day;
    int seq = 0;   // the shop's receipts in the order they came
};

// A receivable as the history left it.
struct Receivable {
    int key = 0;
    int order = 0;          // "N. PEDIDO" as it stands, 0 for none
    QDate entered;
    QDate due;
    Cents value = 0;        // VALOR_PA
    Cents received = 0;     // VALOR_PG: receipts, and the programmed instalments split off it
    bool settled = false;
    bool bySplit = false;   // settled by a programmed instalment of its whole balance
    int origin = 0;         // a programmed instalment: the receivable it was split off
    bool exists = true;
    int history = -1;
    std::optional<Receipt> settling;   // settled by money: the receipt that settled it
};

// An instalment an order's posting wrote, with its seller's and architect's rows.
struct Instalment {
    int history = -1;
    int order = 0;
    int own = 0;            // the receivable the order wrote
    QString what;           // "entrada", "parcela 2", "à vista"
    std::array<int, kLedgers> rows{};
    int carrier = 0;        // the receivable its money comes through; 0 when deleted
    QList<int> splitFrom;   // the receivables whose splits of their whole balance moved its money to
                            // the one that brings it now, the first split first
    QList<int> splitOnce;   // every receivable whose split of its whole balance moved its money once
    bool taken = false;     // its receivable deleted, its money brought by one of its order and day
    std::optional<Receipt> in;
    bool gone = false;      // its order deleted, or its payment redone
    bool earlier = false;   // written by an earlier version
    QDate postedDue;
    QDate rowsDue;          // the due date its rows show: the order's, moved with the receivable that
                            // brings its money (by this version: the earlier one moved no row), never
                            // by a split; with no receivable to bring it, the day one of its order takes it on
    QStringList path;       // what moved its money, for telling kinds of differences apart
    // Where the rule leaves open which receivable brings its money from now on: why, the receivable
    // the other reading gives it to, and the day its rows showed then. Its rows are then as one of
    // the readings has them.
    QString leftOpen;
    int other = 0;
    QDate otherDay;

    void went(const QString& what) {
        if (!path.contains(what))
            path << what;
    }
};

// The shop's receivables and instalments, moved by each step as the rule has it.
class Rule {
public:
    bool thisVersion = true;   // the steps are this version's (an earlier version's moved no row)
    QMap<int, Receivable> receivables;
    QList<Instalment> instalments;
    QSet<int> orders;   // the orders that exist
    // Programmed instalments an earlier version split off (it recorded no source) and those split
    // off them since: whose money they bring, the data cannot tell.
    QSet<int> unrecordedChain;
    int receipts = 0;   // the shop's receipts so far

    // The instalment whose money the receivable brings, if any: one at most.
    Instalment* carried(int key) {
        for (Instalment& i : instalments)
            if (!i.gone && i.carrier == key)
                return &i;
        return nullptr;
    }
    bool carries(int key) const {
        for (const Instalment& i : instalments)
            if (!i.gone && i.carrier == key)
                return true;
        return false;
    }
    // The orders and days on which an instalment of the history waits for its money.
    QSet<QPair<int, QDate>> waitingDays(int history) const {
        QSet<QPair<int, QDate>> out;
        for (const Instalment& i : instalments)
            if (i.history == history && waits(i))
                out.insert({i.order, i.rowsDue});
        return out;
    }
    // The order and day of the rows of the instalment whose money the receivable brings, if any.
    std::optional<QPair<int, QDate>> rowsOf(int key) const {
        for (const Instalment& i : instalments)
            if (!i.gone && i.carrier == key)
                return QPair<int, QDate>{i.order, i.rowsDue};
        return std::nullopt;
    }

    // For each instalment of the history whose money waits, the receivables of its order and day
    // that bring nothing and could bring it: which of them the money goes to is the clerk's order of
    // their receipts.
    QList<QSet<int>> claimants(int history) const {
        QList<QSet<int>> out;
        for (const Instalment& i : instalments) {
            if (i.history != history || !waits(i))
                continue;
            QSet<int> keys;
            for (const Receivable& r : receivables)
                if (r.exists && r.order == i.order && r.due == i.rowsDue && !carries(r.key) && !partOf(r, i))
                    keys.insert(r.key);
            out << keys;
        }
        return out;
    }

    // A receivable split off another (its source recorded) is a part of that one's balance: it never
    // brings the money of an instalment whose receivable was deleted, whatever its day; its source
    // does, once the money of all it was split into is in.
    bool partOf(const Receivable& r, const Instalment&) const { return r.origin != 0; }

    // Whether the receivable's money is in, and the receipt that completed it: settled by a receipt,
    // or settled by splits and the money of every receivable split off it in (one of them deleted:
    // that money never comes).
    std::optional<Receipt> moneyIn(int key, int depth = 0) const {
        const Receivable& r = receivables[key];
        if (!r.exists || !r.settled || depth > receivables.size())
            return std::nullopt;
        if (r.settling)
            return r.settling;
        std::optional<Receipt> last;
        for (const Receivable& p : receivables) {
            if (p.origin != key)
                continue;
            const std::optional<Receipt> m = moneyIn(p.key, depth + 1);
            if (!m)
                return std::nullopt;
            if (!last || m->seq > last->seq)
                last = m;
        }
        return last;
    }
    // The receivable split off the source, along a chain, whose receipt completed the source's money.
    int completedBy(int key, int depth = 0) const {
        const Receivable& r = receivables[key];
        if (r.settling || depth > receivables.size())
            return key;
        const std::optional<Receipt> m = moneyIn(key);
        for (const Receivable& p : receivables)
            if (p.origin == key && m && moneyIn(p.key) && moneyIn(p.key)->seq == m->seq)
                return completedBy(p.key, depth + 1);
        return key;
    }
    // The receivable the programmed instalment was split off first, along a chain.
    int sourceOf(int key) const {
        int at = key;
        for (int n = 0; receivables.value(at).origin && n < receivables.size(); ++n)
            at = receivables.value(at).origin;
        return at;
    }

    // Whether the instalment's money waits for a receivable of its order and of the day its rows
    // show: the receivable that was to bring it deleted. One taken off its order, or given another,
    // still brings it.
    bool waits(const Instalment& i) const {
        if (i.gone || i.in)
            return false;
        return !i.carrier || !receivables[i.carrier].exists;
    }
    // The first instalment of the receivable's order and due date whose money waits so, when the
    // receivable brings no instalment's money.
    Instalment* freed(int key) {
        if (carried(key))
            return nullptr;
        const Receivable& r = receivables[key];
        for (Instalment& i : instalments)
            if (waits(i) && i.order == r.order && i.rowsDue == r.due && !partOf(r, i))
                return &i;
        return nullptr;
    }
    // An instalment whose money comes to wait while a receivable of its order and of that day is
    // settled by money and brings no instalment's money takes that receivable's receipt, the first
    // written of them: its rows are released then, as if the receivable had gone before the receipt.
    void takeWaiting() {
        for (Instalment& i : instalments) {
            if (!waits(i))
                continue;
            const Receivable* first = nullptr;
            for (const Receivable& r : receivables)
                if (r.exists && r.order == i.order && r.due == i.rowsDue && moneyIn(r.key) && r.key != i.carrier
                    && !carried(r.key) && !partOf(r, i) && !first)
                    first = &r;
            if (!first)
                continue;
            oneDay(i);
            // Settled by splits: its money came through the one whose receipt completed it.
            const int by = completedBy(first->key);
            i.carrier = by;
            i.taken = true;
            i.splitFrom.clear();
            if (by != first->key)
                i.splitFrom << first->key;
            i.in = moneyIn(first->key);
            i.went(QStringLiteral("released by a receipt of its order and day that came before"));
        }
    }

    // A receipt: when it settles the receivable, the money of the instalment it brings is in. A
    // receivable that brings none brings that of the first instalment of its order and due date
    // whose receivable was deleted.
    void receipt(int key, Cents amount, const QDate& day) {
        Receivable& r = receivables[key];
        const bool settles = r.value <= r.received + amount + 1;
        r.received += amount;
        if (!settles)
            return;
        r.settled = true;
        r.bySplit = false;
        r.settling = Receipt{amount, day, ++receipts};
        Instalment* i = carried(key);
        // A programmed instalment's receipt that completes the money of the receivable it was split
        // off brings what that one would.
        const int source = sourceOf(key);
        if (!i && source != key && moneyIn(source) && !carried(source) && (i = freed(source))) {
            oneDay(*i);
            i->carrier = key;
            i->taken = true;
            i->splitFrom = {source};
            i->went(QStringLiteral("paid through a receivable of its order and day"));
        }
        if (!i && (i = freed(key))) {
            oneDay(*i);
            i->carrier = key;
            i->taken = true;
            i->splitFrom.clear();
            i->went(QStringLiteral("paid through a receivable of its order and day"));
        }
        if (i && !i->in)
            i->in = r.settling;
        for (Instalment& j : instalments)
            if (&j != i && !j.gone && j.order == r.order && dueOf(j) == r.due)
                j.went(QStringLiteral("another receivable of its order and day paid"));
    }
    // The day its money is brought on: its receivable's due date, or the deleted one's.
    QDate dueOf(const Instalment& i) const { return i.carrier ? receivables.value(i.carrier).due : i.rowsDue; }

    // A reversal of part or all of what was received, which reopens the receivable: the money it
    // brought is out. A source reopened brings again the money its own split of the whole balance
    // moved, where that money is not in: from the programmed instalment it went to (along a chain), or
    // from none when that one was deleted, whether the split settled it last or a receipt of its own
    // did (then its own receipts since brought the balance the programmed instalment's reversal took
    // out). Money a programmed instalment took as a receivable of another instalment's order and day
    // stays with that day, and money a receipt of another receivable took while the split settled the
    // source stays with that receipt.
    void reversal(int key, Cents amount) {
        Receivable& r = receivables[key];
        const bool wasSettled = r.settled;
        r.received -= amount;
        r.settled = false;
        r.bySplit = false;
        r.settling.reset();
        if (!wasSettled)
            return;
        Instalment* i = carried(key);
        if (i) {
            // Rows its receipt took as a receivable of their order and day name it: pending, they
            // wait for its money again.
            i->in.reset();
            i->went(QStringLiteral("reversed"));
        }
        // Rows its split moved that a receipt of another receivable took since (their programmed
        // instalment deleted) name that receivable: they stay with its receipt.
        for (Instalment& j : instalments)
            if (&j != i && !j.gone && !j.in && j.splitFrom.contains(key)) {
                j.carrier = key;
                j.taken = false;
                j.splitFrom = j.splitFrom.mid(0, j.splitFrom.indexOf(key));
                if (thisVersion)
                    j.rowsDue = r.due;
                j.went(QStringLiteral("its source reopened"));
                i = &j;
            }
        for (Instalment& j : instalments)
            if (&j != i && !j.gone && j.order == r.order && dueOf(j) == r.due)
                j.went(QStringLiteral("another receivable of its order and day reversed"));
    }

    // A programmed instalment split off the receivable; of its whole balance, it brings the money
    // the receivable brought, or would have brought as a receivable of a deleted one's order and day.
    void split(int key, Cents value, const QDate& due, int created, const QDate& today) {
        Receivable& r = receivables[key];
        Receivable p;
        p.key = created;
        p.order = r.order;
        p.entered = today;
        p.due = due;
        p.value = value;
        p.history = r.history;
        p.origin = thisVersion ? key : 0;   // an earlier version recorded no source
        if (!thisVersion || unrecordedChain.contains(key))
            unrecordedChain.insert(created);
        r.received += value;
        if (r.value - r.received <= 0) {
            r.settled = true;
            r.bySplit = true;
            r.settling.reset();
            Instalment* i = carried(key);
            if (!i)
                i = freed(key);
            if (i) {
                i->carrier = created;
                i->taken = false;
                i->splitFrom << key;
                i->splitOnce << key;
                i->went(QStringLiteral("split whole"));
            }
        }
        receivables.insert(created, p);
    }

    // A receivable deleted (nothing received on it): the money it brought comes through a
    // receivable of the instalment's order and of the day its rows show (a programmed instalment's
    // are on its source's day: a split moves no row).
    void remove(int key) {
        receivables[key].exists = false;
        Instalment* i = carried(key);
        if (i) {
            i->carrier = 0;
            i->went(QStringLiteral("deleted"));
        }
        if (thisVersion)
            takeWaiting();
    }

    // A receivable given another due date ("Alterar Dados", or by hand): the rows of the instalment
    // whose money it brings take it.
    void moved(int key, const QDate& due) {
        Instalment* i = carried(key);
        // Its due date kept, it moves nothing: a programmed instalment's rows stay on its source's day.
        if (!i || !thisVersion || due == receivables.value(key).due)
            return;
        // Whether a programmed instalment of the whole balance moved takes the rows with it, when
        // the split itself moved none, the rule does not say.
        if (!i->splitFrom.isEmpty() && due != i->rowsDue)
            leaveOpen(*i, key, QStringLiteral("a programmed instalment of its whole balance moved to another day"));
        i->rowsDue = due;
    }

    void leaveOpen(Instalment& i, int other, const QString& why) {
        if (!i.leftOpen.isEmpty())
            return;
        i.leftOpen = why;
        i.other = other;
        i.otherDay = i.rowsDue;
    }
    // A receivable of an order and day takes the money of one of the instalments waiting there:
    // where the rule leaves one of them open, which it takes is open too.
    void oneDay(const Instalment& taken) {
        QList<Instalment*> day;
        bool open = false;
        for (Instalment& j : instalments)
            if (waits(j) && j.order == taken.order && j.rowsDue == taken.rowsDue) {
                day << &j;
                open = open || !j.leftOpen.isEmpty();
            }
        if (open && day.size() > 1)
            for (Instalment* j : day)
                leaveOpen(*j, 0, QStringLiteral("instalments waiting on one order and day, one of them left open"));
    }

    // An order posted: its receivables, and an instalment of each with its rows; their indexes.
    QList<int> posted(int order, const QList<PostedReceivable>& written, const std::array<QList<int>, kLedgers>& rows,
                      int history) {
        orders.insert(order);
        QList<int> out;
        int parcela = 0;
        for (int n = 0; n < written.size(); ++n) {
            const PostedReceivable& k = written[n];
            Receivable r;
            r.key = k.key;
            r.order = order;
            r.entered = k.entered;
            r.due = k.due;
            r.value = k.value;
            r.history = history;
            receivables.insert(k.key, r);
            Instalment i;
            i.history = history;
            i.order = order;
            i.own = k.key;
            i.carrier = k.key;
            i.earlier = !thisVersion;
            i.postedDue = k.due;
            i.rowsDue = k.due;
            i.what = k.tipo == QLatin1Char('1')   ? QStringLiteral("entrada")
                     : k.tipo == QLatin1Char('3') ? QStringLiteral("à vista")
                                                  : QStringLiteral("parcela %1").arg(++parcela);
            for (int ledger = 0; ledger < kLedgers; ++ledger)
                i.rows[ledger] = rows[ledger].value(n);
            out << instalments.size();
            instalments << i;
        }
        return out;
    }

    // "Alterar Dados": a new due date and value.
    void alterData(int key, const QDate& due, Cents value) {
        if (Instalment* i = carried(key); i && due != receivables.value(key).due)
            i->went(QStringLiteral("moved by \"Alterar Dados\""));
        moved(key, due);
        Receivable& r = receivables[key];
        r.due = due;
        r.value = value;
        if (thisVersion)
            takeWaiting();
    }

    // The manual receivables' window alters it (nothing received on it): order number, due date, value.
    void alterByHand(int key, int order, const QDate& due, Cents value) {
        Receivable& r = receivables[key];
        Instalment* i = carried(key);
        if (i && (order != r.order || due != r.due))
            i->went(QStringLiteral("altered by hand"));
        moved(key, due);
        r.order = order;
        r.due = due;
        r.value = value;
        r.received = 0;
        r.settled = false;
        r.settling.reset();
        if (thisVersion)
            takeWaiting();
    }

    // A receivable entered by hand.
    void charge(int key, int order, const QDate& entered, const QDate& due, Cents value, int history) {
        Receivable r;
        r.key = key;
        r.order = order;
        r.entered = entered;
        r.due = due;
        r.value = value;
        r.history = history;
        receivables.insert(key, r);
    }

    // The order's instalments go, and its receivables with them.
    void orderGone(int order, const QSet<int>& receivablesLeft) {
        orders.remove(order);
        for (Instalment& i : instalments)
            if (i.order == order)
                i.gone = true;
        for (Receivable& r : receivables)
            if (r.exists && r.order == order && !receivablesLeft.contains(r.key))
                remove(r.key);
    }
};

} // namespace commissiontest
