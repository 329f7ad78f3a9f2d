/*
 * Runs the dialog that creates an overview folder under qormod::OverPath or renames the open one.
 * The constructor lays out the controls and ties them to their handlers; Event_Open then reads
 * qormod::anon and fills in the wording, the name and the list of folders. A name reaches txtOname
 * by typing, filtered in txtOname_KeyDown, or from a picked row through lstcomms_Change. The OK
 * button and Enter in the name field both end in OKAction, which checks the name, works on the
 * disk and closes. When it refuses a name with a message, the dialog stays open.
 */
#include "overview/frmorenew.h"
#include "overview/overviewfolder.h"
#include "platform/designfont.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/guarded.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

using platform::FolderItem;

namespace {
const QString kOrenewTitle = QStringLiteral("Quorlane Overviews");
}

// Builds what both modes share. lblTitle, lblInstr and cmdOK get no text here, and lblSelect's is
// replaced later, because the wording depends on qormod::anon, which Event_Open reads.
frmOReNew::frmOReNew()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(kOrenewTitle);
    setFixedSize(500, 275);
    const QString helvetica = QStringLiteral("helvetica");
    setFont(platform::DesignFont(helvetica, 12));

    lblTitle = new QLabel(this);
    lblTitle->setGeometry(12, 6, 481, 26);
    lblTitle->setFont(platform::DesignFont(helvetica, 16));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblCurrent = new QLabel(QStringLiteral("Current Overview Folders:"), this);
    lblCurrent->setGeometry(12, 44, 200, 12);
    lstcomms = new QListWidget(this);
    lstcomms->setGeometry(12, 61, 200, 128);
    lstcomms->setSelectionMode(QAbstractItemView::SingleSelection);
    lstcomms->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblInstr = new QLabel(this);
    lblInstr->setGeometry(264, 45, 209, 136);
    lblInstr->setWordWrap(true);
    lblInstr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdOK = new QPushButton(this);
    cmdOK->setGeometry(261, 188, 200, 24);
    cmdOK->setEnabled(false);
    lblSelect = new QLabel(QStringLiteral("label:"), this);
    lblSelect->setGeometry(12, 201, 200, 12);
    txtOname = new QLineEdit(this);
    txtOname->setGeometry(12, 219, 200, 24);
    txtOname->setMaxLength(overview::FolderNameMax);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(261, 219, 200, 24);
    lblPath = new QLabel(this);
    lblPath->setGeometry(12, 247, 476, 19);
    for (QPushButton* b : {cmdOK, cmdCancel}) {
        // Tab reaches it; a click leaves the focus in the name.
        b->setFocusPolicy(Qt::TabFocus);
        // Push buttons in a QDialog are auto-default, so Enter in the name field could press one;
        // Enter belongs to txtOname_KeyDown instead.
        b->setAutoDefault(false);
    }
    setTabOrder(lstcomms, txtOname);
    setTabOrder(txtOname, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    // A screen reader names the list and the name field by their labels.
    lstcomms->setAccessibleName(QStringLiteral("Current Overview Folders"));
    lblSelect->setBuddy(txtOname);

    using platform::guarded;
    connect(cmdOK, &QPushButton::clicked, this, guarded([this] { cmdOK_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guarded([this] { cmdCancel_Action(); }));
    connect(txtOname, &QLineEdit::textChanged, this, guarded([this] { txtOname_TextChange(); }));
    platform::BrowseThenOpen(lstcomms, platform::RowOpens::OnSelectionChange, [this] { lstcomms_Change(); });
    platform::OnKeyDown(txtOname, [this](const QString& key) { return txtOname_KeyDown(key); });
    platform::OnLostFocus(txtOname, [this] { txtOname_LostFocus(); });
    platform::OnWindowKeyDown(this, platform::WindowKeys::All);
}

void frmOReNew::Event_Open()
{
    try {
        cmdOK->setEnabled(false);
        if (qormod::anon == 2) {
            lblTitle->setText(QStringLiteral("Rename Overview Folder: ") + qormod::OFolder);
            lblInstr->setText(QStringLiteral("Enter new name for this folder.") + QStringLiteral("\n")
                              + QStringLiteral("Maximum length = 30 alphanumeric characters"));
            cmdOK->setText(QStringLiteral("Confirm to Rename"));
            lblSelect->setText(QStringLiteral("Enter new name:"));
            // Setting the text fires textChanged, so a filled-in old name also enables cmdOK,
            // which was turned off above.
            txtOname->setText(qormod::OFolder);
        } else {
            lblTitle->setText(QStringLiteral("Create a New Overview Folder"));
            lblInstr->setText(QStringLiteral("The name of your new Overview folder must be different from names of all "
                                             "the other Overview folders. Do NOT use any punctuation marks in the new "
                                             "name.")
                              + QStringLiteral("\n") + QStringLiteral("Max length = 30 alphanumeric characters"));
            cmdOK->setText(QStringLiteral("Create Overview folder"));
            lblSelect->setText(QStringLiteral("Enter new name:"));
        }
        const FolderItem over(qormod::OverPath);
        // An empty path throws to the catch below: the error is shown and the wording is already
        // set, but the list and lblPath stay empty.
        if (qormod::OverPath.isEmpty())
            throw platform::NilObjectException(QStringLiteral("No overview data folder"));
        QStringList names;
        for (const FolderItem& item : over.Children())
            if (item.Directory())
                names.append(item.Name());
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return platform::StrComp(a, b) < 0; });
        {
            // Filling the list must not run lstcomms_Change, which would overwrite the old name
            // just placed in txtOname for a rename.
            const QSignalBlocker quiet(lstcomms);
            lstcomms->addItems(names);
        }
        lblPath->setText(QStringLiteral("Overview Folders path: ") + qormod::OverPath);
        txtOname->setFocus();
    } catch (const std::exception& e) {
        qormod::ShowError(kOrenewTitle + QStringLiteral(": Open"), e);
    }
}

