/*
 * Runs the code that adds students and templates to a class against real files in a sandbox
 * folder, then compares what was written byte by byte. The class under test lives in two places,
 * the files in Classes/7A and the qormod globals, and the tests check that both change together or
 * not at all. Candidates come from typed values, a class list file or a master file, and go
 * through AddStudents, which reports refusals in its result and throws when the files cannot be
 * written. CopyTemplates instead replaces the class list with templates from another class.
 * Because the globals are shared, each test starts and ends with a reset.
 */
#include "classfolder/newstudents.h"
#include "platform/exceptions.h"
#include "platform/textstream.h"
#include "settings/reportsettings.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <gtest/gtest.h>

using namespace newstudents;
using platform::FolderItem;
using qortest::S;

namespace {

// The block expected for a student whose settings were not changed. Its lines end in CR LF, while
// the class list and the student files end theirs in CR alone. Joining blocks in student order
// gives the expected text of a whole settings file.
QByteArray settingsEntry(const QByteArray& id)
{
    return "[" + id + "]\r\neSISAttendSurname=\r\neSISAttendPreferredName=\r\neSISAttendDivision=\r\n"
           "eSISAttendGrade=\r\neSISAttendUseThisRecord=\r\nFontName=\r\nFontsize=\r\nRemoveBlanks=False\r\n";
}

// The one name in `used` fills both the first and the preferred name. The comment base is left
// blank here, so a "Grade5" found later in CList.txt came from the second argument of AddStudents.
Candidate typed(const QString& id, const QString& surname, const QString& used)
{
    Candidate c;
    c.student = CListStudent{id, surname, used, used, QStringLiteral("F"), QStringLiteral("5"), QString(), QString()};
    return c;
}

class NewStudents : public ::testing::Test {
protected:
    qortest::Sandbox sandbox;
    // Leaves the class folder present but empty: no CList.txt and no settings file. A test that
    // needs an open class calls openClassWith itself.
    void SetUp() override
    {
        // The reset has to come before the paths are set, as the globals outlive a single test.
        qormod::ResetState();
        qormod::ClassPath = sandbox.programPath() + QStringLiteral("/Classes");
        qormod::CommentsPath = sandbox.programPath() + QStringLiteral("/Comments");
        qormod::QorClass = QStringLiteral("7A");
        QDir().mkpath(qormod::ClassPath + QStringLiteral("/7A"));
        // The 7 on the second line is the revision that CommentBaseRevision is expected to return
        // for this base.
        sandbox.write(QStringLiteral("Comments/Grade5/Topics.txt"), "Quorlane 2.0\r7\r");
    }
    void TearDown() override { qormod::ResetState(); }
    QByteArray classFile(const QString& name) const { return sandbox.read(QStringLiteral("Classes/7A/") + name); }
    bool hasClassFile(const QString& name) const { return sandbox.exists(QStringLiteral("Classes/7A/") + name); }
    // Brings disk and globals to the same state: the bytes written to CList.txt are also the ones
    // parsed and loaded. The settings are read last because their entries follow the loaded
    // students. Refused counts on ReportSettings.ini being in the folder after this call.
    void openClassWith(const QByteArray& clist)
    {
        sandbox.write(QStringLiteral("Classes/7A/CList.txt"), clist);
        LoadClassListIntoModule(ParseClassList(clist));
        qormod::ReportIniGetItems();
    }
    // The first flag asks for topics from the open template, the number matches the second line of
    // the student file, and the last flag puts NEWFROMTEMPLATE on the first line instead of the
    // student's name. With both flags off the file gets a name and no topics.
    static FileSource empty() { return FileSource{false, 7, false}; }
};

TEST_F(NewStudents, TypedStudentIntoAnEmptyClassWritesAllThreeFilesByteForByte)
{
    Candidate c = typed(QStringLiteral("100001"), QStringLiteral("Lee"), QStringLiteral("Ann"));
    c.student.PEN = QString();
    const AddResult r = AddStudents({c}, QStringLiteral("Grade5"), false, empty());
    EXPECT_EQ(r.added, 1);
    EXPECT_TRUE(r.refusals.isEmpty());
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")),
              "\"Quorlane\"\r1\r\"100001\",\"Lee\",\"Ann\",\"Ann\",\"F\",\"5\",\"\",\"Grade5\"\r");
    // Name line with the used name before the surname, then the revision, then eight empty quoted
    // fields. In a file made from the template, the last two of these eight hold the head and foot
    // texts.
    EXPECT_EQ(classFile(QStringLiteral("100001.stu")), "\"Ann Lee\"\r7\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r");
    EXPECT_EQ(classFile(QStringLiteral("ReportSettings.ini")), settingsEntry("100001"));
    EXPECT_EQ(qormod::StudentCount, 1);
    EXPECT_EQ(qormod::StudentCBase(1), QStringLiteral("Grade5"));
    // The settings arrays count from 1 like the students, so the upper bound equals the number of
    // students.
    EXPECT_EQ(qormod::ReportSettings->StuID.ubound(), 1);
}

