/*
 * Turns RTF bytes into runs of text with their character state and hands them to a target. Parse
 * walks the bytes: braces push and pop the state stack, a backslash leads to DoCommand, plain
 * bytes gather in a run, and the rest are decoded by WriteByte. Text goes through Write, which
 * drops hidden text and settles waiting separators and paragraph breaks before it reaches
 * currenttarget. While a footnote is open, currenttarget is a recorder, and WriteNotes replays the
 * notes after the body. Code that changes the state or the target must clear the flag handed.
 */
#include "text/rtfparser.h"
#include "platform/exceptions.h"
#include "platform/textstream.h"
#include "text/rtfmodule.h"
#include <QRegularExpression>
#include <QSet>
#include <array>

using RtfModule::Is;

namespace {

// The bytes that stand for themselves in the text, as a table: text is most of a document.
constexpr std::array<bool, 256> plainBytes = [] {
    std::array<bool, 256> plain {};
    // Keep this in step with the switch in Parse: a byte with a case of its own there must be
    // false here, or the fast path would swallow it as text. Bytes from 0x80 up stay false because
    // they need a code page.
    for (int b = 0; b < 0x80; ++b)
        plain[b] = b != '{' && b != '}' && b != '\\' && b != '\r' && b != '\n' && b != 3;
    return plain;
}();

bool plain(char c)
{
    // A char may be signed, so without the cast a byte such as 0xE9 would give a negative index.
    return plainBytes[static_cast<unsigned char>(c)];
}

} // namespace

RtfParser::RtfParser()
{
    // The stack is never empty, so back() can be used anywhere; its single copy matches the
    // starting depth of 1.
    stack.push_back(Level { RtfState(), 1 });
}

// Gives the state for writing, splitting it from its equals first. With copies at 3, the level
// drops to 2 and a new level with 1 copy goes on top, so the enclosing groups keep their
// formatting. Code that only reads uses CurrentState, which splits nothing. The reference holds
// until the stack next changes.
RtfState& RtfParser::State()
{
    handed = false;
    Level& top = stack.back();
    if (top.copies > 1) {
        --top.copies;
        stack.push_back(Level { top.state, 1 });
    }
    return stack.back().state;
}

// The copies of all levels add up to depth; Pop keeps the same sum.
void RtfParser::Push()
{
    ++stack.back().copies;
    ++depth;
}

bool RtfParser::Pop()
{
    // The outermost state stays on the stack; false tells Parse that a closing brace had no
    // opening one.
    if (depth <= 1)
        return false;
    if (--stack.back().copies == 0)
        stack.pop_back();
    --depth;
    // A note begun at depth 3 is over once a brace brings depth to 2. The body's target has not
    // seen the states set meanwhile, so it counts as not holding the current one.
    if (noteDepth > depth) {
        noteDepth = 0;
        markWritten = false;
        currenttarget = bodyTarget;
        handed = false;
    }
    if (boxDepth > depth) {
        // If the flag is still set, no text has used it up since, and flipping it cancels the
        // break; if Write has already cleared it, flipping asks for a break before the next text.
        boxDepth = 0;
        // The text after a box that showed text starts a paragraph of its own.
        boxBreak = !boxBreak;
    }
    return true;
}

// Looks ahead without moving the input, so the word is still there to be read in the usual way.
bool RtfParser::KnownDestination()
{
    const QByteArrayView rest = Input().Rest();
    qsizetype at = 0;
    while (at < rest.size() && (rest[at] == ' ' || rest[at] == '\r' || rest[at] == '\n'))
        ++at;
    if (at >= rest.size() || rest[at] != '\\')
        return false;
    QByteArrayView read;
    int ignored = 0;
    RtfModule::RtfReadCommand(rest.sliced(at + 1), read, ignored);
    // Shares the input's bytes instead of copying them, which is enough for a word that does not
    // outlive this call.
    const QByteArray word = QByteArray::fromRawData(read.data(), read.size());
    return Is(word, "footnote") || Is(word, "fldrslt") || Is(word, "fldinst") || Is(word, "shpinst")
        || Is(word, "shpgrp") || Is(word, "do") || Is(word, "nesttableprops");
}

void RtfParser::SkipGroup()
{
    // Without the Pop that follows, depth would stay one too high and later braces would close the
    // wrong groups.
    RtfModule::RtfIgnoreGroup(Input());
    // Its closing brace was read with it: the group's formatting ends there.
    Pop();
    handed = false;
}

