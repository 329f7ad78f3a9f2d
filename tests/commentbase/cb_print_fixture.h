/*
 * Fills the shared qormod state that the topic print window is tested on, and leaves showing the
 * window to the test. SetUp opens nothing, so a test can still change the profile or call
 * setComments with another count before open(). TearDown closes a window left open before it
 * resets that state.
 */
#pragma once
// The topic print window on the topic Reading of "Grade 4", given n comments (60 at first),
// with the font "times" 13 and Letter paper stored; open() shows it.
#include "commentbase/frmcb4.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QCoreApplication>
#include <QDir>
#include <QPageLayout>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TopicPrintWindow : public testing::Test {
protected:
    qortest::Sandbox sandbox;
    qortest::DialogScript script;
    QTemporaryDir out;
    // Null until open() has run.
    frmCB4* w = nullptr;

    void SetUp() override
    {
        qormod::ResetState();
        qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
        QDir().mkpath(sandbox.prefsPath() + QStringLiteral("/Quorlane4"));
        qormod::QorProfile = qormod::New<profile>();
        qormod::QorProfile->FontName = QStringLiteral("times");
        qormod::QorProfile->FontSize = 13; // not offered: 12
        qormod::QorProfile->PaperSize = QStringLiteral("letter");
        qormod::CBpagesetup = qormod::New<QPageLayout>(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        qormod::CommentBase = QStringLiteral("Grade 4");
        qormod::Stopic = platform::Array<QString>(2);
        qormod::Stopic(2) = QStringLiteral("Reading");
        // SQ equals the index of the slot filled above; slot 1 gets no title.
        qormod::SQ = 2;
        qormod::StopicFile = platform::Array<qint32>(2);
        setComments(60);
    }
    void TearDown() override
    {
        // Asked first because instance() creates the window on demand, as open() relies on.
        if (frmCB4::exists()) {
            frmCB4::instance()->close();
            // Carries out a deletion posted by closing now, before the state is reset.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        qormod::ResetState();
    }
    void setComments(int n)
    {
        qormod::TotalComments = n;
        // The argument is the highest index, so n = 60 gives T(1) to T(60).
        qormod::T = platform::Array<QString>(n);
        for (int i = 1; i <= n; ++i)
            qormod::T(i) = QStringLiteral("Comment %1 reads with care and confidence in every subject this term.").arg(i);
    }
    void open()
    {
        w = frmCB4::instance();
        w->show();
        QCoreApplication::processEvents();
    }
};
