// Histories of a sale order's lines in which delivery orders take releases waiting for generation,
// beside releases (a part, the rest, more than the rest, the whole line, pieces with their
// measures), reversals (of a release waiting; refused where nothing waits, a delivery order having
// taken it), generations and removals of production items and orders, in any order. A line
// released to nothing takes its whole again at its next release (a restart, which begins the line's
// next round), and items from before a restart are removed as often as the others. The delivery
// orders are made as a user makes them: the order consulted in the order window, "Gerar Romaneio
// de Entrega", "&Gravar", which turns the lines waiting ('X') to taken ('G').
//
// After every step each line is held to what the history alone tells, not to the program's rules:
// - what the line's round has out is what its releases since its last restart still hold: the one
//   waiting, those in production items, and those a delivery order took, which nothing gives back;
// - the line's balance (M2_SALDO) is its whole (its area, or its quantity when it has none) less
//   what the round has out, to the half thousandth: never more (the line would go to production
//   twice over), never less (a removal or a reversal gives back what its own release took, and the
//   whole line is there again once nothing of the round is out);
// - a release takes from the balance while some of it is left, otherwise from the whole line again;
//   one past that is refused, one within it is written.
// Each history ends, on every line, with a release of a thousandth more than it may take (refused)
// and then with what it may take (written).
//
// TARVO_DELIVERY_HISTORIES histories (default 300) from seed TARVO_DELIVERY_FIRST_SEED (default 1);
// TARVO_DELIVERY_SHOW prints every history, not only those that go wrong.

#include "ProductionFixture.h"

#include "operations/OperationRefusal.h"
#include "operations/ProductionOrders.h"
#include "order_printing/DocumentLoader.h"
#include "orders_products/U_Vendas.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/U_DM.h"

#include <QAction>
#include <QMap>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <vector>

