#include "text/frmmagicspellerta.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/window.h"
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <utility>

namespace {

const QString Tag = QStringLiteral("MSresult");
const char* const ActionProperty = "MagicSpellerAction";

// Counts the program's own changes for as long as it lives.
struct OwnChange {
    explicit OwnChange(int& n) : n(n) { ++n; }
    ~OwnChange() { --n; }
    int& n;
};

} // namespace

MagicSpellerTA::MagicSpellerTA(QWidget* parent) : QTextEdit(parent)
{
    // Its text is set black (red where misspelt), as on paper: its ground is paper's too,
    // whatever the desktop's palette.
    QPalette paper = palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    setPalette(paper);
    auto moved = platform::guarded([this] { SelectionMoved(); });
    connect(this, &QTextEdit::cursorPositionChanged, this, moved);
    connect(this, &QTextEdit::selectionChanged, this, moved);
    WatchUndoSteps();
}

void MagicSpellerTA::WatchUndoSteps()
{
    // Each undo step is noted as a spelling mark or an edit (see Undo).
    markSteps.clear();
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] {
        const int n = document()->availableUndoSteps();
        markSteps.resize(n);
        if (n > 0)
            markSteps[n - 1] = marking;
    });
}

void MagicSpellerTA::SetDocument(QTextDocument* text)
{
    QTextDocument* before = document();
    // Laid out from the start at the area's width: at none, the layout made as the area takes
    // the text would lay out a long stretch of it before it is told the width.
    text->setPageSize(before->pageSize());
    text->setParent(this);
    disconnect(before, nullptr, this, nullptr);
    setDocument(text);
    WatchUndoSteps();
}

void MagicSpellerTA::showEvent(QShowEvent* e)
{
    QTextEdit::showEvent(e);
    if (!opened) {
        opened = true;
        platform::guarded([this] { Event_Open(); })();
    }
}

void MagicSpellerTA::Event_Open()
{
    MagicSpeller::InlineOpen(*this, state);
    seenStart = SelStart();
    seenLength = SelLength();
    if (MagicSpellerTA_Open)
        MagicSpellerTA_Open();
}

QString MagicSpellerTA::PastedNotice(qsizetype characters)
{
    return QStringLiteral("Pasted %1 %2.")
        .arg(characters)
        .arg(characters == 1 ? QStringLiteral("character") : QStringLiteral("characters"));
}

void MagicSpellerTA::insertFromMimeData(const QMimeData* source)
{
    // What the paste put in: the text's length grows by it less the selection it replaced.
    const int before = document()->characterCount() - static_cast<int>(textCursor().selectedText().size());
    QTextEdit::insertFromMimeData(source);
    const int added = document()->characterCount() - before;
    if (added > 0)
        platform::Announce(window(), PastedNotice(added));
}

bool MagicSpellerTA::event(QEvent* e)
{
    // Key presses are taken here, ahead of the text area's own Tab handling.
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        bool consumed = false;
        const QString text = platform::KeyString(*key);
        platform::guarded([&] { consumed = Event_KeyDown(text, key); })();
        if (consumed) {
            e->accept();
            return true;
        }
        if (key->matches(QKeySequence::Undo)) {
            platform::guarded([this] { Undo(); })();
            e->accept();
            return true;
        }
    }
    return QTextEdit::event(e);
}