void frmOReNew::cmdOK_Action() { OKAction(QStringLiteral("cmdOK")); }

void frmOReNew::OKAction(const QString& context)
{
    setCursor(Qt::ArrowCursor);
    try {
        tempanon = qormod::anon;
        // Leading and trailing blanks never belong to a folder's name.
        const QString name = txtOname->text().trimmed();
        const FolderItem over(qormod::OverPath);
        if (tempanon == 1) {
            if (name.isEmpty())
                return;
            // Files count here as well as folders, unlike in the list, so a name held by a file is
            // refused too. The text stays in the field for correction.
            for (const FolderItem& item : over.Children())
                if (platform::SameText(item.Name(), name)) {
                    platform::MsgBox(QStringLiteral("There is already an overview folder named ") + name
                                     + QStringLiteral(".  Please enter a new name."));
                    return;
                }
            // Typing is filtered key by key, but a picked row puts its text in the field without
            // that filter, so the whole name is checked before anything is created.
            if (!overview::IsValidFolderName(name)) {
                platform::MsgBox(QStringLiteral("An overview folder's name may hold only letters, digits and spaces."));
                return;
            }
            overview::CreateOverviewFolder(over, name);
            qormod::checkdiskspace(qormod::StriptoVol(qormod::OverPath));
            close();
            return;
        }
        if (tempanon == 2) {
            const QString typed = txtOname->text();
            if (!typed.isEmpty() && platform::StrComp(platform::Left(typed, 1), QStringLiteral(" ")) > 0) {
                Nuname = name;
                // An unchanged name skips the rename and goes straight to close(), with anon still
                // 2. Without this test the Exists check below would find the folder itself and
                // report it as a duplicate.
                if (!platform::SameText(Nuname, qormod::OFolder)) {
                    if (over.Child(Nuname).Exists()) {
                        platform::MsgBox(QStringLiteral("There is already an Overview folder named ") + Nuname
                                         + QStringLiteral(".  Please try again."));
                        txtOname->clear();
                        return;
                    }
                    if (!overview::IsValidFolderName(Nuname)) {
                        platform::MsgBox(
                            QStringLiteral("An overview folder's name may hold only letters, digits and spaces."));
                        return;
                    }
                    FolderItem folder = over.Child(qormod::OFolder);
                    // The || skips Rename when IsSafeFileName refuses OFolder. Either failure
                    // gives the same message and leaves anon and OFolder as they were.
                    if (!platform::IsSafeFileName(qormod::OFolder) || !folder.Rename(Nuname)) {
                        platform::MsgBox(QStringLiteral("The folder ") + qormod::OFolder
                                         + QStringLiteral(" could not be renamed."));
                        return;
                    }
                    // Set only after Rename has succeeded, so OFolder keeps matching the folder on
                    // disk. With OFolder "Spring" and "Spring Term " typed, the end blank is
                    // trimmed, the folder is renamed, and OFolder becomes "Spring Term" with anon
                    // 1.
                    qormod::anon = 1;
                    qormod::OFolder = Nuname;
                }
            }
            close();
        }
    } catch (const std::exception& e) {
        qormod::ShowError(kOrenewTitle + QStringLiteral(": ") + context, e);
    }
}

// True takes the key away from the field, false lets it in. Enter and Escape are handled before
// the filter, and a key that is not exactly one character is swallowed.
bool frmOReNew::txtOname_KeyDown(const QString& key)
{
    if (key == QChar(13)) {
        OKAction(QStringLiteral("txtOname"));
        return true;
    }
    if (key == QChar(27)) {
        close();
        return true;
    }
    if (key.size() != 1)
        return true;
    const QChar c = key.at(0);
    // Tab (9) moves on, as in any field.
    const bool allowed = c == QChar(8) || c == QChar(9) || c == QChar(28) || c == QChar(29) || c == QChar(127)
        || overview::IsFolderNameCharacter(c);
    return !allowed;
}

// Tests the text untrimmed: three blanks enable cmdOK until the field loses the focus and
// txtOname_LostFocus empties it, which fires this again and turns the button off.
void frmOReNew::txtOname_TextChange() { cmdOK->setEnabled(!txtOname->text().isEmpty()); }

void frmOReNew::txtOname_LostFocus() { txtOname->setText(txtOname->text().trimmed()); }

// Offers the picked name as a starting point: the cursor goes to the end with nothing marked, so
// typing extends it. With no row chosen the field is cleared. Left unchanged in create mode, the
// name is refused by OKAction as a duplicate.
void frmOReNew::lstcomms_Change()
{
    const QList<QListWidgetItem*> chosen = lstcomms->selectedItems();
    txtOname->setText(chosen.isEmpty() ? QString() : chosen.first()->text());
    txtOname->setFocus();
    txtOname->end(false);
}

void frmOReNew::cmdCancel_Action() { close(); }

bool frmOReNew::Event_KeyDown(const QString& key)
{
    if (key == QChar(13))
        close();
    return false;
}
