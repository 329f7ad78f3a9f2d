#pragma once
#include "platform/window.h"
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The list font picker: one of the installed fonts and one of seven sizes for class lists,
// with a sample. Done and Escape both keep the choice in the settings (no cancel).
class frmListFont : public QDialog, public platform::SingleWindow<frmListFont, true> {
public:
    QComboBox* Choosefont = nullptr;
    QComboBox* choosesize = nullptr;
    QLabel* lblfont = nullptr;
    QLabel* lblsize = nullptr;
    QPushButton* cmddone = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* lblDisplayFont = nullptr;

    void Event_Open();
    bool Event_KeyDown(const QString& key);
    void Choosefont_Change();
    void choosesize_Change();
    void cmddone_Action();

    // Shows the picker modally; the choice is then in the settings.
    static void Choose();

protected:
    void reject() override;

private:
    friend class platform::SingleWindow<frmListFont, true>;
    frmListFont();
    void Store();
    bool stored = false;
};
