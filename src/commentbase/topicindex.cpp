#include "commentbase/topicindex.h"
#include "platform/textstream.h"
#include "platform/strings.h"
#include "shared/qormod.h"

namespace topicindex {

QString FullMessage()
{
    return QStringLiteral("You already have 30 topics.  Please delete one before adding another.");
}

int FindTopic(const QString& name)
{
    for (int k = 1; k <= qormod::TopicCount; ++k)
        if (platform::Uppercase(qormod::Stopic(k)) == platform::Uppercase(name))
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

int NextFileNumber()
{
    int next = 1;
    for (int k = 1; k <= qormod::TopicCount; ++k)
        if (qormod::StopicFile(k) >= next)
            next = qormod::StopicFile(k) + 1;
    return next;
}

void AddTopic(const QString& name, int fileNumber, int commentCount, bool printTitle)
{
    qormod::TopicCount += 1;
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
    a.append(T());
}
} // namespace

void RemoveTopic(int row)
{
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
        qormod::CBVersion += 1;
        qormod::CBVersionInc = true;
    }
}

void WriteEmptyIndex(const platform::FolderItem& folder)
{
    const platform::FolderItem index = folder.Child(QStringLiteral("Topics.txt"));
    auto out = platform::TextOutputStream::Create(index);
    out->WriteLine(QStringLiteral("Quorlane 2.0"));
    out->WriteLine(QStringLiteral("1"));
    out->WriteLine(QStringLiteral("0"));
    out->Close();
    platform::FolderItem(index).SetMacCreator(QStringLiteral("Qor2"));
}

} // namespace topicindex
