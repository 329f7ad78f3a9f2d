#pragma once
#include "platform/array.h"
#include "platform/window.h"
#include "printing/customform.h"
#include <QDialog>
#include <QPageLayout>
#include <QStringList>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The custom report settings of the open class: report type, school data, term, school
// year, the fourteen subject lines and the special-programs options, shaped by the district
// in force. It works on a copy of the settings: only a save puts them into the module and
// the class's Custom.txt; Escape leaves both as they were.
class frmCustom : public QDialog, public platform::SingleWindow<frmCustom, true> {
    friend class platform::SingleWindow<frmCustom, true>;

public:
    // True while the opening runs: the report-type handlers then leave the focus alone.
    bool firsttime = false;
    // The settings being edited.
    printing::CustomSettings settings;

    QCheckBox* chkDisplayPrincipalName = nullptr;
    QGroupBox* fraFenmarkFormats = nullptr;
    QPushButton* cmdsetup = nullptr;
    QLabel* lblPaper = nullptr;
    QFrame* Line1 = nullptr;
    platform::Array<QRadioButton*> optFenmarkFormats = platform::Array<QRadioButton*>(5);
    QComboBox* cboCustomHeading = nullptr;
    QComboBox* cboTerm = nullptr;
    QGroupBox* fraGrades = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdEditGrades = nullptr;
    QGroupBox* fraIntermediate = nullptr;
    platform::Array<QLineEdit*> txtSubjects = platform::Array<QLineEdit*>(13);
    platform::Array<QLabel*> lblNum = platform::Array<QLabel*>(13);
    platform::Array<QLineEdit*> txtCustomData = platform::Array<QLineEdit*>(5);
    QPushButton* cmdSave = nullptr;
    QGroupBox* fraChooseReport = nullptr;
    platform::Array<QRadioButton*> optDefault = platform::Array<QRadioButton*>(2);
    platform::Array<QCheckBox*> chkFrench = platform::Array<QCheckBox*>(1);
    QGroupBox* fraFenmarkCustomPaper = nullptr;
    QCheckBox* chkLACESL = nullptr;
    QLineEdit* txtCustomheading = nullptr;
    QLineEdit* txtAltSubHeading = nullptr;
    platform::Array<QLabel*> lblCustom = platform::Array<QLabel*>(7);
    QLabel* lblClass = nullptr;
    QPushButton* cmdCancel = nullptr;
    QComboBox* cboYear = nullptr;
    QGroupBox* fraLACESLform = nullptr;
    platform::Array<QRadioButton*> optLACESLformatChoice = platform::Array<QRadioButton*>(1);
    QLabel* lblGrade4French = nullptr;

    void Event_Open();
    // Escape leaves the window as the Escape button does; no key is marked handled.
    bool Event_KeyDown(const QString& key);
    void txtSubjects_GotFocus();
    void txtCustomheading_GotFocus();
    void ShowfraFCP(bool show);
    void ShowFraLACESLform(bool show);

    // Report types and their subject lists.
    void optDefault_Action(int index);
    void chkFrench_Action(int index, bool value);
    void optFenmarkFormats_Action(int index);
    void cboCustomHeading_Change();
    void optLACESLformatChoice_Action(int index);

    // Saving, cancelling, paper and the grade utilities.
    void cmdSave_Action();
    void cmdCancel_Action();
    void cmdsetup_Action();
    void cmdEditGrades_Action();
    void cmdCopy_Action();
    // Copies the form into the settings and puts them into the module.
    void SaveCustomPrefsA();

protected:
    void SetLockedFields();
    // The close box leaves as the Escape button does.
    void reject() override;

private:
    frmCustom();
    void CreateControls();
    // What every save does: the special-programs values, the paper and the Pellow lines,
    // then the form into the module and Custom.txt.
    void Save();
    // Selects option; its handler runs even when it was selected already.
    static void Select(QRadioButton* option);
    // Clears option without selecting another.
    static void Deselect(QRadioButton* option);
    // The checked member of an option array; -1 for none.
    static int Checked(const platform::Array<QRadioButton*>& options);
    // The texts of the form's fields: as opened, and now.
    QStringList Typed() const;
    QStringList opened;
    // The page set-up before "Change Page Size" changed it, until the next save.
    std::optional<QPageLayout> unsavedPageSetup;
    // Subject line k (1 to 14): shown or hidden, locked or editable, filled from a list.
    void ShowLines(int from, int to, bool show);
    void LockLines(int from, int to, bool locked);
    void FillLines(const QStringList& lines, int from, int to);
    void ShowPrincipal(bool show);
    void ShowGradeAndDivision(bool show);
    void ShowFrenchBoxes(bool show);
    void ShowNote(const QString& note);
};
