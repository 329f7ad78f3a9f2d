#pragma once
#include "platform/window.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Names a new overview folder (qormod::anon 1) or gives the open one, qormod::OFolder, a new
// name (2). After a rename anon is 1 and OFolder the new name; otherwise anon keeps the mode.
class frmOReNew : public QDialog, public platform::SingleWindow<frmOReNew, true> {
    Q_OBJECT
public:
    QLabel* lblTitle = nullptr;
    QLabel* lblCurrent = nullptr;
    QListWidget* lstcomms = nullptr;
    QLabel* lblInstr = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* lblSelect = nullptr;
    QLineEdit* txtOname = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblPath = nullptr;

    void Event_Open();
    void cmdOK_Action();
    bool txtOname_KeyDown(const QString& key);
    void txtOname_TextChange();
    void txtOname_LostFocus();
    void lstcomms_Change();
    void cmdCancel_Action();
    bool Event_KeyDown(const QString& key);

protected:
    qint32 tempanon = 0;
    QString Nuname;

private:
    friend class platform::SingleWindow<frmOReNew, true>;
    frmOReNew();
    // The OK action; context names the control that started it, for the error message.
    void OKAction(const QString& context);
};