// Needs a font table to have been read. The encoding is set for symbol fonts too, but the font
// name is left alone for them.
void RtfParser::ChooseFont(int number)
{
    RtfState& s = State();
    s.SetEncoding(QStringLiteral("fcharset"), fonttable->getcharset(number));
    s.SetSymbolFont(fonttable->namefor(number));
    // A symbol font's text is its letters, shown in the font around them.
    if (s.symbolfont == RtfState::SymbolFont::None)
        s.font = FontName(number);
}

void RtfParser::ReadUnicodeAlternative()
{
    platform::BinaryStream& in = Input();
    const auto blanks = [&in] {
        while (!in.EndOfFile() && (in.Rest()[0] == ' ' || in.Rest()[0] == '\r' || in.Rest()[0] == '\n'))
            in.Skip(1);
    };
    // Remembered so that the first group can be read after all when no Unicode group follows it.
    const qint64 from = in.Position();
    blanks();
    if (!in.EndOfFile() && in.Rest()[0] == '{') {
        in.Skip(1);
        RtfModule::RtfIgnoreGroup(in);
        blanks();
        // The Unicode text's group is read as the text, its destination words passed.
        const QByteArrayView rest = in.Rest();
        // The prefix is six bytes long, so a letter at index 6 would make the word a longer one
        // than "ud".
        if (rest.startsWith("{\\*\\ud") && !(rest.size() > 6 && RtfModule::RtfIsAlpha(rest[6]))) {
            // The brace is skipped by hand below, so its level is pushed by hand; Parse pops it at
            // the group's closing brace.
            Push();
            QByteArray word;
            int ignored = 0;
            in.Skip(2); // the brace and the backslash before "*"
            RtfModule::RtfParseCommand(in, word, ignored);
            in.Skip(1); // the backslash before "ud"
            RtfModule::RtfParseCommand(in, word, ignored);
            return;
        }
    }
    // Without a Unicode part, the text in the code page is read.
    in.SetPosition(from);
}

void RtfParser::BeginNote()
{
    // A note inside a note starts no new one: its text joins the note already open.
    if (noteDepth > 0)
        return;
    notes.emplace_back();
    noteDepth = depth;
    bodyTarget = currenttarget;
    currenttarget = &noteRecorder;
    // A separator still waiting in the body would otherwise be written into the note by its first
    // text.
    pendingCell = pendingCellBreak = false;
    handed = false;
}

void RtfParser::NoteRecorder::Write(const QString& text)
{
    // Text that arrives before any state gets a step with a default state, so back() has something
    // to return.
    if (notes.back().empty())
        notes.back().push_back({ RtfState(), QString() });
    notes.back().back().text += text;
}

void RtfParser::WriteNotes()
{
    if (noteDepth > 0) { // a note left open by a text cut short
        noteDepth = 0;
        currenttarget = bodyTarget;
    }
    // Trims from the end: steps "Text\r" and "" first lose the empty step, then the mark, leaving
    // "Text". A note with nothing left is passed over without a paragraph.
    for (std::vector<NoteStep>& note : notes) {
        // A note's own last paragraph mark is the one before the next note.
        while (!note.empty() && (note.back().text.isEmpty() || note.back().text.endsWith(u'\r'))) {
            if (note.back().text.isEmpty())
                note.pop_back();
            else
                note.back().text.chop(1);
        }
        if (note.empty())
            continue;
        Write(QStringLiteral("\r"));
        NotesBegin();
        for (NoteStep& step : note) {
            // The recorded state goes straight to the target and the parser's own stack is
            // untouched; it can be moved from because the notes are cleared below.
            currenttarget->SetState(std::move(step.state));
            Write(step.text);
        }
    }
    notes.clear();
}

// Throws until Parse has set the input, so the methods that read through it cannot run on a null
// pointer.
platform::BinaryStream& RtfParser::Input()
{
    if (!input)
        throw platform::NilObjectException(QStringLiteral("RtfParser: no input"));
    return *input;
}

