#include "settings/frmpw.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "settings/passwords.h"
#include "shared/qormod.h"
#include <QKeyEvent>

frmPW::frmPW()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(QStringLiteral("Enter Password"));
    resize(353, 128);
    setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));

    lblPW = new QLabel(QStringLiteral("Enter Password:"), this);
    lblPW->setGeometry(51, 36, 113, 27);
    textPW = new QLineEdit(this);
    textPW->setGeometry(162, 38, 147, 22);
    textPW->setEchoMode(QLineEdit::Password);
    // The dialog may be closed by the key; the field still gets it, as it would have.
    platform::OnKeyDown(textPW, [this](const QString& key) { return textPW_KeyDown(key); });
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(51, 76, 258, 20);
    cmdOK->setAutoDefault(false);
    // Tab reaches it; a click leaves the focus in the field.
    cmdOK->setFocusPolicy(Qt::TabFocus);
    lblPW->setBuddy(textPW);
    connect(cmdOK, &QPushButton::clicked, this, platform::guarded([this] { cmdOK_Action(); }));

    Event_Open();
    textPW->setFocus();
}

bool frmPW::textPW_KeyDown(const QString& key)
{
    if (key == QChar(13))
        cmdOK_Action();
    return false;
}

void frmPW::cmdOK_Action()
{
    const QString typed = textPW->text();
    if (qormod::Pass == 2) {
        if (qormod::CheckPassword(typed, qormod::ClassPW))
            qormod::Pass = 1;
    } else if (qormod::Pass == 3) {
        if (qormod::CheckPassword(typed, qormod::QorPW))
            qormod::Pass = 1;
    }
    textPW->clear();
    accept();
}

void frmPW::Event_Open()
{
    if (qormod::Pass == 2)
        setWindowTitle(QStringLiteral("Password required to Enter Class"));
    else if (qormod::Pass == 3)
        setWindowTitle(QStringLiteral("Password required to Enter Quorlane"));
    textPW->clear();
}

// No Default or Cancel button: Return and Escape do nothing beyond the field's own handling.
void frmPW::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}
