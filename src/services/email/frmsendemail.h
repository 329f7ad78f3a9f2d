#pragma once
#include "platform/folderitem.h"
#include "platform/smtp.h"
#include "platform/window.h"
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

class QAction;

// Sends one archive made by another window (its file name in qormod::anons) to the addresses
// typed or picked from the contact list, with the instruction text for the receiver and,
// for a class folder, archives of the comment bases ticked.
class frmsendEmail : public QDialog, public platform::SingleWindow<frmsendEmail, true> {
    Q_OBJECT
public:
    QGroupBox* fraSMTP = nullptr;
    QLineEdit* serverFld = nullptr;
    QLabel* StaticText9 = nullptr;
    QLabel* lblSMTP = nullptr;
    QLineEdit* txtPort = nullptr;
    QLabel* StaticText14 = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* fromAddressFld = nullptr;
    QComboBox* cboEmailTo = nullptr;
    QPlainTextEdit* ccAddressFld = nullptr;
    QLineEdit* txtSubject = nullptr;
    QPlainTextEdit* txtBody = nullptr;
    QPlainTextEdit* toAddressFld = nullptr;
    QLineEdit* txtAttach = nullptr;
    QTreeWidget* lstCbases = nullptr;
    QPushButton* cmdSend = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QPlainTextEdit* htmlFld = nullptr;
    platform::SMTPSocket* Socket1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* StaticText7 = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* StaticText12 = nullptr;
    QLabel* StaticText13 = nullptr;
    // A refusal or a failed connection has been reported for the current send.
    bool SendError = false;

    void serverFld_TextChange() {}
    void txtName_LostFocus();
    void cboEmailTo_Change();
    void cboEmailTo_TextChanged();
    void toAddressFld_TextChange();
    void lstCbases_CellAction(int row, int column);
    void cmdSend_Action();
    void Socket1_ServerError(int code, const QString& reply);
    void Socket1_MailSent();
    void Socket1_Error();
    void cmdExit_Action();

    QAction* EditMenu() const;
    QAction* EditSelectAll() const;
    QAction* UntitledMenu0() const;
    QAction* EditClear() const;
    QAction* EditPaste() const;
    QAction* EditCopy() const;
    QAction* EditCut() const;
    QAction* UntitledMenu1() const;
    QAction* EditUndo() const;
    QAction* ContactsMenu() const;
    QAction* mcontacts() const;

    void Event_Open();
    bool Event_KeyDown(const QString& key);
    void Event_Close();
    void Event_EnableMenuItems();
    bool _mContacts_Action();
    void AttachCommentBases();
    void buildMsgBody();
    void LoadContacts();
    void SaveContacts();

    QString kind() const { return EmailType; }
    void done(int result) override;

private:
    friend class platform::SingleWindow<frmsendEmail, true>;
    frmsendEmail();
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    void FillRecipients();
    QStringList TickedBases() const;
    void DeleteArchives();
    void UpdateSend();

    QString EmailType;
    bool CBaseSent = false;
    bool sending = false;
    bool closed = false;
    bool contactsUnread = false; // the contact file could not be read: it is not written back
    QList<platform::FolderItem> archivesMade;
    QString builtBody; // the message as last built: a typed change is asked about before Exit drops it
};
