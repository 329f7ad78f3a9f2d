#pragma once
#include <QList>
#include <QString>

// The batch list of the report print window: one row per student of the class, in the class
// folder window's order. A row takes part in a batch when it is ticked or selected, and a
// report template never does.
namespace printing {

struct BatchRow {
    QString text;
    bool ticked = false;
    bool selected = false;
};

bool IsTemplateRow(const QString& text);
bool TakesPart(const BatchRow& row);
// The first row from row from on that takes part; -1 when none is left.
int NextBatchRow(const QList<BatchRow>& rows, int from);

// Makes the student of batch row row (counted from 0) current: qormod::WhichStudent from
// the row's MasterList entry, qormod::Student and qormod::Sex.
void SelectBatchStudent(int row);

} // namespace printing
