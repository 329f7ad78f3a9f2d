/*
 * Offers the actions on the topic open in the comment editor: rename, delete, print, clone and two
 * ways to append comments. Each handler works on the qormod topic arrays, and those that finish
 * the job leave a result in qormod::anon and call Close(). The result is 0 after a rename or a
 * plain exit, 1 after a delete or clone, and 3 after either append window. Delete and clone save
 * the index themselves, while a rename stays in memory for the editor to save.
 */
#include "commentbase/frmtopicutils.h"
#include "platform/designfont.h"
#include "app/app.h"
#include "commentbase/frmcb5.h"
#include "commentbase/frmcpytp.h"
#include "commentbase/topicfile.h"
#include "commentbase/topicindex.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "shared/frmnewname.h"
#include "shared/qormod.h"
#include "commentbase/frmcb4.h"
#include <QLabel>
#include <QPushButton>

using platform::FolderItem;

namespace {
// The loaded comment base's topic arrays, kept while another base is loaded in their place.
struct LoadedBase {
    // These initialisers read the globals when the object is made, so making one is the act of
    // saving. It has to exist before another base is loaded.
    QString CommentBase = qormod::CommentBase;
    QString CommentsPath = qormod::CommentsPath;
    qint32 CBVersion = qormod::CBVersion;
    qint32 TopicCount = qormod::TopicCount;
    qint32 TopicCountMax = qormod::TopicCountMax;
    platform::Array<QString> Stopic = qormod::Stopic;
    platform::Array<qint32> StopicFile = qormod::StopicFile;
    platform::Array<qint32> StopicSeq = qormod::StopicSeq;
    platform::Array<qint32> StopicCount = qormod::StopicCount;
    platform::Array<bool> STOPICPRINT = qormod::STOPICPRINT;

    void Restore() const
    {
        // Puts back the same ten values that were taken; a topic array added to one list must be
        // added to the other. The editor's comments and TotalComments are left out on purpose of
        // the append: what AppendStage added must survive this.
        qormod::CommentBase = CommentBase;
        qormod::CommentsPath = CommentsPath;
        qormod::CBVersion = CBVersion;
        qormod::TopicCount = TopicCount;
        qormod::TopicCountMax = TopicCountMax;
        qormod::Stopic = Stopic;
        qormod::StopicFile = StopicFile;
        qormod::StopicSeq = StopicSeq;
        qormod::StopicCount = StopicCount;
        qormod::STOPICPRINT = STOPICPRINT;
    }
};
} // namespace

frmTopicUtils::frmTopicUtils()
{
    setWindowTitle(QStringLiteral("Comment Base Topic Utilities"));
    setFixedSize(297, 268);
    setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));
    lblTitle = new QLabel(this);
    lblTitle->setGeometry(13, 13, 264, 50);
    lblTitle->setWordWrap(true);
    auto button = [this](const QString& caption, int top) {
        auto* b = new QPushButton(caption, this);
        // In a QDialog a push button is otherwise auto-default and Return would press it. Here
        // Return alone can't start a deletion or any other action.
        b->setAutoDefault(false);
        b->setGeometry(21, top, 256, 24);
        return b;
    };
    cmdRename = button(QStringLiteral("Rename this Topic"), 88);
    cmdDelete = button(QStringLiteral("Delete this Topic"), 111);
    cmdPrint = button(QStringLiteral("Print this Topic"), 134);
    cmdClone = button(QStringLiteral("Clone this Topic inside this Comment Base"), 157);
    cmdGetText = button(QStringLiteral("Append Comments from Text File"), 180);
    cmdAppendFromCBase = button(QStringLiteral("Append Comments from Comment Base"), 203);
    cmdExit = button(QStringLiteral("Exit"), 234);
    connect(cmdRename, &QPushButton::clicked, this, platform::guarded([this] { cmdRename_Action(); }));
    connect(cmdDelete, &QPushButton::clicked, this, platform::guarded([this] { cmdDelete_Action(); }));
    connect(cmdPrint, &QPushButton::clicked, this, platform::guarded([this] { cmdPrint_Action(); }));
    connect(cmdClone, &QPushButton::clicked, this, platform::guarded([this] { cmdClone_Action(); }));
    connect(cmdGetText, &QPushButton::clicked, this, platform::guarded([this] { cmdGetText_Action(); }));
    connect(cmdAppendFromCBase, &QPushButton::clicked, this, platform::guarded([this] { cmdAppendFromCBase_Action(); }));
    connect(cmdExit, &QPushButton::clicked, this, platform::guarded([this] { cmdExit_Action(); }));
    platform::OnWindowKeyDown(this, platform::WindowKeys::Answered);
}

void frmTopicUtils::Close()
{
    // The order and the qualified call matter: QDialog::reject() hides the window without going
    // through the override below, which would run cmdExit_Action, set anon to 0 and come back
    // here.
    forget(this);
    QDialog::reject();
    deleteLater();
}

void frmTopicUtils::Event_Open()
{
    lblTitle->setText(qormod::Stopic(qormod::SQ));
    // The file number is noted as text at opening, and cmdDelete_Action turns it back into a
    // number to find the file.
    SQ2 = QString::number(qormod::StopicFile(qormod::SQ));
}

