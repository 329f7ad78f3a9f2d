#include "settings/passwords.h"
#include "settings_test.h"
#include <QElapsedTimer>
#include <QRegularExpression>

using namespace settingstest;

TEST(Passwords, StoredFormIsSaltedAndChecks)
{
    const QString a = qormod::HashPassword(QStringLiteral("Secret1"));
    const QString b = qormod::HashPassword(QStringLiteral("Secret1"));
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
    const QString key = kMasterStored.section(u'$', 3, 3);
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

TEST(Passwords, IterationCountFromAFileIsCapped)
{
    const QString tail = QStringLiteral("$000102030405060708090a0b0c0d0e0f$") + kMasterStored.section(u'$', 3, 3);
    for (const QString& count : {QString::number(qormod::kPasswordIterationCap + 1), QStringLiteral("2147483647"),
                                 QStringLiteral("99999999999999999999")}) {
        QElapsedTimer t;
        t.start();
        EXPECT_FALSE(qormod::CheckPassword(QStringLiteral("secret1"), QStringLiteral("pbkdf2-sha256$") + count + tail));
        EXPECT_LT(t.elapsed(), 1000) << count.toStdString();
    }
}

TEST(Passwords, UpgradeTurnsTheOlderFormIntoTheStoredForm)
{
    EXPECT_EQ(qormod::UpgradePassword(QString()), QString());
    EXPECT_EQ(qormod::UpgradePassword(kMasterStored), kMasterStored);
    const QString upgraded = qormod::UpgradePassword(OldForm(QStringLiteral("Apple9")));
    EXPECT_TRUE(upgraded.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_TRUE(qormod::CheckPassword(QStringLiteral("Apple9"), upgraded));
    EXPECT_FALSE(qormod::CheckPassword(OldForm(QStringLiteral("Apple9")), upgraded));
}
