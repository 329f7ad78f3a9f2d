// A print format file picked with "Load Other Settings File": the editor refuses it or shows
// its formats; what it saves from them loads and saves again to the same file.
// seeds: settings/QorPrefs.txt
#include "fuzz_support.h"
#include "printing/formateditor.h"
#include "settings/printprefs.h"
#include "shared/qormod.h"

namespace {

QByteArray loadAndSave(printing::FormatEditor& editor, const platform::FolderItem& file)
{
    if (!editor.LoadOther(file))
        return {};
    editor.Save();
    return qorfuzz::ReadFile(file);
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
    platform::FolderItem prefs = qormod::PrintPrefsFile();
    prefs.Delete(); // the built-in formats are on show when the editor opens
    qormod::loadprefs();
    qormod::PrintFormat = 1;
    printing::FormatEditor editor({ QStringLiteral("Courier"), QStringLiteral("Helvetica"), QStringLiteral("Times") });
    editor.Event_Open();

    const platform::FolderItem other = qorfuzz::Scratch().Child(QStringLiteral("Other.txt"));
    qorfuzz::WriteFile(other, qorfuzz::Bytes(data, size));
    const QByteArray first = loadAndSave(editor, other);
    if (!first.isEmpty())
        qorfuzz::CheckStable("print format file", first, loadAndSave(editor, other));
    return 0;
}
