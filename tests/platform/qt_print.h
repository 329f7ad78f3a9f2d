/*
 * Overloads GoogleTest finds by argument type; lists print each item in quotes, while byte arrays
 * are percent-encoded except for spaces, so a carriage return shows as %0D.
 */
#pragma once
// Shows Qt strings as text in failure messages.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

static inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
static inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (const QString& s : l)
        *os << " \"" << s.toStdString() << '"';
    *os << " }";
}
static inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toPercentEncoding(" ").toStdString() << '"'; }
