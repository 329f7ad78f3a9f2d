/*
 * Runs the topic list of one comment base: the base is read into the qormod arrays, shown as one
 * list row per topic, and changed through the buttons or by picking a row. List row r stands for
 * topic r + 1. The chosen topic, prompts and some results pass to other windows in shared qormod
 * variables, so these are set before the next window is asked for. A new or removed topic changes
 * the index in memory first, then the revision is raised, then the index is saved.
 */
#include "commentbase/frmcb2.h"
#include "services/email/frmsendemail.h"
#include "platform/designfont.h"
#include "app/app.h"
#include "commentbase/frmcb1.h"
#include "commentbase/frmcb2a.h"
#include "commentbase/frmcb3.h"
#include "commentbase/frmcpytp.h"
#include "commentbase/topicfile.h"
#include "commentbase/topicindex.h"
#include "platform/guarded.h"
#include "platform/anchors.h"
#include "platform/window.h"
#include "platform/keyboard.h"
#include "platform/shell.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "settings/settingsfiles.h"
#include "shared/frmnewname.h"
#include "shared/qormod.h"
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using platform::FolderItem;

namespace {
} // namespace

frmCB2::frmCB2()
{
    setWindowTitle(QStringLiteral("Quorlane - Edit Comment Base"));
    resize(733, 560);
    setMinimumSize(64, 64);
    setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));

    lbledcom = new QLabel(QStringLiteral("Label:"), this);
    lbledcom->setGeometry(52, 18, 643, 36);
    lbledcom->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 18));
    lblTopics = new QLabel(QStringLiteral("Label:"), this);
    lblTopics->setGeometry(365, 56, 200, 16);
    lblTopics->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVersion = new QLabel(QStringLiteral("Label:"), this);
    lblVersion->setGeometry(365, 74, 200, 16);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblChoose = new QLabel(QStringLiteral("Choose a topic /subject to edit:"), this);
    lblChoose->setGeometry(48, 74, 250, 16);
    lstedcom = new QListWidget(this);
    lstedcom->setGeometry(43, 102, 652, 340);
    lstedcom->setAccessibleName(QStringLiteral("Topics"));
    lblPath = new QLabel(QStringLiteral("Label:"), this);
    lblPath->setGeometry(48, 452, 665, 16);
    cmdnewtopic = platform::DesignButton(this, QStringLiteral("Create a New Topic"), QRect(68, 470, 300, 24));
    cmdEmailCbase = platform::DesignButton(this, QStringLiteral("Email this Comment Base folder"), QRect(367, 470, 301, 24));
    cmdsetorder = platform::DesignButton(this, QStringLiteral("Set Order of Topics"), QRect(68, 493, 300, 24));
    cmdImTopic = platform::DesignButton(this, QStringLiteral("Import a Topic"), QRect(367, 493, 301, 24));
    cmdexit = platform::DesignButton(this, QStringLiteral("Exit"), QRect(68, 516, 600, 24));

    using A = platform::Anchors;
    auto* anchors = new A(this);
    // The list alone is tied to all four sides, so it takes the room a larger window gives. At 660
    // high instead of 560 it grows from 340 to 440, and the path line below it moves from 452 to
    // 552.
    anchors->add(lstedcom, A::Left | A::Top | A::Right | A::Bottom);
    anchors->add(lbledcom, A::Left | A::Top | A::Right);
    anchors->add(lblPath, A::Left | A::Right | A::Bottom);
    anchors->add(cmdexit, A::Left | A::Right | A::Bottom);
    anchors->add(cmdnewtopic, A::Left | A::Bottom);
    anchors->add(cmdsetorder, A::Left | A::Bottom);
    anchors->add(cmdEmailCbase, A::Right | A::Bottom);
    anchors->add(cmdImTopic, A::Right | A::Bottom);
    anchors->add(lblTopics, A::Right | A::Top);
    anchors->add(lblVersion, A::Right | A::Top);
    anchors->add(lblChoose, A::Left | A::Top);
    anchors->KeepUsable(this);

    connect(cmdnewtopic, &QPushButton::clicked, this, platform::guarded([this] { cmdnewtopic_Action(); }));
    connect(cmdEmailCbase, &QPushButton::clicked, this, platform::guarded([this] { cmdEmailCbase_Action(); }));
    connect(cmdsetorder, &QPushButton::clicked, this, platform::guarded([this] { cmdsetorder_Action(); }));
    connect(cmdImTopic, &QPushButton::clicked, this, platform::guarded([this] { cmdImTopic_Action(); }));
    connect(cmdexit, &QPushButton::clicked, this, platform::guarded([this] { cmdexit_Action(); }));
    // The keys browse the topics; a click, or Return, opens one.
    platform::BrowseThenOpen(lstedcom, platform::RowOpens::OnSelectionChange, [this] { lstedcom_Change(); });
    platform::OnWindowKeyDown(this, platform::WindowKeys::Answered);
}

void frmCB2::Close()
{
    // Set first, so that a close event arriving from here on is accepted and does not run the Exit
    // steps again.
    closing = true;
    forget(this);
    hide();
    // Destruction waits for the event loop, because Close() is called from this window's own
    // button and key handlers, which still have to return.
    deleteLater();
}

