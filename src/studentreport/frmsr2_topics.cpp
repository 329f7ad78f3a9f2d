// The report window's topic list, opening a topic, the report texts, the grades and the
// Term 3 button.
#include "platform/strings.h"
#include "platform/keyboard.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "shared/qormod.h"
#include "studentreport/frmsr2.h"
#include "text/frmsr12_edtext.h"
#include "grades/frmgrades.h"
#include "studentreport/frmsr3.h"
#include "psr/frmprcard.h"
#include <QItemSelectionModel>

using namespace platform;
using namespace studentreport;

// Fills the topic list, opens the comment chooser for the topic picked in it, and runs the report
// text editor and the Term 3 card. The row's stored topic index goes to qormod::SQ and its report
// slot to qormod::SQQ, both set before the chooser opens. When the chooser closes, the list is
// built again so that rows and counts follow the new ticks. The state shared between the windows
// lives in qormod, so values are set there before a window is shown and read again after it
// closes.
void frmSR2::Insert_Topics()
{
    const TopicList list = BuildTopicList();
    lstTOPICS->clear();
    lstTOPICS->addItems(list.rows);
    // rows, spoken and topics run in parallel, one entry of each per row. The topic index kept
    // under UserRole is what lstTOPICS_Change reads back, since a row's position does not give it.
    for (int r = 0; r < list.rows.size(); ++r) {
        lstTOPICS->item(r)->setData(Qt::AccessibleTextRole, list.spoken.at(r));
        lstTOPICS->item(r)->setData(Qt::UserRole, list.topics.at(r));
    }
    // With no rows the label keeps its former text.
    if (!list.rows.isEmpty())
        lblCount->setText(QString::number(list.total) + QStringLiteral(" checked comments"));
    qormod::anon = static_cast<qint32>(list.rows.size());
    cmdSFOOT->setText(qormod::Sfoot.isEmpty() ? QStringLiteral("Edit Report Closing Comments")
                                              : QStringLiteral("* Edit Report Closing Comments"));
    cmdSHEAD->setText(qormod::Shead.isEmpty() ? QStringLiteral("Edit Report Opening Comments")
                                              : QStringLiteral("* Edit Report Opening Comments"));
}

void frmSR2::lstTOPICS_Change()
{
    const int row = lstTOPICS->currentRow();
    // A row can be current without being selected, which is how this method leaves the list after
    // an edit; that state must not open the topic again.
    if (row < 0 || lstTOPICS->selectedItems().isEmpty())
        return;
    CloseGradeDrawer();
    // The row's own topic: the rows go by sequence number, the topic arrays by index file line.
    qormod::SQ = lstTOPICS->item(row)->data(Qt::UserRole).toInt();
    // Mid counts from 1, so the first two characters of the row go: "* +: Spelling" becomes "+:
    // Spelling", then "Spelling".
    qormod::anons = Mid(lstTOPICS->item(row)->text(), 3);
    qormod::anons.remove(QStringLiteral("+: "));
    qormod::anons.remove(QStringLiteral(" -: "));
    // Worked out before the chooser opens, though the question is asked only after it has closed.
    const bool reminder = SameText(qormod::District, QStringLiteral("fenmark")) && !shaPSRfenmark->isHidden() &&
                          InStr(qormod::anons, QStringLiteral("in relation")) > 0;

    const qint32 fileNumber = qormod::StopicFile(qormod::SQ);
    qormod::anon = 0;
    // Slots count from 1 and FindSlot gives 0 for none. The match is by file number, so a topic
    // keeps its slot wherever it stands in the list.
    if (const int slot = FindSlot(fileNumber)) {
        qormod::SQQ = slot;
        qormod::anon = 1;
        if (qormod::SFilesUsed == 0)
            qormod::SFilesUsed = 1;
    } else {
        // A new topic goes behind the last used slot: with 3 in use, the count and SQQ both become
        // 4.
        qormod::SFilesUsed += 1;
        qormod::SQQ = qormod::SFilesUsed;
        // Passing the limit only warns; the topic still gets its slot.
        if (qormod::SQQ > qormod::RptTopicMax)
            MsgBox(QStringLiteral("The Comment Base, ") + qormod::CommentBase +
                   QStringLiteral(", and this Student Report file are so different that you may have lost "
                                  "previously checked comments."));
        EnsureSlot(qormod::SQQ);
        qormod::SfilNum(qormod::SQQ) = fileNumber;
    }
    qormod::anon = 0;

    // A name that fails the check, or an empty folder path, gives a null item and so ends in the
    // missing file message below.
    const FolderItem base = IsSafeFileName(qormod::CommentBase) && !qormod::CommentsPath.isEmpty()
                                ? FolderItem(qormod::CommentsPath).Child(qormod::CommentBase)
                                : FolderItem();
    const FolderItem topicFile = base.IsNull() ? FolderItem() : base.Child(QString::number(fileNumber) + QStringLiteral(".txt"));
    if (topicFile.IsNull() || !topicFile.Exists() || topicFile.Directory()) {
        MsgBox(QStringLiteral("Comment Base Topic File Missing: This topic file is missing or very badly damaged.\r\r"
                              "Note: You may wish to delete this topic from this Comment Base."));
    } else {
        frmSR3* chooser = nullptr;
        {
            // The inner block ends the wait cursor before the chooser is shown.
            const WaitCursor wait; // while the chooser reads its topic
            chooser = frmSR3::instance();
        }
        // The chooser deletes itself on closing, so the pointer must not be used after this call.
        ShowModal(*chooser);
    }
    Insert_Topics();
    // The list stands on the topic just edited, unselected so that a click opens it again, and
    // a reader hears it with its new count.
    if (row < lstTOPICS->count())
        lstTOPICS->selectionModel()->setCurrentIndex(lstTOPICS->model()->index(row, 0), QItemSelectionModel::NoUpdate);
    TellCurrentRow(lstTOPICS);
    unsetCursor();

    if (!reminder)
        return;
    MessageDialog d;
    d.icon = MessageDialog::Icon::Question;
    d.title = QStringLiteral("Quorlane - PSR Comment Reminder");
    d.message = QStringLiteral("Final Report Reminder: Language Arts and Mathematics comments for the student's "
                               "Permanent Student Record must also be selected.\r\r"
                               "Click on Yes to select the PSR comments now, or No if you wish to select the "
                               "comments later.");
    d.actionCaption = QStringLiteral("Yes");
    d.cancelCaption = QStringLiteral("No");
    d.cancelVisible = true;
    if (d.ShowModal(this) != MessageDialog::Button::Action)
        return;
    ShowModal(*frmPRCard::instance());
    // The same labels as the Term 3 button gives itself.
    ApplyTerm3Label(Term3Relabel());
}

