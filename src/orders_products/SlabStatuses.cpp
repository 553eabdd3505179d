#include "orders_products/SlabStatuses.h"

#include "orders_products/OrderRefusal.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "purchasing_stock/SlabMaterialStock.h"

#include <QVariant>

#include <memory>
#include <optional>

namespace orders_products {

namespace {

struct SlabNow {
    QString status;
    QString holder;   // the document that holds it, when one does
};

// The slab as stored, or nothing when the number is not in the stock.
std::optional<SlabNow> slabNow(db::Transaction& tr, const QString& number) {
    db::Statement st(tr, QStringLiteral("select first 1 STATUS, C_VENDA from CHAPA where NUMERO = :N"));
    st.bind(QStringLiteral("N"), number);
    st.openCursor();
    std::optional<SlabNow> out;
    if (st.fetch())
        out = SlabNow{st.value(0).toString().trimmed(), st.value(1).isNull() ? QString() : st.value(1).toString()};
    st.closeCursor();
    return out;
}

[[noreturn]] void refuse(const QString& number, const SlabNow& slab) {
    const QString state = slab.status == slabstatus::kSold       ? QStringLiteral("vendida")
                          : slab.status == slabstatus::kReserved ? QStringLiteral("reservada")
                                                                 : QStringLiteral("indisponível");
    throw OrderRefusal(QStringLiteral("A chapa %1 já está %2%3 e não pode entrar neste documento. Nada foi gravado: "
                                      "retire a chapa do documento ou escolha outra.")
                           .arg(number, state,
                                slab.holder.isEmpty() ? QString() : QStringLiteral(" no documento %1").arg(slab.holder)));
}

// The slabs the document reserved, by number.
QStringList reservedBy(db::Transaction& tr, int document) {
    db::Statement st(tr, QStringLiteral("select NUMERO from CHAPA where C_VENDA = :D and STATUS = '1'"));
    st.bind(QStringLiteral("D"), document);
    st.openCursor();
    QStringList out;
    while (st.fetch())
        out << st.value(0).toString().trimmed();
    st.closeCursor();
    return out;
}

} // namespace

QSet<QString> slabsHeldBy(db::Transaction& tr, int document) {
    QSet<QString> out;
    if (document <= 0)
        return out;
    db::Statement st(tr, QStringLiteral("select N_FABRICANTE from MOVIMENTO1 where N_VENDAS = :D and N_FABRICANTE is not null"));
    st.bind(QStringLiteral("D"), document);
    st.openCursor();
    while (st.fetch())
        out.insert(st.value(0).toString().trimmed());
    st.closeCursor();
    return out;
}

void moveSlabs(db::Transaction& tr, const SlabMoves& m) {
    const QString target = m.order ? slabstatus::kSold : slabstatus::kReserved;
    // Free, or reserved by this document (or by none, when this one listed it); never sold (a quote
    // never takes a sold slab back).
    const QString takeable = QStringLiteral(
        "NUMERO = :N and (STATUS = '0' or (STATUS = '1' and (C_VENDA = :D or (C_VENDA is null and :LISTED = 1))))");
    // Each statement prepared once, at its first use.
    std::unique_ptr<db::Statement> take, sell, leaving, release, releaseUnheld;
    const auto prepared = [&tr](std::unique_ptr<db::Statement>& st, const QString& sql) -> db::Statement& {
        if (!st)
            st = std::make_unique<db::Statement>(tr, sql);
        return *st;
    };
    const QString takeText = QStringLiteral("update CHAPA set STATUS = :S, C_VENDA = :D where ") + takeable;
    purchasing_stock::SlabAreaMoves sold;
    QSet<QString> done;
    const auto bindSlab = [&](db::Statement& st, const QString& number) {
        st.bind(QStringLiteral("N"), number);
        st.bind(QStringLiteral("D"), m.document);
        st.bind(QStringLiteral("LISTED"), m.listedBefore.contains(number) ? 1 : 0);
    };
    const auto takeOnly = [&](const QString& number) {
        db::Statement& st = prepared(take, takeText);
        st.bind(QStringLiteral("S"), target);
        bindSlab(st, number);
        st.execute();
        return st.affectedRows();
    };
    // What leaves the stock read, then taken.
    const auto readAndTake = [&](const QString& number) {
        db::Statement& st = prepared(leaving, QStringLiteral("select CODPRO, coalesce(QTDE_M2, 0) from CHAPA where ") + takeable);
        bindSlab(st, number);
        st.openCursor();
        while (st.fetch())
            sold.left(st.value(0).toInt(), st.value(1).toDouble());
        st.closeCursor();
        return takeOnly(number);
    };
    for (const QString& raw : m.kept) {
        const QString number = raw.trimmed();
        if (number.isEmpty() || done.contains(number))
            continue;
        done.insert(number);
        quint64 taken = 0;
        if (m.order) {
            // A slab sold gives what leaves the stock where it is taken, by one statement; a number
            // the stock holds more than once (the engine's RETURNING gives one row) is read and
            // taken apart.
            db::Statement& st = prepared(sell, takeText + QStringLiteral(" returning CODPRO, coalesce(QTDE_M2, 0)"));
            st.bind(QStringLiteral("S"), target);
            bindSlab(st, number);
            try {
                st.execute();
                taken = st.affectedRows();
                if (taken > 0)
                    sold.left(st.value(0).toInt(), st.value(1).toDouble());
            } catch (const db::Error& e) {
                // The failed statement changed nothing.
                if (!e.isMoreThanOneRow())
                    throw;
                taken = readAndTake(number);
            }
        } else {
            taken = takeOnly(number);
        }
        if (taken > 0)
            continue;
        if (const auto slab = slabNow(tr, number))
            refuse(number, *slab);
        // A number that is not in the stock changes nothing.
    }
    // What this document reserved and no longer lists goes back to the stock.
    for (const QString& number : reservedBy(tr, m.document)) {
        if (done.contains(number))
            continue;
        db::Statement& st = prepared(release, QStringLiteral(
            "update CHAPA set STATUS = '0', C_VENDA = null where NUMERO = :N and STATUS = '1' and C_VENDA = :D"));
        st.bind(QStringLiteral("N"), number);
        st.bind(QStringLiteral("D"), m.document);
        st.execute();
    }
    // And what it listed, held by no document, and no longer lists.
    for (const QString& number : m.listedBefore) {
        if (number.isEmpty() || done.contains(number))
            continue;
        db::Statement& st = prepared(releaseUnheld, QStringLiteral(
            "update CHAPA set STATUS = '0' where NUMERO = :N and STATUS = '1' and C_VENDA is null"));
        st.bind(QStringLiteral("N"), number);
        st.execute();
    }
    sold.apply(tr);
}

QSet<QString> slabsMissingFromStock(db::Transaction& tr, int document) {
    QSet<QString> out;
    if (document <= 0)
        return out;
    // One statement for the whole list: it runs after every slab posting.
    db::Statement st(tr, QStringLiteral(
        "select trim(i.N_FABRICANTE) from MOVIMENTO1 i where i.N_VENDAS = :D and trim(i.N_FABRICANTE) <> '' "
        "and not exists (select 1 from CHAPA c where c.NUMERO = trim(i.N_FABRICANTE))"));
    st.bind(QStringLiteral("D"), document);
    st.openCursor();
    while (st.fetch())
        out.insert(st.value(0).toString());
    st.closeCursor();
    return out;
}

} // namespace orders_products
