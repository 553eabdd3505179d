// Production releases written by earlier versions, brought up to date by the owner's start of this
// version (schema/fills/MOVIPRO1.M2_SAIDA.sql), then reversed and removed here: each line's balance
// comes back to what it was before each release. The earlier versions' writes are played as they
// wrote them: the first builds of 0.1 took the quantity typed from the balance; the last builds of
// 0.1 took a release with measures as its pieces' area but kept the quantity as its working value,
// and both left the item's M2_SAIDA 0; version 0.2 (this version's own rules) keeps what a release
// took, and its generation copies the working value into the item.

#include "ProductionFixture.h"

#include "operations/ProductionOrders.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/ConnectionFailure.h"
#include "shell/DatabaseVersion.h"
#include "shell/U_DM.h"
#include "shell/WorkstationSettings.h"
#include "support/FirstValue.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

using namespace productiontest;

namespace {

enum class Era { First01, Last01, V02 };

const char* eraName(Era era) {
    switch (era) {
    case Era::First01: return "primeiras de 0.1";
    case Era::Last01: return "última 0.1";
    case Era::V02: return "0.2";
    }
    return "?";
}

// A line of 10 m² and 1.000,00, released up to three times: release i (0, 1, 2) of one piece, of
// 2,0 × 0,6 / 0,7 / 0,9 with measures (1,2 / 1,4 / 1,8 m², each differing from the piece's count by
// a figure no other sum of them makes), or of 1 m² without. At most 4,4 m² is ever out, so no
// release empties the balance.
constexpr double kArea = 10;
constexpr double kLengths[] = {0.6, 0.7, 0.9};

struct ReleaseEvent {
    Era era;
    bool measured;
    std::optional<Era> generatedBy;   // none: the last release, still waiting at the upgrade
};

// How a release still waiting at the upgrade is undone on this version.
enum class Undo { Reversal, GenerationAndRemoval };

struct History {
    std::vector<ReleaseEvent> releases;
    Undo undo = Undo::Reversal;

    std::string describe() const {
        std::string out;
        for (const ReleaseEvent& r : releases) {
            out += std::string(r.measured ? "[com medidas " : "[sem medidas ") + eraName(r.era);
            out += r.generatedBy ? std::string(", gerada na ") + eraName(*r.generatedBy) + "]" : std::string(", aguardando]");
        }
        if (!releases.back().generatedBy)
            out += undo == Undo::Reversal ? " estornada" : " gerada e excluída";
        return out;
    }
};

// Every history whose events follow the versions' order: first builds of 0.1, then its last
// builds, then 0.2, one release waiting at a time.
std::vector<History> everyHistory() {
    std::vector<History> out;
    const Era eras[] = {Era::First01, Era::Last01, Era::V02};
    std::function<void(History, Era, int)> grow = [&](History h, Era from, int left) {
        for (const Era era : eras) {
            if (era < from)
                continue;
            for (const bool measured : {true, false}) {
                // The last release left waiting, undone either way.
                for (const Undo undo : {Undo::Reversal, Undo::GenerationAndRemoval}) {
                    History waiting = h;
                    waiting.releases.push_back({era, measured, std::nullopt});
                    waiting.undo = undo;
                    out.push_back(waiting);
                }
                for (const Era by : eras) {
                    if (by < era)
                        continue;
                    History generated = h;
                    generated.releases.push_back({era, measured, by});
                    out.push_back(generated);
                    if (left > 1)
                        grow(generated, by, left - 1);
                }
            }
        }
    };
    grow({}, Era::First01, 3);
    return out;
}

class EarlierReleases : public ProductionFixture {
protected:
    EarlierReleases() : orders(t.db()) {}

