#pragma once
#include "platform/window.h"
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

// The topic window of one comment base: lists its topics with their number and the
// revision number, creates, imports and orders topics, opens a topic in the comment
// editor and e-mails the comment base. One window; made on first use, which loads
// qormod::CommentBase.
class frmCB2 : public QWidget, public platform::SingleWindow<frmCB2, true> {
public:
    QLabel* lbledcom = nullptr;
    QLabel* lblTopics = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblChoose = nullptr;
    QListWidget* lstedcom = nullptr;
    QLabel* lblPath = nullptr;
    QPushButton* cmdnewtopic = nullptr;
    QPushButton* cmdEmailCbase = nullptr;
    QPushButton* cmdsetorder = nullptr;
    QPushButton* cmdImTopic = nullptr;
    QPushButton* cmdexit = nullptr;

    void cmdImTopic_Action();
    void cmdnewtopic_Action();
    void cmdsetorder_Action();
    void cmdexit_Action();
    void lstedcom_Change();
    void cmdEmailCbase_Action();
    void Event_Open();
    // Escape leaves as Exit does; every key is reported as not handled.
    bool Event_KeyDown(const QString& key);

    // Closes and destroys the window.
    void Close();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class platform::SingleWindow<frmCB2, true>;
    frmCB2();
    // Refills lstedcom with every topic name in array order.
    void FillList();
    // The missing-file dialog for the topic at row qormod::SQ.
    void MissingTopicFile();

    QString NewTopic;
    bool closing = false;
};
