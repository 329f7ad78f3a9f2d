#pragma once
#include "platform/window.h"
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// Fenmark: copies the Term 1 performance codes of a chosen Term 1 class folder into the
// open class's T1PSR.txt. qormod::anon is 88 afterwards when the file was written.
class frmCopyTerm1PSR : public QDialog, public platform::SingleWindow<frmCopyTerm1PSR, true> {
    Q_OBJECT
public:
    QLabel* label1 = nullptr;
    QListWidget* lstFolders = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Event_Open();
    void lstFolders_Change();
    void cmdOK_Action();
    void cmdCancel_Action();

protected:
    bool GetPSR();
    QString Tclass;

private:
    friend class platform::SingleWindow<frmCopyTerm1PSR, true>;
    frmCopyTerm1PSR();
};
