// Enemy ships: spawn rolls, ram, break-up, firing, chasing, dodging and lean.
#include "fakes.h"

namespace enginetests {
namespace {

// Each test starts a game in play and then writes enemy slots directly. One MoveEnemies pass can
// then be checked through the enemy arrays, the rng's draw count, the recorded draws and the
// host's sounds.
class EnemiesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartPlaying();
    }
    // Places slot j with PlaceEnemy and sets its dodge, speeds and lean; frame 5 is the level
    // lean, the one a still enemy relaxes back to.
    static void SetEnemy(int j, int x, int y, int dodge, int speedX, int speedY, int frame = 5) {
        PlaceEnemy(j, x, y);
        EnemyDodge[j] = dodge;
        EnemySpeedX[j] = speedX;
        EnemySpeedY[j] = speedY;
        EnemyFrame[j] = frame;
    }
    // Every slot but the given one holds a dodger far from the ship: it neither steers nor fires.
    static void FillAllBut(int free) {
        for (int j = 0; j < 6; ++j) {
            // With the other five of the six moving slots full, only the free one rolls for a
            // spawn, so rng counts and draws concern that slot alone.
            if (j != free) SetEnemy(j, 400, 10 + 20 * j, 3, 1, 1);
        }
    }
    struct Step {
        std::int32_t x, frame;
        bool operator==(const Step&) const = default;
    };
    // Runs n passes over a field where slot j is the only enemy, and returns its X and its
    // drawn lean after each.
    std::vector<Step> Run(int j, int n) {
        // With every draw NoSpawn, the other slots stay empty however many passes run, so only
        // slot j is drawn.
        rng.FillWith(NoSpawn);
        std::vector<Step> out;
        for (int pass = 0; pass < n; ++pass) {
            draws.Clear();
            MoveEnemies();
            const std::vector<Draw> drawn = draws.Of(Gfx().enemy1f);
            EXPECT_EQ(drawn.size(), 1u) << "pass " << pass;
            out.push_back({EnemyX[j], drawn.empty() ? 0 : drawn[0].n});
        }
        return out;
    }
};

TEST_F(EnemiesTest, AFreeSlotDrawsOnceOrFiveTimesInTheOrderChanceXSpeedYDodgeSpeedX) {
    // Each of the six free slots takes exactly one draw when its spawn chance fails; the table is
    // then compared byte for byte to show slots 6..9 untouched.
    for (int j = 0; j < 6; ++j) rng.Push(NoSpawn);
    for (int j = 6; j < 10; ++j) PlaceEnemy(j, 100, 100);  // never part of the pass
    const EnemyTable unusedSlots = Enemies;
    MoveEnemies();
    EXPECT_EQ(rng.draws, 6);
    EXPECT_EQ(std::memcmp(&Enemies, &unusedSlots, sizeof Enemies), 0);
    EXPECT_TRUE(draws.draws.empty());

    EmptyField();
    rng.Clear();
    EnemyFrame[2] = 8;
    EnemyState[2] = 4;
    // Slots 0 and 1 fail. Slot 2 passes on 0.0 and takes four more draws for X, speed Y, dodge and
    // speed X, e.g. 0.1 of X's 450 values from 10 gives 55, and 0.35 of dodge's 1..10 gives 4.
    // Slots 3 to 5 then fail, ten draws in all.
    rng.Push({NoSpawn, NoSpawn, 0.0f, 0.1f, 0.9f, 0.35f, 0.25f, NoSpawn, NoSpawn, NoSpawn});
    MoveEnemies();
    EXPECT_EQ(rng.Remaining(), 0u);
    EXPECT_EQ(rng.draws, 10);
    EXPECT_EQ(EnemyY[2], 1);
    EXPECT_EQ(EnemyX[2], 55);
    EXPECT_EQ(EnemySpeedY[2], 3);
    EXPECT_EQ(EnemyDodge[2], 4);
    EXPECT_EQ(EnemySpeedX[2], 2);
    EXPECT_EQ(EnemyState[2], 1);
    EXPECT_EQ(EnemyFrame[2], 8);  // a new enemy starts with its slot's last lean
    EXPECT_TRUE(draws.draws.empty());

    // First drawn in the next pass, one fall down.
    TurboThrust = 1;
    rng.FillWith(NoSpawn);
    MoveEnemies();
    ASSERT_EQ(draws.Of(Gfx().enemy1f).size(), 1u);
    EXPECT_EQ(draws.Of(Gfx().enemy1f)[0].y, 5);
}

