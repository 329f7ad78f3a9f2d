#include "text/rtfstate.h"
#include "platform/textstream.h"
#include <QHash>

namespace {

const QColor black(0, 0, 0);

} // namespace

RtfState::RtfState() : font(QStringLiteral("System")), foregroundcolor(black), backgroundcolor(black)
{
    SetPlain();
}

void RtfState::SetPlain()
{
    bold = italic = underline = outline = shadow = capitals = smallcapitals = strike = hidden = deleted = false;
    expanded = 0;
    script = 0;
}

QString RtfState::CodePageName(int encoding)
{
    static const QHash<int, QString> names {
        { 0, QStringLiteral("MACINTOSH") }, { 1280, QStringLiteral("CP1252") },
        { 1281, QStringLiteral("CP1250") }, { 1282, QStringLiteral("CP1251") },
        { 1283, QStringLiteral("CP1253") }, { 1284, QStringLiteral("CP1254") },
        { 1285, QStringLiteral("CP1255") }, { 1286, QStringLiteral("CP1256") },
        { 1287, QStringLiteral("CP1257") }, { 1288, QStringLiteral("CP1258") },
        { 1045, QStringLiteral("IBM860") }, { 1047, QStringLiteral("IBM862") },
        { 1048, QStringLiteral("IBM863") }, { 1049, QStringLiteral("IBM864") },
        { 1050, QStringLiteral("IBM865") }, { 1051, QStringLiteral("IBM866") },
        { 1053, QStringLiteral("CP874") }, { 1056, QStringLiteral("CP932") },
        { 1057, QStringLiteral("CP936") }, { 1058, QStringLiteral("CP949") },
        { 1059, QStringLiteral("CP950") }, { 1296, QStringLiteral("JOHAB") },
        { 2563, QStringLiteral("BIG5") },
    };
    const QString name = names.value(encoding);
    return platform::KnownCodePage(name) ? name : QString();
}

QString RtfState::Decode(int value) const
{
    const QString page = CodePageName(encoding < 1 ? 0 : encoding);
    if (page.isEmpty())
        return QString();
    return platform::DecodeCodePage(QByteArray(1, static_cast<char>(value & 0xFF)), page);
}

void RtfState::SetEncoding(const QString& name, int number)
{
    static const QHash<int, int> ansiCodePages {
        { 860, 1045 }, { 862, 1047 }, { 863, 1048 }, { 864, 1049 }, { 865, 1050 }, { 866, 1051 },
        { 874, 1053 }, { 932, 1056 }, { 936, 1057 }, { 949, 1058 }, { 950, 1059 },
        { 1250, 1281 }, { 1251, 1282 }, { 1252, 1280 }, { 1253, 1283 }, { 1254, 1284 },
        { 1255, 1285 }, { 1256, 1286 }, { 1257, 1287 }, { 1258, 1288 }, { 1361, 1296 },
    };
    // The font character sets of the writers' scripts; 1 (the default) and 2 (a symbol font)
    // leave the encoding.
    static const QHash<int, int> charsetEncodings {
        { 0, 1280 }, { 77, 0 }, { 128, 1056 }, { 129, 1058 }, { 130, 1296 }, { 134, 1057 },
        { 136, 2563 }, { 161, 1283 }, { 162, 1284 }, { 163, 1288 }, { 177, 1285 }, { 178, 1286 },
        { 186, 1287 }, { 204, 1282 }, { 222, 1053 }, { 238, 1281 },
    };
    // Asked for every font change: compared in place rather than through a lower-case copy.
    const auto is = [&name](QStringView word) {
        return name.size() == word.size() && name.compare(word, Qt::CaseInsensitive) == 0;
    };
    if (is(u"mac"))
        encoding = 0;
    else if (is(u"ansi") || is(u"pc") || is(u"pca"))
        encoding = 1280;
    else if (is(u"ansicpg"))
        encoding = ansiCodePages.value(number, encoding);
    else if (is(u"fcharset"))
        encoding = charsetEncodings.value(number, encoding);
}

QString RtfState::DecodeUnicode(int value) const
{
    // Text is held as Unicode, so the escape needs no converter in any encoding.
    char32_t code = value < 0 ? char32_t(qint64(value) + 65536) : char32_t(value);
    if (code == 0)
        return QString();
    // A symbol font's signs stand at private-use code points of its own; a list's bullet may
    // come without its font.
    if (code >= 0xF020 && code <= 0xF0FF)
        return SymbolLetter(int(code & 0xFF));
    if (code > 0x10FFFF)
        code = 0xFFFD;
    if (code <= 0xFFFF)
        return QString(QChar(char16_t(code))); // a lone surrogate joins its partner in the text
    return QString::fromUcs4(&code, 1);
}

void RtfState::SetSymbolFont(const QString& fontName)
{
    const QString name = fontName.trimmed();
    symbolfont = name.compare(u"Symbol", Qt::CaseInsensitive) == 0 ? SymbolFont::Symbol
        : name.compare(u"Wingdings", Qt::CaseInsensitive) == 0     ? SymbolFont::Wingdings
                                                                   : SymbolFont::None;
}

