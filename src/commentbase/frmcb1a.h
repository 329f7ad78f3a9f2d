#pragma once
#include "platform/window.h"
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The comment base name dialog: creates (qormod::anon 1), deletes (2) or renames (3) a
// comment base of qormod::CommentsPath. It hands no result back; the opener lists afresh.
// One instance, made on first use (the mode must be in qormod::anon by then); a new one once
// the last has closed.
class frmCB1A : public QDialog, public platform::SingleWindow<frmCB1A> {
    Q_OBJECT
public:

    QLineEdit* txtCBname = nullptr;
    QListWidget* lstcomms = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* lblPath = nullptr;
    QLabel* lblSelect = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblInstr = nullptr;
    QLabel* lblCurrentCB = nullptr;

    // Keys of the name field, as one-character strings; true when consumed.
    bool txtCBname_KeyDown(const QString& key);
    void txtCBname_TextChange();
    void txtCBname_LostFocus();
    void lstcomms_Change();
    void cmdCancel_Action();
    void cmdOK_Action();
    bool Event_KeyDown(const QString& key);

protected:
    void done(int result) override;

    QString oldname;

private:
    friend class platform::SingleWindow<frmCB1A>;
    frmCB1A();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Event_Open();
    // Carries out the mode's command with the trimmed name; false when the dialog stays open.
    bool Confirm(const QString& errorContext);
};
