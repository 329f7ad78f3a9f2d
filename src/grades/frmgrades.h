#pragma once
#include "grades/gradesheet.h"
#include "platform/array.h"
#include "platform/window.h"
#include <QDialog>
#include <QHash>
#include <QPointer>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The grade sheet: one student's term grades, effort marks and final grades in 14 subject
// rows, moving from student to student of the open class, saving the class's Grades.rec
// whenever it closes. Shown beside the window that opens it, or modally.
class frmgrades : public QDialog, public platform::SingleWindow<frmgrades, true> {
    friend class platform::SingleWindow<frmgrades, true>;

public:
    // instance() gives the open sheet, or a new one (which runs its opening), shown modally
    // by its opener.
    // What the report window's and the chooser's grades buttons do: the opener moves to the
    // left edge of the screen and the sheet opens beside it, modeless; the opener stays usable.
    // While a report template is open the legacy grade window frmgradesOLD stands in, modally.
    static void ShowBeside(QWidget* opener);
    // What other windows do before their own actions: closes the sheet when it is open,
    // which stores and saves the grades shown.
    static void CloseIfOpen();
    ~frmgrades() override;

    platform::Array<QLabel*> lblSubject = platform::Array<QLabel*>(14);
    platform::Array<QGroupBox*> fraTerm = platform::Array<QGroupBox*>(3);
    platform::Array<QLineEdit*> txtT1Grade = platform::Array<QLineEdit*>(14);
    platform::Array<QLineEdit*> txtT1Effort = platform::Array<QLineEdit*>(14);
    platform::Array<QLineEdit*> txtT2Grade = platform::Array<QLineEdit*>(14);
    platform::Array<QLineEdit*> txtT2Effort = platform::Array<QLineEdit*>(14);
    platform::Array<QLineEdit*> txtT3Grade = platform::Array<QLineEdit*>(14);
    platform::Array<QLineEdit*> txtT3Effort = platform::Array<QLineEdit*>(14);
    platform::Array<QLineEdit*> txtFinal = platform::Array<QLineEdit*>(14);
    platform::Array<QLabel*> lblGradeEffort = platform::Array<QLabel*>(3);
    QPushButton* cmdHelp = nullptr;
    QLabel* lblStudentName = nullptr;
    QLabel* lblLA = nullptr;
    QPushButton* cmdDone = nullptr;
    QListWidget* lstStudents = nullptr;
    QPushButton* cmdEscape = nullptr;
    platform::Array<QPushButton*> CMDdir = platform::Array<QPushButton*>(3);
    QLabel* lblEffort = nullptr;
    QFrame* Placard1 = nullptr;
    QGroupBox* fraGradesExplained = nullptr;
    QLabel* lblGradesExplained = nullptr;
    QPushButton* cmdBack = nullptr;
    // Why the last key was refused, also spoken; empty once the teacher types on.
    QLabel* lblStatus = nullptr;

    // The sheet's records, students and field texts.
    grades::GradeSheet sheet;

    // The field of a cell (column and row 1 to 14).
    QLineEdit* Field(grades::Cell c) const;

    // The form's control sets.
    enum class ControlSet { lblSubject, fraTerm, txtT1Grade, txtT1Effort, lblGradeEffort, txtFinal,
                            txtT3Grade, txtT3Effort, txtT2Grade, txtT2Effort, CMDdir };
    // A further member of a set, made as the set's control class makes one without an index:
    // the text size and design values of the member the form makes first (subject label 2,
    // the Term 1 frame and heading, the first arrow, the term-2 and term-3 fields of rows 2
    // and 3, the others of row 1), the set's handlers, index 0 and the set's name. A field
    // takes the field array's unused element 0.
    QWidget* Constructor(ControlSet set);
    static QString SetName(ControlSet set);

    // Handlers of the seven field arrays (txtT1Grade_TextChange and the rest): one for each
    // event, told the array and row by the cell.
    void Field_TextChange(grades::Cell c);
    bool Field_KeyDown(grades::Cell c, const QString& key);
    void Field_GotFocus(grades::Cell c);

    void cmdHelp_Action();
    void cmdBack_Action();
    void cmdDone_Action();
    void cmdEscape_Action();
    void CMDdir_Action(int index);
    bool Event_KeyDown(const QString& key);
    void Event_Open();
    // The close step; false when the grades could not be saved and the sheet stays open.
    bool Event_Close();
    void change(int direction);

    // Closes the sheet as any closer does (runs the close step).
    void Close();
    // Every way a dialog ends goes through the close step.
    void reject() override;

protected:
    explicit frmgrades(QWidget* parent = nullptr);
    void Dock();
    // The window is done: the next instance() makes a new one.
    virtual void Finish();
    // The notes panel's contents where the opening puts them, once the panel is in place.
    virtual void PlaceNotesPanel();
    QPointer<QWidget> opener;
    // The last row a Westhaven grade 4 student's "Core French" row is taken off in.
    int westhavenLastRow = 10;

    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    QLabel* MakeSubjectLabel(int row);
    QGroupBox* MakeFrame(int index);
    QLabel* MakeHeading(int index);
    // A field at the design place of its column in designRow, answering as cell.
    QLineEdit* MakeField(grades::Cell cell, int designRow);
    QPushButton* MakeArrow(int index, int designIndex);
    platform::Array<QLineEdit*>& FieldArray(grades::Column column);
    void ApplyLayout();
    // The fields show the sheet's texts; rows follow the shown student.
    void Mirror();
    void ApplyRowStates();
    // A shown value the district refuses stands out.
    void Flag(grades::Cell c);
    void Focus(const std::optional<grades::Cell>& c);
    // A key the field did not take is told: a sound, and why in the status a reader speaks.
    void TellRefused(const QString& why);
    void LeaveQuestion();

    QHash<QObject*, grades::Cell> cells;
    bool finished = false;
};
