#pragma once
#include "platform/folderitem.h"
#include <QString>

// Qor.ini: the user's settings, 48 lines read by position, mirrored by qormod::QorProfile.
namespace qormod {

// Reads Qor.ini into a new QorProfile (first-run values, and the file written, when there is
// none; a line the file lacks gets its first-run value), then sets District,
// DistrictMasterFile and SplitGrades. Needs QorPath.
void QoriniGetItems();
// Rewrites Qor.ini from QorProfile, AlderbrookSchoolID and QorPath.
void QoriniSaveItems();

// One line of a Qor.ini changed by SetQorIniSetting, or why none was.
struct SettingChange {
    int line = 0;       // the line changed, counted from 1; 0 when nothing changed
    QString section;    // its section, "PrintOut Defaults"
    QString key;        // "Font Name=", "Setup String=="
    QString oldValue;   // what followed the key, as the program read it
    QString newValue;
    QString error;      // why nothing changed
    QString leftOut;    // the lines of the file Quorlane could not place, in the start-up's words
};

// Sets one setting of the Qor.ini file, given as its line is to read ("Name=Ray & Bo"): the
// key, up to its "=" ("==" for a page set-up), matched without regard to case; section names
// the section of the line where a key stands twice ("Font Name=", "Font Size="). The file is
// written as the program writes it, every other setting as the program reads it. A key that
// is unknown or ambiguous, or a value its line cannot hold as given, changes nothing. Throws
// when the file cannot be read or written.
SettingChange SetQorIniSetting(const platform::FolderItem& file, const QString& setting, const QString& section);

// Where Qor.ini lives: "Quorlane4" in the preferences folder.
platform::FolderItem QorIniFile();

} // namespace qormod
