// The archive check and the unpacking: any bytes are refused with a reason or unpacked, only
// inside the folder they are given, holding nothing but files and folders each file of the size
// its directory entry states, and leaving nothing beside it.
// seeds: classfolder/*.Q4
#include "fuzz_support.h"
#include "platform/shell.h"
#include "platform/zipreader.h"
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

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
    const bool unpacked = platform::UnzipArchive(archive, into).isEmpty();
    if (beside() != before) {
        std::fprintf(stderr, "unpacking left something beside the folder: %s\n", qPrintable(beside().join(u' ')));
        std::abort();
    }
    const platform::TreeEntries tree = platform::ListTree(into, false);
    if (!tree.others.isEmpty()) {
        std::fprintf(stderr, "unpacked a link or what is neither file nor folder: %s\n",
                     qPrintable(platform::ShownName(tree.others.first())));
        std::abort();
    }
    // A folder it could not look into might hide one.
    if (tree.error != 0 || !tree.unreadable.isEmpty()) {
        std::fprintf(stderr, "what was unpacked could not be looked through whole\n");
        std::abort();
    }
    if (!unpacked)
        return 0;
    // Each file as its directory entry states it, by its path split at "/".
    const platform::ZipReader zip(archive.AbsolutePath(), platform::ArchiveMaxEntries);
    for (const platform::ZipEntry& entry : zip.Entries()) {
        if (entry.folder)
            continue;
        QByteArray path = QFile::encodeName(into.AbsolutePath());
        for (const QByteArray& part : entry.name.split('/'))
            if (!part.isEmpty() && part != ".")
                path += '/' + part;
        struct stat st;
        if (::stat(path.constData(), &st) != 0 || static_cast<qulonglong>(st.st_size) != entry.size) {
            std::fprintf(stderr, "unpacked %s otherwise than its directory entry states\n", qPrintable(platform::ShownName(entry.name)));
            std::abort();
        }
    }
    return 0;
}
