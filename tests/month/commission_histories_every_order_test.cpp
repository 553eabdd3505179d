// Four histories of an order's instalments that shops met, each taken in every order its
// independent steps can come in, on this version's orders and on an earlier version's shop brought
// up to date by the owner's start (the order posted, and a programmed instalment split off, by the
// earlier version). The clerk's order of the steps never decides a row: at the end, the commission
// row of each instalment, in the sellers' and in the architects' ledger, is released once by its
// instalment's money (the amount and the day of the receipt that brought it in, naming the
// receivable it came through), and pending while that money is not in. A person's balance (credits,
// released rows among them, less payments, on the release basis the statement shows) counts each
// commission once, a credit entered by hand included.
//
//   - Two instalments on one day: I3 moved onto I2's due date by "Alterar Dados" and taken off its
//     order, then received whole; I2 entered again by hand (H) and H received whole; I2 taken off
//     its order and deleted. I2's commission is paid with H's money, I3's with its own.
//   - An instalment entered again twice: I2 entered again as H1 and H2, I2 taken off and deleted; H1
//     received and its receipt reversed ("Estorno"); H2 received; the shop, where the statement still
//     lists I2's commission as waiting though H2 brought its money, credits it by hand ("Extra
//     Caixa", "A Crédito"); then H1, a debt the customer does not owe, taken off and deleted. I2's
//     commission is paid once, with H2's money.
//   - A receivable whose whole balance a programmed instalment took: S (the down payment, or an
//     instalment received in part first) split whole into P; P taken off and deleted; S entered
//     again by hand (H) and H received; another instalment J moved onto S's day by "Alterar Dados"
//     and taken off its order. S's commission is paid with H's money; nothing was received for J,
//     whose commission waits.
//   - An instalment split along a chain of programmed instalments, reversed and received whole: I2
//     received in part, its rest split off and split whole again (P2), P2 received; I2's receipts
//     reversed and I2 received whole; then P2's receipt taken back, P2 split whole again (P3) and P3
//     deleted, part of P2 reversed and P2 received again, while I1 is deleted and entered again and I3
//     received in part. I2's commission is paid with I2's own receipt of its whole value.
//
// TARVO_EVERY_ORDER_VERBOSE=1 prints every order of steps with what it left (by default, the first
// three of a history that differ).

#include "CommissionHistories.h"

#include "reports/CommissionLedger.h"
#include "reports/CommissionPayment.h"
#include "shell/Rights.h"
#include "shell/Session.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace commissiontest;

// Each way the steps of the chains given (their lengths) can follow one another, each chain's own
// steps kept in their order: the chain of each step, in turn.
QList<QList<int>> interleavings(const QList<int>& lengths) {
    QList<QList<int>> out;
    QList<int> left = lengths, path;
    std::function<void()> walk = [&] {
        bool any = false;
        for (int c = 0; c < left.size(); ++c) {
            if (left[c] == 0)
                continue;
            any = true;
            --left[c];
            path << c;
            walk();
            path.removeLast();
            ++left[c];
        }
        if (!any)
            out << path;
    };
    walk();
    return out;
}

// What a receivable's receipt brought: what the rows of the instalment it pays show once released.
struct Money {
    Cents amount = 0;
    QDate day;
};

// One order of one history, as the steps go.
struct Case {
    Shop* shop = nullptr;
    db::Database* database = nullptr;
    bool earlier = false;   // posted by the earlier version
    int customer = 0;
    QString form;           // the payment form "Alterar Dados" keeps
    int order = 0;
    QList<PostedReceivable> written;
    std::array<QList<int>, kLedgers> rows;
    QStringList names;              // the order's receivables in key order, by the history's names
    QMap<QString, int> keys;        // the receivables by the history's names: "I2", "H", "P"
    QMap<QString, Money> brought;   // the receipt that settled each of them, by name
    std::array<Cents, kLedgers> credited{};   // credits entered by hand
    QStringList steps;