namespace productiondeliveries {

using namespace productiontest;
using namespace testsupport;

// Figures in thousandths of the line's unit (m², or pieces when the line has no area).
using Milli = long long;
constexpr double kHalfThousandth = 0.0005;

QString n3(Milli m) { return QString::number(m / 1000.0, 'f', 3); }
QString n3(double v) { return QString::number(v, 'f', 3); }

int fromEnvironment(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// A release written, as long as some of it is out.
struct Release {
    enum State { Waiting, Generated, Delivered, GivenBack };
    int line = 0;
    Milli took = 0;
    int round = 0;
    State state = Waiting;
    int item = 0, productionOrder = 0;   // once generated
};

struct Line {
    QString kind;        // TIPO_ITEM
    double qtde = 1;     // pieces
    Milli area = 0;      // QTDE_M2, 0 for a line without area
    int key = 0;
    int round = 0;       // a release from a balance of nothing begins the next one

    Milli whole() const { return area > 0 ? area : Milli(qtde * 1000 + 0.5); }
    bool measurable() const { return kind == QLatin1String("1") && area > 0; }
};

struct Step {
    enum Kind { Release, Reverse, Generate, Deliver, RemoveItem, RemoveOrder } kind = Release;
    int line = 0;
    Milli q = 0;        // thousandths; kRest: the balance the line has, kWhole: the whole line
    int c = 0, l = 0;   // measures of the pieces, tenths and hundredths of a metre; 0: none
    int which = 0;      // the release (its place among those written) whose item or order is removed
};
constexpr Milli kRest = -1;
constexpr Milli kWhole = -2;

struct History {
    QString name;
    QList<Line> lines;
    QList<Step> steps;   // written histories
    unsigned seed = 0;   // generated ones
    int length = 0;
};

struct Failure {
    QString kind, detail;
    int line = -1;        // the line whose balance is other than what is left
    bool above = false;   // and whether it passed it
};

// A history as it is walked: the sale order it made, the releases written, what went wrong.
struct Walk {
    const History* history = nullptr;
    int order = 0;
    QList<Line> lines;
    std::vector<Release> releases;
    QStringList log;
    std::optional<Failure> failure;
    // What the history came to do, for the figures of a run.
    bool delivered = false;           // a delivery order took a release
    bool restarted = false;           // a line taken whole again from a balance of nothing
    bool removedBeforeRestart = false;   // an item of a round before its line's last restart removed
    bool givenBackBesideDelivered = false;   // a reversal or removal on a line a delivery order took from

    // What the line's present round has out: its releases since its last restart still held.
    Milli roundOut(int line) const {
        Milli out = 0;
        for (const Release& r : releases)
            if (r.line == line && r.round == lines[line].round && r.state != Release::GivenBack)
                out += r.took;
        return out;
    }
    Milli balance(int line) const { return lines[line].whole() - roundOut(line); }
    // What a release of the line takes from: the balance while some is left, else the whole again.
    Milli base(int line) const { return balance(line) > 0 ? balance(line) : lines[line].whole(); }
    bool anyDelivered(int line) const {
        return std::any_of(releases.begin(), releases.end(),
                           [line](const Release& r) { return r.line == line && r.state == Release::Delivered; });
    }
    Release* waiting(int line) {
        for (Release& r : releases)
            if (r.line == line && r.state == Release::Waiting)
                return &r;
        return nullptr;
    }
    bool isWaiting(int line) const { return const_cast<Walk*>(this)->waiting(line) != nullptr; }
};

class ProductionDeliveryHistories : public ProductionFixture {
protected:
    ProductionDeliveryHistories() : reader_(t.attachAnother()), rules_(dm->IBDatabase1()) {}

    Walk run(const History& h) {
        Walk r;
        r.history = &h;
        start(r);
        std::mt19937 random(h.seed);
        for (int i = 0; i < h.steps.size() && !r.failure; ++i)
            apply(r, h.steps[i]);
        for (int i = 0; i < h.length && !r.failure; ++i)
            apply(r, draw(r, random));
        for (int i = 0; i < r.lines.size() && !r.failure; ++i)
            probeWhatIsLeft(r, i);
        if (r.failure && r.failure->line >= 0)
            r.failure->above ? tryTheBalanceShown(r, r.failure->line) : tryWhatIsLeft(r, r.failure->line);
        return r;
    }

    static QString describe(const Walk& r) {
        QStringList out;
        const History& h = *r.history;
        out << h.name + QLatin1Char(':');
        for (int i = 0; i < h.lines.size(); ++i) {
            const Line& l = h.lines[i];
            out << QStringLiteral("  line %1: kind %2, %3")
                       .arg(i + 1)
                       .arg(l.kind, l.area > 0 ? QStringLiteral("area %1 m2").arg(n3(l.area))
                                               : QStringLiteral("%1 pieces").arg(n3(l.whole())));
        }
        for (int i = 0; i < r.log.size(); ++i)
            out << QStringLiteral("  %1. %2").arg(i + 1).arg(r.log[i]);
        if (r.failure)
            out << QStringLiteral("  went wrong: %1: %2").arg(r.failure->kind, r.failure->detail);
        if (h.seed > 0)
            out << QStringLiteral("  again: TARVO_DELIVERY_FIRST_SEED=%1 TARVO_DELIVERY_HISTORIES=1").arg(h.seed);
        return out.join(u'\n');
    }

private:
    void start(Walk& r) {
        const History& h = *r.history;
        QList<SaleLine> sale;
        double total = 0;
        for (const Line& l : h.lines) {
            sale << SaleLine{QStringLiteral("PECA"), l.kind, l.qtde, l.area / 1000.0, 1000};
            total += 1000;
        }
        r.order = addSaleOrder(sale, total, 0);
        r.lines = h.lines;
        for (int i = 0; i < r.lines.size(); ++i)
            r.lines[i].key = lines[i];
    }

    void fail(Walk& r, const QString& kind, const QString& detail) {
        if (!r.failure)
            r.failure = Failure{kind, detail};
    }

    // The line as another workstation reads it.
    QVariantMap stored(const Walk& r, int line) {
        db::Transaction tr(*reader_);
        db::Statement st(tr, QStringLiteral("select OS, M2_SALDO from MOVIMENTO1 where I_VENDAS = :K"));
        st.bind(QStringLiteral("K"), r.lines[line].key);
        st.openCursor();
        return st.fetch() ? st.rowValues() : QVariantMap{};
    }
    double storedBalance(const Walk& r, int line) { return stored(r, line).value(QStringLiteral("M2_SALDO")).toDouble(); }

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
            fail(r, QStringLiteral("a step broke"), QString::fromStdString(e.what()));
            return Outcome::Broke;
        }
    }

