/*
 * Lets the user build a new report order by clicking topics one at a time, each click moving a
 * topic from the current list to the revised one. NewTopic counts the topics placed and is also
 * the next free position in NewsTopicRow, which keeps topic numbers, not names. The index is
 * untouched until every topic is placed and the save button turns the positions into report places
 * and writes them. Cancel, Escape and closing the window all leave through one path.
 */
#include "commentbase/frmcb2a.h"
#include "platform/designfont.h"
#include "app/app.h"
#include "commentbase/frmcb2.h"
#include "commentbase/topicindex.h"
#include "platform/guarded.h"
#include "shared/qormod.h"
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

frmCB2A::frmCB2A()
{
    setWindowTitle(QStringLiteral("Comment Base: Edit Topics Sequence"));
    setFixedSize(600, 420);
    setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));
    lblSetOrder = new QLabel(this);
    lblSetOrder->setGeometry(20, 10, 560, 24);
    lblSetOrder->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 16));
    lblChoose = new QLabel(this);
    lblChoose->setGeometry(20, 44, 270, 18);
    lstTopics = new QListWidget(this);
    lstTopics->setGeometry(20, 64, 270, 250);
    lstTopics->setSelectionMode(QAbstractItemView::SingleSelection);
    fraRevised = new QGroupBox(QStringLiteral("Revised Topics Sequence"), this);
    fraRevised->setGeometry(310, 44, 270, 270);
    lstRevised = new QListWidget(fraRevised);
    lstRevised->setGeometry(10, 20, 250, 240);
    lstRevised->setSelectionMode(QAbstractItemView::NoSelection);
    lblInstr = new QLabel(this);
    lblInstr->setGeometry(20, 320, 560, 40);
    lblInstr->setWordWrap(true);
    lstTopics->setAccessibleName(QStringLiteral("Topics"));
    lstRevised->setAccessibleName(QStringLiteral("Revised Topics Sequence"));
    cmdsaveChanges = new QPushButton(QStringLiteral("Save Revised Topics Sequence"), this);
    cmdsaveChanges->setGeometry(20, 370, 300, 26);
    // A dialog's Return key presses an auto-default button. With that off, Return on the list
    // picks a topic and does not save or cancel.
    cmdsaveChanges->setAutoDefault(false);
    cmdsaveChanges->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(460, 370, 120, 26);
    cmdCancel->setAutoDefault(false);

    platform::BrowseThenOpen(lstTopics, platform::RowOpens::OnSelectionChange, [this] { lstTopics_Change(); });
    connect(cmdsaveChanges, &QPushButton::clicked, this, platform::guarded([this] { cmdsaveChanges_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, platform::guarded([this] { cmdCancel_Action(); }));
    platform::OnWindowKeyDown(this, platform::WindowKeys::Answered);
}

void frmCB2A::Close()
{
    forget(this);
    // The base class version is called by name, because this class's reject() runs
    // cmdCancel_Action, which calls Close() again without end.
    QDialog::reject();
    deleteLater();
}

void frmCB2A::Event_Open()
{
    lblSetOrder->setText(QStringLiteral("Edit Topics Sequence: ") + qormod::CommentBase);
    lblChoose->setText(QStringLiteral("Current Topics Sequence"));
    NewTopic = 0;
    if (qormod::TopicCount > 0) {
        NewsTopicRow.redim(qormod::TopicCount);
        // Topics by report place; a place missing, repeated or out of range still lists
        // every topic once.
        const QSignalBlocker block(lstTopics);
        for (const int k : qormod::TopicsInReportOrder()) {
            auto* item = new QListWidgetItem(qormod::Stopic(k), lstTopics);
            // Rows follow the report order and vanish as topics are placed, so each one carries
            // its topic number instead of relying on its position.
            item->setData(Qt::UserRole, k);
        }
    }
    lblInstr->setText(QStringLiteral("Instructions: Click on the first topic you wish to be presented on a student's report."));
}

void frmCB2A::lstTopics_Change()
{
    const QList<QListWidgetItem*> chosen = lstTopics->selectedItems();
    if (chosen.isEmpty())
        return;
    QListWidgetItem* item = chosen.first();
    if (NewTopic < qormod::TopicCount) {
        // With topics 1, 2 and 3 clicked in the order 3, 1, 2, positions 0 to 2 hold 3, 1, 2.
        // Saving then gives topic 3 place 1, topic 1 place 2 and topic 2 place 3.
        NewsTopicRow(NewTopic) = item->data(Qt::UserRole).toInt();
        lstRevised->addItem(item->text());
        // Removing the row moves the selection; that move places nothing.
        const QSignalBlocker block(lstTopics);
        // takeItem hands the item to the caller, who must delete it. The number and text are
        // therefore read from it beforehand.
        delete lstTopics->takeItem(lstTopics->row(item));
        lstTopics->clearSelection();
        lstTopics->setCurrentRow(-1);
        NewTopic += 1;
    }
    lblInstr->setText(QStringLiteral(" Instructions: Click on the next topic you wish to be presented on a student's report."));
    // Saving opens only when no topic is left over, so every topic gets exactly one place.
    if (lstRevised->count() == qormod::TopicCount) {
        cmdsaveChanges->setEnabled(true);
        lblInstr->setText(QStringLiteral(" All done."));
    }
}

void frmCB2A::cmdsaveChanges_Action()
{
    try {
        topicindex::RaiseRevision();
        // Topics.txt is written by its one writer, in report-place order, flags included.
        for (int pos = 0; pos < NewTopic; ++pos)
            qormod::StopicSeq(NewsTopicRow(pos)) = pos + 1;
        qormod::SVCBase();
        // exists() is asked first because instance() would otherwise make a new window.
        if (frmCB2::exists())
            frmCB2::instance()->show();
        Close();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdsaveChanges"), e);
    }
}

void frmCB2A::cmdCancel_Action()
{
    if (frmCB2::exists())
        frmCB2::instance()->show();
    Close();
}

bool frmCB2A::Event_KeyDown(const QString& key)
{
    if (key != QChar(27))
        return false;
    cmdCancel_Action();
    return true;
}

// QDialog calls this for Escape and for the title bar's close button, so both bring frmCB2 back as
// Cancel does.
void frmCB2A::reject()
{
    cmdCancel_Action();
}
