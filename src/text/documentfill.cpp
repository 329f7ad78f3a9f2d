#include "text/documentfill.h"
#include <QTextDocument>

namespace DocumentFill {

void Insert(QTextCursor& cursor, const QString& text, const std::vector<Run>& runs,
    const std::vector<qsizetype>& ends, const std::vector<QTextBlockFormat>& paragraphFormats)
{
    if (text.isEmpty())
        return;
    Q_ASSERT(!runs.empty() && runs.back().end == text.size() && paragraphFormats.size() == ends.size());
    // The document tells its layout of the change once, at the end.
    cursor.beginEditBlock();
    size_t end = 0;
    qsizetype from = 0;
    for (const Run& run : runs) {
        while (from < run.end) {
            const bool paragraph = end < ends.size() && ends[end] < run.end;
            const qsizetype stop = paragraph ? ends[end] : run.end;
            if (stop > from)
                cursor.insertText(text.sliced(from, stop - from), run.format);
            from = stop;
            if (paragraph) {
                cursor.insertBlock(paragraphFormats[end], run.format);
                ++end;
                ++from;
            }
        }
    }
    cursor.endEditBlock();
}

} // namespace DocumentFill
