#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The topic utilities of the comment editor: rename, delete, print and clone the open
// topic, and append comments to it from a text file or another comment base. The answer
// is left in qormod::anon: 0 stay open, 1 the topic is gone or cloned, 3 comments appended.
class frmTopicUtils : public QDialog {
public:
    static frmTopicUtils* instance();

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
    bool Event_KeyDown(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    frmTopicUtils();
    ~frmTopicUtils() override;
    void Close();

    QString SQ2;
    QString Anons2;
};
