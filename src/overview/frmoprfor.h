#pragma once
#include "platform/array.h"
#include "platform/window.h"
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The overview print format: a font and size for the heading's first line, its further lines
// and the report text, four margins in centimetres, and the paper through the page set-up.
// Save keeps them in the settings and Qor.ini; it hands nothing back.
class frmOPrFor : public QDialog, public platform::SingleWindow<frmOPrFor, true> {
    Q_OBJECT
public:
    QGroupBox* PageSizeBox1 = nullptr;
    QRadioButton* optPaper1B = nullptr;
    QRadioButton* optPaper1A = nullptr;
    QPushButton* cmdSetup = nullptr;
    QLabel* txtPaper = nullptr;
    platform::Array<QLineEdit*> txtMar = platform::Array<QLineEdit*>(3);
    QPushButton* cmdSaveSettings = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblLM1 = nullptr;
    QLabel* lblRM1 = nullptr;
    QLabel* lblBM1 = nullptr;
    QLabel* lblTM1 = nullptr;
    QLabel* lblName = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblHdrTop = nullptr;
    platform::Array<QComboBox*> Choosesize = platform::Array<QComboBox*>(2);
    platform::Array<QComboBox*> Choosefont = platform::Array<QComboBox*>(2);
    QLabel* Text1 = nullptr;

    void cmdSetup_Action();
    void txtMar_TextChange(int index);
    void cmdSaveSettings_Action();
    void cmdCancel_Action();
    void Event_Open();
    bool Event_KeyDown(const QString& key);

protected:
    void Get_Settings();

    bool letter = false;
    QString fnt[3];
    qint32 sze[3] = {0, 0, 0};

private:
    friend class platform::SingleWindow<frmOPrFor, true>;
    frmOPrFor();
    void ShowPaper(bool isLetter);
};
