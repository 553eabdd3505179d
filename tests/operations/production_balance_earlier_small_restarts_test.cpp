// Hand-made cases of a production line's balance, favouring lines that version 0.1 released to
// nothing and then again by a few thousandths (its items kept 0,00 or 0,01), once or several times,
// mixed with releases made now, a release waiting reversed, and items and production orders removed
// in every order. After every step the line is held to what the user must see:
// - its balance (M2_SALDO) between 0 and its area, and never above the area less what its present
//   round (the releases since the last release from a balance of 0) still has out;
// - the balance is that figure exactly, except where several items of 0.1 of the round (or third
//   decimals adding up to their two decimals) leave which took which thousandths untold: then it
//   may differ by half a hundredth per such item;
// - the released totals (M2_SAIDA, QTDE_E) never below 0, and both 0 once nothing of the line is out;
// - a release is accepted when it fits the balance it takes from (the whole area again from a
//   balance of 0) and refused when it passes it;
// - once every item is removed and the release waiting reversed, the balance is the whole area to
//   the thousandth and a release of the whole area is accepted.

#include "ProductionFixture.h"

#include "operations/OperationRefusal.h"
#include "operations/ProductionOrders.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/U_DM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <optional>

namespace earliersmallrestarts {

using namespace productiontest;

// Quantities are typed to the thousandth, so two figures within 0.0005 of each other count as
// equal. That absorbs the binary residue of sums such as 3 - 0.005 - 2.995, while a balance wrong
// by one thousandth is still caught. The same limit decides when a balance counts as 0.
constexpr double kHalfThousandth = 0.0005;
// The most that rounding one quantity to two decimals can move it, as when 0.005 is kept 0.01.
// play() allows this much for each item of 0.1 it counts.
constexpr double kHalfHundredth = 0.005;

QString n3(double v) { return QString::number(v, 'f', 3); }

// Two decimals, rounded as the decimal typed: 2,345 is kept 2,35, 0,004 is kept 0,00.
double kept(double q) { return std::floor(std::round(q * 1000) / 10 + 0.5) / 100; }

// One step of a case, carried out by apply(). Release reads only q, the two removals read only
// which, and Generate and Reverse act on whatever release is waiting.
struct Op {
    enum Kind { Release, Generate, Reverse, RemoveItem, RemoveOrderOf } kind = Release;
    double q = 0;
    // Counted from 0 as an index into Run::items, and not reused after a removal. With earlier =
    // {3, 0.005} the first generated item is 2. A refused release takes no place, and a step may
    // only name an item that already exists.
    int which = 0;   // the item, by its place: version 0.1's first, then each generated in turn
};

Op rel(double q) { return {Op::Release, q}; }
// gen and rev are copied into kCases when it is initialised, and objects of one source file are
// initialised in the order they are written, so both must stay above it.
const Op gen{Op::Generate};
const Op rev{Op::Reverse};
Op rm(int which) { return {Op::RemoveItem, 0, which}; }
Op rmOrder(int which) { return {Op::RemoveOrderOf, 0, which}; }

// Filled by position in kCases, so a new field belongs at the end with a default value, or the
// existing rows would have to change.
struct Case {
    const char* name;
    double area;
    // Listed in the order released, and written by writeEarlier() without calling rules_. When the
    // list is empty, run() goes straight to the steps with no check before them.
    QList<double> earlier;   // version 0.1's releases, each generated into its own production order
    QList<Op> steps;
    // False removes items 0, 1, 2 and so on; true starts from the highest index. A release still
    // waiting is reversed before either.
    bool removeLastFirst = false;   // how whatever is still out at the end is removed
};

// A release still out, as the user counts it.
struct Out {
    // removeItem() takes key and removeOrder() takes po. Both stay 0 while a release is only
    // waiting, because generation is what gives it an item and a production order.
    int key = 0, po = 0;
    double q = 0;          // as typed
    // The value of Run::round when the release was made, fixed from then on. An item lowers the
    // expected balance only while its round is still the current one.
    int round = 0;
    bool earlier = false;
    // Removed items are marked and kept in the list, because steps name items by index and play()
    // still counts the removed ones of 0.1.
    bool removed = false;
};

// Plays each case in two places at once: rules_ changes the database, while Run keeps a simple
// model of what was released and is still out. run() makes the sale line, writes the releases of
// 0.1 and sends each step to apply(), which calls the rule, updates the model and lets check()
// compare the row with it. The expected balance comes from the model; the row is consulted only to
// see whether a release starts from a balance of 0.
class EarlierSmallRestarts : public ProductionFixture {
protected:
    EarlierSmallRestarts() : rules_(dm->IBDatabase1()) {}

    struct Run {
        const Case* c = nullptr;
        double area = 0;
        // round goes up when a release is made from a balance of 0 and never comes down, not even
        // when that release is reversed.
        int order = 0, key = 0, round = 0;
        QList<Out> items;
        // Room for one release only: while it is set, apply() expects any further release to be
        // refused.
        std::optional<Out> waiting;
        QStringList log;
        std::optional<QString> fault;
        // Wherever this is set a fault is recorded too, so a case that stops early still counts as
        // failed.
        bool broke = false;   // a step the case could not go on from
        QString end;          // the line once everything was given back, when a fault came before
    };

