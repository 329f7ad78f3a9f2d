// ReportSettings.ini: read the entries of a class of two students, write, read and write again.
// seeds: settings/ReportSettings.ini
#include "fuzz_support.h"
#include "settings/reportsettings.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"

namespace {

QByteArray readAndWrite(const platform::FolderItem& file)
{
    qormod::ReportIniGetItems();
    return qorfuzz::ReadFile(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    qorfuzz::ResetModule();
    qormod::StudentCount = 2;
    qormod::StudentID.redim(2);
    qormod::StudentID(1) = QStringLiteral("1001");
    qormod::StudentID(2) = QStringLiteral("1002");
    const platform::FolderItem file = qormod::ClassFile(QStringLiteral("ReportSettings.ini"));
    qorfuzz::WriteFile(file, qorfuzz::Bytes(data, size));
    const QByteArray first = readAndWrite(file);
    qorfuzz::CheckStable("ReportSettings.ini", first, readAndWrite(file));
    return 0;
}
