/*
 * Opens the window before each test and offers its file rows and a real mouse click on one of
 * them.
 */
#pragma once
// The class folder window shown on Room12 (ReportFixture); the report and class folder windows
// are closed after each test.
#include "classfolder/frmsr1.h"
#include "studentreport/frmsr2.h"
#include "studentreport/reportfixture.h"
#include "support/support.h"
#include <QCoreApplication>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

class StudentFilesPanel : public ::testing::Test {
protected:
    ReportFixture f;
    qortest::DialogScript script;
    frmSR1* w = nullptr;

    void SetUp() override
    {
        w = frmSR1::instance();
        w->show();
    }
    void TearDown() override
    {
        // The test may have closed either window itself, so each is deleted only while it still
        // exists.
        if (frmSR2::exists())
            delete frmSR2::instance();
        if (frmSR1::exists())
            delete frmSR1::instance();
        // Runs deletions queued with deleteLater() now, not during the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QStringList rows() const { return qortest::Rows(w->lstFiles); }
    void pick(const QString& text)
    {
        // On failure ASSERT leaves only pick(), and the calling test goes on.
        const QList<QListWidgetItem*> found = w->lstFiles->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QTest::mouseClick(w->lstFiles->viewport(), Qt::LeftButton, {}, w->lstFiles->visualItemRect(found.first()).center());
    }
};
