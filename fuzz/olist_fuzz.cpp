// OList.sov: read the topic list, write it, read and write again.
// seeds: overview/Spring/OList.sov
#include "fuzz_support.h"
#include "overview/sovfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    const QByteArray first = overview::WriteOList(overview::ReadOList(qorfuzz::Bytes(data, size)), true);
    qorfuzz::CheckStable("OList.sov", first, overview::WriteOList(overview::ReadOList(first), true));
    return 0;
}
