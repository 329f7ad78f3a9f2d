#pragma once
// The student renaming window open on Amy Lefevre of the class Room12, shown and active.
#include "../studentreport/reportfixture.h"
#include "classfolder/frmsr2arename.h"
#include "studentreport/reportloader.h"
#include "app/menubars.h"
#include <QMenuBar>
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

class FrmSR2ARenameTest : public ::testing::Test {
protected:
    ReportFixture f;
    qortest::DialogScript script;
    frmSR2ARename* w = nullptr;

    void SetUp() override { open(Amy); }
    void TearDown() override
    {
        // Closed as the program closes it: hidden first, so its fields lose focus while it lives.
        if (frmSR2ARename::exists())
            frmSR2ARename::instance()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void open(int index)
    {
        studentreport::SetCurrentStudent(index);
        w = frmSR2ARename::instance();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w, qortest::kPatienceMs)); // focus events need an active window
    }
    void type(int field, const QString& text)
    {
        w->txtdata[field]->clear();
        QTest::keyClicks(w->txtdata[field], text);
    }
    QPushButton* ok() const { return w->cmdOK[0]; }
    bool closed() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !frmSR2ARename::exists();
    }
};
