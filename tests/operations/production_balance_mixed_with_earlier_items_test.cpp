// Hand-made histories of a sale order's lines through the production operations, mixing items that
// version 0.1 generated (their quantity kept to two decimals, nothing of what they took kept) with
// releases made now: releases of pieces with their measures on lines sold by area, lines of pieces
// without an area, a release waiting while older items are removed, a release reversed after a
// removal, restarts made one after the other, and production orders of several lines removed.
//
// Each line is followed by a model kept from the history's own figures: a line's balance is its
// whole (its area, or its quantity without one) less what the releases of its last round still
// hold out, a round starting when a release meets a balance of nothing and takes the whole again.
// After every step each line is checked:
// - 0 <= M2_SALDO <= whole, and M2_SALDO <= whole less what this round has out, to the half
//   thousandth, whatever version made the releases;
// - M2_SALDO is the model's, to the half thousandth, widened by half a hundredth for each item of
//   0.1 whose thousandths the line's figures cannot tell (written in the case);
// - M2_SAIDA and QTDE_E never below 0, and 0 once nothing of the line is out; then the balance is
//   the whole line;
// - a release is accepted exactly when it fits the balance it takes from.
// After its steps, every line with nothing out takes a release of its whole.

#include "ProductionFixture.h"

#include "operations/OperationRefusal.h"
#include "operations/ProductionOrders.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/U_DM.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace mixedwithearlieritems {

using namespace productiontest;

constexpr double kHalfThousandth = 0.0005;
constexpr double kHalfHundredth = 0.005;

QString n3(double v) { return QString::number(v, 'f', 3); }

struct LineDef {
    QString kind = QStringLiteral("1");
    double qtde = 1, area = 0;
    QList<double> earlier;   // version 0.1's releases, each generated in a production order of its own
};

LineDef byArea(double area, QList<double> earlier = {}) { return {QStringLiteral("1"), 1, area, earlier}; }
LineDef pieces(double qtde, QList<double> earlier = {}) { return {QStringLiteral("2"), qtde, 0, earlier}; }

struct Step {
    enum Kind { Release, Reverse, Generate, RemoveItem, RemoveOrder } kind = Release;
    int line = 0;
    double q = 0, c = 0, l = 0;
    int item = 0;   // the item's place: version 0.1's first, then in the order generated
};

Step rel(double q, int line = 0) { return {Step::Release, line, q}; }
Step relm(double q, double c, double l, int line = 0) { return {Step::Release, line, q, c, l}; }
Step rev(int line = 0) { return {Step::Reverse, line}; }
Step gen() { return {Step::Generate}; }
Step rm(int item) { return {Step::RemoveItem, 0, 0, 0, 0, item}; }
Step rmOrder(int item) { return {Step::RemoveOrder, 0, 0, 0, 0, item}; }

struct Case {
    const char* name;
    QList<LineDef> lines;
    QList<Step> steps;
    int untold = 0;   // items of 0.1 whose thousandths the figures cannot tell
};

struct Held {
    double q = 0, took = 0;
    int round = 0;
};

struct ModelLine {
    LineDef def;
    int key = 0;
    int round = 0;
    std::optional<Held> waiting;
    bool touched = false;   // released at least once; a line never released keeps its stored 0
    double whole() const { return def.area > 0 ? def.area : def.qtde; }
};

struct ModelItem {
    int key = 0, po = 0, line = 0;
    Held held;
    bool removed = false;
};

class MixedWithEarlierItems : public ProductionFixture {
protected:
    MixedWithEarlierItems() : reader_(t.attachAnother()), rules_(dm->IBDatabase1()) {}

    QList<ModelLine> model_;
    QList<ModelItem> items_;
    int order_ = 0, orders_ = 0;
    QStringList log_;

