/*
 * Runs the send window, from the archive name left in qormod::anons to the outcome of the sending.
 * Event_Open fills the fields from the profile and the contacts, and buildMsgBody makes the text
 * anew when the sender's name or a tick changes. cmdSend_Action checks the input, zips the ticked
 * comment bases, queues one message and starts the socket, whose signals report what came of it.
 * The flags sending, SendError and CBaseSent carry the state from the press to those signals, and
 * archivesMade lists the zipped files to remove. Each close goes through done, which cleans up and
 * saves once.
 */
#include "services/email/frmsendemail.h"
#include "app/menubars.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/shell.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "services/email/contactsfile.h"
#include "services/email/emailtext.h"
#include "services/email/frmcontacts.h"
#include "settings/qorini.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QAction>
#include <QCompleter>
#include <QHeaderView>

frmsendEmail::frmsendEmail()
{
    Layout();
    CreateControls();
    // The bar has to be in place before AddMenuHandlers, which looks up the contacts action in
    // this window and uses it directly.
    MenuBarContacts::instance().Install(*this);
    AddMenuHandlers();
}

void frmsendEmail::Layout()
{
    // The window deletes itself after closing, so whatever is to be kept must leave the controls
    // in Event_Close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Send EMail"));
    setFixedSize(514, 545);
    platform::OnWindowKeyDown(this, platform::WindowKeys::Escape);
}

