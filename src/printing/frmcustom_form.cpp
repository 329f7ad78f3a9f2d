// The custom report settings window's form: every control where the design puts it, in
// the design's order (which is also the stacking order), and the handlers they reach.
#include "app/menubars.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/ui.h"
#include "printing/frmcustom.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using platform::Helvetica;

} // namespace

// Builds the custom report settings window at a fixed size and wires it up. The constructor sets
// the window's attributes, then CreateControls makes the controls, gives them their starting
// visibility and choice, sets the tab order and the spoken names, and connects the signals last,
// so no handler runs while the form is still being built. User actions then reach the event
// methods through small lambdas, which pass the index where the control belongs to an array.
// Saving and the report-type handlers rely on the same indexes, so a control can't take another
// index without changes there too.
frmCustom::frmCustom()
{
    // Closing deletes the window together with its copy of the settings, so a pointer to it must
    // not be kept past that point.
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint limits the title bar to the parts listed here, and a close button isn't
    // among them. A close request that arrives another way still goes through QDialog to reject().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(printing::kFormTitle);
    setFixedSize(640, 509);
    setFont(Helvetica(12));
    // Frame titles sit on the frame's line, as the design places the controls inside.
    setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 3px; margin-top: 7px; }"
                                 "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }"));
    CreateControls();
    MenuBar2::instance().Install(*this);
    // Escape leaves as the Escape button does; Return where no button has the focus saves and exits.
    platform::OnWindowKeyDown(this, platform::WindowKeys::Escape);
}

