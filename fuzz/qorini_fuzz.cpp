// Qor.ini: read the settings, write them, read and write again.
// seeds: settings/Qor*.ini
#include "fuzz_support.h"
#include "settings/qorini.h"
#include "shared/qormod.h"

namespace {

QByteArray readAndWrite()
{
    qormod::QoriniGetItems();
    qormod::QoriniSaveItems();
    return qorfuzz::ReadFile(qormod::QorIniFile());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    qorfuzz::ResetModule();
    qorfuzz::WriteFile(qormod::QorIniFile(), qorfuzz::Bytes(data, size));
    const QByteArray first = readAndWrite();
    qorfuzz::CheckStable("Qor.ini", first, readAndWrite());
    return 0;
}
