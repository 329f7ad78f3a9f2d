#include "text/rtfeditfield.h"
#include "text/documentfill.h"
#include "platform/exceptions.h"
#include <QPen>
#include <QTextBlock>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Qt keeps no shadow attribute; the flag rides along as a property of the text.
constexpr int ShadowProperty = QTextFormat::UserProperty + 1;
// Sizes a text can sensibly be shown in; a document asking for more gets the nearest.
constexpr double MinPoints = 1;
constexpr double MaxPoints = 1638;

} // namespace

RtfEditField::RtfEditField(QTextDocument* shown) : document(shown ? shown : &own), cursor(document) {}

QTextCharFormat RtfEditField::FormatOf(const RtfState& s)
{
    QTextCharFormat f;
    // "System" is the platform's own font: the document's default stands for it.
    if (s.font.compare(u"System", Qt::CaseInsensitive) != 0)
        f.setFontFamilies(QStringList { s.font });
    f.setFontPointSize(std::clamp(s.textsize, MinPoints, MaxPoints));
    f.setForeground(s.foregroundcolor);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    if (s.expanded != 0) {
        f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        f.setFontLetterSpacing(std::clamp(s.expanded, -MaxPoints, MaxPoints));
    }
    if (s.outline)
        f.setTextOutline(QPen(s.foregroundcolor));
    if (s.shadow)
        f.setProperty(ShadowProperty, true);
    if (s.strike)
        f.setFontStrikeOut(true);
    if (s.script != 0)
        f.setVerticalAlignment(s.script > 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript);
    return f;
}

RtfState RtfEditField::StateOf(const QTextCharFormat& f)
{
    RtfState s;
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        s.font = families.first();
    if (f.hasProperty(QTextFormat::FontPointSize))
        s.textsize = f.fontPointSize();
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        s.foregroundcolor = f.foreground().color();
    s.bold = f.fontWeight() >= QFont::Bold;
    s.italic = f.fontItalic();
    s.underline = f.fontUnderline();
    const double spacing = f.hasProperty(QTextFormat::FontLetterSpacing) ? f.fontLetterSpacing() : 0;
    s.expanded = spacing > 0 ? 3 : spacing < 0 ? -3 : 0;
    s.outline = f.textOutline().style() != Qt::NoPen;
    s.shadow = f.boolProperty(ShadowProperty);
    s.strike = f.fontStrikeOut();
    s.script = f.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
        : f.verticalAlignment() == QTextCharFormat::AlignSubScript       ? -1
                                                                          : 0;
    return s;
}

bool RtfEditField::Preprocess()
{
    // What an earlier conversion left waiting goes with the document's old content.
    gathered.Reset();
    looks.clear();
    lookHeights.clear();
    openHeight = -1;
    FinishEdit();
    // Emptied within the edit, the document is told of one new text, which a shown editor lays
    // out as far as it shows and the rest by steps; a change to text it held, the empty
    // paragraph's format even, it would lay out whole at once.
    BeginEdit();
    document->clear();
    cursor = QTextCursor(document);
    return true;
}

bool RtfEditField::Postprocess()
{
    gathered.WriteBuffer();
    Flush();
    // A text without a character spaces its one paragraph too.
    if (lineHeight && openHeight < 0) {
        BeginEdit();
        openHeight = lineHeight(cursor.block().charFormat());
        QTextBlockFormat format = cursor.blockFormat();
        format.setLineHeight(openHeight, QTextBlockFormat::FixedHeight);
        cursor.setBlockFormat(format);
    }
    FinishEdit();
    return true;
}

void RtfEditField::BeginEdit()
{
    if (editing)
        return;
    editing = true;
    undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    cursor.beginEditBlock();
}

void RtfEditField::FinishEdit()
{
    Flush();
    if (!editing)
        return;
    editing = false;
    cursor.endEditBlock();
    document->setUndoRedoEnabled(undo);
}

