// Hand-written edge cases of a production line's balance (M2_SALDO): lines released to nothing and
// taken whole again (restarts), whose items from before and after the restart are removed; lines
// that version 0.1 released in part (its items kept to two decimals, no typed quantity), the rest
// released now, every item removed in every order; releases of a thousandth; areas of 2,345, 9,999
// and 10.
//
// Each case is a few steps written as words:
//   e1.234   version 0.1 released 1,234 of the line and generated it (its own production order)
//   r6       a release of 6; r6+ must be accepted, r6- refused (otherwise the rules below decide)
//   g        generation of what waits
//   v        reversal of the release waiting
//   d        a delivery order takes the release waiting (its mark 'X' turns 'G' and the line records
//            what it took of the round, as the delivery order's posting writes it): what it took
//            stays out for good, with no item
//   D        the same on a line whose round an earlier version began, which records nothing of
//            what delivery orders took (M2_ENTREGUE empty): every case with d is played again so
//   x2       removal of the third item made in the case (version 0.1's count)
//   o2       removal of the production order holding the third item
//   s7       the line's balance is 7 (a figure worked out by hand, checked against the rules too)
// A step may name its line of the order with "@1" (the first line is @0).
//
// The rules, kept in whole thousandths:
// - a release takes from the balance while some of it is left, otherwise from the whole line again
//   (a restart, which opens the line's next round); one that takes more is refused, as is one of a
//   line already waiting, and a refused release changes nothing;
// - a reversal or a removal gives back what its release took, but never leaves the balance above
//   the whole line less what this round still has out (an item of a round before gives back
//   nothing; a round with nothing out leaves the line whole);
// - version 0.1's release took the quantity typed (three decimals), which the line's figures tell;
//   where several of them are out on a line, which one took which thousandths is not told, so the
//   balance may be off by half a hundredth for each given back until none of them is out.
// After every step each line is checked: 0 <= M2_SALDO <= its area; M2_SALDO <= its area less what
// this round has out; M2_SALDO as the rules leave it; the released total (M2_SAIDA) never below 0
// and 0 once nothing of the line is out; the mark 'X' exactly while a release waits. Each case ends
// by giving back what is still out (the release waiting reversed, the items removed first to last)
// and releasing what each line then has to take from: a thousandth more is refused, that accepted
// (the whole line, where nothing a delivery order took is out).

#include "ProductionFixture.h"

#include "operations/OperationRefusal.h"
#include "operations/ProductionOrders.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/U_DM.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <optional>

namespace productionbalance {

using namespace productiontest;

using Milli = long long;   // thousandths of the line's unit

Milli milli(double v) { return std::llround(v * 1000); }
double unmilli(Milli v) { return double(v) / 1000; }
QString n3(Milli v) { return QString::number(unmilli(v), 'f', 3); }

constexpr double kHalfThousandth = 0.0005;
constexpr Milli kHalfHundredth = 5;   // in thousandths

struct Area {
    QString kind = QStringLiteral("1");   // TIPO_ITEM
    double whole = 10;                    // its area (QTDE_M2), or its quantity for a line without one
};

struct Case {
    const char* name;
    QList<Area> lines;
    const char* steps;
};

Area m2(double a) { return Area{QStringLiteral("1"), a}; }
Area pieces(double q) { return Area{QStringLiteral("2"), q}; }

// A release still out: waiting, or held by a production item.
struct Out {
    int line = 0;
    Milli took = 0;
    int round = 0;
    bool earlier = false;   // version 0.1's
    int item = 0;           // MOVIPRO1.CODIGO, 0 while waiting
    int po = 0;             // MOVIPRO.CODIGO
    bool gone = false;
};

struct LineModel {
    Milli whole = 0;
    Milli saldo = 0;
    int round = 0;
    std::optional<Out> waiting;
    Milli play = 0;   // how far the rounding of version 0.1's items given back may have moved the balance
    int key = 0;
    bool byArea = true;

