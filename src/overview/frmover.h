#pragma once
#include "platform/array.h"
#include "platform/window.h"
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

// The overview window: the data folder and its overview folders on the left, the open
// folder with its heading, topics and commands on the right. One window, made on first use
// (which runs its Open event); hidden, not closed, while the overview report is shown.
class frmOver : public QWidget, public platform::SingleWindow<frmOver> {
    Q_OBJECT
public:
    QLabel* lblTitle = nullptr;
    QLabel* lblOverPath = nullptr;
    QPushButton* cmdSelectPath1 = nullptr;
    QComboBox* popPath = nullptr;
    QPushButton* cmdEject = nullptr;
    QLabel* lblFolders = nullptr;
    QListWidget* lstOverviews = nullptr;
    QCheckBox* chkHidden = nullptr;
    platform::Array<QPushButton*> cmdO = platform::Array<QPushButton*>(3);
    QPushButton* cmdHidden = nullptr;
    QGroupBox* fraO2 = nullptr;
    platform::Array<QPushButton*> cmdO2 = platform::Array<QPushButton*>(3);
    QGroupBox* fraTopics = nullptr;
    QListWidget* lstTopics = nullptr;
    QPushButton* cmdNewTopic = nullptr;
    QListWidget* lstHidden = nullptr;

    void popPath_Change();
    void cmdSelectPath1_Action();
    void cmdEject_Action();
    bool Event_KeyDown(const QString& key);
    void cmdO_Action(int index);
    void cmdO2_Action(int index);
    void chkHidden_Action();
    void cmdHidden_Action();
    void lstOverviews_Change();
    void GetOList();
    void cmdNewTopic_Action();
    void lstTopics_Change();

    QString NuTopic;

protected:
    void folderlist();
    void closeEvent(QCloseEvent* event) override;

    bool firsttime = false;
    bool NOupdate = false;
    QString H;
    QString C;

private:
    friend class platform::SingleWindow<frmOver>;
    frmOver();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Event_Open();
    // Back to no folder open.
    void CloseFolderDisplay();
    void SelectFirstEntry();
};
