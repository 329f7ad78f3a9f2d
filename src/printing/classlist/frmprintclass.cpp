// The class list print window: form, opening, options, lists and preview.
#include "printing/classlist/frmprintclass.h"
#include "platform/clock.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "printing/classlist/frmlistfont.h"
#include "printing/devicepages.h"
#include "printing/printform.h"
#include "printing/reportpages.h"
#include "settings/pagesetup.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "shared/table.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using platform::DesignFont;
using platform::guarded;
using platform::SameText;
using printing::Bevel;
using printing::Place;

namespace {

using platform::Helvetica;

// Positions given to these helpers are in the window's coordinates, even when the parent is a
// frame. chkSplit(0), for example, is placed at 496,499 inside fraSplit, which starts at 481,472
// and is only 188 by 54 in size.
QGroupBox* Group(QWidget* parent, QWidget* window, const QString& title, int l, int t, int w, int h, int size)
{
    return Place(new QGroupBox(title, parent), window, l, t, w, h, size);
}

QLabel* Label(QWidget* parent, QWidget* window, const QString& text, int l, int t, int w, int h, int size)
{
    return Place(new QLabel(text, parent), window, l, t, w, h, size);
}

QCheckBox* Check(QWidget* parent, QWidget* window, const QString& text, int l, int t, int w, int h, int size)
{
    return Place(new QCheckBox(text, parent), window, l, t, w, h, size);
}

// A ticked list whose columns have the widths and the names (for a screen reader: the header
// is hidden) given.
QTreeWidget* ListBox(QWidget* parent, QWidget* window, int l, int t, int w, int h, const QList<int>& widths,
                     const QStringList& names)
{
    auto* list = Place(new QTreeWidget(parent), window, l, t, w, h, 12);
    // The labels come before the widths because they create the columns: a new QTreeWidget has
    // only one.
    list->setHeaderLabels(names);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->header()->setSectionResizeMode(QHeaderView::Fixed);
    // A stretched last column would fill the remaining room and override the width given for it.
    list->header()->setStretchLastSection(false);
    for (int c = 0; c < widths.size(); ++c)
        list->setColumnWidth(c, widths.at(c));
    return list;
}

const QString PrintTitle = QStringLiteral("Quorlane - Print Class List");
// Roles for values the rows carry without showing them: the slot sits in column 0 of a subject
// row, the gender in column 1 of a student row. Reader and writer must agree on both the role and
// the column.
constexpr int SlotRole = Qt::UserRole;
constexpr int GenderRole = Qt::UserRole + 1;

} // namespace

frmPrintClass::frmPrintClass()
{
    // Closing deletes the window, so no pointer to it may be used after close() has taken effect;
    // closeEvent therefore forgets it first.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(PrintTitle);
    setFixedSize(700, 560);
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowCloseButtonHint
                   & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);
    printing::UseFormLook(this);
    CreateControls();
}

frmPrintClass::~frmPrintClass() = default;

