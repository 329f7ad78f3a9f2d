#pragma once
// The report print window: previews one student's report card, or a ticked batch of the
// class, and prints it. One class over several files: form, opening, printing and batch
// runs, preview and zoom, report options.
#include "platform/array.h"
#include "platform/window.h"
#include "printing/attendance.h"
#include "printing/batchlist.h"
#include "printing/previewpane.h"
#include "printing/reportdata.h"
#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QList>
#include <QSet>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class frmReportPrint;

namespace printing {
class PreviewReport;
class PrintJob;
}

// A filled panel with a one-point bevelled edge.
class BevelRect : public QFrame {
public:
    BevelRect(QWidget* parent, const QColor& fill, const QColor& dark, const QColor& light);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill, dark, light;
};

class frmReportPrint : public QDialog, public platform::SingleWindow<frmReportPrint, true> {
public:
    // The controls, in the order they are made.
    BevelRect* RectInfo = nullptr;
    QLabel* lblPage = nullptr;
    BevelRect* RectPagelbl = nullptr;
    QLabel* lblPageNo = nullptr;
    QGroupBox* fraGraphic = nullptr;
    QCheckBox* chkLogo = nullptr;
    QPushButton* cmdLogo = nullptr;
    QPushButton* cmdSetZoom = nullptr;
    platform::Array<QPushButton*> cmdConfirm{platform::Array<QPushButton*>(2)};
    QPushButton* cmdExit = nullptr;
    platform::Array<QPushButton*> cmdbutton{platform::Array<QPushButton*>(4)}; // members 0, 1 and 4
    QPushButton* cmdSettings = nullptr;
    QCheckBox* chkRemBlanks = nullptr;
    platform::Array<QPushButton*> cmdCheckClear{platform::Array<QPushButton*>(1)};
    QCheckBox* chkConfirm = nullptr;
    QGroupBox* Frame1 = nullptr;
    platform::Array<QRadioButton*> optFormat{platform::Array<QRadioButton*>(6)}; // members 1 to 6
    QLabel* lblStudent = nullptr;
    QLabel* lblChooseStudent = nullptr;
    QTreeWidget* lstFiles = nullptr;
    QPushButton* cmdReportFont = nullptr;
    QLabel* lblFont = nullptr;
    QLabel* lblcustom = nullptr;
    QPushButton* cmdSetup = nullptr;
    BevelRect* Rectangle1 = nullptr;
    QLabel* lblFSize = nullptr;
    QLabel* lblFName = nullptr;
    PreviewCanvas* Canvas1 = nullptr;
    QScrollBar* vScroll = nullptr;
    QScrollBar* hScroll = nullptr;
    QFrame* Placard1 = nullptr;
    QLabel* lblBreak = nullptr;
    QComboBox* cboBreak = nullptr;
    QCheckBox* chkHideGrades = nullptr;
    QCheckBox* chkAttendance = nullptr;
    QLineEdit* txtscale = nullptr;
    QLabel* StaticText8 = nullptr;
    QWidget* UpDownArrows1 = nullptr;

    // The run's working state.
    qint32 wf = 0;
    qint32 whichst = 0;
    qint32 pages = 0;
    qint32 page = 0;
    bool removeblanks = false;
    bool firsttime = false;
    bool batch = false;
    bool batchcancel = false;
    bool confirmprint = false;
    // The pictures of the pages of the report laid out last, as many as are laid out: only the
    // page shown is drawn, the others are null pictures until they are shown.
    QList<QImage> buffer;
    double scale = 0;
    bool IgnoreCBaseTemp = false;
    bool IgnoreCBase = false;
    QString Breaktopic;
    printing::Attendance attendance;
    printing::GradeLookup grades;
    QSet<QString> notices; // what the drawing has told the teacher since the window opened

    // Pixels per point of the page pictures: sharp at every zoom step.
    static constexpr double PictureResolution = 2.0;

    void Event_Open();
    bool Event_KeyDown(const QString& key);
    void Event_Close();

    // Pages, printing and batch runs.
    void cmdbutton_Action(int index);
    void cmdConfirm_Action(int index);
    void chkConfirm_Action();
    void cmdCheckClear_Action(int index);
    void lstFiles_CellAction(int row, int column);
    void lstFiles_Change();
    void DistrictPrint(int mode);
    void PgNo();
    void PrStudentName();

