#pragma once

#include <QString>

namespace shell {

// Passwords are kept as salted PBKDF2-HMAC-SHA256 hashes: "pbkdf2$<iterations>$<salt>$<hash>"
// (base64). A stored value without that prefix is a clear password left from before; it still
// matches once, and the caller then stores its hash.
// An empty typed password never matches.
//
// A login checks every user row: ten users checked stay under a quarter of a second (see
// bench/password_bench). A stored count outside the range is taken at its nearest bound, so a
// crafted row can neither stall a login nor be checked with next to no work.
constexpr int kPasswordIterations = 60000;
constexpr int kMinPasswordIterations = 1000;
constexpr int kMaxPasswordIterations = 4 * kPasswordIterations;

QString hashPassword(const QString& password);
// With a given count (kept within the range): for tests and benchmarks.
QString hashPassword(const QString& password, int iterations);
bool isPasswordHash(const QString& stored);
bool passwordMatches(const QString& typed, const QString& stored);

} // namespace shell