    Milli base() const { return saldo > 0 ? saldo : whole; }
};

// Each case with delivery orders played again on a line that records nothing of what they took, as
// a line whose round an earlier version began: the same figures are read from its released total.
QList<Case> withEarlierDeliveries(QList<Case> cases) {
    static std::list<QByteArray> texts;   // the names and steps the copies point at
    const qsizetype written = cases.size();
    for (qsizetype i = 0; i < written; ++i) {
        QList<QByteArray> steps = QByteArray(cases[i].steps).split(' ');
        bool delivered = false;
        for (QByteArray& step : steps)
            if (step.startsWith('d')) {
                step[0] = 'D';
                delivered = true;
            }
        if (!delivered)
            continue;
        Case copy = cases[i];
        copy.name = texts.emplace_back(QByteArray(cases[i].name) + ", the line's round begun by an earlier version").constData();
        copy.steps = texts.emplace_back(steps.join(' ')).constData();
        cases << copy;
    }
    return cases;
}

const QList<Case>& cases() {
    static const QList<Case> all = withEarlierDeliveries({
        // Restarts on a line of 10 m2, the items of the round before removed.
        {"six and four, three again, the six removed", {m2(10)}, "r6 g r4 g r3 g s7 x0 s7 r10- r7.001- r7+ s0"},
        {"six and four, three again, the four removed", {m2(10)}, "r6 g r4 g r3 g x1 s7 r10-"},
        {"six and four, three again, both removed then the three", {m2(10)}, "r6 g r4 g r3 g x0 s7 x1 s7 x2 s10 r10+"},
        {"six and four, three again, the three removed first", {m2(10)}, "r6 g r4 g r3 g x2 s10 x0 s10 x1 s10"},
        {"six and four, three again, the four's production order removed", {m2(10)}, "r6 g r4 g r3 g o1 s7 o0 s7 r10- o2 s10"},
        {"ten whole, three again, the ten removed", {m2(10)}, "r10 g r3 g x0 s7 r10- r7+"},
        {"ten whole twice, the first removed, a thousandth takes the whole again", {m2(10)},
         "r10 g r10 g s0 x0 s0 r0.001+ g s9.999 x1 s9.999 x2 s10"},
        {"ten whole twice, the second removed", {m2(10)}, "r10 g r10 g x1 s10 x0 s10 r10.001- r10+"},
        {"three rounds, an item of each removed", {m2(10)}, "r3 g r7 g r2 g r8 g r5 g s5 x3 s5 x0 s5 x4 s10 x2 s10"},
        {"restart waiting while the items before are removed", {m2(10)}, "r6 g r4 g r3 x0 s7 x1 s7 g s7 r7.001- r7+ s0"},
        {"restart reversed: the whole line again", {m2(10)}, "r10 g r3 s7 v s10 r10.001- r10+ s0"},
        {"restart reversed after the item before is removed", {m2(10)}, "r6 g r4 g r3 x0 s7 v s10 x1 s10"},
        {"restart of four, the six then four removed, then a release of the rest", {m2(10)},
         "r6 g r4 g r4 g x0 s6 x1 s6 r6+ g s0 x2 s4 x3 s10"},

        // Removals of the latest, the first and a middle item in one round.
        {"two, three, four: the middle removed", {m2(10)}, "r2 g r3 g r4 g s1 x1 s4 r4.001- r4+ s0"},
        {"two, three, four: the first removed", {m2(10)}, "r2 g r3 g r4 g x0 s3 r3.001- r3+"},
        {"two, three, four: the latest removed", {m2(10)}, "r2 g r3 g r4 g x2 s5 r5.001- r5+"},
        {"two, three, four: removed latest to first", {m2(10)}, "r2 g r3 g r4 g x2 s5 x1 s8 x0 s10"},
        {"two, three, four, one: removed by production order, a middle one first", {m2(10)}, "r2 g r3 g r4 g r1 g s0 o1 s3 o3 s4 o0 s6 o2 s10"},

        // Thousandths.
        {"9,999 then a thousandth, a thousandth again, the big one removed", {m2(10)},
         "r9.999 g r0.001 g s0 r0.001 g s9.999 x0 s9.999 x1 s9.999 r9.999+ s0"},
        {"three thousandths, the middle removed", {m2(10)}, "r0.001 g r0.001 g r0.001 g s9.997 x1 s9.998 r9.998+ g s0 x0 s0.001 x2 s0.002 x3 s10"},
        {"a thousandth past the balance refused, the balance taken", {m2(10)}, "r9.999 g r0.002- r0.001+ g s0 x1 s0.001 x0 s10"},
        {"a thousandth of a line of a thousandth more", {m2(0.001)}, "r0.001 g s0 r0.002- r0.001+ g x0 s0 x1 s0.001"},

        // Areas of 2,345 and 9,999.
        {"2,345 whole, 1,2 again, the first removed", {m2(2.345)}, "r2.345 g r1.2 g x0 s1.145 r2.345- r1.146- r1.145+"},
        {"2,345 as 1,17 and 1,175, 0,005 again, removed in order", {m2(2.345)}, "r1.17 g r1.175 g s0 r0.005 g s2.34 x0 s2.34 x1 s2.34 x2 s2.345"},
        {"2,345 as 2,34 and 0,005, whole again, removed in order", {m2(2.345)}, "r2.34 g r0.005 g s0 r2.345 g s0 x0 s0 x1 s0 x2 s2.345"},
        {"2,345 as 2,34 and 0,005, whole again, the restart removed first", {m2(2.345)}, "r2.34 g r0.005 g r2.345 g x2 s2.345 x1 s2.345 x0 s2.345"},
        {"9,999 in three thirds, a thousandth again, a middle third removed", {m2(9.999)},
         "r3.333 g r3.333 g r3.333 g s0 r0.001 g s9.998 x1 s9.998 x3 s9.999 x0 s9.999"},
        {"9,999 whole, removed, whole again", {m2(9.999)}, "r9.999 g x0 s9.999 r10- r9.999+ g s0"},
        {"5 as 1,5 and 3,5, 4,25 again, removed 3,5 then 1,5", {m2(5)}, "r1.5 g r3.5 g r4.25 g x1 s0.75 x0 s0.75 r5- x2 s5"},
        {"5 as 1,5 and 3,5, 4,25 again, that one removed first", {m2(5)}, "r1.5 g r3.5 g r4.25 g x2 s5 x0 s5 x1 s5"},
        {"a line of four pieces: four, 1,5 again, the four removed", {pieces(4)}, "r4 g r1.5 g x0 s2.5 r4- r2.6- r2.5+"},
        {"two lines in one production order, the first restarted, that order removed", {m2(10), m2(2.345)},
         "r6@0 r2.345@1 g r4@0 g r3@0 g o0 s7@0 s2.345@1 r10@0- r2.345@1+"},

        // Version 0.1 released part of the line, the rest now, every item removed.
        {"3 m2: 1,234 by 0.1, the rest now, 0.1's removed first", {m2(3)}, "e1.234 s1.766 r1.766 g s0 x0 s1.234 x1 s3"},
        {"3 m2: 1,234 by 0.1, the rest now, now's removed first", {m2(3)}, "e1.234 r1.766 g x1 s1.766 x0 s3"},
        {"3 m2: 1,235 by 0.1 (kept 1,24), the rest now, removed", {m2(3)}, "e1.235 r1.765 g x0 s1.235 x1 s3"},
        {"3 m2: five releases of 0.1, the rest now, 0.1's removed first to last", {m2(3)},
         "e0.404 e0.514 e0.624 e0.334 e0.444 s0.68 r0.68 g x0 x1 x2 x3 x4 s2.32 x5 s3"},
        {"3 m2: five releases of 0.1, the rest now, removed last to first", {m2(3)},
         "e0.404 e0.514 e0.624 e0.334 e0.444 r0.68 g x5 s0.68 x4 x3 x2 x1 x0 s3"},
        {"3 m2: five releases of 0.1, the rest now, by production order from the middle", {m2(3)},
         "e0.404 e0.514 e0.624 e0.334 e0.444 r0.68 g o2 o5 o0 o4 o1 o3 s3"},
        {"10 m2: 4,444 by 0.1, the rest now, removed", {m2(10)}, "e4.444 r5.556 g x0 s4.444 x1 s10"},
        {"10 m2: 4,444 by 0.1, the rest now, production orders removed now's first", {m2(10)}, "e4.444 r5.556 g o1 s5.556 o0 s10"},
        {"10 m2: 9,996 by 0.1 (kept 10,00), the rest now, removed", {m2(10)}, "e9.996 r0.004 g x0 s9.996 x1 s10"},
        {"5 m2: 4,992 by 0.1 (kept 4,99), the rest now, now's removed first", {m2(5)}, "e4.992 r0.008 g x1 s0.008 x0 s5"},
        {"2,345 m2: 1,004 by 0.1, the rest now, now's removed first", {m2(2.345)}, "e1.004 r1.341 g x1 s1.341 x0 s2.345"},
        {"2,345 m2: 1,17 and 1,17 by 0.1, 0,005 now, 0.1's first", {m2(2.345)}, "e1.17 e1.17 s0.005 r0.005 g s0 x0 x1 s2.34 x2 s2.345"},
        {"2,345 m2: 1,17 and 1,17 by 0.1, 0,005 now, now's first", {m2(2.345)}, "e1.17 e1.17 r0.005 g x2 s0.005 x0 s1.175 x1 s2.345"},
        {"2,345 m2: 1,17 and 1,17 by 0.1, 0,005 now, a middle one first", {m2(2.345)}, "e1.17 e1.17 r0.005 g x1 s1.17 x2 s1.175 x0 s2.345"},
        {"5 m2: 1,234 and 1,004 by 0.1, the rest now, removed first, last, middle", {m2(5)}, "e1.234 e1.004 s2.762 r2.762 g x0 x2 x1 s5"},
        {"2,345 m2 whole by 0.1 (kept 2,35), removed", {m2(2.345)}, "e2.345 s0 x0 s2.345 r2.346- r2.345+ s0"},
        {"4,015 m2 whole by 0.1 (kept 4,02), removed", {m2(4.015)}, "e4.015 x0 s4.015 r4.015+"},
        {"3 m2: 1,236 and 0,5 by 0.1, the rest now, the 1,236 removed first", {m2(3)}, "e1.236 e0.5 r1.264 g x0 s1.236 x1 s1.736 x2 s3"},
        {"3 m2: 1,236 and 0,5 by 0.1, the rest now, now's then the 0,5 removed", {m2(3)}, "e1.236 e0.5 r1.264 g x2 s1.264 x1 s1.764 x0 s3"},
        {"3 m2: 1,234 by 0.1 while a release of 1 waits", {m2(3)}, "e1.234 r1 x0 s2 g s2 x1 s3"},
        {"3 m2: 1,234 by 0.1, the rest now reversed, the 0.1 removed", {m2(3)}, "e1.234 r1.766 v s1.766 x0 s3 r3+"},

        // Version 0.1's items, then a restart now.
        {"2,345 m2 whole by 0.1, 1,2 again now, the 0.1 removed", {m2(2.345)}, "e2.345 r1.2 g x0 s1.145 r2.345- x1 s2.345"},
        {"2,345 m2 whole by 0.1, 1,2 again now, that removed first", {m2(2.345)}, "e2.345 r1.2 g x1 s2.345 x0 s2.345"},
        {"3 m2: 1,235 by 0.1 and the rest now, a thousandth again, removed in order", {m2(3)},
         "e1.235 r1.765 g r0.001 g s2.999 x0 s2.999 x1 s2.999 x2 s3"},
        {"3 m2: 2,999 by 0.1 (kept 3,00), a thousandth now, a thousandth again", {m2(3)}, "e2.999 r0.001 g r0.001 g s2.999 x0 s2.999 x1 s2.999 x2 s3"},
        {"10 m2: six and four by 0.1, three again by 0.1, now the six removed", {m2(10)}, "e6 e4 e3 s7 x0 s7 r10- x1 s7 x2 s10"},
        {"10 m2: six and four by 0.1, three again now, the six removed", {m2(10)}, "e6 e4 r3 g s7 x0 s7 r10- x1 s7 x2 s10"},
        {"0,999 m2 whole and 0,183 by 0.1, 0,426 now, removed in order", {m2(0.999)}, "e0.999 e0.183 s0.816 r0.426 g s0.39 x0 s0.39 x1 s0.573 x2 s0.999"},
        {"1,234 m2: 0,617 twice by 0.1, the second removed first", {m2(1.234)}, "e0.617 e0.617 s0 x1 s0.617 x0 s1.234"},
        {"3 m2: 1,234 by 0.1, the rest now, whole again now, removed in order", {m2(3)}, "e1.234 r1.766 g r3 g s0 x0 s0 x1 s0 x2 s3"},
        {"0,999 m2 whole and 0,183 by 0.1, 0,426 now: both of 0.1 removed, the 0,573 left released", {m2(0.999)},
         "e0.999 e0.183 r0.426 g x0 x1 s0.573 r0.574- r0.573+ s0"},
        {"2,345 m2 whole and 1,2 by 0.1, 0,5 now: both of 0.1 removed, the 1,845 left released", {m2(2.345)},
         "e2.345 e1.2 s1.145 r0.5 g s0.645 x0 s0.645 x1 s1.845 r1.846- r1.845+ s0"},
        {"3 m2: 2,995 and 0,005 by 0.1 (kept 3,00 and 0,01), 1 again by 0.1, 0,5 now, removed in order", {m2(3)},
         "e2.995 e0.005 s0 e1 s2 r0.5 g s1.5 x0 s1.5 x1 s1.5 x2 s2.5 r2.501- r2.5+ s0"},
        {"1,234 m2: 0,617 twice by 0.1, the second removed, 0,62 refused", {m2(1.234)}, "e0.617 e0.617 x1 r0.62- r0.617+"},
        {"3 m2: 1,236 and 0,5 by 0.1, the rest now, the 1,236 removed, 1,24 refused", {m2(3)},
         "e1.236 e0.5 r1.264 g x0 r1.24- r1.236+"},
        // A release a delivery order took stays out: removals around it give back only their own.
        {"ten whole, three delivered and two again, the ten removed", {m2(10)}, "r10 g r3 d s7 r2 g s5 x0 s5 r5.001- r5+ g x2 s5"},
        {"ten whole, three delivered and two again, the two then the ten removed", {m2(10)}, "r10 g r3 d r2 g x1 s7 x0 s7 r7.001- r7+"},
        {"three delivered and seven, four again, removed in order", {m2(10)}, "r3 d r7 g s0 r4 g s6 x0 s6 x1 s10 r10+"},
        {"three delivered and seven, whole again, the whole removed", {m2(10)}, "r3 d r7 g r10 g s0 x1 s10 x0 s10"},
        {"ten whole, three delivered, the ten removed while two wait", {m2(10)}, "r10 g r3 d r2 s5 x0 s5 v s7 r7.001- r7+"},
        {"two, three delivered, four: the two removed, then the four", {m2(10)}, "r2 g r3 d r4 g s1 x0 s3 x1 s7 r7.001- r7+"},
        {"a line of four pieces: four, one delivered and one again, the four removed", {pieces(4)}, "r4 g r1 d r1 g x0 s2 x1 s3"},

        {"two lines by 0.1 in part, the rests now in one production order, removed", {m2(3), m2(2.345)},
         "e1.234@0 e1.17@1 r1.766@0 r1.175@1 g o2 s1.766@0 s1.175@1 x0 s3@0 x1 s2.345@1"},
    });
    return all;
}

class ProductionBalanceEdges : public ProductionFixture, public ::testing::WithParamInterface<int> {
protected:
    ProductionBalanceEdges() : reader_(t.attachAnother()), rules_(dm->IBDatabase1()) {}