    // A release as the earlier builds of 0.1 wrote it (the quantity, or for the last builds the
    // pieces' area, out of the balance; the quantity kept as the working value).
    void releaseAs01(Era era, int line, double q, double c, double l) {
        const double area = testsupport::firstValue(t.db(), QStringLiteral("select QTDE_M2 from MOVIMENTO1 where I_VENDAS = %1")
                                                                .arg(line))
                                .toDouble();
        const double taken = era == Era::Last01 ? operations::releasedAmount(area, q, c, l) : q;
        db::Transaction tr(t.db());
        db::Statement st(tr, QStringLiteral(
            "update MOVIMENTO1 set OS = 'X', QTDE_SAIDA = :Q, M2_SAIDA = coalesce(M2_SAIDA, 0) + :R, QTDE_PR = :Q, "
            "QTDE_E = coalesce(QTDE_E, 0) + :Q, COMPRIMENTO_E = :C, LARGURA_E = :L, "
            "QTDE_M2_E = coalesce(QTDE_M2_E, 0) + :M2, COMP_LAN = :C, LARG_LAN = :L, QTDE_LAN = :Q, "
            "M2_SALDO = case when M2_SALDO > 0 then M2_SALDO when QTDE_M2 > 0 then QTDE_M2 "
            "else coalesce(QTDE, 0) end - :R where I_VENDAS = :LINE and (OS is null or OS <> 'X')"));
        st.bind(QStringLiteral("Q"), q);
        st.bind(QStringLiteral("C"), c);
        st.bind(QStringLiteral("L"), l);
        st.bind(QStringLiteral("M2"), q * c * l);
        st.bind(QStringLiteral("R"), taken);
        st.bind(QStringLiteral("LINE"), line);
        st.execute();
        ASSERT_EQ(st.affectedRows(), 1u);
        tr.commit();
    }
    // A generation as version 0.1 wrote it: the item's M2_SAIDA 0.
    void generateAs01(int order) {
        db::Transaction tr(t.db());
        const int codigo = static_cast<int>(tr.genId(QStringLiteral("GEN_MOVIPRO_ID")));
        for (const QString& sql :
             {QStringLiteral("insert into MOVIPRO (CODIGO, N_VENDA, SEQUENCIA, DATA) select :C, :O, "
                             "coalesce(max(SEQUENCIA), 0) + 1, current_timestamp from MOVIPRO where N_VENDA = :O"),
              QStringLiteral("insert into MOVIPRO1 (CODIGO, N_VENDA, SEQUENCIA, QTDE, M2_SAIDA, M2_SALDO, M2_LANC, DATA, "
                             "N_ITEM, COMPRIMENTO, LARGURA) select gen_id(GEN_MOVIPRO1_ID, 1), :C, 1, QTDE_PR, 0, 0, "
                             "coalesce(COMP_LAN, 0) * coalesce(LARG_LAN, 0) * coalesce(QTDE_LAN, 0), current_timestamp, "
                             "I_VENDAS, COMP_LAN, LARG_LAN from MOVIMENTO1 where N_VENDAS = :O and OS = 'X'"),
              QStringLiteral("update MOVIMENTO1 set OS = 'G' where N_VENDAS = :O and OS = 'X'")}) {
            db::Statement st(tr, sql);
            if (st.hasParam(QStringLiteral("C")))
                st.bind(QStringLiteral("C"), codigo);
            st.bind(QStringLiteral("O"), order);
            st.execute();
        }
        tr.commit();
    }

    void release(Era era, int order, int line, double q, double c, double l) {
        if (era == Era::V02)
            orders.release(order, line, q, c, l);
        else
            releaseAs01(era, line, q, c, l);
    }
    void generate(Era era, int order) {
        if (era == Era::V02)
            orders.generate(order, QDate(2026, 12, 1));
        else
            generateAs01(order);
    }

