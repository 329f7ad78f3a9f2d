#include "text/frmsr12_edtext.h"
#include "app/menubars.h"
#include "app/pictures.h"
#include "platform/anchors.h"
#include "platform/designfont.h"
#include "platform/graphics.h"
#include "platform/guarded.h"
#include "platform/messages.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "shared/qormod.h"
#include "studentreport/reportloader.h"
#include "text/cbtransfer.h"
#include "text/edittext.h"
#include "text/frmmagicspellerinterfacewnd.h"
#include "text/frmsrtocb.h"
#include "text/rtfform.h"
#include "overview/frmgetov.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <system_error>
#include <vector>

using namespace platform;

namespace {

const QString NoEarlierTerm = QStringLiteral("              ... Previous term left blank or not available");
const QString RtfFilter = QStringLiteral("RTF Text (*.rtf)");
const QString TextFilter = QStringLiteral("RTF Text (*.rtf);;Text Files (*.asc *.ascii *.text *.txt)");

QPushButton* editorButton(QWidget* parent, const QString& caption, const QRect& r, const QString& tip = QString())
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setGeometry(r);
    b->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));
    b->setToolTip(tip);
    return b;
}

// Makes area fill its tab page but for a narrow margin, so it grows with the window.
void FillPage(QWidget* page, QWidget* area)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(area);
}

QTextEdit* earlierTerm(QWidget* tab)
{
    auto* t = new QTextEdit(tab);
    FillPage(tab, t);
    t->setReadOnly(true);
    t->setStyleSheet(QStringLiteral("QTextEdit { background-color: #CCCCCC; color: black; }"));
    t->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));
    t->setPlainText(NoEarlierTerm);
    return t;
}

// The line height, in pixels at that many a point, of a face as the layouts print it, the face
// taking what it leaves unset from the text's default font. Made of values, it serves a read
// beside the window as well.
std::function<double(const QTextCharFormat&)> printedLineHeight(const QFont& defaultFont, double pixelsPerPoint)
{
    return [defaultFont, pixelsPerPoint](const QTextCharFormat& format) {
        const QFont font = format.font().resolve(defaultFont);
        const double size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() / pixelsPerPoint;
        return platform::PrintedLineHeight(font.families().value(0, font.family()), size, font.bold(), font.italic())
            * pixelsPerPoint;
    };
}

// The same on area's screen, for area's text.
std::function<double(const QTextCharFormat&)> printedLineHeight(const QTextEdit* area)
{
    return printedLineHeight(area->document()->defaultFont(), area->logicalDpiY() / 72.0);
}

// From this length a comment opens on its beginning while the whole is read beside the window:
// a shorter one is read before the first frame in about the time the window takes to show.
constexpr qsizetype ReadBesideFrom = 65536;

void showConvertError(const QString& title, const QString& error)
{
    qormod::ShowError(title + QStringLiteral(": ParseRTF.  There has been an error converting RTF characters in the "
                                             "opening or closing comment.\rIt is recommended that you check these "
                                             "comments."),
                      NilObjectException(error));
}

// Spaces area's lines as the cards print them: each paragraph at the line height of the
// largest face in it, as the layouts print that face, on this screen. Paragraphs made later
// take it from the one they are split from; the stored text keeps no line height. A text
// just loaded has no undo steps, and the spacing adds none.
void spaceLinesAsPrinted(QTextEdit* area)
{
    QTextDocument* document = area->document();
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    // A long text holds few faces: each is measured once, by the document's number for it.
    const auto lineHeight = printedLineHeight(area);
    std::vector<double> faces; // -1: not measured yet
    const auto measure = [&](int index, const auto& format) {
        if (size_t(index) >= faces.size())
            faces.resize(size_t(index) + 1, -1);
        double& face = faces[size_t(index)];
        if (face < 0)
            face = lineHeight(format());
        return face;
    };
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    // Paragraphs in a row alike in format and height are spaced in one step.
    QTextBlock first;
    QTextBlock last;
    double height = 0;
    const auto space = [&] {
        if (!first.isValid())
            return;
        QTextBlockFormat format = first.blockFormat();
        format.setLineHeight(height, QTextBlockFormat::FixedHeight);
        cursor.setPosition(first.position());
        cursor.setPosition(last.position(), QTextCursor::KeepAnchor);
        cursor.setBlockFormat(format);
    };
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        double pixels = measure(b.charFormatIndex(), [&] { return b.charFormat(); });
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            pixels = std::max(pixels, measure(fragment.charFormatIndex(), [&] { return fragment.charFormat(); }));
        }
        if (!first.isValid() || b.blockFormatIndex() != first.blockFormatIndex() || pixels != height) {
            space();
            first = b;
            height = pixels;
        }
        last = b;
    }
    space();
    cursor.endEditBlock();
    document->setUndoRedoEnabled(undo);
}

} // namespace

