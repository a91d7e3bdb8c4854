#include "game/game.h"

void EndGame() {
    // Esc or the close box inside the game-over message box may have ended the game already;
    // the ship step's own EndGame must not offer the score a second time.
    if (!GameRunning) return;
    GameRunning = VbFalse;
    Host().SetTimerInterval(0);
    Host().ShowHighScores(Score, ScoreTableTitle, Host().SettingsFilePath(), false);
    Host().SetScreenVisible(false);
    Host().SetMenuEnabled(true);
    Host().SetMenuVisible(true);
}

void AbandonGame() {
    GameRunning = VbFalse;
    Host().SetTimerInterval(0);
}