// Positions count from the window's corner, even for a control inside a frame: fraGrades stands at
// 27, 436 and its cmdCopy at 38, 475, which is 11 across and 39 down within the frame. Changing a
// frame's position here therefore means changing those of its children as well.
void frmCustom::CreateControls()
{
    auto place = [this](QWidget* w, int left, int top, int width, int height, int size) {
        platform::PlaceInWindow(w, this, left, top, width, height);
        w->setFont(Helvetica(size));
    };
    auto label = [&](QWidget* parent, const QString& text, int left, int top, int width, int height, int size,
                     Qt::Alignment align) {
        auto* l = new QLabel(text, parent);
        place(l, left, top, width, height, size);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };
    auto field = [&](QWidget* parent, int left, int top, int width) {
        auto* f = new QLineEdit(parent);
        place(f, left, top, width, 20, 12);
        return f;
    };
    auto bevel = [&](QWidget* parent, const QString& caption, int left, int top, int width, int height, int size) {
        auto* b = new QPushButton(caption, parent);
        place(b, left, top, width, height, size);
        // Keeps a focused button from becoming the dialog's default in place of cmdSave. With
        // TabFocus the keyboard can reach the button, while a mouse click leaves the focus in the
        // field being edited.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    auto frame = [&](const QString& title, QWidget* parent, int left, int top, int width, int height) {
        auto* g = new QGroupBox(title, parent);
        place(g, left, top, width, height, 12);
        return g;
    };
    auto option = [&](QWidget* parent, const QString& caption, int left, int top, int width, int height) {
        auto* o = new QRadioButton(caption, parent);
        place(o, left, top, width, height, 12);
        return o;
    };
    auto box = [&](QWidget* parent, const QString& caption, int left, int top, int width) {
        auto* c = new QCheckBox(caption, parent);
        place(c, left, top, width, 20, 12);
        return c;
    };
    auto popup = [&](const QStringList& rows, int left, int top, int width) {
        auto* p = new QComboBox(this);
        p->addItems(rows);
        place(p, left, top, width, 24, 10);
        return p;
    };
    const Qt::Alignment left = Qt::AlignLeft;
    const Qt::Alignment right = Qt::AlignRight;

    chkDisplayPrincipalName = box(this, QStringLiteral("Display administrator's signature line on report"), 44, 404, 280);
    // A child that isn't hidden explicitly appears with the window, so controls that start out of
    // use are hidden as they are made.
    chkDisplayPrincipalName->hide();
    // The frame runs from -315 to 17, nearly all of it left of the window's edge. Its children
    // count from the same corner, so the options at -305 stand 10 inside it.
    fraFenmarkFormats = frame(QStringLiteral("Choose Report Format"), this, -315, 36, 332, 199);
    fraFenmarkFormats->hide();
    cmdsetup = bevel(fraFenmarkFormats, QStringLiteral("Change Page Size"), -92, 214, 101, 16, 10);
    cmdsetup->hide();
    lblPaper = label(fraFenmarkFormats, QStringLiteral("Paper size:"), -305, 213, 128, 13, 12, Qt::AlignHCenter);
    lblPaper->hide();
    // A rule one pixel high between two groups of options: the fourth ends at 120 + 15 = 135, the
    // line is at 144 and the fifth starts at 150.
    Line1 = new QFrame(fraFenmarkFormats);
    platform::PlaceInWindow(Line1, this, -295, 144, 285, 1);
    Line1->setStyleSheet(QStringLiteral("background: black"));
    const char* const fenmarkCaptions[] = {"Primary Progress Report (English)",
                                           "Primary Progress Report (French Immersion)",
                                           "Intermediate Progress Report (English)",
                                           "Intermediate Progress Report (French Immersion)",
                                           "Enrolling Special Programs",
                                           "Non-Enrolling Special Programs"};
    const int fenmarkTops[] = {60, 80, 100, 120, 150, 170};
    const int fenmarkWidths[] = {264, 280, 269, 308, 199, 199};
    // The index carries the meaning later: optFenmarkFormats_Action shows the subjects for 2 and 3
    // and the sub-heading list for 4 and 5, and saving turns the same index into a report type.
    for (int i = 0; i <= 5; ++i)
        optFenmarkFormats(i) = option(fraFenmarkFormats, QString::fromLatin1(fenmarkCaptions[i]), -305, fenmarkTops[i],
                                      fenmarkWidths[i], 15);
    cboCustomHeading = new QComboBox(fraFenmarkFormats);
    // The teacher can pick a sub-heading or type one. Without a completer a typed beginning isn't
    // extended to a listed entry, and NoInsert keeps Return from adding the text to the list.
    cboCustomHeading->setEditable(true);
    cboCustomHeading->setCompleter(nullptr);
    cboCustomHeading->setInsertPolicy(QComboBox::NoInsert);
    place(cboCustomHeading, -305, 189, 314, 20, 12);
    cboTerm = popup({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 123, 352, 44);

    fraGrades = frame(QString(), this, 27, 436, 320, 66);
    cmdCopy = bevel(fraGrades, QString(), 38, 475, 298, 24, 12);
    cmdEditGrades = bevel(fraGrades, QString(), 38, 449, 298, 24, 12);

    fraIntermediate = frame(QStringLiteral("Intermediate Graded Subjects"), this, 364, 9, 249, 395);
    // Lines 1 to 10 were designed first, their number labels from the bottom up; 11 to 14 later.
    const int labelTops[] = {35, 61, 87, 114, 140, 166, 192, 219, 245, 271, 292, 318, 344, 370};
    // The array counts from 0 and the visible numbers from 1: index 13 gives a field at 31 + 26 *
    // 13 = 369, beside the label "14." at 370.
    auto subject = [&](int i) { txtSubjects(i) = field(fraIntermediate, 397, 31 + 26 * i, 200); };
    auto number = [&](int i) {
        lblNum(i) = label(fraIntermediate, QString::number(i + 1) + QLatin1Char('.'), 367, labelTops[i], 23, 19, 12, right);
    };
    for (int i = 0; i <= 9; ++i)
        subject(i);
    for (int i = 9; i >= 0; --i)
        number(i);
    for (int i = 10; i <= 13; ++i)
        subject(i);
    for (int i = 10; i <= 13; ++i)
        number(i);

    // The indexes don't follow the screen: 3 (grade) stands to the left of 2 (division).
    // SaveCustomPrefsA reads these fields by index, with 0 for the school, 1 for the teacher and 4
    // for the principal.
    txtCustomData(0) = field(this, 121, 248, 230);
    txtCustomData(1) = field(this, 121, 282, 230);
    txtCustomData(3) = field(this, 121, 316, 44);
    txtCustomData(2) = field(this, 306, 316, 45);
    txtCustomData(4) = field(this, 122, 378, 230);
    cmdSave = bevel(this, QStringLiteral("Save and Exit"), 381, 453, 222, 24, 12);
    cmdSave->setDefault(true);

    // Radio buttons with the same parent exclude one another, so the three optDefault options form
    // one group and the Fenmark options, in their own frame, another.
    fraChooseReport = frame(QStringLiteral("Choose Report Format"), this, 25, 36, 326, 203);
    optDefault(1) = option(fraChooseReport, QStringLiteral("Intermediate Progress Report"), 36, 74, 210, 20);
    // No signal is connected yet, so optDefault_Action doesn't run for this. Checking the same
    // option again later emits no toggled signal either; Select is for that case.
    optDefault(1)->setChecked(true);
    optDefault(0) = option(fraChooseReport, QStringLiteral("Primary Progress Report"), 36, 52, 210, 20);
    chkFrench(0) = box(fraChooseReport, QStringLiteral("French Immersion Program"), 62, 100, 184);
    // This box has no caption because txtAltSubHeading beside it holds the text: the box ends at
    // 62 + 14 = 76 and the field starts at 80.
    chkFrench(1) = box(fraChooseReport, QString(), 62, 120, 14);
    optDefault(2) = option(fraChooseReport, QStringLiteral("Custom"), 36, 147, 77, 32);
    optDefault(2)->hide();
    fraFenmarkCustomPaper = frame(QStringLiteral("Custom LAC / ESL format"), fraChooseReport, 36, 182, 306, 51);
    fraFenmarkCustomPaper->hide();
    chkLACESL = box(fraFenmarkCustomPaper, QStringLiteral("Use LAC / ESL format"), 45, 202, 157);
    chkLACESL->hide();
    txtCustomheading = field(fraChooseReport, 116, 152, 221);
    txtCustomheading->hide();
    txtAltSubHeading = field(fraChooseReport, 80, 123, 257);

    lblCustom(5) = label(this, QStringLiteral("School year:"), 181, 357, 76, 16, 12, right);
    lblCustom(4) = label(this, QStringLiteral("Term:"), 74, 357, 37, 16, 12, right);
    lblCustom(2) = label(this, QStringLiteral("Division:"), 243, 319, 58, 15, 12, right);
    lblCustom(3) = label(this, QStringLiteral("Grade(s):"), 54, 319, 63, 15, 12, right);
    lblCustom(1) = label(this, QStringLiteral("Teacher name(s):"), 20, 285, 105, 15, 12, left);
    lblCustom(0) = label(this, QStringLiteral("School name:"), 21, 252, 83, 12, 12, left);
    lblClass = label(this, QStringLiteral("Class:"), 25, 8, 326, 27, 16, Qt::AlignHCenter);
    lblClass->setFont(Helvetica(16, true));
    lblCustom(6) = label(this, QStringLiteral("Principal:"), 54, 381, 57, 15, 12, right);
    cmdCancel = bevel(this, QStringLiteral("Escape"), 381, 476, 222, 24, 12);
    // The school years are filled when the window opens, around today's date.
    cboYear = popup({}, 262, 352, 90);

    // Overlaps fraGrades, as both span 27 to 347 across and end at 502, so the two can't be on
    // view together. optDefault_Action hides fraGrades before it shows this frame.
    fraLACESLform = frame(QStringLiteral("LAC/ESL report format (student information table)"), this, 27, 424, 320, 78);
    fraLACESLform->hide();
    optLACESLformatChoice(0) =
        option(fraLACESLform, QStringLiteral("Include classroom teacher and principal"), 43, 442, 248, 20);
    optLACESLformatChoice(0)->setChecked(true);
    optLACESLformatChoice(1) =
        option(fraLACESLform, QStringLiteral("Do not include classroom teacher and principal"), 43, 471, 280, 20);
    optLACESLformatChoice(1)->hide();
    // Takes the row of the grade and division fields, from 121 to 351, and lies above them because
    // it is created later. The Custom report in westhaven and the last Fenmark format use it.
    txtCustomData(5) = field(this, 121, 316, 230);
    txtCustomData(5)->hide();
    lblCustom(7) = label(this, QStringLiteral("Teacher Title:"), 27, 320, 77, 15, 12, left);
    lblCustom(7)->hide();
    lblGrade4French = label(this, QString(), 367, 408, 249, 41, 10, left);
    // Replaces the vertical centring that the label helper adds, so wrapped text starts at the top
    // of the area.
    lblGrade4French->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblGrade4French->setWordWrap(true);

    // Tab in reading order: the left column top to bottom (the report's kind, the class's data,
    // the term), then the subjects on the right, then the buttons at the foot.
    platform::TabOrder({optDefault(0), optDefault(1), chkFrench(0), chkFrench(1), txtAltSubHeading, optDefault(2),
                        txtCustomheading, chkLACESL, optFenmarkFormats(0), optFenmarkFormats(1), optFenmarkFormats(2),
                        optFenmarkFormats(3), optFenmarkFormats(4), optFenmarkFormats(5), cboCustomHeading,
                        txtCustomData(0), txtCustomData(1), txtCustomData(3), txtCustomData(2), txtCustomData(5),
                        cboTerm, cboYear, txtCustomData(4), chkDisplayPrincipalName, txtSubjects(0), txtSubjects(1),
                        txtSubjects(2), txtSubjects(3), txtSubjects(4), txtSubjects(5), txtSubjects(6),
                        txtSubjects(7), txtSubjects(8), txtSubjects(9), txtSubjects(10), txtSubjects(11),
                        txtSubjects(12), txtSubjects(13), optLACESLformatChoice(0), optLACESLformatChoice(1),
                        cmdEditGrades, cmdCopy, cmdSave, cmdCancel});

    // Names a screen reader speaks: the fields by the labels beside them, not by their frame.
    for (int i = 0; i <= 13; ++i)
        txtSubjects(i)->setAccessibleName(QStringLiteral("Subject ") + QString::number(i + 1));
    // These fields get no accessible name of their own. Qt takes it from the buddy label's current
    // text, so it follows when optDefault_Action changes lblCustom(1) to "Signature text:".
    const std::pair<QLabel*, QWidget*> buddies[] = {
        {lblCustom(0), txtCustomData(0)}, {lblCustom(1), txtCustomData(1)}, {lblCustom(3), txtCustomData(3)},
        {lblCustom(2), txtCustomData(2)}, {lblCustom(6), txtCustomData(4)}, {lblCustom(7), txtCustomData(5)},
        {lblCustom(4), cboTerm},          {lblCustom(5), cboYear}};
    for (const auto& [l, control] : buddies)
        l->setBuddy(control);
    chkFrench(1)->setAccessibleName(QStringLiteral("Sub-heading"));
    txtAltSubHeading->setAccessibleName(QStringLiteral("Sub-heading"));
    txtCustomheading->setAccessibleName(QStringLiteral("Sub-heading"));
    cboCustomHeading->setAccessibleName(QStringLiteral("Sub-heading"));

    using platform::guarded;
    connect(cmdsetup, &QPushButton::clicked, this, guarded([this] { cmdsetup_Action(); }));
    for (int i = 0; i <= 5; ++i)
        connect(optFenmarkFormats(i), &QRadioButton::toggled, this, guarded([this, i](bool on) {
                    // The signal comes from the option that goes off as well as from the one that
                    // goes on. Without this test, a change from 2 to 4 would run the handler for
                    // both.
                    if (on)
                        optFenmarkFormats_Action(i);
                }));
    // The signal also comes when code changes the text, so optFenmarkFormats_Action can set off
    // cboCustomHeading_Change while it clears and refills the list.
    connect(cboCustomHeading, &QComboBox::editTextChanged, this, guarded([this] { cboCustomHeading_Change(); }));
    connect(cmdCopy, &QPushButton::clicked, this, guarded([this] { cmdCopy_Action(); }));
    connect(cmdEditGrades, &QPushButton::clicked, this, guarded([this] { cmdEditGrades_Action(); }));
    for (int i = 0; i <= 13; ++i)
        platform::OnGotFocus(txtSubjects(i), [this] { txtSubjects_GotFocus(); });
    connect(cmdSave, &QPushButton::clicked, this, guarded([this] { cmdSave_Action(); }));
    for (int i = 0; i <= 2; ++i)
        connect(optDefault(i), &QRadioButton::toggled, this, guarded([this, i](bool on) {
                    if (on)
                        optDefault_Action(i);
                }));
    // Both directions count here, so the handler gets the new value. Ticking one box unticks the
    // other, which brings a nested call for that other box.
    for (int i = 0; i <= 1; ++i)
        connect(chkFrench(i), &QCheckBox::toggled, this, guarded([this, i](bool on) { chkFrench_Action(i, on); }));
    platform::OnGotFocus(txtCustomheading, [this] { txtCustomheading_GotFocus(); });
    connect(cmdCancel, &QPushButton::clicked, this, guarded([this] { cmdCancel_Action(); }));
    for (int i = 0; i <= 1; ++i)
        connect(optLACESLformatChoice(i), &QRadioButton::toggled, this, guarded([this, i](bool on) {
                    if (on)
                        optLACESLformatChoice_Action(i);
                }));
}
