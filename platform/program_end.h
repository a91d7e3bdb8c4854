// Whether the program is ending: asked for from outside (a signal), so that nobody may be left
// to answer a box, and a wait for another program (a lock, say) should be short.
#pragma once

namespace platform {

// Safe to call from a signal handler.
void MarkProgramEnding();
bool ProgramEnding();

}  // namespace platform