    int key(const QString& name) const {
        EXPECT_TRUE(keys.contains(name)) << name.toStdString();
        return keys.value(name);
    }
    // The receivable the order wrote under that name, as posted.
    const PostedReceivable& posted(const QString& name) const {
        static const PostedReceivable none;
        const int n = names.indexOf(name);
        EXPECT_GE(n, 0) << name.toStdString();
        return n < 0 ? none : written[n];
    }
    // What is left to receive on it.
    Cents owed(const QString& name) const {
        const QStringList v = upgradetest::selectColumn(
            *database, QStringLiteral("SELECT (VALOR_PA - VALOR_PG) * 100 FROM CONTASR WHERE CODIGO = %1").arg(key(name)));
        return std::llround(v.value(0).toDouble());
    }
    // A receipt today of the amount; `settles` when the history has it settle the receivable.
    void receive(const QString& name, Cents amount, bool settles) {
        shop->receive(key(name), amount);
        // The day the receipt was posted on, as the receivable keeps it (DTPGTO): midnight may come
        // between the clerk's click and the check.
        const QStringList day = upgradetest::selectColumn(
            *database, QStringLiteral("SELECT EXTRACT(YEAR FROM DTPGTO) * 10000 + EXTRACT(MONTH FROM DTPGTO) * 100 + "
                                      "EXTRACT(DAY FROM DTPGTO) FROM CONTASR WHERE CODIGO = %1")
                           .arg(key(name)));
        const int ymd = day.value(0).toInt();
        if (settles)
            brought[name] = {amount, QDate(ymd / 10000, ymd / 100 % 100, ymd % 100)};
        steps << QStringLiteral("%1 received %2").arg(name, amountText(amount));
    }
    // "&Baixar" of what is left to receive.
    void receiveWhole(const QString& name) { receive(name, owed(name), true); }
    // "Estorno" of what was received on it, or of the amount given.
    void estorno(const QString& name, Cents amount = 0) {
        if (!amount) {
            const QStringList v = upgradetest::selectColumn(
                *database, QStringLiteral("SELECT VALOR_PG * 100 FROM CONTASR WHERE CODIGO = %1").arg(key(name)));
            amount = std::llround(v.value(0).toDouble());
        }
        shop->reverse(key(name), amount, true);
        brought.remove(name);
        steps << QStringLiteral("%1: %2 reversed by \"Estorno\"").arg(name, amountText(amount));
    }
    // "&Baixar" on the settled receivable: the amount taken back.
    void reverseSettled(const QString& name, Cents amount) {
        shop->reverse(key(name), amount, false);
        brought.remove(name);
        steps << QStringLiteral("%1: %2 taken back by \"&Baixar\"").arg(name, amountText(amount));
    }
    // A receivable entered by hand with no order, due then.
    void charge(const QString& as, const QDate& due, Cents value) {
        keys[as] = shop->addCharge(customer, 0, QDate::currentDate(), due, value);
        steps << QStringLiteral("%1 entered by hand with no order, due %2, %3").arg(as, dayText(due), amountText(value));
    }
    // A programmed instalment of the amount split off the receivable, due then.
    void split(const QString& name, Cents amount, const QDate& due, const QString& as) {
        keys[as] = shop->split(key(name), amount, due);
        steps << QStringLiteral("%1 split: programmed instalment %2 of %3 due %4").arg(name, as, amountText(amount), dayText(due));
    }
    // The receivable as stored: the day it was entered, its due date and value.
    std::tuple<QDate, QDate, Cents> stored(int k) const {
        db::Transaction tr(*database, db::TransactionParams::snapshot());
        db::Statement st(tr, QStringLiteral("SELECT DTLAN, DTVEN, VALOR_PA FROM CONTASR WHERE CODIGO = :K"));
        st.bind(QStringLiteral("K"), k);
        st.openCursor();
        EXPECT_TRUE(st.fetch()) << "R" << k;
        return {st.value(0).toDate(), st.value(1).toDate(), cents(st.value(2).toDouble())};
    }
    // A master empties "N. PEDIDO" in the manual receivables' window.
    void takeOff(const QString& name) {
        const auto [entered, due, value] = stored(key(name));
        shop->alterByHand(key(name), customer, 0, entered, due, value);
        steps << QStringLiteral("%1 taken off its order").arg(name);
    }
    // Taken off its order and deleted at once, as a master removes a receivable.
    void takeOffAndDelete(const QString& name) {
        takeOff(name);
        shop->remove(key(name));
        gone.insert(name);
        steps.last() += QStringLiteral(" and deleted");
    }
    // Entered by hand with the order's number and the instalment's due date ("Lançamento no Contas
    // a Receber"), of the value given (the instalment's own when none).
    void enterAgain(const QString& name, const QString& as, Cents value = 0) {
        const PostedReceivable& was = posted(name);
        if (!value)
            value = was.value;
        keys[as] = shop->addCharge(customer, order, QDate::currentDate(), was.due, value);
        steps << QStringLiteral("%1 entered again by hand as %2 (order %3, due %4, %5)")
                     .arg(name, as)
                     .arg(order)
                     .arg(dayText(was.due), amountText(value));
    }
    // "Alterar Dados": the receivable given the due date another was posted with.
    void moveOnto(const QString& name, const QString& onto) {
        const auto [entered, due, value] = stored(key(name));
        Q_UNUSED(entered);
        Q_UNUSED(due);
        shop->alterData(key(name), posted(onto).due, value, form);
        steps << QStringLiteral("%1 moved onto %2's due date %3 by \"Alterar Dados\"").arg(name, onto, dayText(posted(onto).due));
    }
    QSet<QString> gone;   // deleted
};

