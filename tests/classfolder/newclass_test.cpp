/*
 * Makes new classes in a sandbox, from a copy of the class Room12 or from a class list, and
 * compares the written files byte by byte with what is expected. A build runs in a fixed order: a
 * Build is constructed, Check may list problems before anything is made, Begin starts the work,
 * AddStudent is called for each student to be written, and Finish puts the class in place.
 * Students, paths, open class and term are shared through the qormod globals, which the fixture
 * resets around each test. Other tests cover failed builds, class names, the student list and the
 * term files.
 */
#include "classfolder/newclass.h"
#include "classfolder/termfiles.h"
#include "platform/exceptions.h"
#include "platform/textstream.h"
#include "settings/customprefs.h"
#include "shared/qormod.h"
#include "studentreport/choosermodel.h"
#include "support/support.h"
#include "text/edittext.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace newclass;
using platform::FolderItem;

namespace {

// Room12: 1 Amy Lefevre, 2 the class template, 3 Pete Olsen, 4 Ann Lee (Zoe Brown in the list).
const QByteArray kEmptyReportTail = "\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r";
// The three student lines stop after a comma, so that a test can add the comment base it expects
// as the last field.
const QByteArray kAmy = "\"10234567\",\"Lefevre\",\"Amelie\",\"Amy\",\"F\",\"5\",\"123456789\",";
const QByteArray kPete = "\"55512345\",\"Olsen\",\"Peter\",\"Pete\",\"M\",\"5\",\"987654321\",";
const QByteArray kZoe = "\"77700001\",\"Brown\",\"Zoe\",\"Zoe\",\"F\",\"5\",\"111222333\",";

// In the stored text !# stands for a line end and a leading ~ joins a line to the one before. The
// bytes 93 and 94 are the curly quotes of Windows-1252; the literal is split after the first
// because the c of the next word would be read as a hex digit.
const QByteArray kRoom12Term1 = "\"Term1Comments\"\r"
                                "\"10234567\"\r\"Amy Lefevre\"\r\"TermCommentHead\"\r"
                                "\"{\\rtf1 opening!#second line!#third line}\"\r\"TermCommentFoot\"\r\"\"\r"
                                "\"Topic>Writing\"\r\"!#begins with a line end\"\r\"Amy writes \x93" "clearly\x94.\"\r"
                                "\"~and with care.\"\r\"Topic>Reading\"\r\"Keep reading.\"\r\"EndStudent\"\r"
                                "\"55512345\"\r\"NEWFROMTEMPLATE~4B~J. Smith\"\r\"TermCommentHead\"\r"
                                "\"[name] has worked hard.\"\r\"TermCommentFoot\"\r\"\"\r\"Topic>Reading\"\r"
                                "\"He/She reads daily.\"\r\"[Name] enjoys his/her books.\"\r\"EndStudent\"\r"
                                "\"77700001\"\r\"Ann Lee\"\r\"TermCommentHead\"\r\"\"\r\"TermCommentFoot\"\r\"\"\r"
                                "\"Topic>Math\"\r\"Ann adds well.\"\r\"EndStudent\"\r";

class NewClass : public ::testing::Test {
protected:
    qortest::Sandbox sandbox;
    QByteArray grades;

    void SetUp() override
    {
        qormod::ResetState();
        qormod::ClassPath = sandbox.programPath() + QStringLiteral("/Classes");
        qormod::CommentsPath = sandbox.programPath() + QStringLiteral("/Comments");
        qormod::CListPath = sandbox.programPath() + QStringLiteral("/Clist");
        QDir().mkpath(qormod::CListPath);
        sandbox.copyFixture(QStringLiteral("studentreport/Room12"), QStringLiteral("Classes/Room12"));
        sandbox.copyFixture(QStringLiteral("commentbase/Grade 4"), QStringLiteral("Comments/Grade 4"));
        sandbox.copyFixture(QStringLiteral("commentbase/Other"), QStringLiteral("Comments/Other"));
        qormod::QorClass = QStringLiteral("Room12");
        qormod::CustomTerm = QStringLiteral("1");
        qormod::CustomTeacher = QStringLiteral("J. Smith");
        qormod::ClassPW = QStringLiteral("stored-password-form");
        qormod::BULLET = QString(QChar(0x00B7));
        // Saved only after class, term, teacher and password are set: the clone tests expect the
        // password and the following term in the Custom.txt they carry over.
        qormod::SaveCustomPrefs();
        // Two records of 162 bytes and a line end. Their content has no meaning here, as a clone
        // is expected to copy the file unchanged.
        grades = QByteArray(162, 'A') + QByteArray(162, 'B') + "\r";
        sandbox.write(QStringLiteral("Classes/Room12/Grades.rec"), grades);
        LoadClassListIntoModule(
            ReadClassList(FolderItem(qormod::ClassPath).Child(QStringLiteral("Room12")).Child(QStringLiteral("CList.txt"))));
    }
    void TearDown() override { qormod::ResetState(); }