void frmTopicUtils::cmdRename_Action()
{
    const QString prompt = QStringLiteral("Enter new name for the topic area:") + QStringLiteral("\r") + QStringLiteral("     ")
        + qormod::Stopic(qormod::SQ) + QStringLiteral("\r\r")
        + QStringLiteral("Note: To complete the renaming you must click on Save Changes, then Exit when you return to the Topic comments.");
    QString suggestion;
    for (;;) {
        const QString answer = qormod::NewName(prompt, suggestion, 0);
        // An empty answer leaves the name alone and this window open.
        if (answer.isEmpty())
            return;
        // The topic's own row goes along with the search. On a clash the loop asks again and
        // offers the clashing name, as it is stored, for editing.
        const int clash = topicindex::FindTopic(answer, qormod::SQ);
        if (clash == 0) {
            qormod::Stopic(qormod::SQ) = answer;
            qormod::anon = 0;
            Close();
            return;
        }
        platform::MsgBox(QStringLiteral("There is already a Topic named ") + answer + QStringLiteral(". Try again."));
        suggestion = qormod::Stopic(clash);
    }
}

void frmTopicUtils::cmdDelete_Action()
{
    try {
        platform::MessageDialog d;
        d.icon = platform::MessageDialog::Icon::Caution;
        d.title = QStringLiteral("Quorlane - Delete Topic");
        d.message = QStringLiteral("Warning!  If there are student files that use this topic, any checked comments will be lost, and other problems could occur.")
            + QStringLiteral("\n\n") + QStringLiteral("Click on OK to delete it (its comments file goes to the Trash): ") + QStringLiteral("\n\n") + qormod::Stopic(qormod::SQ);
        d.actionCaption = QStringLiteral("OK");
        d.cancelVisible = true;
        if (d.ShowModal(this) != platform::MessageDialog::Button::Action)
            return;
        const FolderItem file = topicfile::TopicFile(SQ2.toInt());
        // The file goes first and the index after it. If it can't be discarded, the topic stays
        // listed with its file; if there is no file, the topic is still removed.
        if (!file.IsNull() && file.Exists() &&
            !qormod::DiscardFile(file.AbsolutePath(),
                                 QStringLiteral("the comments file of the topic ") + qormod::Stopic(qormod::SQ)))
            return;
        platform::WaitCursor wait;
        // The topic leaves the arrays at once, so no later index write brings it back.
        topicindex::RemoveTopic(qormod::SQ);
        topicindex::RaiseRevision();
        qormod::SVCBase();
        qormod::anon = 1;
        Close();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdDelete"), e);
    }
}

void frmTopicUtils::cmdPrint_Action()
{
    frmCB4* window = nullptr;
    {
        // The inner block ends the wait cursor once the window is made, so it doesn't stay on
        // while the window is in use.
        platform::WaitCursor wait;
        window = frmCB4::instance();
    }
    platform::ShowModal(*window);
}

void frmTopicUtils::cmdClone_Action()
{
    try {
        if (qormod::TopicCount >= topicindex::MaxTopics) {
            platform::MsgBox(topicindex::FullMessage());
            return;
        }
        const QString answer = qormod::NewName(QStringLiteral("Enter name for this cloned topic area."), QString(), 0);
        if (answer.isEmpty())
            return;
        platform::WaitCursor wait;
        if (topicindex::FindTopic(answer) > 0) {
            platform::MsgBox(QStringLiteral("The topic name, ") + answer + QStringLiteral(", is already being used.") + QStringLiteral("\r")
                             + QStringLiteral("The cloned topic name must be different from all other topic names in this Comment Base."));
            return;
        }
        // The new number is taken before the copy and listed only after it succeeds. With the
        // topic in file 3 and 8 as the next number, file 3 is copied to file 8 and the new entry
        // gets 8 and the same comment count.
        const int fileNumber = topicindex::NextFileNumber();
        Anons2 = QString::number(qormod::StopicFile(qormod::SQ));
        FolderItem source = topicfile::TopicFile(Anons2.toInt());
        const FolderItem copy = topicfile::TopicFile(fileNumber);
        if (source.IsNull() || !source.CopyFileTo(copy)) {
            platform::MsgBox(QStringLiteral("Cannot copy comments file: Error ") + QString::number(source.LastErrorCode()));
            return;
        }
        topicindex::AddTopic(answer, fileNumber, qormod::StopicCount(qormod::SQ), true);
        topicindex::RaiseRevision();
        // Saved first, then loaded again, so the arrays match what is on disk. The other order
        // would drop the new entry, which until then exists only in memory.
        qormod::SVCBase();
        qormod::LdCBase();
        qormod::anon = 1;
        Close();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdClone"), e);
    }
}

void frmTopicUtils::cmdGetText_Action()
{
    platform::ShowModal(*frmCB5::instance());
    // Set after the window has closed, whatever was done in it, so a value it left in anon doesn't
    // reach the editor.
    qormod::anon = 3;
    Close();
}

void frmTopicUtils::cmdAppendFromCBase_Action()
{
    // The copy window loads the source comment base in place of the open one; the open
    // one's arrays come back as they were, unsaved renames and print flags included.
    const LoadedBase open;
    // A value other than 0 makes frmCpyTp append to the open topic instead of importing a new one.
    // On closing it sets anon to 3 itself, both after an append and after an exit, so nothing is
    // set here afterwards.
    qormod::anon = 1;
    platform::ShowModal(*frmCpyTp::instance());
    open.Restore();
    Close();
}

void frmTopicUtils::cmdExit_Action()
{
    qormod::anon = 0;
    Close();
}

bool frmTopicUtils::Event_KeyDown(const QString& key)
{
    if (key != QChar(27))
        return false;
    cmdExit_Action();
    return true;
}

void frmTopicUtils::reject()
{
    // Closing the window by its close box ends here too, so the opener finds 0 in anon and not a
    // value from an earlier action.
    cmdExit_Action();
}