    void apply(Walk& r, const Step& s) {
        switch (s.kind) {
        case Step::Release:
            release(r, s);
            break;
        case Step::Reverse:
            reverse(r, s.line);
            break;
        case Step::Generate:
            generate(r);
            break;
        case Step::Deliver:
            deliver(r);
            break;
        case Step::RemoveItem:
        case Step::RemoveOrder:
            remove(r, s);
            break;
        }
        if (!r.failure)
            compare(r);
    }

    // Every line against what its history tells.
    void compare(Walk& r) {
        QStringList figures;
        for (int i = 0; i < r.lines.size(); ++i) {
            const QVariantMap row = stored(r, i);
            const double balance = row.value(QStringLiteral("M2_SALDO")).toDouble();
            const Milli left = r.balance(i), out = r.roundOut(i);
            figures << QStringLiteral("line %1 balance %2 (the whole %3 less %4 the round has out: %5)")
                           .arg(i + 1)
                           .arg(n3(balance), n3(r.lines[i].whole()), n3(out), n3(left));
            const QString detail = QStringLiteral("line %1: balance %2 where %3 is left").arg(i + 1).arg(n3(balance), n3(left));
            // With nothing of the round out, a balance of nothing (a line never released) also
            // lets the next release take the whole line.
            const bool wholeAgain = out == 0 && std::abs(balance) < kHalfThousandth;
            if (!wholeAgain && balance > left / 1000.0 + kHalfThousandth && !r.failure)
                r.failure = Failure{QStringLiteral("the balance above the whole line less what the round has out"), detail, i, true};
            else if (!wholeAgain && balance < left / 1000.0 - kHalfThousandth && !r.failure)
                r.failure = Failure{out == 0 ? QStringLiteral("nothing of the round out, yet the balance short of the whole line")
                                             : QStringLiteral("the balance short of the whole line less what the round has out"),
                                    detail, i, false};
            const bool marked = row.value(QStringLiteral("OS")).toString() == QLatin1String("X");
            if (marked != (r.waiting(i) != nullptr))
                fail(r, QStringLiteral("the line's mark other than its release waiting"),
                     QStringLiteral("line %1: OS '%2'").arg(i + 1).arg(row.value(QStringLiteral("OS")).toString()));
        }
        r.log.last() += QStringLiteral("; ") + figures.join(QStringLiteral("; "));
    }

    void release(Walk& r, const Step& s) {
        Line& l = r.lines[s.line];
        const Milli base = r.base(s.line);
        const bool restart = r.balance(s.line) == 0;
        const Milli q = s.q == kRest ? base : s.q == kWhole ? l.whole() : s.q;
        const bool measured = s.c > 0 && s.l > 0;
        const Milli took = measured ? q / 1000 * s.c * s.l : q;
        QString what = QStringLiteral("release %1 of line %2").arg(n3(q)).arg(s.line + 1);
        if (measured)
            what += QStringLiteral(" as pieces of %1 x %2 (%3 m2)")
                        .arg(QString::number(s.c / 10.0, 'f', 1), QString::number(s.l / 100.0, 'f', 2), n3(took));
        what += restart ? QStringLiteral(", the whole line again (its balance is nothing)")
                        : QStringLiteral(", from the balance %1").arg(n3(base));
        const bool waiting = r.waiting(s.line) != nullptr;
        const bool fits = !waiting && took <= base;
        QString refusal;
        const Outcome o = attempt(
            r, [&] { rules_.release(r.order, l.key, q / 1000.0, measured ? s.c / 10.0 : 0, measured ? s.l / 100.0 : 0); },
            &refusal);
        if (o == Outcome::Broke)
            return;
        r.log << what + (o == Outcome::Refused ? QStringLiteral(": refused (%1)").arg(refusal) : QStringLiteral(": written"));
        if (o == Outcome::Refused) {
            if (fits)
                fail(r, QStringLiteral("a release within what is left refused"), what);
            return;
        }
        if (!fits)
            return fail(r, waiting ? QStringLiteral("a release of a line already waiting written")
                                   : QStringLiteral("a release past what is left written"),
                        what);
        if (restart) {
            ++l.round;
            r.restarted = true;
        }
        r.releases.push_back(Release{s.line, took, l.round});
    }

