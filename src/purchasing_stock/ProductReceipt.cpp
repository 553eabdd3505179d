#include "purchasing_stock/ProductReceipt.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/UnansweredCommit.h"

#include <QList>
#include <QVariant>

#include <cmath>

namespace purchasing_stock::productreceipt {

namespace {

// "N. Pedido": nothing when empty, else a whole number.
std::optional<int> customerOrderNumber(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 0)
        throw PurchaseRefusal(QStringLiteral("N. Pedido deve ser um número inteiro."), PurchaseRefusal::Box::CustomerOrder);
    return n;
}

} // namespace

void confirm(db::Database& database, int document, int item, double quantity, double value, const QString& customerOrder) {
    const std::optional<int> order = customerOrderNumber(customerOrder);
    if (!std::isfinite(quantity) || !std::isfinite(value))
        throw PurchaseRefusal(QStringLiteral("Quantidade Invalida"));
    // What is confirmed is posted into the product's stock.
    checkFits(quantity, kStockDigits, QStringLiteral("Qtde Entrada"));
    checkFits(value, kAmountDigits, QStringLiteral("Vlr. Entrada"));
    const auto record = [&](db::Transaction& tr) {
        if (quantity > 0) {
            // What waits for the next posting grows with each confirmation, so that two
            // confirmations before a posting both reach the stock.
            db::Statement st(tr, QStringLiteral(
                "UPDATE ENTRADA1 SET QTDE_ENTRADA = COALESCE(QTDE_ENTRADA, 0) + :Q, VLR_ENTRADA = COALESCE(VLR_ENTRADA, 0) + :V, "
                "VLR_LANC = (CASE WHEN ENTRADA = 'X' THEN COALESCE(VLR_LANC, 0) ELSE 0 END) + :Q, ENTRADA = 'X' "
                "WHERE CODIGO = :I AND N_ENTRADA = :D"));
            st.bind(QStringLiteral("Q"), quantity);
            st.bind(QStringLiteral("V"), value);
            st.bind(QStringLiteral("I"), item);
            st.bind(QStringLiteral("D"), document);
            st.execute();
            if (st.affectedRows() != 1)
                throw PurchaseRefusal(QStringLiteral("Item não encontrado: o pedido pode ter sido alterado em outra estação."));
        }
        if (order && *order > 0) {
            db::Statement st(tr, QStringLiteral("UPDATE ENTRADA1 SET N_PEDIDO = :P WHERE CODIGO = :I AND N_ENTRADA = :D"));
            st.bind(QStringLiteral("P"), *order);
            st.bind(QStringLiteral("I"), item);
            st.bind(QStringLiteral("D"), document);
            st.execute();
        }
    };
    // What a confirmation writes draws no key: whether it was stored cannot be looked up by one.
    shell::commitTellingLoss([&] { inOneTransaction(database, record); }, database,
                             {QStringLiteral("recebimento do item")}, [] { return std::nullopt; },
                             QStringLiteral("o item %1 da entrada %2 em Manutenção de Entradas (a Qtde Entrada)")
                                 .arg(item)
                                 .arg(document));
}

