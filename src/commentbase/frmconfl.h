#pragma once
#include "platform/window.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The name-conflict dialog of the imports. In: qormod::anon the kind of folder (0 class,
// 1 overview, 2 comment base) and qormod::anons the name already in use. Out: anon 0 with the
// new name (trimmed, never empty) in anons; 6 to overwrite, anons unchanged; 5 when cancelled,
// anons empty. Whether a new name is free is the opener's business. One instance, made on
// first use; each showing is a new one.
class frmConfl : public QDialog, public platform::SingleWindow<frmConfl, true> {
    Q_OBJECT
public:
    QLabel* lblTitle = nullptr;
    QLabel* lblInstr = nullptr;
    QLabel* lblRename = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdOverwrite = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOverwrite_Action();
    void txtName_TextChange();
    // Return confirms while OK is enabled, Escape cancels; only letters, digits, blanks and
    // the editing keys reach the field. True keeps the key from the field.
    bool txtName_KeyDown(const QString& key);
    void cmdOK_Action();
    void cmdCancel_Action();
    void Event_Open();
    bool Event_KeyDown(const QString& key);

    void reject() override;

protected:
    // The closed dialog is forgotten at once, so an opener that shows it again for a new
    // clashing name gets a new one.
    void done(int result) override;

private:
    friend class platform::SingleWindow<frmConfl, true>;
    frmConfl();
};
