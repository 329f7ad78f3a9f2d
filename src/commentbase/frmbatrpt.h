#pragma once
#include "platform/window.h"
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The result report of a batch import: shows the text the caller left in qormod::anons
// (lines separated by CR), read-only; OK, Return and Escape close it. One instance, made
// on first use with the report already in it.
class frmBatRpt : public QDialog, public platform::SingleWindow<frmBatRpt, true> {
    Q_OBJECT
public:
    QPlainTextEdit* txtT = nullptr;
    QPushButton* cmdOK = nullptr;

    void Event_Open();
    void cmdOK_Action();
    // Home and End move the insertion point to the start and the end of the report.
    bool txtT_KeyDown(const QString& key);
    // Return and Escape close the window; no key is reported as handled.
    bool Event_KeyDown(const QString& key);

    void reject() override;

private:
    friend class platform::SingleWindow<frmBatRpt, true>;
    frmBatRpt();
};
