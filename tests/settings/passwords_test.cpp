/*
 * Checks how passwords are hashed, compared and upgraded, and how much work a stored value can
 * cause. The program's own definition of PKCS5_PBKDF2_HMAC below stands before OpenSSL's, adds up
 * the iterations asked for and passes the call on. The cap test reads that total before and after
 * a check to see whether a key was derived at all.
 */
#include "settings/passwords.h"
#include "settings_test.h"
#include "support/support.h"
#include <QRegularExpression>
#include <atomic>
#include <openssl/evp.h>

using namespace settingstest;

namespace {

// A running total over all tests of the program. It is not reset, so a test has to compare two
// readings.
std::atomic<qint64> iterationsRun{0};

} // namespace

// Every key derivation is counted by its iterations, then made by OpenSSL.
extern "C" int PKCS5_PBKDF2_HMAC(const char* pass, int passlen, const unsigned char* salt, int saltlen, int iter,
                                 const EVP_MD* digest, int keylen, unsigned char* out)
{
    iterationsRun += iter;
    using Derive = int (*)(const char*, int, const unsigned char*, int, int, const EVP_MD*, int, unsigned char*);
    // Looks up the definition that follows this one, once, and keeps it. Calling the function by
    // its name here would come back to this wrapper without end.
    static const auto derive = qortest::NextDefinition<Derive>("PKCS5_PBKDF2_HMAC");
    return derive(pass, passlen, salt, saltlen, iter, digest, keylen, out);
}

TEST(Passwords, StoredFormIsSaltedAndChecks)
{
    const QString a = qormod::HashPassword(QStringLiteral("Secret1"));
    const QString b = qormod::HashPassword(QStringLiteral("Secret1"));
    // The four fields are scheme, iteration count, salt and key. 32 hex digits are a salt of 16
    // bytes, and 64 are a key of 32 bytes, the length of a SHA-256 result.
    const QRegularExpression form(QStringLiteral("^pbkdf2-sha256\\$100000\\$[0-9a-f]{32}\\$[0-9a-f]{64}$"));
    EXPECT_TRUE(form.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b) << "each stored value has its own salt";
    EXPECT_FALSE(a.contains(QStringLiteral("Secret1")));
    EXPECT_TRUE(qormod::CheckPassword(QStringLiteral("Secret1"), a));
    EXPECT_TRUE(qormod::CheckPassword(QStringLiteral("Secret1"), b));
    EXPECT_FALSE(qormod::CheckPassword(QStringLiteral("secret1"), a)) << "letter case counts";
    EXPECT_FALSE(qormod::CheckPassword(QStringLiteral("Secret1 "), a)) << "blanks count";
    EXPECT_FALSE(qormod::CheckPassword(QString(), a));
}

TEST(Passwords, EmptyMeansNoPassword)
{
    // Empty text is not hashed; it stays empty and then matches nothing but an empty entry.
    EXPECT_EQ(qormod::HashPassword(QString()), QString());
    EXPECT_TRUE(qormod::CheckPassword(QString(), QString()));
    EXPECT_FALSE(qormod::CheckPassword(QStringLiteral("x"), QString()));
}

TEST(Passwords, ChecksValuesMadeElsewhere)
{
    // The fixtures' values were derived with another PBKDF2 implementation.
    EXPECT_TRUE(qormod::CheckPassword(QStringLiteral("secret1"), kMasterStored));
    EXPECT_TRUE(qormod::CheckPassword(QStringLiteral("Class7"), kClassStored));
    EXPECT_FALSE(qormod::CheckPassword(QStringLiteral("Class7"), kMasterStored));
}

TEST(Passwords, MalformedStoredValuesNeverMatch)
{
    const QString salt = QStringLiteral("000102030405060708090a0b0c0d0e0f");
    // Sections count from 0, so 3 is the fourth field, the key.
    const QString key = kMasterStored.section(u'$', 3, 3);
    // After a plain text, the cases spoil the scheme, the count, the salt or the key, or add a
    // fifth field. salt.left(30) is one byte short, as is key.left(62), and hex digits in upper
    // case are refused too.
    const QString cases[] = {
        QStringLiteral("secret1"),
        QStringLiteral("pbkdf2-sha1$100000$") + salt + u'$' + key,
        QStringLiteral("pbkdf2-sha256$0$") + salt + u'$' + key,
        QStringLiteral("pbkdf2-sha256$-5$") + salt + u'$' + key,
        QStringLiteral("pbkdf2-sha256$abc$") + salt + u'$' + key,
        QStringLiteral("pbkdf2-sha256$$") + salt + u'$' + key,
        QStringLiteral("pbkdf2-sha256$100000$") + salt.left(30) + u'$' + key,
        QStringLiteral("pbkdf2-sha256$100000$") + salt.toUpper() + u'$' + key,
        QStringLiteral("pbkdf2-sha256$100000$") + salt + u'$' + key.left(62),
        QStringLiteral("pbkdf2-sha256$100000$") + salt + u'$' + key + QStringLiteral("$x"),
        QStringLiteral("pbkdf2-sha256$100000$zz0102030405060708090a0b0c0d0e0f$") + key,
    };
    for (const QString& stored : cases)
        EXPECT_FALSE(qormod::CheckPassword(QStringLiteral("secret1"), stored)) << stored.toStdString();
}

// A count above the cap is refused without deriving a key; one at the cap runs just that many.
TEST(Passwords, IterationCountFromAFileIsCapped)
{
    const QString tail = QStringLiteral("$000102030405060708090a0b0c0d0e0f$") + kMasterStored.section(u'$', 3, 3);
    // 2147483647 is the largest 32-bit int, and the twenty nines do not fit into 64 bits either,
    // so the count must be refused rather than wrapped round. The check fails in all five cases,
    // which is why the iterations run are what tells them apart.
    const struct {
        QString count;
        qint64 run;
    } cases[] = {
        {QString::number(qormod::kPasswordIterationCap + 1), 0},
        {QStringLiteral("2147483647"), 0},
        {QStringLiteral("99999999999999999999"), 0},
        {QStringLiteral("1000"), 1000},
        {QString::number(qormod::kPasswordIterationCap), qormod::kPasswordIterationCap},
    };
    for (const auto& c : cases) {
        const qint64 before = iterationsRun;
        EXPECT_FALSE(qormod::CheckPassword(QStringLiteral("secret1"), QStringLiteral("pbkdf2-sha256$") + c.count + tail));
        EXPECT_EQ(iterationsRun - before, c.run) << c.count.toStdString();
    }
}

TEST(Passwords, UpgradeTurnsTheOlderFormIntoTheStoredForm)
{
    EXPECT_EQ(qormod::UpgradePassword(QString()), QString());
    // A value already in the stored form comes back unchanged, so upgrading on every load does no
    // harm.
    EXPECT_EQ(qormod::UpgradePassword(kMasterStored), kMasterStored);
    const QString upgraded = qormod::UpgradePassword(OldForm(QStringLiteral("Apple9")));
    EXPECT_TRUE(upgraded.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_TRUE(qormod::CheckPassword(QStringLiteral("Apple9"), upgraded));
    // The upgrade hashes the password itself and not its older form, so typing the older form does
    // not match.
    EXPECT_FALSE(qormod::CheckPassword(OldForm(QStringLiteral("Apple9")), upgraded));
}
