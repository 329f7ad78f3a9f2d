// Topics.txt: read, write, read again; the second writing must equal the first.
// seeds: shared/Topics*.txt commentbase/*/Topics.txt
#include "fuzz_support.h"
#include "shared/topicstxt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    const topicstxt::ReadResult first = topicstxt::Read(qorfuzz::Bytes(data, size));
    const QByteArray written = topicstxt::Write(first.value);
    const topicstxt::ReadResult second = topicstxt::Read(written);
    if (!second.error.isEmpty())
        qorfuzz::CheckStable("Topics.txt (what was written reads with an error)", written, QByteArray());
    qorfuzz::CheckStable("Topics.txt", written, topicstxt::Write(second.value));
    return 0;
}
