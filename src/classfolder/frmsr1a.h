#pragma once
#include "classfolder/newstudents.h"
#include "classfolder/templatelinks.h"
#include "platform/window.h"
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// Adds students or report templates to the open class. The mode comes from the opener:
// qormod::anons (the six student modes), qormod::Anons2 (the class list file) and
// qormod::Tem (templates). The writing is newstudents' work; this window gathers the choices.
// One class over several files: the form (frmsr1a_form.cpp), the set-up and the typed frame
// (frmsr1a.cpp), the list frame (frmsr1a_list.cpp) and template copying (frmsr1a_copy.cpp).
class frmSR1A : public QDialog, public platform::SingleWindow<frmSR1A, true> {
    Q_OBJECT
public:
    // The three choice buttons above the frames.
    std::array<QPushButton*, 3> cmdNew{};
    std::array<QPushButton*, 3> cmdCancel{}; // one per frame

    // A student or template typed by hand, and the comment base choice.
    QGroupBox* fraNewStudent = nullptr;
    std::array<QLabel*, 7> lblNew{};
    std::array<QLineEdit*, 6> txtData{}; // surname, first names, name used, grade, ID, PEN
    QRadioButton* optMale = nullptr;
    QRadioButton* optFemale = nullptr;
    std::array<QLabel*, 1> lblCB{};
    std::array<QListWidget*, 2> lstCBases{}; // 0 typed frame, 1 list frame
    QLabel* lblMessage2 = nullptr;
    std::array<QLabel*, 2> lblCBase{};
    QPushButton* cmdSAVE = nullptr;

    // Students picked from a class list file or the schoolwide master file.
    QGroupBox* fraNewFromSchoolwide = nullptr;
    std::array<QLabel*, 4> lblClInstr{}; // elements 0 and 3
    QTreeWidget* lstMaster = nullptr;
    QLabel* lblNumStudents = nullptr;
    QLabel* lblSelectDiv = nullptr;
    QComboBox* cboSelectDiv = nullptr;
    std::array<QPushButton*, 2> cmdSelect{};
    QPushButton* cmdProceed = nullptr;
    QCheckBox* chkMixed = nullptr;

    // Templates copied from another class.
    QGroupBox* fraCopyTemplate = nullptr;
    QComboBox* cbodir = nullptr;
    QListWidget* lstFromClasses = nullptr;
    QLabel* lblSelect = nullptr;
    QTreeWidget* lstfiles = nullptr;
    QLabel* lblInstr = nullptr;
    QGroupBox* fraLink = nullptr;
    QLabel* lblLinkInstr = nullptr;
    QComboBox* cboLinks = nullptr;
    QCheckBox* chkChangeCBase = nullptr;
    QLabel* lblLinkInstr2 = nullptr;
    QListWidget* lstCbasesCopyTemplate = nullptr;
    QPushButton* cmdOKCopyTemplate = nullptr;

    bool FromTemStudent = false;
    QString NewCommentBase;
    QString CLPath;
    QString TemplateName;
    qint32 TemNum = 0;
    QString FromTemplateClassPath;
    QString FromTemplateClass;

    void Event_Open();
    bool Event_KeyDown(const QString& key);
    void NewStudent(int index);
    void cmdNew_Click(int index);
    void cmdCancel_Action(int index);

    // The typed frame.
    void txtData_GotFocus(int index);
    bool txtData_KeyDown(int index, const QString& key);
    void txtData_LostFocus(int index);
    void optMale_Action();
    void optFemale_Action();
    void lstCBases_Change(int index);
    void SaveEnable();
    void GetCbase(int index);
    void SetupCreateNewTemplate();
    void cmdSAVE_Action();

    // The list frame.
    void ReadMaster();
    void GetDivisions();
    void CreateCLStudentList();
    void lstMaster_CellAction();
    void cboSelectDiv_Change();
    void cmdSelect_Action(int index);
    void chkMixed_Action();
    void CountChecks();
    void cmdProceed_Action();

    // Template copying.
    void SetUpCopyTemplate();
    void cbodir_Change();
    void lstFromClasses_Change();
    void lstfiles_CellAction();
    void chkChangeCBase_Action();
    void lstCbasesCopyTemplate_Change();
    void cmdOKCopyTemplate_Action();

    // The ticked rows of a check-box list.
    static QList<int> Ticked(const QTreeWidget* list);

protected:
    // Escape, Cancel and the close box ask before a typed student is dropped.
    void closeEvent(QCloseEvent* event) override;

private:
    friend class platform::SingleWindow<frmSR1A, true>;
    frmSR1A();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void Anchor();

    QString mode;       // the student mode read at opening
    bool firsttime = false;
    bool noclick = false;
    bool listing = false; // ticks set by the program, counted once at the end
    // The listed students, row r standing for candidates[r].
    QList<newstudents::Candidate> candidates;
    newstudents::TemplateLinks links;

    bool IsMode(const QString& name) const;
    // Is the schoolwide master file there? Says so when it is not.
    bool MasterFileFound();
    // Fills lstMaster from the master file (false, after the message, when it is missing);
    // mixed shows the names in mixed case.
    bool FillFromMaster(bool mixed);
    void ListCandidates(bool mixed);
    void ShowFrame(QGroupBox* frame);
    // The template mode's first stage shows its three buttons alone: the window fits them,
    // and takes its size and limits back when a frame shows.
    void ShowChoicesOnly();
    QSize withFrames;   // the window's size before the choices stage (none outside it)
    QSize usableLeast;  // its minimum size then
    void SetGender(QRadioButton* on);
    void Finish();
    bool saved = false; // the student is written: closing drops nothing
    void ShowCatch(const QString& context, const std::exception& e);
};