frmSR12_EdText::frmSR12_EdText()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral(" "));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    resize(700, 456);
    setMinimumSize(64, 64);

    cmdClear = editorButton(this, QStringLiteral("C&lear All Text"), QRect(124, 374, 112, 24));
    cmdCancel = editorButton(this, QStringLiteral("&Cancel"), QRect(580, 424, 112, 24));
    cmdLoadText = editorButton(this, QStringLiteral("Loa&d RTF"), QRect(466, 374, 112, 24),
                        QStringLiteral("Load Comment From an RTF Text File"));
    cmdSaveText = editorButton(this, QStringLiteral("&Save RTF"), QRect(466, 399, 112, 24),
                        QStringLiteral("Save Comment To an RTF Text File"));
    cmdOK = editorButton(this, QStringLiteral("&OK"), QRect(580, 374, 112, 49));
    CMDSpell = editorButton(this, QStringLiteral("Check S&pelling"), QRect(240, 424, 222, 24));

    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(6, 30, 688, 319);
    SSTab1->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));
    auto* current = new QWidget;
    auto* recent = new QWidget;
    auto* prior = new QWidget;
    SSTab1->addTab(current, QStringLiteral("Current Term"));
    SSTab1->addTab(recent, QStringLiteral("Most Recent Term "));
    SSTab1->addTab(prior, QStringLiteral("Prior Term"));
    platform::SwitchTabsByKeys(SSTab1);
    tab1Text = earlierTerm(recent);
    tab2Text = earlierTerm(prior);
    txtLeft = new MagicSpellerTA(current);
    FillPage(current, txtLeft);
    txtLeft->setFont(platform::DesignFont(QStringLiteral("Arial"), 12));
    txtLeft->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtLeft->setTabChangesFocus(false);
    // Its default stops stand where the card's do beside the text, on any screen.
    txtLeft->setTabStopDistance(RtfForm::DefaultTabPoints * RtfForm::PixelsPerPoint());
    // A screen reader names each text by its term's tab.
    txtLeft->setAccessibleName(QStringLiteral("Current Term"));
    tab1Text->setAccessibleName(QStringLiteral("Most Recent Term"));
    tab2Text->setAccessibleName(QStringLiteral("Prior Term"));

    cmdGetFromCBase = editorButton(this, QStringLiteral("&Get Text From a Comment Base"), QRect(240, 374, 222, 24),
                            QStringLiteral("Get Comment(s) From a Comment Base"));
    cmdSelectedTextAddToCBase = editorButton(this, QStringLiteral("&Add Selected Text To a Comment Base"),
                                      QRect(240, 399, 222, 24), QStringLiteral("Add Text To Comment Base"));
    cmdBullet = editorButton(this, QStringLiteral("Add Bulle&t"), QRect(12, 374, 112, 24),
                      QStringLiteral("Add a Bullet at the Insertion Point"));
    lstSpecial = new QListWidget(this);
    lstSpecial->setGeometry(12, 403, 224, 45);
    lstSpecial->hide();

    // A button acts on the whole comment, never on the beginning shown while the rest is read.
    const auto acts = [this](auto action) {
        return platform::guarded([this, action] {
            TakeWholeComment();
            action();
        });
    };
    // Tab types blanks in the text, so every button is pressed by the Alt+letter its caption shows.
    const char* faces[] = {"&B", "&I", "&U"};
    const char* styleNames[] = {"Bold", "Italic", "Underline"};
    for (int i = 0; i <= 2; ++i) {
        cmdStyle(i) = editorButton(this, QLatin1String(faces[i]), QRect(12 + 22 * i, 4, 23, 22));
        // A letter says nothing to a screen reader of what the button does.
        cmdStyle(i)->setAccessibleName(QLatin1String(styleNames[i]));
        QFont f = platform::DesignFont(QStringLiteral("Times"), 12);
        f.setBold(i == 0);
        f.setItalic(i == 1);
        f.setUnderline(i == 2);
        cmdStyle(i)->setFont(f);
        connect(cmdStyle(i), &QPushButton::clicked, this, acts([this, i] { cmdStyle_Action(i); }));
        cmdJustify(i) = editorButton(this, QString(), QRect(609 + 23 * i, 5, 23, 22));
        cmdJustify(i)->hide();
        connect(cmdJustify(i), &QPushButton::clicked, this, acts([this, i] { cmdJustify_Action(i); }));
    }
    const char* copyTips[] = {"Copy", "Paste"};
    for (int i = 0; i <= 1; ++i) {
        cmdCopy(i) = editorButton(this, QString(), QRect(91 + 22 * i, -50, 23, 22), QLatin1String(copyTips[i]));
        cmdCopy(i)->setIcon(i == 0 ? COPY() : Paste());
        cmdCopy(i)->setAccessibleName(QLatin1String(copyTips[i]));
        connect(cmdCopy(i), &QPushButton::clicked, this, acts([this, i] { cmdCopy_Action(i); }));
    }
    cmdTopOver = editorButton(this, QStringLiteral("Import Topic O&view"), QRect(466, 424, 112, 24));
    cmdTopOver->hide();
    lblnotes = new QLabel(this);
    lblnotes->setGeometry(38, 355, 626, 13);
    lblnotes->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 10));
    lblnotes->hide();

    connect(cmdClear, &QPushButton::clicked, this, acts([this] { cmdClear_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, acts([this] { cmdCancel_Action(); }));
    connect(cmdLoadText, &QPushButton::clicked, this, acts([this] { cmdLoadText_Action(); }));
    connect(cmdSaveText, &QPushButton::clicked, this, acts([this] { cmdSaveText_Action(); }));
    connect(cmdOK, &QPushButton::clicked, this, acts([this] { cmdOK_Action(); }));
    connect(CMDSpell, &QPushButton::clicked, this, acts([this] { CMDSpell_Action(); }));
    connect(cmdGetFromCBase, &QPushButton::clicked, this, acts([this] { cmdGetFromCBase_Action(); }));
    connect(cmdSelectedTextAddToCBase, &QPushButton::clicked, this,
            acts([this] { cmdSelectedTextAddToCBase_Action(); }));
    connect(cmdBullet, &QPushButton::clicked, this, acts([this] { cmdBullet_Action(); }));
    platform::BrowseThenOpen(lstSpecial, platform::RowOpens::OnSelectionChange, [this] { lstSpecial_Change(); });
    connect(cmdTopOver, &QPushButton::clicked, this, acts([this] { cmdTopOver_Action(); }));
    txtLeft->MagicSpellerTA_KeyDown = [this](const QString& key, QKeyEvent*) { return txtLeft_MagicSpellerTA_KeyDown(key); };

    // Tab from a button goes in reading order: the style row, the text, then the rows of buttons
    // below it, each left to right; OK, two rows high, after the second row and above Cancel.
    platform::TabOrder({cmdStyle(0), cmdStyle(1), cmdStyle(2), cmdCopy(0), cmdCopy(1), cmdJustify(0), cmdJustify(1),
                        cmdJustify(2), SSTab1, txtLeft, cmdBullet, cmdClear, cmdGetFromCBase, cmdLoadText, lstSpecial,
                        cmdSelectedTextAddToCBase, cmdSaveText, cmdOK, CMDSpell, cmdTopOver, cmdCancel});

    MenuBar2::instance().Install(*this);
    using A = platform::Anchors;
    auto* anchors = new A(this);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdClear, cmdCancel, cmdLoadText, cmdSaveText, cmdOK, CMDSpell,
                                                     cmdGetFromCBase, cmdSelectedTextAddToCBase, cmdBullet, lstSpecial})
        anchors->add(w, A::Left | A::Bottom);
    // The style buttons stay above the text they act on.
    for (int i = 0; i <= 2; ++i) {
        anchors->add(cmdStyle(i), A::Left | A::Top);
        anchors->add(cmdJustify(i), A::Left | A::Top);
    }
    for (int i = 0; i <= 1; ++i)
        anchors->add(cmdCopy(i), A::Left | A::Top);
    anchors->add(SSTab1, A::Left | A::Top | A::Right | A::Bottom);
    anchors->add(cmdTopOver, A::Right | A::Bottom);
    anchors->add(lblnotes, A::Left | A::Right | A::Bottom);
    anchors->KeepUsable(this);
}

