/*
 * Builds the report line by line in an array that is enlarged ahead of need, once Reset or Load
 * has given it room.
 */
#include "overview/composition.h"

namespace overview {

void Composition::Reset()
{
    rpt = platform::Array<QString>(50);
    rptmax = 50;
    rptline = 0;
}

void Composition::RPT_Check()
{
    if (rptmax - rptline < 10) {
        rptmax += 20;
        rpt.redim(rptmax);
    }
}

void Composition::Add(const QString& line)
{
    rptline += 1;
    rpt(rptline) = line;
}

void Composition::Append(const QString& name, const QString& text, bool newPage)
{
    Add((newPage ? QStringLiteral("[n]") : QStringLiteral("[b]")) + name);
    Add(text);
    Add(QStringLiteral("EndTopic"));
    RPT_Check();
}

void Composition::Clear() { rptline = 0; }

void Composition::Load(const QStringList& lines)
{
    Reset();
    for (const QString& line : lines) {
        Add(line);
        RPT_Check();
    }
}

QStringList Composition::Lines() const
{
    QStringList lines;
    for (int n = 1; n <= rptline; ++n)
        lines.append(rpt(n));
    return lines;
}

} // namespace overview
