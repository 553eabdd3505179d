/*
 * Brings a copied quote up to date and finds its place among related documents. repriceWorkRows
 * reads the user's items, looks up each product and passes both to the price and description
 * helpers, which compute without the database, then writes the row back. familyPlace works
 * separately, on MOVIMENTO, and locks the rows it reads in the caller's transaction.
 */
#include "orders_products/QuoteCopy.h"

#include "orders_products/ItemEntryRules.h"
#include "orders_products/OrderParameters.h"
#include "platform/db/Statement.h"

#include <QVariant>

#include <algorithm>
#include <vector>

namespace orders_products::quotecopy {

namespace {

const QString kLinearMetre = QStringLiteral("ML");

bool linearMetre(const QString& unit) { return unit.trimmed().compare(kLinearMetre, Qt::CaseInsensitive) == 0; }

} // namespace

// The service index works in two ways. With indexByService and a service in linear metres it is a
// share of the sale price: 200 at index 30 gives 60. Otherwise it is a surcharge, 200 at 30 giving
// 260, except that an item in linear metres keeps its current price. Without a service, or with an
// index of 0 or less, the plain sale price stands.
double updatedUnitPrice(double currentPrice, const QString& itemUnit, const PriceSource& s) {
    double price = s.vlVenda;
    if (s.serviceFound && s.indexByService && linearMetre(s.serviceUnit)) {
        if (s.serviceIndex > 0)
            price = s.vlVenda * s.serviceIndex / 100;
    } else if (s.serviceFound && s.serviceIndex > 0) {
        price = linearMetre(itemUnit) ? currentPrice : s.vlVenda + s.vlVenda * s.serviceIndex / 100;
    }
    return itementry::cents(price);
}

QString updatedDescription(const QString& current, const QString& productDescription, int maxLength) {
    // Only the first comma counts: the product's own commas are part of its name, not places to
    // insert it again.
    const int comma = current.indexOf(QLatin1Char(','), 1);
    // The search starts at index 1, so a leading comma is passed over. With no comma, or with the
    // first one beyond index 29, the description stays as it was.
    if (comma < 1 || comma > 29)
        return current;
    const QString kept = current.left(comma) + QStringLiteral(", ");
    const QString product = productDescription.trimmed();
    const QString full = kept + product;
    if (full.size() <= maxLength)
        return full;
    // The text is longer than maxLength here, so full.at(maxLength) exists and is the first
    // character cut off; a blank there means the cut fell between words.
    QString out = full.left(maxLength);
    // A word cut in two reads worse than a word left out, as long as the product's first word stays.
    if (!full.at(maxLength).isSpace()) {
        // For "Top, New Stone" the first product word ends at 5 + 3 = 8. Cut at 10, "Top, New S"
        // has its last blank at 8 and becomes "Top, New"; cut at 7, "Top, Ne" has it at 4, before
        // that end, and stays.
        const int space = product.indexOf(QLatin1Char(' '));
        const int firstWordEnd = kept.size() + (space < 0 ? product.size() : space);
        const int blank = out.lastIndexOf(QLatin1Char(' '));
        if (blank >= firstWordEnd)
            out.truncate(blank);
    }
    while (!out.isEmpty() && (out.back().isSpace() || out.back() == QLatin1Char(',')))
        out.chop(1);
    return out;
}

void repriceWorkRows(db::Transaction& tr, int owner) {
    const bool indexByService = readOrderParameters(tr).indSer == QLatin1String("1");
    struct Row {
        int cod1 = 0;
        QString productCode;
        double price = 0;
        double qtde = 0;
        QString unit, description;
        PriceSource source;
    };
    std::vector<Row> rows;
    db::Statement read(tr, QStringLiteral(
        "SELECT M.COD1, M.COD_PRODUTO, M.PRECO_UNIT, M.UM, M.DESCRICAO, S.CODIGO, S.UM, S.INDICE, M.QTDE "
        "FROM X_MOVITEMP M LEFT JOIN SERVICO S ON S.CODIGO = M.ITEM_SERV "
        "WHERE M.USUARIO = :USUARIO ORDER BY M.AMBIENTE, M.JUNTA, M.COD1"));
    read.bind(QStringLiteral("USUARIO"), owner);
    read.openCursor();
    while (read.fetch()) {
        Row r;
        r.cod1 = read.value(0).toInt();
        r.productCode = read.value(1).toString().trimmed();
        r.price = read.value(2).toDouble();
        r.unit = read.value(3).toString();
        r.description = read.value(4).toString();
        // S.CODIGO comes from the left join and is null when ITEM_SERV matches no service.
        r.source.serviceFound = !read.value(5).isNull();
        r.source.serviceUnit = read.value(6).toString();
        r.source.serviceIndex = read.value(7).toDouble();
        r.source.indexByService = indexByService;
        r.qtde = read.value(8).toDouble();
        rows.push_back(r);
    }
    // Closed before the updates below change X_MOVITEMP, the table this cursor reads.
    read.closeCursor();

    // The work row keeps the product's code as text; the product is read by its key, one at a time.
    db::Statement product(tr, QStringLiteral("SELECT VL_VENDA, CUSTO, PERDA, DESCRICAO FROM PRODUTOS WHERE CODIGO = :CODIGO"));
    db::Statement write(tr, QStringLiteral(
        "UPDATE X_MOVITEMP SET PRECO_UNIT = :PRECO, TOTAL_VISTA = COALESCE(TOTAL_VISTA, 0) + :DIFERENCA, PR_CUSTO = :CUSTO, "
        "PR_ICMS_D = :PERDA, DESCRICAO = :DESCRICAO WHERE COD1 = :COD1 AND USUARIO = :USUARIO"));
    write.bind(QStringLiteral("USUARIO"), owner);
    for (Row& r : rows) {
        bool numeric = false;
        const int code = r.productCode.toInt(&numeric);
        // Items whose code is not a number, or names no product, are skipped and keep their old
        // price, costs and description.
        if (!numeric)
            continue;
        product.bind(QStringLiteral("CODIGO"), code);
        product.openCursor();
        const bool found = product.fetch();
        QVariant custo, perda;
        QString productDescription;
        if (found) {
            r.source.vlVenda = product.value(0).toDouble();
            custo = product.value(1);
            perda = product.value(2);
            productDescription = product.value(3).toString();
        }
        product.closeCursor();
        if (!found)
            continue;
        // For 3 units going from 10 to 12, DIFERENCA becomes (12 - 10) * 3 = 6 and is added to the
        // stored total.
        const double price = updatedUnitPrice(r.price, r.unit, r.source);
        write.bind(QStringLiteral("PRECO"), price);
        // The posting rebuilds most items' totals from their price, but keeps those of the line
        // it leaves out of the R.T. (resale): their total follows the new price here.
        write.bind(QStringLiteral("DIFERENCA"), itementry::cents((price - r.price) * r.qtde));
        write.bind(QStringLiteral("CUSTO"), custo);
        write.bind(QStringLiteral("PERDA"), perda);
        write.bind(QStringLiteral("DESCRICAO"), updatedDescription(r.description, productDescription));
        write.bind(QStringLiteral("COD1"), r.cod1);
        write.execute();
    }
}

// The family number is the copied document's N_ORIGEM, or its own code when that is null or 0. The
// version is one above the highest S_ORIGEM: 1, 2 and 4 give 5, and a family without rows gives 1.
FamilyPlace familyPlace(db::Transaction& tr, int copiedDocument) {
    FamilyPlace place{copiedDocument, 1};
    // WITH LOCK holds the row against other writers until the transaction ends, so the place found
    // must be used within that transaction.
    db::Statement copied(tr, QStringLiteral("SELECT N_ORIGEM FROM MOVIMENTO WHERE CODIGO = :CODIGO WITH LOCK"));
    copied.bind(QStringLiteral("CODIGO"), copiedDocument);
    copied.openCursor();
    if (copied.fetch() && copied.value(0).toInt() > 0)
        place.number = copied.value(0).toInt();
    copied.closeCursor();

    db::Statement family(tr, QStringLiteral("SELECT S_ORIGEM FROM MOVIMENTO WHERE N_ORIGEM = :N_ORIGEM WITH LOCK"));
    family.bind(QStringLiteral("N_ORIGEM"), place.number);
    family.openCursor();
    int highest = 0;
    while (family.fetch())
        highest = std::max(highest, family.value(0).toInt());
    family.closeCursor();
    place.version = highest + 1;
    return place;
}

} // namespace orders_products::quotecopy
