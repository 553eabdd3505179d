// Histories of a sale order's lines through the production operations: releases of part of a line,
// of the rest, of more than the rest, of the whole line again once nothing is left (with and
// without the pieces' measures), reversals, generations, removals of items and of production
// orders, in any order and some pressed twice; some lines start with one to five production items
// that version 0.1 generated, some open with the line released to nothing left and taken whole
// again (the items from before then removed more often than others), and some end with every
// release reversed or removed. After every step each line is compared with what the rules leave it:
// - its balance (M2_SALDO) never below 0 nor above its area (its quantity when it has no area), to
//   the half thousandth;
// - a release takes from the balance while some of it is left, otherwise from the whole line again;
//   one that takes more than that is refused, one that fits is written; a refused step (a release
//   past the balance, a release of a line already waiting, a generation with nothing waiting, a
//   reversal of a line not waiting, a removal of an item or order already removed) writes nothing;
// - a release from a balance of exactly 0 takes the whole line again and starts the line's next
//   round; a reversal or a removal gives back what its release took, but never leaves the balance
//   above the whole line less what this round still has out (its release waiting and its items
//   generated since that restart): the removal of an item of a round before gives back nothing;
// - the released quantities (QTDE_E, QTDE_M2_E) are those of the releases still held, and the
//   released total (M2_SAIDA) grows by what a release takes and loses it at a reversal; none of
//   them is ever below 0;
// - a production order is never worth more than the lines it was generated from, each released
//   once whole, nor are the production orders that hold a line alone since its last restart;
// - the last step of each history releases each line's whole balance, as the window shows it: the
//   whole line, its area typed, where nothing of it is out since its last restart.
// These are worked out from the figures of the history alone, not from the program's rules.
//
// Where the rules leave a case open, the histories hold:
// - A release of pieces with their measures on a line sold by area takes either the quantity typed
//   or the pieces' area; it must fit the balance under the reading it took, and must be refused
//   only where both readings pass it. What it took is what its reversal or removal gives back.
// - Reversing a release that took the whole line again (its balance was 0) gives back what it took:
//   the round it began has nothing out, so the line's balance is then its whole area, though an
//   earlier release of the whole is still held by a production order.
// - A removal leaves a release still waiting for generation as it is: the line stays marked 'X',
//   and the release can still be generated or reversed.
// - An item of version 0.1 (its quantity kept to two decimals, no typed quantity) gives back
//   exactly what its release took where it is the only release its line ever had; otherwise what
//   it gives back may be off by the rounding of its quantity (half a hundredth), or short by up to
//   twice that where the others of 0.1 of its round leave which took which thousandths untold (it
//   gives back the least it may have taken, never more than the round has out), and so may the
//   line's released quantity and released total, down to 0 at most (the released quantity is 0
//   where nothing of the line is held any more, whatever play is left); the balance keeps that play
//   until the line's next restart, or until nothing is out since its last restart: then the line's
//   balance is its whole area again, to the half thousandth, whatever version made its releases. Version 0.1's releases here
//   carry no measures, so what they took is the quantity typed.
// - Version 0.1's production order and item are worth the line's value in the proportion of what
//   the release took (never more than the line).
//
// TARVO_PRODUCTION_HISTORIES histories (default 100) from seed TARVO_PRODUCTION_FIRST_SEED (default
// 1); TARVO_PRODUCTION_SHOW prints every history, not only those that go wrong.

#include "ProductionFixture.h"

#include "operations/OperationRefusal.h"
#include "operations/ProductionOrders.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/U_DM.h"

#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <functional>
#include <optional>
#include <random>

