#include "shared/inputbox.h"
#include "platform/strings.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include <QKeyEvent>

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
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }

    EditField1 = new QLineEdit(this);
    EditField1->setGeometry(13, 92, 310, 20);
    EditField1->setFont(font);
    EditField1->installEventFilter(this);
    EditField1->setFocus();

    connect(OKButton, &QPushButton::clicked, this, platform::guarded([this] { OKButton_Action(); }));
    connect(CancelButton, &QPushButton::clicked, this, platform::guarded([this] { CancelButton_Action(); }));
}

void InputBox::OKButton_Action()
{
    qormod::ReturnValue = EditField1->text();
    done(Accepted);
}

void InputBox::CancelButton_Action()
{
    qormod::ReturnValue = QString();
    done(Rejected);
}

bool InputBox::EditField1_KeyDown(int key)
{
    // Return only: the keypad's Enter key is not an answer here.
    if (key == Qt::Key_Return) {
        OKButton_Action();
        return true;
    }
    if (key == Qt::Key_Escape) {
        CancelButton_Action();
        return true;
    }
    return false;
}

// Closing the window any other way answers as Cancel does.
void InputBox::reject() { CancelButton_Action(); }

bool InputBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditField1 && event->type() == QEvent::KeyPress) {
        bool handled = false;
        platform::guarded([&] { handled = EditField1_KeyDown(static_cast<QKeyEvent*>(event)->key()); })();
        return handled;
    }
    return QDialog::eventFilter(watched, event);
}

namespace qormod {

QString ShowInputBox(const QString& prompt, const QString& defaultText)
{
    InputBox box;
    box.EditField1->setText(defaultText);
    box.StaticText1->setText(platform::DisplayText(prompt));
    box.EditField1->selectAll();
    platform::ShowModal(box);
    return ReturnValue;
}

} // namespace qormod
