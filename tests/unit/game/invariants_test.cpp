// Whole games with random keys: the ranges that every frame must leave intact.
#include <algorithm>
#include <set>

#include "fakes.h"

namespace enginetests {
namespace {

// Which image numbers each list may be asked to draw.
class RangeChecker final : public SpriteCanvas {
public:
    // badDraws counts draws whose image number is outside the list's allowed set; total counts
    // every draw, so a run can also be checked for having drawn at all.
    int badDraws = 0;
    int total = 0;

    // Each draw goes to the back-buffer canvas first, so the frame renders as it would without the
    // checker; a bad image number is reported with its position but does not stop the frame.
    void DrawSprite(const platform::ImageList& list, int n, int x, int y) override {
        BackBufferCanvas().DrawSprite(list, n, x, y);
        ++total;
        if (!Allowed(list, n)) {
            ++badDraws;
            ADD_FAILURE() << ListName(list) << " image " << n << " drawn at (" << x << ", " << y << ")";
        }
    }

private:
    // Lists are told apart by address in the sprite store, as ListName does; any other list
    // returns false, so its draws count as bad. Gaps are deliberate: ship images 21 and 22 and
    // weapon images 5 and 6 are never allowed.
    static bool Allowed(const platform::ImageList& list, int n) {
        SpriteStore& s = frmGFX1();
        if (&list == &s.ship1) return (n >= 1 && n <= 20) || (n >= 23 && n <= 27);
        if (&list == &s.enemy1f) return n >= 1 && n <= 10;
        if (&list == &s.enemy1) return n >= 2 && n <= 6;
        if (&list == &s.Explosion1) return n >= 1 && n <= 4;
        if (&list == &s.asteroid2) return n >= 1 && n <= 30;
        if (&list == &s.weapon1) return (n >= 1 && n <= 4) || n == 7;
        if (&list == &s.misc) return n >= 1 && n <= 4;
        return false;
    }
};

class InvariantsTest : public EngineTest {
protected:
    RangeChecker ranges;

    // The checker replaces the DrawRecorder that the base SetUp installed, so draws in these tests
    // are range-checked and not recorded; the base TearDown still unsets the canvas.
    void SetUp() override {
        EngineTest::SetUp();
        SetSpriteCanvas(&ranges);
    }

    // Checks every end-of-frame range; returns false at the first breach so a run stops early.
    static bool FrameInvariantsHold(int game, int frame) {
        // The location text is built lazily, only when a check fails.
        const auto where = [&] { return testing::Message() << "game " << game << ", frame " << frame; };
        bool ok = true;
        // A failed check records the failure and clears ok instead of returning, so every breach
        // in one frame is reported before the caller stops the run.
        auto check = [&](bool holds, const char* what, std::int32_t value) {
            if (!holds) {
                ADD_FAILURE() << where() << ": " << what << " is " << value;
                ok = false;
            }
        };
        // Both stores may end a frame one below zero, but no lower and never above 100.
        check(Shields >= -1 && Shields <= 100, "Shields", Shields);
        check(WeaponEnergy >= -1 && WeaponEnergy <= 100, "WeaponEnergy", WeaponEnergy);
        check(ShipX >= 1 && ShipX <= 450, "ShipX", ShipX);
        check(ShipY == 250, "ShipY", ShipY);
        check(ShipFrame >= 1 && ShipFrame <= 20, "ShipFrame", ShipFrame);
        check(Lives >= 0 && Lives <= 8, "Lives", Lives);
        check(BonusLives >= 0 && BonusLives <= 3, "BonusLives", BonusLives);
        check(TurboThrust >= 0 && TurboThrust <= 10, "TurboThrust", TurboThrust);
        check(LeftThrust >= 0 && LeftThrust <= 20, "LeftThrust", LeftThrust);
        check(RightThrust >= 0 && RightThrust <= 20, "RightThrust", RightThrust);
        // Only three cases pass: no death (0), the value 15, or a value from 22 to 28.
        check(DeathFrame == 0 || DeathFrame == 15 || (DeathFrame >= 22 && DeathFrame <= 28), "DeathFrame",
              DeathFrame);
        // Score may never go negative and must always be a whole multiple of 10, e.g. 1230 passes
        // and 1235 fails.
        check(Score >= 0 && Score % 10 == 0, "Score", Score);
        const EnemyTable e = EmptyEnemies();
        const EnemyShotTable es = EmptyEnemyShots();
        const ExplosionTable x = EmptyExplosions();
        // Slots 6 to 9 of the enemy, enemy-shot and explosion tables must match their reset values
        // exactly after every frame, so play may touch only slots 0 to 5.
        for (int j = 6; j < 10; ++j) {
            check(EnemyY[j] == e.Y[j] && EnemyX[j] == e.X[j] && EnemyState[j] == e.State[j] &&
                      EnemyDodge[j] == e.Dodge[j] && EnemySpeedX[j] == e.SpeedX[j] && EnemyFrame[j] == e.Frame[j] &&
                      EnemySpeedY[j] == e.SpeedY[j],
                  "an enemy slot beyond 5", j);
            check(EnemyShotY[j] == es.Y[j] && EnemyShotX[j] == es.X[j], "an enemy-shot slot beyond 5", j);
            check(ExplosionY[j] == x.Y[j] && ExplosionX[j] == x.X[j] && ExplosionFrame[j] == x.Frame[j],
                  "an explosion slot beyond 5", j);
        }
        // Positions and speeds are checked only for slots that InUse reports as live, since a free
        // slot keeps its marker Y. Frames are checked in every slot, because a free slot's frame
        // must stay drawable too.
        for (int j = 0; j < 6; ++j) {
            if (InUse(AsteroidY[j])) {
                check(AsteroidY[j] >= 1 && AsteroidY[j] <= 300, "a live asteroid's Y", AsteroidY[j]);
                check(AsteroidX[j] >= 1 && AsteroidX[j] <= 450, "a live asteroid's X", AsteroidX[j]);
                check(AsteroidSpeed[j] >= 1 && AsteroidSpeed[j] <= 10, "a live asteroid's Speed", AsteroidSpeed[j]);
            }
            check(AsteroidFrame[j] >= 1 && AsteroidFrame[j] <= 30, "an asteroid's Frame", AsteroidFrame[j]);
            if (InUse(EnemyY[j])) {
                check(EnemyY[j] >= 1 && EnemyY[j] <= 300, "a live enemy's Y", EnemyY[j]);
                check(EnemyX[j] >= 10 && EnemyX[j] <= 459, "a live enemy's X", EnemyX[j]);
                check(EnemyState[j] >= 1 && EnemyState[j] <= 6, "a live enemy's State", EnemyState[j]);
                check(EnemyDodge[j] >= 1 && EnemyDodge[j] <= 10, "a live enemy's Dodge", EnemyDodge[j]);
                check(EnemySpeedX[j] >= 1 && EnemySpeedX[j] <= 5, "a live enemy's SpeedX", EnemySpeedX[j]);
                check(EnemySpeedY[j] >= 1 && EnemySpeedY[j] <= 3, "a live enemy's SpeedY", EnemySpeedY[j]);
            }
            if (InUse(EnemyShotY[j])) {
                check(EnemyShotY[j] >= 1 && EnemyShotY[j] <= 300, "a live enemy shot's Y", EnemyShotY[j]);
            }
        }
        // Player shots have only a lower bound on Y; their frame must stay in 1 to 4 in every
        // slot.
        for (int i = 0; i < 10; ++i) {
            if (InUse(ShotY[i])) check(ShotY[i] >= 1, "a live player shot's Y", ShotY[i]);
            check(ShotFrame[i] >= 1 && ShotFrame[i] <= 4, "a player shot's Frame", ShotFrame[i]);
        }
        return ok;
    }

