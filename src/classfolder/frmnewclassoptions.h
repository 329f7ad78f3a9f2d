#pragma once
#include "platform/array.h"
#include "platform/window.h"
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

// The first step of a new class folder: four ways to make it. Leaves the choice in
// qormod::anon: 0 empty, 2 from a class list file, 3 one division or 4 several divisions of
// the schoolwide file, 99 exit.
class frmNewClassOptions : public QDialog, public platform::SingleWindow<frmNewClassOptions> {
    Q_OBJECT
public:
    platform::Array<QRadioButton*> optNewClass;
    platform::Array<QLabel*> lblOpt;
    QPushButton* cmdOK = nullptr;
    platform::Array<QPushButton*> cmdNewClass;
    QTextEdit* txtInstr = nullptr;

    void Event_Open();
    void optNewClass_Action(int index);
    bool lblOpt_MouseDown(int index, int x, int y);
    void lblOpt_MouseUp(int index, int x, int y);
    void cmdOK_Action();
    void cmdNewClass_Action(int index);
    bool Event_KeyDown(const QString& key);

private:
    friend class platform::SingleWindow<frmNewClassOptions>;
    frmNewClassOptions();
};
