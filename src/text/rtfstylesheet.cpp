#include "text/rtfstylesheet.h"
#include "platform/textstream.h"
#include "text/rtfmodule.h"
#include "text/rtfparser.h"

using RtfModule::Is;

void RtfStylesheet::Parse(platform::BinaryStream& input)
{
    qint64 level = 1;
    QByteArray word;
    int param = 0;
    while (!input.EndOfFile()) {
        const char c = static_cast<char>(input.ReadByte());
        if (c == '{') {
            ++level;
        } else if (c == '}') {
            --level;
        } else if (c == '\\') {
            RtfModule::RtfParseCommand(input, word, param);
            if (Is(word, "s")) {
                id = param;
            } else if (Is(word, "sbasedon")) {
                sbasedon = param;
            } else if (Is(word, "snext")) {
                snext = param;
            } else if (word == "*") {
                RtfModule::RtfIgnoreGroup(input);
                --level;
            } else {
                commands.push_back(word);
                parameters.push_back(param);
            }
        } else if (c != ' ' && c != '\r' && c != '\n') {
            input.Unread();
            label = platform::Decode(RtfModule::RtfParseLabel(input), platform::Encoding::WindowsANSI);
        }
        if (level == 0)
            return;
    }
}

void RtfStylesheet::Apply(RtfParser& parser) const
{
    for (size_t i = 0; i < commands.size(); ++i)
        parser.DoCommand(commands[i], parameters[i]);
}
