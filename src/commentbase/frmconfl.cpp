#include "commentbase/frmconfl.h"
#include "commentbase/exportops.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/strings.h"
#include "shared/qormod.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace platform;

namespace {

struct KindTexts {
    const char* title;
    const char* heading;
    const char* first;
    const char* copy;
    const char* overwrite;
    const char* button;
    const char* rename;
};

// Indexed by the kind: class folder, overview folder, comment base.
const KindTexts kKinds[] = {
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

} // namespace

frmConfl::frmConfl()
{
    Layout();
    CreateControls();
    OnWindowKeyDown(this, WindowKeys::Escape);
}

void frmConfl::Layout()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(455, 288);
}

void frmConfl::CreateControls()
{
    _CreateControls0();
}

void frmConfl::_CreateControls0()
{
    const QString helvetica = QStringLiteral("helvetica");
    const QFont plain = DesignFont(helvetica, 12);
    auto label = [this, &plain](const QString& text, int left, int top, int width, int height, Qt::Alignment align) {
        auto* l = new QLabel(text, this);
        l->setGeometry(left, top, width, height);
        l->setFont(plain);
        l->setAlignment(align);
        return l;
    };
    auto bevel = [this, &plain](const QString& caption, int left, int top, int width, int height) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(left, top, width, height);
        b->setFont(plain);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        return b;
    };

    lblTitle = label(QString(), 7, 6, 439, 36, Qt::AlignHCenter | Qt::AlignTop);
    lblTitle->setFont(DesignFont(helvetica, 16));
    lblTitle->setWordWrap(true);
    lblInstr = label(QStringLiteral("Label:"), 11, 48, 433, 120, Qt::AlignLeft | Qt::AlignTop);
    lblInstr->setWordWrap(true);
    lblRename = label(QStringLiteral("Label:"), 7, 191, 179, 18, Qt::AlignRight | Qt::AlignVCenter);
    txtName = new QLineEdit(this);
    txtName->setGeometry(201, 185, 96, 24);
    txtName->setFont(plain);
    txtName->setMaxLength(30);
    // Names come from the keyboard, where the key filter keeps them to letters, digits and spaces.
    txtName->setContextMenuPolicy(Qt::NoContextMenu);
    txtName->setAcceptDrops(false);
    cmdOK = bevel(QStringLiteral("OK"), 309, 185, 114, 24);
    cmdOK->setEnabled(false);
    cmdOverwrite = bevel(QString(), 29, 226, 400, 24);
    cmdCancel = bevel(QStringLiteral("Cancel"), 29, 249, 400, 24);

    OnKeyDown(txtName, [this](const QString& key) { return txtName_KeyDown(key); }, ControlKeys::ToHandler);
    connect(txtName, &QLineEdit::textChanged, this, guarded([this](const QString&) { txtName_TextChange(); }));
    connect(cmdOK, &QPushButton::clicked, this, guarded([this] { cmdOK_Action(); }));
    connect(cmdOverwrite, &QPushButton::clicked, this, guarded([this] { cmdOverwrite_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guarded([this] { cmdCancel_Action(); }));
    txtName->setFocus();
}

void frmConfl::Event_Open()
{
    const int kind = qormod::anon;
    if (kind < 0 || kind > 2)
        return;
    const KindTexts& t = kKinds[kind];
    const QString N = qormod::anons;
    const QString cr = QStringLiteral("\n");
    setWindowTitle(QString::fromLatin1(t.title));
    lblTitle->setText(QString::fromLatin1(t.heading) + N);
    lblInstr->setText(QString::fromLatin1(t.first) + N
                      + QStringLiteral(", is already in use in your Quorlane folder. You may choose to:") + cr + cr
                      + QString::fromLatin1(t.copy) + cr + QStringLiteral("                 OR") + cr
                      + QString::fromLatin1(t.overwrite));
    cmdOverwrite->setText(QStringLiteral("OR 2. Overwrite the ") + N + QString::fromLatin1(t.button));
    lblRename->setText(QString::fromLatin1(t.rename));
}

void frmConfl::txtName_TextChange()
{
    // The name becomes a folder name: only a usable one can be confirmed.
    const QString name = Trim(txtName->text());
    cmdOK->setEnabled(!name.isEmpty() && commentbase::IsTypedFolderName(name));
}

bool frmConfl::txtName_KeyDown(const QString& key)
{
    if (key.size() != 1)
        return true;
    const ushort code = key.at(0).unicode();
    if (code == 13) {
        if (cmdOK->isEnabled())
            cmdOK_Action();
        return true;
    }
    if (code == 27) {
        cmdCancel_Action();
        return true;
    }
    const bool allowed = code == 8 || code == 28 || code == 29 || code == 32 || code == 127
        || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    return !allowed;
}

void frmConfl::cmdOK_Action()
{
    const QString name = Trim(txtName->text());
    if (name.isEmpty() || !commentbase::IsTypedFolderName(name))
        return;
    qormod::anons = name;
    qormod::anon = 0;
    accept();
}

void frmConfl::cmdOverwrite_Action()
{
    qormod::anon = 6;
    accept();
}

void frmConfl::cmdCancel_Action()
{
    qormod::anons.clear();
    qormod::anon = 5;
    reject();
}

bool frmConfl::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        cmdCancel_Action();
    return false;
}

void frmConfl::done(int result)
{
    forget(this);
    QDialog::done(result);
}
