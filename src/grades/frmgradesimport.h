#pragma once
#include "platform/array.h"
#include "platform/window.h"
#include "shared/stugrades.h"
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

// Copies another class folder's Grades.rec over the open class's one, after the teacher has
// located it and looked through its records. Leaves the records of the class's Grades.rec as
// it then stands in qormod::RecordDB.
class frmGradesImport : public QDialog, public platform::SingleWindow<frmGradesImport, true> {
    Q_OBJECT
public:
    QLabel* lblInstr = nullptr;
    QPushButton* cmdLocate = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdExit = nullptr;
    QGroupBox* fraGrades = nullptr;
    platform::Array<QLabel*> lblT{1};
    platform::Array<QLabel*> lblSubject{14};
    platform::Array<QLabel*> lblT1Grades{14};
    platform::Array<QLabel*> lblT1Effort{14};
    platform::Array<QLabel*> lblT2Grades{14};
    platform::Array<QLabel*> lblT2Effort{14};
    platform::Array<QLabel*> lblT3Grades{14};
    platform::Array<QLabel*> lblT3Effort{14};
    platform::Array<QLabel*> lblFinal{14};
    QLabel* lblNote = nullptr;
    platform::Array<QPushButton*> CMDdir{3};

    void Event_Open();
    bool Event_KeyDown(const QString& key);
    void cmdLocate_Action();
    void cmdCopy_Action();
    void cmdExit_Action();
    void CMDdir_Action(int index);

    int NumRec = 0;
    int CurrentStudent = 0;
    QString from;

protected:
    void done(int result) override;
    void ShowRecord();
    bool LoadRecordDB(const QString& path);
    void change(int direction);

private:
    friend class platform::SingleWindow<frmGradesImport, true>;
    frmGradesImport();
    void SetNavigation(bool on);
    // The class's own records, put back when the window closes without a copy.
    platform::Array<Stugrades> ownRecords;
    bool copied = false;
};
