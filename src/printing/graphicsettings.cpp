/*
 * Turns a logo path into a starting folder and a text into a height, each with a fallback for
 * unusable input.
 */
#include "printing/graphicsettings.h"
#include "platform/folderitem.h"
#include "platform/strings.h"
#include "shared/qormod.h"

namespace printing {

QString GraphicStartFolder(const QString& graphicPath)
{
    const qsizetype cut = graphicPath.lastIndexOf(qormod::SEP);
    const QString folder = cut < 0 ? QString() : graphicPath.left(cut + 1);
    if (folder.isEmpty() || !platform::FolderItem(folder).Directory())
        return qormod::QorPath;
    return folder;
}

qint32 GraphicHeightOf(const QString& text)
{
    // The cast drops the fraction, so 0.7 becomes 0 and then 3.
    const qint32 height = static_cast<qint32>(platform::Val(text));
    return height == 0 ? 3 : height;
}

} // namespace printing
