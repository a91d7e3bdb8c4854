// The reset routines: what a new game and a wiped field start from.
#include "fakes.h"

#include <cstring>
#include <set>
#include <span>
#include <string>

namespace enginetests {
namespace {

// The base fixture's SetUp gives each test the program-start state with the fakes installed.
class PlayStateTest : public EngineTest {};

// All five tables are compared byte for byte against freshly built empty ones.
void ExpectEmpty(const Tables& t) {
    const Tables empty{EmptyPlayerShots(), EmptyEnemies(), EmptyEnemyShots(), EmptyExplosions(), EmptyAsteroids()};
    EXPECT_TRUE(t == empty);
}

// The reset value of every column, as the game's design gives it: -100 marks a free slot.
TEST(EmptyTables, HoldTheirResetValueInEverySlot) {
    const PlayerShotTable shots = EmptyPlayerShots();
    const EnemyTable enemies = EmptyEnemies();
    const EnemyShotTable enemyShots = EmptyEnemyShots();
    const ExplosionTable explosions = EmptyExplosions();
    const AsteroidTable asteroids = EmptyAsteroids();
    // A span over each column lets one loop check every slot of all nineteen columns against its
    // reset value.
    const struct Column {
        const char* name;
        std::span<const std::int32_t> slots;
        std::int32_t value;
    } columns[] = {
        {"ShotY", shots.Y, -100},          {"ShotX", shots.X, 1},
        {"ShotFrame", shots.Frame, 1},     {"EnemyY", enemies.Y, -100},
        {"EnemyX", enemies.X, 1},          {"EnemyState", enemies.State, 1},
        {"EnemyDodge", enemies.Dodge, 1},  {"EnemySpeedX", enemies.SpeedX, 1},
        {"EnemyFrame", enemies.Frame, 5},  {"EnemySpeedY", enemies.SpeedY, 1},
        {"EnemyShotY", enemyShots.Y, -100}, {"EnemyShotX", enemyShots.X, 1},
        {"ExplosionY", explosions.Y, -100}, {"ExplosionX", explosions.X, 1},
        {"ExplosionFrame", explosions.Frame, 1}, {"AsteroidY", asteroids.Y, -100},
        {"AsteroidX", asteroids.X, 20},    {"AsteroidSpeed", asteroids.Speed, 1},
        {"AsteroidFrame", asteroids.Frame, 1},
    };
    for (const Column& c : columns) {
        // The trace names the failing column in each failure message.
        SCOPED_TRACE(c.name);
        for (const std::int32_t v : c.slots) EXPECT_EQ(v, c.value);
    }
    // Four of the tables hold 10 slots each, and the asteroid table holds 6.
    EXPECT_EQ(std::size(shots.Y), 10u);
    EXPECT_EQ(std::size(enemies.Y), 10u);
    EXPECT_EQ(std::size(enemyShots.Y), 10u);
    EXPECT_EQ(std::size(explosions.Y), 10u);
    EXPECT_EQ(std::size(asteroids.Y), 6u);
}

// The state as the program comes up, taken before the first test changes it.
class ProgramStartState : public ::testing::Environment {
public:
    // The environment runs its SetUp before the first test. Under repeated runs it runs again, so
    // the flag keeps the first snapshot, taken before any fixture has reset or changed the state.
    void SetUp() override {
        if (taken) return;
        variables = PlayState::Now();
        tables = Tables::Now();
        taken = true;
    }
    static inline bool taken = false;
    static inline PlayState variables;
    static inline Tables tables;
};
// Registration happens during static initialisation, before any test runs; Google Test takes
// ownership of the environment.
[[maybe_unused]] ::testing::Environment* const programStart =
    ::testing::AddGlobalTestEnvironment(new ProgramStartState);

TEST(ProgramStart, HasEveryVariableZeroAndEveryTableBuilt) {
    ASSERT_TRUE(ProgramStartState::taken);
    // Every play-state variable must start at zero, which is what a default PlayState holds.
    EXPECT_TRUE(ProgramStartState::variables == PlayState{});
    ExpectEmpty(ProgramStartState::tables);
}

TEST_F(PlayStateTest, InitGameLeavesNoVariableAndNoTableOutOfItsReset) {
    // Every variable at a value no reset gives, every table scrambled; a variable added to the
    // list is reset by InitGame or named here as kept across games.
    constexpr std::int16_t Untouched = 77;
    // These four variables must keep their value across InitGame; every other one must be reset.
    const std::set<std::string> kept = {"GameRunning", "Score", "Lives", "GunSide"};
// Every variable gets 77, a value no reset gives, so one left untouched still reads 77 afterwards.
#define PLAY_STATE_UNTOUCHED(type, name) name = Untouched;
    PLAY_STATE_VARIABLES(PLAY_STATE_UNTOUCHED)
#undef PLAY_STATE_UNTOUCHED
    std::memset(&PlayerShots, 0x5A, sizeof PlayerShots);
    std::memset(&Enemies, 0x5A, sizeof Enemies);
    std::memset(&EnemyShots, 0x5A, sizeof EnemyShots);
    std::memset(&Explosions, 0x5A, sizeof Explosions);
    std::memset(&Asteroids, 0x5A, sizeof Asteroids);

    InitGame();

// For each variable, it must still be 77 exactly when it is in the kept set; the message names the
// variable and the way it went wrong.
#define PLAY_STATE_EXPECT_RESET(type, name) \
    EXPECT_EQ(name == Untouched, kept.count(#name) == 1) << #name << (kept.count(#name) ? " reset" : " not reset");
    PLAY_STATE_VARIABLES(PLAY_STATE_EXPECT_RESET)
#undef PLAY_STATE_EXPECT_RESET
    ExpectEmpty(Tables::Now());
}

TEST_F(PlayStateTest, InitGameResetsShipStoresAndTablesAndKeepsScoreLivesGunSide) {
    Score = 1234;
    Lives = 3;
    GameRunning = VbTrue;
    GunSide = 1;
    NewGamePending = 1;
    DeathFrame = 25;
    BonusLives = 2;
    ShipX = 7;
    ShipY = 9;
    ShipFrame = 17;
    ShotSpeed = 3;
    Shields = -1;
    WeaponEnergy = 4;
    TurboThrust = 8;
    LeftThrust = 12;
    RightThrust = 20;
    // Each table gets a slot off its reset values, so the empty-table check below shows each one
    // was reset.
    PlaceShot(9, 50, 60, 4);
    PlaceAsteroid(5, 10, 20, 3, 30);
    PlaceEnemy(3, 30, 40, 4);
    EnemyFrame[3] = 9;
    PlaceEnemyShot(2, 1, 2);
    PlaceExplosion(1, 5, 5, 5);

    InitGame();

    EXPECT_EQ(DeathFrame, 0);
    EXPECT_EQ(BonusLives, 0);
    EXPECT_EQ(ShipX, 200);
    EXPECT_EQ(ShipY, 250);
    EXPECT_EQ(ShipFrame, 1);
    EXPECT_EQ(ShotSpeed, 15);
    EXPECT_EQ(Shields, 100);
    EXPECT_EQ(WeaponEnergy, 100);
    EXPECT_EQ(NewGamePending, 0);
    EXPECT_EQ(TurboThrust, 0);
    EXPECT_EQ(LeftThrust, 0);
    EXPECT_EQ(RightThrust, 0);
    ExpectEmpty(Tables::Now());

    EXPECT_EQ(Score, 1234);
    EXPECT_EQ(Lives, 3);
    EXPECT_EQ(GameRunning, VbTrue);
    EXPECT_EQ(GunSide, 1);
}

TEST_F(PlayStateTest, InitGameReseedsPumpsSetsTheTimerAndOnlyThenClearsTheRequestAndThrusts) {
    GameRunning = VbTrue;
    NewGamePending = 1;
    LeftThrust = 3;
    host.slider = 42;
    int reseedsAtPump = -1;
    // The reseed count is captured at pump time, to show the reseed happened before the pump.
    host.onPump = [&] { reseedsAtPump = rng.reseeds; };
    std::vector<std::int32_t> atTimer;
    // NewGamePending and LeftThrust are captured when the timer is set, to show both are still
    // unchanged (1 and 3) at that point.
    host.onTimer = [&] { atTimer = {NewGamePending, LeftThrust}; };

    InitGame();

    EXPECT_EQ(rng.reseeds, 1);
    EXPECT_EQ(reseedsAtPump, 1);
    EXPECT_EQ(rng.draws, 0);
    // The host sees exactly a pump and then a timer interval taken from the slider value, 42.
    EXPECT_EQ(host.log, (std::vector<std::string>{"pump", "timer 42"}));
    EXPECT_EQ(atTimer, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(NewGamePending, 0);
    EXPECT_EQ(LeftThrust, 0);
}

TEST_F(PlayStateTest, InsideThePumpTheStateIsFreshButTheRequestAndTheThrustsAreNotYetCleared) {
    GameRunning = VbTrue;
    NewGamePending = 1;
    TurboThrust = 6;
    LeftThrust = 4;
    RightThrust = 2;
    PlaceAsteroid(0, 100, 100);
    struct Seen {
        std::int32_t pending, turbo, left, right, shipX, shields, weapons;
        bool tablesEmpty;
        std::size_t timerCalls;
    } seen{};
    // Everything is snapshotted inside the pump: the ship and stores are already fresh and the
    // tables empty, while the request and thrusts still hold their old values and no timer call
    // has happened yet.
    host.onPump = [&] {
        const Tables empty{EmptyPlayerShots(), EmptyEnemies(), EmptyEnemyShots(), EmptyExplosions(),
                           EmptyAsteroids()};
        seen = {NewGamePending, TurboThrust,  LeftThrust, RightThrust, ShipX, Shields, WeaponEnergy,
                Tables::Now() == empty, host.timerIntervals.size()};
    };

    InitGame();

    EXPECT_EQ(seen.pending, 1);
    EXPECT_EQ(seen.turbo, 6);
    EXPECT_EQ(seen.left, 4);
    EXPECT_EQ(seen.right, 2);
    EXPECT_EQ(seen.shipX, 200);
    EXPECT_EQ(seen.shields, 100);
    EXPECT_EQ(seen.weapons, 100);
    EXPECT_TRUE(seen.tablesEmpty);
    EXPECT_EQ(seen.timerCalls, 0u);
}

TEST_F(PlayStateTest, KeysHandledInThePumpActOnTheFreshStateAndOnlyTheirShotSurvives) {
    NewGame();
    WeaponEnergy = 0;  // what the previous game left: too little to fire
    // Keys pressed during the pump act on the state InitGame has just reset.
    host.onPump = [] {
        KeyDown(vk::Left);
        KeyDown(vk::Right);
        KeyDown(vk::Up);
        KeyDown(vk::Space);
    };

    InitGame();

    // The thrusts the keys set are cleared after the pump, so only the shot fired remains.
    EXPECT_EQ(LeftThrust, 0);
    EXPECT_EQ(RightThrust, 0);
    EXPECT_EQ(TurboThrust, 0);
    // The turbo step and the shot were paid from the fresh store of 100.
    EXPECT_EQ(WeaponEnergy, 100 - 1 - 15);
    // The shot lands in slot 0, above and to the right of the ship at x 200, y 250.
    EXPECT_EQ(ShotY[0], 260);
    EXPECT_EQ(ShotX[0], 215);
}

TEST_F(PlayStateTest, ResetObjectsEmptiesEveryTableButThePlayerShotsAndLeavesThePlayState) {
    StartPlaying();
    PlaceShot(0, 100, 120, 3);
    PlaceShot(7, 10, 20, 4);
    for (int j = 0; j < 6; ++j) {
        PlaceAsteroid(j, 10 + j, 30, 2, 7);
        PlaceEnemy(j, 40 + j, 50, 3);
        EnemyFrame[j] = 9;
        EnemyDodge[j] = 7;
        PlaceEnemyShot(j, 60 + j, 70);
        PlaceExplosion(j, 80 + j, 90, 4);
    }
    // The player shots are copied so the check can show ResetObjects leaves them unchanged.
    const PlayerShotTable shots = PlayerShots;
    Shields = 33;
    // The snapshot, with Shields changed to 33, shows ResetObjects leaves every play-state
    // variable alone.
    const PlayState state = PlayState::Now();

    ResetObjects();

    EXPECT_TRUE((Tables{shots, EmptyEnemies(), EmptyEnemyShots(), EmptyExplosions(), EmptyAsteroids()} ==
                 Tables::Now()));
    EXPECT_TRUE(PlayState::Now() == state);
    // No host calls and no random draws: the reset only writes the tables.
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(rng.draws, 0);
}

}  // namespace
}  // namespace enginetests
