/*
 * Checks the source of an import and gathers the files to copy, leaving the copying itself to
 * CopyIntoNewFolder. An index filled by ReadSourceIndex can be shortened by CutIndex and then
 * handed to ImportCommentBase, whose cut flag must be set for a shortened index to be written out
 * instead of the source's own Topics.txt. Failures come back as message text and success as an
 * empty string, so a caller tests the result before going on.
 */
#include "commentbase/importops.h"
#include "commentbase/exportops.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

using platform::FolderItem;

namespace commentbase {

namespace {

const QString kTopics = QStringLiteral("Topics.txt");

// An index larger than this is no comment base index.
constexpr qint64 IndexMaxBytes = 1024 * 1024;

} // namespace

bool SameFolder(const FolderItem& a, const FolderItem& b)
{
    // A null item matches nothing, not even another null item.
    if (a.IsNull() || b.IsNull())
        return false;
    const QString ca = QFileInfo(a.AbsolutePath()).canonicalFilePath();
    const QString cb = QFileInfo(b.AbsolutePath()).canonicalFilePath();
    // canonicalFilePath gives an empty string for a path that does not exist. Without this test
    // two different missing folders would both give "" and count as the same one.
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return platform::SameText(QFileInfo(a.AbsolutePath()).absoluteFilePath(),
                              QFileInfo(b.AbsolutePath()).absoluteFilePath());
}

// Gives the item's own spelling, not the one asked for: with "Maths" in the folder, "maths"
// returns "Maths".
QString ClashingName(const FolderItem& folder, const QString& name)
{
    for (const FolderItem& item : folder.Children())
        if (platform::SameText(item.Name(), name))
            return item.Name();
    return QString();
}

// index is assigned only at the end, so after any message the caller's index is unchanged.
QString ReadSourceIndex(const FolderItem& topicsFile, topicstxt::Index& index)
{
    const QString unreadable = QStringLiteral("Error reading Topics.txt file");
    if (topicsFile.IsNull() || !topicsFile.Exists() || topicsFile.Directory())
        return unreadable;
    QByteArray bytes;
    try {
        bytes = platform::ReadFileBytes(topicsFile, IndexMaxBytes);
    } catch (const std::exception&) {
        return unreadable;
    }
    const topicstxt::ReadResult read = topicstxt::Read(bytes);
    // The signature is tested before the read error, so a file of another kind gets this message
    // even when it also failed to parse.
    if (!platform::SameText(read.value.signature.trimmed(), QStringLiteral("Quorlane 2.0")))
        return QStringLiteral("This is not a Quorlane Version 3.0 file.");
    if (!read.error.isEmpty())
        return unreadable;
    index = read.value;
    return QString();
}

// With places 5, 2 and 9 in index order, the topics get places 2, 1 and 3, and the result lists
// the second topic first. The caller's index is not changed.
topicstxt::Index CutIndex(const topicstxt::Index& index)
{
    topicstxt::Index out = index;
    // The cut goes by index order, before places are looked at: a topic in row 31 is dropped even
    // if its place is 1.
    out.topics = index.topics.mid(0, ImportTopicMax);
    // Holds row numbers rather than topics, so the old places stay readable for the sort and are
    // overwritten only afterwards.
    QList<int> order;
    for (int i = 0; i < out.topics.size(); ++i)
        order << i;
    std::stable_sort(order.begin(), order.end(),
                     [&out](int a, int b) { return out.topics[a].seq < out.topics[b].seq; });
    for (int place = 0; place < order.size(); ++place)
        out.topics[order[place]].seq = place + 1;
    // Written in report order, as the program writes every index.
    std::stable_sort(out.topics.begin(), out.topics.end(),
                     [](const topicstxt::Topic& a, const topicstxt::Topic& b) { return a.seq < b.seq; });
    return out;
}

QString ImportCommentBase(const FolderItem& source, const topicstxt::Index& index, bool cut, const FolderItem& folder,
                          const QString& name, QString* note)
{
    // The folder is deleted when this object goes out of scope, so it is declared out here to
    // outlive the copying of the rewritten index.
    QTemporaryDir work;
    QList<FolderItem> items;
    if (cut) {
        if (!work.isValid())
            return QStringLiteral("Quorlane could not write the new Topics.txt, so ") + name
                + QStringLiteral(" was not imported.");
        const FolderItem rewritten = FolderItem(work.path()).Child(kTopics);
        try {
            platform::WriteFileAtomic(rewritten, topicstxt::Write(index), QStringLiteral("Qor2"));
        } catch (const std::exception&) {
            return QStringLiteral("Quorlane could not write the new Topics.txt, so ") + name
                + QStringLiteral(" was not imported.");
        }
        items << rewritten;
    } else {
        items << source.Child(kTopics);
    }
    for (const topicstxt::Topic& t : index.topics) {
        const FolderItem file = source.Child(QString::number(t.file) + QStringLiteral(".txt"));
        // Two topics that name the same file number add that file once.
        if (file.Exists() && !file.Directory() && !items.contains(file))
            items << file;
    }
    return CopyIntoNewFolder(items, folder, name, folder.AbsolutePath(), QStringLiteral("comment base"), note);
}

QString ImportOverview(const FolderItem& source, const FolderItem& folder, const QString& name, QString* note)
{
    // A missing folder or a plain file stops here; an existing empty folder goes on with an empty
    // list.
    if (!source.Directory())
        return QStringLiteral("Quorlane could not find the overview folder ") + source.AbsolutePath()
            + QStringLiteral(", so nothing was imported.");
    return CopyIntoNewFolder(source.Children(), folder, name, folder.AbsolutePath(), QStringLiteral("overview folder"),
                             note);
}

} // namespace commentbase
