// The spelling dictionary container: any bytes open as a sound volume or not at all; a sound
// volume writes back to one with the same entries, and its word lists serve the spell check.
// seeds: text/dictionary.vol
#include "fuzz_support.h"
#include "platform/exceptions.h"
#include "text/dictvolume.h"
#include "text/magicspeller.h"
#include <cstdlib>

namespace {

void CheckRewrite(const dictvolume::Volume& volume)
{
    QList<dictvolume::File> files;
    for (int i = 0; i < volume.entries.size(); ++i)
        files.append({ volume.entries[i].name, volume.content(i) });
    const dictvolume::ReadResult again = dictvolume::read(dictvolume::write(files));
    if (!again.errorText.isEmpty() || again.volume.entries.size() != files.size())
        std::abort();
    for (int i = 0; i < files.size(); ++i)
        if (again.volume.entries[i].name != files[i].name || again.volume.content(i) != files[i].content)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    const QByteArray bytes = qorfuzz::Bytes(data, size);
    const dictvolume::ReadResult read = dictvolume::read(bytes);
    if (read.errorText.isEmpty())
        CheckRewrite(read.volume);

    platform::FolderItem folder = qorfuzz::Scratch().Child(QStringLiteral("Dict"));
    folder.CreateAsFolder();
    const platform::FolderItem file = folder.Child(QStringLiteral("dictionary"));
    qorfuzz::WriteFile(file, bytes);
    MagicSpeller::ResetState();
    MagicSpeller::MagicSpeller_initialize(file);
    try {
        for (const QString& word : { QStringLiteral("reading"), QStringLiteral("Teh"), QStringLiteral("neatlyy") })
            MagicSpeller::wordSpelledWrong(word);
        MagicSpeller::getSuggestions(QStringLiteral("raeding"));
    } catch (const platform::NilObjectException&) {
        // a word list the volume lacks: the spell check reports it
    }
    return 0;
}
