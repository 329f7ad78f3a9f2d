// A topic's comment file: the first byte gives the topic's comment count, the rest is the file.
// seeds: commentbase/*/[0-9]*.txt
#include "commentbase/topicfile.h"
#include "fuzz_support.h"
#include "shared/qormod.h"

namespace {

QByteArray readAndWrite(const platform::FolderItem& file)
{
    qormod::SQ = 1;
    topicfile::Read();
    topicfile::Write(QStringLiteral("1"));
    qormod::StopicCount(1) = qormod::TotalComments;
    return qorfuzz::ReadFile(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    if (size == 0)
        return 0;
    qorfuzz::ResetModule();
    qormod::TopicCount = 1;
    qormod::TopicCountCheck();
    qormod::StopicFile(1) = 1;
    qormod::StopicCount(1) = data[0] % 64;
    const platform::FolderItem file = topicfile::TopicFile(1);
    qorfuzz::WriteFile(file, qorfuzz::Bytes(data + 1, size - 1));
    const QByteArray first = readAndWrite(file);
    qorfuzz::CheckStable("topic comment file", first, readAndWrite(file));
    return 0;
}
