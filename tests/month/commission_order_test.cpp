// The same steps in another order leave the same rows. Generated histories of orders and their
// receivables (commission_money_test.cpp's, on this version's orders and on earlier shops brought up
// to date by the owner's start) are worked through this version's classes on one database, then
// taken again on another, each with some pairs of steps that follow one another taken the other way
// round, where the two steps are a clerk's to take in either order:
//   - a receipt of one receivable, and the deletion, taking off its order or moving (a new due date,
//     "Alterar Dados" or by hand) of another (taken off and deleted at once: one step);
//   - two receipts of two receivables, on the same day;
//   - a reversal of one receivable's receipt, and the deletion or taking off its order of another.
// Then every commission row of both ledgers of the history's orders (HIST_PGTO; VALOR_PGTO of a
// released row, which the statement shows, where a pending row's holds only what reversals left;
// DATA_PGTO; the receivable it names CODCONTASR; DATA_VENCIMENTO; C_VENDA) and every receivable the
// history wrote (order, customer, due date, value, what was received, state, TIPO, DTPGTO, ORIGEM)
// are the same on both databases. The test reads no rule: a history fails wherever the order of two
// clicks decides what the rows say.
//
// Every such pair that follows one another may turn; which ones turn is drawn at random, with no
// reading of the rule. Where the first money in decides which receivable's receipt releases a row
// (two receipts of receivables of one order and due date), the rows of that order and day are
// compared by what stays the same in either order: how many rows of each ledger are released and
// the sum they were released for. Every other row is compared field by field.
//
// The steps of an earlier version, before the owner's start, are the same on both databases (the
// second is a copy of the first as the owner's start found it): only this version's steps turn.
//
// TARVO_COMMISSION_ORDER_SEEDS and TARVO_COMMISSION_ORDER_FIRST_SEED choose the seeds (2 from 1 by
// default), TARVO_COMMISSION_ORDER_HISTORIES the histories of each seed in each test (100).
// TARVO_COMMISSION_ORDER_VERBOSE=1 prints every history that differed with its steps.

#include "CommissionHistories.h"

#include "orders_products/OrderRefusal.h"
#include "receivables/ManualReceivables.h"
#include "receivables/ReceiptPosting.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/U_DM.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace commissiontest;

enum class Kind { Post, Receive, Reverse, Split, AlterData, ChangeForm, AlterByHand, AddCharge, Remove, DeleteOrder, Redo };

// A step as the shop took it, to be taken again on the other database.
struct Step {
    int history = 0;                    // the history's number
    Kind kind = Kind::Post;
    int key = 0;                        // the receivable it acts on; 0 for a posting, a charge, an order's step
    int made = 0;                       // what it wrote: an order's code, a receivable's key
    bool takeOff = false;               // by hand: a new order number
    QString text;
    std::function<int(Shop&)> take;     // takes it again; what it wrote
    QList<PostedReceivable> written;    // a posting: what it wrote
    std::array<QList<int>, kLedgers> rows;
    QPair<int, QDate> day;              // a receipt: its receivable's order and due date as stored before it
};

// A shop that takes each step through another and keeps it.
class Recorder : public Shop {
public:
    Recorder(ThisVersion& shop, const Histories& histories) : shop_(shop), histories_(histories) {}

    int history = 0;
    std::vector<Step> steps;

