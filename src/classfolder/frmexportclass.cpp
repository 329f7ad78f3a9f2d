/*
 * Lets the user pick a class and a destination and hands both to classexport::ExportClass.
 * Event_Open fills the class list; after that the destination goes into destfolder and the chosen
 * class into the shared qormod::QorClass. cmdSave_Action reads both and closes the window only
 * when the outcome is Completed, so after a refusal, a stop or an error the user can change a
 * choice and try again.
 */
#include "classfolder/frmexportclass.h"
#include "app/pictures.h"
#include "classfolder/classexport.h"
#include "platform/designfont.h"
#include "platform/fitlabel.h"
#include "platform/exceptions.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include <QApplication>
#include <optional>

using namespace platform;

namespace {
const QString kExportclassTitle = QStringLiteral("Export Class");
} // namespace

frmExportClass::frmExportClass()
{
    setAttribute(Qt::WA_DeleteOnClose);
    platform::OnWindowKeyDown(this, platform::WindowKeys::Escape, platform::ControlKeys::ToHandler);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(kExportclassTitle);
    setFixedSize(640, 399);
    setFont(DesignFont(QStringLiteral("Helvetica"), 12));

    Label1 = new QLabel(QStringLiteral("Export Class Folder"), this);
    Label1->setGeometry(31, 8, 459, 32);
    Label1->setFont(DesignFont(QStringLiteral("Helvetica"), 16));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    lblInstr = new QLabel(QStringLiteral("Label:"), this);
    // Taller than designed, down to the Export button: the instructions need one line more
    // in the fonts here than in the design.
    lblInstr->setGeometry(20, 52, 314, 276);
    lblInstr->setWordWrap(true);
    lblInstr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblClasses = new QLabel(QStringLiteral("Classes:"), this);
    lblClasses->setGeometry(360, 39, 54, 18);
    lstClasses = new QListWidget(this);
    lstClasses->setGeometry(360, 63, 242, 240);
    lstClasses->setSelectionMode(QAbstractItemView::SingleSelection);
    lstClasses->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstClasses->setAccessibleName(QStringLiteral("Classes"));
    cmdGetFolder = new QPushButton(QStringLiteral("Select Destination"), this);
    cmdGetFolder->setGeometry(511, 7, 116, 20);
    cmdSave = new QPushButton(QStringLiteral("Export"), this);
    cmdSave->setGeometry(60, 330, 520, 26);
    cmdSave->setIcon(QIcon(Export2()));
    cmdSave->setEnabled(false);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setGeometry(60, 363, 520, 26);
    for (QPushButton* b : {cmdGetFolder, cmdSave, cmdExit}) {
        // No button is auto-default, so Return pressed in the class list neither starts an export
        // nor closes the window.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
    }
    // Tab in reading order: the destination above the list, then the buttons under it.
    setTabOrder(cmdGetFolder, lstClasses);
    setTabOrder(lstClasses, cmdSave);
    setTabOrder(cmdSave, cmdExit);
    connect(cmdGetFolder, &QPushButton::clicked, this, guarded([this] { cmdGetFolder_Action(); }));
    connect(cmdSave, &QPushButton::clicked, this, guarded([this] { cmdSave_Action(); }));
    connect(cmdExit, &QPushButton::clicked, this, guarded([this] { cmdExit_Action(); }));
    connect(lstClasses, &QListWidget::itemSelectionChanged, this, guarded([this] { lstClasses_Change(); }));
}

// The list is filled without being cleared first, so this must run once per window; a second run
// would show each class twice. The constructor does not call it.
void frmExportClass::Event_Open()
{
    try {
        // A label breaks lines at LF only.
        const QString cr2 = QStringLiteral("\n\n");
        lblInstr->setText(
            QStringLiteral("  You may wish to export a Class folder of student reports to another location if you wish to "
                           "print or edit those reports on another Windows or MacOS computer.") +
            cr2 + QStringLiteral("Procedure:") + cr2 +
            QStringLiteral("   1. Select the destination drive or folder for this export.  Note: If the destination already "
                           "contains a folder named Quorlane4, ") +
            QStringLiteral("this class folder and its associated comment base files will be added to it.") + cr2 +
            QStringLiteral("   2. Select the Class to export.") + cr2 +
            QStringLiteral("   3. Click on Export Class. Quorlane will save the Class and necessary Comment Base data in a "
                           "folder named Quorlane4."));
        const FolderItem classes(qormod::ClassPath);
        // A class path that is no folder is reported through the catch below instead of showing up
        // as an empty list.
        if (!classes.Directory())
            throw NilObjectException(qormod::ClassPath);
        // Class folders only: a stray empty file is no class.
        for (const FolderItem& item : classes.Children())
            if (item.Directory())
                lstClasses->addItem(item.Name());
        // Sorting after filling makes the order in which Children() returns the folders
        // irrelevant.
        lstClasses->sortItems(Qt::AscendingOrder);
        MsgBox(QStringLiteral("You must select a destination for this export."));
        cmdSave->setEnabled(false);
    } catch (const std::exception& e) {
        qormod::ShowError(kExportclassTitle + QStringLiteral(": Open"), e);
    }
}

