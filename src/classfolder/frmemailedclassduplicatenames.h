#pragma once
#include "platform/folderitem.h"
#include "platform/window.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Asks what to do when a received folder would take the name of one already there: overwrite
// it (qormod::anon 0), save under the name typed (1, the name in qormod::anons) or cancel (2).
// The name that is taken comes in through qormod::anons.
class frmEmailedClassDuplicateNames : public QDialog,
                                      public platform::SingleWindow<frmEmailedClassDuplicateNames, true> {
    Q_OBJECT
public:
    // The openers' loop: while an item called name is in folder, asks and takes the name
    // back. Returns false when nothing is to be unpacked: the teacher cancelled, or the
    // name names no item of folder (then cannotResolve is shown). Otherwise name is the
    // name to unpack under; an item of that name there is to be overwritten.
    static bool ChooseName(const platform::FolderItem& folder, QString& name, const QString& cannotResolve);

    QLabel* lblInstr = nullptr;
    QPushButton* cmdOverwrite = nullptr;
    QPushButton* cmdsaveAs = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Event_Open();
    void cmdOverwrite_Action();
    void cmdsaveAs_Action();
    void cmdCancel_Action();
    // Escape cancels; no key is consumed.
    bool Event_KeyDown(const QString& key);

    void reject() override;

private:
    friend class platform::SingleWindow<frmEmailedClassDuplicateNames, true>;
    frmEmailedClassDuplicateNames();
};
