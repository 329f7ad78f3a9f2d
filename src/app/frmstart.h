#pragma once
#include "platform/httpget.h"
#include "services/update/downloads.h"
#include "services/update/versions.h"
#include "platform/window.h"
#include <QMainWindow>
#include <QStringList>
#include <functional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The start window: the first window of the program. Making it runs the start-up; it then
// offers the main buttons behind the master-password gate, the Screen menu and the ways to quit.
// The online steps of the start-up (the update check, the updater, the Fenmark logo) run beside
// the window once it has painted, its buttons enabled, and what they show waits until the
// window is shown with no dialog over it.
class frmstart : public QMainWindow, public platform::SingleWindow<frmstart> {
    Q_OBJECT
public:
    // The 15 schools of the Alderbrook format's school chooser, in their fixed order.
    static QStringList AlderbrookSchools();

    QLabel* lblversion = nullptr;
    QLabel* picQor = nullptr;
    QPushButton* cmdCBase = nullptr;
    QPushButton* cmdReports = nullptr;
    QPushButton* cmdOverviews = nullptr;
    QPushButton* cmdUtilities = nullptr;
    QPushButton* cmdAbout = nullptr;
    QPushButton* cmdQuit = nullptr;
    QLabel* lblCorvant = nullptr;
    QGroupBox* fraAlderbrookSchool = nullptr;
    QComboBox* cboAlderbrook = nullptr;
    QPushButton* cmdUpdates = nullptr;
    QPushButton* cmdTutorials = nullptr;
    QLabel* lblRestore = nullptr;

    void cmdCBase_Action();
    void cmdReports_Action();
    void cmdOverviews_Action();
    void cmdUtilities_Action();
    void cmdAbout_Action();
    void cmdQuit_Action();
    void cboAlderbrook_Change();
    void cmdUpdates_Action();
    void cmdTutorials_Action();

    // True from the making of the window until the start-up steps that wait for its first
    // paint have run (the sweep of leftovers, the spell checker) and the online steps have ended.
    bool StartUpPending() const { return leftoversDue || spellerDue || onlineDue; }
    // An online step's get is under way (its answer not yet taken in).
    bool OnlineGetRunning() const { return SUbeside.Running(); }

    // The items of the installed bar MenuBar1.
    QAction* mScreen() const;
    QAction* FileRestoreScreen() const;
    QAction* FileScreenResolution() const;
    QAction* EditMenu() const;
    QAction* EditSelectAll() const;
    QAction* UntitledMenu0() const;
    QAction* EditClear() const;
    QAction* EditPaste() const;
    QAction* EditCopy() const;
    QAction* EditCut() const;
    QAction* UntitledMenu1() const;
    QAction* EditUndo() const;
    QAction* FileMenu() const;
    QAction* FileQuit() const;

    void AddMenuHandlers();
    void Event_EnableMenuItems();
    bool _FileQuit_Action();
    bool _FileRestoreScreen_Action();
    bool _FileScreenResolution_Action();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void Event_Close();
    void Event_Open();
    void FinishOpen();
    void Check_Pass();
    // The online update: the start-up check, the updater and the Fenmark logo downloads,
    // and the versions list's verdict on the Updates button.
    void AutoUpdateCheck();
    void AutoUpdateUpdater(const QString& offeredVersion);
    void AutoUpdateFenmarkGFX();
    void SUdownloadComplete(const platform::HTTPSocket& socket);
    void SUResult(const QString& version, const QString& info);

    bool NoNetwork = false;
    // The gets of the online steps, on a thread of their own with a socket of their own.
    platform::Beside<> SUbeside;

private:
    friend class platform::SingleWindow<frmstart>;
    frmstart();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    // The master-password gate of the four main buttons: may they go on?
    bool PassGate();
    void ResetUpdatesCaption();
    void ResetTopicArrays();
    // Start-up steps that look at the update files.
    void UpdaterCheck();
    // The online steps, one after the other: each step's get runs beside, and what follows it
    // runs through WhenFree.
    void StartOnline();
    void CheckAnswered(update::Fetched fetched, const platform::HTTPSocket& socket);
    // The versions list as the start-up's get left it, read as the get ends: a window opened
    // before its answer is shown may fetch the list again and remove it.
    struct ListRead {
        bool found = false;
        std::optional<update::VersionLine> line;
        std::optional<update::VersionLine> updater;
    } listRead;
    void FenmarkStep();
    void OnlineDone();
    void FenmarkAnswered(platform::FolderItem target, update::Fetched fetched, const platform::GetEnded& ended);
    // Runs step now if the window is shown with no modal dialog or menu open, else once it is.
    void WhenFree(std::function<void()> step);
    void RunWhenFree();
    void InitializeSpeller();
    void AfterFirstPaint();
    void StopStartUp();
    // The data folders: the kept choice, else the program folder; asks for a folder when the
    // program folder cannot be written or the kept folder is gone. False when the teacher quits.
    bool FindDataFolders();

    bool firstStart = false;
    // This start is the teacher's first: her settings folder held no Qor.ini.
    bool newTeacher = false;
    bool leftoversDue = false;
    bool quitting = false;
    bool painted = false;
    // The spell checker is set up once the window has painted and its dictionary, read beside
    // it, is in.
    bool spellerDue = false;
    // The online steps have not ended; the Fenmark logo is to be fetched among them.
    bool onlineDue = false;
    bool fenmarkDue = false;
    std::function<void()> whenFree;
    QMetaObject::Connection quitHook;
};
