#pragma once
#include "platform/array.h"
#include "platform/folderitem.h"
#include "platform/window.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

class QAction;
class QProgressBar;

// The class folder window: chooses the data folder, lists the class folders, enters a
// class and carries the class folder utilities and the student files panel.
// One window, made hidden on first use; a new one after the last was closed.
class frmSR1 : public QMainWindow, public platform::SingleWindow<frmSR1, true> {
    Q_OBJECT
public:

    // Student files panel
    QGroupBox* fraStudentFiles = nullptr;
    QPushButton* cmdNewStudent = nullptr;
    QPushButton* cmdTemplate = nullptr;
    QListWidget* lstFiles = nullptr;
    QPushButton* cmdBatchImport = nullptr;
    QPushButton* cmdHeaderEdit = nullptr;
    QPushButton* cmdBtchPrint = nullptr;
    QLabel* lblFlip = nullptr;
    platform::Array<QRadioButton*> OptFlip;
    QPushButton* cmdExportPSR = nullptr;
    QCheckBox* chkSortByGrades = nullptr;

    // Left half
    QPushButton* cmdExit = nullptr;
    QListWidget* lstHidden = nullptr;
    QLabel* lblStReports = nullptr;
    QLabel* lblChooseClass = nullptr;
    QListWidget* lstFolders = nullptr;
    QPushButton* cmdNewClass = nullptr;
    QPushButton* cmdImEx = nullptr;
    QGroupBox* fraFolderUtilities = nullptr;
    QPushButton* cmdRenameClass = nullptr;
    QPushButton* cmdDeleteClass = nullptr;
    QPushButton* cmdClone = nullptr;
    QPushButton* cmdClist = nullptr;
    QPushButton* cmdPass = nullptr;
    QCheckBox* chkCustom = nullptr;
    QPushButton* cmdPrintClass = nullptr;
    QPushButton* cmdEmailClass = nullptr;
    QPushButton* cmdEmailClasslist = nullptr;
    QCheckBox* ChkHidden = nullptr;
    QComboBox* popPath = nullptr;
    QTimer* Timer1 = nullptr;
    QLabel* lblClassPath = nullptr;
    QProgressBar* prgBackup = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdExportClass = nullptr;
    QPushButton* cmdSelectPath1 = nullptr;
    QPushButton* cmdGetEmailed = nullptr;
    QPushButton* cmdGetT1PSR = nullptr;

    // Working properties
    bool IgnoreThis = false;
    QDateTime AttendanceFileDate;
    QDateTime Now;
    bool anon2 = false;
    bool DirectToPrint = false;
    int findtilde = 0;
    QString tempLACESL;

    // The items of the window's menu bar.
    QAction* FileMenu() const;
    QAction* FileQuit() const;

    // Student files panel
    void cmdNewStudent_Action();
    void cmdTemplate_Action();
    void lstFiles_Change();
    // The Delete key in the student list: deletes the student it stands on, after the question.
    void lstFiles_Delete();
    void cmdBatchImport_Action();
    void cmdHeaderEdit_Action();
    void cmdBtchPrint_Action();
    void OptFlip_Action(int index);
    void cmdExportPSR_Action();
    void chkSortByGrades_Action();
    void cmdGetT1PSR_Action();
    // Fills lstFiles from the class list in its display order.
    void ShowStudentList();
    // Captions and enables the PSR export button for the class's district, type and term.
    void CheckPSRbuttonText();

    // Class folders
    void cmdExit_Action();
    void lstFolders_Change();
    void cmdNewClass_Action();
    void cmdImEx_Action();
    void cmdRenameClass_Action();
    void cmdDeleteClass_Action();
    void cmdClone_Action();
    void cmdClist_Action();
    void cmdPass_Action();
    void chkCustom_Action();
    void cmdPrintClass_Action();
    void cmdEmailClass_Action();
    void cmdEmailClasslist_Action();
    void ChkHidden_Action();
    void popPath_Change();
    void Timer1_Action();
    void cmdUpdate_Action();
    void cmdExportClass_Action();
    void cmdSelectPath1_Action();
    void cmdGetEmailed_Action();
    // The steps of the buttons and the pick that follow the backups they wait for.
    void EnterClass(const QString& picked);
    void RenameClass();
    void DeleteClass();
    void GetEmailedClass();
    void ImportClassFolder();
    void Event_Open();
    bool Event_KeyDown(const QString& key);

    // What reading the class list came to.
    enum class ListOutcome { Read, NotRead, ConversionRequested };
    ListOutcome ListFolders();
    // Converts the picked version-3 class; true when the whole class was converted.
    bool AutoConvert(bool lacesl, QString& note);
    void reset();
    void GetClasses();
    void NewClassCreate();
    void CloneClassList(int mode);
    void CheckForFinalFineArts();
    void BackupClassFolder();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class platform::SingleWindow<frmSR1, true>;
    frmSR1();
    void Layout();
    void CreateControls();
    void FillDataFolderList();
    void ShowClassButtons(bool visible);
    void EnableStudentButtons(bool enabled);
    void ClearClassDisplay();
    void DeleteMissingListClass(const QString& className);
    // Report files of the class just opened that its class list does not list (taken back from
    // the Trash): the teacher is asked, naming them, and Yes lists them again.
    void OfferStrayStudents(const platform::FolderItem& classFolder);
    void AttendanceFileCheck();
    void ShowCatch(const QString& label, const std::exception& e);
    void SelectDataFolderRow(int row);

    bool FirstTime = false;
    QString SvClassPath;
    QString SvCommentsPath;
    QString foldername;
    // The unreadable class folder names last reported.
    QStringList unreadableShown;
};