    int post(int customer, const OrderPlan& plan, QList<PostedReceivable>& written,
             std::array<QList<int>, kLedgers>& rows) override {
        const int order = shop_.post(customer, plan, written, rows);
        QStringList what;
        for (int n = 0; n < written.size(); ++n)
            what << QStringLiteral("R%1 due %2 %3 (rows S%4 A%5)")
                        .arg(written[n].key)
                        .arg(dayText(written[n].due), amountText(written[n].value))
                        .arg(rows[0].value(n))
                        .arg(rows[1].value(n));
        keep(Kind::Post, 0, order, QStringLiteral("order %1 posted: %2").arg(order).arg(what.join(QStringLiteral(", "))), [customer, plan](Shop& s) {
            QList<PostedReceivable> w;
            std::array<QList<int>, kLedgers> r;
            return s.post(customer, plan, w, r);
        });
        steps.back().written = written;
        steps.back().rows = rows;
        return order;
    }
    void receive(int key, Cents amount) override {
        before_.day = storedDay(key);
        const QString text = QStringLiteral("%1 received %2").arg(who(key), amountText(amount));
        shop_.receive(key, amount);
        keep(Kind::Receive, key, 0, text, [key, amount](Shop& s) {
            s.receive(key, amount);
            return 0;
        });
    }
    void reverse(int key, Cents amount, bool estorno) override {
        const QString text = QStringLiteral("%1: %2 of %3")
                                 .arg(who(key), estorno ? QStringLiteral("\"Estorno\"") : QStringLiteral("\"&Baixar\" reversal"),
                                      amountText(amount));
        shop_.reverse(key, amount, estorno);
        keep(Kind::Reverse, key, 0, text,
             [key, amount, estorno](Shop& s) {
                 s.reverse(key, amount, estorno);
                 return 0;
             });
    }
    int split(int key, Cents value, const QDate& due) override {
        const QString before = who(key);
        const int made = shop_.split(key, value, due);
        keep(Kind::Split, key, made, QStringLiteral("%1: programmed instalment of %2 due %3 -> R%4").arg(before, amountText(value), dayText(due)).arg(made),
             [key, value, due](Shop& s) { return s.split(key, value, due); });
        return made;
    }
    void alterData(int key, const QDate& due, Cents value, const QString& form) override {
        const QString text = QStringLiteral("%1: \"Alterar Dados\" due %2, value %3").arg(who(key), dayText(due), amountText(value));
        shop_.alterData(key, due, value, form);
        keep(Kind::AlterData, key, 0, text,
             [key, due, value, form](Shop& s) {
                 s.alterData(key, due, value, form);
                 return 0;
             });
    }
    void changeForm(int key, const QString& form) override {
        shop_.changeForm(key, form);
        keep(Kind::ChangeForm, key, 0, QStringLiteral("R%1: payment form %2").arg(key).arg(form), [key, form](Shop& s) {
            s.changeForm(key, form);
            return 0;
        });
    }
    void alterByHand(int key, int customer, int order, const QDate& entered, const QDate& due, Cents value) override {
        const int before = histories_.rule().receivables.value(key).order;
        const QString text = QStringLiteral("%1 altered by hand: N. PEDIDO %2, due %3, value %4")
                                 .arg(who(key), order ? QString::number(order) : QStringLiteral("empty"), dayText(due), amountText(value));
        shop_.alterByHand(key, customer, order, entered, due, value);
        keep(Kind::AlterByHand, key, 0, text,
             [key, customer, order, entered, due, value](Shop& s) {
                 s.alterByHand(key, customer, order, entered, due, value);
                 return 0;
             });
        steps.back().takeOff = order != before;
    }
    int addCharge(int customer, int order, const QDate& entered, const QDate& due, Cents value) override {
        const int made = shop_.addCharge(customer, order, entered, due, value);
        keep(Kind::AddCharge, 0, made,
             QStringLiteral("entered by hand: N. PEDIDO %1, due %2, value %3 -> R%4")
                 .arg(order ? QString::number(order) : QStringLiteral("empty"), dayText(due), amountText(value))
                 .arg(made),
             [customer, order, entered, due, value](Shop& s) { return s.addCharge(customer, order, entered, due, value); });
        return made;
    }
    void remove(int key) override {
        const QString text = QStringLiteral("%1 deleted").arg(who(key));
        shop_.remove(key);
        keep(Kind::Remove, key, 0, text, [key](Shop& s) {
            s.remove(key);
            return 0;
        });
    }
    int deleteOrder(int order) override {
        const int outcome = shop_.deleteOrder(order);
        keep(Kind::DeleteOrder, 0, outcome, QStringLiteral("order %1 deleted").arg(order), [order](Shop& s) { return s.deleteOrder(order); });
        return outcome;
    }
    void redoPayment(int order, const QDate& day, const QList<QPair<QDate, Cents>>& instalments) override {
        shop_.redoPayment(order, day, instalments);
        keep(Kind::Redo, 0, 0, QStringLiteral("order %1: payment redone").arg(order), [order, day, instalments](Shop& s) {
            s.redoPayment(order, day, instalments);
            return 0;
        });
    }

private:
    // The receivable as the rule has it before the step.
    QString who(int key) const {
        const Receivable r = histories_.rule().receivables.value(key);
        return QStringLiteral("R%1 (order %2, due %3, %4, received %5%6)")
            .arg(key)
            .arg(r.order)
            .arg(dayText(r.due), amountText(r.value), amountText(r.received), r.settled ? QStringLiteral(", settled") : QString());
    }
    void keep(Kind kind, int key, int made, const QString& text, std::function<int(Shop&)> take) {
        Step s = std::move(before_);
        before_ = Step{};
        s.history = history;
        s.kind = kind;
        s.key = key;
        s.made = made;
        s.text = text;
        s.take = std::move(take);
        steps.push_back(std::move(s));
    }