TEST_F(EnemiesTest, SpawnValuesSpanTheirWholeRanges) {
    struct Case {
        float r;
        std::int32_t x, speedY, dodge, speedX;
    } cases[] = {{0.0f, 10, 1, 1, 1}, {AlmostOne(), 459, 3, 10, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        EmptyField();
        FillAllBut(0);
        rng.Clear();
        // The first 0.0 passes the spawn chance. Then 0 gives each range's low end and the float
        // just below 1 its high end: X 10..459, speed Y 1..3, dodge 1..10, speed X 1..5.
        rng.Push({0.0f, c.r, c.r, c.r, c.r});
        MoveEnemies();
        EXPECT_EQ(EnemyX[0], c.x);
        EXPECT_EQ(EnemySpeedY[0], c.speedY);
        EXPECT_EQ(EnemyDodge[0], c.dodge);
        EXPECT_EQ(EnemySpeedX[0], c.speedX);
    }
}

TEST_F(EnemiesTest, TheSpawnChanceIsOneInFiftyFour) {
    // LastPassing(54) is the largest draw that still passes. The next float up must fail, leaving
    // slot 5 free after one draw, while a pass takes the four further draws pushed after it.
    const float pass = LastPassing(54);
    for (float r : {pass, std::nextafter(pass, 1.0f)}) {
        SCOPED_TRACE(r == pass ? "last passing draw" : "first failing draw");
        EmptyField();
        FillAllBut(5);
        TurboThrust = 10;  // the turbo thrust has no part in this chance
        rng.Clear();
        rng.Push(r);
        if (r == pass) rng.Push({0.5f, 0.5f, 0.5f, 0.5f});
        MoveEnemies();
        EXPECT_EQ(rng.Remaining(), 0u);
        EXPECT_EQ(EnemyY[5], r == pass ? 1 : FreeSlot);
    }
}

// With the ship at X 200, the ram box spans X 193..231 and Y 243..281 after the fall. A ram takes
// 100 shields, frees the slot and its shot slot, resets the state to 1, plays the enemy-hit sound
// and scores nothing.
TEST_F(EnemiesTest, TheRamBoxAtItsEdgesCostsAHundredShieldsAndFreesTheSlot) {
    struct Case {
        int x, y;
        std::int32_t state;
        bool ram;
    } cases[] = {
        {192, 260, 1, false}, {193, 260, 1, true}, {231, 260, 1, true}, {232, 260, 1, false},
        {210, 242, 1, false}, {210, 243, 1, true}, {210, 281, 1, true}, {210, 282, 1, false},
        {210, 245, 1, true},  // in the fire window too: a rammed enemy does not fire
        {200, 260, 4, true},  // breaking up still rams, and its last images are not shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enemy at (" << c.x << ", " << c.y << ") after its fall, state " << c.state);
        EmptyField();
        FillAllBut(1);
        Forget();
        Shields = 100;
        // One pixel above c.y with speed Y 1, so the pass's fall brings it to c.y before the ram
        // and fire checks.
        SetEnemy(1, c.x, c.y - 1, 10, 1, 1);
        EnemyState[1] = c.state;
        MoveEnemies();
        EXPECT_EQ(Shields, c.ram ? 0 : 100);
        if (c.ram) {
            EXPECT_EQ(EnemyY[1], FreeSlot);
            EXPECT_EQ(EnemyState[1], 1);
            EXPECT_EQ(host.sounds, std::vector<int>{EnemyHitSlot});
            EXPECT_EQ(EnemyShotY[1], FreeSlot);
            EXPECT_TRUE(draws.Of(Gfx().enemy1).empty());
            EXPECT_EQ(draws.Of(Gfx().enemy1f).size(), 5u);  // only the five others
        } else {
            EXPECT_EQ(EnemyY[1], c.y);
        }
        EXPECT_EQ(rng.draws, 0) << "a slot freed in this pass waits for the next one";
        EXPECT_EQ(Score, 0);
    }
}

TEST_F(EnemiesTest, ARammedChaserStillSteersInTheSamePass) {
    SetEnemy(0, 230, 259, 1, 4, 2);  // a chaser right of ShipX + 9
    FillAllBut(0);
    // The fall to Y 261 rams it. The same pass still steps it left by its speed X of 4 to 226,
    // drops its speed Y to 1 and tilts its lean from 5 to 4.
    MoveEnemies();
    EXPECT_EQ(EnemyY[0], FreeSlot);
    EXPECT_EQ(EnemyX[0], 226);
    EXPECT_EQ(EnemySpeedY[0], 1);
    EXPECT_EQ(EnemyFrame[0], 4);
}

TEST_F(EnemiesTest, AnEnemyLeavesOnceBelowThreeHundredUndrawn) {
    struct Case {
        int y, speedY;
        std::int32_t state;
        bool stays;
    } cases[] = {{297, 3, 1, true}, {299, 3, 1, false}, {298, 3, 5, false}, {296, 3, 3, true}};
    // Y 297 falls to 300 and stays; 299 falls to 302 and leaves. A breaking-up enemy in state 5
    // also leaves past 300, while state 3 landing on 299 stays. A leaving enemy is not drawn, so
    // five draws remain.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Y " << c.y << ", state " << c.state);
        EmptyField();
        FillAllBut(2);
        Forget();
        SetEnemy(2, 20, c.y, 10, 5, c.speedY);
        EnemyState[2] = c.state;
        MoveEnemies();
        if (c.stays) {
            EXPECT_EQ(EnemyY[2], c.y + c.speedY);
            EXPECT_EQ(draws.draws.size(), 6u);
        } else {
            EXPECT_EQ(EnemyY[2], FreeSlot);
            EXPECT_EQ(EnemyState[2], 1);
            EXPECT_EQ(draws.draws.size(), 5u);
        }
    }
}

