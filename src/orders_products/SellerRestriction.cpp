#include "orders_products/SellerRestriction.h"

#include "orders_products/SellerByName.h"
#include "platform/text/Format.h"
#include "shell/Session.h"

namespace orders_products {

std::optional<QString> restrictedSeller() {
    const shell::LoggedUser& user = shell::currentUser();
    // Only an explicit "N" restricts, as the rights string is read everywhere else.
    if (text::flagIs(user.libera, 76, QLatin1Char('N')))
        return user.nome;
    return std::nullopt;
}

bool userMaySeeDocumentOf(const QString& vendedor) {
    const std::optional<QString> seller = restrictedSeller();
    return !seller || isSameSellerName(vendedor, *seller);
}

} // namespace orders_products