void frmsendEmail::CreateControls()
{
    const QFont f12 = platform::DesignFont(QStringLiteral("Helvetica"), 12);
    const QFont f10 = platform::DesignFont(QStringLiteral("Helvetica"), 10);
    // Positions count from the window also for children of the Server group, so label and field
    // place them through PlaceInWindow. The helpers area and bevel make direct children of the
    // window, where setGeometry counts the same way.
    auto label = [&](const QString& text, QWidget* parent, int l, int t, int w, int h, bool right = true) {
        auto* lbl = new QLabel(text, parent);
        lbl->setFont(f12);
        lbl->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        platform::PlaceInWindow(lbl, this, l, t, w, h);
        return lbl;
    };
    auto field = [&](QWidget* parent, int l, int t, int w, int h) {
        auto* e = new QLineEdit(parent);
        e->setFont(f12);
        platform::PlaceInWindow(e, this, l, t, w, h);
        return e;
    };
    auto area = [&](bool scroll, int l, int t, int w, int h) {
        auto* a = new QPlainTextEdit(this);
        a->setFont(f12);
        // Without this, Tab would type a tab character into the text and the tab order set below
        // would stop here.
        a->setTabChangesFocus(true);
        a->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        a->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        a->setVerticalScrollBarPolicy(scroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        a->setGeometry(l, t, w, h);
        return a;
    };
    auto bevel = [&](const QString& caption, int l, int t, int w, int h) {
        auto* b = new QPushButton(caption, this);
        b->setFont(f12);
        b->setAutoDefault(false);
        // Tab reaches it; a click leaves the focus where it was.
        b->setFocusPolicy(Qt::TabFocus);
        b->setGeometry(l, t, w, h);
        return b;
    };

    fraSMTP = new QGroupBox(QStringLiteral("Server"), this);
    fraSMTP->setFont(f12);
    // Higher than designed: the toolkit draws the title inside the box, and the first row needs
    // to stand below it.
    fraSMTP->setGeometry(37, 2, 442, 83);
    serverFld = field(fraSMTP, 149, 26, 318, 20);
    StaticText9 = label(QStringLiteral("SMTP Server:"), fraSMTP, 53, 26, 92, 20);
    const email::MailHosts& hosts = email::MailSettings();
    // Event_Open searches this text for the Westhaven server's name to put another in its place,
    // so the name must stand in it unchanged.
    lblSMTP = label(QStringLiteral("e.g. ") + hosts.ProviderExample + QStringLiteral("   or   ") + hosts.WesthavenMailServer,
                    fraSMTP, 244, 45, 230, 14, false);
    lblSMTP->setFont(f10);
    txtPort = field(fraSMTP, 150, 60, 43, 20);
    StaticText14 = label(QStringLiteral("Port:"), fraSMTP, 105, 61, 40, 20);
    txtName = field(this, 149, 96, 259, 20);
    fromAddressFld = field(this, 149, 123, 259, 20);
    cboEmailTo = new QComboBox(this);
    cboEmailTo->setFont(f12);
    cboEmailTo->setEditable(true);
    // Addresses that are typed do not become items of the list; FillRecipients alone fills it from
    // the contacts.
    cboEmailTo->setInsertPolicy(QComboBox::NoInsert);
    cboEmailTo->completer()->setCompletionMode(QCompleter::InlineCompletion);
    cboEmailTo->setGeometry(149, 152, 259, 20);
    // Two lines high, so a second address shows; the rows below move down to make room.
    ccAddressFld = area(false, 149, 180, 259, 38);
    ccAddressFld->document()->setDocumentMargin(2);
    txtSubject = field(this, 82, 226, 412, 20);
    txtBody = area(true, 20, 344, 474, 184);
    toAddressFld = area(false, 0, 72, 29, 22);
    toAddressFld->hide();
    txtAttach = field(this, 82, 254, 412, 20);
    lstCbases = new QTreeWidget(this);
    lstCbases->setFont(f12);
    // The columns are named for a screen reader, the header being hidden.
    lstCbases->setHeaderLabels({QStringLiteral("Tick"), QStringLiteral("Comment base")});
    lstCbases->setHeaderHidden(true);
    lstCbases->setRootIsDecorated(false);
    lstCbases->setSelectionMode(QAbstractItemView::MultiSelection);
    lstCbases->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstCbases->header()->setSectionResizeMode(QHeaderView::Fixed);
    lstCbases->header()->setStretchLastSection(true);
    lstCbases->setColumnWidth(0, 30);
    lstCbases->setGeometry(20, 294, 474, 50);
    lstCbases->hide();
    cmdSend = bevel(QStringLiteral("Send"), 425, 124, 69, 20);
    // Off until the To field holds something; UpdateSend switches it from then on.
    cmdSend->setEnabled(false);
    StaticText1 = label(QStringLiteral("Sender's email address:"), this, 12, 124, 134, 20);
    StaticText2 = label(QStringLiteral("To:"), this, 96, 153, 50, 20);
    StaticText3 = label(QStringLiteral("CC:"), this, 96, 181, 50, 20);
    StaticText4 = label(QStringLiteral("Subject:"), this, 20, 227, 50, 20);
    htmlFld = area(true, 82, 527, 412, 12);
    htmlFld->hide();
    Socket1 = new platform::SMTPSocket(this);
    ProgressBar1 = new QProgressBar(this);
    // A range from 0 to 0 makes Qt show a moving busy bar, with no share of the work done.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(425, 156, 69, 12);
    ProgressBar1->hide();
    StaticText7 = label(QStringLiteral("Attachment"), this, 0, 255, 70, 20);
    cmdExit = bevel(QStringLiteral("Exit"), 425, 182, 69, 20);
    StaticText12 = label(QStringLiteral("Comment base(s)  linked to this class: check the comment base(s) to be included in "
                                        "this email.   "),
                         this, 30, 275, 474, 19, false);
    StaticText12->setFont(f10);
    StaticText12->hide();
    StaticText13 = label(QStringLiteral("Sender's Name:"), this, 12, 96, 134, 20);
    // A screen reader names each field by its label, and the message and the list by what they hold.
    StaticText9->setBuddy(serverFld);
    StaticText14->setBuddy(txtPort);
    StaticText13->setBuddy(txtName);
    StaticText1->setBuddy(fromAddressFld);
    StaticText2->setBuddy(cboEmailTo);
    StaticText3->setBuddy(ccAddressFld);
    StaticText4->setBuddy(txtSubject);
    StaticText7->setBuddy(txtAttach);
    txtBody->setAccessibleName(QStringLiteral("Message"));
    lstCbases->setAccessibleName(QStringLiteral("Comment bases linked to this class"));

    connect(serverFld, &QLineEdit::textChanged, this, [this] { serverFld_TextChange(); });
    platform::OnLostFocus(txtName, [this] { txtName_LostFocus(); });
    connect(cboEmailTo, &QComboBox::currentTextChanged, this, platform::guarded([this] { cboEmailTo_Change(); }));
    connect(cboEmailTo, &QComboBox::editTextChanged, this, platform::guarded([this] { cboEmailTo_TextChanged(); }));
    connect(toAddressFld, &QPlainTextEdit::textChanged, this, platform::guarded([this] { toAddressFld_TextChange(); }));
    // itemChanged comes for any change to an item, not only for a tick. AttachCommentBases
    // therefore blocks the list's signals while it adds rows.
    connect(lstCbases, &QTreeWidget::itemChanged, this, platform::guarded([this](QTreeWidgetItem* item, int column) {
                lstCbases_CellAction(lstCbases->indexOfTopLevelItem(item), column);
            }));
    connect(cmdSend, &QPushButton::clicked, this, platform::guarded([this] { cmdSend_Action(); }));
    connect(Socket1, &platform::SMTPSocket::ServerError, this,
            platform::guarded([this](int code, const QString& reply) { Socket1_ServerError(code, reply); }));
    connect(Socket1, &platform::SMTPSocket::MailSent, this, platform::guarded([this] { Socket1_MailSent(); }));
    connect(Socket1, &platform::SMTPSocket::Error, this, platform::guarded([this] { Socket1_Error(); }));
    connect(cmdExit, &QPushButton::clicked, this, platform::guarded([this] { cmdExit_Action(); }));

    // Tab in reading order, row by row: the buttons on the right among the fields of their rows,
    // the message last at the foot.
    platform::TabOrder({serverFld, txtPort, txtName, cmdSend, fromAddressFld, cboEmailTo, ccAddressFld, cmdExit,
                        txtSubject, txtAttach, lstCbases, txtBody});
}

void frmsendEmail::AddMenuHandlers()
{
    // The bar outlives the window: the handler goes with it.
    connect(mcontacts(), &QAction::triggered, this, platform::guarded([this] { _mContacts_Action(); }));
    Event_EnableMenuItems();
}

// This and the accessors below look their action up by name on each call; the window keeps no
// pointer to it.
QAction* frmsendEmail::EditMenu() const { return FindMenuItem(*this, QStringLiteral("EditMenu")); }
QAction* frmsendEmail::EditSelectAll() const { return FindMenuItem(*this, QStringLiteral("EditSelectAll")); }
QAction* frmsendEmail::UntitledMenu0() const { return FindMenuItem(*this, QStringLiteral("UntitledMenu0")); }
QAction* frmsendEmail::EditClear() const { return FindMenuItem(*this, QStringLiteral("EditClear")); }
QAction* frmsendEmail::EditPaste() const { return FindMenuItem(*this, QStringLiteral("EditPaste")); }
QAction* frmsendEmail::EditCopy() const { return FindMenuItem(*this, QStringLiteral("EditCopy")); }
QAction* frmsendEmail::EditCut() const { return FindMenuItem(*this, QStringLiteral("EditCut")); }
QAction* frmsendEmail::UntitledMenu1() const { return FindMenuItem(*this, QStringLiteral("UntitledMenu1")); }
QAction* frmsendEmail::EditUndo() const { return FindMenuItem(*this, QStringLiteral("EditUndo")); }
QAction* frmsendEmail::ContactsMenu() const { return FindMenuItem(*this, QStringLiteral("ContactsMenu")); }
QAction* frmsendEmail::mcontacts() const { return FindMenuItem(*this, QStringLiteral("mcontacts")); }

void frmsendEmail::Event_EnableMenuItems() { mcontacts()->setEnabled(true); }

void frmsendEmail::Event_Open()
{
    const email::MailHosts& hosts = email::MailSettings();
    if (platform::SameText(qormod::District, QStringLiteral("fenmark")))
        lblSMTP->setText(lblSMTP->text().replace(hosts.WesthavenMailServer, hosts.FenmarkMailServer));
    // qormod::anons is shared by many steps: it is cleared further down, and FillRecipients writes
    // each address into it. The archive's name must therefore be copied first.
    const QString archive = qormod::anons;
    EmailType = email::EmailKind(archive);
    txtAttach->setText(archive);
    fromAddressFld->setText(qormod::QorProfile->MailFrom);
    txtName->setText(qormod::QorProfile->MailName);
    serverFld->setText(qormod::QorProfile->MailServer);
    // Has to come before FillRecipients, which offers what is in the shared list at that moment.
    LoadContacts();
    qormod::anons = QString();
    FillRecipients();
    if (EmailType == QLatin1String("clist"))
        qormod::SaveCList();
    // An archive of no known kind keeps the general title and an empty subject.
    if (!EmailType.isEmpty()) {
        setWindowTitle(email::EmailTitle(EmailType));
        txtSubject->setText(email::EmailSubject(EmailType));
    }
    if (EmailType == QLatin1String("class")) {
        lstCbases->show();
        StaticText12->show();
    }
    // 0 counts as no port and shows as 25. PortFromField gives 0 for a text without a leading
    // number, so such an entry also comes back as 25.
    txtPort->setText(qormod::QorProfile->defPort != 0 ? QString::number(qormod::QorProfile->defPort)
                                                      : QStringLiteral("25"));
    // Can run before the comment bases are listed, since they all start unticked and add nothing
    // to the text.
    buildMsgBody();
    AttachCommentBases();
}

void frmsendEmail::FillRecipients()
{
    // Clearing the box and adding the first item both change its edit text, so the typed text is
    // put aside and set again at the end. With the signals blocked, Send keeps its state, which is
    // still right for the restored text.
    const QString typed = cboEmailTo->currentText();
    const QSignalBlocker block(cboEmailTo);
    cboEmailTo->clear();
    for (int i = 0; i <= qormod::gstrContacts.ubound(); ++i) {
        qormod::anons = email::RecipientAddress(qormod::gstrContacts(i));
        cboEmailTo->addItem(qormod::anons);
    }
    cboEmailTo->setEditText(typed);
}

void frmsendEmail::LoadContacts()
{
    try {
        email::LoadContacts();
    } catch (const std::exception& e) {
        // What could not be read is not overwritten when the window closes.
        contactsUnread = true;
        qormod::ShowError(windowTitle() + QStringLiteral(": LoadContacts"), e);
    }
}

void frmsendEmail::SaveContacts()
{
    if (contactsUnread)
        return;
    try {
        email::SaveContacts();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": SaveContacts"), e);
    }
}

