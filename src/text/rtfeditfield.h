#pragma once
#include "text/rtftarget.h"
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The styled text that receives the RTF reader's output: text goes in run by run under
// the state handed over last, and Export replays it into another target. A window that
// shows it puts the document into its text area. Text received waits outside the document
// until the document is looked at: it then goes in at once, and its styles and paragraph
// alignments are laid over it by range, which is far quicker than inserting run by run.
class RtfEditField : public RtfTarget {
public:
    // The field's text lives in the given document, or in one of its own.
    explicit RtfEditField(QTextDocument* shown = nullptr);
    ~RtfEditField() override { FinishEdit(); }

    void SetState(RtfState state) override;
    void Write(const QString& text) override { buffer += text; }
    bool Preprocess() override;
    bool Postprocess() override;
    void Export(RtfTarget& target) override;
    void WriteBuffer();
    // The style at the insertion point differs from the state.
    bool StyleChanged(const RtfState& state);
    RtfState GetState();

    QTextDocument& Document()
    {
        FinishEdit();
        return *document;
    }
    QString Text()
    {
        Flush();
        return document->toPlainText();
    }
    // The insertion point: an empty selection at a character position.
    void SetSelStart(int position);
    // Aligns the paragraph of the insertion point, after the text received so far.
    void SetAlignment(Qt::Alignment alignment);

    std::optional<RtfState> currentstate;
    QString buffer;
    RtfProgress* progress = nullptr;
    std::function<bool()> userCancel;

    // How a state shows in the text, and back.
    static QTextCharFormat FormatOf(const RtfState& state);
    static RtfState StateOf(const QTextCharFormat& format);

private:
    void Insert(const QString& text);
    // Puts the text received so far into the document, as inserting it run by run would.
    void Flush();
    // A conversion fills the document as one edit, without undo steps or layout on the way.
    void FinishEdit();
    // FormatOf, for the looks met lately.
    QTextCharFormat LookFormat(const RtfState& state);

    QTextDocument own;
    QTextDocument* document;
    QTextCursor cursor;
    QTextCharFormat format; // the style of text inserted at the insertion point
    bool formatStale = false; // the state changed since format was made from it
    std::vector<std::pair<RtfState, QTextCharFormat>> looks;
    // Received, not yet in the document: the text, where each run of one style ends in it, and
    // the alignments asked for, each with where its paragraph begins in the text.
    struct Run {
        qsizetype end;
        QTextCharFormat format;
    };
    struct Alignment {
        qsizetype paragraph;
        Qt::Alignment alignment;
    };
    QString pending;
    std::vector<Run> runs;
    std::vector<Alignment> alignments;
    qsizetype scanned = 0;       // how far pending was searched for paragraph ends
    qsizetype lastParagraph = 0; // where the last paragraph of pending begins (0: the insertion point's)
    bool editing = false;
    bool undo = true; // whether the document kept undo steps before the conversion
};
