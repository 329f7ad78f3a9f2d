/*
 * Lists the folders that may hold comment bases, loads one base and one of its topics, and appends
 * comments to that topic on disk. Control runs from ChoosePath through ChooseBase and ChooseTopic
 * to Add, and each step first forgets what the later ones had loaded. The index and comments kept
 * in Transfer are what Add writes back, so they have to match the chosen folder. A topic of -1
 * means that nothing is loaded and makes Add refuse. The free functions prepare the path rows and
 * shape the text on its way in and out.
 */
#include "text/cbtransfer.h"
#include "commentbase/topicfile.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include <QRegularExpression>

using platform::FolderItem;

namespace cbtransfer {

namespace {

QString VolumeComments(const FolderItem& volume)
{
    return volume.Child(QStringLiteral("Quorlane4")).Child(QStringLiteral("Comments")).AbsolutePath();
}

// Not symmetric: the separator is tried on a, so a path stored with a trailing separator has to be
// passed as b.
bool SamePath(const QString& a, const QString& b)
{
    return platform::SameText(a, b) || platform::SameText(a + qormod::SEP, b);
}

} // namespace

QList<PathRow> PathRows()
{
    QList<PathRow> rows;
    // Compares without regard to case and keeps the earlier row, so the default folder added first
    // stays row 0, which PreselectedRow falls back on.
    const auto add = [&rows](const QString& folder) {
        for (const PathRow& row : rows)
            if (platform::SameText(row.folder, folder))
                return;
        rows.append({folder, folder});
    };
    add(qormod::DefCommentsPath);
    if (!qormod::Floppy.isEmpty())
        add(VolumeComments(platform::VolumeOf(qormod::Floppy)));
    // The folder name is joined without a separator, so AlternatePath has to end with one.
    if (qormod::AltPath)
        add(qormod::AlternatePath + QStringLiteral("Comments"));
    for (const FolderItem& volume : platform::Volumes())
        add(VolumeComments(volume));
    return rows;
}

int PreselectedRow(const QList<PathRow>& rows)
{
    if (qormod::CommentsPath.isEmpty() || platform::SameText(qormod::CommentsPath, qormod::DefCommentsPath))
        return 0;
    for (int r = 0; r < rows.size(); ++r)
        if (SamePath(rows[r].text, qormod::CommentsPath))
            return r;
    if (qormod::AltPath)
        for (int r = 0; r < rows.size(); ++r)
            if (platform::SameText(rows[r].folder, qormod::AlternatePath + QStringLiteral("Comments")))
                return r;
    return 0;
}

QString OneLine(QString text)
{
    // The pair goes first; otherwise the pattern below would turn its CR and LF into two blanks.
    // "a\r\nb" becomes "a b".
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n\\x{000B}\\x{000C}\\x{0085}\\x{2028}\\x{2029}]"));
    return text.replace(lineBreak, QStringLiteral(" "));
}

// The padding is a minimum: 7 gives "07. " and 112 gives "112. ".
QString Row(int n, const QString& comment)
{
    return QStringLiteral("%1. ").arg(n, 2, 10, QLatin1Char('0')) + comment;
}

// Cuts at the first ". ", which in a row made by Row is the one after the number, so later ones
// stay: "07. Good. Go on" gives "Good. Go on". A string without ". " comes back whole.
QString RowComment(const QString& row)
{
    const qsizetype point = row.indexOf(QStringLiteral(". "));
    return point < 0 ? row : row.mid(point + 2);
}

QString Compose(const QString& composed, const QString& comment, const QString& style)
{
    if (platform::SameText(style, QStringLiteral("Point")))
        return composed.isEmpty() ? comment : composed + QLatin1Char('\n') + comment;
    return composed + QLatin1Char(' ') + comment;
}

QString AppendToText(const QString& text, const QString& got, const QString& style)
{
    if (platform::SameText(style, QStringLiteral("Para")))
        return text + got;
    // A text that already ends in a line break gets no second one, which would leave an empty line
    // between the two parts.
    static const QRegularExpression endsLine(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]$"));
    if (text.contains(endsLine))
        return text + got;
    return text + QLatin1Char('\n') + got;
}

QString RemoveEmphasis(QString text)
{
    // Each marker includes its closing bracket, so the pass for "[b]" leaves "[bi]" to its own
    // pass.
    for (const char* marker : {"[b]", "[i]", "[bi]"})
        text.remove(QLatin1String(marker), Qt::CaseInsensitive);
    return text;
}

QString ShortFileMessage(int expected, int found)
{
    const QString cr = QStringLiteral("\r");
    return QStringLiteral("Topic File Error: This topic should contain ") + QString::number(expected)
        + QStringLiteral(" comments,") + cr + QStringLiteral("but the topic file contains only ")
        + QString::number(found) + QStringLiteral(" comments.") + cr
        + QStringLiteral("IMPORTANT: Your disk may be damaged.") + cr
        + QStringLiteral("Click on OK to view the comments that are currently in this file.");
}

