/*
 * Moves and draws the player's ship once a frame, choosing flight or break-up by DeathFrame. In
 * flight the hold counters roll the ship between poses 1 and 20 and slide it ten pixels a frame,
 * rolling it back toward the level pose when no arrow is held. In break-up DeathFrame walks
 * through the wreck images until a new ship starts or the game ends.
 */
#include <string>

#include "game/field.h"
#include "game/game.h"
#include "game/sprite_store.h"
#include "game/steps.h"

namespace {

constexpr std::int32_t ShipStep = 10;  // sideways pixels per frame
constexpr std::int32_t ShipLeftmost = 1;
constexpr std::int32_t LevelPose = 10;
constexpr std::int32_t LastPose = 20;
constexpr std::int32_t BreakingUp = 21;  // DeathFrame above this: the ship is being destroyed
constexpr std::int32_t LastDeathFrame = 28;
constexpr std::int32_t RespawnDeathFrame = 15;  // below the trigger's limit, so it can fire again

void Fly() {
    const bool right = RightThrust != 0;
    const bool left = LeftThrust != 0;
    if (right && !left) {
        ShipFrame += 1;
        if (ShipFrame > LastPose) ShipFrame = LastPose;
        ShipX += ShipStep;
    } else if (left && !right) {
        ShipFrame -= 1;
        if (ShipFrame < 1) ShipFrame = 1;
        ShipX -= ShipStep;
    } else if (!left && !right) {
        if (ShipFrame < LevelPose) ShipFrame += 1;
        else if (ShipFrame > LevelPose) ShipFrame -= 1;
    }
    if (ShipX < ShipLeftmost) ShipX = ShipLeftmost;
    if (ShipX > FieldRight) ShipX = FieldRight;
    DrawSprite(frmGFX1().ship1, ShipFrame, ShipX, ShipY);
}

void BreakUp() {
    DeathFrame += 1;
    // Emptying the field on every break-up frame keeps anything new from appearing while the ship
    // breaks up.
    ResetObjects();
    if (DeathFrame == LastDeathFrame) {
        // Back at 15, which is not above BreakingUp, the next frame flies again.
        DeathFrame = RespawnDeathFrame;
        Lives -= 1;
        Shields = FullStore;
        WeaponEnergy = FullStore;
        ResetObjects();
        ShipX = ShipStartX;
        ShipY = ShipStartY;
        ShipFrame = 1;
        // EndGame stops the frame timer once the message box has closed.
        if (Lives == 0) {
            // Str$ of a non-negative number: one leading blank, no separators.
            Host().MessageBox("Game Over.  Score: " + std::to_string(Score));
            EndGame();
        }
    }
    // DeathFrame is the image index: from 22 the frames draw images 23 to 27, and the frame
    // reaching 28 draws image 15 at the start position.
    DrawSprite(frmGFX1().ship1, DeathFrame, ShipX, ShipY);
}

}  // namespace

void UpdateShip() {
    if (DeathFrame > BreakingUp) BreakUp();
    else Fly();
}
