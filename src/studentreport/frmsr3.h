#pragma once
// The topic comment chooser: ticks and rewords the comments of one topic of the open
// student's report; OK stores the choice in the report slot. One class over several files:
// form, opening and storing, the list and go-to box, the edit box. Its state is a
// ChooserModel; the list, the edit box and the go-to box mirror it.
#include "platform/array.h"
#include "platform/window.h"
#include "studentreport/choosermodel.h"
#include "text/frmmagicspellerta.h"
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>



class frmSR3 : public QDialog, public platform::SingleWindow<frmSR3, true> {
    friend class platform::SingleWindow<frmSR3, true>;

public:
    ~frmSR3() override;

    QLabel* lblTopic = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblClass = nullptr;
    QTabWidget* TabPanel1 = nullptr;
    QGroupBox* fracomments = nullptr;
    QLabel* lblcomments = nullptr;
    QTreeWidget* lstComments = nullptr;
    QTextEdit* tab1text = nullptr;
    QTextEdit* tab2text = nullptr;
    QWidget* rectGOTO = nullptr;
    QLabel* lblGoto = nullptr;
    QComboBox* cboGoto = nullptr;
    QLabel* lblGOTO2 = nullptr;
    QGroupBox* fraSpell = nullptr;
    QLabel* lblSpell = nullptr;
    MagicSpellerTA* txtSpell = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdSpell = nullptr;
    QPushButton* cmdReload = nullptr;
    QPushButton* CMDok = nullptr;
    QPushButton* cmdCancel = nullptr;
    platform::Array<QPushButton*> cmdComments = platform::Array<QPushButton*>(1);
    QPushButton* cmdGrades = nullptr;
    QPushButton* cmdView = nullptr;

    // The caption of the introduction button (the styled text editor sets the captions).
    QString IntroBtnText;
    studentreport::ChooserModel model;

    void Event_Open();
    void CMDok_Action();
    void cmdCancel_Action();
    // Whether OK would store other ticks or wording than the topic opened with, the edit
    // box's wording counted before it reaches the list (a paste, say).
    bool Changed() const;
    void cmdReload_Action();
    void cmdClear_Action();
    void cmdSpell_Action();
    void cmdView_Action();
    void cmdGrades_Action();
    void cmdComments_Action(int index);
    // A click in a cell; a click in column 0 also toggles the box (secondary: contextual).
    void lstComments_CellClick(int row);
    void lstComments_CellAction(int row, bool secondary);
    void lstComments_DoubleClick();
    bool lstComments_KeyDown(const QString& key);
    void cboGoto_Change();
    bool cboGoto_KeyDown(const QString& key);
    void cboGoto_KeyUp(const QString& key);
    void cboGoto_TextChanged();
    void txtSpell_GotFocus();
    void txtSpell_LostFocus();
    void txtSpell_TextChange();
    void txtSpell_KeyUp(const QString& key);
    bool txtSpell_MagicSpellerTA_KeyDown(const QString& key, bool shift);
    void GetTermComments(const QString& term);

    // Every way out clears the ticks (Escape and the title bar go the way of Cancel).
    void reject() override;
    void done(int result) override;

private:
    frmSR3();
    void CreateControls();
    // After the menu bar has taken its strip: the controls keep their distances to the edges.
    void AnchorControls();
    void Event_Close();
    // Shows comment n's row as the model holds it: box, bold, colour, text.
    void ShowRow(int n);
    void AddRows();
    // A tick by a click; stage as ChooserModel::Click.
    void TickComment(int n, bool secondary, int* stage = nullptr);
    // Comment n's row, the count label and the edit box's weight after a tick or an untick.
    void ShowTick(int n, studentreport::ChooserModel::Outcome outcome);
    // Row n − 1 selected, its text in the edit box, SPWhich n.
    void MoveTo(int n);
    // The number of comment n, the one the edit window shows, beside it and in "Go to:".
    void ShowNumber(int n);
    void GoTo(int n, bool caretToEnd);
    void SetCaptions();
    void CloseGradeDrawer();
    void CloseChooser();
    QStringList ReadTopic(int count) const;
    QString topictitle;
    QString sq2;
    bool toggleGuard = false;
    // The edit box's wording when its text last changed: bold and spelling marks change no wording.
    QString spellWording;
    // Opening failed part-way: only Cancel may close, OK never stores a cut choice.
    bool openFailed = false;
};

// The topic as it will read, with the chooser's unstored ticks and wording.
class frmSR3_view : public QDialog {
public:
    frmSR3_view(QWidget* parent);
    QLabel* lblName = nullptr;
    QTextEdit* txtText = nullptr;
    QPushButton* cmdExit = nullptr;
    void Event_Open();
    bool txtText_KeyDown(const QString& key);
};
