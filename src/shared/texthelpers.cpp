#include "platform/folderitem.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/messages.h"
#include "shared/qormod.h"

using namespace platform;

namespace qormod {

QString Addquotes(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString StripQuotes(const QString& text)
{
    QString out = text;
    return out.remove(QLatin1Char('"'));
}

void checkquotes(const QString& text)
{
    QQ = InStrB(text, QStringLiteral("\""));
    if (QQ > 0)
        MsgBox(QStringLiteral("Your text in this area may NOT contain quotation marks.\n\n"
                              "They will be removed when you click on OK."));
}

// Text in memory is Unicode: the curly quotes of both code pages are the same characters
// (U+201C, U+201D), so the mapping between the code pages happens in the file streams
// and these two leave the text as it is.
QString replacequotes(const QString& text) { return text; }

QString retrievequotes(const QString& text) { return text; }

// The text as it will stand in a Windows ANSI file: characters that code page lacks are
// replaced the way the file writer replaces them.
QString CE(const QString& text) { return Decode(Encode(text, Encoding::WindowsANSI), Encoding::WindowsANSI); }

QString FillNameAndPronouns(const QString& text)
{
    const QString name = StudentUsed(WhichStudent);
    QString s = text;
    s.replace(QStringLiteral("[name]"), name, Qt::CaseSensitive);
    s.replace(QStringLiteral("[Name]"), name, Qt::CaseSensitive);
    const bool female = SameText(Sex, QStringLiteral("F"));
    static const char* const pairs[][3] = {
        {"He/She", "She", "He"},       {"he/she", "she", "he"},
        {"His/Her", "Her", "His"},     {"his/her", "her", "his"},
        {"him/her", "her", "him"},     {"himself/herself", "herself", "himself"},
        {"boy/girl", "girl", "boy"},
    };
    for (const auto& p : pairs)
        s.replace(QLatin1String(p[0]), QLatin1String(female ? p[1] : p[2]), Qt::CaseSensitive);
    return s;
}

void parse_it() { anons = FillNameAndPronouns(anons); }

// Upper-cases the character at position n (from 1); beyond the end the text is unchanged.
static QString upperAt(const QString& s, int n)
{
    if (n < 1 || n > Len(s))
        return s;
    return Left(s, n - 1) + Uppercase(Mid(s, n, 1)) + Mid(s, n + 1);
}

QString MixedCase(const QString& name)
{
    try {
        QString s = Lowercase(name);
        s = upperAt(s, 1);
        if (int p = InStr(s, QStringLiteral(" "))) {
            s = upperAt(s, p + 1);
            if (int q = InStr(p + 1, s, QStringLiteral(" ")))
                s = upperAt(s, q + 1);
        }
        if (int p = InStr(s, QStringLiteral("-")))
            s = upperAt(s, p + 1);
        if (int p = InStr(s, QStringLiteral("Mc")))
            s = upperAt(s, p + 2);
        if (int p = InStr(s, QStringLiteral("Mac")))
            s = upperAt(s, p + 3);
        if (int p = InStr(s, QStringLiteral("('")))
            s = upperAt(s, p + 2);
        if (int p = InStr(s, QStringLiteral("(")))
            s = upperAt(s, p + 1);
        return s;
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: MixedCase"), e);
        return QString();
    }
}

QString countnames()
{
    int count = 0;
    for (int i = 1; i <= StudentCount; ++i)
        if (!IsTemplateStudent(i))
            ++count;
    return QString::number(count);
}

QString StudentFilesCaption(const QString& className, int students)
{
    if (students <= 0)
        return className + QStringLiteral(": Student Files");
    return className + QStringLiteral(": ") + QString::number(students)
           + (students == 1 ? QStringLiteral(" student file") : QStringLiteral(" student files"));
}

QString StriptoVol(const QString& path)
{
    return platform::VolumeOf(path).AbsolutePath();
}

} // namespace qormod
