// Hand-made cases of a production line's balance (M2_SALDO), each a few steps on one sale order:
// several production items of version 0.1 out in one round removed in every order, small restarts
// by 0.1 after a release to nothing, restarts of this version with items from before and after
// removed, production orders holding items of two lines, and lines released again between removals.
//
// Quantities are written in thousandths of a square metre. Version 0.1's releases are written as
// that version left them: the line's totals to the thousandth, its items' QTDE to two decimals
// (rounded as typed), no typed quantity and M2_SAIDA 0 on the item.
//
// After every step, each line released at least once is held to:
// - 0 <= M2_SALDO <= its area;
// - M2_SALDO <= its area less what its present round still has out (the release waiting and the
//   items generated since its last restart, a restart being a release from a balance of nothing);
// - M2_SALDO no further below that than the rounding of version 0.1's items of the round allows
//   (half a hundredth each, at least two), where an item of 0.1 was removed while others were out
//   and their third decimals leave the line's figures unable to tell which took which thousandths,
//   and only while one of them is still out in the round; otherwise exactly that;
// - nothing of the line out at all: M2_SALDO is its whole area and nothing is released (M2_SAIDA,
//   QTDE_E 0).
// A release is accepted when it fits the balance it takes from (the balance while some is left,
// else the whole line), refused when it passes it. Each case ends by removing what is still out and
// releasing every line whole, which must be accepted.

#include "ProductionFixture.h"

#include "operations/OperationRefusal.h"
#include "operations/ProductionOrders.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/U_DM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace earlieritemsinoneround {

using namespace productiontest;

constexpr double kHalfThousandth = 0.0005;
// How far the balance may be short where version 0.1's items cannot be told apart: each item's
// rounding to two decimals leaves up to half a hundredth either way.
constexpr int kEarlierRounding = 5;

enum class Op { Earlier, Release, Generate, RemoveItem, RemoveOrderOf, Reverse };
enum class Expect { Rule, Accepted, Refused };

struct Step {
    Op op = Op::Generate;
    QList<QPair<int, int>> parts;   // Earlier: (line, quantity) of one generation of version 0.1
    int line = 0;
    int q = 0;                      // thousandths
    int which = 0;                  // an item, by the order it was made in (0.1's first)
    Expect expect = Expect::Rule;
};

Step E(int q) { return Step{Op::Earlier, {{0, q}}}; }
Step E(const QList<QPair<int, int>>& parts) { return Step{Op::Earlier, parts}; }
Step R(int q) { return Step{Op::Release, {}, 0, q}; }
Step R(int line, int q) { return Step{Op::Release, {}, line, q}; }
Step Rok(int q, int line = 0) { return Step{Op::Release, {}, line, q, 0, Expect::Accepted}; }
Step Rno(int q, int line = 0) { return Step{Op::Release, {}, line, q, 0, Expect::Refused}; }
Step G() { return Step{Op::Generate, {}}; }
Step X(int which) { return Step{Op::RemoveItem, {}, 0, 0, which}; }
Step O(int which) { return Step{Op::RemoveOrderOf, {}, 0, 0, which}; }
Step V(int line = 0) { return Step{Op::Reverse, {}, line}; }

struct Case {
    std::string name;
    QList<int> areas;   // thousandths, one per line
    QList<Step> steps;
};

// A case whose items are removed one by one in the order given.
Case removing(const std::string& name, const QList<int>& areas, QList<Step> steps, const QList<int>& order) {
    std::string suffix;
    for (int i : order) {
        steps << X(i);
        suffix += std::to_string(i);
    }
    return Case{name + "_removed_" + suffix, areas, steps};
}

