#pragma once
// The printed comments of one comment base topic: a numbered list under a running header,
// laid out page by page on preview pictures or the printer through the same Graphics calls.
#include <QString>
#include <QStringList>

namespace platform {
class Graphics;
}
namespace printing {
class PageSource;
}

namespace commentbase {

struct TopicPrint {
    QString base;  // the comment base's name
    QString topic; // the topic's name
    QString font = QStringLiteral("Helvetica");
    int size = 12;
    QStringList comments; // in list order
    int pageWidth = 612;
    int pageHeight = 792;
};

// "<base>  Topic: <topic>  - Page <n>".
QString TopicHeader(const TopicPrint& o, int page);

// A comment as printed: what stands before the tab (the number, and a bullet after it for a
// bulleted comment, with an emphasis marker and its bullet in front) and the text after it.
struct CommentLine {
    QString prefix;
    QString text;
};
CommentLine TopicCommentLine(int number, const QString& comment);

// Lays the topic out; gives the number of pages. A comment that does not fit in the room
// left on a page continues on the next one.
int MakeTopicPages(printing::PageSource& pages, const TopicPrint& o);

// The header of page n (2 and up), bold, through the shared table drawer, its lines a point
// of air apart. Gives how many points lower than a line height apart that set its last line.
int TopicNewPage(platform::Graphics& g, int n, const TopicPrint& o);

} // namespace commentbase
