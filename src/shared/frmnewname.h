#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

// Asks for a name (qormod::NewName). Every way of closing stores the answer in qormod::anons.
class frmNewname : public QDialog {
    Q_OBJECT
public:
    // The one instance, made on first use; gone once it has closed.
    static frmNewname* instance();

    QLabel* lblMsg = nullptr;
    QLineEdit* edit1 = nullptr;
    QPushButton* cmdNo = nullptr;
    QPushButton* cmdOK = nullptr;

    void cmdOK_Action();
    void cmdNo_Action();
    // Return and Escape answer; true when the key was handled. Other keys type as usual.
    bool edit1_KeyDown(int key);

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmNewname();
    static QPointer<frmNewname> current;
};

namespace qormod {
// Asks for a name in frmNewname and returns the answer ("" when cancelled).
QString NewName(const QString& message, const QString& defaultName, qint32 maxLength);
} // namespace qormod
