#pragma once
// The custom report settings a class gets when it has none, and the Westhaven rule that
// the term 3 intermediate report has a Fine Arts subject.
#include "platform/array.h"
#include <QDate>
#include <QString>
#include <QStringList>

// "2024 - 2025" for any day from July 2024 to June 2025.
QString SchoolYear(const QDate& today);
// The subject names of a district key (any case), subject 1 first; none for other keys.
QStringList DistrictSubjects(const QString& district);
// Whether a new class starts in its district's report format: only when a district is set,
// since without one there is no such format to show or print.
bool CustomByDefault();
// Fills the module's custom settings with a new class's defaults; the caller saves them.
void SetDefaultCustomSettings(const QDate& today = QDate::currentDate());

enum class FineArtsResult { Found, Added, Full };
// Looks for "Fine Arts" among subjects 1 to 10, empties subjects 11 to 14 and, when it is
// missing, puts it in the first empty one of subjects 8, 9 and 10.
FineArtsResult ApplyFinalFineArts(platform::Array<QString>& subjects);
