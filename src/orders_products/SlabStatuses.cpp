#include "orders_products/SlabStatuses.h"

#include "orders_products/OrderRefusal.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QVariant>

#include <optional>

namespace orders_products {

namespace {

// The document that holds the slab now, as far as the committed items tell; empty when none does.
QString otherHolder(db::Transaction& tr, const QString& number, int document) {
    db::Statement st(tr, QStringLiteral("select first 1 N_VENDAS from MOVIMENTO1 where N_FABRICANTE = :N "
                                        "and N_VENDAS <> :D order by I_VENDAS desc"));
    st.bind(QStringLiteral("N"), number);
    st.bind(QStringLiteral("D"), document);
    st.openCursor();
    const QString out = st.fetch() ? st.value(0).toString() : QString();
    st.closeCursor();
    return out;
}

// The slab's status, or nothing when the number is not in the stock.
std::optional<QString> statusOf(db::Transaction& tr, const QString& number) {
    db::Statement st(tr, QStringLiteral("select first 1 STATUS from CHAPA where NUMERO = :N"));
    st.bind(QStringLiteral("N"), number);
    st.openCursor();
    std::optional<QString> out;
    if (st.fetch())
        out = st.value(0).toString().trimmed();
    st.closeCursor();
    return out;
}

[[noreturn]] void refuse(db::Transaction& tr, const QString& number, const QString& status, int document) {
    const QString state = status == slabstatus::kSold       ? QStringLiteral("vendida")
                          : status == slabstatus::kReserved ? QStringLiteral("reservada")
                                                            : QStringLiteral("indisponível");
    const QString holder = otherHolder(tr, number, document);
    throw OrderRefusal(QStringLiteral("A chapa %1 já está %2%3 e não pode entrar neste documento. Nada foi gravado: "
                                      "retire a chapa do documento ou escolha outra.")
                           .arg(number, state, holder.isEmpty() ? QString() : QStringLiteral(" no documento %1").arg(holder)));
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
    // Free, or reserved by this document; never sold (a quote never takes a sold slab back).
    db::Statement take(tr, QStringLiteral("update CHAPA set STATUS = :S where NUMERO = :N and STATUS = '0'"));
    db::Statement takeHeld(tr, QStringLiteral("update CHAPA set STATUS = :S where NUMERO = :N and STATUS in ('0', '1')"));
    db::Statement release(tr, QStringLiteral("update CHAPA set STATUS = '0' where NUMERO = :N and STATUS = '1'"));
    QSet<QString> done;
    for (const QString& raw : m.kept) {
        const QString number = raw.trimmed();
        if (number.isEmpty() || done.contains(number))
            continue;
        done.insert(number);
        db::Statement& st = m.held.contains(number) ? takeHeld : take;
        st.bind(QStringLiteral("S"), target);
        st.bind(QStringLiteral("N"), number);
        st.execute();
        if (st.affectedRows() > 0)
            continue;
        if (const auto status = statusOf(tr, number))
            refuse(tr, number, *status, m.document);
        // A number that is not in the stock changes nothing.
    }
    // What the stored document held and no longer holds goes back to the stock, when it is still
    // reserved: a slab sold since stays sold.
    for (const QString& number : m.held) {
        if (number.isEmpty() || done.contains(number))
            continue;
        release.bind(QStringLiteral("N"), number);
        release.execute();
    }
}

} // namespace orders_products
