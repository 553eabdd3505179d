// Generated histories of one line sold by area: releases of three decimals (a part, the rest, more
// than the rest; with measures or without), reversals, generations and removals of production
// items, in any order, checked after every step against a model kept in whole thousandths (of
// areas in billionths, q × c × l) that shares nothing with the program. A reversal or a removal
// gives back what its release took, never more than the line's round has out; a line released to
// its last thousandth takes its whole again.
//
// TARVO_RELEASE_SEEDS=N runs seeds 1 to N instead of the fixed ones.

#include "ProductionFixture.h"

#include "operations/OperationRefusal.h"
#include "operations/ProductionOrders.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/FirstValue.h"

#include <QDate>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace productiontest;

namespace {

// Figures in billionths: a thousandth is 1.000.000.
using Billionths = std::int64_t;
constexpr Billionths kThousandth = 1'000'000;

double asDouble(Billionths b) { return static_cast<double>(b) / 1e9; }

// A release as typed: q and, with measures, c and l, each in thousandths.
struct Typed {
    int q = 0, c = 0, l = 0;
    bool measured() const { return c > 0 && l > 0; }
    // What it takes of a line sold by area: the pieces' area with measures, else the quantity.
    Billionths taken() const {
        return measured() ? Billionths(q) * c * l : Billionths(q) * kThousandth;
    }
    Billionths piecesArea() const { return Billionths(q) * c * l; }
};

// The line as the production order states it: the balance starts from the whole area whenever nothing
// is left of it to the thousandth; a release past it is refused; a reversal and a removal give
// back what the release took. The balance is what is still to release, never below 0 nor above the
// area: a release within the half thousandth past it leaves nothing. It is the area less what the
// releases since the last restart (a release of the whole again) still hold, so a removal gives
// back no more than leaves the area less what the releases after it still hold: those are of the
// round, or the removed release's round went on after it, and one of a round before the last
// restart gives back nothing.
struct Line {
    Billionths area = 0;
    Billionths saldo = 0, saida = 0, qtdeE = 0, m2E = 0;   // qtdeE in billionths of a piece
    QString os;
    std::optional<Typed> waiting;
    std::vector<Typed> items;   // in the order they were generated

    Billionths base() const { return saldo >= kThousandth / 2 ? saldo : area; }
    bool release(const Typed& t) {
        if (os == QLatin1String("X") || t.taken() > base() + kThousandth / 2)
            return false;
        saldo = std::max<Billionths>(base() - t.taken(), 0);
        move(t, +1);
        waiting = t;
        os = QStringLiteral("X");
        return true;
    }
    bool reverse() {
        if (!waiting)
            return false;
        saldo = std::min(saldo + waiting->taken(), area);
        move(*waiting, -1);
        waiting.reset();
        os.clear();
        return true;
    }
    bool generate() {
        if (!waiting)
            return false;
        items.push_back(*waiting);
        waiting.reset();
        os = QStringLiteral("G");
        return true;
    }
    void remove(std::size_t i) {
        Billionths later = waiting ? waiting->taken() : 0;
        for (std::size_t j = i + 1; j < items.size(); ++j)
            later += items[j].taken();
        saldo = std::min({saldo + items[i].taken(), area, std::max(saldo, area - later)});
        move(items[i], -1);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        if (!waiting)
            os.clear();
    }
    void move(const Typed& t, int sign) {
        saida += sign * t.taken();
        qtdeE += sign * Billionths(t.q) * kThousandth;
        m2E += sign * t.piecesArea();
    }
};

QString decimal(int thousandths) { return QString::number(thousandths / 1000.0, 'f', 3); }

class ProductionReleaseModel : public ProductionFixture {
protected:
    void playHistory(unsigned seed);

