/*
 * Keeps the five topic arrays in step, so that one row number means the same topic in each, with
 * qormod::TopicCount as the last used row. Adding, removing and raising the revision change memory
 * only; WriteEmptyIndex alone writes to disk. AddTopic does not test MaxTopics, so that check
 * belongs before the call.
 */
#include "commentbase/topicindex.h"
#include "platform/textstream.h"
#include "platform/strings.h"
#include "shared/qormod.h"
#include "shared/topicstxt.h"
#include <algorithm>
#include <limits>

namespace topicindex {

QString FullMessage()
{
    return QStringLiteral("You already have 30 topics.  Please delete one before adding another.");
}

// A rename can pass the topic's own row as except, so its present name does not count as taken;
// the default 0 leaves out no row.
int FindTopic(const QString& name, int except)
{
    for (int k = 1; k <= qormod::TopicCount; ++k)
        if (k != except && platform::SameText(qormod::Stopic(k), name))
            return k;
    return 0;
}

int FindFile(int fileNumber)
{
    for (int k = 1; k <= qormod::TopicCount; ++k)
        if (qormod::StopicFile(k) == fileNumber)
            return k;
    return 0;
}

// Gaps are not filled: files 1, 2 and 5 give 6.
int NextFileNumber()
{
    int highest = 0;
    for (int k = 1; k <= qormod::TopicCount; ++k)
        highest = std::max(highest, qormod::StopicFile(k));
    if (highest < std::numeric_limits<int>::max())
        return highest + 1;
    // No number lies above the highest: take the lowest one no topic uses.
    int free = 1;
    while (FindFile(free) != 0)
        ++free;
    return free;
}

void AddTopic(const QString& name, int fileNumber, int commentCount, bool printTitle)
{
    qormod::TopicCount += 1;
    // The check comes after the count is raised and before the new row is written, so the arrays
    // have room for it.
    qormod::TopicCountCheck();
    const int k = qormod::TopicCount;
    qormod::Stopic(k) = name;
    qormod::StopicFile(k) = fileNumber;
    qormod::StopicSeq(k) = k;
    qormod::StopicCount(k) = commentCount;
    qormod::STOPICPRINT(k) = printTitle;
}

namespace {
template <typename T>
void takeOut(platform::Array<T>& a, int row)
{
    a.remove(row);
    // The blank element at the end keeps the array at its former length.
    a.append(T());
}
} // namespace

void RemoveTopic(int row)
{
    // Read first, because the removal below takes this value away. With places 3, 1 and 2,
    // removing row 2 leaves 3 and 2, which the loop lowers to 2 and 1.
    const int place = qormod::StopicSeq(row);
    takeOut(qormod::Stopic, row);
    takeOut(qormod::StopicFile, row);
    takeOut(qormod::StopicSeq, row);
    takeOut(qormod::StopicCount, row);
    takeOut(qormod::STOPICPRINT, row);
    qormod::TopicCount -= 1;
    for (int k = 1; k <= qormod::TopicCount; ++k)
        if (qormod::StopicSeq(k) > place)
            qormod::StopicSeq(k) -= 1;
}

void RaiseRevision()
{
    if (!qormod::CBVersionInc) {
        // The highest revision stays: a wrapped one would read as older than every copy.
        if (qormod::CBVersion < std::numeric_limits<qint32>::max())
            qormod::CBVersion += 1;
        // Set even when the revision is already at its highest.
        qormod::CBVersionInc = true;
    }
}

void WriteEmptyIndex(const platform::FolderItem& folder)
{
    topicstxt::Index empty;
    empty.revision = 1;
    platform::WriteFileAtomic(folder.Child(QStringLiteral("Topics.txt")), topicstxt::Write(empty), QStringLiteral("Qor2"));
}

} // namespace topicindex
