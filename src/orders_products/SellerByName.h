#pragma once

#include <QString>

#include <optional>

namespace db { class Transaction; }

namespace orders_products {

// A seller's name, as an order, a commission row or a user's name holds it, names the employee of
// that name whatever the case of its letters and the blanks around it: the user "JOANA PRADO "
// sells as the employee "Joana Prado". Names are compared as the text searches compare them: the
// column upper-cased by the database, the name by text::upperAsDatabase, which upper-cases letter
// by letter as the database does, accented letters too ("joão" is "JOÃO").

// The condition "column holds the seller's name", with the name bound to :param as sellerNameKey.
QString sameSellerName(const QString& column, const QString& param);
QString sellerNameKey(const QString& name);
// The same comparison of two names in hand.
bool isSameSellerName(const QString& a, const QString& b);

struct RegisteredSeller {
    int code = 0;      // FUNCIONARIOS.CODIGO
    QString name;      // NOME, as registered
};

// The seller (FUNCIONARIOS of sector '1') whose name is the name given; of two, the one spelt
// exactly so, else the lowest code. Nothing for an empty name or when no seller has it.
std::optional<RegisteredSeller> sellerByName(db::Transaction& transaction, const QString& name);

} // namespace orders_products
