#pragma once
#include "commentbase/batchimport.h"
#include "platform/array.h"
#include "platform/window.h"
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The batch import window: copies one topic's comments from the students of a source class
// into the students of the open class with the same student ID. Opened modally from the class
// folder window; one instance, made on first use, a new one after it has closed.
class frmBtchI : public QDialog, public platform::SingleWindow<frmBtchI, true> {
    Q_OBJECT
public:
    QLabel* lblTitle = nullptr;
    QGroupBox* fraFrom = nullptr;
    QLabel* lbl1 = nullptr;
    QComboBox* popPath = nullptr;
    QPushButton* cmdNewFolder = nullptr;
    QPushButton* cmdEject = nullptr;
    QLabel* lblFromClass = nullptr;
    QListWidget* lstFromClasses = nullptr;
    QLabel* lblFromCbase = nullptr;
    QListWidget* lstFromCBase = nullptr;
    platform::Array<QLabel*> lblStudents = platform::Array<QLabel*>(1);
    QPlainTextEdit* txtfromstudents = nullptr;
    QLabel* lblFromTopic = nullptr;
    QListWidget* lstFromTopics = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdExit = nullptr;
    QGroupBox* FraTo = nullptr;
    QLabel* lblToCBase = nullptr;
    QPlainTextEdit* txttocbase = nullptr;
    QPlainTextEdit* txtToStudents = nullptr;
    QTimer* Timer1 = nullptr;

    // The working state; the window mirrors it.
    batchimport::BatchImport state;

    void cmdOK_Action();
    void cmdExit_Action();
    void Timer1_Action();
    void lstFromCBase_Change();
    void lstFromTopics_Change();
    void lstFromClasses_Change();
    void popPath_Change();
    void cmdEject_Action();
    void cmdNewFolder_Action();
    void Event_Open();
    // Escape leaves as Exit does; no key is reported as handled.
    bool Event_KeyDown(const QString& key);

    void reject() override;

protected:
    void GetToStudents();
    void GetToCBases();
    void BatchGetFromTopics();

private:
    friend class platform::SingleWindow<frmBtchI, true>;
    frmBtchI();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    // The data path rows: the program folder's Classes folder, then the Classes folder of every
    // mounted volume's Quorlane4 folder.
    void FillPathRows();
    // The row the opening and the volume watcher choose; -1 for none.
    int ReselectRow() const;
    void SelectPathRow(int row);
    void ClearSource();
    void ShowToStudents();
    // After a finished import the next choice starts from an unmarked destination list.
    void ResetAfterBatch();
    bool CommentBaseMissing = false;
};
