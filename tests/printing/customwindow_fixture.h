/*
 * Fills the shared qormod state with one known class and runs the modal frmCustom window under a
 * dialog script, so that a test supplies only the steps taken inside the window. SetUp must write
 * the settings before open shows the window, and open returns only once the window has closed.
 * Helpers turn the fourteen subject rows into values that compare whole, and custom reads the
 * class's settings file back from the sandbox. Because this state is global, TearDown resets it
 * for the next test.
 */
#pragma once
// The custom report settings window of the class Room 7 in a sandboxed program folder, opened
// modally as the class folder window opens it.
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/ui.h"
#include "printing/frmcustom.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

class CustomWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first, since a reset after the assignments below would wipe them.
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = box.programPath() + QStringLiteral("/");
        qormod::ClassPath = box.programPath() + QStringLiteral("/Classes");
        qormod::QorClass = QStringLiteral("Room 7");
        QDir().mkpath(qormod::ClassPath + QStringLiteral("/Room 7"));
        qormod::BULLET = QString(QChar(0x00B7));
        qormod::StudentCount = 2;
        qormod::Custom = true;
        qormod::CustomDefault = QStringLiteral("Intermediate");
        qormod::CustomTerm = QStringLiteral("2");
        qormod::CustomYear = QStringLiteral("2025 - 2026");
        // Subjects count from 1 here, while the window's txtSubjects run from 0 to 13.
        for (int k = 1; k <= 14; ++k)
            qormod::CustomSubject(k) = QStringLiteral("Subject ") + QString::number(k);
        qormod::CustomReportFont = QStringLiteral("Times");
        qormod::CustomReportFontSize = QStringLiteral("10");
        qormod::FenmarkCustomReportPaper = QStringLiteral("Letter");
        qormod::CommentStyle = QStringLiteral("Para");
        platform::SetClock([] { return QDate(2026, 3, 1); });
    }
    void TearDown() override
    {
        platform::SetClock({});
        // SetUp installs no modifier query; this clears one that a test put in.
        platform::Keyboard::SetModifierQuery({});
        qormod::ResetState();
    }
    void open(std::function<void(frmCustom&)> drive)
    {
        // Focus moves need an active window.
        script.onModal<frmCustom>([drive = std::move(drive)](frmCustom& w) {
            // A failed wait leaves only this lambda: drive is skipped, but open still goes on.
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w, qortest::kPatienceMs));
            drive(w);
        });
        platform::ShowModal(*frmCustom::instance());
        // Runs events still queued at closing before checking that no instance is left.
        QApplication::processEvents();
        EXPECT_FALSE(frmCustom::exists());
    }
    QByteArray custom() const
    {
        const QString name = QStringLiteral("Classes/Room 7/Custom.txt");
        // A missing file and an empty one both give an empty array.
        return box.exists(name) ? box.read(name) : QByteArray();
    }
    static QStringList lines(const frmCustom& w)
    {
        QStringList l;
        for (int i = 0; i <= 13; ++i)
            l.append(w.txtSubjects(i)->text());
        return l;
    }
    static QString locked(const frmCustom& w) // "L" locked, "." editable, line 1 first
    {
        QString s;
        for (int i = 0; i <= 13; ++i)
            s += w.txtSubjects(i)->isReadOnly() ? QLatin1Char('L') : QLatin1Char('.');
        return s;
    }
    static QString shown(const frmCustom& w) // "S" shown, "-" hidden
    {
        QString s;
        for (int i = 0; i <= 13; ++i) {
            // A row's number must be hidden or shown together with its field.
            EXPECT_EQ(w.txtSubjects(i)->isHidden(), w.lblNum(i)->isHidden());
            s += w.txtSubjects(i)->isHidden() ? QLatin1Char('-') : QLatin1Char('S');
        }
        return s;
    }
    // Leaves by the Escape button, answering EXIT to the question changed settings bring.
    void leaveChanged(frmCustom& w)
    {
        // The question appears during click, so its answer has to be scripted first.
        script.expectMessageDialog(QStringLiteral("Are you sure you want to Exit without saving changes?"),
                                   qortest::DialogScript::Button::Action);
        w.cmdCancel->click();
    }
    static QString b(const char* name) { return qormod::BULLET + QStringLiteral("   ") + QString::fromLatin1(name); }

    qortest::Sandbox box;
    qortest::DialogScript script;
};
