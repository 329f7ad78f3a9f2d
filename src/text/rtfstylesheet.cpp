/*
 * Reads one style sheet entry into its number, links, label and an ordered list of control words,
 * which can later be replayed through a parser.
 */
#include "text/rtfstylesheet.h"
#include "platform/textstream.h"
#include "text/rtfmodule.h"
#include "text/rtfparser.h"

using RtfModule::Is;

void RtfStylesheet::Parse(platform::BinaryStream& input)
{
    RtfModule::RtfReadGroup(
        input,
        [this](const QByteArray& word, int param) {
            if (Is(word, "s")) {
                id = param;
            } else if (Is(word, "sbasedon")) {
                sbasedon = param;
            } else if (Is(word, "snext")) {
                snext = param;
            } else {
                // Word and parameter are pushed together, since Apply pairs the two lists by
                // index.
                commands.push_back(word);
                parameters.push_back(param);
            }
        },
        [this, &input](char c) {
            if (c == ' ' || c == '\r' || c == '\n')
                return;
            // The byte just taken is the label's first, so it goes back before the label is read.
            input.Unread();
            label = platform::Decode(RtfModule::RtfParseLabel(input), platform::Encoding::WindowsANSI);
        });
}

void RtfStylesheet::Apply(RtfParser& parser) const
{
    for (size_t i = 0; i < commands.size(); ++i)
        parser.DoCommand(commands[i], parameters[i]);
}
