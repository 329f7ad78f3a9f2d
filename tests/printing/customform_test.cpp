/*
 * Checks the rules behind the custom report settings without opening a dialog. Most tests call a
 * lookup function with plain values and compare the result: a district key gives its form, a saved
 * type its option, a date its list of school years. Others depend on the global qormod state, such
 * as the bullet in subject names, the working copy of the settings and the program folder. Those
 * tests set the state themselves and reset it afterwards, so that nothing carries over to the next
 * one.
 */
#include "printing/customform.h"
#include "printing/graphicsettings.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <gtest/gtest.h>

using namespace printing;

namespace {

// ---- the districts' forms

struct FormCase {
    const char* district;
    const char* title; // "" keeps the form's title
    int lockedTo, hiddenFrom;
    // The six flags stand next to each other and are filled by position in the table below, so a
    // swapped pair would compile and show up only as a failed comparison.
    bool customType, fenmark, fixedPrimary;
    bool frenchAtOpen, frenchAlways, frenchForCustom;
    const char* customCaption;
    const char* primaryCaption;
};

class DistrictForms : public testing::TestWithParam<FormCase> {};

// Compares the form found for a district key with its table row, field by field. An empty text in
// the row is an expected value too: the form must then hold an empty one.
TEST_P(DistrictForms, TitleLinesAndBoxes)
{
    const FormCase c = GetParam();
    const DistrictForm& f = FormFor(QString::fromLatin1(c.district));
    EXPECT_EQ(f.title, QString::fromLatin1(c.title));
    EXPECT_EQ(f.lockedTo, c.lockedTo);
    EXPECT_EQ(f.hiddenFrom, c.hiddenFrom);
    EXPECT_EQ(f.customType, c.customType);
    EXPECT_EQ(f.fenmarkFormats, c.fenmark);
    EXPECT_EQ(f.fixedPrimary, c.fixedPrimary);
    EXPECT_EQ(f.frenchHiddenAtOpen, c.frenchAtOpen);
    EXPECT_EQ(f.frenchAlwaysHidden, c.frenchAlways);
    EXPECT_EQ(f.frenchHiddenForCustom, c.frenchForCustom);
    EXPECT_EQ(f.customCaption, QString::fromLatin1(c.customCaption));
    EXPECT_EQ(f.primaryCaption, QString::fromLatin1(c.primaryCaption));
}

// "PELLOW" is in capitals on purpose, since the key is matched without regard to letter case. An
// unknown key such as "zzz" gives the same plain form as an empty key. The key "kvb" also has no
// title of its own, yet it differs from the plain form in two of the French flags.
INSTANTIATE_TEST_SUITE_P(
    Keys, DistrictForms,
    testing::Values(
        FormCase{"fenmark", "Quorlane - Custom Report Settings (Fenmark)", 14, 12, false, true, false, false, false,
                 false, "", ""},
        FormCase{"westhaven", "Quorlane - Custom Report Settings (Westhaven)", 7, 11, true, false, false, false, false,
                 false, "LAC/ESL", ""},
        FormCase{"hrna", "Quorlane - Custom Report Settings (H.R.N.A.)", 0, 11, false, false, false, true, true, true,
                 "", ""},
        FormCase{"band", "Quorlane - Custom Band Report Settings (Westhaven)", 0, 15, false, false, false, false, true,
                 true, "", ""},
        FormCase{"alderbrook", "Quorlane - Custom Report Settings (Alderbrook)", 0, 15, false, false, true, false,
                 false, false, "", ""},
        FormCase{"PELLOW", "Quorlane - Custom Report Settings (Pellow)", 10, 11, true, false, false, false, true, true,
                 "", ""},
        FormCase{"pemra", "Quorlane - Custom Report Settings (P.E.M.R.A.)", 4, 11, false, false, false, false, true,
                 true, "", "Grade K - 5 Progress Report"},
        FormCase{"tvj", "Quorlane - Custom Report Settings (T.V.J.)", 5, 11, true, false, false, true, false, true,
                 "", ""},
        FormCase{"kvb", "", 0, 15, false, false, false, false, true, true, "", ""},
        FormCase{"", "", 0, 15, false, false, false, false, false, false, "", ""},
        FormCase{"zzz", "", 0, 15, false, false, false, false, false, false, "", ""}));

TEST(DistrictForms, DistrictTextsAndDefaults)
{
    // Samples the fields that the table above has no column for. The school name is only required
    // to be present; its wording isn't fixed here.
    EXPECT_EQ(FormFor(QStringLiteral("pemra")).intermediateCaption, "Grade 6 - 7 Progress Report");
    EXPECT_EQ(FormFor(QStringLiteral("pellow")).defaultSubHeading, "Kindergarten");
    EXPECT_TRUE(FormFor(QStringLiteral("hrna")).altHiddenAtOpen);
    EXPECT_FALSE(FormFor(QStringLiteral("hrna")).schoolName.isEmpty());
    EXPECT_FALSE(FormFor(QStringLiteral("tvj")).altHiddenAtOpen);
    EXPECT_EQ(FormFor(QStringLiteral("westhaven")).note,
              "Note: The report printout grades grid for non-French Immersion Grade 4 students will automatically "
              "NOT display the Core French subject line.");
    EXPECT_TRUE(FormFor(QStringLiteral("fenmark")).note.isEmpty());
}

// ---- report types

TEST(ReportTypes, GenericTypesByOptionAndBack)
{
    EXPECT_EQ(GenericType(0), "Primary");
    EXPECT_EQ(GenericType(1), "Intermediate");
    EXPECT_EQ(GenericType(2), "Custom");
    EXPECT_EQ(GenericOption(QStringLiteral("intermediate")), 1);
    EXPECT_EQ(GenericOption(QStringLiteral("CUSTOM")), 2);
    // The whole word has to match: a type that merely begins with "Custom" is no generic option.
    // The result -1 means that none of the three applies, and an empty type gives it as well.
    EXPECT_EQ(GenericOption(QStringLiteral("CustomFenmarkEnrolling")), -1);
    EXPECT_EQ(GenericOption(QString()), -1);
}

TEST(ReportTypes, FenmarkFormatsChosenBySavedTypeAndFrench)
{
    struct Case {
        const char* type;
        bool french;
        int option;
    };
    // Primary and Intermediate each have two neighbouring options, the French one being 1 higher:
    // Intermediate is 2, or 3 in French. The plain type "Custom" belongs to no Fenmark format and
    // gives -1.
    for (const Case& c : {Case{"Primary", false, 0}, Case{"primary", true, 1}, Case{"Intermediate", false, 2},
                          Case{"Intermediate", true, 3}, Case{"CustomFenmarkEnrolling", true, 4},
                          Case{"CustomFenmarkNonEnrolling", false, 5}, Case{"Custom", false, -1},
                          Case{"", true, -1}}) {
        EXPECT_EQ(FenmarkOption(QString::fromLatin1(c.type), c.french), c.option) << c.type << c.french;
    }
    // Going from option to format and back must return the same number for all six, otherwise a
    // saved choice would come back as another one.
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(FenmarkOption(FenmarkFormatOf(i).type, FenmarkFormatOf(i).french), i);
    EXPECT_EQ(FenmarkFormatOf(4).type, "CustomFenmarkEnrolling");
    EXPECT_FALSE(FenmarkFormatOf(5).french);
    EXPECT_EQ(FenmarkSubHeadings(4), QStringList({"Primary Resource Room", "Intermediate Resource Room"}));
    EXPECT_EQ(FenmarkSubHeadings(5), QStringList({"English as a Second Language (ESL)", "Learning Assistance",
                                                  "Language Enhancement", "Mainstream Support"}));
    // Option 2 stands for a format without sub-headings, which gives an empty list.
    EXPECT_TRUE(FenmarkSubHeadings(2).isEmpty());
}

// ---- default subject lists

class SubjectLists : public testing::Test {
protected:
    // The bullet is set after the reset, which would otherwise overwrite it. The expected lists
    // are built from it through b(), so it must be there before a test body runs.
    void SetUp() override
    {
        qormod::ResetState();
        qormod::BULLET = QString(QChar(0x00B7));
    }
    void TearDown() override { qormod::ResetState(); }
    // Builds a sub-subject line as the lists hold it: the bullet, three spaces, then the name.
    QString b(const char* name) { return qormod::BULLET + QStringLiteral("   ") + QString::fromLatin1(name); }
};

TEST_F(SubjectLists, FenmarkIntermediate)
{
    // The lists have 14 entries, matching the highest subject slot used in this file. Eleven
    // subjects are therefore followed by three empty texts, which also clear whatever those slots
    // held before.
    EXPECT_EQ(FenmarkIntermediateSubjects(false),
              QStringList({"Language Arts", b("Reading"), b("Writing"), b("Oral Language"), "Mathematics", "Science",
                           "Social Studies", "Physical Education", "Core French Gr. 5-7", "Health and Career Ed.",
                           "Fine Arts", "", "", ""}));
    // French immersion needs the two language blocks of four lines each, drops Core French and so
    // fills all 14 entries without padding.
    EXPECT_EQ(FenmarkIntermediateSubjects(true),
              QStringList({"French Language Arts", b("Reading"), b("Writing"), b("Oral Language"),
                           "English Language Arts", b("Reading"), b("Writing"), b("Oral Language"), "Mathematics",
                           "Science", "Social Studies", "Physical Education", "Health and Career Ed.", "Fine Arts"}));
    // Spells out the bullet and the spaces, as a check that doesn't go through b().
    EXPECT_EQ(FenmarkIntermediateSubjects(false)[1], QStringLiteral("\u00b7   Reading"));
}

TEST_F(SubjectLists, WesthavenAndPellow)
{
    // With French on, French Language Arts comes second and Core French is gone. Both versions
    // have eight subjects and are padded with six empty texts.
    EXPECT_EQ(WesthavenSubjects(true),
              QStringList({"English Language Arts", "French Language Arts", "Mathematics", "Social Studies", "Science",
                           "Physical Education", "Health and Career Ed.", "Fine Arts", "", "", "", "", "", ""}));
    EXPECT_EQ(WesthavenSubjects(false),
              QStringList({"English Language Arts", "Mathematics", "Social Studies", "Science", "Physical Education",
                           "Core French", "Health and Career Ed.", "Fine Arts", "", "", "", "", "", ""}));
    // Ten subjects and four empty texts, again 14 in all.
    EXPECT_EQ(PellowIntermediateSubjects(),
              QStringList({"Reading", "Writing", "Speaking/Listening/Viewing", "Mathematics", "Science",
                           "Social Studies", "Physical Education", "Health and Career Ed.", "Fine Arts",
                           "Core French", "", "", "", ""}));
}

// ---- paper, school years, terms

TEST(SavedPaper, EnrollingIsLegalNonEnrollingKeepsTheChosenPaperOthersLetter)
{
    // The first argument is the Fenmark option. Option 4 is Legal even though Letter was chosen,
    // and option 5 alone follows the choice, with Letter when nothing is stored. The last line
    // uses -1, the value FenmarkOption returns when no format fits.
    EXPECT_EQ(SavedPaper(4, QStringLiteral("Letter")), "Legal");
    EXPECT_EQ(SavedPaper(5, QStringLiteral("Legal")), "Legal");
    EXPECT_EQ(SavedPaper(5, QStringLiteral("Letter")), "Letter");
    EXPECT_EQ(SavedPaper(5, QString()), "Letter");
    EXPECT_EQ(SavedPaper(2, QStringLiteral("Legal")), "Letter");
    EXPECT_EQ(SavedPaper(-1, QStringLiteral("Legal")), "Letter");
}

TEST(SchoolYears, RowsAroundTodayAlwaysHoldTheStoredYear)
{
    // March 2026 lies in the school year 2025 - 2026. The list holds that year, the five before it
    // and the one after, seven rows in all, with the current year at index 5.
    const QStringList rows = SchoolYearRows(QDate(2026, 3, 1), QString());
    EXPECT_EQ(rows.first(), "2020 - 2021");
    EXPECT_EQ(rows.last(), "2026 - 2027");
    EXPECT_TRUE(rows.contains("2025 - 2026"));
    EXPECT_EQ(rows.size(), 7);
    // July starts the next school year.
    EXPECT_EQ(SchoolYearRows(QDate(2013, 6, 30), QString()).at(5), "2012 - 2013");
    EXPECT_EQ(SchoolYearRows(QDate(2013, 7, 1), QString()).at(5), "2013 - 2014");

    // A stored year outside that range is put in front as an eighth row, so an old setting can
    // still be shown and isn't lost. One already in the range adds no row, and even a text that is
    // no year is kept.
    const QStringList old = SchoolYearRows(QDate(2026, 3, 1), QStringLiteral("2005 - 2006"));
    EXPECT_EQ(old.first(), "2005 - 2006");
    EXPECT_EQ(old.size(), 8);
    EXPECT_EQ(SchoolYearRows(QDate(2026, 3, 1), QStringLiteral("2023 - 2024")).size(), 7) << "no second copy";
    EXPECT_TRUE(SchoolYearRows(QDate(2026, 3, 1), QStringLiteral("year two")).contains("year two"));
}

TEST(Terms, RowOfTheStoredTerm)
{
    // Rows count from 0. An empty term selects the first row, while a text other than "1" or "2"
    // ends up in the third. "Term 1" is therefore not read as term 1.
    EXPECT_EQ(TermRow(QString()), 0);
    EXPECT_EQ(TermRow(QStringLiteral("1")), 0);
    EXPECT_EQ(TermRow(QStringLiteral("2")), 1);
    EXPECT_EQ(TermRow(QStringLiteral("3")), 2);
    EXPECT_EQ(TermRow(QStringLiteral("Term 1")), 2);
}

// ---- the working copy

TEST(CustomSettingsCopy, TakesAndGivesBackEveryEditedSetting)
{
    // Gives the settings values that can be told apart from the reset state, so that a field left
    // out of either copying direction makes a comparison fail. A setting added to CustomSettings
    // needs a line both here and among the checks below.
    qormod::ResetState();
    qormod::CustomDefault = QStringLiteral("Custom");
    qormod::CustomFrench = true;
    qormod::customAlt = true;
    qormod::CustomAltSubHeading = QStringLiteral("Sub");
    qormod::CustomSchool = QStringLiteral("School");
    qormod::CustomTeacher = QStringLiteral("Teacher");
    qormod::CustomDivision = QStringLiteral("Div");
    qormod::CustomGrade = QStringLiteral("4");
    qormod::CustomTerm = QStringLiteral("2");
    qormod::CustomYear = QStringLiteral("2024 - 2025");
    qormod::CustomPrincipal = QStringLiteral("Principal");
    qormod::CustomSubject(14) = QStringLiteral("Last");
    qormod::LACESL = true;
    qormod::FenmarkCustomReportPaper = QStringLiteral("Legal");
    qormod::ShowAdminSignatureLine = true;
    qormod::LACESLtitle = QStringLiteral("Title");
    qormod::WhichLACESLformat = true;
    // A copy by value, taken before the reset. A reference would change along with the module and
    // turn the comparisons into a value against itself.
    const qormod::State before = qormod::state;
    CustomSettings copy = CustomSettings::FromModule();
    EXPECT_EQ(copy.Subject(14), "Last");
    // The module is emptied between reading and writing back, so the values found afterwards can
    // only have come from the working copy.
    qormod::ResetState();
    copy.ToModule();
    EXPECT_EQ(qormod::CustomDefault, before.CustomDefault);
    EXPECT_EQ(qormod::CustomFrench, before.CustomFrench);
    EXPECT_EQ(qormod::customAlt, before.customAlt);
    EXPECT_EQ(qormod::CustomAltSubHeading, before.CustomAltSubHeading);
    EXPECT_EQ(qormod::CustomSchool, before.CustomSchool);
    EXPECT_EQ(qormod::CustomTeacher, before.CustomTeacher);
    EXPECT_EQ(qormod::CustomDivision, before.CustomDivision);
    EXPECT_EQ(qormod::CustomGrade, before.CustomGrade);
    EXPECT_EQ(qormod::CustomTerm, before.CustomTerm);
    EXPECT_EQ(qormod::CustomYear, before.CustomYear);
    EXPECT_EQ(qormod::CustomPrincipal, before.CustomPrincipal);
    EXPECT_EQ(qormod::CustomSubject(14), "Last");
    EXPECT_TRUE(qormod::LACESL);
    EXPECT_EQ(qormod::FenmarkCustomReportPaper, "Legal");
    EXPECT_TRUE(qormod::ShowAdminSignatureLine);
    EXPECT_EQ(qormod::LACESLtitle, "Title");
    EXPECT_TRUE(qormod::WhichLACESLformat);
    qormod::ResetState();
}

// ---- the logo dialog's rules

TEST(GraphicSettings, StartFolderFallsBackToTheProgramFolder)
{
    // The sandbox provides a program folder for the test, and the folders tried below lie inside
    // it.
    qortest::Sandbox sandbox;
    qormod::ResetState();
    // The separator and the program path have to be set by hand after the reset. The path ends in
    // a separator, as do the folders the function returns.
    qormod::SEP = QStringLiteral("/");
    qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
    const QString pictures = sandbox.programPath() + QStringLiteral("/Pictures/");
    // The Pictures folder is created but logo.png is not, since only the folder has to exist.
    QDir().mkpath(pictures);
    EXPECT_EQ(GraphicStartFolder(pictures + QStringLiteral("logo.png")), pictures) << "the file need not exist";
    // Three ways to end up in the program folder: no file stored, a file in a folder that doesn't
    // exist, and a name without a folder part.
    EXPECT_EQ(GraphicStartFolder(QString()), qormod::QorPath);
    EXPECT_EQ(GraphicStartFolder(sandbox.programPath() + QStringLiteral("/Gone/logo.png")), qormod::QorPath);
    EXPECT_EQ(GraphicStartFolder(QStringLiteral("graphics")), qormod::QorPath) << "a bare name";
    qormod::ResetState();
}

TEST(GraphicSettings, HeightOfTheChosenRow)
{
    EXPECT_EQ(GraphicHeightOf(QStringLiteral("2")), 2);
    EXPECT_EQ(GraphicHeightOf(QStringLiteral("5")), 5);
    // An empty or unreadable row falls back to a height of 3, so the caller gets a usable number
    // in these cases too.
    EXPECT_EQ(GraphicHeightOf(QString()), 3);
    EXPECT_EQ(GraphicHeightOf(QStringLiteral("x")), 3);
}

} // namespace