    // The receivable's order and due date as the database holds them.
    QPair<int, QDate> storedDay(int key) {
        db::Transaction tr(shop_.database(), db::TransactionParams::snapshot());
        db::Statement st(tr, QStringLiteral("SELECT COALESCE(C_VENDA, 0), DTVEN FROM CONTASR WHERE CODIGO = :K"));
        st.bind(QStringLiteral("K"), key);
        st.openCursor();
        return st.fetch() ? qMakePair(st.value(0).toInt(), st.value(1).toDate()) : QPair<int, QDate>{};
    }

    ThisVersion& shop_;
    const Histories& histories_;
    Step before_;
};

// Why two steps (or a receivable taken off its order and deleted at once) that follow one another
// may come the other way round; empty where they may not.
const QString kOneDaysReceipts = QStringLiteral("two receipts of one order and due date");

QString whyEitherOrder(const std::vector<Step>& steps, const std::vector<int>& first, const std::vector<int>& second) {
    const Step& a = steps[first.back()];
    const Step& b = steps[second.back()];
    if (a.history != b.history || !a.key || !b.key || a.key == b.key)
        return {};
    auto moves = [](const Step& s) { return s.kind == Kind::Remove || s.kind == Kind::AlterByHand || s.kind == Kind::AlterData; };
    auto takesOff = [](const Step& s) { return s.kind == Kind::Remove || (s.kind == Kind::AlterByHand && s.takeOff); };
    if ((a.kind == Kind::Receive && moves(b)) || (b.kind == Kind::Receive && moves(a)))
        return QStringLiteral("a receipt, and another receivable deleted, taken off or moved");
    if (a.kind == Kind::Receive && b.kind == Kind::Receive)
        return a.day == b.day ? kOneDaysReceipts : QStringLiteral("two receipts of other due dates");
    if ((a.kind == Kind::Reverse && takesOff(b)) || (b.kind == Kind::Reverse && takesOff(a)))
        return QStringLiteral("a reversal, and another receivable deleted or taken off");
    return {};
}

// The rows and receivables as stored, each as one line of what is compared.
struct Stored {
    std::array<QMap<int, QString>, kLedgers> rows;
    std::array<QMap<int, int>, kLedgers> rowOrder;
    std::array<QMap<int, QPair<int, QDate>>, kLedgers> rowDay;      // its order and due date
    std::array<QMap<int, std::optional<Cents>>, kLedgers> released; // what it was released for, if it was
    QMap<int, QString> receivables;
};

Stored readStored(db::Database& database) {
    Stored out;
    db::Transaction tr(database, db::TransactionParams::snapshot());
    for (int ledger = 0; ledger < kLedgers; ++ledger) {
        db::Statement st(tr, QStringLiteral("SELECT CODIGO, C_VENDA, DATA_VENCIMENTO, HIST_PGTO, VALOR_PGTO, DATA_PGTO, "
                                            "COALESCE(CODCONTASR, 0) FROM %1 WHERE TIPO = '2'")
                                 .arg(QLatin1String(kLedgerTables[ledger])));
        st.openCursor();
        while (st.fetch()) {
            const int key = st.value(0).toInt();
            const QVariant paid = st.value(4);
            const QString state = st.value(3).isNull() ? QStringLiteral("null") : st.value(3).toString().trimmed();
            // What a pending row's VALOR_PGTO holds (what reversals left of a release) no window shows.
            const bool released = state == QLatin1String("1");
            out.rowOrder[ledger].insert(key, st.value(1).toInt());
            out.rowDay[ledger].insert(key, {st.value(1).toInt(), st.value(2).toDate()});
            out.released[ledger].insert(key, released ? std::optional<Cents>(cents(paid.toDouble())) : std::nullopt);
            out.rows[ledger].insert(key, QStringLiteral("order %1, due %2, state %3, VALOR_PGTO %4, DATA_PGTO %5, names R%6")
                                             .arg(st.value(1).toInt())
                                             .arg(dayText(st.value(2).toDate()), state,
                                                  !released ? QStringLiteral("-") : paid.isNull() ? QStringLiteral("null") : amountText(cents(paid.toDouble())),
                                                  dayText(st.value(5).toDate()))
                                             .arg(st.value(6).toInt()));
        }
    }
    db::Statement st(tr, QStringLiteral("SELECT CODIGO, COALESCE(C_VENDA, 0), C_CLIENTE, DTVEN, VALOR_PA, VALOR_PG, HIST_PGTO, "
                                        "TIPO, DTPGTO, COALESCE(ORIGEM, 0) FROM CONTASR"));
    st.openCursor();
    while (st.fetch())
        out.receivables.insert(st.value(0).toInt(),
                               QStringLiteral("order %1, customer %2, due %3, value %4, received %5, state %6, TIPO %7, DTPGTO %8, ORIGEM %9")
                                   .arg(st.value(1).toInt())
                                   .arg(st.value(2).toInt())
                                   .arg(dayText(st.value(3).toDate()), amountText(cents(st.value(4).toDouble())),
                                        amountText(cents(st.value(5).toDouble())), st.value(6).toString().trimmed(),
                                        st.value(7).toString().trimmed(), dayText(st.value(8).toDate()))
                                   .arg(st.value(9).toInt()));
    return out;
}

