#pragma once
#include "platform/binarystream.h"
#include <QColor>
#include <QString>
#include <vector>

// The colour table of one RTF document; index 0 stands for RTF's default colour.
class RtfColor {
public:
    RtfColor() : c { QColor(0, 0, 0) } {}

    // Black for a number outside 1 to count.
    QColor getcolor(int number) const;
    // Reads the rest of a colour table group; always true.
    bool parse(platform::BinaryStream& input);
    int count() const { return int(c.size()) - 1; }
    int getid(const QColor& colour) const;
    void addcolor(const QColor& colour) { c.push_back(colour); }
    QString getstring() const;

    std::vector<QColor> c;
};
