#pragma once
#include "text/rtftarget.h"
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The RTF reader's output as it comes, gathered until a document takes it: the text, where each
// run of one look ends in it, and the paragraph alignments, tab stops and indents asked for.
class RtfGathered {
public:
    // Where a run of one look ends; the looks met so far are numbered, and small capitals
    // give a run a size of its own.
    struct Run {
        qsizetype end;
        int look;
        double points; // 0: the look's own size
    };
    // A paragraph's indents in the editor's pixels: its left and right margins, and how much
    // further its first line starts (less: a hanging indent).
    struct Indents {
        double left = 0;
        double first = 0;
        double right = 0;
        bool operator==(const Indents&) const = default;
    };
    struct Alignment {
        qsizetype paragraph;
        Qt::Alignment alignment;
        QList<QTextOption::Tab> tabs;
        Indents indents {};
    };
    // What a document takes in one go: the text, each paragraph end in it a
    // QChar::ParagraphSeparator, with where each stands; the runs ending in it, a paragraph end
    // belonging to its run; the alignments, at the places where their paragraphs begin; and the
    // looks first met.
    struct Piece {
        QString text;
        std::vector<Run> runs;
        std::vector<qsizetype> paragraphEnds;
        std::vector<Alignment> alignments;
        std::vector<RtfState> looks;
    };

    // Forgets what an earlier parse left.
    void Reset();
    void SetState(RtfState state);
    void Write(const QString& text) { buffer += text; }
    // Aligns the paragraph now being received, after the text received so far, and sets its tab
    // stops and indents.
    void SetParagraph(Qt::Alignment alignment, const QList<QTextOption::Tab>& tabs, Indents indents);
    // Adds the text written since the last state to what is gathered.
    void WriteBuffer();
    // At least that many characters are gathered, and none is cut in two at their end.
    bool Holds(qsizetype characters) const
    {
        return pending.size() >= characters && !pending.back().isHighSurrogate();
    }
    // Hands over what is gathered, which starts afresh.
    Piece Take();

private:
    void Insert(const QString& text);
    int Look(const RtfState& state);

    std::optional<RtfState> currentstate;
    QString buffer;
    int look = -1;      // the look of text written now (-1: to be found from the state)
    double points = 0;  // the size small capitals left it at (0: the look's own)
    std::vector<RtfState> looks;
    size_t looksTaken = 0; // looks already handed over with a piece
    QString pending;
    std::vector<Run> runs;
    std::vector<Alignment> alignments;
    qsizetype scanned = 0;       // how far pending was searched for paragraph ends
    qsizetype lastParagraph = 0; // where the last paragraph of pending begins (0: the insertion point's)
};

// The styled text that receives the RTF reader's output: text goes in run by run under
// the state handed over last, and Export replays it into another target. A window that
// shows it puts the document into its text area. Text received waits outside the document
// until the document is looked at: it then goes in at once with its styles and paragraphs,
// which is far quicker than inserting run by run.
class RtfEditField : public RtfTarget {
public:
    // The field's text lives in the given document, or in one of its own.
    explicit RtfEditField(QTextDocument* shown = nullptr);
    ~RtfEditField() override { FinishEdit(); }

    void SetState(RtfState state) override { gathered.SetState(std::move(state)); }
    void Write(const QString& text) override { gathered.Write(text); }
    bool Preprocess() override;
    bool Postprocess() override;
    void Export(RtfTarget& target) override;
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
    // Aligns the paragraph now being received, after the text received so far, and sets its tab
    // stops.
    void SetParagraph(Qt::Alignment alignment, const QList<QTextOption::Tab>& tabs = {})
    {
        gathered.SetParagraph(alignment, tabs, {});
    }
    // Puts text gathered elsewhere in at the insertion point, as if this field had received it;
    // pieces from one gathering come in the order they were taken.
    void Put(RtfGathered::Piece&& piece);

    RtfProgress* progress = nullptr;
    std::function<bool()> userCancel;
    // When given, a conversion into the emptied document sets each paragraph at a fixed line
    // height: the largest this gives for the faces in it, its paragraph mark's and its text's.
    std::function<double(const QTextCharFormat&)> lineHeight;

    // How a state shows in the text, and back.
    static QTextCharFormat FormatOf(const RtfState& state);
    static RtfState StateOf(const QTextCharFormat& format);

private:
    // Puts the text received so far into the document, as inserting it run by run would.
    void Flush() { Put(gathered.Take()); }
    // A conversion fills the document as one edit, without undo steps or layout on the way.
    void BeginEdit();
    void FinishEdit();
    QTextCharFormat RunFormat(const RtfGathered::Run& run) const;
    double RunHeight(const RtfGathered::Run& run, const QTextCharFormat& format);

    QTextDocument own;
    QTextDocument* document;
    QTextCursor cursor;
    RtfGathered gathered;
    std::vector<QTextCharFormat> looks; // the formats of the looks of the pieces put in
    std::vector<double> lookHeights;    // their line heights (-1: not measured yet)
    double openHeight = -1; // the line height given to the insertion point's paragraph (-1: none yet)
    bool editing = false;
    bool undo = true; // whether the document kept undo steps before the conversion
};