QString m2(int thousandths) { return QString::number(thousandths / 1000.0, 'f', 3); }

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class EarlierItemsInOneRound : public ProductionFixture, public ::testing::WithParamInterface<Case> {
protected:
    EarlierItemsInOneRound() : reader_(t.attachAnother()), rules_(dm->IBDatabase1()) {}

    struct Item {
        int key = 0, po = 0, line = 0, q = 0, round = 0;
        bool earlier = false, removed = false;
    };
    struct Line {
        int key = 0, area = 0, round = 0;
        std::optional<Item> waiting;   // its release waiting for generation (key and po 0)
        bool released = false;
        int earlierCount = 0;          // version 0.1's releases
        bool earlierThirdDecimal = false;
        // An item of 0.1 removed while another was out: until the round's last item of 0.1 goes, the
        // figures may not tell what it took.
        bool untold = false;
        // The round's items of 0.1 out at such a removal had third decimals that added up to their two
        // decimals: the line's figures are those of items typed to two decimals, and the balance may
        // be above the exact figure as much as short of it.
        bool readsAsTwoDecimals = false;
        // What version 0.1 stored, kept in floating point as it did.
        double storedSaldo = 0, storedSaida = 0;
    };

    void run(const Case& c) {
        QList<SaleLine> sale;
        for (int area : c.areas)
            sale << SaleLine{QStringLiteral("PECA"), QStringLiteral("1"), 1, area / 1000.0, 1000};
        order_ = addSaleOrder(sale, 1000.0 * c.areas.size(), 0);
        for (int i = 0; i < c.areas.size(); ++i) {
            Line l;
            l.key = lines[i];
            l.area = c.areas[i];
            lines_ << l;
        }
        for (int i = 0; i < c.steps.size(); ++i) {
            where_ = QStringLiteral("step %1").arg(i + 1);
            apply(c.steps[i]);
            check();
        }
        // Whatever is still out removed, then every line released whole and that release reversed.
        for (int i = 0; i < items_.size(); ++i)
            if (!items_[i].removed) {
                where_ = QStringLiteral("closing removal of item %1").arg(i);
                apply(X(i));
                check();
            }
        for (int i = 0; i < lines_.size(); ++i)
            if (lines_[i].waiting) {
                where_ = QStringLiteral("closing reversal of line %1").arg(i + 1);
                apply(V(i));
                check();
            }
        for (int i = 0; i < lines_.size(); ++i) {
            where_ = QStringLiteral("closing release of line %1 whole").arg(i + 1);
            apply(Rok(lines_[i].area, i));
            check();
            apply(V(i));
            check();
        }
    }

private:
    void fault(const QString& what) {
        if (++faults_ <= 4)
            ADD_FAILURE() << qPrintable(QStringLiteral("%1: %2\n  steps so far: %3").arg(where_, what, log_.join(QStringLiteral("; "))));
    }

    int roundOut(int index) const {
        const Line& l = lines_[index];
        int out = l.waiting && l.waiting->round == l.round ? l.waiting->q : 0;
        for (const Item& item : items_)
            if (item.line == index && !item.removed && item.round == l.round)
                out += item.q;
        return out;
    }
    bool anythingOut(int index) const {
        return lines_[index].waiting ||
               std::any_of(items_.cbegin(), items_.cend(), [&](const Item& i) { return i.line == index && !i.removed; });
    }
    // Where the items of 0.1 leave the line's figures unable to tell which took which thousandths,
    // the balance may be short of the exact figure while one of them is out in the round.
    int play(int index) const {
        const Line& l = lines_[index];
        if (!l.untold || !earlierOutInRound(index))
            return 0;
        const auto inRound = std::count_if(items_.cbegin(), items_.cend(), [&](const Item& i) {
            return i.line == index && i.earlier && i.round == l.round;
        });
        return kEarlierRounding * int(std::max<qsizetype>(2, inRound));
    }
    bool earlierOutInRound(int index) const {
        return std::any_of(items_.cbegin(), items_.cend(), [&](const Item& i) {
            return i.line == index && !i.removed && i.earlier && i.round == lines_[index].round;
        });
    }
    // After a removal of items of 0.1 while others of the line are still out.
    void removedEarlier(int index, const Item& gone) {
        Line& l = lines_[index];
        int typed = 0, kept = 0;
        bool third = false;
        for (const Item& i : items_)
            if (i.line == index && i.earlier && i.round == gone.round && (!i.removed || &i == &gone)) {
                typed += i.q;
                kept += (i.q + 5) / 10 * 10;
                third = third || i.q % 10 != 0;
            }
        if (third && typed == kept)
            l.readsAsTwoDecimals = true;
        const bool othersOut = std::any_of(items_.cbegin(), items_.cend(),
                                           [&](const Item& i) { return i.line == index && !i.removed && i.earlier; });
        if (othersOut && l.earlierCount >= 2 && l.earlierThirdDecimal)
            l.untold = true;
    }
    int balance(int index) const { return lines_[index].area - roundOut(index); }

    QVariantMap row(int index) {
        db::Transaction tr(*reader_);
        db::Statement st(tr, QStringLiteral("select * from MOVIMENTO1 where I_VENDAS = :K"));
        st.bind(QStringLiteral("K"), lines_[index].key);
        st.openCursor();
        return st.fetch() ? st.rowValues() : QVariantMap{};
    }
    static double figure(const QVariantMap& r, const char* column) { return r.value(QString::fromLatin1(column)).toDouble(); }

    void apply(const Step& s) {
        switch (s.op) {
        case Op::Earlier:
            writeEarlier(s.parts);
            break;
        case Op::Release:
            release(s);
            break;
        case Op::Generate:
            generate();
            break;
        case Op::RemoveItem:
            removeItem(s.which);
            break;
        case Op::RemoveOrderOf:
            removeOrder(s.which);
            break;
        case Op::Reverse:
            reverse(s.line);
            break;
        }
    }

    // One generation of version 0.1: each line released and its item made, as that version wrote them.
    void writeEarlier(const QList<QPair<int, int>>& parts) {
        const int po = addEarlierProductionOrder(order_, ++sequencia_, 1000.0 * parts.size());
        int position = 0;
        QStringList said;
        for (const auto& [index, q] : parts) {
            Line& l = lines_[index];
            const int base = balance(index) > 0 && l.released ? balance(index) : l.area;
            if (q > base) {
                fault(QStringLiteral("the case's own release of 0.1 passes its balance"));
                return;
            }
            if (l.released && balance(index) == 0)
                ++l.round;
            if (!l.released)
                l.round = 1;
            l.released = true;
            ++l.earlierCount;
            l.earlierThirdDecimal = l.earlierThirdDecimal || q % 10 != 0;
            const double stored = l.storedSaldo >= kHalfThousandth ? l.storedSaldo : l.area / 1000.0;
            l.storedSaldo = stored - q / 1000.0;
            l.storedSaida += q / 1000.0;
            exec(QStringLiteral("update MOVIMENTO1 set OS = 'G', QTDE_SAIDA = :P1, M2_SAIDA = :P2, QTDE_PR = :P1, "
                                "QTDE_E = :P2, COMPRIMENTO_E = 0, LARGURA_E = 0, QTDE_M2_E = 0, COMP_LAN = 0, "
                                "LARG_LAN = 0, QTDE_LAN = :P1, M2_SALDO = :P3 where I_VENDAS = :P4"),
                 {q / 1000.0, l.storedSaida, l.storedSaldo, l.key});
            const double kept = ((q + 5) / 10) / 100.0;   // two decimals, rounded as typed
            const int key = addEarlierItem(po, ++position, kept, l.key, 100 + index, QStringLiteral("1"));
            said << QStringLiteral("line %1 %2 (item %3 kept %4)").arg(index + 1).arg(m2(q)).arg(items_.size()).arg(kept, 0, 'f', 2);
            items_ << Item{key, po, index, q, l.round, true};
        }
        log_ << QStringLiteral("0.1 released and generated ") + said.join(QStringLiteral(", "));
    }

    void release(const Step& s) {
        Line& l = lines_[s.line];
        const int exact = l.released ? balance(s.line) : 0;
        // The balances the line may hold, and so the bases the release may take from.
        const int low = std::max(0, exact - play(s.line));
        int fewest = 0, most = l.area;
        if (exact == 0)
            fewest = l.area;
        else if (low > 0)
            fewest = low, most = exact;
        bool mustAccept = !l.waiting && s.q <= fewest;
        bool mustRefuse = l.waiting || s.q > most;
        if (s.expect == Expect::Accepted && !mustAccept)
            fault(QStringLiteral("the case expects %1 accepted where the rule need not accept it").arg(m2(s.q)));
        if (s.expect == Expect::Refused && !mustRefuse)
            fault(QStringLiteral("the case expects %1 refused where the rule need not refuse it").arg(m2(s.q)));
        const QString what = QStringLiteral("release %1 of line %2 (balance %3)").arg(m2(s.q)).arg(s.line + 1).arg(m2(exact));
        bool accepted = true;
        QString refusal;
        try {
            rules_.release(order_, l.key, s.q / 1000.0, 0, 0);
        } catch (const operations::OperationRefusal& e) {
            accepted = false;
            refusal = e.text();
        }
        log_ << what + (accepted ? QStringLiteral(" accepted") : QStringLiteral(" refused"));
        if (accepted && mustRefuse)
            fault(QStringLiteral("%1 accepted; it passes the balance: M2_SALDO now %2")
                      .arg(what)
                      .arg(figure(row(s.line), "M2_SALDO"), 0, 'f', 6));
        if (!accepted && mustAccept)
            fault(QStringLiteral("%1 refused (\"%2\"); it fits").arg(what, refusal));
        if (!accepted)
            return;
        if (!mustAccept && !mustRefuse)
            fault(QStringLiteral("the case's release %1 lies where the rounding of 0.1 leaves it open").arg(what));
        if (!l.released || exact == 0)
            ++l.round;
        l.released = true;
        l.waiting = Item{0, 0, s.line, s.q, l.round, false};
    }

    void generate() {
        operations::GeneratedOrder g;
        try {
            g = rules_.generate(order_, QDate::currentDate());
        } catch (const operations::OperationRefusal& e) {
            log_ << QStringLiteral("generate refused");
            if (std::any_of(lines_.cbegin(), lines_.cend(), [](const Line& l) { return l.waiting.has_value(); }))
                fault(QStringLiteral("generation refused (\"%1\")").arg(e.text()));
            return;
        }
        ++sequencia_;
        db::Transaction tr(*reader_);
        db::Statement st(tr, QStringLiteral("select CODIGO, N_ITEM from MOVIPRO1 where N_VENDA = :K order by SEQUENCIA"));
        st.bind(QStringLiteral("K"), g.codigo);
        st.openCursor();
        QStringList said;
        while (st.fetch()) {
            const QVariantMap r = st.rowValues();
            for (int i = 0; i < lines_.size(); ++i)
                if (lines_[i].key == r.value(QStringLiteral("N_ITEM")).toInt() && lines_[i].waiting) {
                    Item item = *lines_[i].waiting;
                    item.key = r.value(QStringLiteral("CODIGO")).toInt();
                    item.po = g.codigo;
                    said << QStringLiteral("item %1 of line %2").arg(items_.size()).arg(i + 1);
                    items_ << item;
                    lines_[i].waiting.reset();
                }
        }
        log_ << QStringLiteral("generated ") + said.join(QStringLiteral(", "));
        for (int i = 0; i < lines_.size(); ++i)
            if (lines_[i].waiting)
                fault(QStringLiteral("line %1's release left out of the generation").arg(i + 1));
    }

    void removeItem(int which) {
        Item& item = items_[which];
        log_ << QStringLiteral("remove item %1 (%2 of line %3%4)")
                    .arg(which)
                    .arg(m2(item.q))
                    .arg(item.line + 1)
                    .arg(item.earlier ? QStringLiteral(", of 0.1") : QString());
        try {
            rules_.removeItem(item.key);
        } catch (const operations::OperationRefusal& e) {
            return fault(QStringLiteral("removal refused (\"%1\")").arg(e.text()));
        }
        item.removed = true;
        if (item.earlier)
            removedEarlier(item.line, item);
    }

    void removeOrder(int which) {
        const int po = items_[which].po;
        QStringList held;
        for (int i = 0; i < items_.size(); ++i)
            if (items_[i].po == po && !items_[i].removed)
                held << QString::number(i);
        log_ << QStringLiteral("remove the production order of items %1").arg(held.join(u','));
        try {
            rules_.removeOrder(po);
        } catch (const operations::OperationRefusal& e) {
            return fault(QStringLiteral("removal refused (\"%1\")").arg(e.text()));
        }
        for (Item& item : items_)
            if (item.po == po && !item.removed) {
                item.removed = true;
                if (item.earlier)
                    removedEarlier(item.line, item);
            }
    }

    void reverse(int index) {
        log_ << QStringLiteral("reverse line %1").arg(index + 1);
        try {
            rules_.reverseRelease(lines_[index].key);
        } catch (const operations::OperationRefusal& e) {
            if (lines_[index].waiting)
                fault(QStringLiteral("reversal refused (\"%1\")").arg(e.text()));
            return;
        }
        lines_[index].waiting.reset();
    }

    void check() {
        for (int i = 0; i < lines_.size(); ++i) {
            Line& l = lines_[i];
            if (!l.released)
                continue;
            const QVariantMap r = row(i);
            const double saldo = figure(r, "M2_SALDO");
            const int exact = balance(i);
            const QString got = QStringLiteral("line %1 of %2: M2_SALDO %3 (M2_SAIDA %4, QTDE_E %5)")
                                    .arg(i + 1)
                                    .arg(m2(l.area))
                                    .arg(saldo, 0, 'f', 6)
                                    .arg(figure(r, "M2_SAIDA"), 0, 'f', 6)
                                    .arg(figure(r, "QTDE_E"), 0, 'f', 6);
            if (saldo < -kHalfThousandth || saldo > l.area / 1000.0 + kHalfThousandth)
                fault(got + QStringLiteral(": outside 0 .. its area"));
            else if (saldo > (exact + (l.readsAsTwoDecimals ? play(i) : 0)) / 1000.0 + kHalfThousandth)
                fault(got + QStringLiteral(": above its area less the %1 this round has out (%2)").arg(m2(roundOut(i)), m2(exact)));
            else if (saldo < (exact - play(i)) / 1000.0 - kHalfThousandth)
                fault(got + QStringLiteral(": short of its area less the %1 this round has out (%2)%3")
                                .arg(m2(roundOut(i)), m2(exact))
                                .arg(play(i) > 0 ? QStringLiteral(" by more than the rounding of 0.1's items") : QString()));
            if (!anythingOut(i) &&
                (std::abs(figure(r, "M2_SAIDA")) > kHalfThousandth || std::abs(figure(r, "QTDE_E")) > kHalfThousandth))
                fault(got + QStringLiteral(": nothing of the line is out, yet something is shown released"));
            if (!earlierOutInRound(i)) {
                l.untold = false;
                l.readsAsTwoDecimals = false;
            }
        }
    }

    std::unique_ptr<db::Database> reader_;
    operations::ProductionOrders rules_;
    int order_ = 0, sequencia_ = 0, faults_ = 0;
    QList<Line> lines_;
    QList<Item> items_;
    QString where_;
    QStringList log_;
};

