#pragma once
#include "platform/array.h"
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// Appends comments read from a plain text file to the topic open in the comment editor.
class frmCB5 : public QDialog {
public:
    static frmCB5* instance();

    QLabel* LABEL1 = nullptr;
    QLabel* lblInstructions = nullptr;
    QLabel* Label2 = nullptr;
    QTreeWidget* lstText = nullptr;
    platform::Array<QPushButton*> CmdA = platform::Array<QPushButton*>(4);
    QCheckBox* chkBullet = nullptr;

    void Event_Open();
    void CmdA_Action(int index);
    bool Event_KeyDown(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    frmCB5();
    ~frmCB5() override;
    void Close();
    void GetTextFile();
    void AppendSelected();

    QString temptext;
};
