#pragma once
// The comment base index Topics.txt as bytes: signature, revision, topic count, four lines
// per topic in report order (quoted name, file number, place, comment count), then one
// print flag per topic. Windows ANSI, CR line ends.
#include <QByteArray>
#include <QList>
#include <QString>

namespace topicstxt {

struct Topic {
    QString name;
    qint32 file = 0;
    qint32 seq = 0;
    qint32 count = 0;
    bool print = true;
};

struct Index {
    QString signature;
    qint32 revision = 0;
    QList<Topic> topics;
};

struct ReadResult {
    Index value;
    // Empty when the whole index was read. A number outside the 32-bit range makes the index
    // mangled: value then holds the whole topic records before the fault.
    QString error;
};

// A truncated index keeps the whole topic records it holds; an index that ends right after
// its records prints every topic's title.
ReadResult Read(const QByteArray& bytes);
// The topics in the order given, with "Quorlane 2.0" as the signature.
QByteArray Write(const Index& index);

} // namespace topicstxt
