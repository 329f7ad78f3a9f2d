// The control-word dispatch of RtfParser. Words without an entry change nothing; the
// document, section, paragraph, border, frame and table words of RTF are among them.
#include "platform/exceptions.h"
#include "text/rtfmodule.h"
#include "text/rtfparser.h"
#include <QDate>
#include <QLocale>
#include <QTime>
#include <array>
#include <optional>

namespace {

enum class Word {
    Rtf, CodePageWord, AnsiCpg, Deff, FontTbl, ColorTbl, Stylesheet, Style, Info, SkipGroup,
    Plain, Bold, Italic, Underline, UnderlineOn, UnderlineOff, Outline, Shadow, Caps, SmallCaps,
    Strike, Superscript, Subscript, NoScript, Raise, Lower, Hidden, Deleted, UnicodeAlternative, Section,
    FontSize, Expand, Font, Foreground, Background, Text, LongDate, ShortDate, ShortTime, Hex, Unicode,
    SubstituteCount, Destination, Paragraph, ParagraphDefault, InTable, Cell, Row, Footnote, FootnoteMark,
};

struct Entry {
    Entry(Word w, const char16_t* t = nullptr) : word(w), text(t ? QString::fromUtf16(t) : QString()) {}
    Word word;
    QString text; // for Word::Text, made once: a document holds a paragraph mark per paragraph
};

// The words with an entry, found by a small open-addressed table: the parser asks it for every
// word, and a general hash costs more than the rest of a word's handling.
class Vocabulary {
public:
    Vocabulary()
    {
        const std::pair<const char*, Entry> words[] = {
            { "rtf", { Word::Rtf } },
            { "ansicpg", { Word::AnsiCpg } },
            { "deff", { Word::Deff } },
            { "fonttbl", { Word::FontTbl } },
            { "colortbl", { Word::ColorTbl } },
            { "stylesheet", { Word::Stylesheet } },
            { "s", { Word::Style } },
            { "info", { Word::Info } },
            { "plain", { Word::Plain } },
            { "b", { Word::Bold } },
            { "i", { Word::Italic } },
            { "ul", { Word::Underline } },
            { "ulnone", { Word::UnderlineOff } },
            { "outl", { Word::Outline } },
            { "shad", { Word::Shadow } },
            { "caps", { Word::Caps } },
            { "scaps", { Word::SmallCaps } },
            { "fs", { Word::FontSize } },
            { "expnd", { Word::Expand } },
            { "f", { Word::Font } },
            { "cf", { Word::Foreground } },
            { "cb", { Word::Background } },
            { "chdate", { Word::LongDate } },
            { "chdpl", { Word::LongDate } },
            { "chdpa", { Word::ShortDate } },
            { "chtime", { Word::ShortTime } },
            { "'", { Word::Hex } },
            { "u", { Word::Unicode } },
            { "uc", { Word::SubstituteCount } },
            { "*", { Word::Destination } },
            { "par", { Word::Paragraph } },
            { "pard", { Word::ParagraphDefault } },
            { "intbl", { Word::InTable } },
            { "cell", { Word::Cell } },
            { "nestcell", { Word::Cell } },
            { "row", { Word::Row } },
            { "nestrow", { Word::Row } },
            { "footnote", { Word::Footnote } },
            { "chftn", { Word::FootnoteMark } },
            { "~", { Word::Text, u"\u00A0" } },
            { "_", { Word::Text, u"\u2011" } },
            { "emspace", { Word::Text, u" " } },
            { "enspace", { Word::Text, u" " } },
            { "qmspace", { Word::Text, u" " } },
            { "line", { Word::Text, u"\r" } },
            { "tab", { Word::Text, u" " } },
            { "emdash", { Word::Text, u"\u2014" } },
            { "endash", { Word::Text, u"\u2013" } },
            { "bullet", { Word::Text, u"\u2022" } },
            { "lquote", { Word::Text, u"\u2018" } },
            { "rquote", { Word::Text, u"\u2019" } },
            { "ldblquote", { Word::Text, u"\u201C" } },
            { "rdblquote", { Word::Text, u"\u201D" } },
            { "{", { Word::Text, u"{" } },
            { "}", { Word::Text, u"}" } },
            { "\\", { Word::Text, u"\\" } },
        };
        for (const auto& [word, entry] : words)
            insert(word, entry);
        for (const char* cp : { "ansi", "mac", "pc", "pca", "deflang" })
            insert(cp, { Word::CodePageWord });
        for (const char* u : { "uld", "uldb", "ulw" })
            insert(u, { Word::UnderlineOn });
        // Struck, raised and lowered text keeps its look; hidden and deleted text is no text.
        const std::pair<const char*, Entry> looks[] = {
            { "strike", { Word::Strike } },
            { "striked", { Word::Strike } },
            { "super", { Word::Superscript } },
            { "sub", { Word::Subscript } },
            { "nosupersub", { Word::NoScript } },
            { "up", { Word::Raise } },
            { "dn", { Word::Lower } },
            { "v", { Word::Hidden } },
            { "deleted", { Word::Deleted } },
            { "upr", { Word::UnicodeAlternative } },
            // A backslash before a line end is "par", and a section ends its paragraph.
            { "\r", { Word::Paragraph } },
            { "\n", { Word::Paragraph } },
            { "sect", { Word::Section } },
        };
        for (const auto& [word, entry] : looks)
            insert(word, entry);
        // Destinations whose text no word processor shows in the body: pictures, a field's
        // instruction (its result is shown), headers and footers, tables of the document.
        for (const char* skip : { "pict", "nonshppict", "macpict", "pmmetafile", "wmetafile", "dibitmap", "wbitmap",
                                  "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
                                  "footerf", "fldinst", "xe", "tc", "object", "listtable", "listoverridetable",
                                  "revtbl", "rsidtbl", "filetbl", "ftnsep", "ftnsepc", "ftncn", "aftnsep",
                                  "aftnsepc", "aftncn", "template", "userprops" })
            insert(skip, { Word::SkipGroup });
    }