// What differed between the two databases, by history.
struct Outcome {
    QStringList differences;
    QSet<QString> what;   // which of the compared things differed
};

// A history taken twice: what it went through, which pairs turned, and how it came out.
struct Twice {
    const History* history = nullptr;
    QList<int> steps;          // indexes into the recorder's steps, in the first order
    QMap<int, QString> turned; // the first step of each pair taken the other way round: why
    Outcome outcome;
};

class CommissionOrder : public ::testing::Test {
protected:
    CommissionOrder() {
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("OPERADOR"),
                               QString(shell::kRightPositions, QLatin1Char('S')), QStringLiteral("S")});
    }
    ~CommissionOrder() override {
        setDM(nullptr);
        shell::clearCurrentUser();
    }

    static QList<unsigned> seeds() {
        QList<unsigned> out;
        const int first = envNumber("TARVO_COMMISSION_ORDER_FIRST_SEED", 1);
        const int count = envNumber("TARVO_COMMISSION_ORDER_SEEDS", 2);
        for (int n = 0; n < count; ++n)
            out << static_cast<unsigned>(first + n);
        return out;
    }
    static int historiesPerSeed() { return envNumber("TARVO_COMMISSION_ORDER_HISTORIES", 100); }

    // The second order of the steps: each pair that may turn, turned at random (never one step in
    // two pairs). A receivable taken off its order and deleted at once is one step of the master's.
    static std::vector<int> secondOrder(const std::vector<Step>& steps, std::mt19937& rng, QMap<int, QString>& turned) {
        std::vector<std::vector<int>> units;
        for (size_t n = 0; n < steps.size(); ++n) {
            const bool offAndDeleted = n + 1 < steps.size() && steps[n].kind == Kind::AlterByHand && steps[n].takeOff
                                       && steps[n + 1].kind == Kind::Remove && steps[n + 1].key == steps[n].key
                                       && steps[n + 1].history == steps[n].history;
            units.push_back(offAndDeleted ? std::vector<int>{static_cast<int>(n), static_cast<int>(n) + 1}
                                          : std::vector<int>{static_cast<int>(n)});
            if (offAndDeleted)
                ++n;
        }
        std::vector<int> order;
        for (size_t n = 0; n < units.size(); ++n) {
            const QString why = n + 1 < units.size() ? whyEitherOrder(steps, units[n], units[n + 1]) : QString();
            if (why.isEmpty() || !std::bernoulli_distribution(0.6)(rng)) {
                order.insert(order.end(), units[n].begin(), units[n].end());
                continue;
            }
            order.insert(order.end(), units[n + 1].begin(), units[n + 1].end());
            order.insert(order.end(), units[n].begin(), units[n].end());
            turned.insert(units[n].front(), why);
            ++n;
        }
        return order;
    }

    // The steps taken again on the other shop in the second order; a step refused there, or one that
    // wrote another key, is what differed for its history.
    static void takeAgain(const std::vector<Step>& steps, const std::vector<int>& order, Shop& shop, QMap<int, Outcome>& outcomes) {
        QSet<int> stopped;
        for (int n : order) {
            const Step& s = steps[n];
            if (stopped.contains(s.history))
                continue;
            QString refused;
            try {
                const int made = s.take(shop);
                if (made != s.made)
                    refused = QStringLiteral("\"%1\" wrote %2 in the other order, %3 in the first").arg(s.text).arg(made).arg(s.made);
            } catch (const receivables::ReceiptRefusal& e) {
                refused = QStringLiteral("\"%1\" refused in the other order: %2").arg(s.text, e.text());
            } catch (const receivables::ManualReceivableRefusal& e) {
                refused = QStringLiteral("\"%1\" refused in the other order: %2").arg(s.text, e.text);
            } catch (const orders_products::OrderRefusal& e) {
                refused = QStringLiteral("\"%1\" refused in the other order: %2").arg(s.text, e.text());
            } catch (const std::exception& e) {
                refused = QStringLiteral("\"%1\" failed in the other order: %2").arg(s.text, QString::fromUtf8(e.what()));
            }
            if (!refused.isEmpty()) {
                outcomes[s.history].differences << QStringLiteral("  %1").arg(refused);
                outcomes[s.history].what.insert(QStringLiteral("a step refused in the other order"));
                stopped.insert(s.history);
            }
        }
    }

    // The orders and due dates two of whose receivables' receipts turned, each with how many receipts
    // of its receivables the history took.
    static QMap<QPair<int, QDate>, int> pooledDays(const std::vector<Step>& steps, const QMap<int, QString>& turned) {
        QMap<QPair<int, QDate>, int> out;
        for (auto it = turned.cbegin(); it != turned.cend(); ++it)
            if (it.value() == kOneDaysReceipts)
                out.insert(steps[it.key()].day, 0);
        for (const Step& s : steps)
            if (s.kind == Kind::Receive && out.contains(s.day))
                ++out[s.day];
        return out;
    }

    // Every row and receivable of each history, compared between the two databases. The histories
    // are those numbered from `from` on (one shop's). The rows of an order and due date two of whose
    // receivables' receipts turned (`pooled`) are compared by how many of each ledger are released,
    // and by the sum they were released for where each receipt of the day could release a row (with
    // more receipts than rows, whose money is in is the first money's); every other row field by field.
    static void compare(const Histories& histories, int from, const Stored& first, const Stored& second,
                        const QMap<QPair<int, QDate>, int>& pooled, QMap<int, Outcome>& outcomes) {
        QMap<int, int> historyOfOrder;
        for (const auto& h : histories.histories())
            if (h->number >= from)
                for (int o : h->orders)
                    historyOfOrder.insert(o, h->number);
        for (int ledger = 0; ledger < kLedgers; ++ledger) {
            QSet<int> keys(first.rows[ledger].keyBegin(), first.rows[ledger].keyEnd());
            keys.unite(QSet<int>(second.rows[ledger].keyBegin(), second.rows[ledger].keyEnd()));
            // Per pooled order and day: released rows and their sum, in the first order and the other.
            QMap<QPair<int, QDate>, std::array<Cents, 4>> pools;
            for (int key : keys) {
                const QPair<int, QDate> day = first.rowDay[ledger].contains(key) ? first.rowDay[ledger].value(key)
                                                                                 : second.rowDay[ledger].value(key);
                if (pooled.contains(day)) {
                    std::array<Cents, 4>& pool = pools[day];
                    if (const std::optional<Cents> a = first.released[ledger].value(key)) {
                        ++pool[0];
                        pool[1] += *a;
                    }
                    if (const std::optional<Cents> b = second.released[ledger].value(key)) {
                        ++pool[2];
                        pool[3] += *b;
                    }
                    continue;
                }
                const QString a = first.rows[ledger].value(key, QStringLiteral("none"));
                const QString b = second.rows[ledger].value(key, QStringLiteral("none"));
                if (a == b)
                    continue;
                const int order = first.rowOrder[ledger].contains(key) ? first.rowOrder[ledger].value(key) : second.rowOrder[ledger].value(key);
                Outcome& o = outcomes[historyOfOrder.value(order)];
                o.differences << QStringLiteral("  row %1%2: %3 in the first order, %4 in the other")
                                     .arg(ledger == 0 ? QLatin1Char('S') : QLatin1Char('A'))
                                     .arg(key)
                                     .arg(a, b);
                o.what.insert(rowDifference(a, b));
            }
            for (auto it = pools.cbegin(); it != pools.cend(); ++it) {
                const std::array<Cents, 4>& p = it.value();
                const bool sumStays = pooled.value(it.key()) <= p[0];
                if (p[0] == p[2] && (p[1] == p[3] || !sumStays))
                    continue;
                Outcome& o = outcomes[historyOfOrder.value(it.key().first)];
                o.differences << QStringLiteral("  %1 rows of order %2 due %3: %4 released for %5 in the first order, %6 for %7 in the other")
                                     .arg(ledger == 0 ? QStringLiteral("seller") : QStringLiteral("architect"))
                                     .arg(it.key().first)
                                     .arg(dayText(it.key().second))
                                     .arg(p[0])
                                     .arg(amountText(p[1]))
                                     .arg(p[2])
                                     .arg(amountText(p[3]));
                o.what.insert(QStringLiteral("how many rows of one order and day are released, or their sum"));
            }
        }
        QSet<int> keys(first.receivables.keyBegin(), first.receivables.keyEnd());
        keys.unite(QSet<int>(second.receivables.keyBegin(), second.receivables.keyEnd()));
        for (int key : keys) {
            const QString a = first.receivables.value(key, QStringLiteral("none"));
            const QString b = second.receivables.value(key, QStringLiteral("none"));
            if (a == b)
                continue;
            const auto r = histories.rule().receivables.constFind(key);
            Outcome& o = outcomes[r == histories.rule().receivables.cend() ? 0 : r->history + 1];
            o.differences << QStringLiteral("  receivable R%1: %2 in the first order, %3 in the other").arg(key).arg(a, b);
            o.what.insert(QStringLiteral("a receivable"));
        }
    }
    // What of a row differed: its state or amount, the receivable it names, the due date it shows.
    static QString rowDifference(const QString& a, const QString& b) {
        auto part = [](const QString& s, const char* name) {
            const int at = s.indexOf(QLatin1String(name));
            return at < 0 ? QString() : s.mid(at).section(QLatin1Char(','), 0, 0);
        };
        if (a == QLatin1String("none") || b == QLatin1String("none"))
            return QStringLiteral("a row there in one order only");
        if (part(a, "state") != part(b, "state") || part(a, "VALOR_PGTO") != part(b, "VALOR_PGTO") || part(a, "DATA_PGTO") != part(b, "DATA_PGTO"))
            return QStringLiteral("a row's state or amount");
        if (part(a, "due") != part(b, "due"))
            return QStringLiteral("the due date a row shows");
        return QStringLiteral("the receivable a row names");
    }

    // What the histories of one test came to, over its seeds.
    struct Figures {
        std::array<int, 2> run{}, turned{}, differed{};   // [0] this version's orders, [1] an earlier version's
        QMap<QString, std::array<int, 2>> byWhy;           // histories that differed, by the pairs turned in them
        QMap<QString, std::array<int, 2>> whyTurned;       // histories with such a pair turned
        QMap<QString, std::array<int, 2>> byWhat;
        QMap<QString, std::array<int, 4>> byScenario;      // run and differed, this version's orders then earlier
    };

    void tell(const char* test, unsigned seed, const std::vector<Step>& steps, const Histories& histories,
              const QMap<int, QString>& turned, const QMap<int, Outcome>& outcomes,
              Figures& f) {
        const bool verbose = envNumber("TARVO_COMMISSION_ORDER_VERBOSE", 0) != 0;
        int differed = 0, withTurns = 0;
        for (const auto& h : histories.histories()) {
            Twice t;
            t.history = h.get();
            for (size_t n = 0; n < steps.size(); ++n)
                if (steps[n].history == h->number)
                    t.steps << static_cast<int>(n);
            QSet<QString> whys;
            for (int n : t.steps)
                if (turned.contains(n))
                    whys.insert(turned.value(n));
            const int whose = h->earlier ? 1 : 0;
            ++f.run[whose];
            if (!whys.isEmpty()) {
                ++f.turned[whose];
                ++withTurns;
            }
            for (const QString& w : whys)
                ++f.whyTurned[w][whose];
            const Outcome o = outcomes.value(h->number);
            for (const QString& s : h->scenarios) {
                ++f.byScenario[s][2 * whose];
                f.byScenario[s][2 * whose + 1] += !o.differences.isEmpty();
            }
            if (o.differences.isEmpty())
                continue;
            ++f.differed[whose];
            for (const QString& w : whys)
                ++f.byWhy[w][whose];
            if (whys.isEmpty())
                ++f.byWhy[QStringLiteral("no pair turned")][whose];
            for (const QString& w : o.what)
                ++f.byWhat[w][whose];
            QStringList lines;
            for (int n : t.steps)
                lines << QStringLiteral("%1%2").arg(steps[n].text,
                                                    turned.contains(n) ? QStringLiteral("   <- the other order takes what follows first")
                                                                       : QString());
            const QString text = QStringLiteral("%1, seed %2, history %3 (%4%5):\n  %6\n%7")
                                     .arg(QLatin1String(test))
                                     .arg(seed)
                                     .arg(h->number)
                                     .arg(h->earlier ? QStringLiteral("orders of an earlier version, this version's steps")
                                                     : QStringLiteral("orders of this version"),
                                          h->scenarios.isEmpty() ? QString() : QStringLiteral("; ") + h->scenarios.join(QStringLiteral("; ")),
                                          lines.join(QStringLiteral("\n  ")), o.differences.join(QLatin1Char('\n')));
            if (differed++ < 3 || verbose)
                ADD_FAILURE() << text.toStdString();
            else
                ADD_FAILURE() << test << ", seed " << seed << ", history " << h->number << ": "
                              << o.differences.value(0).trimmed().toStdString();
        }
        if (outcomes.contains(0))
            ADD_FAILURE() << test << ", seed " << seed << ": rows of no history differed:\n"
                          << outcomes.value(0).differences.join(QLatin1Char('\n')).toStdString();
        std::printf("%s, seed %u: %d histories run twice, %d with steps in another order, %d differed\n", test, seed,
                    static_cast<int>(histories.histories().size()), withTurns, differed);
        std::fflush(stdout);
    }

    static void summary(const char* test, const Figures& f) {
        const QList<unsigned> s = seeds();
        std::printf("\n==== %s: seeds %u-%u, %d histories a seed\n", test, s.value(0), s.value(s.size() - 1), historiesPerSeed());
        auto line = [](const char* what, const std::array<int, 2>& n) {
            std::printf("  %-70s %6d   (this version's orders %d, an earlier version's %d)\n", what, n[0] + n[1], n[0], n[1]);
        };
        line("histories run twice", f.run);
        line("with steps taken in another order", f.turned);
        line("whose rows or receivables differed", f.differed);
        auto table = [](const char* title, const QMap<QString, std::array<int, 2>>& m) {
            std::printf("  %s%*s this version's  earlier\n", title, static_cast<int>(70 - std::strlen(title)), "");
            for (auto it = m.cbegin(); it != m.cend(); ++it)
                std::printf("    %-68s %14d %8d\n", qPrintable(it.key()), it->at(0), it->at(1));
        };
        table("histories with a pair turned, by the pair:", f.whyTurned);
        table("histories that differed, by the pairs turned in them:", f.byWhy);
        table("histories that differed, by what differed:", f.byWhat);
        std::printf("  histories of each scenario, run/differed:                              this version's orders    earlier orders\n");
        for (auto it = f.byScenario.cbegin(); it != f.byScenario.cend(); ++it)
            std::printf("    %s\n    %70s %8d/%d %17d/%d\n", qPrintable(it.key()), "", it->at(0), it->at(1), it->at(2), it->at(3));
        std::fflush(stdout);
    }

    // Receipts are dated the day they are posted: where the day changed while a seed ran, its two
    // databases' rows are not compared.
    static bool sameDay(const QDate& day) {
        if (QDate::currentDate() == day)
            return true;
        std::printf("the day changed while the seed ran: its rows are not compared\n");
        return false;
    }

    const QDate today = QDate::currentDate();
};

