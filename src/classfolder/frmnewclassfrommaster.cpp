/*
 * Lets the teacher make a class list from the school master file by choosing a division and
 * unticking students. Event_Open has the file read into students; a choice in lstDiv filters that
 * into roster, which ListRoster shows as ticked rows. Rows and roster share one order, on which
 * cmdSave_Action relies to turn ticks back into students. The answer is the path of a temporary
 * class list, left in qormod::anons and cleared by done unless the dialog was accepted.
 */
#include "classfolder/frmnewclassfrommaster.h"
#include "classfolder/masterclass.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

using namespace platform;
using newstudents::Candidate;

namespace {

const QString kNewclassfrommasterTitle = QStringLiteral("Create New Class Folder");
const QString kNotFound = QStringLiteral("School master file NOT FOUND!");

} // namespace

frmNewClassFromMaster::frmNewClassFromMaster()
{
    Layout();
    CreateControls();
    OnWindowKeyDown(this, WindowKeys::Answered);
}

void frmNewClassFromMaster::Layout()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kNewclassfrommasterTitle);
    // The title bar's close button reaches reject() and so done(), which clears the answer just as
    // Exit does.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(513, 431);
}

void frmNewClassFromMaster::CreateControls()
{
    _CreateControls0();
}

void frmNewClassFromMaster::_CreateControls0()
{
    const QFont plain = DesignFont(QStringLiteral("Helvetica"), 12);
    setFont(plain);
    auto bevel = [](QWidget* parent, const QString& caption, int left, int top, int width, int height) {
        auto* b = new QPushButton(caption, parent);
        b->setGeometry(left, top, width, height);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of them.
        b->setAutoDefault(false);
        return b;
    };

    cmdExit = bevel(this, QStringLiteral("Exit"), 7, 380, 116, 31);
    // The frames' titles stand above their frames here: the lists start below the title
    // line, and the first frame keeps off the window's edge.
    Frame2 = new QGroupBox(QStringLiteral("1. Choose the Division"), this);
    Frame2->setGeometry(4, 5, 126, 363);
    lstDiv = new QListWidget(Frame2);
    lstDiv->setGeometry(13, 24, 96, 328);
    lstDiv->setSelectionMode(QAbstractItemView::SingleSelection);
    fraCheckandSave = new QGroupBox(QStringLiteral("2. Check and save new class folder"), this);
    fraCheckandSave->setGeometry(142, 5, 357, 415);
    lstStudents = new QTreeWidget(fraCheckandSave);
    lstStudents->setGeometry(15, 24, 329, 286);
    // The columns are named for a screen reader, the header being hidden.
    lstStudents->setHeaderLabels({QStringLiteral("Tick"), QStringLiteral("Student")});
    lstStudents->setHeaderHidden(true);
    lstStudents->setRootIsDecorated(false);
    lstStudents->setIndentation(0);
    lstStudents->header()->setStretchLastSection(true);
    lstStudents->setColumnWidth(0, 20);
    lstStudents->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstStudents->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblselected = new QLabel(fraCheckandSave);
    lblselected->setGeometry(15, 312, 288, 19);
    chkMixed = new QCheckBox(QStringLiteral("Apply 'Mixed Case feature' to student names."), fraCheckandSave);
    chkMixed->setGeometry(16, 333, 274, 25);
    cmdSave = bevel(fraCheckandSave, QStringLiteral("Proceed"), 15, 364, 329, 42);
    // Tab in reading order: the division, the students, the box under them, then the foot row,
    // "Exit" at its left before "Proceed".
    setTabOrder(lstDiv, lstStudents);
    setTabOrder(lstStudents, chkMixed);
    setTabOrder(chkMixed, cmdExit);
    setTabOrder(cmdExit, cmdSave);
    lstDiv->setAccessibleName(QStringLiteral("Division"));
    lstStudents->setAccessibleName(QStringLiteral("Students"));

    connect(cmdExit, &QPushButton::clicked, this, guarded([this] { cmdExit_Action(); }));
    connect(cmdSave, &QPushButton::clicked, this, guarded([this] { cmdSave_Action(); }));
    connect(chkMixed, &QCheckBox::toggled, this, guarded([this](bool) { chkMixed_Action(); }));
    connect(lstDiv, &QListWidget::itemSelectionChanged, this, guarded([this] { lstDiv_Change(); }));
    // itemChanged reports every change to a row, in its text as well as its tick, so code that
    // fills the list must block the tree's signals.
    connect(lstStudents, &QTreeWidget::itemChanged, this,
            guarded([this](QTreeWidgetItem* item, int column) {
                lstStudents_CellAction(lstStudents->indexOfTopLevelItem(item), column);
            }));
}

void frmNewClassFromMaster::Event_Open()
{
    // Setting the box from code emits toggled at once, before the master file is read. The flag
    // makes chkMixed_Action ignore that signal.
    firsttime = true;
    if (SameText(qormod::District, QStringLiteral("fenmark")))
        chkMixed->setChecked(true);
    ReadMaster();
    firsttime = false;
    // The teacher chooses the division first.
    lstDiv->setFocus();
}

void frmNewClassFromMaster::ShowErrMsg(const std::exception& e)
{
    // qormod::anons carries this dialog's answer, so its value is put back whatever the error
    // report does to it. ErrMsg must be set before the call.
    const QString keep = qormod::anons;
    qormod::ShowError(ErrMsg, e);
    qormod::anons = keep;
}