    // Preview.
    void SetPreviewSize();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    void cmdSetZoom_Action();
    void Canvas1_Paint();
    bool Canvas1_MouseDown(int x, int y);
    void Canvas1_MouseDrag(int x, int y);
    void Canvas1_MouseUp(int x, int y);
    void Canvas1_MouseEnter();
    void Canvas1_MouseExit();
    void vScroll_ValueChanged();
    void hScroll_ValueChanged();

    // Options and display switches.
    void chkLogo_Action();
    void cmdLogo_Action();
    void cmdSettings_Action();
    void chkRemBlanks_Action();
    void optFormat_Action(int index);
    void cmdSetup_Action();
    void cmdReportFont_Action();
    void cmdExit_Action();
    void cboBreak_Change();
    void chkHideGrades_Action();
    void chkAttendance_Action();

    // The batch list's rows as the batch rules see them.
    QList<printing::BatchRow> BatchRows() const;
    // Where the preview page sits in the canvas: the scroll offsets in page points.
    QPoint PreviewOffset() const;

    // Gives the current student a grade record in Grades.rec when the class has none.
    void CheckRecordDB();
    // True once the report shown is laid out whole: pages is then its page count, else the
    // pages laid out so far.
    bool PagesCounted() const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class platform::SingleWindow<frmReportPrint, true>;
    frmReportPrint();
    ~frmReportPrint() override;
    void Layout();
    void CreateControls();
    void CreateControls2();
    void SingleStudentSetup();
    void BatchSetup();
    void OpenTurn();
    void OpenSteps();
    void MakeReport(int mode);
    void Redraw();
    void ShowPreview();
    void SetCustomLabel(const QString& text);
    void ShowCatch(const QString& label, const std::exception& e);
    // Loads batch row row (steps of a run) and its report settings; false when the
    // student's report could not be loaded, so the run passes the student by.
    bool LoadBatchRow(int row);
    // Loads the first row from row from on that takes part and whose report loads; -1 when
    // none is left. Moves whichst past the rows it tried.
    int LoadNextBatchRow(int from);
    void UseStudentSettings();
    void ShowStudentFont();
    void GatherAttendance();
    // A batch with no student loaded (before, between or after runs): the preview shows the
    // card with nobody's name, marks or IDs on it.
    bool NobodyShown() const;
    void DirectRun();
    void StartConfirmedRun();
    void GetNextStudent();
    void EndConfirmedRun();
    void EndDirectRun();
    // A printer for a job of this window; null when the teacher cancelled.
    std::unique_ptr<QPrinter> NewPrinter(bool ask);
    void FinishBatchJob();
    void Zoom(double newScale);
    // A long report's pages after the first are laid out in steps between the window's events,
    // once the window has painted; the page count shows when the last step is done.
    void StartLayoutSteps();
    void LayoutStep();
    // Takes in the pages laid out since, as null pictures; once the report is counted, every
    // picture is drawn again where its last page was balanced, which may have changed others.
    void TakePages();
    void SetFormatCaptions();
    void SetChecked(QCheckBox* box, bool value);
    // What the teacher asks of the window runs in turns. Asked while a turn is under way, from
    // an event loop within it (a dialog, a message, a batch run's look at the events), it waits
    // and runs once the turn is over, in order: nothing frees or re-enters what runs. Asked on
    // the turn's own stack (a control the turn set), it runs at once.
    void Act(std::function<void()> action);
    void TakeTurns();
    // A press on a page button or Print; "STOP Printing" only marks the run stopped, at once.
    void cmdbutton_Press(int index);
    int turns = 0;
    int turnLevel = 0;
    bool eventsLetIn = false;
    bool closeWaiting = false;
    QList<std::function<void()>> waiting;

    // The preview canvas, its bars and corner square.
    std::unique_ptr<printing::PreviewPane> pane;
    // The report the preview shows, laid out; its pages are drawn from it as they are shown.
    std::unique_ptr<printing::PreviewReport> laidOut;
    QTimer* layoutSteps = nullptr;
    // The print job a batch run prints into, open from its first report to the run's end.
    std::unique_ptr<QPrinter> batchPrinter;
    std::unique_ptr<printing::PrintJob> batchJob;
    bool batchRunning = false;
    bool guardingTemplates = false;
    // A student was taken out of the class list: the class folder window reloads it once
    // this window has closed (not before, while the batch list still holds the old rows).
    bool studentRemoved = false;
    // A class without a report layout is told so once per opening for the preview and once
    // per print or batch run, never at every redraw.
    bool noLayoutPreviewTold = false;
    bool noLayoutPrintTold = false;
};
