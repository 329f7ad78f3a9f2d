#pragma once
#include "platform/window.h"
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The teacher's own report logo: its file, placement and height. The choice lives in the
// settings profile; Save Settings also writes it to Qor.ini, Cancel and Escape put back what
// there was and leave "cancel" in anons for the opener.
class frmGraphicSettings : public QDialog, public platform::SingleWindow<frmGraphicSettings, true> {
    friend class platform::SingleWindow<frmGraphicSettings, true>;

public:
    QLabel* lblGraphic = nullptr;
    QLineEdit* txtLocation = nullptr;
    QPushButton* cmdLocate = nullptr;
    QPushButton* cmdNoGraphic = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboJust = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cboHeight = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The settings as they were when the dialog opened.
    QString oldGraphicJust;
    QString oldGraphicPath;
    qint32 oldGraphicHeight = 0;

    void cmdCancel_Action();
    void cmdOK_Action();
    void cmdNoGraphic_Action();
    void cmdLocate_Action();
    void Event_Open();
    // Escape cancels; no key is marked handled.
    bool Event_KeyDown(const QString& key);

private:
    frmGraphicSettings();
};
