#pragma once
#include "platform/window.h"
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// Picks a class folder of the open data folder and a destination, and exports the class
// (with the comment bases its students use, on request) into a Quorlane4 tree there.
class frmExportClass : public QDialog, public platform::SingleWindow<frmExportClass, true> {
    Q_OBJECT
public:
    QLabel* Label1 = nullptr;
    QLabel* lblInstr = nullptr;
    QLabel* lblClasses = nullptr;
    QListWidget* lstClasses = nullptr;
    QPushButton* cmdGetFolder = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

    // The destination, ending in "/"; the export makes its Quorlane4 tree directly inside.
    QString destfolder;

    void Event_Open();
    void cmdGetFolder_Action();
    void lstClasses_Change();
    void cmdSave_Action();
    void cmdExit_Action();
    // Escape closes the window; no key is consumed.
    bool Event_KeyDown(const QString& key);

    void reject() override;

private:
    friend class platform::SingleWindow<frmExportClass, true>;
    frmExportClass();
};
