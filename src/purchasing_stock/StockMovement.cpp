/*
 * Works out stock from the receipt, sale and delivery tables and writes it to the work tables
 * X_MOV_ESTOQUE1 and X_MOV_ESTOQUE2. buildSlabMovement lists one product's slabs and orders in a
 * period, with a running balance that starts from availableBefore; buildStockByProduct writes one
 * row per product from the figures of stockUpTo. Both clear the two tables first, so the result of
 * one replaces that of the other. adjustAvailableStock writes no work rows but stores the balance
 * in PRODUTOS. Everything runs in the caller's transaction, and no commit is made here.
 */
#include "purchasing_stock/StockMovement.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/WorkRows.h"

#include <QVariant>

#include <algorithm>

#include <vector>

namespace purchasing_stock {

namespace {

double sumOf(db::Transaction& transaction, const QString& sql, const QVariantMap& values) {
    db::Statement st(transaction, sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        st.bind(it.key(), it.value());
    st.openCursor();
    const double sum = st.fetch() ? st.value(0).toDouble() : 0.0;   // an empty sum counts 0
    st.closeCursor();
    return sum;
}

// Calling an empty std::function throws, so the test for a caller without progress is kept in this
// one place.
void report(const Progress& progress, int done, int total) {
    if (progress)
        progress(done, total);
}

// One row of the movement tables.
struct MovementRow {
    QDate date;
    // The order number in the slab movement, the product code in the stock by product; empty is
    // stored as NULL.
    QString pv;
    // Depends on the row: a slab's number, a customer's name, a product's description or the label
    // of the opening balance.
    QString cliFor;
    QVariant entrada, saida, estFisico, venda, estDispo;
    // Stored in CV1: "0" for the opening balance, "1" for a slab received, "4" for an order. The
    // stock by product leaves it empty, which is stored as NULL.
    QString kind;
};

// Keeps one INSERT and runs it for each row. The generator numbers a row as it is written, so
// CODIGO rises in the order of the write calls. Table and generator names go into the text and
// have to come from code.
class MovementWriter {
public:
    MovementWriter(db::Transaction& transaction, const QString& table, const QString& generator)
        : st_(transaction, QStringLiteral("INSERT INTO %1 (CODIGO, DATA, PV, CLI_FOR, ENTRADA, SAIDA, EST_FISICO, VENDA, "
                                          "EST_DISPO, USUARIO, CV1) VALUES (GEN_ID(%2, 1), :DATA, :PV, :CLI_FOR, "
                                          ":ENTRADA, :SAIDA, :EST_FISICO, :VENDA, :EST_DISPO, :USUARIO, :CV1)")
                                   .arg(table, generator)),
          owner_(shell::workrows::owner()) {}

    // Binds every parameter on each call, also those without a value, so nothing of the previous
    // row is carried into the next.
    void write(const MovementRow& r) {
        // The opening balance and the rows of the stock by product have no date and store NULL.
        st_.bind(QStringLiteral("DATA"), r.date.isValid() ? QVariant(r.date) : QVariant());
        st_.bind(QStringLiteral("PV"), r.pv.isEmpty() ? QVariant() : QVariant(r.pv));
        st_.bind(QStringLiteral("CLI_FOR"), r.cliFor);
        st_.bind(QStringLiteral("ENTRADA"), r.entrada);
        st_.bind(QStringLiteral("SAIDA"), r.saida);
        st_.bind(QStringLiteral("EST_FISICO"), r.estFisico);
        st_.bind(QStringLiteral("VENDA"), r.venda);
        st_.bind(QStringLiteral("EST_DISPO"), r.estDispo);
        st_.bind(QStringLiteral("USUARIO"), owner_);
        st_.bind(QStringLiteral("CV1"), r.kind.isEmpty() ? QVariant() : QVariant(r.kind));
        st_.execute();
    }

private:
    db::Statement st_;
    int owner_;
};

// The order items give the customer's code as text, while the register is searched by number: " 42
// " finds customer 42. A text that is no whole number and a number without a customer both give
// the fixed text, so a missing customer does not stop the report.
QString customerName(db::Transaction& transaction, const QString& codcli) {
    bool numeric = false;
    const int number = codcli.trimmed().toInt(&numeric);
    if (numeric) {
        db::Statement st(transaction, QStringLiteral("SELECT CLI_NOME FROM CLIENTES WHERE CLI_NUMERO = :N"));
        st.bind(QStringLiteral("N"), number);
        st.openCursor();
        if (st.fetch()) {
            const QString name = st.value(0).toString();
            st.closeCursor();
            return name;
        }
        st.closeCursor();
    }
    return QStringLiteral("CLIENTE NÃO LOCALIZADO");
}

} // namespace

// The day itself is left out, while buildSlabMovement takes its first day in with >=. Together
// they count a movement on that day once, in the period and not in the opening balance.
AvailableBalance availableBefore(db::Transaction& transaction, int product, QDate before) {
    AvailableBalance b;
    b.received = sumOf(transaction,
                       QStringLiteral("SELECT SUM(QTDE_M2) FROM CHAPA WHERE CODPRO = :C AND DATA < :D"),
                       {{QStringLiteral("C"), product}, {QStringLiteral("D"), before}});
    // MOVIMENTO1 is asked with the product code as text, CHAPA with the number; the other queries
    // here keep to the same distinction.
    b.sold = sumOf(transaction,
                   QStringLiteral("SELECT SUM(QTDE_M2) FROM MOVIMENTO1 WHERE COD_PRODUTO = :C AND DATA < :D "
                                  "AND TIPO = '2'"),
                   {{QStringLiteral("C"), QString::number(product)}, {QStringLiteral("D"), before}});
    return b;
}

// Both dates are included. The rows are collected in memory, written to X_MOV_ESTOQUE1 as
// collected, then sorted by date and written to X_MOV_ESTOQUE2 with the balance. The result counts
// slabs and orders, without the opening row.
int buildSlabMovement(db::Transaction& transaction, int product, QDate from, QDate to, const Progress& progress) {
    shell::workrows::clear(transaction, QStringLiteral("X_MOV_ESTOQUE1"));
    shell::workrows::clear(transaction, QStringLiteral("X_MOV_ESTOQUE2"));

    std::vector<MovementRow> rows;
    {
        db::Statement slabs(transaction, QStringLiteral("SELECT DATA, NUMERO, QTDE_M2 FROM CHAPA WHERE DATA >= :D1 "
                                                        "AND DATA <= :D2 AND CODPRO = :C ORDER BY DATA, NUMERO"));
        slabs.bind(QStringLiteral("D1"), from);
        slabs.bind(QStringLiteral("D2"), to);
        slabs.bind(QStringLiteral("C"), product);
        slabs.openCursor();
        while (slabs.fetch()) {
            MovementRow r;
            r.date = slabs.value(0).toDate();
            r.cliFor = slabs.value(1).toString();
            r.entrada = slabs.value(2).toDouble();
            r.kind = QStringLiteral("1");
            rows.push_back(r);
        }
        slabs.closeCursor();
    }
    // Marks where the slabs end and the orders begin. The loop below needs it to open a row for
    // the first item even if its order number equals the initial 0, and the name lookup needs it
    // to pass over the slabs.
    const size_t slabCount = rows.size();
    {
        db::Statement items(transaction,
                            QStringLiteral("SELECT DATA, N_VENDAS, CODCLI, QTDE_M2 FROM MOVIMENTO1 WHERE DATA >= :D1 "
                                           "AND DATA <= :D2 AND COD_PRODUTO = :C AND TIPO = '2' ORDER BY N_VENDAS"));
        items.bind(QStringLiteral("D1"), from);
        items.bind(QStringLiteral("D2"), to);
        items.bind(QStringLiteral("C"), QString::number(product));
        items.openCursor();
        qint64 previous = 0;
        while (items.fetch()) {
            const qint64 order = items.value(1).toLongLong();
            // The items of an order are folded into one row, and ORDER BY N_VENDAS brings them
            // together, so comparing with the previous item is enough. Items of 3 and 4.5 m2 in
            // one order give a single row with 7.5.
            if (rows.size() == slabCount || order != previous) {
                MovementRow r;
                r.venda = 0.0;
                r.kind = QStringLiteral("4");
                rows.push_back(r);
            }
            MovementRow& r = rows.back();
            // Set again by each item, so the row ends with the date and customer of the last item
            // read.
            r.date = items.value(0).toDate();
            r.pv = QString::number(order);
            r.cliFor = items.value(2).toString();   // the customer's code until the names are read
            r.venda = r.venda.toDouble() + items.value(3).toDouble();
            previous = order;
        }
        items.closeCursor();
    }
    // Done after the items' cursor is closed, and once per order instead of once per item.
    for (size_t i = slabCount; i < rows.size(); ++i)
        rows[i].cliFor = customerName(transaction, rows[i].cliFor);

    const int total = static_cast<int>(rows.size());
    MovementWriter collected(transaction, QStringLiteral("X_MOV_ESTOQUE1"), QStringLiteral("GEN_X_MOV_ESTOQUE1_ID"));
    for (int i = 0; i < total; ++i) {
        collected.write(rows[static_cast<size_t>(i)]);
        // Progress runs from 1 to total twice, once for each table.
        report(progress, i + 1, total);
    }

    // By date, slabs before orders on one date, as they were collected.
    std::stable_sort(rows.begin(), rows.end(), [](const MovementRow& a, const MovementRow& b) { return a.date < b.date; });
    MovementWriter shown(transaction, QStringLiteral("X_MOV_ESTOQUE2"), QStringLiteral("GEN_X_MOV_ESTOQUE2_ID"));
    const AvailableBalance opening = availableBefore(transaction, product, from);
    // The opening row is written ahead of the loop, so it gets the first CODIGO of this run in the
    // table; it is not counted in the progress.
    MovementRow first;
    first.cliFor = QStringLiteral("SALDOS ANTERIORES");
    first.entrada = opening.received;
    first.venda = opening.sold;
    first.estDispo = opening.balance();
    first.kind = QStringLiteral("0");
    shown.write(first);
    double balance = opening.balance();
    for (int i = 0; i < total; ++i) {
        MovementRow& r = rows[static_cast<size_t>(i)];
        // An opening balance of 10, a slab of 4.5 and then an order of 6 give 14.5 and 8.5. Slab
        // rows have no venda and order rows no entrada, so each moves the balance one way.
        balance += r.entrada.toDouble() - r.venda.toDouble();
        r.estDispo = balance;
        shown.write(r);
        report(progress, i + 1, total);
    }
    return total;
}

// Stores the balance that availableBefore would give, worked out inside the UPDATE. COALESCE is
// needed because a SUM over no rows is NULL and would make the whole difference NULL. Products
// whose LINHA is not '1' are left alone: they advance the progress but not the returned count.
int adjustAvailableStock(db::Transaction& transaction, const QList<int>& products, QDate before,
                         const Progress& progress) {
    db::Statement st(transaction,
                     QStringLiteral("UPDATE PRODUTOS SET SALDO_M2 = "
                                    "(SELECT COALESCE(SUM(QTDE_M2), 0) FROM CHAPA WHERE CODPRO = :C AND DATA < :D) - "
                                    "(SELECT COALESCE(SUM(QTDE_M2), 0) FROM MOVIMENTO1 WHERE COD_PRODUTO = :T "
                                    "AND DATA < :D AND TIPO = '2') "
                                    "WHERE CODIGO = :C AND LINHA = '1'"));
    int adjusted = 0;
    const int total = static_cast<int>(products.size());
    for (int i = 0; i < total; ++i) {
        st.bind(QStringLiteral("C"), products[i]);
        // The same code once more as text, for COD_PRODUTO.
        st.bind(QStringLiteral("T"), QString::number(products[i]));
        st.bind(QStringLiteral("D"), before);
        st.execute();
        adjusted += static_cast<int>(st.affectedRows());
        report(progress, i + 1, total);
    }
    return adjusted;
}

// Both figures start from the same receipts: available takes off what was sold, physical what was
// delivered. Manual movements correct each through its own column, QTDE or QTDE_F. The day upTo is
// included, unlike in availableBefore.
StockFigures stockUpTo(db::Transaction& transaction, const ProductLine& product, QDate upTo) {
    const QVariantMap byProduct{{QStringLiteral("C"), product.code}, {QStringLiteral("D"), upTo}};
    const QVariantMap byText{{QStringLiteral("C"), QString::number(product.code)}, {QStringLiteral("D"), upTo}};
    // Column and direction are put into the text, not bound, so they must stay literals like those
    // in the calls below.
    auto manual = [&](const char* column, const char* direction) {
        return sumOf(transaction,
                     QStringLiteral("SELECT SUM(%1) FROM MOVESTOQUE WHERE CODPRO = :C AND DATA <= :D AND IE = '%2'")
                         .arg(QLatin1String(column), QLatin1String(direction)),
                     byProduct);
    };
    const double availableOut = manual("QTDE", "S");
    const double availableIn = manual("QTDE", "E");
    const double physicalOut = manual("QTDE_F", "S");
    const double physicalIn = manual("QTDE_F", "E");
    const double received = sumOf(transaction,
                                  QStringLiteral("SELECT SUM(QTDE_ENTRADA) FROM ENTRADA1 WHERE COD_PRO = :C "
                                                 "AND DATA_ENTRADA <= :D"),
                                  byProduct);
    // Slab products are counted by area, the others by units.
    const bool byArea = product.line == QLatin1String("1");
    const QString quantity = byArea ? QStringLiteral("QTDE_M2") : QStringLiteral("QTDE");
    const QString itemKind = byArea ? QStringLiteral("1") : QStringLiteral("2");
    const double delivered = sumOf(transaction,
                                   QStringLiteral("SELECT SUM(%1) FROM MOVENTREGA1 WHERE COD_PRODUTO = :C AND TIPO = '2' "
                                                  "AND TIPO_ITEM = '%2' AND DTENTREGA <= :D")
                                       .arg(quantity, itemKind),
                                   byText);
    const double sold = sumOf(transaction,
                              QStringLiteral("SELECT SUM(%1) FROM MOVIMENTO1 WHERE COD_PRODUTO = :C AND TIPO = '2' "
                                             "AND TIPO_ITEM = '%2' AND DATA <= :D")
                                  .arg(quantity, itemKind),
                              byText);
    StockFigures f;
    // With 100 received, 5 out and 2 in by hand and 30 sold, available is 100 - (5 - 2 + 30) = 67.
    // With the same manual movements and 20 delivered, physical is 77.
    f.available = received - (availableOut - availableIn + sold);
    f.physical = received - (physicalOut - physicalIn + delivered);
    return f;
}

// Runs the seven sums of stockUpTo for each product in turn, so the time grows with the list;
// progress is reported after each product.
int buildStockByProduct(db::Transaction& transaction, const QList<ProductLine>& products, QDate upTo, bool atCost,
                        const Progress& progress) {
    shell::workrows::clear(transaction, QStringLiteral("X_MOV_ESTOQUE1"));
    shell::workrows::clear(transaction, QStringLiteral("X_MOV_ESTOQUE2"));
    MovementWriter shown(transaction, QStringLiteral("X_MOV_ESTOQUE2"), QStringLiteral("GEN_X_MOV_ESTOQUE2_ID"));
    const int total = static_cast<int>(products.size());
    for (int i = 0; i < total; ++i) {
        const ProductLine& p = products[i];
        const StockFigures f = stockUpTo(transaction, p, upTo);
        const double price = atCost ? p.cost : p.price;
        MovementRow r;
        r.pv = QString::number(p.code);
        r.cliFor = p.description;
        r.estFisico = f.physical;
        r.estDispo = f.available;
        // In these rows ENTRADA and SAIDA hold money, not quantities: the worth of the physical
        // and of the available stock. A physical stock of 77 at a price of 10 gives 770.
        r.entrada = f.physical * price;
        r.saida = f.available * price;
        shown.write(r);
        report(progress, i + 1, total);
    }
    return total;
}

} // namespace purchasing_stock
