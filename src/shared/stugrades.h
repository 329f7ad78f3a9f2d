#pragma once
#include "platform/array.h"
#include <QString>

// One student's grade record of Grades.rec: grades are two characters, effort marks one,
// element j of each array is subject j (1 to 14), element 0 stays empty.
class Stugrades {
public:
    QString GradesID;
    platform::Array<QString> T1Grade = platform::Array<QString>(14);
    platform::Array<QString> T2Grade = platform::Array<QString>(14);
    platform::Array<QString> T3Grade = platform::Array<QString>(14);
    platform::Array<QString> FinalGrade = platform::Array<QString>(14);
    platform::Array<QString> T1Effort = platform::Array<QString>(14);
    platform::Array<QString> T2Effort = platform::Array<QString>(14);
    platform::Array<QString> T3Effort = platform::Array<QString>(14);
};