    void run(const Case& c) {
        QList<SaleLine> sale;
        for (const Area& a : c.lines)
            sale << SaleLine{QStringLiteral("PECA"), a.kind, a.kind == QLatin1String("1") ? 1.0 : a.whole,
                             a.kind == QLatin1String("1") ? a.whole : 0.0, 1000};
        order_ = addSaleOrder(sale, 1000.0 * c.lines.size(), 0);
        for (int i = 0; i < c.lines.size(); ++i) {
            LineModel l;
            l.whole = milli(c.lines[i].whole);
            l.key = lines[i];
            model_ << l;
        }
        const QStringList steps = QString::fromLatin1(c.steps).split(u' ', Qt::SkipEmptyParts);
        for (const QString& step : steps) {
            apply(step);
            if (stopped_)
                return;
            check();
            if (stopped_)
                return;
        }
        giveEverythingBack();
        for (int i = 0; i < model_.size() && !stopped_; ++i) {
            const Milli left = model_[i].base();
            apply(QStringLiteral("r%1@%2-").arg(n3(left + 1)).arg(i));
            if (!stopped_)
                apply(QStringLiteral("r%1@%2+").arg(n3(left)).arg(i));
            if (!stopped_)
                check();
        }
    }

private:
    // ---------------------------------------------------------------------------------------------
    // What the database holds.