    // What the line may still release (its balance, or the whole line when nothing is left of it)
    // and its released total.
    struct Balance {
        double base = 0;
        double out = 0;
    };
    Balance balanceOf(int line) {
        const QVariantMap row = committedRow(QStringLiteral("MOVIMENTO1"), QStringLiteral("I_VENDAS"), line);
        const double saldo = row.value(QStringLiteral("M2_SALDO")).toDouble();
        return {saldo > 0 ? saldo : kArea, row.value(QStringLiteral("M2_SAIDA")).toDouble()};
    }
    // The production items of a line, newest first.
    std::vector<int> itemsOf(int line) {
        std::vector<int> out;
        db::Transaction tr(t.db());
        db::Statement st(tr, QStringLiteral("select CODIGO from MOVIPRO1 where N_ITEM = :L order by CODIGO desc"));
        st.bind(QStringLiteral("L"), line);
        st.openCursor();
        while (st.fetch())
            out.push_back(st.value(0).toInt());
        return out;
    }
    // The production figures of the line and its items, to tell whether anything was written.
    QStringList figuresOf(int line) {
        QStringList out;
        db::Transaction tr(t.db());
        for (const QString& sql :
             {QStringLiteral("select OS, QTDE_SAIDA, M2_SAIDA, M2_SALDO, QTDE_PR, QTDE_E, QTDE_M2_E, QTDE_LAN, COMP_LAN, "
                             "LARG_LAN from MOVIMENTO1 where I_VENDAS = :L"),
              QStringLiteral("select CODIGO, QTDE, M2_SAIDA, COMPRIMENTO, LARGURA from MOVIPRO1 where N_ITEM = :L "
                             "order by CODIGO")}) {
            db::Statement st(tr, sql);
            st.bind(QStringLiteral("L"), line);
            st.openCursor();
            while (st.fetch()) {
                QStringList row;
                for (int i = 0; i < st.columns().size(); ++i)
                    row << st.value(i).toString();
                out << row.join(QLatin1Char(' '));
            }
        }
        return out;
    }

    int newLine() {
        const int order = addSaleOrder({{QStringLiteral("BANCADA"), QStringLiteral("1"), 1, kArea, 1000}});
        orderOf[lines[0]] = order;
        return lines[0];
    }

    // The owner's start of this version on a database whose last upgrade was 0.2's: the fill of
    // the releases has not run, nor is this version recorded.
    void ownersStartOfThisVersion() {
        t.exec(QStringLiteral("delete from ATUALIZACOES where NOME in ('MOVIPRO1.M2_SAIDA.sql', '%1')")
                   .arg(shell::versionRecordName(shell::packageVersion())));
        t.exec(QStringLiteral("insert into ATUALIZACOES (NOME, DATA) values ('%1', current_timestamp)")
                   .arg(shell::versionRecordName(QStringLiteral("0.2"))));
        QTemporaryDir folder;
        ASSERT_TRUE(testsupport::writeWholeFile(QDir(folder.path()).filePath(QStringLiteral("CONFIG.INI")),
                                                (t.path() + QStringLiteral("\r\n\r\n")).toUtf8()));
        ASSERT_TRUE(testsupport::writeWholeFile(QDir(folder.path()).filePath(QStringLiteral("Connect.ini")),
                                                shell::connectIniText(shell::kConnectionName, t.path(), QString())));
        shell::setProgramFolder(folder.path());
        {
            TDM owners(folder.path());   // no message: the fill lands
            scripted.verify();
            ASSERT_TRUE(owners.isConnected());
        }
        shell::setProgramFolder(QString());
        EXPECT_EQ(testsupport::firstValue(t.db(), QStringLiteral("select count(*) from ATUALIZACOES where NOME in "
                                                                 "('MOVIPRO1.M2_SAIDA.sql', '%1')")
                                                      .arg(shell::versionRecordName(shell::packageVersion())))
                      .toInt(),
                  2);
    }

    operations::ProductionOrders orders;
    std::map<int, int> orderOf;   // line → its sale order
};

} // namespace