void RtfParser::Parse(platform::BinaryStream& in, RtfTarget& target)
{
    input = &in;
    currenttarget = &target;
    notes.clear();
    noteDepth = 0;
    handed = false;
    atParagraphStart = true;
    shapeRead = boxBreak = nestedRowEnded = false;
    boxDepth = 0;
    if (progress)
        progress->SetMaximum(100);
    // An input of 5,000 bytes gives a step of 50, so position 250 reports 5. Under 100 bytes the
    // step is 0, and the test below avoids dividing by it.
    const qint64 step = in.Length() / 100;
    // The allowance grows with the input: 1,000 bytes allow 81,536 replayed style words.
    styleBudget = 16 * in.Length() + 65536;
    if (!target.Preprocess())
        return;

    // Plain text goes to the target a run at a time: the target only gathers it.
    QString run;
    // Has to run before anything that may change the state or write text itself; otherwise the
    // gathered run would come out late or with the wrong formatting.
    const auto flush = [&] {
        if (!run.isEmpty()) {
            Write(run);
            run.truncate(0); // keeps its room unless the target took it
        }
    };
    while (!in.EndOfFile()) {
        const unsigned char c = in.ReadByte();
        // Cancelling leaves the loop, not the method, so the text gathered so far, the notes and
        // Postprocess still follow.
        if (userCancel && userCancel())
            break;
        if (progress && step >= 1 && in.Position() % step == 0)
            progress->SetValue(int(in.Position() / step));
        switch (c) {
        case '{':
            flush();
            // A two-byte character cannot continue across a brace; its waiting first byte is
            // dropped.
            leadByte = -1;
            Push();
            // A star without its backslash: an optional group written wrong, shown as no reader shows one.
            if (in.Rest().startsWith("*\\"))
                SkipGroup();
            break;
        case '}': {
            flush();
            leadByte = -1;
            const size_t levels = stack.size();
            // An unmatched closing brace ends the parse; bytes after it are not read.
            if (!Pop()) {
                WriteNotes();
                return;
            }
            // When only a copy count fell, the outer state equals the inner one and the target may
            // already hold it. A level that was removed had a state of its own, so the outer one
            // must be handed over again.
            if (stack.size() != levels)
                handed = false;
            if (handsEveryState || !handed)
                currenttarget->SetState(CurrentState().Clone());
            handed = true;
            break;
        }
        case '\\': {
            flush();
            QByteArrayView read;
            in.Skip(RtfModule::RtfReadCommand(in.Rest(), read, param));
            // The word stays in the input: most words are only looked at.
            const QByteArray word = QByteArray::fromRawData(read.data(), read.size());
            // The data is raw and may contain braces or backslashes, so it is skipped by count.
            if (Is(word, "bin"))
                in.Skip(param);
            else
                DoCommand(word, param);
            break;
        }
        // Line breaks in RTF source are only layout; paragraphs end by control words.
        case '\r':
        case '\n':
        case 3:
            break;
        default:
            // ASCII stands for itself except as the second byte of a pair or in a symbol font, so
            // those cases are decoded one byte at a time.
            if (c >= 0x80 || leadByte >= 0 || CurrentState().symbolfont != RtfState::SymbolFont::None) {
                flush();
                WriteByte(c);
            } else {
                // Both callbacks are served byte by byte at the top of the loop, so this shortcut
                // is taken only when neither is set.
                if (!userCancel && !progress) {
                    // The plain text after it is taken at once, up to the next byte with a meaning.
                    const QByteArrayView rest = in.Rest();
                    qsizetype size = 0;
                    while (size < rest.size() && plain(rest[size]))
                        ++size;
                    // The byte before rest is c, already read, hence one step back and one more in
                    // the length.
                    run.append(QLatin1String(rest.data() - 1, size + 1));
                    in.Skip(size);
                } else {
                    run.append(QLatin1Char(char(c)));
                }
            }
        }
    }
    flush();
    WriteNotes();
    target.Postprocess();
}

