/*
 * Works out where settings files are read and written, and turns text into whole numbers.
 * WritableFolderFor and ProgramFile are a pair: the first sends a write to the settings folder
 * when the folder asked for cannot be written, the second finds that copy again. SchoolFile and
 * ClassFile create nothing, so the item they return may not exist.
 */
#include "settings/settingsfiles.h"
#include "platform/exceptions.h"
#include "platform/strings.h"
#include "shared/qormod.h"
#include <cmath>
#include <limits>

namespace qormod {

platform::FolderItem SettingsFolder()
{
    return platform::PreferencesFolder().Child(QStringLiteral("Quorlane4"));
}

platform::FolderItem WritableFolderFor(const platform::FolderItem& folder)
{
    if (platform::CanWriteIn(folder))
        return folder;
    platform::FolderItem settings = SettingsFolder();
    if (!settings.Exists())
        settings.CreateAsFolder();
    return settings;
}

platform::FolderItem WritableProgramFolder() { return WritableFolderFor(platform::FolderItem(QorPath)); }

platform::FolderItem ProgramFile(const platform::FolderItem& folder, const QString& name)
{
    // The settings folder is tried first only when it holds the file: the probe is then rare.
    if (const platform::FolderItem kept = SettingsFolder().Child(name); kept.Exists() && !platform::CanWriteIn(folder))
        return kept;
    return folder.Child(name);
}

platform::FolderItem SchoolFile(const QString& relative)
{
    platform::FolderItem school = platform::SchoolSettingsFolder();
    platform::FolderItem program = platform::FolderItem(QorPath.isEmpty() ? platform::ProgramFolder().AbsolutePath() : QorPath);
    // Both paths are built in step: Graphics/wht.pct becomes child Graphics, then child wht.pct,
    // under each root.
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        school = school.Child(part);
        program = program.Child(part);
    }
    return school.Exists() ? school : program;
}

platform::FolderItem ClassFile(const QString& name)
{
    if (ClassPath.isEmpty() || !platform::IsSafeFileName(QorClass))
        return platform::FolderItem();
    return platform::FolderItem(ClassPath).Child(QorClass).Child(name);
}

void RequireParentFolder(const platform::FolderItem& file)
{
    const platform::FolderItem folder = file.Parent();
    if (file.IsNull() || !folder.Exists() || !folder.Directory())
        throw platform::NilObjectException(QStringLiteral("No folder for ") + file.AbsolutePath());
}

qint32 WholeNumber(const QString& text)
{
    // The fraction is dropped toward zero: 12.9 gives 12 and -3.7 gives -3.
    const double v = std::trunc(platform::Val(text));
    // NaN fails both comparisons below and would reach the cast, so it is caught first.
    if (std::isnan(v))
        return 0;
    // The limits are tested before the cast, since converting a double outside the range is
    // undefined in C++; 3000000000 gives 2147483647.
    if (v >= std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (v <= std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(v);
}

} // namespace qormod
