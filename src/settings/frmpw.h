#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

// Asks for the master password (qormod::Pass 3) or the class password (2). Leaves
// qormod::Pass at 1 when the entry matched and at the mode otherwise; the opener reports
// a refusal.
class frmPW : public QDialog {
    Q_OBJECT
public:
    // The one instance, made on first use (the mode must be in qormod::Pass by then);
    // gone once it has closed.
    static frmPW* instance();

    QLabel* lblPW = nullptr;
    QLineEdit* textPW = nullptr;
    QPushButton* cmdOK = nullptr;

    // Return tests the entry; the key is never marked handled.
    bool textPW_KeyDown(int key);
    void cmdOK_Action();
    void Event_Open();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    frmPW();
    static QPointer<frmPW> current;
};
