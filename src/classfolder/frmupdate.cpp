/*
 * Imports a class folder from a chosen source folder into the program's own Classes folder and
 * makes it the current class. readfolder lists the source classes, lstClasses_Change settles the
 * name to import under, and cmdOK_Action checks, copies and loads. Between these steps CLfolder,
 * SourceClass, NewClass and tempanon carry the choice; tempanon is 0 for a free name, 6 for
 * replacing an existing class and 5 for a cancelled choice. The opener gets the dialog result and,
 * through Imported, the name.
 */
#include "classfolder/frmupdate.h"
#include "classfolder/classimport.h"
#include "classfolder/clist.h"
#include "commentbase/frmconfl.h"
#include "platform/designfont.h"
#include "platform/fitlabel.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>

using namespace platform;

namespace {
const QString Title = QStringLiteral("Quorlane - Import Class Folder");
}

// The name is static because the window deletes itself on closing and the opener may ask for it
// later. Returning a reference lets the members clear and set it.
QString& frmUpdate::imported()
{
    static QString name;
    return name;
}

QString frmUpdate::Imported() { return imported(); }

frmUpdate::frmUpdate()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(Title);
    setFixedSize(563, 500);
    const QString helvetica = QStringLiteral("Helvetica");
    setFont(DesignFont(helvetica, 12));
    auto label = [this](QWidget* parent, const QString& text, int left, int top, int width, int height) {
        auto* l = new QLabel(text, parent);
        // Positions are given in window coordinates even for controls inside a frame. txtCB, for
        // example, has a top of 274, past the 183 height of its frame fraCB, which itself starts
        // at 238.
        PlaceInWindow(l, this, left, top, width, height);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setWordWrap(true);
        return l;
    };
    auto bevel = [this](QWidget* parent, const QString& caption, int left, int top, int width, int height) {
        return BevelInWindow(parent, this, caption, left, top, width, height);
    };

    lblTitle = label(this, QString(), 5, 4, 553, 41);
    lblTitle->setFont(DesignFont(helvetica, 18));
    lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    fraClasses = new QGroupBox(QStringLiteral("Classes on Source Disk"), this);
    fraClasses->setGeometry(7, 47, 541, 179);
    lstClasses = new QListWidget(fraClasses);
    PlaceInWindow(lstClasses, this, 269, 67, 248, 142);
    lstClasses->setSelectionMode(QAbstractItemView::SingleSelection);
    lstClasses->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstClasses->setAccessibleName(QStringLiteral("Classes on Source Disk"));
    lblClasses = label(fraClasses, QStringLiteral("Select a class folder of reports to import."), 16, 80, 247, 25);
    cmdGetFolder = bevel(fraClasses, QStringLiteral("Select Source"), 56, 109, 163, 20);
    fraCB = new QGroupBox(QStringLiteral("Comment Base(s) on Source Disk"), this);
    fraCB->setGeometry(7, 238, 541, 183);
    lblCB = label(fraCB, QString(), 13, 256, 250, 150);
    lblCBS = label(fraCB, QStringLiteral("Comment Base(s) on source disk:"), 270, 256, 247, 18);
    txtCB = new QPlainTextEdit(fraCB);
    PlaceInWindow(txtCB, this, 269, 274, 248, 132);
    txtCB->setReadOnly(true);
    txtCB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtCB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtCB->setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: #CCCCCC; color: black; }"));
    cmdOK = bevel(this, QStringLiteral("Import"), 31, 433, 500, 26);
    // Stays disabled until lstClasses_Change has settled a class and a name.
    cmdOK->setEnabled(false);
    cmdExit = bevel(this, QStringLiteral("Exit"), 31, 466, 500, 26);

    OnWindowKeyDown(this, WindowKeys::Escape);
    // Tab in reading order: the source, beside the list, before the list.
    setTabOrder(cmdGetFolder, lstClasses);
    setTabOrder(lstClasses, txtCB);
    connect(cmdGetFolder, &QPushButton::clicked, this, guarded([this] { cmdGetFolder_Action(); }));
    // Selecting a row is enough to run lstClasses_Change, with the keyboard as well as the mouse.
    platform::BrowseThenOpen(lstClasses, platform::RowOpens::OnSelectionChange, [this] { lstClasses_Change(); });
    connect(cmdOK, &QPushButton::clicked, this, guarded([this] { cmdOK_Action(); }));
    connect(cmdExit, &QPushButton::clicked, this, guarded([this] { cmdExit_Action(); }));
}

