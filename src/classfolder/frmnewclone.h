#pragma once
#include "platform/window.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Asks for the name of a new, empty class folder: letters, digits and spaces, at most 26.
// Leaves the trimmed name in qormod::anons, or an empty text when cancelled.
class frmNewClone : public QDialog, public platform::SingleWindow<frmNewClone> {
    Q_OBJECT
public:
    QLabel* lblTitle = nullptr;
    QLabel* lblPath = nullptr;
    QLabel* lblInstr = nullptr;
    QLabel* lblLength = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

    void Event_Open();
    void txtName_TextChange();
    // True when the key is refused.
    bool txtName_KeyDown(const QString& key);
    void cmdOK_Action();
    void cmdCancel_Action();

protected:
    void reject() override;

private:
    friend class platform::SingleWindow<frmNewClone>;
    frmNewClone();
};
