#pragma once
// A sandboxed program and preferences folder with the module reset, for the settings tests.
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace settingstest {

// The stored forms of "secret1" and "Class7" that the fixtures hold.
inline const QString kMasterStored = QStringLiteral(
    "pbkdf2-sha256$100000$000102030405060708090a0b0c0d0e0f$"
    "51f7afaa8339e6a3fbb0dde49171c3c1dc6d4547dcf8ca00135643da938534c7");
inline const QString kClassStored = QStringLiteral(
    "pbkdf2-sha256$100000$6465666768696a6b6c6d6e6f70717273$"
    "c213e06fbd6ba67a18d251293e61a897b46bf9e359ac893709bf691edc506b90");

// The older reversible form: each character raised by 3.
inline QString OldForm(const QString& password)
{
    QString s;
    for (QChar c : password)
        s += QChar(c.unicode() + 3);
    return s;
}

// Lines of a file split at carriage returns (the trailing empty piece dropped).
inline QList<QByteArray> CrLines(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\r');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

class SettingsTest : public ::testing::Test {
protected:
    qortest::Sandbox sandbox;
    qortest::DialogScript script;

    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
        QDir().mkpath(settingsPath());
    }
    void TearDown() override { qormod::ResetState(); }

    QString settingsPath() const { return sandbox.prefsPath() + QStringLiteral("/Quorlane4"); }
    QString settingsFile(const QString& name) const { return settingsPath() + QLatin1Char('/') + name; }
    void writeSettings(const QString& name, const QByteArray& bytes) const
    {
        QFile f(settingsFile(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readSettings(const QString& name) const
    {
        QFile f(settingsFile(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool settingsExists(const QString& name) const { return QFile::exists(settingsFile(name)); }

    // A class folder "Room7" in Classes, made the open class.
    void openClass()
    {
        qormod::ClassPath = sandbox.programPath() + QStringLiteral("/Classes");
        qormod::QorClass = QStringLiteral("Room7");
        QDir().mkpath(classFile(QString()));
    }
    QString classFile(const QString& name) const
    {
        return sandbox.programPath() + QStringLiteral("/Classes/Room7/") + name;
    }
    QByteArray readClassFile(const QString& name) const
    {
        QFile f(classFile(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeClassFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(classFile(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

} // namespace settingstest
