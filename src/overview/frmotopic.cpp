/*
 * Edits one topic of the open overview folder: its text, its name, or its removal. Event_Open
 * finds the entry, reads its .sov file and fills txtLeft; from then on each text change curls
 * straight quotes and copies the area into Edtext, which cmdOK_Action trims, converts and writes
 * back. A rename changes only the topic table in memory until OK saves the list, while a delete
 * saves it at once. qormod::anon and qormod::anons carry requests and answers between this window
 * and its dialogs, so they must be read directly after the call that sets them.
 */
#include "overview/frmotopic.h"
#include "app/menubars.h"
#include "overview/frmgetov.h"
#include "overview/overviewfolder.h"
#include "overview/sovfiles.h"
#include "platform/anchors.h"
#include "platform/designfont.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/guarded.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "shared/frmnewname.h"
#include "shared/qormod.h"
#include "text/frmmagicspellerta.h"
#include "text/frmmagicspellerinterfacewnd.h"
#include "text/magicspeller.h"
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextCursor>

using platform::FolderItem;

namespace {

const QString kOtopicTitle = QStringLiteral("Edit Overview Topic");
const QChar LeftQuote(0x201C);
const QChar RightQuote(0x201D);

// The text area's line breaks are LF; the topic files hold CR.
QString ForArea(const QString& text)
{
    // CRLF pairs go first; if single CRs were replaced before them, each pair would become two
    // line breaks. "a\r\nb\rc" gives "a\nb\nc".
    QString t = text;
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

bool IsTrailingSpace(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

} // namespace

frmOTopic::frmOTopic()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(kOtopicTitle);
    resize(644, 371);
    const QFont plain = platform::DesignFont(QStringLiteral("Helvetica"), 12);
    setFont(plain);

    lblTitle = new QLabel(QStringLiteral("Edit Topic Text:"), this);
    lblTitle->setGeometry(17, 10, 610, 20);
    lblTitle->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 14, true));
    txtLeft = new MagicSpellerTA(this);
    txtLeft->setGeometry(17, 36, 610, 244);
    txtLeft->setAcceptRichText(false);
    txtLeft->setTabChangesFocus(false);
    txtLeft->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblNotes = new QLabel(QStringLiteral("Label:"), this);
    lblNotes->setGeometry(17, 290, 320, 70);
    lblNotes->setWordWrap(true);
    lblNotes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto bevel = [this, &plain](const QString& caption, int left, int top, int height = 20) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(left, top, 135, height);
        b->setFont(plain);
        // Tab types blanks in the text, so each is pressed by the Alt+letter its caption shows;
        // a click leaves the focus in the text.
        b->setFocusPolicy(Qt::NoFocus);
        // In a QDialog a push button is autoDefault unless told otherwise, and Return could then
        // press one.
        b->setAutoDefault(false);
        return b;
    };
    // A screen reader names the text by its title.
    lblTitle->setBuddy(txtLeft);
    cmdSpell = bevel(QStringLiteral("Check &Spelling"), 350, 288);
    cmdClear = bevel(QStringLiteral("C&lear All Text"), 350, 308);
    cmdDelete = bevel(QStringLiteral("&Delete This Topic"), 350, 328);
    cmdRename = bevel(QStringLiteral("&Rename this Topic"), 350, 348);
    cmdOK = bevel(QStringLiteral("&OK"), 492, 288, 38);
    cmdCancel = bevel(QStringLiteral("&Cancel"), 492, 328);
    cmdGetText = bevel(QStringLiteral("&Get Other File"), 492, 348);

    MenuBar2::instance().Install(*this);
    using A = platform::Anchors;
    auto* anchors = new A(this);
    anchors->add(lblTitle, A::Left | A::Top | A::Right);
    // The text takes the room the window gains.
    anchors->add(txtLeft, A::Left | A::Top | A::Right | A::Bottom);
    anchors->add(lblNotes, A::Left | A::Right | A::Bottom);
    for (QPushButton* b : {cmdSpell, cmdClear, cmdDelete, cmdRename, cmdOK, cmdCancel, cmdGetText})
        anchors->add(b, A::Right | A::Bottom);
    anchors->KeepUsable(this);

    using platform::guarded;
    connect(cmdRename, &QPushButton::clicked, this, guarded([this] { cmdRename_Action(); }));
    connect(cmdDelete, &QPushButton::clicked, this, guarded([this] { cmdDelete_Action(); }));
    connect(cmdSpell, &QPushButton::clicked, this, guarded([this] { cmdSpell_Action(); }));
    connect(cmdGetText, &QPushButton::clicked, this, guarded([this] { cmdGetText_Action(); }));
    connect(cmdClear, &QPushButton::clicked, this, guarded([this] { cmdClear_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guarded([this] { cmdCancel_Action(); }));
    connect(cmdOK, &QPushButton::clicked, this, guarded([this] { cmdOK_Action(); }));
    connect(txtLeft, &QTextEdit::textChanged, this, guarded([this] { txtLeft_TextChange(); }));
    txtLeft->MagicSpellerTA_KeyDown = [this](const QString& key, QKeyEvent*) {
        return txtLeft_MagicSpellerTA_KeyDown(key);
    };
    platform::OnWindowKeyDown(this, platform::WindowKeys::Escape);
}

// setPlainText drops the undo history and fires textChanged, so txtLeft_TextChange runs inside
// this call, may curl a quote and overwrites Edtext. Callers that need Edtext afterwards read or
// set it again.
void frmOTopic::SetText(const QString& text)
{
    txtLeft->setPlainText(ForArea(text));
}

void frmOTopic::Event_Open()
{
    // The index is good for one opening. Taking it and leaving -1 behind makes a later opening
    // without an index search by name.
    const int handed = std::exchange(HandedIndex, -1);
    try {
        if (!qormod::Excalibur)
            cmdSpell->hide();
        renamed = false;
        // The range test must come first, since it guards Stopic(handed). The index wins only if
        // its entry still bears the name in anons, which picks the right one of two entries with
        // equal names; otherwise FindTopic looks the name up.
        which = handed >= 0 && handed < qormod::TopicCount && platform::SameText(qormod::Stopic(handed), qormod::anons)
                    ? handed
                    : overview::FindTopic(qormod::anons);
        // The file is named by number, not by topic: 12 gives 12.sov. A rename therefore does not
        // touch the file.
        Ofile = QString::number(qormod::StopicFile(which)) + QStringLiteral(".sov");
        const FolderItem folder = overview::OpenFolder();
        if (folder.IsNull())
            throw platform::NilObjectException(QStringLiteral("No overview folder is open."));
        Edtext = overview::ReadTopicText(platform::ReadFileBytes(folder.Child(Ofile), platform::ClassFileMaxBytes));
        SetText(Edtext);
        // The area may have changed breaks and quotes while loading. Taking opened from the area,
        // not from the file, keeps those changes from counting as edits when Cancel compares.
        Edtext = txtLeft->toPlainText();
        opened = Edtext;
        lblNotes->setText(QStringLiteral(
            "Note: Set the font and fontsize for the Topic Overviews in Report Overview / Printer Settings."));
        lblTitle->setText(QStringLiteral("Edit Topic Text: ") + qormod::Stopic(which));
        platform::DescribeKeys(this, QStringLiteral("Escape cancels."));
    } catch (const std::exception& e) {
        qormod::ShowError(kOtopicTitle + QStringLiteral(": Open"), e);
    }
}

// The character before the first straight quote decides the side: after a space, a line break, a
// right quote or nothing it opens, after a letter it closes. Typed after "say " it becomes a left
// quote, after "word" a right one. insertText fires textChanged again, but the nested call finds
// no straight quote left and just stores Edtext.
void frmOTopic::txtLeft_TextChange()
{
    const QString text = txtLeft->toPlainText();
    const qsizetype first = text.indexOf(QLatin1Char('"'));
    if (first >= 0) {
        const QChar before = first > 0 ? text.at(first - 1) : QChar();
        bool opening = before == QLatin1Char(' ') || before == QLatin1Char('\n') || before == QLatin1Char('\r')
            || before == RightQuote || before.isNull() || txtLeft->textCursor().position() == 1;
        if (before == LeftQuote)
            opening = false;
        QString converted = text;
        converted.replace(QLatin1Char('"'), opening ? LeftQuote : RightQuote);
        // Replaced in place, so the change is one step the Edit menu can undo.
        QTextCursor all(txtLeft->document());
        all.select(QTextCursor::Document);
        all.insertText(converted);
        QTextCursor caret = txtLeft->textCursor();
        // Replacing the whole text moves the caret, so it is put back just behind the quote: index
        // 4 gives position 5.
        caret.setPosition(static_cast<int>(first) + 1);
        txtLeft->setTextCursor(caret);
    }
    Edtext = txtLeft->toPlainText();
}

bool frmOTopic::txtLeft_MagicSpellerTA_KeyDown(const QString& key)
{
    if (platform::MoveToTextEnds(txtLeft, key))
        return true;
    if (key == QChar(9)) {
        QTextCursor caret = txtLeft->textCursor();
        // Five spaces at the caret; a selection stays. The area takes no tab character.
        const int at = caret.position();
        // caret is a copy of the area's cursor. Without clearing its selection, insertText would
        // replace the selected words by the spaces.
        caret.clearSelection();
        caret.insertText(QStringLiteral("     "));
        caret.setPosition(at + 5);
        txtLeft->setTextCursor(caret);
        Edtext = txtLeft->toPlainText();
        return true;
    }
    return false;
}

bool frmOTopic::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        cmdCancel_Action();
    return false;
}