TEST_F(EnemiesTest, ABreakUpShowsImagesTwoToSixWhileFallingThenFreesTheSlot) {
    SetEnemy(3, 200, 100, 1, 5, 2);  // in the fire window and off the chase aim, had it been flying
    EnemyState[3] = 2;
    FillAllBut(3);
    // Each pass draws enemy1, not enemy1f, with an image number that starts at 2 and rises by one.
    // X holds at 200 while Y falls by 2, and after image 6 the slot and its shot slot are freed
    // without a sound.
    std::vector<Draw> seen;
    for (int pass = 0; pass < 5; ++pass) {
        draws.Clear();
        MoveEnemies();
        for (const Draw& d : draws.Of(Gfx().enemy1)) seen.push_back(d);
    }
    const platform::ImageList* e = &Gfx().enemy1;
    EXPECT_EQ(seen, (std::vector<Draw>{{e, 2, 200, 102}, {e, 3, 200, 104}, {e, 4, 200, 106}, {e, 5, 200, 108},
                                       {e, 6, 200, 110}}));
    EXPECT_EQ(EnemyY[3], FreeSlot);
    EXPECT_EQ(EnemyState[3], 1);
    EXPECT_EQ(EnemyShotY[3], FreeSlot);
    EXPECT_TRUE(host.sounds.empty());
}

