#pragma once
#include "platform/array.h"
#include "platform/window.h"
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class QTreeWidget;

// Brings comments from another comment base: a whole topic as a new topic of the open
// comment base (qormod::anon 0 at opening, "CopyNewTopic"), or chosen comments of a topic
// appended to the topic open in the comment editor (any other value, "CopyIntoTopic").
class frmCpyTp : public QDialog, public platform::SingleWindow<frmCpyTp, true> {
public:
    QLabel* lblTitle = nullptr;
    QGroupBox* fraFrom = nullptr;
    QLabel* lblFrom = nullptr;
    QComboBox* popPath = nullptr;
    QPushButton* cmdSource = nullptr;
    platform::Array<QLabel*> lblFCB = platform::Array<QLabel*>(1);
    QListWidget* lstFCB = nullptr;
    QListWidget* lstFTop = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* lblTo = nullptr;
    QLineEdit* txtNewName = nullptr;
    QLabel* lblCurrentTo = nullptr;
    QTextEdit* txtTtop = nullptr;
    QLabel* lblMessage = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdExit = nullptr;
    QGroupBox* fraSelectComments = nullptr;
    QTreeWidget* lsttext = nullptr;
    platform::Array<QPushButton*> cmdCheckAll = platform::Array<QPushButton*>(1);
    QLabel* lblSelected = nullptr;

    QString ToComPath;
    QString FromComPath;
    QString whichpath;
    QString OrigPath;
    QString FromBase;
    QString ToBase;
    QString anons2;
    int FromFile = 0;
    int FromCount = 0;
    int ToFile = 0;
    QString c;
    bool FromPrint = false;
    QString CopyMode;
    bool OverWriteFile = false;
    int SelCount = 0;

    void Event_Open();
    void popPath_Change();
    void cmdSource_Action();
    void lstFCB_Change();
    void lstFTop_Change();
    void txtNewName_TextChange();
    void lsttext_CellAction();
    void cmdCheckAll_Action(int index);
    void cmdOK_Action();
    void cmdExit_Action();
    bool Event_KeyDown(const QString& key);
    void CheckTopic();

protected:
    void reject() override;

private:
    friend class platform::SingleWindow<frmCpyTp, true>;
    frmCpyTp();
    void Close();
    // Lists the folders of FromComPath as source comment bases, leaving out ToBase.
    void ListComments();
    // Loads the source comment base and finds the chosen topic; false when the load failed.
    bool SourceLookup();
    void ContinueStage();
    void AppendStage();
    void ImportStage();
    bool filling = false;
};
