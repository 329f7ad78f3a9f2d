#pragma once
#include "platform/array.h"
#include "platform/window.h"
#include <QDialog>

class DisplayOverlordMode;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

// The screen resolution window: a display, one of its resolutions, a colour depth and a
// refresh rate, and Select to switch the display to them behind a fade.
class frmCaptureWindow : public QDialog, public platform::SingleWindow<frmCaptureWindow, true> {
    Q_OBJECT
public:
    QGroupBox* GroupBox1 = nullptr;
    QComboBox* MonitorPop = nullptr;
    QComboBox* ModePop = nullptr;
    QComboBox* ColorDepthPop = nullptr;
    QComboBox* RefreshRatePop = nullptr;
    QCheckBox* FadeCheck = nullptr;
    platform::Array<QLabel*> LabelText{platform::Array<QLabel*>(3)};
    QPushButton* CaptureButton = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer* FadeInTimer = nullptr;

    void MonitorPop_Change();
    void ModePop_Change();
    void CaptureButton_Action();
    void cmdCancel_Action();
    void FadeInTimer_Action();
    void Event_Open();
    bool Event_KeyDown(const QString& key);

    // "800 x 600", with " !" when no mode of it is safe and " (stretched)" when stretched.
    static QString MakeModeString(const DisplayOverlordMode& mode);

protected:
    qint32 Swidth = 0;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class platform::SingleWindow<frmCaptureWindow, true>;
    frmCaptureWindow();
    bool syncdepthandrate = false;
    void PopulateModes();
};
