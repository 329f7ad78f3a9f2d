/*
 * Builds the term comments file and writes and reads the performance codes file, all as Windows
 * ANSI bytes; opening and saving files is left to the caller. StudentBlock turns one report into
 * lines, and WriteTermComments joins such blocks under a heading and quotes every line.
 * PerformanceCodes picks a term's codes out of a student's text, WritePerformanceCodes stores
 * them, and ReadPerformanceCodes takes back only lines whose codes pass the term's check. Terms
 * other than "1" and "2" yield an empty name, no codes or an empty list.
 */
#include "classfolder/termfiles.h"
#include "platform/strings.h"
#include "psr/psrcodes.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include <QRegularExpression>

using namespace platform;

namespace termfiles {

namespace {

// A report text on one line: its line breaks become "!#", which the readers turn back.
QString OneLine(const QString& text)
{
    QString t = qormod::retrievequotes(text);
    // The pair must be replaced before the single characters, or one line break would become
    // "!#!#".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("!#"));
    t.replace(QLatin1Char('\r'), QStringLiteral("!#"));
    t.replace(QLatin1Char('\n'), QStringLiteral("!#"));
    return t;
}

QByteArray QuotedLines(const QStringList& lines)
{
    // Built in place: a term file holds a line for every comment of the class.
    qsizetype size = 0;
    // The three extra characters are the two quotes and the carriage return. Removing inner quotes
    // only shortens a line, so the reserved size is always enough.
    for (const QString& line : lines)
        size += line.size() + 3;
    QString text;
    text.reserve(size);
    for (const QString& line : lines) {
        text += QLatin1Char('"');
        if (line.contains(QLatin1Char('"')))
            text += QString(line).remove(QLatin1Char('"'));
        else
            text += line;
        text += QLatin1StringView("\"\r");
    }
    return Encode(text, Encoding::WindowsANSI);
}

} // namespace

QStringList StudentBlock(const QString& studentID, const stufile::Report& report)
{
    // These six lines are present even when head or foot is empty, whereas an empty topic opening
    // or closing adds no line.
    QStringList lines{studentID,
                      report.nameLine,
                      QStringLiteral("TermCommentHead"),
                      OneLine(report.head),
                      QStringLiteral("TermCommentFoot"),
                      OneLine(report.foot)};
    for (const stufile::Topic& topic : report.topics) {
        // The title begins with its print flag, "T" or "F".
        lines << QStringLiteral("Topic>") + topic.title.mid(1);
        if (!topic.open.isEmpty())
            lines << OneLine(topic.open);
        for (const stufile::Comment& c : topic.comments)
            lines << c.text;
        if (!topic.close.isEmpty())
            lines << OneLine(topic.close);
    }
    return lines;
}

QByteArray WriteTermComments(int term, const QList<QStringList>& blocks)
{
    QStringList lines{QStringLiteral("Term") + QString::number(term) + QStringLiteral("Comments")};
    for (const QStringList& block : blocks)
        lines << block << QStringLiteral("EndStudent");
    return QuotedLines(lines);
}

QString TermCommentsName(const QString& term)
{
    if (term == QLatin1String("1") || term == QLatin1String("2"))
        return QStringLiteral("Term") + term + QStringLiteral(".txt");
    return QString();
}

QString PerformanceCodesName(const QString& term)
{
    if (term == QLatin1String("1") || term == QLatin1String("2"))
        return QStringLiteral("T") + term + QStringLiteral("PSR.txt");
    return QString();
}

std::optional<QString> PerformanceCodes(const QString& term, const QString& psrComment3)
{
    // "TERM1 " fills the first six characters and the nine codes follow: "TERM1 ABCDEFGHI" gives
    // "ABCDEFGHI".
    if (term == QLatin1String("1") && SameText(Left(psrComment3, 6), QStringLiteral("TERM1 ")))
        return Mid(psrComment3, 7, 9);
    // Term 2 needs its mark from the 17th character on, and returns the whole text, first term
    // included.
    if (term == QLatin1String("2") && SameText(Mid(psrComment3, 17, 6), QStringLiteral("TERM2 ")))
        return psrComment3;
    return std::nullopt;
}

QByteArray WritePerformanceCodes(const QList<CodeLine>& lines)
{
    QString text;
    // Inner quotes are removed so that the only ones left are those enclosing the two fields.
    for (const CodeLine& l : lines)
        text += qormod::Addquotes(QString(l.studentID).remove(QLatin1Char('"'))) + QLatin1Char(',') +
                qormod::Addquotes(QString(l.codes).remove(QLatin1Char('"'))) + QLatin1Char('\r');
    return Encode(text, Encoding::WindowsANSI);
}

QList<CodeLine> ReadPerformanceCodes(const QString& term, const QByteArray& bytes)
{
    QList<CodeLine> lines;
    const QString text = Decode(bytes, Encoding::WindowsANSI);
    // "\r\n" stands first in the pattern so that it counts as one break. The empty piece after the
    // last break has no comma and is skipped.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")))) {
        const int comma = line.indexOf(QLatin1Char(','));
        if (comma < 0)
            continue;
        const int second = line.indexOf(QLatin1Char(','), comma + 1);
        const QString id = qormod::StripQuotes(line.left(comma));
        // Anything after a second comma is ignored: in "123","ABCDEFGHI",x the commas are at 5 and
        // 17, so the 11 characters from 6 are taken, quotes included.
        const QString codes = qormod::StripQuotes(second < 0 ? line.mid(comma + 1) : line.mid(comma + 1, second - comma - 1));
        const bool valid = term == QLatin1String("1")   ? psrcodes::IsCodeGroup(codes, 9)
                           : term == QLatin1String("2") ? psrcodes::IsFirstHalf(codes)
                                                        : false;
        if (!id.isEmpty() && valid)
            lines.append(CodeLine{id, codes});
    }
    return lines;
}

} // namespace termfiles