    void reverse(Walk& r, int line) {
        Release* waiting = r.waiting(line);
        const QString what = QStringLiteral("reverse the release of line %1").arg(line + 1);
        QString refusal;
        const Outcome o = attempt(r, [&] { rules_.reverseRelease(r.lines[line].key); }, &refusal);
        if (o == Outcome::Broke)
            return;
        r.log << what + (o == Outcome::Refused ? QStringLiteral(": refused (%1)").arg(refusal) : QStringLiteral(": done"));
        if ((o == Outcome::Written) != (waiting != nullptr))
            return fail(r, waiting ? QStringLiteral("a release waiting not reversed") : QStringLiteral("a reversal with nothing waiting written"),
                        what);
        if (waiting)
            waiting->state = Release::GivenBack;
        r.givenBackBesideDelivered = r.givenBackBesideDelivered || (waiting && r.anyDelivered(line));
    }

    void generate(Walk& r) {
        operations::GeneratedOrder g;
        QString refusal;
        const Outcome o = attempt(r, [&] { g = rules_.generate(r.order, QDate(2026, 12, 16)); }, &refusal);
        if (o == Outcome::Broke)
            return;
        const bool anyWaiting = std::any_of(r.releases.begin(), r.releases.end(),
                                            [](const Release& x) { return x.state == Release::Waiting; });
        if (o == Outcome::Refused) {
            r.log << QStringLiteral("generate: refused (%1)").arg(refusal);
            if (anyWaiting)
                fail(r, QStringLiteral("a generation refused"), refusal);
            return;
        }
        r.log << QStringLiteral("generate: production order %1").arg(g.codigo);
        if (!anyWaiting)
            return fail(r, QStringLiteral("a generation with nothing waiting written"), QString::number(g.codigo));
        QMap<int, int> itemOfLine;
        {
            db::Transaction tr(*reader_);
            db::Statement st(tr, QStringLiteral("select N_ITEM, CODIGO from MOVIPRO1 where N_VENDA = :K"));
            st.bind(QStringLiteral("K"), g.codigo);
            st.openCursor();
            while (st.fetch())
                itemOfLine.insert(st.value(0).toInt(), st.value(1).toInt());
        }
        for (Release& x : r.releases) {
            if (x.state != Release::Waiting)
                continue;
            const int key = r.lines[x.line].key;
            if (!itemOfLine.contains(key))
                return fail(r, QStringLiteral("a release waiting left out of its generation"), QStringLiteral("line %1").arg(x.line + 1));
            x.state = Release::Generated;
            x.item = itemOfLine.value(key);
            x.productionOrder = g.codigo;
        }
    }

