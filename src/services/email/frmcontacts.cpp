/*
 * Runs the modal contact window. Event_Open fills the list box from qormod::gstrContacts, and from
 * then on New, Change and Delete work on the box alone. ContactItem follows the selected entry,
 * and EditItem tells OK whether to replace that entry or add a new one. The Close button and
 * Escape both go through CmdClose_Action, where UpdateContacts copies the box back to the shared
 * list. Only an emptied list is written to Contacts.dat at once; a list with entries reaches the
 * file when the send window closes.
 */
#include "services/email/frmcontacts.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/printer.h"
#include "platform/ui.h"
#include "services/email/contactsfile.h"
#include "settings/pagesetup.h"
#include "shared/qormod.h"
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace {
// The two heights of the window. At 225 it ends just above the separator at 226, so only the list
// and its buttons show; at 352 it also takes in the entry group, which ends at 343.
constexpr int kListHeight = 225;
constexpr int kEntryHeight = 352;
} // namespace

frmContacts::frmContacts()
{
    Layout();
    CreateControls();
}

void frmContacts::Layout()
{
    // The window deletes itself after closing, so a caller must not read its controls then; the
    // result is in qormod::gstrContacts.
    setAttribute(Qt::WA_DeleteOnClose);
    // Movable modal with a title bar only: it is left through Close or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Quorlane: Email Contacts"));
    setFixedSize(412, kEntryHeight);
    platform::OnWindowKeyDown(this, platform::WindowKeys::Escape);
}

void frmContacts::CreateControls()
{
    const QFont helv12 = platform::DesignFont(QStringLiteral("Helvetica"), 12);
    auto bevel = [&](const QString& caption, QWidget* parent) {
        auto* b = new QPushButton(caption, parent);
        b->setFont(helv12);
        // With autoDefault left on, Enter in a field of this dialog would also press a button;
        // txtContact_KeyDown gives Enter its meaning instead.
        b->setAutoDefault(false);
        // Tab reaches it; a click leaves the focus where it was.
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    lstContacts = new QListWidget(this);
    lstContacts->setGeometry(15, 14, 301, 201);
    lstContacts->setSelectionMode(QAbstractItemView::SingleSelection);
    lstContacts->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstContacts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CmdNew = bevel(QStringLiteral("New"), this);
    CmdNew->setGeometry(331, 58, 60, 22);
    CmdChange = bevel(QStringLiteral("Change"), this);
    CmdChange->setGeometry(331, 92, 60, 22);
    CmdChange->setEnabled(false);
    CmdDelete = bevel(QStringLiteral("Delete"), this);
    CmdDelete->setGeometry(331, 126, 60, 22);
    CmdDelete->setEnabled(false);
    CmdClose = bevel(QStringLiteral("Close"), this);
    CmdClose->setGeometry(331, 192, 60, 22);
    Separator1 = new QFrame(this);
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    Separator1->setGeometry(15, 226, 379, 3);
    fraContact = new QGroupBox(QStringLiteral("Email Contact Information:"), this);
    fraContact->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 10));
    fraContact->setGeometry(16, 240, 380, 103);
    fraContact->hide();
    fraContact_Open();
    // These tops count from the window's edge, where the group covers 240 to 343, and not from the
    // group's own. As children of the group the fields are shown and hidden together with it.
    const int labelTops[2] = {261, 290};
    const QString labels[2] = {QStringLiteral("Contact Name:"), QStringLiteral("Email Address:")};
    const int fieldTops[2] = {259, 288};
    for (int i = 0; i <= 1; ++i) {
        lblContact(i) = new QLabel(labels[i], fraContact);
        lblContact(i)->setFont(helv12);
        lblContact(i)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        platform::PlaceInWindow(lblContact(i), this, 26, labelTops[i], 88, 20);
        txtContact(i) = new QLineEdit(fraContact);
        txtContact(i)->setFont(helv12);
        platform::PlaceInWindow(txtContact(i), this, 118, fieldTops[i], 262, 22);
    }
    cmdOK(0) = bevel(QStringLiteral("OK"), fraContact);
    platform::PlaceInWindow(cmdOK(0), this, 289, 317, 91, 20);
    cmdOK(1) = bevel(QStringLiteral("Cancel"), fraContact);
    platform::PlaceInWindow(cmdOK(1), this, 118, 317, 91, 20);
    CmdPrint = bevel(QStringLiteral("Print List"), this);
    CmdPrint->setGeometry(331, 160, 60, 22);

    // Connected before Event_Open fills the list, so the first row selected there already reaches
    // ContactItem.
    connect(lstContacts, &QListWidget::itemSelectionChanged, this, platform::guarded([this] { lstContacts_Change(); }));
    connect(CmdNew, &QPushButton::clicked, this, platform::guarded([this] { CmdNew_Action(); }));
    connect(CmdChange, &QPushButton::clicked, this, platform::guarded([this] { CmdChange_Action(); }));
    connect(CmdDelete, &QPushButton::clicked, this, platform::guarded([this] { CmdDelete_Action(); }));
    connect(CmdClose, &QPushButton::clicked, this, platform::guarded([this] { CmdClose_Action(); }));
    connect(CmdPrint, &QPushButton::clicked, this, platform::guarded([this] { CmdPrint_Action(); }));
    for (int i = 0; i <= 1; ++i) {
        // i is captured by value, so each button keeps its own index: 0 is OK, 1 is Cancel.
        connect(cmdOK(i), &QPushButton::clicked, this, platform::guarded([this, i] { cmdOK_Action(i); }));
        platform::OnKeyDown(txtContact(i), [this, i](const QString& key) { return txtContact_KeyDown(i, key); });
    }
    // Tab in reading order: the list, the buttons beside it top to bottom, then the contact's fields.
    platform::TabOrder({lstContacts, CmdNew, CmdChange, CmdDelete, CmdPrint, CmdClose, txtContact(0), txtContact(1),
                        cmdOK(1), cmdOK(0)});
    // A screen reader names the list by what it lists and each field by its label.
    lstContacts->setAccessibleName(QStringLiteral("Email Contacts"));
    for (int i = 0; i <= 1; ++i)
        lblContact(i)->setBuddy(txtContact(i));
}