void RtfParser::WriteByte(unsigned char byte)
{
    if (CurrentState().symbolfont != RtfState::SymbolFont::None && leadByte < 0) {
        Write(CurrentState().SymbolLetter(byte));
        return;
    }
    const int encoding = CurrentState().encoding;
    if (!bytePage || bytePage->encoding != encoding) {
        // A document switches among a few encodings, with its fonts.
        const auto known = std::find_if(bytePages.begin(), bytePages.end(),
                                        [encoding](const auto& page) { return page->encoding == encoding; });
        if (known != bytePages.end()) {
            bytePage = known->get();
        } else {
            // Held by pointer so that bytePage stays valid when the vector grows.
            bytePages.push_back(std::make_unique<BytePage>(BytePage { encoding, RtfState::CodePageName(encoding) }));
            bytePage = bytePages.back().get();
        }
    }
    BytePage& page = *bytePage;
    if (leadByte >= 0) {
        // Lead byte 0x82 and second byte 0xA0 give the key 0x82A0, from which the two bytes are
        // taken apart again for decoding.
        const int pair = leadByte << 8 | byte;
        leadByte = -1;
        auto text = page.pairs.constFind(pair);
        if (text == page.pairs.constEnd()) {
            const char bytes[2] = { char(pair >> 8), char(byte) };
            text = page.pairs.insert(pair, platform::DecodeCodePage(QByteArray(bytes, 2), page.name));
        }
        Write(*text);
        return;
    }
    if (!page.leadKnown[byte]) {
        page.lead[byte] = !page.name.isEmpty() && platform::CodePageLeadByte(page.name, byte);
        page.leadKnown[byte] = true;
    }
    if (page.lead[byte]) {
        leadByte = byte;
        return;
    }
    if (!page.textKnown[byte]) {
        // Kept for later states with the same encoding, so Decode must depend on nothing else in
        // the state.
        page.text[byte] = CurrentState().Decode(byte);
        page.textKnown[byte] = true;
    }
    Write(page.text[byte]);
}

void RtfParser::ParseStylesheet()
{
    platform::BinaryStream& in = Input();
    // Starts inside the style sheet's group. An opening brace does not raise the level, because
    // the loop relies on the entry's Parse to read through its own closing brace.
    qint64 level = 1;
    while (!in.EndOfFile()) {
        const char c = static_cast<char>(in.ReadByte());
        if (c == '{') {
            RtfStylesheet entry;
            entry.Parse(in);
            stylesheets.push_back(std::move(entry));
        } else if (c == '}' && --level == 0) {
            return;
        }
    }
}

void RtfParser::ParseInfo()
{
    platform::BinaryStream& in = Input();
    // Taken before the group is skipped, so the distance moved afterwards cuts out exactly the
    // group's bytes.
    const QByteArrayView rest = in.Rest();
    const qint64 from = in.Position();
    RtfModule::RtfIgnoreGroup(in);
    const QString group = QString::fromLatin1(rest.first(in.Position() - from));
    // "{\creatim\yr2026\mo12\dy29\hr8\min10}": a date's parts, each a word with its number.
    static const QRegularExpression date(QStringLiteral(R"re(\\(creatim|revtim|printim)((?:\s*\\(?:yr|mo|dy|hr|min|sec)-?\d+)*))re"));
    static const QRegularExpression part(QStringLiteral(R"re(\\(yr|mo|dy|hr|min|sec)(-?\d+))re"));
    for (const QRegularExpressionMatch& m : date.globalMatch(group)) {
        QHash<QString, int> n;
        for (const QRegularExpressionMatch& p : part.globalMatch(m.captured(2)))
            n.insert(p.captured(1), p.captured(2).toInt());
        // Absent parts count as 0: a missing second still makes a valid time, while a missing
        // month or day makes the date invalid and it is not kept.
        const QDateTime when(QDate(n.value(QStringLiteral("yr")), n.value(QStringLiteral("mo")), n.value(QStringLiteral("dy"))),
                             QTime(n.value(QStringLiteral("hr")), n.value(QStringLiteral("min")), n.value(QStringLiteral("sec"))));
        if (when.isValid())
            documentDates.insert(m.captured(1).toLatin1(), when);
    }
}

const RtfStylesheet* RtfParser::Style(int number)
{
    // Indexes just the entries added since the last call. Of two entries with the same number the
    // first wins, because value() gives back the position already stored. The pointer returned is
    // good only until stylesheets grows.
    for (; styleIndexed < stylesheets.size(); ++styleIndexed)
        styleIndex.insert(stylesheets[styleIndexed].id, styleIndex.value(stylesheets[styleIndexed].id, styleIndexed));
    const auto found = styleIndex.constFind(number);
    return found == styleIndex.constEnd() ? nullptr : &stylesheets[*found];
}