namespace {

// The states show text alike: the buffer can go on across them.
bool sameLook(const RtfState& a, const RtfState& b)
{
    return a.font == b.font && a.textsize == b.textsize && a.foregroundcolor == b.foregroundcolor
        && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.outline == b.outline
        && a.shadow == b.shadow && a.expanded == b.expanded && a.capitals == b.capitals
        && a.smallcapitals == b.smallcapitals && a.strike == b.strike && a.script == b.script;
}

bool sameLook(const RtfGathered::Run& a, const RtfGathered::Run& b)
{
    return a.look == b.look && a.points == b.points;
}

// The characters the document takes as the end of a paragraph.
bool endsParagraph(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

} // namespace

void RtfGathered::Reset()
{
    currentstate = RtfState();
    // Text left by a conversion that ended early never reaches this one.
    buffer.clear();
    look = -1;
    points = 0;
    looks.clear();
    looksTaken = 0;
    pending.clear();
    runs.clear();
    alignments.clear();
    scanned = lastParagraph = 0;
}

int RtfGathered::Look(const RtfState& state)
{
    // A document switches among a few looks: the latest few hold most that come back.
    const size_t from = looks.size() > 16 ? looks.size() - 16 : 0;
    for (size_t i = looks.size(); i-- > from;)
        if (sameLook(looks[i], state))
            return int(i);
    looks.push_back(state);
    return int(looks.size() - 1);
}

void RtfGathered::SetState(RtfState state)
{
    if (currentstate && sameLook(*currentstate, state)) {
        currentstate = std::move(state);
        return;
    }
    WriteBuffer();
    currentstate = std::move(state);
    // Found when text comes: most states pass without any.
    look = -1;
}

void RtfGathered::Insert(const QString& text)
{
    if (text.isEmpty())
        return;
    if (!text.contains(u'\n')) {
        pending += text;
    } else {
        // The document ends one paragraph at a carriage return and line feed inserted together,
        // and two where they come in separately: kept as one paragraph end each, the text can
        // go in at once and every character keeps its place.
        pending.reserve(pending.size() + text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != u'\n')
                pending += text[i];
            else if (i == 0 && pending.endsWith(u'\r'))
                pending += QChar(QChar::ParagraphSeparator);
            else if (i == 0 || text[i - 1] != u'\r')
                pending += text[i];
        }
    }
    const Run run { pending.size(), look, points };
    if (!runs.empty() && sameLook(runs.back(), run))
        runs.back().end = run.end;
    else
        runs.push_back(run);
}

void RtfGathered::WriteBuffer()
{
    if (buffer.isEmpty())
        return;
    if (!currentstate)
        throw platform::NilObjectException(QStringLiteral("RtfEditField: text without a state"));
    if (look < 0) {
        look = Look(*currentstate);
        points = 0;
    }
    if (currentstate->smallcapitals) {
        const double size = points > 0 ? points : std::clamp(looks[size_t(look)].textsize, MinPoints, MaxPoints);
        const double whole = std::round(size);
        for (const QChar ch : std::as_const(buffer)) {
            const QString upper = QString(ch).toUpper();
            if (upper != QString(ch)) {
                points = std::clamp(std::ceil(whole * 0.8), MinPoints, MaxPoints);
                Insert(upper);
                points = whole;
            } else {
                Insert(QString(ch));
            }
        }
    } else if (currentstate->capitals) {
        Insert(buffer.toUpper());
    } else {
        Insert(buffer);
    }
    // Emptied, not freed: text appended later is copied into its room, not shared with the writer.
    buffer.truncate(0);
}

void RtfGathered::SetParagraph(Qt::Alignment alignment, const QList<QTextOption::Tab>& tabs, Indents indents)
{
    WriteBuffer();
    const QChar* text = pending.constData();
    for (; scanned < pending.size(); ++scanned) {
        const char16_t c = text[scanned].unicode();
        // Most characters are neither a control character nor past the paragraph separator.
        if ((c < 0x20 || c >= 0x2029) && endsParagraph(text[scanned]))
            lastParagraph = scanned + 1;
    }
    if (!alignments.empty() && alignments.back().paragraph == lastParagraph) {
        alignments.back().alignment = alignment;
        alignments.back().tabs = tabs;
        alignments.back().indents = indents;
    } else {
        alignments.push_back({ lastParagraph, alignment, tabs, indents });
    }
}

