// The commands README.md gives an administrator for signing what the update host serves, run
// as written with the openssl command line: the public half they print, put in Update.ini,
// and the .sig they make must be what the program's check accepts.
#include "services/update/versions.h"
#include "support.h"
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs one command line of the README in folder; what it printed.
QByteArray RunReadmeCommand(const QString& folder, const QString& line)
{
    // Running the line through sh -c lets a README command be a pipeline, and the working
    // directory makes its bare file names land in the given folder.
    QProcess shell;
    shell.setWorkingDirectory(folder);
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), line});
    // The wait has to come first, since exit status and code mean something only once the process
    // has ended. A failure is recorded but does not stop the test, so the caller still gets
    // whatever was printed.
    if (!shell.waitForFinished(qortest::kPatienceMs) || shell.exitStatus() != QProcess::NormalExit
        || shell.exitCode() != 0)
        ADD_FAILURE() << line.toStdString() << ": " << shell.readAllStandardError().toStdString();
    return shell.readAllStandardOutput();
}

const QString kMakeKey = QStringLiteral("openssl genpkey -algorithm ed25519 -out quorlane-signing.pem");
// The DER form of an Ed25519 public key is a short header followed by the 32 raw key bytes, so
// tail keeps just the key and base64 turns it into one line of text.
const QString kPublicHalf =
    QStringLiteral("openssl pkey -in quorlane-signing.pem -pubout -outform DER | tail -c 32 | base64");
const QString kSign = QStringLiteral("openssl pkeyutl -sign -rawin -inkey quorlane-signing.pem "
                                     "-in Quorlane-4.10.0.zip -out Quorlane-4.10.0.zip.sig");

TEST(UpdateSigning, WhatTheReadmeCommandsMakeIsAcceptedAndAChangedFileIsNot)
{
    qortest::Sandbox sb;
    const update::UpdateHost before = update::UpdateSettings();
    QTemporaryDir admin;
    QTemporaryDir stranger;
    ASSERT_TRUE(admin.isValid() && stranger.isValid());
    const QByteArray update = qortest::ZipOf({{QStringLiteral("Quorlane/quorlane"), "#!/bin/sh\nexit 0\n"}});
    // Both folders hold the same zip bytes but make their own key. The stranger's signature is
    // therefore a genuine one over the same file, and only the key tells it from the
    // administrator's.
    for (const QTemporaryDir* dir : {&admin, &stranger}) {
        qortest::writeFile(dir->filePath(QStringLiteral("Quorlane-4.10.0.zip")), update);
        RunReadmeCommand(dir->path(), kMakeKey);
        RunReadmeCommand(dir->path(), kSign);
    }
    const QByteArray publicHalf = RunReadmeCommand(admin.path(), kPublicHalf);
    // A pipeline reports the exit status of its last command, so the decoded length is what shows
    // that openssl really delivered a key.
    ASSERT_EQ(QByteArray::fromBase64(publicHalf.trimmed()).size(), 32) << publicHalf.toStdString();
    // A raw Ed25519 signature is 64 bytes, whatever the size of the file.
    ASSERT_EQ(qortest::readAll(admin.filePath(QStringLiteral("Quorlane-4.10.0.zip.sig"))).size(), 64);

    // The administrator pastes the printed line into Update.ini as the README shows it.
    sb.write(QStringLiteral("Update.ini"), "[Update]\nSigningKey=" + publicHalf);
    update::ReadUpdateSettings();
    EXPECT_EQ(update::UpdateSettings().SigningKey, QString::fromLatin1(publicHalf.trimmed()));

    QByteArray changed = update;
    // Flipping the lowest bit of the middle byte keeps the length the same, so the contents alone
    // can give the change away.
    changed[changed.size() / 2] = char(changed[changed.size() / 2] ^ 1);
    struct Case {
        const char* what;
        QByteArray file;
        const QTemporaryDir* signer;
        bool accepted;
    };
    const Case cases[] = {
        {"the file as signed", update, &admin, true},
        {"the file with one bit changed", changed, &admin, false},
        {"a signature made with another key", update, &stranger, false},
    };
    // Each round overwrites both the zip and its signature, while the key checked against stays
    // the administrator's from Update.ini.
    for (const Case& c : cases) {
        sb.write(QStringLiteral("Qor4Updates/Quorlane-4.10.0.zip"), c.file);
        sb.write(QStringLiteral("Qor4Updates/Quorlane-4.10.0.zip.sig"),
                 qortest::readAll(c.signer->filePath(QStringLiteral("Quorlane-4.10.0.zip.sig"))));
        const platform::FolderItem folder = sb.program().Child(QStringLiteral("Qor4Updates"));
        EXPECT_EQ(update::SignatureValid(folder.Child(QStringLiteral("Quorlane-4.10.0.zip")),
                                         folder.Child(QStringLiteral("Quorlane-4.10.0.zip.sig")),
                                         update::UpdateSettings().SigningKey),
                  c.accepted)
            << c.what;
    }
    // The settings outlive this test, so the copy taken at the start goes back in and later tests
    // do not see this key.
    update::UpdateSettings() = before;
}

} // namespace
