#pragma once
#include <fontconfig/fontconfig.h>

namespace platform {

// Reads the system's font configuration and makes it the one the program's fonts come from.
// A face the system has both in Type 1 and in an outline format of its own (as the URW faces
// behind Helvetica, Times and Courier are) is taken in that format: among faces alike Qt
// takes the one it listed first, which is the Type 1 one, slower to open and to draw.
void LoadFontConfiguration();

// Leaves out of a configuration's fonts each Type 1 face that the configuration also has, by
// the same PostScript name, in an outline format other than Type 1; returns how many it left
// out.
int LeaveOutType1Twins(FcConfig* config);

} // namespace platform
