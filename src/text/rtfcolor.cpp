/*
 * Reads an RTF colour table into a vector, finds colours by number and numbers by colour, and
 * writes the table out again. Entry 0 is the default colour, so lookups and output start at 1.
 */
#include "text/rtfcolor.h"
#include "text/rtfmodule.h"

using RtfModule::Is;

QColor RtfColor::getcolor(int number) const
{
    return number >= 1 && number <= count() ? c[size_t(number)] : QColor(0, 0, 0);
}

bool RtfColor::parse(platform::BinaryStream& input)
{
    c.clear();
    // Kept across entries: a component that an entry leaves out has the value of the entry before.
    int red = 0, green = 0, blue = 0;
    // Components outside 0 to 255 are held at the nearest end.
    const auto colour = [&] {
        return QColor(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
    };
    QByteArray word;
    int param = 0;
    while (!input.EndOfFile()) {
        const char ch = static_cast<char>(input.ReadByte());
        if (ch == '{') {
            RtfModule::RtfIgnoreGroup(input);
        } else if (ch == ';') {
            // In ";\red255;" the first semicolon comes before any component and stores black at
            // index 0; the second stores red at 1.
            c.push_back(colour());
        } else if (ch == '}') {
            c.push_back(colour());
            break;
        } else if (ch == '\\') {
            RtfModule::RtfParseCommand(input, word, param);
            if (Is(word, "red"))
                red = param;
            else if (Is(word, "green"))
                green = param;
            else if (Is(word, "blue"))
                blue = param;
        }
    }
    // A table that ended before any entry still keeps its placeholder.
    if (c.empty())
        c.push_back(QColor(0, 0, 0));
    return true;
}

int RtfColor::getid(const QColor& colour) const
{
    // Starting at 1 leaves 0 to mean "not in the table" as well; of equal entries the first wins.
    for (size_t i = 1; i < c.size(); ++i)
        if (c[i] == colour)
            return int(i);
    return 0;
}

QString RtfColor::getstring() const
{
    // This semicolon writes entry 0 without components, so later colours keep their numbers when
    // read back.
    QString s = QStringLiteral("{\\colortbl;");
    for (size_t i = 1; i < c.size(); ++i)
        s += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c[i].red()).arg(c[i].green()).arg(c[i].blue());
    return s + QStringLiteral("}");
}
