/*
 * Checks the qormod text helpers and module globals against literal results. parse_it and
 * countnames read their input from globals, so their tests call ResetState, fill the globals, make
 * the call and then look at anons or the returned text. The quote, caption and capitals helpers
 * take arguments instead, though checkquotes also leaves a position in QQ. The last tests pin down
 * what ResetState restores, how arrays and nil objects fail, and how ShowError words its message.
 */
#include "shared/qormod.h"
#include "support/support.h"
#include <gtest/gtest.h>

using namespace qormod;

namespace {

struct ParseCase {
    const char* text;
    const char* sex;
    const char* expected;
};

class ParseIt : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseIt, FillsNameAndGenderedPairs)
{
    ResetState();
    // Slots count from 1, so a size of 2 makes slot 2 valid. Putting the name there and not in
    // slot 1 proves that parse_it finds it through WhichStudent.
    StudentUsed = Array<QString>(2);
    StudentUsed(2) = QStringLiteral("Sam");
    WhichStudent = 2;
    Sex = QString::fromUtf8(GetParam().sex);
    anons = QString::fromUtf8(GetParam().text);
    parse_it();
    EXPECT_EQ(anons, QString::fromUtf8(GetParam().expected));
}

// F and f select the second word of a pair; M, X, ? and an empty value all give the first. Pairs
// match in exact case: he/she and He/She are filled, while He/she, HE/SHE and [NAME] pass through
// untouched.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseIt,
    ::testing::Values(
        ParseCase{"[name] shared his/her work with [Name]'s group.", "F", "Sam shared her work with Sam's group."},
        ParseCase{"[name] shared his/her work with [Name]'s group.", "M", "Sam shared his work with Sam's group."},
        ParseCase{"[name] shared his/her work with [Name]'s group.", "", "Sam shared his work with Sam's group."},
        ParseCase{"[name] shared his/her work with [Name]'s group.", "X", "Sam shared his work with Sam's group."},
        ParseCase{"He/She thanked him/her and himself/herself.", "f", "She thanked her and herself."},
        ParseCase{"He/She thanked him/her and himself/herself.", "M", "He thanked him and himself."},
        ParseCase{"His/Her boy/girl; he/she", "F", "Her girl; she"},
        ParseCase{"His/Her boy/girl; he/she", "?", "His boy; he"},
        ParseCase{"HE/SHE, He/she, Boy/Girl and [NAME]", "F", "HE/SHE, He/she, Boy/Girl and [NAME]"}));

// With no student chosen the name is empty, but the space after the placeholder stays, hence the
// leading blank in the result. The empty Sex gives the first word of the pair.
TEST(ParseIt, StudentZeroGivesAnEmptyName)
{
    ResetState();
    anons = QStringLiteral("[name] and he/she");
    parse_it();
    EXPECT_EQ(anons, QStringLiteral(" and he"));
}

struct MixedCaseCase {
    const char* name;
    const char* expected;
};

class MixedCaseTable : public ::testing::TestWithParam<MixedCaseCase> {};

TEST_P(MixedCaseTable, Capitalises)
{
    qortest::DialogScript script;
    EXPECT_EQ(MixedCase(QString::fromUtf8(GetParam().name)), QString::fromUtf8(GetParam().expected));
}

// The rows fix the limits of the rule. Capitals reach the first three words (Anna Maria De, then
// la cruz), and a hyphen counts once, so Lee-wong keeps its small w. The letter after mc is raised
// even inside a word, which turns tomcat into TomcAt, and mack becomes MacK. A letter after an
// opening bracket, or bracket and apostrophe, is raised, but an apostrophe alone does nothing:
// O'neil. A trailing hyphen and an empty name must not read past the end.
INSTANTIATE_TEST_SUITE_P(Table, MixedCaseTable,
                         ::testing::Values(MixedCaseCase{"JOHN SMITH", "John Smith"},
                                           MixedCaseCase{"anna maria de la cruz", "Anna Maria De la cruz"},
                                           MixedCaseCase{"smith-jones", "Smith-Jones"},
                                           MixedCaseCase{"mary-ann lee-wong", "Mary-Ann Lee-wong"},
                                           MixedCaseCase{"mcdonald", "McDonald"},
                                           MixedCaseCase{"macdonald", "MacDonald"},
                                           MixedCaseCase{"mack", "MacK"},
                                           MixedCaseCase{"tomcat", "TomcAt"},
                                           MixedCaseCase{"lee (bobby)", "Lee (Bobby)"},
                                           MixedCaseCase{"lee ('bobby')", "Lee ('Bobby')"},
                                           MixedCaseCase{"o'neil", "O'neil"},
                                           MixedCaseCase{" bob", " Bob"},
                                           MixedCaseCase{"ann-", "Ann-"},
                                           MixedCaseCase{"", ""}));

