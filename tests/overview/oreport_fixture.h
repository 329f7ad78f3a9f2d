/*
 * Sets up a sandbox with one overview folder and walks through the real windows to its report.
 * Open writes the settings file and queues the expected dictionary message before it shows the
 * start window, then selects Spring and clicks through. The windows are shared instances, so
 * TearDown deletes those that exist, in the reverse of the order they were opened, to keep them
 * out of the next test.
 */
#pragma once
// The overview report window of the folder Spring, opened from the start window through the
// overview window.
#include "app/frmstart.h"
#include "overview/frmoreport.h"
#include "overview/frmover.h"
#include "settings/pagesetup.h"
#include "shared/qormod.h"
#include "support.h"
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

// Page setup with zero margins as a settings value; line breaks become '^' so that it stays on one
// line.
inline QString SetupLine(QPageSize::PageSizeId paper)
{
    return qormod::PageSetupString(QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF()))
        .replace(QLatin1Char('\n'), QLatin1Char('^'));
}

class OverviewReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        qormod::ResetState();
        sb.copyFixture(QStringLiteral("overview/Spring"), QStringLiteral("Overview/Spring"));
        // Gives a file to number 9, which Spring's list keeps as an entry without a name.
        sb.write(QStringLiteral("Overview/Spring/9.sov"), "\"Nine\"");
    }

    void TearDown() override
    {
        if (frmOReport::exists())
            delete frmOReport::instance();
        if (frmOver::exists())
            delete frmOver::instance();
        if (frmstart::exists())
            delete frmstart::instance();
        // Deletions asked for with deleteLater wait for an event loop; this carries them out
        // before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The start window, the overview window on Spring, and its report window.
    frmOReport* Open()
    {
        QString settings = QString::fromLatin1(qortest::readAll(QStringLiteral(QOR_PROGRAM_RESOURCES "/Qor.ini")));
        // The leading \r keeps this from matching inside "OVSetup String==", which is filled
        // separately below.
        settings.replace(QStringLiteral("\rSetup String==\r"),
                         QStringLiteral("\rSetup String==") + SetupLine(QPageSize::Letter) + QLatin1Char('\r'));
        settings.replace(QStringLiteral("\rOVSetup String==\r"),
                         QStringLiteral("\rOVSetup String==") + SetupLine(QPageSize::Letter) + QLatin1Char('\r'));
        settings.replace(QStringLiteral("Graphic Path=graphics"), QStringLiteral("Graphic Path="));
        qortest::writeFile(sb.prefsPath() + QStringLiteral("/Quorlane4/Qor.ini"), settings.toLatin1());
        script.expectMsgBox(QStringLiteral("Quorlane can't find its dictionary file."), true);
        frmstart* start = qortest::ShowStartWindow();
        start->cmdOverviews->click();
        over = frmOver::instance();
        for (int i = 0; i < over->lstOverviews->count(); ++i)
            if (over->lstOverviews->item(i)->text() == QLatin1String("Spring"))
                over->lstOverviews->setCurrentRow(i);
        over->cmdO2(1)->click();
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(frmOReport::exists());
        EXPECT_FALSE(over->isVisible());
        return frmOReport::instance();
    }

    void pick(frmOReport* w, const QString& row)
    {
        for (int i = 0; i < w->lstTopics->count(); ++i)
            if (w->lstTopics->item(i)->text() == row) {
                // Cleared first, so that picking the row already selected still counts as a new
                // selection.
                w->lstTopics->clearSelection();
                w->lstTopics->setCurrentRow(i);
                return;
            }
        ADD_FAILURE() << "no row " << row.toStdString();
    }

    qortest::Sandbox sb;
    qortest::DialogScript script;
    // Set by Open and null until then; TearDown deletes the window through its instance, not
    // through this pointer.
    frmOver* over = nullptr;
};
