#pragma once

namespace app {

// Whether the command line asks for one setting to be set (--set-setting), which runs
// without a display and starts no window.
bool IsSetSettingCommand(int argc, char** argv);

// quorlane --set-setting 'Key=value' [--section 'Section'] [--program-folder]
// Sets one line of the user's Qor.ini (or of the program folder's, which new users get) and
// prints what changed; refuses, with a message and a non-zero exit code, while Quorlane runs
// for the user, and for an unknown or ambiguous key or a value its line cannot hold.
int RunSetSetting(int argc, char** argv);

} // namespace app