// The person a ledger's rows of the order name.
QString personOf(db::Database& database, int ledger, int order) {
    const QStringList v = upgradetest::selectColumn(
        database, QStringLiteral("SELECT FIRST 1 TRIM(CODVEN) FROM %1 WHERE C_VENDA = %2 AND TIPO = '2'")
                      .arg(QLatin1String(kLedgerTables[ledger]))
                      .arg(order));
    return v.value(0);
}
reports::Ledger ledgerOf(int ledger) { return ledger == 0 ? reports::Ledger::Sellers : reports::Ledger::Architects; }

// The person's balance as the statement works it out: credits (released rows, credits by hand)
// less payments, whatever their day.
Cents balance(db::Database& database, int ledger, const QString& person) {
    db::Transaction tr(database, db::TransactionParams::snapshot());
    const reports::Ledger l = ledgerOf(ledger);
    return cents(reports::sumsBetween(tr, l, reports::dateBasis(tr, l), person, reports::kLedgerStart, QDate(2999, 12, 31))
                     .balance());
}
// A row's commission (COMISSAO_ARQ) and whether the statement lists it among those waiting for
// their instalment's receipt.
std::pair<Cents, bool> commission(db::Database& database, int ledger, int row) {
    const QStringList v = upgradetest::selectColumn(
        database, QStringLiteral("SELECT COMISSAO_ARQ * 100, COALESCE(HIST_PGTO, '') FROM %1 WHERE CODIGO = %2")
                      .arg(QLatin1String(kLedgerTables[ledger]))
                      .arg(row));
    const QStringList f = v.value(0).split(QLatin1Char(' '));
    return {std::llround(f.value(0).toDouble()), f.value(1) == QLatin1String("0")};
}

// The shop's remedy where a commission waits though its instalment's money came in: the credit
// entered by hand in the payment window, "Extra Caixa" with "A Crédito", of the row's commission.
void creditByHand(Case& c, const QString& instalment) {
    const int n = c.names.indexOf(instalment);
    for (int ledger = 0; ledger < kLedgers; ++ledger) {
        const auto [amount, waits] = commission(*c.database, ledger, c.rows[ledger].value(n));
        if (!waits)
            continue;
        reports::CommissionPaymentEntry e;
        e.ledger = ledgerOf(ledger);
        e.person = personOf(*c.database, ledger, c.order);
        e.personName = QStringLiteral("JOANA PRADO");
        e.expenseChosen = true;
        e.plcon = QStringLiteral("1");
        e.date = QDate::currentDate();
        e.amount = money(amount);
        e.history = QStringLiteral("DIFERENCA DE COMISSAO PEDIDO %1").arg(c.order);
        e.extraCaixa = true;
        e.credit = true;
        reports::postCommissionPayment(*c.database, e);
        c.credited[ledger] += amount;
        c.steps << QStringLiteral("%1's %2 commission credited by hand (%3)")
                       .arg(instalment, ledger == 0 ? QStringLiteral("seller's") : QStringLiteral("architect's"), amountText(amount));
    }
}

