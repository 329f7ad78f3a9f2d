#pragma once

namespace app {

// Whether the command line is one for the command that sets one setting (or says the version
// or the options): the window program has no option of its own and Qt's are written with one
// dash (-style), so any option of two dashes (--set-setting, --section, --version, a mistyped
// one), -v or -h runs the command, without a display and starting no window.
bool IsSetSettingCommand(int argc, char** argv);

// quorlane --set-setting 'Key=value' [--section 'Section'] [--program-folder]
// quorlane --school-value 'Key' [--section 'Section']
// quorlane --check-settings
// Sets one line of the user's Qor.ini (or the school's, which new users get), or with
// DataFolder= the first line of the user's or the school's DataFolder.txt (the school's only
// with a folder of each teacher's own), and prints what changed; refuses, with a message and a non-zero exit code, while Quorlane runs
// for the user, and for an unknown or ambiguous key or a value its line cannot hold; a command
// line it cannot read exits with 2. A user who never started gets her settings made first, as
// her first start would make them. --school-value sets the user's own setting to the school's
// value; --check-settings says the school's Qor.ini's mistakes (1 when it has any).
int RunSetSetting(int argc, char** argv);

} // namespace app
