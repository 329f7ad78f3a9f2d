/*
 * One dialog that creates, deletes or renames a comment base, depending on qormod::anon (1, 2 or
 * 3), which the caller sets before the dialog is made. Event_Open sets the texts and lists the
 * folders, and a chosen row fills the name field. The OK button and Return both end in Confirm,
 * which does the work on disk and accepts the dialog only on success, so a refused name leaves it
 * open. The number is read again at each step and must not change while the dialog is up.
 */
#include "commentbase/frmcb1a.h"
#include "commentbase/topicindex.h"
#include "platform/designfont.h"
#include "app/app.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

using platform::FolderItem;

namespace {

const QString kCb1ATitle = QStringLiteral("Comment Base Utility");

// The keys that go on to the name field: editing keys, the space, digits and plain letters.
bool NameKey(const QString& key)
{
    // Keys arrive as text; anything but a single character is refused.
    if (key.size() != 1)
        return false;
    const ushort code = key.at(0).unicode();
    // Accented letters and punctuation lie outside these codes: "é" is 233 and "-" is 45, so both
    // are refused.
    return code == 8 || code == 28 || code == 29 || code == 127 || code == 32 || (code >= '0' && code <= '9')
        || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

} // namespace

// Runs for each showing, because done forgets the dialog when it ends; that is how the texts come
// to match the current qormod::anon.
frmCB1A::frmCB1A()
{
    Layout();
    CreateControls();
    Event_Open();
    // Escape closes the dialog; Return and Enter press no button here.
    platform::OnWindowKeyDown(this, platform::WindowKeys::All);
}

void frmCB1A::Layout()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(kCb1ATitle);
    setFixedSize(640, 315);
}

void frmCB1A::CreateControls()
{
    _CreateControls0();
}

void frmCB1A::_CreateControls0()
{
    const QFont plain = platform::DesignFont(QStringLiteral("Helvetica"), 12);

    txtCBname = new QLineEdit(this);
    txtCBname->setGeometry(12, 237, 220, 24);
    txtCBname->setFont(plain);
    // The limit also cuts names set by the program: a folder name of 40 characters would show as
    // its first 30. Deleting goes by the text in this field, which is why Event_Open raises the
    // limit for that mode.
    txtCBname->setMaxLength(30);
    // Names come from the keyboard only, where the key filter keeps them to letters, digits and spaces.
    txtCBname->setContextMenuPolicy(Qt::NoContextMenu);
    txtCBname->setAcceptDrops(false);
    platform::OnKeyDown(
        txtCBname, [this](const QString& key) { return txtCBname_KeyDown(key); }, platform::ControlKeys::ToHandler);
    platform::OnLostFocus(txtCBname, [this] { txtCBname_LostFocus(); });

    lstcomms = new QListWidget(this);
    lstcomms->setGeometry(12, 60, 220, 156);
    lstcomms->setFont(plain);
    lstcomms->setSelectionMode(QAbstractItemView::SingleSelection);
    lstcomms->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(423, 282, 170, 24);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(423, 238, 170, 24);
    // Enabled by txtCBname_TextChange as soon as the field holds text.
    cmdOK->setEnabled(false);
    for (QPushButton* button : {cmdCancel, cmdOK}) {
        button->setFont(plain);
        // Tab reaches it; a click leaves the focus in the name.
        button->setFocusPolicy(Qt::TabFocus);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Return would then
        // press one of them in addition to what the name field's own handler does.
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    lblPath = new QLabel(this);
    lblPath->setGeometry(9, 272, 408, 35);
    lblSelect = new QLabel(this);
    lblSelect->setGeometry(12, 221, 220, 12);
    lblTitle = new QLabel(this);
    lblTitle->setGeometry(12, 6, 616, 27);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblInstr = new QLabel(this);
    lblInstr->setGeometry(258, 60, 335, 170);
    lblInstr->setWordWrap(true);
    lblInstr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblCurrentCB = new QLabel(QStringLiteral("Comment Bases:"), this);
    lblCurrentCB->setGeometry(12, 45, 108, 12);
    for (QLabel* label : {lblPath, lblSelect, lblInstr, lblCurrentCB})
        label->setFont(plain);
    lblTitle->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 16));

    platform::TabOrder({txtCBname, lstcomms, cmdOK, cmdCancel});
    // A screen reader names the list by its label, the name field by what it holds.
    lblCurrentCB->setBuddy(lstcomms);
    lstcomms->setAccessibleName(QStringLiteral("Comment Bases"));
    txtCBname->setAccessibleName(QStringLiteral("Comment Base name"));

    // textChanged is sent for setText as well as for typing, so choosing a row in the list also
    // enables the OK button.
    connect(txtCBname, &QLineEdit::textChanged, this, platform::guarded([this](const QString&) { txtCBname_TextChange(); }));
    connect(lstcomms, &QListWidget::itemSelectionChanged, this, platform::guarded([this] { lstcomms_Change(); }));
    connect(cmdCancel, &QPushButton::clicked, this, platform::guarded([this] { cmdCancel_Action(); }));
    connect(cmdOK, &QPushButton::clicked, this, platform::guarded([this] { cmdOK_Action(); }));
}

