#pragma once
#include "platform/window.h"
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// The classes utilities window: class list files, the schoolwide master file and the
// district attendance file (take in, copy to another disk, send and receive by e-mail), and
// the backup and hidden-folder windows. One group box, shown in place of the rest, copies
// the attendance or schoolwide file to a chosen folder.
class frmImEx : public QDialog, public platform::SingleWindow<frmImEx, true> {
    Q_OBJECT
public:
    QPushButton* cmdBackup = nullptr;
    QGroupBox* fraClassList = nullptr;
    QPushButton* cmdDelClist = nullptr;
    QPushButton* cmdGetEmailedCList = nullptr;
    QGroupBox* fraAttend = nullptr;
    QPushButton* cmdAttendance = nullptr;
    QPushButton* cmdExportAttendance = nullptr;
    QPushButton* cmdGetEmailedAttendance = nullptr;
    QPushButton* cmdEmailAttendance = nullptr;
    QPushButton* cmdHidden = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblTitle = nullptr;
    QGroupBox* fraExportAttendance = nullptr;
    QLabel* lblExportAttendance = nullptr;
    QPushButton* cmdSelectDestination = nullptr;
    QPushButton* cmdCopyFile = nullptr;
    QPushButton* cmdExitExportAttendance = nullptr;
    QGroupBox* fraSchoolwide = nullptr;
    QPushButton* cmdSchoolWide = nullptr;
    QPushButton* cmdExportSchoolwide = nullptr;
    QPushButton* cmdGetEmailedSchoolwide = nullptr;
    QPushButton* cmdEmailSchoolwide = nullptr;

    // The folder the copy group box last chose.
    QString exportpath;

    void cmdBackup_Action();
    void cmdDelClist_Action();
    void cmdGetEmailedCList_Action();
    void cmdAttendance_Action();
    void cmdExportAttendance_Action();
    void cmdGetEmailedAttendance_Action();
    void cmdEmailAttendance_Action();
    void cmdHidden_Action();
    void cmdExit_Action();
    void cmdSelectDestination_Action();
    void cmdCopyFile_Action();
    void cmdExitExportAttendance_Action();
    void cmdSchoolWide_Action();
    void cmdExportSchoolwide_Action();
    void cmdGetEmailedSchoolwide_Action();
    void cmdEmailSchoolwide_Action();
    void Event_Open();
    // Escape closes the window; no key is consumed.
    bool Event_KeyDown(const QString& key);
    // true: the copy group box in place of the main controls; false: back.
    void showFraAtt(bool show);

    QString kind() const { return Attend_Or_Dat; }
    void reject() override;

protected:
    // "Attend" or "Dat": what the copy group box copies.
    QString Attend_Or_Dat;

private:
    friend class platform::SingleWindow<frmImEx, true>;
    frmImEx();
    void ShowCatch(const QString& label, const std::exception& e);
    void OpenCopyBox(const QString& kind);
    void SendByMail(const QString& archiveName);
};
