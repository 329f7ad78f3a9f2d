/*
 * Shows the assigned grade, the June year and the district's comment choices for the student at
 * qormod::WhichStudent, and writes them back to the PSR values of qormod on OK. The constructor
 * builds the controls, mostly disabled; Event_Open then picks a layout and fills and enables what
 * that layout uses. Fenmark choices are kept as menu positions, coded into PSRComment3 and
 * PSRComment4, while the HRNA and TVJ choices are kept as their texts in PSRComment1 and
 * PSRComment2. The term menus form one run of 27, nine subjects for each of three terms, and
 * nearly all loops rely on that order.
 */
#include "psr/frmprcard.h"
#include "platform/clock.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "psr/psrcodes.h"
#include "classfolder/termfiles.h"
#include "platform/folderitem.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>

using namespace platform;
using psrcodes::Layout;

namespace {

// The panel's corner in the window, used both to place the panel and to shift the controls on it.
// Changing it moves the frame and tabs, while the page controls stay where they were in the
// window.
constexpr int kPanelLeft = 13;
constexpr int kPanelTop = 109;


QLabel* Label(QWidget* parent, const QString& text, int left, int top, int width, int height, const QFont& font)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(left, top, width, height);
    l->setFont(font);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// Pop-ups start disabled; Event_Open or the step for the layout enables the ones in use.
QComboBox* PopUp(QWidget* parent, int left, int top, int width, int height)
{
    auto* c = new QComboBox(parent);
    c->setGeometry(left, top, width, height);
    c->setFont(Helvetica(12));
    c->setEnabled(false);
    return c;
}

QPushButton* Button(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(left, top, width, height);
    b->setFont(Helvetica(12));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// No selection, position -1, becomes an empty string, and that is what OK stores for it.
QString ItemText(const QComboBox* c, int p) { return p < 0 ? QString() : c->itemText(p); }

} // namespace

// Adding the first tab already changes the bar's current index, so the signal is connected only
// after all tabs are in and pages has one list for each of them.
PsrTabPanel::PsrTabPanel(QWidget* parent, const QStringList& captions) : QWidget(parent)
{
    frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    bar = new QTabBar(this);
    bar->setDrawBase(false);
    bar->setExpanding(false);
    for (const QString& c : captions)
        bar->addTab(c);
    pages.resize(captions.size());
    connect(bar, &QTabBar::currentChanged, this, [this](int) {
        showPage();
        emit changed();
    });
}

int PsrTabPanel::value() const { return bar->currentIndex(); }

void PsrTabPanel::setValue(int page) { bar->setCurrentIndex(page); }

// page is not checked and must be below the number of captions. The control is shown or hidden at
// once, because showPage runs only when the tab changes.
void PsrTabPanel::addToPage(int page, QWidget* control)
{
    pages[page].append(control);
    control->setVisible(page == value());
}

void PsrTabPanel::showPage()
{
    const int h = bar->sizeHint().height();
    bar->setGeometry(4, 0, width() - 8, h);
    // The frame starts two pixels above the lower edge of the tabs so that the two join. With tabs
    // 24 high in a panel of 329, it starts at 22 and is 307 high, ending exactly at the panel's
    // bottom.
    frame->setGeometry(0, h - 2, width(), height() - h + 2);
    // The frame shares its parent with the page controls, so it has to go to the back or it could
    // cover them.
    frame->lower();
    for (int p = 0; p < pages.size(); ++p)
        for (QWidget* w : pages.at(p))
            w->setVisible(p == value());
}

// No student is read here, but the year menu is already built from qormod::CustomYear, which must
// therefore be set before the window is made.
frmPRCard::frmPRCard()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Quorlane - Permanent Student Record comment - Term 3"));
    setFixedSize(640, 480);
    setFont(Helvetica(12));
    CreateControls();
    OnWindowKeyDown(this, WindowKeys::Escape);
}

