#pragma once
#include "platform/folderitem.h"
#include "platform/window.h"
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The class folder import window: brings one class folder from another data tree into the
// current Classes folder, settling a name clash with the name-conflict dialog. A completed
// import makes the imported class the module's class and closes the window. One instance,
// made on first use; each opening is a new one.
class frmUpdate : public QDialog, public platform::SingleWindow<frmUpdate, true> {
    Q_OBJECT
public:
    QLabel* lblTitle = nullptr;
    QGroupBox* fraClasses = nullptr;
    QListWidget* lstClasses = nullptr;
    QLabel* lblClasses = nullptr;
    QPushButton* cmdGetFolder = nullptr;
    QGroupBox* fraCB = nullptr;
    QLabel* lblCB = nullptr;
    QLabel* lblCBS = nullptr;
    QPlainTextEdit* txtCB = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdExit = nullptr;

    void Event_Open();
    void cmdGetFolder_Action();
    void readfolder();
    void lstClasses_Change();
    void cmdOK_Action();
    void cmdExit_Action();
    // Escape closes the window; no key is reported as handled.
    bool Event_KeyDown(const QString& key);

    void reject() override;

    // The class the last opening imported; empty when it imported none.
    static QString Imported();

protected:
    platform::FolderItem CLfolder;
    platform::FolderItem CBfolder;
    QString NewClass;
    qint32 tempanon = 0;
    QString C;
    // The picked row of the class list: the class folder to import.
    QString SourceClass;

private:
    friend class platform::SingleWindow<frmUpdate, true>;
    frmUpdate();
    static QString& imported();
};