int post(db::Database& database, int document, const QString& invoice, const QDate& date,
         const std::function<void()>& beforeCommit) {
    if (!date.isValid())
        throw PurchaseRefusal(QStringLiteral("Data da Entrada inválida."), PurchaseRefusal::Box::EntryDate);
    int posted = 0;
    const auto postWaiting = [&](db::Transaction& tr) {
        QList<int> waiting;
        db::Statement read(tr, QStringLiteral("SELECT CODIGO FROM ENTRADA1 WHERE N_ENTRADA = :D AND ENTRADA = 'X' ORDER BY CODIGO"));
        read.bind(QStringLiteral("D"), document);
        read.openCursor();
        while (read.fetch())
            waiting << read.value(0).toInt();
        read.closeCursor();

        // Each item is marked and its waiting quantity read by the one statement, which locks it:
        // the stock moves exactly what was marked, and a confirmation committed meanwhile either
        // came before the mark and moves with it, or waits for the lock and then for the next posting.
        // An item another workstation posted meanwhile is not posted twice.
        db::Statement mark(tr, QStringLiteral(
            "UPDATE ENTRADA1 SET ENTRADA = 'OK' WHERE CODIGO = :I AND ENTRADA = 'X' "
            "RETURNING COD_PRO, COALESCE(VLR_LANC, 0), COALESCE(QTDE_ENTRADA, 0)"));
        db::Statement stock(tr, QStringLiteral(
            "UPDATE PRODUTOS SET SALDO_M2 = COALESCE(SALDO_M2, 0) + :Q, QTDE_ENTRADA = :R WHERE CODIGO = :P"));
        for (int item : waiting) {
            mark.bind(QStringLiteral("I"), item);
            mark.execute();
            if (mark.affectedRows() != 1)
                continue;
            stock.bind(QStringLiteral("P"), mark.value(0));
            stock.bind(QStringLiteral("Q"), mark.value(1).toDouble());
            stock.bind(QStringLiteral("R"), mark.value(2).toDouble());
            stock.execute();
            if (stock.affectedRows() != 1)
                throw PurchaseRefusal(productGone(mark.value(0).toInt()));
            ++posted;
        }
        db::Statement doc(tr, QStringLiteral("UPDATE ENTRADA SET N_NOTA = :N, DATA_MOVIMENTO = :DT WHERE CODIGO = :D"));
        doc.bind(QStringLiteral("N"), invoice.isEmpty() ? QVariant() : QVariant(invoice.left(15)));
        doc.bind(QStringLiteral("DT"), date);
        doc.bind(QStringLiteral("D"), document);
        doc.execute();
        if (beforeCommit)
            beforeCommit();
    };
    // The posting marks its items and moves their stock, drawing no key: whether it was stored
    // cannot be looked up by one.
    shell::commitTellingLoss([&] { inOneTransaction(database, postWaiting); }, database,
                             {QStringLiteral("lançamento das entradas")}, [] { return std::nullopt; },
                             QStringLiteral("os itens da entrada %1 em Manutenção de Entradas (se estão marcados OK) "
                                            "e o estoque dos seus produtos")
                                 .arg(document));
    return posted;
}

bool totalsDiffer(db::Database& database, int document) {
    db::Transaction tr(database);
    db::Statement st(tr, QStringLiteral("SELECT COALESCE(SUM(QTDE), 0), COALESCE(SUM(COALESCE(QTDE_ENTRADA, 0)), 0) "
                                        "FROM ENTRADA1 WHERE N_ENTRADA = :D"));
    st.bind(QStringLiteral("D"), document);
    st.openCursor();
    st.fetch();
    const bool differ = std::abs(st.value(0).toDouble() - st.value(1).toDouble()) > 0.005;
    st.closeCursor();
    return differ;
}

void settle(db::Database& database, int document, const QDate& date, bool adjust) {
    if (!date.isValid())
        throw PurchaseRefusal(QStringLiteral("Data da Liquidação inválida."), PurchaseRefusal::Box::SettleDate);
    inOneTransaction(database, [&](db::Transaction& tr) {
        if (adjust) {
            db::Statement st(tr, QStringLiteral("UPDATE ENTRADA1 SET QTDE = COALESCE(QTDE_ENTRADA, 0) WHERE N_ENTRADA = :D"));
            st.bind(QStringLiteral("D"), document);
            st.execute();
        }
        db::Statement st(tr, QStringLiteral("UPDATE ENTRADA SET DATA_CONFIRMACAO = :DT, CONFIRMACAO = '1' "
                                            "WHERE CODIGO = :D AND TIPO = '2' AND CONFIRMACAO IS NULL"));
        st.bind(QStringLiteral("DT"), date);
        st.bind(QStringLiteral("D"), document);
        st.execute();
        if (st.affectedRows() != 1)
            throw PurchaseRefusal(QStringLiteral("Pedido Liquidado"));
    });
}

} // namespace purchasing_stock::productreceipt