TEST_F(NewStudents, ExistingEntriesStayAndTheNewOneIsAppended)
{
    openClassWith("\"Quorlane\"\r1\r\"A1\",\"Ray\",\"Al\",\"Al\",\"M\",\"4\",\"\",\"Grade5\"\r");
    // A value that differs from the default block shows that the first student's settings survive
    // the addition. It must be saved before `before` is read, or the expected text would lack it.
    qormod::ReportSettings->FontName(1) = QStringLiteral("Helvetica");
    qormod::ReportIniSaveItems();
    const QByteArray before = classFile(QStringLiteral("ReportSettings.ini"));
    AddStudents({typed(QStringLiteral("B2"), QStringLiteral("Bo"), QStringLiteral("Bea"))}, QStringLiteral("Grade5"),
                false, empty());
    EXPECT_EQ(classFile(QStringLiteral("ReportSettings.ini")), before + settingsEntry("B2"));
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")),
              "\"Quorlane\"\r2\r\"A1\",\"Ray\",\"Al\",\"Al\",\"M\",\"4\",\"\",\"Grade5\"\r"
              "\"B2\",\"Bo\",\"Bea\",\"Bea\",\"F\",\"5\",\"\",\"Grade5\"\r");
}

// One refused input: what is typed as ID and surname, and a piece of the message that must come
// back.
struct Refusal {
    const char* id;
    const char* surname;
    const char* message; // a part of it
};

class Refused : public NewStudents, public ::testing::WithParamInterface<Refusal> {};

// A refusal is reported in the result and not thrown, and it must leave files, globals and folder
// contents alone.
TEST_P(Refused, LeavesTheClassAsItWas)
{
    openClassWith("\"Quorlane\"\r1\r\"1234567890\",\"Ray\",\"Al\",\"Al\",\"M\",\"4\",\"\",\"Grade5\"\r");
    const QByteArray clist = classFile(QStringLiteral("CList.txt"));
    const QByteArray ini = classFile(QStringLiteral("ReportSettings.ini"));
    const Refusal p = GetParam();
    const AddResult r =
        AddStudents({typed(QString::fromUtf8(p.id), QString::fromUtf8(p.surname), QStringLiteral("Kim"))},
                    QStringLiteral("Grade5"), false, empty());
    EXPECT_EQ(r.added, 0);
    ASSERT_EQ(r.refusals.size(), 1);
    EXPECT_TRUE(r.refusals[0].contains(QString::fromUtf8(p.message))) << r.refusals[0].toStdString();
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")), clist);
    EXPECT_EQ(classFile(QStringLiteral("ReportSettings.ini")), ini);
    EXPECT_EQ(qormod::StudentCount, 1);
    // The two files are CList.txt and ReportSettings.ini. The student already in the class has no
    // .stu file here, so a third file could only come from the refused addition.
    EXPECT_EQ(QDir(qormod::ClassPath + QStringLiteral("/7A")).entryList(QDir::Files).size(), 2);
}

