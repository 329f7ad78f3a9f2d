#pragma once
#include "platform/binarystream.h"
#include "text/rtfcolor.h"
#include "text/rtffont.h"
#include "text/rtfstate.h"
#include "text/rtfstylesheet.h"
#include "text/rtftarget.h"
#include <QDateTime>
#include <QHash>
#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <vector>

// Reads an RTF document from a byte stream and hands its text, run by run with its
// character formatting, to a target. One parser serves one parse.
class RtfParser {
public:
    RtfParser();
    virtual ~RtfParser() = default;

    // Reads the input from its position to its end into the target. Errors of the
    // document (a font table never closed, a colour used without a colour table) end the
    // parse with platform::NilObjectException; what the target received stays with it.
    virtual void Parse(platform::BinaryStream& input, RtfTarget& target);
    virtual void ParseStylesheet();
    virtual void ParseInfo();
    // Carries out one control word or symbol, then hands the target a copy of the state. The
    // word may share its bytes with the input: an override that keeps it keeps a deep copy.
    virtual void DoCommand(const QByteArray& word, int param);
    virtual void ApplyStyle(int number);
    virtual void Write(const QString& text);
    // A readable dump of the tables, written to the target.
    virtual void Test();
    void SetProgressBar(RtfProgress* bar) { progress = bar; }

    // The current state (element 0 of the stack), and the number of states on the stack.
    const RtfState& CurrentState() const { return stack.back().state; }
    RtfState& State();
    qint64 StackDepth() const { return depth; }

    std::vector<RtfStylesheet> stylesheets;
    std::unique_ptr<RtfColor> colortable;
    std::unique_ptr<RtfFont> fonttable;
    RtfProgress* progress = nullptr;
    // Asked once for every byte read; true stops the parse as a user's cancel would.
    std::function<bool()> userCancel;

protected:
    // The font name put into the state for a font number of the table.
    virtual QString FontName(int number) { return fonttable->getfont(number); }
    platform::BinaryStream& Input();
    // The closing step of every control word: the target gets a copy of the state.
    void HandState();
    // False for a target that only needs the state when it changed: most words change none,
    // and a copy for each costs more than the rest of reading the word.
    bool handsEveryState = true;
    // What stands between table cells, as for "tab", and for a line break inside a cell.
    QString cellSeparator = QStringLiteral(" ");
    QString cellLineBreak = QStringLiteral("\r");
    // A footnote's text is being read: it goes to the end of the text, not where it stands.
    bool InNote() const { return noteDepth > 0; }
    // The footnotes are about to be written, each its own paragraph after the text.
    virtual void NotesBegin() {}

    QString encoding = QStringLiteral("ansi");
    int rtfversion = 0;
    platform::BinaryStream* input = nullptr;
    int defaultfontid = 0;
    RtfTarget* currenttarget = nullptr;

private:
    // The stack holds runs of equal states: an opening brace only counts one more copy,
    // so deep nesting costs no memory until a group changes its state.
    struct Level {
        RtfState state;
        qint64 copies = 1;
    };
    void Push();
    bool Pop();
    // A "\*" before a destination this reader reads as its word says.
    bool KnownDestination();
    // Passes over the rest of the group, its closing brace too.
    void SkipGroup();
    void BeginNote();
    void WriteNotes();
    void WriteByte(unsigned char byte);
    // Makes a font of the table the current one: its name and code page, or the symbol font
    // whose signs its text stands for.
    void ChooseFont(int number);
    // Of "\upr", the group of a text in the code page and the Unicode one after it in
    // "{\*\ud ...}": only the Unicode one is read, where there is one.
    void ReadUnicodeAlternative();
    void Dispatch(const QByteArray& word, int param);
    // The words of text that stands apart from the flow: text boxes, nested tables, a field's
    // instruction; false for any other word.
    bool StandApart(const QByteArray& word);
    // A text box's text begins: it stands as paragraphs of its own until its group ends.
    void BeginBox();
    // A field's instruction, read whole; a field without a result that gives the date or the
    // time shows it.
    void ReadFieldInstruction();
    const RtfStylesheet* Style(int number);

    // What the single bytes of one encoding stand for, learnt as they come: the platform's
    // converters cost several lookups and copies for every byte.
    struct BytePage {
        int encoding;
        QString name; // the converter's; "" when there is none
        std::array<QString, 256> text {};
        std::bitset<256> textKnown {};
        std::bitset<256> lead {};
        std::bitset<256> leadKnown {};
        QHash<int, QString> pairs {}; // two-byte characters, by lead byte * 256 + second byte
    };

    std::vector<Level> stack;
    std::vector<std::unique_ptr<BytePage>> bytePages;
    BytePage* bytePage = nullptr; // the one last used
    qint64 depth = 1;
    bool handed = false; // the target holds the current state (set up by HandState, undone by State)
    int param = 0;
    int leadByte = -1;           // first byte of a two-byte character, waiting for its second
    qint64 styleBudget = 65536; // style words left to replay, so applying styles stays linear
    QHash<int, size_t> styleIndex;
    size_t styleIndexed = 0;

    // The paragraph being read has text shown, or text hidden or deleted: one with only the
    // latter is hidden whole.
    bool paragraphShown = false;
    bool paragraphHidden = false;

    // Table rows: a cell's tab, or a line break inside a cell, waits for the text after it.
    bool inTable = false;
    bool pendingCell = false;
    bool pendingCellBreak = false;

    // The footnotes, each as its states and texts, kept for the end of the text.
    struct NoteStep {
        RtfState state;
        QString text;
    };
    class NoteRecorder : public RtfTarget {
    public:
        explicit NoteRecorder(std::vector<std::vector<NoteStep>>& notes) : notes(notes) {}
        void SetState(RtfState state) override { notes.back().push_back({ std::move(state), QString() }); }
        void Write(const QString& text) override;
        bool Preprocess() override { return true; }
        bool Postprocess() override { return true; }
        void Export(RtfTarget&) override {}

    private:
        std::vector<std::vector<NoteStep>>& notes;
    };
    std::vector<std::vector<NoteStep>> notes;
    NoteRecorder noteRecorder { notes };
    RtfTarget* bodyTarget = nullptr; // the target while a note is recorded
    qint64 noteDepth = 0;            // the depth of the note's group; 0 outside a note
    bool markWritten = false;        // a note's number was written: a space follows it

    // Text boxes and nested tables.
    bool atParagraphStart = true; // nothing written since the last paragraph end
    bool shapeRead = false;       // the shape's own description was read: its stand-in is not
    qint64 boxDepth = 0;          // the depth of the text box's group; 0 outside a box
    bool boxBreak = false;        // a paragraph end waits for the next text, as a box begins or ends
    bool nestedRowEnded = false;  // nothing written since a nested table's row ended
    // When the text was made, last saved and last printed, as its information group gives
    // them ("creatim", "revtim", "printim"), for the date fields written without a result.
    QHash<QByteArray, QDateTime> documentDates;
};
