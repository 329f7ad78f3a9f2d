#pragma once
#include "platform/window.h"
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// Hide/show folders: moves folder names of the Comments (qormod::anon 1), Classes (2) or
// Overview (3) folder between a visible and a hidden list; Done rewrites that folder's
// Hidden.txt. Leaves no answer in the module.
class frmHidden : public QDialog, public platform::SingleWindow<frmHidden> {
    Q_OBJECT
public:
    QLabel* Label2 = nullptr;
    QListWidget* lstVisible = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* lstHidden = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The data folder the mode chose, and the kind of folder named in the title.
    QString whichpath;
    QString c;

    void cmdCancel_Action();
    void lstHidden_Change();
    void cmdOK_Action();
    void lstVisible_Change();
    void Event_Open();
    bool Event_KeyDown(const QString& key);

private:
    friend class platform::SingleWindow<frmHidden>;
    frmHidden();
    void MoveChosen(QListWidget* from, QListWidget* to);
};
