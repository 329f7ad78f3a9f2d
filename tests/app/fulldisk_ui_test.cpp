// A full home volume, met where the teacher meets it: her settings at the quit.
#include "app/app.h"
#include "startwindow_fixture.h"
#include <QFileInfo>
#include <sys/resource.h>

namespace {

// A quit that cannot save the settings says so in her words, and why; the settings file stays
// as it was.
TEST_F(StartWindow, AQuitOnAFullDiskSaysTheSettingsCouldNotBeSaved)
{
    qortest::DialogScript script;
    frmstart* start = Start(script);
    const QByteArray before = qortest::readAll(settingsFile());
    qormod::QorProfile->MailName = QStringLiteral("Ms Teacher");
    script.expectMsgBox(QStringLiteral("Your settings could not be saved: the disk holding %1 is full.")
                            .arg(QFileInfo(settingsFile()).absolutePath()));
    {
        const qortest::ProcessLimit full(RLIMIT_FSIZE, 16);
        start->cmdQuit->click();
    }
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(app::QuitRequested());
    EXPECT_EQ(qortest::readAll(settingsFile()), before);
}

} // namespace