    // The entry of a word in lower case; null for a word without one.
    const Entry* find(QByteArrayView word) const
    {
        for (size_t i = slotOf(word);; i = (i + 1) % Size) {
            const Slot& slot = table[i];
            if (!slot.entry)
                return nullptr;
            if (slot.word.size() == word.size() && std::equal(word.begin(), word.end(), slot.word.begin()))
                return &*slot.entry;
        }
    }

private:
    static constexpr size_t Size = 256; // well over twice the words: probes stay short
    struct Slot {
        QByteArray word;
        std::optional<Entry> entry;
    };

    static size_t slotOf(QByteArrayView word)
    {
        size_t h = size_t(word.size());
        for (const char c : word)
            h = h * 31 + static_cast<unsigned char>(c);
        return h % Size;
    }
    void insert(const char* word, const Entry& entry)
    {
        size_t i = slotOf(word);
        while (table[i].entry)
            i = (i + 1) % Size;
        table[i] = Slot { word, entry };
    }

    std::array<Slot, Size> table;
};

const Vocabulary& vocabulary()
{
    static const Vocabulary words;
    return words;
}

} // namespace

void RtfParser::DoCommand(const QByteArray& word, int param)
{
    if (!StandApart(word))
        Dispatch(word, param);
    HandState();
}

void RtfParser::HandState()
{
    if (!currenttarget)
        throw platform::NilObjectException(QStringLiteral("RtfParser: no target"));
    if (handed && !handsEveryState)
        return;
    currenttarget->SetState(CurrentState().Clone());
    handed = true;
}