// Every history of up to three releases, each with or without measures, made and generated by
// the builds in the order they came, the last one perhaps still waiting: after the owner's start
// of this version, the release waiting is reversed (or generated here and its item removed), and
// the items are removed newest first; each undoing brings the line's balance and released total
// back to what they were before that release.
TEST_F(EarlierReleases, EachLineComesBackToItsBalanceBeforeEachReleaseWhateverBuildMadeIt) {
    const std::vector<History> histories = everyHistory();
    ASSERT_GT(histories.size(), 500u);
    struct Played {
        const History* history;
        int line;
        std::vector<Balance> before;   // the line's balance before each release
    };
    std::vector<Played> played;
    for (const History& h : histories) {
        SCOPED_TRACE(h.describe());
        const int line = newLine();
        Played p{&h, line, {}};
        for (size_t i = 0; i < h.releases.size(); ++i) {
            const ReleaseEvent& r = h.releases[i];
            p.before.push_back(balanceOf(line));
            if (r.measured)
                release(r.era, orderOf[line], line, 1, 2.0, kLengths[i]);
            else
                release(r.era, orderOf[line], line, 1, 0, 0);
            if (r.generatedBy)
                generate(*r.generatedBy, orderOf[line]);
        }
        played.push_back(p);
    }

    ownersStartOfThisVersion();

    for (const Played& p : played) {
        SCOPED_TRACE(p.history->describe());
        size_t undone = p.before.size();
        if (!p.history->releases.back().generatedBy) {
            if (p.history->undo == Undo::Reversal)
                orders.reverseRelease(p.line);
            else {
                orders.generate(orderOf[p.line], QDate(2026, 12, 16));
                orders.removeItem(itemsOf(p.line).front());
            }
            --undone;
            const Balance now = balanceOf(p.line);
            EXPECT_NEAR(now.base, p.before[undone].base, 1e-9) << "release " << undone;
            EXPECT_NEAR(now.out, p.before[undone].out, 1e-9) << "release " << undone;
        }
        for (const int item : itemsOf(p.line)) {
            orders.removeItem(item);
            --undone;
            const Balance now = balanceOf(p.line);
            EXPECT_NEAR(now.base, p.before[undone].base, 1e-9) << "release " << undone;
            EXPECT_NEAR(now.out, p.before[undone].out, 1e-9) << "release " << undone;
        }
        EXPECT_EQ(undone, 0u);
    }
}

// A release of the last 0.1 still waiting is generated on this version as the share of the area it
// took, and its item keeps that area.
TEST_F(EarlierReleases, AReleaseOfTheLast01WaitingIsWorthTheAreaItTookWhenGeneratedHere) {
    const int line = newLine();
    release(Era::Last01, orderOf[line], line, 2, 2.0, 0.6);   // 2,4 m² of 10 m²
    ownersStartOfThisVersion();
    const operations::GeneratedOrder made = orders.generate(orderOf[line], QDate(2026, 12, 16));
    EXPECT_DOUBLE_EQ(made.valor, 240);
    EXPECT_DOUBLE_EQ(testsupport::firstValue(t.db(), QStringLiteral("select M2_SAIDA from MOVIPRO1 where N_ITEM = %1")
                                                         .arg(line))
                         .toDouble(),
                     2.4);
}

// What the data cannot tell is left as it was, and the quantity stays what such a release gives
// back: nothing is guessed.
TEST_F(EarlierReleases, ALineWhoseTotalsCannotTellItsReleasesApartIsLeftAsItWas) {
    struct Case {
        const char* what;
        std::function<void(int order, int line)> write;
    };
    const Case cases[] = {
        {"one release of the first builds and one of the last, of the same pieces: either reading adds up",
         [this](int order, int line) {
             release(Era::First01, order, line, 1, 2.0, 0.6);
             generate(Era::First01, order);
             release(Era::Last01, order, line, 1, 2.0, 0.6);
             generate(Era::Last01, order);
         }},
        // (0,2 m² more out reads as the first item's area: only the quantities tell that a release
        // is missing.)
        {"a release waiting that a delivery order took, beside a generated one",
         [this](int order, int line) {
             release(Era::First01, order, line, 1, 2.0, 0.6);
             generate(Era::First01, order);
             release(Era::Last01, order, line, 0.2, 0, 0);
             // The delivery manifest marks the line taken, no production item holding the release.
             t.exec(QStringLiteral("update MOVIMENTO1 set OS = 'G' where I_VENDAS = %1").arg(line));
         }},
        {"an item of the first builds that the last 0.1 gave back as its area, beside another",
         [this](int order, int line) {
             release(Era::First01, order, line, 1, 2.0, 0.6);
             generate(Era::First01, order);
             release(Era::First01, order, line, 1, 2.0, 0.7);
             generate(Era::First01, order);
             // The last 0.1's removal of the first item: the balance got 1,2 m² back for 1 taken.
             const int first = itemsOf(line).back();
             t.exec(QStringLiteral("update MOVIMENTO1 set M2_SALDO = M2_SALDO + 1.2, M2_SAIDA = M2_SAIDA - 1.2, "
                                   "QTDE_PR = QTDE_PR - 1, QTDE_E = QTDE_E - 1, QTDE_M2_E = QTDE_M2_E - 1.2 "
                                   "where I_VENDAS = %1").arg(line));
             t.exec(QStringLiteral("delete from MOVIPRO1 where CODIGO = %1").arg(first));
         }},
    };
    std::vector<std::pair<int, QStringList>> written;
    for (const Case& c : cases) {
        const int line = newLine();
        c.write(orderOf[line], line);
        written.push_back({line, figuresOf(line)});
    }
    ownersStartOfThisVersion();
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(figuresOf(written[i].first), written[i].second);
    }
}

