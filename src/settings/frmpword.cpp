#include "settings/frmpword.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/strings.h"
#include "settings/customprefs.h"
#include "settings/passwords.h"
#include "settings/qorini.h"
#include "shared/qormod.h"
#include <QKeyEvent>

namespace {

bool PasswordKey(const QString& key)
{
    if (key.size() != 1)
        return false;
    const char16_t code = key.at(0).unicode();
    return code == 8 || code == 13 || code == 28 || code == 29 || code == 127 || (code >= '0' && code <= '9')
           || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

QString PasswordState(const QString& stored)
{
    return stored.isEmpty() ? QStringLiteral("(no password assigned)") : QStringLiteral("(a password is assigned)");
}

} // namespace

frmPword::frmPword()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Quorlane Password"));
    setFixedSize(347, 129);
    setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));

    lblOldPW1 = new QLabel(QStringLiteral("Label:"), this);
    lblOldPW1->setGeometry(12, 14, 323, 39);
    lblOldPW1->setWordWrap(true);
    lblPW1 = new QLabel(QStringLiteral("Enter New Password:"), this);
    lblPW1->setGeometry(43, 61, 133, 18);
    txtNewPW1 = new QLineEdit(this);
    txtNewPW1->setGeometry(181, 58, 114, 24);
    txtNewPW1->setMaxLength(10);
    // Shortcuts (copy, paste, select all) are the field's own, as menu keys are.
    platform::OnKeyDown(txtNewPW1, [this](const QString& key) { return txtNewPW1_KeyDown(key); });
    cmdAccept = new QPushButton(QStringLiteral("Accept"), this);
    cmdAccept->setGeometry(49, 94, 114, 20);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(181, 94, 114, 20);
    for (QPushButton* b : {cmdAccept, cmdCancel}) {
        b->setAutoDefault(false);
        // Tab reaches it; a click leaves the focus in the field.
        b->setFocusPolicy(Qt::TabFocus);
    }
    lblPW1->setBuddy(txtNewPW1);
    connect(txtNewPW1, &QLineEdit::textChanged, this, platform::guarded([this] { txtNewPW1_TextChange(); }));
    connect(cmdAccept, &QPushButton::clicked, this, platform::guarded([this] { cmdAccept_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, platform::guarded([this] { cmdCancel_Action(); }));

    Event_Open();
    txtNewPW1->setFocus();
}

void frmPword::txtNewPW1_TextChange()
{
    cmdAccept->setEnabled(true);
}

bool frmPword::txtNewPW1_KeyDown(const QString& key)
{
    if (key == QChar(13)) {
        StorePassword(txtNewPW1->text());
        return false;
    }
    if (key == QChar(27)) {
        cmdCancel_Action();
        return true;
    }
    // Tab moves on to the buttons, as in any field.
    if (key == QChar(9))
        return false;
    return !PasswordKey(key);
}

void frmPword::cmdCancel_Action()
{
    qormod::Pass = 0;
    done(Rejected);
}

void frmPword::cmdAccept_Action()
{
    try {
        const QString text = txtNewPW1->text();
        StorePassword(qormod::Pass == 3 ? platform::Trim(text) : text);
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdAccept"), e);
    }
}

void frmPword::Event_Open()
{
    if (qormod::Pass == 3) {
        setWindowTitle(QStringLiteral("Master Password for Quorlane"));
        lblOldPW1->setText(QStringLiteral("Current password: ") + PasswordState(qormod::QorPW));
    } else if (qormod::Pass == 2) {
        setWindowTitle(QStringLiteral("Password for Class: ") + qormod::QorClass);
        lblOldPW1->setText(QStringLiteral("Current password: ") + PasswordState(qormod::ClassPW));
    }
}

void frmPword::StorePassword(const QString& text)
{
    if (qormod::Pass == 3) {
        qormod::QorPW = qormod::HashPassword(text);
        qormod::PW = qormod::QorPW;
        qormod::QorProfile->PW = qormod::QorPW;
        qormod::QoriniSaveItems();
    } else if (qormod::Pass == 2) {
        qormod::ClassPW = qormod::HashPassword(text);
        qormod::SaveCustomPrefs();
    }
    txtNewPW1->clear();
    done(Accepted);
}

// Only the field's own keys act: the dialog has no Default or Cancel button.
void frmPword::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}

// Closing the window another way stores nothing.
void frmPword::reject()
{
    cmdCancel_Action();
}