    // The order consulted in the order window and a delivery manifest posted of it: the lines
    // waiting come into the delivery selection marked, and are taken.
    void deliver(Walk& r) {
        QStringList taken;
        for (int i = 0; i < r.lines.size(); ++i)
            if (r.waiting(i))
                taken << QString::number(i + 1);
        const int before = committedValue(QStringLiteral("select count(*) from MOVENTREGA where N_VENDA = %1").arg(r.order)).toInt();
        const int order = r.order;
        scripted.modal().expect(QStringLiteral("F_Consped"), [this, order](QDialog&) {
            ASSERT_TRUE(order_printing::DocumentLoader(dm->IBDatabase1()).load(order));
            w->openStoredDocument(order);
        });
        TF_Vendas& v = orderstest::OrderFixture::window();
        click(v.BitBtn5());   // "&Consultar"
        v.GerarRomaneiodeEntrega1()->trigger();
        click(v.BitBtn2());   // "&Gravar"
        const int after = committedValue(QStringLiteral("select count(*) from MOVENTREGA where N_VENDA = %1").arg(r.order)).toInt();
        r.log << QStringLiteral("a delivery order taking the release waiting of line %1").arg(taken.join(QStringLiteral(" and ")));
        if (after != before + 1)
            return fail(r, QStringLiteral("no delivery order made"), QStringLiteral("%1 before, %2 after").arg(before).arg(after));
        for (Release& x : r.releases)
            if (x.state == Release::Waiting) {
                x.state = Release::Delivered;
                r.delivered = true;
            }
    }

    void remove(Walk& r, const Step& s) {
        if (s.which < 0 || s.which >= int(r.releases.size()) || r.releases[size_t(s.which)].state != Release::Generated)
            return fail(r, QStringLiteral("a written history removes what no item holds"), QString::number(s.which));
        const Release& chosen = r.releases[size_t(s.which)];
        std::vector<Release*> out;   // the releases the removal gives back
        for (Release& x : r.releases)
            if (x.state == Release::Generated &&
                (s.kind == Step::RemoveItem ? &x == &chosen : x.productionOrder == chosen.productionOrder))
                out.push_back(&x);
        QStringList which;
        for (const Release* x : out) {
            const bool before = x->round < r.lines[x->line].round;
            which << QStringLiteral("%1 of line %2%3")
                         .arg(n3(x->took))
                         .arg(x->line + 1)
                         .arg(before ? QStringLiteral(" (from before its line's last restart)") : QString());
            r.removedBeforeRestart = r.removedBeforeRestart || before;
        }
        const QString what = s.kind == Step::RemoveItem
                                 ? QStringLiteral("remove the item of ") + which.join(QString())
                                 : QStringLiteral("remove production order %1, its items of %2")
                                       .arg(chosen.productionOrder)
                                       .arg(which.join(QStringLiteral(" and ")));
        QString refusal;
        const Outcome o = attempt(
            r, [&] { s.kind == Step::RemoveItem ? rules_.removeItem(chosen.item) : rules_.removeOrder(chosen.productionOrder); },
            &refusal);
        if (o == Outcome::Broke)
            return;
        r.log << what + (o == Outcome::Refused ? QStringLiteral(": refused (%1)").arg(refusal) : QStringLiteral(": done"));
        if (o == Outcome::Refused)
            return fail(r, QStringLiteral("a removal refused"), what);
        for (Release* x : out) {
            x->state = Release::GivenBack;
            r.givenBackBesideDelivered = r.givenBackBesideDelivered || r.anyDelivered(x->line);
        }
    }

    // What a user meets once a balance passed what is left: the balance shown, released. (With
    // nothing left, any release takes the whole line again and begins a round of its own.)
    void tryTheBalanceShown(Walk& r, int line) {
        if (r.waiting(line) || r.balance(line) == 0)
            return;
        const Milli shown = Milli(storedBalance(r, line) * 1000 + 0.5);
        try {
            rules_.release(r.order, r.lines[line].key, shown / 1000.0, 0, 0);
            r.failure->detail += QStringLiteral("; a release of that %1 then written: %2 of the round out on a line of %3")
                                     .arg(n3(shown), n3(r.roundOut(line) + shown), n3(r.lines[line].whole()));
        } catch (const std::exception&) {
            r.failure->detail += QStringLiteral("; a release of that %1 then refused").arg(n3(shown));
        }
    }

