#pragma once
#include "platform/window.h"
#include "platform/array.h"
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// Appends comments read from a plain text file to the topic open in the comment editor.
class frmCB5 : public QDialog, public platform::SingleWindow<frmCB5, true> {
public:
    QLabel* LABEL1 = nullptr;
    QLabel* lblInstructions = nullptr;
    QLabel* Label2 = nullptr;
    QTreeWidget* lstText = nullptr;
    platform::Array<QPushButton*> CmdA = platform::Array<QPushButton*>(4);
    QCheckBox* chkBullet = nullptr;

    void Event_Open();
    void CmdA_Action(int index);
    // Escape leaves; true when the key is kept from the window.
    bool Event_KeyDown(const QString& key);

protected:
    void reject() override;

private:
    friend class platform::SingleWindow<frmCB5, true>;
    frmCB5();
    void Close();
    void GetTextFile();
    void AppendSelected();

    QString temptext;
};
