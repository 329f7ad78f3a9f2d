#pragma once
// The student report window: one student's (or a template's) report of the open class, its
// topics, moving between students, saving, and the student file actions. One class over
// several files: form, set-up, topics, navigation and the file actions.
#include "platform/array.h"
#include "platform/window.h"
#include "studentreport/reportloader.h"
#include "studentreport/term3rules.h"
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>

namespace platform {
class Anchors;
}

// The rounded rectangle drawn around the Term 3 button.
class RoundRectangle : public QWidget {
public:
    explicit RoundRectangle(QWidget* parent) : QWidget(parent) {}
    QColor FillColor = QColor(128, 128, 128);
    QColor BorderColor = QColor(0, 0, 0);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The one instance is built and opened on first use; the opener has loaded the report.
class frmSR2 : public QMainWindow, public platform::SingleWindow<frmSR2, true> {
    friend class platform::SingleWindow<frmSR2, true>;

public:
    // The window's title before the open student's name; error messages start with it.
    static inline const QString Title = QStringLiteral("Quorlane - Student Report");

    QPushButton* cmdTemplate = nullptr;
    QGroupBox* fraStudentUtilities = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdRename = nullptr;
    QPushButton* cmdcancel = nullptr;
    QGroupBox* fraEdReports = nullptr;
    QListWidget* lstTOPICS = nullptr;
    QPushButton* cmdSFOOT = nullptr;
    QPushButton* cmdSHEAD = nullptr;
    QLabel* lblCount = nullptr;
    QGroupBox* fraLACESL = nullptr;
    QLabel* lblLACESLdiv = nullptr;
    QLabel* lblLACESLct = nullptr;
    QLineEdit* txtLACESLdiv = nullptr;
    QLineEdit* txtLACESLct = nullptr;
    RoundRectangle* shaPSRfenmark = nullptr;
    QPushButton* cmdTerm3 = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSaveOnly = nullptr;
    QPushButton* cmdSaveExit = nullptr;
    QLabel* lblCL = nullptr;
    QLabel* lblCB = nullptr;
    QLabel* lblClass = nullptr;
    QLabel* lblCBase = nullptr;
    QLabel* lblStName = nullptr;
    QPushButton* cmdGrades = nullptr;
    platform::Array<QPushButton*> cmdNextStu = platform::Array<QPushButton*>(1);
    QComboBox* lstStudents = nullptr;
    QLabel* lblStudents = nullptr; // names lstStudents, hidden

    // Set by a deletion or renaming that changed the class list.
    bool refresh = false;

    void cmdTemplate_Action();
    void cmdDelete_Action();
    void cmdRename_Action();
    void cmdcancel_Action();
    void lstTOPICS_Change();
    void cmdSFOOT_Action();
    void cmdSHEAD_Action();
    void cmdTerm3_Action();
    void cmdPrint_Action();
    void cmdSaveOnly_Action();
    void cmdSaveExit_Action();
    void cmdGrades_Action();
    void cmdNextStu_Action(int index);
    void lstStudents_Change();
    void Event_Open();
    bool Event_KeyDown(const QString& key);
    // A mouse press on the window itself does nothing, so it has no handler.

    // Writes the open report; false (after telling the teacher) when it could not be written.
    bool SaveReport();
    void Insert_Topics();
    void showfraLACESL(bool show);

    // The class list index of each row of lstStudents.
    QList<int> rowStudent;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    void SetupStudent();
    studentreport::LoadOutcome GetStuData(int index);
    void SetDropDownName();

private:
    frmSR2();
    void Layout();
    void CreateControls();
    void ApplyMarker(studentreport::Marker marker);
    void ApplyTerm3Label(const studentreport::Term3Label& label);
    // Closes the grade drawer when it is open (it saves the grades it shows).
    void CloseGradeDrawer();
    void ShowGradeWindow();
    // Loads student target after leaving previous; back to previous when the load stops.
    void SwitchTo(int target, int previous, bool drawerWasOpen);
    // Asks whether to save unsaved changes; false when the window must stay open (the save
    // failed, or the teacher dismissed the question).
    bool SaveQuestion(const QString& prefix);
    // Back to the class folder window; this window closes.
    void Leave();
    void CloseWindow();
    QString NameLine() const;
    QString SpecialField(const QLineEdit* field, const QString& held) const;
    void ShowCatch(const QString& label, const std::exception& e);

    // Keeps the controls of fraEdReports in place as it resizes.
    platform::Anchors* inReports = nullptr;
    bool FirstTime = false;
    bool closing = false;
};
