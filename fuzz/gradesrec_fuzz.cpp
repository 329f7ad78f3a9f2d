// Grades.rec: load the records, save them, load and save again.
// seeds: shared/Grades.rec
#include "fuzz_support.h"
#include "shared/qormod.h"

namespace {

// Neither call takes a path: both go by the module's state, so file must be the Grades.rec of the
// class that ResetModule set.
QByteArray loadAndSave(const platform::FolderItem& file)
{
    qormod::LoadRecordDB();
    qormod::SaveRecordDB();
    return qorfuzz::ReadFile(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    qorfuzz::ResetModule();
    const platform::FolderItem file = platform::FolderItem(qormod::ClassPath).Child(qormod::QorClass).Child(QStringLiteral("Grades.rec"));
    qorfuzz::WriteFile(file, qorfuzz::Bytes(data, size));
    const QByteArray first = loadAndSave(file);
    // This pass loads what the first one saved; the raw input itself may differ from first.
    qorfuzz::CheckStable("Grades.rec", first, loadAndSave(file));
    return 0;
}