void frmExportClass::cmdGetFolder_Action()
{
    try {
        FolderItem chosen = SelectFolder(QStringLiteral("Select a destination for export"), FolderItem(),
                                         QStringLiteral("Quorlane: Export Class"), QStringLiteral("Select"));
        if (!chosen.IsNull()) {
            // The export makes Quorlane4 inside the destination, so picking an existing Quorlane4
            // is taken to mean its parent: /Volumes/Stick/Quorlane4 becomes /Volumes/Stick/, and
            // no second Quorlane4 is nested in the first. Case is ignored, so quorlane4 counts as
            // well.
            if (chosen.Name().compare(QStringLiteral("Quorlane4"), Qt::CaseInsensitive) == 0) {
                chosen = chosen.Parent();
                if (chosen.IsNull())
                    throw NilObjectException(QStringLiteral("Quorlane4"));
            }
            QString path = chosen.AbsolutePath();
            // A root such as / already ends in a slash and must not get a second one. The heading
            // below relies on the slash, as it appends Quorlane4 directly.
            if (!path.endsWith(QLatin1Char('/')))
                path += QLatin1Char('/');
            destfolder = path;
            cmdSave->setEnabled(true);
        } else {
            MsgBox(QStringLiteral("You need to select a different destination for this export."));
            cmdSave->setEnabled(false);
        }
        // Runs after either branch; when no folder was chosen, destfolder is unchanged and the
        // heading shows the earlier destination again.
        FitLabelText(Label1, QStringLiteral("Export Class Folder to ") + destfolder + QStringLiteral("Quorlane4"),
                     QStringLiteral("Helvetica"), 16, 10);
    } catch (const std::exception& e) {
        qormod::ShowError(kExportclassTitle + QStringLiteral(": cmdGetFolder"), e);
    }
}

void frmExportClass::lstClasses_Change()
{
    const QList<QListWidgetItem*> picked = lstClasses->selectedItems();
    // Clearing the selection raises the same signal; returning here keeps the last class in
    // qormod::QorClass.
    if (picked.isEmpty())
        return;
    // This shared field changes as soon as a row is selected, and it stays changed if the window
    // is then left through Exit.
    qormod::QorClass = picked.first()->text();
    cmdSave->setText(QStringLiteral("Export Class: ") + qormod::QorClass);
    cmdSave->setEnabled(true);
}

void frmExportClass::cmdSave_Action()
{
    // Stopped is the starting value because an exception skips the assignment below; the window
    // then stays open.
    classexport::Outcome outcome = classexport::Outcome::Stopped;
    {
        // The optional lets the wait cursor start on a condition and end early. The inner block
        // ends it at the latest before the window is closed.
        std::optional<WaitCursor> wait;
        try {
            auto caption = [this](const QString& text) {
                cmdSave->setText(text);
                // repaint() draws at once. The export runs inside this handler, so an ordinary
                // update would wait until control is back in the event loop and the progress
                // captions would not be seen.
                cmdSave->repaint();
            };
            // The two refusals come before the wait cursor and before Exit is disabled.
            if (!destfolder.isEmpty())
                wait.emplace();
            // Should events be handled during the export, a click on Exit must not close and
            // delete the window while this method still uses it.
            cmdExit->setEnabled(false);
            outcome = classexport::ExportClass(destfolder, qormod::QorClass, caption);
        } catch (const std::exception&) {
            // Dropped before the message box, which would otherwise open under the wait cursor.
            wait.reset();
            MsgBox(classexport::ProblemMessage());
        }
    }
    // Reached after success, a refusal and a caught exception alike, so Exit does not stay
    // disabled.
    cmdExit->setEnabled(true);
    // Export goes off here until a class or a destination is chosen anew; the handlers for both
    // switch it on again.
    if (outcome == classexport::Outcome::IntoItself)
        cmdSave->setEnabled(false);
    if (outcome == classexport::Outcome::Completed)
        done(Accepted);
}

// Calls done() and not reject(), which is overridden to call this method.
void frmExportClass::cmdExit_Action() { done(Rejected); }

bool frmExportClass::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        cmdExit_Action();
    return false;
}

// Brings the dialog's own ways of closing onto the path of the Exit button.
void frmExportClass::reject() { cmdExit_Action(); }
