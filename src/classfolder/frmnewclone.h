#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

// Asks for the name of a new, empty class folder: letters, digits and spaces, at most 26.
// Leaves the trimmed name in qormod::anons, or an empty text when cancelled.
class frmNewClone : public QDialog {
    Q_OBJECT
public:
    static frmNewClone* instance();

    QLabel* lblTitle = nullptr;
    QLabel* lblPath = nullptr;
    QLabel* lblInstr = nullptr;
    QLabel* lblLength = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

    void Event_Open();
    void txtName_TextChange();
    // True when the key is refused.
    bool txtName_KeyDown(const QString& key);
    void cmdOK_Action();
    void cmdCancel_Action();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    frmNewClone();
    static QPointer<frmNewClone> current;
};
