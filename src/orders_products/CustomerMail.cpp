/*
 * Trims an address, percent-encodes it and parses it strictly as a mailto link, returning nothing
 * if the "@" is missing or the parse fails.
 */
#include "orders_products/CustomerMail.h"

namespace orders_products {

std::optional<QUrl> customerMailUrl(const QString& address) {
    const QString a = address.trimmed();
    if (!a.contains(QLatin1Char('@')))
        return std::nullopt;
    const QByteArray encoded = QUrl::toPercentEncoding(a, QByteArrayLiteral("!$'()*+,;:@"));
    QUrl url = QUrl::fromEncoded(QByteArrayLiteral("mailto:") + encoded, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

} // namespace orders_products