void frmCB2::Event_Open()
{
    lbledcom->setText(QStringLiteral("Edit/Print Comment Base: ") + qormod::CommentBase);
    // A screen reader hears which base is open as the window opens.
    platform::TitleNaming(this, QStringLiteral("Quorlane - Edit Comment Base"), qormod::CommentBase);
    lblPath->setText(QStringLiteral("Comment Base location: ") + qormod::CommentsPath + qormod::SEP + qormod::CommentBase);
    qormod::LdCBase();
    // LdCBase reports a load that was given up through the shared string anons, so the test comes
    // directly after the load, before anything else writes to that string.
    if (!platform::SameText(qormod::anons, QStringLiteral("cancel"))) {
        lblTopics->setText(QStringLiteral("Number of topics: ") + QString::number(qormod::TopicCount));
        lblVersion->setText(QStringLiteral("Version Number:  ") + QString::number(qormod::CBVersion));
        FillList();
    } else {
        // Without a loaded base there are no topics to work on, so the list and the buttons that
        // change topics are switched off; Exit stays usable.
        cmdImTopic->setEnabled(false);
        cmdnewtopic->setEnabled(false);
        cmdsetorder->setEnabled(false);
        lstedcom->clear();
        lstedcom->setEnabled(false);
    }
    unsetCursor();
}

void frmCB2::FillList()
{
    // Picking a row opens its topic, so the signals are held back while the list is emptied and
    // refilled; otherwise restoring the row would open the editor.
    const QSignalBlocker block(lstedcom);
    // The list stays on its row, which a screen reader is told of as the list has the focus.
    const int row = lstedcom->currentRow();
    lstedcom->clear();
    for (int k = 1; k <= qormod::TopicCount; ++k)
        lstedcom->addItem(qormod::Stopic(k));
    // The place is kept by position, not by name. If row 4 was current and only four topics
    // remain, 4 < 4 fails and no row is current.
    if (row >= 0 && row < lstedcom->count())
        lstedcom->setCurrentRow(row);
}

void frmCB2::cmdnewtopic_Action()
{
    try {
        // Tested before the name is asked for, so that nobody types a name that cannot be stored.
        if (qormod::TopicCount >= topicindex::MaxTopics) {
            platform::MsgBox(topicindex::FullMessage());
            return;
        }
        // Asks again until the name is unused or empty. The duplicate test sees the name after its
        // quotation marks are gone, so "Reading" typed with quotes clashes with an existing
        // Reading.
        for (;;) {
            qormod::anons = QStringLiteral("Enter name for new Comment Base Topic.") + QStringLiteral("\r\r")
                + QStringLiteral("Note: Do not use quotation marks in the Topic name.");
            NewTopic = qormod::NewName(qormod::anons, QString(), 0);
            // checkquotes answers through this counter, so it is zeroed first; a count left from
            // an earlier check would strip marks for no reason.
            qormod::QQ = 0;
            qormod::checkquotes(NewTopic);
            if (qormod::QQ > 0)
                NewTopic.remove(QLatin1Char('"'));
            // Reached for an empty answer and also for a name made of quotation marks only.
            // Nothing has been changed yet, so leaving here needs no undoing.
            if (NewTopic.isEmpty())
                return;
            if (topicindex::FindTopic(NewTopic) == 0)
                break;
            platform::MsgBox(QStringLiteral("There is already a Topic named ") + NewTopic + QStringLiteral(". Try again."));
        }
        const int fileNumber = topicindex::NextFileNumber();
        qormod::anon = fileNumber;
        topicindex::AddTopic(NewTopic, fileNumber, 1, true);
        FillList();

        qormod::anons = QString::number(fileNumber) + QStringLiteral(".txt");
        // The topic's file is written before the index is saved. If the write throws, the catch
        // below is reached without SVCBase having run.
        topicfile::WriteNewTopic(fileNumber);
        qormod::checkdiskspace(qormod::StriptoVol(qormod::CommentsPath));
        // Raised before SVCBase so that the saved index carries the new revision, which the label
        // then shows.
        topicindex::RaiseRevision();
        qormod::SVCBase();
        lblVersion->setText(QStringLiteral("Revision Number:") + QString::number(qormod::CBVersion));
        lblTopics->setText(QStringLiteral("Number of topics:") + QString::number(qormod::TopicCount));
        // A screen reader hears that the topic was made, which the list shows only to the eye.
        platform::Announce(this, QStringLiteral("Topic ") + NewTopic + QStringLiteral(" added. ") + lblTopics->text());
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdnewtopic"), e);
    }
}

void frmCB2::cmdImTopic_Action()
{
    if (qormod::TopicCount >= topicindex::MaxTopics) {
        platform::MsgBox(topicindex::FullMessage());
        return;
    }
    qormod::anon = 0;
    platform::ShowModal(*frmCpyTp::instance());
    FillList();
    if (qormod::TopicCount > 0)
        lblTopics->setText(QStringLiteral("Number of topics:") + QString::number(qormod::TopicCount));
}

