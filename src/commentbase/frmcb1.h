#pragma once
#include "platform/window.h"
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

// The comment base manager: lists the comment bases of the chosen data folder (leaving out
// hidden ones), opens one in the topic window, and creates, deletes, renames, clones, hides,
// exports, imports and receives comment bases. One window, made on first use (which runs its
// Open event and lists the bases).
class frmCB1 : public QWidget, public platform::SingleWindow<frmCB1> {
    Q_OBJECT
public:
    QLabel* Label1 = nullptr;
    QLabel* lblCommentsPath = nullptr;
    QPushButton* cmdSelectPath = nullptr;
    QComboBox* popPath = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdNewCB = nullptr;
    QPushButton* cmdDeleteCB = nullptr;
    QPushButton* cmdRenameCB = nullptr;
    QPushButton* cmdCloneCB = nullptr;
    QPushButton* cmdHidden = nullptr;
    QPushButton* cmdGetMailedCBase = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdImport = nullptr;
    QGroupBox* fraCB = nullptr;
    QListWidget* lstcomms = nullptr;
    QCheckBox* chkHidden = nullptr;
    QPushButton* cmdExit = nullptr;
    QListWidget* lstHidden = nullptr;

    void chkHidden_Action();
    void cmdExit_Action();
    void lstcomms_Change();
    void cmdHidden_Action();
    void cmdNewCB_Action();
    void cmdDeleteCB_Action();
    void cmdRenameCB_Action();
    void cmdCloneCB_Action();
    void cmdGetMailedCBase_Action();
    void cmdExport_Action();
    void cmdImport_Action();
    void popPath_Change();
    void cmdSelectPath_Action();
    // Escape leaves the window; every key is reported as not handled.
    bool Event_KeyDown(const QString& key);

protected:
    void getcomms();
    void closeEvent(QCloseEvent* event) override;

    QString c;
    bool firsttime = false;

private:
    friend class platform::SingleWindow<frmCB1>;
    frmCB1();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Event_Open();
    // The list refresh after the name dialog and the clone window.
    void RefreshList();
    // Selects the first data folder row; see popPath_Change.
    void SelectFirstRow();
    // Opens the comment base of the selected row in the topic window.
    void OpenCommentBase(const QString& name);
};
