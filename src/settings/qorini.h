#pragma once
#include "platform/folderitem.h"

// Qor.ini: the user's settings, 48 lines read by position, mirrored by qormod::QorProfile.
namespace qormod {

// Reads Qor.ini into a new QorProfile (first-run values, and the file written, when there is
// none; a line the file lacks gets its first-run value), then sets District,
// DistrictMasterFile and SplitGrades. Needs QorPath.
void QoriniGetItems();
// Rewrites Qor.ini from QorProfile, AlderbrookSchoolID and QorPath.
void QoriniSaveItems();

// Where Qor.ini lives: "Quorlane4" in the preferences folder.
platform::FolderItem QorIniFile();

} // namespace qormod
