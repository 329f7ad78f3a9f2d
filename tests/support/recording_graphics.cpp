/*
 * Keeps what a layout draws as data instead of painting it. The drawing methods fold their
 * arguments into one common form and pass them to record, which adds the text state and page in
 * force at that moment and appends the result to calls. The query methods then walk calls in
 * drawing order.
 */
#include "recording_graphics.h"

namespace qortest {

RecordingGraphics::RecordingGraphics(int widthPoints, int heightPoints)
    : width(widthPoints), height(heightPoints)
{
}

void RecordingGraphics::record(Kind kind, const QString& text, double x, double y, double w, double h)
{
    // Filled by position, so the values must keep the order of Call's members, where strike stands
    // last, after page.
    Call c{kind, text, x, y, w, h, TextFont, TextSize, Bold, Italic, Underline, page, StrikeOut};
    calls.push_back(c);
}

void RecordingGraphics::DrawString(const QString& text, double x, double y, double wrapWidth)
{
    record(Kind::String, text, x, y, wrapWidth, 0);
}

void RecordingGraphics::DrawLine(double x1, double y1, double x2, double y2)
{
    record(Kind::Line, QString(), x1, y1, x2, y2);
}

void RecordingGraphics::DrawRect(double x, double y, double w, double h)
{
    record(Kind::Rect, QString(), x, y, w, h);
}

void RecordingGraphics::FillRect(double x, double y, double w, double h)
{
    record(Kind::FillRect, QString(), x, y, w, h);
}

void RecordingGraphics::DrawOval(double x, double y, double w, double h)
{
    record(Kind::Oval, QString(), x, y, w, h);
}

void RecordingGraphics::DrawPicture(const QImage&, double x, double y, double w, double h)
{
    record(Kind::Picture, QString(), x, y, w, h);
}

void RecordingGraphics::NextPage()
{
    // Counted up before recording, so the first NextPage of a fresh recording is stored with page
    // 2.
    ++page;
    record(Kind::NextPage, QString(), 0, 0, 0, 0);
}

QStringList RecordingGraphics::texts() const
{
    QStringList out;
    for (const Call& c : calls)
        if (c.kind == Kind::String)
            out << c.text;
    return out;
}

const RecordingGraphics::Call* RecordingGraphics::findText(const QString& text, bool contains) const
{
    for (const Call& c : calls)
        if (c.kind == Kind::String && (contains ? c.text.contains(text) : c.text == text))
            return &c;
    // A found pointer leads into calls: a later drawing call may make the vector grow and leave it
    // dangling.
    return nullptr;
}

std::vector<RecordingGraphics::Call> RecordingGraphics::ofKind(Kind kind) const
{
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

} // namespace qortest