    // Reads the row anew on each call. A caller that needs the figures from before a rule ran must
    // hold its own copy, as run() does ahead of the last release.
    QVariantMap row(const Run& r) { return committedRow(QStringLiteral("MOVIMENTO1"), QStringLiteral("I_VENDAS"), r.key); }
    // A column absent from the map gives 0, since an invalid QVariant converts to 0, so a mistyped
    // name would look like a balance of nothing.
    static double fig(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toDouble(); }
    // Twelve significant digits let a residue such as 0.0004 show in the report, where three
    // decimals would print 0.000.
    static QString figures(const QVariantMap& m) {
        return QStringLiteral("M2_SALDO %1, M2_SAIDA %2, QTDE_E %3, OS '%4'")
            .arg(QString::number(fig(m, "M2_SALDO"), 'g', 12), QString::number(fig(m, "M2_SAIDA"), 'g', 12),
                 QString::number(fig(m, "QTDE_E"), 'g', 12), m.value(QStringLiteral("OS")).toString());
    }
    // Keeps the first fault and ignores the rest, as later ones may only follow from it. Callers
    // can therefore report a refusal even when attempt() has already recorded a database error.
    // The figures are read at the moment of the fault.
    void fail(Run& r, const QString& what) {
        if (!r.fault)
            r.fault = what + QStringLiteral(" [") + figures(row(r)) + QStringLiteral("]");
    }

    // Adds up the current round alone. With an area of 3 released whole and then 0.005 again, the
    // 3 belongs to round 1 and the 0.005 to round 2, so the result is 0.005 and the balance
    // expected is 2.995.
    double roundOut(const Run& r) const {
        double out = r.waiting && r.waiting->round == r.round ? r.waiting->q : 0;
        for (const Out& o : r.items)
            if (!o.removed && o.round == r.round)
                out += o.q;
        return out;
    }
    // Looks across all rounds, unlike roundOut(): the released totals run on from one round to the
    // next, so an item of an old round still justifies a total above 0.
    bool anythingOut(const Run& r) const {
        return r.waiting || std::any_of(r.items.cbegin(), r.items.cend(), [](const Out& o) { return !o.removed; });
    }
    // How far the items of 0.1 may leave the balance from the exact figure, and whether they may
    // leave it above the area less what the round has out.
    std::pair<double, bool> play(const Run& r) const {
        // With nothing of the round out there is nothing to share between items, so the whole area
        // is expected to the thousandth, whatever was rounded before.
        if (roundOut(r) < kHalfThousandth)
            return {0, false};
        int ofRound = 0;
        double typed = 0, twoDecimals = 0;
        bool third = false;
        // Removed items are included on purpose of the count: taking one back does not tell which
        // thousandths the others took. The two sums cover every round, while ofRound covers the
        // current one.
        for (const Out& o : r.items)
            if (o.earlier) {
                typed += o.q;
                twoDecimals += kept(o.q);
                // The 1e-9 only tells a real third decimal from binary noise: 1.17 is kept as it
                // is, while 1.236 is kept 1.24.
                third = third || std::abs(kept(o.q) - o.q) > 1e-9;
                ofRound += o.round == r.round;
            }
        // 1.236 and 1.764 are kept 1.24 and 1.76, and both pairs add up to 3.00, so the totals
        // give no sign that anything was rounded. Without the test on third, plain quantities such
        // as 6 and 4 would match too and earn a play they do not need.
        const bool addUp = third && std::abs(typed - twoDecimals) < kHalfThousandth;
        int count = 0;
        // When the sums match, the items of every round count, as any of them may hide a
        // difference; otherwise only those of the current round do.
        for (const Out& o : r.items)
            count += o.earlier && (addUp || o.round == r.round);
        // For 5 released whole, then 0.002 and 0.003, two items share round 2, so the play is
        // 0.01. The sums are 5.005 typed against 5.00 kept, so addUp is false and the balance may
        // fall short of the exact figure but not pass it.
        if (ofRound >= 2 || addUp)
            return {kHalfHundredth * count, addUp};
        // An item of 0.1 alone in its round gets no play: after 3 and then 0.005, the balance must
        // be 2.995 even though the item is kept 0.01.
        return {0, false};
    }

    // Compares the row with the model and reports the first rule broken, from the widest limit to
    // the narrowest, so the message names the plainest fault. It changes nothing in the model but
    // the fault, and must run after the step has been entered there.
    void check(Run& r, const QString& after) {
        const QVariantMap m = row(r);
        const double saldo = fig(m, "M2_SALDO"), saida = fig(m, "M2_SAIDA"), qtdeE = fig(m, "QTDE_E");
        const double exact = r.area - roundOut(r);
        const auto [slack, above] = play(r);
        if (saldo < -kHalfThousandth)
            return fail(r, after + QStringLiteral(": balance below 0"));
        if (saldo > r.area + kHalfThousandth)
            return fail(r, after + QStringLiteral(": balance above the area"));
        // The play lifts this upper limit only when the rounded sums match the typed ones. In the
        // other cases too high a balance is a fault even by a thousandth, since it would let more
        // be released than is left.
        if (saldo > exact + kHalfThousandth + (above ? slack : 0))
            return fail(r, after + QStringLiteral(": balance above the area less this round's %1 out (expected %2)")
                                       .arg(n3(roundOut(r)), n3(exact)));
        // Too high a balance has already been reported above, so what is caught here is one too
        // low by more than the play.
        if (std::abs(saldo - exact) > kHalfThousandth + slack)
            return fail(r, after + QStringLiteral(": balance expected %1%2").arg(n3(exact), slack > 0 ? QStringLiteral(" ± ") + n3(slack) : QString()));
        if (saida < -kHalfThousandth || qtdeE < -kHalfThousandth)
            return fail(r, after + QStringLiteral(": a released total below 0"));
        // Items of older rounds count as out here, so the totals need not return to 0 until the
        // last item of any round is removed and no release is waiting.
        if (!anythingOut(r) && (saida > kHalfThousandth || qtdeE > kHalfThousandth))
            return fail(r, after + QStringLiteral(": nothing out, yet released totals left"));
    }