// Builds every control with its starting value and connects the signals only at the end, so that
// ticking a box or setting a scroll bar here runs no handler. The lists, the term box and the
// number boxes stay empty until Event_Open.
void frmPrintClass::CreateControls()
{
    QWidget* w = this;
    fraSplit = Group(w, w, QStringLiteral("MultiGrade Class Settings"), 481, 472, 188, 54, 10);
    // Stays hidden until Event_Open finds at least two grade levels, or a sort by surname or first
    // name shows it.
    fraSplit->hide();
    chkSplit(0) = Check(fraSplit, w, QStringLiteral("Sort by Grades"), 496, 499, 98, 19, 10);
    chkSplit(1) = Check(fraSplit, w, QStringLiteral("Show grade with student name"), 496, 484, 162, 19, 10);
    for (int i = 0; i <= 1; ++i)
        chkSplit(i)->setChecked(true);

    FraGridSettings = Group(w, w, QStringLiteral("Print Class with Grid:  Settings"), 481, 82, 188, 271, 10);
    cboExtra = Place(new QComboBox(FraGridSettings), w, 573, 162, 50, 22, 12);
    FraFont = Group(FraGridSettings, w, QStringLiteral("Font for classlist printouts"), 488, 280, 173, 64, 10);
    txtFontSize = Place(new QLineEdit(FraFont), w, 625, 298, 27, 20, 12);
    txtFontName = Place(new QLineEdit(FraFont), w, 498, 298, 124, 20, 12);
    txtFontSize->setAccessibleName(QStringLiteral("Font size"));
    txtFontName->setAccessibleName(QStringLiteral("Font"));
    for (QLineEdit* e : {txtFontSize, txtFontName}) {
        // Read-only because the font changes through the picker alone; the two fields are still
        // what MakeList and MakeGradesList read the font from.
        e->setReadOnly(true);
        e->setStyleSheet(QStringLiteral("background: rgb(204, 204, 204);"));
    }
    cmdFont = Bevel(FraFont, w, QStringLiteral("Change"), 498, 321, 154, 19, 12);
    cboHeight = Place(new QComboBox(FraGridSettings), w, 573, 131, 50, 22, 12);
    chkBottom = Check(FraGridSettings, w, QStringLiteral("Include bottom columns"), 503, 258, 150, 18, 12);
    chkTop = Check(FraGridSettings, w, QStringLiteral("Include top columns"), 503, 239, 139, 19, 12);
    chkBottom->setChecked(true);
    chkTop->setChecked(true);
    Frapaper = Group(FraGridSettings, w, QStringLiteral("Paper Size"), 488, 188, 173, 45, 10);
    cmdSetup = Bevel(Frapaper, w, QStringLiteral("Page Setup"), 493, 209, 75, 16, 10);
    txtPaper = Label(Frapaper, w, QStringLiteral("Page size: Letter"), 573, 211, 80, 13, 10);
    cboColumns = Place(new QComboBox(FraGridSettings), w, 573, 103, 50, 22, 12);
    Label3 = Label(FraGridSettings, w, QStringLiteral("Add blank\nrows"), 505, 158, 51, 25, 10);
    Label2 = Label(FraGridSettings, w, QStringLiteral("Height of Rows (mm)"), 494, 129, 65, 25, 10);
    Label1 = Label(FraGridSettings, w, QStringLiteral("Number of Columns"), 499, 102, 60, 26, 10);
    for (QLabel* l : {Label1, Label2, Label3}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    Label1->setBuddy(cboColumns);
    Label2->setBuddy(cboHeight);
    Label3->setBuddy(cboExtra);

    cmdPrint = Bevel(w, w, QStringLiteral("Show / Print"), 193, 482, 190, 50, 12);
    cmdExit = Bevel(w, w, QStringLiteral("Exit"), 41, 486, 102, 46, 12);

    FraData = Group(w, w, QStringLiteral("Data to appear on Class List printout"), 7, 5, 437, 438, 12);
    // One header field and its label, both placed in window coordinates; right chooses the label's
    // alignment.
    struct Field {
        int index;
        QString label;
        QRect labelRect;
        bool right;
        QRect field;
    };
    // The order matters: makeField and makeLabel look an entry up by its position, and the same
    // number indexes txtCustomData and lblCustom. HeaderFields relies on these numbers too, so 6
    // must stay the room and 4 the date.
    const QList<Field> fields = {
        {0, QStringLiteral("School name:"), {18, 39, 79, 15}, false, {18, 57, 180, 20}},
        {1, QStringLiteral("Teacher name(s):"), {18, 89, 79, 15}, false, {18, 106, 180, 20}},
        {2, QStringLiteral("Division:"), {12, 146, 38, 15}, true, {54, 142, 36, 20}},
        {3, QStringLiteral("Grade:"), {19, 176, 30, 15}, true, {54, 171, 48, 20}},
        {4, QStringLiteral("Date:"), {20, 235, 30, 15}, true, {59, 232, 140, 20}},
        {5, QStringLiteral("School Year:"), {14, 206, 64, 17}, true, {87, 203, 112, 20}},
        {6, QStringLiteral("Room:"), {107, 146, 30, 15}, true, {144, 142, 42, 20}},
    };
    auto makeField = [&](int i) {
        const Field& f = fields.at(i);
        txtCustomData(i) = Place(new QLineEdit(FraData), w, f.field.x(), f.field.y(), f.field.width(),
                                 f.field.height(), 12);
    };
    auto makeLabel = [&](int i) {
        const Field& f = fields.at(i);
        lblCustom(i) = Label(FraData, w, f.label, f.labelRect.x(), f.labelRect.y(), f.labelRect.width(),
                             f.labelRect.height(), 10);
        lblCustom(i)->setAlignment((f.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    };
    // Creation order only decides which sibling lies on top; the tab order is set explicitly
    // further down. Fields 5 and 0 follow later, and all seven must exist before the labels get
    // their buddies.
    for (int i : {6, 4, 2, 3, 1})
        makeField(i);
    for (int i : {6, 2, 1, 4, 3})
        makeLabel(i);
    // The first two columns, 20 and 170, use up the whole width of 190, and the horizontal scroll
    // bar is off. The ID column thus lies past the right edge, but Rows() can still read it.
    lstvisible = ListBox(FraData, w, 222, 22, 190, 328, {20, 170, 100},
                         {QStringLiteral("Tick"), QStringLiteral("Student"), QStringLiteral("Student ID")});
    lstvisible->setAccessibleName(QStringLiteral("Students"));
    fraSort = Group(FraData, w, QStringLiteral("Sort class list by"), 14, 290, 189, 64, 10);
    // The three buttons exclude one another because they share fraSort as parent; a button with
    // another parent would not take part. The two mode buttons work the same way in FraMode.
    optSort(0) = Place(new QRadioButton(QStringLiteral("Surnames"), fraSort), w, 25, 309, 68, 15, 10);
    optSort(1) = Place(new QRadioButton(QStringLiteral("First names"), fraSort), w, 102, 309, 76, 15, 10);
    optSort(2) = Place(new QRadioButton(QStringLiteral("Show first names only"), fraSort), w, 25, 329, 135, 15, 10);
    optSort(0)->setChecked(true);
    chkIndent = Check(FraData, w, QStringLiteral("Indent female names"), 31, 263, 137, 15, 12);
    lblNumber = Label(FraData, w, QStringLiteral("Label:"), 238, 370, 120, 15, 12);
    cmdMixed = Bevel(FraData, w, QStringLiteral("Make names mixed case"), 232, 417, 181, 20, 12);
    cmdSelect(1) = Bevel(FraData, w, QStringLiteral("Clear"), 327, 393, 86, 20, 12);
    cmdSelect(0) = Bevel(FraData, w, QStringLiteral("Select All"), 232, 393, 86, 20, 12);
    makeField(5);
    makeLabel(5);
    makeLabel(0);
    makeField(0);
    // Each field is named by its own label, not by the frame around them all.
    for (int i = 0; i < fields.size(); ++i)
        lblCustom(i)->setBuddy(txtCustomData(i));

    FraMode = Group(w, w, QStringLiteral("Choose Print Mode"), 481, 5, 188, 72, 10);
    // Neither mode is ticked here. Event_Open ticks the first one after the signals are connected,
    // so that OptMode_Action runs and sets up the frames.
    OptMode(0) = Place(new QRadioButton(QStringLiteral("Print Class with Grid"), FraMode), w, 500, 22, 147, 20, 10);
    OptMode(1) = Place(new QRadioButton(QStringLiteral("Print Class with Grades or  ID"), FraMode), w, 500, 44, 158,
                       20, 10);

    fraGradeSettings = Group(w, w, QStringLiteral("Print Class with Grades: Settings"), 481, 82, 188, 370, 10);
    cboTerm = Place(new QComboBox(fraGradeSettings), w, 488, 96, 175, 20, 12);
    chkIncludeEffort = Check(fraGradeSettings, w, QStringLiteral("Include Effort Marks"), 488, 120, 120, 15, 10);
    cmdClear = Bevel(fraGradeSettings, w, QStringLiteral("Clear"), 616, 118, 48, 18, 10);
    LstSubjects = ListBox(fraGradeSettings, w, 488, 139, 175, 295, {20, 155}, {QStringLiteral("Tick"), QStringLiteral("Subject")});
    LstSubjects->setAccessibleName(QStringLiteral("Subjects"));
    platform::NameByHiddenLabel(cboTerm, QStringLiteral("Term"));
    // A screen reader hears each drop-down box's value with its label.
    platform::SpeakValues(this);
    // The paper shows at the foot of the grade settings.
    lblGradesInfo = Label(fraGradeSettings, w, QStringLiteral("Paper size: Letter "), 508, 436, 143, 16, 10);
    lblGradesInfo->hide();

    // The preview frame covers nearly the whole 700 by 560 window, so print() hides the other
    // frames before showing it and cmdClosePreview11_Action brings them back.
    fraPreview = Group(w, w, QStringLiteral("Class List - Preview"), 4, 6, 690, 549, 12);
    fraPreview->hide();
    cmdNextPage(0) = Bevel(fraPreview, w, QStringLiteral("<"), 271, 493, 30, 24, 12);
    lblpageno = Label(fraPreview, w, QStringLiteral("Label:"), 272, 517, 63, 17, 12);
    printing::PreviewRules rules;
    rules.panStep = 10;
    rules.hoverCursor = Qt::PointingHandCursor;
    rules.dragCursor = Qt::PointingHandCursor;
    pane = std::make_unique<printing::PreviewPane>(fraPreview, rules);
    // These are second pointers to the pane's own widgets, so the pane has to be made before them
    // and before the Place calls below.
    Canvas1 = pane->canvas;
    vScroll = pane->vScroll;
    hScroll = pane->hScroll;
    Placard1 = pane->placard;
    for (QScrollBar* s : {vScroll, hScroll}) {
        s->setRange(0, 1);
        s->setValue(0);
        s->setSingleStep(1);
        s->setPageStep(10);
        s->setTracking(true);
    }
    Place(vScroll, w, 674, 14, 16, 505, 0);
    Place(hScroll, w, 346, 519, 328, 16, 0);
    Place(Placard1, w, 674, 519, 16, 16, 0);
    Place(Canvas1, w, 346, 15, 326, 504, 0);
    const printing::ZoomBox zoom = printing::MakeZoomBox(fraPreview, w, QRect(294, 459, 28, 22),
                                                         QRect(260, 460, 39, 21), QRect(322, 459, 13, 23));
    txtscale = zoom.field;
    lblscale = zoom.label;
    LittleArrows1 = zoom.arrows;
    cmdClosePreview11(0) = Bevel(fraPreview, w, QStringLiteral("Close Preview"), 68, 494, 148, 22, 12);
    cmdClosePreview11(1) = Bevel(fraPreview, w, QStringLiteral("Print"), 68, 447, 148, 22, 12);
    cmdNextPage(1) = Bevel(fraPreview, w, QStringLiteral(">"), 303, 493, 30, 24, 12);
    cmdNextPage(0)->setAccessibleName(QStringLiteral("Previous page"));
    cmdNextPage(1)->setAccessibleName(QStringLiteral("Next page"));
    lblMSG = Label(fraPreview, w, QStringLiteral("Untitled"), 52, 74, 258, 138, 14);
    lblMSG->setFont(Helvetica(14, true));
    lblMSG->setWordWrap(true);
    lblMSG->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMSG->setStyleSheet(QStringLiteral("color: rgb(224, 35, 68);"));
    lblMSG->hide();

    // Tab in reading order: the data fields down the left, the student list beside them and its
    // buttons, the foot's buttons, then the settings on the right, group by group.
    platform::TabOrder({txtCustomData(0), txtCustomData(1), txtCustomData(2), txtCustomData(6), txtCustomData(3),
                        txtCustomData(5), txtCustomData(4), chkIndent, optSort(0), optSort(1), optSort(2), lstvisible,
                        cmdSelect(0), cmdSelect(1), cmdMixed, cmdExit, cmdPrint, OptMode(0), OptMode(1), cboColumns,
                        cboHeight, cboExtra, cmdSetup, chkTop, chkBottom, txtFontName, txtFontSize, cmdFont, cboTerm,
                        chkIncludeEffort, cmdClear, LstSubjects, chkSplit(1), chkSplit(0)});

    // Events, bound once the designer values are in place.
    for (int i = 0; i <= 1; ++i)
        connect(chkSplit(i), &QCheckBox::toggled, this, guarded([this] { chkSplit_Action(); }));
    connect(cmdFont, &QPushButton::clicked, this, guarded([this] { cmdFont_Action(); }));
    connect(cmdSetup, &QPushButton::clicked, this, guarded([this] { cmdSetup_Action(); }));
    connect(cmdPrint, &QPushButton::clicked, this, guarded([this] { cmdPrint_Action(); }));
    connect(cmdExit, &QPushButton::clicked, this, guarded([this] { cmdExit_Action(); }));
    for (int i = 0; i <= 2; ++i)
        connect(optSort(i), &QRadioButton::toggled, this, guarded([this, i](bool on) {
                    // A change of choice fires toggled twice, once for the button going off and
                    // once for the one going on. Acting only on the latter sorts the list once.
                    if (on)
                        optSort_Action(i);
                }));
    connect(chkIndent, &QCheckBox::toggled, this, guarded([this] { chkIndent_Action(); }));
    connect(cmdMixed, &QPushButton::clicked, this, guarded([this] { cmdMixed_Action(); }));
    for (int i = 0; i <= 1; ++i)
        connect(cmdSelect(i), &QPushButton::clicked, this, guarded([this, i] { cmdSelect_Action(i); }));
    for (int i = 0; i <= 1; ++i)
        connect(OptMode(i), &QRadioButton::toggled, this, guarded([this, i](bool on) {
                    // As with the sort buttons, only the button that becomes ticked switches the
                    // mode.
                    if (on)
                        OptMode_Action(i);
                }));
    connect(cboTerm, &QComboBox::currentIndexChanged, this, guarded([this] { cboTerm_Change(); }));
    connect(chkIncludeEffort, &QCheckBox::toggled, this, guarded([this] { chkIncludeEffort_Action(); }));
    connect(cmdClear, &QPushButton::clicked, this, guarded([this] { cmdClear_Action(); }));
    // itemChanged fires for any change to a row, including those made by code, so methods that
    // fill or clear this list block its signals while they work.
    connect(LstSubjects, &QTreeWidget::itemChanged, this, guarded([this] { LstSubjects_CellAction(); }));
    for (int i = 0; i <= 1; ++i)
        connect(cmdNextPage(i), &QPushButton::clicked, this, guarded([this, i] { cmdNextPage_Action(i); }));
    connect(vScroll, &QScrollBar::valueChanged, this, guarded([this] { vScroll_ValueChanged(); }));
    connect(hScroll, &QScrollBar::valueChanged, this, guarded([this] { hScroll_ValueChanged(); }));
    connect(zoom.arrows->up, &QToolButton::clicked, this, guarded([this] { LittleArrows1_Up(); }));
    connect(zoom.arrows->down, &QToolButton::clicked, this, guarded([this] { LittleArrows1_Down(); }));
    for (int i = 0; i <= 1; ++i)
        connect(cmdClosePreview11(i), &QPushButton::clicked, this,
                guarded([this, i] { cmdClosePreview11_Action(i); }));
    pane->onPaint = [this] { Canvas1_Paint(); };
    platform::OnKeyDown(this, [this](const QString& key) { return Event_KeyDown(key); });
}

// ---- opening and closing

void frmPrintClass::Event_Open()
{
    // The scale is set before the zoom text is made from it; 0.5 draws the page at half size.
    scale = 0.5;
    txtscale->setText(printing::ZoomText(scale));
    page = 1;
    pages = 1;
    qormod::tbl = qormod::New<table>();
    const QDate today = platform::Today();
    FraData->show();
    txtFontName->setText(qormod::QorProfile->FontNameDef);
    txtFontSize->setText(QString::number(qormod::QorProfile->FontSizeDef));
    txtCustomData(4)->setText(classlist::DateText(today.day(), today.month(), today.year()));
    Firsttime = true;
    for (int i = 5; i <= 20; ++i)
        cboHeight->addItem(QString::number(i));
    // The items start at 5, so index 1 is a row height of 6 mm.
    cboHeight->setCurrentIndex(1);
    RowHeight = static_cast<qint32>(platform::Val(cboHeight->currentText()));
    for (int i = 2; i <= 17; ++i)
        cboColumns->addItem(QString::number(i));
    // The items start at 2, so index 6 is 8 columns.
    cboColumns->setCurrentIndex(6);
    // ColNumber counts two more than the box shows: 8 columns give 10. MakeList takes the two off
    // again when it fills in the options.
    ColNumber = static_cast<qint32>(platform::Val(cboColumns->currentText())) + 2;
    for (int i = 0; i <= 5; ++i)
        cboExtra->addItem(QString::number(i));
    cboExtra->setCurrentIndex(0);

    // True when the district matches at least one of the names given.
    auto districtIn = [](std::initializer_list<const char*> keys) {
        for (const char* k : keys)
            if (SameText(qormod::District, QString::fromLatin1(k)))
                return true;
        return false;
    };
    // Two set-ups count as intermediate: the plain one, and the enrolling one when its alternate
    // subheading names the intermediate resource room. Outside the listed districts the term box
    // stays empty whatever this says.
    const bool intermediate =
        SameText(qormod::CustomDefault, QStringLiteral("intermediate"))
        || (SameText(qormod::CustomDefault, QStringLiteral("CustomFenmarkEnrolling"))
            && SameText(qormod::CustomAltSubHeading, QStringLiteral("Intermediate Resource Room")));
    if (districtIn({"westhaven", "Fenmark", "pellow", "pemra", "tvj", "band"}) && intermediate) {
        // Adding items to an empty box selects the first one, which would run cboTerm_Change too
        // early. The block ends with this branch, so the selection further down is heard.
        const QSignalBlocker block(cboTerm);
        cboTerm->addItems({QStringLiteral("Term 1 Grades"), QStringLiteral("Term 2 Grades"),
                           QStringLiteral("Term 3 Grades"), QStringLiteral("June Final Grades"),
                           QStringLiteral("Student ID Numbers")});
        // Back to no selection, because the box already stands at index 0 after the items were
        // added. Without this, setCurrentIndex(0) below would change nothing and cboTerm_Change
        // would not run.
        cboTerm->setCurrentIndex(-1);
    } else if (districtIn({"westhaven", "Fenmark", "pemra", "tvj"})
               && SameText(qormod::CustomDefault, QStringLiteral("primary"))) {
        const QSignalBlocker block(cboTerm);
        cboTerm->addItem(QStringLiteral("StudentID Numbers"));
        cboTerm->setCurrentIndex(-1);
        OptMode(1)->setText(QStringLiteral("Print Student ID Numbers"));
    }
    if (cboTerm->count() > 0)
        cboTerm->setCurrentIndex(0);
    // Comes after the term is selected, since that handler shows grade controls and sets ShowID.
    // Ticking grid mode then hides those controls and clears ShowID, so the window opens in a
    // consistent state.
    OptMode(0)->setChecked(true);
    // The labels name the paper of the page set-up the list prints with.
    if (qormod::PageSetup.IsNil())
        qormod::PageSetup = qormod::New<QPageLayout>(qormod::DefaultPageSetup());
    // An empty paper name leaves PaperSize as it was; the labels then fall back to Letter if no
    // size is known.
    ShowPaper(qormod::PaperName(*qormod::PageSetup));
    // From here a paint of the canvas starts no preview, until print() raises the flag again.
    Firsttime = false;

    txtCustomData(0)->setText(qormod::CustomSchool);
    txtCustomData(1)->setText(qormod::CustomTeacher);
    txtCustomData(2)->setText(qormod::CustomDivision);
    txtCustomData(3)->setText(qormod::CustomGrade);
    txtCustomData(5)->setText(qormod::CustomYear);

    sortgrades = classlist::GradeLevels();
    // Opening does not stop here: the window stays up with its data frame hidden, and the steps
    // below still run.
    if (sortgrades.isEmpty()) {
        platform::MsgBox(QStringLiteral("There are no students in this class yet!"));
        FraData->hide();
    }
    // A class without grade levels keeps the class's own grade text.
    if (classlist::HasStudents() && !sortgrades.isEmpty()) {
        std::stable_sort(sortgrades.begin(), sortgrades.end(), classlist::TextLess);
        // With the levels 4 and 5 the grade field reads "4 / 5" and Split becomes true; a single
        // level leaves Split false and the multigrade frame hidden.
        gr = sortgrades.join(QStringLiteral(" / "));
        Split = sortgrades.size() >= 2;
        fraSplit->setVisible(Split);
        txtCustomData(3)->setText(gr);
    }
    // Sorting rebuilds the rows unticked, so the ticks must be set after it. The count below is of
    // all rows, ticked or not.
    SurnameSort();
    TickAll(true);
    lblNumber->setText(QString::number(lstvisible->topLevelItemCount()) + QStringLiteral(" students"));
    // The room is the one header field the class's settings leave empty: the teacher types it first.
    txtCustomData(6)->setFocus();
    // Needs PaperSize, which ShowPaper has set above, because the height of the paper decides the
    // shape of the canvas.
    SetPreviewSize();
    PgNo();
}

bool frmPrintClass::Event_KeyDown(const QString& key)
{
    // Character 27 is Escape; it leaves the window just as Exit does.
    if (key == QString(QChar(27)))
        close();
    return false;
}

// Sends QDialog's own rejection through close(), so that closeEvent does its work on this path as
// well.
void frmPrintClass::reject() { close(); }

// Does not call the base version, which would call reject() and so close() again from inside the
// close. The window is forgotten first, then the event is accepted, and QDialog::done ends a modal
// run with the result Rejected.
void frmPrintClass::closeEvent(QCloseEvent* event)
{
    forget(this);
    event->accept();
    QDialog::done(QDialog::Rejected);
}

void frmPrintClass::cmdExit_Action() { close(); }

// ---- the student list

void frmPrintClass::SurnameSort()
{
    // Collects the options from the check boxes, lets SortClass build sortlist from the grade
    // levels, and shows the result. The new rows are unticked, so a caller that wants them printed
    // has to call TickAll afterwards.
    classlist::SortOptions o;
    o.arrangement = classlist::Arrangement::Surnames;
    o.byGrades = chkSplit(0)->isChecked();
    o.showGrade = chkSplit(1)->isChecked();
    o.split = Split;
    o.indent = chkIndent->isChecked();
    sortlist = classlist::SortClass(o, sortgrades);
    SendToVisibleList();
}

// Serves both first-name choices: the third sort button decides between first names alone and
// first names with the rest. No indent is passed to the sort here; the indent box takes effect
// only when the rows are shown. As after SurnameSort, the rows come out unticked.
void frmPrintClass::FirstnameSort()
{
    lstvisible->clear();
    classlist::SortOptions o;
    o.arrangement = optSort(2)->isChecked() ? classlist::Arrangement::FirstNamesOnly : classlist::Arrangement::FirstNames;
    o.byGrades = chkSplit(0)->isChecked();
    o.showGrade = chkSplit(1)->isChecked();
    o.split = Split;
    sortlist = classlist::SortClass(o, sortgrades);
    SendToVisibleList();
}

// Rebuilds the visible list from sortlist. Ticks and any names changed on screen are lost, because
// neither is ever written back to sortlist.
void frmPrintClass::SendToVisibleList()
{
    lstvisible->clear();
    for (const classlist::ListRow& r : classlist::VisibleRows(sortlist, chkIndent->isChecked())) {
        // Giving the list as parent both appends the row and hands its ownership to the list, so
        // clear() deletes it.
        auto* item = new QTreeWidgetItem(lstvisible, {QString(), r.name, r.id});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        // Kept so that chkIndent_Action can indent a name later without sorting again.
        item->setData(1, GenderRole, r.gender);
        // The tick column has no text of its own, so a screen reader is given the student's name
        // for it.
        item->setData(0, Qt::AccessibleTextRole, r.name);
    }
}

// Ticks every row whatever the argument is; select only decides whether the first row also becomes
// the current one. Passing false does not untick anything.
void frmPrintClass::TickAll(bool select)
{
    for (int r = 0; r < lstvisible->topLevelItemCount(); ++r)
        lstvisible->topLevelItem(r)->setCheckState(0, Qt::Checked);
    lstvisible->clearSelection();
    if (select && lstvisible->topLevelItemCount() > 0)
        lstvisible->setCurrentItem(lstvisible->topLevelItem(0));
}

// Sorts again by the button that is ticked. Only the surname button needs testing, because
// FirstnameSort tells the other two apart itself. The caller must tick the rows afterwards.
void frmPrintClass::Resort()
{
    lstvisible->clear();
    if (optSort(0)->isChecked())
        SurnameSort();
    else
        FirstnameSort();
}

// Takes the rows from the screen and not from sortlist, so the printout has the names as they now
// read, with indent and mixed case. Unticked students are included too, with their flag false.
QList<classlist::ListRow> frmPrintClass::Rows() const
{
    QList<classlist::ListRow> rows;
    for (int r = 0; r < lstvisible->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = lstvisible->topLevelItem(r);
        rows.append({item->text(1), item->text(2), item->data(1, GenderRole).toString(),
                     item->checkState(0) == Qt::Checked});
    }
    return rows;
}

// Reads the header from the fields at the moment of drawing, so text the teacher has typed over
// the class's settings is what gets printed.
classlist::Header frmPrintClass::HeaderFields() const
{
    classlist::Header h;
    h.school = txtCustomData(0)->text();
    h.teacher = txtCustomData(1)->text();
    h.division = txtCustomData(2)->text();
    h.grade = txtCustomData(3)->text();
    h.date = txtCustomData(4)->text();
    h.year = txtCustomData(5)->text();
    h.room = txtCustomData(6)->text();
    return h;
}

// ---- options

void frmPrintClass::optSort_Action(int index)
{
    lstvisible->clear();
    if (index == 2) {
        chkSplit(1)->setEnabled(false);
        {
            // Unticking the box would otherwise run chkSplit_Action, which sorts and ticks the
            // list, only for FirstnameSort to build it again just below.
            const QSignalBlocker block(chkSplit(0));
            chkSplit(0)->setChecked(false);
        }
        fraSplit->hide();
        FirstnameSort();
    } else {
        chkSplit(1)->setEnabled(true);
        fraSplit->show();
        if (index == 0)
            SurnameSort();
        else
            FirstnameSort();
    }
    // The list has been rebuilt, so every student is ticked again and an earlier selection is
    // lost. No row is made current, unlike after a change of the grade options.
    TickAll(false);
}

void frmPrintClass::chkSplit_Action()
{
    Resort();
    TickAll(true);
}

void frmPrintClass::chkIndent_Action()
{
    // With several grades the list is sorted again, which rebuilds the names from the class. With
    // a single grade only the text of each row is changed, so names already put in mixed case keep
    // that form. In both cases every student ends up ticked.
    if (Split) {
        Resort();
    } else {
        for (int r = 0; r < lstvisible->topLevelItemCount(); ++r) {
            QTreeWidgetItem* item = lstvisible->topLevelItem(r);
            item->setText(1, classlist::Indented(item->text(1), item->data(1, GenderRole).toString(),
                                                 chkIndent->isChecked()));
        }
    }
    TickAll(true);
}

// Button 0 ticks all rows and button 1 unticks them. Both drop the highlighted selection, which is
// separate from the ticks, and make the first row current.
void frmPrintClass::cmdSelect_Action(int index)
{
    for (int r = 0; r < lstvisible->topLevelItemCount(); ++r)
        lstvisible->topLevelItem(r)->setCheckState(0, index == 0 ? Qt::Checked : Qt::Unchecked);
    lstvisible->clearSelection();
    if (lstvisible->topLevelItemCount() > 0)
        lstvisible->setCurrentItem(lstvisible->topLevelItem(0));
}

// Changes only the text on screen, which is enough for printing because Rows() reads it there. A
// new sort or a change of the grade options brings the former spelling back.
void frmPrintClass::cmdMixed_Action()
{
    for (int r = 0; r < lstvisible->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = lstvisible->topLevelItem(r);
        item->setText(1, platform::Titlecase(item->text(1)));
    }
}

void frmPrintClass::ShowFraGridSettings(bool show)
{
    for (QWidget* c : std::initializer_list<QWidget*>{FraGridSettings, Label1, Label2, Label3, cboColumns, cboHeight,
                                                      cboExtra, Frapaper, cmdSetup, txtPaper, chkTop, chkBottom,
                                                      FraFont, txtFontName, txtFontSize, cmdFont})
        c->setVisible(show);
}

// Names each control as well as the frame, because a child hidden by its own hide() stays hidden
// when its parent is shown. That applies to lblGradesInfo, hidden when it was created, and to the
// subject controls, which the ID term hides.
void frmPrintClass::ShowFraGradeSettings(bool show)
{
    for (QWidget* c : std::initializer_list<QWidget*>{fraGradeSettings, cboTerm, chkIncludeEffort, cmdClear,
                                                      LstSubjects, lblGradesInfo})
        c->setVisible(show);
}

void frmPrintClass::OptMode_Action(int index)
{
    if (index == 0) {
        ShowFraGridSettings(true);
        ShowFraGradeSettings(false);
        // Must be cleared here: MakeList looks at ShowID first, and a flag left over from an ID
        // term would give the grid the ID layout and its fixed number of columns.
        ShowID = false;
        return;
    }
    // The whole grade frame is shown first and the term is applied afterwards, since
    // cboTerm_Change may have to hide some of these controls again.
    ShowFraGridSettings(false);
    ShowFraGradeSettings(true);
    // The term shown is the term drawn: "Student ID Numbers" still chosen gives the ID list.
    if (cboTerm->currentIndex() >= 0)
        cboTerm_Change();
    // Comes after cboTerm_Change, which sets ShowID from the term's text and may show these three
    // controls. For a primary class the ID list applies whatever the term was.
    if (SameText(qormod::CustomDefault, QStringLiteral("primary"))) {
        chkIncludeEffort->hide();
        LstSubjects->hide();
        cmdClear->hide();
        ShowID = true;
    }
}

// Sets the subject list, the effort box and ShowID to suit the term. Final grades and ordinary
// terms refill the subjects with all of them ticked; the ID term only hides the list and leaves
// its rows in place.
void frmPrintClass::cboTerm_Change()
{
    const QString term = cboTerm->currentText();
    auto fill = [this](bool finalGrades) {
        // Each row added or ticked would otherwise fire itemChanged and count the subjects while
        // the list is half filled.
        const QSignalBlocker block(LstSubjects);
        LstSubjects->clear();
        for (const classlist::SubjectRow& s : classlist::SubjectRows(finalGrades)) {
            auto* item = new QTreeWidgetItem(LstSubjects, {QStringLiteral(" "), s.name});
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Checked);
            // The slot identifies the subject for MakeGradesList, which reads it back from this
            // column and role.
            item->setData(0, SlotRole, s.slot);
            item->setData(0, Qt::AccessibleTextRole, s.name);
        }
    };
    if (SameText(term, QStringLiteral("June Final Grades"))) {
        {
            // The tick is removed silently, so the handler does not count the outgoing term's
            // subjects.
            const QSignalBlocker block(chkIncludeEffort);
            chkIncludeEffort->setChecked(false);
        }
        // The box stays visible but cannot be ticked, so MakeGradesList passes no effort marks for
        // final grades.
        chkIncludeEffort->setEnabled(false);
        chkIncludeEffort->show();
        LstSubjects->show();
        cmdClear->show();
        fill(true);
        if (LstSubjects->topLevelItemCount() > 0)
            LstSubjects->setCurrentItem(LstSubjects->topLevelItem(0));
        ShowID = false;
    } else if (SameText(term, QStringLiteral("Student ID Numbers"))) {
        chkIncludeEffort->hide();
        LstSubjects->hide();
        cmdClear->hide();
        // With this flag set, PreviewRun and PrinterRun use MakeList although the grades mode is
        // the one ticked.
        ShowID = true;
    } else {
        // Makes the box usable again after June Final Grades; the tick removed there does not come
        // back.
        chkIncludeEffort->setEnabled(true);
        chkIncludeEffort->show();
        fill(false);
        LstSubjects->clearSelection();
        LstSubjects->show();
        cmdClear->show();
        ShowID = false;
        // Every subject ticked again: effort marks fit eight subjects at most.
        EightSubjectCheck();
    }
}

// Keeps the rule that effort marks go with at most eight subjects. Eight ticked with effort is
// accepted; a ninth brings the message and unticks effort, while the subjects stay as chosen.
// Without effort marks the number of subjects is not limited here.
void frmPrintClass::EightSubjectCheck()
{
    int ticked = 0;
    for (int r = 0; r < LstSubjects->topLevelItemCount(); ++r)
        if (LstSubjects->topLevelItem(r)->checkState(0) == Qt::Checked)
            ++ticked;
    if (ticked > 8 && chkIncludeEffort->isChecked()) {
        platform::MsgBox(QStringLiteral("You have selected more than 8 subjects to show.  Effort marks cannot be shown."));
        // Unticking would call chkIncludeEffort_Action and so this method a second time.
        const QSignalBlocker block(chkIncludeEffort);
        chkIncludeEffort->setChecked(false);
    }
}

void frmPrintClass::chkIncludeEffort_Action() { EightSubjectCheck(); }

void frmPrintClass::LstSubjects_CellAction() { EightSubjectCheck(); }

void frmPrintClass::cmdClear_Action()
{
    // Unticking can only lower the count, so the check is not needed; without the block it would
    // run once for each row that changes.
    const QSignalBlocker block(LstSubjects);
    for (int r = 0; r < LstSubjects->topLevelItemCount(); ++r)
        LstSubjects->topLevelItem(r)->setCheckState(0, Qt::Unchecked);
}

void frmPrintClass::cmdFont_Action()
{
    // Does not return until the picker is closed, so the profile read below already has the new
    // choice.
    frmListFont::Choose();
    txtFontName->setText(qormod::QorProfile->FontNameDef);
    txtFontSize->setText(QString::number(qormod::QorProfile->FontSizeDef));
}

void frmPrintClass::cmdSetup_Action()
{
    QPageLayout& setup = *qormod::PageSetup;
    // The dialog edits the shared set-up in place, so a copy is needed to undo an unsupported
    // paper.
    const QPageLayout previous = setup;
    for (;;) {
        if (!platform::PageSetupDialog(setup))
            break;
        const QString paper = qormod::PaperName(setup);
        // An empty name marks a paper the lists do not support. The user may then try again, or
        // give up and have the former set-up restored.
        if (!paper.isEmpty()) {
            ShowPaper(paper);
            break;
        }
        if (!qormod::RetryUnsupportedPaper(this)) {
            // Back to the window with the set-up that was in effect, nothing lost.
            setup = previous;
            break;
        }
    }
    // Runs after every way out of the loop, a cancelled dialog included. The canvas is sized
    // first, because the paper may have changed, and the pages are then drawn again for it.
    SetPreviewSize();
    PreviewRun();
    PgNo();
}

// Remembers a name that is not empty and writes it to the labels of both modes. For "Letter" they
// read "Page size: Letter" and "Paper size: letter".
void frmPrintClass::ShowPaper(const QString& paper)
{
    if (!paper.isEmpty())
        PaperSize = paper;
    const QString shown = PaperSize.isEmpty() ? QStringLiteral("Letter") : PaperSize;
    txtPaper->setText(QStringLiteral("Page size: ") + shown);
    lblGradesInfo->setText(QStringLiteral("Paper size: ") + shown.toLower());
}

void frmPrintClass::cmdPrint_Action() { print(); }

// ---- lists and pages

int frmPrintClass::PageHeightPoints() const
{
    // Heights at 72 points to the inch: 11 inches make 792 and 14 inches make 1008. Any paper
    // other than letter gets the longer page.
    return SameText(PaperSize, QStringLiteral("letter")) ? 792 : 1008;
}

// Reports a missing or unreadable file to the user and returns normally; in both cases records
// keeps what it held before.
void frmPrintClass::LoadRecordDB(const platform::FolderItem& file)
{
    if (!file.Exists()) {
        platform::MsgBox(QStringLiteral("Unable to locate Grades file for this class."));
        return;
    }
    try {
        // The list reads its own copy: the open class's records in memory stay as they are.
        records = qormod::ReadGradeRecords(file);
        numrec = records.ubound();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": LoadRecordDB"), e);
    }
}

