#pragma once
#include "platform/array.h"
#include <QString>

// Per-student report settings of the open class (ReportSettings.ini).
// Nine parallel arrays; entry k is element k of each, element 0 unused.
// Whoever adds an entry grows all nine to the same upper bound.
class RepSettings {
public:
    platform::Array<QString> StuID{platform::Array<QString>(0)};
    platform::Array<QString> FontName{platform::Array<QString>(0)};
    platform::Array<QString> FontSize{platform::Array<QString>(0)};
    platform::Array<bool> RemoveBlanks{platform::Array<bool>(0)};
    platform::Array<QString> eSISAttendSurname{platform::Array<QString>(0)};
    platform::Array<QString> eSISAttendPreferredName{platform::Array<QString>(0)};
    platform::Array<QString> eSISAttendDivision{platform::Array<QString>(0)};
    platform::Array<QString> eSISAttendGrade{platform::Array<QString>(0)};
    platform::Array<QString> eSISAttendUseThisRecord{platform::Array<QString>(0)};

    // Grows all nine arrays to upper bound n (new elements empty or false).
    void redimAll(int n)
    {
        StuID.redim(n);
        FontName.redim(n);
        FontSize.redim(n);
        RemoveBlanks.redim(n);
        eSISAttendSurname.redim(n);
        eSISAttendPreferredName.redim(n);
        eSISAttendDivision.redim(n);
        eSISAttendGrade.redim(n);
        eSISAttendUseThisRecord.redim(n);
    }
};