    QVariantMap row(int index) {
        db::Transaction tr(*reader_);
        db::Statement st(tr, QStringLiteral("select * from MOVIMENTO1 where I_VENDAS = :K"));
        st.bind(QStringLiteral("K"), model_[index].key);
        st.openCursor();
        return st.fetch() ? st.rowValues() : QVariantMap{};
    }

    QList<int> itemsOf(int po, int lineKey) {
        db::Transaction tr(*reader_);
        db::Statement st(tr, QStringLiteral("select CODIGO from MOVIPRO1 where N_VENDA = :K and N_ITEM = :L"));
        st.bind(QStringLiteral("K"), po);
        st.bind(QStringLiteral("L"), lineKey);
        st.openCursor();
        QList<int> out;
        while (st.fetch())
            out << st.rowValues().value(QStringLiteral("CODIGO")).toInt();
        return out;
    }

    static double figure(const QVariantMap& r, const char* column) { return r.value(QString::fromLatin1(column)).toDouble(); }

    QString figures(int index) {
        const QVariantMap r = row(index);
        QStringList out;
        out << QStringLiteral("OS '%1'").arg(r.value(QStringLiteral("OS")).toString());
        for (const char* c : {"M2_SALDO", "M2_SAIDA", "QTDE_SAIDA", "QTDE_E"})
            out << QStringLiteral("%1 %2").arg(QString::fromLatin1(c), QString::number(figure(r, c), 'g', 12));
        return out.join(QStringLiteral(", "));
    }

