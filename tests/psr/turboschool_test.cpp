// The TurboSchool records, grade levels, subject names and the three export files.
#include "psr/turboschool.h"
#include "platform/exceptions.h"
#include "support/support.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace psr;

TEST(TurboSchool, GradeLevels)
{
    // Each side gives a fixed form only to its own grades: 2 becomes "02" for primary and stays
    // "2" for intermediate, while 4 becomes "04" only for intermediate. The EU flag wins over any
    // grade, and K becomes KH only on the primary side.
    const struct {
        const char* grade;
        bool eu;
        const char* primary;
        // Tells whether K was turned into KH. With the EU flag set it stays false even for K,
        // because the level is then EU.
        bool kToKH;
        const char* intermediate;
    } cases[] = {
        {"2", false, "02", false, "2"},   {"k", false, "KH", true, "k"},   {"4", false, "4", false, "04"},
        {"7", false, "7", false, "07"},   {"", false, "", false, ""},      {"8", true, "EU", false, "EU"},
        {"K", true, "EU", false, "EU"},   {"KF", false, "KF", false, "KF"}, {"12", false, "12", false, "12"},
    };
    for (const auto& c : cases) {
        // Set back in each round, so a true value left by the "k" case cannot reach the next one.
        bool kToKH = false;
        EXPECT_EQ(PrimaryGradeLevel(c.grade, c.eu, &kToKH), QString::fromLatin1(c.primary)) << c.grade;
        EXPECT_EQ(kToKH, c.kToKH) << c.grade;
        EXPECT_EQ(IntermediateGradeLevel(c.grade, c.eu), QString::fromLatin1(c.intermediate)) << c.grade;
    }
    // The second argument chooses the primary levels when true and the intermediate ones when
    // false, which is why 04 fails with the first and 03 with the second. Case does not matter.
    EXPECT_TRUE(AcceptedLevel("kh", true));
    EXPECT_TRUE(AcceptedLevel("eu", false));
    EXPECT_FALSE(AcceptedLevel("04", true));
    EXPECT_FALSE(AcceptedLevel("03", false));
    EXPECT_FALSE(AcceptedLevel("", false));
}

TEST(TurboSchool, SubjectNames)
{
    // Starts as true so that the check below proves the call clears it when the name fits.
    bool cut = true;
    EXPECT_EQ(TurboSubjectName("English Language Arts 5", 3, "westhaven", &cut), QStringLiteral("LANGUAGE ARTS"));
    EXPECT_FALSE(cut);
    // For this district the subject number matters as well as the name: Reading becomes LANGUAGE
    // ARTS as number 1 but stays READING as number 2.
    EXPECT_EQ(TurboSubjectName("Reading", 1, "Pellow"), QStringLiteral("LANGUAGE ARTS"));
    EXPECT_EQ(TurboSubjectName("Reading", 2, "pellow"), QStringLiteral("READING"));
    // The upper-case name is cut to the 25 characters of its field, and the flag reports the cut.
    EXPECT_EQ(TurboSubjectName("Applied Design, Skills and Technologies", 4, "hrna", &cut),
              QStringLiteral("APPLIED DESIGN, SKILLS AN"));
    EXPECT_TRUE(cut);
    EXPECT_EQ(TurboSubjectName("", 4, "hrna", &cut), QString());
}

TEST(TurboSchool, PrimaryRecords)
{
    // The ID field holds six characters: a longer ID keeps its last six, 12345678 giving 345678,
    // and a shorter one is filled with blanks, "9" giving "9     ". The level and the upper-case
    // name follow in the same line.
    const TurboStudent lee{"12345678", "Lee", "02"};
    const QString E = kTurboEnd;
    // The first comment's line is written even when it is empty, so that the second stays in its
    // place. The no-comment mark gives a record with an empty line, while two empty comments give
    // no record at all.
    const struct {
        const char* name;
        TurboStudent s;
        const char *c1, *c2;
        QString expected;
    } cases[] = {
        {"TwoComments", lee, "Good", "Better", "##34567802 LEE" + E + "Good" + E + "Better" + E + "END OF 345678" + E},
        {"SecondOnly", lee, "", "Later", "##34567802 LEE" + E + E + "Later" + E + "END OF 345678" + E},
        {"NoCommentMark", {"12345", "Ng", "KH"}, "----  no comment  ----", "",
         "##12345 KH NG" + E + E + "END OF 12345 " + E},
        {"None", lee, "", "", QString()},
        // A comment cannot break the record with a line end of its own.
        {"OneLine", {"9", "o'Hara", "eu"}, "a\rb", "", "##9     EU O'HARA" + E + "ab" + E + "END OF 9     " + E},
    };
    for (const auto& c : cases) {
        const TurboRecord r = TurboPrimaryRecord(c.s, c.c1, c.c2);
        EXPECT_EQ(r.text.toStdString(), c.expected.toStdString()) << c.name;
        EXPECT_TRUE(r.error.isEmpty()) << c.name;
    }
}

