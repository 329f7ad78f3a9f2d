#include "printing/batchlist.h"
#include "platform/strings.h"
#include "shared/qormod.h"

namespace printing {

bool IsTemplateRow(const QString& text)
{
    return platform::InStr(text, QStringLiteral("Template")) > 0;
}

bool TakesPart(const BatchRow& row)
{
    return (row.ticked || row.selected) && !IsTemplateRow(row.text);
}

int NextBatchRow(const QList<BatchRow>& rows, int from)
{
    for (int r = qMax(0, from); r < rows.size(); ++r)
        if (TakesPart(rows.at(r)))
            return r;
    return -1;
}

void SelectBatchStudent(int row)
{
    const QString entry = qormod::MasterList(row + 1);
    qormod::WhichStudent = static_cast<qint32>(platform::Val(platform::NthField(entry, QStringLiteral("~"), 2)));
    const qint32 w = qormod::WhichStudent;
    qormod::Student = qormod::StudentFirstname(w) + QLatin1Char(' ') + qormod::StudentSurname(w);
    qormod::Sex = qormod::StudentGender(w);
}

} // namespace printing