    double outThisRound(int index) const {
        const ModelLine& m = model_[index];
        double out = m.waiting && m.waiting->round == m.round ? m.waiting->took : 0;
        for (const ModelItem& it : items_)
            if (!it.removed && it.line == index && it.held.round == m.round)
                out += it.held.took;
        return out;
    }
    bool anythingOut(int index) const {
        if (model_[index].waiting)
            return true;
        for (const ModelItem& it : items_)
            if (!it.removed && it.line == index)
                return true;
        return false;
    }
    double balance(int index) const { return model_[index].whole() - outThisRound(index); }

    QVariantMap row(int index) { return line(index); }

    void writeEarlier(int index, double q) {
        ModelLine& m = model_[index];
        double base = balance(index);
        if (base < kHalfThousandth) {
            ++m.round;
            base = m.whole();
        }
        double saida = 0, qtdeE = 0;
        for (const ModelItem& it : items_)
            if (it.line == index && !it.removed) {
                saida += it.held.took;
                qtdeE += it.held.q;
            }
        exec(QStringLiteral("update MOVIMENTO1 set OS = 'G', QTDE_SAIDA = :P1, M2_SAIDA = :P2, QTDE_PR = :P1, "
                            "QTDE_E = :P3, COMPRIMENTO_E = 0, LARGURA_E = 0, QTDE_M2_E = 0, COMP_LAN = 0, "
                            "LARG_LAN = 0, QTDE_LAN = :P1, M2_SALDO = :P4 where I_VENDAS = :P5"),
             {q, saida + q, qtdeE + q, base - q, m.key});
        const int po = addEarlierProductionOrder(order_, ++orders_, 100.0 * q / m.whole());
        // That version kept the quantity to two decimals, rounded as typed.
        const double kept = std::floor(std::round(q * 1000) / 10 + 0.5) / 100;
        const int key = addEarlierItem(po, 1, kept, m.key, 100 + index, m.def.kind);
        items_ << ModelItem{key, po, index, Held{q, q, m.round}};
        log_ << QStringLiteral("0.1 released %1 of line %2 (item %3)").arg(n3(q)).arg(index).arg(items_.size() - 1);
    }

    void start(const Case& c) {
        QList<SaleLine> sale;
        for (const LineDef& d : c.lines)
            sale << SaleLine{QStringLiteral("PECA"), d.kind, d.qtde, d.area, 100};
        order_ = addSaleOrder(sale, 100.0 * c.lines.size(), 0);
        for (int i = 0; i < c.lines.size(); ++i)
            model_ << ModelLine{c.lines[i], lines[i], 0, std::nullopt, !c.lines[i].earlier.isEmpty()};
        for (int i = 0; i < c.lines.size(); ++i)
            for (double q : c.lines[i].earlier)
                writeEarlier(i, q);
    }

    std::optional<QString> attempt(const std::function<void()>& work) {
        try {
            work();
            return std::nullopt;
        } catch (const operations::OperationRefusal& e) {
            return e.text();
        }
    }

    void doRelease(const Step& s) {
        ModelLine& m = model_[s.line];
        const bool measured = m.def.kind == QLatin1String("1") && m.def.area > 0 && s.c > 0 && s.l > 0;
        const double took = measured ? s.q * s.c * s.l : s.q;
        double base = balance(s.line);
        const bool restart = base < kHalfThousandth;
        if (restart)
            base = m.whole();
        const bool fits = !m.waiting && took <= base + kHalfThousandth;
        const QString what = QStringLiteral("release %1%2 of line %3 (balance taken from %4)")
                                 .arg(n3(s.q), measured ? QStringLiteral(" x %1 x %2").arg(n3(s.c), n3(s.l)) : QString())
                                 .arg(s.line)
                                 .arg(n3(base));
        log_ << what;
        const auto refusal = attempt([&] { rules_.release(order_, m.key, s.q, s.c, s.l); });
        if (fits) {
            EXPECT_FALSE(refusal) << what.toStdString() << " refused: " << refusal.value_or(QString()).toStdString();
            if (refusal)
                return;
            if (restart)
                ++m.round;
            m.waiting = Held{s.q, took, m.round};
            m.touched = true;
        } else {
            EXPECT_TRUE(refusal) << what.toStdString() << " accepted, passing the balance";
            if (!refusal) {   // follow the program so the later steps stay meaningful
                if (restart)
                    ++m.round;
                m.waiting = Held{s.q, took, m.round};
                m.touched = true;
            }
        }
    }

