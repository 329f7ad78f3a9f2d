/*
 * Moves a class's Custom.txt between the disk and the qormod globals with LoadCustomPrefs and
 * SaveCustomPrefs, and checks both sides. Load tests write the file whole, cut short or edited and
 * then look at the globals; save tests look at what is on disk. Because the globals are shared
 * state, several tests fill them with stale values first, which tells a setting that was reset
 * from one that was left alone. A message box has to be announced to script before the call that
 * raises it.
 */
#include "settings/customprefs.h"
#include "settings/passwords.h"
#include "settings_test.h"

using namespace settingstest;

class CustomPrefs : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        openClass();
    }
    const QString kMissing =
        QStringLiteral("Custom Report file could not be found.  Please re-enter custom Report Data.");
};

TEST_F(CustomPrefs, FixtureReadsAndWritesBackByteForByte)
{
    writeClassFile(QStringLiteral("Custom.txt"), qortest::fixture(QStringLiteral("settings/Custom.txt")));
    qormod::LoadCustomPrefs();
    EXPECT_TRUE(qormod::Custom);
    EXPECT_EQ(qormod::CustomDefault, "Intermediate");
    EXPECT_FALSE(qormod::CustomFrench);
    EXPECT_TRUE(qormod::customAlt);
    EXPECT_EQ(qormod::CustomAltSubHeading, "Learning Update");
    EXPECT_EQ(qormod::CustomSchool, "Hillside Elementary");
    EXPECT_EQ(qormod::CustomTeacher, QStringLiteral("Mme B\u00e9langer"));
    EXPECT_EQ(qormod::CustomDivision, "Div 7");
    EXPECT_EQ(qormod::CustomGrade, "Grade 5");
    EXPECT_EQ(qormod::CustomTerm, "2");
    EXPECT_EQ(qormod::CustomYear, "2025 - 2026");
    EXPECT_EQ(qormod::CustomPrincipal, "Mr. Chen");
    EXPECT_EQ(qormod::CustomSubject(1), "Reading");
    EXPECT_EQ(qormod::CustomSubject(9), "Physical Education");
    EXPECT_EQ(qormod::CustomSubject(13), "Library");
    EXPECT_EQ(qormod::CustomSubject(14), "");
    EXPECT_EQ(qormod::CustomReportFont, "Times");
    EXPECT_EQ(qormod::CustomReportFontSize, "12");
    EXPECT_FALSE(qormod::LACESL);
    EXPECT_EQ(qormod::FenmarkCustomReportPaper, "Legal");
    EXPECT_TRUE(qormod::ShowAdminSignatureLine);
    EXPECT_EQ(qormod::LACESLtitle, "Resource Teacher");
    EXPECT_FALSE(qormod::WhichLACESLformat);
    EXPECT_EQ(qormod::ClassPW, kClassStored);
    EXPECT_EQ(qormod::CommentStyle, "Point");
    EXPECT_TRUE(script.messages().isEmpty());

    // With the file gone, the bytes compared below can only come from SaveCustomPrefs and not from
    // the fixture written earlier.
    QFile::remove(classFile(QStringLiteral("Custom.txt")));
    qormod::SaveCustomPrefs();
    EXPECT_EQ(readClassFile(QStringLiteral("Custom.txt")), qortest::fixture(QStringLiteral("settings/Custom.txt")));
    EXPECT_EQ(platform::FolderItem(classFile(QStringLiteral("Custom.txt"))).MacCreator(), "Qor2");
}

TEST_F(CustomPrefs, EmptySettingsWriteFlagsFalseAndParaAndReadBack)
{
    qormod::SaveCustomPrefs();
    EXPECT_EQ(qormod::CommentStyle, "Para");
    const QByteArray written = readClassFile(QStringLiteral("Custom.txt"));
    EXPECT_EQ(written, qortest::fixture(QStringLiteral("settings/Custom-empty.txt")));
    // Each item takes two lines, a label and then its value, so 70 lines are 35 items. Item n has
    // its value at index 2n - 1: item 1 at index 1, item 34 at 67 and item 35 at 69.
    EXPECT_EQ(CrLines(written).size(), 70);

    // Clearing the globals makes sure the values checked below were read from the file and are not
    // left over from before the save. The class is opened again so that the load has one to read
    // from.
    qormod::ResetState();
    openClass();
    qormod::LoadCustomPrefs();
    EXPECT_FALSE(qormod::Custom);
    EXPECT_EQ(qormod::CustomSchool, "");
    EXPECT_EQ(qormod::ClassPW, "");
    EXPECT_EQ(qormod::CommentStyle, "Para");
    EXPECT_EQ(qormod::FenmarkCustomReportPaper, "Letter");
}

TEST_F(CustomPrefs, PreviousVersionFileHasTenSubjectsAndNoPassword)
{
    writeClassFile(QStringLiteral("Custom.txt"), qortest::fixture(QStringLiteral("settings/Custom-v3.txt")));
    qormod::AutoConverttoQor4 = QStringLiteral("convert");
    // All fourteen subjects and the password start out stale. The older layout holds only ten
    // subjects, so 11 to 14 and the password come out empty only if the loader clears what the
    // file does not supply.
    for (int n = 1; n <= 14; ++n)
        qormod::CustomSubject(n) = QStringLiteral("old");
    qormod::ClassPW = kMasterStored;
    qormod::LoadCustomPrefs();
    EXPECT_EQ(qormod::CustomSubject(10), "Health");
    for (int n = 11; n <= 14; ++n)
        EXPECT_EQ(qormod::CustomSubject(n), "") << n;
    EXPECT_EQ(qormod::CustomReportFont, "Times");
    EXPECT_EQ(qormod::LACESLtitle, "Resource Teacher");
    EXPECT_EQ(qormod::ClassPW, "");
    EXPECT_EQ(qormod::CommentStyle, "Para");
}