QString frmSR12_EdText::LoadText(QTextEdit* area, const QString& text)
{
    QString error;
    if (edittext::IsRtf(text)) {
        // One edit block for the text and its spacing: a shown editor is then told of one new
        // text, which it lays out by steps, not of a change to the whole of it at once.
        QTextDocument* document = area->document();
        const bool undo = document->isUndoRedoEnabled();
        document->setUndoRedoEnabled(false);
        QTextCursor block(document);
        block.beginEditBlock();
        // Each paragraph is spaced as the cards print it while it is read.
        error = RtfForm::Read(RtfForm::BytesOf(text), *document, printedLineHeight(area));
        block.endEditBlock();
        document->setUndoRedoEnabled(undo);
    } else {
        area->setPlainText(text);
        spaceLinesAsPrinted(area);
    }
    return error;
}

void frmSR12_EdText::LoadComment(const QString& text)
{
    const QString error = LoadText(txtLeft, text);
    // The caret starts before the first letter, where the teacher reads from: a caret left at
    // the end would have the window lay out the whole text before its first frame.
    txtLeft->setTextCursor(QTextCursor(txtLeft->document()));
    // What did convert stays in the editor for the teacher to check.
    if (!error.isEmpty())
        showConvertError(windowTitle(), error);
}

void frmSR12_EdText::OpenComment()
{
    if (!edittext::IsRtf(EdText) || EdText.size() < ReadBesideFrom) {
        LoadComment(EdText);
        return;
    }
    // Values for the reader beside: the bytes, the area's default font and its screen's
    // density. RtfForm::PixelsPerPoint, which the reader takes too, was read here for the
    // tab stops.
    const QByteArray rtf = RtfForm::BytesOf(EdText);
    const QFont font = txtLeft->document()->defaultFont();
    const double pixelsPerPoint = txtLeft->logicalDpiY() / 72.0;
    try {
        reader.Start(
            [rtf, font, pixelsPerPoint, window = thread(), before = beforeReading](platform::Beside<>::Run&) {
                if (before)
                    before();
                WholeComment read;
                read.text = std::make_unique<QTextDocument>();
                read.text->setDefaultFont(font);
                read.error = RtfForm::Read(rtf, *read.text, printedLineHeight(font, pixelsPerPoint));
                read.plain = read.text->toPlainText();
                read.text->moveToThread(window);
                return read;
            },
            // The window hears of the end of the read, whether it gave the text or failed.
            [this](platform::Outcome<WholeComment> read) {
                wholeRead.emplace(std::move(read));
                QTimer::singleShot(0, this, [this] { TakeWholeCommentOnceShown(); });
            });
    } catch (const std::system_error&) {
        LoadComment(EdText);
        return;
    }
    // Meanwhile its beginning, read as the window shows: sized and laid out empty first, as
    // laying out a text twice on the way would cost its first frame.
    beginning = rtf;
    qApp->installEventFilter(this);
}

