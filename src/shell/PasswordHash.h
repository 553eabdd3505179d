#pragma once

#include <QString>

namespace shell {

// Passwords are kept as salted PBKDF2-HMAC-SHA256 hashes: "pbkdf2$<iterations>$<salt>$<hash>"
// (base64). A stored value without that prefix is a clear password left from before; it still
// matches once, and the caller then stores its hash.
QString hashPassword(const QString& password);
bool isPasswordHash(const QString& stored);
bool passwordMatches(const QString& typed, const QString& stored);

} // namespace shell