void frmPrintClass::print()
{
    try {
        // One ticked student is enough, and the loop stops at the first.
        bool any = false;
        for (int r = 0; r < lstvisible->topLevelItemCount() && !any; ++r)
            any = lstvisible->topLevelItem(r)->checkState(0) == Qt::Checked;
        if (!any) {
            platform::MsgBox(QStringLiteral("Select student names first."));
            return;
        }
        // Must be read before the loop below hides the frame; cmdClosePreview11_Action uses it to
        // put the frame back as it was. isHidden() tells whether the frame itself was hidden,
        // whatever the state of its parents.
        splitShown = !fraSplit->isHidden();
        for (QWidget* c : std::initializer_list<QWidget*>{FraData, FraMode, fraSplit, fraGradeSettings,
                                                          FraGridSettings, cmdPrint, cmdExit})
            c->hide();
        fraPreview->show();
        page = 1;
        // Arms Canvas1_Paint, so that the first paint of the canvas queues one more preview run.
        Firsttime = true;
        PreviewRun();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": Print"), e);
    }
}

// Draws for the screen, mode 0. ShowID is tested along with grid mode because the ID list is made
// by MakeList, even though the grades button is ticked.
void frmPrintClass::PreviewRun()
{
    if (OptMode(0)->isChecked() || ShowID)
        MakeList(0);
    else if (OptMode(1)->isChecked())
        MakeGradesList(0);
}

