#pragma once

namespace platform {

// The window's thread alone shows messages, sets the cursor and changes the module's state; a
// job beside it hands values back instead. True on that thread, and where there is no
// application object yet.
bool OnWindowThread();
// For the layers that reach the screen: false, with a critical message naming what was called,
// when a thread beside the window calls them; the caller then leaves the screen alone.
bool RequireWindowThread(const char* what);

} // namespace platform
