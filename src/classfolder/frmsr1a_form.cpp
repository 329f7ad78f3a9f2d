/*
 * Builds the window in code: the constructor sets the window up, creates the three choice buttons
 * and the three frames with their controls, then anchors them for resizing. Small helpers give
 * labels, buttons and lists their common settings, and Qt parent ownership frees the controls with
 * the window. User actions are connected here to the handlers in the class's other files, mostly
 * through guarded lambdas. The creation order matters, since tab order, buddies and anchors all
 * need widgets that already exist.
 */
#include "classfolder/frmsr1a.h"
#include "platform/anchors.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/ui.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace platform;

namespace {

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(left, top, width, height);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(left, top, width, height);
    // In a dialog a push button is auto-default unless told otherwise, and Return pressed in a
    // text field would then click one of them.
    b->setAutoDefault(false);
    return b;
}

QListWidget* MakeList(QWidget* parent, int left, int top, int width, int height)
{
    auto* l = new QListWidget(parent);
    l->setGeometry(left, top, width, height);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return l;
}

// A two-column list whose column 0 holds a tick box per row.
QTreeWidget* MakeCheckList(QWidget* parent, int left, int top, int width, int height, int checkWidth, int textWidth)
{
    auto* l = new QTreeWidget(parent);
    l->setGeometry(left, top, width, height);
    // The columns are named for a screen reader, the header being hidden.
    l->setHeaderLabels({QStringLiteral("Tick"), QStringLiteral("Name")});
    l->setHeaderHidden(true);
    l->setRootIsDecorated(false);
    l->setIndentation(0);
    // A stretched last section would ignore the width given for column 1. For lstfiles the columns
    // take 30 + 210 = 240 of the 260 pixels, leaving 20 for the scroll bar that is always shown.
    l->header()->setStretchLastSection(false);
    l->setColumnWidth(0, checkWidth);
    l->setColumnWidth(1, textWidth);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return l;
}

} // namespace

frmSR1A::frmSR1A()
{
    // The order is fixed: CreateControls places widgets for the size set in Layout, and Anchor
    // passes on pointers that are null until CreateControls has run.
    Layout();
    CreateControls();
    Anchor();
    // Escape closes the window, also from a field or list of a frame.
    OnWindowKeyDown(this, WindowKeys::Answered);
}