void frmCB2::cmdsetorder_Action()
{
    platform::ShowModal(*frmCB2A::instance());
    // The order window changes the report places, not the array order that FillList shows, so the
    // base is read again before the list is refilled.
    qormod::LdCBase();
    FillList();
}

void frmCB2::lstedcom_Change()
{
    const int row = lstedcom->currentRow();
    // A selection that is being cleared can also raise this handler, possibly with a current row
    // still set; neither case may open a topic.
    if (row < 0 || lstedcom->selectedItems().isEmpty())
        return;
    // The editor learns which topic to open from these variables and reads them as it opens, so
    // they are set before its instance is asked for. Row 2 gives topic 3.
    qormod::SQ = row + 1;
    qormod::anon = 1;
    qormod::TotalComments = qormod::StopicCount(qormod::SQ);
    const FolderItem file = topicfile::TopicFile(qormod::StopicFile(qormod::SQ));
    // A folder that bears the topic file's name counts as a missing file.
    if (!file.IsNull() && file.Exists() && !file.Directory()) {
        platform::ShowModal(*frmCB3::instance());
        // The editor can rename, clone or delete topics, so the names are read afresh.
        FillList();
        return;
    }
    MissingTopicFile();
}

void frmCB2::MissingTopicFile()
{
    // Copied once, so that the topic named in the message and the topic removed after it are the
    // same.
    const int row = qormod::SQ;
    qormod::anons = QStringLiteral("The ") + qormod::CommentBase + QStringLiteral(" folder is missing the ")
        + qormod::Stopic(row) + QStringLiteral(" topic file, or it is very badly damaged.  (The file should be named ")
        + QString::number(qormod::StopicFile(row)) + QStringLiteral(".txt.)") + QStringLiteral("\n\n")
        + QStringLiteral("Click on OK to permanently delete this topic, OR click on Cancel to exit without deleting.");
    platform::MessageDialog d;
    d.icon = platform::MessageDialog::Icon::Stop;
    d.title = QStringLiteral("Quorlane - Missing Topic File");
    d.message = qormod::anons;
    d.actionCaption = QStringLiteral("OK");
    d.cancelVisible = true;
    if (d.ShowModal(this) != platform::MessageDialog::Button::Action) {
        // Clearing the selection lets a later click on the same row count as a change and try
        // again; the blocker keeps the clearing itself from raising one.
        const QSignalBlocker block(lstedcom);
        lstedcom->clearSelection();
        return;
    }
    platform::WaitCursor wait;
    topicindex::RemoveTopic(row);
    topicindex::RaiseRevision();
    qormod::SVCBase();
    frmCB1::instance()->show();
    Close();
}

void frmCB2::cmdEmailCbase_Action()
{
    try {
        const FolderItem folder = topicfile::CommentBaseFolder();
        if (folder.IsNull() || !folder.Exists() || !folder.Directory()) {
            platform::MsgBox(QStringLiteral("Can't find the Comment Base folder."));
            return;
        }
        // A base named Math gives QorCBaseMath.QXQ4. The archive goes to the writable program
        // folder, outside the folder being packed from the caller's point of view.
        qormod::anons = QStringLiteral("QorCBase") + qormod::CommentBase + QStringLiteral(".QXQ4");
        const FolderItem archive = qormod::WritableProgramFolder().Child(qormod::anons);
        QString failure;
        QList<platform::LeftOutItem> leftOut;
        {
            // The busy pointer only while packing, never over a message.
            platform::WaitCursor wait;
            failure = platform::ZipFolder(folder, archive, true, &leftOut);
        }
        if (!failure.isEmpty()) {
            platform::MsgBox(QStringLiteral("Error code: ") + failure + QStringLiteral("\n")
                             + QStringLiteral("- The Comment Base folder has not been zipped for emailing."));
            return;
        }
        if (!leftOut.isEmpty())
            platform::MsgBox(QStringLiteral("These items of the Comment Base folder will not be sent, each for the "
                                            "reason given; the rest is sent:\n\n")
                             + platform::LeftOutLines(leftOut));
        // The archive is removed once the e-mail window has closed.
        platform::ShowModal(*frmsendEmail::instance());
        // A changeable copy is needed because archive is const. Its existence is tested first,
        // since the file may be gone by the time the e-mail window returns.
        if (FolderItem sent = archive; sent.Exists())
            sent.Delete();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdEmailCbase"), e);
    }
}

void frmCB2::cmdexit_Action()
{
    qormod::CBVersionInc = false;
    // Shown before this window hides, so that the user is left with a window on screen.
    frmCB1::instance()->show();
    Close();
}

bool frmCB2::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        cmdexit_Action();
    return false;
}

void frmCB2::closeEvent(QCloseEvent* event)
{
    // A close from the title bar is refused first and sent through Exit, which brings frmCB1 back.
    // Only once Close() has run is the event accepted.
    if (closing) {
        event->accept();
        return;
    }
    event->ignore();
    platform::guarded([this] { cmdexit_Action(); })();
}
