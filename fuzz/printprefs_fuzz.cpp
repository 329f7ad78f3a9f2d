// The print preferences file: read the six formats, write them, read and write again.
// seeds: settings/QorPrefs.txt
#include "fuzz_support.h"
#include "settings/printprefs.h"
#include "shared/qormod.h"

namespace {

QByteArray readAndWrite()
{
    qormod::loadprefs();
    qormod::SavePrefs();
    return qorfuzz::ReadFile(qormod::PrintPrefsFile());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    qorfuzz::ResetModule();
    qormod::QorProfile = qormod::New<profile>();
    qormod::QorProfile->PrintPrefsFilename = QStringLiteral("QorPrefs.txt");
    // A stored page set-up, so no page set-up dialog is asked for.
    qormod::QorProfile->setupstring = QStringLiteral("Letter");
    qorfuzz::WriteFile(qormod::PrintPrefsFile(), qorfuzz::Bytes(data, size));
    const QByteArray first = readAndWrite();
    qorfuzz::CheckStable("print preferences", first, readAndWrite());
    return 0;
}
