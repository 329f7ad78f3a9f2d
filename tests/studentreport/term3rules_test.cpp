/*
 * Runs two tables of class settings through the rules for the term 3 button and checks the
 * captions, markers and button states that come out. Each row holds a Settings value, and apply()
 * writes it into the qormod globals, since ApplySetupRules and Term3Relabel take no settings as
 * arguments. A test body therefore applies the row first, calls the rule next and resets the
 * globals last. The first table looks at a ReportButtons after ApplySetupRules, the second at the
 * caption and marker that Term3Relabel returns. The same settings can expect Marker::Neutral in
 * one table and Marker::Unchanged in the other, so the tables can't be merged.
 */
#include "shared/qormod.h"
#include "studentreport/term3rules.h"
#include <gtest/gtest.h>

using namespace studentreport;

namespace {

// The class settings and PSR values of one case.
struct Settings {
    // The rows below fill these fields by name and leave the rest at the defaults given here.
    // Designated initializers must follow the order of declaration, so moving a field (say c2
    // before year) stops rows that name both from compiling. A constructor would do the same, as
    // Settings must stay an aggregate.
    const char* district = "";
    const char* type = "";
    const char* term = "";
    const char* sub = "";
    const char* grade = "";
    const char* year = "";
    const char* c1 = "";
    const char* c2 = "";
    const char* c3 = "";
    const char* c4 = "";
    // True here, so a row runs with a custom format unless it says otherwise; only the first two
    // rows of the setup table turn it off.
    bool custom = true;
    bool tem = false;
    bool lacesl = false;

    void apply() const
    {
        // The reset comes before the assignments: it clears what an earlier case left in globals
        // this struct doesn't carry, and run later it would wipe the values just set.
        qormod::ResetState();
        qormod::District = QString::fromUtf8(district);
        qormod::CustomDefault = QString::fromUtf8(type);
        qormod::CustomTerm = QString::fromUtf8(term);
        qormod::CustomAltSubHeading = QString::fromUtf8(sub);
        qormod::PSRGrade = QString::fromUtf8(grade);
        qormod::PSRYear = QString::fromUtf8(year);
        qormod::PSRComment1 = QString::fromUtf8(c1);
        qormod::PSRComment2 = QString::fromUtf8(c2);
        qormod::PSRComment3 = QString::fromUtf8(c3);
        qormod::PSRComment4 = QString::fromUtf8(c4);
        qormod::Custom = custom;
        qormod::Tem = tem;
        qormod::LACESL = lacesl;
    }
};

// An x stands for no choice. With this string the term 1 rows expect Marker::Missing; with the A
// in the third place of kT1Chosen they expect Marker::Hidden and a starred caption.
const char* kT1Empty = "TERM1 xxxxxxxxx TERM2 xxxxxxxxx";
const char* kT1Chosen = "TERM1 xxAxxxxxx TERM2 xxxxxxxxx";
// Has its one choice under TERM2. In term 2 this gives the starred caption, while kT1Chosen in
// term 2 still counts as missing: a choice made for term 1 doesn't answer for term 2.
const char* kT2Chosen = "TERM1 xxxxxxxxx TERM2 xxxxxxxBx";
// Has a term 3 choice but nothing under FINAL. Even with grade, year and kT1Chosen set, the term 3
// rows expect Marker::Missing; kT3Final, with an A under FINAL as well, completes the entry.
const char* kT3Only = "TERM3 Axxxxxxxx FINAL xxxxx";
const char* kT3Final = "TERM3 Axxxxxxxx FINAL Axxxx";

// One row of the setup table, filled by position. The last two flags are both bool, so swapping
// them still compiles and quietly checks the wrong button state.
struct SetupCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores, as GoogleTest asks.
    const char* name;
    Settings s;
    const char* caption;
    bool enabled;
    Marker marker;
    bool gradesVisible;
    bool gradesEnabled;
};

