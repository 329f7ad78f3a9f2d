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

// The seven value arrays in the order of Grades.rec, with the width of their values.
struct StugradesColumn {
    platform::Array<QString> Stugrades::*values;
    int width;
};
inline constexpr StugradesColumn StugradesColumns[7] = {
    {&Stugrades::T1Grade, 2}, {&Stugrades::T1Effort, 1}, {&Stugrades::T2Grade, 2}, {&Stugrades::T2Effort, 1},
    {&Stugrades::T3Grade, 2}, {&Stugrades::T3Effort, 1}, {&Stugrades::FinalGrade, 2},
};