void frmSR12_EdText::ShowBeginning()
{
    // More than the text area, sized by now, shows of it, even in far smaller print than a
    // comment takes (4 pixels a letter, 8 a line).
    const QSize shown = txtLeft->viewport()->size();
    RtfForm::ReadBeginning(beginning, *txtLeft->document(), qsizetype(shown.width() / 4) * (shown.height() / 8),
                           printedLineHeight(txtLeft));
    beginning.clear();
    txtLeft->setTextCursor(QTextCursor(txtLeft->document()));
    // What the teacher does to the beginning (by keys, a screen reader, a drop, the spell
    // checker) is noted by where it changed it, to be done to the whole.
    QTextDocument* shownText = txtLeft->document();
    beginningLength = shownText->characterCount();
    unchangedTail = beginningLength;
    beginningWatch = connect(shownText, &QTextDocument::contentsChange, this, [this, shownText](int from, int, int added) {
        changedFrom = changedFrom < 0 ? from : std::min(changedFrom, from);
        unchangedTail = std::min(unchangedTail, shownText->characterCount() - (from + added));
    });
}

void frmSR12_EdText::Replay(QTextDocument* edited)
{
    if (changedFrom < 0)
        return;
    // The beginning as it is now differs from the whole's first characters only from
    // changedFrom up to the unchanged tail of it, which the document's last mark ends.
    const int tail = std::max(unchangedTail, 1);
    QTextCursor typed(edited);
    typed.setPosition(std::min(changedFrom, edited->characterCount() - tail));
    typed.setPosition(edited->characterCount() - tail, QTextCursor::KeepAnchor);
    const QTextDocumentFragment done = typed.selection();
    QTextCursor whole(txtLeft->document());
    whole.beginEditBlock();
    whole.setPosition(std::min(changedFrom, beginningLength - tail));
    whole.setPosition(beginningLength - tail, QTextCursor::KeepAnchor);
    whole.insertFragment(done);
    whole.endEditBlock();
}