void frmContacts::SetHeight(int height) { setFixedSize(412, height); }

void frmContacts::ShowCatch(const QString& label, const std::exception& e)
{
    qormod::ShowError(windowTitle() + QStringLiteral(": ") + label, e);
}

void frmContacts::Event_Open()
{
    lstContacts->clear();
    for (int i = 0; i <= qormod::gstrContacts.ubound(); ++i)
        if (!qormod::gstrContacts(i).isEmpty())
            lstContacts->addItem(qormod::gstrContacts(i));
    SetHeight(kListHeight);
    // Sorted before a row is selected, so that row 0 is the first entry in alphabetical order.
    lstContacts->sortItems(Qt::AscendingOrder);
    if (lstContacts->count() == 0) {
        CmdChange->setEnabled(false);
        CmdDelete->setEnabled(false);
    } else {
        CmdChange->setEnabled(true);
        // Selecting the row calls lstContacts_Change, which sets ContactItem; Change and Delete
        // rely on that.
        lstContacts->setCurrentRow(0);
        CmdDelete->setEnabled(true);
    }
}

void frmContacts::lstContacts_Change()
{
    const QList<QListWidgetItem*> selected = lstContacts->selectedItems();
    // With nothing selected there is nothing to change or delete.
    CmdChange->setEnabled(!selected.isEmpty());
    CmdDelete->setEnabled(!selected.isEmpty());
    // ContactItem keeps its old text here, which is why Change and Delete test the selection
    // themselves before they use it.
    if (selected.isEmpty())
        return;
    ContactItem = selected.first()->text();
}

void frmContacts::CmdNew_Action()
{
    fraContact->show();
    txtContact(0)->clear();
    txtContact(1)->clear();
    // The row selected in the list stays selected, so this flag alone makes OK add an entry and
    // not replace that row.
    EditItem = false;
    SetHeight(kEntryHeight);
    txtContact(0)->setFocus();
}

void frmContacts::CmdChange_Action()
{
    if (lstContacts->selectedItems().isEmpty())
        return;
    fraContact->show();
    SetHeight(kEntryHeight);
    // Both fields come up empty for an entry without "<", since neither part can then be told from
    // the other.
    txtContact(0)->setText(GetMailName(ContactItem));
    txtContact(1)->setText(GetMailAdres(ContactItem));
    EditItem = true;
}

