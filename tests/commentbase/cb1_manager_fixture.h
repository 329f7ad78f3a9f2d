#pragma once
// The comment base manager opened from the start window, over the comment bases Math, Science
// and art (each with a new, empty index), a file and a resource fork folder.
#include "app/frmstart.h"
#include "commentbase/frmcb1.h"
#include "commentbase/frmcb2.h"
#include "settings/pagesetup.h"
#include "shared/qormod.h"
#include "support.h"
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

inline const QByteArray kNewIndex("Quorlane 2.0\r1\r0\r");

class Manager : public ::testing::Test {
protected:
    void SetUp() override
    {
        qormod::ResetState();
        comments = sb.programPath() + QStringLiteral("/Comments");
        AddBase(QStringLiteral("Math"));
        AddBase(QStringLiteral("Science"));
        AddBase(QStringLiteral("art"));
        qortest::writeFile(comments + QStringLiteral("/Notes"), "a file, never listed");
        QDir().mkpath(comments + QStringLiteral("/Resource.frk"));
    }

    void TearDown() override
    {
        if (frmCB2::exists())
            frmCB2::instance()->Close();
        if (frmCB1::exists())
            delete frmCB1::instance();
        if (frmstart::exists())
            delete frmstart::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void AddBase(const QString& name, const QByteArray& index = kNewIndex)
    {
        qortest::writeFile(comments + QLatin1Char('/') + name + QStringLiteral("/Topics.txt"), index);
    }

    // Starts the program as a teacher would and opens the manager from the start window.
    frmCB1* Open()
    {
        frmstart* start = qortest::StartOnLetter(sb, script);
        start->cmdCBase->click();
        EXPECT_TRUE(frmCB1::exists());
        return frmCB1::instance();
    }

    QString Hidden() const { return comments + QStringLiteral("/Hidden.txt"); }

    qortest::Sandbox sb;
    qortest::DialogScript script;
    QString comments;
};
