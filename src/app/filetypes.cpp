/*
 * Keeps one list of file types for the whole program and turns a choice of them into the filter
 * text of a file dialog. Types enter the list through Register, which lets each name in once.
 * Filter registers what it is given as well, so it does not depend on _Initialize having run.
 */
#include "app/filetypes.h"
#include <QStringList>

namespace FileTypes {

namespace {

QList<FileType>& Table()
{
    static QList<FileType> table;
    return table;
}

// The first type under a name stays: a later one is dropped even if its extensions differ, so
// running _Initialize again changes nothing.
void Register(const FileType& type)
{
    if (!IsRegistered(type.Name))
        Table().append(type);
}

} // namespace

void _Initialize()
{
    Register({QStringLiteral("Qor2Data"), QStringLiteral(".txt;.stu"), QStringLiteral("TEXT"), QStringLiteral("Qor2")});
    Register(TextPlain());
    Register({QStringLiteral("quorlane"), QString(), QStringLiteral("APPL"), QStringLiteral("Qor2")});
    Register({QStringLiteral("selfupdater/downloadfile"), QString(), QStringLiteral("????"), QStringLiteral("????")});
    Register(RTFfile());
}

const FileType& TextPlain()
{
    static const FileType type{QStringLiteral("text/plain"), QStringLiteral(".asc;.ascii;.text;.txt"),
                               QStringLiteral("TEXT"), QStringLiteral("ttxt")};
    return type;
}

const FileType& RTFfile()
{
    static const FileType type{QStringLiteral("RTFfile"), QStringLiteral(".rtf"), QStringLiteral("RTF"),
                               QStringLiteral("R*ch")};
    return type;
}

bool IsRegistered(const QString& name)
{
    for (const FileType& type : Table())
        if (type.Name == name)
            return true;
    return false;
}

// RTFfile alone gives "RTFfile (*.rtf *.RTF)". A type without extensions adds its name but no
// pattern; with no pattern at all the filter ends in "(*)", which matches every file.
QString Filter(const QList<FileType>& types)
{
    QStringList names;
    QStringList patterns;
    for (const FileType& type : types) {
        Register(type);
        names.append(type.Name);
        for (const QString& extension : type.Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // File names may carry the extension in either case.
            for (const QString& form : {extension.toLower(), extension.toUpper()}) {
                const QString pattern = QLatin1Char('*') + form;
                if (!patterns.contains(pattern))
                    patterns.append(pattern);
            }
        }
    }
    const QString joined = names.join(QLatin1Char(';'));
    return patterns.isEmpty() ? joined + QStringLiteral(" (*)") : joined + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace FileTypes