// Makes the same choice as PreviewRun but with mode 1, the printer. The two tests have to stay
// alike, or the paper would show another list than the preview.
void frmPrintClass::PrinterRun()
{
    if (OptMode(0)->isChecked() || ShowID)
        MakeList(1);
    else if (OptMode(1)->isChecked())
        MakeGradesList(1);
}

// The drawing function is given a page target and does not know whether that is a printer or a set
// of pictures; it returns a number that is kept as page state. Here the mode alone decides the
// target.
void frmPrintClass::RunPages(int mode, int pageHeight, const std::function<int(printing::PageSource&)>& make)
{
    if (mode == 1) {
        // Without a printer the method returns before it touches the page numbers, so the preview
        // keeps its state.
        const std::unique_ptr<QPrinter> printer =
            platform::OpenPrinter(*qormod::PageSetup, false, QStringLiteral("Class List ") + qormod::QorClass);
        if (!printer)
            return;
        printing::DevicePages device(*printer);
        pages = 1;
        page = make(device);
    } else {
        // 612 points is a width of 8.5 inches, used for both page heights.
        printing::PreviewPages pictures(612, pageHeight, PictureResolution);
        // All pages are drawn on every run, not only the one on view. The finished pictures are
        // then taken into buffer, and the page number is set to what Show returns.
        pages = make(pictures);
        buffer = pictures.Take();
        page = pane->Show(buffer, page, scale, PictureResolution);
    }
    PgNo();
}