TEST_P(EarlierItemsInOneRound, KeepsTheBalanceWithinWhatTheRoundHasOutAndTheWholeLineReleasable) { run(GetParam()); }

QList<Case> cases() {
    QList<Case> c;
    // Several items of 0.1 in one round, their quantities of two decimals: the figures tell each.
    const QList<Step> tenths{E(1170), E(1170), E(660)};
    for (const QList<int>& order : QList<QList<int>>{{0, 1, 2}, {2, 1, 0}, {1, 0, 2}})
        c << removing("three_01_items_of_two_decimals_3m2", {3000}, tenths, order);
    const QList<Step> twoAndRest{E(1170), E(1170), R(5), G()};
    for (const QList<int>& order : QList<QList<int>>{{2, 0, 1}, {1, 2, 0}})
        c << removing("two_01_items_of_1_17_and_0_005_today_2_345m2", {2345}, twoAndRest, order);

    // Items of 0.1 with a third decimal beside others, the rest released today.
    const QList<Step> odd{E(1236), E(500), R(1264), G()};
    for (const QList<int>& order : QList<QList<int>>{{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}})
        c << removing("01_items_1_236_and_0_5_rest_today_3m2", {3000}, odd, order);
    c << Case{"01_items_1_236_and_0_5_released_again_within_and_past_the_rounding",
              {3000},
              {E(1236), E(500), R(1264), G(), X(0), Rno(1237), Rok(1226), G(), X(1), X(3), X(2)}};
    const QList<Step> four{E(1234), E(1001), E(999), E(505), R(1261), G()};
    for (const QList<int>& order : QList<QList<int>>{{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {2, 0, 4, 1, 3}})
        c << removing("four_01_items_with_third_decimals_rest_today_5m2", {5000}, four, order);
    const QList<Step> five{E(2005), E(2004), E(1995), E(1996), E(1999)};
    for (const QList<int>& order : QList<QList<int>>{{0, 1, 2, 3, 4}, {4, 2, 0, 3, 1}})
        c << removing("five_01_items_to_nothing_9_999m2", {9999}, five, order);
    c << Case{"five_01_items_to_nothing_released_again_between_removals_9_999m2",
              {9999},
              {E(2005), E(2004), E(1995), E(1996), E(1999), X(2), X(0), Rno(4001), Rok(3975), G(), X(5), X(4), X(1), X(3)}};
    const QList<Step> thirds{E(3333), E(3333), E(3333), R(1), G()};
    for (const QList<int>& order : QList<QList<int>>{{3, 2, 1, 0}, {1, 3, 0, 2}})
        c << removing("three_01_items_of_3_333_and_0_001_today_10m2", {10000}, thirds, order);
    c << removing("five_01_items_of_0_596_and_0_02_today_3m2", {3000},
                  {E(596), E(596), E(596), E(596), E(596), R(20), G()}, {5, 0, 4, 1, 3, 2});
    // Quantities whose two decimals add up to what the items hold, though each took otherwise.
    const QList<Step> even{E(1004), E(998), E(1002), E(996), R(1000), G()};
    for (const QList<int>& order : QList<QList<int>>{{1, 3, 0, 2, 4}, {4, 0, 2, 1, 3}})
        c << removing("four_01_items_adding_up_to_their_two_decimals_5m2", {5000}, even, order);

    // Small restarts by 0.1 after a release to nothing.
    c << removing("01_whole_then_01_restart_0_005_3m2", {3000}, {E(3000), E(5)}, {1, 0});
    c << removing("01_whole_then_01_restart_0_005_3m2", {3000}, {E(3000), E(5)}, {0, 1});
    c << removing("01_whole_then_01_restart_0_004_kept_0_2_345m2", {2345}, {E(2345), E(4)}, {1, 0});
    c << removing("01_whole_then_01_restart_0_004_kept_0_2_345m2", {2345}, {E(2345), E(4)}, {0, 1});
    const QList<Step> restartThenRest{E(1170), E(1175), E(1), R(2344), G()};
    for (const QList<int>& order : QList<QList<int>>{{0, 2, 3, 1}, {3, 2, 1, 0}})
        c << removing("01_to_nothing_01_restart_0_001_rest_today_2_345m2", {2345}, restartThenRest, order);
    c << removing("01_whole_01_restart_0_009_then_0_5_today_9_999m2", {9999}, {E(9999), E(9), R(500), G()}, {2, 1, 0});
    c << Case{"01_whole_01_restart_0_009_released_again_between_removals_9_999m2",
              {9999},
              {E(9999), E(9), R(500), G(), X(2), Rno(9991), Rok(9990), G(), X(1), X(0), X(3)}};
    c << Case{"01_six_and_four_01_restart_0_007_then_three_today_10m2",
              {10000},
              {E(6000), E(4000), E(7), R(3000), G(), X(0), X(2), Rno(7001), Rok(7000), G(), X(1), X(3), X(4)}};
    const QList<Step> twoSmall{E(2505), E(2495), E(2), E(3)};
    for (const QList<int>& order : QList<QList<int>>{{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0, 3, 1}})
        c << removing("01_to_nothing_then_two_01_restarts_0_002_0_003_5m2", {5000}, twoSmall, order);
    c << removing("01_to_nothing_two_01_restarts_and_the_rest_today_5m2", {5000},
                  {E(2505), E(2495), E(2), E(3), R(4995), G()}, {4, 2, 0, 3, 1});
    const QList<Step> restartToday{E(1234), E(1766), R(1), G()};
    for (const QList<int>& order : QList<QList<int>>{{0, 1, 2}, {2, 1, 0}})
        c << removing("01_to_nothing_then_restart_0_001_today_3m2", {3000}, restartToday, order);

    // Restarts of this version, items from before and after the restart removed.
    c << Case{"six_four_then_three_again_six_removed_10m2",
              {10000},
              {R(6000), G(), R(4000), G(), R(3000), G(), X(0), Rno(10000), Rno(7001), Rok(7000), G(), X(1), X(2), X(3)}};
    c << Case{"ten_then_three_again_ten_removed_10m2", {10000}, {R(10000), G(), R(3000), G(), X(0), Rno(10000), X(1)}};
    c << Case{"whole_then_1_2_again_whole_removed_2_345m2",
              {2345},
              {R(2345), G(), R(1200), G(), X(0), Rno(2345), Rok(1145), G(), X(1), X(2)}};
    c << Case{"1_5_and_3_5_then_4_25_again_5m2", {5000}, {R(1500), G(), R(3500), G(), R(4250), G(), X(0), X(1), X(2)}};
    c << Case{"whole_twice_latest_removed_first_10m2", {10000}, {R(10000), G(), R(10000), G(), X(1), X(0)}};
    c << Case{"thousandths_around_a_restart_9_999m2",
              {9999},
              {R(9999), G(), R(1), G(), R(1), G(), X(1), X(0), Rno(9999), X(2)}};
    c << Case{"restart_reversed_before_generation_2_345m2", {2345}, {R(2345), G(), R(1), V(), X(0), Rok(2345), G()}};
    c << Case{"latest_restart_removed_then_whole_again_10m2",
              {10000},
              {R(4000), G(), R(6000), G(), R(10000), G(), X(2), Rok(10000), G(), X(0), X(1), X(3)}};

    // Production orders holding items of two lines.
    const QList<Step> twoLines01{E({{0, 1236}, {1, 1170}}), E({{0, 500}, {1, 1175}}), R(0, 1264), G()};
    c << Case{"two_lines_01_orders_removed_first_to_last", {3000, 2345}, twoLines01 + QList<Step>{O(0), O(2), O(4)}};
    c << Case{"two_lines_01_orders_removed_last_to_first", {3000, 2345}, twoLines01 + QList<Step>{O(4), O(2), O(0)}};
    c << Case{"two_lines_one_order_then_a_restart_of_one_10m2_9_999m2",
              {10000, 9999},
              {R(0, 4000), R(1, 9999), G(), R(1, 1), G(), O(0), Rok(10000, 0), Rno(9999, 1), Rok(9998, 1), G(), X(2), X(3), X(4)}};
    c << Case{"two_lines_01_restart_of_one_by_0_005_orders_removed",
              {3000, 3000},
              {E({{0, 1234}, {1, 3000}}), E({{1, 5}}), R(0, 1766), R(1, 2995), G(), O(0), O(3), X(2)}};
    c << Case{"two_lines_01_order_removed_then_both_released_again",
              {2345, 9999},
              {E({{0, 1175}, {1, 4999}}), R(0, 1170), R(1, 5000), G(), O(0), Rno(1176, 0), Rok(1175, 0), Rok(4999, 1), G(),
               O(2), O(4)}};

    // The line released again between removals.
    c << Case{"01_1_234_and_0_766_then_one_today_released_again",
              {3000},
              {E(1234), E(766), R(1000), G(), X(0), Rno(1235), Rok(1224), G(), X(1), X(3), X(2)}};

    // Thousandths, and the areas the old give-back left short.
    c << Case{"thousandths_middle_latest_first_9_999m2", {9999}, {R(1), G(), R(1), G(), R(1), G(), X(1), X(2), X(0)}};
    c << Case{"01_whole_alone_2_345m2", {2345}, {E(2345), X(0)}};
    c << removing("01_1_234_rest_today_3m2", {3000}, {E(1234), R(1766), G()}, {0, 1});
    c << removing("01_1_234_rest_today_3m2", {3000}, {E(1234), R(1766), G()}, {1, 0});
    c << removing("01_3_333_rest_today_10m2", {10000}, {E(3333), R(6667), G()}, {1, 0});
    return c;
}

std::vector<Case> allCases() {
    const QList<Case> c = cases();
    return {c.cbegin(), c.cend()};
}

INSTANTIATE_TEST_SUITE_P(Cases, EarlierItemsInOneRound, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace earlieritemsinoneround
