/*
 * Builds a small question box and runs it for ShowInputBox, which makes a new one on the stack for
 * each prompt. The handlers put the answer into the shared string qormod::ReturnValue and then end
 * the dialog; ShowInputBox returns that string. Cancelling gives an empty string, the same as
 * confirming an empty field.
 */
#include "shared/inputbox.h"
#include "platform/strings.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "shared/qormod.h"

InputBox::InputBox()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Quorlane"));
    setFixedSize(336, 139);
    const QFont font = platform::DesignFont(QStringLiteral("helvetica"), 12);

    StaticText1 = new QLabel(QStringLiteral("Label For asking"), this);
    StaticText1->setGeometry(13, 13, 236, 67);
    StaticText1->setFont(font);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setWordWrap(true);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(261, 18, 60, 20);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setGeometry(261, 44, 60, 20);
    for (QPushButton* b : {OKButton, CancelButton}) {
        b->setFont(font);
        // Otherwise QDialog would let the keypad's Enter press a button, past the key handler.
        b->setAutoDefault(false);
        // Tab reaches it; a click leaves the focus in the field.
        b->setFocusPolicy(Qt::TabFocus);
    }

    EditField1 = new QLineEdit(this);
    EditField1->setGeometry(13, 92, 310, 20);
    EditField1->setFont(font);
    platform::OnKeyDown(EditField1, [this](const QString& key) { return EditField1_KeyDown(key); });
    EditField1->setFocus();
    // A screen reader names the field by the question above it.
    StaticText1->setBuddy(EditField1);

    connect(OKButton, &QPushButton::clicked, this, platform::guarded([this] { OKButton_Action(); }));
    connect(CancelButton, &QPushButton::clicked, this, platform::guarded([this] { CancelButton_Action(); }));
}

void InputBox::OKButton_Action()
{
    // Stored exactly as typed, with blanks at either end kept.
    qormod::ReturnValue = EditField1->text();
    done(Accepted);
}

void InputBox::CancelButton_Action()
{
    qormod::ReturnValue = QString();
    // done does not go through reject, which is overridden to call this method; calling reject
    // here would never end.
    done(Rejected);
}

bool InputBox::EditField1_KeyDown(const QString& key)
{
    // Return only: the keypad's Enter key is not an answer here.
    if (key == QChar(13)) {
        // Shares the OK button's path, so both give the same text.
        OKButton_Action();
        return true;
    }
    if (key == QChar(27)) {
        CancelButton_Action();
        return true;
    }
    return false;
}

// Closing the window any other way answers as Cancel does.
void InputBox::reject() { CancelButton_Action(); }

namespace qormod {

// Has no catch of its own, so an exception while the box is built or shown reaches the caller.
QString ShowInputBox(const QString& prompt, const QString& defaultText)
{
    InputBox box;
    box.EditField1->setText(defaultText);
    box.StaticText1->setText(platform::DisplayText(prompt));
    // With the default selected, typing replaces it and Return accepts it unchanged.
    box.EditField1->selectAll();
    platform::ShowModal(box);
    return ReturnValue;
}

} // namespace qormod
