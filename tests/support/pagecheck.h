#pragma once
// Looks at recorded pages as a reader would: no two text lines overlap (a word drawn in pieces
// of several styles, each where the one before ends, is one line), no rule or box edge
// runs through a text line, no text over a picture, no two boxes cross, every mark lies
// inside the part of the page a printer can print, no page was started only to stay empty:
// each holds something more than its own header, and no person's name is cut short with
// "…", broken after a particle ("de la / Cruz", in one text or from one onto the next line in
// its column) or set too small to read; every page after
// the first with writing holds some of it, the last at least a few lines when the page
// before has them to give. Shading is a background: text and boxes may stand on it.
//
//   RecordingGraphics g(612, 1008);
//   ... draw ...
//   qortest::ExpectPagesClear(g);
#include "recording_graphics.h"
#include <QStringList>
#include <functional>
#include <vector>

namespace qortest {

struct PageCheck {
    // The border a printer cannot print on, in points from each edge of the page.
    double margin = 12;
    // The ink of two text lines, and of a text and a picture, must stay this many points apart:
    // nearer, an accent reads as touching the descender above it.
    double clearance = 1;
    // A rule or box edge may come this many points into a text's ink (touching it); boxes
    // may reach this much (and their outline's width) into each other.
    double tolerance = 0.5;
    // Tells the drawings that make up a page's own header (a title, a page number, a logo
    // repeated on every further page). A page holding nothing but those is a fault, as is a
    // page holding nothing at all. Unset: only a page holding nothing at all is one.
    std::function<bool(const RecordingGraphics::Call&)> header = nullptr;
    // People's names (a student's, a teacher's, a principal's) as the pages should show them
    // whole, in any case: a text that holds the start of one cut off by "…" (or "...") is a
    // fault.
    QStringList names = {};
    // Other texts (a subject) the pages should show whole, as they do names, wherever their
    // lines break.
    QStringList whole = {};
    // The smallest type a name may be printed in; 0: any.
    double nameSize = 0;
    // Tells the texts of a card's writing (not its header, grades or signatures). Set, every
    // page after the first with writing holds some (a page of only a header, attendance and
    // signatures is a fault), and the last holds at least lastLines lines of it unless the
    // page before has fewer than lastLines more to give.
    std::function<bool(const RecordingGraphics::Call&)> writing = nullptr;
    int lastLines = 3;
};

// Each fault found, with its page and the texts involved; empty when the pages are clear.
// A text line is the box of its ink: its glyphs as drawn, without leading and trailing blanks.
QStringList PageFaults(const RecordingGraphics& g, const PageCheck& check = {});

// The people of a class a page is printed for, as classes have them.
struct NameSet {
    const char* name; // names a test case: "ShortNames"
    QString first, surname, common; // the student's
    QString teacher, principal, school;
    QString student() const { return first + QLatin1Char(' ') + surname; }
};

// Short names with descenders; long names (38 to 41 letters, accents above and descenders
// below); names with particles; short names whose capitals carry tall accents (Å, Ó, É),
// each on one line under a line with descenders.
const std::vector<NameSet>& NameSets();

// Fails the current test with every fault PageFaults finds.
void ExpectPagesClear(const RecordingGraphics& g, const PageCheck& check = {});

} // namespace qortest
