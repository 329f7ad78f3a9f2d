#pragma once
// A sandboxed program folder holding the comment bases "Grade 4" (topics Reading, Writing
// and Work Habits in files 1, 2 and 7, revision 4) and "Other", with "Grade 4" named as
// the comment base to load; in window tests the topic windows are closed after each test.
#ifdef QOR_TEST_WIDGETS
#include "commentbase/frmcb2.h"
#include "commentbase/frmcb3.h"
#endif
#include "shared/qormod.h"
#include "support/support.h"
#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

class TopicsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = box.programPath() + QStringLiteral("/");
        qormod::DefCommentsPath = qormod::QorPath + QStringLiteral("Comments");
        qormod::CommentsPath = qormod::DefCommentsPath;
        qormod::ClassPath = qormod::QorPath + QStringLiteral("Classes");
        qormod::CommentBase = QStringLiteral("Grade 4");
        qormod::BULLET = QString(QChar(0x00B7));
        qormod::TopicCountMax = 20;
        qormod::Stopic.redim(20);
        qormod::StopicFile.redim(20);
        qormod::StopicSeq.redim(20);
        qormod::StopicCount.redim(20);
        qormod::STOPICPRINT.redim(20);
        box.copyFixture(QStringLiteral("commentbase/Grade 4"), QStringLiteral("Comments/Grade 4"));
        box.copyFixture(QStringLiteral("commentbase/Other"), QStringLiteral("Comments/Other"));
    }

    void TearDown() override
    {
#ifdef QOR_TEST_WIDGETS
        if (frmCB3::exists()) {
            frmCB3::instance()->commentschanged = false;
            frmCB3::instance()->cmdCancel_Action();
        }
        if (frmCB2::exists())
            frmCB2::instance()->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
#endif
        qormod::ResetState();
    }

    QByteArray read(const QString& name) const { return box.read(QStringLiteral("Comments/Grade 4/") + name); }
    void write(const QString& name, const QByteArray& bytes) const { box.write(QStringLiteral("Comments/Grade 4/") + name, bytes); }
    bool exists(const QString& name) const { return box.exists(QStringLiteral("Comments/Grade 4/") + name); }

    // Lines in Windows ANSI, each ended by CR.
    static QByteArray lines(const QStringList& l)
    {
        QByteArray out;
        for (const QString& line : l) {
            for (const QChar ch : line) {
                if (ch == QChar(0x201C))
                    out += char(0x93);
                else if (ch == QChar(0x201D))
                    out += char(0x94);
                else
                    out += char(ch.unicode());
            }
            out += '\r';
        }
        return out;
    }

    // The index of "Grade 4" as the fixture has it, with its revision and topics replaced.
    static QByteArray index(int revision, const QStringList& records, const QStringList& flags)
    {
        return lines(QStringList{ QStringLiteral("Quorlane 2.0"), QString::number(revision),
                                  QString::number(records.size() / 4) } + records + flags);
    }

    qortest::Sandbox box;
    qortest::DialogScript script;
};