void frmUpdate::Event_Open()
{
    try {
        // Cleared on opening, so leaving without an import yields an empty name and not the one
        // from an earlier import.
        imported().clear();
        MsgBox(QStringLiteral("You must select a source folder for this import."));
        lblClasses->setText(QStringLiteral("You must select a source folder."));
        cmdOK->setEnabled(false);
        lblCB->setText(QStringLiteral("In the box to the right are listed the Comments Base(s) also located in this "
                                      "folder. If you wish to import the Comment Base(s), you must do so through the "
                                      "Comment Base Utilities."));
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("There is a problem importing this class.\r\rMake sure that you have selected a folder "
                              "to import from."));
    }
}

void frmUpdate::cmdExit_Action() { done(Rejected); }

bool frmUpdate::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        cmdExit_Action();
    return false;
}

// Leaving by QDialog's own route gives the same result as Exit.
void frmUpdate::reject() { done(Rejected); }

void frmUpdate::cmdGetFolder_Action() { readfolder(); }

void frmUpdate::readfolder()
{
    const FolderItem chosen = SelectFolder(QStringLiteral("Select a Quorlane4 folder (or Quorlane3)"),
                                           FolderItem(qormod::QorPath), QStringLiteral("Quorlane: Import Class"),
                                           QStringLiteral("Select"));
    // Cancelling the folder choice keeps the list and any picked class as they were.
    if (chosen.IsNull())
        return;
    CLfolder = chosen.Child(QStringLiteral("Classes"));
    if (!CLfolder.Directory() || CLfolder.Count() == 0) {
        // Two lines at the title's size would not fit its height; a smaller size keeps both.
        FitLabelText(lblTitle, QStringLiteral("     This folder does not contain any \n     Quorlane Class folders."),
                     QStringLiteral("Helvetica"), 18, 12);
        for (QWidget* w : std::initializer_list<QWidget*>{txtCB, lstClasses, fraClasses, lblClasses, lblCB, lblCBS,
                                                           fraCB, cmdOK})
            w->hide();
        return;
    }
    NewClass.clear();
    SourceClass.clear();
    C.clear();
    qormod::anon = 0;
    tempanon = 0;
    // A class picked in the folder read before is no longer the one to import.
    cmdOK->setEnabled(false);
    cmdOK->setText(QStringLiteral("Import"));
    QStringList classes;
    // Only folders are offered, without those IsLeftover recognises by name.
    for (const FolderItem& item : CLfolder.Children())
        if (item.Directory() && !IsLeftover(item.Name()))
            classes << item.Name();
    // std::sort needs a strict order, so only a negative StrComp result puts a before b.
    std::sort(classes.begin(), classes.end(), [](const QString& a, const QString& b) { return StrComp(a, b) < 0; });
    {
        // Without the blocker, clearing and refilling could change the selection and run
        // lstClasses_Change on a half-filled list.
        const QSignalBlocker block(lstClasses);
        lstClasses->clear();
        lstClasses->addItems(classes);
    }
    FitLabelText(lblTitle, QStringLiteral("Import/Update Class Folder"), QStringLiteral("Helvetica"), 18, 12);
    CBfolder = chosen.Child(QStringLiteral("Comments"));
    QString bases;
    // The comment bases are listed for information, one to a line. Without a Comments folder the
    // box is emptied.
    if (CBfolder.Directory())
        for (const FolderItem& item : CBfolder.Children())
            if (item.Directory())
                bases += item.Name() + QStringLiteral("\n");
    txtCB->setPlainText(bases);
}

