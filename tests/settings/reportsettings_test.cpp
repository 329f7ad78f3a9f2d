/*
 * Checks how the per-student report settings travel between ReportSettings.ini, the class list and
 * the global qormod::ReportSettings object. A test sets the class list, optionally plants file
 * bytes, calls ReportIniGetItems or ReportIniSaveItems, then looks at the object, the file or
 * both. Loading is not read-only: it also completes the file on disk, so many tests compare bytes
 * after a load alone. The students and the settings are globals, so the list has to be in place
 * before the call that uses it.
 */
#include "settings/reportsettings.h"
#include "settings_test.h"

using namespace settingstest;

class ReportSettingsIni : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        openClass();
    }
    // Replaces the class list. StudentID counts from 1 while the Qt list counts from 0, hence
    // ids[i - 1]; StudentCount and the array's size must change together.
    void students(const QStringList& ids)
    {
        qormod::StudentCount = static_cast<qint32>(ids.size());
        qormod::StudentID.redim(qormod::StudentCount);
        for (int i = 1; i <= qormod::StudentCount; ++i)
            qormod::StudentID(i) = ids[i - 1];
    }
    QByteArray file() const { return readClassFile(QStringLiteral("ReportSettings.ini")); }
    void setFile(const QByteArray& bytes) { writeClassFile(QStringLiteral("ReportSettings.ini"), bytes); }
    // Follows the global pointer afresh at each call, so it must not be used between a reset() and
    // the next load or save.
    const RepSettings& rs() const { return *qormod::ReportSettings; }
    // The exact bytes of an entry with nothing set: a header and eight keys, nine CRLF lines, with
    // RemoveBlanks the one key that has a value.
    static QByteArray defaultEntry(const QByteArray& id)
    {
        return "[" + id + "]\r\neSISAttendSurname=\r\neSISAttendPreferredName=\r\neSISAttendDivision=\r\n"
               "eSISAttendGrade=\r\neSISAttendUseThisRecord=\r\nFontName=\r\nFontsize=\r\nRemoveBlanks=False\r\n";
    }
};