bool MagicSpellerTA::Event_KeyDown(const QString& key, QKeyEvent* event)
{
    const bool selectAll = event && (event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_A;
    if (selectAll)
        QTextEdit::selectAll();
    MagicSpeller::InlineKeyDown(*this, state, key, selectAll);
    return MagicSpellerTA_KeyDown && MagicSpellerTA_KeyDown(key, event);
}

void MagicSpellerTA::SelectionMoved()
{
    if (ownChanges > 0 || !opened)
        return;
    // Qt reports one move through two signals; the second finds nothing new.
    if (SelStart() == seenStart && SelLength() == seenLength)
        return;
    Event_SelChange();
}

void MagicSpellerTA::Event_SelChange()
{
    {
        OwnChange own(ownChanges);
        MagicSpeller::InlineSelChange(*this, state);
    }
    seenStart = SelStart();
    seenLength = SelLength();
    if (MagicSpellerTA_SelChange)
        MagicSpellerTA_SelChange();
}

bool MagicSpellerTA::Event_ConstructContextualMenu(QMenu* base, int x, int y)
{
    if (MagicSpeller::MagicSpellerDB) {
        const int pos = cursorForPosition(QPoint(x, y)).position();
        for (const MagicSpeller::MenuItem& item : MagicSpeller::ConstructContextualMenu(*this, pos)) {
            QAction* action = item.action == MagicSpeller::MenuItem::Action::Separator ? base->addSeparator()
                                                                                      : base->addAction(item.text);
            action->setData(Tag);
            action->setProperty(ActionProperty, static_cast<int>(item.action));
        }
    }
    return MagicSpeller_ConstructContextualMenu && MagicSpeller_ConstructContextualMenu(base, x, y);
}

bool MagicSpellerTA::Event_ContextualMenuAction(QAction* item)
{
    if (item->data().typeId() != QMetaType::QString)
        return false;
    if (item->data().toString().compare(Tag, Qt::CaseInsensitive) == 0) {
        const auto action = static_cast<MagicSpeller::MenuItem::Action>(item->property(ActionProperty).toInt());
        MagicSpeller::MagicSpeller_CMreplace({action, item->text()});
    }
    return MagicSpeller_ContextualMenuAction && MagicSpeller_ContextualMenuAction(item);
}

void MagicSpellerTA::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu menu(this);
    platform::guarded([&] { Event_ConstructContextualMenu(&menu, e->pos().x(), e->pos().y()); })();
    if (menu.isEmpty())
        return;
    if (QAction* chosen = menu.exec(e->globalPos()))
        platform::guarded([&] { Event_ContextualMenuAction(chosen); })();
    seenStart = SelStart();
    seenLength = SelLength();
}

// ---- MagicSpeller::TextArea

QString MagicSpellerTA::Text() const
{
    // Every line end stands for a CR, so the words of two lines stay apart.
    QString text = toPlainText();
    for (QChar& c : text)
        if (c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char('\r');
    return text;
}

int MagicSpellerTA::SelStart() const
{
    return textCursor().selectionStart();
}

int MagicSpellerTA::SelLength() const
{
    return textCursor().selectionEnd() - textCursor().selectionStart();
}

void MagicSpellerTA::Select(int start, int length)
{
    OwnChange own(ownChanges);
    QTextCursor c = textCursor();
    const int end = static_cast<int>(toPlainText().size());
    c.setPosition(qBound(0, start, end));
    c.setPosition(qBound(0, start + length, end), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString MagicSpellerTA::SelText() const
{
    return textCursor().selectedText();
}

void MagicSpellerTA::SetSelText(const QString& text)
{
    OwnChange own(ownChanges);
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.insertText(text);
    // The new text stays selected, as the replaced text was.
    c.setPosition(start);
    c.setPosition(start + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void MagicSpellerTA::SetSelTextColor(const QColor& colour)
{
    OwnChange own(ownChanges);
    const bool was = std::exchange(marking, true);
    setTextColor(colour);
    marking = was;
}

void MagicSpellerTA::Undo()
{
    // The marks set since the last edit go back with it; the caret's moves on the way set none.
    // Marks with no edit below them stay.
    if (!Edited())
        return;
    OwnChange own(ownChanges);
    QTextDocument* doc = document();
    const auto markOnTop = [&] {
        const int n = doc->availableUndoSteps();
        return n > 0 && n <= markSteps.size() && markSteps.at(n - 1);
    };
    while (markOnTop()) {
        const int before = doc->availableUndoSteps();
        undo();
        if (doc->availableUndoSteps() >= before)
            break; // nothing was taken back
    }
    undo();
    seenStart = SelStart();
    seenLength = SelLength();
}

void MagicSpellerTA::FormatAll(const QTextCharFormat& format)
{
    const bool was = std::exchange(marking, true);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);
    marking = was;
}

bool MagicSpellerTA::Edited() const
{
    const int n = std::min<int>(document()->availableUndoSteps(), markSteps.size());
    return std::find(markSteps.begin(), markSteps.begin() + n, false) != markSteps.begin() + n;
}

QColor MagicSpellerTA::StandardTextColor() const
{
    return palette().color(QPalette::Text);
}

void MagicSpellerTA::Beep()
{
    QApplication::beep();
}
