#pragma once

// The shops a generated history of orders runs on: an earlier version of the program, statement
// by statement as it wrote its rows (no commission row names its receivable), and this version's
// classes (the order posting, the receiving window's operations, the manual receivables).

#include "../receivables/ReceivableOrders.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <cmath>
#include <tuple>

namespace db { class Database; }

namespace commissiontest {

using Cents = qint64;
inline Cents cents(double amount) { return std::llround(amount * 100.0); }
inline double money(Cents c) { return static_cast<double>(c) / 100.0; }

constexpr int kLedgers = 2;   // sellers' (COMISSOES), architects' (COMIARQ)
inline const char* const kLedgerTables[kLedgers] = {"COMISSOES", "COMIARQ"};

// The account every receipt of a history moves.
inline const QString kAccount = QStringLiteral("CAIXA");

// One order to post: its down payment, instalments (due date, amount) or cash total.
struct OrderPlan {
    QDate day;
    Cents downPayment = 0;
    QList<QPair<QDate, Cents>> instalments;
    Cents cash = 0;   // a cash sale when not 0
};

// A receivable an order's posting wrote, as stored.
struct PostedReceivable {
    int key = 0;
    int order = 0;
    QDate entered;   // DTLAN
    QDate due;
    Cents value = 0;
    QChar tipo;      // '1' down payment, '0' instalment, '3' cash sale
    int sequ = 0;
};

class Shop {
public:
    virtual ~Shop() = default;
    // The order's code, its receivables (down payment, instalments, cash sale, in key order) and
    // the commission rows written with them by ledger, one per receivable, in the same order.
    virtual int post(int customer, const OrderPlan& plan, QList<PostedReceivable>& written,
                     std::array<QList<int>, kLedgers>& rows) = 0;
    // A receipt of the amount today ("&Baixar").
    virtual void receive(int key, Cents amount) = 0;
    // A reversal of the amount today: "Estorno", or "&Baixar" on a settled receivable.
    virtual void reverse(int key, Cents amount, bool estorno) = 0;
    // A programmed instalment of the value due then, split off the receivable; its key.
    virtual int split(int key, Cents value, const QDate& due) = 0;
    // "Alterar Dados": due date, value, payment form.
    virtual void alterData(int key, const QDate& due, Cents value, const QString& form) = 0;
    virtual void changeForm(int key, const QString& form) = 0;
    // The manual receivables' window: the receivable altered (order 0 empties "N. PEDIDO").
    virtual void alterByHand(int key, int customer, int order, const QDate& entered, const QDate& due, Cents value) = 0;
    // A receivable entered by hand (order 0 for none); its key.
    virtual int addCharge(int customer, int order, const QDate& entered, const QDate& due, Cents value) = 0;
    virtual void remove(int key) = 0;
    // The order deleted ("Excluir" of the order window): 0, or why it was not (its outcome's number).
    virtual int deleteOrder(int order) = 0;
    // The order's payment redone in the instalments given (due date, amount), as the order window's
    // "Refazer forma de pagamento" posts it, on the order's day.
    virtual void redoPayment(int order, const QDate& day, const QList<QPair<QDate, Cents>>& instalments) = 0;
};

// The earlier version, statement by statement as it wrote its rows.
class EarlierVersion : public Shop {
public:
    explicit EarlierVersion(db::Database& database) : database_(database) {}

    int nextOrder = 100000;
    int nextReceivable = 1000;
    int nextRow = 1000;

    void exec(const QString& sql, const QVariantMap& values = {});
    int post(int customer, const OrderPlan& plan, QList<PostedReceivable>& written,
             std::array<QList<int>, kLedgers>& rows) override;
    void receive(int key, Cents amount) override;
    void reverse(int key, Cents amount, bool estorno) override;
    int split(int key, Cents value, const QDate& due) override;
    void alterData(int key, const QDate& due, Cents value, const QString& form) override;
    void changeForm(int key, const QString& form) override;
    void alterByHand(int key, int customer, int order, const QDate& entered, const QDate& due, Cents value) override;
    int addCharge(int customer, int order, const QDate& entered, const QDate& due, Cents value) override;
    void remove(int key) override;
    // Neither is the earlier version's: its histories never ask.
    int deleteOrder(int order) override;
    void redoPayment(int order, const QDate& day, const QList<QPair<QDate, Cents>>& instalments) override;
    // The keys drawn by this version from now on come after the earlier version's.
    void setGenerators();

private:
    std::tuple<int, QDate, Cents, Cents> instalment(int key);

    db::Database& database_;
};

// This version: the order posting, the receiving window's classes and the manual receivables.
class ThisVersion : public Shop {
public:
    ThisVersion(db::Database& database, const receivablestest::OrderParties& parties)
        : database_(database), parties_(parties) {}

    int post(int customer, const OrderPlan& plan, QList<PostedReceivable>& written,
             std::array<QList<int>, kLedgers>& rows) override;
    void receive(int key, Cents amount) override;
    void reverse(int key, Cents amount, bool estorno) override;
    int split(int key, Cents value, const QDate& due) override;
    void alterData(int key, const QDate& due, Cents value, const QString& form) override;
    void changeForm(int key, const QString& form) override;
    void alterByHand(int key, int customer, int order, const QDate& entered, const QDate& due, Cents value) override;
    int addCharge(int customer, int order, const QDate& entered, const QDate& due, Cents value) override;
    void remove(int key) override;
    int deleteOrder(int order) override;
    void redoPayment(int order, const QDate& day, const QList<QPair<QDate, Cents>>& instalments) override;

    db::Database& database() { return database_; }

private:
    QList<int> column(const QString& sql);

    db::Database& database_;
    receivablestest::OrderParties parties_;
};

} // namespace commissiontest
