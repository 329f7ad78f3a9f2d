#pragma once
#include "platform/window.h"
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The name-conflict dialog of an import. The opener puts the kind in qormod::anon (0 class
// folder, 1 overview folder, 2 comment base) and the name in use in qormod::anons before the
// dialog is made. It answers in the same two: 0 and the new name (trimmed, never empty),
// 6 and the name unchanged (overwrite), or 5 and an empty name (cancel). Whether a new name
// is free is the opener's to test. A new instance for every showing.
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
    // Keys typed into the name field as one-character strings; true when swallowed.
    bool txtName_KeyDown(const QString& key);
    void cmdOK_Action();
    void cmdCancel_Action();
    void Event_Open();
    // Escape works as Cancel; every other key goes on.
    bool Event_KeyDown(const QString& key);

protected:
    void done(int result) override;

private:
    friend class platform::SingleWindow<frmConfl, true>;
    frmConfl();
    void Layout();
    void CreateControls();
    void _CreateControls0();
};
