// Custom.txt: the first byte chooses a current or previous-version file, the rest is the file.
// seeds: settings/Custom*.txt
#include "fuzz_support.h"
#include "settings/customprefs.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"

namespace {

QByteArray readAndWrite(const platform::FolderItem& file)
{
    qormod::LoadCustomPrefs();
    qormod::SaveCustomPrefs();
    return qorfuzz::ReadFile(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    if (size == 0)
        return 0;
    qorfuzz::ResetModule();
    const bool previousVersion = data[0] & 1;
    qormod::AutoConverttoQor4 = previousVersion ? QStringLiteral("Convert") : QString();
    const platform::FolderItem file = qormod::ClassFile(QStringLiteral("Custom.txt"));
    qorfuzz::WriteFile(file, qorfuzz::Bytes(data + 1, size - 1));
    const QByteArray first = readAndWrite(file);
    // What was written is a current file.
    qormod::AutoConverttoQor4.clear();
    qorfuzz::CheckStable("Custom.txt", first, readAndWrite(file));
    return 0;
}