    // What a user meets once a balance fell short of what is left: what is left, released. From a
    // balance of nothing the line takes its whole again.
    void tryWhatIsLeft(Walk& r, int line) {
        const Milli left = r.balance(line);
        if (r.waiting(line) || left == 0)
            return;
        try {
            rules_.release(r.order, r.lines[line].key, left / 1000.0, 0, 0);
            r.failure->detail += QStringLiteral("; a release of the %1 left then written, the balance %2 after it where nothing "
                                                "is left")
                                     .arg(n3(left), n3(storedBalance(r, line)));
        } catch (const std::exception&) {
            r.failure->detail += QStringLiteral("; a release of the %1 left then refused").arg(n3(left));
        }
    }

    // A thousandth more than the line may take is refused, and what it may take is written.
    void probeWhatIsLeft(Walk& r, int line) {
        if (r.waiting(line))
            apply(r, Step{Step::Generate});
        if (r.failure)
            return;
        const Milli base = r.base(line);
        apply(r, Step{Step::Release, line, base + 1});
        if (!r.failure)
            apply(r, Step{Step::Release, line, base});
    }

    // ---------------------------------------------------------------------------------------------
    // The next step of a generated history, drawn from what the history has made so far.

    Step draw(const Walk& r, std::mt19937& random) {
        auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        QList<int> waiting, idle;
        for (int i = 0; i < r.lines.size(); ++i)
            (r.isWaiting(i) ? waiting : idle) << i;
        QList<int> generated, beforeRestart;
        for (int i = 0; i < int(r.releases.size()); ++i) {
            const Release& x = r.releases[size_t(i)];
            if (x.state != Release::Generated)
                continue;
            generated << i;
            if (x.round < r.lines[x.line].round)
                beforeRestart << i;
        }
        const int roll = between(1, 100);
        // A reversal of a line with nothing waiting (its release generated or delivered): refused.
        if (roll > 95 && !idle.isEmpty())
            return Step{Step::Reverse, idle[between(0, int(idle.size()) - 1)]};
        if (!waiting.isEmpty()) {
            if (roll <= 30)
                return Step{Step::Generate};
            if (roll <= 60)
                return Step{Step::Deliver};
            if (roll <= 70)
                return Step{Step::Reverse, waiting[between(0, int(waiting.size()) - 1)]};
            if (roll <= 75)   // a line already waiting: refused
                return releaseOf(r, waiting[between(0, int(waiting.size()) - 1)], random);
        }
        if (!generated.isEmpty() && (roll > 75 || idle.isEmpty()) && between(1, 100) <= 60) {
            // The items from before a restart are the ones whose give-back the restart decides.
            const QList<int>& from = !beforeRestart.isEmpty() && between(0, 1) ? beforeRestart : generated;
            return Step{between(1, 100) <= 75 ? Step::RemoveItem : Step::RemoveOrder, 0, 0, 0, 0,
                        from[between(0, int(from.size()) - 1)]};
        }
        if (idle.isEmpty())
            return Step{Step::Generate};
        return releaseOf(r, idle[between(0, int(idle.size()) - 1)], random);
    }

    Step releaseOf(const Walk& r, int line, std::mt19937& random) {
        auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        const Milli base = r.base(line);
        Step s{Step::Release, line};
        const int kind = between(1, 100);
        if (kind <= 30)
            s.q = kRest;
        else if (kind <= 60)
            s.q = between(1, int(base));
        else if (kind <= 70)
            s.q = kWhole;
        else if (kind <= 80)
            s.q = base + between(1, 500);
        else if (kind <= 88)
            s.q = between(1, 60);   // as small as the rounding an earlier version may leave, or a little more
        else if (r.lines[line].measurable()) {
            s.q = between(1, 3) * 1000;
            s.c = between(1, 30);
            s.l = between(10, 150);
        } else {
            s.q = between(1, int(base));
        }
        return s;
    }

    std::unique_ptr<db::Database> reader_;
    operations::ProductionOrders rules_;
};

// ---------------------------------------------------------------------------------------------
// Lines of the generated histories.

Line areaLine(Milli area) { return Line{QStringLiteral("1"), 1, area}; }
Line piecesLine(double pieces) { return Line{QStringLiteral("2"), pieces, 0}; }

