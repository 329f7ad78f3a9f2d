#include "text/documentfill.h"

namespace DocumentFill {

void Insert(QTextCursor& cursor, const QString& text, const std::vector<Run>& runs,
    const std::vector<qsizetype>& ends, const std::vector<QTextBlockFormat>& paragraphFormats)
{
    if (text.isEmpty())
        return;
    Q_ASSERT(!runs.empty() && runs.back().end == text.size() && paragraphFormats.size() == ends.size());
    // The document tells its layout of the change once, at the end.
    cursor.beginEditBlock();
    // Text inserted with paragraph ends in it begins each paragraph in the format of the one the
    // cursor is in: a stretch goes in whole up to an end whose paragraph takes another.
    QTextBlockFormat current = cursor.blockFormat();
    size_t end = 0;
    qsizetype from = 0;
    for (const Run& run : runs) {
        while (from < run.end) {
            while (end < ends.size() && ends[end] < run.end && paragraphFormats[end] == current)
                ++end;
            const bool other = end < ends.size() && ends[end] < run.end;
            const qsizetype stop = other ? ends[end] : run.end;
            if (stop > from)
                cursor.insertText(QString::fromRawData(text.constData() + from, stop - from), run.format);
            from = stop;
            if (other) {
                cursor.insertBlock(paragraphFormats[end], run.format);
                current = paragraphFormats[end];
                ++end;
                ++from;
            }
        }
    }
    cursor.endEditBlock();
}

} // namespace DocumentFill
