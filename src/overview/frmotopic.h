#pragma once
#include "platform/window.h"
#include <QDialog>

class MagicSpellerTA;
class QLabel;
class QPushButton;

// Edits one topic of the open overview folder: its text, its name, or deletes it. The name
// comes in qormod::anons; a new window each time, gone when it closes.
class frmOTopic : public QDialog, public platform::SingleWindow<frmOTopic, true> {
    Q_OBJECT
public:
    // The opener's row may name the entry by its index; used when that entry bears the name.
    static inline int HandedIndex = -1;

    QLabel* lblTitle = nullptr;
    MagicSpellerTA* txtLeft = nullptr;
    QLabel* lblNotes = nullptr;
    QPushButton* cmdSpell = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdRename = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdGetText = nullptr;

    qint32 which = 0;
    QString Ofile;
    QString Edtext;
    bool renamed = false;
    QString Newtopic;
    QString res;

    void Event_Open();
    void cmdRename_Action();
    void cmdDelete_Action();
    void cmdSpell_Action();
    void cmdGetText_Action();
    void cmdClear_Action();
    void cmdCancel_Action();
    void cmdOK_Action();
    void txtLeft_TextChange();
    bool txtLeft_MagicSpellerTA_KeyDown(const QString& key);
    bool Event_KeyDown(const QString& key);
    void trimends();
    void SV_OList();

private:
    friend class platform::SingleWindow<frmOTopic, true>;
    frmOTopic();
    void SetText(const QString& text);
    QString opened; // the text as it opened: Escape and Cancel ask before dropping a change
};
