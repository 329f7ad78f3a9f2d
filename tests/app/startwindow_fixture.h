#pragma once
// The program started in a sandbox as the teacher starts it, with settings that ask no question
// but tell that the dictionary is missing; its windows are closed after each test.
#include "app/frmstart.h"
#include "classfolder/classbackup.h"
#include "classfolder/frmsr1.h"
#include "commentbase/frmcb1.h"
#include "services/update/versions.h"
#include "settings/pagesetup.h"
#include "shared/qormod.h"
#include "support.h"
#include <QCoreApplication>
#include <QPageLayout>
#include <QTimer>
#include <gtest/gtest.h>

inline const QString kNoDictionary = QStringLiteral("Quorlane can't find its dictionary file.");

// The program's default settings with a Letter page set-up (so start-up asks for none) and
// the given district, school row and stored master password.
inline QByteArray Settings(const QString& district = QString(), int school = 0, const QString& storedPassword = QString())
{
    QString text = QString::fromLatin1(qortest::readAll(QStringLiteral(QOR_PROGRAM_RESOURCES "/Qor.ini")));
    QString setup = qormod::PageSetupString(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36)));
    setup.replace(QLatin1Char('\n'), QLatin1Char('^'));
    text.replace(QStringLiteral("\rSetup String==\r"), QStringLiteral("\rSetup String==") + setup + QLatin1Char('\r'));
    text.replace(QStringLiteral("\rDistrict=\r"), QStringLiteral("\rDistrict=") + district + QLatin1Char('\r'));
    text.replace(QStringLiteral("\rSchool=0\r"), QStringLiteral("\rSchool=") + QString::number(school) + QLatin1Char('\r'));
    text.replace(QStringLiteral("\rPW=\r"), QStringLiteral("\rPW=") + storedPassword + QLatin1Char('\r'));
    return text.toLatin1();
}

class StartWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        qormod::ResetState();
        update::SUGlobals() = {};
        // A quit in an earlier test leaves Qt's event loops refusing to run, so the start-up's
        // gets would no longer yield; a run of the application's loop clears that.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    void TearDown() override
    {
        // The program ends only once the class backups it made beside its windows have.
        BackupsBeside::instance().WaitAll();
        if (frmCB1::exists())
            delete frmCB1::instance();
        if (frmSR1::exists())
            frmSR1::instance()->close();
        if (frmstart::exists())
            delete frmstart::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString settingsFolder() const { return sb.prefsPath() + QStringLiteral("/Quorlane4"); }
    QString settingsFile() const { return settingsFolder() + QStringLiteral("/Qor.ini"); }

    // Starts the program with settings that ask no question; only the missing dictionary is told.
    // The messages of the online steps (online) come after, once the buttons are enabled.
    frmstart* Start(qortest::DialogScript& script, const QByteArray& settings = Settings(),
                    const QStringList& online = {})
    {
        qortest::writeFile(settingsFile(), settings);
        script.expectMsgBox(kNoDictionary, true);
        for (const QString& message : online)
            script.expectMsgBox(message);
        return qortest::ShowStartWindow();
    }

    qortest::Sandbox sb;
};