void frmSR1A::Layout()
{
    // The window deletes itself after an accepted close, so it has to live on the heap, and no
    // pointer to it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Create a New Student File"));
    // CustomizeWindowHint switches off the default title bar hints, so the ones wanted are named
    // one by one. The flags are set before the window is shown because changing them hides a
    // visible window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setFont(DesignFont(QStringLiteral("Helvetica"), 12));
    resize(607, 457);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void frmSR1A::CreateControls()
{
    // The frames come first, since the tab order below refers to all three of them.
    _CreateControls0();
    _CreateControls1();
    const QStringList choices = {QStringLiteral("Enter new student info manually"),
                                 QStringLiteral("Get student info from a schoolwide file"), QStringLiteral("Cancel")};
    // Each row holds left, top and width; the height is 24 for all. The last button ends at 502 +
    // 96 = 598, which leaves 9 pixels to the right edge of the 607 wide window.
    const int choiceGeometry[3][3] = {{8, 8, 240}, {255, 8, 240}, {502, 8, 96}};
    for (int i = 0; i < 3; ++i) {
        cmdNew[i] = MakeButton(this, choices[i], choiceGeometry[i][0], choiceGeometry[i][1], choiceGeometry[i][2], 24);
        connect(cmdNew[i], &QPushButton::clicked, this, guarded([this, i] { cmdNew_Click(i); }));
    }
    // Each call puts its second widget directly after its first, so the calls must run from the
    // start of the chain to its end; in another order, later calls would pull the chain apart.
    setTabOrder(fraNewStudent, fraNewFromSchoolwide);
    setTabOrder(fraNewFromSchoolwide, cmdNew[0]);
    setTabOrder(cmdNew[0], cmdNew[1]);
    setTabOrder(cmdNew[1], cmdNew[2]);
    setTabOrder(cmdNew[2], fraCopyTemplate);
}

// The typed-student frame; its controls are placed at their window positions less the frame's.
void frmSR1A::_CreateControls0()
{
    fraNewStudent = new QGroupBox(QStringLiteral("Enter new student information"), this);
    // The origin 15, 47 is what the subtractions below take off. The surname field, at 167, 73 in
    // the window, lands at 152, 26 inside the frame; moving the frame here does not call for new
    // numbers there.
    fraNewStudent->setGeometry(15, 47, 572, 388);
    QWidget* f = fraNewStudent;
    const QStringList labels = {QStringLiteral("1. Enter  Surname"),
                                QStringLiteral("2. First name(s).   (e.g. Frederick William)"),
                                QStringLiteral("3. Name used  (e.g. Fred)"),
                                QStringLiteral("4."),
                                QStringLiteral("5. Grade"),
                                QStringLiteral("6. Student ID"),
                                QStringLiteral("7. PEN (optional)")};
    const int labelGeometry[7][4] = {{25, 78, 112, 15},  {25, 105, 134, 34}, {16, 143, 102, 31}, {441, 76, 18, 18},
                                     {441, 107, 48, 14}, {397, 144, 83, 14}, {381, 172, 99, 15}};
    for (int i = 0; i < 7; ++i)
        lblNew[i] = MakeLabel(f, labels[i], labelGeometry[i][0] - 15, labelGeometry[i][1] - 47, labelGeometry[i][2],
                              labelGeometry[i][3]);
    // Each row holds left, top and width in the order of txtData; the height is 20 for all.
    const int fieldGeometry[6][3] = {{167, 73, 264}, {167, 103, 260}, {167, 148, 150},
                                     {498, 103, 34}, {480, 137, 82},  {479, 167, 100}};
    for (int i = 0; i < 6; ++i) {
        auto* t = new QLineEdit(f);
        t->setGeometry(fieldGeometry[i][0] - 15, fieldGeometry[i][1] - 47, fieldGeometry[i][2], 20);
        OnGotFocus(t, [this, i] { txtData_GotFocus(i); });
        OnKeyDown(t, [this, i](const QString& key) { return txtData_KeyDown(i, key); });
        OnLostFocus(t, [this, i] { txtData_LostFocus(i); });
        // textChanged also fires for text set by the program. cmdSAVE is created further down, so
        // filling a field inside this method would run SaveEnable while that pointer is still
        // null.
        connect(t, &QLineEdit::textChanged, this, guarded([this] { SaveEnable(); }));
        txtData[i] = t;
    }
    // The student ID takes at most 9 characters; further typing is refused and longer pasted text
    // is cut.
    txtData[4]->setMaxLength(9);
    // Each field is named by its own label (the fourth names the gender buttons), not by the frame.
    for (int i = 0; i < 6; ++i)
        lblNew[i < 3 ? i : i + 1]->setBuddy(txtData[i]);
    optMale = new QRadioButton(QStringLiteral("Male"), f);
    optMale->setGeometry(462 - 15, 76 - 47, 60, 18);
    optFemale = new QRadioButton(QStringLiteral("Female"), f);
    optFemale->setGeometry(519 - 15, 76 - 47, 66, 18);
    // clicked is emitted for the user's action and not for setChecked, so code can set the gender
    // without running these handlers.
    connect(optMale, &QRadioButton::clicked, this, guarded([this] { optMale_Action(); }));
    connect(optFemale, &QRadioButton::clicked, this, guarded([this] { optFemale_Action(); }));

    lblCB[0] = MakeLabel(f, QStringLiteral("8. Choose a Comment Base"), 37 - 15, 193 - 47, 238, 16);
    // A child hidden explicitly stays hidden when its frame is shown, so this label and the list
    // below need their own show call.
    lblCB[0]->hide();
    lstCBases[0] = MakeList(f, 30 - 15, 216 - 47, 287, 142);
    lstCBases[0]->hide();
    lblMessage2 = MakeLabel(f,
                            QStringLiteral("Note: This student's report comments will be derived from the Comment "
                                           "Base chosen."),
                            355 - 15, 227 - 47, 191, 66);
    lblCBase[0] = MakeLabel(f, QStringLiteral("Comment Base:"), 33 - 15, 366 - 47, 284, 57);
    cmdSAVE = MakeButton(f, QStringLiteral("SAVE New Student File"), 331 - 15, 373 - 47, 160, 30);
    cmdSAVE->setEnabled(false);
    cmdCancel[0] = MakeButton(f, QStringLiteral("Cancel"), 488 - 15, 373 - 47, 83, 30);
    connect(cmdSAVE, &QPushButton::clicked, this, guarded([this] { cmdSAVE_Action(); }));

    // Tab in reading order, as the fields are numbered: the left column (1 to 3), then the right
    // one from the gender (4) down to the PEN (7).
    setTabOrder(txtData[0], txtData[1]);
    setTabOrder(txtData[1], txtData[2]);
    setTabOrder(txtData[2], optMale);
    setTabOrder(optMale, optFemale);
    setTabOrder(optFemale, txtData[3]);
    setTabOrder(txtData[3], txtData[4]);
    setTabOrder(txtData[4], txtData[5]);
    // The list keeps its place in the chain while hidden; Tab simply passes over it to the next
    // control.
    setTabOrder(txtData[5], lstCBases[0]);
    setTabOrder(lstCBases[0], cmdSAVE);
    setTabOrder(cmdSAVE, cmdCancel[0]);
}

// The list frame (placed in frame coordinates) and the copy-template frame (placed at its
// window positions less the frame's, shown at 8, 47).
void frmSR1A::_CreateControls1()
{
    fraNewFromSchoolwide = new QGroupBox(QStringLiteral("Create new Student Files from a Schoolwide Data File"), this);
    // At 600, 447 nearly all of the frame lies outside the 607 by 457 window, so it has to be
    // moved as well as shown.
    fraNewFromSchoolwide->setGeometry(600, 447, 594, 393);
    fraNewFromSchoolwide->hide();
    QWidget* f = fraNewFromSchoolwide;
    // Elements 1 and 2 of lblClInstr are not created and stay null, so a loop over the array must
    // test each pointer.
    lblClInstr[3] = MakeLabel(f, QStringLiteral("1. Select the Comment Base to be linked to the student(s)"), 35, 51,
                              219, 32);
    lblClInstr[3]->hide();
    lstCBases[1] = MakeList(f, 29, 95, 242, 156);
    lstCBases[1]->hide();
    // Tall enough for the two lines the chosen comment base shows.
    lblCBase[1] = MakeLabel(f, QStringLiteral("Comment Base"), 23, 263, 285, 30);
    lblCBase[1]->hide();
    lblClInstr[0] = MakeLabel(f, QStringLiteral("2. Select the student(s) to be added to this class folder."), 335,
                              18, 245, 29); // both lines whole
    lstMaster = MakeCheckList(f, 345, 49, 229, 229, 20, 276);
    // Several rows can be highlighted at once, but the highlight is separate from the tick boxes
    // in column 0.
    lstMaster->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstMaster->setEnabled(false);
    lblNumStudents = MakeLabel(f, QStringLiteral("Number of students selected:\n"), 367, 283, 211, 13);
    lblSelectDiv = MakeLabel(f, QStringLiteral("Select division:"), 356, 307, 100, 14);
    // MakeLabel aligns to the left; here the text is moved next to its box, the label ending at
    // 456 and the box starting at 460.
    lblSelectDiv->setAlignment(Qt::AlignRight | Qt::AlignTop);
    cboSelectDiv = new QComboBox(f);
    cboSelectDiv->setGeometry(460, 301, 80, 18);
    cboSelectDiv->setEditable(true);
    // Typed text is used as it stands and does not become a new row when Return is pressed.
    cboSelectDiv->setInsertPolicy(QComboBox::NoInsert);
    cmdSelect[0] = MakeButton(f, QStringLiteral("Select All"), 374, 327, 86, 20);
    cmdSelect[1] = MakeButton(f, QStringLiteral("Clear All"), 460, 327, 86, 20);
    cmdProceed = MakeButton(f, QStringLiteral("3. Proceed"), 49, 297, 200, 24);
    cmdProceed->setEnabled(false);
    cmdCancel[1] = MakeButton(f, QStringLiteral("Cancel"), 49, 327, 200, 24);
    chkMixed = new QCheckBox(QStringLiteral("Apply 'Mixed Case feature' to student names."), f);
    chkMixed->setGeometry(107, 359, 479, 22);

    fraCopyTemplate = new QGroupBox(QStringLiteral("Copy a Template from another Class Folder"), this);
    fraCopyTemplate->setGeometry(8, 447, 594, 393);
    fraCopyTemplate->hide();
    QWidget* c = fraCopyTemplate;
    cbodir = new QComboBox(c);
    cbodir->setGeometry(24 - 8, 72 - 47, 260, 20);
    cbodir->setEditable(true);
    cbodir->setInsertPolicy(QComboBox::NoInsert);
    // An editable box completes typed text from its rows by default. Without the completer a path
    // stays as the user types it, and cbodir_Change tests it after each change.
    cbodir->setCompleter(nullptr);
    lstFromClasses = MakeList(c, 24 - 8, 104 - 47, 260, 116);
    lblSelect = MakeLabel(c, QStringLiteral("Select Template(s) to copy:"), 24 - 8, 233 - 47, 260, 20);
    lstfiles = MakeCheckList(c, 24 - 8, 250 - 47, 260, 93, 30, 210);
    lstfiles->setSelectionMode(QAbstractItemView::SingleSelection);
    lblInstr = MakeLabel(c, QString(), 24 - 8, 348 - 47, 260, 86);
    fraLink = new QGroupBox(QStringLiteral("Template(s) - Comment Base Links"), c);
    // This box sits inside the copy frame, so its own controls subtract its window position, 319,
    // 68, and not the frame's: the first label lands at 7, 14.
    fraLink->setGeometry(319 - 8, 68 - 47, 269, 257);
    QWidget* k = fraLink;
    lblLinkInstr = MakeLabel(k, QStringLiteral("Current Template - Comment Base links:"), 326 - 319, 82 - 68, 252, 20);
    // The box is not editable, so its text is empty while no row is chosen;
    // lstCbasesCopyTemplate_Change relies on that to ask for a template first.
    cboLinks = new QComboBox(k);
    cboLinks->setGeometry(326 - 319, 104 - 68, 252, 20);
    cboLinks->setEnabled(false);
    chkChangeCBase = new QCheckBox(QStringLiteral("Change Comment Base Link(s)"), k);
    chkChangeCBase->setGeometry(328 - 319, 128 - 68, 250, 20);
    chkChangeCBase->setEnabled(false);
    lblLinkInstr2 = MakeLabel(k, QString(), 328 - 319, 152 - 68, 250, 68);
    lblLinkInstr2->setFont(DesignFont(QStringLiteral("Helvetica"), 11));
    lblLinkInstr2->setEnabled(false);
    lstCbasesCopyTemplate = MakeList(k, 329 - 319, 225 - 68, 250, 93);
    lstCbasesCopyTemplate->setEnabled(false);
    // lstfiles_CellAction sets this button's caption and enabled state from the ticks.
    cmdOKCopyTemplate = MakeButton(c, QStringLiteral("Proceed"), 325 - 8, 336 - 47, 260, 62);
    cmdOKCopyTemplate->setFont(DesignFont(QStringLiteral("Helvetica"), 14));
    cmdCancel[2] = MakeButton(c, QStringLiteral("Cancel"), 326 - 8, 403 - 47, 260, 30);

    // "8. Choose a Comment Base" browses with the keys and takes a base on Return or a click.
    platform::BrowseThenOpen(lstCBases[0], platform::RowOpens::OnSelectionChange, [this] { lstCBases_Change(0); });
    // Unlike the list of the typed frame, this one acts on each change of selection, moves with
    // the arrow keys included. The connections from here on follow the creation of all the
    // controls, because the handlers reach several of them.
    connect(lstCBases[1], &QListWidget::itemSelectionChanged, this, guarded([this] { lstCBases_Change(1); }));
    for (int i = 0; i < 2; ++i)
        connect(cmdSelect[i], &QPushButton::clicked, this, guarded([this, i] { cmdSelect_Action(i); }));
    for (int i = 0; i < 3; ++i)
        connect(cmdCancel[i], &QPushButton::clicked, this, guarded([this, i] { cmdCancel_Action(i); }));
    connect(lstMaster, &QTreeWidget::itemChanged, this, guarded([this] { lstMaster_CellAction(); }));
    connect(cboSelectDiv, &QComboBox::currentTextChanged, this, guarded([this] { cboSelectDiv_Change(); }));
    connect(chkMixed, &QCheckBox::toggled, this, guarded([this] { chkMixed_Action(); }));
    connect(cmdProceed, &QPushButton::clicked, this, guarded([this] { cmdProceed_Action(); }));
    connect(cbodir, &QComboBox::currentTextChanged, this, guarded([this] { cbodir_Change(); }));
    connect(lstFromClasses, &QListWidget::itemSelectionChanged, this, guarded([this] { lstFromClasses_Change(); }));
    // itemChanged reports a change in any column, so the tick is read from column 0 whichever one
    // changed. links must be updated before lstfiles_CellAction, which reads the ticked rows back
    // from it; the other way round, the link list would lag one tick behind.
    connect(lstfiles, &QTreeWidget::itemChanged, this, guarded([this](QTreeWidgetItem* item) {
                links.SetTicked(lstfiles->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
                lstfiles_CellAction();
            }));
    // toggled also fires when code changes the box, and lstfiles_CellAction and the cancelled
    // warning both depend on that.
    connect(chkChangeCBase, &QCheckBox::toggled, this, guarded([this] { chkChangeCBase_Action(); }));
    platform::BrowseThenOpen(lstCbasesCopyTemplate, platform::RowOpens::OnSelectionChange, [this] { lstCbasesCopyTemplate_Change(); });
    connect(cmdOKCopyTemplate, &QPushButton::clicked, this, guarded([this] { cmdOKCopyTemplate_Action(); }));

    // What a screen reader says of the lists and boxes, whatever they show.
    for (QWidget* l : {static_cast<QWidget*>(lstCBases[0]), static_cast<QWidget*>(lstCBases[1]),
                       static_cast<QWidget*>(lstCbasesCopyTemplate)})
        l->setAccessibleName(QStringLiteral("Comment Bases"));
    lstMaster->setAccessibleName(QStringLiteral("Students"));
    lblSelectDiv->setBuddy(cboSelectDiv);
    // An editable box is named by a label on Linux, not by a name of its own.
    NameByHiddenLabel(cbodir, QStringLiteral("Location of Class Folders"));
    lstFromClasses->setAccessibleName(QStringLiteral("Class Folders"));
    lstfiles->setAccessibleName(QStringLiteral("Templates"));
    lblLinkInstr->setBuddy(cboLinks);
    // A screen reader hears each drop-down box's value with its label.
    platform::SpeakValues(this);
}

void frmSR1A::Anchor()
{
    auto* anchors = new Anchors(this);
    const int all = Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom;
    // Tied to all four sides, the frames grow with the window. The controls inside them are not
    // added here and so keep their places within the frame.
    for (QWidget* frame : {fraNewStudent, fraNewFromSchoolwide, fraCopyTemplate})
        anchors->add(frame, all);
    anchors->add(cmdNew[0], Anchors::Left | Anchors::Top);
    anchors->add(cmdNew[1], Anchors::Left | Anchors::Top);
    // Cancel follows the right edge while the other two choices stay at the left, so widening the
    // window opens a gap between them.
    anchors->add(cmdNew[2], Anchors::Top | Anchors::Right);
    anchors->KeepUsable(this);
}
