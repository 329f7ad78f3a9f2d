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
    bold = italic = underline = outline = shadow = capitals = smallcapitals = false;
    expanded = 0;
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
    else if (is(u"fcharset")) {
        if (number == 0)
            encoding = 1280;
        else if (number == 77)
            encoding = 0;
        else if (number == 136)
            encoding = 2563;
    }
}

QString RtfState::DecodeUnicode(int value) const
{
    // Text is held as Unicode, so the escape needs no converter in any encoding.
    char32_t code = value < 0 ? char32_t(qint64(value) + 65536) : char32_t(value);
    if (code == 0)
        return QString();
    if (code > 0x10FFFF)
        code = 0xFFFD;
    if (code <= 0xFFFF)
        return QString(QChar(char16_t(code))); // a lone surrogate joins its partner in the text
    return QString::fromUcs4(&code, 1);
}
