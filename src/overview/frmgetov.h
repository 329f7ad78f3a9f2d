#pragma once
#include "platform/window.h"
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

// Picks an overview topic's text from any overview folder on any data path, or (for the topic
// editor) a text file. qormod::anon 1 for the styled text editor, else the topic editor. Out:
// anon 0 and the text in anons, or anon 1 when cancelled. OverPath and OFolder are put back on
// every way out.
class frmGetOv : public QDialog, public platform::SingleWindow<frmGetOv, true> {
    Q_OBJECT
public:
    QLabel* lblTitle = nullptr;
    QLabel* lblOVPath = nullptr;
    QComboBox* popPath = nullptr;
    QPushButton* cmdGetText = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* lstOverviews = nullptr;
    QGroupBox* fraTopics = nullptr;
    QListWidget* lstTopics = nullptr;
    QPushButton* cmdCancel = nullptr;
    QListWidget* lstSFile = nullptr;
    QTimer* Timer1 = nullptr;

    void Event_Open();
    void popPath_Change();
    void Getfolderlist();
    void lstOverviews_Change();
    void GetOList();
    void lstTopics_Change();
    void cmdGetText_Action();
    void cmdCancel_Action();
    bool Event_KeyDown(const QString& key);
    void Timer1_Action();

    void done(int result) override;

protected:
    QString ofile;
    QString keepoverpath;
    QString keepOfolder;
    bool firsttime = false;

private:
    friend class platform::SingleWindow<frmGetOv, true>;
    frmGetOv();
    void FillRows();
    void SelectRow();
};
