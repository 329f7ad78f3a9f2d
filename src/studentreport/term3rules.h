#pragma once
// The district rules of the report window's Term 3 button, its PSR marker and the grade
// button: what the set-up for a student gives them, and how the Term 3 button relabels
// itself after the PSR chooser. They read the class settings and PSR values of qormod.
#include <QString>

namespace studentreport {

// The PSR marker around the Term 3 button: its neutral grey frame, red for Term 3 data
// still to be entered, hidden when the data are complete; Unchanged keeps its look.
enum class Marker { Neutral, Missing, Hidden, Unchanged };

struct ReportButtons {
    QString term3Caption = QStringLiteral("PSR Comment - Term 3");
    bool term3Enabled = false;
    bool gradesVisible = false;
    bool gradesEnabled = true;
    Marker marker = Marker::Neutral;
    bool specialPrograms = false; // the division and teacher fields are shown
};

// The set-up rules for the student or template held in qormod, applied to the buttons as
// they stand (a rule that does not apply leaves a value as it was).
void ApplySetupRules(ReportButtons& b);

// After the PSR chooser: the new caption (unchanged when empty) and the marker's look.
struct Term3Label {
    QString caption;
    Marker marker = Marker::Unchanged;
};
Term3Label Term3Relabel();

} // namespace studentreport