    // Plays one game from NewGame; each frame is followed by up to two random key events.
    // Stops at game over or after maxFrames; returns the frames played.
    int PlayGame(int game, int maxFrames, std::mt19937& keys) {
        static constexpr std::int16_t Pool[] = {vk::Left, vk::Right, vk::Up, vk::Space, vk::Down, vk::S, vk::W};
        // The count taken before the game lets the check at the end expect exactly one new
        // high-score call, even after several games have added to the same record.
        const std::size_t scoresBefore = host.highScores.size();
        NewGame();
        int frame = 0;
        for (; frame < maxFrames; ++frame) {
            Timer1_Timer();
            if (!FrameInvariantsHold(game, frame)) break;
            // A zero interval is recorded when the game stops its timer, so no further frame would
            // be driven.
            if (host.timerIntervals.back() == 0) break;  // the game is over: no tick follows
            // Between zero and two key events follow a frame; each picks a key from the pool, and
            // one in four is a release. For example, keys() % 3 == 2 gives two events.
            for (int k = static_cast<int>(keys() % 3); k > 0; --k) {
                const std::int16_t key = Pool[keys() % std::size(Pool)];
                if (keys() % 4 == 0) {
                    KeyUp(key);
                } else {
                    KeyDown(key);
                }
            }
        }
        // A game cut off at maxFrames is ended here so that every game, finished or not, makes
        // exactly one high-score call.
        if (host.timerIntervals.back() != 0) EndGame();
        EXPECT_EQ(host.highScores.size(), scoresBefore + 1) << "game " << game;
        return frame;
    }
};

TEST_F(InvariantsTest, RandomKeysNeverBreakTheRangesOfAnyFrame) {
    // A fixed-seed generator replaces the scripted one, which would fail on running past its end;
    // fixed seeds for both spawns and keys make any failure repeat exactly.
    SeededRandom generator(20240611);
    SetRandomSource(&generator);
    std::mt19937 keys(7);
    int frames = 0;
    int games = 0;
    while (frames < 15000 && !HasFailure()) frames += PlayGame(games++, 3000, keys);
    // The generator is unset before it goes out of scope, so the engine is not left holding its
    // address.
    SetRandomSource(nullptr);
    EXPECT_EQ(ranges.badDraws, 0);
    EXPECT_GT(ranges.total, frames);  // every frame drew at least the ship and the status bar
}

TEST_F(InvariantsTest, AGameLeftAloneEndsThroughGameOverExactlyOnce) {
    SeededRandom generator(99);
    SetRandomSource(&generator);
    // Records from SetUp are cleared, so the expectations below count only this game's calls.
    host.ClearRecords();
    NewGame();
    int frame = 0;
    // With no keys pressed, the loop ends when GameRunning goes false; the cap of 100000 frames
    // only bounds a game that never ends.
    for (; frame < 100000 && GameRunning; ++frame) {
        Timer1_Timer();
        if (!FrameInvariantsHold(0, frame)) break;
    }
    SetRandomSource(nullptr);

    EXPECT_EQ(GameRunning, VbFalse);
    EXPECT_EQ(Lives, 0);
    // Exactly one game-over message, with score 0, since nothing ever fires.
    EXPECT_EQ(host.messages, std::vector<std::string>{"Game Over.  Score: 0"});
    ASSERT_EQ(host.highScores.size(), 1u);
    EXPECT_EQ(host.highScores[0].points, 0);
    EXPECT_EQ(host.timerIntervals.back(), 0);
    // One blit per frame played, including the frame that ended the game.
    EXPECT_EQ(host.blits.size(), static_cast<std::size_t>(frame));
    EXPECT_EQ(ranges.badDraws, 0);
}

}  // namespace
}  // namespace enginetests
