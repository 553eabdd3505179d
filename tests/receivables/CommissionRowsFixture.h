#pragma once

// Receivables of the fixture's orders worked through this version's classes (receipts, reversals,
// splits, "Alterar Dados", charges entered, altered and deleted by hand), and the commission rows of
// kind '2' of both ledgers as another workstation reads them.

#include "ReceivablesFixture.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "receivables/InstalmentChanges.h"
#include "receivables/ManualReceivables.h"
#include "receivables/ReceiptPosting.h"

#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace receivablestest {

// Every order of n steps, each as the list of their indexes.
inline QList<QList<int>> everyOrder(int n) {
    QList<int> steps;
    for (int i = 0; i < n; ++i)
        steps << i;
    QList<QList<int>> out;
    do
        out << steps;
    while (std::next_permutation(steps.begin(), steps.end()));
    return out;
}

// The steps' names in the order given, to tell one order of a history from another.
inline QString named(const QList<int>& order, const QStringList& names) {
    QStringList out;
    for (int i : order)
        out << names[i];
    return out.join(QStringLiteral(", "));
}

// One commission row of kind '2' as stored.
struct Row {
    QString state;   // '0', '1', or empty
    int names = 0;   // CODCONTASR, 0 for none
    int order = 0;
    QDate due;
    double paid = 0;   // VALOR_PGTO
    QDate paidOn;      // DATA_PGTO
};

// Public, so that a table of histories can drive it.
class CommissionRowsFixture : public ReceivablesFixture {
public:
    using ReceivablesFixture::order;
    using ReceivablesFixture::postOrder;

