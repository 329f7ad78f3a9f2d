#pragma once

// Custom.txt: the custom report settings of the open class, 22 numbered items
// (label line, value line), mirrored by the Custom... properties of qormod.
namespace qormod {

// Writes Custom.txt of the class QorClass in ClassPath. An empty CommentStyle becomes "Para".
void SaveCustomPrefs();
// Reads Custom.txt of the open class into the properties; a previous-version file
// (AutoConverttoQor4 "Convert") has ten subjects and no class password.
void LoadCustomPrefs();

} // namespace qormod
