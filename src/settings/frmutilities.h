#pragma once
#include "platform/window.h"
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// The program-wide switches and maintenance actions. Each switch is saved to Qor.ini the
// moment it changes.
class frmUtilities : public QDialog, public platform::SingleWindow<frmUtilities> {
    Q_OBJECT
public:
    QLabel* lblUtilities = nullptr;
    QPushButton* cmdPrinter = nullptr;
    QPushButton* cmdPW = nullptr;
    QGroupBox* fraSpellcheck = nullptr;
    QCheckBox* chkSpellcheck = nullptr;
    QGroupBox* fraBackup = nullptr;
    QCheckBox* chkBackups = nullptr;
    QGroupBox* fraAutoUpdate = nullptr;
    QCheckBox* chkAutoUpdate = nullptr;
    QPushButton* cmdDict = nullptr;
    QPushButton* cmdUpdater = nullptr;
    QPushButton* cmdExit = nullptr;

    void cmdPW_Action();
    void cmdExit_Action();
    void cmdPrinter_Action();
    void chkSpellcheck_Action();
    void cmdDict_Action();
    void chkBackups_Action();
    void chkAutoUpdate_Action();
    void cmdUpdater_Action();
    void Event_Open();
    // Escape closes the window; no key is marked handled.
    bool Event_KeyDown(const QString& key);

private:
    friend class platform::SingleWindow<frmUtilities>;
    frmUtilities();
    // The online update window, in the mode set in qormod::anon.
    void ShowSelfUpdater();
};