class SetupRules : public ::testing::TestWithParam<SetupCase> {};

TEST_P(SetupRules, CaptionMarkerAndButtons)
{
    const SetupCase& c = GetParam();
    c.s.apply();
    // Made afresh for each row, so a member the rules leave alone is compared at its initial value
    // and not at one from the row before.
    ReportButtons b;
    ApplySetupRules(b);
    // EXPECT and not ASSERT, so one run lists each member that differs, and a mismatch doesn't
    // leave the body before the reset at its end.
    EXPECT_EQ(b.term3Caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(b.term3Enabled, c.enabled);
    EXPECT_EQ(b.marker, c.marker);
    EXPECT_EQ(b.gradesVisible, c.gradesVisible);
    EXPECT_EQ(b.gradesEnabled, c.gradesEnabled);
    // The globals outlive the test, so without this the row's district and term would still be set
    // for whatever test runs next in the process.
    qormod::ResetState();
}

// A star at the front of a caption goes with a finished entry: westhaven Primary in term 3 with
// grade 5 and year 2027 expects "* Grade Assignment-Term 3". Captions are compared to the letter,
// spaces round the hyphen included: the fenmark enrolling room expects "Grade Assignment-Term 3"
// while grade and year are missing, but "* Grade Assignment - Term 3" once both are given. The
// lambda at the end names each test after its row, as in
// Term3/SetupRules.CaptionMarkerAndButtons/NoCustomFormat, which is what a test filter has to
// match.
INSTANTIATE_TEST_SUITE_P(
    Term3, SetupRules,
    ::testing::Values(
        SetupCase{"NoCustomFormat", {.district = "tvj", .custom = false}, "PSR Comment - Term 3", false,
                  Marker::Neutral, false, true},
        SetupCase{"PemraDisablesEvenWithoutFormat", {.district = "PEMRA", .custom = false}, "PSR Comment - Term 3",
                  false, Marker::Neutral, false, false},
        SetupCase{"WesthavenIntermediateTerm2", {.district = "westhaven", .type = "Intermediate", .term = "2"},
                  "Grade Assignment-Term 3", false, Marker::Neutral, true, true},
        SetupCase{"WesthavenTerm3Complete",
                  {.district = "westhaven", .type = "Primary", .term = "3", .grade = "5", .year = "2027"},
                  "* Grade Assignment-Term 3", true, Marker::Neutral, false, true},
        SetupCase{"OtherPrimaryTerm3WithComment",
                  {.district = "band", .type = "Primary", .term = "3", .grade = "5", .year = "2027", .c2 = "x"},
                  "* PSR Comment-Term3", true, Marker::Neutral, false, true},
        SetupCase{"PellowPrimaryShowsGrades", {.district = "pellow", .type = "PRIMARY", .term = "1"},
                  "PSR Comment-Term 3", false, Marker::Neutral, true, true},
        SetupCase{"AlderbrookTerm3StaysDisabled", {.district = "alderbrook", .type = "Primary", .term = "3"},
                  "PSR Comment-Term 3", false, Marker::Neutral, false, false},
        SetupCase{"TemplateTerm3", {.district = "tvj", .type = "Primary", .term = "3", .tem = true},
                  "Grade Assignment-Term 3", false, Marker::Neutral, false, false},
        SetupCase{"FenmarkEnrollingIntermediateRoomMissing",
                  {.district = "fenmark", .type = "CustomFenmarkEnrolling", .term = "3",
                   .sub = "Intermediate Resource Room"},
                  "Grade Assignment-Term 3", true, Marker::Missing, false, true},
        SetupCase{"FenmarkEnrollingIntermediateRoomComplete",
                  {.district = "fenmark", .type = "CustomFenmarkEnrolling", .term = "3",
                   .sub = "Intermediate Resource Room", .grade = "5", .year = "2027"},
                  "* Grade Assignment - Term 3", true, Marker::Neutral, false, true},
        SetupCase{"FenmarkIntermediateTerm3Missing", {.district = "fenmark", .type = "Intermediate", .term = "3"},
                  "Grade Assignment-Term 3", true, Marker::Missing, true, true},
        SetupCase{"FenmarkPrimaryTerm1Missing", {.district = "fenmark", .type = "Primary", .term = "1", .c3 = kT1Empty},
                  "Performance Comments", true, Marker::Missing, false, true},
        SetupCase{"FenmarkPrimaryTerm1Empty", {.district = "fenmark", .type = "Primary", .term = "1"},
                  "Performance Comments", true, Marker::Missing, false, true},
        SetupCase{"FenmarkPrimaryTerm1Chosen", {.district = "fenmark", .type = "Primary", .term = "1", .c3 = kT1Chosen},
                  "* Performance Comments", true, Marker::Hidden, false, true},
        SetupCase{"FenmarkPrimaryTerm2OnlyTerm1Chosen",
                  {.district = "fenmark", .type = "Primary", .term = "2", .c3 = kT1Chosen},
                  "Performance Comments", true, Marker::Missing, false, true},
        SetupCase{"FenmarkPrimaryTerm3EmptyCodes", {.district = "fenmark", .type = "Primary", .term = "3"},
                  "* Performance/PSR Comments", true, Marker::Hidden, false, true},
        SetupCase{"FenmarkPrimaryTerm3FinalMissing",
                  {.district = "fenmark", .type = "Primary", .term = "3", .grade = "5", .year = "2027",
                   .c3 = kT1Chosen, .c4 = kT3Only},
                  "Performance/PSR Comments", true, Marker::Missing, false, true},
        SetupCase{"FenmarkPrimaryTerm3Complete",
                  {.district = "fenmark", .type = "Primary", .term = "3", .grade = "5", .year = "2027",
                   .c3 = kT1Chosen, .c4 = kT3Final},
                  "* Performance/PSR Comments", true, Marker::Hidden, false, true},
        SetupCase{"FenmarkOtherTerm", {.district = "fenmark", .type = "Primary", .term = "4"},
                  "Performance Comments", true, Marker::Neutral, false, true}),
    [](const ::testing::TestParamInfo<SetupCase>& info) { return std::string(info.param.name); });

// One row of the relabel table. It has no button flags, because a Term3Label is checked for its
// caption and marker alone.
struct RelabelCase {
    const char* name;
    Settings s;
    const char* caption; // "" leaves the caption
    // Marker::Unchanged is expected only in this table; no setup row uses it.
    Marker marker;
};

class Relabel : public ::testing::TestWithParam<RelabelCase> {};

TEST_P(Relabel, AfterThePSRChooser)
{
    const RelabelCase& c = GetParam();
    c.s.apply();
    // The rule is handed no buttons: it reads the globals just applied and returns what the label
    // should become, so the row checks the answer and not a changed button.
    const Term3Label l = Term3Relabel();
    EXPECT_EQ(l.caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(l.marker, c.marker);
    qormod::ResetState();
}

// What earns the star depends on the district. For tvj a first comment does and a second alone
// doesn't; for westhaven a grade without a year doesn't. For band, Intermediate needs grade and
// year, while Primary with both still lacks the star until a comment is there. The fenmark rows
// also show that a capital X counts as no choice, just like the small one.
INSTANTIATE_TEST_SUITE_P(
    Term3, Relabel,
    ::testing::Values(
        RelabelCase{"FenmarkPrimaryTerm1Empty", {.district = "fenmark", .type = "Primary", .term = "1", .c3 = kT1Empty},
                    "Performance Comments", Marker::Missing},
        RelabelCase{"FenmarkPrimaryTerm1Chosen", {.district = "fenmark", .type = "Primary", .term = "1", .c3 = kT1Chosen},
                    "* Performance Comments", Marker::Hidden},
        RelabelCase{"FenmarkPrimaryTerm2OnlyTerm1Chosen",
                    {.district = "fenmark", .type = "Primary", .term = "2", .c3 = kT1Chosen}, "Performance Comments",
                    Marker::Missing},
        RelabelCase{"FenmarkPrimaryTerm2Chosen", {.district = "fenmark", .type = "Primary", .term = "2", .c3 = kT2Chosen},
                    "* Performance Comments", Marker::Hidden},
        RelabelCase{"CapitalXCountsAsEmpty",
                    {.district = "fenmark", .type = "Primary", .term = "1", .c3 = "TERM1 XXXXXXXXX TERM2 xxxxxxxxx"},
                    "Performance Comments", Marker::Missing},
        RelabelCase{"FenmarkPrimaryTerm3Empty", {.district = "fenmark", .type = "Primary", .term = "3"},
                    "* Performance/PSR Comments", Marker::Hidden},
        RelabelCase{"FenmarkPrimaryTerm3NoFinal",
                    {.district = "fenmark", .type = "Primary", .term = "3", .grade = "5", .year = "2027",
                     .c3 = kT1Chosen, .c4 = kT3Only},
                    "Performance/PSR Comments", Marker::Missing},
        RelabelCase{"FenmarkIntermediateTerm1", {.district = "fenmark", .type = "Intermediate", .term = "1"}, "",
                    Marker::Unchanged},
        RelabelCase{"FenmarkIntermediateTerm3NoYear",
                    {.district = "fenmark", .type = "Intermediate", .term = "3", .grade = "5"},
                    "Grade Assignment-Term 3", Marker::Missing},
        RelabelCase{"FenmarkIntermediateTerm3Complete",
                    {.district = "fenmark", .type = "Intermediate", .term = "3", .grade = "5", .year = "2027"},
                    "* Grade Assignment-Term 3", Marker::Unchanged},
        RelabelCase{"FenmarkEnrollingOtherRoom",
                    {.district = "fenmark", .type = "CustomFenmarkEnrolling", .term = "3", .sub = "Primary Resource Room"},
                    "", Marker::Unchanged},
        RelabelCase{"FenmarkEnrollingIntermediateRoom",
                    {.district = "fenmark", .type = "CustomFenmarkEnrolling", .term = "3",
                     .sub = "Intermediate Resource Room", .grade = "5", .year = "2027"},
                    "* Grade Assignment - Term 3", Marker::Unchanged},
        RelabelCase{"FenmarkOtherTerm", {.district = "fenmark", .type = "Primary", .term = ""}, "Performance Comments",
                    Marker::Unchanged},
        RelabelCase{"TvjOnlyComment2", {.district = "tvj", .c2 = "x"}, "PSR Comment - Term 3", Marker::Unchanged},
        RelabelCase{"TvjComment1", {.district = "TVJ", .c1 = "x"}, "* PSR Comment - Term 3", Marker::Unchanged},
        RelabelCase{"WesthavenGradeNoYear", {.district = "westhaven", .grade = "5"}, "Grade Assignment - Term 3",
                    Marker::Unchanged},
        RelabelCase{"OtherIntermediate", {.district = "band", .type = "Intermediate", .grade = "5", .year = "2027"},
                    "* Grade Assignment - Term 3", Marker::Unchanged},
        RelabelCase{"OtherPrimaryNoComment", {.district = "band", .type = "Primary", .grade = "5", .year = "2027"},
                    "PSR Comment - Term 3", Marker::Unchanged},
        RelabelCase{"OtherPrimaryWithComment",
                    {.district = "band", .type = "Primary", .grade = "5", .year = "2027", .c1 = "x"},
                    "* PSR Comment - Term 3", Marker::Unchanged}),
    [](const ::testing::TestParamInfo<RelabelCase>& info) { return std::string(info.param.name); });

} // namespace
