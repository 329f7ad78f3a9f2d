#include "settings/passwords.h"
#include "platform/exceptions.h"
#include "platform/library.h"
#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace qormod {

namespace {

const QString kMarker = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// Earlier versions stored each character raised by this much.
constexpr int kOldFormOffset = 3;

QByteArray DeriveKey(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray utf8 = password.toUtf8();
    QByteArray key(kKeyBytes, '\0');
    const auto derive = QOR_CRYPTO(PKCS5_PBKDF2_HMAC);
    if (derive(utf8.constData(), static_cast<int>(utf8.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
               static_cast<int>(salt.size()), iterations, QOR_CRYPTO(EVP_sha256)(), kKeyBytes,
               reinterpret_cast<unsigned char*>(key.data())) != 1)
        throw platform::RuntimeException(QStringLiteral("Password key derivation failed"));
    return key;
}

bool IsLowerHex(const QString& s, int length)
{
    if (s.size() != length)
        return false;
    for (QChar c : s)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

} // namespace

QString HashPassword(const QString& password)
{
    if (password.isEmpty())
        return QString();
    QByteArray salt(kSaltBytes, '\0');
    if (QOR_CRYPTO(RAND_bytes)(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        throw platform::RuntimeException(QStringLiteral("No secure random source"));
    const QByteArray key = DeriveKey(password, salt, kPasswordIterations);
    return kMarker + u'$' + QString::number(kPasswordIterations) + u'$' + QString::fromLatin1(salt.toHex()) + u'$'
           + QString::fromLatin1(key.toHex());
}

bool CheckPassword(const QString& typed, const QString& stored)
{
    if (stored.isEmpty())
        return typed.isEmpty();
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != kMarker)
        return false;
    const QString& count = parts[1];
    if (count.isEmpty() || count.size() > 9)
        return false;
    for (QChar c : count)
        if (c < u'0' || c > u'9')
            return false;
    const int iterations = count.toInt();
    if (iterations < 1 || iterations > kPasswordIterationCap)
        return false;
    if (!IsLowerHex(parts[2], 2 * kSaltBytes) || !IsLowerHex(parts[3], 2 * kKeyBytes))
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    const QByteArray key = DeriveKey(typed, salt, iterations);
    return QOR_CRYPTO(CRYPTO_memcmp)(key.constData(), expected.constData(), kKeyBytes) == 0;
}

QString UpgradePassword(const QString& value)
{
    if (value.isEmpty() || value.startsWith(kMarker + u'$'))
        return value;
    QString clear;
    clear.reserve(value.size());
    for (QChar c : value)
        clear += c.unicode() >= kOldFormOffset ? QChar(c.unicode() - kOldFormOffset) : c;
    return HashPassword(clear);
}

} // namespace qormod