    receivables::Instalment shown(int key) {
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, QStringLiteral("select %1 from CONTASR where CODIGO = :C").arg(receivables::instalmentColumns()));
        st.bind(QStringLiteral("C"), key);
        st.openCursor();
        EXPECT_TRUE(st.fetch()) << "receivable " << key;
        return receivables::instalmentFrom(st);
    }

    receivables::ReceiptEntry entry(double amount) {
        receivables::ReceiptEntry e;
        e.date = QDate::currentDate();
        e.dateText = text::dateToStr(e.date);
        e.amount = amount;
        e.amountText = text::formatFloat(QStringLiteral("##########,0.00"), amount);
        e.conta = conta;
        return e;
    }

    void receive(int key, double amount) { receivables::ReceiptPosting(t.db()).receive(shown(key), entry(amount)); }
    void receiveWhole(int key) { receive(key, text::roundMoney(shown(key).balance())); }
    void reverseSettled(int key, double amount) {
        receivables::ReceiptPosting(t.db()).reverse(shown(key), entry(amount), receivables::ReversalKind::Settled);
    }
    void estorno(int key, double amount) {
        receivables::ReceiptPosting(t.db()).reverse(shown(key), entry(amount), receivables::ReversalKind::Estorno);
    }
    int split(int key, double value, const QDate& due) {
        return receivables::InstalmentChanges(t.db()).program(shown(key), value, due, QString::number(boleto));
    }
    void alterData(int key, const QDate& due) {
        const receivables::Instalment i = shown(key);
        receivables::InstalmentChanges(t.db()).alterData(i, due, i.valorPa, QString::number(duplicata));
    }
    // "Lançamento no Contas a Receber": the receivable saved again with the order number typed
    // (empty for none) and the due date given, its value kept.
    void alterManual(int key, const QString& orderText, const QDate& due) {
        const receivables::Instalment i = shown(key);
        receivables::ManualReceivable r;
        r.customerCode = QString::number(customer);
        r.entryDate = QDate::currentDate();   // the user may enter today only (position 134)
        r.dueDate = due;
        r.order = orderText;
        r.value = i.valorPa;
        db::Transaction tr(t.db());
        try {
            receivables::alterManualReceivable(tr, key, r);
        } catch (const receivables::ManualReceivableRefusal& refusal) {
            ADD_FAILURE() << "alteration of " << key << " refused: " << refusal.text.toStdString();
            return;
        }
        tr.commit();
    }
    void takeOffOrder(int key) { alterManual(key, QString(), shown(key).dtven); }
    void deleteManual(int key) {
        db::Transaction tr(t.db());
        try {
            receivables::deleteManualReceivable(tr, key);
        } catch (const receivables::ManualReceivableRefusal& refusal) {
            ADD_FAILURE() << "deletion of " << key << " refused: " << refusal.text.toStdString();
            return;
        }
        tr.commit();
    }
    void takeOffAndDelete(int key) {
        takeOffOrder(key);
        deleteManual(key);
    }
    // The rows of the keys as a clerk would compare them: ledger, state, the part the receivable
    // they name plays in the history, the day they show, and what released them (amount and day).
    QString describe(const QStringList& keys, const QMap<int, QString>& roles) {
        const auto all = rows();
        QStringList out;
        for (const QString& key : keys) {
            const Row r = all.value(key);
            const QString whose = r.names == 0 ? QStringLiteral("none") : roles.value(r.names, QString::number(r.names));
            out << QStringLiteral("%1%2 naming %3 due %4%5")
                       .arg(key.left(1), r.state, whose, r.due.toString(Qt::ISODate),
                            r.state == QLatin1String("1")
                                ? QStringLiteral(" paid %1 on %2").arg(r.paid, 0, 'f', 2).arg(r.paidOn.toString(Qt::ISODate))
                                : QString());
        }
        return out.join(QStringLiteral("; "));
    }
    int addCharge(int orderCode, const QDate& due, double value) {
        receivables::ManualReceivable r;
        r.customerCode = QString::number(customer);
        r.entryDate = QDate::currentDate();
        r.dueDate = due;
        r.order = QString::number(orderCode);
        r.value = value;
        r.history = QStringLiteral("FRETE");
        db::Transaction tr(t.db());
        int key = 0;
        try {
            key = receivables::addManualReceivable(tr, r);
        } catch (const receivables::ManualReceivableRefusal& refusal) {
            ADD_FAILURE() << "charge refused: " << refusal.text.toStdString();
            return 0;
        }
        tr.commit();
        return key;
    }

    // Every commission row of kind '2', by ledger and key ("S12", "A12").
    QMap<QString, Row> rows() {
        QMap<QString, Row> out;
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, QStringLiteral(
            "select 'S' || CODIGO, HIST_PGTO, CODCONTASR, C_VENDA, DATA_VENCIMENTO, VALOR_PGTO, DATA_PGTO from COMISSOES "
            "where TIPO = '2' union all select 'A' || CODIGO, HIST_PGTO, CODCONTASR, C_VENDA, DATA_VENCIMENTO, VALOR_PGTO, "
            "DATA_PGTO from COMIARQ where TIPO = '2'"));
        st.openCursor();
        while (st.fetch())
            out.insert(st.value(0).toString(), {st.value(1).toString().trimmed(), st.value(2).toInt(), st.value(3).toInt(),
                                                st.value(4).toDate(), st.value(5).toDouble(), st.value(6).toDate()});
        return out;
    }
    // The rows that name the receivable: their ledgers and states, e.g. "A0 S0" (sorted).
    QString statesOf(int receivable) {
        QStringList out;
        const auto all = rows();
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (it->names == receivable)
                out << it.key().left(1) + it->state;
        out.sort();
        return out.join(QLatin1Char(' '));
    }
    // Keys of the released rows of all ledgers, sorted.
    QStringList released() {
        QStringList out;
        const auto all = rows();
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (it->state == QLatin1String("1"))
                out << it.key();
        out.sort();
        return out;
    }
    QStringList keysNaming(int receivable) {
        QStringList out;
        const auto all = rows();
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (it->names == receivable)
                out << it.key();
        out.sort();
        return out;
    }
    void expectRowsOf(int receivable, const QString& states, const QDate& due, double paid) {
        EXPECT_EQ(statesOf(receivable), states) << "rows naming " << receivable;
        const auto all = rows();
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (it->names == receivable) {
                if (due.isValid())
                    EXPECT_EQ(it->due, due) << it.key().toStdString();
                if (paid >= 0)
                    EXPECT_NEAR(it->paid, paid, 0.005) << it.key().toStdString();
            }
    }
    // The rows of the given keys: their ledgers and states ("A0 S0"), checking the day they show
    // and what the releasing receipt paid (-1: any).
    QString statesOfKeys(const QStringList& keys, const QDate& due = {}, double paid = -1) {
        QStringList out;
        const auto all = rows();
        for (const QString& key : keys) {
            const Row r = all.value(key);
            out << key.left(1) + r.state;
            if (due.isValid())
                EXPECT_EQ(r.due, due) << key.toStdString();
            if (paid >= 0)
                EXPECT_NEAR(r.paid, paid, 0.005) << key.toStdString();
        }
        out.sort();
        return out.join(QLatin1Char(' '));
    }
    // The order's rows of the due date (every one when none is given) as an earlier version wrote
    // them, naming no receivable: where two receivables stand on one day, no fill pairs them.
    void asEarlierRows(int orderCode, const QDate& due = {}) {
        for (const char* table : {"COMISSOES", "COMIARQ"})
            t.exec(QStringLiteral("update %1 set CODCONTASR = null where TIPO = '2' and C_VENDA = %2%3")
                       .arg(QLatin1String(table))
                       .arg(orderCode)
                       .arg(due.isValid() ? QStringLiteral(" and DATA_VENCIMENTO = '%1'").arg(due.toString(Qt::ISODate))
                                          : QString()));
    }
    // What the rule gives the rows, as describe() words them: released by the named receivable's
    // receipt of that amount today, or pending (paid < 0), showing the day given.
    std::string expectedRows(const QStringList& keys, const QString& whose, const QDate& due, double paid) {
        QStringList out;
        for (const QString& key : keys)
            out << QStringLiteral("%1 naming %2 due %3%4")
                       .arg(key.left(1) + (paid < 0 ? QStringLiteral("0") : QStringLiteral("1")), whose,
                            due.toString(Qt::ISODate),
                            paid < 0 ? QString()
                                     : QStringLiteral(" paid %1 on %2").arg(paid, 0, 'f', 2).arg(today.toString(Qt::ISODate)));
        return out.join(QStringLiteral("; ")).toStdString();
    }
    // Money in the account first, so that a reversal of a split's value (which takes money out
    // that the split never brought in) is no overdraft of an empty account.
    void fundAccount() { receiveWhole(order.instalments[3]); }

    QDate today = QDate::currentDate();
};

} // namespace receivablestest