QStringList Transfer::ChoosePath(const QString& folder)
{
    // All state of the former choice is dropped before the folder is looked at, so even an empty
    // path leaves no topic that Add could write to.
    whichpath = folder;
    base.clear();
    indexRead = false;
    index = {};
    topic = -1;
    comments.clear();
    QStringList names;
    if (folder.isEmpty())
        return names;
    for (const FolderItem& item : FolderItem(folder).Children())
        if (item.Directory())
            names << item.Name();
    return names;
}

FolderItem Transfer::ChosenFolder() const
{
    return FolderItem(whichpath).Child(base);
}

QStringList Transfer::ChooseBase(const QString& name)
{
    base = name;
    indexRead = false;
    index = {};
    topic = -1;
    comments.clear();
    QStringList names;
    // A name refused by IsSafeFileName becomes a null folder and ends in an empty list without a
    // message, before any path is built from it.
    const FolderItem folder = platform::IsSafeFileName(name) ? ChosenFolder() : FolderItem();
    if (folder.IsNull() || !folder.Directory())
        return names;
    const FolderItem file = folder.Child(QStringLiteral("Topics.txt"));
    topicstxt::ReadResult read;
    // An exception while reading is turned into an error text, so a file that cannot be read and
    // one that cannot be parsed end in the same message below.
    try {
        read = topicstxt::Read(platform::ReadFileBytes(file, platform::SettingsFileMaxBytes));
    } catch (const platform::RuntimeException& e) {
        read.error = e.Message();
    }
    if (!file.Exists() || file.Directory() || !read.error.isEmpty()) {
        platform::MsgBox(QStringLiteral("The Comment Base ") + name
                         + QStringLiteral(" is missing, or some of the required files in the ") + name
                         + QStringLiteral(" folder cannot be located."));
        return names;
    }
    // Set after the checks have passed; ChooseTopic refuses as long as it is false.
    indexRead = true;
    index = read.value;
    for (const topicstxt::Topic& t : index.topics)
        names << t.name;
    return names;
}

FolderItem Transfer::TopicFile() const
{
    return ChosenFolder().Child(QString::number(index.topics[topic].file) + QStringLiteral(".txt"));
}

bool Transfer::ChooseTopic(const QString& name)
{
    topic = -1;
    comments.clear();
    int found = -1;
    for (int k = 0; k < index.topics.size() && found < 0; ++k)
        if (platform::SameText(index.topics[k].name, name))
            found = k;
    // The order matters: found is tested before it is used as a place in index.topics, and the
    // file number is checked before a file name is made from it.
    if (!indexRead || found < 0 || !topicfile::IsFileNumber(index.topics[found].file))
        return false;
    // Has to be set before TopicFile is called, which reads index.topics[topic]; the failure path
    // below sets it back to -1. A topic with a count of 0 is loaded without touching its file.
    topic = found;
    const int count = index.topics[topic].count;
    if (count > 0) {
        const FolderItem file = TopicFile();
        if (!file.Exists() || file.Directory()) {
            platform::MsgBox(QStringLiteral("File ") + file.AbsolutePath() + QStringLiteral(" cannot be found"));
            topic = -1;
            return false;
        }
        comments = topicfile::ReadComments(file, count);
        // The short list stays loaded. With a count of 12 and 9 comments found, the next Add
        // writes 10 comments and stores 10 in the index.
        if (comments.size() < count)
            platform::MsgBox(ShortFileMessage(count, static_cast<int>(comments.size())));
    }
    return true;
}

QString Transfer::TopicCaption() const
{
    if (!TopicLoaded())
        return QString();
    return base + QStringLiteral(" - ") + QStringLiteral("Subject/Topic: ") + index.topics[topic].name
        + QStringLiteral(" : ") + QString::number(comments.size()) + QStringLiteral(" comments");
}

QString Transfer::AddCaption(const QString& text) const
{
    return QStringLiteral("ADD AS COMMENT #") + QString::number(comments.size() + 1) + QStringLiteral(": ") + text;
}

// Writes the comment file first, then updates the members, then the index. If writing the comment
// file throws, the exception goes to the caller with comments and index unchanged.
bool Transfer::Add(const QString& text)
{
    if (!TopicLoaded())
        return false;
    const FolderItem folder = ChosenFolder();
    const FolderItem file = TopicFile();
    if (!file.Exists() || file.Directory()) {
        platform::MsgBox(QStringLiteral("File ") + file.AbsolutePath() + QStringLiteral(" cannot be found."));
        return false;
    }
    const QStringList added = comments + QStringList{OneLine(text)};
    topicfile::WriteComments(file, added);
    comments = added;
    index.topics[topic].count = static_cast<qint32>(comments.size());
    // By now the comment is in its file, so a failure here is shown and the result is still true;
    // the count in memory is already the new one and goes out with the next successful write.
    try {
        platform::WriteFileAtomic(folder.Child(QStringLiteral("Topics.txt")), topicstxt::Write(index),
                                  QStringLiteral("Qor2"));
        qormod::checkdiskspace(qormod::StriptoVol(whichpath));
    } catch (const std::exception& e) {
        qormod::ShowError(QStringLiteral("QorMod: SVCBase"), e);
    }
    return true;
}

} // namespace cbtransfer
