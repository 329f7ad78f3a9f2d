// The versions list from the update host: any bytes give a line or none for each code, and a
// file name from it becomes a local file only when it is a plain name.
// seeds: update/MACversions.txt
#include "fuzz_support.h"
#include "services/update/versions.h"
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    const platform::FolderItem list = qorfuzz::Scratch().Child(QStringLiteral("MACversions.txt"));
    qorfuzz::WriteFile(list, qorfuzz::Bytes(data, size));
    for (const char* code : {"QOR4OSX", "DICT", "QOR4UPD"}) {
        const auto line = update::FindVersionLine(list, QString::fromLatin1(code));
        if (!line)
            continue;
        update::VersionNewer(line->version, QStringLiteral("4.2.0"));
        if (update::IsPlainFileName(line->file)
            && (line->file.contains(QLatin1Char('/')) || line->file == QStringLiteral(".."))) {
            std::fprintf(stderr, "a path passed as a plain name: %s\n", qPrintable(line->file));
            std::abort();
        }
    }
    return 0;
}