// Reports through qormod::anon: 0 lets cmdOK_Action go on, 1 stops the save and leaves the window
// open. Text without trailing blanks, or empty text, passes without a question.
void frmOTopic::trimends()
{
    qormod::anon = 0;
    if (Edtext.isEmpty() || !IsTrailingSpace(Edtext.back()))
        return;
    qormod::anons = QStringLiteral("Do you want the trailing spaces and carriage returns in this text file to be trimmed?");
    platform::MessageDialog question;
    question.icon = platform::MessageDialog::Icon::Question;
    question.title = QStringLiteral("Quorlane - Remove Trailing Spacesr");
    question.message = qormod::anons;
    question.actionCaption = QStringLiteral("Yes");
    question.cancelVisible = true;
    if (question.ShowModal(this) == platform::MessageDialog::Button::Action) {
        // isEmpty is tested first because back() may not be called on an empty string; text of
        // nothing but blanks ends up empty. "End. " followed by two line breaks becomes "End.".
        while (!Edtext.isEmpty() && IsTrailingSpace(Edtext.back()))
            Edtext.chop(1);
        // SetText makes txtLeft_TextChange rewrite Edtext, so the trimmed text is held in kept and
        // put back.
        const QString kept = Edtext;
        SetText(kept);
        Edtext = kept;
    } else {
        qormod::anon = 1;
    }
}