void frmsendEmail::AttachCommentBases()
{
    try {
        // Setting the tick state of a new row would otherwise raise itemChanged and rebuild the
        // message text for every row.
        const QSignalBlocker block(lstCbases);
        // Students count from 1, the rows of the list from 0. A comment base used by several
        // students is listed once: Science, Music, Science gives two rows, in that order.
        for (int i = 1; i <= qormod::StudentCount; ++i) {
            const QString name = qormod::StudentCBase(i);
            bool found = false;
            for (int r = 0; r < lstCbases->topLevelItemCount() && !found; ++r)
                found = platform::SameText(lstCbases->topLevelItem(r)->text(1), name);
            if (found)
                continue;
            // Creating the item with the list as its parent adds it as the last row and makes the
            // list its owner.
            auto* item = new QTreeWidgetItem(lstCbases, {QStringLiteral(" "), name});
            // The tick cell shows no text; a screen reader names it by its comment base.
            item->setData(0, Qt::AccessibleTextRole, name);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Needed even for an unticked row: Qt draws a tick box only when the cell has a check
            // state.
            item->setCheckState(0, Qt::Unchecked);
        }
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": Attach Commentbase"), e);
    }
}

QStringList frmsendEmail::TickedBases() const
{
    // Both the message text and the attachments are made from these names, in the order of the
    // rows.
    QStringList names;
    for (int r = 0; r < lstCbases->topLevelItemCount(); ++r)
        if (lstCbases->topLevelItem(r)->checkState(0) == Qt::Checked)
            names << lstCbases->topLevelItem(r)->text(1);
    return names;
}

