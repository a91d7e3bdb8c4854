// The one hook through which FLTK hands every event to the windows; each of its steps has a
// file of its own. Installed once, before the first window shows.
#pragma once

namespace toolkit {
void InstallEventHook();
}