// What the rows of an instalment must show at the end.
struct Expect {
    bool released = false;
    QString by;   // the receivable whose receipt brought its money
};

using Step = std::function<void(Case&)>;

// One history: its order, what the version that posted it did first, the chains of its
// independent steps, and what each instalment's rows show at the end (by the history's name of the
// receivable the order wrote for it).
struct Story {
    QString name;
    OrderPlan plan;
    QStringList names;   // the order's receivables in key order
    std::function<void(Case&)> first;
    // This version's steps before the independent ones, and after them.
    std::function<void(Case&)> before, after;
    QList<QList<Step>> chains;
    QMap<QString, Expect> expect;
};

class EveryOrder : public ::testing::Test {
protected:
    EveryOrder() {
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("OPERADOR"),
                               QString(shell::kRightPositions, QLatin1Char('S')), QStringLiteral("S")});
    }
    ~EveryOrder() override {
        setDM(nullptr);
        shell::clearCurrentUser();
    }

    const QDate today = QDate::currentDate();

    // Commissions count from their release, as the statement then lists the pending ones apart.
    static void releaseBasis(db::Database& database) {
        database.executeImmediate(QStringLiteral("UPDATE PARAM SET CM_VENDEDOR = '1', CM_ARQUITETO = '1'"));
    }

    // As many orders of the history as its steps have orders, posted through the shop given (this
    // version's, or the earlier version's), with what that version did to each first.
    static QList<Case> post(const Story& h, const Case& base) {
        QList<int> lengths;
        for (const auto& chain : h.chains)
            lengths << chain.size();
        QList<Case> out;
        for (int n = 0; n < interleavings(lengths).size(); ++n) {
            Case c = base;
            c.names = h.names;
            c.order = c.shop->post(c.customer, h.plan, c.written, c.rows);
            EXPECT_EQ(c.written.size(), h.names.size());
            QStringList what;
            for (int k = 0; k < c.written.size() && k < h.names.size(); ++k) {
                c.keys[h.names[k]] = c.written[k].key;
                what << QStringLiteral("%1 R%2 due %3 %4").arg(h.names[k]).arg(c.written[k].key).arg(dayText(c.written[k].due), amountText(c.written[k].value));
            }
            c.steps << QStringLiteral("order %1 posted by %2: %3")
                           .arg(c.order)
                           .arg(c.earlier ? QStringLiteral("an earlier version") : QStringLiteral("this version"), what.join(QStringLiteral(", ")));
            if (h.first)
                h.first(c);
            out << c;
        }
        return out;
    }

    // Every order of the history's steps, each on an order posted for it, through this version's
    // shop; what each left is compared with what the history expects. Returns how many failed.
    int runAll(const Story& h, QList<Case> cases, Shop& shop, db::Database& database, const QString& form,
               const QString& shopName) {
        QList<int> lengths;
        for (const auto& chain : h.chains)
            lengths << chain.size();
        const QList<QList<int>> orders = interleavings(lengths);
        int failed = 0;
        for (int n = 0; n < orders.size() && n < cases.size(); ++n) {
            Case& c = cases[n];
            c.shop = &shop;
            c.database = &database;
            c.form = form;
            std::array<QString, kLedgers> person;
            std::array<Cents, kLedgers> before{};
            for (int ledger = 0; ledger < kLedgers; ++ledger) {
                person[ledger] = personOf(database, ledger, c.order);
                before[ledger] = balance(database, ledger, person[ledger]);
            }
            QList<int> next(h.chains.size(), 0);
            QString refused;
            try {
                if (h.before)
                    h.before(c);
                for (int chain : orders[n])
                    h.chains[chain][next[chain]++](c);
                if (h.after)
                    h.after(c);
            } catch (const receivables::ReceiptRefusal& e) {
                refused = e.text();
            } catch (const receivables::ManualReceivableRefusal& e) {
                refused = e.text;
            } catch (const std::exception& e) {
                refused = QString::fromUtf8(e.what());
            }
            const QStringList differs =
                refused.isEmpty() ? judge(h, c, person, before) : QStringList{QStringLiteral("a step was refused: %1").arg(refused)};
            const QString text = QStringLiteral("%1, %2, order %3 of %4 of its steps:\n    %5")
                                     .arg(h.name, shopName)
                                     .arg(n + 1)
                                     .arg(orders.size())
                                     .arg(c.steps.join(QStringLiteral("\n    ")));
            if (!differs.isEmpty()) {
                // The first few with their steps, the others by what differed first.
                if (failed++ < 3 || envNumber("TARVO_EVERY_ORDER_VERBOSE", 0))
                    ADD_FAILURE() << text.toStdString() << "\n  " << differs.join(QStringLiteral("\n  ")).toStdString();
                else
                    ADD_FAILURE() << h.name.toStdString() << ", " << shopName.toStdString() << ", order " << n + 1 << " of "
                                  << orders.size() << " of its steps: " << differs.first().toStdString();
            } else if (envNumber("TARVO_EVERY_ORDER_VERBOSE", 0)) {
                std::printf("%s\n  as expected\n", qPrintable(text));
            }
        }
        std::printf("%s, %s: %d orders of its steps, %d failed\n", qPrintable(h.name), qPrintable(shopName),
                    static_cast<int>(orders.size()), failed);
        std::fflush(stdout);
        return failed;
    }

    // What differs at the end from what the history expects.
    static QStringList judge(const Story& h, const Case& c, const std::array<QString, kLedgers>& person,
                             const std::array<Cents, kLedgers>& before) {
        QStringList differs;
        const StoredRows stored = readRows(*c.database, {c.order}, c.rows);
        std::array<Cents, kLedgers> due{};   // what the ledgers owe of this order: each commission once
        for (int n = 0; n < h.names.size(); ++n) {
            const QString& name = h.names[n];
            const Expect e = h.expect.value(name);
            for (int ledger = 0; ledger < kLedgers; ++ledger) {
                const int key = c.rows[ledger].value(n);
                const QString which = QStringLiteral("%1's %2 row %3").arg(name, QLatin1String(kLedgerTables[ledger])).arg(key);
                if (!stored[ledger].contains(key)) {
                    differs << which + QStringLiteral(" is gone");
                    continue;
                }
                const StoredRow& r = stored[ledger].value(key);
                const Cents owedOnce = commission(*c.database, ledger, key).first;
                const QString have = QStringLiteral("%1, names R%2").arg(shown(r)).arg(r.names);
                // Pending: no receipt shows on it, whatever it names. An earlier version wrote a
                // down payment's seller row with no state, which it keeps until its day changes.
                const bool pending = (r.state == QLatin1String("0") || (c.earlier && r.state == QLatin1String("null")))
                                     && !r.paidOn.isValid();
                QString want = QStringLiteral("pending");
                if (e.released) {
                    const Money m = c.brought.value(e.by);
                    want = QStringLiteral("released %1 on %2, names R%3").arg(amountText(m.amount), dayText(m.day)).arg(c.keys.value(e.by));
                }
                // An earlier version's row the data tells may name none: the receipt finds it by its
                // order and due date.
                const bool released =
                    e.released && (have == want || (c.earlier && r.names == 0 && have == want.section(QStringLiteral(", names"), 0, 0) + QStringLiteral(", names R0")));
                if (!(released || (pending && !e.released)))
                    differs << QStringLiteral("%1: expected %2, found %3").arg(which, want, have);
                if (r.order != c.order)
                    differs << QStringLiteral("%1 moved to order %2").arg(which).arg(r.order);
                // Its money in, its commission is owed once: released, or credited by hand.
                if (e.released)
                    due[ledger] += owedOnce;
            }
        }
        for (int ledger = 0; ledger < kLedgers; ++ledger) {
            const Cents now = balance(*c.database, ledger, person[ledger]) - before[ledger];
            if (now != due[ledger])
                differs << QStringLiteral("the %1's balance rose by %2 (%3 of it credited by hand) for commissions of %4 owed once")
                               .arg(ledger == 0 ? QStringLiteral("seller") : QStringLiteral("architect"), amountText(now),
                                    amountText(c.credited[ledger]), amountText(due[ledger]));
        }
        return differs;
    }
};