namespace {

// The letters of the Symbol font from 0x20 on, as Unicode; 0 where no letter stands for its
// glyph (a piece of a large bracket or arrow, an unused code).
constexpr char16_t symbolLetters[224] = {
    // 0x20
    u' ', u'!', u'\u2200', u'#', u'\u2203', u'%', u'&', u'\u220B', u'(', u')', u'\u2217', u'+', u',', u'\u2212',
    u'.', u'/',
    // 0x30
    u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u':', u';', u'<', u'=', u'>', u'?',
    // 0x40
    u'\u2245', u'\u0391', u'\u0392', u'\u03A7', u'\u0394', u'\u0395', u'\u03A6', u'\u0393', u'\u0397', u'\u0399',
    u'\u03D1', u'\u039A', u'\u039B', u'\u039C', u'\u039D', u'\u039F',
    // 0x50
    u'\u03A0', u'\u0398', u'\u03A1', u'\u03A3', u'\u03A4', u'\u03A5', u'\u03C2', u'\u03A9', u'\u039E', u'\u03A8',
    u'\u0396', u'[', u'\u2234', u']', u'\u22A5', u'_',
    // 0x60
    0, u'\u03B1', u'\u03B2', u'\u03C7', u'\u03B4', u'\u03B5', u'\u03C6', u'\u03B3', u'\u03B7', u'\u03B9',
    u'\u03D5', u'\u03BA', u'\u03BB', u'\u03BC', u'\u03BD', u'\u03BF',
    // 0x70
    u'\u03C0', u'\u03B8', u'\u03C1', u'\u03C3', u'\u03C4', u'\u03C5', u'\u03D6', u'\u03C9', u'\u03BE', u'\u03C8',
    u'\u03B6', u'{', u'|', u'}', u'\u223C', 0,
    // 0x80, 0x90
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    u'\u20AC', u'\u03D2', u'\u2032', u'\u2264', u'\u2044', u'\u221E', u'\u0192', u'\u2663', u'\u2666', u'\u2665',
    u'\u2660', u'\u2194', u'\u2190', u'\u2191', u'\u2192', u'\u2193',
    // 0xB0
    u'\u00B0', u'\u00B1', u'\u2033', u'\u2265', u'\u00D7', u'\u221D', u'\u2202', u'\u2022', u'\u00F7', u'\u2260',
    u'\u2261', u'\u2248', u'\u2026', 0, 0, u'\u21B5',
    // 0xC0
    u'\u2135', u'\u2111', u'\u211C', u'\u2118', u'\u2297', u'\u2295', u'\u2205', u'\u2229', u'\u222A', u'\u2283',
    u'\u2287', u'\u2284', u'\u2282', u'\u2286', u'\u2208', u'\u2209',
    // 0xD0
    u'\u2220', u'\u2207', u'\u00AE', u'\u00A9', u'\u2122', u'\u220F', u'\u221A', u'\u22C5', u'\u00AC', u'\u2227',
    u'\u2228', u'\u21D4', u'\u21D0', u'\u21D1', u'\u21D2', u'\u21D3',
    // 0xE0
    u'\u25CA', u'\u27E8', u'\u00AE', u'\u00A9', u'\u2122', u'\u2211', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xF0
    0, u'\u27E9', u'\u222B', u'\u2320', 0, u'\u2321', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// The Wingdings signs word processors set as list bullets and marks, with the letter of each
// that the Liberation and URW faces draw.
char16_t wingdingsLetter(int code)
{
    switch (code) {
    case 0x4A: return u'\u263A'; // smiling face
    case 0x6C: return u'\u25CF'; // black circle
    case 0x6E: return u'\u25A0'; // black square
    case 0x6F: return u'\u25A1'; // white square
    case 0x71: return u'\u2751'; // shadowed white square
    case 0x75: return u'\u25C6'; // black diamond
    case 0x76: return u'\u2756'; // black diamond minus white X
    case 0xA1: return u'\u25CB'; // white circle
    case 0xA7: return u'\u25AA'; // black small square
    case 0xD8: return u'\u27A2'; // arrowhead
    case 0xE8: return u'\u2794'; // heavy wide-headed arrow
    case 0xFC: return u'\u2714'; // heavy check mark
    default: return 0;
    }
}

} // namespace

QString RtfState::SymbolLetter(int code) const
{
    code &= 0xFF;
    if (code < 0x20)
        return QString(QChar(char16_t(code)));
    if (symbolfont == SymbolFont::Wingdings && code == 0x20)
        return QStringLiteral(" ");
    // Without its font, the sign is taken for a bullet of one of the two: Symbol's round one, or
    // one of Wingdings'.
    const char16_t letter = symbolfont == SymbolFont::Symbol ? symbolLetters[code - 0x20]
        : symbolfont == SymbolFont::None && code == 0xB7     ? u'\u2022'
                                                             : wingdingsLetter(code);
    // A sign with no letter of its own shows as a plain bullet, never as a letter it is not.
    return QString(QChar(letter ? letter : u'\u2022'));
}
