/*
 * Asks what to do when an imported class, overview or comment base has a name already in use. The
 * exchange with the caller runs through two shared variables: on entry anon picks the kind, 0 to
 * 2, and anons holds the name. On leaving, anon is 0 for a new name, which is then in anons, 6 for
 * overwrite and 5 for cancel. Each button handler stores its answer before it calls done(), which
 * ends the dialog.
 */
#include "commentbase/frmconfl.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/strings.h"
#include "platform/fitlabel.h"
#include "shared/qormod.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

frmConfl::frmConfl()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(455, 288);
    const QString helvetica = QStringLiteral("Helvetica");
    setFont(platform::DesignFont(helvetica, 12));

    lblTitle = new QLabel(this);
    lblTitle->setGeometry(7, 6, 439, 36);
    lblTitle->setFont(platform::DesignFont(helvetica, 16));
    lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblTitle->setWordWrap(true);
    lblInstr = new QLabel(QStringLiteral("Label:"), this);
    lblInstr->setGeometry(11, 48, 433, 120);
    lblInstr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInstr->setWordWrap(true);
    lblRename = new QLabel(QStringLiteral("Label:"), this);
    lblRename->setGeometry(7, 191, 179, 18);
    lblRename->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtName = new QLineEdit(this);
    txtName->setGeometry(201, 185, 96, 24);
    txtName->setMaxLength(30);
    // Pasted text meets the same rule as typed keys.
    txtName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9 ]{0,30}")), txtName));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(309, 185, 114, 24);
    cmdOK->setEnabled(false);
    cmdOverwrite = new QPushButton(this);
    cmdOverwrite->setGeometry(29, 226, 400, 24);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(29, 249, 400, 24);
    for (QPushButton* b : {cmdOK, cmdOverwrite, cmdCancel}) {
        // Return is handled by txtName_KeyDown(), so no button should also react to it as the
        // dialog's default.
        b->setAutoDefault(false);
        // Tab reaches it; a click leaves the focus in the name.
        b->setFocusPolicy(Qt::TabFocus);
    }
    setTabOrder(txtName, cmdOK);
    setTabOrder(cmdOK, cmdOverwrite);
    setTabOrder(cmdOverwrite, cmdCancel);
    // A screen reader names the field by its label.
    lblRename->setBuddy(txtName);

    platform::OnKeyDown(txtName, [this](const QString& key) { return txtName_KeyDown(key); },
                        platform::ControlKeys::ToHandler);
    platform::OnWindowKeyDown(this, platform::WindowKeys::Escape);
    connect(txtName, &QLineEdit::textChanged, this, platform::guarded([this] { txtName_TextChange(); }));
    connect(cmdOK, &QPushButton::clicked, this, platform::guarded([this] { cmdOK_Action(); }));
    connect(cmdOverwrite, &QPushButton::clicked, this, platform::guarded([this] { cmdOverwrite_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, platform::guarded([this] { cmdCancel_Action(); }));
}

void frmConfl::Event_Open()
{
    // A copy, since cmdOK_Action() and cmdCancel_Action() later change the shared string.
    const QString name = qormod::anons;
    struct Texts {
        const char* window;
        const char* title;
        const char* first;
        const char* copy;
        const char* overwrite;
        const char* button;
        const char* rename;
    };
    // The row number is the incoming value of anon: 0 class, 1 Overview, 2 Comment Base. A new
    // kind needs its row at the matching position and a wider range check below.
    static const Texts kinds[] = {
        {"Import Class: Class Name Already in Use", "Import Class: Class Name Already in Use: ", "The class name, ",
         "Copy the class to your Quorlane folder under a different name (Note: Only alphanumeric characters allowed. "
         "Maximum length = 30 characters),",
         "Overwrite the existing class.", " class folder", "1. New Class Name:"},
        {"Import Overview: Overview Name Already in Use", "Overview Folder Name Already in Use: ",
         "The Overview folder name, ",
         "Copy the Overview folder to your Quorlane folder under a different name (Note: Only alphanumeric characters "
         "allowed. Maximum length = 30 characters),",
         "Overwrite the existing Overview folder.", " Overview folder", "1. New Overview Name:"},
        {"Import: Comment Base Name Already in Use", "Comment Base Name Already in Use: ", "The Comment Base name, ",
         "Copy the Comment Base to your Quorlane folder under a different name (Note: Only alphanumeric characters "
         "allowed. Maximum length = 30 characters),",
         "Overwrite the existing Comment Base.", " Comment Base", "1. New Base Name:"},
    };
    // Guards the array index. With any other value the title and labels keep the texts they were
    // constructed with.
    if (qormod::anon >= 0 && qormod::anon <= 2) {
        const Texts& t = kinds[qormod::anon];
        setWindowTitle(QString::fromUtf8(t.window));
        // A name of thirty characters does not fit the title at its design size.
        platform::FitLabelText(lblTitle, QString::fromUtf8(t.title) + name, QStringLiteral("Helvetica"), 16, 12);
        lblInstr->setText(QString::fromUtf8(t.first) + name +
                          QStringLiteral(", is already in use in your Quorlane folder. You may choose to:\n\n") +
                          QString::fromUtf8(t.copy) + QStringLiteral("\n                 OR\n") +
                          QString::fromUtf8(t.overwrite));
        // The button strings begin with a space because the name comes right before them: kind 0
        // with the name Biology gives "OR 2. Overwrite the Biology class folder".
        cmdOverwrite->setText(QStringLiteral("OR 2. Overwrite the ") + name + QString::fromUtf8(t.button));
        lblRename->setText(QString::fromUtf8(t.rename));
    }
    txtName->setFocus();
}

// A name made up only of spaces counts as empty and keeps OK disabled.
void frmConfl::txtName_TextChange() { cmdOK->setEnabled(!platform::Trim(txtName->text()).isEmpty()); }

// Returning true keeps the key from the field, false lets the field handle it. Return acts as OK
// only while that button is enabled, but is swallowed either way; Escape cancels.
bool frmConfl::txtName_KeyDown(const QString& key)
{
    if (key == QChar(13)) {
        if (cmdOK->isEnabled())
            cmdOK_Action();
        return true;
    }
    if (key == QChar(27)) {
        cmdCancel_Action();
        return true;
    }
    // Whatever does not arrive as exactly one character is dropped, which leaves a single
    // character to test below.
    if (key.size() != 1)
        return true;
    const QChar c = key.at(0);
    // Tab (9) moves on, as in any field.
    const bool editing = c == QChar(8) || c == QChar(9) || c == QChar(28) || c == QChar(29) || c == QChar(127) || c == QChar(32);
    // Plain ASCII ranges rather than QChar::isLetter(), so an accented letter such as é is
    // refused, in line with the validator on the field.
    const bool plain = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                       (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    return !(editing || plain);
}

// The name is stored trimmed, so " New Base " comes back as "New Base". From here on 0 in anon
// means renamed and no longer the class kind it stands for on entry.
void frmConfl::cmdOK_Action()
{
    qormod::anons = platform::Trim(txtName->text());
    qormod::anon = 0;
    done(Accepted);
}

// anons is left alone and still holds the name that was in conflict, which is the one to
// overwrite.
void frmConfl::cmdOverwrite_Action()
{
    qormod::anon = 6;
    done(Accepted);
}

// Clears the name as well as setting the code, so the old name is not left behind as if it were an
// answer.
void frmConfl::cmdCancel_Action()
{
    qormod::anons.clear();
    qormod::anon = 5;
    done(Rejected);
}

// Covers Escape while the focus is on a button; in the name field txtName_KeyDown() deals with it.
bool frmConfl::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        cmdCancel_Action();
    return false;
}

// The dialog has no close box; any other way out is a cancel.
void frmConfl::reject() { cmdCancel_Action(); }

// All three answers end here. forget() runs before QDialog::done(), because finishing the dialog
// also sets off its deletion through WA_DeleteOnClose.
void frmConfl::done(int result)
{
    forget(this);
    QDialog::done(result);
}