// The histories, their days counted from today.
QList<Story> histories(const QDate& t) {
    QList<Story> out;
    auto pending = [] { return Expect{}; };
    auto releasedBy = [](const QString& by) { return Expect{true, by}; };

    // An order with a down payment of 100,00 and instalments of 300,00, 500,00 and 700,00.
    OrderPlan fourPart;
    fourPart.day = t.addDays(-10);
    fourPart.downPayment = 10000;
    fourPart.instalments = {{t.addDays(20), 30000}, {t.addDays(50), 50000}, {t.addDays(80), 70000}};
    {
        Story h;
        h.name = QStringLiteral("two instalments on one day, one taken off its order, the other entered again");
        h.plan = fourPart;
        h.names = {QStringLiteral("E"), QStringLiteral("I1"), QStringLiteral("I2"), QStringLiteral("I3")};
        h.chains = {
            {Step([](Case& c) { c.moveOnto(QStringLiteral("I3"), QStringLiteral("I2")); }),
             Step([](Case& c) { c.takeOff(QStringLiteral("I3")); }),
             Step([](Case& c) { c.receiveWhole(QStringLiteral("I3")); })},
            {Step([](Case& c) { c.enterAgain(QStringLiteral("I2"), QStringLiteral("H")); }),
             Step([](Case& c) { c.receiveWhole(QStringLiteral("H")); })},
            {Step([](Case& c) { c.takeOffAndDelete(QStringLiteral("I2")); })}};
        h.expect = {{QStringLiteral("E"), pending()},
                    {QStringLiteral("I1"), pending()},
                    {QStringLiteral("I2"), releasedBy(QStringLiteral("H"))},
                    {QStringLiteral("I3"), releasedBy(QStringLiteral("I3"))}};
        out << h;
    }
    {
        Story h;
        h.name = QStringLiteral("an instalment entered again twice, the first received and reversed, the commission credited by hand");
        h.plan = fourPart;
        h.names = {QStringLiteral("E"), QStringLiteral("I1"), QStringLiteral("I2"), QStringLiteral("I3")};
        h.chains = {
            {Step([](Case& c) { c.enterAgain(QStringLiteral("I2"), QStringLiteral("H1")); }),
             Step([](Case& c) { c.receiveWhole(QStringLiteral("H1")); }),
             Step([](Case& c) { c.estorno(QStringLiteral("H1")); }),
             Step([](Case& c) {
                 // The README's remedy first, where the statement lists I2's commission as waiting
                 // though the customer paid it (I2 gone, H2 received).
                 if (c.gone.contains(QStringLiteral("I2")) && c.brought.contains(QStringLiteral("H2")))
                     creditByHand(c, QStringLiteral("I2"));
                 c.takeOffAndDelete(QStringLiteral("H1"));
             })},
            {Step([](Case& c) { c.enterAgain(QStringLiteral("I2"), QStringLiteral("H2")); }),
             Step([](Case& c) { c.receiveWhole(QStringLiteral("H2")); })},
            {Step([](Case& c) { c.takeOffAndDelete(QStringLiteral("I2")); })}};
        h.expect = {{QStringLiteral("E"), pending()},
                    {QStringLiteral("I1"), pending()},
                    {QStringLiteral("I2"), releasedBy(QStringLiteral("H2"))},
                    {QStringLiteral("I3"), pending()}};
        out << h;
    }
    for (const bool inPart : {false, true}) {
        Story h;
        h.name = inPart ? QStringLiteral("an instalment received in part and its rest split whole, the programmed instalment deleted")
                        : QStringLiteral("a down payment split whole, the programmed instalment deleted");
        h.plan.day = t.addDays(-10);
        const Cents split = inPart ? 30000 : 10000;
        if (inPart) {
            h.plan.instalments = {{t.addDays(20), 40000}, {t.addDays(50), 30000}, {t.addDays(80), 50000}};
        } else {
            h.plan.downPayment = 10000;
            h.plan.instalments = {{t.addDays(30), 30000}, {t.addDays(60), 50000}};
        }
        h.names = {QStringLiteral("S"), QStringLiteral("J"), QStringLiteral("K")};
        h.first = [inPart, split, due = t.addDays(inPart ? 25 : 5)](Case& c) {
            if (inPart)
                c.receive(QStringLiteral("S"), 10000, false);
            c.split(QStringLiteral("S"), split, due, QStringLiteral("P"));
        };
        h.chains = {
            {Step([](Case& c) { c.takeOffAndDelete(QStringLiteral("P")); })},
            {Step([split](Case& c) { c.enterAgain(QStringLiteral("S"), QStringLiteral("H"), split); }),
             Step([](Case& c) { c.receiveWhole(QStringLiteral("H")); })},
            {Step([](Case& c) { c.moveOnto(QStringLiteral("J"), QStringLiteral("S")); }),
             Step([](Case& c) { c.takeOff(QStringLiteral("J")); })}};
        // S's money went to P, which will never bring it now, and came again through H.
        h.expect = {{QStringLiteral("S"), releasedBy(QStringLiteral("H"))},
                    {QStringLiteral("J"), pending()},
                    {QStringLiteral("K"), pending()}};
        out << h;
    }
    // Four instalments (135,74, 785,00, 547,00, 155,79). I4 received whole; I2 received in part,
    // its rest split off on I4's day and that programmed instalment split whole again onto I3's day
    // (P2), P2 received; I2's receipts reversed by "Estorno" and I2 received whole; P2's receipt
    // taken back by "&Baixar". Then, in every order: P2 split whole again onto I4's day (P3), P3
    // taken off its order and deleted, 60,37 of P2 reversed by "Estorno" (before P3's deletion or
    // after it), P2 received 15,46 and then 44,91; I1 taken off its order and deleted, then entered
    // again by hand and received at once; I3 received 468,84 of its 547,00. Last, a charge with no order
    // received in two. I2 was received whole on itself: its commission is paid with that money.
    for (const bool reversalFirst : {false, true}) {
        Story h;
        h.name = QStringLiteral("an instalment split along a chain of programmed instalments, reversed and received whole%1")
                     .arg(reversalFirst ? QStringLiteral(", the last one's reversal before the deletion") : QString());
        h.plan.day = t.addDays(-20);
        h.plan.instalments = {{t.addDays(13), 13574}, {t.addDays(44), 78500}, {t.addDays(79), 54700}, {t.addDays(110), 15579}};
        h.names = {QStringLiteral("I1"), QStringLiteral("I2"), QStringLiteral("I3"), QStringLiteral("I4")};
        h.before = [](Case& c) {
            c.receiveWhole(QStringLiteral("I4"));
            c.receive(QStringLiteral("I2"), 63110, false);
            c.split(QStringLiteral("I2"), 15390, c.posted(QStringLiteral("I4")).due, QStringLiteral("P1"));
            c.split(QStringLiteral("P1"), 15390, c.posted(QStringLiteral("I3")).due, QStringLiteral("P2"));
            c.receiveWhole(QStringLiteral("P2"));
            c.estorno(QStringLiteral("I2"));
            c.receiveWhole(QStringLiteral("I2"));
            c.reverseSettled(QStringLiteral("P2"), 15390);
        };
        QList<Step> programmed{
            Step([](Case& c) { c.split(QStringLiteral("P2"), 15390, c.posted(QStringLiteral("I4")).due, QStringLiteral("P3")); }),
            Step([](Case& c) { c.takeOffAndDelete(QStringLiteral("P3")); }),
            Step([](Case& c) { c.estorno(QStringLiteral("P2"), 6037); }),
            Step([](Case& c) { c.receive(QStringLiteral("P2"), 1546, false); }),
            Step([](Case& c) { c.receive(QStringLiteral("P2"), 4491, true); })};
        if (reversalFirst)
            std::swap(programmed[1], programmed[2]);
        h.chains = {programmed,
                    {Step([](Case& c) { c.takeOffAndDelete(QStringLiteral("I1")); }),
                     Step([](Case& c) {
                         c.enterAgain(QStringLiteral("I1"), QStringLiteral("H"));
                         c.receiveWhole(QStringLiteral("H"));
                     })},
                    {Step([](Case& c) { c.receive(QStringLiteral("I3"), 46884, false); })}};
        h.after = [t](Case& c) {
            c.charge(QStringLiteral("F"), t.addDays(73), 61800);
            c.receive(QStringLiteral("F"), 57945, false);
            c.receive(QStringLiteral("F"), 973, false);
        };
        h.expect = {{QStringLiteral("I1"), releasedBy(QStringLiteral("H"))},
                    {QStringLiteral("I2"), releasedBy(QStringLiteral("I2"))},
                    {QStringLiteral("I3"), pending()},
                    {QStringLiteral("I4"), releasedBy(QStringLiteral("I4"))}};
        out << h;
    }
    return out;
}

