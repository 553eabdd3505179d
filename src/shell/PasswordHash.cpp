/*
 * Turns passwords into salted PBKDF2 text and checks typed ones against what is stored.
 * hashPassword draws a random salt and puts count, salt and hash into one string; passwordMatches
 * takes that string apart, derives again with the same salt and compares the bytes. A failure
 * reported by OpenSSL throws std::runtime_error, so no text is made from a failed step.
 */
#include "shell/PasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>

namespace shell {

namespace {

constexpr int kIterations = kPasswordIterations;
constexpr int kMinIterations = kMinPasswordIterations;
constexpr int kMaxIterations = kMaxPasswordIterations;
constexpr int kSaltBytes = 16;
// A stored hash of another length never matches, so changing this value would make the existing
// hashes fail.
constexpr int kHashBytes = 32;
const QString kPrefix = QStringLiteral("pbkdf2");

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(kHashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), static_cast<int>(utf8.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), kHashBytes, reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

bool constantTimeEqual(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    // Differences are gathered over all the bytes instead of stopping at the first, so the time
    // taken does not show where they lie.
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString hashPassword(const QString& password) { return hashPassword(password, kIterations); }

QString hashPassword(const QString& password, int iterations) {
    // Clamped before use, so that the count written into the text is the one derived with: 500
    // becomes 1000 in both.
    iterations = std::clamp(iterations, kMinIterations, kMaxIterations);
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        throw std::runtime_error("no random bytes for a password salt");
    return QStringList{kPrefix, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(derive(password, salt, iterations).toBase64())}
        .join(QLatin1Char('$'));
}

// Looks at the shape only: "a$b" splits into two parts and counts as a clear password.
bool isPasswordHash(const QString& stored) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    return parts.size() == 4 && parts[0] == kPrefix;
}

bool passwordMatches(const QString& typed, const QString& stored) {
    // An empty password never opens anything, not even a row left with an empty one.
    if (typed.isEmpty())
        return false;
    if (!isPasswordHash(stored))
        return typed == stored;   // a clear password from before hashing
    const QStringList parts = stored.split(QLatin1Char('$'));
    bool ok = false;
    const qlonglong stated = parts[1].toLongLong(&ok);
    if (!ok)
        return false;
    // Clamped as a 64-bit number before the cast, so 5000000000 becomes 240000 and does not
    // overflow int.
    const int iterations = static_cast<int>(std::clamp<qlonglong>(stated, kMinIterations, kMaxIterations));
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    return constantTimeEqual(derive(typed, salt, iterations), expected);
}

} // namespace shell