    // A fault is told with the steps that led to it, and the case goes on where the rules still say
    // what comes next (the balance the rules leave is what is truly left, so a later release shows
    // what the user meets); a fault of the case itself, or a step the database broke, ends it.
    void fail(const QString& step, const QString& what, bool ending = false) {
        if (++faults_ <= 3 || ending)
            ADD_FAILURE() << "after " << (step.isEmpty() ? done_ : done_ + QStringList{step}).join(u' ').toStdString() << ": "
                          << what.toStdString();
        stopped_ = stopped_ || ending;
    }

    // ---------------------------------------------------------------------------------------------
    // The rules, in thousandths.

    Milli roundOut(int index, const Out* without = nullptr) const {
        const LineModel& l = model_[index];
        Milli out = l.waiting && l.waiting->round == l.round && &*l.waiting != without ? l.waiting->took : 0;
        for (const Out& o : outs_)
            if (o.line == index && !o.gone && o.round == l.round && &o != without)
                out += o.took;
        for (const Out& o : delivered_)
            if (o.line == index && o.round == l.round)
                out += o.took;
        return out;
    }

    bool anythingOut(int index) const {
        if (model_[index].waiting)
            return true;
        for (const Out& o : delivered_)
            if (o.line == index)
                return true;
        for (const Out& o : outs_)
            if (o.line == index && !o.gone)
                return true;
        return false;
    }