void frmSR2::cmdSHEAD_Action()
{
    for (QPushButton* b : {cmdSaveOnly, cmdcancel, cmdSaveExit, cmdSHEAD})
        b->setEnabled(false);
    // Tells the shared editor which text to open: 2 here for the opening comments, 5 in
    // cmdSFOOT_Action for the closing ones.
    qormod::EdTextType = 2;
    ShowModal(*frmSR12_EdText::instance());
    for (QPushButton* b : {cmdSaveOnly, cmdcancel, cmdSaveExit, cmdSHEAD})
        b->setEnabled(true);
    // The star marks a text that is not empty: a filled Shead in a template gives "* Edit Template
    // Opening Comments".
    cmdSHEAD->setText((qormod::Shead.isEmpty() ? QStringLiteral("Edit ") : QStringLiteral("* Edit ")) +
                      (qormod::Tem ? QStringLiteral("Template") : QStringLiteral("Report")) +
                      QStringLiteral(" Opening Comments"));
}

void frmSR2::cmdSFOOT_Action()
{
    for (QPushButton* b : {cmdSaveOnly, cmdcancel, cmdSaveExit, cmdSFOOT})
        b->setEnabled(false);
    qormod::EdTextType = 5;
    ShowModal(*frmSR12_EdText::instance());
    for (QPushButton* b : {cmdSaveOnly, cmdcancel, cmdSaveExit, cmdSFOOT})
        b->setEnabled(true);
    cmdSFOOT->setText((qormod::Sfoot.isEmpty() ? QStringLiteral("Edit ") : QStringLiteral("* Edit ")) +
                      (qormod::Tem ? QStringLiteral("Template") : QStringLiteral("Report")) +
                      QStringLiteral(" Closing Comments"));
}

void frmSR2::cmdGrades_Action() { ShowGradeWindow(); }

void frmSR2::ShowGradeWindow()
{
    // frmgrades as a drawer beside this window (moved to the screen's left edge) for a
    // student; frmgradesOLD modally for a template.
    frmgrades::ShowBeside(this);
}

void frmSR2::CloseGradeDrawer()
{
    // Only the drawer, open for a student, can be open while this window is used.
    if (qormod::GradesOpen && !qormod::Tem)
        frmgrades::CloseIfOpen();
}

void frmSR2::cmdTerm3_Action()
{
    CloseGradeDrawer();
    ShowModal(*frmPRCard::instance());
    // Worked out after the card has closed, so that it follows what was done there. An empty
    // caption leaves the button's text as it was.
    ApplyTerm3Label(Term3Relabel());
}
