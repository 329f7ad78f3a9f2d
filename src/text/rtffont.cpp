/*
 * Keeps the font table of an RTF document in both directions: parse fills it from a stream, while
 * addfont and getstring build one and write it out. Entries lie in parallel lists under a shared
 * index, and adding one goes through addEntry, which keeps the lists and the number lookup in
 * step. Lookups by number turn it into an index first, where 0, the placeholder, stands for a
 * number the table lacks. Names meant for display are then checked against the installed fonts,
 * and the answers are remembered.
 */
#include "text/rtffont.h"
#include "platform/textstream.h"
#include "text/rtfmodule.h"
#include <QFontDatabase>

using RtfModule::Is;

RtfFont::RtfFont()
{
    // The placeholder must not answer for font number 0: once the lookup is cleared, a document's
    // own \f0 listed first maps to index 1.
    addEntry(0, QString(), QString(), 0);
    firstIndex.clear();
}

void RtfFont::addEntry(int number, const QString& fontName, const QString& fontFamily, int fontCharset)
{
    // Must run before the lists grow, while their size is still the new entry's index. A repeated
    // number keeps its first place: 5 added at index 3 and again at 4 still finds 3.
    firstIndex.insert(number, firstIndex.value(number, int(id.size())));
    id.push_back(number);
    name.push_back(fontName);
    family.push_back(fontFamily);
    charset.push_back(fontCharset);
}

bool RtfFont::parse(platform::BinaryStream& input)
{
    // The table's opening brace is already read, so depth starts at 1; an entry in braces raises
    // it to 2 and back, and the table's own closing brace brings it to 0.
    qint64 level = 1;
    size_t current = 0;
    QByteArray word;
    int param = 0;
    while (!input.EndOfFile()) {
        const char c = static_cast<char>(input.ReadByte());
        if (c == '{') {
            if (++level > 2) {
                RtfModule::RtfIgnoreGroup(input);
                level = 2;
            }
        } else if (c == '}') {
            --level;
        } else if (c == '\\') {
            RtfModule::RtfParseCommand(input, word, param);
            if (Is(word, "f")) {
                // A charset of -1 means the entry has named none yet; getstring leaves it out.
                addEntry(param, QString(), QString(), -1);
                current = id.size() - 1;
            } else if (word == "'") {
                name[current] += platform::Decode(QByteArray(1, char(param)), platform::Encoding::WindowsANSI);
            } else if (Is(word, "fcharset")) {
                charset[current] = param;
            } else if (Is(word, "froman") || Is(word, "fswiss") || Is(word, "fmodern") || Is(word, "fscript")
                       || Is(word, "fdecor") || Is(word, "ftech") || Is(word, "fnil")) {
                family[current] = QString::fromLatin1(word);
            }
        } else if (c != '\r' && c != '\n') {
            input.Unread();
            // Names are read in the code page most RTF writers use for them. A name goes on
            // after a group within it ("Liberation Serif{\*\falt Times New Roman};").
            name[current] += platform::Decode(RtfModule::RtfParseLabel(input), platform::Encoding::WindowsANSI);
        }
        if (level == 0)
            return true;
    }
    return false;
}

int RtfFont::indexOf(int number) const
{
    return firstIndex.value(number, 0);
}

namespace {

QSet<QString> Lowered(const QStringList& fonts)
{
    QSet<QString> lower;
    lower.reserve(fonts.size());
    for (const QString& f : fonts)
        lower.insert(f.toLower());
    return lower;
}

// Listing the platform's fonts costs more than many a document's parse: read once.
const QSet<QString>& PlatformFontsLower()
{
    static const QSet<QString> fonts = Lowered(QFontDatabase::families());
    return fonts;
}

} // namespace

bool RtfFont::installed(const QString& fontName)
{
    // A document names the same few fonts thousands of times: each is looked up once.
    if (const auto known = installedKnown.constFind(fontName); known != installedKnown.constEnd())
        return *known;
    bool found = false;
    if (!installedFonts) {
        found = PlatformFontsLower().contains(fontName.toLower());
    } else {
        // Lowered once and kept, so a list set after the first lookups does not change answers
        // already given.
        if (!installedLower)
            installedLower = Lowered(*installedFonts);
        found = installedLower->contains(fontName.toLower());
    }
    installedKnown.insert(fontName, found);
    return found;
}

QString RtfFont::getfont(int number)
{
    const int i = indexOf(number);
    if (i == 0)
        return QStringLiteral("System");
    if (installed(name[i]))
        return name[i];
    static const QHash<QString, QString> fallbacks {
        { QStringLiteral("froman"), QStringLiteral("Times") },
        { QStringLiteral("fswiss"), QStringLiteral("Helvetica") },
        { QStringLiteral("fmodern"), QStringLiteral("Courier") },
        { QStringLiteral("fscript"), QStringLiteral("Script") },
        { QStringLiteral("fdecor"), QStringLiteral("Zapf Chanycery") },
        { QStringLiteral("ftech"), QStringLiteral("Symbol") },
    };
    // An empty or unlisted family, such as fnil, tries Geneva.
    const QString fallback = fallbacks.value(family[i].toLower(), QStringLiteral("Geneva"));
    return installed(fallback) ? fallback : QStringLiteral("System");
}

int RtfFont::getcharset(int number) const
{
    const int i = indexOf(number);
    return i == 0 ? 0 : charset[i];
}

QString RtfFont::namefor(int number) const
{
    return name[indexOf(number)];
}

// Gives 0 when the name is missing. Numbers from addfont start at 1, so in a table built by it
// alone 0 is unambiguous.
int RtfFont::getid(const QString& fontName) const
{
    for (size_t i = 1; i < name.size(); ++i)
        if (name[i].compare(fontName, Qt::CaseInsensitive) == 0)
            return id[i];
    return 0;
}

void RtfFont::addfont(const QString& fontName)
{
    const QString lower = fontName.toLower();
    const QString fontFamily = lower == u"times" ? QStringLiteral("froman")
        : lower == u"helvetica"                  ? QStringLiteral("fswiss")
        : lower == u"courier"                    ? QStringLiteral("fmodern")
                                                 : QStringLiteral("fnil");
    addEntry(count() + 1, fontName, fontFamily, 0);
}

// After addfont("Times") on an empty table this gives {\fonttbl{\f1\froman Times;}}. Names go in
// unescaped, so callers must first strip braces, backslashes and semicolons.
QString RtfFont::getstring() const
{
    QString s = QStringLiteral("{\\fonttbl");
    for (size_t i = 1; i < id.size(); ++i) {
        s += QStringLiteral("{\\f") + QString::number(id[i]);
        if (charset[i] > 0)
            s += QStringLiteral("\\fcharset") + QString::number(charset[i]);
        if (!family[i].isEmpty())
            s += QStringLiteral("\\") + family[i];
        s += QStringLiteral(" ") + name[i] + QStringLiteral(";}");
    }
    return s + QStringLiteral("}");
}
