// The comment base index Topics.txt: signature, revision, topic count, four lines per
// topic in report order, then one print flag per topic. Windows ANSI, CR line ends.
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/messages.h"
#include "shared/qormod.h"
#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

using namespace platform;

namespace qormod {

static qint32 numberLine(const QString& line) { return static_cast<qint32>(Val(line)); }

// The comment base folder named by CommentsPath and CommentBase; a null item when the
// name could not be a folder name.
static FolderItem commentBaseFolder()
{
    if (CommentsPath.isEmpty() || !IsSafeFileName(CommentBase))
        return FolderItem();
    return FolderItem(CommentsPath).Child(CommentBase);
}

void LdCBase()
{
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
        auto in = TextInputStream::Open(index, Encoding::WindowsANSI);
        anons = in->ReadLine();
        CBVersion = numberLine(in->ReadLine());
        TopicCount = numberLine(in->ReadLine());
        reading = true;
        TopicCountCheck();
        // A truncated index keeps the whole topic records it holds; the count follows them.
        auto next = [&in](QString& line) {
            if (in->EndOfFile())
                return false;
            line = in->ReadLine();
            return true;
        };
        for (qint32 k = 1; k <= TopicCount; ++k) {
            QString name, file, seq, count;
            if (!(next(name) && next(file) && next(seq) && next(count)))
                break;
            Stopic(k) = StripQuotes(name);
            StopicFile(k) = numberLine(file);
            StopicSeq(k) = numberLine(seq);
            StopicCount(k) = numberLine(count);
            loaded = k;
        }
        TopicCount = loaded;
        if (in->EndOfFile()) {
            for (qint32 k = 1; k <= TopicCount; ++k)
                STOPICPRINT(k) = true;
        } else {
            for (qint32 k = 1; k <= TopicCount; ++k)
                STOPICPRINT(k) = SameText(in->ReadLine(), QStringLiteral("#TRUE#"));
        }
        in->Close();
    } catch (const std::exception& e) {
        // An index of more topics than the arrays hold keeps the topics it loaded.
        if (reading)
            TopicCount = std::min(TopicCount, loaded);
        ShowError(QStringLiteral("QorMod: LdCBase"), e);
    }
}

void SVCBase()
{
    WaitCursor wait;
    try {
        const FolderItem base = commentBaseFolder();
        if (base.IsNull() || !base.Directory())
            throw NilObjectException(QStringLiteral("No comment base folder"));
        // Each topic once, in report order; topics with equal sequence numbers keep their order.
        std::vector<qint32> order(static_cast<size_t>(std::max(TopicCount, 0)));
        std::iota(order.begin(), order.end(), 1);
        std::stable_sort(order.begin(), order.end(),
                         [](qint32 a, qint32 b) { return StopicSeq(a) < StopicSeq(b); });

        auto out = TextOutputStream::Create(base.Child(QStringLiteral("topics.txt")), Encoding::WindowsANSI,
                                            QStringLiteral("\r"));
        out->WriteLine(QStringLiteral("Quorlane 2.0"));
        out->WriteLine(QString::number(CBVersion));
        out->WriteLine(QString::number(order.size()));
        for (qint32 k : order) {
            out->WriteLine(Addquotes(Stopic(k)));
            out->WriteLine(QString::number(StopicFile(k)));
            out->WriteLine(QString::number(StopicSeq(k)));
            out->WriteLine(QString::number(StopicCount(k)));
        }
        for (qint32 k : order)
            out->WriteLine(STOPICPRINT(k) ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"));
        out->Close();
        base.Child(QStringLiteral("topics.txt")).SetMacCreator(QStringLiteral("Qor2"));
        checkdiskspace(StriptoVol(CommentsPath));
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: SVCBase"), e);
    }
}

void TopicCountCheck()
{
    try {
        if (TopicCountMax < TopicCount) {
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
