/*
 * Turns the bytes of the comment base index into an Index and back. Read takes the lines strictly
 * in order, and Write must produce that same order, since nothing but position tells one field
 * from another.
 */
#include "shared/topicstxt.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include <optional>

using namespace platform;

namespace topicstxt {

namespace {

QString outOfRange(int lineNumber)
{
    return QStringLiteral("Topics.txt line %1 holds a number out of range.").arg(lineNumber);
}

} // namespace

ReadResult Read(const QByteArray& bytes)
{
    ReadResult r;
    TextInputStream in(bytes, Encoding::WindowsANSI);
    int lineNumber = 0;
    auto line = [&] {
        ++lineNumber;
        return in.ReadLine();
    };
    // Reads the next line as a number. On failure it leaves field alone and records the line just
    // read in r.error, so the caller need only return.
    auto number = [&](qint32& field) {
        const std::optional<qint32> v = WholeVal(line());
        if (!v)
            r.error = outOfRange(lineNumber);
        else
            field = *v;
        return v.has_value();
    };
    r.value.signature = line();
    qint32 count = 0;
    if (!number(r.value.revision) || !number(count))
        return r;
    // The count is only an upper limit: a count of 5 with two whole records gives two topics. A
    // record cut short is dropped without an error, because a topic is appended only once its four
    // lines are read.
    for (qint32 k = 1; k <= count && !in.EndOfFile(); ++k) {
        Topic t;
        t.name = qormod::StripQuotes(line());
        if (in.EndOfFile() || !number(t.file))
            return r;
        if (in.EndOfFile() || !number(t.seq))
            return r;
        if (in.EndOfFile() || !number(t.count))
            return r;
        r.value.topics.append(t);
    }
    if (!in.EndOfFile()) {
        for (Topic& t : r.value.topics)
            t.print = SameText(line(), QStringLiteral("#TRUE#"));
    }
    return r;
}

QByteArray Write(const Index& index)
{
    const QString cr = QStringLiteral("\r");
    QString text = QStringLiteral("Quorlane 2.0") + cr + QString::number(index.revision) + cr
        + QString::number(index.topics.size()) + cr;
    for (const Topic& t : index.topics)
        text += qormod::Addquotes(t.name) + cr + QString::number(t.file) + cr + QString::number(t.seq) + cr
            + QString::number(t.count) + cr;
    // The flags need their own pass because Read expects them after the last record.
    for (const Topic& t : index.topics)
        text += (t.print ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#")) + cr;
    return Encode(text, Encoding::WindowsANSI);
}

} // namespace topicstxt