TEST_F(EveryOrder, ThisVersionsOrders) {
    testsupport::TestDatabase t;
    auto dm = std::make_unique<TDM>(t.path(), testsupport::testConnectOptions());
    setDM(dm.get());
    db::Database& database = dm->IBDatabase1();
    database.executeImmediate(
        QStringLiteral("INSERT INTO CONTAS (CONTA, BANCO, DESCRI, SALDO) VALUES ('CAIXA', '000', 'CAIXA DA LOJA', 0)"));
    releaseBasis(database);
    const receivablestest::OrderParties parties = receivablestest::addOrderParties(database);
    ThisVersion shop(database, parties);
    Case base;
    base.shop = &shop;
    base.database = &database;
    base.customer = parties.customer;
    base.form = QString::number(parties.boleto);
    for (const Story& h : histories(today))
        runAll(h, post(h, base), shop, database, base.form, QStringLiteral("this version's orders"));
    setDM(nullptr);
}

// The orders posted by an earlier version (and a split of one made by it), the owner's start of
// this version, and this version's steps.
TEST_F(EveryOrder, AnEarlierShop) {
    upgradetest::EarlierShop shop;
    ASSERT_TRUE(QFile::copy(EarlierShopRun::emptyEarlierDatabase(), shop.databasePath()));
    QFile::setPermissions(shop.databasePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    const QList<Story> all = histories(today);
    QList<QList<Case>> cases;
    {
        auto earlierDatabase = db::Database::attach(shop.databasePath(), testsupport::testConnectOptions());
        EarlierVersion earlier(*earlierDatabase);
        Case base;
        base.shop = &earlier;
        base.database = earlierDatabase.get();
        base.earlier = true;
        base.customer = kCustomerOfEarlierShop;
        for (const Story& h : all)
            cases << post(h, base);
        earlier.setGenerators();
    }
    std::unique_ptr<TDM> dm = shop.start();   // the owner's start
    setDM(dm.get());
    db::Database& database = dm->IBDatabase1();
    releaseBasis(database);
    const receivablestest::OrderParties parties = receivablestest::addOrderParties(database);
    ThisVersion thisVersion(database, parties);
    for (int n = 0; n < all.size(); ++n)
        runAll(all[n], cases[n], thisVersion, database, QString::number(parties.boleto), QStringLiteral("an earlier shop"));
    setDM(nullptr);
}

}   // namespace