void frmPrintClass::MakeList(int mode)
{
    try {
        classlist::GridOptions o;
        o.header = HeaderFields();
        o.font = txtFontName->text();
        o.size = static_cast<int>(platform::Val(txtFontSize->text()));
        // The ID list has a fixed 7, which leaves 5 columns after the subtraction below. Otherwise
        // a choice of 8 gives 10 here and 8 again in the options.
        ColNumber = ShowID ? 7 : static_cast<qint32>(platform::Val(cboColumns->currentText())) + 2;
        RowHeight = static_cast<qint32>(platform::Val(cboHeight->currentText()));
        o.columns = ColNumber - 2;
        o.rowHeightMm = RowHeight;
        o.extraRows = static_cast<int>(platform::Val(cboExtra->currentText()));
        o.topRow = chkTop->isChecked();
        o.bottomRow = chkBottom->isChecked();
        o.showID = ShowID;
        o.fontSizeDef = qormod::QorProfile->FontSizeDef;
        o.pageHeight = PageHeightPoints();
        o.rows = Rows();
        // The function refers to o by reference, which holds because RunPages calls it before
        // returning.
        RunPages(mode, o.pageHeight, [&o](printing::PageSource& out) { return classlist::MakeList(out, o); });
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": Make List"), e);
    }
}