void frmPRCard::CreateControls()
{
    cmdCancel = Button(this, QStringLiteral("Cancel"), 520, 43, 80, 24);
    cmdOK = Button(this, QStringLiteral("OK"), 520, 13, 80, 24);
    lblAssigned = Label(this, QStringLiteral("Assigned to Grade"), 33, 60, 157, 37, Helvetica(16, true));
    lblAssigned->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAssigned->setEnabled(false);
    cboGrade = PopUp(this, 195, 69, 59, 36);
    cboGrade->addItems({QStringLiteral("K"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                        QStringLiteral("8"), QStringLiteral("____")});
    lblJune = Label(this, QStringLiteral("June,"), 284, 60, 57, 37, Helvetica(16, true));
    lblJune->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblJune->setEnabled(false);
    CBOYear = PopUp(this, 344, 69, 80, 36);
    CBOYear->addItems(psrcodes::YearEntries(qormod::CustomYear, Today()));
    lblI = Label(this, QString(), 19, 11, 452, 47, Helvetica(12));
    lblI->setWordWrap(true);
    txtJunk = new QLineEdit(this);
    txtJunk->setGeometry(-18, 416, 17, 22);
    // Never seen and never read: hidden, so neither Tab nor a screen reader stops on a field no
    // one can see.
    txtJunk->hide();
    lblAssigned->setBuddy(cboGrade);
    lblJune->setBuddy(CBOYear);

    SSTab1 = new PsrTabPanel(this, {QStringLiteral("   Term 1   "), QStringLiteral("   Term 2   "),
                                    QStringLiteral("   Term 3   "), QStringLiteral("     PSR     ")});
    SSTab1->setGeometry(kPanelLeft, kPanelTop, 618, 329);
    SSTab1->bar->setFont(Helvetica(12, true));
    SSTab1->setVisible(false);
    SSTab1->setEnabled(false);
    // Controls on the pages take their places in window coordinates.
    const auto onPage = [this](int page, QWidget* w) {
        // Taking off the panel's corner gives panel coordinates: the Reading menu, designed at 90,
        // 165 in the window, lands at 77, 56 on the panel.
        w->move(w->x() - kPanelLeft, w->y() - kPanelTop);
        SSTab1->addToPage(page, w);
    };

    // Indexed by page. Pages 1 and 2 start their text further right to leave room for the copy
    // buttons, which end at 96 and 95.
    static const int instrLeft[4] = {23, 102, 100, 23};
    static const int instrWidth[4] = {603, 524, 523, 567};
    const QString clearHint = QStringLiteral("   (To clear selection, click subject title)");
    const QString select = QStringLiteral("Select the description that best applies to this student in these subject areas.");
    const QString instr[4] = {QStringLiteral("Instructions: ") + select + clearHint, select + clearHint,
                              select + clearHint, QStringLiteral("Instructions: ") + select};
    for (int p = 0; p < 4; ++p) {
        lblPSRinstructions(p) = Label(SSTab1, instr[p], instrLeft[p], 141, instrWidth[p], 20, Helvetica(p < 3 ? 10 : 12));
        onPage(p, lblPSRinstructions(p));
    }

    struct Row {
        const char* title;
        int left, top, width, height, menuLeft, menuTop;
    };
    // One set of rows serves all three terms. Their order must agree with psrcodes::TermSubject,
    // which chooses the statements for each menu by the same row number.
    static const Row rows[9] = {
        {"Reading:", 19, 165, 52, 20, 90, 165},
        {"Writing:", 19, 195, 52, 20, 90, 195},
        // The two-line titles get room for their second line's descenders.
        {"Oral Language:", 19, 221, 72, 34, 90, 225},
        {"French Reading:", 36, 255, 93, 20, 133, 255},
        {"French Writing:", 36, 285, 93, 20, 133, 285},
        {"French Oral Language:", 36, 311, 85, 34, 133, 315},
        {"Mathematics:", 19, 345, 85, 20, 109, 345},
        {"Science:", 19, 375, 65, 20, 109, 375},
        {"Social Studies:", 19, 405, 93, 20, 109, 405},
    };
    // The index holds both page and row: 13 is page 1, row 4, the Term 2 French Writing menu.
    for (int i = 0; i <= 26; ++i) {
        const Row& r = rows[i % 9];
        const int page = i / 9;
        const int top = (i % 9 == 2 && page > 0) ? 220 : r.top;
        QLabel* l = Label(SSTab1, QString::fromLatin1(r.title), r.left, top, r.width, r.height, Helvetica(12, true));
        l->setWordWrap(r.height > 20);
        l->setEnabled(false);
        lblTFenmark(i) = l;
        onPage(page, l);
        // The width is worked out from the left edge so that the menus all end at 626 in the
        // window: 536 wide from 90, 493 wide from 133.
        cboTFenmark(i) = PopUp(SSTab1, r.menuLeft, r.menuTop, 626 - r.menuLeft, 20);
        onPage(page, cboTFenmark(i));
        l->setBuddy(cboTFenmark(i));
        OnMouseDown(l, [this, i](QMouseEvent& m) {
            return lblTFenmark_MouseDown(i, int(m.position().x()), int(m.position().y()));
        });
        OnMouseUp(l, [this, i](QMouseEvent& m) {
            lblTFenmark_MouseUp(i, int(m.position().x()), int(m.position().y()));
            return true;
        });
    }

    static const char* psrTitles[5] = {"Language Arts:", "French Language Arts:", "Mathematics:", "Science:",
                                       "Social Studies:"};
    static const int psrTop[5] = {172, 222, 272, 322, 372};
    static const int psrWidth[5] = {87, 150, 137, 56, 99};
    static const int menuLeft[5] = {19, 23, 23, 23, 23};
    static const int menuTop[5] = {190, 242, 292, 342, 392};
    // These five follow the order of psrcodes::PsrSubject. The HRNA and TVJ layouts reuse the
    // first of them, so a change of order affects those districts too.
    for (int k = 0; k <= 4; ++k) {
        QLabel* l = Label(SSTab1, QString::fromLatin1(psrTitles[k]), 23, psrTop[k], psrWidth[k], 22, Helvetica(12, true));
        l->setEnabled(false);
        lblPSRFenmark(k) = l;
        onPage(3, l);
        cboPSR(k) = PopUp(SSTab1, menuLeft[k], menuTop[k], 600, 20);
        onPage(3, cboPSR(k));
        l->setBuddy(cboPSR(k));
        OnMouseDown(l, [this, k](QMouseEvent& m) {
            return lblPSRFenmark_MouseDown(k, int(m.position().x()), int(m.position().y()));
        });
        OnMouseUp(l, [this, k](QMouseEvent& m) {
            lblPSRFenmark_MouseUp(k, int(m.position().x()), int(m.position().y()));
            return true;
        });
    }

    cmdCopyTerm1 = Button(SSTab1, QStringLiteral("Copy Term 1"), 18, 141, 78, 22);
    cmdCopyTerm1->setEnabled(false);
    onPage(1, cmdCopyTerm1);
    cmdCopyTerm2 = Button(SSTab1, QStringLiteral("Copy Term 2"), 17, 141, 78, 22);
    cmdCopyTerm2->setEnabled(false);
    onPage(2, cmdCopyTerm2);

    setTabOrder(cmdOK, cmdCancel); // the one under the other, before the rest below them
    connect(cmdOK, &QPushButton::clicked, this, guarded([this] { cmdOK_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guarded([this] { cmdCancel_Action(); }));
    connect(SSTab1, &PsrTabPanel::changed, this, guarded([this] { SSTab1_Change(); }));
    connect(cmdCopyTerm1, &QPushButton::clicked, this, guarded([this] { cmdCopyTerm1_Action(); }));
    connect(cmdCopyTerm2, &QPushButton::clicked, this, guarded([this] { cmdCopyTerm2_Action(); }));
}

void frmPRCard::Event_Open()
{
    KChild = false;
    // Grade and year can be changed in Term 3 only; in other terms they are shown disabled, yet OK
    // still stores them.
    if (qormod::CustomTerm == QLatin1String("3"))
        for (QWidget* w : {static_cast<QWidget*>(lblAssigned), static_cast<QWidget*>(lblJune),
                           static_cast<QWidget*>(cboGrade), static_cast<QWidget*>(CBOYear)})
            w->setEnabled(true);
    const int s = qormod::WhichStudent;
    setWindowTitle(QStringLiteral("Quorlane - Permanent Student Record comment: ") + qormod::StudentFirstname(s) +
                   QLatin1Char(' ') + qormod::StudentSurname(s));
    lblI->setText(QString());
    if (SameText(qormod::District, QStringLiteral("westhaven")))
        lblI->setText(QStringLiteral("Check that the assigned grade and year are correct.  This text will be printed "
                                     "on the student's Term 3 report."));
    cboGrade->setCurrentIndex(psrcodes::GradeChoice(qormod::PSRGrade, qormod::StudentGrade(s)));
    // The years are read back from the menu itself, so the position YearChoice returns fits the
    // list on screen.
    QStringList years;
    for (int i = 0; i < CBOYear->count(); ++i)
        years << CBOYear->itemText(i);
    CBOYear->setCurrentIndex(psrcodes::YearChoice(qormod::CustomYear, years));

    switch (psrcodes::LayoutFor(qormod::District, qormod::CustomDefault, qormod::CustomAltSubHeading)) {
    case Layout::Short:
        setFixedSize(640, 100);
        break;
    case Layout::FenmarkPrimary:
        // The order matters: CodeLineStep selects positions in the lists filled here and decodes
        // with the KChild value set here.
        FenmarkStatements();
        CodeLineStep();
        TermStep();
        break;
    case Layout::Hrna:
        HrnaBranch();
        break;
    case Layout::Tvj:
        TvjBranch();
        break;
    case Layout::None:
        break;
    }
}

void frmPRCard::FenmarkStatements()
{
    SSTab1->setVisible(true);
    SSTab1->setEnabled(true);
    // Any grade text with a K in it counts as kindergarten, also a mixed one such as K/1. KChild
    // chooses the statement lists and must stay the same until OK, because Decode and Encode both
    // depend on it.
    KChild = InStr(qormod::StudentGrade(qormod::WhichStudent), QStringLiteral("K")) > 0;
    // Entries are added to what is there, so a second run in the same window would list each
    // statement twice.
    for (int k = 0; k <= 4; ++k)
        cboPSR(k)->addItems(psrcodes::Statements(psrcodes::PsrSubject(k), KChild));
    for (int i = 0; i <= 26; ++i)
        cboTFenmark(i)->addItems(psrcodes::Statements(psrcodes::TermSubject(i % 9), KChild));
    // Qt selects the first entry when an empty pop-up is filled. Going back to -1 keeps that entry
    // from counting as a choice.
    for (int i = 0; i <= 26; ++i)
        cboTFenmark(i)->setCurrentIndex(-1);
    for (int k = 0; k <= 4; ++k)
        cboPSR(k)->setCurrentIndex(-1);
    fenmarkLists = true;
}

// Puts the student's codes into qormod::PSRComment3 first, from an earlier term's file where
// needed, and then sets the menus from the two stored lines.
void frmPRCard::CodeLineStep()
{
    psrcodes::CompleteDefaults(qormod::PSRComment3, qormod::PSRComment4);

    // Terms 2 and 3 of a primary class take the codes of the earlier terms from the file the
    // new term left, until the student's Term 1 group holds a choice.
    const QString term = qormod::CustomTerm;
    // Term 2 asks for the Term 1 file and Term 3 for the Term 2 file. Other terms ask with an
    // empty term, and an empty name skips the reading below.
    const QString fileName = termfiles::PerformanceCodesName(term == QLatin1String("2")   ? QStringLiteral("1")
                                                             : term == QLatin1String("3") ? QStringLiteral("2")
                                                                                          : QString());
    // QorClass becomes part of a path, so a name that fails IsSafeFileName skips the lookup. When
    // any of these conditions fails, the stored lines are decoded as they stand.
    if (!fileName.isEmpty() && SameText(qormod::District, QStringLiteral("fenmark")) &&
        SameText(qormod::CustomDefault, QStringLiteral("Primary")) && psrcodes::NeedsEarlierCodes(qormod::PSRComment3) &&
        IsSafeFileName(qormod::QorClass)) {
        const FolderItem file = FolderItem(qormod::ClassPath).Child(qormod::QorClass).Child(fileName);
        // An absent file is no error: the teacher gets no message and the menus show what is
        // already stored.
        if (file.Exists() && !file.Directory()) {
            const QString id = qormod::StudentID(qormod::WhichStudent);
            const QString fileTerm = term == QLatin1String("2") ? QStringLiteral("1") : QStringLiteral("2");
            for (const termfiles::CodeLine& line : termfiles::ReadPerformanceCodes(fileTerm, ReadFileBytes(file, ClassFileMaxBytes))) {
                if (!SameText(line.studentID, id))
                    continue;
                // In Term 2 the stored line and the file's codes both go to TakeTerm1Codes; in
                // Term 3 the file's line replaces the stored one whole.
                if (term == QLatin1String("2"))
                    psrcodes::TakeTerm1Codes(qormod::PSRComment3, line.codes);
                else
                    qormod::PSRComment3 = line.codes;
                // The first line with the student's ID counts; later ones with the same ID are not
                // looked at.
                break;
            }
        }
    }

    // The 27 term positions come first, indexed like the menus, and the five PSR positions start
    // at TermCodes. Positions returns the same order for the way back.
    const QVector<int> positions = psrcodes::Decode(qormod::PSRComment3, qormod::PSRComment4, KChild);
    for (int i = 0; i <= 26; ++i)
        cboTFenmark(i)->setCurrentIndex(positions.at(i));
    for (int k = 0; k <= 4; ++k)
        cboPSR(k)->setCurrentIndex(positions.at(psrcodes::TermCodes + k));
}

void frmPRCard::TermStep()
{
    const psrcodes::TermRows r =
        psrcodes::TermStep(qormod::CustomTerm, qormod::CustomFrench, qormod::StudentGrade(qormod::WhichStudent));
    // A negative page means no term applies: the menus keep their codes but stay disabled.
    if (r.page < 0)
        return;
    SSTab1->setValue(r.page);
    cmdCopyTerm1->setEnabled(r.copyTerm1);
    cmdCopyTerm2->setEnabled(r.copyTerm2);
    // Disabling a row only stops changes to it. Its code stays selected, and Positions still reads
    // it, so the other terms' choices are kept on OK.
    for (int i = 0; i <= 26; ++i) {
        lblTFenmark(i)->setEnabled(r.term.at(i));
        cboTFenmark(i)->setEnabled(r.term.at(i));
    }
    for (int k = 0; k <= 4; ++k) {
        lblPSRFenmark(k)->setEnabled(r.psr.at(k));
        cboPSR(k)->setEnabled(r.psr.at(k));
    }
}

// Borrows the first two menus of the PSR page under new titles. The stored values are whole texts,
// so a saved choice is found again by its wording and not by a code.
void frmPRCard::HrnaBranch()
{
    for (int k = 0; k <= 1; ++k) {
        lblPSRFenmark(k)->setEnabled(true);
        cboPSR(k)->setEnabled(true);
    }
    SSTab1->setVisible(true);
    SSTab1->setValue(3);
    SSTab1->setEnabled(true);
    lblPSRFenmark(0)->setText(QStringLiteral("Literacy:"));
    lblPSRFenmark(1)->setText(QStringLiteral("Numeracy:"));
    cboPSR(0)->addItems(psrcodes::HrnaLiteracy());
    cboPSR(1)->addItems(psrcodes::HrnaNumeracy());
    cboPSR(0)->setCurrentIndex(-1);
    cboPSR(1)->setCurrentIndex(-1);
    // OK stores both texts together, so comment 1 alone serves as the sign of a saved pair.
    if (!qormod::PSRComment1.isEmpty()) {
        cboPSR(0)->setCurrentIndex(psrcodes::FindEntry(psrcodes::HrnaLiteracy(), qormod::PSRComment1));
        cboPSR(1)->setCurrentIndex(psrcodes::FindEntry(psrcodes::HrnaNumeracy(), qormod::PSRComment2));
    }
}

// Uses a single menu on the PSR page and only PSRComment1; OK leaves PSRComment2 alone for this
// district.
void frmPRCard::TvjBranch()
{
    lblPSRFenmark(0)->setEnabled(true);
    cboPSR(0)->setEnabled(true);
    SSTab1->setVisible(true);
    SSTab1->setValue(3);
    SSTab1->setEnabled(true);
    cboPSR(0)->addItems(psrcodes::TvjComments());
    cboPSR(0)->setCurrentIndex(-1);
    if (!qormod::PSRComment1.isEmpty())
        cboPSR(0)->setCurrentIndex(psrcodes::FindEntry(psrcodes::TvjComments(), qormod::PSRComment1));
}

// Gives 32 positions in the order Encode takes them: entry 13 is Term 2 French Writing, entry 29
// is Mathematics on the PSR page. A menu without a choice gives -1.
QVector<int> frmPRCard::Positions() const
{
    QVector<int> p;
    for (int i = 0; i <= 26; ++i)
        p << cboTFenmark(i)->currentIndex();
    for (int k = 0; k <= 4; ++k)
        p << cboPSR(k)->currentIndex();
    return p;
}

void frmPRCard::cmdOK_Action()
{
    const QString district = qormod::District;
    const bool primary = SameText(qormod::CustomDefault, QStringLiteral("Primary"));
    // HRNA and TVJ comments belong to primary classes only. Another class in these districts
    // stores just the grade and year.
    const bool hrna = SameText(district, QStringLiteral("hrna")) && primary;
    const bool tvj = SameText(district, QStringLiteral("tvj")) && primary;
    // The text is matched whole but without regard to case. If the list has no such entry,
    // findText gives -1 and the menu stays empty.
    const auto fillEmpty = [](QComboBox* c) {
        if (c->currentIndex() < 0)
            c->setCurrentIndex(c->findText(psrcodes::NoComment, Qt::MatchFixedString));
    };

    // The HRNA pair is checked before anything is stored, so a refused OK followed by
    // Cancel leaves the student as it was.
    if (hrna) {
        fillEmpty(cboPSR(0));
        fillEmpty(cboPSR(1));
        const QString refusal = psrcodes::HrnaRefusal(cboPSR(0)->currentText(), cboPSR(1)->currentText());
        // The window stays open with the filled-in entries showing, so the teacher can correct the
        // pair and press OK again.
        if (!refusal.isEmpty()) {
            MsgBox(refusal);
            return;
        }
    }

    qormod::PSRGrade = ItemText(cboGrade, cboGrade->currentIndex());
    qormod::PSRYear = ItemText(CBOYear, CBOYear->currentIndex());
    if (SameText(district, QStringLiteral("fenmark"))) {
        // Only a window that showed the statements holds the student's codes; any other
        // leaves the stored line alone rather than wiping it.
        if (fenmarkLists) {
            // Fenmark codes live in comments 3 and 4, so texts left in the first two are removed.
            qormod::PSRComment1.clear();
            qormod::PSRComment2.clear();
            const psrcodes::Lines lines = psrcodes::Encode(Positions(), KChild);
            qormod::PSRComment3 = lines.line3;
            qormod::PSRComment4 = lines.line4;
        }
    } else if (hrna) {
        qormod::PSRComment2 = ItemText(cboPSR(1), cboPSR(1)->currentIndex());
        qormod::PSRComment1 = ItemText(cboPSR(0), cboPSR(0)->currentIndex());
    } else if (tvj) {
        // TVJ has no check that can refuse, so the empty menu is filled only at the point of
        // storing.
        fillEmpty(cboPSR(0));
        qormod::PSRComment1 = ItemText(cboPSR(0), cboPSR(0)->currentIndex());
    }
    // Reached only when the values were taken; Cancel and a refused OK leave ExitSafe as it was.
    qormod::ExitSafe = false;
    accept();
}

void frmPRCard::cmdCancel_Action() { reject(); }

// Character 27 is Escape, which does the same as the Cancel button. The result is false for it as
// for any other key.
bool frmPRCard::Event_KeyDown(const QString& key)
{
    if (key == QString(QChar(27)))
        cmdCancel_Action();
    return false;
}

// Outside Fenmark only the PSR page has lists, so a click on another tab is sent back to page 3.
// That raises the change signal again, and the second pass finds page 3 and stops.
void frmPRCard::SSTab1_Change()
{
    if (!SameText(qormod::District, QStringLiteral("fenmark")) && SSTab1->value() != 3)
        SSTab1->setValue(3);
}

bool frmPRCard::lblTFenmark_MouseDown(int, int, int) { return true; }

// A click on a subject title clears its menu, the way back to no choice that the instructions
// describe.
void frmPRCard::lblTFenmark_MouseUp(int index, int, int) { cboTFenmark(index)->setCurrentIndex(-1); }

bool frmPRCard::lblPSRFenmark_MouseDown(int, int, int) { return true; }

// Works like the term titles. For HRNA and TVJ a menu cleared this way gets the NoComment entry on
// OK.
void frmPRCard::lblPSRFenmark_MouseUp(int index, int, int) { cboPSR(index)->setCurrentIndex(-1); }

// Positions can be copied as they are because menus nine apart hold the same subject's statements.
// All nine rows are copied, also empty ones, so a Term 2 choice is cleared where Term 1 has none.
void frmPRCard::cmdCopyTerm1_Action()
{
    for (int i = 0; i <= 8; ++i)
        cboTFenmark(i + 9)->setCurrentIndex(cboTFenmark(i)->currentIndex());
}

// The same step one term on: menu 13 goes to 22, both French Writing. It takes what the Term 2
// page shows now, including changes not yet stored.
void frmPRCard::cmdCopyTerm2_Action()
{
    for (int i = 9; i <= 17; ++i)
        cboTFenmark(i + 9)->setCurrentIndex(cboTFenmark(i)->currentIndex());
}
