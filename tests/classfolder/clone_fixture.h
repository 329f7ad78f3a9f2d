/*
 * Gives a new-term window test a sandbox program folder holding one class and two comment bases,
 * with that class loaded as the open one. SetUp points the qormod globals at the sandbox before it
 * reads the class list, because paths and students are passed around through those globals.
 * TearDown runs the deferred deletes and then checks that no frmClone is left, since the window is
 * reached through one shared instance. The static helpers work the window's own controls, so a
 * test body or an onModal handler can use them alike.
 */
#pragma once
// The new-term window's tests: the class Room12 open, with the comment bases Grade 4 and Other.
#include "classfolder/clist.h"
#include "classfolder/frmclone.h"
#include "settings/customprefs.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

// Room12: 1 Amy Lefevre, 2 the class template, 3 Pete Olsen, 4 Zoe Brown.
class FrmCloneTest : public ::testing::Test {
protected:
    qortest::Sandbox sandbox;
    qortest::DialogScript script;

    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
        qormod::ClassPath = sandbox.programPath() + QStringLiteral("/Classes");
        qormod::CommentsPath = sandbox.programPath() + QStringLiteral("/Comments");
        qormod::CListPath = sandbox.programPath() + QStringLiteral("/Clist");
        qormod::BULLET = QString(QChar(0x00B7));
        QDir().mkpath(qormod::CListPath);
        sandbox.copyFixture(QStringLiteral("studentreport/Room12"), QStringLiteral("Classes/Room12"));
        sandbox.copyFixture(QStringLiteral("commentbase/Grade 4"), QStringLiteral("Comments/Grade 4"));
        sandbox.copyFixture(QStringLiteral("commentbase/Other"), QStringLiteral("Comments/Other"));
        qormod::QorClass = QStringLiteral("Room12");
        qormod::CustomTerm = QStringLiteral("1");
        qormod::SaveCustomPrefs();
        // Comes last: it needs ClassPath set and Room12 already copied into the sandbox.
        LoadClassListIntoModule(
            ReadClassList(platform::FolderItem(qormod::ClassPath).Child(QStringLiteral("Room12")).Child(QStringLiteral("CList.txt"))));
    }
    void TearDown() override
    {
        // A window closed with deleteLater is destroyed only when this event is delivered; without
        // it the check below could still find it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmClone::exists());
        if (frmClone::exists())
            delete frmClone::instance();
        qormod::ResetState();
    }
    QStringList classItems() const
    {
        // Hidden entries count too, so a class still being built under a hidden name shows up
        // here.
        return QDir(qormod::ClassPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    static void rename(frmClone& d, const QString& name)
    {
        d.txtNewClass->selectAll();
        // One Backspace removes the selected text, then the name goes in key by key, so the
        // field's own filter sees each character.
        QTest::keyClick(d.txtNewClass, Qt::Key_Backspace);
        QTest::keyClicks(d.txtNewClass, name);
    }
    static void pick(frmClone& d, const QString& commentBase)
    {
        const QList<QListWidgetItem*> found = d.lstCb->findItems(commentBase, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(d.lstCb->viewport(), Qt::LeftButton, {}, d.lstCb->visualItemRect(found.first()).center());
    }
    static void tick(frmClone& d, int row, bool on)
    {
        // The row counts from 0 in list order: row 1 is the class template and row 2 is Pete
        // Olsen.
        d.lstStudents->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
};
