#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Asks for one line of text with a default (qormod::ShowInputBox); a new one for every
// prompt. Every way of closing stores the answer in qormod::ReturnValue.
class InputBox : public QDialog {
    Q_OBJECT
public:
    InputBox();

    QLabel* StaticText1 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QLineEdit* EditField1 = nullptr;

    void OKButton_Action();
    void CancelButton_Action();
    // Return and Escape answer; true when the key was handled. Other keys type as usual.
    bool EditField1_KeyDown(const QString& key);

    void reject() override;
};

namespace qormod {
// Asks for one line of text in an InputBox and returns it.
QString ShowInputBox(const QString& prompt, const QString& defaultText);
} // namespace qormod
