#pragma once
#include "platform/window.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Asks for the master password (qormod::Pass 3) or the class password (2). Leaves
// qormod::Pass at 1 when the entry matched and at the mode otherwise; the opener reports
// a refusal.
// One instance, made on first use (the mode must be in qormod::Pass by then); gone once it
// has closed.
class frmPW : public QDialog, public platform::SingleWindow<frmPW> {
    Q_OBJECT
public:

    QLabel* lblPW = nullptr;
    QLineEdit* textPW = nullptr;
    QPushButton* cmdOK = nullptr;

    // Return tests the entry; the key is never marked handled.
    bool textPW_KeyDown(const QString& key);
    void cmdOK_Action();
    void Event_Open();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class platform::SingleWindow<frmPW>;
    frmPW();
};
