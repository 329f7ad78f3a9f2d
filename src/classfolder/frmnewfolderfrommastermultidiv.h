#pragma once
#include "classfolder/newstudents.h"
#include "platform/window.h"
#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

// A new class from students of several divisions of the schoolwide master file: every
// student line is listed, the teacher ticks the students of the new class, and Proceed
// writes them in the file's order as "temp.txt" in the class list folder. Closing leaves its
// path in qormod::anons (empty after Cancel or Return). One instance, made on first use.
class frmNewFolderFromMasterMultiDiv : public QDialog,
                                       public platform::SingleWindow<frmNewFolderFromMasterMultiDiv, true> {
    Q_OBJECT
public:
    QTreeWidget* lstMaster = nullptr;
    QPushButton* cmdClearAll = nullptr;
    QListWidget* lstCustom = nullptr;
    QLabel* lblStudentTotal = nullptr;
    QCheckBox* chkMixed = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdClearAll_Action();
    void cmdSave_Action();
    void cmdCancel_Action();
    void lstMaster_CellAction(int row, int column);
    void Event_Open();
    // Return leaves as Cancel does; no key is reported as handled.
    bool Event_KeyDown(const QString& key);
    void CountSelected();

protected:
    void done(int result) override;
    // Reads the master file once; false when there is none to read.
    bool ReadMaster();

    bool ClearingAll = false;
    QString ErrMsg;
    // The student lines read at opening: row k of lstMaster is students[k], and Proceed
    // writes from these, whatever happens to the file meanwhile.
    QList<newstudents::Candidate> students;

private:
    friend class platform::SingleWindow<frmNewFolderFromMasterMultiDiv, true>;
    frmNewFolderFromMasterMultiDiv();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    bool Ticked(int row) const;
    void ShowErrMsg(const std::exception& e);
};
