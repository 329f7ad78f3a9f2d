#pragma once
#include "platform/array.h"
#include "platform/window.h"
#include "shared/stugrades.h"
#include <QDialog>
#include <QPushButton>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTreeWidget;

// The PSR export of the open class: the Westhaven form exports the ticked students as the
// TurboSchool import files, the Fenmark form the whole class as the district's data files.
// An export writes nothing until the teacher has saved it in the review.
class frmPSR : public QDialog, public platform::SingleWindow<frmPSR, true> {
    Q_OBJECT
public:
    // The Select All / Clear buttons, told apart by their index.
    class cmdCheckClear : public QPushButton {
    public:
        explicit cmdCheckClear(int index, QWidget* parent = nullptr) : QPushButton(parent), Index(index) {}
        const int Index;
    };

    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExport = nullptr;
    QGroupBox* fraCheckList = nullptr;
    QTreeWidget* lstFiles = nullptr;
    platform::Array<cmdCheckClear*> cmdCheckClears{1};
    QLabel* lblI = nullptr;
    QLabel* lblSchoolCode = nullptr;
    QComboBox* cboSchoolCode = nullptr;
    QCheckBox* ChkFloppy = nullptr;
    QGroupBox* fraWesthavenEU = nullptr;
    QLabel* lblWesthavenEU = nullptr;
    QCheckBox* chkWesthavenEU = nullptr;

    void Event_Open();
    bool Event_KeyDown(const QString& key);
    void cmdCancel_Action();
    void cmdExport_Action();
    void lstFiles_CellAction(int row, int column);
    void cmdCheckClear_Action(int index);
    void cboSchoolCode_Change();
    void ChkFloppy_Action();

    // Row r (from 0) of the student list is ticked.
    bool Ticked(int row) const;
    void SetTicked(int row, bool on);

    // How an export ended.
    enum class Outcome { Saved, Cancelled, Failed, None };

    QString schoolcode;
    bool CancelIt = false;
    bool KtoKH = false;
    bool OneTimeWarning = false;
    QString PSRText;
    QString DisplayText;
    int WhichST = 0;
    int Currentrecord = 0;
    int numrec = 0;
    Stugrades singleRecordDB;

protected:
    Outcome SavePSRDataWesthaven();
    Outcome SavePSRDataFenmark();
    void GetStudentDataPrimary();
    void GetStudentDataIntermediate();
    bool LoadRecordDB(const QString& path);
    void Findstudent(const QString& gradesID);

private:
    friend class platform::SingleWindow<frmPSR, true>;
    frmPSR();
    // The export button's caption as the form set it up.
    QString openingCaption;
    // Grades.rec is read once an export (and its absence told once).
    bool recordsRead = false;
    // The export left the button disabled for a reason of its own.
    bool blocked = false;
    // Rem2Turb.dat as it will be written.
    QString exportText;
    // The grade level of the student under work, as the teacher confirmed it; empty after a cancel.
    QString ConfirmedLevel(const QString& level, bool primary);
    // A student left out because a value did not fit the record.
    void Refused(const QString& error);
};
