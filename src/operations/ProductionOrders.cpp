#include "operations/ProductionOrders.h"

#include "accounts_payables/CashPosting.h"
#include "operations/OperationRefusal.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "shell/KeyCounters.h"
#include "shell/UnansweredCommit.h"

#include <QVariant>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace operations {

using namespace production;

namespace {

// Areas and quantities are typed, kept and shown to the thousandth (the boxes, QTDE_M2); less than
// half of one is nothing, as floating point leaves it after parts that add up to a whole (2,345
// less 2,34 less 0,005).
constexpr double kHalfThousandth = 0.0005;
constexpr double kHalfHundredth = 0.005;
// How far the quantities of the items of version 0.1 (kept to two decimals, half a hundredth of
// rounding each) and those given back by them may leave a line's totals off: ten such items.
constexpr double kEarlierRounding = 0.05;
// What a quantity of 0.1 kept to two decimals may have been typed as, to the thousandth: from 0,005
// below them to 0,004 above (rounded half away from zero).
constexpr double kBelowTwoDecimals = 0.005;
constexpr double kAboveTwoDecimals = 0.004;

// The whole of a line in SQL, in the unit of its balance: its area, or its quantity when it has
// none. A balance is never above it nor below 0, and the released totals never below 0.
const QString kWholeLine = QStringLiteral("case when QTDE_M2 > 0 then QTDE_M2 else coalesce(QTDE, 0) end");

// Binds the values the statement names; one set of values serves the statements of an operation.
void bindPresent(db::Statement& st, const QVariantMap& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (st.hasParam(it.key()))
            st.bind(it.key(), it.value());
}

quint64 run(db::Transaction& tr, const QString& sql, const QVariantMap& values) {
    db::Statement st(tr, sql);
    bindPresent(st, values);
    st.execute();
    return st.affectedRows();
}

// The first row of a select, column by column; empty when there is none.
QVariantList firstRow(db::Transaction& tr, const QString& sql, const QVariantMap& values) {
    db::Statement st(tr, sql);
    bindPresent(st, values);
    st.openCursor();
    QVariantList row;
    if (st.fetch())
        for (int i = 0; i < st.columns().size(); ++i)
            row << st.value(i);
    st.closeCursor();
    return row;
}

QVariant integerOrNull(const QVariant& text) {
    bool ok = false;
    const int n = text.toString().trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

QVariant dateOrNull(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

// A quantity to the two decimals of the production item's QTDE, rounded as the decimal typed (4,015
// to 4,02), not as the engine rounds the binary figure (4,01).
QVariant twoDecimals(const QVariant& quantity) {
    return quantity.isNull() ? QVariant() : QVariant(text::roundHalfAwayFromZero(quantity.toDouble(), 2));
}

// What a line added at generation, worked out again from the line and its order as they stand: for
// an item of an earlier version, which did not keep its value.
double recomputedValue(db::Transaction& tr, const QVariant& line) {
    const QVariantList value = firstRow(
        tr, QStringLiteral("select coalesce(i.TOTAL_VISTA, 0), coalesce(m.VALOR, 0), coalesce(m.DESCONTO, 0) "
                           "from MOVIMENTO1 i join MOVIMENTO m on m.CODIGO = i.N_VENDAS where i.I_VENDAS = :LINE"),
        {{QStringLiteral("LINE"), line}});
    if (value.isEmpty())
        return 0;
    return netOfDiscount(value[0].toDouble(), discountShare(value[1].toDouble(), value[2].toDouble()));
}

const QString kBusy = QStringLiteral("Outra estação está alterando este pedido ou esta ordem de produção. Nada foi "
                                     "gravado; tente de novo em instantes.");

// Commits the work of one operation; anything thrown on the way leaves it rolled back. What an
// operation reads decides what it writes (the next number within the sale order, the lines
// released, the item given back), so it reads in the posting transaction: a row another
// workstation is changing is a lock conflict, never read as it was before, and the operation is
// tried again for a moment once that change is committed or undone.
template <class Work>
auto inOneTransaction(db::Database& database, Work work) {
    using Result = decltype(work(std::declval<db::Transaction&>()));
    auto attempt = [&] {
        db::Transaction tr(database, db::TransactionParams::posting());
        if constexpr (std::is_void_v<Result>) {
            work(tr);
            accounts_payables::runBeforeOwnCommit();
            tr.commit();
        } else {
            auto result = work(tr);
            accounts_payables::runBeforeOwnCommit();
            tr.commit();
            return result;
        }
    };
    if constexpr (std::is_void_v<Result>) {
        shell::retryWhileLocked({}, kBusy, attempt);
    } else {
        Result result{};
        shell::retryWhileLocked({}, kBusy, [&] { result = attempt(); });
        return result;
    }
}

// The production order's dates as they stand; refused when it is gone.
struct OrderDates {
    bool forecast = false;
    bool production = false;
};

OrderDates datesOf(db::Transaction& tr, int productionOrder) {
    const QVariantList row = firstRow(tr, QStringLiteral("select DATA_PREVISAO, DATA_PRODUCAO from MOVIPRO where CODIGO = :C"),
                                      {{QStringLiteral("C"), productionOrder}});
    if (row.isEmpty())
        throw OperationRefusal(kOrderGone);
    return {!row[0].isNull(), !row[1].isNull()};
}

// A sale order line's figures that decide a release, its row held by the operation's transaction so
// that what is read is what its write meets; none when the line is gone.
struct HeldLine {
    bool found = false;
    QString os;
    LineBalance balance;
};

HeldLine lineHeld(db::Transaction& tr, const QVariant& line) {
    const QVariantList row = firstRow(
        tr, QStringLiteral("select OS, coalesce(QTDE, 0), coalesce(QTDE_M2, 0), coalesce(M2_SALDO, 0) from MOVIMENTO1 "
                           "where I_VENDAS = :LINE with lock"),
        {{QStringLiteral("LINE"), line}});
    if (row.isEmpty())
        return {};
    return {true, row[0].toString(), {row[1].toDouble(), row[2].toDouble(), row[3].toDouble()}};
}

// A release of a line still out, as its production item keeps it (or the line, for the release
// waiting): what it took of the line and its quantity as typed. An item of version 0.1 kept
// neither (its M2_SAIDA is 0 and it has no QTDE_LAN, its QTDE holding the quantity to two
// decimals): its release is read as having taken that QTDE unless the line tells more
// (earlierReleasesTold).
struct HeldRelease {
    int item = 0;        // MOVIPRO1.CODIGO: the later item is the later release of its line
    double kept = 0;     // QTDE
    double taken = 0;
    double q = 0;
    bool told = true;    // false for an item of version 0.1
    bool exact = false;  // of 0.1, what it took told exactly by the line's figures
};

HeldRelease heldRelease(int item, const QVariant& m2Saida, const QVariant& qtdeLan, const QVariant& qtde) {
    HeldRelease r;
    r.item = item;
    r.kept = qtde.toDouble();
    r.q = qtdeLan.isNull() ? r.kept : qtdeLan.toDouble();
    r.told = m2Saida.toDouble() > 0 || !qtdeLan.isNull();
    r.taken = m2Saida.toDouble() > 0 ? m2Saida.toDouble() : r.q;
    return r;
}

// A line's figures that tell what its releases still out took.
struct LineTotals {
    double whole = 0;    // its area, or its quantity when it has none
    double saldo = 0;    // M2_SALDO
    double saida = 0;    // M2_SAIDA
    double qtdeE = 0;    // QTDE_E
};

// The line's last round: its latest releases, since its last restart, which hold its whole less its
// balance (all of it where nothing is left). The place in `held` (the releases still out, in the
// order they were made) of the round's first release, where the releases read so: this version's
// by what they took, those of 0.1 by their two decimals (each typed from 0,005 below them to 0,004
// above), and the rounding items of 0.1 given back before left. None where they do not (a release
// a delivery order took, which has no item; figures an earlier version's give-back left off).
std::optional<std::size_t> lastRound(const std::vector<HeldRelease>& held, const LineTotals& line) {
    const double round = line.saldo >= kHalfThousandth ? line.whole - std::min(line.saldo, line.whole) : line.whole;
    // The items of 0.1 given back by their two decimals left the totals off by their rounding: what
    // the totals hold beyond the two decimals of those still out, past the rounding these hold.
    double told = 0, kept = 0;
    int untold = 0;
    for (const HeldRelease& r : held)
        if (r.told) {
            told += r.taken;
        } else {
            kept += r.kept;
            ++untold;
        }
    const double off = line.saida - told - kept;
    const double leftOff = untold > 0 && std::abs(off) < kEarlierRounding
                               ? std::max({0.0, off - untold * kAboveTwoDecimals, -off - untold * kBelowTwoDecimals})
                               : 0;
    // The latest releases that hold the round within the rounding of their own items of 0.1; only
    // where none do, within what items given back before left too. A round with nothing out is a
    // balance of the whole: that rounding never stands for a release still out.
    const auto within = [&](double play) -> std::optional<std::size_t> {
        double least = 0, most = 0;   // what the releases from `first` on may hold together
        for (std::size_t first = held.size();; --first) {
            const double slack = first == held.size() ? kHalfThousandth : play;
            if (round >= least - slack && round <= most + slack)
                return first;
            if (first == 0 || least > round + play)
                return std::nullopt;
            const HeldRelease& r = held[first - 1];
            least += r.told ? r.taken : std::max(0.0, r.kept - kBelowTwoDecimals);
            most += r.told ? r.taken : r.kept + kAboveTwoDecimals;
        }
    };
    if (const auto first = within(kHalfThousandth))
        return first;
    return leftOff > 0 ? within(kHalfThousandth + leftOff) : std::nullopt;
}

// What the releases of version 0.1 still out took, and their quantities as typed, where the line's
// figures tell it exactly; otherwise their two decimals, within half a hundredth of them. M2_SAIDA
// is the sum of what the line's releases still out took and QTDE_E the sum of their quantities,
// whatever version made them, so the items of 0.1 hold together what the totals hold beyond the
// other releases out (the items this version keeps, and the one waiting). The quantities tell
// whether every release out is there: each item of 0.1 kept its quantity to two decimals, and one
// given back by them left the totals off by its rounding, so they are within the rounding of the
// items of 0.1 of the totals (kEarlierRounding); a release that went into a delivery order, which
// has no item, leaves them off by its quantity, and a measured release an earlier version gave back
// by its quantity by what its pieces' area differed. So the one item of 0.1 still out took what the
// totals hold beyond the others, whether its release took its quantity or the area of its pieces
// (and gives back the rounding of those given back before it); and an item of 0.1 alone among the
// last round's releases took what the others of the round leave of the whole less the balance.
// Its quantity is its own two decimals, within half a hundredth of what was typed; the rounding
// left in the released quantities is nothing once the line holds no release.
void earlierReleasesTaken(std::vector<HeldRelease>& held, const LineTotals& line, std::optional<std::size_t> round) {
    double knownTaken = 0, knownQ = 0, kept = 0;
    int untold = 0;
    for (const HeldRelease& r : held)
        if (r.told) {
            knownTaken += r.taken;
            knownQ += r.q;
        } else {
            kept += r.kept;
            ++untold;
        }
    const double taken = line.saida - knownTaken, typed = line.qtdeE - knownQ;
    if (untold == 0 || typed <= 0 || std::abs(typed - kept) >= kEarlierRounding || taken <= 0)
        return;
    if (untold == 1) {
        for (HeldRelease& r : held)
            if (!r.told) {
                r.taken = taken;
                r.exact = true;
            }
        return;
    }
    if (!round)
        return;
    std::vector<HeldRelease*> inRound;
    double others = 0, keptInRound = 0;
    for (std::size_t i = *round; i < held.size(); ++i) {
        if (!held[i].told) {
            inRound.push_back(&held[i]);
            keptInRound += held[i].kept;
        } else {
            others += held[i].taken;
        }
    }
    const double roundOut = line.saldo >= kHalfThousandth ? line.whole - std::min(line.saldo, line.whole) : line.whole;
    const double ofRound = roundOut - others;
    if (inRound.empty() || std::abs(ofRound - keptInRound) > inRound.size() * kHalfHundredth + kHalfThousandth)
        return;
    if (inRound.size() == 1) {
        inRound.front()->taken = ofRound;
        inRound.front()->exact = true;
        // The one item of 0.1 before the round took the rest of what the items of 0.1 took.
        HeldRelease* before = nullptr;
        for (HeldRelease& r : held)
            if (!r.told && &r != inRound.front()) {
                if (before)
                    return;
                before = &r;
            }
        if (before) {
            before->taken = std::max(0.0, taken - ofRound);
            before->exact = true;
        }
        return;
    }
    // Several items of 0.1 in the round hold it together. Where they hold their two decimals, each
    // took its own; otherwise each is within the rounding of its two decimals (typed from 0,005
    // below them to 0,004 above) and gives back the least it may have taken, so that the balance
    // never holds more than the round has out; the last of them the rest.
    if (std::abs(ofRound - keptInRound) < kHalfThousandth)
        return;
    for (HeldRelease* r : inRound) {
        double mostOfOthers = 0;
        for (const HeldRelease* o : inRound)
            if (o != r)
                mostOfOthers += o->kept + kAboveTwoDecimals;
        r->taken = std::max({0.0, r->kept - kBelowTwoDecimals, ofRound - mostOfOthers});
    }
}

// What the releases of 0.1 still out took (above); where they took their quantities (no measures:
// the totals hold as much typed as taken beyond the other releases), each whose figures tell what
// it took gives that back as its quantity too.
void earlierReleasesTold(std::vector<HeldRelease>& held, const LineTotals& line, std::optional<std::size_t> round) {
    earlierReleasesTaken(held, line, round);
    double knownTaken = 0, knownQ = 0;
    for (const HeldRelease& r : held)
        if (r.told) {
            knownTaken += r.taken;
            knownQ += r.q;
        }
    if (std::abs((line.saida - knownTaken) - (line.qtdeE - knownQ)) < kHalfThousandth)
        for (HeldRelease& r : held)
            if (r.exact)
                r.q = r.taken;
}

// What the line's released total holds beyond its releases still out that have an item or wait: a
// release a delivery order took (its mark 'X' turned 'G'), which has no item. Told only where every
// release out kept what it took; the items of 0.1 leave the totals off by their rounding.
double deliveredOut(const std::vector<HeldRelease>& held, const LineTotals& line) {
    double told = 0;
    for (const HeldRelease& r : held) {
        if (!r.told)
            return 0;
        told += r.taken;
    }
    const double beyond = line.saida - told;
    return beyond >= kHalfThousandth ? beyond : 0;
}

// The balance a removal of the release at `at` leaves: the release of the last round gives back what
// it took, and the line with nothing of that round out is whole again; one of a round before gives
// back nothing. Where the releases do not read as rounds, what it gives back leaves the balance no
// higher than the whole less what the later releases hold.
double balanceLeft(const std::vector<HeldRelease>& held, const LineTotals& totals, std::size_t at,
                   std::optional<std::size_t> round) {
    double saldo = std::min(totals.saldo, totals.whole);
    if (!round) {
        double later = 0;
        for (std::size_t i = at + 1; i < held.size(); ++i)
            later += held[i].taken;
        return std::min({saldo + held[at].taken, totals.whole, std::max(saldo, totals.whole - later)});
    }
    if (at >= *round)
        saldo = held.size() - *round == 1 ? totals.whole : std::min(totals.whole, saldo + held[at].taken);
    return saldo;
}

// Gives a production item back to its line, then deletes it; what the item added to its production
// order's value leaves it. The item is deleted first and its row count checked, so an item removed
// at two workstations at once is given back once.
//
// The line's balance is its whole less what the releases since its last restart (the release that
// took the whole line again from a balance of nothing) still hold. The item of that round gives
// back what its release took, and the line with nothing of the round out is whole again; an item
// of a round before gives back nothing, as the balance already counts the whole again. The line's
// row is held by this transaction, so the balance written is worked out from the row as it stands.
void giveBack(db::Transaction& tr, int item) {
    const QVariantList it = firstRow(
        tr, QStringLiteral("select N_VENDA, N_ITEM, coalesce(COMPRIMENTO, 0), coalesce(LARGURA, 0), VALOR, M2_SAIDA, "
                           "QTDE_LAN, QTDE from MOVIPRO1 where CODIGO = :I"),
        {{QStringLiteral("I"), item}});
    if (it.isEmpty() ||
        run(tr, QStringLiteral("delete from MOVIPRO1 where CODIGO = :I"), {{QStringLiteral("I"), item}}) != 1)
        throw OperationRefusal(kOrderGone);
    const int productionOrder = it[0].toInt();
    const QVariant line = it[1];
    const double c = it[2].toDouble(), l = it[3].toDouble();

    // The line held to the commit, and its releases still out, in the order they were made: its
    // items, through its sale order's production orders (the items have no index by line), and
    // the release waiting, the latest.
    const QVariantList row = firstRow(
        tr, QStringLiteral("select N_VENDAS, OS, coalesce(M2_SAIDA, 0), coalesce(QTDE_E, 0), coalesce(QTDE_SAIDA, 0), "
                           "coalesce(QTDE_LAN, 0), coalesce(M2_SALDO, 0), %1, M2_ENTREGUE from MOVIMENTO1 "
                           "where I_VENDAS = :LINE with lock")
                .arg(kWholeLine),
        {{QStringLiteral("LINE"), line}});
    std::vector<HeldRelease> held{heldRelease(item, it[5], it[6], it[7])};
    if (!row.isEmpty()) {
        db::Statement st(tr, QStringLiteral("select i.CODIGO, i.M2_SAIDA, i.QTDE_LAN, i.QTDE from MOVIPRO p "
                                            "join MOVIPRO1 i on i.N_VENDA = p.CODIGO where p.N_VENDA = :O and i.N_ITEM = :LINE"));
        st.bind(QStringLiteral("O"), row[0]);
        st.bind(QStringLiteral("LINE"), line);
        st.openCursor();
        while (st.fetch())
            held.push_back(heldRelease(st.value(0).toInt(), st.value(1), st.value(2), st.value(3)));
        st.closeCursor();
        std::sort(held.begin(), held.end(), [](const HeldRelease& x, const HeldRelease& y) { return x.item < y.item; });
        if (row[1].toString() == QLatin1String("X")) {
            HeldRelease waiting;
            waiting.item = std::numeric_limits<int>::max();
            waiting.taken = row[4].toDouble();
            waiting.q = row[5].toDouble();
            held.push_back(waiting);
        }
    }
    const LineTotals totals{row.value(7).toDouble(), row.value(6).toDouble(), row.value(2).toDouble(), row.value(3).toDouble()};
    std::size_t at = 0;
    while (at < held.size() && held[at].item != item)
        ++at;
    // What delivery orders took of the line's round, where the line records it (M2_ENTREGUE): the
    // round's releases with an item or waiting hold the rest of it, so the round is read among them
    // as on a line whose whole is that much less. A line an earlier version left in its round
    // records nothing, and its released total tells what it holds beyond them.
    const bool recorded = !row.isEmpty() && !row.value(8).isNull();
    const double delivered = recorded ? row.value(8).toDouble() : row.isEmpty() ? 0 : deliveredOut(held, totals);
    double saldo = 0;
    if (recorded) {
        LineTotals open = totals;
        open.whole = std::max(0.0, totals.whole - delivered);
        const std::optional<std::size_t> round = lastRound(held, open);
        earlierReleasesTold(held, open, round);
        saldo = balanceLeft(held, open, at, round);
    } else if (delivered == 0) {
        const std::optional<std::size_t> round = row.isEmpty() ? std::nullopt : lastRound(held, totals);
        if (!row.isEmpty())
            earlierReleasesTold(held, totals, round);
        saldo = balanceLeft(held, totals, at, round);
    } else {
        // The release a delivery order took has no item, and a line that records nothing of it does
        // not tell where it stands among the others: it is read at each place it may stand (before
        // the release waiting, the latest), and the balance left is the least of those that read as
        // rounds (of all, where none does), so the line never holds more than its round has out.
        std::optional<double> least, leastOfRounds;
        const std::size_t last = row[1].toString() == QLatin1String("X") ? held.size() - 1 : held.size();
        for (std::size_t place = 0; place <= last; ++place) {
            std::vector<HeldRelease> placed = held;
            HeldRelease taken;
            taken.item = 0;
            taken.taken = delivered;
            placed.insert(placed.begin() + std::ptrdiff_t(place), taken);
            const std::optional<std::size_t> round = lastRound(placed, totals);
            const double left = balanceLeft(placed, totals, place <= at ? at + 1 : at, round);
            least = std::min(least.value_or(left), left);
            if (round)
                leastOfRounds = std::min(leastOfRounds.value_or(left), left);
        }
        saldo = leastOfRounds.value_or(*least);
    }
    const HeldRelease removed = held[at];
    // The line's last release out: the line is whole again, whatever rounding items of 0.1 given back
    // before left in its balance. Nothing a delivery order took of the round is out (as the line
    // records it, or else as its released total tells beyond this release).
    const bool lastOut = held.size() == 1 && delivered < kHalfThousandth;
    if (lastOut && !row.isEmpty() && std::abs(totals.saida - removed.taken) < kEarlierRounding)
        saldo = totals.whole;

    // A line released again and waiting for generation keeps its pending release: its mark and the
    // figures of that release, which its generation copies into the production item. A line that
    // holds no release any more has released nothing, whatever rounding items of 0.1 left.
    run(tr, QStringLiteral(
        "update MOVIMENTO1 set "
        "M2_SALDO = :SALDO, "
        "M2_SAIDA = case when :NONE = 1 and abs(coalesce(M2_SAIDA, 0) - :R) < :ROUNDING then 0 "
        "else maxvalue(coalesce(M2_SAIDA, 0) - :R, 0) end, "
        "QTDE_SAIDA = case when OS = 'X' then QTDE_SAIDA else coalesce(QTDE_SAIDA, 0) - :R end, "
        "QTDE_PR = case when OS = 'X' then QTDE_PR else coalesce(QTDE_PR, 0) - :Q end, "
        "QTDE_E = case when :NONE = 1 and abs(coalesce(QTDE_E, 0) - :Q) < :ROUNDING then 0 "
        "else maxvalue(coalesce(QTDE_E, 0) - :Q, 0) end, "
        "COMPRIMENTO_E = coalesce(COMPRIMENTO_E, 0) - :C, LARGURA_E = coalesce(LARGURA_E, 0) - :L, "
        "QTDE_M2_E = case when :NONE = 1 and abs(coalesce(QTDE_M2_E, 0) - :M2) < :ROUNDING then 0 "
        "else maxvalue(coalesce(QTDE_M2_E, 0) - :M2, 0) end, "
        "COMP_LAN = case when OS = 'X' then COMP_LAN else 0 end, "
        "LARG_LAN = case when OS = 'X' then LARG_LAN else 0 end, "
        "QTDE_LAN = case when OS = 'X' then QTDE_LAN else 0 end, "
        "OS = case when OS = 'X' then OS else null end "
        "where I_VENDAS = :LINE"),
        {{QStringLiteral("Q"), removed.q}, {QStringLiteral("C"), c}, {QStringLiteral("L"), l},
         {QStringLiteral("M2"), c * l * removed.q}, {QStringLiteral("R"), removed.taken},
         {QStringLiteral("SALDO"), saldo}, {QStringLiteral("LINE"), line},
         {QStringLiteral("NONE"), lastOut ? 1 : 0}, {QStringLiteral("ROUNDING"), kEarlierRounding}});
    // The production order's value is that of its items: a production order left with none is
    // worth nothing, whatever an item of an earlier version carried.
    run(tr, QStringLiteral("update MOVIPRO set VALOR = case when exists (select 1 from MOVIPRO1 where N_VENDA = :C) "
                           "then round(coalesce(VALOR, 0) - :V, 2) else 0 end where CODIGO = :C"),
        {{QStringLiteral("V"), it[4].isNull() ? recomputedValue(tr, line) : it[4].toDouble()},
         {QStringLiteral("C"), productionOrder}});
}

} // namespace

double discountShare(double valor, double desconto) {
    const double gross = valor + desconto;
    return gross == 0 ? 0.0 : desconto / gross * 100;
}

double LineBalance::base() const {
    const double whole = area > 0 ? area : qtde;
    return saldo >= kHalfThousandth ? std::min(saldo, whole) : whole;
}

QString beyondBalance(const LineBalance& line, double q, double c, double l) {
    const double taken = releasedAmount(line.area, q, c, l);
    const double base = line.base();
    if (taken <= base + kHalfThousandth)
        return {};
    const QString unit = line.area > 0 ? QStringLiteral(" m²") : QString();
    return QStringLiteral("A liberação de %1%3 passa do saldo do item, que é de %2%3. Nada foi gravado.")
        .arg(text::formatFloat(QStringLiteral("#,0.000"), taken), text::formatFloat(QStringLiteral("#,0.000"), base), unit);
}

double releasedAmount(double lineArea, double q, double c, double l) {
    return lineArea > 0 && c > 0 && l > 0 ? q * c * l : q;
}

double releaseShare(double totalVista, double lineQuantity, double lineArea, double taken) {
    const double whole = lineArea > 0 ? lineArea : lineQuantity;
    return whole > 0 ? totalVista * taken / whole : totalVista;
}

double netOfDiscount(double totalVista, double sharePercent) {
    return text::roundMoney(totalVista - totalVista * sharePercent / 100);
}

double releaseValue(const Release& r, double discountSharePercent) {
    return netOfDiscount(releaseShare(r.totalVista, r.lineQtde, r.lineArea, r.taken), discountSharePercent);
}

ProductionOrders::ProductionOrders(db::Database& database) : database_(database) {}

bool ProductionOrders::hasProductionOrders(int order) {
    return inOneTransaction(database_, [order](db::Transaction& tr) {
        return !firstRow(tr, QStringLiteral("select first 1 CODIGO from MOVIPRO where N_VENDA = :O"),
                         {{QStringLiteral("O"), order}})
                    .isEmpty();
    });
}

void ProductionOrders::release(int order, int line, double q, double c, double l) {
    inOneTransaction(database_, [&](db::Transaction& tr) {
        // The balance moves by what the release takes of the line, which its area decides, and never
        // past it.
        const HeldLine held = lineHeld(tr, line);
        if (q != 0 && held.found && held.os != QLatin1String("X")) {
            const QString beyond = beyondBalance(held.balance, q, c, l);
            if (!beyond.isEmpty())
                throw OperationRefusal(beyond);
        }
        const double released = releasedAmount(held.balance.area, q, c, l);
        const QVariantMap values{{QStringLiteral("LINE"), line}, {QStringLiteral("O"), order}, {QStringLiteral("Q"), q},
                                 {QStringLiteral("C"), c}, {QStringLiteral("L"), l}, {QStringLiteral("M2"), c * l * q},
                                 {QStringLiteral("R"), released}, {QStringLiteral("NOTHING"), kHalfThousandth}};
        if (q == 0) {
            if (!firstRow(tr, QStringLiteral("select first 1 CODIGO from MOVIPRO where N_VENDA = :O"),
                          {{QStringLiteral("O"), order}})
                     .isEmpty())
                throw OperationRefusal(kHasProductionOrders);
            // OS stays as it was.
            if (run(tr, QStringLiteral(
                    "update MOVIMENTO1 set QTDE_SAIDA = 0, M2_SAIDA = 0, QTDE_PR = 0, QTDE_E = 0, QTDE_M2_E = 0, "
                    "QTDE_LAN = 0, COMPRIMENTO_E = :C, COMP_LAN = :C, LARGURA_E = :L, LARG_LAN = :L, M2_SALDO = 0 "
                    "where I_VENDAS = :LINE and N_VENDAS = :O and (OS is null or OS <> 'X')"),
                    values) != 1)
                throw OperationRefusal(kAlreadyReleased);
            return;
        }
        // The balance starts from the whole line (its area, or its quantity) whenever nothing is
        // left of it, and from no more than the whole (LineBalance::base); a release to its last
        // thousandth leaves nothing, not the little below 0 its arithmetic may. Every SET reads the
        // row as it was before this statement. QTDE_SAIDA, the
        // working value of the balance, keeps what the release took of it. QTDE_M2_E gains c × l × q,
        // multiplied in the order the reversal, the generation (M2_LANC) and the removal multiply,
        // so that what they take off is the very figure added. A release from a balance of nothing
        // begins the line's next round, of which delivery orders have taken nothing yet
        // (M2_ENTREGUE); a line an earlier version left in its round keeps that empty.
        if (run(tr, QStringLiteral(
                "update MOVIMENTO1 set OS = 'X', QTDE_SAIDA = :R, M2_SAIDA = coalesce(M2_SAIDA, 0) + :R, QTDE_PR = :Q, "
                "QTDE_E = coalesce(QTDE_E, 0) + :Q, COMPRIMENTO_E = :C, LARGURA_E = :L, "
                "QTDE_M2_E = coalesce(QTDE_M2_E, 0) + :M2, COMP_LAN = :C, LARG_LAN = :L, QTDE_LAN = :Q, "
                "M2_SALDO = maxvalue(case when M2_SALDO >= :NOTHING then minvalue(M2_SALDO, %1) else %1 end - :R, 0), "
                "M2_ENTREGUE = case when M2_SALDO >= :NOTHING then M2_ENTREGUE else 0 end "
                "where I_VENDAS = :LINE and N_VENDAS = :O and (OS is null or OS <> 'X')").arg(kWholeLine),
                values) != 1)
            throw OperationRefusal(kAlreadyReleased);
    });
}

void ProductionOrders::reverseRelease(int line) {
    inOneTransaction(database_, [&](db::Transaction& tr) {
        // What the release waiting took of the balance, as it kept it: an earlier version's took
        // its quantity, and kept that.
        const QVariantList last = firstRow(
            tr, QStringLiteral("select coalesce(QTDE_SAIDA, 0), N_VENDAS, coalesce(M2_SAIDA, 0), M2_ENTREGUE from MOVIMENTO1 "
                               "where I_VENDAS = :LINE with lock"),
            {{QStringLiteral("LINE"), line}});
        if (last.isEmpty())
            throw OperationRefusal(kLineChanged);
        const double released = last[0].toDouble();
        // The line's last release out, where it has no item and its released total holds no other
        // release (a delivery order's has no item): the line is whole again, whatever rounding items
        // of 0.1 given back before left in its balance. What delivery orders took of the round, where
        // the line records it, is no rounding however small.
        const bool lastOut =
            std::abs(last[2].toDouble() - released) < kEarlierRounding &&
            (last[3].isNull() || last[3].toDouble() < kHalfThousandth) &&
            firstRow(tr, QStringLiteral("select first 1 1 from MOVIPRO p join MOVIPRO1 i on i.N_VENDA = p.CODIGO "
                                        "where p.N_VENDA = :O and i.N_ITEM = :LINE"),
                     {{QStringLiteral("O"), last[1]}, {QStringLiteral("LINE"), line}})
                .isEmpty();
        // The released figures lose the last release, and the balance gets it back up to the whole
        // line; its own figures (the _LAN columns) stay.
        if (run(tr, QStringLiteral(
                "update MOVIMENTO1 set OS = null, "
                "M2_SALDO = case when :LASTOUT = 1 then %1 else minvalue(coalesce(M2_SALDO, 0) + :R, %1) end, "
                "M2_SAIDA = maxvalue(coalesce(M2_SAIDA, 0) - :R, 0), "
                "QTDE_SAIDA = coalesce(QTDE_SAIDA, 0) - :R, "
                "QTDE_E = maxvalue(coalesce(QTDE_E, 0) - coalesce(QTDE_LAN, 0), 0), "
                "COMPRIMENTO_E = coalesce(COMPRIMENTO_E, 0) - coalesce(COMP_LAN, 0), "
                "LARGURA_E = coalesce(LARGURA_E, 0) - coalesce(LARG_LAN, 0), "
                "QTDE_M2_E = maxvalue(coalesce(QTDE_M2_E, 0) - coalesce(COMP_LAN, 0) * coalesce(LARG_LAN, 0) * "
                "coalesce(QTDE_LAN, 0), 0) "
                "where I_VENDAS = :LINE and OS = 'X'").arg(kWholeLine),
                {{QStringLiteral("LINE"), line}, {QStringLiteral("R"), released}, {QStringLiteral("LASTOUT"), lastOut ? 1 : 0}}) != 1)
            throw OperationRefusal(kLineChanged);
    });
}

GeneratedOrder ProductionOrders::generate(int order, const QDate& date) {
    // What was drawn, kept before the commit: a commit whose answer was lost is looked for by it.
    GeneratedOrder drawn;
    GeneratedOrder generated;
    const QString storedDespiteLoss = shell::commitTellingLoss(
        [&] { generated = generateInOneTransaction(order, date, drawn); }, database_,
        {QStringLiteral("ordem de produção"), true},
        [&]() -> std::optional<shell::DrawnRow> {
            if (drawn.codigo == 0)
                return std::nullopt;
            return shell::DrawnRow{QStringLiteral("MOVIPRO"), QStringLiteral("CODIGO"), drawn.codigo,
                                   QStringLiteral("ordem de produção %1 do pedido %2").arg(drawn.sequencia).arg(order)};
        },
        QStringLiteral("as ordens de produção do pedido %1 em Manutenção da Ordem de Produção").arg(order));
    if (storedDespiteLoss.isEmpty())
        return generated;
    drawn.storedDespiteLoss = storedDespiteLoss;
    return drawn;
}

GeneratedOrder ProductionOrders::generateInOneTransaction(int order, const QDate& date, GeneratedOrder& drawn) {
    return inOneTransaction(database_, [&](db::Transaction& tr) {
        drawn = {};
        // The sale order is held to the commit: a second generation of the same order, at another
        // workstation, takes the next number after this one.
        const QVariantList head = firstRow(
            tr, QStringLiteral("select NOMCLI, CODCLI, VENDEDOR, MEDIDOR, coalesce(VALOR, 0), coalesce(DESCONTO, 0) "
                               "from MOVIMENTO where CODIGO = :O with lock"),
            {{QStringLiteral("O"), order}});
        if (head.isEmpty())
            throw OperationRefusal(kNothingToGenerate);

        struct Line {
            int iVendas;
            QString descricao;
            QVariant qtde, comp, larg, m2, product, ambiente, kind, obs;
            Release release;   // what this release is worth comes from these figures
        };
        std::vector<Line> lines;
        {
            db::Statement st(tr, QStringLiteral(
                "select I_VENDAS, DESCRICAO, DESCRICAO1, QTDE_PR, COMP_LAN, LARG_LAN, "
                "coalesce(COMP_LAN, 0) * coalesce(LARG_LAN, 0) * coalesce(QTDE_LAN, 0), COD_PRODUTO, AMBIENTE, "
                "TIPO_ITEM, OBS, coalesce(TOTAL_VISTA, 0), coalesce(QTDE, 0), coalesce(QTDE_M2, 0), "
                "coalesce(QTDE_SAIDA, 0) from MOVIMENTO1 "
                "where N_VENDAS = :O and OS = 'X' and TIPO_ITEM < '4' order by I_VENDAS"));
            st.bind(QStringLiteral("O"), order);
            st.openCursor();
            while (st.fetch()) {
                const Release release{st.value(11).toDouble(), st.value(12).toDouble(), st.value(13).toDouble(),
                                      st.value(14).toDouble()};
                lines.push_back({st.value(0).toInt(),
                                 (st.value(1).toString() + QStringLiteral(" - ") + st.value(2).toString()).left(50),
                                 st.value(3), st.value(4), st.value(5), st.value(6), integerOrNull(st.value(7)),
                                 st.value(8).toString().left(30), st.value(9), st.value(10), release});
            }
            st.closeCursor();
        }
        if (lines.empty())
            throw OperationRefusal(kNothingToGenerate);

        GeneratedOrder result;
        result.sequencia = firstRow(tr, QStringLiteral("select coalesce(max(SEQUENCIA), 0) + 1 from MOVIPRO where N_VENDA = :O"),
                                    {{QStringLiteral("O"), order}})
                               .value(0)
                               .toInt();
        result.codigo = static_cast<int>(tr.genId(QStringLiteral("GEN_MOVIPRO_ID")));
        const double share = discountShare(head[4].toDouble(), head[5].toDouble());
        for (const Line& line : lines)
            result.valor = text::roundMoney(result.valor + releaseValue(line.release, share));
        run(tr, QStringLiteral(
            "insert into MOVIPRO (CODIGO, N_VENDA, SEQUENCIA, DESCRICAO, DATA, CODCLI, VENDEDOR, MEDIDOR, VALOR) "
            "values (:C, :O, :S, :D, :DATA, :CODCLI, :V, :M, :VALOR)"),
            {{QStringLiteral("C"), result.codigo}, {QStringLiteral("O"), order}, {QStringLiteral("S"), result.sequencia},
             {QStringLiteral("D"), head[0].toString().left(50)}, {QStringLiteral("DATA"), dateOrNull(date)},
             {QStringLiteral("CODCLI"), integerOrNull(head[1])}, {QStringLiteral("V"), head[2].toString().left(50)},
             {QStringLiteral("M"), head[3].toString().left(50)}, {QStringLiteral("VALOR"), result.valor}});

        for (const Line& line : lines) {
            run(tr, QStringLiteral(
                "insert into MOVIPRO1 (CODIGO, N_VENDA, SEQUENCIA, DESCRICAO, QTDE, QTDE_LAN, M2_SAIDA, M2_SALDO, M2_LANC, "
                "DATA, N_ITEM, COD_PRODUTO, AMBIENTE, COMPRIMENTO, LARGURA, JUNTA, OBS, VALOR) values (:C, :P, :S, :D, :QTDE, :Q, "
                ":TAKEN, 0, :M2, :DATA, :I, :PROD, :AMB, :COMP, :LARG, :J, :OBS, :VALOR)"),
                {{QStringLiteral("C"), static_cast<int>(tr.genId(QStringLiteral("GEN_MOVIPRO1_ID")))},
                 {QStringLiteral("P"), result.codigo}, {QStringLiteral("S"), ++result.items},
                 {QStringLiteral("D"), line.descricao}, {QStringLiteral("Q"), line.qtde},
                 {QStringLiteral("QTDE"), twoDecimals(line.qtde)}, {QStringLiteral("M2"), line.m2},
                 {QStringLiteral("DATA"), dateOrNull(date)}, {QStringLiteral("I"), line.iVendas},
                 {QStringLiteral("PROD"), line.product}, {QStringLiteral("AMB"), line.ambiente},
                 {QStringLiteral("COMP"), line.comp}, {QStringLiteral("LARG"), line.larg}, {QStringLiteral("J"), line.kind},
                 {QStringLiteral("OBS"), line.obs}, {QStringLiteral("VALOR"), releaseValue(line.release, share)},
                 {QStringLiteral("TAKEN"), line.release.taken}});
            if (run(tr, QStringLiteral("update MOVIMENTO1 set OS = 'G' where I_VENDAS = :I and OS = 'X'"),
                    {{QStringLiteral("I"), line.iVendas}}) != 1)
                throw OperationRefusal(kLineChanged);
        }
        drawn = result;
        return result;
    });
}

void ProductionOrders::setForecast(int productionOrder, const QDate& date) {
    inOneTransaction(database_, [&](db::Transaction& tr) {
        if (run(tr, QStringLiteral("update MOVIPRO set DATA_PREVISAO = :D where CODIGO = :C"),
                {{QStringLiteral("D"), dateOrNull(date)}, {QStringLiteral("C"), productionOrder}}) != 1)
            throw OperationRefusal(kOrderGone);
    });
}

void ProductionOrders::sendToProduction(int productionOrder, const QDate& date) {
    inOneTransaction(database_, [&](db::Transaction& tr) {
        if (!datesOf(tr, productionOrder).forecast)
            throw OperationRefusal(kNoForecast);
        run(tr, QStringLiteral("update MOVIPRO set DATA_PRODUCAO = :D where CODIGO = :C"),
            {{QStringLiteral("D"), dateOrNull(date)}, {QStringLiteral("C"), productionOrder}});
    });
}

void ProductionOrders::sendToDelivery(int productionOrder) {
    inOneTransaction(database_, [&](db::Transaction& tr) {
        const OrderDates dates = datesOf(tr, productionOrder);
        if (!dates.forecast)
            throw OperationRefusal(kNoForecast);
        if (!dates.production)
            throw OperationRefusal(kNotInProduction);
        run(tr, QStringLiteral("update MOVIPRO set FINAL = '1' where CODIGO = :C"), {{QStringLiteral("C"), productionOrder}});
    });
}

void ProductionOrders::markPrinted(int productionOrder, const QDate& today) {
    inOneTransaction(database_, [&](db::Transaction& tr) {
        if (!datesOf(tr, productionOrder).production)
            throw OperationRefusal(kNoProductionDate);
        run(tr, QStringLiteral("update MOVIPRO set DATA_DESENHO = :D where CODIGO = :C and DATA_DESENHO is null"),
            {{QStringLiteral("D"), today}, {QStringLiteral("C"), productionOrder}});
    });
}

void ProductionOrders::setMeasurer(int order, int productionOrder, const QString& name) {
    inOneTransaction(database_, [&](db::Transaction& tr) {
        run(tr, QStringLiteral("update MOVIMENTO set MEDIDOR = :M where CODIGO = :O"),
            {{QStringLiteral("M"), name.left(30)}, {QStringLiteral("O"), order}});
        if (run(tr, QStringLiteral("update MOVIPRO set MEDIDOR = :M where CODIGO = :C"),
                {{QStringLiteral("M"), name.left(50)}, {QStringLiteral("C"), productionOrder}}) != 1)
            throw OperationRefusal(kOrderGone);
    });
}

void ProductionOrders::setObservation(int line, const QString& text) {
    inOneTransaction(database_, [&](db::Transaction& tr) {
        if (run(tr, QStringLiteral("update MOVIMENTO1 set OBS = :T where I_VENDAS = :I"),
                {{QStringLiteral("T"), text.left(150)}, {QStringLiteral("I"), line}}) != 1)
            throw OperationRefusal(kLineChanged);
    });
}

void ProductionOrders::removeItem(int item) {
    inOneTransaction(database_, [&](db::Transaction& tr) { giveBack(tr, item); });
}

void ProductionOrders::removeOrder(int productionOrder) {
    inOneTransaction(database_, [&](db::Transaction& tr) {
        std::vector<int> items;
        db::Statement st(tr, QStringLiteral("select CODIGO from MOVIPRO1 where N_VENDA = :C order by SEQUENCIA"));
        st.bind(QStringLiteral("C"), productionOrder);
        st.openCursor();
        while (st.fetch())
            items.push_back(st.value(0).toInt());
        st.closeCursor();
        for (int item : items)
            giveBack(tr, item);
        if (run(tr, QStringLiteral("delete from MOVIPRO where CODIGO = :C"), {{QStringLiteral("C"), productionOrder}}) != 1)
            throw OperationRefusal(kOrderGone);
    });
}

} // namespace operations
