/*
 * Gives the tests of the send e-mail window a sandbox, preset globals and a way to work the modal
 * window from inside the call that shows it. SetUp fills qormod with the class, the profile and
 * the students' comment bases. A test then hands Open a function that drives the window, with Tick
 * and Type as helpers, and the archive reaches the window through qormod::anons. TearDown checks
 * that no window is left before it resets the globals.
 */
#pragma once
// The send e-mail window for the class 5B, whose students use the comment bases Math (in the
// sandbox), MATH and Gone, with a mail server on loopback set.
#include "platform/ui.h"
#include "services/email/frmsendemail.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

class SendEmailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qormod::ResetState();
        qormod::QorPath = sb.programPath() + QLatin1Char('/');
        qormod::CommentsPath = qormod::QorPath + QStringLiteral("Comments");
        qormod::QorClass = QStringLiteral("5B");
        qormod::CommentBase = QStringLiteral("Math");
        QDir().mkpath(sb.prefsPath() + QStringLiteral("/Quorlane4"));
        qormod::QorProfile = std::make_shared<profile>();
        qormod::QorProfile->MailServer = QStringLiteral("127.0.0.1");
        qormod::QorProfile->MailFrom = QStringLiteral("jo@school.example");
        qormod::QorProfile->MailName = QStringLiteral("Jo");
        sb.write(QStringLiteral("Comments/Math/Topics.txt"), "\"Quorlane\"\r3\r");
        sb.write(QStringLiteral("Comments/Math/1.txt"), "topic one\r");
        qormod::StudentCount = 3;
        qormod::StudentCBase.redim(3);
        qormod::StudentCBase(1) = QStringLiteral("Math");
        qormod::StudentCBase(2) = QStringLiteral("MATH");
        qormod::StudentCBase(3) = QStringLiteral("Gone");
    }
    void TearDown() override
    {
        // No event loop runs between tests, so a window waiting for its deferred deletion is
        // deleted here by hand; otherwise exists() could still find it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmsendEmail::exists());
        qormod::ResetState();
    }
    // Opens the window for the archive as an opener does; drive works it.
    void Open(const QString& archive, std::function<void(frmsendEmail&)> drive, std::function<void()> thenExpect = {})
    {
        // Registered before ShowModal, which blocks until drive has closed the window. What
        // thenExpect adds comes after it in the script, for boxes that drive brings up.
        script.onModal<frmsendEmail>(std::move(drive));
        if (thenExpect)
            thenExpect();
        qormod::anons = archive;
        platform::ShowModal(*frmsendEmail::instance());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void Tick(frmsendEmail& w, const QString& name)
    {
        // The comparison is exact, so "Math" does not tick the row "MATH"; a name without a row
        // ticks nothing.
        for (int r = 0; r < w.lstCbases->topLevelItemCount(); ++r)
            if (w.lstCbases->topLevelItem(r)->text(1) == name)
                w.lstCbases->topLevelItem(r)->setCheckState(0, Qt::Checked);
    }
    static void Type(frmsendEmail& w, const QString& to, const QString& cc)
    {
        w.cboEmailTo->setEditText(to);
        w.ccAddressFld->setPlainText(cc);
    }
    qortest::Sandbox sb;
    qortest::DialogScript script;
};