    void doGenerate() {
        log_ << QStringLiteral("generate");
        const operations::GeneratedOrder g = rules_.generate(order_, QDate::currentDate());
        ++orders_;
        db::Transaction tr(*reader_);
        db::Statement st(tr, QStringLiteral("select CODIGO, N_ITEM from MOVIPRO1 where N_VENDA = :K order by SEQUENCIA"));
        st.bind(QStringLiteral("K"), g.codigo);
        st.openCursor();
        while (st.fetch()) {
            const QVariantMap r = st.rowValues();
            const int lineKey = r.value(QStringLiteral("N_ITEM")).toInt();
            for (int i = 0; i < model_.size(); ++i)
                if (model_[i].key == lineKey && model_[i].waiting) {
                    items_ << ModelItem{r.value(QStringLiteral("CODIGO")).toInt(), g.codigo, i, *model_[i].waiting};
                    model_[i].waiting.reset();
                    log_ << QStringLiteral("  item %1 of line %2").arg(items_.size() - 1).arg(i);
                }
        }
    }

    void check(const Case& c) {
        const double play = kHalfThousandth + c.untold * kHalfHundredth;
        for (int i = 0; i < model_.size(); ++i) {
            const QVariantMap r = row(i);
            const double saldo = r.value(QStringLiteral("M2_SALDO")).toDouble();
            const double saida = r.value(QStringLiteral("M2_SAIDA")).toDouble();
            const double qtdeE = r.value(QStringLiteral("QTDE_E")).toDouble();
            const QString os = r.value(QStringLiteral("OS")).toString();
            const double whole = model_[i].whole();
            const std::string where = QStringLiteral("line %1 after: %2\n  M2_SALDO %3 M2_SAIDA %4 QTDE_E %5 OS '%6'; expected "
                                                     "M2_SALDO %7 (this round out %8)")
                                          .arg(i)
                                          .arg(log_.join(QStringLiteral("; ")))
                                          .arg(QString::number(saldo, 'g', 12), QString::number(saida, 'g', 12),
                                               QString::number(qtdeE, 'g', 12), os)
                                          .arg(n3(balance(i)), n3(outThisRound(i)))
                                          .toStdString();
            EXPECT_GE(saldo, -kHalfThousandth) << where;
            EXPECT_LE(saldo, whole + kHalfThousandth) << where;
            EXPECT_LE(saldo, whole - outThisRound(i) + kHalfThousandth) << where;
            if (model_[i].touched) {
                EXPECT_NEAR(saldo, balance(i), play) << where;
            }
            EXPECT_GE(saida, -kHalfThousandth) << where;
            EXPECT_GE(qtdeE, -kHalfThousandth) << where;
            EXPECT_EQ(os == QLatin1String("X"), model_[i].waiting.has_value()) << where;
            if (!anythingOut(i)) {
                EXPECT_NEAR(saida, 0, kHalfThousandth) << where;
                EXPECT_NEAR(qtdeE, 0, kHalfThousandth) << where;
                if (model_[i].touched) {
                    EXPECT_NEAR(saldo, whole, kHalfThousandth) << where;
                }
            }
        }
    }

