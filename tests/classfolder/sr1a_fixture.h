/*
 * Gives each test a sandboxed program folder, points the path globals into it and writes the class
 * folder and the two topic indexes. A test then opens the window itself and picks comment bases by
 * name. The globals belong to the whole process, so they are reset before and after each test.
 */
#pragma once
// The new student window's tests: the empty class 7A open, the comment bases Grade5 and Grade6.
#include "classfolder/frmsr1a.h"
#include "platform/textstream.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <gtest/gtest.h>

class NewStudentWindow : public ::testing::Test {
protected:
    qortest::Sandbox sandbox;
    qortest::DialogScript script; // an unexpected dialog fails the test instead of waiting
    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        // These paths have no closing slash, while QorPath below ends in one.
        qormod::ClassPath = sandbox.programPath() + QStringLiteral("/Classes");
        qormod::CommentsPath = sandbox.programPath() + QStringLiteral("/Comments");
        qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
        qormod::CListPath = sandbox.programPath() + QStringLiteral("/Clist");
        QDir().mkpath(qormod::CListPath);
        qormod::QorClass = QStringLiteral("7A");
        qormod::BULLET = QString::fromUtf8("•");
        QDir().mkpath(qormod::ClassPath + QStringLiteral("/7A"));
        sandbox.write(QStringLiteral("Comments/Grade5/Topics.txt"), "Quorlane 2.0\r7\r");
        sandbox.write(QStringLiteral("Comments/Grade6/Topics.txt"), "Quorlane 2.0\r3\r");
    }
    void TearDown() override
    {
        // The window goes first, while the paths it was opened with are still set.
        if (frmSR1A::exists())
            delete frmSR1A::instance();
        qormod::ResetState();
    }
    QByteArray classFile(const QString& name) const { return sandbox.read(QStringLiteral("Classes/7A/") + name); }
    static void chooseCBase(frmSR1A* w, const QString& name, int list = 0)
    {
        // value(0) gives null when no row has this name, so a wrong name does not stop the test
        // here.
        w->lstCBases[list]->setCurrentItem(w->lstCBases[list]->findItems(name, Qt::MatchExactly).value(0));
    }
};
