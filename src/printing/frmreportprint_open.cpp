// The report print window's opening in its three modes.
#include "platform/folderitem.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "printing/frmreportprint.h"
#include "printing/printsettings.h"
#include "printing/previewgeometry.h"
#include "settings/pagesetup.h"
#include "settings/profile.h"
#include "settings/reportsettings.h"
#include "shared/qormod.h"
#include "shared/table.h"
#include "studentreport/frmsr2.h"
#include "studentreport/reportloader.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using platform::SameText;

// Prepares the report print window and draws its first preview. The whole opening runs as one turn
// through Act, so an action asked for from a dialog it shows waits until it is over. OpenTurn sets
// the starting state, and OpenSteps picks single student or batch from qormod::anon, fills the
// controls and draws. Both set-ups leave the student, the settings entry and the batch flag in
// shared state, which the attendance lookup and the drawing then read, so they must come first.
void frmReportPrint::Event_Open()
{
    Act([this] { OpenTurn(); });
}

// Raises firsttime before a control is touched, because most option handlers return at once while
// it is set; the first paint of the canvas lowers it again. If a step throws, the error is shown,
// the steps after it are skipped and the wait cursor is still taken off.
void frmReportPrint::OpenTurn()
{
    firsttime = true;
    setCursor(Qt::WaitCursor);
    pages = 1;
    page = 1;
    // The preview size, the drawing and the printer all dereference this set-up, so a default one
    // is put in place when there is none.
    if (qormod::PageSetup.IsNil())
        qormod::PageSetup = qormod::New<QPageLayout>(qormod::DefaultPageSetup());
    try {
        OpenSteps();
        // The teacher mostly prints.
        cmdbutton(4)->setFocus();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("open"), e);
    }
    unsetCursor();
}

void frmReportPrint::OpenSteps()
{
    const QString district = qormod::District;
    const bool fenmark = SameText(district, QStringLiteral("fenmark"));
    qormod::ReportIniGetItems();
    if (fenmark) {
        lblBreak->hide();
        cboBreak->hide();
    }
    if (qormod::Custom) {
        const printing::DistrictFormat format = printing::DistrictFormatFor(district, qormod::LACESL);
        if (!format.label.isEmpty())
            SetCustomLabel(format.label);
        if (format.shiftClickTip)
            chkAttendance->setToolTip(QStringLiteral("Shift Click to select attendance for this student."));
        if (format.attendanceBox) {
            chkAttendance->show();
            // With the box disabled and unticked, GatherAttendance looks nothing up and MakeReport
            // passes no attendance on.
            if (!printing::AttendanceFileFound(format)) {
                chkAttendance->setEnabled(false);
                chkAttendance->setChecked(false);
                chkAttendance->setText(QStringLiteral("No Attendance File"));
            }
        }
        grades.LoadRecordDB();
        if (SameText(district, QStringLiteral("pellow")))
            chkHideGrades->show();
    }

    // 0 and 2 show one student, 1 shows the class list. Any other value sets up neither and goes
    // on with batch as it stands.
    switch (qormod::anon) {
    case 0:
        SingleStudentSetup();
        break;
    case 2:
        IgnoreCBase = true;
        if (printing::GetStudentData(true, windowTitle() + QStringLiteral(": GetStudentData"))
            == printing::StudentData::Deleted) {
            qormod::Student.clear();
            // Kept until Event_Close, which then leaves "refresh" in qormod::anons.
            studentRemoved = true;
        }
        SingleStudentSetup();
        break;
    case 1:
        BatchSetup();
        break;
    default:
        break;
    }

    if (IgnoreCBase || (qormod::Custom && fenmark)) {
        lblBreak->hide();
        cboBreak->hide();
    } else if (!batch) {
        // The list is "none" followed by one entry for each topic row, so three topics give four
        // entries with "none" chosen.
        cboBreak->clear();
        cboBreak->addItem(QStringLiteral("none"));
        if (frmSR2::exists())
            for (int i = 0; i < frmSR2::instance()->lstTOPICS->count(); ++i)
                cboBreak->addItem(printing::BreakTopicTitle(frmSR2::instance()->lstTOPICS->item(i)->text()));
        cboBreak->setCurrentIndex(0);
    }

    if (!qormod::Custom) {
        // The format doubles as the index of an option button, and those run from 1 to 6; a stored
        // 0 or 7 becomes 1.
        if (qormod::PrintFormat < 1 || qormod::PrintFormat > 6)
            qormod::PrintFormat = 1;
        SetFormatCaptions();
        optFormat(qormod::PrintFormat)->setChecked(true);
        wf = qormod::PrintFormat;
        // The logo box is ticked only when there is a picture path and logos are switched on;
        // without a path it cannot be ticked at all.
        const QString graphic = qormod::QorProfile.IsNil() ? QString() : qormod::QorProfile->GraphicPath;
        if (!graphic.isEmpty() && qormod::GraphicIncluded)
            chkLogo->setChecked(true);
        if (graphic.isEmpty())
            chkLogo->setEnabled(false);
    } else {
        for (QWidget* c : std::initializer_list<QWidget*>{Frame1, fraGraphic, cmdLogo, chkLogo, cmdSettings})
            c->hide();
        for (QWidget* c : std::initializer_list<QWidget*>{lblcustom, lblFName, lblFSize, Rectangle1, lblFont,
                                                          cmdReportFont, cmdSetup})
            c->show();
        // This lies outside the range of the six option buttons, which are hidden below.
        wf = 9;
        printing::UseStudentFont(removeblanks);
        ShowStudentFont();
        for (int i = 1; i <= 6; ++i)
            optFormat(i)->hide();
    }
    if (qormod::TempReportBlanks)
        chkRemBlanks->setChecked(true);
    qormod::tbl = qormod::New<table>();
    // A missing profile, or a default zoom of zero or less, gives 1.0.
    scale = qormod::QorProfile.IsNil() || qormod::QorProfile->DefaultZoom <= 0 ? 1.0 : qormod::QorProfile->DefaultZoom;
    // Must come before SetPreviewSize, which takes the zoom from this text and not from scale.
    txtscale->setText(printing::ZoomText(scale));
    SetPreviewSize();
    GatherAttendance();
    // Mode 0 draws the preview, mode 1 prints. Attendance is gathered before, because drawing only
    // takes over days already found.
    DistrictPrint(0);
    PgNo();
}

