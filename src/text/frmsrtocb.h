#pragma once
#include "platform/array.h"
#include "platform/window.h"
#include "text/cbtransfer.h"
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The comment base transfer window. qormod::anon picks the mode: 0 adds qormod::anons as
// the last comment of a chosen topic, 3 composes comments of a chosen topic into a text.
// Add text leaves 1 in anon and the text in anons; Add/Get, Exit and Escape leave 0; the
// close box leaves anon as it was.
class frmSRtoCB : public QDialog, public platform::SingleWindow<frmSRtoCB, true> {
public:
    QGroupBox* fraMultipleAdd = nullptr;
    QListWidget* lstMultiple = nullptr;
    QPushButton* cmdClearAddmode3 = nullptr;
    QPushButton* cmdAddMode3 = nullptr;
    QPlainTextEdit* txtAddmode3 = nullptr;
    QComboBox* cboDir = nullptr;
    QListWidget* lstFCB = nullptr;
    QPushButton* cmdExit = nullptr;
    QGroupBox* fraAddGet = nullptr;
    QPushButton* cmdAddGet = nullptr;
    QListWidget* lstComments = nullptr;
    QListWidget* lstFTop = nullptr;
    platform::Array<QLabel*> Label1 = platform::Array<QLabel*>(2);
    QLabel* lblTitle = nullptr;

    void lstMultiple_Change();
    void cmdClearAddmode3_Action();
    void cmdAddMode3_Action();
    void cboDir_Change();
    void lstFCB_Change();
    void cmdExit_Action();
    void cmdAddGet_Action();
    void lstFTop_Change();
    void Event_Open();
    // Escape leaves as Exit does.
    bool Event_KeyDown(const QString& key);

protected:
    void reject() override;
    void GetTopics();
    void GetComments();

private:
    friend class platform::SingleWindow<frmSRtoCB, true>;
    frmSRtoCB();
    void Close();

    int AddGetMode = 0;
    QString AddText;
    QList<cbtransfer::PathRow> paths;
    cbtransfer::Transfer transfer;
    bool closing = false;
};