void frmSR12_EdText::TakeWholeComment()
{
    // The read is waited for here only when the teacher's step cannot go on without it.
    reader.Wait();
    if (!wholeRead)
        return;
    platform::Outcome<WholeComment> read = std::move(*wholeRead);
    wholeRead.reset();
    qApp->removeEventFilter(this);
    disconnect(beginningWatch);
    beginning.clear();
    // The beginning, with what the teacher did to it, goes once that is done to the whole.
    std::unique_ptr<QTextDocument> edited(txtLeft->Edited() ? txtLeft->document()->clone() : nullptr);
    const int anchor = txtLeft->textCursor().anchor();
    const int position = txtLeft->textCursor().position();
    QString error;
    try {
        WholeComment& whole = read.Get();
        txtLeft->SetDocument(whole.text.release());
        opened = whole.plain;
        error = whole.error;
    } catch (const std::exception&) {
        // The reader beside failed: the comment is read here instead, never left cut short.
        auto* fresh = new QTextDocument;
        fresh->setDefaultFont(txtLeft->document()->defaultFont());
        txtLeft->SetDocument(fresh);
        LoadComment(EdText);
        opened = txtLeft->toPlainText();
    }
    if (edited)
        Replay(edited.get());
    const int last = txtLeft->document()->characterCount() - 1;
    QTextCursor placed(txtLeft->document());
    placed.setPosition(std::min(anchor, last));
    placed.setPosition(std::min(position, last), QTextCursor::KeepAnchor);
    txtLeft->setTextCursor(placed);
    // Told once the event that brought the text in is done.
    if (!error.isEmpty())
        QTimer::singleShot(0, this, [this, error] { showConvertError(windowTitle(), error); });
}

void frmSR12_EdText::TakeWholeCommentOnceShown()
{
    if (wholeRead && beginningShown)
        platform::guarded([this] { TakeWholeComment(); })();
}

bool frmSR12_EdText::NeedsWholeComment(const QObject* watched, const QEvent* event) const
{
    const bool inText = watched == txtLeft || watched == txtLeft->viewport();
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        if (!inText)
            return true;
        const auto* key = static_cast<const QKeyEvent*>(event);
        for (const QKeySequence::StandardKey far : {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument,
                                                    QKeySequence::SelectAll, QKeySequence::MoveToNextPage,
                                                    QKeySequence::SelectNextPage})
            if (key->matches(far))
                return true;
        // Down from the beginning's last line goes on into the rest.
        const bool down = key->key() == Qt::Key_Down;
        return down && txtLeft->textCursor().block() == txtLeft->document()->lastBlock();
    }
    // A key, a click, a drop or what an input method sends acts on the beginning at its place,
    // and is done to the whole at the same place as it comes in.
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Drop:
        return !inText;
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

bool frmSR12_EdText::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched == this && !beginning.isEmpty())
        platform::guarded([this] { ShowBeginning(); })();
    // The whole comment comes after the first frame, which it would only delay.
    if (event->type() == QEvent::Paint && watched == txtLeft->viewport() && !beginningShown) {
        beginningShown = true;
        QTimer::singleShot(0, this, [this] { TakeWholeCommentOnceShown(); });
    }
    if (NeedsWholeComment(watched, event))
        platform::guarded([this] { TakeWholeComment(); })();
    return QDialog::eventFilter(watched, event);
}

FolderItem frmSR12_EdText::HeadingFile() const
{
    if (qormod::EdTextType == 1)
        return studentreport::ClassFolder().IsNull()
                   ? FolderItem()
                   : studentreport::ClassFolder().Child(QStringLiteral("Heading.txt"));
    if (qormod::OverPath.isEmpty() || !IsSafeFileName(qormod::OFolder))
        return FolderItem();
    return FolderItem(qormod::OverPath).Child(qormod::OFolder).Child(QStringLiteral("Heading.sov"));
}

void frmSR12_EdText::HideStyleButtons()
{
    for (int i = 0; i <= 2; ++i)
        cmdStyle(i)->hide();
    for (int i = 0; i <= 1; ++i)
        cmdCopy(i)->hide();
}

