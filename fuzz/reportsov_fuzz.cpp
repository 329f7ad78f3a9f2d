// Report.sov: read the saved overview report, write it, read and write again.
// seeds: overview/Spring/Report.sov
#include "fuzz_support.h"
#include "overview/sovfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    const QByteArray first = overview::WriteReport(overview::ReadReport(qorfuzz::Bytes(data, size)));
    qorfuzz::CheckStable("Report.sov", first, overview::WriteReport(overview::ReadReport(first)));
    return 0;
}
