#include "text/rtfeditfield.h"
#include "platform/exceptions.h"
#include <QPen>
#include <cmath>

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
    return s;
}

bool RtfEditField::Preprocess()
{
    FinishEdit();
    undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    document->clear();
    cursor = QTextCursor(document);
    cursor.beginEditBlock();
    editing = true;
    // Text left by a conversion that ended early never reaches this one.
    buffer.clear();
    currentstate = RtfState();
    formatStale = true;
    return true;
}

namespace {

// The states show text alike: the buffer can go on across them.
bool sameLook(const RtfState& a, const RtfState& b)
{
    return a.font == b.font && a.textsize == b.textsize && a.foregroundcolor == b.foregroundcolor
        && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.outline == b.outline
        && a.shadow == b.shadow && a.expanded == b.expanded && a.capitals == b.capitals
        && a.smallcapitals == b.smallcapitals;
}

} // namespace

QTextCharFormat RtfEditField::LookFormat(const RtfState& state)
{
    // A document switches among a few looks: the same format, shared, is quicker to make
    // and quicker for the document to find among its formats.
    for (const auto& [look, made] : looks)
        if (sameLook(look, state))
            return made;
    if (looks.size() >= 16)
        looks.erase(looks.begin());
    looks.emplace_back(state, FormatOf(state));
    return looks.back().second;
}

void RtfEditField::SetState(RtfState state)
{
    if (currentstate && sameLook(*currentstate, state)) {
        currentstate = std::move(state);
        return;
    }
    WriteBuffer();
    currentstate = std::move(state);
    // Made when text comes: most states pass without any.
    formatStale = true;
}

bool RtfEditField::Postprocess()
{
    WriteBuffer();
    FinishEdit();
    return true;
}

void RtfEditField::FinishEdit()
{
    if (!editing)
        return;
    editing = false;
    cursor.endEditBlock();
    document->setUndoRedoEnabled(undo);
}

void RtfEditField::Insert(const QString& text)
{
    cursor.insertText(text, format);
}

void RtfEditField::WriteBuffer()
{
    if (buffer.isEmpty())
        return;
    if (!currentstate)
        throw platform::NilObjectException(QStringLiteral("RtfEditField: text without a state"));
    if (formatStale) {
        format = LookFormat(*currentstate);
        formatStale = false;
    }
    if (currentstate->smallcapitals) {
        const double size = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : 12;
        const double whole = std::round(size);
        for (const QChar ch : std::as_const(buffer)) {
            const QString upper = QString(ch).toUpper();
            if (upper != QString(ch)) {
                format.setFontPointSize(std::clamp(std::ceil(whole * 0.8), MinPoints, MaxPoints));
                Insert(upper);
                format.setFontPointSize(whole);
            } else {
                Insert(QString(ch));
            }
        }
    } else if (currentstate->capitals) {
        Insert(buffer.toUpper());
    } else {
        Insert(buffer);
    }
    buffer.clear();
}

void RtfEditField::SetSelStart(int position)
{
    cursor.setPosition(std::clamp(position, 0, document->characterCount() - 1));
}

void RtfEditField::SetAlignment(Qt::Alignment alignment)
{
    WriteBuffer();
    QTextBlockFormat block = cursor.blockFormat();
    block.setAlignment(alignment);
    cursor.setBlockFormat(block);
}

RtfState RtfEditField::GetState() const
{
    return StateOf(cursor.charFormat());
}

bool RtfEditField::StyleChanged(const RtfState& state) const
{
    const RtfState here = GetState();
    if (here.font.compare(state.font, Qt::CaseInsensitive) != 0 || here.textsize != state.textsize
        || here.foregroundcolor != state.foregroundcolor)
        return true;
    if (here.bold != state.bold || here.italic != state.italic || here.underline != state.underline
        || here.outline != state.outline || here.shadow != state.shadow)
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
