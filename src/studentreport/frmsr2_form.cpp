// The report window's form: controls, geometry and anchors, and its lifetime.
#include "app/menubars.h"
#include "platform/anchors.h"
#include "platform/designfont.h"
#include "platform/groupbox.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "shared/qormod.h"
#include "studentreport/frmsr2.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>

using namespace platform;


namespace {

// The size of most of the window's text: the controls take it from the window, as each font
// set on a control costs a round of font events (and builds a list box's drop-down at once).
constexpr int kPoints = 12;

template <typename W>
W* Place(W* w, int left, int top, int width, int height, int size)
{
    w->setGeometry(left, top, width, height);
    if (size > 0 && size != kPoints)
        w->setFont(DesignFont(QStringLiteral("Helvetica"), size));
    return w;
}

} // namespace

void RoundRectangle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(BorderColor, 1));
    p.setBrush(FillColor);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

frmSR2::frmSR2()
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
}

void frmSR2::Layout()
{
    MenuBar2::instance().Install(*this);
    setWindowTitle(Title);
    setCentralWidget(new QWidget(this));
    centralWidget()->resize(733, 560);
    resize(733, 560 + menuBar()->sizeHint().height());
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void frmSR2::CreateControls()
{
    QWidget* w = centralWidget();
    w->setFont(DesignFont(QStringLiteral("Helvetica"), kPoints));
    auto* anchors = new Anchors(w);
    using A = Anchors;

    cmdTemplate = Bevel(w, QStringLiteral("Create New Student Files from This Template"), 458, 13, 266, 20, 0);
    cmdTemplate->setVisible(false);
    anchors->add(cmdTemplate, A::Top | A::Right);
    fraStudentUtilities = Place(new GroupBox(QStringLiteral("Student Utilities"), w), 11, 161, 116, 148, 12);
    cmdDelete = Bevel(fraStudentUtilities, QStringLiteral("Delete"), 19 - 11, 246 - 161, 100, 40, 0);
    cmdRename = Bevel(fraStudentUtilities, QStringLiteral("Rename"), 19 - 11, 192 - 161, 100, 40, 0);
    cmdcancel = Bevel(w, QStringLiteral("Exit"), 169, 518, 400, 30, 0);
    anchors->add(cmdcancel, A::Left | A::Right | A::Bottom);

    const int fx = 138, fy = 93;
    fraEdReports = Place(new GroupBox(QStringLiteral("Edit Student Report Comments"), w), fx, fy, 459, 384, 12);
    anchors->add(fraEdReports, A::Left | A::Top | A::Right | A::Bottom);
    auto* frame = inReports = new Anchors(fraEdReports);
    lstTOPICS = Place(new QListWidget(fraEdReports), 155 - fx, 136 - fy, 423, 282, 12);
    lstTOPICS->setSelectionMode(QAbstractItemView::SingleSelection);
    lstTOPICS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every row is one line in one font: the list measures one row, not each of them, when
    // the window first shows.
    lstTOPICS->setUniformItemSizes(true);
    frame->add(lstTOPICS, A::Left | A::Top | A::Right | A::Bottom);
    cmdSFOOT = Bevel(fraEdReports, QString(), 169 - fx, 449 - fy, 400, 20, 0);
    frame->add(cmdSFOOT, A::Left | A::Right | A::Bottom);
    cmdSHEAD = Bevel(fraEdReports, QString(), 169 - fx, 110 - fy, 400, 20, 0);
    frame->add(cmdSHEAD, A::Left | A::Top | A::Right);
    lblCount = Place(new QLabel(QStringLiteral("__ checked comments"), fraEdReports), 169 - fx, 426 - fy, 125, 12, 12);
    frame->add(lblCount, A::Left | A::Bottom);
    const int lx = 155, ly = 112;
    fraLACESL = Place(new GroupBox(QStringLiteral("Student Information"), fraEdReports), lx - fx, ly - fy, 423, 46, 12);
    lblLACESLdiv = Place(new QLabel(QStringLiteral("Division:"), fraLACESL), 179 - lx, 133 - ly, 51, 16, 12);
    lblLACESLdiv->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLACESLct = Place(new QLabel(QStringLiteral("Classroom Teacher:"), fraLACESL), 290 - lx, 134 - ly, 123, 15, 12);
    lblLACESLct->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtLACESLdiv = Place(new QLineEdit(fraLACESL), 236 - lx, 130 - ly, 54, 18, 10);
    txtLACESLct = Place(new QLineEdit(fraLACESL), 416 - lx, 130 - ly, 140, 18, 10);
    // The teacher field widens with the window, so its frame widens along.
    frame->add(fraLACESL, A::Left | A::Top | A::Right);
    (new Anchors(fraLACESL))->add(txtLACESLct, A::Left | A::Top | A::Right);
    showfraLACESL(false);
    shaPSRfenmark = Place(new RoundRectangle(fraEdReports), 395 - fx, 419 - fy, 180, 27, 0);
    frame->add(shaPSRfenmark, A::Right | A::Bottom);
    // The button stands on the marker but belongs to the window, so hiding the marker
    // never hides the button.
    cmdTerm3 = Bevel(w, QStringLiteral("PSR Comment - Term 3"), 403, 423, 166, 20, 0);
    cmdTerm3->setEnabled(false);
    anchors->add(cmdTerm3, A::Right | A::Bottom);

    cmdPrint = Bevel(w, QStringLiteral("View or Print"), 618, 160, 100, 96, 0);
    anchors->add(cmdPrint, A::Top | A::Right);
    cmdSaveOnly = Bevel(w, QStringLiteral("Save Report"), 169, 489, 200, 30, 0);
    anchors->add(cmdSaveOnly, A::Left | A::Bottom);
    cmdSaveExit = Bevel(w, QStringLiteral("Save Report, then Exit"), 369, 489, 200, 30, 0);
    // It takes up what the window grows, so the two save buttons span the Exit button below them.
    anchors->add(cmdSaveExit, A::Left | A::Right | A::Bottom);
    lblCL = Place(new QLabel(QStringLiteral("Class Folder:"), w), 363, 55, 102, 16, 12);
    anchors->add(lblCL, A::Left | A::Top | A::Right);
    lblCB = Place(new QLabel(QStringLiteral("Comment Base:"), w), 13, 55, 102, 16, 12);
    lblClass = Place(new QLabel(QStringLiteral("Label:"), w), 363, 71, 355, 16, 12);
    anchors->add(lblClass, A::Left | A::Top | A::Right);
    lblCBase = Place(new QLabel(QStringLiteral("Label:"), w), 13, 71, 343, 16, 12);
    lblStName = Place(new QLabel(QStringLiteral("Label:"), w), 59, 14, 390, 25, 24);
    cmdGrades = Bevel(w, QStringLiteral("Grades"), 618, 264, 100, 40, 0);
    cmdGrades->setVisible(false);
    anchors->add(cmdGrades, A::Top | A::Right);
    const char* captions[] = {"<<", ">>"};
    const char* tips[] = {"Previous student", "Next student"};
    const int lefts[] = {459, 693};
    for (int i = 0; i <= 1; ++i) {
        cmdNextStu(i) = Bevel(w, QString::fromLatin1(captions[i]), lefts[i], 36, 30, 18, 0);
        cmdNextStu(i)->setFont(DesignFont(QStringLiteral("Helvetica"), 12, true));
        cmdNextStu(i)->setToolTip(QString::fromLatin1(tips[i]));
        cmdNextStu(i)->setAccessibleName(QString::fromLatin1(tips[i]));
        anchors->add(cmdNextStu(i), A::Top | A::Right);
        connect(cmdNextStu(i), &QPushButton::clicked, this, guarded([this, i] { cmdNextStu_Action(i); }));
    }
    lstStudents = Place(new QComboBox(w), 492, 36, 197, 22, 12);
    lstStudents->setToolTip(QStringLiteral("Select another student"));
    lblStudents = NameByHiddenLabel(lstStudents, QStringLiteral("Student"));
    anchors->add(lstStudents, A::Top | A::Right);

    auto on = [this](QPushButton* b, void (frmSR2::*handler)()) {
        connect(b, &QPushButton::clicked, this, guarded([this, handler] { (this->*handler)(); }));
    };
    on(cmdTemplate, &frmSR2::cmdTemplate_Action);
    on(cmdDelete, &frmSR2::cmdDelete_Action);
    on(cmdRename, &frmSR2::cmdRename_Action);
    on(cmdcancel, &frmSR2::cmdcancel_Action);
    on(cmdSFOOT, &frmSR2::cmdSFOOT_Action);
    on(cmdSHEAD, &frmSR2::cmdSHEAD_Action);
    on(cmdTerm3, &frmSR2::cmdTerm3_Action);
    on(cmdPrint, &frmSR2::cmdPrint_Action);
    on(cmdSaveOnly, &frmSR2::cmdSaveOnly_Action);
    on(cmdSaveExit, &frmSR2::cmdSaveExit_Action);
    on(cmdGrades, &frmSR2::cmdGrades_Action);
    // The keys browse the topics; a click, or Return, opens one, also the one selected already.
    BrowseThenOpen(lstTOPICS, RowOpens::OnSelectionChange, [this] { lstTOPICS_Change(); });
    connect(lstStudents, &QComboBox::currentIndexChanged, this, guarded([this] { lstStudents_Change(); }));

    lstTOPICS->setAccessibleName(QStringLiteral("Topics"));
    lblLACESLdiv->setBuddy(txtLACESLdiv);
    lblLACESLct->setBuddy(txtLACESLct);
    // Top to bottom, each band left to right.
    TabOrder({cmdTemplate, cmdNextStu(0), lstStudents, cmdNextStu(1), cmdRename, cmdDelete, txtLACESLdiv,
              txtLACESLct, cmdSHEAD, lstTOPICS, cmdTerm3, cmdSFOOT, cmdPrint, cmdGrades, cmdSaveOnly, cmdSaveExit, cmdcancel});
    // Every report window is built alike: its smallest usable size is measured once.
    static const QSize usable = [&] {
        anchors->KeepUsable(this);
        return minimumSize();
    }();
    setMinimumSize(usable);
}

void frmSR2::showfraLACESL(bool show)
{
    for (QWidget* c : std::initializer_list<QWidget*>{fraLACESL, lblLACESLdiv, lblLACESLct, txtLACESLdiv, txtLACESLct})
        c->setVisible(show);
}

void frmSR2::ShowCatch(const QString& label, const std::exception& e)
{
    qormod::ShowError(Title + QStringLiteral(": ") + label, e);
}

void frmSR2::keyPressEvent(QKeyEvent* event)
{
    const QString key = KeyString(*event);
    guarded([this, key] { Event_KeyDown(key); })();
    QMainWindow::keyPressEvent(event);
}

void frmSR2::CloseWindow()
{
    closing = true;
    forget(this);
    close();
}

void frmSR2::closeEvent(QCloseEvent* event)
{
    // A close box the window manager adds leaves the window as Exit does.
    if (closing) {
        event->accept();
        return;
    }
    event->ignore();
    guarded([this] { cmdcancel_Action(); })();
}
