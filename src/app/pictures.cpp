#include "app/pictures.h"
#include "platform/folderitem.h"
#include <QImageReader>
#include <future>

namespace {

// Where a picture of the Graphics folder lies; "" without a Graphics folder.
QString PicturePath(const QString& fileName)
{
    const platform::FolderItem resources = platform::ProgramFolder().Child(QStringLiteral("Graphics"));
    if (resources.IsNull() || !resources.Directory())
        return QString();
    return resources.Child(fileName).AbsolutePath();
}

QImage ReadPicture(const QString& path)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// Read ahead, the picture is also put in the form a pixmap keeps, which the reading thread
// has time for and the window does not.
QImage ReadPictureForPixmap(const QString& path)
{
    QImage image = ReadPicture(path);
    if (!image.isNull())
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

// The logo being read ahead, if it is.
std::future<QImage> pendingLogo;

// Reads a picture by its content, whatever its extension, once it has been read successfully.
QPixmap Picture(QPixmap& kept, const QString& fileName, std::future<QImage>* pending = nullptr)
{
    if (!kept.isNull())
        return kept;
    QImage image;
    if (pending && pending->valid())
        image = pending->get();
    if (image.isNull())
        image = ReadPicture(PicturePath(fileName));
    if (!image.isNull())
        kept = QPixmap::fromImage(std::move(image));
    return kept;
}

} // namespace

void PrefetchQor3Brick02()
{
    if (!pendingLogo.valid())
        pendingLogo = std::async(std::launch::async, ReadPictureForPixmap, PicturePath(QStringLiteral("Qor3Brick02.png")));
}

void EndPrefetchQor3Brick02()
{
    // Destroying the future waits for its thread.
    pendingLogo = std::future<QImage>();
}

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
    return Picture(kept, QStringLiteral("Qor3Brick02.png"), &pendingLogo);
}

QCursor internetexplorerhand()
{
    return QCursor(Qt::PointingHandCursor);
}
