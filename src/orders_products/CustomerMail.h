#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace orders_products {

// The mailto: link to a customer's e-mail address (CLIENTES.CLI_EMAIL) that the desktop opens in
// the user's mail program. The address is percent-encoded as a mailto address is (UTF-8): letters,
// digits, "@", "-._~" and the delimiters a list of addresses uses stay, anything else (blanks,
// accents, "&", "?", "=", "#", "%") is encoded, so no part of the address becomes a header, a
// subject or another URL. Nothing for a text that is no address (empty, or without "@").
std::optional<QUrl> customerMailUrl(const QString& address);

} // namespace orders_products
