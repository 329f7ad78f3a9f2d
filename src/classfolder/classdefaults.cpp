/*
 * Works out the settings a class starts with and writes them into the qormod module, which keeps
 * them as shared state. SetDefaultCustomSettings is the entry for a new class: it resets the
 * custom fields, then takes the school year from SchoolYear and the subjects from
 * DistrictSubjects, both of which only compute a value. The district is read from
 * qormod::District, so that has to be set first. ApplyFinalFineArts stands apart and changes just
 * the subject array it is handed.
 */
#include "classfolder/classdefaults.h"
#include "platform/strings.h"
#include "shared/qormod.h"

using namespace platform;

QString SchoolYear(const QDate& today)
{
    // The school year turns on 1 July: 30 June 2025 has month 6, so first is 2024, while 1 July
    // 2025 gives 2025 and the text "2025 - 2026".
    const int first = today.month() < 7 ? today.year() - 1 : today.year();
    return QString::number(first) + QStringLiteral(" - ") + QString::number(first + 1);
}

QStringList DistrictSubjects(const QString& district)
{
    // The district is lowercased once here, so a key compared below must be written in lower case
    // or it can never match. The order of a list is the subject numbering.
    // SetDefaultCustomSettings clears 14 subjects before it fills them, so a list should not grow
    // beyond 14; the longest here has 11.
    const QString key = Lowercase(district);
    if (key == QLatin1String("fenmark"))
        return {QStringLiteral("Language Arts"),
                qormod::BULLET + QStringLiteral("   Reading"),
                qormod::BULLET + QStringLiteral("   Writing"),
                qormod::BULLET + QStringLiteral("   Oral Language"),
                QStringLiteral("Mathematics"),
                QStringLiteral("Science"),
                QStringLiteral("Social Studies"),
                QStringLiteral("Physical Education"),
                QStringLiteral("Core French Gr. 5-7"),
                QStringLiteral("Health and Career Ed."),
                QStringLiteral("Fine Arts")};
    if (key == QLatin1String("westhaven"))
        return {QStringLiteral("English Language Arts"), QStringLiteral("Mathematics"), QStringLiteral("Social Studies"),
                QStringLiteral("Science"), QStringLiteral("Physical Education"), QStringLiteral("Core French"),
                QStringLiteral("Health and Career Ed."), QStringLiteral("Fine Arts")};
    if (key == QLatin1String("alderbrook"))
        return {QStringLiteral("English Language Arts"), QStringLiteral("Mathematics"), QStringLiteral("Science"),
                QStringLiteral("Social Studies"), QStringLiteral("Physical Education"), QStringLiteral("Arts"),
                QStringLiteral("Music"), QStringLiteral("French"), QStringLiteral("Health and Career Ed.")};
    if (key == QLatin1String("hrna"))
        return {QStringLiteral("Language Arts"), QStringLiteral("Mathematics"), QStringLiteral("Science"),
                QStringLiteral("Social Studies"), QStringLiteral("Physical Education"), QStringLiteral("French"),
                QStringLiteral("Health and Career Ed."), QStringLiteral("Fine Arts")};
    if (key == QLatin1String("pellow"))
        return {QStringLiteral("Reading"), QStringLiteral("Writing"), QStringLiteral("Speaking/Listening/Viewing"),
                QStringLiteral("Mathematics"), QStringLiteral("Science"), QStringLiteral("Social Studies"),
                QStringLiteral("Physical Education"), QStringLiteral("Health and Career Ed."),
                QStringLiteral("Fine Arts"), QStringLiteral("Core French")};
    if (key == QLatin1String("pemra"))
        return {QStringLiteral("Language Arts"), QStringLiteral("Math"), QStringLiteral("Social Studies"),
                QStringLiteral("Math")};
    if (key == QLatin1String("tvj"))
        return {QStringLiteral("Language Arts"), QStringLiteral("Mathematics"), QStringLiteral("Science"),
                QStringLiteral("Social Studies"), QStringLiteral("Physical Education"), QStringLiteral("French"),
                QStringLiteral("Health and Career Ed."), QStringLiteral("Fine Arts"), QStringLiteral("Music")};
    if (key == QLatin1String("band"))
        return {QStringLiteral("Posture"), QStringLiteral("Note Reading"), QStringLiteral("Fingering"),
                QStringLiteral("Embouchure"), QStringLiteral("Articulation"), QStringLiteral("Breathing"),
                QStringLiteral("Tone Quality"), QStringLiteral("Rhythm reading")};
    // An unknown or empty district gives an empty list, and the caller then leaves every subject
    // blank.
    return {};
}

bool CustomByDefault()
{
    return !qormod::District.isEmpty();
}

void SetDefaultCustomSettings(const QDate& today)
{
    qormod::Custom = CustomByDefault();
    qormod::CustomDefault = QStringLiteral("Intermediate");
    qormod::CustomSchool.clear();
    qormod::CustomTeacher.clear();
    qormod::CustomDivision.clear();
    qormod::CustomGrade.clear();
    qormod::CustomFrench = false;
    qormod::customAlt = false;
    qormod::CustomYear = SchoolYear(today);
    qormod::CustomTerm = QStringLiteral("1");
    // All 14 subjects are emptied first, since a district's list may be shorter: with 8 names,
    // subjects 9 to 14 would otherwise keep what the class handled before had there.
    for (int i = 1; i <= 14; ++i)
        qormod::CustomSubject(i).clear();
    const QStringList subjects = DistrictSubjects(qormod::District);
    // The list counts from 0 and the subjects from 1, so subjects[0] becomes subject 1.
    for (int i = 0; i < subjects.size(); ++i)
        qormod::CustomSubject(i + 1) = subjects[i];
    // Has to come after CustomSchool is cleared above, or the name would be lost again.
    if (SameText(qormod::District, QStringLiteral("tvj")))
        qormod::CustomSchool = QStringLiteral("Tarnvale Christian Academy");
    qormod::CustomReportFont = QStringLiteral("Times");
    qormod::CustomReportFontSize = QStringLiteral("10");
}

FineArtsResult ApplyFinalFineArts(Array<QString>& subjects)
{
    const QString fineArts = QStringLiteral("Fine Arts");
    bool found = false;
    // The array is used from 1 and must reach 14. The search ends at the first match in any letter
    // case.
    for (int i = 1; i <= 10 && !found; ++i)
        found = SameText(subjects(i), fineArts);
    // Done before the result is decided, so subjects 11 to 14 are emptied whichever value is
    // returned.
    for (int i = 11; i <= 14; ++i)
        subjects(i).clear();
    if (found)
        return FineArtsResult::Found;
    // With subject 8 in use and 9 empty, the name goes into 9 and 10 stays as it is. When all
    // three hold text, none is overwritten and Full tells the caller so.
    for (int i = 8; i <= 10; ++i) {
        if (subjects(i).isEmpty()) {
            subjects(i) = fineArts;
            return FineArtsResult::Added;
        }
    }
    return FineArtsResult::Full;
}
