#pragma once
#include "platform/folderitem.h"
#include "platform/window.h"
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The export window. qormod::anon holds its mode while it is open: 1 exports a comment base,
// 2 an overview folder, 3 the open class's class list, each into a Quorlane4 data tree in a
// folder the teacher picks; 4 clones a comment base under a new name beside it. It hands no
// result back; the openers list their folders again. One instance, made on first use (the
// mode must be in qormod::anon by then); a new one once the last has closed.
class frmCB1BExport : public QDialog, public platform::SingleWindow<frmCB1BExport> {
    Q_OBJECT
public:

    QListWidget* lstCB = nullptr;
    QPlainTextEdit* txtCB = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblCBases = nullptr;
    QLabel* lblGoing = nullptr;
    QLabel* lblTitle = nullptr;
    QLineEdit* txtClone = nullptr;
    QPushButton* cmdGetFolder = nullptr;

    // The folder that holds (or will hold) the exported Quorlane4 tree; null until chosen.
    platform::FolderItem destfolder;

    void lstCB_Change();
    void cmdOK_Action();
    void cmdExit_Action();
    // Keys of the clone name field, as one-character strings; true when swallowed.
    bool txtClone_KeyDown(const QString& key);
    void txtClone_TextChange();
    void txtClone_LostFocus();
    void cmdGetFolder_Action();
    // Escape closes the window; no key is reported as handled.
    bool Event_KeyDown(const QString& key);
    void ShowCList();

protected:
    void done(int result) override;

    QString clpath;
    QString OV;
    QString OVPath;
    QString q;
    QString C;

private:
    friend class platform::SingleWindow<frmCB1BExport>;
    frmCB1BExport();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Event_Open();
    // Fills lstCB with the folders of a data folder (unsorted).
    void FillList(const QString& path);
    // The steps of each mode once the common checks have passed; false leaves the window open.
    bool ExportCommentBase(const platform::FolderItem& tree);
    bool ExportOverview(const platform::FolderItem& tree);
    bool ExportClassList(const platform::FolderItem& tree);
    bool CloneCommentBase();
    // Refuses an export into the very folder it comes from.
    bool ExportIntoItself(const platform::FolderItem& destination, const platform::FolderItem& source);
    // Asks before an existing folder of the destination is replaced; true to go on.
    bool ConfirmOverwrite(const QString& title, const QString& message);
};