QList<Line> linesOf(unsigned seed) {
    std::mt19937 random(seed * 7919u + 17u);
    auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    QList<Line> out;
    const int count = between(1, 100) <= 70 ? 1 : 2;
    for (int i = 0; i < count; ++i) {
        const int kind = between(1, 100);
        if (kind <= 40)
            out << areaLine(10000);
        else if (kind <= 80)
            out << areaLine(between(1, 20000));
        else
            out << piecesLine(between(1, 12));
    }
    return out;
}

TEST_F(ProductionDeliveryHistories, GeneratedHistoriesKeepWhatTheRoundHasOutOutOfTheBalance) {
    const int count = fromEnvironment("TARVO_DELIVERY_HISTORIES", 300);
    const int first = fromEnvironment("TARVO_DELIVERY_FIRST_SEED", 1);
    const bool show = qEnvironmentVariableIsSet("TARVO_DELIVERY_SHOW");
    int wrong = 0, wrongDelivered = 0, delivered = 0, restarted = 0, removedBeforeRestart = 0, besideDelivered = 0;
    QMap<QString, QStringList> byKind;   // failure kind -> the histories, described
    QMap<QString, QStringList> seedsOf;
    for (int i = 0; i < count; ++i) {
        const unsigned seed = unsigned(first + i);
        std::mt19937 lengths(seed);
        History h{QStringLiteral("seed %1").arg(seed), linesOf(seed), {}, seed,
                  std::uniform_int_distribution<int>(4, 16)(lengths)};
        const Walk r = run(h);
        delivered += r.delivered;
        restarted += r.restarted;
        removedBeforeRestart += r.removedBeforeRestart;
        besideDelivered += r.givenBackBesideDelivered;
        if (show)
            std::cout << describe(r).toStdString() << "\n";
        if (!r.failure)
            continue;
        ++wrong;
        wrongDelivered += r.delivered;
        byKind[r.failure->kind] << describe(r);
        seedsOf[r.failure->kind] << QString::number(seed);
    }
    std::cout << wrong << " of " << count << " histories failed (" << wrongDelivered << " with delivery orders); " << delivered
              << " histories had a delivery order take a release, " << restarted << " took a line whole again, "
              << removedBeforeRestart << " removed an item from before such a restart, " << besideDelivered
              << " reversed or removed a release of a line a delivery order had taken from\n";
    QStringList summary;
    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it) {
        const QStringList seeds = seedsOf.value(it.key());
        std::cout << "  " << it.key().toStdString() << ": " << it.value().size() << " histories (seeds "
                  << seeds.mid(0, 30).join(u' ').toStdString() << (seeds.size() > 30 ? " ..." : "") << ")\n";
        summary << QStringLiteral("%1 (%2 histories), the first:\n%3").arg(it.key()).arg(it.value().size()).arg(it.value().first());
    }
    EXPECT_EQ(wrong, 0) << wrong << " of " << count << " histories failed (" << wrongDelivered << " with delivery orders):\n"
                        << summary.join(QStringLiteral("\n\n")).toStdString();
}

