// The archive check and the unpacking: any bytes are refused with a reason or unpacked, only
// inside the folder they are given, holding nothing but files and folders, and leaving nothing
// beside it.
// seeds: classfolder/*.Q4
#include "fuzz_support.h"
#include "platform/shell.h"
#include <QDir>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    const platform::FolderItem archive = qorfuzz::Scratch().Child(QStringLiteral("Fuzz.Q4"));
    qorfuzz::WriteFile(archive, qorfuzz::Bytes(data, size));
    // Callers run the check alone before they ask the teacher anything.
    platform::CheckArchive(archive);
    platform::FolderItem into = qorfuzz::Scratch().Child(QStringLiteral("Unpacked"));
    platform::RemoveTree(into);
    into.CreateAsFolder();
    const auto beside = [] {
        return QDir(qorfuzz::Scratch().AbsolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                  | QDir::NoDotAndDotDot);
    };
    const QStringList before = beside();
    platform::UnzipArchive(archive, into);
    if (beside() != before) {
        std::fprintf(stderr, "unpacking left something beside the folder: %s\n", qPrintable(beside().join(u' ')));
        std::abort();
    }
    const platform::TreeEntries unpacked = platform::ListTree(into, false);
    if (!unpacked.others.isEmpty()) {
        std::fprintf(stderr, "unpacked a link or what is neither file nor folder: %s\n",
                     qPrintable(platform::ShownName(unpacked.others.first())));
        std::abort();
    }
    // A folder it could not look into might hide one.
    if (unpacked.error != 0 || !unpacked.unreadable.isEmpty()) {
        std::fprintf(stderr, "what was unpacked could not be looked through whole\n");
        std::abort();
    }
    return 0;
}
