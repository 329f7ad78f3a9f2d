// Heading.txt: read the alignment and text, write them (quoted and bare), read and write again.
// seeds: studentreport/Room12/Heading.txt
#include "fuzz_support.h"
#include "studentreport/reportloader.h"

namespace {

QByteArray readAndWrite(const platform::FolderItem& file, bool quoted)
{
    const studentreport::Heading h = studentreport::ReadHeadingFile(file);
    studentreport::WriteHeadingFile(file, h.format, h.text, quoted);
    return qorfuzz::ReadFile(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    qorfuzz::ResetModule();
    const platform::FolderItem file = qorfuzz::Scratch().Child(QStringLiteral("Heading.txt"));
    for (bool quoted : { true, false }) {
        qorfuzz::WriteFile(file, qorfuzz::Bytes(data, size));
        const QByteArray first = readAndWrite(file, quoted);
        qorfuzz::CheckStable("Heading.txt", first, readAndWrite(file, quoted));
    }
    return 0;
}