void RtfParser::Dispatch(const QByteArray& word, int param)
{
    // Writers use lower case, as the table does: only a word not found there may need a
    // lower-case copy.
    const Entry* found = vocabulary().find(word);
    if (!found && std::any_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        found = vocabulary().find(word.toLower());
    if (!found) {
        leadByte = -1;
        return;
    }
    if (found->word != Word::Hex)
        leadByte = -1;
    const bool on = param == 1;
    switch (found->word) {
    case Word::Rtf:
        rtfversion = param;
        break;
    case Word::CodePageWord:
        State().SetEncoding(QString::fromLatin1(word), 0);
        break;
    case Word::AnsiCpg:
        State().SetEncoding(QStringLiteral("ansicpg"), param);
        break;
    case Word::Deff:
        defaultfontid = param;
        break;
    case Word::FontTbl: {
        fonttable = std::make_unique<RtfFont>();
        if (!fonttable->parse(Input())) {
            fonttable.reset();
            throw platform::NilObjectException(QStringLiteral("RtfParser: the font table is not closed"));
        }
        // The default font is in force from the start, with its script.
        if (fonttable->contains(defaultfontid))
            ChooseFont(defaultfontid);
        else if (const QString name = FontName(defaultfontid); !name.isEmpty())
            State().font = name;
        break;
    }
    case Word::ColorTbl:
        colortable = std::make_unique<RtfColor>();
        if (!colortable->parse(Input()))
            colortable.reset();
        break;
    case Word::Stylesheet:
        ParseStylesheet();
        break;
    case Word::Style:
        ApplyStyle(param);
        break;
    case Word::Info:
        ParseInfo();
        break;
    case Word::Destination:
        // A destination this reader knows goes on as its word says; any other is passed over.
        if (KnownDestination())
            break;
        SkipGroup();
        break;
    case Word::SkipGroup:
        SkipGroup();
        break;
    case Word::Section:
        // A section ends the paragraph before it, unless a paragraph mark did.
        if (!paragraphShown && !inTable)
            break;
        [[fallthrough]];
    case Word::Paragraph:
        // A cell's last paragraph ends at its \cell: only a paragraph with text after it in
        // the cell breaks its line.
        if (inTable) {
            pendingCellBreak = true;
        } else if (paragraphHidden && !paragraphShown) {
            paragraphHidden = false; // a paragraph of hidden text is hidden whole
        } else {
            Write(QStringLiteral("\r"));
        }
        break;
    case Word::ParagraphDefault:
        inTable = false;
        break;
    case Word::InTable:
        inTable = true;
        break;
    case Word::Cell:
        // Cells apart by a tab, written when the next cell's text comes: a row ends without one.
        pendingCellBreak = false;
        if (pendingCell) { // an empty cell before
            pendingCell = false;
            Write(cellSeparator);
        }
        pendingCell = true;
        break;
    case Word::Row:
        pendingCell = pendingCellBreak = inTable = false;
        Write(QStringLiteral("\r"));
        break;
    case Word::Footnote:
        BeginNote();
        break;
    case Word::FootnoteMark:
        // In the text, the number of the note that follows; in the note, its own.
        Write(QString::number(notes.size() + (noteDepth > 0 ? 0 : 1)));
        markWritten = noteDepth > 0;
        break;
    case Word::Plain:
        State().SetPlain();
        break;
    case Word::Bold:
        State().bold = on;
        break;
    case Word::Italic:
        State().italic = on;
        break;
    case Word::Underline:
        State().underline = on;
        break;
    case Word::UnderlineOn:
        State().underline = true;
        break;
    case Word::UnderlineOff:
        State().underline = false;
        break;
    case Word::Outline:
        State().outline = on;
        break;
    case Word::Shadow:
        State().shadow = on;
        break;
    case Word::Caps:
        State().capitals = on;
        break;
    case Word::SmallCaps:
        State().smallcapitals = on;
        break;
    case Word::Strike:
        State().strike = on;
        break;
    case Word::Superscript:
        State().script = 1;
        break;
    case Word::Subscript:
        State().script = -1;
        break;
    case Word::NoScript:
        State().script = 0;
        break;
    case Word::Raise:
        State().script = param > 0 ? 1 : 0;
        break;
    case Word::Lower:
        State().script = param > 0 ? -1 : 0;
        break;
    case Word::Hidden:
        State().hidden = on;
        break;
    case Word::Deleted:
        State().deleted = on;
        break;
    case Word::UnicodeAlternative:
        ReadUnicodeAlternative();
        break;
    case Word::FontSize:
        State().textsize = param / 2.0;
        break;
    case Word::Expand:
        State().expanded = param / 4.0;
        break;
    case Word::Font:
        if (fonttable)
            ChooseFont(param);
        break;
    case Word::Foreground:
    case Word::Background:
        if (!colortable)
            throw platform::NilObjectException(QStringLiteral("RtfParser: a colour is used without a colour table"));
        (found->word == Word::Foreground ? State().foregroundcolor : State().backgroundcolor)
            = colortable->getcolor(param);
        break;
    case Word::Text:
        Write(found->text);
        break;
    case Word::LongDate:
        Write(QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat));
        break;
    case Word::ShortDate:
        Write(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
        break;
    case Word::ShortTime:
        Write(QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat));
        break;
    case Word::Hex:
        WriteByte(static_cast<unsigned char>(param & 0xFF));
        break;
    case Word::SubstituteCount:
        State().substitutes = std::max(param, 0);
        break;
    case Word::Unicode: {
        Write(CurrentState().DecodeUnicode(param));
        // The substitutes for readers without Unicode, as many as \uc says (one unless
        // set): each a character, a byte escape or another control word. A brace ends them.
        platform::BinaryStream& in = Input();
        for (int left = CurrentState().substitutes; left > 0 && !in.EndOfFile();) {
            const char c = static_cast<char>(in.ReadByte());
            if (c == '\r' || c == '\n')
                continue;
            if (c == '{' || c == '}') {
                in.Unread();
                break;
            }
            if (c == '\\') {
                QByteArray substitute;
                int ignored = param;
                RtfModule::RtfParseCommand(in, substitute, ignored);
            }
            --left;
        }
        break;
    }
    }
}