// Gathers the grade list's options from the controls and the records from the grades file, then
// lets RunPages draw. It has no check of its own on the effort marks and relies on
// EightSubjectCheck having kept the limit.
void frmPrintClass::MakeGradesList(int mode)
{
    try {
        classlist::GradeOptions o;
        o.header = HeaderFields();
        o.listFont = txtFontName->text();
        o.listSize = static_cast<int>(platform::Val(txtFontSize->text()));
        // The term is passed by its position in the box, so the order of the items added in
        // Event_Open carries meaning: 0 is Term 1 and 3 is June Final Grades.
        o.term = cboTerm->currentIndex();
        o.effort = chkIncludeEffort->isChecked();
        for (int r = 0; r < LstSubjects->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* item = LstSubjects->topLevelItem(r);
            // Unticked subjects are passed as well, marked as such, together with the slot stored
            // when the list was filled.
            o.subjects.append({item->text(1), item->data(0, SlotRole).toInt(), item->checkState(0) == Qt::Checked});
        }
        o.rows = Rows();
        // The file is read again on each run, and so also on each scroll, zoom or page change in
        // the preview.
        LoadRecordDB(qormod::GradesFile());
        o.records = records;
        o.rowHeightMm = RowHeight;
        o.pageHeight = PageHeightPoints();
        RunPages(mode, o.pageHeight, [&o](printing::PageSource& out) { return classlist::MakeGradesList(out, o); });
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": MakeGradesList"), e);
    }
}