void frmOTopic::cmdOK_Action()
{
    try {
        trimends();
        if (qormod::anon == 1)
            return;
        const FolderItem folder = overview::OpenFolder();
        if (folder.IsNull())
            throw platform::NilObjectException(QStringLiteral("No overview folder is open."));
        Edtext = qormod::replacequotes(Edtext);
        // Only a write that went through reaches the list save and close(); an exception leaves
        // the window open with the text still in the area.
        platform::WriteFileAtomic(folder.Child(Ofile), overview::WriteTopicText(Edtext), QStringLiteral("Qor2"));
        if (renamed)
            SV_OList();
        close();
    } catch (const std::exception& e) {
        qormod::ShowError(kOtopicTitle + QStringLiteral(": cmdOK"), e);
    }
}

void frmOTopic::cmdCancel_Action()
{
    if (txtLeft->toPlainText() != opened && !qormod::ConfirmExitWithoutSaving(this))
        return;
    close();
}

void frmOTopic::cmdRename_Action()
{
    for (;;) {
        res = QStringLiteral("Enter new name for this Overview Topic.") + QStringLiteral("\r\r")
            + QStringLiteral("Note: Do not use quotation marks in the Topic name.");
        Newtopic = qormod::NewName(res, qormod::Stopic(which), 0);
        if (Newtopic.isEmpty())
            return;
        bool clash = false;
        // k != which leaves out the topic's own entry, so its present name may be confirmed or
        // respelled.
        for (int k = 0; k < qormod::TopicCount && !clash; ++k)
            clash = k != which && platform::SameText(Newtopic, qormod::Stopic(k));
        if (clash) {
            platform::MsgBox(QStringLiteral("There is already a Topic named ") + qormod::anons
                             + QStringLiteral(". Try again."));
            continue;
        }
        qormod::Stopic(which) = Newtopic;
        lblTitle->setText(QStringLiteral("Edit Topic Text: ") + Newtopic);
        renamed = true;
        return;
    }
}