void frmCB1A::Event_Open()
{
    try {
        switch (qormod::anon) {
        case 1:
            lblTitle->setText(QStringLiteral("Create a New Comment Base"));
            lblInstr->setText(QStringLiteral("The name of your new Comment Base must be different from names of all the "
                                             "other Comment Bases.\n\nDo NOT use any punctuation marks in the new "
                                             "name.\nMax length = 30 alphanumeric characters"));
            cmdOK->setText(QStringLiteral("Create New Base"));
            lblSelect->setText(QStringLiteral("Enter new name:"));
            txtCBname->setEnabled(true);
            break;
        case 2:
            lblTitle->setText(QStringLiteral("Delete a Comment Base"));
            // The base goes to the Trash, so the warning that it is gone for good would be false.
            lblInstr->setText(
                QStringLiteral("Click on the Comment Base you wish to delete. It will be moved to the Trash."));
            cmdOK->setText(QStringLiteral("Confirm to Delete"));
            // Locked, so the name to delete can come only from a row of the list.
            txtCBname->setEnabled(false);
            // The field shows the chosen folder's whole name: that is the folder deleted.
            txtCBname->setMaxLength(32767);
            break;
        case 3:
            lblTitle->setText(QStringLiteral("Rename a Comment Base"));
            lblInstr->setText(QStringLiteral("1. Select the comment base to be renamed.\n2. Enter a new name for the "
                                             "selected Comment Base.\n3. Click on Confirm to Rename.\n\nMaximum length "
                                             "= 30 alphanumeric characters"));
            cmdOK->setText(QStringLiteral("Confirm to Rename"));
            // Locked until a row is chosen: lstcomms_Change unlocks the field together with
            // setting oldname, so a new name cannot be typed before it is known which folder it is
            // for.
            txtCBname->setEnabled(false);
            break;
        default:
            break;
        }
        lstcomms->setEnabled(true);

        lstcomms->clear();
        // Hidden.txt is not consulted here, so bases hidden in the manager window appear too and
        // can be deleted or renamed.
        QStringList names;
        for (const FolderItem& item : FolderItem(qormod::CommentsPath).Children())
            if (item.Directory())
                names.append(item.Name());
        // The same order as in the manager window, with a strict comparison as std::sort requires.
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            return platform::StrComp(a, b) < 0;
        });
        lstcomms->addItems(names);
        lblPath->setText(QStringLiteral("Path: ") + qormod::CommentsPath);
    } catch (const std::exception& e) {
        qormod::ShowError(kCb1ATitle + QStringLiteral(":Open"), e);
    }
}

void frmCB1A::lstcomms_Change()
{
    const QList<QListWidgetItem*> chosen = lstcomms->selectedItems();
    if (!chosen.isEmpty()) {
        const QString name = chosen.first()->text();
        switch (qormod::anon) {
        case 1:
            // Gives an existing name as a starting point for editing. Left unchanged, it is
            // refused by the duplicate check in Confirm.
            txtCBname->setText(name);
            break;
        case 2:
            txtCBname->setText(name);
            lblSelect->setText(QStringLiteral("To be deleted:"));
            lblTitle->setText(QStringLiteral("Delete Comment Base: ") + name);
            break;
        case 3:
            // Kept apart from the field, whose text the user edits and whose limit may cut a long
            // name. Confirm finds the folder to rename by this value.
            oldname = name;
            txtCBname->setEnabled(true);
            lblSelect->setText(QStringLiteral("To be renamed as:"));
            lblTitle->setText(QStringLiteral("Rename Comment Base: ") + name);
            txtCBname->setText(name);
            break;
        default:
            break;
        }
    } else {
        // Emptying the field also disables the OK button, through the textChanged signal.
        txtCBname->clear();
    }
    txtCBname->setFocus();
    // Puts the cursor behind the last character without marking the text, so typing adds to the
    // name and does not replace it.
    txtCBname->end(false);
}

void frmCB1A::txtCBname_TextChange()
{
    // Blanks alone enable the button as well; Confirm trims them away and then does nothing.
    cmdOK->setEnabled(!txtCBname->text().isEmpty());
}

void frmCB1A::txtCBname_LostFocus()
{
    const QString trimmed = platform::Trim(txtCBname->text());
    // Set only when it differs, since setText would move the cursor and clear the undo history for
    // nothing. " Art " becomes "Art".
    if (trimmed != txtCBname->text())
        txtCBname->setText(trimmed);
}

