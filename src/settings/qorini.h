#pragma once
#include "platform/folderitem.h"
#include <QString>

// Qor.ini: the user's settings, 48 lines each read by its key, mirrored by qormod::QorProfile.
// A teacher's settings are the school's (its Qor.ini, SchoolFile), with what she changed on top.
namespace qormod {

// Reads Qor.ini into a new QorProfile, then sets District, DistrictMasterFile and SplitGrades.
// Needs QorPath. Each setting is the school's unless the teacher's file holds another value
// than the school's file held when hers was last written (kept beside it): that value is hers.
// Hers that no setting takes (an older version's misreading) is set back to the school's, and
// she is told; a line the school's file lacks gets its first-run value. The school's mistakes
// go to the system log and, once for each school file, to her in one line.
void QoriniGetItems();
// Rewrites Qor.ini from QorProfile, AlderbrookSchoolID and QorPath, and beside it the school's
// values it was made from.
void QoriniSaveItems();

// A new teacher's settings folder, made with the folders it lies in, with the school's Qor.ini
// and QorPrefs.txt; false when the folder cannot be made.
bool MakeNewTeachersSettings();
// The teacher's Qor.ini made anew from the school's (where it can be read).
void CopySchoolsQorIni();
// The school's line of the setting named ("District", "Font Name" with its section), as
// SetQorIniSetting takes it ("District=westhaven"), so a teacher's setting goes back to the
// school's; name followed by "=" when the school's file has no such setting.
QString SchoolsLine(const QString& name, const QString& section);
// The school's Qor.ini's mistakes, each by its line, in the administrator's words, or why it
// cannot be read; empty when it has none.
QString SchoolQorIniNote();

// One line of a Qor.ini changed by SetQorIniSetting, or why none was.
struct SettingChange {
    int line = 0;       // the line changed, counted from 1; 0 when nothing changed
    QString section;    // its section, "PrintOut Defaults"
    QString key;        // "Font Name=", "Setup String=="
    QString oldValue;   // what followed the key, as the program read it
    QString newValue;
    QString error;      // why nothing changed
    QString leftOut;    // the file's mistakes (the lines it could not place), in words; empty when none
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
