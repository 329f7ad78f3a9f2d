#pragma once
#include "platform/folderitem.h"
#include "platform/window.h"
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

// The import window. qormod::anon holds its mode when it is made: 0 imports a comment base
// and 1 an overview folder from a data tree the teacher picks, 2 picks a class list file for
// a new class, 5 one for new students of the open class (it then works as 2), 3 deletes
// class list files. In the class list choice closing leaves the answer: after OK the chosen
// file's path in qormod::anons and in qormod::anon 2 (the file lies in the program folder's
// data tree) or 3; after Exit or Escape anons empty and anon 0. One instance, made on first
// use; a new one once the last has closed.
class frmCB1BImport : public QDialog, public platform::SingleWindow<frmCB1BImport, true> {
    Q_OBJECT
public:
    QLabel* lblTitle = nullptr;
    QLabel* lblCB = nullptr;
    QLabel* lblList = nullptr;
    QListWidget* lstCB = nullptr;
    QLabel* lblFrom = nullptr;
    QComboBox* popPath = nullptr;
    QPushButton* cmdEject = nullptr;
    QPushButton* cmdEject2 = nullptr;
    QPushButton* cmdGetFolder = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAll = nullptr;
    QPushButton* cmdExit = nullptr;
    QTimer* Timer1 = nullptr;

    void lstCB_Change();
    void cmdOK_Action();
    void cmdExit_Action();
    void popPath_Change();
    void Timer1_Action();
    void cmdGetFolder_Action();
    void cmdAll_Action();
    void Event_Open();
    // Escape leaves as Exit does; no key is reported as handled.
    bool Event_KeyDown(const QString& key);

protected:
    qint32 ImportCB = 0;
    // The data tree the class list files come from; null while there is none.
    platform::FolderItem Destfolder;
    bool skip = false;
    // The rows of popPath before the volumes': the teacher's own class lists and the program folder's.
    int dataRows = 1;
    QString C;
    QString OV;
    // The file of the chosen row (OV is its name without ".txt").
    QString OVFile;
    QString NewCommentBase;
    QString NewOV;
    QString OVPath;

private:
    friend class platform::SingleWindow<frmCB1BImport, true>;
    frmCB1BImport();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void getfilelist();
    void ReadFolder();
    // The pick of a comment base or an overview folder, with the clash test.
    void PickImport(const QString& row);
    void ImportCommentBase();
    void ImportOverview();
    // Refuses an import from the very folder it would go into.
    bool ImportIntoItself(const platform::FolderItem& source, const platform::FolderItem& local);
    // Fills popPath with the class list folder rows, leaving no row selected.
    void FillPathRows();
    // Selects a row of popPath; its change handling runs even when the row was selected.
    void SelectPathRow(int row);
    // cmdOK as it stands while no row is picked: the mode's own caption, disabled.
    void ShowNoPick();
    // The empty list's two rows, disabled.
    void ShowNoClassLists();
};