RtfGathered::Piece RtfGathered::Take()
{
    Piece piece;
    QChar* text = pending.data();
    for (qsizetype i = 0; i < pending.size(); ++i) {
        const char16_t c = text[i].unicode();
        if ((c < 0x20 || c >= 0x2029) && endsParagraph(text[i])) {
            text[i] = QChar::ParagraphSeparator;
            piece.paragraphEnds.push_back(i);
        }
    }
    piece.text = std::move(pending);
    pending = QString();
    piece.runs = std::move(runs);
    runs.clear();
    piece.alignments = std::move(alignments);
    alignments.clear();
    piece.looks.assign(looks.begin() + qsizetype(looksTaken), looks.end());
    looksTaken = looks.size();
    scanned = lastParagraph = 0;
    return piece;
}

QTextCharFormat RtfEditField::RunFormat(const RtfGathered::Run& run) const
{
    QTextCharFormat format = looks[size_t(run.look)];
    if (run.points > 0)
        format.setFontPointSize(run.points);
    return format;
}

namespace {

// A paragraph without stops or indents of its own keeps none: it reads as it did before.
void setStopsAndIndents(QTextBlockFormat& format, const RtfGathered::Alignment& a)
{
    if (a.tabs.isEmpty())
        format.clearProperty(QTextFormat::TabPositions);
    else
        format.setTabPositions(a.tabs);
    const auto set = [&format](int property, double value) {
        if (value == 0)
            format.clearProperty(property);
        else
            format.setProperty(property, value);
    };
    set(QTextFormat::BlockLeftMargin, a.indents.left);
    set(QTextFormat::TextIndent, a.indents.first);
    set(QTextFormat::BlockRightMargin, a.indents.right);
}

// The format without a line height of its own, as it was before a conversion spaced it.
QTextBlockFormat unspaced(QTextBlockFormat format)
{
    format.clearProperty(QTextFormat::LineHeight);
    format.clearProperty(QTextFormat::LineHeightType);
    return format;
}

} // namespace

double RtfEditField::RunHeight(const RtfGathered::Run& run, const QTextCharFormat& format)
{
    if (run.points > 0)
        return lineHeight(format);
    if (size_t(run.look) >= lookHeights.size())
        lookHeights.resize(size_t(run.look) + 1, -1);
    double& height = lookHeights[size_t(run.look)];
    if (height < 0)
        height = lineHeight(format);
    return height;
}