    QByteArray file(const QString& cls, const QString& name) const
    {
        return sandbox.read(QStringLiteral("Classes/") + cls + QStringLiteral("/") + name);
    }
    QStringList classItems() const
    {
        // Hidden entries are listed too, so a working folder left behind by a build would show up
        // in the comparisons.
        return QDir(qormod::ClassPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // Builds with options 1 or 2 (or a template) as Proceed does.
    void buildAll(Mode mode, Option option, const QString& name, const QString& base, const QList<int>& ticked,
                  const QList<int>& termStudents)
    {
        Build b(mode, option, name, base);
        QList<int> writes;
        // WritesFile drops those the mode does not write, such as student 2, the class template,
        // in a clone.
        for (int s : ticked)
            if (b.WritesFile(s))
                writes << s;
        // ASSERT leaves only this helper, so after a refusal the calling test still goes on to its
        // own comparisons.
        ASSERT_TRUE(b.Check(writes).isEmpty()) << b.Check(writes).join(QStringLiteral("|")).toStdString();
        // The date is fixed, so that the result does not hang on the day the tests run.
        b.Begin(termStudents, QDate(2026, 9, 1));
        for (int s : writes)
            b.AddStudent(s);
        b.Finish();
    }
    QByteArray customWithTerm(const QByteArray& source, const QByteArray& term) const
    {
        // Custom.txt holds a label line followed by its value line. The label 10-Term has to be
        // present, because the line after its index is the one replaced.
        QList<QByteArray> lines = source.split('\r');
        const int at = lines.indexOf("10-Term");
        lines[at + 1] = "\"" + term + "\"";
        return lines.join('\r');
    }
};

TEST_F(NewClass, CloneKeepingCommentBasesCarriesTheClassByteForByte)
{
    qortest::DialogScript script;
    const QByteArray sourceCustom = file(QStringLiteral("Room12"), QStringLiteral("Custom.txt"));
    buildAll(Mode::Clone, Option::Keep, QStringLiteral("Room12 T2"), QString(), {1, 2, 3, 4}, {1, 2, 3, 4});

    const QString cls = QStringLiteral("Room12 T2");
    // Four students are ticked but the count is 3: the template gets neither a list line nor a
    // report. Each student keeps the comment base Grade 4.
    EXPECT_EQ(file(cls, QStringLiteral("CList.txt")),
              "\"Quorlane\"\r3\r" + kAmy + "\"Grade 4\"\r" + kPete + "\"Grade 4\"\r" + kZoe + "\"Grade 4\"\r");
    // A new report is the name line, the revision of the comment base (4 for Grade 4, 9 for Other)
    // and eight blank texts. The name is the used one, Amy, not Amelie.
    EXPECT_EQ(file(cls, QStringLiteral("10234567.stu")), "\"Amy Lefevre\"\r4\r" + kEmptyReportTail);
    // The new report takes its name from the class list. The old report says Ann Lee, and that
    // name stays in Term1.txt.
    EXPECT_EQ(file(cls, QStringLiteral("77700001.stu")), "\"Zoe Brown\"\r4\r" + kEmptyReportTail);
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Room12 T2/Tem1.stu")));
    EXPECT_EQ(file(cls, QStringLiteral("Heading.txt")), file(QStringLiteral("Room12"), QStringLiteral("Heading.txt")));
    EXPECT_EQ(file(cls, QStringLiteral("Grades.rec")), grades);
    // The term moves on from 1 to 2, and nothing else in the file may change.
    EXPECT_EQ(file(cls, QStringLiteral("Custom.txt")), customWithTerm(sourceCustom, "2"));
    EXPECT_TRUE(file(cls, QStringLiteral("Custom.txt")).contains("\"stored-password-form\""));
    EXPECT_EQ(file(cls, QStringLiteral("Term1.txt")), kRoom12Term1);
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Room12 T2/T1PSR.txt")));
    // The source class stays open and untouched; its list copy is refreshed.
    EXPECT_EQ(file(QStringLiteral("Room12"), QStringLiteral("Custom.txt")), sourceCustom);
    // Cloning does not open the new class, unlike a build from a class list, and the open class
    // keeps its term.
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Room12"));
    EXPECT_EQ(qormod::CustomTerm, QStringLiteral("1"));
    EXPECT_EQ(sandbox.read(QStringLiteral("Clist/Room12.txt")), file(QStringLiteral("Room12"), QStringLiteral("CList.txt")));
    EXPECT_EQ(classItems(), (QStringList{QStringLiteral("Room12"), QStringLiteral("Room12 T2")}));
    EXPECT_TRUE(script.messages().isEmpty());
}

// A clone writes its files anew from the old reports and copies only named files: entries of the
// old class named in another character set (Latin-1 here) neither stop it nor follow it, and
// nothing is left behind.
TEST_F(NewClass, ACloneOfAClassHoldingNamesInAnotherCharacterSetLeavesThemWhereTheyWere)
{
    qortest::DialogScript script;
    const QByteArray room = QFile::encodeName(qormod::ClassPath) + "/Room12/";
    // A lone byte E9 is not valid UTF-8, so these names are made as raw bytes; a QString path
    // could not carry them faithfully.
    for (const char* entry : {"Notes\xe9.txt", "Dir\xe9/R\xe9sum\xe9.stu", "Heading\xe9.txt"})
        qortest::WriteRaw(room + entry, entry);
    const std::vector<std::string> before = qortest::RawTree(qormod::ClassPath);
    {
        // Given up half-way, then made whole.
        Build dropped(Mode::Clone, Option::Keep, QStringLiteral("Dropped"), QString());
        // The Build goes out of scope without Finish, and the tree must then be the same as before
        // Begin.
        dropped.Begin({1, 2, 3, 4}, QDate(2026, 9, 1));
    }
    EXPECT_EQ(qortest::RawTree(qormod::ClassPath), before);
    buildAll(Mode::Clone, Option::Keep, QStringLiteral("Room12 T2"), QString(), {1, 2, 3, 4}, {1, 2, 3, 4});

    std::vector<std::string> oldClass;
    std::vector<std::string> newClass;
    // rfind from position 0 tests for a prefix. The blank and slash in it keep the entries of
    // Room12 itself on the old side.
    for (const std::string& entry : qortest::RawTree(qormod::ClassPath))
        (entry.rfind("Room12 T2/", 0) == 0 ? newClass : oldClass).push_back(entry);
    EXPECT_EQ(oldClass, before);
    // The new class holds only what the clone wrote: names that are text, each listed by path.
    std::vector<std::string> written{"Room12 T2/"};
    for (const QString& name : qortest::Entries(qormod::ClassPath + QStringLiteral("/Room12 T2")))
        written.push_back("Room12 T2/" + name.toStdString());
    // The vectors are compared in order, so a stray, missing or repeated entry shows as well.
    EXPECT_EQ(newClass, written);
    EXPECT_EQ(file(QStringLiteral("Room12 T2"), QStringLiteral("Heading.txt")), file(QStringLiteral("Room12"), QStringLiteral("Heading.txt")));
    EXPECT_EQ(file(QStringLiteral("Room12 T2"), QStringLiteral("10234567.stu")), "\"Amy Lefevre\"\r4\r" + kEmptyReportTail);
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(NewClass, CloneWithOneCommentBaseLinksTheTickedStudentsToIt)
{
    buildAll(Mode::Clone, Option::OneForAll, QStringLiteral("Next"), QStringLiteral("Other"), {3}, {3});
    // The comment base given to the Build replaces Grade 4 in the list line, and the 9 in the
    // report below is the revision of Other.
    EXPECT_EQ(file(QStringLiteral("Next"), QStringLiteral("CList.txt")), "\"Quorlane\"\r1\r" + kPete + "\"Other\"\r");
    EXPECT_EQ(file(QStringLiteral("Next"), QStringLiteral("55512345.stu")), "\"Pete Olsen\"\r9\r" + kEmptyReportTail);
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Next/10234567.stu")));
    // Only the ticked student's block is carried.
    const QByteArray term1 = file(QStringLiteral("Next"), QStringLiteral("Term1.txt"));
    // Pete's block comes straight after the title line, so Amy's, which stands first in the full
    // file, was left out and not merely moved.
    EXPECT_TRUE(term1.startsWith("\"Term1Comments\"\r\"55512345\"\r"));
    EXPECT_EQ(term1.count("EndStudent"), 1);
}

TEST_F(NewClass, CloneWithACommentBaseForEachStudentWritesThePicks)
{
    // The Build gets no comment base of its own here; each AddStudent brings the pick for its
    // student.
    Build b(Mode::Clone, Option::PerStudent, QStringLiteral("Picks"), QString());
    ASSERT_TRUE(b.Check({1, 4}).isEmpty());
    b.Begin({1, 4});
    // The class does not appear under its name while the build is under way; Finish puts it there.
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Picks")));
    b.AddStudent(1, QStringLiteral("Other"));
    b.AddStudent(4, QStringLiteral("Grade 4"));
    b.Finish();
    EXPECT_EQ(file(QStringLiteral("Picks"), QStringLiteral("CList.txt")),
              "\"Quorlane\"\r2\r" + kAmy + "\"Other\"\r" + kZoe + "\"Grade 4\"\r");
    EXPECT_EQ(file(QStringLiteral("Picks"), QStringLiteral("10234567.stu")), "\"Amy Lefevre\"\r9\r" + kEmptyReportTail);
    EXPECT_EQ(file(QStringLiteral("Picks"), QStringLiteral("77700001.stu")), "\"Zoe Brown\"\r4\r" + kEmptyReportTail);
    EXPECT_EQ(file(QStringLiteral("Picks"), QStringLiteral("Grades.rec")), grades);
    EXPECT_EQ(file(QStringLiteral("Picks"), QStringLiteral("Custom.txt")),
              customWithTerm(file(QStringLiteral("Room12"), QStringLiteral("Custom.txt")), "2"));
    // Pete was not ticked: his block is left out.
    QByteArray term1 = kRoom12Term1;
    const qsizetype pete = term1.indexOf("\"55512345\"");
    // The block is cut from Pete's quoted ID through his EndStudent line. The search gives the
    // start of that line, and 13 is its length: ten letters, two quotes and the line end.
    term1.remove(pete, term1.indexOf("\"EndStudent\"\r", pete) + 13 - pete);
    EXPECT_EQ(file(QStringLiteral("Picks"), QStringLiteral("Term1.txt")), term1);
}

TEST_F(NewClass, TemplateInFenmarkGathersEveryStudentAndTheirCodes)
{
    // The district is written in small letters here and with a capital in the next Fenmark test;
    // both must be recognised.
    qormod::District = QStringLiteral("fenmark");
    buildAll(Mode::Template, Option::None, QStringLiteral("Room12 Template"), QString(), {}, {1, 2, 3, 4});
    const QString cls = QStringLiteral("Room12 Template");
    // A template holds no students, so the count is 0, yet the term file below still gathers the
    // old reports.
    EXPECT_EQ(file(cls, QStringLiteral("CList.txt")), "\"Quorlane\"\r0\r");
    EXPECT_EQ(file(cls, QStringLiteral("Term1.txt")), kRoom12Term1);
    // Only Amy's old report yields codes; students without them get no line.
    EXPECT_EQ(file(cls, QStringLiteral("T1PSR.txt")), "\"10234567\",\"xxAxxxxxx\"\r");
    EXPECT_EQ(QDir(qormod::ClassPath + QStringLiteral("/") + cls).entryList(QDir::Files).filter(QStringLiteral(".stu")),
              QStringList());
}

TEST_F(NewClass, FenmarkCloneKeepsEachStudentsPerformanceCodes)
{
    qormod::District = QStringLiteral("Fenmark");
    buildAll(Mode::Clone, Option::Keep, QStringLiteral("Next"), QString(), {1}, {1});
    // In Fenmark the fifth and sixth of the eight texts, which hold the performance codes, are
    // carried over. The first clone test, without the district, expects them blank.
    EXPECT_EQ(file(QStringLiteral("Next"), QStringLiteral("10234567.stu")),
              "\"Amy Lefevre\"\r4\r\"\"\r\"\"\r\"\"\r\"\"\r\"TERM1 xxAxxxxxx TERM2 xxxxxxxxx\"\r"
              "\"TERM3 xxxxxxxxx FINAL xxxxx\"\r\"\"\r\"\"\r");
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Next/T1PSR.txt")));
}

TEST_F(NewClass, TermFileFollowsTheOpenClassTerm)
{
    // This earlier term file already lies in the source class and must come along unchanged,
    // beside the Term2.txt made from the old reports.
    sandbox.write(QStringLiteral("Classes/Room12/Term1.txt"), "\"Term1Comments\"\r");
    qormod::CustomTerm = QStringLiteral("2");
    buildAll(Mode::Clone, Option::Keep, QStringLiteral("T3"), QString(), {4}, {4});
    EXPECT_EQ(file(QStringLiteral("T3"), QStringLiteral("Term1.txt")), "\"Term1Comments\"\r");
    EXPECT_TRUE(file(QStringLiteral("T3"), QStringLiteral("Term2.txt")).startsWith("\"Term2Comments\"\r\"77700001\""));
    EXPECT_TRUE(file(QStringLiteral("T3"), QStringLiteral("Custom.txt")).contains("10-Term\r\"3\""));

    // Term 3 is the last one: the clone stays at 3 instead of moving to 4, and no Term2.txt is
    // made from reports that belong to term 3.
    qormod::CustomTerm = QStringLiteral("3");
    buildAll(Mode::Clone, Option::Keep, QStringLiteral("Later"), QString(), {4}, {4});
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Later/Term2.txt")));
    EXPECT_TRUE(file(QStringLiteral("Later"), QStringLiteral("Custom.txt")).contains("10-Term\r\"3\""));
}

TEST_F(NewClass, TheChooserAndTheTextEditorReadTheTermFile)
{
    buildAll(Mode::Clone, Option::Keep, QStringLiteral("Next"), QString(), {1, 3, 4}, {1, 3, 4});
    const QByteArray bytes = file(QStringLiteral("Next"), QStringLiteral("Term1.txt"));
    // The readers let the caller change each line; handing lines back unchanged shows the stored
    // text itself.
    const auto same = [](const QString& line) { return line; };
    // Three stored lines give two paragraphs: !# becomes a line feed, the second line follows
    // after a return, and the one with ~ is joined by a blank. The Reading topic of the same
    // student must not slip in.
    EXPECT_EQ(studentreport::TermComments(bytes, QStringLiteral("10234567"), QStringLiteral("Writing"), same),
              QString::fromUtf8("\nbegins with a line end\rAmy writes \u201Cclearly\u201D. and with care."));
    EXPECT_EQ(studentreport::TermComments(bytes, QStringLiteral("77700001"), QStringLiteral("Math"), same),
              QStringLiteral("Ann adds well."));
    // The text after TermCommentHead comes back as open and the one after TermCommentFoot as
    // close.
    const edittext::TermTexts amy = edittext::GetTermComments(
        FolderItem(qormod::ClassPath).Child(QStringLiteral("Next")).Child(QStringLiteral("Term1.txt")),
        QStringLiteral("10234567"));
    EXPECT_EQ(amy.open, QStringLiteral("{\\rtf1 opening\nsecond line\nthird line}"));
    EXPECT_EQ(amy.close, QString());
    EXPECT_EQ(edittext::GetTermComments(FolderItem(qormod::ClassPath).Child(QStringLiteral("Next")).Child(
                                            QStringLiteral("Term1.txt")),
                                        QStringLiteral("55512345"))
                  .open,
              QStringLiteral("[name] has worked hard."));
}

TEST_F(NewClass, ClassFromAClassListGetsDefaultsBlankGradesAndBecomesOpen)
{
    qormod::District = QStringLiteral("WESTHAVEN");
    qormod::CustomSchool = QStringLiteral("Hill School");
    sandbox.write(QStringLiteral("Clist/list.txt"),
                  "\"Quorlane\"\r3\r\"A1\",\"Ray\",\"Al\",\"Al\",\"M\",\"4\",\"\",\"\"\r"
                  "\"B22222222\",\"Bo\",\"Bea\",\"Bea\",\"F\",\"4\",\"\",\"\"\r"
                  "\"C3\",\"Cole\",\"Cy\",\"Cy\",\"M\",\"4\",\"\",\"\"\r");
    // Loading the list replaces the students of Room12 in the shared arrays, so from here on 1, 2
    // and 3 are Al, Bea and Cy.
    ASSERT_TRUE(LoadClassListFile(qormod::CListPath + QStringLiteral("/list.txt")));
    Build b(Mode::ClassList, Option::OneForAll, QStringLiteral("Div 4"), QStringLiteral("Other"));
    ASSERT_TRUE(b.Check({1, 2}).isEmpty());
    // There are no old reports behind a class list, hence no term students. The last day of June
    // still belongs to the school year 2025 - 2026.
    b.Begin({}, QDate(2026, 6, 30));
    b.AddStudent(1);
    b.AddStudent(2);
    b.Finish();
    const QString cls = QStringLiteral("Div 4");
    EXPECT_EQ(file(cls, QStringLiteral("Heading.txt")), "0\r\"\"\r");
    // The list keeps Bea's whole nine-character ID, while her report file and her grades record go
    // by its last eight characters, 22222222.
    EXPECT_EQ(file(cls, QStringLiteral("CList.txt")), "\"Quorlane\"\r2\r\"A1\",\"Ray\",\"Al\",\"Al\",\"M\",\"4\",\"\",\"Other\"\r"
                                                      "\"B22222222\",\"Bo\",\"Bea\",\"Bea\",\"F\",\"4\",\"\",\"Other\"\r");
    EXPECT_EQ(file(cls, QStringLiteral("A1.stu")), "\"Al Ray\"\r9\r" + kEmptyReportTail);
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/Div 4/22222222.stu")));
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Div 4/C3.stu")));
    const QByteArray blank = QByteArray(154, ' ');
    // Each record is the ID padded to 8 characters and 154 blanks, 162 in all. Cy gets one
    // although he was not ticked and has no report.
    EXPECT_EQ(file(cls, QStringLiteral("Grades.rec")),
              "A1      " + blank + "22222222" + blank + "C3      " + blank + "\r");
    const QByteArray custom = file(cls, QStringLiteral("Custom.txt"));
    EXPECT_TRUE(custom.contains("11-School Year\r\"2025 - 2026\""));
    EXPECT_TRUE(custom.contains("13-Subject3\r\"Social Studies\"\r13-Subject4\r\"Science\""));
    EXPECT_TRUE(custom.contains("13-Subject9\r\"\""));
    EXPECT_TRUE(custom.contains("6-School\r\"Hill School\""));
    EXPECT_TRUE(custom.contains("14-Report Text Font\r\"Times\"\r15-Report Text Font Size\r\"10\""));
    EXPECT_TRUE(custom.contains("1-Use Custom Report Format?\r#TRUE#"));
    // The password of the class that was open before must not pass to the new one.
    EXPECT_TRUE(custom.contains("21-CPW\r\"\""));
    // A class made from a list becomes the open class, and its list is also copied to Clist under
    // the new name.
    EXPECT_EQ(qormod::QorClass, cls);
    EXPECT_TRUE(qormod::ClassPW.isEmpty());
    EXPECT_EQ(sandbox.read(QStringLiteral("Clist/Div 4.txt")), file(cls, QStringLiteral("CList.txt")));
}

TEST_F(NewClass, WithoutADistrictANewClassPrintsTheGenericCard)
{
    sandbox.write(QStringLiteral("Clist/list.txt"), "\"Quorlane\"\r1\r\"A1\",\"Ray\",\"Al\",\"Al\",\"M\",\"4\",\"\",\"\"\r");
    ASSERT_TRUE(LoadClassListFile(qormod::CListPath + QStringLiteral("/list.txt")));
    Build b(Mode::ClassList, Option::OneForAll, QStringLiteral("Plain"), QStringLiteral("Other"));
    b.Begin({}, QDate(2026, 9, 1));
    b.AddStudent(1);
    b.Finish();
    EXPECT_FALSE(qormod::Custom);
    // No district is set in this test, and the setting is FALSE where WESTHAVEN gave TRUE above.
    EXPECT_TRUE(file(QStringLiteral("Plain"), QStringLiteral("Custom.txt")).contains("1-Use Custom Report Format?\r#FALSE#"));
}

TEST_F(NewClass, ClassListWithACommentBaseForEachStudentWritesATickedTemplateOutsideTheList)
{
    sandbox.write(QStringLiteral("Clist/list.txt"), "\"Quorlane\"\r2\r\"A1\",\"Ray\",\"Al\",\"Al\",\"M\",\"4\",\"\",\"\"\r"
                                                    "\"Tem0\",\"Template\",\"\",\"\",\"\",\"\",\"\",\"\"\r");
    ASSERT_TRUE(LoadClassListFile(qormod::CListPath + QStringLiteral("/list.txt")));
    Build b(Mode::ClassList, Option::PerStudent, QStringLiteral("Mixed"), QString());
    // With a comment base for each student a template from a class list is written, whereas a
    // clone leaves its template out.
    EXPECT_TRUE(b.WritesFile(2));
    b.Begin({}, QDate(2026, 9, 1));
    b.AddStudent(1, QStringLiteral("Other"));
    b.AddStudent(2, QStringLiteral("Grade 4"));
    b.Finish();
    // The template gets a report file but is not counted or listed, so the count is 1 though two
    // students were added.
    EXPECT_EQ(file(QStringLiteral("Mixed"), QStringLiteral("CList.txt")),
              "\"Quorlane\"\r1\r\"A1\",\"Ray\",\"Al\",\"Al\",\"M\",\"4\",\"\",\"Other\"\r");
    // The name line is used name, blank, surname. The template has no used name, so the line
    // begins with the blank.
    EXPECT_EQ(file(QStringLiteral("Mixed"), QStringLiteral("Tem0.stu")), "\" Template\"\r4\r" + kEmptyReportTail);
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Mixed"));
}

TEST_F(NewClass, AFailedBuildLeavesNothingBehindAndPutsTheModuleBack)
{
    qortest::DialogScript script;
    {
        Build b(Mode::Clone, Option::Keep, QStringLiteral("Late"), QString());
        b.Begin({1, 3}, QDate(2026, 9, 1));
        b.AddStudent(1);
        // Another class of that name appears before the build is moved into place.
        QDir().mkpath(qormod::ClassPath + QStringLiteral("/LATE"));
        EXPECT_THROW(b.Finish(), platform::IOException);
        EXPECT_FALSE(b.Started());
    }
    // Neither the name Late nor a working folder may remain, and the other class's folder is left
    // empty as it was made.
    EXPECT_EQ(classItems(), (QStringList{QStringLiteral("LATE"), QStringLiteral("Room12")}));
    EXPECT_TRUE(QDir(qormod::ClassPath + QStringLiteral("/LATE")).isEmpty());
    {
        // An old report that cannot be read for the previous-term file fails the build at its
        // end, after the new reports were written.
        QFile report(qormod::ClassPath + QStringLiteral("/Room12/55512345.stu"));
        // One byte over the limit is enough for the report to be refused when Finish reads it.
        ASSERT_TRUE(report.resize(platform::ClassFileMaxBytes + 1));
        Build b(Mode::Clone, Option::Keep, QStringLiteral("Huge"), QString());
        b.Begin({1, 3}, QDate(2026, 9, 1));
        b.AddStudent(1);
        b.AddStudent(3);
        EXPECT_THROW(b.Finish(), platform::IOException);
        EXPECT_FALSE(b.Started());
    }
    {
        // Given up while the old reports are still being read.
        Build b(Mode::Clone, Option::Keep, QStringLiteral("Dropped"), QString());
        // Leaving the block destroys the Build before Finish was reached, which has to clear away
        // what Begin made.
        b.Begin({1, 2, 3, 4}, QDate(2026, 9, 1));
    }

    sandbox.write(QStringLiteral("Clist/list.txt"), "\"Quorlane\"\r1\r\"A1\",\"Ray\",\"Al\",\"Al\",\"M\",\"4\",\"\",\"\"\r");
    ASSERT_TRUE(LoadClassListFile(qormod::CListPath + QStringLiteral("/list.txt")));
    {
        Build b(Mode::ClassList, Option::OneForAll, QStringLiteral("Gone"), QStringLiteral("Other"));
        b.Begin({}, QDate(2026, 9, 1));
        // The comment base loses its index part-way: the student file is not written.
        QFile::remove(qormod::CommentsPath + QStringLiteral("/Other/Topics.txt"));
        EXPECT_THROW(b.AddStudent(1), platform::NilObjectException);
    }
    EXPECT_EQ(classItems(), (QStringList{QStringLiteral("LATE"), QStringLiteral("Room12")}));
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Room12"));
    EXPECT_EQ(qormod::ClassPW, QStringLiteral("stored-password-form"));
    // Student 1 now comes from list.txt, where the comment base is blank. The failed build may not
    // leave its own choice, Other, in the shared array.
    EXPECT_EQ(qormod::StudentCBase(1), QString());
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(NewClass, CommentBaseRevisionLeavesTheSignatureLine)
{
    qortest::DialogScript script;
    // Besides returning the revision, the call leaves it in CBVersion and the first line of the
    // index in anons.
    EXPECT_EQ(GetCBVersion(QStringLiteral("Grade 4")), 4);
    EXPECT_EQ(qormod::CBVersion, 4);
    EXPECT_EQ(qormod::anons, QStringLiteral("Quorlane 2.0"));
    // Any first line is kept as it stands, quotes too; the revision still counts.
    sandbox.write(QStringLiteral("Comments/Odd/Topics.txt"), "\"Quorlane\"\r12 topics\r");
    // The revision is the number that begins the second line, so 12 topics gives 12.
    EXPECT_EQ(GetCBVersion(QStringLiteral("Odd")), 12);
    EXPECT_EQ(qormod::anons, QStringLiteral("\"Quorlane\""));
    // A missing index says so and keeps the revision from before.
    script.expectMsgBox(QStringLiteral("File Error ... Can't find Comment Base topics file"));
    // On failure the result is nullopt. A caller that went on to read CBVersion would get the 12
    // of the comment base before.
    EXPECT_EQ(GetCBVersion(QStringLiteral("Gone")), std::nullopt);
    EXPECT_EQ(qormod::CBVersion, 12);
}

TEST_F(NewClass, CheckRefusesBeforeAnythingIsMade)
{
    // IDs count by their last eight characters, so this one becomes 55512345 and clashes with
    // Pete's.
    qormod::StudentID(1) = QStringLiteral("XX55512345");
    qormod::StudentCBase(4) = QStringLiteral("Gone");
    Build b(Mode::Clone, Option::Keep, QStringLiteral("room12"), QString());
    const QStringList problems = b.Check({1, 3, 4});
    // Check does not stop at its first finding: the name comes first, then the students in the
    // order given.
    ASSERT_EQ(problems.size(), 3) << problems.join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(problems[0], QStringLiteral("There is already a class named room12."));
    EXPECT_TRUE(problems[1].startsWith(QStringLiteral("The Student ID, 55512345, is already in use for Amy Lefevre")));
    EXPECT_EQ(problems[2],
              QStringLiteral("File Error ... Can't find Comment Base topics file of the comment base \"Gone\" (Zoe Brown)."));
    EXPECT_EQ(classItems(), QStringList{QStringLiteral("Room12")});
}

struct NameCase {
    const char* typed;
    bool accepted;
};

// Taking the fixture as a base gives each case a fresh sandbox holding Room12, so that taken names
// can be tried.
class NewClassName : public NewClass, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NewClassName, OnlyLettersDigitsAndBlanksNotTaken)
{
    // A plain file takes a name just as a folder does.
    sandbox.write(QStringLiteral("Classes/notes"), "a file");
    QDir().mkpath(qormod::ClassPath + QStringLiteral("/Hidden Class"));
    // The typed text is trimmed and cut before it is judged, as the outer blanks and the 30
    // characters in the accepted cases need.
    const QString name = FolderName(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(NameProblem(name).isEmpty(), GetParam().accepted) << GetParam().typed;
}

// A taken name is refused whatever its case, and the accented letter shows that only plain letters
// pass.
INSTANTIATE_TEST_SUITE_P(Names, NewClassName,
                         ::testing::Values(NameCase{"  Room 14  ", true}, NameCase{"ROOM12", false},
                                           NameCase{" room12 ", false}, NameCase{"NOTES", false},
                                           NameCase{"hidden class", false}, NameCase{"a-b", false},
                                           NameCase{"..", false}, NameCase{"Caf\xc3\xa9", false},
                                           NameCase{"A23456789012345678901234567890", true}));

TEST(NewClassNames, FolderNameTrimsAndCutsTo26)
{
    EXPECT_EQ(FolderName(QStringLiteral("  Grade 7 ")), QStringLiteral("Grade 7"));
    // The 30 characters typed are cut after the 26th, the digit 6.
    EXPECT_EQ(FolderName(QStringLiteral("A23456789012345678901234567890")), QStringLiteral("A2345678901234567890123456"));
}

// The day is part of the case, so the suggestions can be tried at the turn of the school year.
struct Suggestion {
    const char* teacher;
    const char* district;
    QDate today;
    const char* expected;
};

class SuggestedNames : public ::testing::TestWithParam<Suggestion> {};

TEST_P(SuggestedNames, DivisionTermYearsAndTeacher)
{
    const Suggestion& s = GetParam();
    EXPECT_EQ(SuggestedName(QStringLiteral("12"), QString::fromUtf8(s.teacher), QString::fromUtf8(s.district), s.today),
              QString::fromUtf8(s.expected));
}

// July begins a new school year: 30 June 2014 gives T2 1314 and 1 July gives T1 1415. Fenmark
// leaves out the teacher. The last case is cut at 26 characters, which takes the end off Emmerson.
INSTANTIATE_TEST_SUITE_P(
    Names, SuggestedNames,
    ::testing::Values(Suggestion{"SMITH", "", QDate(2013, 10, 1), "Div12 T1 1314 Smith"},
                      Suggestion{"SMITH", "", QDate(2014, 3, 1), "Div12 T2 1314 Smith"},
                      Suggestion{"SMITH", "", QDate(2014, 7, 1), "Div12 T1 1415 Smith"},
                      Suggestion{"SMITH", "", QDate(2014, 6, 30), "Div12 T2 1314 Smith"},
                      Suggestion{"Mrs. Jones", "westhaven", QDate(2013, 10, 1), "Div12 T1 1314 Jones"},
                      Suggestion{"Mrs. Jones", "fenmark", QDate(2013, 10, 1), "Div12 T1 1314"},
                      Suggestion{"WILLIAMS", "", QDate(2013, 10, 1), "Div12 T1 1314 Williams"},
                      Suggestion{"Ms/Brown-Emmerson", "", QDate(2013, 10, 1), "Div12 T1 1314  brown-Emmer"}));

TEST_F(NewClass, StudentListShowsGradesOfASplitClassAndNeverTicksTemplates)
{
    StudentList list;
    list.Fill();
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Text(0), QStringLiteral("Lefevre, Amelie"));
    EXPECT_FALSE(list.SplitClass());
    list.CheckAll();
    // Rows count from 0 and students from 1, so row 1 is student 2, the template. CheckAll passes
    // over it, and the caption says 3 of 4.
    EXPECT_FALSE(list.Ticked(1));
    EXPECT_EQ(list.CountCaption(), QStringLiteral("3 students checked"));
    // The search begins at the given row itself: row 1 is not ticked, so the answer is 2. With no
    // tick left it is -1.
    EXPECT_EQ(list.NextTicked(1), 2);
    list.Clear();
    EXPECT_EQ(list.NextTicked(0), -1);

    // One student in grade 4 among grade 5 makes the class split, and the rows then begin with the
    // grade.
    qormod::StudentGrade(4) = QStringLiteral("4");
    list.Fill();
    EXPECT_TRUE(list.SplitClass());
    EXPECT_EQ(list.Text(3), QStringLiteral("4-Brown, Zoe"));
    EXPECT_EQ(list.CountCaption(), QStringLiteral("0 students checked"));
}

TEST_F(NewClass, AClassListOfAnotherKindLeavesTheStudentsAsTheyWere)
{
    qortest::DialogScript script;
    script.expectMsgBox(QStringLiteral(
        "This class was created with an earlier version of Quorlane.  It cannot be loaded into Quorlane 4."));
    sandbox.write(QStringLiteral("Clist/old.txt"), "\"Quorlane3\"\r1\r\"A1\",\"Ray\",\"Al\",\"Al\",\"M\",\"4\",\"\",\"\"\r");
    EXPECT_FALSE(LoadClassListFile(qormod::CListPath + QStringLiteral("/old.txt")));
    // A refused list must not touch the arrays: the four students of Room12 are still there.
    EXPECT_EQ(qormod::StudentCount, 4);
    // The whole first field decides. Quorlane32 is accepted although it begins with the refused
    // Quorlane3.
    sandbox.write(QStringLiteral("Clist/v3.txt"), "\"Quorlane32\"\r1\r\"A1\",\"Ray\",\"Al\",\"Al\",\"M\",\"4\",\"\",\"\"\r");
    EXPECT_TRUE(LoadClassListFile(qormod::CListPath + QStringLiteral("/v3.txt")));
    EXPECT_EQ(qormod::StudentCount, 1);
}

struct CodesCase {
    const char* term;
    const char* comment3;
    const char* expected; // nullptr: no codes
};

class PerformanceCodes : public ::testing::TestWithParam<CodesCase> {};

TEST_P(PerformanceCodes, TakenFromPsrCommentThree)
{
    // The result is an optional, so that no codes can be told apart from codes not yet filled in.
    const auto codes = termfiles::PerformanceCodes(QString::fromLatin1(GetParam().term),
                                                   QString::fromLatin1(GetParam().comment3));
    if (GetParam().expected)
        EXPECT_EQ(codes, QString::fromLatin1(GetParam().expected));
    else
        EXPECT_FALSE(codes.has_value());
}

// Term 1 takes the nine characters after TERM1, whatever the case of the label, and nine x still
// count as codes. Term 2 needs both parts and gives them with their labels; term 3 gets nothing
// from this comment.
INSTANTIATE_TEST_SUITE_P(
    Codes, PerformanceCodes,
    ::testing::Values(CodesCase{"1", "TERM1 xxxxxxxxx TERM2 xxxxxxxxx", "xxxxxxxxx"},
                      CodesCase{"1", "term1 ABCDEFGHI TERM2 xxxxxxxxx", "ABCDEFGHI"}, CodesCase{"1", "", nullptr},
                      CodesCase{"2", "TERM1 ABCDEFGHI TERM2 JKLMNOPQR", "TERM1 ABCDEFGHI TERM2 JKLMNOPQR"},
                      CodesCase{"2", "TERM1 ABCDEFGHI", nullptr}, CodesCase{"3", "TERM1 ABCDEFGHI TERM2 x", nullptr}));

TEST(TermFiles, GrowWithTheReportAndTheClass)
{
    stufile::Report r;
    r.nameLine = QStringLiteral("Ann Lee");
    stufile::Topic t;
    t.title = QStringLiteral("TMath");
    for (int i = 1; i <= 600; ++i)
        t.comments << stufile::Comment{i, QStringLiteral("comment ") + QString::number(i)};
    r.topics << t;
    const QStringList block = termfiles::StudentBlock(QStringLiteral("A1"), r);
    // Six lines hold the ID, the name and the opening and closing texts with their labels, one
    // holds the topic, and 600 hold the comments. EndStudent is not part of the block, so the last
    // comment ends it.
    ASSERT_EQ(block.size(), 6 + 1 + 600);
    EXPECT_EQ(block.last(), QStringLiteral("comment 600"));
    QList<termfiles::CodeLine> lines;
    for (int i = 1; i <= 40; ++i)
        lines << termfiles::CodeLine{QString::number(i), QStringLiteral("xxxxxxxxx")};
    EXPECT_EQ(termfiles::WritePerformanceCodes(lines).count('\r'), 40);
    // Without any blocks the file is just its title line.
    EXPECT_EQ(termfiles::WriteTermComments(2, {}), "\"Term2Comments\"\r");
}

} // namespace
