// Hidden.txt: read the list, write it, read and write again.
// seeds: classfolder/CList.txt
#include "classfolder/hiddenlist.h"
#include "fuzz_support.h"

namespace {

// The rewrite happens in place, so the second call starts from the bytes the first one left:
// CheckStable compares one pass over the fuzz input with one pass over the list's own written
// form.
QByteArray readAndWrite(const platform::FolderItem& file)
{
    WriteHiddenList(file, ReadHiddenList(file));
    return qorfuzz::ReadFile(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    const platform::FolderItem file = qorfuzz::Scratch().Child(QStringLiteral("Classes")).Child(QStringLiteral("Hidden.txt"));
    qorfuzz::WriteFile(file, qorfuzz::Bytes(data, size));
    const QByteArray first = readAndWrite(file);
    qorfuzz::CheckStable("Hidden.txt", first, readAndWrite(file));
    return 0;
}