void RtfEditField::Put(RtfGathered::Piece&& piece)
{
    // A look's format, shared by its runs, is quicker to make and for the document to find.
    for (const RtfState& state : piece.looks)
        looks.push_back(FormatOf(state));
    if (piece.text.isEmpty() && piece.alignments.empty())
        return;
    BeginEdit();
    std::vector<DocumentFill::Run> runs;
    runs.reserve(piece.runs.size());
    for (const RtfGathered::Run& run : piece.runs)
        runs.push_back({ run.end, RunFormat(run) });
    const std::vector<qsizetype>& ends = piece.paragraphEnds;
    // Each paragraph's height: the largest of its paragraph mark's face and its text's; the
    // insertion point's paragraph goes on from what it held before.
    std::vector<double> heights;
    if (lineHeight) {
        heights.reserve(ends.size() + 1);
        double height = openHeight >= 0 ? openHeight : lineHeight(cursor.block().charFormat());
        size_t run = 0;
        for (qsizetype from = 0, k = 0;; ++k) {
            const qsizetype to = size_t(k) < ends.size() ? ends[size_t(k)] : piece.text.size();
            while (run < runs.size() && runs[run].end <= from)
                ++run;
            for (size_t r = run; from < to && r < runs.size() && (r == 0 ? 0 : runs[r - 1].end) < to; ++r)
                height = std::max(height, RunHeight(piece.runs[r], runs[r].format));
            heights.push_back(height);
            if (size_t(k) == ends.size())
                break;
            while (runs[run].end <= to)
                ++run;
            height = RunHeight(piece.runs[run], runs[run].format);
            from = to + 1;
        }
    }
    const auto spaced = [&](QTextBlockFormat format, size_t paragraph) {
        if (lineHeight)
            format.setLineHeight(heights[paragraph], QTextBlockFormat::FixedHeight);
        return format;
    };
    const std::vector<RtfGathered::Alignment>& alignments = piece.alignments;
    const QTextBlockFormat original = lineHeight ? unspaced(cursor.blockFormat()) : cursor.blockFormat();
    // The insertion point's own paragraph is aligned and spaced first: the paragraphs the text
    // makes take its format.
    auto alignment = alignments.cbegin();
    QTextBlockFormat paragraph = original;
    const bool alignedHere = alignment != alignments.cend() && alignment->paragraph == 0;
    if (alignedHere) {
        paragraph.setAlignment(alignment->alignment);
        setStopsAndIndents(paragraph, *alignment);
        ++alignment;
    }
    if (alignedHere || (lineHeight && heights.front() != openHeight))
        cursor.setBlockFormat(spaced(paragraph, 0));
    if (lineHeight)
        openHeight = heights.back();
    if (piece.text.isEmpty())
        return;
    // Each paragraph takes the format of the insertion point's paragraph, as inserted text
    // would give it, aligned as the last alignment asked for at or before its start.
    // Paragraphs alike share one format, made once: the document finds it at once.
    std::vector<std::pair<const RtfGathered::Alignment*, QTextBlockFormat>> made;
    const auto alignedAs = [&](const RtfGathered::Alignment& a) {
        for (const auto& [madeAs, format] : made)
            if (madeAs->alignment == a.alignment && madeAs->tabs == a.tabs && madeAs->indents == a.indents)
                return format;
        QTextBlockFormat format = original;
        format.setAlignment(a.alignment);
        setStopsAndIndents(format, a);
        made.emplace_back(&a, format);
        return format;
    };
    std::vector<std::tuple<QTextBlockFormat, double, QTextBlockFormat>> madeSpaced;
    const auto spacedAs = [&](const QTextBlockFormat& format, size_t k) {
        if (!lineHeight)
            return format;
        for (const auto& [from, height, result] : madeSpaced)
            if (height == heights[k] && from == format)
                return result;
        madeSpaced.emplace_back(format, heights[k], spaced(format, k));
        return std::get<2>(madeSpaced.back());
    };
    std::vector<QTextBlockFormat> aligned;
    aligned.reserve(ends.size());
    for (size_t k = 0; k < ends.size(); ++k) {
        for (; alignment != alignments.cend() && alignment->paragraph <= ends[k] + 1; ++alignment)
            paragraph = alignedAs(*alignment);
        aligned.push_back(spacedAs(paragraph, k + 1));
    }
    DocumentFill::Insert(cursor, piece.text, runs, ends, aligned);
}

void RtfEditField::SetSelStart(int position)
{
    Flush();
    cursor.setPosition(std::clamp(position, 0, document->characterCount() - 1));
}

RtfState RtfEditField::GetState()
{
    Flush();
    return StateOf(cursor.charFormat());
}

bool RtfEditField::StyleChanged(const RtfState& state)
{
    const RtfState here = GetState();
    if (here.font.compare(state.font, Qt::CaseInsensitive) != 0 || here.textsize != state.textsize
        || here.foregroundcolor != state.foregroundcolor)
        return true;
    if (here.bold != state.bold || here.italic != state.italic || here.underline != state.underline
        || here.outline != state.outline || here.shadow != state.shadow || here.strike != state.strike
        || here.script != state.script)
        return true;
    const int expanded = int(std::lround(state.expanded));
    if (expanded == 3)
        return here.expanded <= 0;
    if (expanded == -3)
        return here.expanded >= 0;
    if (expanded == 0)
        return here.expanded != 0;
    return false;
}

void RtfEditField::Export(RtfTarget& target)
{
    if (progress)
        progress->SetMaximum(100);
    if (!target.Preprocess())
        return;
    FinishEdit();
    const QString text = Text();
    SetSelStart(1);
    RtfState remembered = GetState();
    target.SetState(remembered);
    target.Write(text.left(1));
    for (int i = 2; i <= text.size(); ++i) {
        if (userCancel && userCancel())
            break;
        if (progress && i % 100 == 0)
            progress->SetValue(int(qint64(i) * 100 / text.size()));
        SetSelStart(i);
        if (StyleChanged(remembered)) {
            remembered = GetState();
            target.SetState(remembered);
        }
        target.Write(text.mid(i - 1, 1));
    }
    target.Postprocess();
}
