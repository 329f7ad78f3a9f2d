// The school's and district's files taken into the program folder: the eSIS label printout
// converted, attendance and schoolwide files picked per district, e-mailed archives received
// and files packed for e-mail.
#include "classfolder/esisconvert.h"
#include "classfolder/schoolfiles.h"
#include "platform/shell.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::FolderItem;
using qortest::S;

namespace {

// Gives each test an empty program folder in a sandbox and a second volume to pick files from. The
// import functions find the folder, the district and the flags through qormod's globals, so a test
// sets those first, then queues the expected messages, then calls the import.
class SchoolFiles : public ::testing::Test {
protected:
    qortest::Sandbox sb;
    // Messages are queued before the call that shows them, since that call does not return until
    // they are answered.
    qortest::DialogScript script;
    QString outside; // a second volume, where picked files and archives lie

    void SetUp() override
    {
        // The reset comes first: the separator and path set below must outlast it.
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        // QorPath ends in a slash while programPath() has none, which is why the tests add their
        // own slash when they build a path from programPath().
        qormod::QorPath = sb.programPath() + QLatin1Char('/');
        outside = sb.setVolumes({QStringLiteral("USB")}).first();
    }
    void TearDown() override
    {
        // A queued message that was not shown fails the test here, even where the files and flags
        // came out right.
        EXPECT_TRUE(script.done());
        qormod::ResetState();
    }
    // Writes a file outside the program folder, so that an import has to bring it in, and returns
    // the item a user would have picked.
    FolderItem put(const QString& name, const QByteArray& bytes) const
    {
        qortest::writeFile(outside + QLatin1Char('/') + name, bytes);
        return FolderItem(outside + QLatin1Char('/') + name);
    }
    // A zip archive on the second volume holding the files given, by their bare names.
    FolderItem zip(const QString& archive, const QList<QPair<QString, QByteArray>>& files) const
    {
        // The loose files live in a temporary folder that is deleted on return; the archive is
        // written to the second volume and so outlasts it.
        QTemporaryDir work;
        // The -j option drops folder names from the entries. An archive with an entry in a
        // subfolder therefore cannot be made here and has to come from a fixture.
        QStringList args{QStringLiteral("-q"), QStringLiteral("-j"), outside + QLatin1Char('/') + archive};
        for (const auto& [name, bytes] : files) {
            qortest::writeFile(work.path() + QLatin1Char('/') + name, bytes);
            args << work.path() + QLatin1Char('/') + name;
        }
        qortest::Shell zip;
        // An ASSERT macro would not compile in a function that returns a value, so a failing zip
        // is recorded with its output and the function goes on.
        EXPECT_EQ(zip.Execute(QStringLiteral("zip"), args), 0) << zip.Result().toStdString();
        return FolderItem(outside + QLatin1Char('/') + archive);
    }
    // Lists the names in an archive, one per line from unzip's -Z1 mode, without unpacking
    // anything.
    QStringList entries(const QString& archive) const
    {
        qortest::Shell list;
        list.Execute(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
        return list.Result().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Lists files directly in the program folder, not those in subfolders such as Clist; a test
    // that cares about a subfolder must look there itself.
    QStringList programFiles() const { return QDir(sb.programPath()).entryList(QDir::Files); }
};

const QString kConverted = S("The eSIS attendance file (attendlabel.txt) has been successfully converted and saved into your "
                             "Quorlane folder as eSISATTEND.dat.\n\nThe attendance data may be included on report cards.");
const QString kCopied = S("The attendance file has successfully been copied into your Quorlane folder.\n\nThe attendance may "
                          "be included on the report cards.");

} // namespace

// ---- The eSIS conversion

TEST(ESISConversion, ConvertsThePrintoutByteForByteAndNamesTheLabelsLeftOut)
{
    // The fixture mixes good and bad labels: four are converted, and three are reported with the
    // line they stand on. A bad label is left out without stopping the ones after it.
    const esis::Conversion c = esis::ConvertLabels(qortest::fixture(QStringLiteral("classfolder/attendlabel.txt")));
    EXPECT_EQ(c.file, qortest::fixture(QStringLiteral("classfolder/eSISATTEND-converted.dat")));
    EXPECT_EQ(c.labels, 4);
    // A gap of three blanks would move every later month; a block cut short by the next label
    // or by the end of the file would take the next student's lines.
    EXPECT_EQ(c.skipped, QStringList({S("Line 18: the label of ROE, JANE does not fit the eSIS layout."),
                                      S("Line 25: the label block is incomplete."),
                                      S("Line 35: the label block is incomplete.")}));
}

TEST(ESISConversion, TwoLabelsSideBySideOnlyFromThe31stCharacter)
{
    // Two labels side by side, in lines ended by carriage returns: A,B of division 1 on the left
    // and C,D of division 3 on the right. Each ABS or LATE group has ten figures and their total,
    // as in 1 + 2 + ... + 10 = 55.
    const QByteArray rest = "A,B  1  C,D\r\r DIV  1  GR  2  DIV  3  GR  4\r\r"
                            "ABS 1 2 3 4 5 6 7 8 9 10 TOT = 55 ABS 0 0 0 0 0 0 0 0 0 0 TOT = 0\r"
                            "LATE 0 0 0 0 0 0 0 0 0 0 TOT = 0 LATE 1 1 1 1 1 1 1 1 1 1 TOT = 10\r";
    // "STUDENT" has 7 characters and the dots add 23, making 30. One more dot below makes 31. The
    // rest of the text is the same both times, so the length of this first line alone decides
    // between one label and two.
    const QByteArray thirty = "STUDENT" + QByteArray(23, '.');
    EXPECT_EQ(esis::ConvertLabels(thirty + '\r' + rest).labels, 1);
    const esis::Conversion two = esis::ConvertLabels(thirty + ".\r" + rest);
    EXPECT_EQ(two.labels, 2);
    // The right-hand label comes last: name, division 3, grade 4, ten absences and their total
    // (eleven zeros), then ten lates of 1 and their total of 10.
    EXPECT_TRUE(two.file.endsWith("\"C\",\"D\",\"3\",\"4\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\","
                                  "\"1\",\"1\",\"1\",\"1\",\"1\",\"1\",\"1\",\"1\",\"1\",\"1\",\"10\"\r"));
    EXPECT_TRUE(esis::ConvertLabels("no labels here\r").file.isEmpty());
}

TEST_F(SchoolFiles, WesthavenLabelPrintoutBecomesESISATTENDAndItsSource)
{
    qormod::District = QStringLiteral("Westhaven");
    // Set beforehand so that the check at the end shows the import clearing it, not merely leaving
    // it false.
    qormod::TurboAttendance = true;
    const FolderItem labels = put(QStringLiteral("attendlabel.txt"), qortest::fixture(QStringLiteral("classfolder/attendlabel.txt")));
    // The labels left out are told first, then the success. A printout with some bad labels still
    // counts as converted, and the eSIS flag is still set.
    script.expectMsgBox(S("These labels of attendlabel.txt do not fit the eSIS layout"), true);
    script.expectMsgBox(kConverted);
    schoolfiles::ImportAttendance(labels);
    EXPECT_EQ(sb.read(QStringLiteral("eSISATTEND.dat")), qortest::fixture(QStringLiteral("classfolder/eSISATTEND-converted.dat")));
    EXPECT_TRUE(qormod::eSISAttendance);
    EXPECT_FALSE(qormod::TurboAttendance);
}

TEST_F(SchoolFiles, APrintoutWithoutLabelsOrMissingKeepsTheOldFileAndTheFlags)
{
    qormod::District = QStringLiteral("westhaven");
    // The old file is spelled differently from the eSISATTEND.dat of the message, so a new file
    // written beside it would show up in the last check.
    sb.write(QStringLiteral("eSISAttend.dat"), "\"old\"\r");
    script.expectMsgBox(S("No attendance labels were found in attendlabel.txt, so eSISATTEND.dat has not been changed."));
    schoolfiles::ImportAttendance(put(QStringLiteral("attendlabel.txt"), "nothing\r"));
    script.expectMsgBox(S("Unable to open attendlabel.txt file"));
    // Neither the file nor its folder exists; the import must end with a message and touch
    // nothing.
    schoolfiles::ImportAttendance(FolderItem(outside + QStringLiteral("/gone/attendlabel.txt")));
    EXPECT_EQ(sb.read(QStringLiteral("eSISAttend.dat")), QByteArray("\"old\"\r"));
    EXPECT_FALSE(qormod::eSISAttendance);
    // The search ignores case, so it would also find a copied attendlabel.txt or a second spelling
    // of the converted file.
    EXPECT_EQ(programFiles().filter(QStringLiteral("attend"), Qt::CaseInsensitive), QStringList{S("eSISAttend.dat")});
}

// ---- Attendance files per district

struct AttendanceCase {
    const char* district;
    const char* picked;
    const char* already;  // a file of the program folder before the import, or ""
    const char* message;  // the one message shown
    const char* stored;   // the program folder file that then holds the picked bytes, or "" for none
    int esis;             // the Westhaven flags afterwards: -1 untouched (both false)
};

// SchoolFiles is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class AttendanceImport : public SchoolFiles, public ::testing::WithParamInterface<AttendanceCase> {};

TEST_P(AttendanceImport, NameCheckedThenCopiedWhole)
{
    const AttendanceCase c = GetParam();
    qormod::District = S(c.district);
    // An empty string stands for no file, so looking at the first character is enough.
    if (*c.already)
        sb.write(S(c.already), "old");
    script.expectMsgBox(S(c.message));
    schoolfiles::ImportAttendance(put(S(c.picked), "new attendance"));
    if (*c.stored) {
        EXPECT_EQ(sb.read(S(c.stored)), QByteArray("new attendance"));
        // Replaced in place, never beside an old copy under another spelling.
        EXPECT_EQ(programFiles().filter(S(c.stored), Qt::CaseInsensitive).size(), 1);
    } else if (*c.already) {
        // A refused file must leave the earlier one with its old bytes.
        EXPECT_EQ(sb.read(S(c.already)), QByteArray("old"));
    }
    // A row with 1 expects the eSIS flag alone and one with 0 the Turbo flag alone. With -1 both
    // comparisons are false, so both flags must still be clear.
    EXPECT_EQ(qormod::eSISAttendance, c.esis == 1);
    EXPECT_EQ(qormod::TurboAttendance, c.esis == 0);
}

const char* const kFenmark = "The selected file is not a Fenmark attendance file.";
const char* const kProper = "The selected file is not a proper attendance file.";
// The same text as kCopied, held as plain characters because the table's fields are const char
// pointers. The two must be changed together.
const char* const kCopiedC = "The attendance file has successfully been copied into your Quorlane folder.\n\nThe attendance may "
                             "be included on the report cards.";

// The rows pair a picked name with the name it is stored under. ATTENDANCE.csv replaces an
// existing attendance.csv and keeps that spelling; with no file there, Div7attendance.csv becomes
// Attendance.csv. For westhaven the picked name also chooses the flag: Attlabel.dat sets Turbo,
// eSISattend.dat sets eSIS. Without a district, a name already taken is refused instead of
// replaced.
INSTANTIATE_TEST_SUITE_P(
    Districts, AttendanceImport,
    ::testing::Values(AttendanceCase{"fenmark", "ATTENDANCE.csv", "attendance.csv", kCopiedC, "attendance.csv", -1},
                      // Stored where the attendance reader looks for it.
                      AttendanceCase{"Fenmark", "Div7attendance.csv", "", kCopiedC, "Attendance.csv", -1},
                      AttendanceCase{"fenmark", "notes.csv", "Attendance.csv", kFenmark, "", -1},
                      AttendanceCase{"pellow", "attlabel.DAT", "Attlabel.dat", kCopiedC, "Attlabel.dat", -1},
                      AttendanceCase{"hrna", "Attlabel.txt", "", kProper, "", -1},
                      AttendanceCase{"pemra", "ATTEND.CSV", "", kCopiedC, "Attend.csv", -1},
                      AttendanceCase{"pemra", "attendance.csv", "", "The selected file is not a PEMRA attendance file.", "", -1},
                      AttendanceCase{"tvj", "tvjattendance.CSV", "", kCopiedC, "TVJattendance.csv", -1},
                      AttendanceCase{"tvj", "attendance.csv", "", "The selected file is not a TVJ attendance file.", "", -1},
                      AttendanceCase{"westhaven", "Attlabel.dat", "", kCopiedC, "Attlabel.dat", 0},
                      AttendanceCase{"westhaven", "eSISattend.dat", "eSISATTEND.dat", kCopiedC, "eSISATTEND.dat", 1},
                      AttendanceCase{"westhaven", "attend.csv", "", kProper, "", -1},
                      // No file of its own: the picked name, never over a file already there.
                      AttendanceCase{"alderbrook", "term2.dat", "", kCopiedC, "term2.dat", -1},
                      AttendanceCase{"", "dictionary", "dictionary",
                                     "A file named dictionary is already in your Quorlane folder, so the attendance file has "
                                     "not been copied.",
                                     "", -1}));

// The picked file already is the stored one, so it gets a message of its own. The flags stay clear
// here, whereas copying the same name in from elsewhere sets the Turbo flag.
TEST_F(SchoolFiles, AttendanceFileAlreadyInTheProgramFolderIsLeftAsItIs)
{
    qormod::District = QStringLiteral("westhaven");
    sb.write(QStringLiteral("Attlabel.dat"), "here");
    script.expectMsgBox(S("The attendance file is in your Quorlane folder.\n\nThe attendance may be included on the report cards."));
    schoolfiles::ImportAttendance(FolderItem(sb.programPath() + QStringLiteral("/Attlabel.dat")));
    EXPECT_FALSE(qormod::eSISAttendance);
    EXPECT_FALSE(qormod::TurboAttendance);
    // A Fenmark file of another name in the program folder is stored under the reader's name.
    qormod::District = QStringLiteral("fenmark");
    // Being in the program folder is not enough: under this name the file still has to be copied
    // to Attendance.csv, and the message is the one for a copy.
    sb.write(QStringLiteral("Div7attendance.csv"), "div 7");
    script.expectMsgBox(kCopied);
    schoolfiles::ImportAttendance(FolderItem(sb.programPath() + QStringLiteral("/Div7attendance.csv")));
    EXPECT_EQ(sb.read(QStringLiteral("Attendance.csv")), QByteArray("div 7"));
}

// ---- Schoolwide master files

TEST_F(SchoolFiles, SchoolwideNamesPerDistrict)
{
    // The rules differ by district. Turbo.dat passes for westhaven but not for pellow, and
    // Master2013.dat passes for pellow but not for tvj. Case is ignored, as in master.DAT, and
    // without a district a bare "master" will do.
    struct {
        const char* district;
        const char* name;
        bool accepted;
    } const cases[] = {
        {"westhaven", "Turbo.dat", true},    {"westhaven", "master.DAT", true}, {"westhaven", "MasterList.dat", false},
        {"tvj", "Master.csv", true},         {"tvj", "Master2013.dat", false},  {"pellow", "Turbo.dat", false},
        {"pellow", "Master2013.dat", true},  {"fenmark", "MASTERdiv7.csv", true}, {"", "master", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(schoolfiles::SchoolwideNameAccepted(S(c.district), S(c.name)), c.accepted) << c.district << " " << c.name;
    // The district is given in capitals here: the title's choice ignores case too.
    EXPECT_EQ(schoolfiles::SchoolwideTitle(QStringLiteral("TVJ")), S("Get Schoolwide Data File (Master.csv  or  Master.dat):"));
}

TEST_F(SchoolFiles, SchoolwideFileIsCopiedAndRecorded)
{
    const QString copied = S("The Schoolwide Data file has successfully been copied into your Quorlane folder and can be used "
                             "to create Quorlane classes.");
    qormod::District = QStringLiteral("tvj");
    // An older master file under the picked name. The import stores the new one as Master.dat and
    // must remove this one, so that two master files do not lie side by side.
    sb.write(QStringLiteral("Master.csv"), "older csv");
    script.expectMsgBox(copied);
    schoolfiles::ImportSchoolwide(put(QStringLiteral("Master.csv"), "students"));
    EXPECT_EQ(qormod::DistrictMasterFile, S("Master.dat"));
    EXPECT_EQ(sb.read(QStringLiteral("Master.dat")), QByteArray("students"));
    EXPECT_FALSE(sb.exists(QStringLiteral("Master.csv")));

    // Master.dat from the step before is still there. Picking Master.csv inside the program folder
    // neither renames nor copies it; it is just recorded as the file to use.
    sb.write(QStringLiteral("Master.csv"), "here");
    script.expectMsgBox(S("The Schoolwide Data file is in your Quorlane folder and can be used to create Quorlane classes."));
    schoolfiles::ImportSchoolwide(FolderItem(sb.programPath() + QStringLiteral("/Master.csv")));
    EXPECT_EQ(qormod::DistrictMasterFile, S("Master.csv"));

    qormod::District = QStringLiteral("pellow");
    script.expectMsgBox(S("The selected file is not a Schoolwide Master file."));
    schoolfiles::ImportSchoolwide(put(QStringLiteral("Turbo.dat"), "turbo"));
    // The refused file must not have been copied before its name was checked.
    EXPECT_FALSE(sb.exists(QStringLiteral("Turbo.dat")));
    script.expectMsgBox(copied);
    schoolfiles::ImportSchoolwide(put(QStringLiteral("Master2013.dat"), "2013"));
    // Here the picked name is kept, year included, unlike the tvj file that became Master.dat.
    EXPECT_EQ(qormod::DistrictMasterFile, S("Master2013.dat"));
    EXPECT_EQ(sb.read(QStringLiteral("Master2013.dat")), QByteArray("2013"));
}

// ---- E-mailed archives

TEST_F(SchoolFiles, ClassListArchiveReplacesTheCopyAndGoesAway)
{
    sb.write(QStringLiteral("Clist/Room 4.txt"), "older");
    // The archive's name is in small letters here and in mixed case further down; both are
    // accepted, so case does not matter in it.
    const FolderItem archive = zip(QStringLiteral("qorclist_Room 4.qxq4"), {{QStringLiteral("Room 4.txt"), "\"Quorlane\"\r0\r"}});
    script.expectMsgBox(S("The ClassList File has been copied into your Quorlane folder and is now ready for use."));
    schoolfiles::ReceiveMailed(schoolfiles::Mailed::ClassList, archive);
    EXPECT_EQ(sb.read(QStringLiteral("Clist/Room 4.txt")), QByteArray("\"Quorlane\"\r0\r"));
    // A received archive is deleted once its file is in place. The refused ones further down must
    // stay.
    EXPECT_FALSE(archive.Exists());

    // Attendance is unpacked into the program folder itself, not into Clist, and under the name it
    // has in the archive.
    const FolderItem attendance = zip(QStringLiteral("QorAttend.QXQ4"), {{QStringLiteral("TVJattendance.csv"), "tvj"}});
    script.expectMsgBox(S("The attendance file has been copied into your Quorlane folder and is now ready for use."));
    schoolfiles::ReceiveMailed(schoolfiles::Mailed::Attendance, attendance);
    EXPECT_EQ(sb.read(QStringLiteral("TVJattendance.csv")), QByteArray("tvj"));
}

// One archive to be refused: the kind it is received as, its name and the message expected.
struct RefusedCase {
    schoolfiles::Mailed kind;
    const char* archive; // a fixture, or a name made on the spot holding one file "Master.dat"
    const char* message;
};

class RefusedArchive : public SchoolFiles, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedArchive, NothingIsWrittenAndTheArchiveStays)
{
    const RefusedCase c = GetParam();
    // Taken before the archive is received, so that the later comparison catches a file added,
    // removed or renamed.
    const QStringList before = programFiles();
    FolderItem archive;
    // A fixture of that name wins over an archive made on the spot. Adding a fixture called
    // Master.zip, say, would change what that row tests.
    if (QFile::exists(QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/classfolder/") + S(c.archive))) {
        archive = put(S(c.archive), qortest::fixture(QStringLiteral("classfolder/") + S(c.archive)));
    } else {
        archive = zip(S(c.archive), {{QStringLiteral("Master.dat"), "m"}});
    }
    script.expectMsgBox(S(c.message), true);
    schoolfiles::ReceiveMailed(c.kind, archive);
    EXPECT_TRUE(archive.Exists());
    EXPECT_EQ(programFiles(), before);
    // The listing above does not reach into Clist, where a class list archive would have been
    // unpacked.
    EXPECT_FALSE(QFileInfo::exists(sb.programPath() + QStringLiteral("/Clist/Master.dat")));
}

// Master.zip and Master.QXQ4 hold the same single file and differ in their ending. The first is
// refused for its name, the second gets past that and is refused for what it holds. The other rows
// cover an entry that leads out of the folder, one in a subfolder, a file of the wrong kind and
// too great an unpacked size.
INSTANTIATE_TEST_SUITE_P(
    Archives, RefusedArchive,
    ::testing::Values(
        RefusedCase{schoolfiles::Mailed::ClassList, "Master.zip", "The selected file is not an emailed Quorlane classlist file."},
        RefusedCase{schoolfiles::Mailed::ClassList, "QorCList_Climb.QXQ4", "The archive \"QorCList_Climb.QXQ4\" was refused: "
                                                                           "it holds an entry that leads out of its folder"},
        // An archive of another kind is not unpacked into the class lists.
        RefusedCase{schoolfiles::Mailed::ClassList, "Master.QXQ4",
                    "The archive \"Master.QXQ4\" was refused: it holds Master.dat, which is not a class list file.\n"
                    "- The ClassList File could not be unzipped."},
        RefusedCase{schoolfiles::Mailed::Attendance, "QorAttend_Other.QXQ4",
                    "The archive \"QorAttend_Other.QXQ4\" was refused: it holds Contacts.dat, which is not an attendance file."},
        RefusedCase{schoolfiles::Mailed::Attendance, "QorAttend_Huge.QXQ4",
                    "The archive \"QorAttend_Huge.QXQ4\" was refused: it unpacks to more than 200 MB.\n"
                    "- The attendance file could not be unzipped."},
        RefusedCase{schoolfiles::Mailed::Schoolwide, "Master_Folder.QXQ4",
                    "The archive \"Master_Folder.QXQ4\" was refused: it holds sub/Master.dat, which is not a Schoolwide Data "
                    "File."}));

TEST_F(SchoolFiles, PackedForMailAloneInAFreshArchive)
{
    sb.write(QStringLiteral("Attend.csv"), "pemra");
    // Left over from a sending that was interrupted: not sent along.
    sb.write(QStringLiteral("QorAttend.QXQ4"), "stale");
    // An empty string means success; otherwise the text would show up in the failure output.
    EXPECT_EQ(schoolfiles::PackForMail(FolderItem(sb.programPath() + QStringLiteral("/Attend.csv")), QStringLiteral("QorAttend.QXQ4")),
              QString());
    // Exactly one entry shows that the leftover, which is not even a zip archive, was replaced and
    // that nothing else was packed.
    EXPECT_EQ(entries(sb.programPath() + QStringLiteral("/QorAttend.QXQ4")), QStringList{S("Attend.csv")});
}

TEST_F(SchoolFiles, OneDistrictTableForTheButtonsTheCopyAndTheMail)
{
    // No attendance file exists yet in this sandbox, so each row shows the name a district falls
    // back on. A district without a file of its own gets an item with an empty name.
    struct {
        const char* district;
        const char* file;
    } const cases[] = {{"westhaven", "Attlabel.dat"}, {"hrna", "Attlabel.dat"}, {"FENMARK", "Attendance.csv"},
                       {"pemra", "Attend.csv"},       {"tvj", "TVJattendance.csv"}, {"band", "bandAttend.dat"},
                       {"alderbrook", ""},            {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(schoolfiles::AttendanceFileFound(S(c.district)).Name(), S(c.file)) << c.district;
    // Once an eSIS file is there, westhaven's answer changes from Attlabel.dat to that file, named
    // as it is spelled on the disk.
    sb.write(QStringLiteral("esisattend.DAT"), "e");
    EXPECT_EQ(schoolfiles::AttendanceFileFound(QStringLiteral("westhaven")).Name(), S("esisattend.DAT"));
    // With false as the second argument the answer is Attlabel.dat even though the eSIS file is
    // present.
    EXPECT_EQ(schoolfiles::AttendanceFile(QStringLiteral("westhaven"), false).Name(), S("Attlabel.dat"));
}
