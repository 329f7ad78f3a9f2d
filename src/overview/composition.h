#pragma once
// The overview report as the report window composes it: lines from index 1 to rptline, three
// per topic (its title, "[b]" or "[n]" and the name; its text; "EndTopic").
#include "platform/array.h"
#include <QString>
#include <QStringList>

namespace overview {

class Composition {
public:
    platform::Array<QString> rpt = platform::Array<QString>(0);
    qint32 rptline = 0;
    qint32 rptmax = 0;

    // Empty, with room for 50 lines.
    void Reset();
    // Keeps at least 10 spare places above rptline, growing by 20.
    void RPT_Check();
    // Appends one topic; newPage starts it on a page of its own.
    void Append(const QString& name, const QString& text, bool newPage);
    // No lines in use; the old ones stay as spare places.
    void Clear();
    // Replaces every line with lines, as read from a saved report.
    void Load(const QStringList& lines);
    // Lines 1 to rptline.
    QStringList Lines() const;

private:
    void Add(const QString& line);
};

} // namespace overview