// The history that first showed a delivered release forgotten, and the places a delivered release
// can stand in its line's rounds: in the round that goes on, in a round before the last restart,
// beside a release reversed, on two lines taken by one delivery order.
TEST_F(ProductionDeliveryHistories, WrittenHistories) {
    auto typed = [](Milli q, int line = 0) { return Step{Step::Release, line, q}; };
    auto rest = [](int line = 0) { return Step{Step::Release, line, kRest}; };
    auto removeItem = [](int which) { return Step{Step::RemoveItem, 0, 0, 0, 0, which}; };
    auto removeOrder = [](int which) { return Step{Step::RemoveOrder, 0, 0, 0, 0, which}; };
    const Step generate{Step::Generate}, deliver{Step::Deliver}, reverse{Step::Reverse};
    const QList<Line> tenMetres{areaLine(10000)};
    QList<History> cases = {
        {QStringLiteral("10 m2 released whole and generated, 3 again taken by a delivery order, 2 generated, the 10 removed: "
                        "5 left"),
         tenMetres, {rest(), generate, typed(3000), deliver, typed(2000), generate, removeItem(0)}},
        {QStringLiteral("10 m2: 4 taken by a delivery order, 6 generated, the 6 removed: 6 left"),
         tenMetres, {typed(4000), deliver, typed(6000), generate, removeItem(1)}},
        {QStringLiteral("10 m2: 6 generated, 4 taken by a delivery order, the whole again generated, the 6 removed: nothing "
                        "left"),
         tenMetres, {typed(6000), generate, typed(4000), deliver, rest(), generate, removeItem(0)}},
        {QStringLiteral("10 m2 taken whole by a delivery order, 3 again generated and removed: the whole line again"),
         tenMetres, {rest(), deliver, typed(3000), generate, removeItem(1)}},
        {QStringLiteral("10 m2: 3 taken by a delivery order, 2 waiting reversed: 7 left"),
         tenMetres, {typed(3000), deliver, typed(2000), reverse}},
        {QStringLiteral("10 m2 released whole and generated, 3 again taken by a delivery order, 2 waiting reversed, the 10 "
                        "removed: 7 left"),
         tenMetres, {rest(), generate, typed(3000), deliver, typed(2000), reverse, removeItem(0)}},
        {QStringLiteral("6 pieces: 2 generated, 4 taken by a delivery order, 6 again generated, its production order "
                        "removed (the whole line again), then the 2's (nothing given back)"),
         {piecesLine(6)}, {typed(2000), generate, typed(4000), deliver, rest(), generate, removeOrder(2), removeOrder(0)}},
        // The same figures on the line and its rows, the rounds told apart only by when the
        // delivery orders came: the second 5 generated is of the round before, or of the last.
        {QStringLiteral("10 m2: 5 and 5 generated, 5 and 5 again taken by delivery orders, the second 5 generated removed: "
                        "nothing left"),
         tenMetres, {typed(5000), generate, typed(5000), generate, typed(5000), deliver, typed(5000), deliver, removeItem(1)}},
        {QStringLiteral("10 m2: 5 generated, 5 taken by a delivery order, 5 again generated, 5 taken by a delivery order, "
                        "the second 5 generated removed: 5 left"),
         tenMetres, {typed(5000), generate, typed(5000), deliver, typed(5000), generate, typed(5000), deliver, removeItem(2)}},
        {QStringLiteral("two lines of 10 m2, 3 and 5 taken by one delivery order, 2 of the first generated and removed"),
         {areaLine(10000), areaLine(10000)},
         {typed(3000, 0), typed(5000, 1), deliver, typed(2000, 0), generate, removeItem(2)}},
        {QStringLiteral("two lines of 10 m2 released whole and generated, 4 and 10 again, one delivery order, the first "
                        "production order removed"),
         {areaLine(10000), areaLine(10000)},
         {rest(0), rest(1), generate, typed(4000, 0), rest(1), deliver, removeOrder(0)}},
    };
    // A delivered release as small as the rounding an earlier version's items may leave is no
    // rounding: what a reversal or a removal beside it gives back leaves it out.
    for (const Milli small : {1, 4, 28, 49, 50, 51}) {
        const QString taken = QStringLiteral("10 m2: %1 taken by a delivery order, 2 ").arg(n3(small));
        cases << History{taken + QStringLiteral("waiting reversed"), tenMetres, {typed(small), deliver, typed(2000), reverse}}
              << History{taken + QStringLiteral("generated and removed"), tenMetres,
                         {typed(small), deliver, typed(2000), generate, removeItem(1)}}
              << History{taken + QStringLiteral("generated, the rest again, the 2 removed"), tenMetres,
                         {typed(small), deliver, typed(2000), generate, rest(), generate, removeItem(1)}};
    }
    for (const History& h : cases) {
        SCOPED_TRACE(h.name.toStdString());
        const Walk r = run(h);
        EXPECT_FALSE(r.failure) << describe(r).toStdString();
    }
}

} // namespace productiondeliveries