TEST_F(EnemiesTest, TheFireWindowAtItsEdges) {
    struct Case {
        int x, y;
        bool fires;
    } cases[] = {{192, 240, false}, {193, 240, true}, {219, 240, true}, {220, 240, false},
                 {200, 20, true},   {200, 242, true},  {200, 282, false}};
    // Lower down the window lies inside the ram box, which frees the enemy before it can fire.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enemy at (" << c.x << ", " << c.y << ") after its fall");
        EmptyField();
        FillAllBut(4);
        Forget();
        SetEnemy(4, c.x, c.y - 1, 10, 5, 1);
        MoveEnemies();
        // The window runs over X 193..219 after the fall and covers Y 20 through 242. A shot
        // starts at (x + 6, y + 12) with the fire sound.
        if (c.fires) {
            EXPECT_EQ(EnemyShotY[4], c.y + 12);
            EXPECT_EQ(EnemyShotX[4], c.x + 6);
            EXPECT_EQ(host.sounds, std::vector<int>{EnemyFireSlot});
        } else {
            EXPECT_EQ(EnemyShotY[4], FreeSlot);
            EXPECT_TRUE(host.sounds.empty());
        }
        for (int j = 0; j < 10; ++j) {
            if (j != 4) {
                EXPECT_EQ(EnemyShotY[j], FreeSlot) << "an enemy fires only into its own slot";
            }
        }
    }
}

TEST_F(EnemiesTest, NoSecondShotWhileTheFirstFlies) {
    SetEnemy(0, 200, 100, 10, 5, 1);
    FillAllBut(0);
    // Slot 0's shot already flies, so the enemy in the fire window does not fire, and this pass
    // leaves that shot where it was.
    PlaceEnemyShot(0, 7, 280);
    MoveEnemies();
    EXPECT_EQ(EnemyShotY[0], 280);
    EXPECT_EQ(EnemyShotX[0], 7);
    EXPECT_TRUE(host.sounds.empty());
}

TEST_F(EnemiesTest, AChaserParksOnTheShipOrClosesInFromTheRight) {
    SetEnemy(0, 205, 10, 1, 5, 2);
    // With ShipX 200 the aim is 209. From 205 a step of 5 reaches 210, past the aim, and is taken
    // back, so it stays at 205 with level lean while its speed Y drops from 2 to 1.
    EXPECT_EQ(Run(0, 3), (std::vector<Step>{{205, 5}, {205, 5}, {205, 5}}));
    EXPECT_EQ(EnemySpeedY[0], 1);

    SetEnemy(0, 300, 10, 1, 3, 1);
    std::vector<std::int32_t> xs;
    for (const Step& s : Run(0, 34)) xs.push_back(s.x);
    std::vector<std::int32_t> expected;
    // From 300 it steps left by 3 through 297, 294, ... 210. At 210, past the aim, it steps to
    // 207, where each step right to 210 is taken back, so it parks there.
    for (int x = 297; x > 209; x -= 3) expected.push_back(x);
    while (expected.size() < 34) expected.push_back(207);
    EXPECT_EQ(xs, expected);
}

// A chaser aims at ShipX + 9 exactly: there its step right is taken back in the same pass,
// one pixel further right it steps left.
TEST_F(EnemiesTest, AChaserAimsAtNinePixelsRightOfTheShip) {
    ASSERT_EQ(ShipX, 200);
    struct Case {
        std::int32_t x, xAfter;
    } cases[] = {{208, 208}, {209, 209}, {210, 205}, {211, 206}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EmptyField();
        FillAllBut(0);
        SetEnemy(0, c.x, 10, 1, 5, 2);
        MoveEnemies();
        EXPECT_EQ(EnemyX[0], c.xAfter);
    }
}