    // Repeats the sums of 0.1 for one release. saldo, saida and qtdeE are passed by reference and
    // carry over from call to call, so the calls must follow the order of the list.
    void writeEarlier(Run& r, double q, double& saldo, double& saida, double& qtdeE, int sequencia) {
        // A balance of 0 gives back the whole area before q is taken. run() starts saldo at 0, so
        // the first release opens round 1. For an area of 2.345 and releases of 1.17 and 1.17, the
        // balance goes 1.175, then 0.005, all in round 1.
        if (saldo < kHalfThousandth) {
            ++r.round;
            saldo = r.area;
        }
        saldo -= q;
        saida += q;
        qtdeE += q;
        // QTDE_SAIDA, QTDE_PR and QTDE_LAN hold the latest quantity alone, while M2_SAIDA and
        // QTDE_E hold totals that are not reset when a round begins.
        exec(QStringLiteral("update MOVIMENTO1 set OS = 'G', QTDE_SAIDA = :P1, M2_SAIDA = :P2, QTDE_PR = :P1, "
                            "QTDE_E = :P3, COMPRIMENTO_E = 0, LARGURA_E = 0, QTDE_M2_E = 0, COMP_LAN = 0, "
                            "LARG_LAN = 0, QTDE_LAN = :P1, M2_SALDO = :P4 where I_VENDAS = :P5"),
             {q, saida, qtdeE, saldo, r.key});
        // The share of the line's value of 500, the same figure run() gives the sale: 0.005 of an
        // area of 10 is worth 0.25.
        const double value = 500 * q / r.area;
        const int po = addEarlierProductionOrder(r.order, sequencia, value);
        // The item gets the quantity at two decimals while the line was lowered by all three. This
        // difference is what the cases turn on, so the model entry below keeps q as typed.
        const int key = addEarlierItem(po, 1, kept(q), r.key, 100, QStringLiteral("1"), value);
        r.items << Out{key, po, q, r.round, true};
        r.log << QStringLiteral("0.1 released %1 (item %2, kept %3)").arg(n3(q)).arg(r.items.size() - 1).arg(QString::number(kept(q), 'f', 2));
    }

    // Runs one rule and sorts the outcome. A refusal is an ordinary answer, returned as false for
    // the caller to judge; any other standard exception is recorded as a fault and ends the case.
    bool attempt(Run& r, const std::function<void()>& work, QString* refusal = nullptr) {
        try {
            work();
            return true;
        } catch (const operations::OperationRefusal& e) {
            if (refusal)
                *refusal = e.text();
            return false;
        } catch (const std::exception& e) {
            fail(r, QStringLiteral("the database refused: ") + QString::fromStdString(e.what()));
            r.broke = true;
            return false;
        }
    }

    // Carries out one step in a fixed order: call the rule, update the model, write the log, then
    // check. A path that has found a fault returns before the check.
    void apply(Run& r, const Op& op) {
        switch (op.kind) {
        case Op::Release: {
            const double shown = fig(row(r), "M2_SALDO");
            // Decided from the balance shown in the row before the release. Once the release is
            // written the balance has changed, and the start of a round could no longer be told
            // from it.
            const bool restart = shown < kHalfThousandth;
            // The base the user expects: the exact balance (within the play of 0.1's rounding).
            const double base = restart ? r.area : r.area - roundOut(r);
            const double slack = restart ? 0 : play(r).first;
            const QString what = QStringLiteral("release %1 (balance shown %2)").arg(n3(op.q), n3(shown));
            QString refusal;
            const bool written = attempt(r, [&] { rules_.release(r.order, r.key, op.q, 0, 0); }, &refusal);
            if (r.broke)
                return;
            r.log << what + (written ? QStringLiteral(": accepted") : QStringLiteral(": refused (") + refusal + u')');
            // The 1e-6 covers binary error in the base, so a quantity equal to it still fits. With
            // a release waiting nothing fits, and every quantity counts as passing.
            const bool fits = !r.waiting && op.q <= base + 1e-6;
            const bool passes = r.waiting || op.q > base + kHalfThousandth;
            // Near the base either answer is taken. With a base of 4.995 and a play of 0.01,
            // quantities from about 4.985 to 5.005 are open, as the row may rightly show any
            // balance in that range.
            const bool open = std::abs(op.q - base) <= slack + kHalfThousandth && !r.waiting;
            if (written && passes && !open)
                return fail(r, what + QStringLiteral(": accepted past the balance %1").arg(n3(base)));
            if (!written && fits && !open)
                return fail(r, what + QStringLiteral(": refused within the balance %1").arg(n3(base)));
            if (written) {
                // The round must advance before waiting is filled, so that the release belongs to
                // the round it opens and the items of the round before stop lowering the expected
                // balance.
                if (restart)
                    ++r.round;
                r.waiting = Out{0, 0, op.q, r.round, false};
            }
            break;
        }
        case Op::Generate: {
            // A case reaches this when its last release was refused, so a gen placed after a
            // release also demands that the release was accepted.
            if (!r.waiting) {
                r.broke = true;
                return fail(r, QStringLiteral("case error: nothing waiting to generate"));
            }
            operations::GeneratedOrder g;
            if (!attempt(r, [&] { g = rules_.generate(r.order, QDate::currentDate()); }))
                return fail(r, QStringLiteral("generation refused"));
            // One release was waiting on the line, so the first item of the new order is the one
            // sought. value(0) gives key 0 if the order has no items.
            const QList<int> keys = itemsOf(g.codigo);
            r.waiting->key = keys.value(0);
            r.waiting->po = g.codigo;
            // The entry keeps the round of its release. Generation only turns a waiting release
            // into an item, so the expected balance stays the same.
            r.items << *r.waiting;
            r.waiting.reset();
            r.log << QStringLiteral("generated (item %1)").arg(r.items.size() - 1);
            break;
        }
        case Op::Reverse: {
            if (!r.waiting) {
                r.broke = true;
                return fail(r, QStringLiteral("case error: nothing waiting to reverse"));
            }
            if (!attempt(r, [&] { rules_.reverseRelease(r.key); }))
                return fail(r, QStringLiteral("reversal refused"));
            // The round number is not taken back. After 10 released whole and a restart of 10
            // reversed, the new round is empty, so the whole 10 is expected although the first
            // item is still out.
            r.waiting.reset();
            r.log << QStringLiteral("reversed");
            break;
        }
        case Op::RemoveItem: {
            Out& o = r.items[op.which];
            if (!attempt(r, [&] { rules_.removeItem(o.key); }))
                return fail(r, QStringLiteral("removal of item %1 refused").arg(op.which));
            // Taking back an item of an older round leaves the expected balance alone. After 3 and
            // then 0.005, removing the 3 still leaves 2.995, which is why 2.996 must then be
            // refused.
            o.removed = true;
            r.log << QStringLiteral("removed item %1 (%2%3)").arg(op.which).arg(n3(o.q), o.earlier ? QStringLiteral(", of 0.1") : QString());
            break;
        }
        case Op::RemoveOrderOf: {
            const int po = r.items[op.which].po;
            if (!attempt(r, [&] { rules_.removeOrder(po); }))
                return fail(r, QStringLiteral("removal of production order of item %1 refused").arg(op.which));
            // Every item that shares the production order goes with it, not just the one the step
            // named.
            for (Out& o : r.items)
                if (o.po == po)
                    o.removed = true;
            r.log << QStringLiteral("removed the production order of item %1").arg(op.which);
            break;
        }
        }
        // The last log entry names the step in any fault, so each branch above must add its entry
        // before it breaks out.
        check(r, r.log.value(r.log.size() - 1));
    }

