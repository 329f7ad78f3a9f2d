// The words of RtfParser for text that stands apart from the flow: the text of text boxes, the
// rows of nested tables, and fields written without a result.
#include "platform/clock.h"
#include "text/rtfmodule.h"
#include "text/rtfparser.h"
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

using RtfModule::Is;

namespace {

// A date-time picture ("\@") as the field's writer means it, in the toolkit's letters: the
// same but for the 12-hour clock's mark.
QString pictureFormat(QString picture)
{
    picture.replace(QStringLiteral("AM/PM"), QStringLiteral("AP"), Qt::CaseSensitive);
    picture.replace(QStringLiteral("am/pm"), QStringLiteral("ap"), Qt::CaseInsensitive);
    return picture;
}

// What a field without a result shows: the date or time of a date or time field, fixed now,
// or the date the text was made, saved or printed where its information gives it; nothing for
// any other.
QString fieldText(const QString& instruction, const QHash<QByteArray, QDateTime>& documentDates)
{
    static const QRegularExpression parts(
        QStringLiteral(R"re(^\s*(\w+)(?:.*?\\@\s*(?:"([^"]*)"|(\S+)))?)re"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = parts.match(instruction);
    if (!match.hasMatch())
        return QString();
    const QString name = match.captured(1).toUpper();
    static const QHash<QString, QByteArray> documentDate = {{QStringLiteral("CREATEDATE"), "creatim"},
                                                             {QStringLiteral("SAVEDATE"), "revtim"},
                                                             {QStringLiteral("PRINTDATE"), "printim"}};
    const bool ofDocument = documentDate.contains(name);
    if (ofDocument && !documentDates.contains(documentDate.value(name)))
        return QString();
    const bool date = ofDocument || name == QLatin1String("DATE");
    if (!date && name != QLatin1String("TIME"))
        return QString();
    const QString picture = match.captured(2).isEmpty() ? match.captured(3) : match.captured(2);
    // Without a picture, in the forms read alike in every language.
    const QString format = !picture.isEmpty() ? pictureFormat(picture)
                           : date             ? QStringLiteral("yyyy-MM-dd")
                                              : QStringLiteral("HH:mm");
    const QDateTime when =
        ofDocument ? documentDates.value(documentDate.value(name)) : QDateTime(platform::Today(), QTime::currentTime());
    return QLocale::c().toString(when, format);
}

} // namespace

bool RtfParser::StandApart(const QByteArray& word)
{
    switch (word.isEmpty() ? 0 : word[0] | 0x20) {
    case 's':
        if (Is(word, "shp")) {
            shapeRead = false;
        } else if (Is(word, "shpinst")) {
            shapeRead = true;
        } else if (Is(word, "shprslt")) {
            // The picture or text a reader without shapes shows in place of the shape read.
            if (shapeRead)
                SkipGroup();
        } else if (Is(word, "shptxt")) {
            BeginBox();
        } else if (Is(word, "sp")) {
            SkipGroup(); // a shape's property, its name and value
        } else {
            return false;
        }
        return true;
    case 'd':
        if (!Is(word, "dptxbxtext"))
            return false;
        BeginBox();
        return true;
    case 'n':
        if (Is(word, "nonesttables")) {
            SkipGroup(); // what a reader without nested tables shows in place of them
        } else if (Is(word, "nestrow")) {
            pendingCell = pendingCellBreak = inTable = false;
            Write(QStringLiteral("\r"));
            nestedRowEnded = true;
        } else {
            return false;
        }
        return true;
    case 'r':
        // The row of the outer table ends right after its nested table's row: its paragraph
        // has ended there.
        if (!nestedRowEnded || !Is(word, "row"))
            return false;
        pendingCell = pendingCellBreak = inTable = false;
        return true;
    case 'f':
        if (!Is(word, "fldinst"))
            return false;
        ReadFieldInstruction();
        return true;
    default:
        return false;
    }
}

void RtfParser::BeginBox()
{
    if (boxDepth > 0)
        return;
    boxDepth = depth;
    boxBreak = true;
}

void RtfParser::ReadFieldInstruction()
{
    QString instruction;
    const auto symbol = [&](const QByteArray& word, int) {
        if (word.size() == 1 && !RtfModule::RtfIsAlpha(word[0]))
            instruction += QChar::fromLatin1(word[0]); // "\\" before a switch, an escaped brace
    };
    RtfModule::RtfReadGroup(Input(), symbol, [&](char c) { instruction += QChar::fromLatin1(c); });
    // Its closing brace was read with it: the group's formatting ends there.
    Pop();
    handed = false;
    const QByteArrayView rest = Input().Rest();
    qsizetype at = 0;
    while (at < rest.size() && (rest[at] == ' ' || rest[at] == '\r' || rest[at] == '\n'))
        ++at;
    if (at >= rest.size() || rest[at] == '}')
        Write(fieldText(instruction, documentDates));
}
