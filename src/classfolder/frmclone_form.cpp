// The cloning window: its form, its opening in each mode and the student list.
#include "classfolder/frmclone.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

using namespace platform;

namespace {

QLabel* Label(QWidget* parent, const QString& text, int left, int top, int width, int height,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(left, top, width, height);
    label->setAlignment(align);
    return label;
}

QListWidget* ListBox(QWidget* parent, int left, int top, int width, int height)
{
    auto* list = new QListWidget(parent);
    list->setGeometry(left, top, width, height);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return list;
}

} // namespace

// Builds the controls at fixed places, connects them and then fills them through Event_Open, so
// the finished object is either ready to show or marked refused.
frmClone::frmClone()
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Asks for a title bar with a minimize button but no close button; Cancel and Escape both lead
    // to cmdCancel_Action.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Clone a Class"));
    setFixedSize(683, 425);
    setFont(DesignFont(QStringLiteral("Helvetica"), 12));

    // Shares its place with the three options: it covers 348 to 420 downwards and they cover 351
    // to 414. Event_Open hides it, and AskForStudent shows it and hides them.
    lstNewClass = ListBox(this, 14, 348, 280, 72);
    txtNewClass = new QLineEdit(this);
    txtNewClass->setGeometry(196, 299, 200, 24);
    txtNewClass->setMaxLength(newclass::NameMaxLength);
    // Pasted text is held to the letters, digits and blanks of typed text.
    txtNewClass->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9 ]*")), txtNewClass));
    lstCb = ListBox(this, 466, 47, 200, 198);
    lstCb->hide();
    const char* const options[] = {"Keep source student file Comment Base matches.",
                                   "Choose new Comment Base for whole class.", "Select Comment Base for each student."};
    // The bound is the highest index, so 2 makes three buttons. With one parent they are
    // auto-exclusive, which txtNewClass_TextChange has to lift to leave none checked.
    optClone.redim(2);
    for (int i = 2; i >= 0; --i) {
        optClone(i) = new QRadioButton(QString::fromLatin1(options[i]), this);
        optClone(i)->setGeometry(14, i == 0 ? 351 : i == 1 ? 374 : 396, 300, 18);
    }
    cmdCancel = platform::Bevel(this, QStringLiteral("Cancel"), 466, 382, 200, 24, 0);
    cmdOK = platform::Bevel(this, QStringLiteral("Proceed"), 466, 352, 200, 24, 0);
    // Enabled later by txtNewClass_TextChange, optClone_Action, lstCb_Change or, for a template,
    // Event_Open, once the mode has what it needs.
    cmdOK->setEnabled(false);
    lblNC = Label(this, QStringLiteral("Students enrolled in new class:"), 14, 327, 240, 24);
    // Stays hidden until the second option is clicked, when optClone_Action writes its text.
    txtNewCb2 = Label(this, QStringLiteral("Label:"), 466, 281, 200, 46, Qt::AlignCenter);
    txtNewCb2->setWordWrap(true);
    txtNewCb2->hide();
    lblNewCB = Label(this, QStringLiteral("Label"), 466, 259, 200, 22, Qt::AlignCenter);
    lblNewCB->hide();
    lblInstr2 = Label(this, QStringLiteral("Label:"), 7, 132, 185, 143, Qt::AlignLeft | Qt::AlignTop);
    lblInstr2->setWordWrap(true);
    lblNewClass = Label(this, QStringLiteral("New Class Name:"), 69, 299, 120, 18, Qt::AlignRight | Qt::AlignVCenter);
    lblCB = Label(this, QStringLiteral("Comment Bases:"), 466, 32, 200, 12);
    lblCB->hide();
    lblInstr = Label(this, QStringLiteral("Label:"), 7, 28, 184, 100, Qt::AlignLeft | Qt::AlignTop);
    lblInstr->setWordWrap(true);
    // A point taller than designed: 20 cut the foot of a "p" in the title's 16 points bold.
    lblTitle = Label(this, QStringLiteral("Label:"), 6, 2, 421, 21);
    lblTitle->setFont(DesignFont(QStringLiteral("Helvetica"), 16, true));
    lstStudents = new QTreeWidget(this);
    lstStudents->setGeometry(197, 47, 200, 198);
    // The columns are named for a screen reader, the header being hidden.
    lstStudents->setHeaderLabels({QStringLiteral("Tick"), QStringLiteral("Student")});
    lstStudents->setHeaderHidden(true);
    lstStudents->setRootIsDecorated(false);
    lstStudents->setColumnWidth(0, 20);
    // The name column fills the list without a sideways scroll bar.
    lstStudents->setColumnWidth(1, 160);
    lstStudents->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cmdStudents.redim(1);
    cmdStudents(0) = platform::Bevel(this, QStringLiteral("Check All"), 197, 274, 100, 20, 0);
    cmdStudents(1) = platform::Bevel(this, QStringLiteral("Clear"), 296, 274, 100, 20, 0);
    lblchecked = Label(this, QStringLiteral("0 students checked"), 199, 255, 200, 16);
    lblstudentlist = Label(this, QStringLiteral("Students in Class List file:"), 197, 32, 200, 12);
    lblNewClass->setBuddy(txtNewClass);
    // Tab goes in reading order: the students, the comment bases, the name, the options from
    // the first, then Proceed above Cancel.
    platform::TabOrder({lstStudents, cmdStudents(0), cmdStudents(1), lstCb, txtNewClass, lstNewClass, optClone(0),
                        optClone(1), optClone(2), cmdOK, cmdCancel});
    lstStudents->setAccessibleName(QStringLiteral("Students in Class List file"));
    lstNewClass->setAccessibleName(QStringLiteral("Students enrolled in new class"));
    lstCb->setAccessibleName(QStringLiteral("Comment Bases"));

    // Command keys (select all, paste) stay with the field; the name is checked again on Proceed.
    OnKeyDown(txtNewClass, [this](const QString& key) { return txtNewClass_KeyDown(key); });
    OnWindowKeyDown(this, WindowKeys::Escape);
    connect(txtNewClass, &QLineEdit::textChanged, this, guarded([this] { txtNewClass_TextChange(); }));
    // A click or Return is a pick, also of the row picked for the student before.
    BrowseThenOpen(lstCb, RowOpens::OnClick, [this] { lstCb_Change(); });
    // With opt 2, moving the current row is enough to choose. With opt 3 it must not be: a pick
    // there can write a student's file and moves on to the next student, so browsing with the
    // arrow keys would settle students unasked.
    connect(lstCb, &QListWidget::currentRowChanged, this, guarded([this] {
                if (opt != 3)
                    lstCb_Change();
            }));
    // setChecked does not send clicked, so unchecking the options in txtNewClass_TextChange does
    // not run optClone_Action.
    for (int i = 0; i <= 2; ++i)
        connect(optClone(i), &QRadioButton::clicked, this, guarded([this] { optClone_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guarded([this] { cmdCancel_Action(); }));
    connect(cmdOK, &QPushButton::clicked, this, guarded([this] { cmdOK_Action(); }));
    for (int i = 0; i <= 1; ++i)
        connect(cmdStudents(i), &QPushButton::clicked, this, guarded([this, i] { cmdStudents_Action(i); }));
    // Carries a tick made in the tree over to students, which holds the state cmdOK_Action reads.
    // itemChanged also comes for changes other than ticks, so an unchanged state ends here without
    // a recount.
    connect(lstStudents, &QTreeWidget::itemChanged, this, guarded([this](QTreeWidgetItem* item, int column) {
                const int row = lstStudents->indexOfTopLevelItem(item);
                if (row < 0 || row >= students.Count())
                    return;
                const bool on = item->checkState(0) == Qt::Checked;
                if (students.Ticked(row) == on)
                    return;
                students.SetTicked(row, on);
                lstStudents_CellAction(row, column);
            }));
    // Comes last, because the name set there reaches txtNewClass_TextChange through the
    // connections above, and that method uses the labels, lists and buttons.
    Event_Open();
}

// Making the instance already reads the class list, so refused is known before anything is shown.
void frmClone::Run()
{
    frmClone* w = instance();
    if (w->refused) {
        // WA_DeleteOnClose acts when a window is closed, and this one was not shown, so it is
        // deleted directly.
        delete w;
        return;
    }
    ShowModal(*w);
}

// The captions are written with CR between their lines while QLabel breaks at LF, so the text is
// converted on a copy.
void frmClone::SetCaption(QLabel* label, const QString& text)
{
    QString shown = text;
    label->setText(shown.replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

// Sets the window up for the mode in qormod::anon: its texts, comment bases, students and what is
// enabled. An exception is shown here and does not leave the constructor.
void frmClone::Event_Open()
{
    try {
        // 22 is mode 2 with a suggested name. It is turned into 2 before AnonClone takes it, since
        // mode() casts that number straight to newclass::Mode.
        if (qormod::anon == 22) {
            txtNewClass->setText(newclass::SuggestedName(qormod::CustomDivision, qormod::CustomTeacher,
                                                         qormod::District, QDate::currentDate()));
            txtNewClass->setEnabled(true);
            qormod::anon = 2;
        }
        AnonClone = qormod::anon;
        lstNewClass->hide();
        lblNC->hide();
        const QString cr = QStringLiteral("\r");
        if (AnonClone == 0) {
            // The open class's name is only a start for typing: if the field still holds a taken
            // name, checkCLASSES clears it on an option click or Proceed.
            txtNewClass->setText(qormod::QorClass);
            lblTitle->setText(QStringLiteral("The Clone Option: ") + qormod::QorClass);
            lblInstr->setText(QStringLiteral("This will create a new class folder with a set of empty student files "
                                             "using the student names found in the ") +
                              qormod::QorClass +
                              QStringLiteral(" folder. The password for the cloned class will be the same as for the ") +
                              qormod::QorClass + QStringLiteral(" class."));
            setWindowTitle(QStringLiteral("Create New Class Folder for New Term - The Clone Option: ") + qormod::QorClass);
            SetCaption(lblInstr2, QStringLiteral("1. Enter a new Class folder name.") + cr +
                                      QStringLiteral("2. Choose between the three class creation options.") + cr +
                                      QStringLiteral("3. Select the students for whom you wish files to be created."));
            FillCommentBases();
            // The order matters: CreateStudentList2 fills students and draws the rows unticked,
            // TickStudents ticks them in both places, and the count reads the result.
            CreateStudentList2();
            TickStudents();
            countstudents();
        } else if (AnonClone == 1) {
            // For a template cmdOK_Action passes Option::None and the whole class, so neither the
            // options nor the student list has anything to decide.
            for (int i = 0; i <= 2; ++i)
                optClone(i)->hide();
            cmdOK->setEnabled(true);
            txtNewClass->setText(qormod::QorClass);
            lblTitle->setText(QStringLiteral("The Template Option: ") + qormod::QorClass);
            lblInstr->setText(QStringLiteral("This will create a new class folder. All grades and school information "
                                             "files will be copied over. The password for the new class will be the "
                                             "same as for the ") +
                              qormod::QorClass + QStringLiteral(" class."));
            setWindowTitle(QStringLiteral("Create New Class Folder for New Term - The Template Option: ") +
                           qormod::QorClass);
            SetCaption(lblInstr2, QStringLiteral("1. Enter a new Class folder name.") + cr +
                                      QStringLiteral("2. Click on Proceed."));
            for (QWidget* w : std::initializer_list<QWidget*>{lblchecked, lblstudentlist, lstStudents, cmdStudents(0),
                                                              cmdStudents(1)})
                w->hide();
            // students is filled although its list is hidden, because cmdOK_Action goes through it
            // in this mode too.
            CreateStudentList2();
        } else if (AnonClone >= 2) {
            // Copied at once, because qormod::anons is a shared variable that is written again,
            // for instance by ShowBuildFailure.
            CLPath = qormod::anons;
            lblTitle->setText(QStringLiteral("New Class Folder"));
            // A long path may break after any "/".
            QString shownPath = CLPath;
            shownPath.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
            lblInstr->setText(QStringLiteral("This will create a new class folder with a set of empty student files "
                                             "using the ") +
                              shownPath +
                              QStringLiteral(" Class List file. The password for the new class will be empty."));
            FitInstructions();
            setWindowTitle(QStringLiteral("Create a New Class Based on a Class List File"));
            SetCaption(lblInstr2, QStringLiteral("1. Enter a new Class folder name.") + cr +
                                      QStringLiteral("2. Choose between the two class creation options.") + cr +
                                      QStringLiteral("3. Select the students for whom you wish files to be created."));
            FillCommentBases();
            // A file that is no class list would leave the last class's students listed.
            std::optional<WaitCursor> wait(std::in_place);
            // Set before the call, so that an exception from it, caught below, also leaves the
            // window refused and Run deletes it.
            refused = true;
            refused = !newclass::LoadClassListFile(CLPath);
            wait.reset();
            if (refused)
                return;
            // Must follow the loading, so that the students filled in are those of the class list.
            CreateStudentList2();
            // A class list brings no source student files whose comment bases could be kept, so
            // the choice is between the other two options.
            optClone(0)->hide();
            TickStudents();
            countstudents();
            txtNewClass->setEnabled(true);
        }
        FitInstructions();
        // FillCommentBases adds the folders in the order they are read, so the sorting waits until
        // the list is filled.
        lstCb->sortItems(Qt::AscendingOrder);
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(":Open"), e);
    }
}

// The explanation takes the room it needs; the steps follow below it.
void frmClone::FitInstructions()
{
    // heightForWidth tells how tall the wrapped text becomes. If it needs 140, the label starting
    // at 28 ends at 167, the steps begin at 171 and get 122, which takes them to 293, just above
    // the name field at 299. A short text keeps 100, with the steps at 132.
    const int height = qMax(100, lblInstr->heightForWidth(lblInstr->width()));
    lblInstr->resize(lblInstr->width(), height);
    const int top = qMax(132, lblInstr->geometry().bottom() + 4);
    // The steps keep a height of at least 60 even when top passes 233; they then reach below 293.
    lblInstr2->setGeometry(lblInstr2->x(), top, lblInstr2->width(), qMax(60, 293 - top));
}

// Lists each subfolder of the comments folder as one comment base, by its name; plain files are
// passed over. Without a comments path the list stays empty.
void frmClone::FillCommentBases()
{
    lstCb->clear();
    if (qormod::CommentsPath.isEmpty())
        return;
    for (const FolderItem& item : FolderItem(qormod::CommentsPath).Children())
        if (item.Directory())
            lstCb->addItem(item.Name());
}

// ---------------------------------------------------------------- the student list

void frmClone::CreateStudentList2()
{
    // Row r of the tree is row r of students and student r + 1 of the build. ShowTicks, the
    // itemChanged handler and cmdOK_Action rely on this, so the tree must not be sorted or have
    // rows left out.
    students.Fill();
    // Setting the text and tick of a new item would otherwise send itemChanged for rows still
    // being built.
    QSignalBlocker block(lstStudents);
    lstStudents->clear();
    for (int r = 0; r < students.Count(); ++r) {
        auto* item = new QTreeWidgetItem(lstStudents);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setText(0, QStringLiteral(" "));
        item->setCheckState(0, Qt::Unchecked);
        item->setText(1, students.Text(r));
        // The first column shows only a tick box, so a screen reader is given the student's name
        // there as well.
        item->setData(0, Qt::AccessibleTextRole, students.Text(r));
    }
}

// Copies the ticks from students to the tree, with signals blocked so that the itemChanged handler
// does not run for each row. The shorter of the two lengths bounds the loop.
void frmClone::ShowTicks()
{
    QSignalBlocker block(lstStudents);
    for (int r = 0; r < students.Count() && r < lstStudents->topLevelItemCount(); ++r)
        lstStudents->topLevelItem(r)->setCheckState(0, students.Ticked(r) ? Qt::Checked : Qt::Unchecked);
}

void frmClone::TickStudents()
{
    // students is changed first, because ShowTicks draws whatever it holds.
    students.CheckAll();
    ShowTicks();
}

void frmClone::countstudents()
{
    lblchecked->setText(students.CountCaption());
}

// Row and column are ignored: the caption is made afresh from students, which the itemChanged
// handler has updated before this call.
void frmClone::lstStudents_CellAction(int, int)
{
    countstudents();
}

// Index 0 ticks all students and index 1 clears them. ShowTicks blocks the signals that would
// bring a recount, so the count is refreshed here.
void frmClone::cmdStudents_Action(int index)
{
    if (index == 0)
        students.CheckAll();
    else
        students.Clear();
    ShowTicks();
    countstudents();
}

bool frmClone::Event_KeyDown(const QString& key)
{
    if (key == QString(QChar(27)))
        cmdCancel_Action();
    return false;
}

// However the window is turned away, a half-built class goes with it.
void frmClone::reject()
{
    // QDialog calls reject for its own ways of closing, such as Escape, so the override sends
    // those through the Abandon step as well.
    cmdCancel_Action();
}
