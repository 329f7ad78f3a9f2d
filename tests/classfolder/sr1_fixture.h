#pragma once
// The class folder window over an empty Classes folder in a sandbox: open() shows it, writeClass
// makes a class, clickRow enters one as the teacher does.
#include "app/frmstart.h"
#include "classfolder/classbackup.h"
#include "classfolder/frmsr1.h"
#include "settings/customprefs.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// Holds each backup made beside the window before it begins, until released; on its end the
// backups go on and are waited for.
class BackupsHeld {
public:
    // Held until release, or until a step waits for them too when released by a wait.
    explicit BackupsHeld(bool releasedByAWait = true)
    {
        BackupsBeside::instance().beforeEach = [this] { hold.Pass(); };
        if (releasedByAWait)
            BackupsBeside::instance().onWait = [this] { release(); };
    }
    ~BackupsHeld()
    {
        release();
        BackupsBeside::instance().WaitAll();
        BackupsBeside::instance().beforeEach = nullptr;
        BackupsBeside::instance().onWait = nullptr;
    }
    BackupsHeld(const BackupsHeld&) = delete;
    BackupsHeld& operator=(const BackupsHeld&) = delete;

    // Whether a backup came to be held; the window's work goes on meanwhile, as a backup begins
    // only once the window has done with the step that asked for it.
    bool cameToHold() { return hold.Reached(); }
    void release() { hold.Release(); }

private:
    qortest::Hold hold;
};

class FrmSR1Test : public ::testing::Test {
protected:
    static inline const QByteArray kEmptyList = QByteArrayLiteral("Quorlane\r0\r");
    qortest::Sandbox sandbox;
    qortest::DialogScript script;
    frmSR1* w = nullptr;

    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
        qormod::DefClassPath = qormod::QorPath + QStringLiteral("Classes");
        qormod::ClassPath = qormod::DefClassPath;
        qormod::BULLET = QString(QChar(0x00B7));
        qormod::QorProfile = qormod::New<profile>();
        QDir().mkpath(qormod::ClassPath);
    }
    void TearDown() override
    {
        // A backup made beside the window ends, and says what it says, within its test.
        BackupsBeside::instance().WaitAll();
        delete w;
        EXPECT_FALSE(frmSR1::exists());
        qormod::ResetState();
    }

    void open()
    {
        w = frmSR1::instance();
        w->show();
    }
    QStringList folders() const { return qortest::Rows(w->lstFolders); }
    void clickRow(const QString& name)
    {
        const QList<QListWidgetItem*> found = w->lstFolders->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        w->lstFolders->scrollToItem(found.first());
        QTest::mouseClick(w->lstFolders->viewport(), Qt::LeftButton, {},
                          w->lstFolders->visualItemRect(found.first()).center());
        // A class whose own backup is being made is entered once it is made.
        EXPECT_TRUE(qortest::WaitUntil([this] { return !w->findChild<QWidget*>(QStringLiteral("BackupWait")); }));
    }
    // The start window, there before the class folder window as in the program, shown and put
    // behind; its own start-up asks for what this sandbox lacks.
    frmstart* startWindowBehind()
    {
        script.expectMsgBox(QStringLiteral("Quorlane needs your Page Setup information"), true)
            .answerPageSetup(std::nullopt)
            .expectMsgBox(QStringLiteral("Quorlane can't find its dictionary file."), true);
        frmstart* start = qortest::ShowStartWindow();
        EXPECT_TRUE(script.done());
        start->hide();
        return start;
    }
    // Alpha entered and left for Beta, the backup of Alpha held by held before it begins.
    void leaveAlphaForBeta(BackupsHeld& held)
    {
        writeClass(QStringLiteral("Alpha"));
        writeClass(QStringLiteral("Beta"));
        qormod::BackupsEnabled = true;
        open();
        clickRow(QStringLiteral("Alpha"));
        clickRow(QStringLiteral("Beta"));
        ASSERT_TRUE(held.cameToHold());
    }
    // The backups picks asked for are made, and what they came to told.
    static void backupsMade() { BackupsBeside::instance().WaitAll(); }
    void writeClass(const QString& name, const QByteArray& clist = kEmptyList)
    {
        sandbox.write(QStringLiteral("Classes/") + name + QStringLiteral("/CList.txt"), clist);
    }
    // Custom.txt for a class, from the module's settings as they are set by fill.
    void writeCustom(const QString& name, const std::function<void()>& fill)
    {
        qormod::QorClass = name;
        fill();
        qormod::SaveCustomPrefs();
        qormod::QorClass.clear();
        qormod::ClassPW.clear();
    }
};
