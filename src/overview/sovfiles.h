#pragma once
// The files of an overview folder, on bytes: the topic list OList.sov, the topic texts
// named by number ("12.sov") and the saved report Report.sov. All Windows ANSI, each line
// ended by one CR; readers take CR, LF or CR LF.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace overview {

// One entry of OList.sov: a topic's name and the number that names its text file. An entry
// with an empty name is a deleted topic.
struct OListEntry {
    QString name;
    qint32 file = 0;
    bool operator==(const OListEntry& other) const = default;
};

// The signature line; it is written but never checked on reading.
inline const QString OListSignature = QStringLiteral("QorOverview");

// Line 1 is passed over; then pairs of lines: the name (every double quote removed) and the
// file number (the number the line begins with, 0 when none; 0 when the file ends after a
// name line).
QList<OListEntry> ReadOList(const QByteArray& bytes);
// The signature, then each entry's quoted name and number; entries with an empty name only
// when withDeleted.
QByteArray WriteOList(const QList<OListEntry>& entries, bool withDeleted);

// A topic text: the lines joined by CR, every double quote removed, one final CR removed.
QString ReadTopicText(const QByteArray& bytes);
// The text in double quotes with no line end after it; line breaks become CR.
QByteArray WriteTopicText(const QString& text);
// A topic file longer than these two quotes holds text.
inline constexpr qint64 EmptyTopicBytes = 2;

// Report.sov: one composition line per file line, every double quote removed.
QStringList ReadReport(const QByteArray& bytes);
// Each line in double quotes on a line of its own; a line holding line breaks runs over
// several file lines and so reads back as several lines.
QByteArray WriteReport(const QStringList& lines);

} // namespace overview
