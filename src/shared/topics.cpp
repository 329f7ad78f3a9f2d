// Loading and saving the comment base index Topics.txt (its bytes: shared/topicstxt.h).
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/messages.h"
#include "shared/qormod.h"
#include "shared/topicstxt.h"
#include <algorithm>
#include <optional>

using namespace platform;

namespace qormod {

// The comment base folder named by CommentsPath and CommentBase; a null item when the
// name could not be a folder name.
static FolderItem commentBaseFolder()
{
    // Both users of this folder test IsNull before going on, so an unset path or a refused name
    // ends in a message, not in a lookup on disk.
    if (CommentsPath.isEmpty() || !IsSafeFileName(CommentBase))
        return FolderItem();
    return FolderItem(CommentsPath).Child(CommentBase);
}

// Fills the shared topic arrays, numbered from 1, from the index file. Afterwards anons tells how
// it went: "cancel" when the index is missing, else the file's signature line.
void LdCBase()
{
    // Held in an optional so that the missing-index branch can end the wait cursor before its
    // message box opens.
    std::optional<WaitCursor> wait(std::in_place);
    qint32 loaded = 0;
    bool reading = false;
    try {
        const FolderItem base = commentBaseFolder();
        const FolderItem index = base.IsNull() ? FolderItem() : base.Child(QStringLiteral("Topics.txt"));
        if (index.IsNull() || !index.Exists() || index.Directory()) {
            wait.reset();
            MsgBox(QStringLiteral("The Comment Base ") + CommentBase +
                   QStringLiteral(" is missing, or some of the required files in the ") + CommentBase +
                   QStringLiteral(" folder cannot be located."));
            anons = QStringLiteral("cancel");
            return;
        }
        const topicstxt::ReadResult read = topicstxt::Read(ReadFileBytes(index, SettingsFileMaxBytes));
        anons = read.value.signature;
        CBVersion = read.value.revision;
        // This counts the records really read, not the number the file claims, and must be set
        // before TopicCountCheck, which sizes the arrays from it.
        TopicCount = read.value.topics.size();
        // From here on TopicCount belongs to this index. A failure before this point, such as an
        // unreadable file, leaves the earlier count alone.
        reading = true;
        TopicCountCheck();
        for (const topicstxt::Topic& t : read.value.topics) {
            const qint32 k = loaded + 1;
            Stopic(k) = t.name;
            StopicFile(k) = t.file;
            StopicSeq(k) = t.seq;
            StopicCount(k) = t.count;
            STOPICPRINT(k) = t.print;
            // Raised only after all five fields are stored, so a topic that fails halfway is not
            // counted. With arrays of 30 and 32 topics read, topic 31 fails, loaded stays 30 and
            // TopicCount drops to 30.
            loaded = k;
        }
        // A mangled index keeps the whole topics before the fault and says so.
        if (!read.error.isEmpty())
            throw TypeMismatchException(read.error);
    } catch (const std::exception& e) {
        // An index of more topics than the arrays hold keeps the topics it loaded.
        if (reading)
            TopicCount = std::min(TopicCount, loaded);
        ShowError(QStringLiteral("QorMod: LdCBase"), e);
    }
}

// Gives topic numbers, not places. Equal places keep their number order: places 2, 2, 1 give 3, 1,
// 2.
QList<qint32> TopicsInReportOrder()
{
    QList<qint32> order;
    for (qint32 k = 1; k <= TopicCount; ++k)
        order.append(k);
    std::stable_sort(order.begin(), order.end(), [](qint32 a, qint32 b) { return StopicSeq(a) < StopicSeq(b); });
    return order;
}

// Topics keep their numbers in memory but are written in report order, so the next load numbers
// them by that order. The renumbering stays in memory even when the write fails.
void SVCBase()
{
    WaitCursor wait;
    try {
        const FolderItem base = commentBaseFolder();
        if (base.IsNull() || !base.Directory())
            throw NilObjectException(QStringLiteral("No comment base folder"));
        const QList<qint32> order = TopicsInReportOrder();
        // A gap or a repeat (an imported base may carry 2, 2, 1) becomes 1..n, in memory as on disk.
        for (qsizetype position = 0; position < order.size(); ++position)
            StopicSeq(order[position]) = static_cast<qint32>(position + 1);

        topicstxt::Index index;
        index.revision = CBVersion;
        for (qint32 k : order)
            index.topics.append({Stopic(k), StopicFile(k), StopicSeq(k), StopicCount(k), STOPICPRINT(k)});
        WriteFileAtomic(base.Child(QStringLiteral("topics.txt")), topicstxt::Write(index), QStringLiteral("Qor2"));
        checkdiskspace(StriptoVol(CommentsPath));
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: SVCBase"), e);
    }
}

void TopicCountCheck()
{
    try {
        if (TopicCountMax < TopicCount) {
            // Grows with five to spare, up to 30: 12 topics give 17, 28 give 30. The five arrays
            // share one index and must be resized together.
            TopicCountMax = std::min(TopicCount + 5, 30);
            Stopic.redim(TopicCountMax);
            StopicFile.redim(TopicCountMax);
            StopicSeq.redim(TopicCountMax);
            StopicCount.redim(TopicCountMax);
            STOPICPRINT.redim(TopicCountMax);
        }
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: TopicCountCheck"), e);
    }
}

void RptTopicCountCheck()
{
    try {
        // Grows to the exact count and never shrinks.
        if (RptTopicMax < TopicCount) {
            RptTopicMax = TopicCount;
            SfilNum.redim(RptTopicMax);
            STopicAlt.redim(RptTopicMax);
            Sopen.redim(RptTopicMax);
            Scomments.redim(RptTopicMax);
            Sclose.redim(RptTopicMax);
        }
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: RptTopicCountCheck"), e);
    }
}

} // namespace qormod
