#include "classfolder/esisconvert.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include <array>

using namespace platform;

namespace esis {

namespace {

bool OpensBlock(const QString& line) { return Uppercase(Left(line, 7)) == QLatin1String("STUDENT"); }

QString Field(const QStringList& fields, int n) { return n >= 1 && n <= fields.size() ? fields.at(n - 1) : QString(); }

// The days-absent and times-late lines: one or two blanks part two values.
QStringList FigureFields(const QString& line)
{
    return QString(line).replace(QStringLiteral("  "), QStringLiteral("-")).replace(QLatin1Char(' '), QLatin1Char('-')).split(QLatin1Char('-'));
}

// Every place from the first to last holds a value: a gap of three or more blanks, or a line
// that stops short, would move the values after it into other months or the other label.
bool Filled(const QStringList& fields, int last)
{
    if (fields.size() < last)
        return false;
    for (int i = 0; i < last; ++i)
        if (fields.at(i).isEmpty())
            return false;
    return true;
}

// Reads lines one at a time and can take the last one back.
class Lines {
public:
    explicit Lines(const QByteArray& bytes) : in(bytes, Encoding::WindowsANSI) {}
    bool Next(QString& line)
    {
        if (held) {
            held = false;
            line = heldLine;
            ++number;
            return true;
        }
        if (in.EndOfFile())
            return false;
        line = in.ReadLine();
        ++number;
        return true;
    }
    void Back(const QString& line)
    {
        held = true;
        heldLine = line;
        --number;
    }
    int number = 0; // of the last line read

private:
    TextInputStream in;
    bool held = false;
    QString heldLine;
};

} // namespace

Conversion ConvertLabels(const QByteArray& printout)
{
    Conversion result;
    Lines lines(printout);
    QString line;
    while (lines.Next(line)) {
        if (!OpensBlock(line))
            continue;
        const int start = lines.number;
        std::array<QString, 7> block;
        block[0] = line;
        bool cut = false;
        for (int k = 1; k < 7 && !cut; ++k) {
            if (!lines.Next(block[k])) {
                cut = true;
            } else if (OpensBlock(block[k])) {
                lines.Back(block[k]);
                cut = true;
            }
        }
        if (cut) {
            result.skipped << QStringLiteral("Line %1: the label block is incomplete.").arg(start);
            continue;
        }
        const bool two = Len(block[0]) > 30;
        const QStringList names = ReplaceAll(block[1], QStringLiteral("   "), QStringLiteral("  ")).split(QStringLiteral("  "));
        const QStringList division = block[3].split(QStringLiteral("  "));
        const QStringList absent = FigureFields(block[5]);
        const QStringList late = FigureFields(block[6]);
        for (int side = 0; side < (two ? 2 : 1); ++side) {
            const QString name = Field(names, side == 0 ? 1 : 3);
            QStringList values;
            values << Trim(NthField(name, QStringLiteral(","), 1)) << Trim(NthField(name, QStringLiteral(","), 2))
                   << Trim(Field(division, side == 0 ? 2 : 6)) << Trim(Field(division, side == 0 ? 4 : 8));
            const int first = side * 14;
            for (const QStringList* figures : {&absent, &late}) {
                for (int m = 2; m <= 11; ++m)
                    values << Field(*figures, first + m);
                values << Field(*figures, first + 14);
            }
            // The right label's places are counted from the start of the line, so a gap in
            // the left label moves them too.
            bool fits = Filled(absent, first + 14) && Filled(late, first + 14);
            for (const QString& v : values)
                fits = fits && !v.contains(QLatin1Char('"')) && !v.contains(QLatin1Char(','));
            if (!fits) {
                result.skipped << QStringLiteral("Line %1: the label of %2, %3 does not fit the eSIS layout.")
                                      .arg(start)
                                      .arg(values.at(0), values.at(1));
                continue;
            }
            const QString record = QLatin1Char('"') + values.join(QStringLiteral("\",\"")) + QLatin1Char('"');
            result.file += Encode(record, Encoding::WindowsANSI) + '\r';
            ++result.labels;
        }
    }
    return result;
}

} // namespace esis
