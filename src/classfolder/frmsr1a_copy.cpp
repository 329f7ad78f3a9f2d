/*
 * Runs the frame that copies report templates from another class folder: choosing a folder lists
 * its classes, choosing a class reads its CList.txt into links, and Proceed copies the ticked
 * templates. The ticks and comment base links are held in links, and lstfiles and cboLinks show
 * them by row number. SetUpCopyTemplate starts the chain by choosing a folder row, whose signal
 * runs cbodir_Change. Signal blockers keep changes made by the program out of the handlers.
 */
#include "classfolder/datafolderrows.h"
#include "classfolder/frmsr1.h"
#include "classfolder/frmsr1a.h"
#include "platform/exceptions.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "shared/qormod.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

using namespace platform;
using namespace newstudents;

void frmSR1A::SetUpCopyTemplate()
{
    try {
        qormod::CommentBase.clear();
        const FolderItem DirCbases(qormod::CommentsPath);
        if (DirCbases.IsNull())
            throw NilObjectException(qormod::CommentsPath);
        const QList<FolderItem> items = DirCbases.Children();
        // An empty folder brings a warning and no more: the frame still opens, with no base to
        // relink to.
        if (items.isEmpty())
            MsgBox(QStringLiteral("Warning: There are no Comments Bases located in the default Comments folder."));
        for (const FolderItem& item : items)
            if (item.Directory())
                lstCbasesCopyTemplate->addItem(item.Name());
        lblInstr->setText(QStringLiteral("Notes: 1. Templates may be copied from a single class folder only.   "
                                         "2. Templates may be copied into empty class folders only.  3. Need help? "
                                         "Watch a tutorial. Click on Go to On-Line Tutorials on the start screen."));
        ShowFrame(fraCopyTemplate);
        const QStringList rows = ClassFolderRows();
        {
            // addItems on an empty box selects row 0 by itself. Going back to -1 while signals are
            // blocked makes the later setCurrentIndex a real change even for row 0, so
            // cbodir_Change runs once, on the complete list.
            const QSignalBlocker block(cbodir);
            cbodir->clear();
            cbodir->addItems(rows);
            cbodir->setCurrentIndex(-1);
        }
        cbodir->setCurrentIndex(DataFolderRow(rows, qormod::ClassPath, qormod::DefClassPath));
        lblLinkInstr2->setText(QStringLiteral("1. Select the Template in dropdown box above.\n2. From the list below, "
                                              "select the Comment Base to be linked to the template."));
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("SetupCopyTemplate"), e);
    }
}

void frmSR1A::cbodir_Change()
{
    try {
        {
            const QSignalBlocker blockClasses(lstFromClasses);
            const QSignalBlocker blockFiles(lstfiles);
            lstFromClasses->clear();
            lstfiles->clear();
        }
        // No template is listed, so none stays ticked for the copy.
        links = TemplateLinks();
        // Clears cboLinks and disables Proceed and the relinking controls. It comes before the
        // folder test so that a half-typed path, which returns early, ends in that state too.
        lstfiles_CellAction();
        const QString text = cbodir->currentText();
        const FolderItem folder(text);
        if (text.isEmpty() || !folder.Exists() || !folder.Directory())
            return;
        FromTemplateClassPath = folder.AbsolutePath();
        if (!FromTemplateClassPath.endsWith(qormod::SEP))
            FromTemplateClassPath += qormod::SEP;
        WaitCursor wait;
        // The open class is left out as a source. Whole paths are compared, so a class of the same
        // name in another folder is still offered.
        const FolderItem open = FolderItem(qormod::ClassPath).Child(qormod::QorClass);
        QStringList classes;
        for (const FolderItem& item : folder.Children())
            if (item.Directory() && !SameText(item.AbsolutePath(), open.AbsolutePath()))
                classes << item.Name();
        std::sort(classes.begin(), classes.end(), [](const QString& a, const QString& b) { return StrComp(a, b) < 0; });
        const QSignalBlocker block(lstFromClasses);
        lstFromClasses->addItems(classes);
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cbodir"), e);
    }
}

void frmSR1A::lstFromClasses_Change()
{
    try {
        const QList<QListWidgetItem*> chosen = lstFromClasses->selectedItems();
        if (chosen.isEmpty())
            return;
        WaitCursor wait;
        // While noclick is set, lstCbasesCopyTemplate_Change does nothing. Each way out of this
        // method, the catch included, must set it back to false, or later picks of a comment base
        // would be ignored.
        noclick = true;
        {
            const QSignalBlocker block(lstfiles);
            lstfiles->clear();
        }
        links = TemplateLinks();
        lstfiles_CellAction();
        FromTemplateClass = chosen.first()->text();
        const FolderItem file =
            FolderItem(FromTemplateClassPath).Child(FromTemplateClass).Child(QStringLiteral("CList.txt"));
        // links and lstfiles are already empty here, so a class that cannot be loaded leaves
        // nothing to tick.
        if (!file.Exists() || file.Directory()) {
            noclick = false;
            MsgBox(QStringLiteral("Unable to open Clist.txt file"));
            return;
        }
        const ClassList list = ReadClassList(file);
        if (!list.IsCurrent()) {
            noclick = false;
            MsgBox(QStringLiteral("This class was created with an earlier version of Quorlane. It cannot be loaded "
                                  "into Quorlane4 or later."));
            return;
        }
        lblLinkInstr->setText(QStringLiteral("Current Template - Comment Base links:"));
        links.Read(list);
        // Setting text and check states would emit itemChanged and reach links.SetTicked. The rows
        // must keep the order of links.Templates(), because that handler passes on the row number:
        // ticking the third row sets index 2.
        const QSignalBlocker block(lstfiles);
        for (const CListStudent& t : links.Templates()) {
            auto* item = new QTreeWidgetItem(lstfiles);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            item->setText(1, t.Surname);
            item->setData(0, Qt::AccessibleTextRole, t.Surname);
        }
        noclick = false;
    } catch (const std::exception& e) {
        noclick = false;
        ShowCatch(QStringLiteral("lstFromClasses"), e);
    }
}