// IDs are tried blank, made of spaces, holding path characters, taken, and clashing by file.
// 9934567890 differs from the existing 1234567890 in its first two digits only, yet both lead to
// one student file, so comparing whole IDs is not enough. The last two rows have a usable ID and
// fail on the surname, since a comma or a double quote is refused there.
INSTANTIATE_TEST_SUITE_P(
    Ids, Refused,
    ::testing::Values(Refusal{"", "Kay", "A student ID is needed"},
                      Refusal{"   ", "Kay", "A student ID is needed"},
                      Refusal{"../../x", "Kay", "cannot name a student file"},
                      Refusal{"a/b", "Kay", "cannot name a student file"},
                      Refusal{"1234567890", "Kay", "is already in use for Al Ray"},
                      Refusal{"9934567890", "Kay", "share one student file"},
                      Refusal{"N1", "Kay, Jr", "comma"},
                      Refusal{"N1", "Kay \"K\"", "double quote"}));

// Students accepted earlier in the same run count as existing, and IDs are compared without regard
// to case: x1 clashes with X1. A refusal does not end the run, so X3 is still added.
TEST_F(NewStudents, SecondOfTwoEqualIdsInOneRunIsRefusedAndOnlyOneFileWritten)
{
    const AddResult r = AddStudents({typed(QStringLiteral("X1"), QStringLiteral("A"), QStringLiteral("A")),
                                     typed(QStringLiteral("x1"), QStringLiteral("B"), QStringLiteral("B")),
                                     typed(QStringLiteral("X3"), QStringLiteral("C"), QStringLiteral("C"))},
                                    QStringLiteral("Grade5"), false, empty());
    EXPECT_EQ(r.added, 2);
    ASSERT_EQ(r.refusals.size(), 1);
    // Named as the first has it.
    EXPECT_TRUE(r.refusals[0].startsWith(QStringLiteral("The Student ID, X1, is already in use for A A.\n")));
    // X3 takes place 2, not 3: a refused candidate leaves no gap in the numbering.
    EXPECT_EQ(qormod::StudentID(2), QStringLiteral("X3"));
    // Where file names ignore case, x1.stu would be the same file as X1.stu, so this also shows
    // that the second student did not overwrite the first.
    EXPECT_TRUE(classFile(QStringLiteral("X1.stu")).startsWith("\"A A\""));
}

// By the time the settings write fails, the list and the student file may already be on disk. Both
// have to be undone, along with the student count and the settings arrays.
TEST_F(NewStudents, AFailurePartWayPutsEveryFileBack)
{
    openClassWith("\"Quorlane\"\r1\r\"A1\",\"Ray\",\"Al\",\"Al\",\"M\",\"4\",\"\",\"Grade5\"\r");
    const QByteArray clist = classFile(QStringLiteral("CList.txt"));
    const QByteArray ini = classFile(QStringLiteral("ReportSettings.ini"));
    // A folder where the settings file should be: the last write fails.
    QFile::remove(qormod::ClassPath + QStringLiteral("/7A/ReportSettings.ini"));
    QDir().mkpath(qormod::ClassPath + QStringLiteral("/7A/ReportSettings.ini"));
    EXPECT_ANY_THROW(AddStudents({typed(QStringLiteral("B2"), QStringLiteral("Bo"), QStringLiteral("Bea"))},
                                 QStringLiteral("Grade5"), false, empty()));
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")), clist);
    EXPECT_FALSE(hasClassFile(QStringLiteral("B2.stu")));
    EXPECT_EQ(qormod::StudentCount, 1);
    EXPECT_EQ(qormod::ReportSettings->StuID.ubound(), 1);
    // Once the obstacle is gone the same student is accepted: nothing was half added.
    QDir(qormod::ClassPath + QStringLiteral("/7A/ReportSettings.ini")).removeRecursively();
    EXPECT_EQ(AddStudents({typed(QStringLiteral("B2"), QStringLiteral("Bo"), QStringLiteral("Bea"))},
                          QStringLiteral("Grade5"), false, empty())
                  .added,
              1);
    // The entry for A1 is back although its file was deleted above, so the settings file is
    // written out whole and not merely extended.
    EXPECT_EQ(classFile(QStringLiteral("ReportSettings.ini")), ini + settingsEntry("B2"));
}

