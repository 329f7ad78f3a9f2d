// Heading.sov (and Heading.txt): read the heading, write it, read and write again.
// seeds: overview/Spring/Heading.sov
#include "fuzz_support.h"
#include "studentreport/reportloader.h"

namespace {

QByteArray readAndWrite(const QByteArray& bytes)
{
    const studentreport::Heading h = studentreport::ReadHeadingBytes(bytes);
    return studentreport::HeadingBytes(h.format, h.text, true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    const QByteArray first = readAndWrite(qorfuzz::Bytes(data, size));
    qorfuzz::CheckStable("Heading.sov", first, readAndWrite(first));
    return 0;
}
