#pragma once
#include "platform/folderitem.h"

namespace platform {

// The user's desktop folder; tests point it at a sandbox.
FolderItem DesktopFolder();
void SetDesktopFolder(const QString& path);

} // namespace platform
