#pragma once
// The export window over the comment bases Grade 4 and Other (Other hidden) of the program
// folder, with a destination folder Stick elsewhere; Run opens it in a mode as its openers do.
#include "classfolder/frmsr1.h"
#include "commentbase/frmcb1.h"
#include "commentbase/frmcb1bexport.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

class ExportTest : public ::testing::Test {
protected:
    static inline const QString kOpenMessage = QStringLiteral("You must select a destination folder for this export.");

    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = sb.programPath() + QStringLiteral("/");
        qormod::DefCommentsPath = qormod::QorPath + QStringLiteral("Comments");
        qormod::CommentsPath = qormod::DefCommentsPath;
        qormod::DefClistPath = qormod::QorPath + QStringLiteral("CList");
        qormod::CListPath = qormod::DefClistPath;
        qormod::OverPath = qormod::QorPath + QStringLiteral("Overview");
        qormod::ClassPath = qormod::QorPath + QStringLiteral("Classes");
        sb.copyFixture(QStringLiteral("commentbase/Grade 4"), QStringLiteral("Comments/Grade 4"));
        sb.copyFixture(QStringLiteral("commentbase/Other"), QStringLiteral("Comments/Other"));
        sb.write(QStringLiteral("Comments/Hidden.txt"), "\"\"\r\"Other\"\r");
        dest = away.path() + QStringLiteral("/Stick");
        QDir().mkpath(dest);
    }

    void TearDown() override
    {
        if (frmCB1::exists())
            delete frmCB1::instance();
        if (frmSR1::exists())
            delete frmSR1::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qormod::ResetState();
    }

    // Opens the window in mode as its openers do; drive works it while it is shown.
    void Run(int mode, const std::function<void(frmCB1BExport&)>& drive)
    {
        qormod::anon = mode;
        if (mode != 4)
            script.expectMsgBox(kOpenMessage);
        script.onModal<frmCB1BExport>(drive);
        platform::ShowModal(*frmCB1BExport::instance());
        EXPECT_TRUE(script.done());
    }

    // Chooses folder in the destination dialog.
    void Choose(frmCB1BExport& d, const QString& folder)
    {
        script.answerSelectFolder(platform::FolderItem(folder));
        d.cmdGetFolder->click();
    }

    QString Base(const QString& name) const { return sb.programPath() + QStringLiteral("/Comments/") + name; }
    QString Exported(const QString& rest) const { return dest + QStringLiteral("/Quorlane4/") + rest; }

    qortest::Sandbox sb;
    qortest::DialogScript script;
    QTemporaryDir away;
    QString dest;
};
