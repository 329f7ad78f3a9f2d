/*
 * Declares the window that edits a working copy of the shared contact list. The constructor is
 * private, so the window is obtained through SingleWindow, which is a friend for that reason. The
 * handlers share two private members, the selected entry and the edit flag, while the list box
 * holds the entries until UpdateContacts hands them back.
 */
#pragma once
#include "platform/array.h"
#include "platform/window.h"
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// The e-mail contact list: lists, adds, changes, deletes and prints contacts, and on closing
// hands the list back in qormod::gstrContacts.
class frmContacts : public QDialog, public platform::SingleWindow<frmContacts, true> {
    Q_OBJECT
public:
    // CreateControls makes the controls as children of the window or of its group, so Qt deletes
    // them with the window.
    QListWidget* lstContacts = nullptr;
    QPushButton* CmdNew = nullptr;
    QPushButton* CmdChange = nullptr;
    QPushButton* CmdDelete = nullptr;
    QPushButton* CmdClose = nullptr;
    QFrame* Separator1 = nullptr;
    QGroupBox* fraContact = nullptr;
    // The argument is the highest index: each array holds 0 and 1, the name and the address, or OK
    // and Cancel for cmdOK.
    platform::Array<QLabel*> lblContact = platform::Array<QLabel*>(1);
    platform::Array<QLineEdit*> txtContact = platform::Array<QLineEdit*>(1);
    platform::Array<QPushButton*> cmdOK = platform::Array<QPushButton*>(1);
    QPushButton* CmdPrint = nullptr;

    void lstContacts_Change();
    void CmdNew_Action();
    void CmdChange_Action();
    void CmdDelete_Action();
    void CmdClose_Action();
    void fraContact_Open() {}
    bool txtContact_KeyDown(int index, const QString& key);
    void cmdOK_Action(int index);
    void CmdPrint_Action();
    bool Event_KeyDown(const QString& key);
    void Event_Open();

    // The current entry and whether the entry group edits it (tests read them).
    QString currentEntry() const { return ContactItem; }
    bool editing() const { return EditItem; }

    void reject() override;

protected:
    void UpdateContacts();
    QString GetMailName(const QString& entry);
    QString GetMailAdres(const QString& entry);

private:
    friend class platform::SingleWindow<frmContacts, true>;
    frmContacts();
    void Layout();
    void CreateControls();
    void SetHeight(int height);
    void ShowCatch(const QString& label, const std::exception& e);

    // The entry last selected or changed; it is kept when the selection is lost.
    QString ContactItem;
    // True from Change until OK or Cancel, or until New is pressed.
    bool EditItem = false;
};