// An item of version 0.1 kept neither what its release took nor its quantity as typed (its QTDE has
// two decimals). Where it is its line's only release still out, the line's released totals are
// that release's own: removed, it gives back what the line's M2_SAIDA says it took, and the line
// has nothing released and its whole to release again. Beside another release it gives back its
// quantity, as before, and the balance never passes the line.
TEST_F(EarlierReleases, AnItemOf01AloneOnItsLineGivesBackWhatItsLineSaysItTook) {
    struct Release01 {
        Era era;
        double q, c, l;
        bool toDelivery = false;   // taken by a delivery order rather than generated
    };
    const struct {
        const char* what;
        double area;
        std::vector<Release01> releases;
        double saldo, saida, qtdeE;   // the line once its items are removed, newest first
    } cases[] = {
        {"2,345 of a line of 2,345 m2 (its item keeps 2,35)", 2.345, {{Era::First01, 2.345, 0, 0}}, 2.345, 0, 0},
        {"1,234 of a line of 1,234 m2 (its item keeps 1,23)", 1.234, {{Era::First01, 1.234, 0, 0}}, 1.234, 0, 0},
        {"one piece of 2,0 x 0,6 by the last 0.1: 1,2 m2 taken, 1 kept", kArea, {{Era::Last01, 1, 2.0, 0.6}}, kArea, 0, 0},
        {"1,234 and 1,111 of a line of 2,345 m2: the first removal gives back its quantity, the last the rest",
         2.345, {{Era::First01, 1.234, 0, 0}, {Era::First01, 1.111, 0, 0}}, 2.345, 0, 0},
        {"2,345 beside a release of 1 a delivery order took: its quantity, 2,35, and the delivered 1 stays out",
         kArea, {{Era::First01, 2.345, 0, 0}, {Era::First01, 1, 0, 0, true}}, 9.005, 0.995, 0.995},
        // Each item kept its quantity rounded up: what the first two give back leaves the last one's
        // quantity more than a hundredth off the line's, and it gives back its own, 1,12 for 1,115.
        {"1,115, 1,115 and 0,115 of a line of 2,345 m2: no more than the line comes back, no total below 0", 2.345,
         {{Era::First01, 1.115, 0, 0}, {Era::First01, 1.115, 0, 0}, {Era::First01, 0.115, 0, 0}}, 2.345, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int order = addSaleOrder({{QStringLiteral("BANCADA"), QStringLiteral("1"), 1, c.area, 1000}});
        const int line = lines[0];
        for (const Release01& r : c.releases) {
            releaseAs01(r.era, line, r.q, r.c, r.l);
            if (r.toDelivery)
                t.exec(QStringLiteral("update MOVIMENTO1 set OS = 'G' where I_VENDAS = %1").arg(line));
            else
                generateAs01(order);
        }
        for (const int item : itemsOf(line))
            orders.removeItem(item);
        const QVariantMap back = committedRow(QStringLiteral("MOVIMENTO1"), QStringLiteral("I_VENDAS"), line);
        EXPECT_NEAR(back.value(QStringLiteral("M2_SALDO")).toDouble(), c.saldo, 1e-9);
        EXPECT_NEAR(back.value(QStringLiteral("M2_SAIDA")).toDouble(), c.saida, 1e-9);
        EXPECT_NEAR(back.value(QStringLiteral("QTDE_E")).toDouble(), c.qtdeE, 1e-9);
        EXPECT_NEAR(back.value(QStringLiteral("QTDE_M2_E")).toDouble(), 0, 1e-9);
        // Its whole balance is released again.
        EXPECT_NO_THROW(orders.release(order, line, c.saldo, 0, 0));
        EXPECT_NEAR(committedRow(QStringLiteral("MOVIMENTO1"), QStringLiteral("I_VENDAS"), line)
                        .value(QStringLiteral("M2_SALDO"))
                        .toDouble(),
                    0, 1e-9);
    }
}

// A line released in part by version 0.1 (its items keep their quantities to two decimals) and the
// rest released and generated here: whatever order its items are removed in, each gives back what
// its release took as the line's totals tell it, and the line whose items are all removed has its
// whole to release again, nothing left released. Given back by their two decimals, the items of
// 0.1 left 2,996 of 3 m2 (2,980 with five of them, 9,996 of 10, 2,341 of 2,345, 4,992 of 5) and the
// release of the whole refused.
TEST_F(EarlierReleases, ALineReleasedInPartBy01AndTheRestHereComesBackWholeInAnyOrder) {
    const struct {
        const char* what;
        double area;
        std::vector<double> earlier;   // released and generated by 0.1, in turn
        std::vector<double> now;       // then released and generated here
    } cases[] = {
        {"3 m2: 1,234 by 0.1, the 1,766 left here", 3, {1.234}, {1.766}},
        {"3 m2: five of 0,596 by 0.1, the 0,02 left here", 3, {0.596, 0.596, 0.596, 0.596, 0.596}, {0.02}},
        {"10 m2: 1,234 by 0.1, the 8,766 left here", 10, {1.234}, {8.766}},
        {"2,345 m2: 0,996 by 0.1, the 1,349 left here", 2.345, {0.996}, {1.349}},
        {"5 m2: 1,234 and 2,346 by 0.1, 1 and the 0,42 left here", 5, {1.234, 2.346}, {1, 0.42}},
        {"3 m2: 1,234 and the 1,766 left by 0.1, 2 of the whole again here", 3, {1.234, 1.766}, {2}},
    };
    for (const auto& c : cases)
        for (const bool newestFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (newestFirst ? ", the newest item removed first" : ", the oldest first"));
            const int order = addSaleOrder({{QStringLiteral("BANCADA"), QStringLiteral("1"), 1, c.area, 1000}});
            const int line = lines[0];
            for (const double q : c.earlier) {
                releaseAs01(Era::First01, line, q, 0, 0);
                generateAs01(order);
            }
            for (const double q : c.now) {
                orders.release(order, line, q, 0, 0);
                orders.generate(order, QDate::currentDate());
            }
            std::vector<int> items = itemsOf(line);   // newest first
            if (!newestFirst)
                std::reverse(items.begin(), items.end());
            for (const int item : items) {
                orders.removeItem(item);
                const double saldo =
                    committedRow(QStringLiteral("MOVIMENTO1"), QStringLiteral("I_VENDAS"), line).value(QStringLiteral("M2_SALDO")).toDouble();
                EXPECT_GE(saldo, -1e-9);
                EXPECT_LE(saldo, c.area + 1e-9);
            }
            const QVariantMap back = committedRow(QStringLiteral("MOVIMENTO1"), QStringLiteral("I_VENDAS"), line);
            EXPECT_NEAR(back.value(QStringLiteral("M2_SALDO")).toDouble(), c.area, 1e-9);
            EXPECT_NEAR(back.value(QStringLiteral("M2_SAIDA")).toDouble(), 0, 1e-9);
            EXPECT_NEAR(back.value(QStringLiteral("QTDE_E")).toDouble(), 0, 1e-9);
            orders.release(order, line, c.area, 0, 0);
            EXPECT_NEAR(committedRow(QStringLiteral("MOVIMENTO1"), QStringLiteral("I_VENDAS"), line)
                            .value(QStringLiteral("M2_SALDO"))
                            .toDouble(),
                        0, 1e-9);
        }
}
