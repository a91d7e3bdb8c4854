// Once the program is ending, the player's input still queued (an F1, a click, a close request)
// must open nothing that waits.
#pragma once

namespace toolkit {
// True for an event of the player's once the program is ending: it is dropped.
bool HeldBackForEnd(int event);
}
