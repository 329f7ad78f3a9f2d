/*
 * Each test gets a temporary program folder with two overview folders, copied or written in SetUp
 * before a window opens. Open then clicks through from the start window, and OpenFolder goes on to
 * pick a folder by its name. TearDown deletes whichever of the two windows still exists, since
 * both are reached through static instances that would otherwise last into the next test.
 */
#pragma once
// The overview window opened from the start window on a sandbox holding the overview folders
// Spring and Fall; the windows are closed after each test.
#include "app/frmstart.h"
#include "overview/frmover.h"
#include "settings/pagesetup.h"
#include "shared/qormod.h"
#include "support.h"
#include <QCoreApplication>
#include <QListWidget>
#include <QPageLayout>
#include <QPushButton>
#include <gtest/gtest.h>

class OverviewWindow : public ::testing::Test {
protected:
    // The row of list that reads text, or -1.
    static int RowOf(const QListWidget* list, const QString& text)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text)
                return i;
        return -1;
    }
    void SetUp() override
    {
        qormod::ResetState();
        over = sb.programPath() + QStringLiteral("/Overview");
        sb.copyFixture(QStringLiteral("overview/Spring"), QStringLiteral("Overview/Spring"));
        // Fall is the empty case: a topic list with only its header line, and a heading of format
        // 0 whose single line is empty.
        sb.write(QStringLiteral("Overview/Fall/OList.sov"), "QorOverview\r");
        sb.write(QStringLiteral("Overview/Fall/Heading.sov"), "0\r\"\"\r");
    }

    void TearDown() override
    {
        if (frmOver::exists())
            delete frmOver::instance();
        if (frmstart::exists())
            delete frmstart::instance();
        // Objects released with deleteLater go only when their event is delivered, and no event
        // loop runs between tests.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    frmOver* Open()
    {
        frmstart* start = qortest::StartOnLetter(sb, script);
        start->cmdOverviews->click();
        // ASSERT_ macros need a void function, so these checks record a failure and carry on.
        EXPECT_TRUE(frmOver::exists());
        EXPECT_FALSE(start->isVisible());
        return frmOver::instance();
    }

    frmOver* OpenFolder(const QString& name)
    {
        frmOver* w = Open();
        // A name not in the list gives row -1, which clears the selection.
        w->lstOverviews->setCurrentRow(RowOf(w->lstOverviews, name));
        EXPECT_EQ(qormod::OFolder, name);
        return w;
    }

    QByteArray read(const QString& file) { return sb.read(QStringLiteral("Overview/") + file); }

    qortest::Sandbox sb;
    qortest::DialogScript script;
    QString over;
};
