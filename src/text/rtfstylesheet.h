#pragma once
#include "platform/binarystream.h"
#include <QByteArray>
#include <QString>
#include <vector>

class RtfParser;

// One entry of an RTF style sheet: a numbered, named style and its control words as read.
class RtfStylesheet {
public:
    // Reads one entry through its closing brace; the caller has read its opening brace.
    void Parse(platform::BinaryStream& input);
    // Replays the stored words through the parser's dispatch.
    void Apply(RtfParser& parser) const;

    int sbasedon = 222; // 222: no base style
    int snext = -1;
    std::vector<QByteArray> commands;
    std::vector<int> parameters;
    int id = 222;
    QString label;
};