namespace productionlines {

using namespace productiontest;

constexpr double kHalfThousandth = 0.0005;
constexpr double kHalfHundredth = 0.005;
constexpr double kRest = -1;   // a quantity typed as the balance the window shows

int fromEnvironment(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

double thousandths(double v) { return std::round(v * 1000) / 1000; }
QString n3(double v) { return QString::number(v, 'f', 3); }
QString n2(double v) { return QString::number(v, 'f', 2); }

// A release still held by its line: waiting for generation, or in a production item.
struct Held {
    double q = 0, c = 0, l = 0;   // as typed
    double took = 0;              // what it took of the line's balance
    bool earlier = false;         // made and generated by version 0.1
    bool lone = false;            // version 0.1's, and the only release its line ever had
    int round = 0;                // its line's round (see Line::round)
};

struct Line {
    QString kind;                 // TIPO_ITEM
    double qtde = 0, area = 0, total = 0;
    QList<double> earlier;        // quantities of version 0.1's releases it starts with
    int key = 0;
    double net = 0;               // its cash total less the order's discount share
    // What the rules leave it.
    double saldo = 0;
    QString os;
    std::optional<Held> waiting;
    double qtdeE = 0, m2E = 0;
    bool releasedNow = false;     // released by this version at least once
    // A release from a balance of exactly 0 takes the whole line again: it starts the line's next
    // round, and what the rounds before it still hold out is no longer the balance's concern.
    int round = 0;
    double play = 0;              // how far the rounding of items of 0.1 given back may have moved the balance this round

    double whole() const { return area > 0 ? area : qtde; }
    bool byArea() const { return kind == QLatin1String("1") && area > 0; }
    double base() const { return saldo >= kHalfThousandth ? saldo : whole(); }
};

Line saleLine(const QString& kind, double qtde, double area, double total, const QList<double>& earlier = {}) {
    Line l;
    l.kind = kind;
    l.qtde = qtde;
    l.area = area;
    l.total = total;
    l.earlier = earlier;
    return l;
}

struct Item {
    int key = 0, po = 0, line = 0;
    Held held;
    bool removed = false;
};

struct Step {
    // RemoveOrderOf removes the production order of an item (its place in the history).
    enum Kind { Release, Reverse, Generate, RemoveItem, RemoveOrder, RemoveOrderOf } kind = Release;
    int line = 0;
    double q = 0, c = 0, l = 0;   // q may be kRest
    int which = 0;                // the item (its place in the history) or production order removed
    double part = 0;              // when above 0, q is this share of the balance the window shows
};

struct History {
    QString name;
    QList<Line> lines;
    double discount = 0;          // the order's discount, in per cent of its gross value
    QList<Step> steps;            // written histories; the opening steps of generated ones
    unsigned seed = 0;
    int length = 0;               // steps drawn after those written
    bool giveAllBack = false;     // before the last step, every release still out reversed or removed
};

struct Failure {
    QString kind;
    QString detail;
};

// A history as it is walked: the sale order it made and what the rules leave each line.
struct Walk {
    const History* history = nullptr;
    int order = 0;
    QList<Line> lines;
    QList<Item> items;
    QMap<int, QSet<int>> orders;   // production order -> the lines it was generated from
    QSet<int> removedOrders;
    QStringList log;
    std::optional<Failure> failure;
    bool earlierGivenBack = false;   // by the step being walked
    // What the history came to do, for the figures of a run.
    bool restarted = false;          // a line released whole again from a balance of 0
    bool removedBeforeRestart = false;   // an item of a round before its line's restart removed
    bool earlierAllGivenBack = false;    // a line released by version 0.1 with nothing out at all
};

class ProductionLines : public ProductionFixture {
protected:
    ProductionLines() : reader_(t.attachAnother()), rules_(dm->IBDatabase1()) {}

    // Runs a history to its end or its first fault: the steps written, or as many drawn from its
    // seed, then each line's whole balance released.
    Walk run(const History& h) {
        Walk r;
        r.history = &h;
        start(r);
        std::mt19937 random(h.seed);
        for (int i = 0; i < h.steps.size() && !r.failure; ++i)
            apply(r, h.steps[i]);
        for (int i = 0; i < h.length && !r.failure; ++i)
            apply(r, draw(r, random));
        if (h.giveAllBack && !r.failure)
            giveAllBack(r, random);
        if (!r.failure)
            releaseEveryWholeBalance(r);
        return r;
    }

    static QString describe(const Walk& r) {
        QStringList out;
        const History& h = *r.history;
        out << QStringLiteral("%1, order discount %2 %:").arg(h.name, n2(h.discount));
        for (int i = 0; i < h.lines.size(); ++i) {
            const Line& l = h.lines[i];
            QStringList earlier;
            for (double q : l.earlier)
                earlier << n3(q);
            out << QStringLiteral("  line %1: kind %2, quantity %3, area %4, cash total %5%6")
                       .arg(i + 1)
                       .arg(l.kind, n3(l.qtde), n3(l.area), n2(l.total),
                            earlier.isEmpty() ? QString() : QStringLiteral(", items of 0.1 of ") + earlier.join(u' '));
        }
        for (int i = 0; i < r.log.size(); ++i)
            out << QStringLiteral("  %1. %2").arg(i + 1).arg(r.log[i]);
        if (r.failure)
            out << QStringLiteral("  went wrong: %1: %2").arg(r.failure->kind, r.failure->detail);
        if (h.seed > 0)
            out << QStringLiteral("  again: TARVO_PRODUCTION_FIRST_SEED=%1 TARVO_PRODUCTION_HISTORIES=1").arg(h.seed);
        return out.join(u'\n');
    }

private:
    // ---------------------------------------------------------------------------------------------
    // The sale order, and version 0.1's releases written as that version left them.

    void start(Walk& r) {
        const History& h = *r.history;
        QList<SaleLine> sale;
        double gross = 0;
        for (const Line& l : h.lines) {
            sale << SaleLine{QStringLiteral("PECA"), l.kind, l.qtde, l.area, l.total};
            gross += l.total;
        }
        const double discount = std::round(gross * h.discount) / 100;
        r.order = addSaleOrder(sale, gross - discount, discount);
        const double share = discount / gross * 100;
        r.lines = h.lines;
        for (int i = 0; i < r.lines.size(); ++i) {
            Line& l = r.lines[i];
            l.key = lines[i];
            l.net = l.total - l.total * share / 100;
            for (double q : l.earlier)
                writeEarlierRelease(r, i, q, int(r.orders.size()) + 1, l.earlier.size() == 1);
        }
    }

    void writeEarlierRelease(Walk& r, int index, double q, int sequencia, bool lone) {
        Line& l = r.lines[index];
        const double took = q;
        if (l.saldo < kHalfThousandth)
            startRound(r, l);
        l.saldo = l.base() - took;
        const double saida = l.qtdeE + took;   // without measures, what was released is the quantity
        l.qtdeE += q;
        l.os = QStringLiteral("G");
        exec(QStringLiteral("update MOVIMENTO1 set OS = 'G', QTDE_SAIDA = :P1, M2_SAIDA = :P2, QTDE_PR = :P1, "
                            "QTDE_E = :P3, COMPRIMENTO_E = 0, LARGURA_E = 0, QTDE_M2_E = 0, COMP_LAN = 0, "
                            "LARG_LAN = 0, QTDE_LAN = :P1, M2_SALDO = :P4 where I_VENDAS = :P5"),
             {q, saida, l.qtdeE, l.saldo, l.key});
        const double value = l.net * took / l.whole();
        const int po = addEarlierProductionOrder(r.order, sequencia, value);
        // Its quantity to two decimals, rounded as typed: 2,345 is kept 2,35.
        const double kept = std::floor(std::round(q * 1000) / 10 + 0.5) / 100;
        const int key = addEarlierItem(po, 1, kept, l.key, 100 + index, l.kind, value);
        r.items << Item{key, po, index, Held{q, 0, 0, took, true, lone, l.round}};
        r.orders[po] = {index};
        r.log << QStringLiteral("version 0.1 released %1 of line %2 and generated production order %3 (no. %4) with item %5")
                     .arg(n3(q))
                     .arg(index + 1)
                     .arg(po)
                     .arg(sequencia)
                     .arg(r.items.size() - 1);
    }

    // ---------------------------------------------------------------------------------------------
    // What the database holds of the order.

    struct Snapshot {
        QList<QVariantMap> lines, orders, items;
        bool operator==(const Snapshot&) const = default;
    };

    QList<QVariantMap> rows(const QString& sql, int key) {
        db::Transaction tr(*reader_);
        db::Statement st(tr, sql);
        st.bind(QStringLiteral("K"), key);
        st.openCursor();
        QList<QVariantMap> out;
        while (st.fetch())
            out << st.rowValues();
        return out;
    }

    Snapshot snapshot(const Walk& r) {
        return {rows(QStringLiteral("select * from MOVIMENTO1 where N_VENDAS = :K order by I_VENDAS"), r.order),
                rows(QStringLiteral("select * from MOVIPRO where N_VENDA = :K order by CODIGO"), r.order),
                rows(QStringLiteral("select * from MOVIPRO1 where N_ITEM in (select I_VENDAS from MOVIMENTO1 "
                                    "where N_VENDAS = :K) order by CODIGO"),
                     r.order)};
    }

    static double figure(const QVariantMap& row, const char* column) {
        return row.value(QString::fromLatin1(column)).toDouble();
    }

    static QString figures(const QVariantMap& row) {
        QStringList out;
        out << QStringLiteral("OS '%1'").arg(row.value(QStringLiteral("OS")).toString());
        for (const char* c : {"M2_SALDO", "M2_SAIDA", "QTDE_SAIDA", "QTDE_E", "QTDE_M2_E", "QTDE_PR", "QTDE_LAN",
                              "COMP_LAN", "LARG_LAN"})
            out << QStringLiteral("%1 %2").arg(QString::fromLatin1(c), QString::number(figure(row, c), 'g', 12));
        return out.join(QStringLiteral(", "));
    }

    static QString expected(const Line& l) {
        return QStringLiteral("expected OS '%1', M2_SALDO %2, QTDE_E %3, QTDE_M2_E %4")
            .arg(l.os, n3(l.saldo), n3(l.qtdeE), QString::number(l.m2E, 'f', 6));
    }

    void fail(Walk& r, const QString& kind, const QString& detail) {
        if (!r.failure)
            r.failure = Failure{kind, detail};
    }

    // ---------------------------------------------------------------------------------------------
    // The steps.

    enum class Outcome { Written, Refused, Broke };

    Outcome attempt(Walk& r, const std::function<void()>& work, QString* refusal = nullptr) {
        try {
            work();
            return Outcome::Written;
        } catch (const operations::OperationRefusal& e) {
            if (refusal)
                *refusal = e.text();
            return Outcome::Refused;
        } catch (const std::exception& e) {
            fail(r, QStringLiteral("the database refused a step"), QString::fromStdString(e.what()));
            return Outcome::Broke;
        }
    }

    // A step that must write nothing: refused, or done with nothing to do.
    void expectNothingWritten(Walk& r, const Snapshot& before, const std::function<void()>& work, const QString& what) {
        QString refusal;
        const Outcome o = attempt(r, work, &refusal);
        if (o == Outcome::Broke)
            return;
        r.log << what + (o == Outcome::Refused ? QStringLiteral(": refused (%1)").arg(refusal) : QStringLiteral(": nothing to do"));
        if (snapshot(r) != before)
            fail(r, QStringLiteral("a refused step wrote"), what);
    }

    void apply(Walk& r, const Step& s) {
        const Snapshot before = snapshot(r);
        QList<double> qtdeTolerance(r.lines.size(), kHalfThousandth);
        switch (s.kind) {
        case Step::Release:
            release(r, before, s);
            break;
        case Step::Reverse:
            reverse(r, before, s.line);
            break;
        case Step::Generate:
            generate(r, before);
            break;
        case Step::RemoveItem:
            removeItem(r, before, s.which, qtdeTolerance);
            break;
        case Step::RemoveOrder:
            removeOrder(r, before, s.which, qtdeTolerance);
            break;
        case Step::RemoveOrderOf:
            removeOrder(r, before, r.items.value(s.which).po, qtdeTolerance);
            break;
        }
        if (!r.failure)
            compare(r, qtdeTolerance);
        if (r.failure && r.earlierGivenBack)
            r.failure->kind += QStringLiteral(", an item of 0.1 given back");
        r.earlierGivenBack = false;
    }

    void release(Walk& r, const Snapshot& before, const Step& s, const QString& refusedKind = {}) {
        Line& l = r.lines[s.line];
        const double base = l.base();
        const double q = s.part > 0 ? std::max(0.001, thousandths(base * s.part)) : s.q == kRest ? thousandths(base) : s.q;
        const bool measured = l.byArea() && s.c > 0 && s.l > 0;
        QString what = QStringLiteral("release %1 of line %2").arg(n3(q)).arg(s.line + 1);
        if (s.c > 0 || s.l > 0)
            what += QStringLiteral(" as pieces of %1 x %2 (%3)").arg(n2(s.c), n3(s.l), n3(q * s.c * s.l));
        what += QStringLiteral(", the balance it takes from %1").arg(n3(base));
        QList<double> readings{q};
        if (measured)
            readings << q * s.c * s.l;
        const bool waiting = l.os == QLatin1String("X");
        bool fits = !waiting, passes = true;
        for (double taken : readings) {
            fits = fits && taken <= base + 1e-6;
            passes = passes && taken > base + kHalfThousandth;
        }
        passes = passes || waiting;
        // Fitting under one reading only, it may be written or refused, as long as what it took fits.
        QString refusal;
        const double saidaBefore = figure(before.lines[s.line], "M2_SAIDA");
        const Outcome o = attempt(r, [&] { rules_.release(r.order, l.key, q, s.c, s.l); }, &refusal);
        if (o == Outcome::Broke)
            return;
        if (o == Outcome::Refused) {
            r.log << what + QStringLiteral(": refused (%1)").arg(refusal);
            if (fits)
                fail(r, refusedKind.isEmpty() ? QStringLiteral("a release within the balance refused") : refusedKind, what);
            else if (snapshot(r) != before)
                fail(r, QStringLiteral("a refused step wrote"), what);
            return;
        }
        const QVariantMap after = snapshot(r).lines.value(s.line);
        const double took = base - figure(after, "M2_SALDO");
        r.log << what + QStringLiteral(": written, took %1").arg(n3(took));
        if (passes)
            return fail(r, QStringLiteral("a release past the balance written"), what + QStringLiteral("; ") + figures(after));
        std::optional<double> reading;
        for (double taken : readings)
            if (std::abs(took - taken) <= kHalfThousandth)
                reading = taken;
        if (!reading)
            return fail(r, QStringLiteral("a release took other than it was typed"), what + QStringLiteral("; ") + figures(after));
        if (*reading > base + 1e-6)
            return fail(r, QStringLiteral("a release past the balance written"), what + QStringLiteral("; ") + figures(after));
        if (std::abs(figure(after, "M2_SAIDA") - saidaBefore - *reading) > kHalfThousandth)
            fail(r, QStringLiteral("the released total did not grow by what the release took"),
                 what + QStringLiteral("; ") + figures(after));
        if (l.saldo < kHalfThousandth)
            startRound(r, l);
        l.saldo = base - *reading;
        l.os = QStringLiteral("X");
        l.waiting = Held{q, s.c, s.l, *reading, false, false, l.round};
        l.qtdeE += q;
        l.m2E += q * s.c * s.l;
        l.releasedNow = true;
    }

    void reverse(Walk& r, const Snapshot& before, int index) {
        Line& l = r.lines[index];
        const QString what = QStringLiteral("reverse line %1").arg(index + 1);
        if (!l.waiting) {
            expectNothingWritten(r, before, [&] { rules_.reverseRelease(l.key); }, what + QStringLiteral(", not waiting"));
            return;
        }
        QString refusal;
        const Outcome o = attempt(r, [&] { rules_.reverseRelease(l.key); }, &refusal);
        if (o == Outcome::Broke)
            return;
        r.log << what + (o == Outcome::Refused ? QStringLiteral(": refused (%1)").arg(refusal) : QStringLiteral(": done"));
        if (o == Outcome::Refused) {
            fail(r, QStringLiteral("a waiting release not reversed"), what);
            return;
        }
        const double saidaBefore = figure(before.lines[index], "M2_SAIDA");
        const QVariantMap after = snapshot(r).lines.value(index);
        // Never below 0, though an item of 0.1 given back by its rounded quantity may have left it
        // short of this release.
        if (saidaBefore > kHalfThousandth &&
            std::abs(std::max(0.0, saidaBefore - l.waiting->took) - figure(after, "M2_SAIDA")) > kHalfThousandth)
            fail(r, QStringLiteral("the released total did not lose what the reversal gave back"), what + QStringLiteral("; ") + figures(after));
        const Held held = *l.waiting;
        l.waiting.reset();
        giveBack(r, index, held);
        l.os.clear();
    }

    static void startRound(Walk& r, Line& l) {
        r.restarted = r.restarted || l.round > 0;
        ++l.round;
        l.play = 0;
    }

    // What the line's releases of its present round still hold out: the one waiting and its items
    // not removed.
    static double roundOut(const Walk& r, int index) {
        const Line& l = r.lines[index];
        double out = l.waiting && l.waiting->round == l.round ? l.waiting->took : 0;
        for (const Item& item : r.items)
            if (item.line == index && !item.removed && !r.removedOrders.contains(item.po) && item.held.round == l.round)
                out += item.held.took;
        return out;
    }

    // A reversal or a removal (the release already left out) gives back what its release took, but
    // never leaves the balance above the whole line less what this round still has out: a release of
    // a round before gives back nothing. The released quantities never go below 0, though an item of
    // 0.1 given back by its rounded quantity may have taken off a little more than its release added.
    void giveBack(Walk& r, int index, const Held& h) {
        Line& l = r.lines[index];
        l.saldo = std::min(l.saldo + h.took, std::max(l.saldo, l.whole() - roundOut(r, index)));
        l.qtdeE = std::max(0.0, l.qtdeE - h.q);
        l.m2E = std::max(0.0, l.m2E - h.q * h.c * h.l);
    }

    void generate(Walk& r, const Snapshot& before) {
        QList<int> waiting;
        for (int i = 0; i < r.lines.size(); ++i)
            if (r.lines[i].waiting)
                waiting << i;
        if (waiting.isEmpty()) {
            expectNothingWritten(r, before, [&] { rules_.generate(r.order, QDate::currentDate()); },
                                 QStringLiteral("generate, nothing waiting"));
            return;
        }
        operations::GeneratedOrder g;
        QString refusal;
        const Outcome o = attempt(r, [&] { g = rules_.generate(r.order, QDate::currentDate()); }, &refusal);
        if (o == Outcome::Broke)
            return;
        if (o == Outcome::Refused) {
            r.log << QStringLiteral("generate: refused (%1)").arg(refusal);
            fail(r, QStringLiteral("a generation refused"), refusal);
            return;
        }
        QMap<int, int> itemOfLine;
        for (const QVariantMap& item : rows(QStringLiteral("select * from MOVIPRO1 where N_VENDA = :K"), g.codigo))
            itemOfLine[item.value(QStringLiteral("N_ITEM")).toInt()] = item.value(QStringLiteral("CODIGO")).toInt();
        QStringList made;
        for (int i : waiting) {
            Line& l = r.lines[i];
            if (!itemOfLine.contains(l.key)) {
                fail(r, QStringLiteral("a waiting line left out of its production order"), QStringLiteral("line %1").arg(i + 1));
                return;
            }
            made << QStringLiteral("item %1 of line %2").arg(r.items.size()).arg(i + 1);
            r.items << Item{itemOfLine.take(l.key), g.codigo, i, *l.waiting};
            r.orders[g.codigo] << i;
            l.waiting.reset();
            l.os = QStringLiteral("G");
        }
        r.log << QStringLiteral("generate: production order %1 (no. %2 of the sale order) with %3")
                     .arg(g.codigo)
                     .arg(g.sequencia)
                     .arg(made.join(QStringLiteral(", ")));
        if (!itemOfLine.isEmpty())
            fail(r, QStringLiteral("a production item of a line not waiting"), QStringLiteral("production order %1").arg(g.codigo));
    }

    // What a removal gives back to the line; an item of version 0.1 whose line had other releases
    // may be off by the rounding of its quantity.
    void giveBackItem(Walk& r, Item& item, QList<double>& qtdeTolerance) {
        Line& l = r.lines[item.line];
        item.removed = true;
        r.removedBeforeRestart = r.removedBeforeRestart || item.held.round < l.round;
        giveBack(r, item.line, item.held);
        if (item.held.earlier) {
            r.earlierGivenBack = true;
            qtdeTolerance[item.line] += kHalfHundredth;
            if (!item.held.lone || l.releasedNow)
                l.play += kHalfHundredth;
        }
        l.os = l.waiting ? QStringLiteral("X") : QString();
        if (!l.earlier.isEmpty() && !l.waiting &&
            std::none_of(r.items.cbegin(), r.items.cend(), [&](const Item& i) {
                return i.line == item.line && !i.removed && !r.removedOrders.contains(i.po);
            }))
            r.earlierAllGivenBack = true;
    }

    void removeItem(Walk& r, const Snapshot& before, int which, QList<double>& qtdeTolerance) {
        Item& item = r.items[which];
        const QString what = QStringLiteral("remove item %1 (line %2, production order %3%4)")
                                 .arg(which)
                                 .arg(item.line + 1)
                                 .arg(item.po)
                                 .arg(item.held.earlier ? QStringLiteral(", of 0.1") : QString());
        if (item.removed || r.removedOrders.contains(item.po)) {
            expectNothingWritten(r, before, [&] { rules_.removeItem(item.key); }, what + QStringLiteral(" again"));
            return;
        }
        QString refusal;
        const Outcome o = attempt(r, [&] { rules_.removeItem(item.key); }, &refusal);
        if (o == Outcome::Broke)
            return;
        r.log << what + (o == Outcome::Refused ? QStringLiteral(": refused (%1)").arg(refusal) : QStringLiteral(": done"));
        if (o == Outcome::Refused)
            return fail(r, QStringLiteral("a removal refused"), what);
        giveBackItem(r, item, qtdeTolerance);
    }

    void removeOrder(Walk& r, const Snapshot& before, int po, QList<double>& qtdeTolerance) {
        const QString what = QStringLiteral("remove production order %1").arg(po);
        if (r.removedOrders.contains(po)) {
            expectNothingWritten(r, before, [&] { rules_.removeOrder(po); }, what + QStringLiteral(" again"));
            return;
        }
        QString refusal;
        const Outcome o = attempt(r, [&] { rules_.removeOrder(po); }, &refusal);
        if (o == Outcome::Broke)
            return;
        r.log << what + (o == Outcome::Refused ? QStringLiteral(": refused (%1)").arg(refusal) : QStringLiteral(": done"));
        if (o == Outcome::Refused)
            return fail(r, QStringLiteral("a removal refused"), what);
        for (Item& item : r.items)
            if (item.po == po && !item.removed)
                giveBackItem(r, item, qtdeTolerance);
        r.removedOrders << po;
    }

    // Each line against what the rules leave it, and each production order against its lines.
    void compare(Walk& r, const QList<double>& qtdeTolerance) {
        const Snapshot now = snapshot(r);
        for (int i = 0; i < r.lines.size() && !r.failure; ++i) {
            Line& l = r.lines[i];
            const QVariantMap row = now.lines.value(i);
            const double saldo = figure(row, "M2_SALDO");
            const QString detail = QStringLiteral("line %1: %2; %3").arg(i + 1).arg(figures(row), expected(l));
            if (saldo < -kHalfThousandth)
                return fail(r, QStringLiteral("a balance below 0"), detail);
            if (saldo > l.whole() + kHalfThousandth)
                return fail(r, QStringLiteral("a balance past the line's area"), detail);
            const double out = roundOut(r, i);
            double play = kHalfThousandth + l.play;
            if (saldo > l.whole() - out + play)
                return fail(r, QStringLiteral("a balance past the area less what this round has out"),
                            detail + QStringLiteral("; %1 out since its last restart").arg(n3(out)));
            if (out < kHalfThousandth) {
                // Nothing out since the last restart: the whole line is to be released again,
                // whatever version released what was given back (a balance of 0 being a line never
                // released, whose next release takes the whole).
                if (saldo >= kHalfThousandth && saldo < l.whole() - kHalfThousandth)
                    return fail(r, QStringLiteral("a line with nothing out since its last restart short of its whole"),
                                detail + QStringLiteral("; expected its whole %1").arg(n3(l.whole())));
                if (l.saldo >= kHalfThousandth)
                    l.saldo = l.whole();
                l.play = 0;
                play = kHalfThousandth;
            }
            // Short of what it took by up to the rounding of its own quantity and of the others'
            // of 0.1 in the round, never above it.
            if (saldo - l.saldo > play || l.saldo - saldo > play + l.play)
                return fail(r, play > kHalfThousandth ? QStringLiteral("a release of 0.1 given back other than it took")
                                                      : QStringLiteral("a balance other than the releases left"),
                            detail);
            if (play > kHalfThousandth)
                l.saldo = saldo;   // where the rounding of 0.1 allowed some play, the rest goes on from the line
            if (row.value(QStringLiteral("OS")).toString() != l.os)
                return fail(r, QStringLiteral("a line's mark"), detail);
            // Where nothing of the line is held any more, its released quantity is 0, though the
            // rounding of items of 0.1 given back before left the history's figure a little above.
            const bool nothingHeld = !l.waiting && std::none_of(r.items.cbegin(), r.items.cend(), [&](const Item& item) {
                return item.line == i && !item.removed && !r.removedOrders.contains(item.po);
            });
            // The quantities of the releases still held, as typed: what the released quantity is
            // once the line's figures tell what its items of 0.1 took, whatever rounding the history
            // took on from the line before.
            double held = l.waiting ? l.waiting->q : 0;
            for (const Item& item : r.items)
                if (item.line == i && !item.removed && !r.removedOrders.contains(item.po))
                    held += item.held.q;
            const bool qtdeEHeld = std::abs(figure(row, "QTDE_E") - l.qtdeE) <= qtdeTolerance[i] ||
                                   std::abs(figure(row, "QTDE_E") - held) <= kHalfThousandth ||
                                   (nothingHeld && std::abs(figure(row, "QTDE_E")) <= kHalfThousandth);
            if (!qtdeEHeld || std::abs(figure(row, "QTDE_M2_E") - l.m2E) > kHalfThousandth)
                return fail(r, QStringLiteral("released quantities other than those of the releases held"), detail);
            if (qtdeTolerance[i] > kHalfThousandth || nothingHeld)
                l.qtdeE = figure(row, "QTDE_E");
            if (figure(row, "M2_SAIDA") < -kHalfThousandth)
                return fail(r, QStringLiteral("a released total below 0"), detail);
        }
        for (const QVariantMap& po : now.orders) {
            const int codigo = po.value(QStringLiteral("CODIGO")).toInt();
            double most = 0;
            for (int i : r.orders.value(codigo))
                most += r.lines[i].net;
            const double valor = figure(po, "VALOR");
            if (valor > most + kHalfHundredth || valor < -kHalfHundredth)
                return fail(r, QStringLiteral("a production order worth more than its lines"),
                            QStringLiteral("production order %1: VALOR %2, its lines worth %3")
                                .arg(codigo)
                                .arg(n2(valor), n2(most)));
        }
        // A line released in parts since its last restart is worth no more over the production
        // orders that hold it alone than the line itself (and the share of the play that items of
        // 0.1 given back left its balance).
        for (int i = 0; i < r.lines.size(); ++i) {
            const Line& l = r.lines[i];
            double worth = 0;
            QStringList which;
            for (const QVariantMap& po : now.orders) {
                const int codigo = po.value(QStringLiteral("CODIGO")).toInt();
                QList<const Item*> of;
                for (const Item& item : r.items)
                    if (item.po == codigo)
                        of << &item;
                if (of.size() == 1 && of[0]->line == i && !of[0]->removed && !r.removedOrders.contains(codigo) &&
                    of[0]->held.round == r.lines[i].round) {
                    worth += figure(po, "VALOR");
                    which << QStringLiteral("%1 (%2)").arg(codigo).arg(n2(figure(po, "VALOR")));
                }
            }
            if (worth > l.net * (1 + l.play / l.whole()) + kHalfHundredth * std::max<qsizetype>(1, which.size()))
                return fail(r, QStringLiteral("production orders since a restart worth more than their line"),
                            QStringLiteral("line %1 worth %2; its production orders since its last restart: %3")
                                .arg(i + 1)
                                .arg(n2(r.lines[i].net), which.join(QStringLiteral(", "))));
        }
    }

    // The last step: whatever waits is generated, and each line's whole balance, as the window shows
    // it (to three decimals), is released; the whole line, its area typed, where nothing of it is
    // out since its last restart.
    void releaseEveryWholeBalance(Walk& r) {
        if (std::any_of(r.lines.cbegin(), r.lines.cend(), [](const Line& l) { return bool(l.waiting); }))
            apply(r, Step{Step::Generate});
        for (int i = 0; i < r.lines.size() && !r.failure; ++i) {
            Snapshot before = snapshot(r);
            if (roundOut(r, i) < kHalfThousandth)
                release(r, before, Step{Step::Release, i, r.lines[i].whole()},
                        QStringLiteral("the whole line, nothing out since its last restart, could not be released"));
            else
                release(r, before, Step{Step::Release, i, kRest}, QStringLiteral("the whole balance could not be released"));
            if (r.failure)
                return;
            if (!r.failure)
                compare(r, QList<double>(r.lines.size(), kHalfThousandth));
        }
    }

    // Every release still out given back: each one waiting reversed or generated, then every item
    // held removed, alone or with its production order, in a drawn order.
    void giveAllBack(Walk& r, std::mt19937& random) {
        auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
        for (int i = 0; i < r.lines.size() && !r.failure; ++i)
            if (r.lines[i].waiting && chance(0.5))
                apply(r, Step{Step::Reverse, i});
        if (!r.failure && std::any_of(r.lines.cbegin(), r.lines.cend(), [](const Line& l) { return bool(l.waiting); }))
            apply(r, Step{Step::Generate});
        while (!r.failure) {
            QList<int> held;
            for (int i = 0; i < r.items.size(); ++i)
                if (!r.items[i].removed && !r.removedOrders.contains(r.items[i].po))
                    held << i;
            if (held.isEmpty())
                return;
            const int which = held[std::uniform_int_distribution<int>(0, int(held.size()) - 1)(random)];
            apply(r, chance(0.3) ? Step{Step::RemoveOrderOf, 0, 0, 0, 0, which} : Step{Step::RemoveItem, 0, 0, 0, 0, which});
        }
    }

    // ---------------------------------------------------------------------------------------------
    // Drawing the next step of a generated history.

    Step draw(const Walk& r, std::mt19937& random) {
        auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        const int index = pick(r.lines.size());
        const Line& l = r.lines[index];
        QList<int> held, gone;
        for (int i = 0; i < r.items.size(); ++i)
            (r.items[i].removed || r.removedOrders.contains(r.items[i].po) ? gone : held) << i;
        const bool anyWaiting = std::any_of(r.lines.cbegin(), r.lines.cend(), [](const Line& x) { return bool(x.waiting); });

        const double roll = std::uniform_real_distribution<double>(0, 1)(random);
        if (roll < 0.42 && !l.waiting) {
            const double base = l.base();
            Step s{Step::Release, index};
            if (l.byArea() && chance(0.35)) {
                // Pieces with their measures: a length to the hundredth, a width to the tenth.
                s.q = 1 + pick(3);
                s.c = (50 + pick(200)) / 100.0;
                s.l = (3 + pick(10)) / 10.0;
                return s;
            }
            const double kind = std::uniform_real_distribution<double>(0, 1)(random);
            if (kind < 0.3 || base < 0.002)
                s.q = kRest;
            else if (kind < 0.4)
                s.q = thousandths(base) + (chance(0.5) ? 0.001 : (1 + pick(1000)) / 1000.0);   // past the rest
            else
                s.q = (1 + pick(int(std::round(base * 1000)) - 1)) / 1000.0;   // part of it
            return s;
        }
        if (roll < 0.46)
            return Step{Step::Release, index, l.waiting ? 1.0 : kRest};   // a line already waiting is refused
        if (roll < 0.58 && anyWaiting) {
            for (int i = 0; i < r.lines.size(); ++i)
                if (r.lines[(index + i) % r.lines.size()].waiting)
                    return Step{Step::Reverse, int((index + i) % r.lines.size())};
        }
        if (roll < 0.60)
            return Step{Step::Reverse, index};
        if (roll < 0.76)
            return Step{Step::Generate};
        // Items of a round before their line's restart are removed more often than the others.
        QList<int> beforeRestart;
        for (int i : held)
            if (r.items[i].held.round < r.lines[r.items[i].line].round)
                beforeRestart << i;
        const QList<int>& removable = !beforeRestart.isEmpty() && chance(0.6) ? beforeRestart : held;
        if (roll < 0.90 && !held.isEmpty())
            return Step{Step::RemoveItem, 0, 0, 0, 0, removable[pick(removable.size())]};
        if (roll < 0.95 && !held.isEmpty())
            return Step{Step::RemoveOrder, 0, 0, 0, 0, r.items[removable[pick(removable.size())]].po};
        if (!gone.isEmpty())
            return chance(0.5) ? Step{Step::RemoveItem, 0, 0, 0, 0, gone[pick(gone.size())]}
                               : Step{Step::RemoveOrder, 0, 0, 0, 0, r.items[gone[pick(gone.size())]].po};
        return Step{Step::Generate};
    }

    std::unique_ptr<db::Database> reader_;
    operations::ProductionOrders rules_;
};

// A generated history: a line sold by area with three decimals, sometimes starting with production
// items of version 0.1, and sometimes a line of pieces beside it; sometimes opening with the line
// released whole, in one or two parts, and taken whole again, and sometimes ending with every
// release given back.
History generated(unsigned seed) {
    std::mt19937 random(seed * 7919u + 17u);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    History h;
    h.name = QStringLiteral("history %1").arg(seed);
    h.seed = seed;
    h.length = 8 + pick(14);
    h.discount = chance(0.5) ? 0 : 10;
    static const double kAreas[] = {2.345, 1.234, 4.015, 10, 0.999, 7.5};
    Line area = saleLine(QStringLiteral("1"), double(1 + pick(6)), chance(0.4) ? kAreas[pick(6)] : (500 + pick(14500)) / 1000.0,
                         (10000 + pick(190000)) / 100.0);
    const double roll = std::uniform_real_distribution<double>(0, 1)(random);
    const int whole = int(std::round(area.area * 1000));
    if (roll < 0.35) {
        // Version 0.1's releases of it, generated: one, or two of which the second may take the
        // whole line again.
        const int first = chance(0.4) ? whole : 1 + pick(whole);
        area.earlier << first / 1000.0;
        if (roll < 0.12) {
            const int left = whole - first;
            area.earlier << (left > 0 ? 1 + pick(left) : 1 + pick(whole)) / 1000.0;
        }
    } else if (roll < 0.45) {
        // Three to five releases of version 0.1, each of part of what was left.
        int left = whole;
        for (int n = 3 + pick(3); n > 0 && left > 1; --n) {
            const int q = 1 + pick(std::max(1, left / 3));
            area.earlier << q / 1000.0;
            left -= q;
        }
    }
    h.lines << area;
    if (chance(0.5)) {
        const QString kind = chance(0.5) ? QStringLiteral("2") : QStringLiteral("3");
        // A quantity is kept to two decimals.
        const double qtde = chance(0.7) ? double(1 + pick(8)) : (100 + pick(800)) / 100.0;
        h.lines << saleLine(kind, qtde, 0, (1000 + pick(50000)) / 100.0);
    }
    if (chance(0.4)) {
        // The line by area released to 0 and generated, then taken whole again.
        auto part = [&] {
            Step s{Step::Release, 0};
            s.part = (10 + pick(80)) / 100.0;
            return s;
        };
        const Step generate{Step::Generate}, rest{Step::Release, 0, kRest};
        if (chance(0.5))
            h.steps << part() << generate;
        h.steps << rest << generate << (chance(0.3) ? rest : part());
        if (chance(0.7))
            h.steps << generate;
        h.length = 4 + pick(12);
    }
    h.giveAllBack = chance(area.earlier.isEmpty() ? 0.3 : 0.6);
    return h;
}

std::ostream& operator<<(std::ostream& os, const Failure& f) { return os << f.kind.toStdString(); }

TEST_F(ProductionLines, GeneratedHistoriesKeepEveryLineWithinItsAreaAndTheWholeBalanceReleasable) {
    const int count = fromEnvironment("TARVO_PRODUCTION_HISTORIES", 100);
    const int first = fromEnvironment("TARVO_PRODUCTION_FIRST_SEED", 1);
    const bool show = qEnvironmentVariableIsSet("TARVO_PRODUCTION_SHOW");
    QMap<QString, QStringList> byKind;   // the histories that went wrong, by their first fault
    QMap<QString, QStringList> seedsOf;
    int wrong = 0, restarted = 0, beforeRestart = 0, earlierAllGivenBack = 0;
    for (int seed = first; seed < first + count; ++seed) {
        const History h = generated(unsigned(seed));
        const Walk r = run(h);
        if (show)
            std::cout << describe(r).toStdString() << "\n";
        if (r.failure) {
            ++wrong;
            byKind[r.failure->kind] << describe(r);
            seedsOf[r.failure->kind] << QString::number(seed);
        }
        restarted += r.restarted;
        beforeRestart += r.removedBeforeRestart;
        earlierAllGivenBack += r.earlierAllGivenBack;
    }
    std::cout << count << " histories from seed " << first << ", " << wrong << " went wrong; " << restarted
              << " took a line whole again from a balance of 0, " << beforeRestart
              << " removed an item from before such a restart, " << earlierAllGivenBack
              << " gave back every release of a line that version 0.1 released\n";
    QStringList summary;
    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it) {
        const QStringList seeds = seedsOf.value(it.key());
        std::cout << "  " << it.key().toStdString() << ": " << it.value().size() << " histories (seeds "
                  << seeds.mid(0, 30).join(u' ').toStdString() << (seeds.size() > 30 ? " ..." : "") << ")\n";
        summary << QStringLiteral("%1 (%2 histories), the first:\n%3").arg(it.key()).arg(it.value().size()).arg(it.value().first());
    }
    EXPECT_EQ(wrong, 0) << wrong << " of " << count << " histories went wrong:\n" << summary.join(QStringLiteral("\n\n")).toStdString();
}

// The histories that first showed a balance past the area and a release of 0.1 given back other
// than it took, and the cases the histories decide where the rules leave them open; lines taken
// whole again whose items from before are removed; lines that version 0.1 released in part, the rest
// released now, every item removed in either order.
TEST_F(ProductionLines, WrittenHistories) {
    const Step generate{Step::Generate};
    auto rest = [](int line) { return Step{Step::Release, line, kRest}; };
    auto typed = [](int line, double q, double c = 0, double l = 0) { return Step{Step::Release, line, q, c, l}; };
    auto removeItem = [](int which) { return Step{Step::RemoveItem, 0, 0, 0, 0, which}; };
    auto reverse = [](int line) { return Step{Step::Reverse, line}; };
    auto removeOrderOf = [](int which) { return Step{Step::RemoveOrderOf, 0, 0, 0, 0, which}; };
    const Line tenMetres = saleLine(QStringLiteral("1"), 1, 10, 1000);
    auto earlier = [](double area, const QList<double>& quantities) {
        return saleLine(QStringLiteral("1"), 1, area, 500, quantities);
    };
    QList<History> cases = {
        {QStringLiteral("10 m2 released whole and generated, released whole again and generated, both items removed"),
         {tenMetres}, 0, {rest(0), generate, rest(0), generate, removeItem(0), removeItem(1), typed(0, 20)}},
        {QStringLiteral("with a discount: released whole, removed, released whole again, removed, the first removed twice"),
         {tenMetres}, 10, {rest(0), generate, removeItem(0), rest(0), generate, removeItem(1), removeItem(0)}},
        {QStringLiteral("the whole line again, reversed: its area comes back though the first release is held"),
         {tenMetres}, 0, {rest(0), generate, rest(0), reverse(0), typed(0, 10.001), removeItem(0)}},
        {QStringLiteral("an item of 0.1 of a whole line of 2,345 m2, removed"), {earlier(2.345, {2.345})}, 0, {removeItem(0)}},
        {QStringLiteral("an item of 0.1 of a whole line of 1,234 m2, removed, and the whole line released"),
         {earlier(1.234, {1.234})}, 0, {removeItem(0), typed(0, 1.234)}},
        {QStringLiteral("an item of 0.1 of 0,617 of 1,234 m2 and the rest released now, both removed"),
         {earlier(1.234, {0.617})}, 0, {rest(0), generate, removeItem(0), removeItem(1)}},
        {QStringLiteral("two items of 0.1 of 0,617 of 1,234 m2, removed one after the other"),
         {earlier(1.234, {0.617, 0.617})}, 0, {removeItem(1), removeItem(0)}},
        {QStringLiteral("pieces with their measures, past the rest and then within it, removed"),
         {saleLine(QStringLiteral("1"), 4, 2.4, 1200)}, 0,
         {typed(0, 3, 2, 0.6), typed(0, 1, 2, 0.6), generate, typed(0, 1, 1, 0.6), reverse(0), removeItem(0)}},

        // Taken whole again once nothing was left, then the items from before removed: the balance
        // stays the whole less what was taken again, and a release of the whole is refused.
        {QStringLiteral("10 m2 worth 1.000,00: 6 and 4 released and generated, 3 again and generated, the 6 removed, "
                        "10 refused"),
         {tenMetres}, 0, {typed(0, 6), generate, typed(0, 4), generate, typed(0, 3), generate, removeItem(0), typed(0, 10)}},
        {QStringLiteral("the same with a discount, the 4 removed too, and the production orders with them"),
         {tenMetres}, 10,
         {typed(0, 6), generate, typed(0, 4), generate, typed(0, 3), generate, removeOrderOf(1), removeOrderOf(0), typed(0, 10),
          typed(0, 7.001)}},
        {QStringLiteral("10 m2: 10 released and generated, 3 again and generated, the 10 removed, 10 refused"),
         {tenMetres}, 0, {rest(0), generate, typed(0, 3), generate, removeItem(0), typed(0, 10)}},
        {QStringLiteral("2,345 m2: released whole and generated, 1,2 again and generated, the first removed"),
         {saleLine(QStringLiteral("1"), 1, 2.345, 1000)}, 0, {rest(0), generate, typed(0, 1.2), generate, removeItem(0), typed(0, 2.345)}},
        {QStringLiteral("5 m2: 1,5 and 3,5 released and generated, 4,25 again and generated, the 3,5 and the 1,5 removed"),
         {saleLine(QStringLiteral("1"), 1, 5, 1000)}, 0,
         {typed(0, 1.5), generate, typed(0, 3.5), generate, typed(0, 4.25), generate, removeItem(1), removeItem(0), typed(0, 5),
          typed(0, 1.5)}},
        {QStringLiteral("5 m2: the same, the 1,5 removed first"),
         {saleLine(QStringLiteral("1"), 1, 5, 1000)}, 0,
         {typed(0, 1.5), generate, typed(0, 3.5), generate, typed(0, 4.25), generate, removeItem(0), removeItem(1), typed(0, 5)}},
        {QStringLiteral("10 m2: 6 and 4 released and generated, 3 again still waiting while the 6 and the 4 are removed"),
         {tenMetres}, 0,
         {typed(0, 6), generate, typed(0, 4), generate, typed(0, 3), removeItem(0), removeItem(1), generate, typed(0, 10)}},
        {QStringLiteral("10 m2: 6 and 4 released and generated, 3 again reversed: the whole line again, the 6 removed"),
         {tenMetres}, 0,
         {typed(0, 6), generate, typed(0, 4), generate, typed(0, 3), reverse(0), removeItem(0), typed(0, 10.001), typed(0, 10)}},
        {QStringLiteral("10 m2: 6 and 4 released and generated, 3 again and generated, the 6 removed, the 3 removed: the whole "
                        "line again"),
         {tenMetres}, 0, {typed(0, 6), generate, typed(0, 4), generate, typed(0, 3), generate, removeItem(0), removeItem(2), typed(0, 10)}},
        {QStringLiteral("10 m2 taken whole three times, the first two removed"),
         {tenMetres}, 0, {rest(0), generate, rest(0), generate, typed(0, 2.5), generate, removeItem(1), removeItem(0), typed(0, 7.501)}},
        {QStringLiteral("pieces of 4 m2: 4 released and generated, 1,5 again and generated, the 4 removed"),
         {saleLine(QStringLiteral("2"), 4, 0, 400)}, 0, {rest(0), generate, typed(0, 1.5), generate, removeItem(0), typed(0, 4)}},
        {QStringLiteral("version 0.1 released 3 m2 whole, 1,234 again now and generated, the item of 0.1 removed"),
         {earlier(3, {3})}, 0, {typed(0, 1.234), generate, removeItem(0), typed(0, 3)}},
        {QStringLiteral("version 0.1 released 0,999 m2 whole and 0,183 again, 0,426 now, the items of 0.1 removed, the 0,426 "
                        "generated and removed: the whole line again"),
         {earlier(0.999, {0.999, 0.183})}, 0, {typed(0, 0.426), removeItem(0), removeItem(1), generate, removeItem(2), typed(0, 0.999)}},
        {QStringLiteral("version 0.1 released 0,999 m2 whole and 0,338 again, 0,064 now and generated, 0,028 waiting, the items "
                        "removed and the 0,028 reversed: the whole line again"),
         {earlier(0.999, {0.999, 0.338})}, 0,
         {typed(0, 0.064), removeItem(0), generate, typed(0, 0.028), removeItem(2), removeItem(1), reverse(0), typed(0, 0.999)}},
        {QStringLiteral("version 0.1 released 1,234 of 3 m2 and the rest, 1 again now and generated, the items from before "
                        "removed, then the 1"),
         {earlier(3, {1.234, 1.766})}, 0, {typed(0, 1), generate, removeItem(0), removeItem(1), typed(0, 3), removeItem(2), typed(0, 3)}},
        // A restart by 0.1 so small that its item's two decimals (0,00 or 0,01) and the rounding of
        // the items before it tell it apart only by the line's figures.
        {QStringLiteral("version 0.1 released 3 m2 whole and 0,005 again (kept 0,01), the 0,005 removed: the whole line again"),
         {earlier(3, {3, 0.005})}, 0, {removeItem(1), typed(0, 3)}},
        {QStringLiteral("version 0.1 released 3 m2 whole and 0,004 again (kept 0,00), the 0,004 removed: the whole line again"),
         {earlier(3, {3, 0.004})}, 0, {removeItem(1), typed(0, 3)}},
        {QStringLiteral("version 0.1 released 1,234 and 1,766 of 3 m2 and 0,005 again, the 0,005 removed: the whole line again"),
         {earlier(3, {1.234, 1.766, 0.005})}, 0, {removeItem(2), typed(0, 3)}},
        {QStringLiteral("version 0.1 released 3 m2 whole and 0,005 again, the 3 removed then the 0,005: the whole line again"),
         {earlier(3, {3, 0.005})}, 0, {removeItem(0), removeItem(1), typed(0, 3)}},
    };
    // Version 0.1 released part of the line (its items' quantities kept to two decimals), the rest
    // is released and generated now, and every item is removed, those of 0.1 first or last: the
    // whole line can be released again.
    const struct {
        double area;
        QList<double> earlier;
    } parts[] = {{3, {1.234}}, {10, {4.444}}, {2.345, {1.004}}, {5, {1.234, 1.004}}, {3, {0.404, 0.514, 0.624, 0.334, 0.444}},
                 {3, {1.236}}};
    for (const auto& p : parts) {
        QStringList quantities;
        for (double q : p.earlier)
            quantities << n3(q);
        const int count = int(p.earlier.size());
        QList<Step> earlierFirst{rest(0), generate}, nowFirst{rest(0), generate, removeItem(count)}, byOrder{rest(0), generate};
        for (int i = 0; i < count; ++i) {
            earlierFirst << removeItem(i);
            nowFirst << removeItem(i);
            byOrder << removeOrderOf(count - 1 - i);
        }
        earlierFirst << removeItem(count);
        byOrder << removeOrderOf(count);
        const QString name =
            QStringLiteral("%1 m2, version 0.1 released %2, the rest now, ").arg(n3(p.area), quantities.join(QStringLiteral(" and ")));
        for (auto& [how, steps] : {std::pair{QStringLiteral("the items of 0.1 removed first"), earlierFirst},
                                   std::pair{QStringLiteral("the item of now removed first"), nowFirst},
                                   std::pair{QStringLiteral("the production orders removed, the last first"), byOrder}}) {
            QList<Step> withWhole = steps;
            withWhole << typed(0, p.area);
            cases << History{name + how, {earlier(p.area, p.earlier)}, 0, withWhole};
        }
    }
    for (const History& h : cases) {
        SCOPED_TRACE(h.name.toStdString());
        const Walk r = run(h);
        EXPECT_FALSE(r.failure) << describe(r).toStdString();
    }
}

} // namespace productionlines
