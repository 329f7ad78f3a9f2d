#pragma once
#include "text/rtfstate.h"
#include <QString>

// Anything that receives parsed RTF: Preprocess, then SetState and Write in any mixture,
// then Postprocess.
class RtfTarget {
public:
    virtual ~RtfTarget() = default;
    // The formatting of the text written after it; a copy the target may keep.
    virtual void SetState(RtfState state) = 0;
    virtual void Write(const QString& text) = 0;
    // False stops the parse before anything is read.
    virtual bool Preprocess() = 0;
    virtual bool Postprocess() = 0;
    // Replays the target's own content into another target.
    virtual void Export(RtfTarget& target) = 0;
};

// A progress bar as the reader and the styled text field move it.
class RtfProgress {
public:
    virtual ~RtfProgress() = default;
    virtual void SetMaximum(int maximum) = 0;
    virtual void SetValue(int value) = 0;
};
