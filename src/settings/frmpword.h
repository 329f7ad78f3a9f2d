#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

// Sets, changes or removes the master password (qormod::Pass 3) or the open class's
// password (2) and saves it at once. Leaves qormod::Pass at 0 when cancelled.
class frmPword : public QDialog {
    Q_OBJECT
public:
    // The one instance, made on first use (the mode must be in qormod::Pass by then);
    // gone once it has closed.
    static frmPword* instance();

    QLabel* lblOldPW1 = nullptr;
    QLabel* lblPW1 = nullptr;
    QLineEdit* txtNewPW1 = nullptr;
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdCancel = nullptr;

    void txtNewPW1_TextChange();
    // Return stores, Escape cancels; only letters, digits, Backspace, Delete and the left
    // and right arrows reach the field. key is the character code of the key. True when
    // the key is kept from the field.
    bool txtNewPW1_KeyDown(int key);
    void cmdCancel_Action();
    void cmdAccept_Action();
    void Event_Open();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    frmPword();
    // Stores text in the stored password form for the mode, saves it and closes.
    void StorePassword(const QString& text);
    static QPointer<frmPword> current;
};