    void run(const Case& c) {
        start(c);
        check(c);
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case Step::Release:
                doRelease(s);
                break;
            case Step::Reverse: {
                log_ << QStringLiteral("reverse line %1").arg(s.line);
                const auto refusal = attempt([&] { rules_.reverseRelease(model_[s.line].key); });
                EXPECT_EQ(refusal.has_value(), !model_[s.line].waiting) << log_.join(QStringLiteral("; ")).toStdString();
                model_[s.line].waiting.reset();
                break;
            }
            case Step::Generate:
                doGenerate();
                break;
            case Step::RemoveItem: {
                log_ << QStringLiteral("remove item %1").arg(s.item);
                ASSERT_FALSE(attempt([&] { rules_.removeItem(items_[s.item].key); }));
                items_[s.item].removed = true;
                break;
            }
            case Step::RemoveOrder: {
                const int po = items_[s.item].po;
                log_ << QStringLiteral("remove the production order of item %1").arg(s.item);
                ASSERT_FALSE(attempt([&] { rules_.removeOrder(po); }));
                for (ModelItem& it : items_)
                    if (it.po == po)
                        it.removed = true;
                break;
            }
            }
            check(c);
        }
        for (int i = 0; i < model_.size(); ++i) {
            if (anythingOut(i))
                continue;
            const double whole = model_[i].whole();
            log_ << QStringLiteral("release the whole %1 of line %2").arg(n3(whole)).arg(i);
            const auto refusal = attempt([&] { rules_.release(order_, model_[i].key, whole, 0, 0); });
            EXPECT_FALSE(refusal) << "the whole line " << i << " refused after: " << log_.join(QStringLiteral("; ")).toStdString()
                                  << "\n  " << refusal.value_or(QString()).toStdString();
            if (!refusal) {
                EXPECT_NEAR(row(i).value(QStringLiteral("M2_SALDO")).toDouble(), 0, kHalfThousandth)
                    << "line " << i << " released whole";
            }
        }
    }

    std::unique_ptr<db::Database> reader_;
    operations::ProductionOrders rules_;
};