TEST_F(ReportSettingsIni, FixtureReadsAndWritesBackByteForByte)
{
    students({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")});
    setFile(qortest::fixture(QStringLiteral("settings/ReportSettings.ini")));
    qormod::ReportIniGetItems();
    // ASSERT rather than EXPECT, because the lines below index entries 1 to 3.
    ASSERT_EQ(rs().StuID.ubound(), 3);
    EXPECT_EQ(rs().StuID(1), "1001");
    EXPECT_EQ(rs().eSISAttendSurname(1), "Smith");
    EXPECT_EQ(rs().eSISAttendPreferredName(1), "Sam");
    EXPECT_EQ(rs().eSISAttendDivision(1), "7");
    EXPECT_EQ(rs().eSISAttendGrade(1), "5");
    EXPECT_EQ(rs().FontName(1), "Helvetica");
    EXPECT_EQ(rs().FontSize(1), "14");
    EXPECT_TRUE(rs().RemoveBlanks(1));
    EXPECT_EQ(rs().eSISAttendUseThisRecord(2), "012");
    EXPECT_FALSE(rs().RemoveBlanks(2));
    EXPECT_EQ(rs().eSISAttendSurname(3), QStringLiteral("C\u00f4t\u00e9"));
    EXPECT_EQ(file(), qortest::fixture(QStringLiteral("settings/ReportSettings.ini")));
    EXPECT_EQ(platform::FolderItem(classFile(QStringLiteral("ReportSettings.ini"))).MacCreator(), "");
}

TEST_F(ReportSettingsIni, NoFileGivesOneDefaultEntryPerStudent)
{
    students({QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("Tem1")});
    qormod::ReportIniGetItems();
    EXPECT_EQ(file(), defaultEntry("A1") + defaultEntry("B2") + defaultEntry("Tem1"));
    // Three entries of nine lines give 27 line ends, so no blank line separates entries.
    EXPECT_EQ(file().count("\r\n"), 27);

    setFile(QByteArray()); // an empty file likewise
    qormod::ReportIniGetItems();
    EXPECT_EQ(file(), defaultEntry("A1") + defaultEntry("B2") + defaultEntry("Tem1"));
}

TEST_F(ReportSettingsIni, EntriesAreCompletedAndKept)
{
    students({QStringLiteral("new1"), QStringLiteral("1003")});
    // The four sections become entries 1 to 4 in file order, not class order. Student 1003 matches
    // the first; new1 does not match " new1 ", so it is appended as entry 5.
    setFile("[1003]\r\nFontName=Times\r\n[left]\r\nRemoveBlanks=true\r\n[ new1 ]\r\n[1003]\r\nFontName=Second\r\n");
    qormod::ReportIniGetItems();
    ASSERT_EQ(rs().StuID.ubound(), 5);
    EXPECT_EQ(rs().StuID(2), "left") << "a student who left keeps the entry";
    EXPECT_TRUE(rs().RemoveBlanks(2));
    EXPECT_EQ(rs().StuID(3), " new1 ") << "blanks in the brackets are kept";
    EXPECT_EQ(rs().StuID(4), "1003") << "a second section with the same ID is kept";
    EXPECT_EQ(rs().StuID(5), "new1") << "the student without a matching entry gets one";
    EXPECT_EQ(rs().FontName(1), "Times");
    // The first section held only FontName, so its other seven keys are written out with their
    // defaults.
    EXPECT_TRUE(file().startsWith(defaultEntry("1003").replace("FontName=", "FontName=Times")));
    EXPECT_TRUE(file().endsWith(defaultEntry("new1")));
}

// A student's ID finds its entry in any case, letters beyond ASCII too; two students whose IDs
// differ only in case share the first one's entry.
TEST_F(ReportSettingsIni, IdsFindTheirEntryInAnyCase)
{
    students({QStringLiteral("ab7"), QString::fromUtf8("Éva2"), QStringLiteral("x1"), QStringLiteral("X1")});
    // Byte C9 is É in Latin-1. The escape ends there only because V is no hex digit; a letter from
    // A to F after it would be taken into the number. Two entries match, x1 adds a third and X1
    // then finds that one.
    setFile("[AB7]\r\nFontName=Times\r\n[\xc9VA2]\r\nFontName=Arial\r\n");
    qormod::ReportIniGetItems();
    ASSERT_EQ(rs().StuID.ubound(), 3);
    EXPECT_EQ(rs().StuID(1), "AB7");
    EXPECT_EQ(rs().FontName(1), "Times");
    EXPECT_EQ(rs().StuID(2), QString::fromUtf8("ÉVA2"));
    EXPECT_EQ(rs().StuID(3), "x1");
}

TEST_F(ReportSettingsIni, KeyLinesReadByTheirRules)
{
    students({QStringLiteral("1")});
    struct Case {
        QByteArray line;
        std::function<void(const RepSettings&)> check;
    };
    // Keys and the true flag match in any case, a second = ends the value ("Odd=Name" gives
    // "Odd"), and 007 stays text with its zeros.
    const Case cases[] = {
        {"fontname=Arial", [](const RepSettings& r) { EXPECT_EQ(r.FontName(1), "Arial"); }},
        {"Fontsize=12", [](const RepSettings& r) { EXPECT_EQ(r.FontSize(1), "12"); }},
        {"FontName=Odd=Name", [](const RepSettings& r) { EXPECT_EQ(r.FontName(1), "Odd"); }},
        {"RemoveBlanks=True", [](const RepSettings& r) { EXPECT_TRUE(r.RemoveBlanks(1)); }},
        {"RemoveBlanks=tRUE", [](const RepSettings& r) { EXPECT_TRUE(r.RemoveBlanks(1)); }},
        {"RemoveBlanks=False", [](const RepSettings& r) { EXPECT_FALSE(r.RemoveBlanks(1)); }},
        {"RemoveBlanks=", [](const RepSettings& r) { EXPECT_FALSE(r.RemoveBlanks(1)); }},
        {"eSISAttendPreferredName=Jo", [](const RepSettings& r) {
             EXPECT_EQ(r.eSISAttendPreferredName(1), "Jo");
             EXPECT_EQ(r.eSISAttendSurname(1), "");
         }},
        {"eSISAttendUseThisRecord=007", [](const RepSettings& r) { EXPECT_EQ(r.eSISAttendUseThisRecord(1), "007"); }},
        {"something else", [](const RepSettings& r) { EXPECT_EQ(r.StuID.ubound(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // A bare LF ends these lines, unlike the CRLF that is written. Each round overwrites the
        // file, so no case sees the previous one's line.
        setFile("[1]\n" + c.line + "\n");
        qormod::ReportIniGetItems();
        c.check(rs());
    }
}

TEST_F(ReportSettingsIni, FlagSavedTrueReadsBackTrue)
{
    students({QStringLiteral("1001")});
    // Loading first creates entry 1, which the assignments below need.
    qormod::ReportIniGetItems();
    qormod::ReportSettings->RemoveBlanks(1) = true;
    qormod::ReportSettings->FontName(1) = QStringLiteral("Palatino");
    qormod::ReportIniSaveItems();
    // Drops the object in memory, so the values checked below can only come from the file.
    qormod::ReportSettings.reset();
    qormod::ReportIniGetItems();
    EXPECT_TRUE(rs().RemoveBlanks(1));
    EXPECT_EQ(rs().FontName(1), "Palatino");
}

TEST_F(ReportSettingsIni, SavingFillsAnEmptyObjectFromTheClassList)
{
    students({QStringLiteral("x"), QStringLiteral("y")});
    qormod::ReportIniSaveItems();
    EXPECT_EQ(file(), defaultEntry("x") + defaultEntry("y"));
    EXPECT_EQ(rs().StuID.ubound(), 2);
}

TEST_F(ReportSettingsIni, ClassWithoutStudentsOrNameWritesNothing)
{
    qormod::ReportIniGetItems();
    EXPECT_FALSE(QFile::exists(classFile(QStringLiteral("ReportSettings.ini"))));
    // This section lacks all eight keys, so a load that rewrote the file would show as added
    // lines.
    setFile("[kept]\r\n");
    qormod::ReportIniGetItems();
    EXPECT_EQ(file(), "[kept]\r\n");

    students({QStringLiteral("1")});
    qormod::QorClass.clear();
    qormod::ReportIniGetItems();
    EXPECT_EQ(rs().StuID.ubound(), 0);
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(ReportSettingsIni, FailuresAreReported)
{
    students({QStringLiteral("1")});
    // A folder takes the file's name, so it cannot be opened as a file. Each expected message is
    // queued before the call that raises it.
    QDir().mkpath(classFile(QStringLiteral("ReportSettings.ini")));
    script.expectMsgBox(QStringLiteral("Nil Object Exception: QorMod: ReportlIniGetItems\n\n"), true);
    qormod::ReportIniGetItems();

    qormod::QorClass = QStringLiteral("Gone");
    script.expectMsgBox(QStringLiteral("Nil Object Exception: QorMod: ReportIniSaveItems\n\n"), true);
    qormod::ReportIniSaveItems();
}