void frmSR12_EdText::Event_Open()
{
    try {
        if (!qormod::Excalibur)
            CMDSpell->hide();
        txtLeft->setEnabled(true);
        if (qormod::Tem) {
            FromTemplate = true;
            lstSpecial->show();
            for (const char* row : {"[name] ", "he/she ", "his/her ", "He/She ", "His/Her ", "him/her ", "boy/girl ",
                                    "himself/herself "})
                lstSpecial->addItem(QLatin1String(row));
        }
        const QString which = qormod::Tem ? QStringLiteral("Template") : QStringLiteral("Report");
        switch (qormod::EdTextType) {
        case 1:
        case 6: {
            HideStyleButtons();
            cmdJustify_Action(1);
            if (qormod::EdTextType == 1) {
                lblnotes->setText(QStringLiteral(
                    "This Class Heading Text will appear before all other text on each Student Report for this class."));
                lblnotes->show();
                setWindowTitle(QStringLiteral("Edit Class Heading Text for Class: ") + qormod::QorClass);
            } else {
                setWindowTitle(QStringLiteral("Overview Heading: ") + qormod::OFolder);
            }
            const FolderItem file = HeadingFile();
            if (file.IsNull())
                throw NilObjectException(QStringLiteral("No heading folder"));
            // A missing heading opens empty; the overview's is made at once.
            if (qormod::EdTextType == 6 && !file.Exists()) {
                studentreport::WriteHeadingFile(file, 0, QString(), true);
                qormod::checkdiskspace(qormod::StriptoVol(qormod::OverPath));
            }
            const studentreport::Heading h = studentreport::ReadHeadingFile(file);
            qormod::TextFormat = h.format;
            EdText = h.text;
            LoadText(txtLeft, EdText);
            Headersetup();
            if (qormod::EdTextType == 6) {
                lblnotes->setText(QStringLiteral("Note: Set font and fontsize for the first and subsequent lines of "
                                                 "the heading in Report Overview/Printer Settings."));
                lblnotes->show();
            }
            break;
        }
        case 2:
        case 5:
            setWindowTitle(QStringLiteral("Edit ") + which +
                           (qormod::EdTextType == 2 ? QStringLiteral(" Opening Comments")
                                                    : QStringLiteral(" Closing Comments")));
            EdText = qormod::EdTextType == 2 ? qormod::Shead : qormod::Sfoot;
            EdText = edittext::StraightQuotes(EdText);
            OpenComment();
            break;
        case 3:
        case 4: {
            const bool intro = qormod::EdTextType == 3;
            setWindowTitle(intro ? QStringLiteral("Edit Topic Introductory Comments")
                                 : QStringLiteral("Edit Topic Closing Comments"));
            const auto& texts = intro ? qormod::Sopen : qormod::Sclose;
            if (qormod::SQQ < 0 || qormod::SQQ > texts.ubound())
                throw OutOfBoundsException(QStringLiteral("SQQ"));
            EdText = intro ? qormod::retrievequotes(texts(qormod::SQQ)) : texts(qormod::SQQ);
            OpenComment();
            HideStyleButtons();
            if (intro)
                cmdTopOver->show();
            break;
        }
        default:
            break;
        }
        txtLeft->setFocus();
        if (qormod::EdTextType == 2 || qormod::EdTextType == 5)
            FillTermTabs();
        txtLeft->setFocus();
        // Loading is no edit: Undo never takes the text away.
        txtLeft->document()->clearUndoRedoStacks();
        opened = txtLeft->toPlainText();
        platform::DescribeKeys(this, QString());
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": Open"), e);
    }
}

void frmSR12_EdText::Headersetup()
{
    cmdLoadText->hide();
    cmdSaveText->hide();
    if (qormod::TextFormat == 0)
        cmdJustify_Action(1);
    else if (qormod::TextFormat == 1)
        cmdJustify_Action(0);
    else if (qormod::TextFormat == 2)
        cmdJustify_Action(2);
    LoadText(txtLeft, EdText);
    txtLeft->moveCursor(QTextCursor::End);
}

void frmSR12_EdText::FillTermTabs()
{
    const FolderItem folder = studentreport::ClassFolder();
    if (qormod::CustomTerm == QLatin1String("1") || folder.IsNull())
        return;
    const QString id = qormod::WhichStudent >= 0 && qormod::WhichStudent <= qormod::StudentID.ubound()
                           ? qormod::StudentID(qormod::WhichStudent)
                           : QString();
    const bool opening = qormod::EdTextType == 2;
    const auto term = [&](const char* digit) {
        const edittext::TermTexts t = edittext::GetTermComments(
            folder.Child(QStringLiteral("Term") + QLatin1String(digit) + QStringLiteral(".txt")), id);
        return opening ? t.open : t.close;
    };
    const auto show = [](QTextEdit* area, const QString& text) {
        if (!text.isEmpty())
            LoadText(area, text);
    };
    const QString term1 = term("1");
    if (qormod::CustomTerm == QLatin1String("2")) {
        show(tab1Text, term1);
        return;
    }
    show(tab1Text, term("2"));
    show(tab2Text, term1);
}

void frmSR12_EdText::Close()
{
    closing = true;
    forget(this);
    done(QDialog::Accepted);
    close();
}

void frmSR12_EdText::reject()
{
    if (closing)
        QDialog::reject();
    else
        platform::guarded([this] { cmdCancel_Action(); })();
}

bool frmSR12_EdText::Changed()
{
    TakeWholeComment();
    return txtLeft->toPlainText() != opened || txtLeft->Edited();
}

void frmSR12_EdText::cmdCancel_Action()
{
    if (Changed() && !qormod::ConfirmExitWithoutSaving(this))
        return;
    Close();
}

void frmSR12_EdText::cmdClear_Action()
{
    EdText.clear();
    txtLeft->clear();
    // The text area keeps the last style for what is typed next; nothing of it stays.
    QTextCursor cursor(txtLeft->document());
    cursor.setBlockCharFormat(QTextCharFormat());
    cursor.setCharFormat(QTextCharFormat());
    txtLeft->setTextCursor(cursor);
    txtLeft->setFocus();
}