const QList<Case>& cases() {
    static const QList<Case> all{
        // Version 0.1 released a line of 2,345 m2 as 1,17 + 1,17, the 0,005 left released now.
        {"halves of 0.1 and the rest now, removed first to last",
         {byArea(2.345, {1.17, 1.17})}, {rel(0.005), gen(), rm(0), rm(1), rm(2)}},
        {"halves of 0.1 and the rest now, removed last to first",
         {byArea(2.345, {1.17, 1.17})}, {rel(0.005), gen(), rm(2), rm(1), rm(0)}},
        {"halves of 0.1 and the rest now, the middle removed first, the whole refused while any is out",
         {byArea(2.345, {1.17, 1.17})}, {rel(0.005), gen(), rm(1), rel(2.345), rel(1.17), gen(), rm(2), rm(0), rm(3)}},
        // Third decimals of 0.1's items in one round: 1,236 kept 1,24 and 0,5.
        {"0.1's 1,236 and 0,5 with the rest now, removed in every place",
         {byArea(3, {1.236, 0.5})}, {rel(1.264), gen(), rm(0), rm(2), rm(1)}, 2},
        {"0.1's 1,235 and 1,765 filling the line, the first removed then the second",
         {byArea(3, {1.235, 1.765})}, {rm(0), rel(1.24), rm(1)}, 2},
        // A release of pieces with their measures beside an item of 0.1.
        {"0.1's half of a top and two pieces of 1,0 x 0,6 now, removed and released as one piece of 2,0 x 0,6",
         {byArea(2.4, {1.2})}, {relm(2, 1.0, 0.6), gen(), rm(0), relm(1, 2.0, 0.6), gen(), rm(1), rm(2)}},
        {"pieces whose area passes the balance beside 0.1's item are refused, those that fit accepted",
         {byArea(2.4, {1.2})}, {relm(3, 1.0, 0.5), relm(2, 1.0, 0.6), gen(), rm(1), rm(0)}},
        {"a top released whole by measures, then a restart of one piece, both removed",
         {byArea(2.4)}, {relm(2, 2.0, 0.6), gen(), relm(1, 1.0, 0.5), gen(), rm(0), rm(1)}},
        // Lines of pieces, without an area.
        {"a line of 5 pieces: 0.1's 2, the 3 left now, a restart of 5, removals of the old round first",
         {pieces(5, {2})}, {rel(3), gen(), rel(5), gen(), rm(0), rm(1), rm(2)}},
        {"a line of 3 pieces released one by one by 0.1 and now, the middle removed first",
         {pieces(3, {1, 1})}, {rel(1), gen(), rm(1), rm(2), rm(0)}},
        // A release waiting while older items are removed.
        {"a release waiting while 0.1's item and an earlier item are removed",
         {byArea(3, {1.234})}, {rel(1), gen(), rel(0.5), rm(0), rm(1), gen(), rm(2)}},
        {"a restart waiting while the items of the round before are removed",
         {byArea(2.345, {1.17})}, {rel(1.175), gen(), rel(0.001), rm(0), rm(1), gen(), rm(2)}},
        // A release reversed after a removal.
        {"a release reversed after 0.1's item of the same round is removed",
         {byArea(10, {6})}, {rel(3), rm(0), rev(), rel(10), rev()}},
        {"a restart reversed after the item of the round before is removed",
         {byArea(10, {6})}, {rel(4), gen(), rel(3), rm(1), rev(), rm(0)}},
        // Restarts made one after the other now, after 0.1's rounds.
        {"0.1 released 10 of 10, then 10 and 10 again now, the middle removed first",
         {byArea(10, {10})}, {rel(10), gen(), rel(10), gen(), rm(1), rm(0), rm(2)}},
        {"0.1 released 2,345 whole, then 2,345 and 0,001 as restarts now, the latest removed first",
         {byArea(2.345, {2.345})}, {rel(2.345), gen(), rel(0.001), gen(), rm(2), rel(2.345), rev(), rm(0), rm(1)}},
        {"0.1 released 6 and 4 of 10, 3 as a restart now, the 6 removed: the 10 refused, 7 accepted",
         {byArea(10, {6, 4})}, {rel(3), gen(), rm(0), rel(10), rel(7), gen(), rm(1), rm(2), rm(3)}},
        {"0.1 released 5 whole, restarts of 0,002 and 0,003 now, removed oldest first",
         {byArea(5, {5})}, {rel(0.002), gen(), rel(0.003), gen(), rm(0), rm(1), rm(2)}},
        {"9,999 m2 released 9,99 by 0.1, the 0,009 left now, a restart of 0,001, removals of the old round",
         {byArea(9.999, {9.99})}, {rel(0.009), gen(), rel(0.001), gen(), rm(0), rm(1), rel(9.999), rel(9.998), gen(), rm(2), rm(3)}},
        {"thousandths of 10 m2: 9,999 and 0,001, a restart of 0,001, the rest released and all removed",
         {byArea(10)}, {rel(9.999), gen(), rel(0.001), gen(), rel(0.001), gen(), rm(0), rm(1), rel(10), rel(9.999), gen(), rm(3), rm(2)}},
        // Production orders holding several lines.
        {"a production order of a 0.1 line of area and a 0.1 line of pieces removed, then 0.1's items",
         {byArea(2.345, {1.17}), pieces(4, {1})}, {rel(1.175, 0), rel(3, 1), gen(), rmOrder(2), rm(0), rm(1)}},
        {"two production orders of two lines, the second of restarts, removed oldest first",
         {byArea(10), byArea(2.345)},
         {rel(10, 0), rel(2.345, 1), gen(), rel(3, 0), rel(0.001, 1), gen(), rmOrder(0), rel(10, 0), rmOrder(2), rev(0)}},
        {"a production order of two lines, one of them released again and waiting, removed",
         {byArea(9.999, {4.5}), pieces(2)}, {rel(5.499, 0), rel(2, 1), gen(), rel(1, 1), rmOrder(1), rm(0), rev(1)}},
    };
    return all;
}

class Cases : public MixedWithEarlierItems, public ::testing::WithParamInterface<int> {};

TEST_P(Cases, KeepTheBalanceWithinWhatThisRoundHasOutAndTheWholeReleasable) {
    const Case& c = cases()[GetParam()];
    SCOPED_TRACE(c.name);
    run(c);
}

INSTANTIATE_TEST_SUITE_P(Lines, Cases, ::testing::Range(0, int(cases().size())));

} // namespace mixedwithearlieritems
