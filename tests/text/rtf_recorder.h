#pragma once
// A target that records what the RTF reader hands it.
#include "text/rtfparser.h"
#include <QStringList>
#include <vector>

struct RtfRecorder : RtfTarget {
    QStringList events; // "pre", "state", "write:<text>", "post"
    std::vector<RtfState> states;
    QString text;
    bool acceptPreprocess = true;

    void SetState(RtfState state) override
    {
        events << QStringLiteral("state");
        states.push_back(std::move(state));
    }
    void Write(const QString& t) override
    {
        events << QStringLiteral("write:") + t;
        text += t;
    }
    bool Preprocess() override
    {
        events << QStringLiteral("pre");
        return acceptPreprocess;
    }
    bool Postprocess() override
    {
        events << QStringLiteral("post");
        return true;
    }
    void Export(RtfTarget&) override {}
    int count(const QString& event) const { return int(events.count(event)); }
};

// A parser whose protected parts tests may reach.
struct OpenParser : RtfParser {
    using RtfParser::currenttarget;
    using RtfParser::defaultfontid;
    using RtfParser::input;
    using RtfParser::rtfversion;
};

// Parses bytes with a fresh parser; the parser stays for inspection.
struct Parsed {
    OpenParser parser;
    RtfRecorder target;
    platform::BinaryStream stream;
    explicit Parsed(const QByteArray& rtf) : stream(rtf) { parser.Parse(stream, target); }
    const RtfState& state() const { return parser.CurrentState(); }
};
