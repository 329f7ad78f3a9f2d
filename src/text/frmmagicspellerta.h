#pragma once
#include "text/magicspeller.h"
#include <QTextEdit>
#include <QVector>
#include <functional>

class QAction;
class QMenu;

// The checking text area: marks a misspelt word red as the caret leaves it, and offers
// suggestions, "Learn" or "no spelling error" in its contextual menu.
class MagicSpellerTA : public QTextEdit, public MagicSpeller::TextArea {
public:
    explicit MagicSpellerTA(QWidget* parent = nullptr);

    // Events raised to the window that holds the control; unset, they do nothing and give false.
    std::function<void()> MagicSpellerTA_Open;
    // key as the control reports it (arrows chr(28) to chr(31), backspace chr(8)); true consumes it.
    std::function<bool(const QString& key, QKeyEvent* event)> MagicSpellerTA_KeyDown;
    std::function<void()> MagicSpellerTA_SelChange;
    std::function<bool(QAction* item)> MagicSpeller_ContextualMenuAction;
    std::function<bool(QMenu* base, int x, int y)> MagicSpeller_ConstructContextualMenu;

    void Event_Open();
    bool Event_KeyDown(const QString& key, QKeyEvent* event);
    void Event_SelChange();
    bool Event_ConstructContextualMenu(QMenu* base, int x, int y);
    bool Event_ContextualMenuAction(QAction* item);

    // MagicSpeller::TextArea
    QString Text() const override;
    int SelStart() const override;
    int SelLength() const override;
    void Select(int start, int length) override;
    QString SelText() const override;
    void SetSelText(const QString& text) override;
    void SetSelTextColor(const QColor& colour) override;
    QColor StandardTextColor() const override;
    void Beep() override;

    // Takes back the last edit (typed, pasted, cut, deleted or styled) with the spelling marks
    // set since; a mark alone is no edit, so Edit > Undo and Ctrl+Z never only take a mark,
    // and with no edit to take back they do nothing.
    void Undo();
    // Whether Undo has an edit to take back.
    bool Edited() const;
    // Shows text in place of the area's own document, which goes; the area owns it and keeps
    // its tab stops for it. Made for the area, text has the area's font as its default.
    void SetDocument(QTextDocument* text);
    // Merges format into the whole text as the program's own step, which Undo passes over as
    // it does a mark (a comment shown bold because it is ticked, say).
    void FormatAll(const QTextCharFormat& format);

    // The sentence a screen reader is told after characters were pasted: how much came in, which
    // the text itself, read out or passed over, does not say of a long one.
    static QString PastedNotice(qsizetype characters);

protected:
    bool event(QEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    void showEvent(QShowEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void SelectionMoved();
    void WatchUndoSteps();
    MagicSpeller::InlineState state;
    bool opened = false;
    int ownChanges = 0; // the program's own selection changes start no inline check
    bool marking = false;     // a spelling mark, or another step of the program's own, is being made
    QVector<bool> markSteps;  // per undo step of the text: whether it is such a step
    int seenStart = -1;
    int seenLength = -1;
};