    // Gives the keys of a production order's items, lowest first, or an empty list if there are
    // none.
    QList<int> itemsOf(int po) {
        QList<int> out;
        db::Transaction tr(dm->IBDatabase1());
        db::Statement st(tr, QStringLiteral("select CODIGO from MOVIPRO1 where N_VENDA = :K order by CODIGO"));
        st.bind(QStringLiteral("K"), po);
        st.openCursor();
        while (st.fetch())
            out << st.rowValues().value(QStringLiteral("CODIGO")).toInt();
        return out;
    }

    // Plays a whole case on a sale line of its own, so what one case leaves behind does not enter
    // the figures of the next. The steps come first, then everything still out is given back, and
    // last the whole area is released.
    Run run(const Case& c) {
        Run r;
        r.c = &c;
        r.area = c.area;
        r.order = addSaleOrder({SaleLine{QStringLiteral("PECA"), QStringLiteral("1"), 1, c.area, 500}}, 500, 0);
        r.key = lines.value(0);
        double saldo = 0, saida = 0, qtdeE = 0;
        for (int i = 0; i < c.earlier.size(); ++i)
            writeEarlier(r, c.earlier[i], saldo, saida, qtdeE, i + 1);
        // Checks the starting figures before any rule has run, so a mistake in the setup is not
        // blamed on the first step.
        if (!c.earlier.isEmpty())
            check(r, QStringLiteral("as version 0.1 left it"));
        for (const Op& op : c.steps) {
            if (r.broke)
                break;
            apply(r, op);
        }
        // Whatever is still out given back, then the whole line released.
        if (!r.broke && r.waiting)
            apply(r, rev);
        // Each removal goes through apply() and is checked like a written step. The list does not
        // grow here, so counting back from its size reaches each item once.
        for (int k = 0; k < r.items.size() && !r.broke; ++k) {
            const int i = c.removeLastFirst ? int(r.items.size()) - 1 - k : k;
            if (!r.items[i].removed)
                apply(r, rm(i));
        }
        if (r.broke)
            return r;
        // Noted before the closing checks, so that end is filled only when the fault came from an
        // earlier step.
        const bool before = r.fault.has_value();
        // Read before the last release, which would change the balance, so that end reports the
        // line as the removals left it.
        const QVariantMap m = row(r);
        if (std::abs(fig(m, "M2_SALDO") - r.area) > kHalfThousandth)
            fail(r, QStringLiteral("every item removed: balance not the whole area %1").arg(n3(r.area)));
        QString refusal;
        // A right figure in M2_SALDO is not enough: the rule itself must accept the whole area
        // again. This release stays waiting, as nothing follows it in the case.
        const bool whole = attempt(r, [&] { rules_.release(r.order, r.key, r.area, 0, 0); }, &refusal);
        if (!whole && !r.broke)
            fail(r, QStringLiteral("every item removed: release of the whole %1 refused (%2)").arg(n3(r.area), refusal));
        r.log << (whole ? QStringLiteral("the whole line released") : QStringLiteral("the whole line refused"));
        // Tells whether the line recovered once everything was given back, or whether the earlier
        // fault left lasting damage.
        if (before)
            r.end = QStringLiteral("everything given back: ") + figures(m) +
                    (whole ? QStringLiteral("; the whole line accepted") : QStringLiteral("; the whole line refused: ") + refusal);
        return r;
    }