    // The line's figures and its production items against the model.
    void expectAsModel(const Line& m) {
        const QVariantMap l = line(0);
        EXPECT_EQ(l.value(QStringLiteral("OS")).toString(), m.os);
        EXPECT_NEAR(l.value(QStringLiteral("M2_SALDO")).toDouble(), asDouble(m.saldo), 1e-9);
        EXPECT_NEAR(l.value(QStringLiteral("M2_SAIDA")).toDouble(), asDouble(m.saida), 1e-9);
        EXPECT_NEAR(l.value(QStringLiteral("QTDE_E")).toDouble(), asDouble(m.qtdeE), 1e-9);
        EXPECT_NEAR(l.value(QStringLiteral("QTDE_M2_E")).toDouble(), asDouble(m.m2E), 1e-9);
        const QList<QVariantMap> items = rows(
            QStringLiteral("select QTDE, QTDE_LAN, M2_SAIDA from MOVIPRO1 where N_ITEM = %1 order by CODIGO").arg(lines[0]));
        ASSERT_EQ(static_cast<std::size_t>(items.size()), m.items.size());
        for (std::size_t i = 0; i < m.items.size(); ++i) {
            const Typed& typed = m.items[i];
            const QVariantMap& item = items[static_cast<qsizetype>(i)];
            // The quantity to its column's two decimals, the half rounded up; as typed beside it.
            EXPECT_NEAR(item.value(QStringLiteral("QTDE")).toDouble(), ((typed.q + 5) / 10) / 100.0, 1e-9) << i;
            EXPECT_NEAR(item.value(QStringLiteral("QTDE_LAN")).toDouble(), typed.q / 1000.0, 1e-12) << i;
            EXPECT_NEAR(item.value(QStringLiteral("M2_SAIDA")).toDouble(), asDouble(typed.taken()), 1e-9) << i;
        }
    }
    QList<QVariantMap> rows(const QString& sql) {
        QList<QVariantMap> out;
        db::Transaction tr(t.db());
        db::Statement st(tr, sql);
        st.openCursor();
        while (st.fetch()) {
            QVariantMap row;
            for (int i = 0; i < st.columns().size(); ++i)
                row.insert(st.columns()[i].name, st.value(i));
            out << row;
        }
        return out;
    }
};

void ProductionReleaseModel::playHistory(unsigned seed) {
    std::mt19937 random(seed);
    auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    Line m;
    const int areaThousandths = between(1, 9999);
    m.area = Billionths(areaThousandths) * kThousandth;
    const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 1, areaThousandths / 1000.0, 1000}});
    operations::ProductionOrders orders(t.db());
    enum Step { Release, Generate, Reverse, Remove };
    const int steps = between(1, 10);
    for (int step = 0; step < steps; ++step) {
        std::string did;
        bool written = false;
        // Mostly what moves a history on (a release waiting is generated, or reversed; a line with
        // nothing waiting is released), sometimes what is refused.
        const int roll = between(1, 100);
        Step what = m.waiting ? (roll <= 60 ? Generate : roll <= 75 ? Reverse : roll <= 85 ? Release : Remove)
                              : (roll <= 70 ? Release : roll <= 75 ? Generate : roll <= 80 ? Reverse : Remove);
        if (what == Remove && m.items.empty())
            what = Release;
        try {
            if (what == Release) {
                Typed typed;
                const Billionths base = m.base();
                const int kind = between(1, 100);
                if (kind <= 35) {   // the rest, to the thousandth
                    typed.q = static_cast<int>(base / kThousandth);
                } else if (kind <= 70) {   // a part of it
                    typed.q = between(1, std::max(1, static_cast<int>(base / kThousandth)));
                } else if (kind <= 80) {   // more than the rest
                    typed.q = static_cast<int>(base / kThousandth) + between(1, 500);
                } else {   // pieces with their measures
                    typed.q = between(0, 1) ? between(1, 3) * 1000 : between(1, 3000);
                    typed.c = between(100, 3000);
                    typed.l = between(100, 3000);
                }
                if (typed.q == 0)
                    typed.q = 1;
                did = "release " + decimal(typed.q).toStdString() +
                      (typed.measured() ? " of " + decimal(typed.c).toStdString() + " x " + decimal(typed.l).toStdString()
                                        : std::string());
                written = m.release(typed);
                orders.release(order, lines[0], typed.q / 1000.0, typed.c / 1000.0, typed.l / 1000.0);
            } else if (what == Generate) {
                did = "generation";
                written = m.generate();
                orders.generate(order, QDate(2026, 12, 16));
            } else if (what == Reverse) {
                did = "reversal";
                written = m.reverse();
                orders.reverseRelease(lines[0]);
            } else {
                const std::size_t i = static_cast<std::size_t>(between(0, static_cast<int>(m.items.size()) - 1));
                did = "removal of item " + std::to_string(i + 1);
                const int item = testsupport::firstValue(t.db(), QStringLiteral("select CODIGO from MOVIPRO1 where N_ITEM = %1 "
                                                                              "order by CODIGO rows %2 to %2")
                                                                   .arg(lines[0])
                                                                   .arg(i + 1))
                                     .toInt();
                m.remove(i);
                written = true;
                orders.removeItem(item);
            }
            EXPECT_TRUE(written) << "seed " << seed << ", step " << step + 1 << ": " << did << " was written, not refused";
        } catch (const operations::OperationRefusal& refusal) {
            EXPECT_FALSE(written) << "seed " << seed << ", step " << step + 1 << ": " << did << " was refused: "
                                  << refusal.text().toStdString();
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step + 1) + ": " + did);
        expectAsModel(m);
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace

TEST_F(ProductionReleaseModel, EveryHistoryGivesBackWhatEachReleaseTook) {
    const int seeds = qEnvironmentVariableIntValue("TARVO_RELEASE_SEEDS");
    for (unsigned seed = 1; seed <= static_cast<unsigned>(seeds > 0 ? seeds : 300); ++seed) {
        playHistory(seed);
        if (HasFailure())
            break;
    }
}