// A database of this version as a new shop starts it: the account the receipts move, and who the
// orders name.
struct NewShop {
    testsupport::TestDatabase file;
    std::unique_ptr<TDM> dm;
    receivablestest::OrderParties parties;

    NewShop() : dm(std::make_unique<TDM>(file.path(), testsupport::testConnectOptions())) {
        setDM(dm.get());
        database().executeImmediate(
            QStringLiteral("INSERT INTO CONTAS (CONTA, BANCO, DESCRI, SALDO) VALUES ('CAIXA', '000', 'CAIXA DA LOJA', 0)"));
        parties = receivablestest::addOrderParties(database());
    }
    ~NewShop() { setDM(nullptr); }
    db::Database& database() { return dm->IBDatabase1(); }
};

TEST_F(CommissionOrder, ThisVersionsOrders) {
    const char* test = "this version's orders, steps in two orders";
    Figures figures;
    for (const unsigned seed : seeds()) {
        const QDate day = QDate::currentDate();
        Histories histories(seed, today);
        std::unique_ptr<Recorder> recorder;
        Stored first;
        {
            NewShop shop;
            ThisVersion thisVersion(shop.database(), shop.parties);
            recorder = std::make_unique<Recorder>(thisVersion, histories);
            histories.beginShop();
            histories.useShop(recorder.get(), &shop.database(), true, shop.parties);
            histories.entering = [&](const History& h) { recorder->history = h.number; };
            std::mt19937 lengths(seed);
            for (int n = 0; n < historiesPerSeed(); ++n) {
                History& h = histories.newHistory(false);
                h.stepsLeft = std::uniform_int_distribution<int>(8, 24)(lengths);
                histories.postOrders(h, today.addDays(-60), today);
                histories.run(h, h.stepsLeft, false);
            }
            first = readStored(shop.database());
        }
        std::mt19937 rng(seed * 104729u);
        QMap<int, QString> turned;
        const std::vector<int> order = secondOrder(recorder->steps, rng, turned);
        QMap<int, Outcome> outcomes;
        {
            NewShop shop;
            ThisVersion thisVersion(shop.database(), shop.parties);
            takeAgain(recorder->steps, order, thisVersion, outcomes);
            if (sameDay(day))
                compare(histories, 1, first, readStored(shop.database()), pooledDays(recorder->steps, turned), outcomes);
        }
        tell(test, seed, recorder->steps, histories, turned, outcomes, figures);
    }
    summary(test, figures);
}