// True means the key is used up here, and false lets it go on to the field.
bool frmCB1A::txtCBname_KeyDown(const QString& key)
{
    // Character 13 is Return. With an empty field it is swallowed, as the OK button is disabled
    // then too.
    if (key == QChar(13)) {
        if (txtCBname->text().isEmpty())
            return true;
        // Return does what the confirm button does.
        return Confirm(kCb1ATitle + QStringLiteral(": txtCBname"));
    }
    if (key == QChar(27)) {
        reject();
        return true;
    }
    // Tab moves on to the list, as in any field.
    if (key == QChar(9))
        return false;
    // Inverted, because NameKey tells which keys may pass: "a" gives false and reaches the field,
    // "/" gives true and is dropped.
    return !NameKey(key);
}

void frmCB1A::cmdCancel_Action()
{
    reject();
}

void frmCB1A::cmdOK_Action()
{
    Confirm(kCb1ATitle + QStringLiteral(": cmdOK"));
}

// Returns true only after the dialog has been accepted. Each false leaves it open, so that the
// user can correct the name or cancel.
bool frmCB1A::Confirm(const QString& errorContext)
{
    try {
        // A typed name is used trimmed; the base chosen for deleting is the folder exactly as listed,
        // so a name with outer blanks never deletes another base.
        const QString trimmed = platform::Trim(txtCBname->text());
        // For a folder listed as " Art ", deleting keeps " Art ", while creating or renaming would
        // use "Art". A name of blanks alone becomes empty in each mode and is stopped below.
        const QString name = qormod::anon == 2 && !trimmed.isEmpty() ? txtCBname->text() : trimmed;
        txtCBname->setText(name);
        // A blank name names no comment base: nothing may act on the comments folder itself.
        if (name.isEmpty())
            return false;
        // Tested before the name is joined to the comments path, since the key filter covers
        // typing but not names that come from the list.
        if (!platform::IsSafeFileName(name)) {
            platform::MsgBox(QStringLiteral("A Comment Base name may hold only letters, digits and spaces."));
            return false;
        }
        const FolderItem comments(qormod::CommentsPath);
        switch (qormod::anon) {
        case 1: {
            // Looks at all entries and not just folders, because a plain file of the same name
            // would also be in the way.
            for (const FolderItem& item : comments.Children()) {
                if (platform::SameText(item.Name(), name)) {
                    platform::MsgBox(QStringLiteral("There is already a comment base folder named ") + name
                                     + QStringLiteral(".  Please enter a new name."));
                    return false;
                }
            }
            platform::WaitCursor wait;
            FolderItem folder = comments.Child(name);
            if (!folder.CreateAsFolder())
                throw platform::IOException(QStringLiteral("Cannot create the folder ") + folder.AbsolutePath());
            // Needs the folder to exist, so it follows the creation; a new base thus starts with
            // an empty topic index.
            topicindex::WriteEmptyIndex(folder);
            qormod::checkdiskspace(qormod::StriptoVol(qormod::CommentsPath));
            break;
        }
        case 2:
            // False means that the folder was not discarded, and the dialog stays open with the
            // name still in place.
            if (!qormod::DiscardFolder(comments.Child(name).AbsolutePath(), QStringLiteral("the comment base ") + name))
                return false;
            break;
        case 3: {
            // With no base chosen, or a name equal to the old one, there is nothing to rename. The
            // dialog then closes as accepted and no folder is touched.
            if (oldname.isEmpty() || platform::SameText(name, oldname))
                break;
            if (comments.Child(name).Exists()) {
                platform::MsgBox(QStringLiteral("There is already a Comment Base named ") + name
                                 + QStringLiteral(".  Please try again."));
                // Disables the OK button as well, while oldname is kept: a new name can be typed
                // without choosing the row again.
                txtCBname->clear();
                return false;
            }
            platform::WaitCursor wait;
            FolderItem folder = comments.Child(oldname);
            if (!folder.Rename(name))
                throw platform::IOException(QStringLiteral("Cannot rename the folder ") + folder.AbsolutePath());
            break;
        }
        default:
            break;
        }
        // Reached only when the chosen action went through. The Accepted result is what
        // cmdNewCB_Action tests before it announces a new base.
        accept();
        return true;
    } catch (const std::exception& e) {
        // The exceptions thrown above end here too: the message is shown and the dialog stays
        // open. The context tells whether Return or the button started the action.
        qormod::ShowError(errorContext, e);
        return false;
    }
}

bool frmCB1A::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        reject();
    return false;
}

// Both accept and reject come through here, so this one place covers each way of ending the
// dialog.
void frmCB1A::done(int result)
{
    // Forgotten before the base class ends the dialog, so the next instance() builds a new one and
    // does not return one that is to be deleted.
    forget(this);
    QDialog::done(result);
}