// The bare name goes with number 0, and a suffix appears from 1 on. Names are compared without
// regard to case: "•template" is enough to make the next one "•Template1".
TEST_F(NewStudents, TemplateNamesCountUpWhileTaken)
{
    const QString b = S("•");
    EXPECT_EQ(NextTemplateName({QStringLiteral("Lee")}, b).name, b + QStringLiteral("Template"));
    EXPECT_EQ(NextTemplateName({QStringLiteral("Lee")}, b).number, 0);
    const TemplateName t = NextTemplateName({b + QStringLiteral("template"), QStringLiteral("Lee")}, b);
    EXPECT_EQ(t.name, b + QStringLiteral("Template1"));
    EXPECT_EQ(t.number, 1);
    EXPECT_EQ(NextTemplateName({b + QStringLiteral("Template"), b + QStringLiteral("Template1")}, b).name,
              b + QStringLiteral("Template2"));
}

// With no names taken the number is 0, which gives the ID Tem0. The bullet is stored as the single
// byte 0x95, its Windows-1252 code, and not as UTF-8.
TEST_F(NewStudents, FirstTemplateOfAClass)
{
    qormod::BULLET = S("•");
    const TemplateName t = NextTemplateName({}, qormod::BULLET);
    Candidate c;
    c.student.ID = QStringLiteral("Tem") + QString::number(t.number);
    c.student.Surname = t.name;
    AddStudents({c}, QStringLiteral("Grade5"), false, empty());
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")),
              "\"Quorlane\"\r1\r\"Tem0\",\"\x95Template\",\"\",\"\",\"\",\"\",\"\",\"Grade5\"\r");
    // The space before the bullet is the separator between the used name, empty for a template,
    // and the surname. In these literals the letter after \x95 must not be a hex digit, or the
    // compiler would read it as part of the escape.
    EXPECT_TRUE(classFile(QStringLiteral("Tem0.stu")).startsWith("\" \x95Template\"\r7\r"));
}

TEST_F(NewStudents, FromTheClassTemplate)
{
    // The open template: one used topic with two comments, one with a lone comment 0.
    qormod::Shead = QStringLiteral("Head");
    qormod::Sfoot = QStringLiteral("Foot");
    qormod::PSRComment3 = QStringLiteral("P3");
    // Appears nowhere in the expected bytes, which shows that the grade of the open template is
    // not carried over to a new student.
    qormod::PSRGrade = QStringLiteral("B");
    qormod::CBVersion = 9;
    qormod::RptTopicMax = 2;
    qormod::TopicCount = 2;
    qormod::Stopic.redim(2);
    qormod::StopicFile.redim(2);
    qormod::StopicSeq.redim(2);
    qormod::STOPICPRINT.redim(2);
    qormod::Stopic(1) = QStringLiteral("Reading");
    qormod::Stopic(2) = QStringLiteral("Math");
    // File numbers 11 and 12 tie a topic to its comments: the same numbers are set in SfilNum
    // below.
    qormod::StopicFile(1) = 11;
    qormod::StopicFile(2) = 12;
    // The sequence reverses the two topics, so Math is expected before Reading in the file.
    qormod::StopicSeq(1) = 2;
    qormod::StopicSeq(2) = 1;
    // Becomes the T in front of "Reading"; the topic left unset gets an F, as in "FMath".
    qormod::STOPICPRINT(1) = true;
    qormod::SfilNum.redim(2);
    qormod::Sopen.redim(2);
    qormod::Sclose.redim(2);
    qormod::Scomments.redim(2);
    qormod::ScomNum.redim(2);
    qormod::SComtxt.redim(2);
    qormod::SfilNum(1) = 11;
    qormod::SfilNum(2) = 12;
    qormod::Scomments(1) = 2;
    qormod::ScomNum(1).redim(2);
    qormod::SComtxt(1).redim(2);
    qormod::ScomNum(1)(1) = 4;
    qormod::ScomNum(1)(2) = 5;
    qormod::SComtxt(1)(1) = QStringLiteral("[Name] reads well.");
    qormod::SComtxt(1)(2) = QStringLiteral("More.");
    // The count says 1, but the comment number stays at its initial 0. Such an entry stands for no
    // comment, so the file gets a count of 0 and no number or text after it.
    qormod::Scomments(2) = 1;
    qormod::ScomNum(2).redim(1);
    qormod::SComtxt(2).redim(1);
    qormod::Sopen(2) = QStringLiteral("Open");

    // After the ten header lines, each topic gives its file number, the flag with the name, the
    // opening text, the comment count, a number and text for each comment, and the closing text.
    // Comment texts stand without quotes, and [Name] is kept as it is. The P3 set above is absent,
    // as the default case leaves that field empty.
    const QByteArray expected = "\"NEWFROMTEMPLATE\"\r9\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"Head\"\r\"Foot\"\r"
                                "12\r\"FMath\"\r\"Open\"\r0\r\"\"\r"
                                "11\r\"TReading\"\r\"\"\r2\r4\r[Name] reads well.\r5\rMore.\r\"\"\r";
    const AddResult r = AddStudents({typed(QStringLiteral("S1"), QStringLiteral("Lee"), QStringLiteral("Ann"))},
                                    QStringLiteral("Grade5"), false, FileSource{true, 9, true});
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(classFile(QStringLiteral("S1.stu")), expected);
    // Writing the student also corrects the count in the open template itself, from 1 to 0.
    EXPECT_EQ(qormod::Scomments(2), 0);

    // Fenmark primary term 2 keeps the template's third PSR comment; LACESL names the division.
    qormod::District = QStringLiteral("Fenmark");
    qormod::CustomDefault = QStringLiteral("primary");
    qormod::CustomTerm = QStringLiteral("2");
    qormod::LACESL = true;
    Candidate c = typed(QStringLiteral("S2"), QStringLiteral("Ko"), QStringLiteral("Jo"));
    c.division = QStringLiteral("7A");
    c.teacher = QStringLiteral("Ms Gray");
    AddStudents({c}, QStringLiteral("Grade5"), false, FileSource{true, 9, true});
    EXPECT_TRUE(classFile(QStringLiteral("S2.stu"))
                    .startsWith("\"NEWFROMTEMPLATE~7A~Ms Gray\"\r9\r\"\"\r\"\"\r\"\"\r\"\"\r\"P3\"\r\"\"\r"));
}