void frmOTopic::cmdDelete_Action()
{
    try {
        qormod::anons = QStringLiteral("Confirm to move the Topic to the Trash: ") + qormod::Stopic(which);
        platform::MessageDialog question;
        question.icon = platform::MessageDialog::Icon::Question;
        question.title = QStringLiteral("Quorlane - Delete Overview Topic");
        question.message = qormod::anons;
        question.actionCaption = QStringLiteral("Delete Topic");
        question.cancelVisible = true;
        if (question.ShowModal(this) != platform::MessageDialog::Button::Action)
            return;
        const FolderItem folder = overview::OpenFolder();
        if (folder.IsNull())
            throw platform::NilObjectException(QStringLiteral("No overview folder is open."));
        const FolderItem file = folder.Child(Ofile);
        // A missing file counts as gone, so its entry can still be removed. If DiscardFile returns
        // false, the list stays untouched, which keeps entry and file together.
        if (file.Exists() &&
            !qormod::DiscardFile(file.AbsolutePath(), QStringLiteral("the topic ") + qormod::Stopic(which)))
            return;
        // The name is blanked in place, so the entries behind it keep their indexes.
        qormod::Stopic(which).clear();
        SV_OList();
        close();
    } catch (const std::exception& e) {
        qormod::ShowError(kOtopicTitle + QStringLiteral(": cmdDelete"), e);
    }
}

void frmOTopic::cmdSpell_Action()
{
    // The queue is static and outlives this window, so the guard empties it on every way out,
    // including an exception; txtLeft must not stay in it after the window is deleted.
    const auto emptyQueue = qScopeGuard([] { MagicSpeller::MagicSpeller_fieldsToCheck.redim(-1); });
    MagicSpeller::MagicSpeller_fieldsToCheck.append(txtLeft);
    MagicSpeller::MagicSpeller_checkSpelling();
}

void frmOTopic::cmdGetText_Action()
{
    try {
        // 2 goes in with the call; only a 0 coming back means that anons holds a text to take
        // over, and anything else leaves the topic alone.
        qormod::anon = 2;
        platform::ShowModal(*frmGetOv::instance());
        if (qormod::anon != 0)
            return;
        const QString text = qormod::anons;
        SetText(qormod::retrievequotes(text));
        Edtext = txtLeft->toPlainText();
        txtLeft->setFocus();
    } catch (const std::exception& e) {
        qormod::ShowError(kOtopicTitle + QStringLiteral(": cmdGetText"), e);
    }
}

void frmOTopic::cmdClear_Action()
{
    Edtext.clear();
    txtLeft->clear();
    txtLeft->setFocus();
}

void frmOTopic::SV_OList()
{
    try {
        const FolderItem folder = overview::OpenFolder();
        if (folder.IsNull())
            throw platform::NilObjectException(QStringLiteral("No overview folder is open."));
        overview::SV_OList(folder);
    } catch (const std::exception& e) {
        qormod::ShowError(kOtopicTitle + QStringLiteral(": SV_OList"), e);
    }
}