void frmSR12_EdText::replacequotes()
{
    const QString before = txtLeft->toPlainText();
    const QString after = edittext::replacequotes(before, qormod::Qleft, qormod::Qright);
    if (after.size() != before.size())
        return; // curly quotes are one character each once the program has started
    QTextCursor cursor(txtLeft->document());
    for (qsizetype i = before.indexOf(QLatin1Char('"')); i >= 0; i = before.indexOf(QLatin1Char('"'), i + 1)) {
        cursor.setPosition(static_cast<int>(i));
        cursor.setPosition(static_cast<int>(i) + 1, QTextCursor::KeepAnchor);
        const QTextCharFormat format = cursor.charFormat();
        cursor.insertText(after.mid(i, 1), format);
    }
}

void frmSR12_EdText::cmdOK_Action()
{
    {
        QTextCursor all(txtLeft->document());
        all.select(QTextCursor::Document);
        QTextCharFormat black;
        black.setForeground(QColor(0, 0, 0));
        all.mergeCharFormat(black);
    }
    replacequotes();
    EdText = QString::fromLatin1(RtfForm::Write(*txtLeft->document()));
    const QString plain = txtLeft->toPlainText();
    switch (qormod::EdTextType) {
    case 1:
    case 6: {
        EdText = plain;
        const FolderItem file = HeadingFile();
        if (file.IsNull() || !file.Parent().Exists())
            throw NilObjectException(QStringLiteral("No heading folder"));
        studentreport::WriteHeadingFile(file, qormod::TextFormat, EdText, qormod::EdTextType == 6);
        qormod::checkdiskspace(
            qormod::StriptoVol(qormod::EdTextType == 1 ? qormod::ClassPath : qormod::OverPath));
        break;
    }
    case 2:
        qormod::Shead = plain.isEmpty() ? QString() : EdText;
        break;
    case 5:
        qormod::Sfoot = plain.isEmpty() ? QString() : EdText;
        break;
    case 3:
    case 4: {
        auto& texts = qormod::EdTextType == 3 ? qormod::Sopen : qormod::Sclose;
        if (qormod::SQQ < 0 || qormod::SQQ > texts.ubound())
            throw OutOfBoundsException(QStringLiteral("SQQ"));
        EdText = plain;
        texts(qormod::SQQ) = EdText;
        break;
    }
    default:
        break;
    }
    qormod::ExitSafe = false;
    Close();
}

FolderItem frmSR12_EdText::TextFolder() const
{
    return qormod::ClassPath.isEmpty() ? FolderItem() : FolderItem(qormod::ClassPath).Parent().Child(QStringLiteral("Text"));
}

void frmSR12_EdText::cmdLoadText_Action()
{
    try {
        const FolderItem file =
            platform::GetOpenFolderItem(TextFilter, QStringLiteral("Select an RTF Text file"), TextFolder());
        if (file.IsNull())
            return;
        const edittext::Loaded loaded = edittext::ReadTextFile(file);
        if (!loaded.error.isEmpty()) {
            platform::MsgBox(loaded.error);
            return;
        }
        if (loaded.text.isEmpty())
            return;
        LoadComment(qormod::Tem ? loaded.text
                                : edittext::Replace_txt(loaded.text, qormod::StudentCommon, qormod::Sex));
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdLoadText"), e);
    }
}

void frmSR12_EdText::cmdSaveText_Action()
{
    try {
        const FolderItem file =
            platform::GetSaveFolderItem(RtfFilter, QString(), QStringLiteral("Save as RTF Text file"));
        if (file.IsNull())
            return;
        const QByteArray bytes = edittext::RtfFileBytes(RtfForm::Write(*txtLeft->document()));
        EdText = QString::fromLatin1(bytes.chopped(1));
        platform::WriteFileAtomic(file, bytes);
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdSaveText"), e);
    }
}

void frmSR12_EdText::CMDSpell_Action()
{
    const auto emptyQueue = qScopeGuard([] { MagicSpeller::MagicSpeller_fieldsToCheck.redim(-1); });
    MagicSpeller::MagicSpeller_fieldsToCheck.append(txtLeft);
    MagicSpeller::MagicSpeller_checkSpelling();
}

void frmSR12_EdText::cmdGetFromCBase_Action()
{
    qormod::anon = 3;
    qormod::anons.clear();
    platform::ShowModal(*frmSRtoCB::instance());
    if (qormod::anon != 1)
        return;
    if (!FromTemplate)
        qormod::parse_it();
    qormod::anons = cbtransfer::RemoveEmphasis(qormod::anons);
    EdText = cbtransfer::AppendToText(txtLeft->toPlainText(), qormod::anons, qormod::CommentStyle);
    txtLeft->setPlainText(EdText);
    txtLeft->moveCursor(QTextCursor::End);
    txtLeft->setFocus();
}

