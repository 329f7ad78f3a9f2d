#include "classfolder/frmnewclone.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/strings.h"
#include "shared/qormod.h"
#include <QRegularExpressionValidator>

using namespace platform;

frmNewClone::frmNewClone()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setFixedSize(391, 234);
    QFont font = platform::DesignFont(QStringLiteral("Helvetica"), 12);
    setFont(font);

    lblTitle = new QLabel(this);
    lblTitle->setGeometry(20, 14, 351, 22);
    QFont bold = font;
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblPath = new QLabel(this);
    // Three lines of a long path fit above the instruction; the first line stays at the top.
    lblPath->setGeometry(20, 44, 351, 49);
    lblPath->setWordWrap(true);
    lblPath->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInstr = new QLabel(this);
    lblInstr->setGeometry(20, 92, 351, 20);
    lblLength = new QLabel(this);
    lblLength->setGeometry(20, 118, 351, 40);
    txtName = new QLineEdit(this);
    txtName->setGeometry(20, 186, 171, 24);
    txtName->setMaxLength(26);
    txtName->setAccessibleName(QStringLiteral("Name of new class folder"));
    // Pasted text is held to the same letters, digits and spaces as typed text.
    txtName->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9 ]*")), txtName));
    OnKeyDown(txtName, [this](const QString& key) { return txtName_KeyDown(key); }, ControlKeys::ToHandler);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(201, 186, 80, 24);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(291, 186, 80, 24);
    cmdOK->setEnabled(false);
    for (QPushButton* b : {cmdCancel, cmdOK}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
    }
    connect(txtName, &QLineEdit::textChanged, this, guarded([this] { txtName_TextChange(); }));
    connect(cmdOK, &QPushButton::clicked, this, guarded([this] { cmdOK_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guarded([this] { cmdCancel_Action(); }));
    Event_Open();
    txtName->setFocus();
}

void frmNewClone::Event_Open()
{
    setWindowTitle(QStringLiteral("Create a New Class"));
    lblInstr->setText(QStringLiteral("Enter name of new class folder."));
    lblTitle->setText(QStringLiteral("Create a New Class"));
    lblPath->setText(QStringLiteral("Path: ") + qormod::ClassPath);
    lblLength->setText(QStringLiteral("Only alphanumeric characters allowed.\nMaximum length = 30 characters"));
}

void frmNewClone::txtName_TextChange()
{
    cmdOK->setEnabled(!txtName->text().isEmpty());
}

bool frmNewClone::txtName_KeyDown(const QString& key)
{
    if (key == QString(QChar(13))) {
        qormod::anons = Trim(txtName->text());
        accept();
        return true;
    }
    if (key == QString(QChar(27))) {
        cmdCancel_Action();
        return true;
    }
    if (key.size() != 1)
        return true;
    const QChar c = key[0];
    const ushort u = c.unicode();
    const bool letterOrDigit = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    // Tab goes on to the next control, so the name never holds the keyboard in.
    return !(letterOrDigit || u == 8 || u == 9 || u == 28 || u == 29 || u == 127 || u == ' ');
}

void frmNewClone::cmdOK_Action()
{
    qormod::anons = Trim(txtName->text());
    accept();
}

void frmNewClone::cmdCancel_Action()
{
    qormod::anons.clear();
    QDialog::reject();
}

void frmNewClone::reject()
{
    cmdCancel_Action();
}