void frmContacts::cmdOK_Action(int index)
{
    try {
        // Cancel skips this block and leaves the list alone; both buttons then hide the group and
        // make the window low again.
        if (index == 0) {
            const QString entry = email::MakeContactEntry(txtContact(0)->text(), txtContact(1)->text());
            if (EditItem) {
                const QList<QListWidgetItem*> selected = lstContacts->selectedItems();
                if (selected.isEmpty())
                    return; // Change is disabled with no selection, so this cannot be reached
                selected.first()->setText(entry);
                // Set by hand: a new text in the selected row does not change the selection, so
                // lstContacts_Change is not called.
                ContactItem = entry;
            } else {
                lstContacts->addItem(entry);
            }
            // Needed after a change as well as after an addition, since a new name can move the
            // row. The selection moves with its item.
            lstContacts->sortItems(Qt::AscendingOrder);
        }
        fraContact->hide();
        SetHeight(kListHeight);
        EditItem = false;
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdOK"), e);
    }
}

bool frmContacts::txtContact_KeyDown(int index, const QString& key)
{
    try {
        // 13 is the Enter key. In the name field it moves on to the address, and in the address
        // field it does the same as OK.
        if (key == QChar(13)) {
            if (index == 0)
                txtContact(1)->setFocus();
            else
                cmdOK_Action(0);
        }
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("txtContact"), e);
    }
    return false;
}

void frmContacts::CmdDelete_Action()
{
    try {
        const int row = lstContacts->currentRow();
        if (lstContacts->selectedItems().isEmpty() || row < 0)
            return;
        qormod::anons = QStringLiteral("Delete ") + ContactItem + QStringLiteral(" ?");
        platform::MessageDialog d;
        d.icon = platform::MessageDialog::Icon::Question;
        d.title = QStringLiteral("Quorlane - Delete Email Contact");
        d.message = qormod::anons;
        d.actionCaption = QStringLiteral("Yes");
        d.cancelCaption = QStringLiteral("No");
        d.cancelVisible = true;
        if (d.ShowModal(this) != platform::MessageDialog::Button::Action)
            return;
        // takeItem removes the row but leaves the item to the caller, so it has to be deleted
        // here.
        delete lstContacts->takeItem(row);
        const bool any = lstContacts->count() > 0;
        CmdChange->setEnabled(any);
        CmdDelete->setEnabled(any);
        // The entry above is selected next: after deleting row 3 that is row 2, and after deleting
        // row 0 it is the new row 0.
        if (any)
            lstContacts->setCurrentRow(row > 0 ? row - 1 : 0);
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("CmdDelete"), e);
    }
}

void frmContacts::CmdClose_Action()
{
    // Comes before done, which ends the modal call: the caller reads the shared list as soon as
    // that call returns.
    UpdateContacts();
    done(Accepted);
}

bool frmContacts::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        CmdClose_Action();
    return false;
}

// Escape reaching the dialog itself closes the same way.
void frmContacts::reject() { CmdClose_Action(); }

void frmContacts::UpdateContacts()
{
    try {
        const int n = lstContacts->count();
        if (n > 0) {
            // redim takes the highest index, not the count: 3 rows give redim(2) and the indexes 0
            // to 2. The entries go back in the sorted order of the box.
            qormod::gstrContacts.redim(n - 1);
            for (int i = 0; i < n; ++i)
                qormod::gstrContacts(i) = lstContacts->item(i)->text();
            return;
        }
        // Emptied before SaveContacts, which writes whatever the shared list holds; the file then
        // ends up without entries.
        qormod::gstrContacts.redim(-1);
        const platform::FolderItem file = email::ContactsFile();
        if (file.IsNull()) {
            platform::MsgBox(QStringLiteral("Unable to create email contacts file."));
            return;
        }
        email::SaveContacts();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("UpdateContacts"), e);
    }
}

QString frmContacts::GetMailName(const QString& entry) { return email::ContactNamePart(entry); }

QString frmContacts::GetMailAdres(const QString& entry) { return email::ContactAddressPart(entry); }

void frmContacts::CmdPrint_Action()
{
    try {
        QStringList rows;
        for (int i = 0; i < lstContacts->count(); ++i)
            rows << lstContacts->item(i)->text();
        const std::unique_ptr<QPrinter> printer =
            platform::OpenPrinter(qormod::DefaultPageSetup(), false, QStringLiteral("Quorlane Email Contact List"));
        // No printer means there is nothing to print to, and the action ends without a message.
        if (!printer)
            return;
        QStringList lines = {QStringLiteral("Quorlane Email Contact List:"), QString()};
        lines += rows;
        platform::PrintWrappedLines(*printer, lines, QFont(), 50, 100, 500);
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("CmdPrint"), e);
    }
}
