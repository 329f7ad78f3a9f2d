#pragma once
#include "platform/window.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

// Edits the identity of the open student (qormod::WhichStudent). Answers in qormod::anons:
// "CancelPressed" from Exit or Escape, empty from a save; qormod::IDNumberChanged tells the
// opener the report file needs the new ID's name. One instance, gone once it has closed.
class frmSR2ARename : public QDialog, public platform::SingleWindow<frmSR2ARename> {
    Q_OBJECT
public:
    QLabel* lblMessage = nullptr;
    QRadioButton* optFemale = nullptr;
    QRadioButton* optMale = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblCBase = nullptr;
    std::array<QLineEdit*, 6> txtdata{}; // surname, first, preferred, grade, ID, PEN
    std::array<QLabel*, 7> lbldata{};
    std::array<QPushButton*, 1> cmdOK{};

    void cmdOK_Action();
    void optFemale_Action();
    void optMale_Action();
    void cmdCancel_Action();
    void txtdata_GotFocus(int index);
    void txtdata_TextChange(int index);
    void txtdata_LostFocus(int index);
    bool txtdata_KeyDown(int index, const QString& key);
    void Event_Open();
    bool Event_KeyDown(const QString& key);

protected:
    void checker();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class platform::SingleWindow<frmSR2ARename>;
    frmSR2ARename();
    void CreateControls();
    void SelectGender(QRadioButton* on); // nullptr: neither
    // The gender buttons set qormod::Sex at once; leaving without OK puts it back.
    QString sexAtOpen;
};
