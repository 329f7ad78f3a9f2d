/*
 * Supplies the custom report settings window with its data: a working copy of the class's
 * settings, one row of display rules per district, and the lists and lookups behind its choices.
 * FromModule() and ToModule() move the settings between the qormod globals and the copy, so edits
 * stay private until they are written back. FormFor() picks the district's row, and the option
 * functions translate between option numbers and saved type names.
 */
#include "printing/customform.h"
#include "classfolder/classdefaults.h"
#include "platform/strings.h"
#include "shared/qormod.h"
#include <array>

namespace printing {

// A field added to the struct needs a line here as well as in ToModule(). With only the line
// there, saving would overwrite the module's value with the struct's default.
CustomSettings CustomSettings::FromModule()
{
    CustomSettings s;
    s.Default = qormod::CustomDefault;
    s.French = qormod::CustomFrench;
    s.Alt = qormod::customAlt;
    s.AltSubHeading = qormod::CustomAltSubHeading;
    s.School = qormod::CustomSchool;
    s.Teacher = qormod::CustomTeacher;
    s.Division = qormod::CustomDivision;
    s.Grade = qormod::CustomGrade;
    s.Term = qormod::CustomTerm;
    s.Year = qormod::CustomYear;
    s.Principal = qormod::CustomPrincipal;
    for (int n = 1; n <= 14; ++n)
        s.Subject(n) = qormod::CustomSubject(n);
    s.LACESL = qormod::LACESL;
    s.Paper = qormod::FenmarkCustomReportPaper;
    s.ShowAdminSignatureLine = qormod::ShowAdminSignatureLine;
    s.LACESLtitle = qormod::LACESLtitle;
    s.WhichLACESLformat = qormod::WhichLACESLformat;
    return s;
}

// Writes every field, edited or not, so anything changed in the module since FromModule() is
// replaced.
void CustomSettings::ToModule() const
{
    qormod::CustomDefault = Default;
    qormod::CustomFrench = French;
    qormod::customAlt = Alt;
    qormod::CustomAltSubHeading = AltSubHeading;
    qormod::CustomSchool = School;
    qormod::CustomTeacher = Teacher;
    qormod::CustomDivision = Division;
    qormod::CustomGrade = Grade;
    qormod::CustomTerm = Term;
    qormod::CustomYear = Year;
    qormod::CustomPrincipal = Principal;
    for (int n = 1; n <= 14; ++n)
        qormod::CustomSubject(n) = Subject(n);
    qormod::LACESL = LACESL;
    qormod::FenmarkCustomReportPaper = Paper;
    qormod::ShowAdminSignatureLine = ShowAdminSignatureLine;
    qormod::LACESLtitle = LACESLtitle;
    qormod::WhichLACESLformat = WhichLACESLformat;
}

namespace {

QString Title(const char* district)
{
    return kFormTitle + QStringLiteral(" (") + QString::fromUtf8(district) + QLatin1Char(')');
}

// Built on the first call and kept, so FormFor() can hand out references to its rows. Fields a row
// does not set keep the struct's defaults, and the order of the rows carries no meaning because
// they are found by key.
const std::array<DistrictForm, 9>& Forms()
{
    static const std::array<DistrictForm, 9> forms = [] {
        std::array<DistrictForm, 9> f;
        f[0].key = QStringLiteral("fenmark");
        f[0].title = Title("Fenmark");
        // All fourteen lines are locked and 12 to 14 are hidden as well, so eleven lines show and
        // none can be edited when the window opens.
        f[0].lockedTo = 14;
        f[0].hiddenFrom = 12;
        f[0].fenmarkFormats = true;

        f[1].key = QStringLiteral("westhaven");
        f[1].title = Title("Westhaven");
        f[1].lockedTo = 7;
        f[1].hiddenFrom = 11;
        f[1].customType = true;
        f[1].customCaption = QStringLiteral("LAC/ESL");
        f[1].note = QStringLiteral("Note: The report printout grades grid for non-French Immersion Grade 4 students "
                                   "will automatically NOT display the Core French subject line.");

        f[2].key = QStringLiteral("hrna");
        f[2].title = Title("H.R.N.A.");
        f[2].hiddenFrom = 11;
        f[2].frenchHiddenAtOpen = true;
        f[2].altHiddenAtOpen = true;
        f[2].frenchAlwaysHidden = true;
        f[2].frenchHiddenForCustom = true;
        f[2].schoolName = QStringLiteral("Hollin Ridge Northern Academy");

        f[3].key = QStringLiteral("band");
        f[3].title = QStringLiteral("Quorlane - Custom Band Report Settings (Westhaven)");
        f[3].frenchAlwaysHidden = true;
        f[3].frenchHiddenForCustom = true;

        f[4].key = QStringLiteral("alderbrook");
        f[4].title = Title("Alderbrook");
        f[4].fixedPrimary = true;

        f[5].key = QStringLiteral("pellow");
        f[5].title = Title("Pellow");
        f[5].lockedTo = 10;
        f[5].hiddenFrom = 11;
        f[5].customType = true;
        f[5].frenchAlwaysHidden = true;
        f[5].frenchHiddenForCustom = true;
        f[5].defaultSubHeading = QStringLiteral("Kindergarten");

        f[6].key = QStringLiteral("pemra");
        f[6].title = Title("P.E.M.R.A.");
        f[6].lockedTo = 4;
        f[6].hiddenFrom = 11;
        f[6].primaryCaption = QStringLiteral("Grade K - 5 Progress Report");
        f[6].intermediateCaption = QStringLiteral("Grade 6 - 7 Progress Report");
        f[6].frenchAlwaysHidden = true;
        f[6].frenchHiddenForCustom = true;

        f[7].key = QStringLiteral("tvj");
        f[7].title = Title("T.V.J.");
        f[7].lockedTo = 5;
        f[7].hiddenFrom = 11;
        f[7].customType = true;
        f[7].frenchHiddenAtOpen = true;
        f[7].frenchHiddenForCustom = true;

        f[8].key = QStringLiteral("kvb");
        f[8].frenchAlwaysHidden = true;
        f[8].frenchHiddenForCustom = true;
        return f;
    }();
    return forms;
}

} // namespace

// An unknown or empty district matches no key and gets a row of defaults, with nothing locked (0)
// and nothing hidden (15). That row is static too, so the reference stays valid after the call.
const DistrictForm& FormFor(const QString& district)
{
    for (const DistrictForm& f : Forms())
        if (platform::SameText(f.key, district))
            return f;
    static const DistrictForm none;
    return none;
}

QString GenericType(int option)
{
    switch (option) {
    case 0: return QStringLiteral("Primary");
    case 1: return QStringLiteral("Intermediate");
    case 2: return QStringLiteral("Custom");
    default: return QString();
    }
}

int GenericOption(const QString& type)
{
    for (int i = 0; i <= 2; ++i)
        if (platform::SameText(type, GenericType(i)))
            return i;
    return -1;
}

namespace {

// The position in this table is the option number. FenmarkOption(), FenmarkSubHeadings() and
// SavedPaper() test for 4 and 5 by number, so moving a row changes what those tests mean.
const std::array<FenmarkFormat, 6>& FenmarkFormats()
{
    static const std::array<FenmarkFormat, 6> formats{{
        {QStringLiteral("Primary"), false},
        {QStringLiteral("Primary"), true},
        {QStringLiteral("Intermediate"), false},
        {QStringLiteral("Intermediate"), true},
        {QStringLiteral("CustomFenmarkEnrolling"), false},
        {QStringLiteral("CustomFenmarkNonEnrolling"), false},
    }};
    return formats;
}

} // namespace

// A -1 from FenmarkOption() becomes a huge index here and at() throws std::out_of_range, so test
// for it first.
const FenmarkFormat& FenmarkFormatOf(int option)
{
    return FenmarkFormats().at(static_cast<size_t>(option));
}

int FenmarkOption(const QString& type, bool french)
{
    for (int i = 0; i < 6; ++i) {
        // "Intermediate" with French set fails on row 2 and returns 3, while
        // "CustomFenmarkEnrolling" with French set still returns 4, although its row says false.
        const FenmarkFormat& f = FenmarkFormats()[static_cast<size_t>(i)];
        // The special-programs types are chosen whatever the French flag says.
        if (platform::SameText(type, f.type) && (i >= 4 || f.french == french))
            return i;
    }
    return -1;
}

QStringList FenmarkSubHeadings(int option)
{
    if (option == 4)
        return {QStringLiteral("Primary Resource Room"), QStringLiteral("Intermediate Resource Room")};
    if (option == 5)
        return {QStringLiteral("English as a Second Language (ESL)"), QStringLiteral("Learning Assistance"),
                QStringLiteral("Language Enhancement"), QStringLiteral("Mainstream Support")};
    return {};
}

namespace {

// Pads with blank lines so that callers can read entries 0 to 13 whatever the subject list held. A
// longer list is not shortened.
QStringList Fourteen(QStringList lines)
{
    while (lines.size() < 14)
        lines.append(QString());
    return lines;
}

} // namespace

// The English lists are the districts' standard subjects, which new classes get too.
QStringList FenmarkIntermediateSubjects(bool french)
{
    if (!french)
        return Fourteen(DistrictSubjects(QStringLiteral("fenmark")));
    const QString b = qormod::BULLET;
    return {QStringLiteral("French Language Arts"),   b + QStringLiteral("   Reading"),
            b + QStringLiteral("   Writing"),          b + QStringLiteral("   Oral Language"),
            QStringLiteral("English Language Arts"),   b + QStringLiteral("   Reading"),
            b + QStringLiteral("   Writing"),          b + QStringLiteral("   Oral Language"),
            QStringLiteral("Mathematics"),             QStringLiteral("Science"),
            QStringLiteral("Social Studies"),          QStringLiteral("Physical Education"),
            QStringLiteral("Health and Career Ed."),   QStringLiteral("Fine Arts")};
}

QStringList WesthavenSubjects(bool french)
{
    if (!french)
        return Fourteen(DistrictSubjects(QStringLiteral("westhaven")));
    return Fourteen({QStringLiteral("English Language Arts"), QStringLiteral("French Language Arts"),
                     QStringLiteral("Mathematics"), QStringLiteral("Social Studies"), QStringLiteral("Science"),
                     QStringLiteral("Physical Education"), QStringLiteral("Health and Career Ed."),
                     QStringLiteral("Fine Arts")});
}

QStringList PellowIntermediateSubjects()
{
    return Fourteen(DistrictSubjects(QStringLiteral("pellow")));
}

// Only option 5 looks at current, and an empty one falls through to Letter. With current "Legal",
// option 5 gives Legal but option 2 still gives Letter.
QString SavedPaper(int fenmarkOption, const QString& current)
{
    if (fenmarkOption == 4)
        return QStringLiteral("Legal");
    // The non-enrolling format prints on the paper chosen with "Change Page Size".
    if (fenmarkOption == 5 && !current.isEmpty())
        return current;
    return QStringLiteral("Letter");
}

QStringList SchoolYearRows(const QDate& today, const QString& stored)
{
    QStringList rows;
    // Gives seven rows, from five years back to one year ahead. The whole date is shifted, so
    // SchoolYear() judges the same day in each year; 29 February becomes 28 February where needed.
    for (int years = -5; years <= 1; ++years)
        rows.append(SchoolYear(today.addYears(years)));
    if (!stored.isEmpty() && !rows.contains(stored)) {
        rows.append(stored);
        // A stored year older than the rows was appended last and has to move to the front. The
        // sort compares text, so the order relies on rows that begin with the year in four digits.
        rows.sort();
    }
    return rows;
}

// The comparison is exact, so a text such as "Term 2" selects row 2, not row 1.
int TermRow(const QString& term)
{
    if (term.isEmpty() || term == QLatin1String("1"))
        return 0;
    return term == QLatin1String("2") ? 1 : 2;
}

} // namespace printing
