#include "app/pictures.h"
#include "platform/folderitem.h"
#include <QImageReader>

namespace {

// Reads a picture by its content, whatever its extension, once it has been read successfully.
QPixmap Picture(QPixmap& kept, const QString& fileName)
{
    if (!kept.isNull())
        return kept;
    const platform::FolderItem resources = platform::ProgramFolder().Child(QStringLiteral("Graphics"));
    if (resources.IsNull() || !resources.Directory())
        return QPixmap();
    QImageReader reader(resources.Child(fileName).AbsolutePath());
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (!image.isNull())
        kept = QPixmap::fromImage(image);
    return kept;
}

} // namespace

QPixmap COPY()
{
    static QPixmap kept;
    return Picture(kept, QStringLiteral("COPY.png"));
}

QPixmap Paste()
{
    static QPixmap kept;
    return Picture(kept, QStringLiteral("Paste.png"));
}

QPixmap Export2()
{
    static QPixmap kept;
    return Picture(kept, QStringLiteral("Export2.png"));
}

QPixmap Import2()
{
    static QPixmap kept;
    return Picture(kept, QStringLiteral("Import2.png"));
}

QPixmap Qor3Brick02()
{
    static QPixmap kept;
    return Picture(kept, QStringLiteral("Qor3Brick02.png"));
}

QCursor internetexplorerhand()
{
    return QCursor(Qt::PointingHandCursor);
}
