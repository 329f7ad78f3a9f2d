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
    const double v = std::trunc(platform::Val(text));
    if (std::isnan(v))
        return 0;
    if (v >= std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (v <= std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(v);
}

} // namespace qormod
