#pragma once
#include "platform/window.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Sets, changes or removes the master password (qormod::Pass 3) or the open class's
// password (2) and saves it at once. Leaves qormod::Pass at 0 when cancelled. One instance,
// made on first use (the mode must be in qormod::Pass by then); gone once it has closed.
class frmPword : public QDialog, public platform::SingleWindow<frmPword> {
    Q_OBJECT
public:

    QLabel* lblOldPW1 = nullptr;
    QLabel* lblPW1 = nullptr;
    QLineEdit* txtNewPW1 = nullptr;
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdCancel = nullptr;

    void txtNewPW1_TextChange();
    // Return stores, Escape cancels; only letters, digits, Backspace, Delete and the left
    // and right arrows reach the field. True when the key is kept from the field.
    bool txtNewPW1_KeyDown(const QString& key);
    void cmdCancel_Action();
    void cmdAccept_Action();
    void Event_Open();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    friend class platform::SingleWindow<frmPword>;
    frmPword();
    // Stores text in the stored password form for the mode, saves it and closes.
    void StorePassword(const QString& text);
};
