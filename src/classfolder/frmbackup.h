#pragma once
#include "platform/array.h"
#include "platform/window.h"
#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

// The class backup window: lists the classes that have backups in Q4BAK beside the Classes
// folder, lists one class's backups by the time they were made, restores one as a new class
// folder ("BAK" + the class name) or, after a shift-click, deletes a class's backups. One
// instance, made on first use; each opening is a new one.
class frmBackup : public QDialog, public platform::SingleWindow<frmBackup, true> {
    Q_OBJECT
public:
    QLabel* Label1 = nullptr;
    QLabel* lblInstr = nullptr;
    QListWidget* lstFolders = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* lstClasses = nullptr;
    platform::Array<QPushButton*> cmdOK = platform::Array<QPushButton*>(1);

    void Event_Open();
    // Escape closes the window; no key is reported as handled.
    bool Event_KeyDown(const QString& key);
    void lstFolders_Change();
    void lstClasses_Change();
    void cmdOK_Action(int index);

protected:
    QString BUPath;
    QString C;
    bool DeleteMe = false;
    QString SelectedFolder;
    void GetFolders();

private:
    friend class platform::SingleWindow<frmBackup, true>;
    frmBackup();
    void Restore();
    void DeleteBackups();
    // The shift key was down for the click that chose the class row.
    bool shiftClick = false;
};
