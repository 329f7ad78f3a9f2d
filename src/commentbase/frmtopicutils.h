#pragma once
#include "platform/window.h"
#include <QDialog>

class QLabel;
class QPushButton;

// The topic utilities of the comment editor: rename, delete, print and clone the open
// topic, and append comments to it from a text file or another comment base. The answer
// is left in qormod::anon: 0 stay open, 1 the topic is gone or cloned, 3 comments appended.
class frmTopicUtils : public QDialog, public platform::SingleWindow<frmTopicUtils, true> {
public:
    QLabel* lblTitle = nullptr;
    QPushButton* cmdRename = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClone = nullptr;
    QPushButton* cmdGetText = nullptr;
    QPushButton* cmdAppendFromCBase = nullptr;
    QPushButton* cmdExit = nullptr;

    void cmdGetText_Action();
    void cmdExit_Action();
    void cmdClone_Action();
    void cmdPrint_Action();
    void cmdDelete_Action();
    void cmdRename_Action();
    void cmdAppendFromCBase_Action();
    void Event_Open();
    // Escape leaves; true when the key is kept from the window.
    bool Event_KeyDown(const QString& key);

protected:
    void reject() override;

private:
    friend class platform::SingleWindow<frmTopicUtils, true>;
    frmTopicUtils();
    void Close();

    QString SQ2;
    QString Anons2;
};
