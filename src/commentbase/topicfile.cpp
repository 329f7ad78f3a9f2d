/*
 * Moves comments between topic files and memory. Read and Write serve the loaded topic through
 * qormod's shared T, CK and TotalComments, with quotes converted one way on reading and the other
 * way on writing; Read finds its file from the row in qormod::SQ, while Write is given the file's
 * name. ReadComments, WriteComments and ReadAllLines work on the file they are given, leave that
 * shared state alone and convert no quotes.
 */
#include "commentbase/topicfile.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/messages.h"
#include "shared/qormod.h"

namespace topicfile {

using platform::FolderItem;

QString TooLongMessage()
{
    return QStringLiteral("The maximum comment length, which is 1900, has been exceeded.");
}

FolderItem CommentBaseFolder()
{
    return FolderItem(qormod::CommentsPath).Child(qormod::CommentBase);
}

bool IsFileNumber(int fileNumber)
{
    return fileNumber > 0;
}

// File number 7 gives "7.txt"; 0 or a negative number gives the null item, which Read and
// WriteNewTopic turn into an exception.
FolderItem TopicFile(int fileNumber)
{
    if (!IsFileNumber(fileNumber))
        return FolderItem();
    return CommentBaseFolder().Child(QString::number(fileNumber) + QStringLiteral(".txt"));
}

QString ShortFileMessage(int expected, int found)
{
    const QString cr = QStringLiteral("\r");
    return QStringLiteral("Topic File Error: This topic should contain ") + QString::number(expected)
        + QStringLiteral(" comments, ") + QStringLiteral("but the topic file contains only ")
        + QString::number(found) + QStringLiteral(" comments.") + cr + QStringLiteral("IMPORTANT: Your disk may be damaged.")
        + cr + cr + QStringLiteral("Click on OK to view the comments that are currently in this file.") + cr + cr
        + QStringLiteral("Re-saving the topic may correct the problem, but the missing comments will be lost.");
}

QStringList ReadComments(const FolderItem& file, int count)
{
    auto in = platform::TextInputStream::Open(file, platform::Encoding::WindowsANSI, platform::ClassFileMaxBytes);
    QStringList comments;
    // The count is tested first, so a count of 0 reads nothing and lines past the count are left
    // unread.
    while (comments.size() < count && !in->EndOfFile())
        comments << in->ReadLine();
    in->Close();
    return comments;
}

void WriteComments(const FolderItem& file, const QStringList& comments, const QString& creator)
{
    auto out = platform::TextOutputStream::Create(file, platform::Encoding::WindowsANSI);
    for (const QString& comment : comments)
        out->WriteLine(comment);
    out->Close(creator);
}

// SQ must hold the topic's row before the call.
void Read()
{
    const int row = qormod::SQ;
    qormod::TotalComments = qormod::StopicCount(row);
    // Both arrays are emptied before the count is tested, so a topic without comments does not
    // keep those of the topic read before it.
    qormod::T.redim(0);
    qormod::CK.redim(0);
    if (qormod::TotalComments < 1)
        return;
    const FolderItem file = TopicFile(qormod::StopicFile(row));
    if (file.IsNull())
        throw platform::NilObjectException(QStringLiteral("No topic file for file number ")
                                           + QString::number(qormod::StopicFile(row)));
    // With a count of 12 and 9 lines in the file, the message names both numbers and TotalComments
    // then becomes 9, which keeps later loops within the comments really read.
    const int expected = qormod::TotalComments;
    const QStringList comments = ReadComments(file, expected);
    if (comments.size() < expected) {
        platform::MsgBox(ShortFileMessage(expected, static_cast<int>(comments.size())));
        qormod::TotalComments = static_cast<int>(comments.size());
    }
    // T and CK grow together, so each comment has its own mark at the same index, at first unset.
    for (const QString& comment : comments) {
        qormod::T.append(qormod::retrievequotes(comment));
        qormod::CK.append(false);
    }
}

// TotalComments must not exceed what T holds, since it alone bounds the loop. T is left in the
// stored form, not the form Read gives.
void Write(const QString& sq2)
{
    QStringList comments;
    for (int i = 1; i <= qormod::TotalComments; ++i) {
        qormod::T(i) = platform::Trim(qormod::replacequotes(qormod::T(i)));
        comments << qormod::T(i);
    }
    WriteComments(CommentBaseFolder().Child(sq2 + QStringLiteral(".txt")), comments, QStringLiteral("Qor2"));
    // Runs only once the file is written; a failed write throws before it.
    qormod::checkdiskspace(qormod::StriptoVol(qormod::CommentsPath));
}

// The single line written matches a topic count of 1.
void WriteNewTopic(int fileNumber)
{
    const FolderItem file = TopicFile(fileNumber);
    if (file.IsNull())
        throw platform::NilObjectException(QStringLiteral("No topic file for file number ") + QString::number(fileNumber));
    auto out = platform::TextOutputStream::Create(file, platform::Encoding::WindowsANSI);
    out->WriteLine(qormod::BULLET + QStringLiteral(" "));
    out->Close(QStringLiteral("Qor2"));
}

QStringList ReadAllLines(const FolderItem& file)
{
    auto in = platform::TextInputStream::Open(file, platform::Encoding::WindowsANSI, platform::ClassFileMaxBytes);
    QStringList lines;
    // Reading before testing for the end is what gives an empty file its one empty line;
    // ReadComments tests first and gives none.
    do
        lines << in->ReadLine();
    while (!in->EndOfFile());
    in->Close();
    return lines;
}

} // namespace topicfile
