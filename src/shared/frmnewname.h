#pragma once
#include "platform/window.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Asks for a name (qormod::NewName). Every way of closing stores the answer in qormod::anons.
class frmNewname : public QDialog, public platform::SingleWindow<frmNewname> {
    Q_OBJECT
public:
    QLabel* lblMsg = nullptr;
    QLineEdit* edit1 = nullptr;
    QPushButton* cmdNo = nullptr;
    QPushButton* cmdOK = nullptr;

    void cmdOK_Action();
    void cmdNo_Action();
    // Return and Escape answer; true when the key was handled. Other keys type as usual.
    bool edit1_KeyDown(const QString& key);

    void reject() override;

private:
    friend class platform::SingleWindow<frmNewname>;
    frmNewname();
};

namespace qormod {
// Asks for a name in frmNewname and returns the answer ("" when cancelled).
QString NewName(const QString& message, const QString& defaultName, qint32 maxLength);
} // namespace qormod