TEST(Quotes, AddAndStrip)
{
    EXPECT_EQ(Addquotes(QString()), QStringLiteral("\"\""));
    // QString compares null and empty as equal, so this accepts either from StripQuotes.
    EXPECT_EQ(StripQuotes(Addquotes(QString())), QString());
    EXPECT_EQ(Addquotes(QStringLiteral("Work Habits")), QStringLiteral("\"Work Habits\""));
    // Quotation marks inside the text go as well as the outer pair, while the spaces next to them
    // are kept. Text holding its own quotes therefore does not survive a round trip.
    EXPECT_EQ(StripQuotes(QStringLiteral("\" a \"quoted\" word \"")), QStringLiteral(" a quoted word "));
}

TEST(Quotes, CheckquotesSetsPositionAndWarnsOnce)
{
    ResetState();
    {
        // The inner block ends this script's life before the second one is created, so the message
        // count at the end belongs to the second call alone.
        qortest::DialogScript script;
        checkquotes(QStringLiteral("no quotes here"));
        EXPECT_EQ(QQ, 0);
        EXPECT_TRUE(script.messages().isEmpty());
    }
    qortest::DialogScript script;
    script.expectMsgBox(QStringLiteral("Your text in this area may NOT contain quotation marks.\n\n"
                                       "They will be removed when you click on OK."));
    checkquotes(QStringLiteral("abcd\"e\"f\""));
    // QQ is the place of the first quotation mark counted from 1: four letters come before it, so
    // 5. The text holds three marks but raises a single message.
    EXPECT_EQ(QQ, 5);
    EXPECT_EQ(script.messages().size(), 1);
}