// Earlier shops, with and without an earlier version's fill: the earlier version's steps once, the
// owner's start on a copy of its database, and this version's steps in two orders.
TEST_F(CommissionOrder, EarlierShops) {
    const char* test = "earlier shops, this version's steps in two orders";
    const QList<UpgradePath> paths{{"no earlier fill", {}},
                                   {"version 0.1", {{earlierFill("0.1", "COMISSOES.CODCONTASR.sql")}}},
                                   {"version 0.3", {{schemaFill("COMISSOES.CODCONTASR.sql"), schemaFill("COMISSOES.CODCONTASR_2.sql")}}}};
    Figures figures;
    for (const unsigned seed : seeds()) {
        const QDate day = QDate::currentDate();
        Histories histories(seed, today);
        std::mt19937 rng(seed * 7919u + 1);
        std::mt19937 turning(seed * 104729u + 1);
        std::vector<Step> steps;        // every shop's, in turn
        QMap<int, QString> allTurned;   // by the step's index there
        QMap<int, Outcome> outcomes;
        int made = 0;
        while (made < historiesPerSeed()) {
            const UpgradePath& path = paths[std::uniform_int_distribution<int>(0, paths.size() - 1)(rng)];
            const QString copy = testsupport::scratchDatabasePath();
            std::unique_ptr<Recorder> recorder;
            Stored first;
            EarlierShopRun run(histories, today);
            run.check = false;
            run.beforeStart = [&](const QString& path) {
                QFile::remove(copy);
                EXPECT_TRUE(QFile::copy(path, copy));
            };
            run.through = [&](ThisVersion& thisVersion) {
                recorder = std::make_unique<Recorder>(thisVersion, histories);
                histories.entering = [&](const History& h) { recorder->history = h.number; };
                return recorder.get();
            };
            run.afterRun = [&](db::Database& database) { first = readStored(database); };
            const int from = static_cast<int>(histories.histories().size()) + 1;
            made += run.run(path, rng, std::min(40, historiesPerSeed() - made));
            histories.entering = nullptr;

            QMap<int, QString> turned;
            const std::vector<int> order = secondOrder(recorder->steps, turning, turned);
            {
                upgradetest::EarlierShop shop;
                EXPECT_TRUE(QFile::copy(copy, shop.databasePath()));
                QFile::setPermissions(shop.databasePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
                std::unique_ptr<TDM> dm = shop.start();   // the owner's start, again
                setDM(dm.get());
                db::Database& database = dm->IBDatabase1();
                const receivablestest::OrderParties parties = receivablestest::addOrderParties(database);
                ThisVersion thisVersion(database, parties);
                takeAgain(recorder->steps, order, thisVersion, outcomes);
                if (sameDay(day))
                    compare(histories, from, first, readStored(database), pooledDays(recorder->steps, turned), outcomes);
                setDM(nullptr);
            }
            QFile::remove(copy);
            const int offset = static_cast<int>(steps.size());
            for (auto it = turned.cbegin(); it != turned.cend(); ++it)
                allTurned.insert(offset + it.key(), it.value());
            for (Step& s : recorder->steps)
                steps.push_back(std::move(s));
        }
        tell(test, seed, steps, histories, allTurned, outcomes, figures);
    }
    summary(test, figures);
}

} // namespace
