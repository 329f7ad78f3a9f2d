/*
 * Prepares the class export tests: a sandbox with two classes, a comment base, a stray file and a
 * second volume to export to. SetUp fills the sandbox and keeps the volume's path in usb, from
 * which exported() builds the paths where results are looked for. A test calls open() for the
 * window, then pick() and destination() to work it. TearDown runs the deferred deletes before it
 * checks that the window is gone and that the script has nothing left to answer.
 */
#pragma once
// The class export window over the class Room12 (comment base Grade 4) and the class Other,
// with a second volume USB as the destination.
#include "classfolder/classexport.h"
#include "classfolder/frmexportclass.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

class ExportClass : public ::testing::Test {
protected:
    qortest::Sandbox sb;
    qortest::DialogScript script;
    QString usb; // the second volume

    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = sb.programPath() + QLatin1Char('/');
        qormod::ClassPath = qormod::QorPath + QStringLiteral("Classes");
        qormod::CommentsPath = qormod::QorPath + QStringLiteral("Comments");
        qormod::QorProfile = qormod::New<profile>();
        sb.copyFixture(QStringLiteral("studentreport/Room12"), QStringLiteral("Classes/Room12"));
        sb.copyFixture(QStringLiteral("commentbase/Grade 4"), QStringLiteral("Comments/Grade 4"));
        sb.write(QStringLiteral("Classes/Room12/Custom.txt"), "custom");
        sb.write(QStringLiteral("Classes/Room12/Term1.txt"), "term 1");
        sb.write(QStringLiteral("Classes/Room12/ReportSettings.ini"), "[stays]");
        // A class list of no students: the heading, then a count of 0, each ended by a carriage
        // return.
        sb.write(QStringLiteral("Classes/Other/CList.txt"), "\"Quorlane\"\r0\r");
        // A stray empty file is no class.
        sb.write(QStringLiteral("Classes/notes"), "");
        usb = sb.setVolumes({QStringLiteral("USB")}).first();
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmExportClass::exists());
        EXPECT_TRUE(script.done());
        qormod::ResetState();
    }
    frmExportClass* open()
    {
        // Scripted before the window is made, so the message is covered even if it comes up while
        // the window is built or shown.
        script.expectMsgBox(QStringLiteral("You must select a destination for this export."));
        frmExportClass* w = frmExportClass::instance();
        w->show();
        return w;
    }
    void pick(frmExportClass* w, const QString& name)
    {
        const auto found = w->lstClasses->findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the list itself.
        QTest::mouseClick(w->lstClasses->viewport(), Qt::LeftButton, {}, w->lstClasses->visualItemRect(found.first()).center());
    }
    void destination(frmExportClass* w, const QString& folder)
    {
        // The answer must be waiting before the click, because the click itself asks for the
        // folder.
        script.answerSelectFolder(platform::FolderItem(folder));
        QTest::mouseClick(w->cmdGetFolder, Qt::LeftButton);
    }
    // Sorted by name without regard to case, and without subfolders; expected lists must be
    // written in that order.
    QStringList files(const QString& folder) const { return QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase); }
    // Without an argument this is the export folder itself, with a closing slash.
    QString exported(const QString& rel = QString()) const { return usb + QStringLiteral("/Quorlane4/") + rel; }
};