TEST_F(CustomPrefs, FileCutAfterItemTwelve)
{
    const QList<QByteArray> lines = CrLines(qortest::fixture(QStringLiteral("settings/Custom.txt")));
    // Twenty-four lines are twelve complete label and value pairs. The principal is still read,
    // while the subjects and everything after them are missing.
    writeClassFile(QStringLiteral("Custom.txt"), lines.mid(0, 24).join('\r') + '\r');
    qormod::ClassPW = kMasterStored;
    qormod::CommentStyle = QStringLiteral("Point");
    qormod::LACESL = true;
    qormod::LoadCustomPrefs();
    EXPECT_EQ(qormod::CustomPrincipal, "Mr. Chen");
    EXPECT_EQ(qormod::CustomSubject(1), "");
    EXPECT_EQ(qormod::CustomReportFont, "");
    EXPECT_FALSE(qormod::LACESL);
    EXPECT_FALSE(qormod::ShowAdminSignatureLine);
    EXPECT_EQ(qormod::ClassPW, "");
    // A cut file leaves the comment style empty, whereas a file in the older layout gives Para.
    // The paper size falls back to Letter here too.
    EXPECT_EQ(qormod::CommentStyle, "");
    EXPECT_EQ(qormod::FenmarkCustomReportPaper, "Letter");
}

TEST_F(CustomPrefs, FlagsAndQuotesReadByTheirRules)
{
    QList<QByteArray> lines = CrLines(qortest::fixture(QStringLiteral("settings/Custom.txt")));
    lines[1] = "#true#";           // item 1: lower case still true
    lines[5] = "\"#TRUE#\"";       // item 3: quoted is not the word
    lines[10] = "Labels are ignored";
    // Inner quotes are dropped along with the outer pair, so this value reads as Hill side School.
    lines[11] = "\"Hill \"side\" School\"";
    lines[15] = "Div 7";           // no quotes at all
    QByteArray bytes = lines.join("\r\n") + "\r\n";
    writeClassFile(QStringLiteral("Custom.txt"), bytes);
    qormod::LoadCustomPrefs();
    EXPECT_TRUE(qormod::Custom);
    EXPECT_FALSE(qormod::CustomFrench);
    EXPECT_EQ(qormod::CustomSchool, "Hill side School");
    EXPECT_EQ(qormod::CustomDivision, "Div 7");
    EXPECT_EQ(qormod::CommentStyle, "Point") << "line feeds after the carriage returns change nothing";
}

TEST_F(CustomPrefs, MissingFileIsReportedAndChangesNothing)
{
    // The value set here shows that a failed load leaves the settings as they were instead of
    // emptying them.
    qormod::CustomSchool = QStringLiteral("Kept");
    script.expectMsgBox(kMissing);
    qormod::LoadCustomPrefs();
    EXPECT_EQ(qormod::CustomSchool, "Kept");

    // A class name that climbs out of its folder gets the same answer as a missing file.
    qormod::QorClass = QStringLiteral("../Room7");
    script.expectMsgBox(kMissing);
    qormod::LoadCustomPrefs();
}

TEST_F(CustomPrefs, UnreadableFileIsReported)
{
    // A folder bearing the file's name exists but cannot be read as a file, which leads to the
    // exception message and not to the missing file one.
    QDir().mkpath(classFile(QStringLiteral("Custom.txt")));
    script.expectMsgBox(QStringLiteral("Nil Object Exception: QorMod: LoadCustomPrefs\n\n"), true);
    qormod::LoadCustomPrefs();
}

TEST_F(CustomPrefs, WritingIntoAMissingClassFolderIsReported)
{
    qormod::QorClass = QStringLiteral("Gone");
    script.expectMsgBox(QStringLiteral("Nil Object Exception: Qormod: SaveCustomPrefs\n\n"), true);
    qormod::SaveCustomPrefs();
    // A failed save must not create the class folder as a side effect.
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Gone")));

    qormod::QorClass.clear(); // never into the Classes folder itself
    script.expectMsgBox(QStringLiteral("Nil Object Exception: Qormod: SaveCustomPrefs\n\n"), true);
    qormod::SaveCustomPrefs();
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Custom.txt")));
}

TEST_F(CustomPrefs, OlderClassPasswordIsUpgradedOnDisk)
{
    QList<QByteArray> lines = CrLines(qortest::fixture(QStringLiteral("settings/Custom.txt")));
    // Index 67 is the value of item 34, the class password, replaced here by the older stored form
    // of the same password.
    lines[67] = "\"" + OldForm(QStringLiteral("Room7pw")).toLatin1() + "\"";
    writeClassFile(QStringLiteral("Custom.txt"), lines.join('\r') + '\r');
    qormod::LoadCustomPrefs();
    // The password itself stays valid, although its stored form is replaced during the load.
    EXPECT_TRUE(qormod::CheckPassword(QStringLiteral("Room7pw"), qormod::ClassPW));
    const QList<QByteArray> saved = CrLines(readClassFile(QStringLiteral("Custom.txt")));
    // The count is asserted because the lines below index into the list. It also shows that the
    // upgrade wrote the whole file back, and the last item, Point, confirms that the other
    // settings survived.
    ASSERT_EQ(saved.size(), 70);
    EXPECT_EQ(saved[67], "\"" + qormod::ClassPW.toLatin1() + "\"");
    EXPECT_EQ(saved[69], "\"Point\"");
}