    int earlierOut(int index) const {
        int n = 0;
        for (const Out& o : outs_)
            n += o.line == index && !o.gone && o.earlier;
        return n;
    }

    // A reversal or removal of `o` (still counted as out): what it gives back, capped by this round.
    void giveBack(int index, const Out& o) {
        LineModel& l = model_[index];
        const Milli cap = std::max(l.saldo, l.whole - roundOut(index, &o));
        l.saldo = std::min(l.saldo + o.took, cap);
    }

    // ---------------------------------------------------------------------------------------------
    // The steps.

    static int lineOf(QString& step) {
        const qsizetype at = step.indexOf(u'@');
        if (at < 0)
            return 0;
        const int line = step.mid(at + 1).toInt();
        step.truncate(at);
        return line;
    }

    void apply(QString step) {
        const QString written = step;
        const int index = lineOf(step);
        const QChar kind = step.at(0);
        char must = 0;
        if (step.endsWith(u'+') || step.endsWith(u'-')) {
            must = step.back().toLatin1();
            step.chop(1);
        }
        const double figure = step.mid(1).toDouble();
        if (kind == u'e')
            writeEarlier(index, milli(figure));
        else if (kind == u'r')
            release(written, index, milli(figure), must);
        else if (kind == u'g')
            generate(written);
        else if (kind == u'v')
            reverse(written, index);
        else if (kind == u'd' || kind == u'D')
            deliver(written, index, kind == u'D');
        else if (kind == u'x')
            removeItem(written, int(figure));
        else if (kind == u'o')
            removeOrder(written, int(figure));
        else if (kind == u's')
            balanceIs(written, index, milli(figure));
        else
            fail(written, QStringLiteral("an unknown step"), true);
        done_ << written;
    }

    // Version 0.1's release of q and its generation, as that version left them: the item's quantity
    // kept to two decimals (rounded as typed), no typed quantity, M2_SAIDA 0.
    void writeEarlier(int index, Milli q) {
        LineModel& l = model_[index];
        if (l.saldo == 0)
            ++l.round;
        l.saldo = l.base() - q;
        Milli saida = 0, qtdeE = 0;
        for (const Out& o : outs_)
            if (o.line == index && !o.gone) {
                saida += o.took;
                qtdeE += o.took;
            }
        exec(QStringLiteral("update MOVIMENTO1 set OS = 'G', QTDE_SAIDA = :P1, M2_SAIDA = :P2, QTDE_PR = :P1, "
                            "QTDE_E = :P3, COMPRIMENTO_E = 0, LARGURA_E = 0, QTDE_M2_E = 0, COMP_LAN = 0, "
                            "LARG_LAN = 0, QTDE_LAN = :P1, M2_SALDO = :P4 where I_VENDAS = :P5"),
             {unmilli(q), unmilli(saida + q), unmilli(qtdeE + q), unmilli(l.saldo), l.key});
        const int po = addEarlierProductionOrder(order_, ++sequencia_, 1000 * unmilli(q) / unmilli(l.whole));
        const double kept = std::floor(double(q) / 10 + 0.5) / 100;   // 2,345 kept 2,35
        const int item = addEarlierItem(po, 1, kept, l.key, 100 + index, QStringLiteral("1"), 1000 * unmilli(q) / unmilli(l.whole));
        outs_ << Out{index, q, l.round, true, item, po};
    }

