// The school's settings folder (/etc/quorlane, the sandbox's stand-in) at a teacher's first start.
#include "startwindow_fixture.h"
#include <QDir>

namespace {

TEST_F(StartWindow, ANewTeachersFirstStartCopiesTheSchoolsSettingsFromItsSettingsFolder)
{
    // The program folder keeps its shipped Qor.ini, which would ask for the page set-up.
    const QString school = platform::SchoolSettingsFolder().AbsolutePath();
    const QByteArray schools = Settings(QStringLiteral("tvj"));
    qortest::writeFile(school + QStringLiteral("/Qor.ini"), schools);
    qortest::writeFile(school + QStringLiteral("/QorPrefs.txt"), "the school's print preferences");
    QDir(settingsFolder()).removeRecursively();

    qortest::DialogScript script;
    script.expectMsgBox(kNoDictionary, true);
    qortest::ShowStartWindow();
    EXPECT_EQ(qortest::readAll(settingsFile()), schools);
    EXPECT_EQ(qortest::readAll(settingsFolder() + QStringLiteral("/QorPrefs.txt")), "the school's print preferences");
    EXPECT_EQ(qormod::District, QStringLiteral("tvj"));
    EXPECT_TRUE(script.done());
}

} // namespace