void frmsendEmail::buildMsgBody()
{
    txtBody->clear();
    txtBody->setPlainText(email::BuildMsgBody(EmailType, txtName->text(), TickedBases()));
    // Read back from the field, so that cmdExit_Action compares two texts in the same form; a
    // difference then means that the text was edited.
    builtBody = txtBody->toPlainText();
}

void frmsendEmail::txtName_LostFocus() { buildMsgBody(); }

void frmsendEmail::lstCbases_CellAction(int, int) { buildMsgBody(); }

// Both conditions stand together here, so typing another recipient during a sending does not
// switch Send on again.
void frmsendEmail::UpdateSend() { cmdSend->setEnabled(!sending && !cboEmailTo->currentText().isEmpty()); }

void frmsendEmail::cboEmailTo_Change() { UpdateSend(); }

void frmsendEmail::cboEmailTo_TextChanged() { UpdateSend(); }

void frmsendEmail::toAddressFld_TextChange()
{
    cmdSend->setEnabled(toAddressFld->toPlainText().contains(u'@'));
}

bool frmsendEmail::_mContacts_Action()
{
    // Returns after the contact window has closed and put its entries into qormod::gstrContacts,
    // so the recipients offered here have to be filled anew.
    platform::ShowModal(*frmContacts::instance());
    qormod::anons = QString();
    FillRecipients();
    return false;
}

