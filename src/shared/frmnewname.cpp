/*
 * Builds the dialog that asks for a name and runs it for NewName, which sets the question, length
 * limit and default text before each showing. The answer travels through the shared string
 * qormod::anons, set by the button and key handlers before they end the dialog. Cancelling stores
 * an empty string, so a caller cannot tell it from an empty answer.
 */
#include "shared/frmnewname.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "shared/qormod.h"

frmNewname::frmNewname()
{
    // The window may be gone once it closes, so NewName reads the answer from anons and not from
    // edit1.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Quorlane - Enter New Name"));
    setFixedSize(465, 204);

    lblMsg = new QLabel(QStringLiteral("Message Here"), this);
    lblMsg->setGeometry(9, 10, 447, 95);
    lblMsg->setFont(platform::DesignFont(QStringLiteral("helvetica"), 14));
    lblMsg->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblMsg->setWordWrap(true);

    edit1 = new QLineEdit(this);
    edit1->setGeometry(8, 113, 449, 24);
    edit1->setFont(platform::DesignFont(QStringLiteral("helvetica"), 12));
    // Only a starting limit; NewName replaces it at each call.
    edit1->setMaxLength(8);
    platform::OnKeyDown(edit1, [this](const QString& key) { return edit1_KeyDown(key); }, platform::ControlKeys::ToHandler);

    cmdNo = new QPushButton(QStringLiteral("Cancel"), this);
    cmdNo->setGeometry(103, 149, 60, 20);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(302, 149, 60, 20);
    for (QPushButton* b : {cmdNo, cmdOK}) {
        b->setFont(platform::DesignFont(QStringLiteral("helvetica"), 12));
        // With auto-default on, QDialog would let the keypad's Enter press a button.
        b->setAutoDefault(false);
        // Tab reaches it; a click leaves the focus in the name.
        b->setFocusPolicy(Qt::TabFocus);
    }
    // A screen reader names the field by the question above it.
    lblMsg->setBuddy(edit1);
    connect(cmdOK, &QPushButton::clicked, this, platform::guarded([this] { cmdOK_Action(); }));
    connect(cmdNo, &QPushButton::clicked, this, platform::guarded([this] { cmdNo_Action(); }));
    edit1->setFocus();
}

void frmNewname::cmdOK_Action()
{
    qormod::anons = platform::Trim(edit1->text());
    done(Accepted);
}

void frmNewname::cmdNo_Action()
{
    qormod::anons = QString();
    // Calls done, not reject: reject is overridden to call this method and would recurse without
    // end.
    done(Rejected);
}

bool frmNewname::edit1_KeyDown(const QString& key)
{
    // Return only: the keypad's Enter key is not an answer here.
    if (key == QChar(13)) {
        // Stored as typed; only the OK button trims.
        qormod::anons = edit1->text();
        done(Accepted);
        return true;
    }
    if (key == QChar(27)) {
        cmdNo_Action();
        return true;
    }
    return false;
}

// Closing the window any other way answers as Cancel does.
void frmNewname::reject() { cmdNo_Action(); }

namespace qormod {

QString NewName(const QString& message, const QString& defaultName, qint32 maxLength)
{
    try {
        frmNewname* w = frmNewname::instance();
        w->lblMsg->setText(platform::DisplayText(message));
        // Zero or less means practically no limit. The limit is set before the text, since the
        // previous one could cut a longer default.
        w->edit1->setMaxLength(maxLength > 0 ? maxLength : 32767);
        w->edit1->setText(defaultName);
        w->edit1->selectAll();
        platform::ShowModal(*w);
        return anons;
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: NewName"), e);
        // ShowError has just put its context into anons, so an empty string is returned instead.
        return QString();
    }
}

} // namespace qormod