TEST(TurboSchool, IntermediateRecordsAndValuesThatDoNotFit)
{
    const TurboStudent fox{"3003", "Fox", "06"};
    const QString E = kTurboEnd;
    // A row is the subject filled to 25 characters and the mark filled to 2. A blank mark drops
    // its row, but an empty subject with a mark keeps it, with 25 blanks in front.
    TurboRecord r = TurboIntermediateRecord(fox, {{"LANGUAGE ARTS", "A "}, {"SCIENCE", "  "}, {"", "B"}});
    EXPECT_EQ(r.text, "##3003  06 FOX" + E + "LANGUAGE ARTS            A " + E + QString(25, QLatin1Char(' ')) + "B " +
                          E + "END OF 3003  " + E);
    // With no mark left there is no record either, not even its first and last line.
    EXPECT_TRUE(TurboIntermediateRecord(fox, {{"SCIENCE", "  "}}).text.isEmpty());

    // A value wider than its field is refused, never written shifted.
    r = TurboIntermediateRecord({"3003", "Fox", "0666"}, {{"ART", "A"}});
    // Text is empty both for a refused value and for a student with nothing to report; only the
    // error tells the two apart, so a caller has to look at it.
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_TRUE(r.error.startsWith("The grade level 0666 of Fox does not fit")) << r.error.toStdString();
    r = TurboPrimaryRecord({"3003", "Fox", "1234"}, "Good", "");
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_FALSE(r.error.isEmpty());
    // One character more than the 25 of the subject field. Here it is refused; the cutting is done
    // earlier, by TurboSubjectName.
    r = TurboIntermediateRecord(fox, {{QString(26, QLatin1Char('X')), "A"}});
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_FALSE(r.error.isEmpty());
    r = TurboIntermediateRecord(fox, {{"ART", "A+-"}});
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(TurboSchool, AbbreviationsAndRemoteId)
{
    // The phrases are replaced only in this exact case: "for grade level" becomes FGL, while the
    // capital "For" and the small "resource" keep their sentences whole.
    EXPECT_EQ(AbbreviatePrimary("Reads for grade level; Resource Team support. For grade level, resource Team support"),
              QStringLiteral("Reads FGL; RTS. For grade level, resource Team support"));
    const TurboRecord id = RemoteIdText("2012 - 2013", "Elm School");
    // The blanks around the hyphen of the year go, and the school name is filled to 40 characters,
    // here 10 and 30 blanks.
    EXPECT_EQ(id.text, "2012-2013" + QStringLiteral("Elm School") + QString(30, QLatin1Char(' ')) + "\r\n\r");
    EXPECT_EQ(RemoteIdText("2012", QString(40, QLatin1Char('S'))).text.size(), 4 + 40 + 3);
    // One character over the 40 is refused with a message and not cut.
    const TurboRecord tooLong = RemoteIdText("2012", QString(41, QLatin1Char('S')));
    EXPECT_TRUE(tooLong.text.isEmpty());
    EXPECT_TRUE(tooLong.error.startsWith("The school name ")) << tooLong.error.toStdString();
}

TEST(TurboSchool, FilesReplaceTheDataAndKeepAnEarlierMarker)
{
    qortest::Sandbox sb;
    const QString dest = sb.programPath() + QStringLiteral("/Disk");
    QDir().mkpath(dest);
    // Stands for a marker file that is already on the disk; its content must still be there after
    // the save.
    sb.write(QStringLiteral("Disk/orbiter.exe"), "mine");
    sb.write(QStringLiteral("Disk/Rem2Turb.dat"), "old");
    SaveTurboSchoolFiles(platform::FolderItem(dest), QStringLiteral("caf\u00e9\r\n"), QStringLiteral("id\r\n\r"));
    // The text is stored with one byte for each character, é as E9, and its line ends are written
    // as they are.
    EXPECT_EQ(sb.read(QStringLiteral("Disk/Rem2Turb.dat")), QByteArray("caf\xe9\r\n"));
    EXPECT_EQ(sb.read(QStringLiteral("Disk/remote.id")), QByteArray("id\r\n\r"));
    EXPECT_EQ(sb.read(QStringLiteral("Disk/orbiter.exe")), QByteArray("mine"));
    // No temporary file stays beside them, and the marker is never executable.
    EXPECT_EQ(QDir(dest).entryList(QDir::Files | QDir::Hidden).size(), 3);
    EXPECT_FALSE(QFileInfo(dest + QStringLiteral("/orbiter.exe")).isExecutable());

    // A folder that is gone is a failure, and nothing is made in its place.
    EXPECT_THROW(SaveTurboSchoolFiles(platform::FolderItem(dest + QStringLiteral("/gone")), "x", "y"),
                 platform::IOException);
    EXPECT_FALSE(QFileInfo::exists(dest + QStringLiteral("/gone")));
}
