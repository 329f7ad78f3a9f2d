// The attendance files the school's system leaves: every reader takes any bytes without
// failing, and what it gives is figures or no figures, never a crash or a hang.
// seeds: printing/Attlabel.dat printing/eSISATTEND.dat
#include "fuzz_support.h"
#include "printing/attendance.h"
#include "printing/esis.h"
#include <cmath>
#include <cstdlib>

namespace {

void CheckFinite(const printing::AttendanceFigures& figures)
{
    for (int m = 0; m <= 12; ++m)
        if (!std::isfinite(figures.absent[m]) || !std::isfinite(figures.late[m]))
            std::abort(); // a figure that is not a number would print as one
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    const QByteArray bytes = qorfuzz::Bytes(data, size);
    for (const QString& id : {QStringLiteral("7"), QStringLiteral("0123"), QStringLiteral("123A")}) {
        for (auto read : {printing::ReadAttendanceLabels, printing::ReadFenmarkAttendance, printing::ReadTVJAttendance})
            if (const auto figures = read(bytes, id))
                CheckFinite(*figures);
    }
    for (const printing::ESISRecord& record : printing::ReadESISFile(bytes))
        CheckFinite(record.figures);
    return 0;
}