// Takes name, gender and settings entry from the class arrays at WhichStudent, which must already
// point at the student.
void frmReportPrint::SingleStudentSetup()
{
    batch = false;
    for (QWidget* c : std::initializer_list<QWidget*>{lblChooseStudent, lstFiles, cmdCheckClear(0), cmdCheckClear(1),
                                                      chkConfirm})
        c->hide();
    const qint32 w = qormod::WhichStudent;
    qormod::Student = qormod::StudentFirstname(w) + QLatin1Char(' ') + qormod::StudentSurname(w);
    qormod::Sex = qormod::StudentGender(w);
    setWindowTitle(QStringLiteral("Quorlane - Print/View Report ") + qormod::Student);
    cmdbutton(4)->setText(QStringLiteral("Print Report"));
    qormod::INIdex = printing::FindReportEntry(qormod::StudentID(w), true);
}

// Starts with nobody chosen: batch set and the student's name empty is what NobodyShown tests, so
// the first preview is a card without a student and no attendance is looked up.
void frmReportPrint::BatchSetup()
{
    qormod::WhichStudent = 1;
    cmdCheckClear(0)->move(189, 370);
    cmdCheckClear(1)->move(268, 370);
    chkConfirm->move(194, 391);
    lblStudent->move(182, 413);
    lblBreak->hide();
    cboBreak->hide();
    qormod::Student.clear();
    studentreport::ClearReportData();
    qormod::TopicCount = 0;
    // No student is loaded yet: no other student's settings entry may be changed meanwhile.
    qormod::INIdex = 0;
    batch = true;
    // Set by hand, because chkConfirm_Action returns early during the opening and would not copy
    // the tick.
    confirmprint = true;
    for (int i = 0; i <= 2; ++i) {
        cmdConfirm(i)->show();
        cmdConfirm(i)->setEnabled(false);
    }
    // Blank lines and font belong to a student's entry, so StartConfirmedRun enables them once the
    // first student is loaded.
    chkRemBlanks->setEnabled(false);
    cmdReportFont->setEnabled(false);
    setWindowTitle(QStringLiteral("Batch Print Student Reports: ") + qormod::QorClass);
    {
        const QSignalBlocker blocker(lstFiles);
        // The class folder window's rows, in its order: row r is MasterList entry r + 1.
        const QStringList rows = qormod::CListDisplayRows();
        // One row is made for each student even if the display list is shorter, since a row's
        // position gives the student: row 0 is student 1.
        for (int i = 1; i <= qormod::StudentCount; ++i) {
            auto* item = new QTreeWidgetItem(lstFiles);
            item->setText(0, QStringLiteral(" "));
            item->setCheckState(0, Qt::Unchecked);
            if (i - 1 < rows.size()) {
                item->setText(1, rows.at(i - 1));
                // The tick cell is read out by the student it prints.
                item->setData(0, Qt::AccessibleTextRole, rows.at(i - 1));
            }
        }
    }
    cmdbutton(4)->setText(QStringLiteral("Print Checked Reports"));
    const platform::FolderItem folder = studentreport::ClassFolder();
    const platform::FolderItem heading =
        folder.IsNull() ? platform::FolderItem() : folder.Child(QStringLiteral("Heading.txt"));
    // Without a heading file the reports print without a heading.
    if (heading.IsNull() || !heading.Exists())
        platform::MsgBox(QStringLiteral("File Error - Heading.txt"));
    studentreport::ReadHeading();
    qormod::HeaderText.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    chkConfirm->setChecked(true);
}

// Puts the number before the name, as in "3. " and the name of format 3. Called again after the
// settings dialog, which may have changed the names.
void frmReportPrint::SetFormatCaptions()
{
    for (int i = 1; i <= 6; ++i)
        optFormat(i)->setText(QString::number(i) + QStringLiteral(". ") + qormod::FormatName(i));
}

void frmReportPrint::ShowStudentFont()
{
    lblFName->setText(qormod::TempReportFont);
    lblFSize->setText(qormod::TempReportFontSize);
}
