#pragma once
#include "platform/folderitem.h"

// The print preferences file: the six print formats of the generic report card and the
// default format number, mirrored by the per-format arrays of qormod.
namespace qormod {

// Writes the file from the print format properties.
void SavePrefs();
// Reads the file into the print format properties (the built-in formats when there is no
// file), asks for a report page set-up while none is stored, then calls SetPrinterStrings.
void loadprefs();
// Gives the three page set-ups the set-up strings stored in QorProfile.
void SetPrinterStrings();

// The file named by QorProfile's PrintPrefsFilename: a complete path when it holds the
// separator, else a file in the settings folder.
platform::FolderItem PrintPrefsFile();
// Puts the six formats the program ships with into the print format properties.
void SetBuiltinFormats();

} // namespace qormod
