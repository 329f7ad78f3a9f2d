#pragma once
#include "platform/window.h"
#include "platform/array.h"
#include <QDialog>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

// The topic order dialog: the teacher clicks the topics in the order they are to appear
// on a report; saving rewrites Topics.txt in that order.
class frmCB2A : public QDialog, public platform::SingleWindow<frmCB2A, true> {
public:
    QLabel* lblSetOrder = nullptr;
    QLabel* lblChoose = nullptr;
    QListWidget* lstTopics = nullptr;
    QGroupBox* fraRevised = nullptr;
    QListWidget* lstRevised = nullptr;
    QLabel* lblInstr = nullptr;
    QPushButton* cmdsaveChanges = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Event_Open();
    void lstTopics_Change();
    void cmdsaveChanges_Action();
    void cmdCancel_Action();
    // Escape leaves; true when the key is kept from the window.
    bool Event_KeyDown(const QString& key);

protected:
    void reject() override;

private:
    friend class platform::SingleWindow<frmCB2A, true>;
    frmCB2A();
    void Close();

    // The topic row (from 1) placed at each new position (from 0). Each list row keeps its
    // own topic row, so names that differ only in case keep their own topics.
    platform::Array<int> NewsTopicRow;
    int NewTopic = 0;
};