    void release(const QString& step, int index, Milli q, char must) {
        LineModel& l = model_[index];
        const bool fits = !l.waiting && q <= l.base();
        if (must && fits != (must == '+'))
            return fail(step, QStringLiteral("the case's own expectation differs from the rules (a fault of the case)"), true);
        const double saldoBefore = figure(row(index), "M2_SALDO");
        const double saidaBefore = figure(row(index), "M2_SAIDA");
        QString refusal;
        bool accepted = true;
        try {
            rules_.release(order_, l.key, unmilli(q), 0, 0);
        } catch (const operations::OperationRefusal& e) {
            accepted = false;
            refusal = e.text();
        } catch (const std::exception& e) {
            return fail(step, QStringLiteral("the database refused: %1").arg(QString::fromStdString(e.what())), true);
        }
        // Within the play the rounding of version 0.1's items left, the line's figures cannot tell
        // the last thousandths of the balance: a release there may be refused, never one past it.
        const bool open = fits && l.play > 0 && l.saldo > 0 && q > l.base() - l.play;
        if (accepted != fits && !(open && !accepted))
            return fail(step, QStringLiteral("a release of %1 with a balance of %2 (%3 to take from) expected %4, got %5%6; %7")
                                  .arg(n3(q), n3(l.saldo), n3(l.base()),
                                       fits ? QStringLiteral("accepted") : QStringLiteral("refused"),
                                       accepted ? QStringLiteral("accepted") : QStringLiteral("refused"),
                                       refusal.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(refusal), figures(index)),
                        true);
        if (!accepted) {
            const QVariantMap after = row(index);
            if (std::abs(figure(after, "M2_SALDO") - saldoBefore) > 1e-9 || std::abs(figure(after, "M2_SAIDA") - saidaBefore) > 1e-9)
                fail(step, QStringLiteral("a refused release wrote: ") + figures(index));
            return;
        }
        if (l.saldo == 0) {
            ++l.round;
            l.play = 0;
        }
        l.saldo = l.base() - q;
        l.waiting = Out{index, q, l.round};
    }

    void generate(const QString& step) {
        operations::GeneratedOrder g;
        try {
            g = rules_.generate(order_, QDate::currentDate());
        } catch (const std::exception& e) {
            return fail(step, QStringLiteral("the generation failed: %1").arg(QString::fromStdString(e.what())), true);
        }
        ++sequencia_;
        for (int i = 0; i < model_.size(); ++i) {
            LineModel& l = model_[i];
            if (!l.waiting)
                continue;
            const QList<int> items = itemsOf(g.codigo, l.key);
            if (items.size() != 1)
                return fail(step, QStringLiteral("line %1 waiting has %2 items in the production order").arg(i).arg(items.size()), true);
            Out o = *l.waiting;
            o.item = items.first();
            o.po = g.codigo;
            outs_ << o;
            l.waiting.reset();
        }
    }

    void reverse(const QString& step, int index) {
        LineModel& l = model_[index];
        if (!l.waiting)
            return fail(step, QStringLiteral("nothing waits (a fault of the case)"), true);
        try {
            rules_.reverseRelease(l.key);
        } catch (const std::exception& e) {
            return fail(step, QStringLiteral("the reversal failed: %1").arg(QString::fromStdString(e.what())), true);
        }
        giveBack(index, *l.waiting);
        l.waiting.reset();
    }

    void deliver(const QString& step, int index, bool byEarlierVersion) {
        LineModel& l = model_[index];
        if (!l.waiting)
            return fail(step, QStringLiteral("nothing waits (a fault of the case)"), true);
        exec(byEarlierVersion ? QStringLiteral("update MOVIMENTO1 set OS = 'G', M2_ENTREGUE = null where I_VENDAS = :P1 and OS = 'X'")
                              : QStringLiteral("update MOVIMENTO1 set OS = 'G', M2_ENTREGUE = M2_ENTREGUE + QTDE_SAIDA "
                                               "where I_VENDAS = :P1 and OS = 'X'"),
             {l.key});
        delivered_ << *l.waiting;
        l.waiting.reset();
    }

    // Gives back an item the database removed.
    void removed(Out& o) {
        LineModel& l = model_[o.line];
        giveBack(o.line, o);
        o.gone = true;
        if (o.earlier && earlierOut(o.line) > 0)
            l.play += kHalfHundredth;
        if (earlierOut(o.line) == 0 || roundOut(o.line) == 0)
            l.play = 0;
    }

    void removeItem(const QString& step, int which) {
        if (which >= outs_.size() || outs_[which].gone)
            return fail(step, QStringLiteral("no such item out (a fault of the case)"), true);
        try {
            rules_.removeItem(outs_[which].item);
        } catch (const std::exception& e) {
            return fail(step, QStringLiteral("the removal failed: %1").arg(QString::fromStdString(e.what())), true);
        }
        removed(outs_[which]);
    }