void RtfParser::ApplyStyle(int number)
{
    // The style and its bases, cut where a chain of based-on styles comes back to itself.
    std::vector<const RtfStylesheet*> chain;
    QSet<int> seen;
    qint64 words = 0;
    for (const RtfStylesheet* entry = Style(number); entry && !seen.contains(entry->id);) {
        seen.insert(entry->id);
        chain.push_back(entry);
        words += qint64(entry->commands.size());
        if (entry->sbasedon == 222 || entry->sbasedon == entry->id)
            break;
        entry = Style(entry->sbasedon);
    }
    // A chain that would exceed the allowance is left out whole, never applied in part.
    if (words > styleBudget)
        return;
    styleBudget -= words;
    // Copies: a replayed word may read a style sheet that moves the entries.
    std::vector<RtfStylesheet> replay;
    // Bases come first: style 3 based on style 1 is gathered as 3, 1 and replayed as 1, 3, so the
    // style's own words override its base's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        replay.push_back(**it);
    for (const RtfStylesheet& entry : replay)
        entry.Apply(*this);
}

void RtfParser::Write(const QString& given)
{
    if (!currenttarget)
        return;
    if (CurrentState().hidden || CurrentState().deleted) {
        // Hidden text leaves the waiting separators and breaks untouched, as if it had not been
        // there.
        paragraphHidden = paragraphHidden || !given.isEmpty();
        return;
    }
    QString text = given;
    if (boxBreak && boxDepth == 0) {
        // The text after a box starts its own paragraph without the blank that stood by the box.
        qsizetype blanks = 0;
        while (blanks < text.size() && text.at(blanks) == u' ')
            ++blanks;
        text.remove(0, blanks);
    }
    if (!text.isEmpty()) {
        nestedRowEnded = false;
        if (boxBreak) {
            boxBreak = false;
            // Tested before atParagraphStart is updated, since it asks about the text before this
            // one. No mark is added where a paragraph has just ended or the new text begins with
            // one.
            if (!atParagraphStart && text.front() != u'\r')
                currenttarget->Write(QStringLiteral("\r"));
        }
        atParagraphStart = text.back() == u'\r';
    } else if (!given.isEmpty()) {
        // Text that was nothing but blanks after a box is dropped, and the break keeps waiting. An
        // empty string given by the caller goes on instead, and so still settles a waiting cell
        // below.
        return;
    }
    if (text.endsWith(u'\r'))
        paragraphShown = paragraphHidden = false;
    else if (!text.isEmpty())
        paragraphShown = true;
    if (pendingCell || pendingCellBreak) {
        // When both wait, the cell separator is written and the line break is dropped.
        currenttarget->Write(pendingCell ? cellSeparator : cellLineBreak);
        pendingCell = pendingCellBreak = false;
    }
    if (markWritten && !text.isEmpty()) {
        markWritten = false;
        // The note's number gets one space after it, unless the text brings its own.
        if (!text.front().isSpace())
            currenttarget->Write(QStringLiteral(" "));
    }
    currenttarget->Write(text);
}

void RtfParser::Test()
{
    const QString cr = QStringLiteral("\r");
    if (fonttable) {
        Write(cr + cr + QStringLiteral("Fonttable") + cr);
        // The tables are listed from element 1 through count(); element 0 is not shown.
        for (int i = 1; i <= fonttable->count(); ++i)
            Write(QString::number(fonttable->id[size_t(i)]) + u' ' + fonttable->family[size_t(i)] + u' '
                  + fonttable->name[size_t(i)] + cr);
    }
    if (colortable) {
        Write(cr + cr + QStringLiteral("Colortable") + cr);
        for (int i = 1; i <= colortable->count(); ++i) {
            const QColor& c = colortable->c[size_t(i)];
            // Two digits for each part: red 255, green 0 and blue 16 print as FF0010.
            Write(RtfModule::Hex2(c.red()) + RtfModule::Hex2(c.green()) + RtfModule::Hex2(c.blue()) + cr);
        }
    }
    Write(cr + cr + QStringLiteral("Stylesheets") + cr);
    for (const RtfStylesheet& s : stylesheets) {
        // The cast to a signed type makes an empty command list print -1 instead of wrapping to a
        // huge number. Label and number stand together: style 0, "Normal", with 4 commands prints
        // "0 Normal3".
        Write(QString::number(s.id) + u' ' + s.label + QString::number(qsizetype(s.commands.size()) - 1) + cr);
        for (const QByteArray& word : s.commands)
            Write(QString::fromLatin1(word) + cr);
    }
    Write(cr + cr + QStringLiteral("Encoding ") + encoding);
}
