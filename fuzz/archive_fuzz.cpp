// The archive check that comes before any unpacking: any bytes are refused with a reason or
// found safe, and an archive found safe unpacks inside the folder it is given, without links.
// seeds: classfolder/*.Q4
#include "fuzz_support.h"
#include "platform/shell.h"
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    const platform::FolderItem archive = qorfuzz::Scratch().Child(QStringLiteral("Fuzz.Q4"));
    qorfuzz::WriteFile(archive, qorfuzz::Bytes(data, size));
    if (!platform::CheckArchive(archive).isEmpty())
        return 0;
    platform::FolderItem into = qorfuzz::Scratch().Child(QStringLiteral("Unpacked"));
    platform::MakeRemovable(into.AbsolutePath());
    QDir(into.AbsolutePath()).removeRecursively();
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
    QDirIterator it(into.AbsolutePath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.isSymLink() || !entry.absoluteFilePath().startsWith(into.AbsolutePath() + QLatin1Char('/'))) {
            std::fprintf(stderr, "unpacked outside or as a link: %s\n", qPrintable(entry.absoluteFilePath()));
            std::abort();
        }
    }
    return 0;
}