void frmPrintClass::SetPreviewSize()
{
    if (PaperSize.isEmpty())
        PaperSize = QStringLiteral("letter");
    const printing::PreviewGeometry g = printing::HalfPageSize(365, PageHeightPoints());
    // The rectangles are moved from window coordinates to those of the preview frame. With the
    // frame at 4,6 a corner at 346,15 becomes 342,9.
    const QPoint origin = fraPreview->pos();
    pane->Place({g.canvas.translated(-origin), g.vScroll.translated(-origin), g.hScroll.translated(-origin),
                 g.placard.translated(-origin)});
}

void frmPrintClass::PgNo()
{
    printing::ShowPageButtons(lblpageno, cmdNextPage(0), cmdNextPage(1), page, pages);
}

// ---- preview

void frmPrintClass::cmdNextPage_Action(int index)
{
    try {
        // Keeps the page between 1 and the last: "<" on page 1 stays at 1, and ">" on page 3 of 3
        // stays at 3. The page is set before the run, which shows it.
        page = index == 0 ? qMax(page - 1, 1) : qMin(page + 1, pages);
        PreviewRun();
        PgNo();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdNextPage"), e);
    }
}

// Scrolling holds no picture of its own to shift; it goes through the whole preview run, as
// zooming does.
void frmPrintClass::vScroll_ValueChanged() { PreviewRun(); }