void frmSR1A::lstfiles_CellAction()
{
    try {
        const QList<int> rows = links.TickedRows();
        cboLinks->clear();
        chkChangeCBase->setEnabled(false);
        // Unticking a ticked box emits toggled, so chkChangeCBase_Action runs and disables the
        // comment base list. After each change of ticks the warning must be accepted again before
        // relinking.
        chkChangeCBase->setChecked(false);
        cmdOKCopyTemplate->setText(links.CopyCaption());
        if (rows.isEmpty()) {
            cmdOKCopyTemplate->setEnabled(false);
            cboLinks->setEnabled(false);
            lblLinkInstr2->setEnabled(false);
            lstCbasesCopyTemplate->setEnabled(false);
            return;
        }
        cboLinks->setEnabled(true);
        lblLinkInstr->setEnabled(true);
        cmdOKCopyTemplate->setEnabled(true);
        chkChangeCBase->setEnabled(true);
        cboLinks->addItems(links.LinkEntries());
        cboLinks->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("lstfiles"), e);
    }
}

void frmSR1A::chkChangeCBase_Action()
{
    try {
        if (!chkChangeCBase->isChecked()) {
            lstCbasesCopyTemplate->setEnabled(false);
            lblLinkInstr2->setEnabled(false);
            return;
        }
        // currentIndex is -1 until an entry is chosen, and is passed on as such. The text goes
        // into qormod::anons, the global that also brings the student mode, so its former value is
        // gone from here on.
        qormod::anons = RelinkWarning(links.WarningCommentBase(cboLinks->currentIndex()), qormod::District);
        MessageDialog warning;
        warning.icon = MessageDialog::Icon::Question;
        warning.title = QStringLiteral("Quorlane - Select a Comment Base");
        warning.message = qormod::anons;
        warning.actionCaption = QStringLiteral("OK");
        warning.cancelVisible = true;
        if (warning.ShowModal(this) == MessageDialog::Button::Action) {
            lstCbasesCopyTemplate->setEnabled(true);
            lblLinkInstr2->setEnabled(true);
            return;
        }
        lstCbasesCopyTemplate->setEnabled(false);
        lblLinkInstr2->setEnabled(false);
        // This emits toggled and re-enters the method, which takes the unticked branch and returns
        // without a second question. The selection is then dropped with signals blocked, so no
        // relinking follows.
        chkChangeCBase->setChecked(false);
        const QSignalBlocker block(lstCbasesCopyTemplate);
        lstCbasesCopyTemplate->clearSelection();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("chkChangeCBase"), e);
    }
}

void frmSR1A::lstCbasesCopyTemplate_Change()
{
    const QList<QListWidgetItem*> chosen = lstCbasesCopyTemplate->selectedItems();
    if (noclick || chosen.isEmpty())
        return;
    if (cboLinks->currentText().isEmpty() && chkChangeCBase->isChecked()) {
        MsgBox(QStringLiteral("First, select a Template in the dropdown above"));
        return;
    }
    const int entry = cboLinks->currentIndex();
    if (entry < 0)
        return;
    NewCommentBase = chosen.first()->text();
    links.Relink(entry, NewCommentBase);
    // Just the chosen row's text is replaced, so the choice stays and another base can be tried at
    // once. With entry 1, row 1 takes element 1 of LinkEntries.
    cboLinks->setItemText(entry, links.LinkEntries().value(entry));
    lblLinkInstr->setText(QStringLiteral("Revised Template - Comment Base links:"));
}

void frmSR1A::cmdOKCopyTemplate_Action()
{
    try {
        // An exception here skips close(), so the window stays open with its ticks for another
        // attempt.
        CopyTemplates(links.ToCopy(), FolderItem(FromTemplateClassPath).Child(FromTemplateClass));
        if (frmSR1::exists())
            frmSR1::instance()->ShowStudentList();
        // This comes last because Layout sets WA_DeleteOnClose: once the close is accepted, the
        // window is due to be deleted.
        close();
    } catch (const TypeMismatchException& e) {
        MsgBox(QString::fromUtf8(e.what()));
    } catch (const NilObjectException& e) {
        MsgBox(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdOKCopyTemplate"), e);
    }
}