void frmSR12_EdText::cmdSelectedTextAddToCBase_Action()
{
    const QString selected = txtLeft->textCursor().selection().toPlainText();
    if (selected.isEmpty()) {
        platform::MsgBox(QStringLiteral("You must first select some text to be added to the comment base."));
        return;
    }
    qormod::anons = selected;
    qormod::anon = 0;
    platform::ShowModal(*frmSRtoCB::instance());
    // The transfer window reads and writes comment bases on its own; the caller's comment
    // base is read again so that a comment added to it counts.
    if (!qormod::CommentBase.isEmpty())
        qormod::LdCBase();
}

void frmSR12_EdText::cmdTopOver_Action()
{
    qormod::anon = 1;
    platform::ShowModal(*frmGetOv::instance());
    if (qormod::anon != 0)
        return;
    QString text = edittext::StraightQuotes(qormod::anons);
    if (!edittext::IsRtf(text))
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    LoadText(txtLeft, text);
}

void frmSR12_EdText::cmdBullet_Action()
{
    txtLeft->insertPlainText(qormod::BigBULLET + QLatin1Char(' '));
    txtLeft->setFocus();
}

void frmSR12_EdText::lstSpecial_Change()
{
    qormod::anon = lstSpecial->currentRow();
    const QListWidgetItem* item = lstSpecial->currentItem();
    if (!item || !item->isSelected())
        return;
    // The placeholder goes through the clipboard and stays there.
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(item->text());
    txtLeft->insertPlainText(clipboard->text());
    txtLeft->setFocus();
    lstSpecial->clearSelection();
    qormod::anon = -1;
}

void frmSR12_EdText::cmdStyle_Action(int index)
{
    QTextCharFormat format;
    const QTextCharFormat now = txtLeft->textCursor().charFormat();
    if (index == 0)
        format.setFontWeight(now.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
    else if (index == 1)
        format.setFontItalic(!now.fontItalic());
    else
        format.setFontUnderline(!now.fontUnderline());
    txtLeft->mergeCurrentCharFormat(format);
    txtLeft->setFocus();
}

void frmSR12_EdText::cmdCopy_Action(int index)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (index == 0) {
        clipboard->setText(txtLeft->textCursor().selection().toPlainText());
    } else {
        // The text comes without the styles around the insertion point.
        const QString text = clipboard->text();
        if (!text.isEmpty()) {
            txtLeft->textCursor().insertText(text, QTextCharFormat());
            platform::Announce(this, MagicSpellerTA::PastedNotice(text.size()));
        }
    }
    txtLeft->setFocus();
}

void frmSR12_EdText::cmdJustify_Action(int index)
{
    txtLeft->setAlignment(index == 0 ? Qt::AlignLeft : index == 1 ? Qt::AlignHCenter : Qt::AlignRight);
}

bool frmSR12_EdText::txtLeft_MagicSpellerTA_KeyDown(const QString& key)
{
    // The text area's own Home and End keep to the line, and its Tab types a tab.
    if (platform::MoveToTextEnds(txtLeft, key))
        return true;
    if (key == QChar(9)) {
        QTextCursor cursor = txtLeft->textCursor();
        const int start = cursor.selectionStart();
        cursor.setPosition(start);
        cursor.insertText(QStringLiteral("     "));
        txtLeft->setTextCursor(cursor);
        return true;
    }
    return false;
}

QAction* frmSR12_EdText::EditMenu() const { return FindMenuItem(*this, QStringLiteral("EditMenu")); }
QAction* frmSR12_EdText::EditSelectAll() const { return FindMenuItem(*this, QStringLiteral("EditSelectAll")); }
QAction* frmSR12_EdText::UntitledMenu0() const { return FindMenuItem(*this, QStringLiteral("UntitledMenu0")); }
QAction* frmSR12_EdText::EditClear() const { return FindMenuItem(*this, QStringLiteral("EditClear")); }
QAction* frmSR12_EdText::EditPaste() const { return FindMenuItem(*this, QStringLiteral("EditPaste")); }
QAction* frmSR12_EdText::EditCopy() const { return FindMenuItem(*this, QStringLiteral("EditCopy")); }
QAction* frmSR12_EdText::EditCut() const { return FindMenuItem(*this, QStringLiteral("EditCut")); }
QAction* frmSR12_EdText::UntitledMenu1() const { return FindMenuItem(*this, QStringLiteral("UntitledMenu1")); }
QAction* frmSR12_EdText::EditUndo() const { return FindMenuItem(*this, QStringLiteral("EditUndo")); }