void frmNewClassFromMaster::ReadMaster()
{
    try {
        lstDiv->clear();
        if (!masterclass::MasterFileFound()) {
            MsgBox(kNotFound);
            return;
        }
        WaitCursor wait;
        const masterclass::MasterRead read = masterclass::ReadStudents(
            ReadFileBytes(masterclass::MasterFile(), ClassFileMaxBytes), qormod::District, true);
        students = read.students;
        {
            // Signals are held while the divisions are added, so that lstDiv_Change answers only
            // to a choice made in the list.
            const QSignalBlocker block(lstDiv);
            lstDiv->addItems(masterclass::DivisionList(students));
        }
        // Bad lines do not stop the work: the divisions are already listed from the students that
        // were read, and can be used once the message is closed.
        if (!read.badLines.isEmpty())
            MsgBox(masterclass::BadLinesMessage(read.badLines));
        qormod::CheckMasterdatdate();
    } catch (const std::exception& e) {
        ErrMsg = kNotFound + QStringLiteral("    \r\r") + kNewclassfrommasterTitle + QStringLiteral(": ReadMaster");
        ShowErrMsg(e);
    }
}

void frmNewClassFromMaster::GetClass()
{
    try {
        roster = masterclass::Roster(students, Division);
        // The teacher is taken from the first student alone; an empty roster gives an empty name,
        // which also avoids calling first() on an empty list.
        Teacher = roster.isEmpty() ? QString() : masterclass::TeacherOf(roster.first(), qormod::District);
        ListRoster();
        // Both values are set at each choice of division, not at Proceed, and done() does not
        // clear them on the way out.
        qormod::CustomTeacher = Teacher;
        qormod::CustomDivision = Division;
    } catch (const std::exception& e) {
        ErrMsg = kNewclassfrommasterTitle + QStringLiteral(": GetClass");
        ShowErrMsg(e);
    }
}

void frmNewClassFromMaster::ListRoster()
{
    const bool mixed = chkMixed->isChecked();
    const auto name = [mixed](const QString& n) { return mixed ? qormod::MixedCase(n) : n; };
    // Without the blocker, each tick and text set below would run CountSelected. Callers therefore
    // count once themselves after the list is built.
    const QSignalBlocker block(lstStudents);
    lstStudents->clear();
    for (const Candidate& c : roster) {
        auto* item = new QTreeWidgetItem(lstStudents);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Every rebuild starts with all students ticked, also when only the style of the names
        // changes.
        item->setCheckState(0, Qt::Checked);
        // Surname Hill, first name Anna and Used Annie give "Hill, Anna (Annie)".
        item->setText(1, name(c.student.Surname) + QStringLiteral(", ") + name(c.student.Firstname)
                             + QStringLiteral(" (") + name(c.student.Used) + QStringLiteral(")"));
        // Column 0 shows only a tick box, so a screen reader is given the student's text for it.
        item->setData(0, Qt::AccessibleTextRole, item->text(1));
    }
}

void frmNewClassFromMaster::lstDiv_Change()
{
    const QList<QListWidgetItem*> chosen = lstDiv->selectedItems();
    // An emptied selection changes nothing; the last division and its roster stay.
    if (chosen.isEmpty())
        return;
    {
        // Cleared before GetClass, which catches its own errors: if reading the roster fails, the
        // former division's students are not left on show and the count becomes 0.
        const QSignalBlocker block(lstStudents);
        lstStudents->clear();
    }
    Division = chosen.first()->text();
    GetClass();
    CountSelected();
}

void frmNewClassFromMaster::lstStudents_CellAction(int, int)
{
    CountSelected();
}

void frmNewClassFromMaster::chkMixed_Action()
{
    if (firsttime)
        return;
    ListRoster();
    CountSelected();
}

void frmNewClassFromMaster::CountSelected()
{
    // Counted afresh each time, so the number is right after a rebuild as well as after one tick.
    // With 25 rows and 2 unticked the label reads "23 students selected".
    int ticked = 0;
    for (int r = 0; r < lstStudents->topLevelItemCount(); ++r)
        if (lstStudents->topLevelItem(r)->checkState(0) == Qt::Checked)
            ++ticked;
    lblselected->setText(QString::number(ticked) + QStringLiteral(" students selected"));
}

void frmNewClassFromMaster::cmdSave_Action()
{
    try {
        WaitCursor wait;
        QList<CListStudent> chosen;
        // Row r stands for roster[r], because ListRoster adds the rows in roster order; sorting
        // the tree would pair ticks with the wrong students. The double bound stops at the shorter
        // of the two.
        for (int r = 0; r < roster.size() && r < lstStudents->topLevelItemCount(); ++r)
            if (lstStudents->topLevelItem(r)->checkState(0) == Qt::Checked)
                chosen << masterclass::ClassListStudent(roster[r], chkMixed->isChecked());
        const FolderItem file = masterclass::WriteTempClassList(FolderItem(qormod::CListPath), chosen);
        // The path must be stored before accept(), which closes the dialog. On an exception
        // neither line runs, and the dialog stays open after the message.
        qormod::anons = file.AbsolutePath();
        accept();
    } catch (const std::exception& e) {
        ErrMsg = QStringLiteral("An error occurred creating the new class:  Check that this classname is not already "
                                "being used. Use a directory utility to delete the files that may already have been "
                                "created in the new folder.\r\r")
            + kNewclassfrommasterTitle + QStringLiteral(": cmdSave");
        ShowErrMsg(e);
    }
}

void frmNewClassFromMaster::cmdExit_Action()
{
    reject();
}

bool frmNewClassFromMaster::Event_KeyDown(const QString& key)
{
    if (key == QChar(13))
        cmdExit_Action();
    return false;
}

void frmNewClassFromMaster::done(int result)
{
    // Every way out but Proceed leaves no class list behind.
    if (result != QDialog::Accepted)
        qormod::anons.clear();
    // Done while the window still exists, since QDialog::done() disposes of it under
    // WA_DeleteOnClose.
    forget(this);
    QDialog::done(result);
}