TEST_F(EnemiesTest, AChaserSteersOnlyAboveTheChaseLevelAndTurnsDodgerBelowTheLowLevel) {
    struct Case {
        const char* name;
        int yAfterFall;
        std::int32_t x, dodge, speedX, speedY;
    } cases[] = {
        {"above the chase level it chases", 199, 124, 2, 4, 1},
        {"at the chase level it holds course", 200, 120, 2, 4, 2},
        {"at the low level it is still a chaser", 220, 120, 2, 4, 2},
        {"below the low level it dodges wide and fast", 221, 115, 10, 5, 3},
    };
    // Placed two pixels above with speed Y 2. At Y 199 after the fall it steps right by 4 and
    // slows to speed Y 1, and from 200 through 220 nothing changes. At 221 it becomes a dodger
    // with dodge 10, speed X 5 and speed Y 3, and slides left at once to 115, away from the ship.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyField();
        FillAllBut(0);
        SetEnemy(0, 120, c.yAfterFall - 2, 2, 4, 2);
        MoveEnemies();
        EXPECT_EQ(EnemyX[0], c.x);
        EXPECT_EQ(EnemyDodge[0], c.dodge);
        EXPECT_EQ(EnemySpeedX[0], c.speedX);
        EXPECT_EQ(EnemySpeedY[0], c.speedY);
    }
}

TEST_F(EnemiesTest, ADodgerSlidesAwayFromTheShipOnlyWithinItsRange) {
    struct Case {
        std::int32_t x, xAfter, speedYAfter;
    } cases[] = {
        {209, 212, 3}, {208, 205, 3}, {239, 242, 3}, {161, 158, 3}, {240, 240, 2}, {160, 160, 2},
    };
    // A dodger with dodge 4 moves only from 161 to 239: from 209 up it steps right by 3 and from
    // 208 down it steps left, with speed Y rising to 3 as it slides. At 160 and 240 it holds still
    // at speed Y 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EmptyField();
        FillAllBut(0);
        SetEnemy(0, c.x, 50, 4, 3, 2);
        MoveEnemies();
        EXPECT_EQ(EnemyX[0], c.xAfter);
        EXPECT_EQ(EnemySpeedY[0], c.speedYAfter);
    }
}

TEST_F(EnemiesTest, TheLeanTiltsOneStepPerFrameAndRelaxesBackToLevel) {
    SetEnemy(0, 20, 10, 1, 1, 1);  // a chaser far left of the ship, stepping right
    // Moving right, the lean counts up one per pass to 10 and stays there; moving left, it counts
    // down to 1. Standing still, it steps back toward 5 one per pass.
    std::vector<int> frames;
    for (const Step& s : Run(0, 7)) frames.push_back(s.frame);
    EXPECT_EQ(frames, (std::vector<int>{6, 7, 8, 9, 10, 10, 10}));

    EnemyDodge[0] = 3;  // now a dodger out of range: it stops
    frames.clear();
    for (const Step& s : Run(0, 6)) frames.push_back(s.frame);
    EXPECT_EQ(frames, (std::vector<int>{9, 8, 7, 6, 5, 5}));

    SetEnemy(0, 400, 10, 1, 1, 1, 5);  // stepping left
    frames.clear();
    for (const Step& s : Run(0, 6)) frames.push_back(s.frame);
    EXPECT_EQ(frames, (std::vector<int>{4, 3, 2, 1, 1, 1}));
}

TEST_F(EnemiesTest, ADodgeClampTakesTheStepsLeanBackAChaseClampKeepsIt) {
    struct Case {
        const char* name;
        std::int32_t shipX, x, dodge, frame;
        std::int32_t xAfter, frameAfter;
    } cases[] = {
        {"dodger at the right limit", 400, 448, 10, 7, 450, 6},
        {"chaser at the right limit", 450, 448, 1, 7, 450, 8},
        {"dodger at the left limit", 50, 12, 10, 3, 10, 4},
        {"chaser at the left limit", 1, 12, 1, 3, 10, 2},
    };
    // X is clamped to 10..450. A clamped dodger ends one lean step the opposite way, 7 to 6 at 450
    // and 3 to 4 at 10. A clamped chaser keeps its step's lean, 7 to 8 and 3 to 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyField();
        FillAllBut(0);
        ShipX = c.shipX;
        SetEnemy(0, c.x, 100, c.dodge, 5, 1, c.frame);
        MoveEnemies();
        EXPECT_EQ(EnemyX[0], c.xAfter);
        EXPECT_EQ(EnemyFrame[0], c.frameAfter);
    }
}

}  // namespace
}  // namespace enginetests
