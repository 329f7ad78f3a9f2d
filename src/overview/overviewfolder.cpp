/*
 * Works on an overview folder's files through the shared topic arrays in qormod. GetOList fills
 * Stopic, StopicFile and TopicCount from OList.sov; NextTopicNumber and FindTopic search those
 * arrays, and AddTopic and SV_OList write them back. The arrays do not record which folder they
 * came from, so GetOList must have run on the same folder before either writer is called. The
 * folder listing, creation and name checks leave the arrays alone.
 */
#include "overview/overviewfolder.h"
#include "overview/sovfiles.h"
#include "platform/exceptions.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include "studentreport/reportloader.h"
#include <algorithm>
#include <limits>

using platform::FolderItem;

namespace overview {

namespace {

const QString kCreator = QStringLiteral("Qor2");

FolderItem TopicFile(const FolderItem& folder, qint32 number)
{
    return folder.Child(QString::number(number) + QStringLiteral(".sov"));
}

// Copies just the first TopicCount places, since the arrays are sized to TopicCountMax and the
// places beyond the count are spare.
QList<OListEntry> Entries()
{
    QList<OListEntry> entries;
    for (int k = 0; k < qormod::TopicCount; ++k)
        entries.append({qormod::Stopic(k), qormod::StopicFile(k)});
    return entries;
}

} // namespace

FolderItem OpenFolder()
{
    // Both parts are tested before joining, so an unusable OFolder gives a null item and not a
    // path built from it.
    if (qormod::OverPath.isEmpty() || !platform::IsSafeFileName(qormod::OFolder))
        return FolderItem();
    return FolderItem(qormod::OverPath).Child(qormod::OFolder);
}

bool HasHeading(const FolderItem& folder)
{
    const FolderItem heading = folder.Child(QStringLiteral("Heading.sov"));
    return heading.Exists() && !heading.Directory() && heading.Length() > 5;
}

QString HeadingCaption(const FolderItem& folder)
{
    return HasHeading(folder) ? QStringLiteral("* Overview Heading") : QStringLiteral("Overview Heading");
}

void ReMax()
{
    qormod::TopicCountMax += 10;
    qormod::Stopic.redim(qormod::TopicCountMax);
    qormod::StopicFile.redim(qormod::TopicCountMax);
}

QList<TopicRow> GetOList(const FolderItem& folder)
{
    const QList<OListEntry> entries =
        ReadOList(platform::ReadFileBytes(folder.Child(QStringLiteral("OList.sov")), platform::SettingsFileMaxBytes));
    QList<TopicRow> rows;
    qormod::TopicCountMax = 20;
    qormod::Stopic.redim(qormod::TopicCountMax);
    qormod::StopicFile.redim(qormod::TopicCountMax);
    int k = 0;
    for (const OListEntry& e : entries) {
        qormod::Stopic(k) = e.name;
        qormod::StopicFile(k) = e.file;
        const FolderItem text = TopicFile(folder, e.file);
        const bool hasText = text.Exists() && !text.Directory() && text.Length() > EmptyTopicBytes;
        rows.append({hasText ? QStringLiteral("* ") + e.name : e.name, k});
        // Growth comes one entry ahead: storing at k = 18 leaves 20 - 18 = 2 and nothing happens,
        // while k = 19 leaves 1 and raises the maximum to 30 before index 20 is written.
        if (qormod::TopicCountMax - k < 2)
            ReMax();
        ++k;
    }
    qormod::TopicCount = k;
    return rows;
}

qint32 NextTopicNumber()
{
    // Held in 64 bits so that one past the largest qint32 can be computed and then refused below.
    // File numbers 3, 7, 5 take it from 1 to 4, then 8, where it stays.
    qint64 number = 1;
    for (int k = 0; k < qormod::TopicCount; ++k)
        if (number <= qormod::StopicFile(k))
            number = qint64(qormod::StopicFile(k)) + 1;
    if (number > std::numeric_limits<qint32>::max())
        throw platform::OutOfBoundsException(QStringLiteral("No topic number is left in this folder."));
    return static_cast<qint32>(number);
}

void AddTopic(const FolderItem& folder, const QString& name)
{
    // Taken before TopicCount rises, so the scan does not read the new, unfilled place, and a
    // folder out of numbers throws with the arrays unchanged.
    const qint32 number = NextTopicNumber();
    if (qormod::TopicCountMax - qormod::TopicCount < 2)
        ReMax();
    qormod::TopicCount += 1;
    qormod::Stopic(qormod::TopicCount - 1) = name;
    qormod::StopicFile(qormod::TopicCount - 1) = number;
    // The topic's file is written before the list, so OList.sov does not name a number whose file
    // has yet to be made.
    platform::WriteFileAtomic(TopicFile(folder, number), WriteTopicText(QString()), kCreator);
    platform::WriteFileAtomic(folder.Child(QStringLiteral("OList.sov")), WriteOList(Entries(), true), kCreator);
}

void SV_OList(const FolderItem& folder)
{
    platform::WriteFileAtomic(folder.Child(QStringLiteral("OList.sov")), WriteOList(Entries(), false), kCreator);
}

int FindTopic(const QString& name)
{
    for (int k = 0; k < qormod::TopicCount; ++k)
        if (platform::SameText(qormod::Stopic(k), name))
            return k;
    return 0;
}

QStringList OverviewFolders(const FolderItem& overPath, const QStringList& hidden, bool showHidden)
{
    QStringList names;
    for (const FolderItem& item : overPath.Children()) {
        const QString name = item.Name();
        const bool isHidden = !showHidden && std::any_of(hidden.begin(), hidden.end(), [&](const QString& h) {
                                  return platform::SameText(h, name);
                              });
        // Names that IsLeftover accepts stay out even when showHidden is set, as that flag only
        // switches off the match against hidden.
        if (!isHidden && item.Directory() && !platform::IsLeftover(name))
            names.append(name);
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return platform::StrComp(a, b) < 0; });
    return names;
}

void CreateOverviewFolder(const FolderItem& overPath, const QString& name)
{
    if (!platform::IsSafeFileName(name))
        throw platform::NilObjectException(QStringLiteral("No folder can be named ") + name);
    FolderItem folder = overPath.Child(name);
    // Exists is tested first, so an item already there is refused and its list and heading are not
    // overwritten.
    if (folder.Exists() || !folder.CreateAsFolder())
        throw platform::NilObjectException(QStringLiteral("The folder ") + folder.AbsolutePath()
                                           + QStringLiteral(" could not be made."));
    platform::WriteFileAtomic(folder.Child(QStringLiteral("OList.sov")), WriteOList({}, true), kCreator);
    platform::WriteFileAtomic(folder.Child(QStringLiteral("Heading.sov")), studentreport::HeadingBytes(0, QString(), true),
                              kCreator);
}

bool IsFolderNameCharacter(QChar c)
{
    // Plain ASCII ranges: an accented letter such as é is refused.
    return c == QLatin1Char(' ') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool IsValidFolderName(const QString& name)
{
    // An empty name passes both the length and the character test, so its result rests on
    // IsSafeFileName alone.
    return platform::IsSafeFileName(name) && name.size() <= FolderNameMax
        && std::all_of(name.begin(), name.end(), IsFolderNameCharacter);
}

} // namespace overview