void frmsendEmail::DeleteArchives()
{
    // archivesMade holds only the comment bases zipped by cmdSend_Action; the archive named in
    // txtAttach is not put on it. A file already gone is passed over, and with the list cleared a
    // second call does nothing.
    for (platform::FolderItem& a : archivesMade)
        if (a.Exists())
            a.Delete();
    archivesMade.clear();
}

void frmsendEmail::cmdSend_Action()
{
    try {
        // Tested first, so a refusal leaves the profile, the socket and the archives as they were.
        if (email::WesthavenRuleBroken(serverFld->text(), cboEmailTo->currentText(), fromAddressFld->text())) {
            platform::MsgBox(email::WesthavenNotice());
            return;
        }
        Socket1->Address = serverFld->text();
        // The port enters the profile here, while the sender's name, address and server follow in
        // Event_Close.
        qormod::QorProfile->defPort = email::PortFromField(txtPort->text());
        Socket1->Port = qormod::QorProfile->defPort;
        Socket1->Username = QString();
        Socket1->Password = QString();
        platform::EmailMessage message;
        message.FromAddress = platform::Trim(fromAddressFld->text());
        message.Subject = txtSubject->text();
        message.BodyPlainText = txtBody->toPlainText();
        message.BodyHTML = htmlFld->toPlainText();
        message.AppendHeader(QStringLiteral("X-Mailer"), QStringLiteral("Quorlane 4"));
        // The To field can name several people: "a@x, b@x" adds two recipients.
        for (const QString& a : email::SplitAddresses(cboEmailTo->currentText()))
            message.AddRecipient(a);
        for (const QString& a : email::SplitAddresses(ccAddressFld->toPlainText()))
            message.AddCCRecipient(a);
        if (!txtAttach->text().isEmpty()) {
            const QString name = txtAttach->text();
            // A name with a "/" is used as the path it is; a bare name such as "QorAttend.QXQ4" is
            // looked for among the program's files.
            const platform::FolderItem file =
                name.contains(u'/') ? platform::FolderItem(name)
                                    : qormod::ProgramFile(platform::FolderItem(qormod::QorPath), name);
            // A folder of that name counts as missing, since only a file can be attached.
            if (!file.Exists() || file.Directory()) {
                platform::MsgBox(QStringLiteral("Can't find the file to attach: ") + file.AbsolutePath() +
                                 QStringLiteral("\n") + QStringLiteral("Message not sent"));
                return;
            }
            message.Attachments << file.AbsolutePath();
        }
        // Archives left from an earlier attempt are made again, never sent stale.
        DeleteArchives();
        // Becomes true with the first archive made below, and tells the socket's handlers that
        // there are archives to remove.
        CBaseSent = false;
        QList<platform::LeftOutItem> notSent;
        for (const QString& name : TickedBases()) {
            // The name becomes part of a path. One that IsSafeFileName refuses gives an empty
            // FolderItem, which the test below treats like a missing folder.
            const platform::FolderItem folder =
                platform::IsSafeFileName(name) ? platform::FolderItem(qormod::CommentsPath).Child(name)
                                               : platform::FolderItem();
            if (folder.IsNull() || !folder.Exists() || !folder.Directory()) {
                platform::MsgBox(QStringLiteral("Can't find the Comment Base folder."));
                // One base that fails stops the whole sending, and the archives made before it go
                // too, so no message leaves with only some of the ticked bases.
                DeleteArchives();
                return;
            }
            // A base called Music becomes QorCBaseMusic.QXQ4, a name that EmailKind recognises as
            // a comment base.
            const platform::FolderItem archive =
                qormod::WritableProgramFolder().Child(QStringLiteral("QorCBase") + name + QStringLiteral(".QXQ4"));
            QString failure;
            QList<platform::LeftOutItem> leftOut;
            {
                // The block ends the wait cursor before a message box can appear.
                platform::WaitCursor wait;
                failure = platform::ZipFolder(folder, archive, true, &leftOut);
            }
            // ZipFolder reports by text: empty means the archive was made, anything else is the
            // reason shown to the user.
            if (!failure.isEmpty()) {
                platform::MsgBox(QStringLiteral("Error code: ") + failure + QStringLiteral("\n") +
                                 QStringLiteral("- The Comment Base ") + name +
                                 QStringLiteral(" has not been zipped for emailing."));
                DeleteArchives();
                return;
            }
            archivesMade << archive;
            message.Attachments << archive.AbsolutePath();
            CBaseSent = true;
            for (platform::LeftOutItem& item : leftOut) {
                // Items of several bases end up in one list, so each gets its base in front, as in
                // "Music/notes.txt".
                item.name = name + QLatin1Char('/') + item.name;
                notSent << item;
            }
        }
        // Told once for the whole sending, before it starts.
        if (!notSent.isEmpty())
            platform::MsgBox(QStringLiteral("These items of the Comment Base folders will not be sent, each for the "
                                            "reason given; the rest is sent:\n\n")
                             + platform::LeftOutLines(notSent));
        // Reset for each attempt: an error from the one before would otherwise suppress the
        // success message of this one.
        SendError = false;
        Socket1->Messages.append(message);
        ProgressBar1->show();
        // One message per press: Send waits for the outcome.
        sending = true;
        UpdateSend();
        // Comes last, with the flags and the progress bar already set, so that an outcome
        // signalled during the call is not overwritten afterwards.
        Socket1->SendMail();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdSend"), e);
    }
}

