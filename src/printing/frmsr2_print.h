#pragma once
#include "platform/array.h"
#include "platform/window.h"
#include "printing/formateditor.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

class QAction;

// The print format editor: edits the six print formats of the generic report card, one at a
// time, and saves them to the print preferences file or reads them back. Its values and
// checks live in printing::FormatEditor; the window shows them and passes every change on.
class frmSR2_Print : public QDialog, public platform::SingleWindow<frmSR2_Print, true> {
    Q_OBJECT
public:
    printing::FormatEditor model;

    QLabel* lblTitle = nullptr;
    QGroupBox* fraFormats = nullptr;
    QPushButton* cmdGetOtherPrefs = nullptr;
    QPushButton* cmdSaveAs = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;
    QGroupBox* fraFormat1 = nullptr;
    platform::Array<QRadioButton*> optFormat = platform::Array<QRadioButton*>(6); // 1 to 6
    QLabel* lblN = nullptr;
    QLineEdit* txtN = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* txtC = nullptr;
    QCheckBox* chkDefault = nullptr;
    QGroupBox* fraMargins = nullptr;
    QGroupBox* fraBorders = nullptr;
    QLabel* lblFonts1 = nullptr;
    QLabel* lblHdrTop = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblRepTxt = nullptr;
    platform::Array<QComboBox*> ChooseFont = platform::Array<QComboBox*>(3); // 0 to 3
    platform::Array<QComboBox*> Choosesize = platform::Array<QComboBox*>(3);
    QCheckBox* chkBold1 = nullptr;
    QCheckBox* chkPage2A = nullptr;
    QLabel* lblF1P1 = nullptr;
    QLabel* lblF1P2 = nullptr;
    QLabel* lblLM1 = nullptr;
    QLineEdit* txt1left = nullptr;
    QLabel* lbl2left = nullptr;
    QLabel* lblRM1 = nullptr;
    QLineEdit* txt1right = nullptr;
    QLabel* lbl2right = nullptr;
    QLabel* lblTM1 = nullptr;
    QLineEdit* txt1top = nullptr;
    QLineEdit* txt2top = nullptr;
    QLabel* lblBM1 = nullptr;
    QLineEdit* txt1bottom = nullptr;
    QLineEdit* txt2bottom = nullptr;
    QPushButton* cmdSetup = nullptr;
    QLabel* txtpaper = nullptr;
    QRadioButton* optPaper1A = nullptr;
    QRadioButton* optPaper1B = nullptr;
    QLabel* lblBdr = nullptr;
    QComboBox* cboBdr = nullptr;
    QLabel* lblLine = nullptr;
    QComboBox* cboLine = nullptr;

    qint32 wf() const { return model.wf; }

    void optFormat_Action(qint32 index);
    void cmdSave_Action();
    void cmdExit_Action();
    void cboBdr_Change();
    // Home and End move to the start and the end of the whole text; the key goes on.
    bool txtC_KeyDown(const QString& key);
    void txtC_TextChange();
    void txt1left_TextChange();
    void txt1top_TextChange();
    void txt1bottom_TextChange();
    void txt2top_TextChange();
    void txt2bottom_TextChange();
    void txt1right_TextChange();
    void cmdSetup_Action();
    void txtN_TextChange();
    void cmdGetOtherPrefs_Action();
    void cmdSaveAs_Action();
    QAction* EditMenu() const;
    QAction* EditSelectAll() const;
    QAction* UntitledMenu0() const;
    QAction* EditClear() const;
    QAction* EditPaste() const;
    QAction* EditCopy() const;
    QAction* EditCut() const;
    QAction* UntitledMenu1() const;
    QAction* EditUndo() const;
    void Event_Open();

protected:
    // The window closes only through its two exit buttons.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class platform::SingleWindow<frmSR2_Print, true>;
    frmSR2_Print();
    void Layout();
    void CreateControls();
    // Puts the editor's values into the controls without running their handlers.
    void ShowFormat();
};
