/*
 * Gives tests a working overview window over a sandboxed program folder. SetUp resets the shared
 * state and writes the folders, and Open prepares the settings and the expected message before it
 * brings up the start window and clicks on to the overviews. OpenFolder adds the choice of a
 * folder. Dialog answers for later steps go into script before the click or selection that raises
 * them.
 */
#pragma once
// The overview window opened from the start window, over the overview folders Spring (from the
// fixtures) and an empty Fall.
#include "app/frmstart.h"
#include "overview/frmover.h"
#include "settings/pagesetup.h"
#include "shared/qormod.h"
#include "support.h"
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

// Row of the first item with exactly this text, case included, or -1 if there is none;
// setCurrentRow(-1) then leaves no row current.
inline int RowOf(const QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return i;
    return -1;
}

class OverviewWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        qormod::ResetState();
        over = sb.programPath() + QStringLiteral("/Overview");
        sb.copyFixture(QStringLiteral("overview/Spring"), QStringLiteral("Overview/Spring"));
        sb.write(QStringLiteral("Overview/Fall/OList.sov"), "QorOverview\r");
        // An empty heading: format 0 and an empty quoted text, five bytes in all.
        sb.write(QStringLiteral("Overview/Fall/Heading.sov"), "0\r\"\"\r");
    }

    void TearDown() override
    {
        if (frmOver::exists())
            delete frmOver::instance();
        if (frmstart::exists())
            delete frmstart::instance();
        // Runs pending deleteLater deletions now, as no event loop does so between tests.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    frmOver* Open()
    {
        QString settings = QString::fromLatin1(qortest::readAll(QStringLiteral(QOR_PROGRAM_RESOURCES "/Qor.ini")));
        QString setup = qormod::PageSetupString(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        setup.replace(QLatin1Char('\n'), QLatin1Char('^'));
        // Matches only while the setting is empty, with \r straight after "==".
        settings.replace(QStringLiteral("\rSetup String==\r"), QStringLiteral("\rSetup String==") + setup + QLatin1Char('\r'));
        qortest::writeFile(sb.prefsPath() + QStringLiteral("/Quorlane4/Qor.ini"), settings.toLatin1());
        script.expectMsgBox(QStringLiteral("Quorlane can't find its dictionary file."), true);
        frmstart* start = qortest::ShowStartWindow();
        start->cmdOverviews->click();
        EXPECT_TRUE(frmOver::exists());
        EXPECT_FALSE(start->isVisible());
        return frmOver::instance();
    }

    frmOver* OpenFolder(const QString& name)
    {
        frmOver* w = Open();
        w->lstOverviews->setCurrentRow(RowOf(w->lstOverviews, name));
        // Selecting the row is what sets the shared folder name; a wrong or missing row shows up
        // here.
        EXPECT_EQ(qormod::OFolder, name);
        return w;
    }

    // Takes a path below Overview, such as "Spring/OList.sov".
    QByteArray read(const QString& file) { return sb.read(QStringLiteral("Overview/") + file); }

    qortest::Sandbox sb;
    qortest::DialogScript script;
    QString over;
};