TEST(Quotes, CurlyQuotesSurviveBothMappings)
{
    const QString text = QStringLiteral("\u201CHello\u201D");
    // What replacequotes produces in between is left open; the rule is that retrievequotes undoes
    // it.
    EXPECT_EQ(retrievequotes(replacequotes(text)), text);
    EXPECT_EQ(replacequotes(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(Quotes, CEKeepsWindowsAnsiTextAndReplacesTheRest)
{
    EXPECT_EQ(CE(QStringLiteral("Fran\u00E7ais \u201Coral\u201D \u00B7")), QStringLiteral("Fran\u00E7ais \u201Coral\u201D \u00B7"));
    // This character has no place in the Windows Western code page. The test asks that it be
    // changed, without fixing what replaces it.
    EXPECT_NE(CE(QStringLiteral("\u4E2D")), QStringLiteral("\u4E2D"));
}

// The count comes back as text. Of three surnames, "Template 1" and "TEMPLATES" are left out
// whatever their case, which leaves 1.
TEST(Countnames, LeavesOutTemplates)
{
    ResetState();
    EXPECT_EQ(countnames(), QStringLiteral("0"));
    StudentCount = 3;
    StudentSurname = Array<QString>(3);
    StudentSurname(1) = QStringLiteral("Smith");
    StudentSurname(2) = QStringLiteral("Template 1");
    StudentSurname(3) = QStringLiteral("TEMPLATES");
    EXPECT_EQ(countnames(), QStringLiteral("1"));
}

// One form whatever showed it, one student a student file.
TEST(StudentFilesCaption, NamesTheClassFirstAndCountsInTheSingularForOne)
{
    // Zero is no count at all but a plain title in capitals.
    EXPECT_EQ(StudentFilesCaption(QStringLiteral("Room 7"), 0), QStringLiteral("Room 7: Student Files"));
    EXPECT_EQ(StudentFilesCaption(QStringLiteral("Room 7"), 1), QStringLiteral("Room 7: 1 student file"));
    EXPECT_EQ(StudentFilesCaption(QStringLiteral("Room 7"), 2), QStringLiteral("Room 7: 2 student files"));
}

TEST(StriptoVol, TheMountPointThatHoldsThePath)
{
    ResetState();
    qortest::Sandbox sandbox;
    // The second volume is mounted inside the first, so a path on it begins with both mount points
    // and the longer one has to win.
    const QStringList volumes = sandbox.setVolumes({QStringLiteral("Disk"), QStringLiteral("Disk/Stick")});
    EXPECT_EQ(StriptoVol(volumes[0] + QStringLiteral("/Quorlane4/Comments")), volumes[0]);
    // The innermost volume holds the path, also where the path is not made yet.
    EXPECT_EQ(StriptoVol(volumes[1] + QStringLiteral("/Quorlane4/Comments")), volumes[1]);
    EXPECT_EQ(StriptoVol(volumes[1]), volumes[1]);
    // A path on no listed volume lies on a real mount point.
    platform::SetVolumes({});
    EXPECT_EQ(StriptoVol(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(StriptoVol(sandbox.programPath()), platform::VolumeOf(sandbox.programPath()).AbsolutePath());
}

// Dirties plain values, a nested array, a resized array and object references first, so that a
// global which ResetState forgets shows up as a leftover.
TEST(ModuleState, StartValuesAndReset)
{
    QorClass = QStringLiteral("Div 1");
    StudentCount = 7;
    ScomNum(3)(4) = 9;
    TopicCountMax = 25;
    Stopic.redim(25);
    Custom = true;
    tbl = New<table>();
    QorProfile = New<profile>();
    ResetState();
    EXPECT_TRUE(QorClass.isEmpty());
    EXPECT_EQ(StudentCount, 0);
    EXPECT_EQ(ScomNum(3)(4), 0);
    // Thirty slots of 75 comments are the fixed bounds that other code indexes into. Arrays sized
    // by loaded data, such as Stopic and StudentID, go back to an upper bound of 0 instead.
    EXPECT_EQ(ScomNum.ubound(), 30);
    EXPECT_EQ(ScomNum(30).ubound(), 75);
    EXPECT_EQ(SComtxt(30).ubound(), 75);
    EXPECT_EQ(CK.ubound(), 75);
    EXPECT_EQ(Scomments.ubound(), 75);
    EXPECT_EQ(RptPaper.ubound(), 7);
    EXPECT_EQ(PRsettings.ubound(), 10);
    EXPECT_EQ(CustomSubject.ubound(), 14);
    EXPECT_EQ(FormatName.ubound(), 6);
    EXPECT_EQ(Stopic.ubound(), 0);
    EXPECT_EQ(StudentID.ubound(), 0);
    EXPECT_EQ(RecordDB.ubound(), 0);
    EXPECT_FALSE(Custom);
    EXPECT_TRUE(tbl.IsNil());
    EXPECT_TRUE(QorProfile.IsNil());
    EXPECT_TRUE(Dict.IsNull());
}

TEST(ModuleState, ArrayBoundsAndNilObjects)
{
    ResetState();
    // The last element of both dimensions is valid; one step further in either, 31 outside or 76
    // inside, must throw rather than write past the array.
    EXPECT_NO_THROW(ScomNum(30)(75) = 1);
    EXPECT_THROW(ScomNum(31)(1) = 1, platform::OutOfBoundsException);
    EXPECT_THROW(SComtxt(1)(76) = QString(), platform::OutOfBoundsException);
    // ResetState left QorProfile nil. Reaching through it has to raise a catchable exception, and
    // the cast merely discards the value.
    EXPECT_THROW((void)QorProfile->ClassListDisplay, platform::NilObjectException);

    Stopic.redim(20);
    Stopic(20) = QStringLiteral("kept");
    // Growing keeps existing elements and gives new ones empty values; the loaders that enlarge
    // arrays depend on it.
    Stopic.redim(25);
    EXPECT_EQ(Stopic(20), QStringLiteral("kept"));
    EXPECT_TRUE(Stopic(25).isEmpty());
    ResetState();
}

TEST(ModuleState, ShowErrorNamesTheKindAndKeepsTheContext)
{
    ResetState();
    qortest::DialogScript script;
    // The expected boxes stand in the same order as the calls below. The part before the colon is
    // chosen by exception type, and an exception's own words follow after a blank line.
    script.expectMsgBox(QStringLiteral("Nil Object Exception: QorMod: Test"))
        .expectMsgBox(QStringLiteral("Out of Bounds: QorMod: Test"))
        .expectMsgBox(QStringLiteral("Type Mismatch: QorMod: Test"))
        .expectMsgBox(QStringLiteral("Unknown error: QorMod: Test"))
        .expectMsgBox(QStringLiteral("Unknown error: QorMod: Test\n\nx.stu is too large to read."))
        .expectMsgBox(QStringLiteral("Type Mismatch: QorMod: Test\n\nThe class list holds an impossible student count."));
    ShowError(QStringLiteral("QorMod: Test"), platform::NilObjectException());
    ShowError(QStringLiteral("QorMod: Test"), platform::OutOfBoundsException());
    ShowError(QStringLiteral("QorMod: Test"), platform::TypeMismatchException());
    // A standard exception counts as unknown, and its text "x" does not appear in the box.
    ShowError(QStringLiteral("QorMod: Test"), std::runtime_error("x"));
    // The program's own exceptions carry the words that tell the teacher what is wrong.
    ShowError(QStringLiteral("QorMod: Test"), platform::IOException(QStringLiteral("x.stu is too large to read.")));
    ShowError(QStringLiteral("QorMod: Test"),
              platform::TypeMismatchException(QStringLiteral("The class list holds an impossible student count.")));
    // ShowError leaves the context in anons, overwriting whatever the failed routine had put
    // there.
    EXPECT_EQ(anons, QStringLiteral("QorMod: Test"));
}

} // namespace