TEST_F(NewStudents, ClassListFileCandidates)
{
    const QList<Candidate> c = ReadClassListCandidates(
        "Quorlane32\r3\r\"A1\",\"Ray\",\"Al\",\"Al\",\"M\",\"07\",\"\",\"CB\"\r\"A2\",\"Lee, Jr\",\"B\"\r");
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c[0].row, QStringLiteral("Ray, Al"));
    EXPECT_EQ(c[0].student.Grade, QStringLiteral("7"));
    // A comma in quotes stays in the surname; the row is refused when ticked, nothing shifts.
    EXPECT_EQ(c[1].student.Surname, QStringLiteral("Lee, Jr"));
    EXPECT_EQ(c[1].student.Firstname, QStringLiteral("B"));
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].row, QStringLiteral(", ")); // a missing record: refused when ticked (empty ID)
    EXPECT_THROW(ReadClassListCandidates("Roster\r1\r"), platform::TypeMismatchException);
    EXPECT_THROW(ReadClassListCandidates(""), platform::TypeMismatchException);
}

// The two formats order their fields differently: the ID comes first in a class list and seventh
// in a master file. If the quoted comma split the surname, the fields after it would move by one
// and the master file would give a wrong ID.
TEST_F(NewStudents, AQuotedCommaShiftsNoFieldAndTheRowIsRefusedWithAMessage)
{
    openClassWith("\"Quorlane\"\r0\r");
    const QList<Candidate> fromList = ReadClassListCandidates(
        "\"Quorlane\"\r1\r\"444\",\"Lee, Jr\",\"Bob\",\"Bob\",\"M\",\"05\",\"9\",\"Grade5\"\r");
    const QList<Candidate> fromMaster = ReadMasterFile(
        "\"7A\",\"Lee, Jr\",\"Bob\",\"Bob\",\"M\",\"05\",\"444\",\"9\",\"Ms Gray\"\r", false, true);
    // Both passes use the same ID and the same class. The second gets the comma message only
    // because the first left nothing behind.
    for (const QList<Candidate>& read : {fromList, fromMaster}) {
        ASSERT_EQ(read.size(), 1);
        const CListStudent& s = read.first().student;
        EXPECT_EQ(s.ID, QStringLiteral("444"));
        EXPECT_EQ(s.Surname, QStringLiteral("Lee, Jr"));
        EXPECT_EQ(s.Gender, QStringLiteral("M"));
        EXPECT_EQ(s.Grade, QStringLiteral("5"));
        const AddResult r = AddStudents(read, QStringLiteral("Grade5"), false, empty());
        EXPECT_EQ(r.added, 0);
        ASSERT_EQ(r.refusals.size(), 1);
        EXPECT_TRUE(r.refusals.first().startsWith(QStringLiteral("Bob Lee, Jr: A name in the class list cannot contain a comma")))
            << r.refusals.first().toStdString();
        EXPECT_FALSE(hasClassFile(QStringLiteral("444.stu")));
        EXPECT_EQ(classFile(QStringLiteral("CList.txt")), "\"Quorlane\"\r0\r");
    }
}

