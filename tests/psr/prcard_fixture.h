#pragma once
// The PSR comment chooser for one student, Ann Lee (ID "ab12") of class "Room 2", on
// 17 December 2026 in the year "2026 - 2027"; show() opens it as its openers do.
#include "classfolder/clist.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "psr/frmprcard.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QVector>
#include <functional>
#include <gtest/gtest.h>

class PRCardTest : public ::testing::Test {
protected:
    qortest::Sandbox sb;
    qortest::DialogScript script;

    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::ClassPath = sb.programPath() + QStringLiteral("/Classes");
        qormod::QorClass = QStringLiteral("Room 2");
        QDir().mkpath(qormod::ClassPath + QStringLiteral("/Room 2"));
        platform::SetClock([] { return QDate(2026, 12, 17); });
        student(QStringLiteral("3"));
        qormod::CustomYear = QStringLiteral("2026 - 2027");
        qormod::ExitSafe = true;
    }
    void TearDown() override
    {
        platform::SetClock({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmPRCard::exists());
        qormod::ResetState();
    }
    // One student, Ann Lee, ID "ab12", in the grade given.
    static void student(const QString& grade)
    {
        ClassList list;
        CListStudent s;
        s.ID = QStringLiteral("ab12");
        s.Firstname = QStringLiteral("Ann");
        s.Surname = QStringLiteral("Lee");
        s.Grade = grade;
        list.students << s;
        LoadClassListIntoModule(list);
        qormod::WhichStudent = 1;
    }
    static void fenmark(const QString& term)
    {
        qormod::District = QStringLiteral("fenmark");
        qormod::CustomDefault = QStringLiteral("Primary");
        qormod::CustomTerm = term;
    }
    // Opens the chooser as its openers do; drive works it while it is shown.
    // Messages it shows while open follow in the script.
    void show(std::function<void(frmPRCard&)> drive, const QStringList& messagePrefixes = {})
    {
        script.onModal<frmPRCard>(std::move(drive));
        for (const QString& m : messagePrefixes)
            script.expectMsgBox(m, true);
        platform::ShowModal(*frmPRCard::instance());
        EXPECT_TRUE(script.done());
    }
    static QVector<int> choices(frmPRCard& d)
    {
        QVector<int> c;
        for (int i = 0; i <= 26; ++i)
            c << d.cboTFenmark(i)->currentIndex();
        for (int k = 0; k <= 4; ++k)
            c << d.cboPSR(k)->currentIndex();
        return c;
    }
    static void clickTitle(QLabel* title) { QTest::mouseClick(title, Qt::LeftButton); }
};