void frmPrintClass::hScroll_ValueChanged() { PreviewRun(); }

void frmPrintClass::LittleArrows1_Up()
{
    // The new scale has to be stored first, since both the text and the preview run read it. The
    // page on view is kept.
    scale = printing::ZoomUp(scale);
    txtscale->setText(printing::ZoomText(scale));
    PreviewRun();
}

void frmPrintClass::LittleArrows1_Down()
{
    scale = printing::ZoomDown(scale);
    txtscale->setText(printing::ZoomText(scale));
    PreviewRun();
}

void frmPrintClass::cmdClosePreview11_Action(int index)
{
    // Print also closes the preview: it prints first and then falls through to the same steps as
    // Close Preview.
    if (index == 1)
        PrinterRun();
    fraPreview->hide();
    FraData->show();
    FraMode->show();
    // Restores what print() noted, because the frame's visibility depends on the class and the
    // sort and cannot be told from the mode.
    fraSplit->setVisible(splitShown);
    // Only the frames are switched here. Controls hidden one by one, such as the subject list in
    // an ID term, stay hidden when their frame returns.
    fraGradeSettings->setVisible(OptMode(1)->isChecked());
    FraGridSettings->setVisible(OptMode(0)->isChecked());
    cmdPrint->show();
    cmdExit->show();
    lblMSG->hide();
}

bool frmPrintClass::Canvas1_MouseDown(int x, int y) { return pane->MouseDown(x, y); }

void frmPrintClass::Canvas1_MouseDrag(int x, int y) { pane->MouseDrag(x, y); }

void frmPrintClass::Canvas1_MouseUp(int, int) {}

void frmPrintClass::Canvas1_MouseEnter() { pane->MouseEnter(); }

void frmPrintClass::Canvas1_MouseExit() { pane->MouseExit(); }

void frmPrintClass::Canvas1_Paint()
{
    if (!Firsttime)
        return;
    // Cleared before the run is queued, so the paints that the run itself causes do not queue
    // another. The timer fires after this paint has ended, and with the window as its context it
    // does nothing if the window has been destroyed by then.
    Firsttime = false;
    // A list is never drawn inside a paint.
    QTimer::singleShot(0, this, [this] { PreviewRun(); });
}