TEST_F(NewStudents, MasterFileRowsAreTiedToTheirLines)
{
    const QByteArray bytes = qortest::fixture(QStringLiteral("classfolder/Master.dat"));
    const QList<Candidate> plain = ReadMasterFile(bytes, false, true);
    ASSERT_EQ(plain.size(), 3);
    EXPECT_EQ(plain[0].row, QStringLiteral("7A- SMITH, JOHN"));
    EXPECT_EQ(plain[0].student.Grade, QStringLiteral("7"));
    EXPECT_EQ(plain[0].student.ID, QStringLiteral("100001"));
    EXPECT_EQ(plain[0].student.PEN, QStringLiteral("111"));
    EXPECT_EQ(plain[0].teacher, QStringLiteral("Ms Gray"));
    EXPECT_EQ(plain[2].line, 7);
    EXPECT_EQ(plain[2].student.Surname, S("Oé"));
    EXPECT_EQ(plain[2].student.Grade, QString());
    // Three rows give two divisions, as a repeated one is listed once.
    EXPECT_EQ(Divisions(plain), (QStringList{QStringLiteral("7A"), QStringLiteral("7B")}));
    // From the template every line is listed, "HRM 9" and the line without a division too.
    const QList<Candidate> all = ReadMasterFile(bytes, false, false);
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all[2].line, 5);
    EXPECT_EQ(all[4].row, QStringLiteral("- NODIV, X"));
    EXPECT_EQ(all[4].student.ID, QStringLiteral("100005"));
    EXPECT_EQ(all[4].line, 8);

    const QList<Candidate> tvj = ReadMasterFile(qortest::fixture(QStringLiteral("classfolder/MasterTVJ.dat")), true, true);
    ASSERT_EQ(tvj.size(), 2);
    EXPECT_EQ(tvj[0].row, QStringLiteral("D12- \"Brown\", Tom")); // TVJ fields as they stand
    EXPECT_EQ(tvj[0].student.ID, QStringLiteral("200001"));
    EXPECT_EQ(tvj[0].student.Grade, QStringLiteral("6"));
    EXPECT_EQ(tvj[1].line, 4);
}

// The true passed to AddStudents turns the capitals of the master file into mixed case, SMITH into
// Smith and also McDonald with its inner capital. The source has the mark but no topics, so the
// student files begin with NEWFROMTEMPLATE and are otherwise empty after the revision.
TEST_F(NewStudents, MasterFileByDivisionInMixedCase)
{
    const QList<Candidate> rows = ReadMasterFile(qortest::fixture(QStringLiteral("classfolder/Master.dat")), false, true);
    QList<Candidate> ticked;
    for (const Candidate& c : rows)
        if (c.division == QStringLiteral("7A"))
            ticked.append(c);
    const AddResult r = AddStudents(ticked, QStringLiteral("Grade5"), true, FileSource{false, 7, true});
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")),
              "\"Quorlane\"\r2\r\"100001\",\"Smith\",\"John Paul\",\"John\",\"M\",\"7\",\"111\",\"Grade5\"\r"
              "\"100002\",\"McDonald\",\"Anne\",\"Annie\",\"F\",\"7\",\"112\",\"Grade5\"\r");
    EXPECT_EQ(classFile(QStringLiteral("100002.stu")),
              "\"NEWFROMTEMPLATE\"\r7\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r");
    EXPECT_EQ(classFile(QStringLiteral("ReportSettings.ini")), settingsEntry("100001") + settingsEntry("100002"));
}