void frmsendEmail::Socket1_ServerError(int, const QString& reply)
{
    platform::MsgBox(QStringLiteral("Error: ") + reply + QStringLiteral(": Message not sent"));
    // Socket1_MailSent reads this flag, so a refusal by the server is not followed by a message of
    // success.
    SendError = true;
    if (CBaseSent)
        DeleteArchives();
    CBaseSent = false;
}

void frmsendEmail::Socket1_MailSent()
{
    ProgressBar1->hide();
    sending = false;
    if (!SendError)
        platform::MsgBox(QStringLiteral("Message Sent successfully"));
    if (CBaseSent)
        DeleteArchives();
    CBaseSent = false;
    Socket1->Close();
    // Comes after the message and the clean-up, because it saves the settings and closes the
    // window for good.
    done(Accepted);
}

void frmsendEmail::Socket1_Error()
{
    ProgressBar1->hide();
    sending = false;
    // sending has to be false by now, or Send would stay off. The window remains open for another
    // try, and archives still there are removed by the next press of Send or on closing.
    UpdateSend();
    platform::MsgBox(QStringLiteral("Error ") + QString::number(Socket1->LastErrorCode()) +
                     QStringLiteral(": Message not sent"));
    SendError = true;
}

void frmsendEmail::cmdExit_Action()
{
    // The question comes only when the text differs from what buildMsgBody last put there; a No
    // keeps the window open.
    if (txtBody->toPlainText() != builtBody && !qormod::ConfirmExitWithoutSaving(this))
        return;
    Socket1->Close();
    done(Rejected);
}

bool frmsendEmail::Event_KeyDown(const QString& key)
{
    // 27 is the Escape key; it does the same as Exit, including the question about an edited text.
    if (key == QChar(27))
        cmdExit_Action();
    return false;
}

void frmsendEmail::Event_Close()
{
    // These are the values the next opening starts with. They are kept after Exit too, not only
    // after a sending.
    qormod::QorProfile->MailFrom = fromAddressFld->text();
    qormod::QorProfile->MailName = txtName->text();
    qormod::QorProfile->MailServer = serverFld->text();
    qormod::QoriniSaveItems();
    // Entries changed in the contact window have so far been only in the shared list; this writes
    // them to Contacts.dat.
    SaveContacts();
}

// Every way of closing (Exit, Escape, the close box, a sent message) passes here once.
void frmsendEmail::done(int result)
{
    if (!closed) {
        // Set before the work starts, so that a second call arriving meanwhile skips the clean-up
        // and the saving and only passes its result on.
        closed = true;
        Socket1->Close();
        // Archives of a send that never finished are not left behind.
        DeleteArchives();
        platform::guarded([this] { Event_Close(); })();
    }
    // Left to the end, as it hides the window and lets Qt delete it; Event_Close must have read
    // the fields by then.
    QDialog::done(result);
}
