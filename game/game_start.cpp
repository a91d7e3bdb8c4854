/*
 * Switches the window from menu to game screen, resets lives and score and starts the frame timer;
 * the next frame's InitGame does the rest.
 */
#include "game/game.h"

void NewGame() {
    Host().SetMenuVisible(false);
    Host().SetMenuEnabled(false);
    Host().SetScreenVisible(true);
    Host().PlaySound(ClickSlot);
    NewGamePending = 1;
    Lives = 5;
    Score = 0;
    GameRunning = VbTrue;
    Host().SetTimerInterval(Host().SliderValue());
}
