/*
 * Works out the caption, enabled state and marker look of the Term 3 button, with a few related
 * fields, from the class settings and PSR strings in qormod. ApplySetupRules works in layers on
 * the buttons it is given: general captions first, then the fenmark or LACESL branch, then the
 * pemra and alderbrook switch-off, so a later rule overrides an earlier one. Term3Relabel reads
 * the same settings but builds a new label and leaves at the first rule that fits. Both share the
 * completeness tests at the top, and neither changes qormod.
 */
#include "studentreport/term3rules.h"
#include "platform/strings.h"
#include "shared/qormod.h"

using namespace platform;

namespace studentreport {

namespace {

bool is(const QString& value, const char* key) { return SameText(value, QLatin1String(key)); }
bool gradeAndYear() { return !qormod::PSRGrade.isEmpty() && !qormod::PSRYear.isEmpty(); }
// A group of performance codes is entered once one of its codes is chosen.
bool entered(const QString& piece, const char* emptyForm) { return !SameText(piece, QLatin1String(emptyForm)); }
// PSRComment4 starts with the 15 characters of the TERM3 group and ends with the 11 of the FINAL
// group; a group still equal to its row of x is not entered. "TERM3 xxAxxxxxx" differs in one
// place and so counts. An empty PSRComment3 counts as complete here, while the tests for terms 1
// and 2 take it as incomplete.
bool term3Complete()
{
    return qormod::PSRComment3.isEmpty() ||
           (gradeAndYear() && entered(Left(qormod::PSRComment4, 15), "TERM3 xxxxxxxxx") &&
            entered(Right(qormod::PSRComment4, 11), "FINAL xxxxx"));
}
// PSRComment3 holds two groups of 15 characters: term 1 is cut from its left end and term 2 from
// its right, so the widths must stay equal to those of the empty forms.
bool term1Complete()
{
    return !qormod::PSRComment3.isEmpty() && entered(Left(qormod::PSRComment3, 15), "TERM1 xxxxxxxxx");
}
bool term2Complete()
{
    return !qormod::PSRComment3.isEmpty() && entered(Right(qormod::PSRComment3, 15), "TERM2 xxxxxxxxx");
}
bool enrollingIntermediateRoom()
{
    return is(qormod::CustomDefault, "CustomFenmarkEnrolling") &&
           is(qormod::CustomAltSubHeading, "Intermediate Resource Room");
}

} // namespace

void ApplySetupRules(ReportButtons& b)
{
    const QString& district = qormod::District;
    const QString& type = qormod::CustomDefault;
    const QString& term = qormod::CustomTerm;
    // These two start afresh on each call; the other fields keep the caller's values until a rule
    // below sets them.
    b.marker = Marker::Neutral;
    b.specialPrograms = false;
    if (qormod::Tem) {
        b.term3Enabled = false;
        b.gradesEnabled = false;
    }
    if (qormod::Custom) {
        // Decides both the wording and what earns the star: a grade assignment needs grade and
        // year, a PSR comment also needs text in PSRComment1 or PSRComment2.
        const bool gradeCondition = is(district, "westhaven") || is(district, "tvj") || is(type, "Intermediate");
        const bool term3Setup = term == QLatin1String("3") && !qormod::Tem && !qormod::LACESL;
        if (is(type, "Intermediate") || (is(district, "pellow") && is(type, "primary")))
            b.gradesVisible = true;
        b.term3Caption = gradeCondition ? QStringLiteral("Grade Assignment-Term 3") : QStringLiteral("PSR Comment-Term 3");
        if (term3Setup && gradeCondition && gradeAndYear())
            b.term3Caption = QStringLiteral("* Grade Assignment-Term 3");
        // With grade and year set but both comments empty, the caption keeps its form without the
        // star.
        if (term3Setup && !gradeCondition && gradeAndYear() &&
            (!qormod::PSRComment1.isEmpty() || !qormod::PSRComment2.isEmpty()))
            b.term3Caption = QStringLiteral("* PSR Comment-Term3");
        if (term3Setup && !is(district, "alderbrook"))
            b.term3Enabled = true;

        // The captions set above are replaced here where a branch fits. A CustomFenmarkEnrolling
        // class outside the intermediate room, or in term 1 or 2, fits none of the three and keeps
        // the general caption and neutral marker.
        if (is(district, "fenmark")) {
            if (enrollingIntermediateRoom() && term == QLatin1String("3")) {
                if (gradeAndYear()) {
                    b.term3Caption = QStringLiteral("* Grade Assignment - Term 3");
                } else {
                    b.marker = Marker::Missing;
                    b.term3Caption = QStringLiteral("Grade Assignment-Term 3");
                }
                b.term3Enabled = true;
            } else if (is(type, "Intermediate") && term == QLatin1String("3")) {
                // When grade and year are present the marker is left alone, so it stays Neutral
                // from the top of the function instead of becoming Hidden.
                if (gradeAndYear()) {
                    b.term3Caption = QStringLiteral("* Grade Assignment-Term 3");
                } else {
                    b.marker = Marker::Missing;
                    b.term3Caption = QStringLiteral("Grade Assignment-Term 3");
                }
            } else if (!is(type, "CustomFenmarkEnrolling") && !is(type, "Intermediate")) {
                // This plain caption stands for a term other than 1, 2 or 3; the tests below
                // refine it for those three.
                b.term3Caption = QStringLiteral("Performance Comments");
                b.term3Enabled = true;
                if (term == QLatin1String("1") || term == QLatin1String("2")) {
                    if (term == QLatin1String("1") ? term1Complete() : term2Complete()) {
                        b.term3Caption = QStringLiteral("* Performance Comments");
                        b.marker = Marker::Hidden;
                    } else {
                        b.marker = Marker::Missing;
                    }
                } else if (term == QLatin1String("3")) {
                    if (term3Complete()) {
                        b.term3Caption = QStringLiteral("* Performance/PSR Comments");
                        b.marker = Marker::Hidden;
                    } else {
                        b.marker = Marker::Missing;
                        b.term3Caption = QStringLiteral("Performance/PSR Comments");
                    }
                }
            }
        } else if (qormod::LACESL) {
            // Reached for districts other than fenmark, since this is the else of that test.
            b.specialPrograms = true;
        }
    }
    // Stands outside the Custom test and comes last because the term 3 rule above may just have
    // enabled the button, as it does for pemra.
    if (is(district, "pemra") || is(district, "alderbrook")) {
        b.gradesEnabled = false;
        b.term3Enabled = false;
    }
}

// An empty label, returned as {}, has no caption and an Unchanged marker, which tells the caller
// to leave the button as it is. Rules that give a caption alone also leave the marker Unchanged
// through the default of Term3Label.
Term3Label Term3Relabel()
{
    const QString& district = qormod::District;
    const QString& type = qormod::CustomDefault;
    const QString& term = qormod::CustomTerm;
    auto pick = [](bool complete, const char* yes, const char* no) {
        return QString::fromLatin1(complete ? yes : no);
    };
    if (is(district, "fenmark")) {
        if (is(type, "CustomFenmarkEnrolling")) {
            // For this type, term 3 of the intermediate room is the one case that relabels the
            // button.
            if (!enrollingIntermediateRoom() || term != QLatin1String("3"))
                return {};
            return gradeAndYear() ? Term3Label{QStringLiteral("* Grade Assignment - Term 3"), Marker::Unchanged}
                                  : Term3Label{QStringLiteral("Grade Assignment-Term 3"), Marker::Missing};
        }
        if (is(type, "Intermediate")) {
            if (term != QLatin1String("3"))
                return {};
            return gradeAndYear() ? Term3Label{QStringLiteral("* Grade Assignment-Term 3"), Marker::Unchanged}
                                  : Term3Label{QStringLiteral("Grade Assignment-Term 3"), Marker::Missing};
        }
        // Terms 1 and 2 share the captions of the last return and differ in the test alone; term 3
        // has captions of its own and returns directly.
        bool complete = false;
        if (term == QLatin1String("1"))
            complete = term1Complete();
        else if (term == QLatin1String("2"))
            complete = term2Complete();
        else if (term == QLatin1String("3"))
            return {pick(term3Complete(), "* Performance/PSR Comments", "Performance/PSR Comments"),
                    term3Complete() ? Marker::Hidden : Marker::Missing};
        else
            return {QStringLiteral("Performance Comments"), Marker::Unchanged};
        return {pick(complete, "* Performance Comments", "Performance Comments"),
                complete ? Marker::Hidden : Marker::Missing};
    }
    // Tested before the Intermediate type, so an Intermediate class in tvj gets the PSR wording,
    // starred by PSRComment1 alone.
    if (is(district, "tvj"))
        return {pick(!qormod::PSRComment1.isEmpty(), "* PSR Comment - Term 3", "PSR Comment - Term 3")};
    if (is(district, "westhaven") || is(type, "Intermediate"))
        return {pick(gradeAndYear(), "* Grade Assignment - Term 3", "Grade Assignment - Term 3")};
    return {pick(gradeAndYear() && (!qormod::PSRComment1.isEmpty() || !qormod::PSRComment2.isEmpty()),
                 "* PSR Comment - Term 3", "PSR Comment - Term 3")};
}

} // namespace studentreport
