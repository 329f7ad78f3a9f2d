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

// An administrator's editor put an empty line (a carriage return) at the top of the school's
// file: a new teacher's copy still reads every setting from its own line, asks for no page
// set-up, and takes no switch's "false" for a master password.
TEST_F(StartWindow, ANewTeachersCopyOfASchoolsFileEditedByHandKeepsEverySetting)
{
    const QString school = platform::SchoolSettingsFolder().AbsolutePath();
    const QByteArray schools = "\r" + Settings(QStringLiteral("tvj"));
    qortest::writeFile(school + QStringLiteral("/Qor.ini"), schools);
    QDir(settingsFolder()).removeRecursively();

    qortest::DialogScript script;
    script.expectMsgBox(kNoDictionary, true);
    qortest::ShowStartWindow();
    EXPECT_TRUE(script.done()) << "no question, no page set-up";
    EXPECT_EQ(qormod::District, QStringLiteral("tvj"));
    EXPECT_EQ(qormod::QorPW, QString()) << "no master password";
    EXPECT_EQ(qormod::QorProfile->FontSize, 12);
    EXPECT_EQ(qormod::QorProfile->defPort, 25);
    EXPECT_FALSE(qormod::QorProfile->SplitGradesDisplay);
}

} // namespace
