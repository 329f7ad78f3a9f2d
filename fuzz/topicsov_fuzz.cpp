// An overview topic text (<n>.sov): read it, write it, read and write again.
// seeds: overview/Spring/3.sov overview/Spring/7.sov
#include "fuzz_support.h"
#include "overview/sovfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    const QByteArray first = overview::WriteTopicText(overview::ReadTopicText(qorfuzz::Bytes(data, size)));
    qorfuzz::CheckStable("topic .sov", first, overview::WriteTopicText(overview::ReadTopicText(first)));
    return 0;
}
