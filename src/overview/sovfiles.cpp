/*
 * Turns the overview folder's files into values and back, working on bytes only, so opening and
 * saving stay with the caller. Readers split the bytes with a TextInputStream; writers build one
 * string with CR breaks and encode it at the end.
 */
#include "overview/sovfiles.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include "studentreport/stufile.h"

using platform::Encoding;
using platform::TextInputStream;

namespace overview {

namespace {

const QString CR = QStringLiteral("\r");

// Every line break of a text as the files hold them.
QString CrBreaks(const QString& text)
{
    // CR LF goes first; were LF replaced before it, each pair would become two CRs and add an
    // empty line.
    QString t = text;
    t.replace(QStringLiteral("\r\n"), CR).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\r')).replace(QChar::LineSeparator, QLatin1Char('\r'));
    return t;
}

} // namespace

QList<OListEntry> ReadOList(const QByteArray& bytes)
{
    QList<OListEntry> entries;
    TextInputStream in(bytes, Encoding::WindowsANSI);
    in.ReadLine();
    while (!in.EndOfFile()) {
        OListEntry e;
        e.name = qormod::StripQuotes(in.ReadLine());
        // A name on the last line still makes an entry, with file number 0.
        e.file = in.EndOfFile() ? 0 : stufile::NumberOf(in.ReadLine());
        entries.append(e);
    }
    return entries;
}

QByteArray WriteOList(const QList<OListEntry>& entries, bool withDeleted)
{
    QString text = OListSignature + CR;
    for (const OListEntry& e : entries) {
        if (e.name.isEmpty() && !withDeleted)
            continue;
        text += qormod::Addquotes(e.name) + CR + QString::number(e.file) + CR;
    }
    return platform::Encode(text, Encoding::WindowsANSI);
}

QString ReadTopicText(const QByteArray& bytes)
{
    TextInputStream in(bytes, Encoding::WindowsANSI);
    QString text;
    while (!in.EndOfFile())
        text += in.ReadLine() + CR;
    text.remove(QLatin1Char('"'));
    // The loop puts a CR after each line, the last one too, so one is taken off; empty input has
    // none to take.
    if (text.endsWith(CR))
        text.chop(1);
    // Comes after the removal above, which would otherwise take out any double quote this call
    // puts back.
    return qormod::retrievequotes(text);
}

QByteArray WriteTopicText(const QString& text)
{
    // Addquotes comes last, so replacequotes never sees the enclosing pair.
    return platform::Encode(qormod::Addquotes(qormod::replacequotes(CrBreaks(text))), Encoding::WindowsANSI);
}

QStringList ReadReport(const QByteArray& bytes)
{
    QStringList lines;
    TextInputStream in(bytes, Encoding::WindowsANSI);
    while (!in.EndOfFile())
        lines.append(qormod::StripQuotes(in.ReadLine()));
    return lines;
}

QByteArray WriteReport(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += qormod::Addquotes(CrBreaks(line)) + CR;
    return platform::Encode(text, Encoding::WindowsANSI);
}

} // namespace overview