// The base is found although its name is given in lower case. A Topics.txt with an older-style
// header, a missing base and a name that would lead out of the comments folder all end in the same
// exception type.
TEST_F(NewStudents, CommentBaseRevision)
{
    EXPECT_EQ(newstudents::CommentBaseRevision(QStringLiteral("grade5")), 7);
    sandbox.write(QStringLiteral("Comments/Old/Topics.txt"), "Quorlane\r3\r");
    try {
        // Returning without an exception has to fail the test, otherwise the check in the catch
        // block would be skipped unnoticed.
        newstudents::CommentBaseRevision(QStringLiteral("Old"));
        FAIL();
    } catch (const platform::NilObjectException& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Cannot open the Comment Base file: Old"));
    }
    EXPECT_THROW(newstudents::CommentBaseRevision(QStringLiteral("None")), platform::NilObjectException);
    EXPECT_THROW(newstudents::CommentBaseRevision(QStringLiteral("..")), platform::NilObjectException);
}

// The message quotes the ID as the existing student has it, ab12, not as typed, and uses that
// student's first name, Alan, rather than the preferred Al. An empty string means that the ID is
// free.
TEST_F(NewStudents, TypedDuplicateNamesBothStudentsWhateverTheCase)
{
    openClassWith("\"Quorlane\"\r1\r\"ab12\",\"Ray\",\"Alan\",\"Al\",\"M\",\"4\",\"\",\"Grade5\"\r");
    EXPECT_EQ(TypedDuplicate(QStringLiteral("AB12"), QStringLiteral("Bea"), QStringLiteral("Bo")),
              QStringLiteral("The new student, Bea Bo, and the existing student, Alan Ray, both have the same student "
                             "ID number (ab12). Identical student IDs are not allowed."));
    EXPECT_EQ(TypedDuplicate(QStringLiteral("AB13"), QStringLiteral("Bea"), QStringLiteral("Bo")), QString());
}

// Pairs one set of file messages with the text expected from it. The set is held by pointer, so it
// must outlive the test run.
struct Unnamed {
    const FileTexts* texts;
    const char* message;
};

class ClassFolderGone : public NewStudents, public ::testing::WithParamInterface<Unnamed> {};

// Each way of adding tells in its own words that the class folder can no longer take files.
TEST_P(ClassFolderGone, SaysSoAndWritesNothing)
{
    openClassWith("\"Quorlane\"\r1\r\"A1\",\"Ray\",\"Al\",\"Al\",\"M\",\"4\",\"\",\"Grade5\"\r");
    // Removed after the class was opened, so the globals still hold a student while the disk has
    // no folder for it.
    ASSERT_TRUE(QDir(qormod::ClassPath + QStringLiteral("/7A")).removeRecursively());
    try {
        AddStudents({typed(QStringLiteral("B2"), QStringLiteral("Bo"), QStringLiteral("Bea"))}, QStringLiteral("Grade5"),
                    false, empty(), *GetParam().texts);
        FAIL();
    } catch (const platform::NilObjectException& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(GetParam().message));
    }
    // The folder must not be recreated on the way to the error.
    EXPECT_FALSE(QDir(qormod::ClassPath + QStringLiteral("/7A")).exists());
    EXPECT_EQ(qormod::StudentCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClassFolderGone,
                         ::testing::Values(Unnamed{&TypedFileTexts, "Unable to create CList.txt file."},
                                           Unnamed{&SchoolwideFileTexts, "Cannot create student folder"},
                                           Unnamed{&ClassListFileTexts, "Cannot create student file"}));

