/*
 * Loads comment texts from disk and prepares them for the editor. ReadTextFile decodes a file and
 * passes it through StraightQuotes, which undoes the quote coding that RtfFileBytes applies for
 * storing, so the two must agree on the control word. The placeholder and quote functions work on
 * strings alone, and GetTermComments picks one student's texts out of a file by line position.
 */
#include "text/edittext.h"
#include "platform/textstream.h"
#include <QFile>

namespace edittext {

bool IsRtf(const QString& text) { return text.contains(QStringLiteral("{\\rtf")); }

QString StraightQuotes(QString text)
{
    if (!IsRtf(text))
        return text;
    // Only the control word: an escaped backslash before the letters makes them text.
    static const QString word = QStringLiteral("ldblquote ");
    QString out;
    out.reserve(text.size());
    // Walks from backslash to backslash, so that in an escaped backslash followed by "ldblquote "
    // the letters stay text.
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text.at(i);
        if (text.at(i) != QLatin1Char('\\') || i + 1 >= text.size())
            continue;
        if (QStringView(text).sliced(i + 1).startsWith(word)) {
            out += QStringLiteral("u34\\'22");
            i += word.size();
        } else if (!text.at(i + 1).isLetter()) {
            out += text.at(++i); // a control symbol, an escaped backslash among them
        }
    }
    return out;
}

QString Replace_txt(QString text, const QString& name, const QString& sex)
{
    // Any value other than "F" or "f", an empty one included, gives the boy's words.
    const bool girl = sex.compare(QStringLiteral("F"), Qt::CaseInsensitive) == 0;
    const struct {
        const char* placeholder;
        const char* girl;
        const char* boy;
    } words[] = {{"He/She", "She", "He"},       {"he/she", "she", "he"},   {"His/Her", "Her", "His"},
                 {"his/her", "her", "his"},     {"him/her", "her", "him"}, {"himself/herself", "herself", "himself"},
                 {"boy/girl", "girl", "boy"}};
    text.replace(QStringLiteral("[name]"), name);
    text.replace(QStringLiteral("[Name]"), name);
    for (const auto& w : words)
        text.replace(QLatin1String(w.placeholder), QLatin1String(girl ? w.girl : w.boy));
    return text;
}

QString replacequotes(QString text, const QString& left, const QString& right)
{
    for (qsizetype i = text.indexOf(QLatin1Char('"')); i >= 0; i = text.indexOf(QLatin1Char('"'), i + 1)) {
        const QChar before = i == 0 ? QChar() : text.at(i - 1);
        // Earlier quotes have been replaced by now, so a quote right after a closing one is seen
        // as opening. In say "hi" the first follows a blank and opens, the second follows a letter
        // and closes.
        const bool opening = i == 0 || before == QLatin1Char(' ') || before == QLatin1Char('\r') ||
                             before == QLatin1Char('\n') || before == QChar::ParagraphSeparator ||
                             before == QChar::LineSeparator || QString(before) == right;
        text.replace(i, 1, opening ? left : right);
    }
    return text;
}

Loaded ReadTextFile(const platform::FolderItem& file)
{
    Loaded out;
    // A missing or empty file gives empty text and no error, so the caller can tell it from a
    // failure.
    if (file.IsNull() || !file.Exists() || file.Directory() || file.Length() == 0)
        return out;
    if (file.Length() > MaxTextFile) {
        out.error = QStringLiteral("The file ") + file.Name() +
                    QStringLiteral(" is too large to be a comment text (over 5 MB). Nothing was loaded.");
        return out;
    }
    QFile f(file.AbsolutePath());
    if (!f.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("The file ") + file.Name() + QStringLiteral(" cannot be read.");
        return out;
    }
    // Bounds the read even if the file has grown since its length was checked.
    out.text = platform::Decode(f.read(MaxTextFile + 1), platform::Encoding::WindowsANSI);
    out.text = StraightQuotes(out.text);
    return out;
}

TermTexts GetTermComments(const platform::FolderItem& file, const QString& studentID)
{
    TermTexts out;
    if (file.IsNull() || !file.Exists() || file.Directory())
        return out;
    auto in = platform::TextInputStream::Open(file, platform::Encoding::WindowsANSI, platform::ClassFileMaxBytes);
    // Stored texts take one line each, with "!#" standing for a line break.
    const auto text = [&in] {
        return in->ReadLine().remove(QLatin1Char('"')).replace(QStringLiteral("!#"), QStringLiteral("\n"));
    };
    in->ReadLine();
    while (!in->EndOfFile()) {
        // Lines are compared one by one, not record by record; the first that equals the ID
        // without regard to case is taken.
        if (in->ReadLine().remove(QLatin1Char('"')).compare(studentID, Qt::CaseInsensitive) != 0)
            continue;
        // After the ID come two skipped lines, the opening text, one skipped line and the closing
        // text; the order of these reads is the record's layout.
        in->ReadLine();
        in->ReadLine();
        out.open = text();
        in->ReadLine();
        out.close = text();
        break;
    }
    return out;
}

QByteArray RtfFileBytes(const QByteArray& rtf)
{
    QByteArray out = rtf;
    // Leaves no straight quote in the stored bytes.
    out.replace('"', QByteArrayLiteral("\\ldblquote "));
    return out + '\r';
}

} // namespace edittext
