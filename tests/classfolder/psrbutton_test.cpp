/*
 * Checks which caption and enabled state the export button gets for a district, class type,
 * sub-heading and term. Each table row puts these into qormod's globals, hands PSRExportButtonFor
 * the button's present state and compares both fields of the result. The globals are shared by the
 * whole process, so they are reset before and after every row.
 */
#include "classfolder/psrbutton.h"
#include "shared/qormod.h"
#include <gtest/gtest.h>

namespace {

struct PSRCase {
    const char* name;
    const char* district;
    const char* type;
    const char* sub;
    const char* term;
    const char* caption;
    bool enabled;
};

class PSRExportCaption : public ::testing::TestWithParam<PSRCase> {};

TEST_P(PSRExportCaption, FollowsDistrictTypeAndTerm)
{
    const PSRCase& c = GetParam();
    qormod::ResetState();
    qormod::District = QString::fromUtf8(c.district);
    qormod::CustomDefault = QString::fromUtf8(c.type);
    qormod::CustomAltSubHeading = QString::fromUtf8(c.sub);
    qormod::CustomTerm = QString::fromUtf8(c.term);
    // The button goes in enabled, so a row with kUnchanged and true expects it back as it was, and
    // one with kUnchanged and false expects just the disabling.
    const PSRExportButton b = PSRExportButtonFor({QStringLiteral("Export PSR Data - Term 3"), true});
    EXPECT_EQ(b.caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(b.enabled, c.enabled);
    qormod::ResetState();
}

// Must stay the same text as the caption passed in above, or the rows for an untouched caption
// fail.
const char* kUnchanged = "Export PSR Data - Term 3";

// The row in capitals expects the same result as ordinary spelling would give: case does not count
// in the district, type or sub-heading.
INSTANTIATE_TEST_SUITE_P(
    Classfolder, PSRExportCaption,
    ::testing::Values(
        PSRCase{"FenmarkIntermediate3", "fenmark", "Intermediate", "", "3", "Export Term 3/PSR Grades", true},
        PSRCase{"FenmarkPrimary2", "fenmark", "Primary", "", "2", "Export Term 2 Performance Comments", true},
        PSRCase{"FenmarkCustom1", "fenmark", "Custom", "", "1", "Export Term 1 Grades", true},
        PSRCase{"FenmarkCustom3", "fenmark", "Custom", "", "3", "Export Term 3 Performance Comments/PSR", true},
        PSRCase{"EnrollingPrimaryRoom1", "fenmark", "CustomFenmarkEnrolling", "Primary Resource Room", "1",
                "Export Term 1 Performance Comments", true},
        PSRCase{"EnrollingIntermediateRoom3", "FENMARK", "CUSTOMFENMARKENROLLING", "INTERMEDIATE RESOURCE ROOM", "3",
                "Export Term 3/PSR Grades", true},
        PSRCase{"NonEnrolling", "fenmark", "CustomFenmarkNonEnrolling", "", "3", kUnchanged, false},
        PSRCase{"Alderbrook3", "alderbrook", "Primary", "", "3", kUnchanged, false},
        PSRCase{"Tvj3", "tvj", "Primary", "", "3", kUnchanged, true},
        PSRCase{"Tvj1", "tvj", "Primary", "", "1", kUnchanged, false},
        PSRCase{"Westhaven", "westhaven", "Primary", "", "1", kUnchanged, true}),
    [](const ::testing::TestParamInfo<PSRCase>& info) { return std::string(info.param.name); });

} // namespace