    operations::ProductionOrders rules_;
};

// Third row, traced: 3 opens round 1 and leaves 0; 0.005 opens round 2 and leaves 2.995. Removing
// item 0 changes nothing, 2.996 is refused, and 2.995 is accepted and generated as item 2, leaving
// 0. Removing item 1 gives back 0.005, and the closing removal of item 2 brings the balance to 3.
// Generated items are numbered after the earlier ones, and refused releases are skipped in the
// count.
const QList<Case> kCases = {
    // Released to nothing by 0.1, then again by a few thousandths once.
    {"3 m2: 0.1 whole, 0,003 again (kept 0,00); the small one removed, then the whole", 3, {3, 0.003}, {rm(1), rm(0)}},
    {"3 m2: 0.1 whole, 0,003 again; the whole removed first", 3, {3, 0.003}, {rm(0), rel(3.001), rm(1)}},
    {"3 m2: 0.1 whole, 0,005 again (kept 0,01); the whole removed first: 2,996 refused, 2,995 accepted", 3, {3, 0.005},
     {rm(0), rel(2.996), rel(2.995), gen, rm(1)}},
    {"3 m2: 0.1 whole, 0,009 again (kept 0,01); 1 released now, the 0,009 removed, the 1 removed", 3, {3, 0.009},
     {rel(1), gen, rm(1), rel(2.001), rm(2)}},
    {"3 m2: 0.1 whole, 0,001 again (kept 0,00); the rest now, restart by 0,002 now, removals latest first", 3, {3, 0.001},
     {rel(2.999), gen, rel(0.002), gen}, true},
    {"2,345 m2: 0.1 whole, 0,004 again; 0,001 now, 2,34 now, restart 0,005 now; removed in order", 2.345, {2.345, 0.004},
     {rel(0.001), gen, rel(2.341), rel(2.34), gen, rel(0.005), gen}},
    {"2,345 m2: 0.1 whole, 0,001 again; the rest now; the production orders removed, the 0,001's first", 2.345, {2.345, 0.001},
     {rel(2.344), gen, rmOrder(1), rmOrder(2), rmOrder(0)}},
    {"10 m2: 0.1 whole, 0,007 again; 9,993 now; restart 10 waiting reversed; the 0,007 removed", 10, {10, 0.007},
     {rel(9.993), gen, rel(10), rev, rm(1), rm(2)}},
    {"9,999 m2: 0.1 whole, 0,008 again; a release waiting while the 0,008 is removed, then reversed", 9.999, {9.999, 0.008},
     {rel(5), rm(1), rev, rel(9.999), gen, rm(0)}},
    // Several small rounds by 0.1.
    {"3 m2: 0.1 whole, 0,005, 2,995 (nothing left), 0,002: removed in the order made", 3, {3, 0.005, 2.995, 0.002}, {rm(0), rm(1), rm(2), rm(3)}},
    {"3 m2: 0.1 whole, 0,005, 2,995, 0,002: removed latest first", 3, {3, 0.005, 2.995, 0.002}, {rm(3), rm(2), rm(1), rm(0)}},
    {"3 m2: 0.1 whole, 0,005, 2,995, 0,002: the middle ones first, then 2,998 released now", 3, {3, 0.005, 2.995, 0.002},
     {rm(1), rm(2), rel(2.999), rel(2.998), gen, rm(3), rm(0)}},
    {"9,999 m2: 0.1 whole, 0,009, 9,99, 0,001 again; 0,003 now; removals mixed", 9.999, {9.999, 0.009, 9.99, 0.001},
     {rel(0.003), gen, rm(1), rm(3), rm(0), rm(2)}},
    // Several items of 0.1 in one round.
    {"5 m2: 0.1 whole, 0,002 and 0,003 again (both kept 0,00): removed latest first", 5, {5, 0.002, 0.003}, {rm(2), rm(1), rm(0)}},
    {"5 m2: 0.1 whole, 0,002 and 0,003 again: the whole removed first", 5, {5, 0.002, 0.003}, {rm(0), rm(1), rm(2)}},
    {"5 m2: 0.1 whole, 0,005 and 0,004 again (kept 0,01, 0,00): production orders removed", 5, {5, 0.005, 0.004},
     {rmOrder(1), rmOrder(0), rmOrder(2)}},
    {"3 m2: 0.1 whole, 0,003 three times: the middle, the first small, the whole, the last", 3, {3, 0.003, 0.003, 0.003},
     {rm(2), rm(1), rm(0), rm(3)}},
    {"10 m2: 0.1 whole, 0,001 and 0,002 again; the rest now; restart 0,004 waiting; a 0.1 order removed; reversed", 10,
     {10, 0.001, 0.002}, {rel(9.997), gen, rel(0.004), rmOrder(1), rev, rm(3), rm(2), rm(0)}},
    // 0.1 released in part, the rest now.
    {"2,345 m2: 0.1 1,17 and 1,17; the 0,005 left now; removed latest first", 2.345, {1.17, 1.17}, {rel(0.005), gen}, true},
    {"2,345 m2: 0.1 1,17 and 1,17; 0,005 now; restart 0,001 now; removed in order", 2.345, {1.17, 1.17},
     {rel(0.005), gen, rel(0.001), gen, rm(0), rm(1), rm(2), rel(2.345), rm(3)}},
    {"2,345 m2: 0.1 1,17 and 1,17; 0,005 waiting while the first is removed, reversed", 2.345, {1.17, 1.17},
     {rel(0.005), rm(0), rev, rel(1.176), rel(1.175), gen, rm(1)}},
    {"3 m2: 0.1 1,234; the rest now; the one of now removed first", 3, {1.234}, {rel(1.766), gen, rm(1), rel(1.767), rm(0)}},
    {"3 m2: 0.1 1,005 (kept 1,01); 1,995 now; the 0.1 item removed, 1,006 refused, 1,005 accepted", 3, {1.005},
     {rel(1.995), gen, rm(0), rel(1.006), rel(1.005), gen}},
    {"3 m2: 0.1 1,236 and 0,5; the rest now; the 1,236 removed first", 3, {1.236, 0.5}, {rel(1.264), gen, rm(0), rm(2), rm(1)}},
    {"3 m2: 0.1 1,236 and 1,764 (adding up to 3,00 kept); the first removed", 3, {1.236, 1.764}, {rm(0), rm(1)}},
    {"1 m2: 0.1 0,333, 0,333, 0,334; the middle removed, 0,332 now, the rest", 1, {0.333, 0.333, 0.334},
     {rm(1), rel(0.334), rel(0.332), gen, rm(0), rm(3), rm(2)}},
    {"9,999 m2: 0.1 0,001 (kept 0,00); the rest now; the 0.1 item removed first", 9.999, {0.001}, {rel(9.998), gen, rm(0), rel(0.002), rel(0.001), gen}},
    // Restarts now, removals from before and after.
    {"10 m2: 6 and 4 now, 3 again now, the 6 removed: 7 left, 10 and 7,001 refused", 10, {},
     {rel(6), gen, rel(4), gen, rel(3), gen, rm(0), rel(10), rel(7.001), rel(7), rev}},
    {"10 m2: 0.1 6 and 4, 3 again now, the 0.1 items removed", 10, {6, 4}, {rel(3), gen, rm(0), rm(1), rel(7.001)}},
    {"10 m2: whole now twice, the first removed; 0,001 restart; middle, latest removed", 10, {},
     {rel(10), gen, rel(10), gen, rm(0), rel(0.001), gen, rm(1), rm(2)}},
    {"9,999 m2: three releases of 0,001 now; the middle, first and latest removed", 9.999, {},
     {rel(0.001), gen, rel(0.001), gen, rel(0.001), gen, rm(1), rm(0), rm(2)}},
    {"2,345 m2: 1,2 and 1,145 now, the whole again, the 1,2 removed, 2,346 refused", 2.345, {},
     {rel(1.2), gen, rel(1.145), gen, rel(2.345), gen, rm(0), rel(0.001), rel(2.346)}},
    {"3 m2: 0.1 whole and 0,005; 2,995 now (nothing left); restart 3 now; the 0,005 removed, then the 3", 3, {3, 0.005},
     {rel(2.995), gen, rel(3), gen, rm(1), rm(3), rm(2), rm(0)}},
    {"10 m2: 0.1 whole; restart 0,001 now, 9,999 now, restart 10 waiting, the 0,001 removed, reversed", 10, {10},
     {rel(0.001), gen, rel(9.999), gen, rel(10), rm(1), rev, rm(0), rm(2)}},
    // Small rounds of 0.1 beside releases made now in the same round, and across older rounds.
    {"3 m2: 0.1 whole, 0,004 again (kept 0,00); 1 now; the 0,004 removed, then the 1", 3, {3, 0.004}, {rel(1), gen, rm(1), rm(2)}},
    {"3 m2: 0.1 whole, 0,004 again; 2,996 now (nothing left); the 0,004 removed: 0,005 refused, 0,004 accepted", 3, {3, 0.004},
     {rel(2.996), gen, rm(1), rel(0.005), rel(0.004), gen, rm(2)}},
    {"3 m2: 0.1 whole, 0,005 and 0,004 again (0,01 and 0,00): the second, the first, the whole removed", 3, {3, 0.005, 0.004},
     {rm(2), rm(1), rm(0)}},
    {"3 m2: 0.1 1,5 and 1,5, then 0,003 again; the 0,003 removed first", 3, {1.5, 1.5, 0.003}, {rm(2), rel(3.001), rm(0), rm(1)}},
    {"3 m2: 0.1 1,234, 1,766, 0,005, 2,995, 0,001; 0,002 now; the older rounds removed first", 3, {1.234, 1.766, 0.005, 2.995, 0.001},
     {rel(0.002), gen, rm(0), rm(2), rm(1), rm(3), rm(5), rm(4)}},
    {"3 m2: 0.1 1,234, 1,766, 0,005, 2,995, 0,001; the latest first", 3, {1.234, 1.766, 0.005, 2.995, 0.001}, {}, true},
    {"3 m2: 0.1 1,234 and 1,766 (nothing left); restart 0,002 now; the 1,234 removed, then the 0,002", 3, {1.234, 1.766},
     {rel(0.002), gen, rm(0), rm(2), rel(3), rev, rm(1)}},
    {"10 m2: 0.1 9,995 and 0,005 (kept 10,00 and 0,01); the 0,005 removed first", 10, {9.995, 0.005}, {rm(1), rm(0)}},
    {"10 m2: 0.1 9,995 and 0,004 (kept 10,00 and 0,00); 0,001 now; restart 10 waiting; the 0.1 items removed; reversed", 10,
     {9.995, 0.004}, {rel(0.002), rel(0.001), gen, rel(10), rm(0), rm(1), rev, rm(2)}},
    {"3 m2: 0.1 2 and 0,5; 0,5 now reversed; 0,25 now; the 0.1 items removed", 3, {2, 0.5},
     {rel(0.5), rev, rel(0.25), gen, rm(1), rm(0), rel(2.751), rm(2)}},
    {"10 m2: 0.1 0,004 alone (kept 0,00); 9,996 now; the one of now removed, then the 0,004", 10, {0.004},
     {rel(9.996), gen, rm(1), rel(9.997), rm(0)}},
    {"9,999 m2: 0.1 whole alone; restart 9,999 now; the 0.1 item removed, then the one of now", 9.999, {9.999},
     {rel(9.999), gen, rm(0), rel(0.001), rm(1)}},
    {"1 m2: 0.1 whole, 0,005 again; 0,995 now; restart 0,005 now waiting; the 0,005 of 0.1 removed; generated", 1, {1, 0.005},
     {rel(0.995), gen, rel(0.005), rmOrder(1), gen, rm(0), rm(3), rm(2)}},
    {"3 m2: 0.1 whole, 0,001, 0,001, 0,001 and 2,997 (nothing left); restart 0,009 now; removed in order", 3,
     {3, 0.001, 0.001, 0.001, 2.997}, {rel(0.009), gen}},
    {"3 m2: 0.1 whole, 0,006 again (kept 0,01); 0,004 now; the production orders removed, 0.1's small one first", 3, {3, 0.006},
     {rel(0.004), gen, rmOrder(1), rel(2.997), rmOrder(2), rmOrder(0)}},
    // Rounds that a later round's figures could be mistaken for.
    {"3 m2: 0.1 whole, 0,01 again; 2,99 now (nothing left); restart 0,01 now; the 0,01 of 0.1 removed, then the one of now", 3,
     {3, 0.01}, {rel(2.99), gen, rel(0.01), gen, rm(1), rel(2.991), rm(3), rm(2), rm(0)}},
    {"3 m2: 0.1 whole, 0,005 again; 1 now, 0,5 waiting; the 0,005 removed, the 1 removed, reversed", 3, {3, 0.005},
     {rel(1), gen, rel(0.5), rm(1), rm(2), rev, rel(3.001), rm(0)}},
    {"3 m2: 0.1 whole, 0,005 again; 0,005 now too; the one of now removed, then the one of 0.1", 3, {3, 0.005},
     {rel(0.005), gen, rm(2), rel(2.996), rm(1)}},
    {"3 m2: 0.1 whole, 0,005 again; 0,005 now too; the one of 0.1 removed first", 3, {3, 0.005},
     {rel(0.005), gen, rm(1), rel(2.996), rel(2.995), gen, rm(2), rm(3)}},
    {"3 m2: 0.1 1,236, 0,5 and 1,264 (adding up to 3,00 kept); restart 1 now; the 1,236 removed, then the 1", 3, {1.236, 0.5, 1.264},
     {rel(1), gen, rm(0), rel(2.001), rm(3), rm(2), rm(1)}},
    {"3 m2: 0.1 whole and eleven of 0,001 (each kept 0,00); removed from the middle out", 3,
     {3, 0.001, 0.001, 0.001, 0.001, 0.001, 0.001, 0.001, 0.001, 0.001, 0.001, 0.001},
     {rm(6), rm(5), rm(7), rm(4), rm(8), rm(3), rm(9), rm(2), rm(10), rm(1), rm(11), rm(0)}},
    {"10 m2: whole now, restart 10 waiting, the first removed, reversed: 10 accepted", 10, {},
     {rel(10), gen, rel(10), rm(0), rev, rel(10), gen}},
    {"2,345 m2: 0.1 whole (kept 2,35); restart 0,005 now; the 0.1 item removed, then the 0,005", 2.345, {2.345},
     {rel(0.005), gen, rm(0), rel(2.341), rel(2.34), rm(1)}},
    {"9,999 m2: 0.1 9,991 and 0,004 (nothing kept of the 0,004); 0,004 now; the 0.1 ones removed latest first", 9.999, {9.991, 0.004},
     {rel(0.005), rel(0.004), gen, rm(1), rm(0), rm(2)}},
    {"5 m2: 0.1 whole, 0,002 and 0,003; 4,995 now; restart 0,001 now; the 0.1 small ones removed", 5, {5, 0.002, 0.003},
     {rel(4.995), gen, rel(0.001), gen, rm(1), rm(2), rel(4.999), rm(4), rm(3)}},
    {"5 m2: 0.1 whole, 0,002 and 0,003; 4,995 now; restart 0,001 now; the 0.1 small ones removed, then the 0,001", 5,
     {5, 0.002, 0.003}, {rel(4.995), gen, rel(0.001), gen, rm(1), rm(2), rm(4), rel(5)}},
    {"5 m2: 0.1 whole, 0,002 and 0,003; 4,995 now; restart 0,001 now; the small ones removed; 4,999 generated, the 0,001 removed", 5,
     {5, 0.002, 0.003}, {rel(4.995), gen, rel(0.001), gen, rm(1), rm(2), rel(4.999), gen, rm(4), rel(0.002), rel(0.001)}},
    {"5 m2: 0.1 whole, 0,002 and 0,003; 4,995 now; restart 0,001 now; 4,999 waiting; the 0,001 removed", 5, {5, 0.002, 0.003},
     {rel(4.995), gen, rel(0.001), gen, rel(4.999), rm(4)}},
    {"5 m2: 0.1 whole, 0,005 alone again; 4,995 now; restart 0,001 now; the 0,005 removed; 4,999 waiting; the 0,001 removed", 5,
     {5, 0.005}, {rel(4.995), gen, rel(0.001), gen, rm(1), rel(4.999), rm(3)}},
    {"5 m2: 4,995 and 0,005 now; restart 0,001 now; 4,999 waiting; the 0,001 removed", 5, {},
     {rel(4.995), gen, rel(0.005), gen, rel(0.001), gen, rel(4.999), rm(2)}},
    {"5 m2: 0.1 whole, 0,002 and 0,003; 4,995 now; restart 0,001 now; the small ones removed; 4,999 generated, the 0,001 removed: "
     "5 refused",
     5, {5, 0.002, 0.003}, {rel(4.995), gen, rel(0.001), gen, rm(1), rm(2), rel(4.999), gen, rm(4), rel(5)}},
    {"3 m2: 0.1 whole, 0,002 and 0,003; 2,995 now; restart 1 now; the small ones removed, then the 1", 3, {3, 0.002, 0.003},
     {rel(2.995), gen, rel(1), gen, rm(1), rm(2), rm(4), rel(3)}},
    {"3 m2: 0.1 whole, 0,004 and 0,004 (kept 0,00); 2,992 now; restart 2 now; the small ones removed; 0,5 now; the 2 removed", 3,
     {3, 0.004, 0.004}, {rel(2.992), gen, rel(2), gen, rmOrder(2), rmOrder(1), rel(0.5), gen, rm(4), rel(2.501)}},
    // The same with restarts of other sizes, around the rounding of the items of 0.1 removed.
    {"5 m2: 0.1 whole, 0,002 and 0,003; 4,995 now; restart 0,004 now; the small ones removed, then the 0,004", 5,
     {5, 0.002, 0.003}, {rel(4.995), gen, rel(0.004), gen, rm(1), rm(2), rm(4), rel(5)}},
    {"5 m2: 0.1 whole, 0,002 and 0,003; 4,995 now; restart 0,006 now; the small ones removed, then the 0,006", 5,
     {5, 0.002, 0.003}, {rel(4.995), gen, rel(0.006), gen, rm(1), rm(2), rm(4), rel(5)}},
    {"5 m2: 0.1 whole, 0,002 and 0,003; 4,995 now; restart 0,01 now; the small ones removed, then the 0,01", 5,
     {5, 0.002, 0.003}, {rel(4.995), gen, rel(0.01), gen, rm(1), rm(2), rm(4), rel(5)}},
    {"3 m2: 0.1 whole, 0,002 and 0,003; 2,995 now; restart 0,001 now; the small ones removed, then the 0,001", 3,
     {3, 0.002, 0.003}, {rel(2.995), gen, rel(0.001), gen, rm(1), rm(2), rm(4), rel(3)}},
    {"3 m2: 0.1 whole, 0,005 alone again; 2,995 now; restart 0,001 now; the 0,005 removed, then the 0,001", 3,
     {3, 0.005}, {rel(2.995), gen, rel(0.001), gen, rm(1), rm(3), rel(3)}},
    {"3 m2: 0.1 whole, 0,002 and 0,003; 2,995 now; restart 0,001 now; the 0,001 removed, then the small ones", 3,
     {3, 0.002, 0.003}, {rel(2.995), gen, rel(0.001), gen, rm(4), rel(3.001), rel(3), rev, rm(1), rm(2)}},
    {"5 m2: 0.1 whole, 0,002 and 0,003; 4,995 now; restart 0,002 now; the small ones removed, then the 0,002", 5,
     {5, 0.002, 0.003}, {rel(4.995), gen, rel(0.002), gen, rm(1), rm(2), rm(4), rel(5)}},
    {"5 m2: 0.1 whole, 0,002 and 0,003; 4,995 now; restart 0,003 now; the small ones removed, then the 0,003", 5,
     {5, 0.002, 0.003}, {rel(4.995), gen, rel(0.003), gen, rm(1), rm(2), rm(4), rel(5)}},
    {"5 m2: 0.1 whole, 0,002 and 0,003; 4,995 now; restart 0,005 now; the small ones removed, then the 0,005", 5,
     {5, 0.002, 0.003}, {rel(4.995), gen, rel(0.005), gen, rm(1), rm(2), rm(4), rel(5)}},
    {"5 m2: 0.1 whole, 0,001 and 0,001; 4,998 now; restart 0,001 now; the small ones removed, then the 0,001", 5,
     {5, 0.001, 0.001}, {rel(4.998), gen, rel(0.001), gen, rm(1), rm(2), rm(4), rel(5)}},
    {"5 m2: 0.1 whole, 0,002 and 0,003; 4,995 now; restart 0,001 now; one small one removed, then the 0,001", 5,
     {5, 0.002, 0.003}, {rel(4.995), gen, rel(0.001), gen, rm(1), rm(4), rel(5)}},
    {"5 m2: 0.1 whole, 0,002 and 0,003; 4,995 now; restart 0,001 waiting; the small ones removed; reversed", 5,
     {5, 0.002, 0.003}, {rel(4.995), gen, rel(0.001), rm(1), rm(2), rev, rel(5)}},
    {"5 m2: 0.1 whole, 0,002 and 0,003; 4,995 now; restart 0,001 now; the production orders removed, the 0,001's last", 5,
     {5, 0.002, 0.003}, {rel(4.995), gen, rel(0.001), gen, rmOrder(2), rmOrder(1), rmOrder(4), rel(5)}},
    {"10 m2: 0.1 whole, 0,004 and 0,004; 9,992 now; restart 0,001 now; the small ones removed, then the 0,001", 10,
     {10, 0.004, 0.004}, {rel(9.992), gen, rel(0.001), gen, rm(1), rm(2), rm(4), rel(10)}},
};

// One test plays all the cases and goes on after a failing one, so a single run shows every case
// that a change in the rules has upset.
TEST_F(EarlierSmallRestarts, HandMadeCases) {
    int failed = 0;
    QStringList faults;
    for (const Case& c : kCases) {
        const Run r = run(c);
        // Looking at fault is enough, since a case that broke off has one as well.
        if (r.fault) {
            ++failed;
            // end is empty when the case broke off or when its first fault came in the closing
            // checks.
            faults << QStringLiteral("%1\n  steps: %2\n  fault: %3\n  %4").arg(QString::fromUtf8(c.name), r.log.join(QStringLiteral("; ")), *r.fault, r.end);
        }
    }
    std::cout << kCases.size() << " cases, " << kCases.size() - failed << " passing, " << failed << " failing\n";
    EXPECT_EQ(failed, 0) << faults.join(QStringLiteral("\n\n")).toStdString();
}

} // namespace earliersmallrestarts
