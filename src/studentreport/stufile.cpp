#include "studentreport/stufile.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "settings/settingsfiles.h"
#include <algorithm>

using namespace platform;

namespace stufile {

namespace {

const QString kQuote = QStringLiteral("\"");
const QString kLineEnd = QStringLiteral("\n"); // joins the lines of a text in memory

// Line ends in memory may be CR, LF or CR LF; in the file they are CR.
QString fileLineEnds(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return t;
}

QString oneLine(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// A straight double quote would end the value in the file. In styled text it is written as
// the byte escape any RTF reader reads as that quote, so the text reads back as it was (a
// quote standing in after a Unicode character stays one character); elsewhere it is dropped.
QString withoutQuotes(const QString& text)
{
    QString t = text;
    if (t.contains(QLatin1String("{\\rtf"), Qt::CaseInsensitive))
        return t.replace(QLatin1Char('"'), QLatin1String("\\'22"));
    return t.remove(QLatin1Char('"'));
}

QString quoted(const QString& text, bool multiLine)
{
    return kQuote + withoutQuotes(multiLine ? fileLineEnds(text) : oneLine(text)) + kQuote;
}

void readHeaderInto(LineReader& in, Report& r)
{
    r.nameLine = in.quotedValue();
    r.cbVersion = in.number();
}

} // namespace

LineReader::LineReader(const QByteArray& bytes) : in(bytes, Encoding::WindowsANSI) {}
bool LineReader::atEnd() const { return in.EndOfFile(); }
QString LineReader::next() { return in.ReadLine(); }
qint32 LineReader::number()
{
    // Nearly every number line is a few plain digits: read from the bytes, no text made.
    const QByteArrayView line = in.ReadLineBytes();
    const bool negative = line.startsWith('-');
    const QByteArrayView digits = line.sliced(negative ? 1 : 0);
    if (!digits.isEmpty() && digits.size() <= 9
        && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        qint32 n = 0;
        for (const char c : digits)
            n = n * 10 + (c - '0');
        return negative ? -n : n;
    }
    return NumberOf(in.Decoded(line));
}
QString LineReader::quotedValue() { return QString(next()).remove(QLatin1Char('"')); }

QString LineReader::quotedText()
{
    // Most texts are one line between quotes: taken as they are.
    QString first = next();
    if ((first.endsWith(QLatin1Char('"')) && first != kQuote) || atEnd())
        return first.remove(QLatin1Char('"'));
    const QString closing = kQuote + kLineEnd;
    QString buffer = first + kLineEnd;
    // A first line holding only the opening quote: the text begins with a line end.
    if (buffer == closing)
        buffer += next() + kLineEnd;
    while (!buffer.endsWith(closing) && !atEnd())
        buffer += next() + kLineEnd;
    buffer.remove(QLatin1Char('"'));
    if (buffer.endsWith(kLineEnd))
        buffer.chop(kLineEnd.size());
    return buffer;
}

qint32 NumberOf(const QString& line) { return qormod::WholeNumber(line); }

ReadResult read(const QByteArray& bytes)
{
    ReadResult result;
    Report& r = result.report;
    LineReader in(bytes);
    readHeaderInto(in, r);
    r.psrGrade = in.quotedValue();
    r.psrYear = in.quotedValue();
    r.psrComment1 = in.quotedValue();
    r.psrComment2 = in.quotedValue();
    r.psrComment3 = in.quotedValue();
    r.psrComment4 = in.quotedValue();
    r.head = in.quotedText();
    r.foot = in.quotedText();
    while (!in.atEnd()) {
        Topic t;
        t.fileNumber = in.number();
        t.title = in.quotedValue();
        t.open = in.quotedText();
        const qint32 count = in.number();
        t.comments.reserve(std::clamp(count, 0, 100));
        for (qint32 j = 1; j <= count && !in.atEnd(); ++j) {
            // Comment numbers are 1 or more: lines reading less are passed over.
            qint32 number = 0;
            while (number < 1 && !in.atEnd())
                number = in.number();
            if (number < 1)
                break;
            t.comments.append(Comment{number, in.next()});
        }
        t.close = in.quotedText();
        r.topics.append(t);
    }
    return result;
}

Report readHeader(const QByteArray& bytes)
{
    Report r;
    LineReader in(bytes);
    readHeaderInto(in, r);
    return r;
}

QByteArray write(const Report& r)
{
    QString out;
    auto line = [&out](const QString& text) {
        out += text;
        out += QLatin1Char('\r');
    };
    line(quoted(r.nameLine, false));
    line(QString::number(r.cbVersion));
    for (const QString* v : {&r.psrGrade, &r.psrYear, &r.psrComment1, &r.psrComment2, &r.psrComment3, &r.psrComment4})
        line(quoted(*v, false));
    line(quoted(r.head, true));
    line(quoted(r.foot, true));
    for (const Topic& t : r.topics) {
        line(QString::number(t.fileNumber));
        line(quoted(t.title, false));
        line(quoted(t.open, true));
        line(QString::number(t.comments.size()));
        for (const Comment& c : t.comments) {
            line(QString::number(c.number));
            line(oneLine(c.text));
        }
        line(quoted(t.close, true));
    }
    return Encode(out, Encoding::WindowsANSI);
}

bool IsTemplateMade(const QString& nameLine)
{
    return SameText(Left(nameLine, NewFromTemplateMarker.size()), NewFromTemplateMarker);
}

NameParts SplitNameLine(const QString& nameLine)
{
    NameParts parts;
    const int tilde = InStrB(nameLine, QStringLiteral("~"));
    if (tilde == 0)
        return parts;
    const QString rest = Mid(nameLine, tilde + 1);
    const int second = InStrB(rest, QStringLiteral("~"));
    if (second == 0) {
        parts.teacher = rest;
    } else {
        parts.division = Left(rest, second - 1);
        parts.teacher = Mid(rest, second + 1);
    }
    return parts;
}

QString FileName(const QString& studentID) { return Right(studentID, 8) + QStringLiteral(".stu"); }

} // namespace stufile
