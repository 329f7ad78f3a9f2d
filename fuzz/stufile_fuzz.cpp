// Student report files come from other computers: reading any bytes must not fail, and what
// is written from a read must read back to the same report.
// seeds: studentreport/*.stu
#include "studentreport/stufile.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray once = stufile::write(stufile::read(bytes).report);
    const QByteArray twice = stufile::write(stufile::read(once).report);
    if (once != twice)
        abort();
    return 0;
}