// Adds a second class, Other, as the source of templates, while 7A stays the empty target.
class CopyTemplatesTest : public NewStudents {
protected:
    FolderItem source() const { return FolderItem(qormod::ClassPath).Child(QStringLiteral("Other")); }
    void SetUp() override
    {
        // Has to run first: it resets the globals and sets the ClassPath that source() builds on.
        NewStudents::SetUp();
        // Three of the four records count as templates. S1 is an ordinary student, while "Bad
        // template" is included without a bullet or a Tem number, and its ID ../x cannot serve as
        // a file name.
        sandbox.write(QStringLiteral("Classes/Other/CList.txt"),
                      "\"Quorlane\"\r4\r\"Tem0\",\"\x95Template\",\"\",\"\",\"\",\"\",\"\",\"CB1\"\r"
                      "\"S1\",\"Lee\",\"Ann\",\"Ann\",\"F\",\"5\",\"\",\"CB1\"\r"
                      "\"Tem3\",\"\x95TEMPLATE3\",\"\",\"\",\"\",\"\",\"\",\"CB2\"\r"
                      "\"../x\",\"Bad template\",\"\",\"\",\"\",\"\",\"\",\"CB2\"\r");
        sandbox.write(QStringLiteral("Classes/Other/Tem0.stu"), "zero\r");
        sandbox.write(QStringLiteral("Classes/Other/Tem3.stu"), "three\r");
    }
    QList<CListStudent> templates() const
    {
        return TemplatesOf(ReadClassList(source().Child(QStringLiteral("CList.txt"))));
    }
};

TEST_F(CopyTemplatesTest, TickedTemplatesBecomeTheClassList)
{
    QList<CListStudent> t = templates();
    ASSERT_EQ(t.size(), 3);
    t[1].CBase = QStringLiteral("CBnew"); // relinked
    // An earlier file of the same name, which the copy is expected to replace.
    sandbox.write(QStringLiteral("Classes/7A/Tem3.stu"), "old\r");
    CopyTemplates({t[0], t[1]}, source());
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")),
              "\"Quorlane\"\r2\r\"Tem0\",\"\x95Template\",\"\",\"\",\"\",\"\",\"\",\"CB1\"\r"
              "\"Tem3\",\"\x95TEMPLATE3\",\"\",\"\",\"\",\"\",\"\",\"CBnew\"\r");
    EXPECT_EQ(classFile(QStringLiteral("Tem3.stu")), "three\r");
    EXPECT_EQ(classFile(QStringLiteral("Tem0.stu")), "zero\r");
    EXPECT_EQ(qormod::StudentCount, 2);
    EXPECT_FALSE(hasClassFile(QStringLiteral("ReportSettings.ini")));

    // An empty selection is carried out too: it writes a list with count 0 instead of keeping the
    // previous one.
    CopyTemplates({}, source());
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")), "\"Quorlane\"\r0\r");
}

// The first template is good in both attempts, yet its file must not be left in the class when the
// second one fails. An unusable ID and a missing source file give different exception types.
TEST_F(CopyTemplatesTest, AnUnsafeOrMissingTemplateCopiesNothing)
{
    const QList<CListStudent> t = templates();
    EXPECT_THROW(CopyTemplates({t[0], t[2]}, source()), platform::TypeMismatchException);
    EXPECT_FALSE(hasClassFile(QStringLiteral("CList.txt")));
    EXPECT_FALSE(hasClassFile(QStringLiteral("Tem0.stu")));
    QFile::remove(sandbox.programPath() + QStringLiteral("/Classes/Other/Tem3.stu"));
    try {
        CopyTemplates({t[0], t[1]}, source());
        FAIL();
    } catch (const platform::NilObjectException& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Tem3.stu")));
    }
    EXPECT_FALSE(hasClassFile(QStringLiteral("Tem0.stu")));
    EXPECT_EQ(qormod::StudentCount, 0);
}

TEST_F(CopyTemplatesTest, AClassFolderGoneSaysTheClassListCannotBeMade)
{
    // Read before the folder goes; the source is another class, so the failure can only come from
    // the target.
    const QList<CListStudent> t = templates();
    ASSERT_TRUE(QDir(qormod::ClassPath + QStringLiteral("/7A")).removeRecursively());
    try {
        CopyTemplates({t[0]}, source());
        FAIL();
    } catch (const platform::NilObjectException& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Error creating CList.txt file"));
    }
    EXPECT_FALSE(QDir(qormod::ClassPath + QStringLiteral("/7A")).exists());
}

} // namespace