// Settles what to import and under which name. Say Math8 is picked and exists already: answer 0
// with the new name Math8b goes round the loop again, finds no clash and gives "Import Class:
// Math8 as Math8b". If the new name is Math9, which also exists, and the next answer is 6, the
// button reads "Import Class: Math8 replacing Math9".
void frmUpdate::lstClasses_Change()
{
    try {
        const QList<QListWidgetItem*> selected = lstClasses->selectedItems();
        if (selected.isEmpty())
            return;
        const QString picked = selected.first()->text();
        NewClass = picked;
        tempanon = 0;
        qormod::anon = 0;
        const FolderItem classes(qormod::ClassPath);
        // Every item of the Classes folder counts, files too; a new name that clashes again asks again.
        for (;;) {
            // Read afresh on each pass, so the test sees the folder as it is after the dialog has
            // closed.
            const QList<FolderItem> items = classes.Children();
            const bool clash = std::any_of(items.begin(), items.end(),
                                           [this](const FolderItem& i) { return SameText(i.Name(), NewClass); });
            if (!clash)
                break;
            qormod::anon = 0;
            // Hands the clashing name to the dialog; the same variable brings back the new name.
            qormod::anons = NewClass;
            // A dialog closed without an answer counts as a cancel.
            tempanon = ShowModal(*frmConfl::instance()) == Accepted ? qormod::anon : 5;
            // Replacing keeps NewClass as the clashing name, so the loop must end here or it would
            // ask again.
            if (tempanon == 6)
                break;
            if (tempanon != 0 || qormod::anons.isEmpty()) {
                // With NewClass empty, cmdOK_Action refuses to import even if SourceClass still
                // holds an earlier pick.
                NewClass.clear();
                tempanon = 5;
                cmdOK->setEnabled(false);
                return;
            }
            NewClass = qormod::anons;
        }
        // Only 0 or 6 gets this far, since a cancel has returned above.
        qormod::anon = tempanon;
        SourceClass = picked;
        const QString& s = SourceClass;
        const QString& n = NewClass;
        if (!SameText(n, s) && tempanon == 0)
            cmdOK->setText(QStringLiteral("Import Class: ") + s + QStringLiteral(" as ") + n);
        else if (tempanon == 6 && !SameText(n, s))
            cmdOK->setText(QStringLiteral("Import Class: ") + s + QStringLiteral(" replacing ") + n);
        else if (tempanon == 6)
            cmdOK->setText(QStringLiteral("Overwrite Class folder: ") + s);
        else
            cmdOK->setText(QStringLiteral("Import Class folder: ") + s);
        cmdOK->setEnabled(true);
    } catch (const std::exception& e) {
        qormod::ShowError(Title + QStringLiteral(": lstClasses"), e);
    }
}

void frmUpdate::cmdOK_Action()
{
    try {
        // Only a picked class with a name of its own is imported: an empty name would be the
        // Classes folder itself.
        if (SourceClass.isEmpty() || NewClass.isEmpty() || !IsSafeFileName(NewClass)) {
            cmdOK->setEnabled(false);
            MsgBox(QStringLiteral("Select the class folder to import."));
            return;
        }
        const QString destination = qormod::ClassPath + qormod::SEP + NewClass;
        const FolderItem source = CLfolder.Child(SourceClass);
        // Has to come before the import, which may replace the destination and would then be
        // working on its own source.
        if (SameFolder(destination, source.AbsolutePath())) {
            MsgBox(QStringLiteral("You are attempting to import a folder into itself.  This is not allowed."));
            return;
        }
        // Held in an optional so that the wait cursor can be taken down before a message and put
        // back afterwards.
        std::optional<WaitCursor> wait(std::in_place);
        const FolderItem sourceList = source.Child(QStringLiteral("CList.txt"));
        if (!sourceList.Exists() || sourceList.Directory()) {
            wait.reset();
            MsgBox(QStringLiteral("File Error ... Cannot find Source Class List File"));
            return;
        }
        // Read before the copy, so an exception from a list that cannot be read ends the import
        // before ImportClassFolder starts.
        const ClassList list = ReadClassList(sourceList);
        QString note;
        // An empty result means success. Replacing an existing class is allowed only when the
        // answer was 6.
        const QString failure = ImportClassFolder(source, FolderItem(qormod::ClassPath), NewClass, tempanon == 6, &note);
        if (!failure.isEmpty()) {
            wait.reset();
            MsgBox(failure);
            return;
        }
        if (!note.isEmpty()) {
            wait.reset();
            MsgBox(QStringLiteral("The class ") + NewClass + QStringLiteral(" was replaced by the one imported. ") + note);
            wait.emplace();
        }
        if (!list.students.isEmpty())
            LoadClassListIntoModule(list);
        else
            qormod::StudentCount = 0;
        // The class name and the student data are in place before SaveCList runs, and the dialog
        // is accepted only after it returns. An exception before that shows an error and leaves
        // the window open.
        qormod::QorClass = NewClass;
        imported() = NewClass;
        qormod::SaveCList();
        wait.reset();
        done(Accepted);
    } catch (const std::exception& e) {
        qormod::ShowError(Title + QStringLiteral(": cmdOK"), e);
    }
}
