// The engine's seams: its host, filled with the main window, the Preferences slider, the sound
// slots and the high-score table; the clock-seeded generator; the back buffer for its sprites.
#pragma once

void ConnectGameToWindows();
