#pragma once
#include "platform/array.h"
#include "platform/window.h"
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// The first step of a new term: the clone option (a folder with empty student files) or
// the template option (the folder only). Leaves 0, 1 or 99 (cancelled) in qormod::anon.
class frmCloneIntro : public QDialog, public platform::SingleWindow<frmCloneIntro> {
    Q_OBJECT
public:
    QLabel* lblT = nullptr;
    QLabel* lblI = nullptr;
    platform::Array<QRadioButton*> optClone;
    platform::Array<QPushButton*> cmdProceed;

    void Event_Open();
    void optClone_Action(int index);
    void cmdProceed_Action(int index);
    bool Event_KeyDown(const QString& key);

protected:
    void reject() override;

private:
    friend class platform::SingleWindow<frmCloneIntro>;
    frmCloneIntro();
};
