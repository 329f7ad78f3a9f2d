#pragma once
// The eSIS attendance label printout (attendlabel.txt) turned into eSISATTEND.dat. A label
// block starts at a line that begins with "STUDENT" and runs six lines more: names, a line
// skipped, division and grade, a line skipped, days absent, times late. A block whose
// STUDENT line is longer than 30 characters prints two labels side by side.
// eSISATTEND.dat holds one line per label of 26 quoted values joined by commas: surname,
// preferred name, division, grade, days absent September to June and their total, times
// late September to June and their total.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace esis {

struct Conversion {
    QByteArray file;     // eSISATTEND.dat, Windows ANSI, lines ended by CR
    int labels = 0;      // labels written
    QStringList skipped; // one line per label block left out because it does not fit the layout
};

// Reads the printout's bytes (Windows ANSI). A block cut short (by the end of the file or by
// the next STUDENT line) and a label whose days-absent or times-late line does not hold a
// value in every place of the layout (a gap of three or more blanks, a missing value) are
// left out and named in skipped, so no value ever lands in another month or another student.
Conversion ConvertLabels(const QByteArray& printout);

} // namespace esis