    void removeOrder(const QString& step, int which) {
        if (which >= outs_.size() || outs_[which].gone)
            return fail(step, QStringLiteral("no such item out (a fault of the case)"), true);
        const int po = outs_[which].po;
        try {
            rules_.removeOrder(po);
        } catch (const std::exception& e) {
            return fail(step, QStringLiteral("the removal failed: %1").arg(QString::fromStdString(e.what())), true);
        }
        for (Out& o : outs_)
            if (o.po == po && !o.gone)
                removed(o);
    }

    void balanceIs(const QString& step, int index, Milli expected) {
        const LineModel& l = model_[index];
        if (l.play == 0 && l.saldo != expected)
            return fail(step, QStringLiteral("the rules leave %1, the case says %2 (a fault of the case)").arg(n3(l.saldo), n3(expected)), true);
        const double saldo = figure(row(index), "M2_SALDO");
        if (std::abs(saldo - unmilli(expected)) > kHalfThousandth + unmilli(l.play))
            fail(step, QStringLiteral("line %1: M2_SALDO expected %2, got %3 (%4)").arg(index).arg(n3(expected)).arg(saldo, 0, 'f', 6).arg(figures(index)));
    }

    // Every line against the rules.
    void check() {
        const QString step;
        for (int i = 0; i < model_.size() && !stopped_; ++i) {
            const LineModel& l = model_[i];
            const QVariantMap r = row(i);
            const double saldo = figure(r, "M2_SALDO");
            const double whole = unmilli(l.whole);
            const double out = unmilli(roundOut(i));
            const QString detail = QStringLiteral("line %1 (whole %2, %3 out this round, balance by the rules %4): %5")
                                       .arg(i).arg(n3(l.whole), n3(roundOut(i)), n3(l.saldo), figures(i));
            if (saldo < -kHalfThousandth || saldo > whole + kHalfThousandth)
                return fail(step, QStringLiteral("a balance outside 0 to the whole: ") + detail);
            if (saldo > whole - out + kHalfThousandth)
                return fail(step, QStringLiteral("a balance past the whole less what this round has out: ") + detail);
            if (std::abs(saldo - unmilli(l.saldo)) > kHalfThousandth + unmilli(l.play))
                return fail(step, QStringLiteral("a balance other than the rules leave: ") + detail);
            if (figure(r, "M2_SAIDA") < -kHalfThousandth)
                return fail(step, QStringLiteral("a released total below 0: ") + detail);
            if (!anythingOut(i) && std::abs(figure(r, "M2_SAIDA")) > kHalfThousandth)
                return fail(step, QStringLiteral("a released total left with nothing out: ") + detail);
            if ((r.value(QStringLiteral("OS")).toString() == QLatin1String("X")) != bool(l.waiting))
                return fail(step, QStringLiteral("the mark 'X' other than a release waiting: ") + detail);
        }
    }

    void giveEverythingBack() {
        for (int i = 0; i < model_.size() && !stopped_; ++i)
            if (model_[i].waiting) {
                reverse(QStringLiteral("v@%1").arg(i), i);
                done_ << QStringLiteral("v@%1").arg(i);
                check();
            }
        for (int i = 0; i < outs_.size() && !stopped_; ++i)
            if (!outs_[i].gone) {
                const QString step = QStringLiteral("x%1").arg(i);
                removeItem(step, i);
                done_ << step;
                if (!stopped_)
                    check();
            }
    }

    std::unique_ptr<db::Database> reader_;
    operations::ProductionOrders rules_;
    int order_ = 0;
    int sequencia_ = 0;
    QList<LineModel> model_;
    QList<Out> outs_;
    QList<Out> delivered_;   // releases delivery orders took, out for good
    QStringList done_;
    int faults_ = 0;
    bool stopped_ = false;
};

TEST_P(ProductionBalanceEdges, EveryLineStaysWithinWhatItsRoundHasOutAndIsWholeOnceEverythingIsGivenBack) {
    const Case& c = cases().at(GetParam());
    SCOPED_TRACE(c.name);
    run(c);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProductionBalanceEdges, ::testing::Range(0, int(cases().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             QString name = QString::fromLatin1(cases().at(info.param).name);
                             QString out = QStringLiteral("c%1_").arg(info.param, 2, 10, QLatin1Char('0'));
                             for (const QChar ch : name)
                                 out += ch.isLetterOrNumber() ? ch : QChar(u'_');
                             return out.toStdString();
                         });

} // namespace productionbalance
