#include "app/pictures.h"
#include "platform/beside.h"
#include "platform/folderitem.h"
#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <optional>

namespace {

// Where a picture of the Graphics folder lies; "" without a Graphics folder.
QString PicturePath(const QString& fileName)
{
    const platform::FolderItem resources = platform::ProgramFolder().Child(QStringLiteral("Graphics"));
    if (resources.IsNull() || !resources.Directory())
        return QString();
    return resources.Child(fileName).AbsolutePath();
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QImage Decode(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// The shipped pictures that have a version twice as fine beside them (name@2x.png), by the
// SHA-256 of the shipped picture. A school may put its own picture in place of one, which the
// install keeps: that one is shown as it is, never the fine version of the picture it replaced.
bool HasFineVersion(const QString& fileName, const QByteArray& bytes)
{
    static const std::pair<QLatin1StringView, QLatin1StringView> shipped[] = {
        {QLatin1StringView("COPY.png"), QLatin1StringView("37a56d6a1ec999ce9c2d596ff2bd53292f5eb090fa6fd2b2c140e72ce1fc36f5")},
        {QLatin1StringView("Paste.png"), QLatin1StringView("c3fd27d7a9437ab6548ac130c2ef0b546ec4587c8cb553d5d2253cf0e90c06b9")},
        {QLatin1StringView("Export2.png"), QLatin1StringView("ce828cd9927a04108e9ed8bfeb3f0533ab3008b93c4e3102bbd658b57f9dcbc4")},
        {QLatin1StringView("Import2.png"), QLatin1StringView("eb340ee5db50c5b147bb0086bf79199fb4ce2743f3ccc9a9bfd79ab5d9d081ba")},
        {QLatin1StringView("Qor3Brick02.png"),
         QLatin1StringView("a8477dc42140e898db298fc3ab5b62a84da32dda3d6cf5f69e44f6e1c5d4dca4")},
    };
    for (const auto& [name, sum] : shipped)
        if (fileName == name)
            return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() == sum;
    return false;
}

// The picture as the Graphics folder holds it, and its fine version when that may stand for
// it (null otherwise).
struct Pictures {
    QImage plain;
    QImage fine;
};

Pictures ReadPictures(const QString& fileName, bool wantFine)
{
    const QByteArray bytes = ReadBytes(PicturePath(fileName));
    Pictures read{Decode(bytes), QImage()};
    if (read.plain.isNull() || !wantFine || !HasFineVersion(fileName, bytes))
        return read;
    QString fineName = fileName;
    fineName.insert(fineName.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
    read.fine = Decode(ReadBytes(PicturePath(fineName)));
    if (read.fine.size() != read.plain.size() * 2)
        read.fine = QImage();
    else
        read.fine.setDevicePixelRatio(2);
    return read;
}

// Read ahead, the picture is also put in the form a pixmap keeps, which the reading thread
// has time for and the window does not.
QImage ForPixmap(QImage image)
{
    if (!image.isNull())
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

// The logo at the screen's ratio of device pixels to pixels: the fine version brought to that
// ratio where there is one and the screen has more than one device pixel per pixel, so it is
// never stretched.
QImage LogoImage(const QString& fileName, qreal ratio)
{
    Pictures read = ReadPictures(fileName, ratio > 1);
    if (read.fine.isNull())
        return ForPixmap(std::move(read.plain));
    if (ratio >= 2)
        return ForPixmap(std::move(read.fine));
    QImage image = read.fine.scaled((QSizeF(read.plain.size()) * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    return ForPixmap(std::move(image));
}

// The logo being read ahead, if it is, and once read.
platform::Beside<>& LogoReader()
{
    static platform::Beside<> reader;
    return reader;
}
std::optional<platform::Outcome<QImage>> readLogo;

// A button picture, read once it has been read successfully. The icon holds one version: given
// both, the toolkit would take the plain one at a ratio between 1 and 2 and stretch it.
QIcon Icon(QIcon& kept, const QString& fileName)
{
    if (!kept.isNull())
        return kept;
    const Pictures read = ReadPictures(fileName, qGuiApp->devicePixelRatio() > 1);
    if (!read.plain.isNull())
        kept.addPixmap(QPixmap::fromImage(read.fine.isNull() ? read.plain : read.fine));
    return kept;
}

} // namespace

void PrefetchQor3Brick02()
{
    if (!LogoReader().Running() && !readLogo)
        LogoReader().Start([ratio = qGuiApp->devicePixelRatio()](platform::Beside<>::Run&) {
            return LogoImage(QStringLiteral("Qor3Brick02.png"), ratio);
        }, [](platform::Outcome<QImage> image) { readLogo.emplace(std::move(image)); });
}

void EndPrefetchQor3Brick02()
{
    LogoReader().Cancel();
    readLogo.reset();
}

QIcon COPY()
{
    static QIcon kept;
    return Icon(kept, QStringLiteral("COPY.png"));
}

QIcon Paste()
{
    static QIcon kept;
    return Icon(kept, QStringLiteral("Paste.png"));
}

QIcon Export2()
{
    static QIcon kept;
    return Icon(kept, QStringLiteral("Export2.png"));
}

QIcon Import2()
{
    static QIcon kept;
    return Icon(kept, QStringLiteral("Import2.png"));
}

QPixmap Qor3Brick02()
{
    static QPixmap kept;
    if (!kept.isNull())
        return kept;
    QImage image;
    LogoReader().Wait();
    if (readLogo) {
        image = readLogo->Get();
        readLogo.reset();
    }
    if (image.isNull())
        image = LogoImage(QStringLiteral("Qor3Brick02.png"), qGuiApp->devicePixelRatio());
    if (!image.isNull())
        kept = QPixmap::fromImage(std::move(image));
    return kept;
}

QCursor internetexplorerhand()
{
    return QCursor(Qt::PointingHandCursor);
}
